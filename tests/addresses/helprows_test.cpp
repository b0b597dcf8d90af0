// Help addresses of HOL5T dimmers and touch screens, their wipe, clock actions, clock-display
// rows and the input lines of a temperature sensor, read back from the files.
#include "lines_fixture.h"

#include <QTableView>

namespace linestest {
namespace {

// The sixteen parameter fields, in box order 1 to 16, that every generated row must store as 0.
const char* const kParams[] = {"OPSTART", "MASTER", "REFRESH", "INVERS", "RESER1", "RESER2", "RESER3", "RESER4",
                               "AND",     "OR",     "INP",     "CYCLUS", "KLOK",   "RES1",   "RES2",   "RES3"};

// Returns NAAMMODULE of each row in file order.
QStringList namesOf(const QJsonArray& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.toObject()["NAAMMODULE"].toString();
    return out;
}

// A HOL5T dimmer at group 3 address 9 gets ten help rows at addresses 220 to 229 in its own group,
// appended after the two existing rows, with Hol as version and the dimmer's picture copied.
TEST_F(LinesFixture, Hol5tHelpAddresses)
{
    addModule({"Ander", "kontakt", 3, 5, ver(22), "x.bmp"});
    const int dimmer = addModule({"Dimmer", "Vantrel Dimmodule", 3, 9, "HOL5T_12", "hol5T.bmp"});
    ASSERT_TRUE(p->Hulpadressendimmeraanmaken1Click());
    EXPECT_TRUE(ui->messages.isEmpty());
    // The window returns to the dimmer's row after appending and leaves the grid visible.
    EXPECT_EQ(outputs->RecNo(), dimmer) << "back on the remembered row";
    EXPECT_TRUE(p->DBGrid1->isVisibleTo(p));

    const QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 12);
    const QStringList names{"Stop Dim",   "Sfeer1 Dim", "Sfeer2 Dim", "Sfeer3 Dim", "Sfeer4 Dim",
                            "Sfeer5 Dim", "Sfeer6 Dim", "Sfeer7 Dim", "Sfeer8 Dim", "Sfeer Rec Dim"};
    for (int n = 0; n < 10; ++n) {
        const QJsonObject o = rows[2 + n].toObject();
        SCOPED_TRACE(n);
        EXPECT_EQ(o["NAAMMODULE"].toString(), names[n]);
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "Hol5T_Stuuradres" + QString::number(n));
        EXPECT_EQ(o["GROEP"].toInt(), 3);
        EXPECT_EQ(o["ADRES"].toInt(), 220 + n);
        EXPECT_EQ(o["VERSIE"].toString(), "Hol");
        EXPECT_EQ(o["RUBRIEK8"].toString(), "hol5T.bmp");
        for (const char* f : kParams)
            EXPECT_EQ(o[f].toInt(-1), 0) << f;
        // SOORT is read back as null rather than 0, unlike the parameter fields.
        EXPECT_TRUE(o["SOORT"].isNull());
        EXPECT_EQ(o["RUBRIEK1"].toString(), "");
    }

    // A second run finds them.
    outputs->setRecNo(dimmer);
    ASSERT_TRUE(p->Hulpadressendimmeraanmaken1Click());
    EXPECT_EQ(ui->texts(), QStringList{"Hulpadressen zijn reeds gedetecteerd."});
    EXPECT_EQ(read("outputs.dbf").size(), 12);
}

// Address 225 in group 4 blocks the dimmer in group 4, while the same address in group 5 does not;
// a row that is not a dimmer is refused and stays current.
TEST_F(LinesFixture, Hol5tHelpAddressesRefusedWhenTakenOrNoDimmer)
{
    addModule({"Vreemd", "kontakt", 4, 225, ver(22), ""});
    addModule({"Elders", "kontakt", 5, 225, ver(22), ""});
    addModule({"Dimmer", "kontakt", 4, 9, "HOL5T_11", ""});
    ASSERT_TRUE(p->Hulpadressendimmeraanmaken1Click());
    EXPECT_EQ(ui->texts(), QStringList{"Een of meer van de adressen 220 tot 229 van groep 4 zijn reeds in gebruik.\n"
                                       "Deze bewerking wordt afgebroken."});
    EXPECT_EQ(read("outputs.dbf").size(), 3);

    ui->messages.clear();
    const int relay = addModule({"Relais", "kontakt", 6, 9, ver(22), ""});
    ASSERT_TRUE(p->Hulpadressendimmeraanmaken1Click());
    EXPECT_EQ(ui->texts(), QStringList{"Geen dimmer versie geselecteerd"});
    EXPECT_EQ(outputs->RecNo(), relay);
    EXPECT_EQ(read("outputs.dbf").size(), 4);
}

