// The clock-action window on a project with touch screens and relay modules with the clock
// option: actions and texts stored and written through a loopback gateway, the whole-owner runs,
// the grid, the module clock and its read-back answered by a scripted gateway.
#include "touch_fixture.h"
#include "testpaths.h"

#include "addresses/defaultlines.h"
#include "displays/asci.h"
#include "platform/updown.h"
#include "touch/klok_dom.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QTableView>

#include "../app/hand.h"

namespace {

using namespace touchtest;

// Fixture for the clock-action window: k is the form and klok its Table1. The helpers add
// touch-screen or relay owners with their clock lines, open the window on an owner, fill in a
// time, find a line by owner and action number, build expected telegrams and select a grid cell by
// its header.
class KlokDomTest : public TouchFixture {
protected:
    void SetUp() override
    {
        TouchFixture::SetUp();
        // A failed copy is a fatal failure in SetUp, so googletest skips the test body.
        ASSERT_TRUE(QFile::copy(testpaths::binary("/ascii.dbf"), m->programmamap + QStringLiteral("ascii.dbf")));
        // Slot 30 gets the same version string that relayClock writes into the module row and
        // passes to clockLines, so the clock lines built from m->versienamen match the relay's
        // version.
        m->versienamen[30] = QStringLiteral("XOT_K");
        k = forms().klok_dom;
        klok = k->Table1;
    }

    // Builds a kontakt module row with the given version and appends the default clock actions for
    // it. The number of lines depends on the version: "ye_1.40" gives the 96 lines of the address
    // database.
    void clockLines(const QString& naam, int g, int a, const QString& versie)
    {
        defaultlines::ModuleRow row{naam, QStringLiteral("kontakt"), versie, g, a};
        klok->AppendRecords(defaultlines::clockActions(row, m->versienamen));
    }
    // A touch screen with the 84 clock lines of module creation (or the 96 of the address database).
    void touchClock(const QString& naam, int g, int a, bool ninetySix = false)
    {
        addTouch(naam, g, a);
        // The 96-line variant comes from the address-database defaults. Otherwise the creation
        // request adds the 84 lines of a touch screen.
        if (ninetySix) {
            clockLines(naam, g, a, QStringLiteral("ye_1.40"));
            return;
        }
        // The request carries only the name, group and address, not a version.
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        klok->AppendRecords(creation::touchClock(r));
    }
    // Appends a module row to out with version XOT_K and klok set to 1, then the clock lines for
    // the same name, group and address.
    void relayClock(const QString& naam, int g, int a)
    {
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(g);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT_K"));
        out->FieldByName(QStringLiteral("klok")).setAsInteger(1);
        out->Post();
        clockLines(naam, g, a, QStringLiteral("XOT_K"));
    }
    // The window opened and an owner chosen in its list.
    void openClock(const QString& naam)
    {
        // Shows the window, puts the owner's name in the list text, then runs the list's click and
        // change handlers in that order. After that the tests read the window's fields for that
        // owner.
        k->Show();
        k->zoekklok->setEditText(naam);
        k->zoekklokClick();
        k->zoekklokChange();
    }
    // The day is chosen by its list text. Date and month are always "0", so only the weekday and
    // the time vary between tests.
    void setTime(const char* day, int uur, int min, int sec)
    {
        k->weekdkeuze->setEditText(QString::fromUtf8(day));
        k->uur2->setEditText(QString::number(uur));
        k->min2->setEditText(QString::number(min));
        k->sec2->setEditText(QString::number(sec));
        k->dag2->setEditText(QStringLiteral("0"));
        k->maand2->setEditText(QStringLiteral("0"));
    }
    // Scans physical records 1..PhysicalCount and returns the first record whose owner name and
    // action number both match. Returns 0 when no line matches.
    int recOf(const QString& naam, int actienr)
    {
        for (int r = 1; r <= klok->PhysicalCount(); ++r)
            if (value(klok, r, "domonaam") == naam && value(klok, r, "actienr").toInt() == actienr)
                return r;
        return 0;
    }
    QString field(const QString& naam, int actienr, const char* f) { return value(klok, recOf(naam, actienr), f); }
    // Each telegram is the owner's bytes followed by one word's bytes. For example, words("28F3",
    // {"DE05 8360"}) is hex("28F3") followed by hex("DE05 8360"), which is 6 bytes.
    static QByteArray words(const char* owner, std::initializer_list<const char*> w)
    {
        QByteArray out;
        for (const char* x : w)
            out += hex(owner) + hex(x);
        return out;
    }
    // Matches the header text of each grid column, then selects the cell in that column on the
    // grid row of klok's current record. FAIL returns only from this helper, so the calling test
    // goes on after recording the failure.
    void gridCell(const char* column)
    {
        for (int c = 0; c < k->gridModel->columnCount(); ++c)
            if (k->gridModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QString::fromLatin1(column)) {
                k->DBGrid1->setCurrentIndex(k->gridModel->index(k->gridModel->rowOfRecNo(klok->RecNo()), c));
                return;
            }
        FAIL() << column;
    }

