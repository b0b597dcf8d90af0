// The address picker's table codes: exactly the rows each writes, where the owner table is left,
// and the follow-up dialog's value, on real dBASE files opened through their owners' components.
#include "picker_fixture.h"

#include <QPushButton>

namespace {

using namespace pickertest;

// kOut[i] is record i+1 of outputs.dbf. Only rows 1 and 2 carry rubriek9 and rubriek10: each holds
// the other row's address and the shared group 2. The cases that choose row 1 expect "Rolluik
// neer", 2, 21 on the neighbouring line.
const QList<Out> kOut = {
    {"Lamp", 1, 10, "XOT"},                    // 0
    {"Rolluik op", 2, 20, "XOT", "21", "2"},   // 1
    {"Rolluik neer", 2, 21, "XOT", "20", "2"}, // 2
    {"Dimmer", 3, 30, "HOL5T"},                // 3
    {"Stuur", 3, 15, "Ulo"},                   // 4
    {"Sfeer hol", 4, 221, "Hol"},              // 5
    {"Sfeer ulo", 5, 4, "Ulo"},                // 6
    {"Dimgroep", 5, 1, "Ulo"},                 // 7
    {"Nuvo", 6, 1, "OXL"},                     // 8
    {"Art", 6, 2, "UFR"},                      // 9
    {"Versterker", 7, 3, "vu_1"},              // 10
    {"Sfeer los", 9, 5, "Ulo"},                // 11
    {"Pronto", 6, 3, "GEZ"},                   // 12
};

// name/group/address stand for the owner table's three address fields.
Values T(int i)
{
    const Out& o = kOut[i];
    // The three address fields of kOut row i, under the keys name, group and address, which run()
    // renames to the owner table's own fields.
    return {{"name", o.name}, {"group", QString::number(o.group)}, {"address", QString::number(o.address)}};
}
Values L(const QString& n, const QString& g, const QString& a)
{
    // The same three keys with literal text, for lines the picker writes that match no kOut row.
    return {{"name", n}, {"group", g}, {"address", a}};
}
Values operator+(Values v, const Values& more)
{
    // Keys on the right replace those on the left. For example, T(3) + kSturing adds Functie and
    // fcttext to row 3's address fields.
    for (auto it = more.begin(); it != more.end(); ++it)
        v[it.key()] = it.value();
    return v;
}
// The Functie and fcttext pairs the DimPercent cases expect. run() drops fcttext for tables
// without that field.
const Values kSturing{{"Functie", "Sturing"}, {"fcttext", "7"}};
const Values kNiveau{{"Functie", "Analoog"}, {"fcttext", "9"}};

// All offsets count from k. With the default kind None, no follow-up may be recorded.
struct TableCase {
    int code;
    OwnerTable table;
    int chosen;                    // row of kOut
    QMap<int, Values> rows;        // offset from k -> fields written
    int cursor;                    // offset from k where the table is left
    FollowUpKind kind = FollowUpKind::None;
    int value = 0;
    int followUpAt = 0;            // offset of the owner table's cursor at the follow-up
    bool hiddenAtFollowUp = false;
};

class PickerTableTest : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        addOutputs(kOut);
    }

    // Fills the owner table, requests at k = 6 and picks the chosen row. It then compares every
    // field of every record with the snapshot plus the listed changes, so any write the case does
    // not list fails. It also checks the cursor, the single follow-up, and that the picker ends
    // hidden with no request pending.
    void run(const TableCase& c)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        TTable* t = Tkiesuitgang::ownerTable(c.table);
        // Rc5 cases write at k + 63, which is record 69, beyond 12 lines.
        const int lines = c.table == OwnerTable::Rc5 ? 140 : 12;
        addLines(c.table, lines);
        const int k = 6;
        const auto before = snapshot(t);
        recorded.clear();
        requestAt(c.code, t, k);
        ASSERT_TRUE(pick(kOut[c.chosen]));
        // A successful pick shows no message; any text shown is printed with the failure.
        EXPECT_TRUE(ui->messages.isEmpty()) << qPrintable(ui->texts().join(QLatin1Char('|')));

        const OwnerTableInfo& s = ownerTableInfo(c.table);
        QMap<int, Values> changes;
        for (auto it = c.rows.begin(); it != c.rows.end(); ++it) {
            Values v;
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                QString name = f.key();
                // Only the three generic keys are renamed; Functie, fcttext and other keys are
                // used as written.
                if (name == QLatin1String("name")) name = s.nameField;
                if (name == QLatin1String("group")) name = s.groupField;
                if (name == QLatin1String("address")) name = s.addressField;
                // A table without fcttext, such as qor.dbf, keeps Functie alone.
                if (name == QLatin1String("fcttext") && !t->hasField(name))
                    continue;
                v[name] = f.value();
            }
            changes[k + it.key()] = v;
        }
        EXPECT_EQ(text(snapshot(t)), text(expect(t, before, changes)));
        EXPECT_EQ(t->RecNo(), k + c.cursor);
        if (c.kind == FollowUpKind::None) {
            EXPECT_TRUE(recorded.isEmpty());
        } else {
            ASSERT_EQ(recorded.size(), 1);
            EXPECT_EQ(recorded[0].kind, c.kind);
            EXPECT_EQ(recorded[0].value, c.value);
            // The follow-up must see the cursor at k + followUpAt, read when the hook ran, which
            // can differ from where the table ends.
            EXPECT_EQ(recorded[0].recno, k + c.followUpAt);
            EXPECT_EQ(recorded[0].kiescode, c.code);
            // When hiddenAtFollowUp is set, the picker must already be hidden when the follow-up
            // is raised.
            EXPECT_EQ(recorded[0].pickerVisible, !c.hiddenAtFollowUp);
        }
        EXPECT_FALSE(picker->isVisible());
        EXPECT_FALSE(picker->hasRequest());
    }
};

