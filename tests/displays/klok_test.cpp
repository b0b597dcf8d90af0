// The clock display window: the register and clock encoders, programming on the wire, and the
// window's search, grid editing and refusals.
#include "displays_fixture.h"
#include "../app/hand.h"

#include "displays/klok_words.h"
#include "dbf/tablemodel.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include "userinput.h"

namespace {

using namespace disptest;

TEST(KlokWords, RegisterEncoder)
{
    // Each case is a Register in aggregate order, with the three two-byte words (b1, b2) it must
    // encode to. check() must accept it first.
    struct Case { const char* name; klok::Register r; int w[3][2]; };
    const Case cases[] = {
        {"14:05:30", {1, 30, 5, 14, 2, 7, 3, 1, 12, 1, 4}, {{0x9E, 0x85}, {0x32, 0x47}, {0x0C, 0x31}}},
        {"hour 12", {1, 0, 0, 12, 0, 0, 3, 0, 0, 0, 0}, {{0x80, 0x00}, {0x30, 0x00}, {0x00, 0x00}}},
        {"hour 0, actiefct 0", {1, 1, 2, 0, 0, 0, 3, 0, 9, 4, 0}, {{0x01, 0x02}, {0x30, 0x00}, {0x09, 0x04}}},
        {"23:59:59 Program", {1, 59, 59, 23, 7, 31, 12, 2, 255, 15, 16}, {{0xBB, 0xFB}, {0xCB, 0xFF}, {0xFF, 0xFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(klok::check(c.r).isEmpty()) << klok::check(c.r).toStdString();
        const auto w = klok::registerWords(c.r);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w[size_t(i)].b1, c.w[i][0]) << i;
            EXPECT_EQ(w[size_t(i)].b2, c.w[i][1]) << i;
        }
    }
    // The three words take consecutive locations from 3*actienr+3 on: register 1 at 6 to 8,
    // register 34 at 105 to 107.
    klok::Register r;
    r.actienr = 1;
    EXPECT_EQ(klok::registerWords(r)[0].location, 6);
    EXPECT_EQ(klok::registerWords(r)[2].location, 8);
    r.actienr = 34;
    EXPECT_EQ(klok::registerWords(r)[0].location, 105);
    EXPECT_EQ(klok::registerWords(r)[2].location, 107);
    // An out-of-range minute is reported with the register's number and the field's name.
    r.min = 75;
    EXPECT_TRUE(klok::check(r).contains("Register 34")) << klok::check(r).toStdString();
    EXPECT_TRUE(klok::check(r).contains("min"));
}

class KlokTest : public DisplaysFixture {
public:
    void SetUp() override
    {
        DisplaysFixture::SetUp();
        k = forms().klok_disp;
        t = k->Table1;
    }
    // Sets the named integer fields of one record and posts them. The record stays current
    // afterwards.
    void reg(int recno, const QList<std::pair<const char*, int>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        t->Post();
    }
    Tklok_disp* k = nullptr;
    TTable* t = nullptr;
};

TEST_F(KlokTest, ProgrammingReachesTheGateway)
{
    create("Klok hal", 2, 50, 149);
    reg(1, {{"sec", 30}, {"min", 5}, {"uur", 14}, {"weekdag", 2}, {"dag", 7}, {"maand", 3}, {"actieaan_af", 1},
            {"actieadres", 12}, {"actiegroep", 1}, {"actiefct", 4}});
    // prog_actie sends the current record's three words. These are the "14:05:30" words from the
    // encoder test, at locations 06, 07 and 08.
    t->setRecNo(1);
    k->prog_actie->click();
    EXPECT_EQ(wire().toHex(' '), hex("32 F2 9E 85 06 00 32 F2 32 47 07 00 32 F2 0C 31 08 00").toHex(' '));

    // prog_mod sends every register no matter which record is current: 612 bytes are 102
    // telegrams, 34 registers of three. The last location, 0x6B = 107, ends register 34, and the
    // table is left on record 35 or at its end.
    t->setRecNo(20);
    k->prog_mod->click();
    const QByteArray w = wire();
    EXPECT_EQ(w.size(), 612);
    EXPECT_EQ(w.left(18), hex("32 F2 9E 85 06 00 32 F2 32 47 07 00 32 F2 0C 31 08 00"));
    EXPECT_EQ(w.mid(w.size() - 6, 6), hex("32 F2 00 00 6B 00"));
    EXPECT_TRUE(t->Eof() || t->RecNo() == 35);

    // Each typed decimal number goes out with the same digits as a byte (45 seconds becomes 0x45).
    // The year sends only 24, at locations 2 to 5.
    k->sec1->setText("45");
    k->min1->setText("7");
    k->uur1->setText("23");
    k->dag1->setText("5");
    k->datum1->setText("31");
    k->maand1->setText("12");
    k->jaar1->setText("2024");
    t->setRecNo(1);
    k->Prog_klok->click();
    EXPECT_EQ(wire().toHex(' '), hex("32 F2 45 07 02 00 32 F2 23 05 03 00 32 F2 31 12 04 00 32 F2 24 00 05 00").toHex(' '));
    k->Zet_klok->click();
    EXPECT_EQ(wire(), hex("11 E0 32 D2"));
    k->vptoggle->click();
    k->vpset->click();
    k->vpreset->click();
    // Each key sends two bytes, in the order they were clicked.
    EXPECT_EQ(wire(), hex("0C 21 0C 31 0C 11"));
    k->versie->click();
    EXPECT_EQ(wire(), hex("0F E0 32 D2"));
}

// The programming keys and "Verwijder record" wait for the hidden item "Programmeeropties", whose
// only way in is its key F12 on the shown window.
TEST_F(KlokTest, F12OnTheShownWindowShowsTheProgrammingKeys)
{
    create("Klok hal", 2, 50, 149);
    reg(1, {{"sec", 30}, {"min", 5}, {"uur", 14}, {"weekdag", 2}, {"dag", 7}, {"maand", 3}, {"actieaan_af", 1},
            {"actieadres", 12}, {"actiegroep", 1}, {"actiefct", 4}});
    t->setRecNo(1);
    // F12 acts only on a shown window, so the window must be exposed before the key press.
    k->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    const QList<QWidget*> keys{k->prog_actie, k->prog_mod, k->wislijn, k->Prog_klok, k->tijd_en_datum, k->esc};
    for (QWidget* w : keys)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(k->Wisrecord->isVisible());
    // No menu holds "Programmeeropties", so F12 is the only way to reach it.
    for (const QMenu* menu : k->findChildren<QMenu*>())
        EXPECT_FALSE(menu->actions().contains(k->Programmeeropties1)) << "no menu shows the item";

    ASSERT_TRUE(handtest::pressKey(k, Qt::Key_F12));
    for (QWidget* w : keys)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(k->Wisrecord->isVisible());
    ASSERT_TRUE(handtest::clickAt(k->prog_actie));
    EXPECT_EQ(wire().toHex(' '), hex("32 F2 9E 85 06 00 32 F2 32 47 07 00 32 F2 0C 31 08 00").toHex(' '));

    // The keys that appeared lie in the window's rows, not over its menu bar: "Opties" opens
    // with a click where it is drawn.
    const QRect bar(k->MainMenu1->mapTo(k, QPoint(0, 0)), k->MainMenu1->size());
    for (QWidget* w : keys)
        EXPECT_FALSE(QRect(w->mapTo(k, QPoint(0, 0)), w->size()).intersects(bar)) << w->objectName().toStdString();
    QMenu* opties = nullptr;
    // The "Opties" menu is found by the item it contains, "Zoekadres1", not by its title.
    for (QAction* top : k->MainMenu1->actions())
        if (top->menu() && top->menu()->actions().contains(k->Zoekadres1))
            opties = top->menu();
    ASSERT_NE(opties, nullptr);
    // Clicks where the menu title is drawn. This fails if the keys that F12 showed cover the menu
    // bar.
    ASSERT_TRUE(hand::clickAt(k->MainMenu1, k->MainMenu1->actionGeometry(opties->menuAction()).center()));
    EXPECT_TRUE(hand::waitFor([opties] { return opties->isVisible(); }));
    opties->close();

    // "ESC", where F12 put it, closes the function list that a double click in the function
    // column opened.
    ASSERT_TRUE(hand::clickCell(k->DBGrid1, k->gridModel->rowOfRecNo(1), 9, true));
    ASSERT_TRUE(hand::waitFor([this] { return k->fctkeuze->isVisible(); }));
    ASSERT_TRUE(hand::click(k->esc));
    EXPECT_FALSE(k->fctkeuze->isVisible());
    EXPECT_TRUE(k->DBGrid1->isVisible());
}

TEST_F(KlokTest, RefusalsSendNothing)
{
    create("Klok hal", 2, 50, 149);
    ui->messages.clear();
    t->setRecNo(1);
    // Three refusals: second 60, year 2100, and register 2's minute 75. The last is found even
    // though record 5 is current, so prog_mod checks every register before it sends anything.
    k->sec1->setText("60");
    k->Prog_klok->click();
    k->sec1->setText("0");
    k->jaar1->setText("2100");
    k->Prog_klok->click();
    reg(2, {{"min", 75}});
    t->setRecNo(5);
    k->prog_mod->click();
    EXPECT_TRUE(wire().isEmpty());
    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_TRUE(ui->messages[2].text.contains("Register 2"));
    // A block with one record deleted.
    reg(2, {{"min", 0}});
    // With record 10 deleted, the module's block has a gap, and programming it is refused with one
    // message.
    t->setRecNo(10);
    t->Delete();
    t->setRecNo(5);
    ui->messages.clear();
    k->prog_mod->click();
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
}

// The grid marks the record the buttons act on: after a search and after programming the module.
TEST_F(KlokTest, TheGridFollowsTheTableItShows)
{
    create("Klok 1", 2, 50, 149);
    create("Klok zolder", 2, 52, 150);
    k->Show();
    // Maps the grid's current row back to a record number, to compare it with the table's own
    // record.
    auto shown = [this] { return k->gridModel->recNoOfRow(k->DBGrid1->currentIndex().row()); };
    k->zoekklok->setEditText(QStringLiteral("Klok zolder"));   // the chooser's search
    EXPECT_GT(t->RecNo(), 1);
    EXPECT_EQ(shown(), t->RecNo());
    // A click three rows lower moves the table's record along with the grid.
    ASSERT_TRUE(hand::clickCell(k->DBGrid1, k->gridModel->rowOfRecNo(t->RecNo()) + 3, 0));
    EXPECT_EQ(shown(), t->RecNo());
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // the programming keys show in expert mode
    ASSERT_TRUE(hand::click(k->prog_mod));
    wire();
    EXPECT_EQ(shown(), t->RecNo());
}

TEST_F(KlokTest, SearchGridAndClock)
{
    create("Klok 1", 2, 50, 149);
    create("Klok 2", 2, 51, 149);
    create("Klok zolder", 2, 52, 150);
    create("Relais", 3, 3, 35);
    k->FormActivate();
    // Three of the four modules are clocks; "Relais", version 35, is left out.
    EXPECT_EQ(k->zoekklok->count(), 3);
    k->zoekklok->setEditText("Klok zolder");
    // Each clock module takes 34 records. "Klok 1" has records 1 to 34 and "Klok 2" 35 to 68, so
    // "Klok zolder" starts at 69.
    EXPECT_EQ(t->RecNo(), 69);
    EXPECT_EQ(k->Zoekversie->text(), ver(150));
    t->setRecNo(40);
    // Record 40 lies inside "Klok 2"'s block. After its deletion, the search still finds "Klok
    // zolder" at 69.
    t->Delete();
    k->zoekklok->setEditText(QString());
    k->zoekklok->setEditText("Klok zolder");
    EXPECT_EQ(t->RecNo(), 69);
    ui->messages.clear();
    // An unknown name gives one message and puts the table back on record 1.
    k->zoekklok->setEditText("Niemand");
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(t->RecNo(), 1);

    // "Set" only for a clock display's version.
    k->Zoekversie->setText(ver(35));
    EXPECT_TRUE(k->Zet_klok->isHidden());
    k->Zoekversie->setText(ver(151));
    EXPECT_FALSE(k->Zet_klok->isHidden());

    // With the clock fixed, the date and time fields are filled, and the button shows them without
    // padding: "7:4:9".
    clock::setFakeNow(QDateTime(QDate(2009, 3, 5), QTime(7, 4, 9)));
    k->dag1->setText("3");
    k->tijd_en_datum->click();
    EXPECT_EQ(k->tijd_en_datum->text(), "5/3/2009      7:4:9");
    EXPECT_EQ(k->sec1->text(), "9");
    EXPECT_EQ(k->uur1->text(), "7");
    EXPECT_EQ(k->jaar1->text(), "2009");
    EXPECT_EQ(k->dag1->text(), "3");

    // I/O 2 -> 0 stored by "Opslaan"; "Program" stores actiefct 16.
    reg(3, {{"actieaan_af", 2}});
    t->setRecNo(3);
    // Column 10 holds the I/O value. A double click there and "Opslaan" store 2 as 0.
    k->DBGrid1->setCurrentIndex(k->gridModel->index(k->gridModel->rowOfRecNo(3), 10));
    k->DBGrid1DblClick();
    k->Opslaan1Click();
    k->DBGrid1->setCurrentIndex(k->gridModel->index(k->gridModel->rowOfRecNo(3), 9));
    t->setRecNo(3);
    k->DBGrid1DblClick();
    // The function list has 16 entries. Row 15, the last, is stored as actiefct 16 with the name
    // "Program".
    ASSERT_EQ(k->fctkeuze->count(), 16);
    k->fctkeuze->setCurrentRow(15);
    k->fctkeuzeClick();
    // The rows are read back from the file itself, and rows[2] is record 3.
    const QJsonArray rows = read("klokdisp.dbf");
    EXPECT_EQ(rows[2].toObject()["ACTIEAAN_AF"].toInt(), 0);
    EXPECT_EQ(rows[2].toObject()["ACTIEFCT"].toInt(), 16);
    EXPECT_EQ(rows[2].toObject()["ACTFCTNAAM"].toString(), "Program");
}

} // namespace