    Tklok_dom* k = nullptr;
    TTable* klok = nullptr;
};

// A touch screen reports version 1, shows the touch programming keys, and its action selector
// stops at its 84 lines.
TEST_F(KlokDomTest, TouchActionIsStoredThenSentWithItsText)
{
    touchClock(QStringLiteral("Scherm"), 3, 40);
    openClock(QStringLiteral("Scherm"));
    EXPECT_EQ(k->versiet->text(), QStringLiteral("1"));
    EXPECT_FALSE(k->GroupBox2->isHidden());
    EXPECT_FALSE(k->progmodtc2->isHidden());
    EXPECT_TRUE(k->prog_mod->isHidden());
    EXPECT_EQ(k->UpDown1->Max, 84);

    // The action number is set first: changing zoekactie loads that action's line into the fields,
    // as the reload further down shows. Filling the fields before it would be overwritten.
    k->zoekactie->setText(QStringLiteral("2"));
    setTime("Maandag", 13, 5, 30);
    k->uitgang2->setText(QStringLiteral("Lamp keuken"));
    k->gr2->setText(QStringLiteral("1"));
    k->ad2->setText(QStringLiteral("10"));
    k->fct2->setEditText(QStringLiteral("Toggle"));
    k->aan->setChecked(true);
    k->bewarenClick();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    // Eleven telegrams: three action words, as the other tests also send, followed by eight text
    // words for "Lamp keuken".
    EXPECT_EQ(sent().toHex(' '), words("28F3", {"DE05 8360", "0120 8460", "0A21 8560", "2C41 8863", "4D50 8963",
                                                 "004B 8A63", "4555 8B63", "4B45 8C63", "4E00 8D63", "0000 8E63",
                                                 "0000 8F63"})
                                     .toHex(' '));
    const QString s = QStringLiteral("Scherm");
    EXPECT_EQ(field(s, 2, "uur"), QStringLiteral("13"));
    EXPECT_EQ(field(s, 2, "sec"), QStringLiteral("30"));
    // The stored weekday code for "Maandag" is "1". Toggle is stored as function 3 together with
    // its name.
    EXPECT_EQ(field(s, 2, "weekdag"), QStringLiteral("1"));
    EXPECT_EQ(field(s, 2, "actiefct"), QStringLiteral("3"));
    EXPECT_EQ(field(s, 2, "actfctnaam"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(s, 2, "actienaam"), QStringLiteral("Lamp keuken"));
    EXPECT_EQ(field(s, 2, "actieaan_af"), QStringLiteral("1"));
    EXPECT_EQ(field(s, 2, "actieadres"), QStringLiteral("10"));
    // Action 1 keeps its default, so the save touched only the line of action 2.
    EXPECT_EQ(field(s, 1, "uur"), QStringLiteral("0"));

    // The action view loads it back.
    k->zoekactie->setText(QStringLiteral("1"));
    // Moving to action 1 and back reloads action 2 from the table. The fields therefore show
    // stored values, not leftover edits.
    k->zoekactie->setText(QStringLiteral("2"));
    EXPECT_EQ(k->weekdkeuze->currentText(), QStringLiteral("Maandag"));
    EXPECT_EQ(k->uitgang2->text(), QStringLiteral("Lamp keuken"));
    EXPECT_TRUE(k->aan->isChecked());

    // Test telegrams to the action's target.
    k->SpeedButton1Click();
    // sent() is read once after all three clicks, so it holds one word per button in click order.
    k->SpeedButton2Click();
    k->SpeedButton3Click();
    EXPECT_EQ(sent(), hex("0A21 0A31 0A11"));
}

TEST_F(KlokDomTest, RelayClockRefusesWhatItsEncodingCannotCarry)
{
    relayClock(QStringLiteral("Relais"), 2, 20);
    openClock(QStringLiteral("Relais"));
    // A relay reports version 0, shows prog_mod, and has only 12 actions.
    ASSERT_EQ(k->versiet->text(), QStringLiteral("0"));
    EXPECT_FALSE(k->prog_mod->isHidden());
    EXPECT_EQ(k->UpDown1->Max, 12);
    // The file snapshot is compared after all the refused saves below. Neither the multi-day
    // choices nor action 13 may write klok.dbf.
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("klok.dbf")));
    for (const char* day : {"Maandag t/m vrijdag", "Maandag t/m zaterdag", "Zaterdag en zondag"}) {
        SCOPED_TRACE(day);
        // Messages are cleared on each pass, so each day must give exactly one message of its own,
        // naming that day.
        ui->messages.clear();
        k->zoekactie->setText(QStringLiteral("3"));
        setTime(day, 8, 0, 0);
        k->bewarenClick();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(day)));
    }
    // Action 13 would overwrite the clock cells: the relay has no such action.
    ui->messages.clear();
    k->zoekactie->setText(QStringLiteral("13"));
    // Choosing action 13 already gives one message. Saving it then adds a second message and sends
    // nothing.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Actie 13")));
    k->bewarenClick();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("klok.dbf"))), before);

    // Action 12 in the relay encoding, just before the clock cells.
    ui->messages.clear();
    k->zoekactie->setText(QStringLiteral("12"));
    setTime("Maandag", 13, 5, 30);
    k->aan->setChecked(true);
    k->bewarenClick();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // The relay encoding sends three words under its own owner bytes, 14F2.
    EXPECT_EQ(sent().toHex(' '), words("14F2", {"9E85 3A00", "0120 3B00", "0000 3C00"}).toHex(' '));
}