using F = FollowUpKind;
using O = OwnerTable;

TEST_F(PickerTableTest, PushButtonLines)
{
    const TableCase cases[] = {
        {61, O::Inputs, 0, {{0, T(0)}}, 0},
        {62, O::Inputs, 0, {{0, T(0)}}, -1, F::FunctionButton, 0, -1},
        {63, O::Inputs, 1, {{0, T(1)}, {-1, L("Rolluik neer", "2", "21")}}, -1},
        {64, O::Inputs, 0, {{0, T(0)}, {1, T(0)}}, 1},
        {65, O::Inputs, 3, {{0, T(3)}, {1, L("Stop Hol5t", "3", "220")}}, 1},
        {65, O::Inputs, 4, {{0, T(4)}, {1, L("Stop Dim", "3", "22")}}, 1},
        {66, O::Inputs, 5, {{0, T(5)}, {-1, L("Groepssfeer 4", "4", "254")}, {-2, L("Kortdruk tijd", "0", "5")}}, -2},
        {66, O::Inputs, 6, {{0, T(6)}, {-1, L("Dimgroep", "5", "1")}, {-2, L("Kortdruk tijd", "5", "5")}}, -2},
        {66, O::Inputs, 11, {{0, T(11)}, {-2, L("Kortdruk tijd", "5", "5")}}, -2},
        {67, O::Inputs, 4, {{0, {{"name", "Stuur"}, {"group", "1"}}}, {1, L("Niveau dimmer", "3", "28") + kNiveau}}, 1,
         F::DimPercent, 1, 1},
        {67, O::Inputs, 3, {{1, T(3) + kSturing}}, 1, F::DimPercent, 7, 1, true},
        {68, O::Inputs, 0, {{0, T(0)}, {1, T(0)}, {2, T(0)}}, 0},
        {69, O::Inputs, 0, {{1, T(0)}}, 1, F::Music, 3, 1},
        {70, O::Inputs, 0, {{1, T(0)}}, 1, F::Music, 2, 1},
        {71, O::Inputs, 10, {{1, T(10)}, {3, T(10)}}, 3, F::Music, 0, 3},
    };
    // Cases run one after another on fresh tables and forms, so writes from one case cannot show
    // up in the next case's snapshot.
    for (const TableCase& c : cases) {
        run(c);
        Forms::destroy();
        TearDown();
        recorded.clear();
        SetUp();
    }
}

