// Creating modules and addresses from the creation window: the rows each family writes, the
// checks that refuse an entry before anything is written, presets and free addresses.
#include "creation_fixture.h"
#include "dbf/fileops.h"
#include "userinput.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>

namespace creationtest {
namespace {

// The sixteen flag fields of an outputs row; the relay test expects each one to be exactly 0 or 1.
const char* const kParams[] = {"OPSTART", "MASTER", "REFRESH", "INVERS", "RESER1", "RESER2", "RESER3", "RESER4",
                               "AND",     "OR",     "INP",     "CYCLUS", "KLOK",   "RES1",   "RES2",   "RES3"};

// The refusal shown for a version that belongs to no family; tests compare it whole, line breaks
// included.
const QString kVersionWarning = QStringLiteral("Er is een foutieve versie geselecteerd\n"
                                               "Het aanmaken wordt onderbroken.\n"
                                               "Verbeter de ingave of duw F1 voor Help.");

// Picking the list entry fills in the version and the picture name. Creating then writes one
// outputs row and 52 outlogic lines.
TEST_F(CreationFixture, RelayFromTheTypeList)
{
    w->selectmodule->setCurrentIndex(16);   // "Trivomaxel"
    EXPECT_EQ(w->versiebox->currentText(), ver(35));
    EXPECT_EQ(w->afbeelding->text(), "trivomaxel.bmp");
    create("Keuken", "2", "7", w->versiebox->currentText());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();

    const QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject o = rows[0].toObject();
    EXPECT_EQ(o["NAAMMODULE"].toString(), "Keuken");
    EXPECT_EQ(o["NAAMKONTAK"].toString(), "kontakt");
    EXPECT_EQ(o["GROEP"].toInt(), 2);
    EXPECT_EQ(o["ADRES"].toInt(), 7);
    EXPECT_EQ(o["VERSIE"].toString(), ver(35));
    EXPECT_EQ(o["RUBRIEK8"].toString(), "trivomaxel.bmp");
    for (const char* f : kParams) {
        const bool one = QByteArray(f) == "OPSTART" || QByteArray(f) == "INVERS" || QByteArray(f) == "RES2";
        // toInt(-1) makes a null field fail the check for 0.
        EXPECT_EQ(o[f].toInt(-1), one ? 1 : 0) << f;
    }
    const QJsonArray lines = read("outlogic.dbf");
    ASSERT_EQ(lines.size(), 52) << "the relay creator ran once";
    EXPECT_EQ(lines[0].toObject()["NAAMMODULE"].toString(), "Keuken");

    // A version of no family writes nothing and says so.
    for (const QString& v : {ver(2), QStringLiteral("XYZ")}) {
        ui->messages.clear();
        create("Ander", "2", "8", v);
        EXPECT_EQ(ui->texts(), QStringList{kVersionWarning});
        EXPECT_EQ(read("outputs.dbf").size(), 1);
    }
}

// Every case must leave all table bytes unchanged. On an address or name clash, the fields show
// the existing row: "07" parses as address 7, which is taken by Bestaand at 3/7, and the name
// Keuken shows its row at 4/9. A range error leaves the typed texts as they were.
TEST_F(CreationFixture, EntriesRefusedBeforeAnythingIsWritten)
{
    addRow("Bestaand", 3, 7);
    addRow("Keuken", 4, 9);
    struct Case {
        const char* what;
        QString name, groep, adres;
        QString message;
        QString afterName, afterGroep, afterAdres;
    };
    const QString clash = QStringLiteral("Adres reeds in gebruik");
    const Case cases[] = {
        {"07 is address 7", "Nieuw", "3", "07", clash, "Bestaand", "3", "7"},
        {"name in use at a free address", "Keuken", "5", "100", clash, "Keuken", "4", "9"},
        {"group 16", "Nieuw", "16", "1", "!!Bereik printgr tussen 0-15!!", "Nieuw", "16", "1"},
        {"address 256", "Nieuw", "1", "256", "!!Bereik printnr tussen 0-255!!", "Nieuw", "1", "256"},
        {"group -1", "Nieuw", "-1", "1", "!!Bereik printgr tussen 0-15!!", "Nieuw", "-1", "1"},
        {"address -1", "Nieuw", "1", "-1", "!!Bereik printnr tussen 0-255!!", "Nieuw", "1", "-1"},
        {"address abc", "Nieuw", "1", "abc", "!!Bereik printnr tussen 0-255!!", "Nieuw", "1", "abc"},
        {"group abc", "Nieuw", "abc", "1", "!!Bereik printgr tussen 0-15!!", "Nieuw", "abc", "1"},
    };
    // A single snapshot covers all cases, because no refused case may write anything.
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        create(c.name, c.groep, c.adres, ver(35));
        EXPECT_EQ(ui->texts(), QStringList{c.message});
        EXPECT_EQ(w->naammodule->text(), c.afterName);
        EXPECT_EQ(w->groep_veld->text(), c.afterGroep);
        EXPECT_EQ(w->adres_veld->text(), c.afterAdres);
        EXPECT_EQ(snapshot(), before);
        // After a refusal the address grid stays visible and the waiting indicator stays hidden.
        EXPECT_TRUE(forms().proout->DBGrid1->isVisibleTo(forms().proout));
        EXPECT_FALSE(w->waiting->isVisibleTo(w));
    }
    // Group 15 and address 255 pass.
    ui->messages.clear();
    // Group 15 and address 255 are the inclusive upper bounds; this create adds the third outputs
    // row after the two addRow rows.
    create("Rand", "15", "255", ver(35));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(read("outputs.dbf").size(), 3);
}

// One touch screen fills every table: 10 outputs rows at addresses 40 to 49, 16 screens, 16×60×5 =
// 4800 button lines, 84 clock actions, 126 logic lines and 128 display lines.
TEST_F(CreationFixture, TouchScreenWritesEveryTable)
{
    create("Hal", "2", "40", "ye_1.55");
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();

    const QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QJsonObject o = rows[i].toObject();
        SCOPED_TRACE(i);
        // Row 0 is the base name, row 1 takes "-D2", and rows 2 to 9 are numbered i-1; for
        // example, i=2 gives "Hal- Disp 1".
        const QString name = i == 0 ? QString("Hal") : i == 1 ? QString("Hal-D2") : "Hal- Disp " + QString::number(i - 1);
        EXPECT_EQ(o["NAAMMODULE"].toString(), name);
        EXPECT_EQ(o["ADRES"].toInt(), 40 + i);
        EXPECT_EQ(o["GROEP"].toInt(), 2);
        EXPECT_EQ(o["VERSIE"].toString(), i == 0 ? QString("ye_1.55") : i == 1 ? QString("Tscreen") : QString("ye_TDisp"));
        EXPECT_EQ(o["RUBRIEK8"].toString(), "Scherm1.bmp");
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "kontakt");
        EXPECT_EQ(o["RES2"].toInt(), i == 0 ? 1 : 0);
    }
    const QJsonArray screens = read("graf_touch.dbf");
    ASSERT_EQ(screens.size(), 16);
    EXPECT_EQ(screens[15].toObject()["SCHERMNR"].toInt(), 16);
    EXPECT_EQ(screens[15].toObject()["TEKENING"].toString(), "scherm1.bmp");

    const QJsonArray knop = read("knop_touch.dbf");
    ASSERT_EQ(knop.size(), 4800);
    // Button lines run screen by screen, then button, then register. For screen 2, button 31,
    // register 5: ((1×60)+30)×5+4 = 454.
    auto line = [&](int screen, int button, int reg) {
        return knop[((screen - 1) * 60 + (button - 1)) * 5 + (reg - 1)].toObject();
    };
    struct Spot {
        int screen, button, reg;
        int blok[4];
    };
    // Sampled lines with their expected block values, including the first and the last line.
    for (const Spot& s : {Spot{16, 60, 5, {12, 135, 2, 251}}, Spot{3, 32, 1, {7, 131, 2, 223}},
                          Spot{9, 42, 4, {9, 249, 3, 77}}, Spot{1, 17, 2, {2, 166, 3, 1}},
                          Spot{1, 1, 1, {0, 0, 2, 121}}, Spot{2, 31, 5, {7, 128, 2, 219}}}) {
        const QJsonObject o = line(s.screen, s.button, s.reg);
        SCOPED_TRACE(s.button);
        EXPECT_EQ(o["SCHERMNR"].toInt(), s.screen);
        EXPECT_EQ(o["SCHAKELAAR"].toInt(), s.button);
        EXPECT_EQ(o["REGISTER"].toInt(), s.reg);
        EXPECT_EQ(o["BLOKW"].toInt(), s.blok[0]);
        EXPECT_EQ(o["BLOKX"].toInt(), s.blok[1]);
        EXPECT_EQ(o["BLOKY"].toInt(), s.blok[2]);
        EXPECT_EQ(o["BLOKZ"].toInt(), s.blok[3]);
    }
    // VOLGNUM runs 1 to 4800 in file order; the ASSERT stops at the first mismatch instead of
    // reporting thousands of them.
    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ(knop[i].toObject()["VOLGNUM"].toInt(), i + 1);
    const QJsonObject last = knop[4799].toObject();
    EXPECT_EQ(last["NAAMMODULE"].toString(), "Hal");
    EXPECT_EQ(last["PRINTNUMME"].toInt(), 40);
    EXPECT_EQ(last["PRINTGROEP"].toInt(), 2);
    EXPECT_EQ(last["PROGF0"].toInt(-1), 0);
    EXPECT_EQ(last["UITGANG"].toString(), "");

    const QJsonArray klok = read("klok.dbf");
    ASSERT_EQ(klok.size(), 84);
    EXPECT_EQ(klok[83].toObject()["ACTIENR"].toInt(), 84);
    EXPECT_EQ(klok[83].toObject()["JAAR"].toInt(), 2009);
    EXPECT_EQ(klok[83].toObject()["DOMONAAM"].toString(), "Hal");
    EXPECT_EQ(klok[83].toObject()["DOMOADRES"].toInt(), 40);
    EXPECT_EQ(klok[83].toObject()["DOMOGROEP"].toInt(), 2);

    const QJsonArray logic = read("outlogic.dbf");
    ASSERT_EQ(logic.size(), 126);
    EXPECT_EQ(logic[0].toObject()["NAAMMODULE"].toString(), "Hal");
    const QJsonArray disp = read("disptouch.dbf");
    ASSERT_EQ(disp.size(), 128);
    EXPECT_EQ(disp[0].toObject()["NAAMMODULE"].toString(), "Hal");
    EXPECT_EQ(disp[0].toObject()["GROEP"].toInt(), 2);
    EXPECT_EQ(disp[0].toObject()["ADRES"].toInt(), 40);
}

