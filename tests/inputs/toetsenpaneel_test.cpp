// The keypad panel over toets.dbf: line telegrams and tests, a whole keypad and nothing of the
// next one, editing by double-click, clearing, navigation; refusals send nothing.
#include "../app/bus_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/toets_lines.h"
#include "inputs/toetsenpaneel.h"
#include "logic/tijden.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "userinput.h"
#include "testutil.h"

namespace inputstest {
namespace {

using namespace vtl;

// Every test starts from three keypads whose record numbers the tests rely on: Hal has 12 keys
// with registers 1 to 3 (records 1 to 36), Gang has 14 keys with registers 1 and 3 (records 37 to
// 64), and Bad has 14 keys with register 1 only (records 65 to 78).
class Keypad : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // The table file is written empty before the window's table is opened, so record numbers
        // start at 1 and no earlier test's lines remain.
        ASSERT_TRUE(writeEmptyTable(schemaToets(), projectFile(QStringLiteral("toets.dbf"))));
        w = forms().Toetsenpaneel;
        t = w->Table1;
        m->tabelopenen(t);
        addKeypad(QStringLiteral("Hal paneel"), 20, 12, {1, 2, 3});   // records 1..36
        addKeypad(QStringLiteral("Gang paneel"), 21, 14, {1, 3});     // records 37..64
        addKeypad(QStringLiteral("Bad paneel"), 22, 14, {1});         // records 65..78
    }
    // Appends keys × regs.size() records, keys in the outer loop and registers in the inner one,
    // so a key's registers are consecutive: in Hal, key 5 register 2 is record (5-1)*3+2 = 14.
    // Flank and In_Out depend only on how many registers the keypad has. Two registers give Openen
    // or Sluiten contact by register, with In_Out "------". One register gives In_Out "Uitgang".
    // Three leave both fields unset.
    void addKeypad(const QString& name, int address, int keys, const QList<int>& regs)
    {
        for (int k = 1; k <= keys; ++k)
            for (int r : regs) {
                t->Append();
                t->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
                t->FieldByName(QStringLiteral("Printnumme")).setAsInteger(address);
                t->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(k);
                t->FieldByName(QStringLiteral("Register")).setAsInteger(r);
                t->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
                t->FieldByName(QStringLiteral("adres")).setAsInteger(0);
                t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(0);
                if (regs.size() == 2) {
                    t->FieldByName(QStringLiteral("Flank")).setAsString(r == 1 ? QStringLiteral("Openen contact")
                                                                               : QStringLiteral("Sluiten contact"));
                    t->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("------"));
                } else if (regs.size() == 1) {
                    t->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("Uitgang"));
                }
                t->Post();
            }
    }
    // Moves to the record, writes every named field as text and posts, so the change is in the
    // table before any button reads it; the cursor is left on recno.
    void setLine(int recno, const QList<QPair<QString, QString>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(f).setAsString(v);
        t->Post();
    }
    // Reads a field of any record and puts the cursor back where it was, so a check never moves
    // the line the buttons act on.
    QString text(int recno, const char* f)
    {
        const int keep = t->RecNo();
        t->setRecNo(recno);
        const QString v = t->FieldByName(QLatin1String(f)).AsString();
        t->setRecNo(keep);
        return v;
    }
    // Joins every write in order, so a check sees one byte stream however the telegrams were split
    // into writes.
    QByteArray sent() const
    {
        QByteArray all;
        for (const QByteArray& b : link.writes)
            all += b;
        return all;
    }
    static QByteArray hex(const char* h) { return testutil::hex(h); }
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("toets.dbf"))); }

    TToetsenpaneel* w = nullptr;
    TTable* t = nullptr;
};