TEST_F(KlokDomTest, WholeOwnerRunsTakeTheOwnersOwnLines)
{
    touchClock(QStringLiteral("Groot"), 3, 40, true);   // 96 lines
    touchClock(QStringLiteral("Ander"), 3, 60);
    openClock(QStringLiteral("Groot"));
    EXPECT_EQ(k->UpDown1->Max, 96);
    // The cursor is put mid-owner on purpose. The run still starts at the owner's first line and
    // leaves the cursor on action 1.
    klok->setRecNo(recOf(QStringLiteral("Groot"), 50));
    k->progmodtc2Click();
    const QByteArray actions = sent();
    // 1512 bytes are 252 telegrams of 6 bytes, which is 84 actions times 3 words. A 96-line owner
    // is sent only its first 84 actions, and nothing of "Ander".
    ASSERT_EQ(actions.size(), 756 * 2);
    EXPECT_EQ(actions.right(6), hex("28F3 0000 FD61"));   // action 84, word 2: 128 + 3 x 41 + 2 of block 0x61
    EXPECT_EQ(klok->RecNo(), recOf(QStringLiteral("Groot"), 1));

    // The text run asks first: a No answer sends nothing.
    ui->answers = {ui::No};
    k->pm_textClick();
    EXPECT_TRUE(sent().isEmpty());
    ui->answers = {ui::Yes};
    k->pm_textClick();
    const QByteArray texts = sent();
    // 4032 bytes are 672 telegrams, which is 84 actions times 8 text words.
    ASSERT_EQ(texts.size(), 2016 * 2);
    EXPECT_EQ(texts.right(6), hex("28F3 0000 9F68"));     // action 84, word 7: 128 + 8 x 3 + 7 of block 0x68
}