// A touch screen needs ten addresses. At 3/40 the range 40 to 49 hits 3/45, so it is refused. At
// 2/250 the range would run to 259, past 255. Neither attempt may touch any table.
TEST_F(CreationFixture, TouchScreenRangeRefused)
{
    addRow("Relais", 3, 45);
    const auto before = snapshot();
    create("Hal", "3", "40", "ye_1.55");
    EXPECT_EQ(ui->texts(), QStringList{"Voor het touchscreen hebben we 10 adressen nodig.\n"
                                       "Een of meer adressen binnen de reeks, volgend op 40.3 zijn reeds in gebruik.\n"
                                       "Wijzig eerst het basisadres van het touchscreen.\n"
                                       "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit"});
    EXPECT_EQ(snapshot(), before);

    ui->messages.clear();
    create("Hal", "2", "250", "ye_1.55");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->texts()[0].contains("hoogste adres 255"));
    EXPECT_EQ(snapshot(), before);
}

// With knop_touch.dbf read-only, the single message names that file and no table changes, not even
// the writable ones.
TEST_F(CreationFixture, ReadOnlyOrFullTableLeavesEveryTableAsItWas)
{
    addRow("Bestaand", 1, 1);
    const auto before = snapshot();
    QFile knop(file("knop_touch.dbf"));
    ASSERT_TRUE(knop.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    create("Hal", "2", "40", "ye_1.55");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->texts()[0].contains("knop_touch.dbf"));
    EXPECT_EQ(snapshot(), before);
    // Owner write is restored so the second part can write the file again.
    ASSERT_TRUE(knop.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    // A disk that fills up while the button lines are written: every table back as it was.
    const qint64 limit = QFileInfo(file("knop_touch.dbf")).size() + 1000 * 200;
    // The child gets its own scripted UI. It returns 0 only if exactly one message appears and it
    // starts with the general error text.
    const int rc = withFileLimit(limit, [this] {
        ui::ScopedScriptedUi childUi;
        create("Hal", "2", "40", "ye_1.55");
        return childUi->texts().size() == 1 && childUi->texts()[0].startsWith("Er is een fout voorgekomen!") ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    const auto after = snapshot();
    // Compares per file, so the failure message names the table that changed and both of its
    // sizes.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " " << it.value().size()
                                                          << " -> " << after.value(it.key()).size();
}

// The free-space figure of the project's file system, set for one test and put back after it.
struct CreationRoomSeam {
    // The figure holds only for this object's lifetime. The destructor restores -1 even when an
    // ASSERT leaves the scope early.
    explicit CreationRoomSeam(qint64 bytes) { fileops::setFreeSpace(bytes); }
    ~CreationRoomSeam() { fileops::setFreeSpace(-1); }
};

// The click goes through the real button. With 100 KiB of room the refusal names knop_touch.dbf by
// its full path and leaves every table unchanged. With 50 MiB the same filled-in window creates
// all 4800 lines.
TEST_F(CreationFixture, TooLittleDiskRoomIsRefusedBeforeAnyTableChanges)
{
    addRow("Bestaand", 1, 1);
    const auto before = snapshot();
    ASSERT_TRUE(hand::activate(w));
    w->naammodule->setText("Hal");
    w->groep_veld->setText("2");
    w->adres_veld->setText("40");
    w->versiebox->setCurrentText("ye_1.55");
    {
        // Room for a few rows, not for the touch screen's 4,800 button lines.
        CreationRoomSeam room(100 * 1024);
        ASSERT_TRUE(hand::click(w->aanmaken));
    }
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->texts()[0].startsWith("Het aanmaken wordt onderbroken.\nOnvoldoende vrije schijfruimte om tabel " +
                                          file("knop_touch.dbf") + " te wijzigen"))
        << ui->texts()[0].toStdString();
    EXPECT_EQ(snapshot(), before) << "nothing written, no journal left";

    // With room the same click creates it.
    ui->messages.clear();
    {
        CreationRoomSeam room(50 * 1024 * 1024);
        ASSERT_TRUE(hand::click(w->aanmaken));
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(forms().touch_screen_knop->Table1->RecordCount(), 4800);
}

// versie is a function because the version names exist only after SetUp has loaded them. box 0
// leaves every box unchecked, and any other value checks the box with that text. answers are
// handed to the scripted UI. lines is the expected row count of table, and check is optional.
struct FamilyCase {
    const char* what;
    std::function<QString(const CreationFixture*)> versie;
    int box;   // 0: none, else P2/P4/P6/P8
    QList<int> answers;
    const char* table;
    int lines;
    std::function<void(const QJsonArray&)> check;
};

// v() is public so the version lambdas in cases() can reach the protected ver() through a
// FamilyTest pointer.
class FamilyTest : public CreationFixture, public ::testing::WithParamInterface<int> {
public:
    QString v(int e) const { return ver(e); }
    static QList<FamilyCase> cases();
};

QList<FamilyCase> FamilyTest::cases()
{
    // Resolves the version entry when the test runs; the cast holds because the fixture passed in
    // is always the running FamilyTest.
    auto e = [](int entry) { return [entry](const CreationFixture* f) { return static_cast<const FamilyTest*>(f)->v(entry); }; };
    auto lit = [](const char* s) { return [s](const CreationFixture*) { return QString::fromLatin1(s); }; };
    // field() compares with toInt(-1), so a null field does not pass as 0. text() compares
    // strings, and all() runs several checks in order.
    auto field = [](int i, const char* f, int value) {
        return [=](const QJsonArray& a) { EXPECT_EQ(a[i].toObject()[f].toInt(-1), value) << f << " of line " << i; };
    };
    auto text = [](int i, const char* f, const char* value) {
        return [=](const QJsonArray& a) { EXPECT_EQ(a[i].toObject()[f].toString(), value) << f << " of line " << i; };
    };
    auto all = [](std::initializer_list<std::function<void(const QJsonArray&)>> checks) {
        QList<std::function<void(const QJsonArray&)>> list(checks);
        return [list](const QJsonArray& a) {
            for (const auto& c : list)
                c(a);
        };
    };
    // There are sixteen cases; the Range in INSTANTIATE_TEST_SUITE_P must match this count. A case
    // with 0 lines expects no outputs row either, as in the two Yes answers.
    return {
        {"QOR with 4", lit("QOR_21"), 4, {}, "qor.dbf", 56,
         all({field(0, "VOLGNUM", 3), field(55, "VOLGNUM", 113), field(55, "PINS", 4), field(0, "T1", 3),
              field(55, "SCHAK", 14), field(55, "REG", 4), field(0, "T2", 0)})},
        {"QOR without a box, No", lit("QOR_22"), 0, {ui::No}, "qor.dbf", 56, field(10, "PINS", 0)},
        {"QOR without a box, Yes", lit("QOR_22"), 0, {ui::Yes}, "qor.dbf", 0, {}},
        {"board with 8", e(101), 8, {}, "inputs.dbf", 40,
         all({field(0, "PROGF1", 8), field(39, "PROGF5", 0), field(39, "SCHAKELAAR", 8), field(39, "REGISTER", 5),
              field(0, "VOLGNUM", 0)})},
        {"board without a box, Yes", e(130), 0, {ui::Yes}, "inputs.dbf", 0, {}},
        {"code keypad", lit("ZIV_41"), 0, {}, "inputs.dbf", 40, field(5, "PROGF1", 8)},
        {"older motion detector", e(169), 0, {}, "inputs.dbf", 40,
         all({field(5, "PROGF1", 2), text(5, "NAAMKONTAK", "sensor!!")})},
        {"thermostat display with buttons", e(68), 0, {}, "inputs.dbf", 40,
         all({field(5, "VOLGNUM", 0), [](const QJsonArray& a) { EXPECT_TRUE(a[5].toObject()["PROGF1"].isNull()); }})},
        {"keypad 74", e(74), 0, {}, "toets.dbf", 36, all({field(35, "SCHAKELAAR", 12), field(35, "REGISTER", 3)})},
        {"keypad 75", e(75), 0, {}, "toets.dbf", 28,
         all({field(1, "REGISTER", 3), text(0, "FLANK", "Openen contact"), text(1, "FLANK", "Sluiten contact"),
              text(1, "IN_OUT", "------")})},
        {"keypad 76", e(76), 0, {}, "toets.dbf", 36, all({text(0, "IN_OUT", "Uitgang"), text(1, "IN_OUT", "")})},
        {"keypad 77", e(77), 0, {}, "toets.dbf", 14,
         all({text(13, "IN_OUT", "Uitgang"), [](const QJsonArray& a) { EXPECT_TRUE(a[0].toObject()["PRINTGROEP"].isNull()); }})},
        {"infrared receiver", lit("wu_1.6"), 0, {}, "rc5.dbf", 126,
         all({text(0, "NAAMKONTAK", "Indrukken 1"), field(0, "KANNR", 3), text(125, "NAAMKONTAK", "Loslaten 63"),
              field(125, "KANNR", 129), text(0, "PRINTNUMME", "17"), text(0, "FUNCTIE", "Basis")})},
        {"clock display", e(149), 0, {}, "klokdisp.dbf", 34,
         all({field(33, "ACTIENR", 34), text(33, "DOMONAAM", "Module"), field(33, "DOMOADRES", 17),
              field(33, "ACTIEAAN_AF", 0), [](const QJsonArray& a) { EXPECT_TRUE(a[0].toObject()["JAAR"].isNull()); }})},
        {"amplifier 131", e(131), 0, {}, "muziek.dbf", 1,
         all({text(0, "PRINTNAAM", "Module"), text(0, "AD", "17"), field(0, "VH1", 45), field(0, "TS4", 119),
              text(0, "TK3", "Kanaal 3"), text(0, "GV1", ""), text(0, "DGROEP", "0")})},
        {"amplifier 134", e(134), 0, {}, "muziek.dbf", 1, all({text(0, "GV1", "0"), text(0, "TV4", "0")})},
    };
}

TEST_P(FamilyTest, LinesOfTheFamily)
{
    // Each test rebuilds the case list and copies out its own entry.
    const FamilyCase c = cases()[GetParam()];
    SCOPED_TRACE(c.what);
    // Sets every box, checking only the one whose text equals c.box, so no box stays checked from
    // a default.
    for (QCheckBox* b : {w->P2, w->P4, w->P6, w->P8})
        b->setChecked(b->text().toInt() == c.box);
    ui->answers = c.answers;
    create("Module", "6", "17", c.versie(this));
    const QJsonArray lines = read(QString::fromLatin1(c.table));
    ASSERT_EQ(lines.size(), c.lines);
    // The module's outputs row exists exactly when its family lines were written.
    EXPECT_EQ(read("outputs.dbf").size(), c.lines ? 1 : 0);
    if (c.check)
        c.check(lines);
}

// The range 0 to 15 indexes cases(); it must be changed together with that list.
INSTANTIATE_TEST_SUITE_P(Families, FamilyTest, ::testing::Range(0, 16));

// The aanm_ana window is filled in first with the module name and eight channel names. ver(60) at
// 5/1 then gives one header row plus 32 help rows at addresses 0 to 31 of group 5, and 52 logic
// lines.
TEST_F(CreationFixture, OldDimmers)
{
    Taanm_ana* d = forms().aanm_ana;
    d->mo->setText("Living");
    const QStringList channels{"Spot", "Luster", "Wand", "Tafel", "Kast", "Gang", "Trap", "Tuin"};
    QList<QLineEdit*> k{d->k1, d->k2, d->k3, d->k4, d->k5, d->k6, d->k7, d->k8};
    for (int i = 0; i < 8; ++i)
        k[i]->setText(channels[i]);
    create("Living", "5", "1", ver(60));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 33);
    EXPECT_EQ(rows[0].toObject()["NAAMKONTAK"].toString(), "          <---initial--->");
    EXPECT_EQ(rows[0].toObject()["RESER2"].toInt(), 1);
    EXPECT_EQ(rows[0].toObject()["AND"].toInt(), 1);
    EXPECT_EQ(rows[0].toObject()["ADRES"].toInt(), 1);
    for (int p = 0; p <= 31; ++p) {
        const QJsonObject o = rows[1 + p].toObject();
        EXPECT_EQ(o["ADRES"].toInt(), p);
        EXPECT_EQ(o["GROEP"].toInt(), 5);
        EXPECT_EQ(o["VERSIE"].toString(), "Ulo_hulp");
        EXPECT_EQ(o["OPSTART"].toInt(), 1);
    }
    EXPECT_EQ(rows[1].toObject()["NAAMMODULE"].toString(), "Play");
    EXPECT_EQ(rows[2].toObject()["NAAMMODULE"].toString(), "Living");
    EXPECT_EQ(rows[15].toObject()["NAAMMODULE"].toString(), "Spot");
    EXPECT_EQ(rows[19].toObject()["NAAMMODULE"].toString(), "Kast");
    EXPECT_EQ(rows[20].toObject()["NAAMMODULE"].toString(), "Oplopend dimmen");
    EXPECT_EQ(rows[32].toObject()["NAAMMODULE"].toString(), "Volume af");
    ASSERT_EQ(read("outlogic.dbf").size(), 52);
    EXPECT_EQ(read("outlogic.dbf")[0].toObject()["NAAMMODULE"].toString(), "Living");

    // Eight channels in another group; the group of the first is taken.
    d->mo->setText("Zaal");
    // The second dimmer is refused at 5/1 because group 5 is taken. At group 7 it adds 33 more
    // rows: row 33 is the header with RES1 set, and rows not named after a channel are named Play
    // plus their offset, for example offset 13 gives Play13.
    create("Zaal", "5", "1", ver(64));
    EXPECT_EQ(ui->texts().size(), 1) << "group 5 is in use";
    ui->messages.clear();
    create("Zaal", "7", "1", ver(64));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 66);
    EXPECT_EQ(rows[33].toObject()["RES1"].toInt(), 1);
    EXPECT_EQ(rows[33 + 1].toObject()["NAAMMODULE"].toString(), "Play0");
    EXPECT_EQ(rows[33 + 1 + 13].toObject()["NAAMMODULE"].toString(), "Play13");
    EXPECT_EQ(rows[33 + 1 + 21].toObject()["NAAMMODULE"].toString(), "Tuin");
    EXPECT_EQ(rows[33 + 1 + 22].toObject()["NAAMMODULE"].toString(), "Play22");
    EXPECT_EQ(rows[33 + 1 + 5].toObject()["OPSTART"].toInt(), 0);
}

// The Art Sound module needs eight addresses. From 3/40 that range hits 3/45, so it is refused and
// the gateway window stays hidden. From 3/48 the window opens with group, address, version and
// zone names filled in, and no table is written.
TEST_F(CreationFixture, ArtSoundGatewayRange)
{
    addRow("Bezet", 3, 45);
    const auto before = snapshot();
    create("Audio", "3", "40", "UFR_171");
    EXPECT_EQ(ui->texts(), QStringList{"Voor de Art Sound communicatiemodule zijn 8 opeenvolgende adressen nodig.\n"
                                       "Een of meer adressen binnen de reeks, volgend op 3.40 zijn reeds in gebruik.\n"
                                       "Wijzig eerst het basisadres voor de nieuwe module.\n"
                                       "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit"});
    EXPECT_FALSE(forms().ARTSND->isVisible());
    EXPECT_EQ(snapshot(), before);

    ui->messages.clear();
    create("Audio", "3", "48", "UFR_171");
    EXPECT_TRUE(ui->messages.isEmpty());
    TARTSND* a = forms().ARTSND;
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->tc_grp->text(), "3");
    EXPECT_EQ(a->tc_adr->text(), "48");
    EXPECT_EQ(a->tc_versie->text(), "UFR_171");
    EXPECT_EQ(a->Edit1->text(), "Audio - zone 1");
    EXPECT_EQ(a->Edit8->text(), "Audio - zone 8");
    EXPECT_TRUE(a->Panel1->isVisibleTo(a));
    EXPECT_FALSE(a->GroupBox1->isEnabled());
    EXPECT_EQ(snapshot(), before) << "the gateway window writes the rows";
}