TEST_F(PickerTableTest, TouchScreenButtonLines)
{
    // The shapes match the push-button codes; mostly the follow-up values differ. For example, 152
    // expects Music 1 where 71 expects 0, and 148 ends on k-1 like 62.
    const TableCase cases[] = {
        {146, O::KnopTouch, 0, {{0, T(0)}}, 0},
        {147, O::KnopTouch, 0, {{0, T(0)}, {1, T(0)}}, 1},
        {148, O::KnopTouch, 0, {{0, T(0)}}, -1, F::FunctionButton, 0, -1},
        {149, O::KnopTouch, 3, {{0, T(3)}, {1, L("Stop Hol5t", "3", "220")}}, 1},
        {150, O::KnopTouch, 5, {{0, T(5)}, {-1, L("Groepssfeer 4", "4", "254")}, {-2, L("Kortdruk tijd", "0", "5")}}, -2},
        {151, O::KnopTouch, 4, {{0, {{"name", "Stuur"}, {"group", "1"}}}, {1, L("Niveau dimmer", "3", "28") + kNiveau}},
         1, F::DimPercent, 4, 1},
        {151, O::KnopTouch, 3, {{1, T(3) + kSturing}}, 1, F::DimPercent, 13, 1, true},
        {152, O::KnopTouch, 10, {{1, T(10)}, {3, T(10)}}, 3, F::Music, 1, 3},
        {153, O::KnopTouch, 0, {{1, T(0)}}, 1, F::Music, 8, 1},
        {154, O::KnopTouch, 0, {{1, T(0)}}, 1, F::Music, 9, 1},
        {155, O::KnopTouch, 1, {{0, T(1)}, {-1, L("Rolluik neer", "2", "21")}}, -1},
    };
    for (const TableCase& c : cases) {
        run(c);
        TearDown();
        recorded.clear();
        SetUp();
    }
}

TEST_F(PickerTableTest, InputModuleLines)
{
    // Code 253 writes the chosen row into k and k-1 and ends on k-1. Code 254 raises a Timer
    // follow-up with value 46 at k-1. Codes 257, 263, 264 and 265 follow the push-button shapes.
    const TableCase cases[] = {
        {252, O::Qor, 0, {{0, T(0)}}, 0},
        {253, O::Qor, 0, {{0, T(0)}, {-1, T(0)}}, -1},
        {254, O::Qor, 0, {{0, T(0)}}, -1, F::Timer, 46, -1},
        {255, O::Qor, 4, {{0, T(4)}, {1, L("Stop Dim", "3", "22")}}, 1},
        {256, O::Qor, 6, {{0, T(6)}, {-1, L("Dimgroep", "5", "1")}, {-2, L("Kortdruk tijd", "5", "5")}}, -2},
        // qor.dbf has no fcttext: Functie alone.
        {257, O::Qor, 4, {{0, {{"name", "Stuur"}, {"group", "1"}}}, {1, L("Niveau dimmer", "3", "28") + Values{{"Functie", "Analoog"}}}},
         1, F::DimPercent, 16, 1},
        {257, O::Qor, 3, {{1, T(3) + Values{{"Functie", "Sturing"}}}}, 1, F::DimPercent, 17, 1, true},
        {261, O::Qor, 1, {{0, T(1)}, {-1, L("Rolluik neer", "2", "21")}}, -1},
        {263, O::Qor, 0, {{1, T(0)}}, 1, F::Music, 13, 1},
        {264, O::Qor, 0, {{1, T(0)}}, 1, F::Music, 14, 1},
        {265, O::Qor, 10, {{1, T(10)}, {3, T(10)}}, 3, F::Music, 15, 3},
        {266, O::Qor, 0, {{0, T(0)}, {1, T(0)}, {2, T(0)}}, 0},
    };
    for (const TableCase& c : cases) {
        run(c);
        TearDown();
        recorded.clear();
        SetUp();
    }
}