TEST_F(Keypad, ALineIsThreeTelegramsOfKeyFunctionConditionAndRegister)
{
    const struct {
        int recno;
        QList<QPair<QString, QString>> values;
        const char* bytes;
    } cases[] = {
        {5, {{"Functie", "Tijd"}, {"Groep", "9"}, {"adres", "30"}, {"In_Out", "Ingang"}, {"Flank", "Sluiten contact"}},
         "14 F1 1E 69 82 F1"},
        {1, {{"Functie", "Set"}, {"Groep", "1"}, {"adres", "7"}, {"In_Out", "Uitgang"}, {"Flank", "S/R inactief"}},
         "14 F0 07 31 C0 F0"},
        {3, {{"Functie", "Program"}, {"In_Out", "Uitgang"}, {"Flank", "S/R actief invers"}}, "14 F0 00 F0 C7 F2"},
        {64, {{"Functie", "Toggle"}, {"Groep", "2"}, {"adres", "12"}}, "15 FD 0C 22 82 F2"},
        {37, {{"Functie", "Iets"}}, "15 F0 00 00 81 F0"},
    };
    // Each case edits a different record, so one case's edits do not change another's line; writes
    // are cleared after the edit so only the button's telegrams are counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        setLine(c.recno, c.values);
        link.writes.clear();
        t->setRecNo(c.recno);
        w->Prog_regClick();
        EXPECT_EQ(sent(), hex(c.bytes));
        // Every line goes out as exactly three writes, including record 37, whose function is the
        // unknown "Iets".
        EXPECT_EQ(link.writes.size(), 3);
    }
    // The test sends the target; an empty function goes as Toggle.
    setLine(10, {{"Functie", ""}, {"Groep", "3"}, {"adres", "40"}});
    link.writes.clear();
    t->setRecNo(10);
    // ZendenClick sends the test telegram for record 10; with its function blank, only two bytes
    // go out.
    w->ZendenClick();
    EXPECT_EQ(sent(), hex("28 23"));
    // functionValue and conditionValue are checked directly, for names that none of the lines
    // above use.
    EXPECT_EQ(toets::functionValue(QStringLiteral("Sturing"), false), 0x60);
    EXPECT_EQ(toets::conditionValue(QStringLiteral("Indrukken & loslaten")), 0);
}

TEST_F(Keypad, ProgrammingAKeypadSendsAllItsOwnLinesFromKeyOne)
{
    setLine(1, {{"Functie", "Set"}, {"Groep", "1"}, {"adres", "7"}});
    t->setRecNo(14);   // key 5, register 2
    // Although the cursor stands in the middle of Hal, programming starts at key 1: the first six
    // bytes belong to record 1, edited just before. The stream holds 36 lines of six bytes, one
    // for each Hal record.
    w->Prog_schakClick();
    const QByteArray all = sent();
    ASSERT_EQ(all.size(), 36 * 6);
    EXPECT_EQ(all.left(6), hex("14 F0 07 31 80 F0"));
    EXPECT_EQ(all.right(6), hex("14 FB 00 00 80 F2"));
    EXPECT_FALSE(all.contains(hex("15 F0")));
    // After programming, the table stands on the keypad's first line, record 1, not on record 14
    // where it started.
    EXPECT_EQ(t->RecNo(), 1);

    link.writes.clear();
    // Record 70 is Bad key 6; all of Bad is sent, 14 lines of 6 bytes.
    t->setRecNo(70);
    w->Prog_schakClick();
    EXPECT_EQ(sent().size(), 14 * 6);
    EXPECT_EQ(sent().left(6), hex("16 F0 00 00 C0 F0"));

    link.writes.clear();
    // Record 40 is Gang key 2 register 3; Gang has 28 lines, so 28 × 6 bytes.
    t->setRecNo(40);
    w->Prog_schakClick();
    EXPECT_EQ(sent().size(), 28 * 6);
}

