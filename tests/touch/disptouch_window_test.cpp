// The thermostat-display window "DispTouch": a display loaded, edited, stored and written into
// the touch screen through a loopback gateway, the tables read back with python3-dbfread.
#include "touch_fixture.h"

#include "platform/updown.h"
#include "modules/creation.h"
#include "touch/touch_buttons.h"
#include "touch/touch_screen_knop.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace touchtest;

namespace {

// Adds to TouchFixture an empty knop_touch.dbf, opened through the button window's table so that
// storing a display can send standard button sets. Holds the DispTouch window as t.
class DispTouchTest : public TouchFixture {
protected:
    void SetUp() override
    {
        TouchFixture::SetUp();
        // knop_touch.dbf is written empty before the button window's table is opened on it.
        ASSERT_TRUE(writeEmptyTable(schemaKnopTouch(), projectFile(QStringLiteral("knop_touch.dbf"))));
        knop = forms().touch_screen_knop->Table1;
        m->tabelopenen(knop);
        t = forms().DispTouch;
    }

    // A touch screen row plus its standard button lines (version ye_1.40), which storing a display
    // sends after the display's own lines.
    void addTouchWithButtons(const QString& naam, int g, int a)
    {
        addTouch(naam, g, a);
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        r.versie = QStringLiteral("ye_1.40");
        knop->AppendRecords(creation::touchButtons(r));
    }

    // Same order as the installer. The window is shown and activated, which fills the name lists.
    // Then the touch screen's name is typed, and display n is loaded, with its address shown in
    // Label1.
    void open(const QString& naam, int display)
    {
        t->Show();
        t->FormActivate();
        t->zoektc->setEditText(naam);
        t->dispClick(display);
    }

    // Display 1 as the installer sets it up: active, "Linksonder" on "Tekst scherm 2", regime 1
    // "Nacht" 16 heating, regime 2 "Dag" 21 cooling, both on the sensor 2/45, buttons on screen 3.
    void setUpExample()
    {
        // d1loc 2 is "Linksonder" and d1l3 1 is "Tekst scherm 2", as loading back shows. Choosing
        // them fills d1l1, d1l5 and d1l7 with 128, 78 and 17.
        t->d1->setChecked(true);
        t->d1loc->setCurrentIndex(2);
        t->d1l3->setCurrentIndex(1);
        t->d1r1t->setText(QStringLiteral("Nacht"));
        t->d1r1s->setText(QStringLiteral("16"));
        t->d1r1v->setChecked(true);
        t->d1r2t->setText(QStringLiteral("Dag"));
        t->d1r2s->setText(QStringLiteral("21"));
        t->d1r2k->setChecked(true);
        // Choosing the sensor by name fills each regime's address and group fields from the sensor
        // row (45 and 2).
        t->d1r1st->setEditText(QStringLiteral("Sensor"));
        t->d1r2st->setEditText(QStringLiteral("Sensor"));
        // d1knop 2 is "Grafisch scherm 3"; sact switches the sensor field on.
        t->d1knop->setCurrentIndex(2);
        t->sact->setChecked(true);
    }