// "Expertmode aan" is a hidden item: its key F12 on the shown window brings the programming keys.
TEST_F(KlokDomTest, F12OnTheShownWindowTurnsExpertModeOn)
{
    touchClock(QStringLiteral("Groot"), 3, 40, true);
    openClock(QStringLiteral("Groot"));
    // The key press needs a shown, exposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    EXPECT_FALSE(k->prog_actie->isVisible());
    // The expert-mode action must not appear in any menu, so F12 is its only route.
    for (const QMenu* menu : k->findChildren<QMenu*>())
        EXPECT_FALSE(menu->actions().contains(k->expertmode)) << "no menu shows the item";

    ASSERT_TRUE(handtest::pressKey(k, Qt::Key_F12));
    EXPECT_TRUE(k->prog_actie->isVisible());
    klok->setRecNo(recOf(QStringLiteral("Groot"), 50));
    // A real mouse click on the key gives the same 84-action run as the direct handler call in the
    // previous test.
    ASSERT_TRUE(handtest::clickAt(k->progmodtc2));
    const QByteArray actions = sent();
    ASSERT_EQ(actions.size(), 756 * 2);
    EXPECT_EQ(actions.right(6), hex("28F3 0000 FD61"));

    // Expert mode shows three pairs "Register" and "Module" side by side: a screen reader says
    // each caption and which clock and encoding it programs, so no two sound alike.
    QMap<QString, QString> heard;
    // For each of the six keys, the accessible name must start with the caption and must differ
    // from the others. heard maps each name to the key that first used it, for the failure
    // message.
    for (QPushButton* b : {k->prog_actie, k->prog_mod, k->progactietc2, k->progmodtc2, k->progactietc, k->progmodtc}) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        const QString name = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        EXPECT_TRUE(name.startsWith(b->text())) << name.toStdString();
        EXPECT_FALSE(heard.contains(name)) << b->objectName().toStdString() << " and "
                                           << heard.value(name).toStdString() << " are both \"" << name.toStdString() << "\"";
        heard.insert(name, b->objectName());
    }
}

TEST_F(KlokDomTest, ActionsBeyondTheTextsAndBeyondTheOwner)
{
    touchClock(QStringLiteral("Groot"), 3, 40, true);
    touchClock(QStringLiteral("Ander"), 3, 60);
    openClock(QStringLiteral("Ander"));
    // "Ander" has 84 actions; the next owner's lines are not its own.
    k->zoekactie->setText(QStringLiteral("85"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(value(klok, klok->RecNo(), "domonaam"), QStringLiteral("Ander"));

    // Action 90 of a 96-line owner: found past the 84 of a touch screen, its words sent, and a
    // message that it has no text.
    ui->messages.clear();
    // Reopening on Groot selects its lines. Its action 90 is then found past the first 84.
    openClock(QStringLiteral("Groot"));
    k->zoekactie->setText(QStringLiteral("90"));
    EXPECT_EQ(klok->RecNo(), recOf(QStringLiteral("Groot"), 90));
    setTime("Zondag", 1, 2, 3);
    k->bewarenClick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("1 tot 85")));
    // Only the three action words are sent, with no text words. The single message gives the text
    // range as "1 tot 85".
    EXPECT_EQ(sent().toHex(' '), words("28F3", {"0302 8F62", "01E0 9062", "0000 9162"}).toHex(' '));

    // "Actieweergave" on the line of action 84 shows 84.
    klok->setRecNo(recOf(QStringLiteral("Groot"), 84));
    // The view takes the action number from the current line and sets both the search text and the
    // up-down position.
    k->Actieweergave1Click();
    EXPECT_EQ(k->zoekactie->text(), QStringLiteral("84"));
    EXPECT_EQ(k->UpDown1->Position(), 84);
}