TEST_F(PickerTableTest, LogicAndOtherLines)
{
    // Every Outlogic case leaves the cursor on k, also during its follow-up. The Axis, Klokdisp,
    // Klok and Toets codes write one line with no follow-up.
    const TableCase cases[] = {
        {158, O::Outlogic, 0, {{0, T(0)}}, 0},
        // Without closing first, and back to k.
        {159, O::Outlogic, 3, {{1, T(3) + kSturing}}, 0, F::DimPercent, 8, 0},
        {159, O::Outlogic, 4, {{0, {{"name", "Stuur"}, {"group", "1"}}}, {1, L("Niveau dimmer", "3", "28") + kNiveau}},
         0, F::DimPercent, 2, 0},
        {160, O::Outlogic, 0, {{0, T(0)}}, 0, F::Music, 4, 0},
        {161, O::Outlogic, 0, {{0, T(0)}}, 0, F::Music, 5, 0},
        {162, O::Outlogic, 0, {{0, T(0)}}, 0, F::Music, 6, 0},
        {73, O::Axis, 0, {{0, T(0)}}, 0},
        {143, O::Klokdisp, 0, {{0, T(0)}}, 0},
        {145, O::Klok, 0, {{0, T(0)}}, 0},
        {156, O::Toets, 0, {{0, T(0)}}, 0},
    };
    for (const TableCase& c : cases) {
        run(c);
        TearDown();
        recorded.clear();
        SetUp();
    }
}

TEST_F(PickerTableTest, InfraredChannelLines)
{
    // Every case ends on k, and most write their second line at k + 63, record 69. For codes 78 to
    // 80, choosing row 1 puts "Rolluik op" with Toggle at 69 and its partner "Rolluik neer" at k.
    // Code 77 with Stuur sets only group 1 on k and writes "Stuur", 3, 28 with Analoog at 69.
    const TableCase cases[] = {
        {74, O::Rc5, 0, {{0, T(0)}}, 0},
        {75, O::Rc5, 0, {{0, T(0)}, {63, T(0) + Values{{"Functie", "Reset"}}}}, 0},
        {76, O::Rc5, 3, {{0, T(3)}, {63, L("Stop dimmer", "3", "220") + Values{{"Functie", "Analoog"}}}}, 0},
        {76, O::Rc5, 4, {{0, T(4)}, {63, L("Stop dimmer", "3", "22") + Values{{"Functie", "Analoog"}}}}, 0},
        {77, O::Rc5, 3, {{63, T(3) + Values{{"Functie", "Sturing"}}}}, 0, F::DimPercent, 9, 0},
        {77, O::Rc5, 4, {{0, {{"group", "1"}}}, {63, L("Stuur", "3", "28") + Values{{"Functie", "Analoog"}}}}, 0,
         F::DimPercent, 10, 0},
        {78, O::Rc5, 1, {{63, T(1) + Values{{"Functie", "Toggle"}}}, {0, L("Rolluik neer", "2", "21")}}, 0},
        {79, O::Rc5, 1, {{63, T(1) + Values{{"Functie", "Toggle"}}}, {0, L("Rolluik neer", "2", "21")}}, 0},
        {80, O::Rc5, 1, {{63, T(1) + Values{{"Functie", "Toggle"}}}, {0, L("Rolluik neer", "2", "21")}}, 0},
        {81, O::Rc5, 0, {{63, T(0) + Values{{"Functie", "Select"}}}}, 0, F::Music, 11, 0},
        {82, O::Rc5, 0, {{63, T(0) + Values{{"Functie", "Select"}}}}, 0, F::Music, 12, 0},
    };
    for (const TableCase& c : cases) {
        run(c);
        TearDown();
        recorded.clear();
        SetUp();
    }
}