    // Fields of the display lines of a table file, as dbfread reads them: [actienr, actadres,
    // actGroep, Naamkontak, actuitgang] per line of `naam`.
    QJsonArray readLines(const QString& file, const QString& naam)
    {
        // Rows come in table order, filtered on NAAMMODULE. Strict cp1252 decoding makes an
        // undecodable text fail the script and its exit code.
        const QString script = QStringLiteral(
            "import sys, json, dbfread\n"
            "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
            "print(json.dumps([[r['ACTIENR'], r['ACTADRES'], r['ACTGROEP'], r['NAAMKONTAK'], r['ACTUITGANG']]"
            " for r in t if r['NAAMMODULE'] == sys.argv[2]]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {projectFile(file), naam}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        // Output that does not parse as JSON gives an empty array, so the size checks that follow
        // fail instead of indexing past the end.
        return QJsonDocument::fromJson(out).array();
    }

    QByteArray file(const char* name) { return testutil::readFile(projectFile(QString::fromLatin1(name))); }

    // The button telegrams of a standard set, as the button window's run builds them.
    QByteArray buttons(const QString& naam, int g, int a, int screen, int firstButton)
    {
        // The telegrams the button window would send for this screen's standard buttons, to
        // compare with what storing a display sends.
        return touch::ButtonsRun(*knop, {naam, g, a}, screen, touch::standardDisplayButtons(firstButton));
    }

    TDispTouch* t = nullptr;
    TTable* knop = nullptr;
};

TEST_F(DispTouchTest, StoringAnActiveDisplayWritesItsLinesSensorFieldAndButtons)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    open(QStringLiteral("Scherm"), 1);
    // Display 1 of the touch screen at 3/40 has the address 40 + 1 + 1 = 42.
    EXPECT_EQ(t->Label2->text(), QStringLiteral("Adres Display: 3."));
    EXPECT_EQ(t->Label1->text(), QStringLiteral("42"));
    EXPECT_TRUE(t->GroupBox1->isVisibleTo(t));
    setUpExample();
    // The sensor chosen by name filled its address and group, the location filled the place
    // fields, and each regime's heating and cooling boxes exclude each other.
    EXPECT_EQ(t->d1r1a->text(), QStringLiteral("45"));
    EXPECT_EQ(t->d1r1g->text(), QStringLiteral("2"));
    EXPECT_EQ(t->d1l1->text(), QStringLiteral("128"));
    EXPECT_EQ(t->d1l5->text(), QStringLiteral("78"));
    EXPECT_EQ(t->d1l7->text(), QStringLiteral("17"));
    EXPECT_FALSE(t->d1r1k->isChecked());
    EXPECT_FALSE(t->d1r2v->isChecked());
    // Button1Click puts the sensor one row below place 2: 78 + 30 = 108, with place 2's high flag
    // 128 and screen code 17.
    t->Button1Click();
    EXPECT_EQ(t->bs1->text(), QStringLiteral("128"));
    EXPECT_EQ(t->ps1->text(), QStringLiteral("108"));
    EXPECT_EQ(t->ss1->text(), QStringLiteral("17"));
    t->bewaren->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    // The same fifteen {actadres, actgroep} pairs that storeDisplay gives for the example in the
    // line tests.
    const int want[15][2] = {{46, 145}, {46, 65}, {67, 72}, {84, 0},   {0, 0},  {78, 145}, {32, 224}, {45, 178},
                             {36, 65},  {71, 0},  {0, 0},   {0, 0},    {78, 145}, {42, 225}, {45, 178}};
    // Each display line is 28F3, actadres, actgroep, actienr 128 + k and 69. Then come the four
    // sensor-field telegrams for actienr 4 to 7, then the standard buttons of screen 3 starting at
    // button 44.
    QByteArray wire;
    for (int k = 0; k < 15; ++k)
        wire += hex("28F3") + QByteArray(1, char(want[k][0])) + QByteArray(1, char(want[k][1])) +
                QByteArray(1, char(128 + k)) + QByteArray(1, char(0x69));
    wire += hex("28F3 2DB2 0400 28F3 6C91 0500 28F3 0000 0600 28F3 050E 0700");
    wire += buttons(QStringLiteral("Scherm"), 3, 40, 3, 44);
    const QByteArray got = sent();
    EXPECT_EQ(got.left(6), hex("28F3 2E91 8069"));
    EXPECT_EQ(got.mid(84, 6), hex("28F3 2DB2 8E69"));
    EXPECT_EQ(got.size(), wire.size());
    EXPECT_EQ(got, wire);
    // Counted in two-byte words: 45 for the fifteen display lines, 12 for the four sensor lines,
    // and 5 × 36 for the buttons.
    EXPECT_EQ(got.size(), 2 * (45 + 12 + 5 * 36));