TEST_F(KlokDomTest, GridCellsAndChooserLists)
{
    relayClock(QStringLiteral("Relais"), 2, 20);
    touchClock(QStringLiteral("Scherm"), 3, 40);
    struct Case {
        const char* owner;
        QStringList cycle;
    };
    // A relay's I/O cell cycles through three values on double-click, a touch screen's through
    // two. seen records the value after each click.
    const Case cases[] = {{"Relais", {"1", "2", "0", "1"}}, {"Scherm", {"1", "0", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        openClock(QString::fromLatin1(c.owner));
        k->Databaseweergave1Click();
        EXPECT_FALSE(k->GroupBox6->isHidden());
        EXPECT_FALSE(k->GroupBox1->isHidden());
        // The record number is kept so every click is checked on the same line.
        const int rec = klok->RecNo();
        gridCell("I/O");
        QStringList seen;
        for (int i = 0; i < c.cycle.size(); ++i) {
            k->DBGrid1DblClick();
            seen << value(klok, rec, "actieaan_af");
        }
        EXPECT_EQ(seen, c.cycle);
    }
    // The touch screen's day list writes the code of the chosen day.
    gridCell("wd");
    k->DBGrid1DblClick();
    EXPECT_FALSE(k->weekdagkeuze->isHidden());
    // List row 9 writes the code "A".
    k->weekdagkeuze->setCurrentRow(9);
    k->weekdagkeuzeClick();
    EXPECT_EQ(value(klok, klok->RecNo(), "weekdag"), QStringLiteral("A"));
    gridCell("Functie");
    k->DBGrid1DblClick();
    // List row 15 writes function 16, the row index plus one.
    k->fctkeuze->setCurrentRow(15);
    k->fctkeuzeClick();
    EXPECT_EQ(value(klok, klok->RecNo(), "actiefct"), QStringLiteral("16"));
    EXPECT_EQ(k->fctcontrolClick(), 0xF0);

    // Activating twice must not add the list entries a second time.
    k->FormActivate();
    k->FormActivate();
    EXPECT_EQ(k->weekdkeuze->count(), 11);
    EXPECT_EQ(k->weekdagkeuze->count(), 11);
    EXPECT_EQ(k->fct2->count(), 16);
    EXPECT_EQ(k->uur2->count(), 24);
    EXPECT_EQ(k->dag2->count(), 31);
    // One owner per list entry: the relay and the touch screen.
    EXPECT_EQ(k->zoekklok->count(), 2);
}

TEST_F(KlokDomTest, ModuleClockSetFromThePcStartedAndChecked)
{
    touchClock(QStringLiteral("Scherm"), 3, 40);
    relayClock(QStringLiteral("Relais"), 2, 20);
    clock::setFakeNow(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9)));
    openClock(QStringLiteral("Scherm"));
    // The fields are filled from the fixed PC time, and that day gives weekday 6.
    k->tijd_en_datumClick();
    QStringList got;
    for (QLineEdit* e : {k->sec1, k->min1, k->uur1, k->datum1, k->maand1, k->jaar1, k->dag1})
        got << e->text();
    EXPECT_EQ(got, (QStringList{"9", "5", "14", "7", "3", "2009", "6"}));
    EXPECT_EQ(k->Sec3->text(), QStringLiteral(":9"));
    EXPECT_EQ(k->dag3->text(), QStringLiteral("-6-"));
    EXPECT_EQ(k->maand3->text(), QStringLiteral("/3"));

    const QByteArray cells = words("28F3", {"0905 7800", "1406 7900", "0703 7A00", "0900 7B00"});
    k->Prog_klokClick();
    EXPECT_EQ(sent(), cells);
    // Sending the time to the module writes the same four cells as Prog_klok and nothing more.
    // Only Zet_klok sends the start telegram.
    k->tijdnaarmoduleClick();
    EXPECT_EQ(sent(), cells);   // no SetClock
    k->Zet_klokClick();
    EXPECT_EQ(sent(), hex("11E0 28D3"));

    struct Bad {
        QLineEdit* edit;
        const char* text;
    };
    // Each case makes one field out of range or non-numeric.
    const Bad bad[] = {{k->sec1, "60"}, {k->sec1, "-1"}, {k->uur1, "24"}, {k->dag1, "0"},
                       {k->dag1, "8"},  {k->maand1, "13"}, {k->jaar1, "1999"}, {k->min1, "x"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        // Refilling from the PC time before each case leaves exactly one bad field.
        k->tijd_en_datumClick();
        b.edit->setText(QString::fromLatin1(b.text));
        ui->messages.clear();
        k->Prog_klokClick();
        EXPECT_EQ(messages().size(), 1);
        EXPECT_TRUE(sent().isEmpty());
    }

    ui->messages.clear();
    openClock(QStringLiteral("Relais"));
    k->tijdnaarmoduleClick();
    // The relay gets the same values in its own cells under owner 14F2. Its seconds question stays
    // hidden.
    EXPECT_EQ(sent(), words("14F2", {"0905 3D00", "1406 3E00", "0703 3F00", "0900 4000"}));
    EXPECT_TRUE(k->vraagsec->isHidden());
}

// The gateway answers the clock's questions: it returns the PC's two telegrams, then sends the
// module's Techniek answer (with group 3) and any telegrams scripted before it.
class ReadBackTest : public KlokDomTest {
protected:
    // Each test starts on a touch screen "Scherm" at group 3, address 40. script answers the peer
    // as described above.
    void SetUp() override
    {
        KlokDomTest::SetUp();
        touchClock(QStringLiteral("Scherm"), 3, 40);
        openClock(QStringLiteral("Scherm"));
        // The connection is kept in script so a test can disconnect it.
        script = QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] {
            buffer += peer->readAll();
            // readyRead can deliver part of a question or several at once. Whole 4-byte questions
            // are handled in a loop, and a shorter rest waits for more bytes.
            while (buffer.size() >= 4) {
                const QByteArray q = buffer.left(4);
                buffer.remove(0, 4);
                questions << q.toHex().toUpper();
                QByteArray reply = q;
                // The question code is the first byte. It selects both the scripted telegrams and
                // the answer.
                const int code = uint8_t(q[0]);
                reply += before.value(code);
                if (answers.contains(code))
                    reply += QByteArray(1, char(answers[code])) + QByteArray(1, char(0xB3));
                peer->write(reply);
            }
        });
    }
    QMetaObject::Connection script;
    QByteArray buffer;
    QStringList questions;
    QMap<int, int> answers;          // question code -> value
    QMap<int, QByteArray> before;    // question code -> telegrams sent before the answer
};

