// The preset buttons of the button window and its gateway button: what each writes, clears and
// leaves current on every line of a button, the request that follows, and the refusals that
// keep a preset inside its button. knop_touch.dbf is read back with python3-dbfread.
#include "knop_fixture.h"

#include "addresses/kiesuitgang.h"
#include "audio/muz_keuze.h"
#include "touch/touch_radiogroup.h"

#include <QPushButton>
#include <QRadioButton>

using namespace touchtest;

namespace {

// How written() fills an expected record: input line, output line, edge only, or module key.
enum Shape { In, Out, Edge, Module };

// One line a preset writes: `off` lines after the line it starts from.
struct W {
    int off;
    Shape shape;
    const char* functie = "";
    int fcttext = 0;
    // Index into kEdges for the FLANK text.
    int flktext = 0;
    // When true PROGF4 keeps the line's value; otherwise flags() zeroes it.
    bool keepProgf4 = false;
};

// One preset control: the lines it writes and clears, the line it leaves current, its picker
// request and the last start line it accepts.
struct PresetCase {
    const char* control;
    std::vector<W> writes;
    bool fromLineOne;
    int clearFrom;      // lines from start + clearFrom to 5 are cleared; 0: none
    int current;        // offset of the line left current
    int code;           // picker code, or the music chooser's code with soort "MUZ"; 0: no request
    const char* soort;
    int lastStart;      // the last line the preset may start on
    // False for the edge and module presets, which make no undo copy.
    bool undoCopy = true;
};

// FLANK text by flktext; index 0 is the empty text.
const char* const kEdges[] = {"", "Sluiten contact", "Openen contact", "Indrukken & loslaten"};

std::vector<PresetCase> presetCases()
{
    // Shared by both display presets, which leave PROGF4 as it was.
    const W keep0{0, In, "Data", 15, 1, true}, keep1{1, In, "Select", 14, 1, true};
    return {
        {"vptoggle", {{0, In, "Toggle", 3, 1}}, false, 1, 0, 146, "REL", 5},
        {"vpset", {{0, In, "Set", 4, 1}}, false, 1, 0, 146, "REL", 5},
        {"vpreset", {{0, In, "Reset", 2, 1}}, false, 1, 0, 146, "REL", 5},
        {"SpeedButton21", {{0, In, "Analoog", 9, 1}}, false, 1, 0, 146, "ANALOOG", 5},
        {"vpschakelaar", {{0, In, "Set", 4, 1}, {1, In, "Reset", 2, 2}}, false, 2, 0, 147, "REL", 4},
        {"vpdimmer", {{0, In, "Analoog", 9, 1}, {1, In, "Analoog", 9, 2}}, false, 2, 0, 149, "DIM", 4},
        {"vptimer", {{0, In, "Data", 15, 1}, {1, In, "Sturing", 7, 1}}, false, 2, 1, 148, "REL", 4},
        {"vprolluik", {{0, In, "Reset", 2, 1}, {1, In, "Toggle", 3, 2}}, false, 2, 1, 155, "REL", 4},
        {"rolgelijkaf", {{0, In, "Reset", 2, 1}, {1, In, "Toggle", 3, 2}}, false, 2, 1, 155, "REL", 4},
        {"rolgelijkop", {{0, In, "Set", 4, 1}, {1, In, "Toggle", 3, 2}}, false, 2, 1, 155, "REL", 4},
        {"vpdimpercent", {{0, In, "Data", 15, 1}, {1, In, "Analoog", 9, 1}}, false, 2, 0, 151, "DIM", 4},
        {"vpdispmuziek", {keep0, keep1}, false, 2, 0, 153, "MDISP", 4},
        {"vpdisptemp", {keep0, keep1}, false, 2, 0, 154, "TDISP", 4},
        {"vpsfeer", {{0, In, "Data", 15, 1}, {1, In, "Select", 14, 1}, {2, In, "Analoog", 9, 2}}, false, 3, 2, 150,
         "SFEER", 3},
        {"vpmuziek",
         {{0, In, "Misc", 5, 1}, {1, In, "Select", 14, 1}, {2, In, "Misc", 5, 2}, {3, In, "Control", 14, 2}},
         true, 0, 0, 152, "VERST", 5},
        {"vpuitgang", {{0, Out, "------", 3, 1}}, true, 1, 0, 146, "REL", 5},
        {"SpeedButton1", {{0, Out, "------", 0, 1}}, true, 1, 0, 146, "REL", 5},
        {"vplogic", {{0, In, "Select", 14, 1, true}}, false, 0, 0, 0, "", 5},
        {"c", {{0, In, "Data", 15, 1, true}}, false, 0, 1, 10, "MUZ", 4},
        {"vpopen", {{0, Edge, "", 0, 2}}, false, 0, 0, 0, "", 5, false},
        {"vpdicht", {{0, Edge, "", 0, 1}}, false, 0, 0, 0, "", 5, false},
        {"vpopendicht", {{0, Edge, "", 0, 3}}, false, 0, 0, 0, "", 5, false},
        {"SpeedButton2", {{0, Module}}, false, 0, 0, 0, "", 5, false},
        // The gateway button beside them.
        {"miscrs", {{0, In, "Misc", 5, 1, true}, {1, In, "Select", 14, 1, true}}, false, 2, 0, 210, "MISC", 4},
    };
}

// Expected record of a cleared line: four text fields empty and eleven numeric fields zero;
// PROGF5, PROGF9 and NAAMKONTAK are untouched.
void cleared(QJsonObject& o)
{
    for (const char* f : {"IN_OUT", "FUNCTIE", "FLANK", "UITGANG"})
        o[QLatin1String(f)] = QString();
    for (const char* f : {"I_OTEXT", "FLKTEXT", "FCTTEXT", "PROGF0", "PROGF1", "PROGF2", "PROGF3", "PROGF4", "AAN_AF",
                          "ADRES", "GROEP"})
        o[QLatin1String(f)] = 0;
}

// Applies one W to an expected record, field by field.
void written(QJsonObject& o, const W& w)
{
    // PROGF0 set and PROGF1 to PROGF3 zeroed for every shape but Module; PROGF4 only when it is
    // not kept.
    auto flags = [&](bool keep4) {
        o["PROGF0"] = 1;
        o["PROGF1"] = 0;
        o["PROGF2"] = 0;
        o["PROGF3"] = 0;
        if (!keep4)
            o["PROGF4"] = 0;
    };
    switch (w.shape) {
    case In:
        o["IN_OUT"] = "Ingang";
        o["I_OTEXT"] = 1;
        o["AAN_AF"] = 1;
        o["FUNCTIE"] = QLatin1String(w.functie);
        o["FCTTEXT"] = w.fcttext;
        o["FLANK"] = QLatin1String(kEdges[w.flktext]);
        o["FLKTEXT"] = w.flktext;
        flags(w.keepProgf4);
        break;
    case Out:
        o["IN_OUT"] = "Uitgang";
        o["I_OTEXT"] = 2;
        o["AAN_AF"] = 1;
        o["FUNCTIE"] = QLatin1String(w.functie);
        o["FCTTEXT"] = w.fcttext;
        o["FLANK"] = "S/R inactief";   // with flktext 1, as the preset writes it
        o["FLKTEXT"] = 1;
        flags(false);
        break;
    // Only the edge, I_OTEXT and the flags change; IN_OUT, FUNCTIE, UITGANG and the target stay.
    case Edge:
        o["FLANK"] = QLatin1String(kEdges[w.flktext]);
        o["FLKTEXT"] = w.flktext;
        o["I_OTEXT"] = 1;
        flags(false);
        break;
    case Module:
        // The module key clears the whole line before marking it.
        cleared(o);
        o["PROGF3"] = 1;
        o["AAN_AF"] = 1;
        o["ADRES"] = -1;   // no key picked yet
        o["UITGANG"] = "Modulknop";
        break;
    }
}

} // namespace