TEST_F(CreationFixture, Presets)
{
    // A preset sets the version text. aanmakenClick then writes that preset's help rows: 21 for
    // temperatures.
    w->typeClick("temp");
    EXPECT_EQ(w->versiebox->currentText(), "temperaturen");
    w->aanmakenClick();
    QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows[1].toObject()["ADRES"].toInt(), 31);
    EXPECT_EQ(rows[20].toObject()["NAAMMODULE"].toString(), QString::fromUtf8("Temp 25°C"));
    EXPECT_EQ(rows[20].toObject()["VERSIE"].toString(), "Hulp_temp");
    EXPECT_EQ(rows[0].toObject()["NAAMKONTAK"].toString(), "Temperatuur");
    // The degree sign is the single byte 0xB0 in the file.
    EXPECT_TRUE(testutil::readFile(file("outputs.dbf")).contains(QByteArray("Temp 15,5\xB0" "C")));

    // A second creation of the same preset is refused and adds no rows.
    w->aanmakenClick();
    EXPECT_EQ(ui->texts(), QStringList{"Hulpadressen zijn reeds gedetecteerd."});
    EXPECT_EQ(read("outputs.dbf").size(), 21);

    w->typeClick("tscreen");
    w->aanmakenClick();
    rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 37);
    QList<int> addresses;
    for (int i = 21; i < 37; ++i)
        addresses << rows[i].toObject()["ADRES"].toInt();
    // The touch-screen preset's 16 addresses are not contiguous: 15 to 17 are not used.
    EXPECT_EQ(addresses, (QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21}));
    EXPECT_EQ(rows[36].toObject()["NAAMMODULE"].toString(), "Graf 8");

    // The music preset adds 7 rows (44−37). The checked channel is at 4/255, and its unset flags
    // read back as null rather than 0.
    w->typeClick("muziek");
    w->aanmakenClick();
    rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 44);
    const QJsonObject kanaal2 = rows[41].toObject();
    EXPECT_EQ(kanaal2["NAAMMODULE"].toString(), "Kanaal 2");
    EXPECT_EQ(kanaal2["GROEP"].toInt(), 4);
    EXPECT_EQ(kanaal2["ADRES"].toInt(), 255);
    EXPECT_EQ(kanaal2["VERSIE"].toString(), "Hulp_audio");
    EXPECT_EQ(kanaal2["RESER4"].toInt(-1), 0);
    EXPECT_TRUE(kanaal2["AND"].isNull());
    EXPECT_TRUE(kanaal2["RES3"].isNull());
}

