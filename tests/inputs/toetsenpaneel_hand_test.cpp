// The keypad panel as the installer uses it: the keypad picked in the chooser's list, a line
// clicked once in the grid, the buttons pressed; the bytes are read at a loopback gateway and
// the lines from the table file.
#include "loopback_gateway.h"

#include "dbf/tablemodel.h"
#include "inputs/toetsenpaneel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include <functional>

#include "userinput.h"
#include "testutil.h"

namespace inputstest {
namespace {

using namespace vtl;

class ToetsHand : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaToets(), projectFile(QStringLiteral("toets.dbf"))));
        m->versienamen[74] = QStringLiteral("tp_12x3");
        m->versienamen[75] = QStringLiteral("tp_14x2");
        w = forms().Toetsenpaneel;
        t = w->Table1;
        m->tabelopenen(t);
        addKeypad(QStringLiteral("Paneel A"), 20, 12, {1, 2, 3}, QStringLiteral("tp_12x3"));   // records 1..36
        addKeypad(QStringLiteral("Paneel B"), 21, 14, {1, 3}, QStringLiteral("tp_14x2"));      // records 37..64
        gateway.connect(m, cfg);
    }
    void addKeypad(const QString& name, int address, int keys, const QList<int>& regs, const QString& version)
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
                    t->FieldByName(QStringLiteral("Flank"))
                        .setAsString(r == 1 ? QStringLiteral("Openen contact") : QStringLiteral("Sluiten contact"));
                    t->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("------"));
                }
                t->Post();
            }
        TTable* o = forms().conf_lamp->Table1;
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
        o->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        o->FieldByName(QStringLiteral("groep")).setAsInteger(0);
        o->FieldByName(QStringLiteral("versie")).setAsString(version);
        o->Post();
    }
    void setLine(int recno, const QList<QPair<QString, QString>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(f).setAsString(v);
        t->Post();
    }
    // A line as another dBASE reader finds it in the file.
    QString stored(int recno, const char* f)
    {
        TTable file(projectFile(QStringLiteral("toets.dbf")));
        file.Open();
        file.setRecNo(recno);
        return file.FieldByName(QLatin1String(f)).AsString().trimmed();
    }
    static QByteArray hex(const char* h) { return testutil::hex(h); }

    LoopbackGateway gateway;
    TToetsenpaneel* w = nullptr;
    TTable* t = nullptr;
};

// The installer picks "Paneel B", clicks key 14 register 3 once and programs it: the module gets
// that line, not the line the table stood on before the click.
TEST_F(ToetsHand, PickedKeypadAndClickedLineAreWhatIsProgrammed)
{
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Paneel B")));
    EXPECT_EQ(t->RecNo(), 37);
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 63, 3));   // key 14, register 3
    EXPECT_EQ(t->RecNo(), 64);
    ASSERT_TRUE(hand::click(w->Prog_reg));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("15 FD 00 00 82 F2").toHex(' '));

    // The arrow key moves grid and table together: the line below is the one programmed next.
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 61, 3));   // key 13, register 3
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(t->RecNo(), 61);
    ASSERT_TRUE(hand::click(w->Prog_reg));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("15 FC 00 00 81 F0").toHex(' '));
}

// "Test register" and "Wis" act on the clicked line; "Wis" asks first and the file keeps the
// other lines.
TEST_F(ToetsHand, TestAndClearActOnTheClickedLine)
{
    setLine(61, {{"Functie", "Set"}, {"Groep", "2"}, {"adres", "12"}, {"uitgang", "Hal"}});
    setLine(63, {{"Functie", "Reset"}, {"Groep", "1"}, {"adres", "7"}, {"uitgang", "Bad"}});
    t->setRecNo(1);
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Paneel B")));
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 60, 0));   // key 13, register 1
    ASSERT_TRUE(hand::click(w->Zenden));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("0C 32").toHex(' '));

    ui->answers = {ui::No};
    ASSERT_TRUE(hand::click(w->wislijn));
    ASSERT_EQ(ui->texts(), QStringList{QStringLiteral("Bent u zeker om te wissen?")});
    EXPECT_EQ(stored(61, "uitgang"), QStringLiteral("Hal"));

    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(w->wislijn));
    EXPECT_EQ(stored(61, "uitgang"), QString());
    EXPECT_EQ(stored(61, "adres"), QStringLiteral("0"));
    EXPECT_EQ(stored(61, "Flank"), QStringLiteral("Openen contact"));
    EXPECT_EQ(stored(63, "uitgang"), QStringLiteral("Bad")) << "the next line is not cleared";
    EXPECT_EQ(stored(1, "Naammodule"), QStringLiteral("Paneel A"));
}