// The touch screen at 40 gets nine rows at 41 to 49: the first is "Hal-D2" with version Tscreen,
// then "Hal- Disp 1" to 8 with ye_TDisp; address 41 of group 4 does not block it.
TEST_F(LinesFixture, TouchScreenHelpAddresses)
{
    const int tc = addModule({"Hal", "kontakt", 3, 40, ver(187), "tscreen.bmp"});
    addModule({"Zelfde adres elders", "kontakt", 4, 41, ver(22), ""});
    outputs->setRecNo(tc);
    ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(outputs->RecNo(), tc);
    const QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 11);
    for (int i = 0; i < 9; ++i) {
        const QJsonObject o = rows[2 + i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(o["NAAMMODULE"].toString(), i == 0 ? QString("Hal-D2") : "Hal- Disp " + QString::number(i));
        EXPECT_EQ(o["VERSIE"].toString(), i == 0 ? "Tscreen" : "ye_TDisp");
        EXPECT_EQ(o["ADRES"].toInt(), 41 + i);
        EXPECT_EQ(o["GROEP"].toInt(), 3);
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "");
        EXPECT_EQ(o["RUBRIEK8"].toString(), "tscreen.bmp");
        for (const char* f : kParams)
            EXPECT_EQ(o[f].toInt(-1), 0) << f;
    }
    outputs->setRecNo(tc);
    ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
    EXPECT_EQ(ui->texts(), QStringList{"Hulpadressen zijn reeds gedetecteerd."});
    EXPECT_EQ(read("outputs.dbf").size(), 11);
}