    // The table as another dBASE reader sees it.
    const QJsonArray lines = readLines(QStringLiteral("disptouch.dbf"), QStringLiteral("Scherm"));
    // Each touch screen has 128 display lines, actienr 128 to 255. lines[15] is display 1's
    // sixteenth line, which storing leaves at zero.
    ASSERT_EQ(lines.size(), 128);
    for (int k = 0; k < 15; ++k) {
        const QJsonArray l = lines[k].toArray();
        EXPECT_EQ(l[0].toInt(), 128 + k);
        EXPECT_EQ(l[1].toInt(), want[k][0]) << "offset " << k;
        EXPECT_EQ(l[2].toInt(), want[k][1]) << "offset " << k;
    }
    EXPECT_EQ(lines[0].toArray()[3].toString(), QStringLiteral("1"));
    EXPECT_EQ(lines[1].toArray()[3].toString(), QStringLiteral("Grafisch scherm 3"));
    EXPECT_EQ(lines[1].toArray()[4].toString(), QStringLiteral("Nacht"));
    EXPECT_EQ(lines[5].toArray()[4].toString(), QStringLiteral("2"));
    EXPECT_EQ(lines[7].toArray()[4].toString(), QStringLiteral("Sensor"));
    EXPECT_EQ(lines[8].toArray()[4].toString(), QStringLiteral("Dag"));
    EXPECT_EQ(lines[15].toArray()[1].toInt(), 0);
    EXPECT_EQ(lines[16].toArray()[3].toString(), QStringLiteral("0"));   // display 2 untouched
    const QJsonArray block = readLines(QStringLiteral("outlogic.dbf"), QStringLiteral("Scherm"));
    // In these rows block[i] is actienr i + 2, so the sensor field's actienr 4 to 7 are block[2]
    // to block[5].
    const QJsonArray sensor = block[2].toArray();   // actienr 4
    EXPECT_EQ(sensor[0].toInt(), 4);
    EXPECT_EQ(sensor[1].toInt(), 45);
    EXPECT_EQ(sensor[2].toInt(), 178);
    EXPECT_EQ(sensor[3].toString(), QStringLiteral("1"));
    EXPECT_EQ(sensor[4].toString(), QStringLiteral("Sensor"));
    EXPECT_EQ(block[3].toArray()[1].toInt(), 108);
    EXPECT_EQ(block[3].toArray()[2].toInt(), 145);
    EXPECT_EQ(block[5].toArray()[1].toInt(), 5);
    EXPECT_EQ(block[5].toArray()[2].toInt(), 14);

    // Loading again shows what was stored.
    t->d1r1t->setText(QStringLiteral("X"));
    t->d1loc->setCurrentIndex(0);
    t->sact->setChecked(false);
    t->dispClick(1);
    EXPECT_EQ(t->d1r1t->text(), QStringLiteral("Nacht"));
    EXPECT_EQ(t->d1r2s->text(), QStringLiteral("21"));
    EXPECT_TRUE(t->d1r2k->isChecked());
    EXPECT_EQ(t->d1loc->currentText(), QStringLiteral("Linksonder"));
    EXPECT_EQ(t->d1l3->currentText(), QStringLiteral("Tekst scherm 2"));
    EXPECT_EQ(t->d1knop->currentText(), QStringLiteral("Grafisch scherm 3"));
    EXPECT_EQ(t->d1l5->text(), QStringLiteral("78"));
    EXPECT_TRUE(t->sact->isChecked());
    EXPECT_EQ(t->ps1->text(), QStringLiteral("108"));
    EXPECT_EQ(t->bs1->text(), QStringLiteral("128"));
}

TEST_F(DispTouchTest, AnInactiveDisplayIsClearedButItsButtonsAreSentAsTheyStand)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    // Display 2: its lines are actienr 144 to 159, and its sensor field is actienr 10 to 13.
    open(QStringLiteral("Scherm"), 2);
    setUpExample();
    t->Button1Click();
    t->bewarenClick();
    (void)sent();
    // sent() above drained the first, active store. Unchecking the display unchecks the sensor
    // field. Checking sact again still leaves the sensor lines cleared.
    t->d1->setChecked(false);
    EXPECT_FALSE(t->sact->isChecked());
    t->sact->setChecked(true);
    t->bewarenClick();
    // The single message is the warning that the whole display is wiped; the store goes ahead
    // after it.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("De volledige display wordt gewist.\nDit doen we")));
    QByteArray wire;
    for (int k = 0; k < 15; ++k)
        wire += hex("28F3 0000") + QByteArray(1, char(144 + k)) + QByteArray(1, char(0x69));
    wire += hex("28F3 0000 0A00 28F3 0000 0B00 28F3 0000 0C00 28F3 0000 0D00");
    wire += buttons(QStringLiteral("Scherm"), 3, 40, 3, 44);
    EXPECT_EQ(sent(), wire);
    const QJsonArray lines = readLines(QStringLiteral("disptouch.dbf"), QStringLiteral("Scherm"));
    // Rows 16 to 30 are display 2's fifteen written lines.
    for (int k = 16; k < 31; ++k) {
        const QJsonArray l = lines[k].toArray();
        EXPECT_EQ(l[1].toInt() + l[2].toInt(), 0) << k;
        EXPECT_EQ(l[3].toString(), QStringLiteral("0"));
        EXPECT_EQ(l[4].toString(), QStringLiteral("0"));
    }
    // Row 8 of the block is actienr 10, display 2's first sensor line, whose texts are emptied.
    const QJsonArray sensor = readLines(QStringLiteral("outlogic.dbf"), QStringLiteral("Scherm"))[8].toArray();
    EXPECT_EQ(sensor[0].toInt(), 10);
    EXPECT_EQ(sensor[3].toString(), QString());
    EXPECT_EQ(sensor[4].toString(), QString());
}