TEST_F(PickerTableTest, InfraredSwitchWalksBackToTheRememberedChannel)
{
    TTable* t = forms().Conf_ir->Table1;
    // The table starts empty and kanStart is 1, so KanNr equals the record number.
    addLines(OwnerTable::Rc5, 140, QStringLiteral("Mod"), 1);   // KanNr = record number
    forms().Conf_ir->setProperty("startkanaal", 40);
    requestAt(75, t, 6);
    ASSERT_TRUE(pick(kOut[0]));
    // With startkanaal 40, Reset is written at 69 and the cursor then walks back to record 40.
    EXPECT_EQ(t->RecNo(), 40);
    EXPECT_EQ(field(t, 69, QStringLiteral("Functie")), QStringLiteral("Reset"));
    // A channel before row k: the walk stops at row k.
    forms().Conf_ir->setProperty("startkanaal", 2);
    requestAt(75, t, 6);
    ASSERT_TRUE(pick(kOut[0]));
    EXPECT_EQ(t->RecNo(), 6);
}

TEST_F(PickerTableTest, PositioningStopsOnTheFirstRowOfTheModule)
{
    // This adds record 14: the same name, group and address as record 1, with version XOT2.
    addOutputs({{"Lamp", 1, 10, "XOT2"}});   // same name, group and address, another version
    // Code 72 has no owner line, so no table is positioned.
    requestAt(72, nullptr, 0);
    bool visibleWhileScanning = true;
    // Assigned on every record move, so it holds isVisible as of the last move of the scan.
    QObject::connect(outputs, &TTable::recordChanged, picker, [&] { visibleWhileScanning = picker->isVisible(); });
    ASSERT_TRUE(pick(Out{"Lamp", 1, 10, "XOT2"}));
    // Picking record 14's line still lands on record 1, so the match ignores version and stops at
    // the first hit.
    EXPECT_EQ(outputs->RecNo(), 1);
    EXPECT_FALSE(visibleWhileScanning);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerTableTest, AddressDatabaseSearchPositionsItsTable)
{
    addOutputs({{"Lamp", 1, 10, "XOT2"}});
    // NieuwClick opens the picker with code 72 and kind ALL. choose then works on that list
    // without reloading it.
    forms().proout->NieuwClick();
    EXPECT_EQ(picker->kiescode, 72);
    EXPECT_EQ(picker->kiessoort, QStringLiteral("ALL"));
    EXPECT_TRUE(picker->isVisible());
    ASSERT_TRUE(picker->choose(lineOf({"Lamp", 1, 10, "XOT2"})));
    EXPECT_EQ(outputs->RecNo(), 1);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerTableTest, CycleStartLineAndTheWindowsText)
{
    auto* edit = forms().startcyclusscreen->findChild<QLineEdit*>(QStringLiteral("kiescyclusadres"));
    ASSERT_NE(edit, nullptr);
    addLines(OwnerTable::Outlogic, 4);
    TTable* t = forms().Domo_logica->Table1;
    requestAt(110, t, 2, QStringLiteral("HULP"));
    ASSERT_TRUE(pick(kOut[0]));
    EXPECT_EQ(field(t, 2, QStringLiteral("actuitgang")), QStringLiteral("Lamp"));
    EXPECT_EQ(field(t, 2, QStringLiteral("actadres")), QStringLiteral("10"));
    EXPECT_EQ(edit->text(), QStringLiteral("Lamp"));
}