TEST_F(Keypad, ValuesOutOfRangeSendNothing)
{
    const struct {
        int recno;
        const char* field;
        const char* value;
        void (TToetsenpaneel::*fn)();
    } cases[] = {
        {5, "Groep", "16", &TToetsenpaneel::Prog_regClick},     {5, "Printnumme", "300", &TToetsenpaneel::Prog_regClick},
        {5, "Schakelaar", "15", &TToetsenpaneel::Prog_regClick}, {5, "Register", "4", &TToetsenpaneel::Prog_regClick},
        {5, "adres", "256", &TToetsenpaneel::ZendenClick},      {30, "Groep", "16", &TToetsenpaneel::Prog_schakClick},
    };
    // Each case puts one out-of-range value into a field, presses a button and expects no write
    // and exactly one message. It then restores the value saved by text(), so the next case starts
    // from the original table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString keep = text(c.recno, c.field);
        setLine(c.recno, {{QLatin1String(c.field), QLatin1String(c.value)}});
        link.writes.clear();
        ui->messages.clear();
        // The cursor is always on record 5. The last case instead edits record 30 and presses
        // Prog_schakClick, which covers all of Hal (records 1 to 36), so one bad line anywhere in
        // the keypad stops the whole keypad.
        t->setRecNo(5);
        (w->*c.fn)();
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_EQ(ui->messages.size(), 1);
        setLine(c.recno, {{QLatin1String(c.field), keep}});
    }
}

TEST_F(Keypad, DoubleClicksEditTheLineTheyWereMadeOn)
{
    t->setRecNo(37);   // "------"
    // Record 37 starts as "------". The first double-click on the In_Out column makes it Ingang;
    // the second makes it Uitgang and opens the eight-entry uitgangfct list.
    w->DBGrid1DblClick(TToetsenpaneel::ColInOut);
    EXPECT_EQ(text(37, "In_Out"), QStringLiteral("Ingang"));
    w->DBGrid1DblClick(TToetsenpaneel::ColInOut);
    EXPECT_EQ(text(37, "In_Out"), QStringLiteral("Uitgang"));
    ASSERT_TRUE(w->uitgangfct->isVisibleTo(w));
    ASSERT_EQ(w->uitgangfct->count(), 8);
    // The cursor moves to record 2 before the list is clicked, yet the choice lands on record 37,
    // where the list was opened, and record 2's Flank stays empty. Choosing a flank also sets
    // Functie to "---------".
    t->setRecNo(2);
    w->uitgangfct->setCurrentRow(5);
    w->uitgangfctClick();
    EXPECT_EQ(text(37, "Flank"), QStringLiteral("Set actief invers"));
    EXPECT_EQ(text(37, "Functie"), QStringLiteral("---------"));
    EXPECT_EQ(text(2, "Flank"), QString());

    t->setRecNo(4);
    // The Aan_Af double-click on record 4 turns 0 into 1.
    w->DBGrid1DblClick(TToetsenpaneel::ColAanAf);
    EXPECT_EQ(text(4, "Aan_Af"), QStringLiteral("1"));
    w->DBGrid1DblClick(TToetsenpaneel::ColFunctie);
    ASSERT_EQ(w->fctkeuze->count(), 16);
    // The function list follows the same rule: opened on record 4 and clicked while on record 8,
    // it writes "Data" to record 4 and hides itself.
    t->setRecNo(8);
    w->fctkeuze->setCurrentRow(14);
    w->fctkeuzeClick();
    EXPECT_EQ(text(4, "Functie"), QStringLiteral("Data"));
    EXPECT_FALSE(w->fctkeuze->isVisibleTo(w));

    // The output column opens the address picker with kiescode 156.
    w->DBGrid1DblClick(TToetsenpaneel::ColUitgang);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 156);

    int timercode = -1;
    // The modal hook records the timer window's timercode at the moment that window is shown, and
    // returns 0 so the test goes on.
    ui->onModal = [&](QWidget* win) {
        if (win == forms().Tijden)
            timercode = forms().Tijden->timercode;
        return 0;
    };
    t->setRecNo(4);
    // With record 4's function now "Data", functieClick opens the timer window with timercode 7.
    w->functieClick();
    EXPECT_EQ(timercode, 7);
}

