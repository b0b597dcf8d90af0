// The extended functions dialog: a switch of a method-2 board turned into a repetition, a pulse
// counter or a time control, written into its five lines and programmed; boxes checked first.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/extended_lines.h"
#include "inputs/inp_fct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace inputstest {
namespace {

// Two boards; switch 3 of the second gets five output lines with codes and the names Kontak 1 to
// 5. The toggle lines on switches 2 and 4 are neighbours that writing must leave alone.
class ExtendedFunctions : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        ui::setBackend(&sui);
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        // These codes matter later: a line left empty keeps fcttext 9 and flktext 3.
        for (int r = 1; r <= 5; ++r)
            setLine(rec(1, 3, r), {{"In_Out", "Uitgang"}, {"i_otext", 2}, {"fcttext", 9}, {"flktext", 3},
                                   {"Naamkontak", QStringLiteral("Kontak %1").arg(r)}});
        setToggleLine(rec(1, 2, 5), 9);
        // The second argument ends up as the address: this line is later checked for adres 8.
        setToggleLine(rec(1, 4, 1), 8);
    }
    void TearDown() override
    {
        ui::setBackend(nullptr);
        ProinpFixture::TearDown();
    }
    // The dialog is one shared form, so whatever an earlier open() left in it stays until it is
    // filled again.
    Tinp_fct* d() { return forms().inp_fct; }
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))); }

    // The window opened from the edge list of register `reg` of switch 3 of board 20/1.
    void open(const char* kind, int reg = 1)
    {
        go(rec(1, 1, 1));
        w->zoekversieClick();
        go(rec(1, 3, reg));
        w->dbgrid1DblClick(TProinp::ColMoment);
        auto* list = w->Uitgangfct;
        const auto items = list->findItems(QLatin1String(kind), Qt::MatchExactly);
        // The match is exact and case-sensitive: "herhaling" would not be found.
        ASSERT_EQ(items.size(), 1) << kind;
        list->setCurrentItem(items.first());
        w->UitgangfctClick();
    }
    // The start line "Hulp 3" 10/3, reaction line 1 "Keuken" 1/5 "Set", "Uitgang waar".
    void fillRepetition(const char* value = "10")
    {
        d()->tl[0]->setText(QStringLiteral("Hulp 3"));
        d()->gl[0]->setText(QStringLiteral("10"));
        d()->al[0]->setText(QStringLiteral("3"));
        d()->tl[1]->setText(QStringLiteral("Keuken"));
        d()->gl[1]->setText(QStringLiteral("1"));
        d()->al[1]->setText(QStringLiteral("5"));
        d()->ful[0]->setEditText(QStringLiteral("Set"));
        d()->fll[0]->setEditText(QStringLiteral("Uitgang waar"));
        d()->a[0]->setChecked(true);
        // The value box; typing in it is range-checked as 0 to 255.
        d()->tijd->setText(QLatin1String(value));
    }
    QString line(int recno)
    {
        // Format: name group/address function/fcttext edge/flktext In_Out Aan_Af Ndata/Ntijd, e.g.
        // "Hulp 3 10/3 ------/0 Herhaling/4 Uitgang 1 32/10".
        return QStringLiteral("%1 %2/%3 %4/%5 %6/%7 %8 %9 %10/%11")
            .arg(text(recno, "uitgang")).arg(field(recno, "Groep")).arg(field(recno, "adres"))
            .arg(text(recno, "Functie")).arg(field(recno, "fcttext")).arg(text(recno, "Flank"))
            .arg(field(recno, "flktext")).arg(text(recno, "In_Out")).arg(field(recno, "Aan_Af"))
            .arg(field(recno, "Ndata")).arg(field(recno, "Ntijd"));
    }

    ui::ScriptedUi sui;
};