TEST_F(PickerTableTest, GatewayCommandThroughTheGatewayPicker)
{
    struct Case {
        int code;
        OwnerTable table;
        int chosen;
        int misccode;
        int button;
        int commandAt;     // offset of the command line from k
        int gatewayAt;     // offset of the gateway's address line
    };
    const Case cases[] = {
        {208, O::Inputs, 9, 3, 7, 0, 1},  {208, O::Inputs, 8, 1, 3, 0, 1},
        {209, O::Outlogic, 9, 4, 7, -1, 0}, {209, O::Outlogic, 8, 2, 11, -1, 0},
        {210, O::KnopTouch, 9, 6, 7, 0, 1}, {210, O::KnopTouch, 8, 5, 15, 0, 1},
        {262, O::Qor, 9, 8, 7, 0, 1},     {262, O::Qor, 8, 7, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " misccode " << c.misccode);
        TTable* t = Tkiesuitgang::ownerTable(c.table);
        // Each case starts from tables that SetUp made fresh, so ten lines with k = 5 give room on
        // both sides of k.
        addLines(c.table, 10);
        QList<QWidget*> shown;
        // Stands in for the user: checks that the expected button is enabled, clicks it, and
        // returns 0 as the dialog's result. c is taken by reference, so each case's handler reads
        // that case's button.
        ui->onModal = [&](QWidget* w) {
            shown << w;
            auto* misc = forms().kiesmisc;
            EXPECT_TRUE(misc->Button[c.button]->isEnabled());
            misc->Button[c.button]->click();
            return 0;
        };
        requestAt(c.code, t, 5, QStringLiteral("MISC"));
        ASSERT_TRUE(pick(kOut[c.chosen]));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], forms().kiesmisc);
        EXPECT_EQ(forms().kiesmisc->misccode, c.misccode);
        const OwnerTableInfo& s = ownerTableInfo(c.table);
        const int cmd = 5 + c.commandAt;
        EXPECT_EQ(field(t, cmd, s.nameField), forms().kiesmisc->Button[c.button]->text());
        EXPECT_EQ(field(t, cmd, s.groupField), QStringLiteral("0"));
        EXPECT_EQ(field(t, cmd, s.addressField), QString::number(c.button));
        EXPECT_EQ(field(t, 5 + c.gatewayAt, s.nameField), kOut[c.chosen].name);
        EXPECT_EQ(field(t, 5 + c.gatewayAt, s.addressField), QString::number(kOut[c.chosen].address));
        // Touch lines carry progf fields; the command line must have progf0 set to 1 and progf3 to
        // 0.
        if (c.table == O::KnopTouch) {
            EXPECT_EQ(field(t, cmd, QStringLiteral("progf0")), QStringLiteral("1"));
            EXPECT_EQ(field(t, cmd, QStringLiteral("progf3")), QStringLiteral("0"));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PickerTableTest, UfrCommandSevenIsWrittenAsBron7)
{
    addLines(OwnerTable::Inputs, 6);
    TTable* t = forms().Proinp->Table1;
    ui->onModal = [](QWidget*) {
        forms().kiesmisc->Button[7]->click();
        return 0;
    };
    requestAt(208, t, 3, QStringLiteral("MISC"));
    ASSERT_TRUE(pick(kOut[9]));
    EXPECT_EQ(field(t, 3, QStringLiteral("uitgang")), QStringLiteral("Bron 7"));
    EXPECT_EQ(field(t, 3, QStringLiteral("Groep")), QStringLiteral("0"));
    EXPECT_EQ(field(t, 3, QStringLiteral("adres")), QStringLiteral("7"));
    // An independent dBASE reader sees the same rows.
    int rc = -1;
    // A separate dBASE reader reads inputs.dbf straight from disk, with upper-case field names and
    // cp1252 text, and prints one pipe-joined line per record. rc receives the script's exit
    // status.
    const QByteArray out = testutil::runPython(
        QStringLiteral("import sys, dbfread\n"
                       "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
                       "for r in t: print('%s|%s|%s' % (r['UITGANG'], r['GROEP'], r['ADRES']))\n"),
        {file(QStringLiteral("inputs.dbf"))}, &rc);
    ASSERT_EQ(rc, 0) << out.constData();
    const QStringList rows = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Six records from addLines, read in file order.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[2], QStringLiteral("Bron 7|0|7"));
    // Record 4, the line after k, holds the chosen gateway row Art, 6, 2, as gatewayAt 1 expects
    // for code 208.
    EXPECT_EQ(rows[3], QStringLiteral("Art|6|2"));
}

} // namespace