TEST_F(Keypad, ClearingAsksAndKeepsTheConditionOfRegisterTwo)
{
    // Record 2 is Hal key 1 register 2.
    setLine(2, {{"Functie", "Set"}, {"adres", "9"}, {"Flank", "Openen contact"}, {"In_Out", "Ingang"}, {"uitgang", "X"}});
    ui->answers = {ui::No};
    t->setRecNo(2);
    // The first clear is answered No, and the file is compared byte for byte to show nothing was
    // written.
    QByteArray before = file();
    w->SpeedButton1Click();
    EXPECT_EQ(file(), before);
    ui->answers = {ui::Yes};
    // After Yes, the line's address and output are emptied, but its Flank and In_Out remain.
    w->SpeedButton1Click();
    EXPECT_EQ(text(2, "adres"), QStringLiteral("0"));
    EXPECT_EQ(text(2, "uitgang"), QString());
    EXPECT_EQ(text(2, "Flank"), QStringLiteral("Openen contact"));
    EXPECT_EQ(text(2, "In_Out"), QStringLiteral("Ingang"));
}

TEST_F(Keypad, KeysAndKeypadsAreWalked)
{
    t->setRecNo(5);   // key 2 register 2
    // Next key goes to the first line of the following key, key 3 register 1, which is record 7.
    // Previous key from there goes to key 2 register 1, record 4, not back to 5.
    w->Volg_schakelaarClick();
    EXPECT_EQ(t->RecNo(), 7);
    w->vorig_schakClick();
    EXPECT_EQ(t->RecNo(), 4);
    // Next keypad lands on Gang's first line, 37; previous keypad goes back to Hal's first line,
    // 1.
    w->Volg_moduleClick();
    EXPECT_EQ(t->RecNo(), 37);
    w->Vorig_modClick();
    EXPECT_EQ(t->RecNo(), 1);
    w->Vorig_modClick();   // the first keypad: the table's first line
    EXPECT_EQ(t->RecNo(), 1);
    // Record 70 is in Bad, the last keypad, so next keypad stops on the table's last line, 78.
    t->setRecNo(70);
    w->Volg_moduleClick();
    EXPECT_EQ(t->RecNo(), 78);
}

TEST_F(Keypad, TheChooserFindsAKeypadOrRefuses)
{
    t->setRecNo(3);
    w->zoekprint->setEditText(QStringLiteral("Gang paneel"));
    // The change handler moves the table to the first line of the named keypad, record 37, from
    // wherever it stood.
    w->zoekprintChange();
    EXPECT_EQ(t->RecNo(), 37);
    ui->messages.clear();
    w->zoekprint->setEditText(QStringLiteral("Zolder paneel"));
    // An unknown name leaves the cursor on 37 and gives exactly one message.
    w->zoekprintChange();
    EXPECT_EQ(t->RecNo(), 37);
    EXPECT_EQ(ui->messages.size(), 1);
}

} // namespace
} // namespace inputstest

namespace inputstest {
namespace {

// The installer names a keypad in the chooser, clicks a line of the grid once and presses the
// button: the line clicked is the line programmed, tested and cleared.
TEST_F(Keypad, AClickedLineIsTheLineTheButtonsActOn)
{
    // Driven through real input: typing in the chooser and pressing Return select Gang, and the
    // grid's current row follows the table, row 36 counted from 0 being record 37.
    w->Show();
    ASSERT_TRUE(hand::type(w->zoekprint, QStringLiteral("Gang paneel")));
    ASSERT_TRUE(hand::key(Qt::Key_Return));
    EXPECT_EQ(t->RecNo(), 37);
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 36);   // the grid shows where the table is
    // Grid row 63 is record 64, Gang key 14 register 3; a single click is enough to move the table
    // there.
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 63, 0));     // key 14, register 3
    EXPECT_EQ(t->RecNo(), 64);
    link.writes.clear();
    ASSERT_TRUE(hand::click(w->Prog_reg));
    // Here record 64 still has its appended group and address of 0, which is why these bytes
    // differ from the first test's case for record 64, where group 2 and address 12 were set.
    EXPECT_EQ(sent(), hex("15 FD 00 00 82 F2"));
}

} // namespace
} // namespace inputstest