TEST_F(DispTouchTest, ARefusedValueLeavesTablesAndBusUntouched)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    open(QStringLiteral("Scherm"), 1);
    setUpExample();
    t->Button1Click();
    // Byte images of both tables before any case, so each refused store can be checked to have
    // written nothing at all.
    const QByteArray dispBytes = file("disptouch.dbf"), logicBytes = file("outlogic.dbf");
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        const char* says;
    } cases[] = {
        {"name", [&] { t->d1r1t->setText(QStringLiteral("Nacht!")); }, [&] { t->d1r1t->setText(QStringLiteral("Nacht")); }, "\"!\""},
        {"set point", [&] { t->d1r2s->setText(QStringLiteral("41")); }, [&] { t->d1r2s->setText(QStringLiteral("21")); }, "Regime 2, streefwaarde"},
        {"sensor place", [&] { t->ps1->setText(QStringLiteral("240")); }, [&] { t->ps1->setText(QStringLiteral("108")); }, "Positie van de sensor"},
        {"no button screen", [&] { t->d1knop->setCurrentIndex(-1); }, [&] { t->d1knop->setCurrentIndex(2); }, "grafisch scherm"},
    };
    // Each case breaks one value and stores. It expects exactly one message naming that value, no
    // bus traffic, and both files byte for byte as before. undo restores the value for the next
    // case.
    for (const Case& c : cases) {
        ui.get().messages.clear();
        c.change();
        t->bewarenClick();
        ASSERT_EQ(messages().size(), 1) << c.what;
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(c.says))) << c.what << ": " << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("Er werd niets bewaard of verzonden."))) << c.what;
        EXPECT_TRUE(sent().isEmpty()) << c.what;
        EXPECT_EQ(file("disptouch.dbf"), dispBytes) << c.what;
        EXPECT_EQ(file("outlogic.dbf"), logicBytes) << c.what;
        c.undo();
    }
    // A set point stored by other means loads as half degrees and must be made whole.
    ui.get().messages.clear();
    // With every value restored the store goes through. Its bytes are drained so the refusal that
    // follows can be checked to send nothing.
    t->bewarenClick();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    (void)sent();
    // Record 7 carries regime 1's set point, as d1r1s shows after the reload. Writing 41 there
    // directly gives an odd, half-degree value.
    disp->setRecNo(7);
    disp->Edit();
    disp->FieldByName("actadres").setAsInteger(41);
    disp->Post();
    t->dispClick(1);
    EXPECT_EQ(t->d1r1s->text(), QStringLiteral("20,5"));
    ui.get().messages.clear();
    t->bewarenClick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("\"20,5\" is geen geheel getal")));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(DispTouchTest, SetPointsAtTheirLimitsAndTheUpDown)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    open(QStringLiteral("Scherm"), 1);
    setUpExample();
    t->d1loc->setCurrentIndex(-1);   // no buttons
    // The arrows stop at 1 and at 40, the limits setPointByte accepts.
    t->d1r1s->setText(QStringLiteral("1"));
    t->UpDown1->down();
    EXPECT_EQ(t->d1r1s->text(), QStringLiteral("1"));
    t->d1r2s->setText(QStringLiteral("40"));
    t->UpDown2->up();
    EXPECT_EQ(t->d1r2s->text(), QStringLiteral("40"));
    // Place 1 at 62 and place 2 at 94, both without the high flag, so the sensor row below place 2
    // is 94 + 30 = 124.
    t->d1l1->setText(QStringLiteral("0"));
    t->d1l2->setText(QStringLiteral("62"));
    t->d1l4->setText(QStringLiteral("0"));
    t->d1l5->setText(QStringLiteral("94"));
    t->Button1Click();
    t->bewarenClick();
    const QByteArray got = sent();
    // With no location chosen, only the fifteen display lines and the four sensor lines go out.
    ASSERT_EQ(got.size(), 2 * (45 + 12));
    // Bytes 2 and 3 of telegrams 6 and 13 carry the doubled set points: 1 gives 0x02 and 40 gives
    // 0x50 = 80.
    EXPECT_EQ(got.mid(6 * 6 + 2, 2), hex("02E0"));
    EXPECT_EQ(got.mid(6 * 13 + 2, 2), hex("50E1"));
    EXPECT_EQ(got.mid(6 * 16 + 2, 2), hex("7C11"));   // q 124 on text screen 2
    // Offset 5's actuitgang follows the location index. It was "2" for Linksonder in the example,
    // and it is "-1" here with none chosen while the sensor group is still 2.
    EXPECT_EQ(readLines(QStringLiteral("disptouch.dbf"), QStringLiteral("Scherm"))[5].toArray()[4].toString(),
              QStringLiteral("-1"));
}