// With an empty table the free-address search in group 10 returns 1. In each case the result is
// the lowest free address in group 10 counted from 1: rows in other groups and address 0 do not
// count, so {4,1},{10,0} gives 1.
TEST_F(CreationFixture, FreeAddresses)
{
    w->groep_veld->setText("10");
    w->zoekvrijadresClick();
    EXPECT_EQ(w->adres_veld->text(), "1") << "an empty table";

    struct Case {
        QList<std::pair<int, int>> rows;
        int expected;
    };
    const Case cases[] = {
        {{{10, 3}, {10, 1}, {10, 2}}, 4},
        {{{10, 2}, {10, 1}}, 3},
        {{{10, 1}, {10, 3}}, 2},
        {{{4, 1}, {10, 0}}, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (const auto& [g, a] : c.rows)
            addRow("r", g, a);
        // The free help-address handler also fills group 10, the placeholder name and the version
        // ver(3), and leaves outputs at Eof.
        w->versiebox->setCurrentText("QOR_21");
        w->vrijhulpadresClick();
        EXPECT_EQ(w->adres_veld->text(), QString::number(c.expected));
        EXPECT_EQ(w->groep_veld->text(), "10");
        EXPECT_EQ(w->naammodule->text(), "Vul hier de nieuwe omschrijving in");
        EXPECT_EQ(w->versiebox->currentText(), ver(3));
        EXPECT_TRUE(outputs->Eof());
    }
    // A full group.
    TearDown();
    SetUp();
    // Group 5 is filled at addresses 1 to 255. The search reports that no address is free and
    // leaves the typed 9 in the field.
    for (int a = 1; a <= 255; ++a)
        addRow("r", 5, a);
    w->groep_veld->setText("5");
    w->adres_veld->setText("9");
    w->zoekvrijadresClick();
    EXPECT_EQ(ui->texts(), QStringList{"Geen vrij adres meer in groep 5."});
    EXPECT_EQ(w->adres_veld->text(), "9");
}

TEST_F(CreationFixture, TwoOutputsCallerGetsTheNewAddress)
{
    // With terugsoort set to "output4_scr", the created name, address and group are written into
    // the output4_scr window's fields. The tag is cleared after one creation, so the second
    // creation leaves "Samen" in place.
    w->terugsoort = "output4_scr";
    w->hulpadresClick();
    create("Samen", "10", "12", w->versiebox->currentText());
    Toutput4_scr* o = forms().output4_scr;
    EXPECT_EQ(o->start->text(), "Samen");
    EXPECT_EQ(o->stad->text(), "12");
    EXPECT_EQ(o->stgr->text(), "10");
    EXPECT_TRUE(w->terugsoort.isEmpty()) << "the tag serves one creation";
    create("Later", "10", "13", w->versiebox->currentText());
    EXPECT_EQ(o->start->text(), "Samen");
}

// List entry 2 selects HOL5T_12. Creating it writes the module row plus ten help rows, and 126
// logic lines.
TEST_F(CreationFixture, Hol5tDimmerWithHelpAddresses)
{
    w->selectmodule->setCurrentIndex(2);
    EXPECT_EQ(w->versiebox->currentText(), "HOL5T_12");
    create("Dimmer", "3", "9", "HOL5T_12");
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    const QJsonArray rows = read("outputs.dbf");
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0].toObject()["NAAMKONTAK"].toString(), "Vantrel Dimmodule");
    EXPECT_EQ(rows[0].toObject()["OPSTART"].toInt(), 1);
    EXPECT_EQ(rows[1].toObject()["NAAMMODULE"].toString(), "Stop Dim");
    EXPECT_EQ(rows[1].toObject()["RUBRIEK8"].toString(), "hol5T.bmp");
    EXPECT_EQ(read("outlogic.dbf").size(), 126);
}

} // namespace
} // namespace creationtest