TEST_F(ExtendedFunctions, ARepetitionIsWrittenIntoTheSwitchItWasOpenedForAndProgrammed)
{
    open("Herhaling");
    ASSERT_TRUE(d()->isVisible());
    EXPECT_EQ(d()->functie->currentText(), QStringLiteral("Herhaling"));
    EXPECT_EQ(d()->tijdbox->title(), QStringLiteral("Herhaling"));
    // Three kinds are offered and each reaction line's function list holds 16 entries.
    EXPECT_EQ(d()->functie->count(), 3);
    EXPECT_EQ(d()->ful[2]->count(), 16);
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
    fillRepetition();
    go(rec(0, 6, 2));   // the push-button window went elsewhere before the click
    d()->sturen->click();
    EXPECT_FALSE(d()->isVisible());
    EXPECT_TRUE(sui.messages.isEmpty());
    // The start line gets the kind as its edge, Ndata 32 (the code extendedKindData gives
    // Herhaling) and Ntijd 10, the typed value.
    EXPECT_EQ(line(rec(1, 3, 1)), QStringLiteral("Hulp 3 10/3 ------/0 Herhaling/4 Uitgang 1 32/10"));
    EXPECT_EQ(line(rec(1, 3, 2)), QStringLiteral("Keuken 1/5 Set/4 Uitgang waar/2 Ingang 1 32/10"));
    // Writing leaves the contact name of a line as it was.
    EXPECT_EQ(text(rec(1, 3, 2), "Naamkontak"), QStringLiteral("Kontak 2"));
    // The line the cursor had moved to is untouched: the switch written is the one the dialog was
    // opened for.
    EXPECT_EQ(text(rec(0, 6, 2), "Flank"), QString());
    // After writing, the cursor is back on the switch's first line.
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
    EXPECT_EQ(field(rec(1, 2, 5), "fcttext"), 3);   // the neighbours as they were
    EXPECT_EQ(field(rec(1, 4, 1), "adres"), 8);

    // prdClick programs the line under the cursor; the writes are cleared in between so each
    // expectation holds one line's telegrams.
    go(rec(1, 3, 2));
    w->prdClick();
    EXPECT_EQ(sent(), hex("14 F1 05 31 18 00 14 F1 A1 0A 19 00"));
    link.writes.clear();
    go(rec(1, 3, 1));
    w->prdClick();
    EXPECT_EQ(sent(), hex("14 F1 03 0A 16 00 14 F1 E0 0A 17 00"));
}

TEST_F(ExtendedFunctions, APulseCounterWritesItsKindIntoEveryEdgeAndTheHiddenConditionsCodes)
{
    open("Pulsteller", 3);   // opened on the third line: loading and writing start at the first
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
    EXPECT_FALSE(d()->fll[0]->isVisibleTo(d()));
    EXPECT_FALSE(d()->r[3]->isVisibleTo(d()));
    EXPECT_TRUE(d()->tijd->isVisibleTo(d()));
    EXPECT_FALSE(d()->tijd2->isVisibleTo(d()));
    fillRepetition("200");
    d()->fll[1]->setEditText(QStringLiteral("Altijd"));
    d()->ful[1]->setEditText(QStringLiteral("Program"));
    d()->ful[2]->setEditText(QStringLiteral("Misc"));
    go(rec(1, 3, 4));
    d()->sturenClick();
    for (int r = 1; r <= 5; ++r) {
        // The kind goes into the edge of all five lines, with Ndata 16 (the pulse counter's code)
        // and Ntijd 200.
        EXPECT_EQ(text(rec(1, 3, r), "Flank"), QStringLiteral("Pulsteller")) << r;
        EXPECT_EQ(field(rec(1, 3, r), "Ndata"), 16) << r;
        EXPECT_EQ(field(rec(1, 3, r), "Ntijd"), 200) << r;
    }
    EXPECT_EQ(field(rec(1, 3, 2), "flktext"), 2);
    EXPECT_EQ(field(rec(1, 3, 3), "flktext"), 3);
    EXPECT_EQ(field(rec(1, 3, 3), "fcttext"), 16);
    EXPECT_EQ(field(rec(1, 3, 4), "fcttext"), 5);
    // A line without function or condition keeps its codes but gets the empty function.
    EXPECT_EQ(text(rec(1, 3, 5), "Functie"), QString());
    EXPECT_EQ(field(rec(1, 3, 5), "fcttext"), 9);
    EXPECT_EQ(field(rec(1, 3, 5), "flktext"), 3);
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
}