TEST_F(DispTouchTest, TestButtonsCommandTheDisplayAtItsOwnAddress)
{
    // Group 2 this time, so each command's group byte is D2.
    addTouchWithButtons(QStringLiteral("Scherm"), 2, 40);
    t->Show();
    t->FormActivate();
    t->zoektc->setEditText(QStringLiteral("Scherm"));
    // Nothing loaded yet: no address to send to.
    t->d1r2->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Laad eerst een display")));
    EXPECT_TRUE(sent().isEmpty());
    // Display 3 is at 40 + 1 + 3 = 44 = 0x2C.
    t->dispClick(3);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("44"));
    t->d1r2->click();
    EXPECT_EQ(sent(), hex("09E0 2CD2"));
    t->d1plus->click();
    t->d1min->click();
    t->d1rec->click();
    t->d1r1->click();
    // Each command is its own two-byte code followed by 2CD2, the display's address and group.
    EXPECT_EQ(sent(), hex("01E0 2CD2 02E0 2CD2 03E0 2CD2 08E0 2CD2"));
    // Screen activation goes to the touch screen itself.
    t->activeer[2]->click();
    t->activeer[13]->click();
    t->activeer[24]->click();
    EXPECT_EQ(sent(), hex("04E0 28D2 12E0 28D2 1DE0 28D2"));
}