// Double-clicks edit the line they are made on and open a list below the grid; the choice
// clicked in it is stored in that line. The lists come and go in room the window kept for them:
// the hand's check fails the test where the grid or a button moves.
TEST_F(ToetsHand, ListsOpenedByADoubleClickStoreTheChoiceInTheirLine)
{
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Paneel B")));
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 39, TToetsenpaneel::ColInOut, true));   // key 2, register 3
    EXPECT_EQ(stored(40, "In_Out"), QStringLiteral("Ingang"));
    EXPECT_FALSE(w->uitgangfct->isVisible());
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 39, TToetsenpaneel::ColFlank, true));
    ASSERT_TRUE(w->uitgangfct->isVisible());
    const auto both = w->uitgangfct->findItems(QStringLiteral("Indrukken & loslaten"), Qt::MatchExactly);
    ASSERT_EQ(both.size(), 1);
    ASSERT_TRUE(hand::clickCell(w->uitgangfct, w->uitgangfct->row(both.first())));
    EXPECT_FALSE(w->uitgangfct->isVisible());
    EXPECT_EQ(stored(40, "Flank"), QStringLiteral("Indrukken & loslaten"));

    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 36, TToetsenpaneel::ColFunctie, true));   // key 1, register 1
    ASSERT_TRUE(w->fctkeuze->isVisible());
    const auto set = w->fctkeuze->findItems(QStringLiteral("Set"), Qt::MatchExactly);
    ASSERT_EQ(set.size(), 1);
    ASSERT_TRUE(hand::clickCell(w->fctkeuze, w->fctkeuze->row(set.first())));
    EXPECT_FALSE(w->fctkeuze->isVisible());
    EXPECT_EQ(stored(37, "Functie"), QStringLiteral("Set"));
    EXPECT_EQ(stored(40, "Functie"), QString()) << "the earlier line keeps its own";
}

// A keypad chosen in the chooser or reached with F5: its first line is the current line and the
// keypad's lines after it fill the grid below it; F5 on the last keypad ends on the table's last
// line, in view.
TEST_F(ToetsHand, AChosenKeypadShowsWithItsLinesBelowItsFirstLine)
{
    addKeypad(QStringLiteral("Paneel C"), 22, 12, {1, 2, 3}, QStringLiteral("tp_12x3"));   // records 65..100
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    const int shown = hand::linesRoom(w->DBGrid1);
    ASSERT_GE(shown, 9);
    auto rowOf = [this](int recno) { return w->gridModel->rowOfRecNo(recno); };
    auto marked = [this] { return w->gridModel->recNoOfRow(w->DBGrid1->currentIndex().row()); };
    struct Case {
        const char* how;
        std::function<::testing::AssertionResult()> act;
        int line, lines;   // the keypad's first line and its number of lines
    };
    const Case cases[] = {
        {"chooser, Paneel B", [&] { return hand::pick(w->zoekprint, QStringLiteral("Paneel B")); }, 37, 28},
        {"chooser, Paneel C", [&] { return hand::pick(w->zoekprint, QStringLiteral("Paneel C")); }, 65, 36},
        {"F5 from Paneel A", [&] { return hand::key(Qt::Key_F5); }, 37, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(hand::clickCell(w->DBGrid1, 0, 3));   // the grid at the table's top, on Paneel A
        ASSERT_EQ(t->RecNo(), 1);
        ASSERT_TRUE(c.act());
        hand::waitFor([&] { return t->RecNo() == c.line; });   // a shortcut clicks its button shortly after
        EXPECT_EQ(t->RecNo(), c.line);
        EXPECT_EQ(marked(), c.line);
        EXPECT_TRUE(hand::linesInView(w->DBGrid1, rowOf(c.line), std::min(c.lines, shown)));
    }
    // F5 twice more: to Paneel C, then to the table's last line, which is shown.
    ASSERT_TRUE(hand::key(Qt::Key_F5));
    ASSERT_TRUE(hand::waitFor([&] { return t->RecNo() == 65; }));
    ASSERT_TRUE(hand::key(Qt::Key_F5));
    hand::waitFor([&] { return t->RecNo() == 100; });
    EXPECT_EQ(t->RecNo(), 100);
    EXPECT_EQ(marked(), 100);
    EXPECT_TRUE(hand::linesInView(w->DBGrid1, rowOf(100), 1));
}

} // namespace
} // namespace inputstest