TEST_F(ExtendedFunctions, ATimeControlShowsTheTimeLabelsAndWritesNoValue)
{
    open("Tijdsturing");
    EXPECT_FALSE(d()->tijd->isVisibleTo(d()));
    EXPECT_TRUE(d()->tijd2->isVisibleTo(d()));
    EXPECT_TRUE(d()->fll[0]->isVisibleTo(d()));
    fillRepetition("999");   // hidden and unused: no check
    sui.messages.clear();
    d()->sturenClick();
    // Ndata is the time control's 8 and Ntijd is 0: the 999 in the hidden box is neither checked
    // nor written.
    EXPECT_EQ(line(rec(1, 3, 1)), QStringLiteral("Hulp 3 10/3 ------/0 Tijdsturing/4 Uitgang 1 8/0"));
    EXPECT_EQ(line(rec(1, 3, 2)), QStringLiteral("Keuken 1/5 Set/4 Uitgang waar/2 Ingang 1 8/0"));
}

TEST_F(ExtendedFunctions, UntickingALineEmptiesItsBoxesAndWritesItInactive)
{
    setLine(rec(1, 3, 3), {{"uitgang", "Gang"}, {"Groep", 2}, {"adres", 12}, {"Functie", "Toggle"}, {"fcttext", 3},
                           {"flktext", 2}, {"Aan_Af", 1}});
    open("Herhaling");
    EXPECT_EQ(d()->tl[2]->text(), QStringLiteral("Gang"));
    EXPECT_EQ(d()->gl[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(d()->ful[1]->currentText(), QStringLiteral("Toggle"));
    EXPECT_EQ(d()->fll[1]->currentText(), QStringLiteral("Uitgang waar"));
    ASSERT_TRUE(d()->a[1]->isChecked());
    d()->a[1]->click();   // a3
    EXPECT_EQ(d()->tl[2]->text(), QString());
    // Unticking resets the address box to "0" rather than leaving it empty.
    EXPECT_EQ(d()->al[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(d()->ful[1]->currentText(), QString());
    d()->sturenClick();
    // The unticked line loses its name, address and function text but keeps fcttext 3 and flktext
    // 2; it becomes "Ingang" with Aan_Af 0, Ndata 32 and Ntijd 0.
    EXPECT_EQ(line(rec(1, 3, 3)), QStringLiteral(" 0/0 /3 /2 Ingang 0 32/0"));
}

TEST_F(ExtendedFunctions, TheBoxesAreCheckedBeforeTheFirstLine)
{
    struct Bad {
        const char* what;
        std::function<void(Tinp_fct*)> set;
    };
    const Bad cases[] = {
        {"value 256", [](Tinp_fct* f) { f->tijd->setText(QStringLiteral("256")); }},
        {"value -1", [](Tinp_fct* f) { f->tijd->setText(QStringLiteral("-1")); }},
        {"value text", [](Tinp_fct* f) { f->tijd->setText(QStringLiteral("x")); }},
        {"group 16", [](Tinp_fct* f) { f->gl[0]->setText(QStringLiteral("16")); }},
        {"address 256 of line 5", [](Tinp_fct* f) { f->al[4]->setText(QStringLiteral("256")); }},
        {"empty address", [](Tinp_fct* f) { f->al[2]->setText(QString()); }},
    };
    // Each case reopens the dialog and fills it afresh, so only its own bad box differs.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        open("Herhaling");
        fillRepetition();
        c.set(d());
        const QByteArray before = file();
        sui.messages.clear();
        d()->sturen->click();
        // The file is byte-identical, so the check comes before any line is written; the dialog
        // stays open with a message and is closed before the next case.
        EXPECT_EQ(file(), before);
        EXPECT_FALSE(sui.messages.isEmpty());
        EXPECT_TRUE(d()->isVisible());
        d()->Close();
    }
}

TEST_F(ExtendedFunctions, AValueOutOfRangeIsReportedWhileTyping)
{
    open("Herhaling");
    sui.messages.clear();
    // 25 passes silently; 256 is reported at once, with exactly one message.
    d()->tijd->setText(QStringLiteral("25"));
    EXPECT_TRUE(sui.messages.isEmpty());
    d()->tijd->setText(QStringLiteral("256"));
    ASSERT_EQ(sui.messages.size(), 1);
    EXPECT_EQ(sui.messages.first().text, QStringLiteral("De waarde moet tussen 0 en 255 zijn!"));
}

TEST_F(ExtendedFunctions, AGoneSwitchOrAnotherProjectIsRefusedAndAnUnknownKindWritesNothing)
{
    open("Herhaling");
    fillRepetition();
    // The switch's first line now holds another switch.
    setLine(rec(1, 3, 1), {{"Schakelaar", 7}});
    QByteArray before = file();
    sui.messages.clear();
    // Refused with one message, an unchanged file and the dialog still open.
    d()->sturenClick();
    EXPECT_EQ(file(), before);
    ASSERT_EQ(sui.messages.size(), 1);
    EXPECT_TRUE(d()->isVisible());
    // The switch number is put back so the next step tests only the unknown kind.
    setLine(rec(1, 3, 1), {{"Schakelaar", 3}});

    // An unknown kind closes the dialog on sturen but writes nothing.
    d()->functie->setEditText(QStringLiteral("Iets"));
    before = file();
    d()->sturenClick();
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(d()->isVisible());
}

TEST_F(ExtendedFunctions, ThePickerFillsTheLineAndTicksAReactionLine)
{
    addOutputsRow(5, 1, QStringLiteral("Keuken"), QStringLiteral("Ulo_hulp"));
    open("Herhaling");
    d()->a[2]->setChecked(false);
    // The double-click on the fourth line's name opens the output picker; the choice fills tl[3],
    // gl[3] and al[3].
    d()->tl4DblClick();
    Tkiesuitgang* p = forms().kiesuitgang;
    EXPECT_EQ(p->kiescode, 122);
    p->alleuitgangenladenClick();
    ASSERT_TRUE(p->choose(QStringLiteral("1,  5,  Keuken,  Ulo_hulp")));
    EXPECT_EQ(d()->tl[3]->text(), QStringLiteral("Keuken"));
    EXPECT_EQ(d()->gl[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(d()->al[3]->text(), QStringLiteral("5"));
    EXPECT_TRUE(d()->a[2]->isChecked());
}

TEST(ExtendedLines, KindsAndConditionsHaveTheirCodes)
{
    using namespace vtl::proinp;
    // The lookup is exact: lower case gives 0, and an empty condition gives code 0.
    EXPECT_EQ(extendedKindData(QStringLiteral("Tijdsturing")), 8);
    EXPECT_EQ(extendedKindData(QStringLiteral("Pulsteller")), 16);
    EXPECT_EQ(extendedKindData(QStringLiteral("Herhaling")), 32);
    EXPECT_EQ(extendedKindData(QStringLiteral("herhaling")), 0);
    EXPECT_EQ(extendedConditionCode(QStringLiteral("Uitgang onwaar")), 1);
    EXPECT_EQ(extendedConditionCode(QStringLiteral("Uitgang waar")), 2);
    EXPECT_EQ(extendedConditionCode(QStringLiteral("Altijd")), 3);
    EXPECT_EQ(extendedConditionCode(QString()), 0);
}

} // namespace
} // namespace inputstest

#include "inputs/kort_lang.h"

namespace inputstest {
namespace {

TEST_F(ExtendedFunctions, ALongPressTimeChosenFromTheEdgeListReachesTheBoard)
{
    setLine(rec(1, 4, 1), {{"Groep", 1}, {"adres", 5}});
    go(rec(1, 1, 1));
    w->zoekversieClick();
    // The long-press dialog, titled "Sturing", is answered with 7 and ok.
    sui.onModal = [](QWidget* win) {
        if (auto* k = qobject_cast<Tkort_lang*>(win)) {
            EXPECT_EQ(k->windowTitle(), QStringLiteral("Sturing"));
            k->tijd->setText(QStringLiteral("7"));
            k->ok->click();
        }
        return 0;
    };
    go(rec(1, 4, 1));
    w->dbgrid1DblClick(TProinp::ColMoment);
    const auto items = w->Uitgangfct->findItems(QStringLiteral("Lang drukken"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    w->Uitgangfct->setCurrentItem(items.first());
    w->UitgangfctClick();
    // The time 7 lands in all five lines of the switch, and Ndata becomes 0.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(field(rec(1, 4, r), "Ntijd"), 7) << r;
        EXPECT_EQ(field(rec(1, 4, r), "Ndata"), 0) << r;
    }
    EXPECT_EQ(t->RecNo(), rec(1, 4, 1));
    w->prdClick();
    EXPECT_EQ(sent(), hex("14 F1 05 21 20 00 14 F1 8C 07 21 00"));
}

} // namespace
} // namespace inputstest