TEST_F(DispTouchTest, DisplayEightOfATouchScreenNearTheTopHasNoAddress)
{
    // 250 + 1 + 8 = 259 lies past bus address 255, so Label1 shows it but no command can be sent.
    addTouchWithButtons(QStringLiteral("Hoog"), 1, 250);
    open(QStringLiteral("Hoog"), 8);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("259"));
    t->d1r1Click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().contains(QStringLiteral("259"))) << messages().last().toStdString();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(DispTouchTest, LoadingWithoutLinesCreatesThemAndCreatingRefusesAKnownName)
{
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    // A touch screen without display lines: the warning, then its 128 lines.
    out->Append();
    out->FieldByName("Naammodule").setAsString(QStringLiteral("Nieuw"));
    out->FieldByName("Groep").setAsInteger(4);
    out->FieldByName("Adres").setAsInteger(10);
    out->FieldByName("Versie").setAsString(QStringLiteral("ye_1.40"));
    out->Post();
    open(QStringLiteral("Nieuw"), 2);
    ASSERT_GE(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Er is nog geen database voor deze functies aangemaakt.\n"
                                            "We maken deze database nu voor u aan."));
    const QJsonArray lines = readLines(QStringLiteral("disptouch.dbf"), QStringLiteral("Nieuw"));
    ASSERT_EQ(lines.size(), 128);
    EXPECT_EQ(lines[127].toArray()[0].toInt(), 255);
    // Display 2 of 4/10 is at 10 + 1 + 2 = 13, so loading goes on once the lines are created.
    EXPECT_EQ(t->Label1->text(), QStringLiteral("13"));
    EXPECT_TRUE(t->GroupBox1->isVisibleTo(t));

    // One line with the name, of any group and address, is enough to create nothing.
    ui.get().messages.clear();
    disp->Append();
    disp->FieldByName("Naammodule").setAsString(QStringLiteral("Enkel"));
    disp->FieldByName("groep").setAsInteger(9);
    disp->FieldByName("adres").setAsInteger(99);
    disp->Post();
    const QByteArray before = file("disptouch.dbf");
    // aanmakenClick returns true even when it refuses; the message and the unchanged file show the
    // refusal.
    EXPECT_TRUE(t->aanmakenClick(QStringLiteral("Enkel"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("ye_1.40")));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Er zijn adressen uit deze database aangemaakt.\n"
                                            "Er wordt geen nieuwe database aangemaakt."));
    EXPECT_EQ(file("disptouch.dbf"), before);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(DispTouchTest, MissingOrForeignLinesAreNeitherLoadedNorWritten)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    open(QStringLiteral("Scherm"), 1);
    setUpExample();
    t->Button1Click();
    // A line of display 2 deleted: display 2 cannot be loaded, display 1 still can.
    disp->setRecNo(20);
    disp->Delete();
    ui.get().messages.clear();
    t->dispClick(2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("display 2"))) << messages()[0].toStdString();
    // A refused load also clears the address, so a later store has no display to write to.
    EXPECT_TRUE(t->Label1->text().isEmpty());
    ui.get().messages.clear();
    t->bewarenClick();
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Laad eerst"))) << messages()[0].toStdString();
    EXPECT_TRUE(sent().isEmpty());

    // The register block of the touch screen broken: loading says so, storing writes nothing.
    t->dispClick(1);
    setUpExample();
    t->Button1Click();
    ui.get().messages.clear();
    // Deleting the register-block row logicLine(3, 40, 3) is enough for storing to name Sensorveld
    // 1 and to write neither the table nor the bus.
    const int r = logicLine(3, 40, 3);
    logic->setRecNo(r);
    logic->Delete();
    const QByteArray dispBytes = file("disptouch.dbf");
    t->bewarenClick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Sensorveld 1"))) << messages()[0].toStdString();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(file("disptouch.dbf"), dispBytes);
}

TEST_F(DispTouchTest, StandardPlacesExpertModeAndThePositionUnderTheMouse)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    open(QStringLiteral("Scherm"), 1);
    // d1loc 1 is the second standard location, with place 1 at 80 and place 2 at 112. d1l3 6 sets
    // both screen codes to 22.
    t->d1loc->setCurrentIndex(1);
    EXPECT_EQ(t->d1l2->text(), QStringLiteral("80"));
    EXPECT_EQ(t->d1l5->text(), QStringLiteral("112"));
    t->d1l3->setCurrentIndex(6);
    EXPECT_EQ(t->d1l3->currentText(), QStringLiteral("Tekst scherm 7 "));
    EXPECT_EQ(t->d1l6->text(), QStringLiteral("22"));
    EXPECT_EQ(t->d1l7->text(), QStringLiteral("22"));
    // 112 + 30 = 142 fits without the high flag. After l5 is set to 240, 240 + 30 = 270 carries to
    // 14 with 128.
    t->Button1Click();
    EXPECT_EQ(t->ps1->text(), QStringLiteral("142"));
    EXPECT_EQ(t->bs1->text(), QStringLiteral("0"));
    t->d1l5->setText(QStringLiteral("240"));
    t->Button1Click();
    EXPECT_EQ(t->ps1->text(), QStringLiteral("14"));
    EXPECT_EQ(t->bs1->text(), QStringLiteral("128"));
    EXPECT_EQ(t->ss1->text(), QStringLiteral("22"));

    // The place fields stay read-only until expert mode, which also shows domodata and Image2.
    EXPECT_FALSE(t->d1l1->isEnabled());
    EXPECT_TRUE(t->domodata->isHidden());
    t->Expertmodeaan->trigger();
    EXPECT_TRUE(t->Expertmodeaan->isChecked());
    EXPECT_TRUE(t->d1l1->isEnabled());
    EXPECT_FALSE(t->domodata->isHidden());
    EXPECT_FALSE(t->Image2->isHidden());
    // Mouse points on Image2 become screen positions. (12, 12) gives 32 and (239, 127) gives 480,
    // the position the refusal of an off-screen place names.
    t->Image2MouseMove(12, 12);
    EXPECT_EQ(t->tpos->text(), QStringLiteral("32"));
    t->Image2MouseMove(239, 127);
    EXPECT_EQ(t->tpos->text(), QStringLiteral("480"));
    // Calling the handler directly switches the mode back off and hides Image2 again.
    t->ExpertmodeaanClick();
    EXPECT_FALSE(t->Expertmodeaan->isChecked());
    EXPECT_TRUE(t->Image2->isHidden());
    // With d1s1 unchecked the place fields stay editable without expert mode, and the location
    // list is hidden.
    t->d1s1->setChecked(false);
    EXPECT_TRUE(t->d1l1->isEnabled());
    EXPECT_TRUE(t->d1loc->isHidden());

    // Heating and cooling exclude each other both ways; an inactive display has no sensor.
    t->d1r1k->setChecked(true);
    EXPECT_FALSE(t->d1r1v->isChecked());
    t->d1r1k->setChecked(false);
    EXPECT_TRUE(t->d1r1v->isChecked());
    t->d1->setChecked(true);
    t->sact->setChecked(true);
    t->d1->setChecked(false);
    EXPECT_FALSE(t->sact->isChecked());
}

TEST_F(DispTouchTest, ListsComeFromTheAddressDatabaseAndAnUnknownNameChoosesNothing)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Sensor"), 2, 45);
    t->Show();
    t->FormActivate();
    // The touch screen is the single entry of zoektc, while the sensor row fills only the regimes'
    // sensor lists. zoektc shows its prompt until a name is chosen.
    EXPECT_EQ(t->zoektc->findText(QStringLiteral("Scherm")), 0);
    EXPECT_EQ(t->zoektc->count(), 1);
    EXPECT_EQ(t->d1r1st->count(), 1);
    EXPECT_EQ(t->d1r2st->itemText(0), QStringLiteral("Sensor"));
    EXPECT_EQ(t->zoektc->currentText(), QStringLiteral("Zoek module(654)"));
    t->zoektc->setEditText(QStringLiteral("Scherm"));
    EXPECT_TRUE(t->GroupBox6->isVisibleTo(t));
    t->dispClick(1);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("42"));
    // A name without a row: nothing chosen, nothing left of the display loaded before.
    t->zoektc->setEditText(QStringLiteral("Onbekend"));
    EXPECT_FALSE(t->GroupBox6->isVisibleTo(t));
    EXPECT_FALSE(t->GroupBox1->isVisibleTo(t));
    EXPECT_TRUE(t->Label1->text().isEmpty());
    // Storing, a test command and an activation each give one message and send nothing.
    t->bewarenClick();
    t->d1r1Click();
    t->activeerClick(1);
    EXPECT_EQ(messages().size(), 3);
    EXPECT_TRUE(sent().isEmpty());

    // The character converter keeps its last code for a character without one.
    t->omrekenteken = QLatin1Char('N');
    // 'N' gives 46, the same code nameCodes gives the N of "Nacht1".
    t->omrekeningClick();
    EXPECT_EQ(t->omrekencode, 46);
    t->omrekenteken = QLatin1Char('!');
    t->omrekeningClick();
    EXPECT_EQ(t->omrekencode, 46);
}

} // namespace