// Fixture with "Scherm" added and button 1 chosen; the picker's follow-ups are collected in
// followUps.
class TouchPresetTest : public TouchKnopTest {
protected:
    void SetUp() override
    {
        TouchKnopTest::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
        picker = forms().kiesuitgang;
        // Records each follow-up the picker reports, so the tests can check its kind, value and
        // table.
        picker->followUpHook = [this](const PickerFollowUp& f) {
            followUps.append(f);
            return true;
        };
    }
    // Every line of a button holds something that a preset would change.
    void fillButton(int screen, int button)
    {
        // All five lines get the same values except adres (101 to 105) and uitgang, so a write on
        // any line shows up.
        for (int r = 1; r <= 5; ++r) {
            knop->setRecNo(line(1, screen, button, r));
            knop->Edit();
            auto n = [&](const char* f, int v) { knop->FieldByName(QString::fromLatin1(f)).setAsInteger(v); };
            auto t = [&](const char* f, const QString& v) { knop->FieldByName(QString::fromLatin1(f)).setAsString(v); };
            n("Groep", 7);
            n("adres", 100 + r);
            n("Aan_Af", 1);
            n("fcttext", 4);
            n("flktext", 2);
            n("i_otext", 2);
            // progf5 and progf9 are set too; neither cleared() nor written() touches them, so they
            // must survive every preset.
            for (const char* p : {"progf0", "progf1", "progf2", "progf3", "progf4", "progf5", "progf9"})
                n(p, 1);
            t("uitgang", QStringLiteral("oud %1").arg(r));
            t("Functie", QStringLiteral("Set"));
            t("Flank", QStringLiteral("Openen contact"));
            t("In_Out", QStringLiteral("Uitgang"));
            t("Naamkontak", QStringLiteral("kontakt"));
            knop->Post();
        }
    }
    // Finds the preset by object name; null when no child has that name.
    QPushButton* button(const char* control)
    {
        return k->findChild<QPushButton*>(QString::fromLatin1(control));
    }
    // Empties the undo copy and disables undo, so each click is checked against the copy it made
    // itself.
    void resetBuffer()
    {
        k->schakelaarbuffer = {};
        k->schakelaarGevuld = false;
        k->ongedaanmaken->setEnabled(false);
    }

    Tkiesuitgang* picker = nullptr;
    QList<PickerFollowUp> followUps;
};

TEST_F(TouchPresetTest, EveryPresetOnLinesOneThreeFourAndFive)
{
    // One fresh button per case and start: n 0 to 59 are buttons 1 to 60 of screen 1, n 60 is
    // screen 2 button 1, and 24 cases times 4 starts use 96 buttons.
    const std::vector<PresetCase> cases = presetCases();
    const int starts[] = {1, 3, 4, 5};
    int n = 0;
    for (size_t c = 0; c < cases.size(); ++c)
        for (int s : starts) {
            (void)s;
            fillButton(1 + n / 60, n % 60 + 1);
            ++n;
        }
    // Starts as the filled file and gets each case's writes and clears.
    QJsonArray expected = readKnop();
    const QString file = projectFile(QStringLiteral("knop_touch.dbf"));
    Tmuz_keuze* muz = forms().muz_keuze;

    n = 0;
    for (const PresetCase& c : cases) {
        for (int start : starts) {
            const int screen = 1 + n / 60, b = n % 60 + 1;
            ++n;
            const std::string where = std::string(c.control) + " on line " + std::to_string(start);
            QPushButton* pb = button(c.control);
            ASSERT_NE(pb, nullptr) << c.control;
            knop->setRecNo(line(1, screen, b, start));
            resetBuffer();
            // Clears the picker's last request, so a refused click can be seen to make none.
            picker->kiescode = 0;
            picker->kiessoort.clear();
            followUps.clear();
            // An odd size, so the MUZ case can be seen to set 157 by 343.
            muz->resize(400, 400);
            const int shown = int(messages().size());
            // The five lines before the click, to compare with the undo copy.
            std::array<touch::LineValues, 5> original;
            for (int r = 1; r <= 5; ++r)
                original[size_t(r - 1)] = touch::readLineValues(*knop, line(1, screen, b, r));

            // For example, vpsfeer has lastStart 3, so its starts on 4 and 5 land here.
            if (start > c.lastStart) {
                // Refused before the undo copy: nothing written, nothing asked.
                const QByteArray before = testutil::readFile(file);
                pb->click();
                ASSERT_EQ(messages().size(), shown + 1) << where;
                EXPECT_TRUE(messages().last().contains(QStringLiteral("Er werd niets gewijzigd."))) << where;
                EXPECT_EQ(testutil::readFile(file), before) << where;
                EXPECT_FALSE(k->schakelaarGevuld) << where;
                EXPECT_FALSE(k->ongedaanmaken->isEnabled()) << where;
                EXPECT_EQ(picker->kiescode, 0) << where;
                EXPECT_TRUE(followUps.isEmpty()) << where;
                EXPECT_EQ(knop->RecNo(), line(1, screen, b, start)) << where;
                continue;
            }
            pb->click();
            EXPECT_EQ(messages().size(), shown) << where << ": " << messages().value(shown).toStdString();

            const int from = c.fromLineOne ? 1 : start;
            for (const W& w : c.writes) {
                // Record numbers start at 1 and the array at 0, hence the - 1.
                QJsonObject o = expected[line(1, screen, b, from + w.off) - 1].toObject();
                written(o, w);
                expected[line(1, screen, b, from + w.off) - 1] = o;
            }
            // For example, vpschakelaar started on 3 writes 3 and 4 and clears 5; started on 4 it
            // writes 4 and 5, and 4 + 2 = 6 clears nothing.
            if (c.clearFrom)
                for (int r = from + c.clearFrom; r <= 5; ++r) {
                    QJsonObject o = expected[line(1, screen, b, r) - 1].toObject();
                    cleared(o);
                    expected[line(1, screen, b, r) - 1] = o;
                }
            // Most presets stay on their start; vptimer and the shutter presets move one line on,
            // vpsfeer two.
            EXPECT_EQ(knop->RecNo(), line(1, screen, b, from + c.current)) << where;

            // The undo copy holds the button as it was.
            EXPECT_EQ(k->schakelaarGevuld, c.undoCopy) << where;
            EXPECT_EQ(k->ongedaanmaken->isEnabled(), c.undoCopy) << where;
            if (c.undoCopy) {
                EXPECT_TRUE(k->schakelaarbuffer == original) << where;
            }

            // The "c" preset goes straight to the music chooser with code 10 and leaves the
            // picker's request empty.
            if (QLatin1String(c.soort) == QLatin1String("MUZ")) {
                ASSERT_EQ(followUps.size(), 1) << where;
                EXPECT_EQ(followUps[0].kind, FollowUpKind::Music) << where;
                EXPECT_EQ(followUps[0].value, c.code) << where;
                EXPECT_EQ(followUps[0].table, knop) << where;
                EXPECT_EQ(muz->size(), QSize(157, 343)) << where;
                EXPECT_EQ(picker->kiescode, 0) << where;
            } else {
                EXPECT_TRUE(followUps.isEmpty()) << where;
                EXPECT_EQ(picker->kiescode, c.code) << where;
                EXPECT_EQ(picker->kiessoort, QLatin1String(c.soort)) << where;
            }
            // The module preset also checks the module kind and shows the key list.
            if (QLatin1String(c.control) == QLatin1String("SpeedButton2")) {
                EXPECT_TRUE(k->moduleknop->isChecked()) << where;
                EXPECT_TRUE(k->asci->isVisibleTo(k)) << where;
            }
        }
    }
    // Posts an edit left open, so the file read back holds the last case.
    if (knop->state() != TTable::dsBrowse)
        knop->Post();
    const QJsonArray got = readKnop();
    ASSERT_EQ(got.size(), expected.size());
    // Compares every record and prints both versions of any that differ.
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].toObject(), expected[i].toObject())
            << "record " << i + 1 << ":\n"
            << QJsonDocument(got[i].toObject()).toJson(QJsonDocument::Compact).toStdString() << "\nexpected\n"
            << QJsonDocument(expected[i].toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// vpopen makes no copy of its own, so undo after it restores the copy vptoggle made of the button
// before its change.
TEST_F(TouchPresetTest, UndoAfterAnEdgePresetRestoresTheLastCopy)
{
    fillButton(1, 1);
    const QJsonArray before = readKnop();
    knop->setRecNo(line(1, 1, 1, 1));
    k->vptoggleClick();
    knop->setRecNo(line(1, 1, 1, 2));
    k->vpopenClick();   // no copy of its own
    EXPECT_TRUE(k->ongedaanmaken->isEnabled());
    k->ongedaanmaken->click();
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    // Undo leaves the table on the line it was on.
    EXPECT_EQ(knop->RecNo(), line(1, 1, 1, 2));
    // The button as it was before the toggle preset, but progf4 is not in the copy: the preset's
    // zeros stay.
    const QJsonArray after = readKnop();
    for (int r = 1; r <= 5; ++r) {
        QJsonObject want = before[line(1, 1, 1, r) - 1].toObject();
        want["PROGF4"] = 0;
        EXPECT_EQ(after[line(1, 1, 1, r) - 1].toObject(), want) << "line " << r;
    }
}

TEST_F(TouchPresetTest, PresetTargetFromThePickerReachesTheGateway)
{
    out->Append();
    out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp keuken"));
    out->FieldByName(QStringLiteral("Groep")).setAsInteger(5);
    out->FieldByName(QStringLiteral("Adres")).setAsInteger(12);
    out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("Y_1.1"));
    out->Post();
    // No hook: the picker's follow-up runs as in the window.
    picker->followUpHook = nullptr;
    struct Case {
        const char* control;
        const char* line1;   // the two words of line 1 as the module gets them
    } cases[] = {
        {"vptoggle", "28F3 0C25 8200 28F3 4200 8300"},
        // The output-state line: "S/R inactief" with flktext 1 is edge 2, i_otext 2 gives 0x40.
        {"vpuitgang", "28F3 0C25 8200 28F3 4240 8300"},
    };
    for (const Case& c : cases) {
        fillButton(1, 1);
        knop->setRecNo(line(1, 1, 1, 1));
        button(c.control)->click();
        picker->alleuitgangenladenClick();
        ASSERT_TRUE(picker->choose(QStringLiteral("5,  12,  Lamp keuken,  Y_1.1"))) << c.control;
        EXPECT_EQ(value(knop, 1, "uitgang"), QStringLiteral("Lamp keuken"));
        knop->setRecNo(line(1, 1, 1, 1));
        k->pr_schakClick();
        const QByteArray run = sent();
        ASSERT_EQ(run.size(), 72) << c.control;
        EXPECT_EQ(run.mid(12, 12), hex(c.line1)) << c.control;
        // Lines 2 to 5 were cleared: inactive words.
        for (int w = 0; w < 8; ++w)
            EXPECT_EQ(run.mid(24 + 6 * w + 2, 2), hex("0000")) << c.control << " word " << w;
    }
}

TEST_F(TouchPresetTest, ALineOfAnotherTouchScreenIsNotChanged)
{
    addTouchWithButtons(QStringLiteral("Ander"), 3, 60);
    const QString file = projectFile(QStringLiteral("knop_touch.dbf"));
    const QByteArray before = testutil::readFile(file);
    // The window shows "Scherm"; the table stands on a line of "Ander".
    knop->setRecNo(4801 + 7);
    // One preset of each kind (input, edge, module, gateway); each is refused with a message
    // naming "Scherm".
    for (const char* control : {"vptoggle", "vpopen", "SpeedButton2", "miscrs"}) {
        const int shown = int(messages().size());
        button(control)->click();
        ASSERT_EQ(messages().size(), shown + 1) << control;
        EXPECT_TRUE(messages().last().contains(QStringLiteral("Scherm"))) << control;
    }
    EXPECT_EQ(testutil::readFile(file), before);
    // No refused click made an undo copy.
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    // A button whose lines are not all in place: one line deleted.
    knop->setRecNo(line(1, 1, 4, 3));
    knop->Delete();
    const QByteArray withHole = testutil::readFile(file);
    knop->setRecNo(line(1, 1, 4, 1));
    k->vptoggleClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Lijn 3 van knop 4"))) << messages().last().toStdString();
    EXPECT_EQ(testutil::readFile(file), withHole);
}