// Any used address from 41 to 49 in the screen's group blocks the run, and a base above 246 leaves
// no room below 255, as 247 + 9 = 256.
TEST_F(LinesFixture, TouchScreenHelpAddressesRefused)
{
    struct Case {
        const char* what;
        int base;
        QList<Module> others;
        QString message;
    };
    const QString taken = QStringLiteral("Voor het touchscreen hebben we 10 adressen nodig.\n"
                                         "Een of meer adressen binnen de reeks, volgend op 40.3 zijn reeds in gebruik.\n"
                                         "Wijzig eerst het basisadres van het touchscreen.\n"
                                         "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit");
    const Case cases[] = {
        {"a relay at 41", 40, {{"Relais", "kontakt", 3, 41, "Y_1.133", ""}}, taken},
        {"a row at 49", 40, {{"Relais", "kontakt", 3, 49, "Y_1.133", ""}}, taken},
        {"base 247", 247, {},
         "Voor het touchscreen hebben we 10 adressen nodig.\n"
         "Na basisadres 247 is er geen plaats voor 9 hulpadressen (hoogste adres 255).\n"
         "Wijzig eerst het basisadres van het touchscreen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp start each case on fresh files.
        TearDown();
        SetUp();
        for (const Module& o : c.others)
            addModule(o);
        const int tc = addModule({"Hal", "kontakt", 3, c.base, ver(188), ""});
        const int before = outputs->RecordCount();
        ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
        EXPECT_EQ(ui->texts(), QStringList{c.message});
        EXPECT_EQ(read("outputs.dbf").size(), before);
        EXPECT_EQ(outputs->RecNo(), tc);
        ui->messages.clear();
    }
    // A touch screen without help addresses.
    addModule({"Oud", "kontakt", 3, 10, ver(95), ""});
    ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
    ASSERT_TRUE(p->hulpadressentouchscreenwissen1Click());
    EXPECT_EQ(ui->texts(), (QStringList{"Geen touchscreen versie geselecteerd", "Geen touchscreen versie geselecteerd"}));
}

// Wiping removes all nine help rows of the screen and leaves the screen row current; a foreign
// module in the range triggers a question, and No keeps that row.
TEST_F(LinesFixture, WipingTouchScreenHelpAddresses)
{
    const int tc = addModule({"Hal", "kontakt", 3, 40, ver(189), ""});
    ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
    addModule({"Keuken", "kontakt", 3, 50, ver(22), ""});
    outputs->setRecNo(tc);
    ASSERT_TRUE(p->hulpadressentouchscreenwissen1Click());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(namesOf(read("outputs.dbf")), (QStringList{"Hal", "Keuken"})) << "all nine adjacent rows go";
    EXPECT_EQ(outputs->FieldByName("Naammodule").AsString(), "Hal");

    // A foreign module in the range: asked for, and kept on No.
    for (int answer : {int(ui::No), int(ui::Yes)}) {
        SCOPED_TRACE(answer);
        outputs->setRecNo(tc);
        ASSERT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
        // Returns the record number of the row at address 45, or 0 when none is found.
        const int help45 = [&] {
            for (outputs->First(); !outputs->Eof(); outputs->Next())
                if (outputs->FieldByName("Adres").AsInteger() == 45)
                    return outputs->RecNo();
            return 0;
        }();
        outputs->setRecNo(help45);
        // Renaming and re-versioning the help row makes it a foreign module at address 45.
        outputs->FieldByName("Naammodule").setAsString("Dimmer");
        outputs->FieldByName("Versie").setAsString(ver(22));
        outputs->Post();
        outputs->setRecNo(tc);
        ui->messages.clear();
        ui->answers = {answer};
        ASSERT_TRUE(p->hulpadressentouchscreenwissen1Click());
        EXPECT_EQ(ui->texts(), QStringList{"Adres 45 van groep 3 (Dimmer) is geen hulpadres van dit touchscreen.\n"
                                           "Toch verwijderen?"});
        const QStringList left = namesOf(read("outputs.dbf"));
        if (answer == ui::No)
            EXPECT_EQ(left, (QStringList{"Hal", "Keuken", "Dimmer"}));
        else
            EXPECT_EQ(left, (QStringList{"Hal", "Keuken"}));
        if (answer == ui::No) {
            // Remove it for the next round.
            outputs->Last();
            outputs->Delete();
        }
    }
}

// ver(22) writes 12 clock actions, ver(97) and ver(183) write 96, and ver(150) or an empty version
// write none; rows are appended to klok.dbf, so total tracks where each module's rows begin.
TEST_F(LinesFixture, ClockActionsByKind)
{
    struct Case {
        QString versie;
        int rows;
    };
    int total = 0;
    // The Case{"", 0} entry shows an empty version writes no clock rows and still gives no
    // message.
    for (const Case& c : {Case{ver(22), 12}, Case{ver(97), 96}, Case{ver(183), 96}, Case{ver(150), 0},
                          Case{"", 0}}) {
        SCOPED_TRACE(c.versie.toStdString());
        addModule({"Klok " + c.versie, "kontakt", 2, 17, c.versie, ""});
        ASSERT_TRUE(p->aanmakendomoklok1Click());
        const QJsonArray rows = read("klok.dbf");
        ASSERT_EQ(rows.size(), total + c.rows);
        for (int i = 0; i < c.rows; ++i) {
            const QJsonObject o = rows[total + i].toObject();
            EXPECT_EQ(o["ACTIENR"].toInt(), i + 1);
            EXPECT_EQ(o["DOMONAAM"].toString(), "Klok " + c.versie);
            EXPECT_EQ(o["DOMOGROEP"].toInt(), 2);
            EXPECT_EQ(o["DOMOADRES"].toInt(), 17);
            EXPECT_EQ(o["WEEKDAG"].toString(), "0");
            EXPECT_EQ(o["JAAR"].toInt(), 2005);
            for (const char* f : {"SEC", "MIN", "UUR", "DAG", "MAAND", "SECTELLER", "MINTELLER", "DAGTELLER",
                                  "WEEKNR", "ACTIEADRES", "ACTIEGROEP", "ACTIEFCT", "ACTIEAAN_AF", "RESERVE1",
                                  "RESERVE2", "RESERVE3"})
                EXPECT_EQ(o[f].toInt(-1), 0) << f;
            // ACTIENAAM is read back as empty text while RUBRIEK1 is null.
            EXPECT_EQ(o["ACTIENAAM"].toString(), "");   // one blank
            EXPECT_TRUE(o["RUBRIEK1"].isNull());
        }
        total += c.rows;
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A ver(149) module gets 34 clock-display rows numbered 1 to 34; a ver(148) module adds none.
TEST_F(LinesFixture, ClockDisplayRows)
{
    addModule({"Kdisp", "kontakt", 6, 30, ver(149), ""});
    ASSERT_TRUE(p->aanmakendispklok1Click());
    addModule({"Geen", "kontakt", 6, 31, ver(148), ""});
    ASSERT_TRUE(p->aanmakendispklok1Click());
    const QJsonArray rows = read("klokdisp.dbf");
    ASSERT_EQ(rows.size(), 34);
    for (int i = 0; i < 34; ++i) {
        const QJsonObject o = rows[i].toObject();
        EXPECT_EQ(o["ACTIENR"].toInt(), i + 1);
        EXPECT_EQ(o["DOMONAAM"].toString(), "Kdisp");
        EXPECT_EQ(o["DOMOGROEP"].toInt(), 6);
        EXPECT_EQ(o["DOMOADRES"].toInt(), 30);
        EXPECT_EQ(o["JAAR"].toInt(), 2005);
        EXPECT_EQ(o["WEEKDAG"].toInt(-1), 0);
        EXPECT_TRUE(o["DAGTELLER"].isNull());
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(o["RES" + QString::number(k)].toString(), "");
    }
}

// Any version gets 40 input lines, switch i / 5 + 1 and register i % 5 + 1; for example i = 7
// gives switch 2, register 3.
TEST_F(LinesFixture, TemperatureSensorInputLines)
{
    addModule({"Tsens", "kontakt", 8, 77, "wat dan ook", ""});
    ASSERT_TRUE(p->aanmakentsensorinpClick());
    const QJsonArray rows = read("inputs.dbf");
    ASSERT_EQ(rows.size(), 40);
    for (int i = 0; i < 40; ++i) {
        const QJsonObject o = rows[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(o["NAAMMODULE"].toString(), "Tsens");
        EXPECT_EQ(o["PRINTNUMME"].toInt(), 77);
        EXPECT_EQ(o["PRINTGROEP"].toInt(), 8);
        EXPECT_EQ(o["SCHAKELAAR"].toInt(), i / 5 + 1);
        EXPECT_EQ(o["REGISTER"].toInt(), i % 5 + 1);
        for (const char* f : {"GROEP", "ADRES", "AAN_AF", "I_OTEXT", "FLKTEXT", "FCTTEXT", "NDATA", "NTIJD"})
            EXPECT_EQ(o[f].toInt(-1), 0) << f;
        for (const char* f : {"VOLGNUM", "PROGF1", "PROGF2", "PROGF3", "PROGF4", "PROGF5"})
            EXPECT_TRUE(o[f].isNull()) << f;
    }
}

// The help rows and the clock rows are written whole or not at all.
TEST_F(LinesFixture, FailedHelpRowsLeaveNothing)
{
    addModule({"Dimmer", "kontakt", 3, 9, "HOL5T_12", ""});
    const QByteArray before = testutil::readFile(file("outputs.dbf"));
    // withFileLimit runs the click under the given file size limit, and 0 is its expected result
    // here.
    EXPECT_EQ(withFileLimit(before.size() + 3 * 400, [this] { return p->Hulpadressendimmeraanmaken1Click(); }), 0);
    EXPECT_EQ(testutil::readFile(file("outputs.dbf")), before);

    // A relay of ver(22) is added for the clock step, the version that writes 12 clock actions.
    addModule({"Relais", "kontakt", 3, 10, ver(22), ""});
    const QByteArray klok = testutil::readFile(file("klok.dbf"));
    EXPECT_EQ(withFileLimit(klok.size() + 5 * 150, [this] { return p->aanmakendomoklok1Click(); }), 0);
    EXPECT_EQ(testutil::readFile(file("klok.dbf")), klok);
}

} // namespace
} // namespace linestest