TEST_F(ReadBackTest, EachQuestionAfterThePreviousAnswer)
{
    answers = {{0x29, 0x45}, {0x2A, 14}, {0x2B, 9}, {0x2C, 3}, {0x2D, 12}, {0x2E, 5}};
    // The group-5 telegram comes before the minutes answer and must not be taken as the answer.
    before[0x2A] = hex("4DB5");   // a Techniek telegram of group 5 before the minutes
    k->Button1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k->leesklokBezig(); }, bustest::kWaitMs));
    // Six questions in order. The exact list shows that no question was sent early or twice.
    EXPECT_EQ(questions, (QStringList{"29E028D3", "2AE028D3", "2BE028D3", "2CE028D3", "2DE028D3", "2EE028D3"}));
    QStringList got;
    for (QLineEdit* e : {k->sec1, k->min1, k->uur1, k->dag1, k->datum1, k->maand1})
        got << e->text();
    // 0x45 shows as 69 seconds: the answer is displayed as it arrives, without a range check.
    EXPECT_EQ(got, (QStringList{"69", "14", "9", "3", "12", "5"}));
    EXPECT_EQ(k->Sec3->text(), QStringLiteral(":69"));
    EXPECT_EQ(k->jaar1->text(), QStringLiteral("2009"));
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReadBackTest, UnansweredQuestionStopsTheChainAndALateAnswerChangesNothing)
{
    // Only the second and minute questions are answered, so the hour question, 0x2B, waits.
    answers = {{0x29, 10}, {0x2A, 20}};   // the hours stay unanswered
    k->vraagsecClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions.size() == 3 && slot(2)[0] == QStringLiteral("Select"); },
                                bustest::kWaitMs));
    k->leesklokTijdControle();
    // Checking the time before the clock has moved must not end the read.
    EXPECT_TRUE(k->leesklokBezig());   // not yet: the clock did not move
    // Moving the fake clock forward by 3000 ms lets the read time out with one message.
    clock::setFakeNow(clock::now().addMSecs(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k->leesklokBezig(); }, bustest::kWaitMs));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("De klok van de module antwoordt niet.")});
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);

    // An answer arriving after the timeout fills nothing and triggers no fourth question.
    answer(hex("09B3"));
    EXPECT_EQ(k->uur1->text(), QStringLiteral("0"));
    EXPECT_EQ(k->sec1->text(), QStringLiteral("10"));
    EXPECT_EQ(k->min1->text(), QStringLiteral("20"));
    EXPECT_EQ(questions.size(), 3);
}

TEST_F(ReadBackTest, RefusedWhileTheStatusListRuns)
{
    // A running status list, with checkmodus 8 and checkfuncties checked, makes the read refuse.
    // checkmodus stays 8.
    m->checkmodus = 8;
    m->checkfuncties->setChecked(true);
    k->vraagsecClick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("statuslijst")));
    EXPECT_FALSE(k->leesklokBezig());
    EXPECT_EQ(m->checkmodus, 8);
    // Disconnecting first means the script, which reads the peer's bytes itself, cannot take them
    // before sent() looks.
    QObject::disconnect(script);
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace
