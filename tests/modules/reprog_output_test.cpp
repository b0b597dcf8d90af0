// The re-address window: telegrams at a loopback gateway, refusals, and the reorganisation of
// every table that names the module.
#include "modules_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace modtest {
namespace {

// Fixture for every test in this file. It runs the base setup and then connects the loopback
// gateway, so each test can read the telegrams a click sends through atGateway and
// expectNothingSent.
class ReprogTest : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        // A fatal failure in the base setup stops here, so connectGateway never runs on a fixture
        // that was only half built.
        if (HasFatalFailure())
            return;
        connectGateway();
    }
    // Only fills the new-address and new-group edits of the re-address window; nothing is clicked.
    // Note the argument order is group first, then address, although the address edit is filled
    // first.
    void moveTo(int groep, int adres)
    {
        r->new_adres->setText(QString::number(adres));
        r->New_groep->setText(QString::number(groep));
    }
};

// One bus re-address case. The version string picks the bus method, and bytes is the expected
// telegram as hex text. Byte 2 of that text is overwritten per row before comparing, so its value
// in the table does not matter. reboot says whether the reboot warning must be among the messages.
struct ReaddressCase {
    const char* versie;
    int oldG, oldA, newG, newA;
    const char* bytes;
    bool reboot;
};

TEST_F(ReprogTest, ReaddressSequencesReachTheGatewayAndTheRowMoves)
{
    const ReaddressCase cases[] = {
        {"Y_1.133", 1, 5, 2, 7, "05 F1 07 B2 01 00", false},   // method 2, newest: 0xB0
        {"Y_1.10", 1, 5, 2, 7, "05 F1 07 02 01 00", false},    // method 2, rows 9-34: no 0xB0
        {"zu_1.5", 0, 10, 1, 20, "0A F8 EB 01 00 00 10 E0 0A D0", true},   // method 1, reboot
        {"zu_1.1", 0, 10, 1, 20, "0A F8 EB 01 00 00", false},  // method 1, no reboot
    };
    // The row counter gives each case its own module name, Mod1 to Mod4. It also shifts every
    // address by 30 per case, so the four modules never share a place in the outputs table: for
    // row 1, old 5 becomes 35 and new 7 becomes 37.
    int row = 0;
    for (const ReaddressCase& c : cases) {
        SCOPED_TRACE(c.versie);
        const QString naam = QStringLiteral("Mod%1").arg(++row);
        // The table row and the request both use the shifted old address. Only the old-address
        // edit below gets the unshifted value.
        const int rec = outputsRow(naam, c.oldG, c.oldA + row * 30, QLatin1String(c.versie));
        request(naam, c.oldG, c.oldA + row * 30, QLatin1String(c.versie));
        r->oud_adres->setText(QString::number(c.oldA));   // the module answers at its old place
        moveTo(c.newG, c.newA + row * 30);
        ui->messages.clear();
        r->reprogClick();
        QByteArray expect = hex(c.bytes);
        // Byte 2 carries the new, shifted address. For versions starting with 'z' it is sent as
        // 255 minus that address. For zu_1.5 (row 3), 20 + 90 = 110 is sent as 145 (0x91). For
        // Y_1.133 (row 1), 7 + 30 = 37 is sent as 0x25.
        expect[2] = char(c.versie[0] == 'z' ? 255 - (c.newA + row * 30) : c.newA + row * 30);
        // Both sides are turned into spaced hex text so a mismatch prints readable bytes. Only as
        // many bytes as the expectation holds are taken from the gateway.
        EXPECT_EQ(atGateway(int(expect.size())).toHex(' '), expect.toHex(' '));
        // The warning counts only when a message matches the full two-line reboot text exactly.
        const bool warned = std::any_of(ui->messages.begin(), ui->messages.end(), [](const auto& s) {
            return s.text == QStringLiteral("Deze module vereist een herstart met de nieuwe gegevens.\n"
                                            "Hiervoor voeren we een Reboot van de module uit.");
        });
        // Of the four cases, only zu_1.5 must warn and reboot. Its expected telegram is therefore
        // longer than the other zu case.
        EXPECT_EQ(warned, c.reboot);
        // Runs after atGateway has taken the expected bytes, so any extra telegram from the click
        // fails here.
        expectNothingSent();
        // The old edits name the module's factory place, not its rows: the tables keep the row.
        EXPECT_EQ(get(t, rec, "Adres"), QString::number(c.oldA + row * 30));
    }
}

// Moves Keuken from 1/5 to 2/7 while neighbour rows at 1/4 and 1/6 sit directly before and after
// it in the outputs table.
TEST_F(ReprogTest, RelayMovedInTheTablesAndAddressDatabaseReturnsToIt)
{
    outputsRow(QStringLiteral("Ander"), 1, 4, QStringLiteral("Y_1.133"));
    const int rec = outputsRow(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Ander2"), 1, 6, QStringLiteral("Y_1.133"));
    request(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    moveTo(2, 7);
    r->reprogClick();
    EXPECT_EQ(atGateway(6).toHex(' '), hex("05 F1 07 B2 01 00").toHex(' '));
    EXPECT_EQ(get(t, rec, "Groep"), QStringLiteral("2"));
    EXPECT_EQ(get(t, rec, "Adres"), QStringLiteral("7"));
    // Joins three addresses into one string: the moved row's 7 and the neighbours' 4 and 6 give
    // "746". This shows the neighbours kept their addresses and only Keuken's row changed.
    EXPECT_EQ(get(t, rec, "Adres") + get(t, rec - 1, "Adres") + get(t, rec + 1, "Adres"), QStringLiteral("746"));
    // The outputs table's cursor must end on the moved row, and the window must be closed.
    EXPECT_EQ(t->RecNo(), rec);
    EXPECT_FALSE(r->isVisible());
    // fileField takes rec - 1 for the same row, so its record index is one lower than the table's
    // RecNo. The value is read from the file, not from the open table.
    EXPECT_EQ(fileField(rec - 1, "ADRES").toVariant().toInt(), 7) << "an independent reader sees the move";
}

// Covers two expert buttons. proginpClick sends a telegram without touching the tables, and
// multiioClick sends one for a QOR_21 module.
TEST_F(ReprogTest, ExpertButtonsAndMultiIo)
{
    outputsRow(QStringLiteral("Print"), 0, 10, QStringLiteral("zu_1.5"));
    request(QStringLiteral("Print"), 0, 10, QStringLiteral("zu_1.5"));
    moveTo(1, 20);
    EXPECT_TRUE(r->proginpClick());
    // 0xEB in byte 2 is 255 - 20, the zu encoding of the new address 20 seen in the first test.
    EXPECT_EQ(atGateway(6).toHex(' '), hex("0A F8 EB B1 00 00").toHex(' '));
    // Record 1 is the only row at this point, so its address still reading 10 shows the tables
    // were not reorganised.
    EXPECT_EQ(get(t, 1, "Adres"), QStringLiteral("10")) << "15-program1 does not reorganise";

    // A second module is added and requested in the same window, and its four-byte multi-io
    // telegram is checked.
    outputsRow(QStringLiteral("Ingang"), 2, 3, QStringLiteral("QOR_21"));
    request(QStringLiteral("Ingang"), 2, 3, QStringLiteral("QOR_21"));
    r->multiioClick();
    EXPECT_EQ(atGateway(4).toHex(' '), hex("16 E0 03 D2").toHex(' '));
}

// A Hulpadres module changes only the tables. Its own row and the outlogic action line that
// targets it at 10/5 both move to address 6, and nothing is sent.
TEST_F(ReprogTest, HelpAddressChangesOnlyTheTables)
{
    const int rec = outputsRow(QStringLiteral("Scene"), 10, 5, QStringLiteral("Hulpadres"));
    const int line = add(tables.outlogic, {{"Naammodule", "Relais"}, {"actuitgang", "Scene"}, {"actGroep", "10"}, {"actadres", "5"}});
    request(QStringLiteral("Scene"), 10, 5, QStringLiteral("Hulpadres"));
    moveTo(10, 6);
    r->reprogClick();
    expectNothingSent();
    EXPECT_EQ(get(t, rec, "Adres"), QStringLiteral("6"));
    EXPECT_EQ(get(tables.outlogic, line, "actadres"), QStringLiteral("6"));
    EXPECT_FALSE(r->isVisible());
}

// Version Y_20/6 has no bus method. The click must leave every project file as it was, send
// nothing and say so in its last message.
TEST_F(ReprogTest, VersionWithoutBusMethodSaysSoAndChangesNothing)
{
    outputsRow(QStringLiteral("Oud"), 1, 5, QStringLiteral("Y_20/6"));
    request(QStringLiteral("Oud"), 1, 5, QStringLiteral("Y_20/6"));
    moveTo(1, 6);
    // projectBytes is taken before the click so any write to any project file shows up as a
    // difference.
    const auto before = projectBytes();
    r->reprogClick();
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Voor deze versie kan het adres niet via de bus gewijzigd worden."));
    expectNothingSent();
    EXPECT_EQ(projectBytes(), before);
}

// Every field is text, so non-numeric input such as "abc" can be typed into the edits just as an
// installer would.
struct Refusal {
    const char* what;
    const char* oudAdres;
    const char* newAdres;
    const char* newGroep;
    const char* message;
};

TEST_F(ReprogTest, RefusalsSendNothingAndChangeNoFile)
{
    // Bezet at 2/7 makes the "place taken" case collide. The outlogic line for Keuken gives the
    // click a table it would rewrite if a refusal let the change through.
    outputsRow(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Bezet"), 2, 7, QStringLiteral("Y_1.133"));
    add(tables.outlogic, {{"Naammodule", "Keuken"}, {"groep", "1"}, {"adres", "5"}});
    const Refusal cases[] = {
        {"address too large", "5", "300", "2", "Het adres moet tussen 0 en 254 liggen."},
        {"group too large", "5", "8", "16", "De groep moet tussen 0 en 15 liggen."},
        {"not a number", "5", "abc", "2", "Het adres moet tussen 0 en 254 liggen."},
        {"old 255 on the bus", "255", "8", "2", "Het adres moet tussen 0 en 254 liggen."},
        {"place taken", "5", "7", "2", "Adres reeds in gebruik"},
    };
    // Each case requests Keuken again so the window starts from the module's stored values, not
    // from what the previous case typed.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        request(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
        r->oud_adres->setText(QLatin1String(c.oudAdres));
        r->new_adres->setText(QLatin1String(c.newAdres));
        r->New_groep->setText(QLatin1String(c.newGroep));
        const auto before = projectBytes();
        ui->messages.clear();
        r->reprogClick();
        // The check must be fatal here, because first() on an empty message list cannot be read.
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages.first().text, QLatin1String(c.message));
        EXPECT_EQ(projectBytes(), before);
        expectNothingSent();
    }
    // A name that is too long for the tables.
    request(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    // 36 characters is one more than the 35 the refusal message allows.
    r->omschrijving->setText(QString(36, QLatin1Char('x')));
    const auto before = projectBytes();
    ui->messages.clear();
    r->reprogClick();
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Geef een omschrijving van 1 tot 35 karakters."));
    EXPECT_EQ(projectBytes(), before);
}

// Makes knop_touch.dbf, which holds a line for Keuken, read-only. The refusal must come before any
// telegram, and its last message must name that file.
TEST_F(ReprogTest, ReadOnlyTableRefusesBeforeAnyTelegram)
{
    outputsRow(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    add(tables.knopTouch, {{"Naammodule", "Scherm"}, {"uitgang", "Keuken"}, {"Groep", "1"}, {"adres", "5"}});
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    request(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    moveTo(2, 7);
    const auto before = projectBytes();
    r->reprogClick();
    // Write permission is given back right after the click, before the fatal assertion below. A
    // failing test therefore still leaves the file writable for later tests.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages.last().text.contains(QStringLiteral("knop_touch.dbf"))) << ui->messages.last().text.toStdString();
    expectNothingSent();
    EXPECT_EQ(projectBytes(), before);
}

TEST_F(ReprogTest, ReorganisationCarriesTheModuleThroughEveryTable)
{
    const QString o = QStringLiteral("Hal"), n = QStringLiteral("Inkom");
    // Own rows and target lines of the module (group 3, address 20) in every table, with a
    // bystander row before each.
    struct Line {
        TTable* table;
        Fields own;          // the module's own row
        Fields target;       // a line of another module that targets it
    };
    // Each table names the module's name, group and address fields differently, and the lists
    // follow those names. grafTouch and the grafoutputs table get only an own row. The axis own
    // row is written with group 9 rather than 3.
    const QList<Line> lines = {
        {tables.inputs, {{"Naammodule", o}, {"Printgroep", "3"}, {"Printnumme", "20"}}, {{"Naammodule", "X"}, {"uitgang", o}, {"Groep", "3"}, {"adres", "20"}}},
        {tables.qor, {{"Naammodule", o}, {"Printgr", "3"}, {"Printad", "20"}}, {{"Naammodule", "X"}, {"uitgang", o}, {"Groep", "3"}, {"adres", "20"}}},
        {tables.outlogic, {{"Naammodule", o}, {"groep", "3"}, {"adres", "20"}}, {{"Naammodule", "X"}, {"actuitgang", o}, {"actGroep", "3"}, {"actadres", "20"}}},
        {tables.disptouch, {{"Naammodule", o}, {"groep", "3"}, {"adres", "20"}}, {{"Naammodule", "X"}, {"actuitgang", o}, {"actGroep", "3"}, {"actadres", "20"}}},
        {tables.rc5, {{"Naammodule", o}, {"Printgroep", "3"}, {"Printnumme", "20"}}, {{"Naammodule", "X"}, {"Uitgang", o}, {"Groep", "3"}, {"Adres", "20"}}},
        {tables.klok, {{"domonaam", o}, {"domogroep", "3"}, {"domoadres", "20"}}, {{"domonaam", "X"}, {"actienaam", o}, {"actiegroep", "3"}, {"actieadres", "20"}}},
        {tables.knopTouch, {{"Naammodule", o}, {"Printgroep", "3"}, {"Printnumme", "20"}}, {{"Naammodule", "X"}, {"uitgang", o}, {"Groep", "3"}, {"adres", "20"}}},
        {tables.grafTouch, {{"Naammodule", o}, {"groep", "3"}, {"adres", "20"}}, {}},
        {forms().grafoutputs->Table1, {{"naam", o}, {"groep", "3"}, {"adres", "20"}}, {}},
        {tables.klokdisp, {{"domonaam", o}, {"domogroep", "3"}, {"domoadres", "20"}}, {{"domonaam", "X"}, {"actienaam", o}, {"actiegroep", "3"}, {"actieadres", "20"}}},
        {tables.muziek, {{"Printnaam", o}, {"GR", "3"}, {"AD", "20"}}, {{"Printnaam", "X"}, {"Dnaam", o}, {"Dgroep", "3"}, {"Dadres", "20"}}},
        {tables.axis, {{"Naammodule", o}, {"Groep", "9"}, {"Printnumme", "20"}}, {{"Naammodule", "X"}, {"Uitgang", o}, {"Groep", "3"}, {"Adres", "20"}}},
    };
    // Records each written row with the fields it was given, so every row can be checked
    // afterwards. The fourth tuple element is never filled.
    QList<std::tuple<TTable*, int, Fields, Fields>> written;
    for (const Line& l : lines) {
        // A bystander row named "Ander" is added where the table has a Naammodule field; other
        // tables get an empty row. Either way the own row lands right after it.
        const Fields other = l.own.contains(QStringLiteral("Naammodule")) ? Fields{{"Naammodule", "Ander"}} : Fields{};
        add(l.table, other);
        const int ownRec = add(l.table, l.own);
        // 0 stands for "no target line", so the check relies on add returning record numbers above
        // 0.
        const int targetRec = l.target.isEmpty() ? 0 : add(l.table, l.target);
        written.append({l.table, ownRec, l.own, {}});
        if (targetRec)
            written.append({l.table, targetRec, l.target, {}});
    }
    // The module is a Hulpadres row, so the reorganisation touches only tables. The partner row
    // points at it through rubriek9 = 20 and rubriek10 = 3.
    const int rec = outputsRow(o, 3, 20, QStringLiteral("Hulpadres"));
    const int partner = add(t, {{"Naammodule", "Partner"}, {"Groep", "3"}, {"Adres", "21"}, {"rubriek9", "20"}, {"rubriek10", "3"}});

    request(o, 3, 20, QStringLiteral("Hulpadres"));
    r->new_adres->setText(QStringLiteral("30"));
    r->New_groep->setText(QStringLiteral("4"));
    // The name edit is disabled once the address is edited; the reorganisation renames through
    // the expert step with the new name set first.
    r->omschrijving->setText(n);
    // reorgClick must report success for any of the checks below to mean anything.
    ASSERT_TRUE(r->reorgClick());

    // Works out each field's expected value from its original one. The old name becomes the new
    // name, "3" becomes "4" and "20" becomes "30". Any other value must stay as it was.
    auto expectMoved = [&](TTable* table, int recNo, const Fields& before) {
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString k = it.key().toLower();
            QString want = it.value();
            if (want == o)
                want = n;
            else if (want == QLatin1String("3") && k != QLatin1String("groep"))
                want = QStringLiteral("4");
            else if (want == QLatin1String("3"))
                want = QStringLiteral("4");
            else if (want == QLatin1String("20"))
                want = QStringLiteral("30");
            if (table == tables.axis && k == QLatin1String("groep") && before.value(QStringLiteral("Naammodule")) == o)
                want = QStringLiteral("9");   // an Axis panel's own line keeps its group
            EXPECT_EQ(get(table, recNo, it.key().toLatin1().constData()), want)
                << table->TableName.toStdString() << " record " << recNo << " field " << it.key().toStdString();
        }
        // The bystander before it is untouched.
        if (before.contains(QStringLiteral("Naammodule")) && before.value(QStringLiteral("Naammodule")) == o) {
            EXPECT_EQ(get(table, recNo - 1, "Naammodule"), QStringLiteral("Ander"));
        }
    };
    for (const auto& [table, recNo, before, unused] : written)
        expectMoved(table, recNo, before);
    EXPECT_EQ(get(t, rec, "Naammodule"), n);
    EXPECT_EQ(get(t, rec, "Groep"), QStringLiteral("4"));
    EXPECT_EQ(get(t, rec, "Adres"), QStringLiteral("30"));
    // The partner's link follows the module to address 30 in group 4.
    EXPECT_EQ(get(t, partner, "rubriek9"), QStringLiteral("30")) << "the partner follows";
    EXPECT_EQ(get(t, partner, "rubriek10"), QStringLiteral("4"));
}

// Changing only the version sends nothing. It writes the new version into the module's rows in
// outputs, outlogic, disptouch and rc5, and shows exactly one message.
TEST_F(ReprogTest, VersionChangeWritesFourTablesAndWarnsOnce)
{
    const int rec = outputsRow(QStringLiteral("Relais"), 1, 5, QStringLiteral("Y_1.10"));
    const int l1 = add(tables.outlogic, {{"Naammodule", "Relais"}, {"groep", "1"}, {"adres", "5"}, {"versie", "Y_1.10"}});
    const int l2 = add(tables.disptouch, {{"Naammodule", "Relais"}, {"groep", "1"}, {"adres", "5"}, {"versie", "Y_1.10"}});
    const int l3 = add(tables.rc5, {{"Naammodule", "Relais"}, {"Printgroep", "1"}, {"Printnumme", "5"}, {"versie", "Y_1.10"}});
    request(QStringLiteral("Relais"), 1, 5, QStringLiteral("Y_1.10"));
    r->versie->setCurrentText(QStringLiteral("Y_1.133"));
    ui->messages.clear();
    r->reprogClick();
    expectNothingSent();
    EXPECT_EQ(get(t, rec, "Versie"), QStringLiteral("Y_1.133"));
    EXPECT_EQ(get(tables.outlogic, l1, "versie"), QStringLiteral("Y_1.133"));
    EXPECT_EQ(get(tables.disptouch, l2, "versie"), QStringLiteral("Y_1.133"));
    EXPECT_EQ(get(tables.rc5, l3, "versie"), QStringLiteral("Y_1.133"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("De versie is aangepast. Stuur de nieuwe parameters naar de module indien nodig"));
}

TEST_F(ReprogTest, ReturnStepsLandOnTheCallersLine)
{
    outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"));
    for (int i = 0; i < 30; ++i)
        add(tables.inputs, {{"Naammodule", "Bord"}, {"uitgang", i == 12 ? "Doel" : "x"}, {"Groep", "1"}, {"adres", "5"}});
    for (int i = 0; i < 30; ++i)
        add(tables.outlogic, {{"Naammodule", "Logica"}, {"actuitgang", i == 20 ? "Doel" : "x"}});
    request(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"), QStringLiteral("inputsactie"));
    r->terugoffset = 13;
    r->omschrijving->setText(QStringLiteral("Doel2"));
    r->reprogClick();
    EXPECT_EQ(tables.inputs->RecNo(), 13);
    EXPECT_EQ(get(tables.inputs, 13, "uitgang"), QStringLiteral("Doel2"));

    request(QStringLiteral("Doel2"), 1, 5, QStringLiteral("Hulpadres"), QStringLiteral("logicactie"));
    r->terugoffset = 21;
    r->omschrijving->setText(QStringLiteral("Doel3"));
    r->reprogClick();
    EXPECT_EQ(tables.outlogic->RecNo(), 21);
}

// Touch screen Hal moves from 2/10 to 2/11. Its D2 row at 11 and its eight Disp rows at 12 to 19
// must each shift up by exactly one (Disp k from 10 + k to 11 + k). Their names and versions stay.
TEST_F(ReprogTest, TouchScreenMovesItsDisplayRowsOnce)
{
    const int screen = outputsRow(QStringLiteral("Hal"), 2, 10, QStringLiteral("ye_1.40"));
    const int d2 = add(t, {{"Naammodule", "Hal-D2"}, {"Groep", "2"}, {"Adres", "11"}, {"Versie", "Tscreen"}});
    QList<int> disp;
    for (int k = 2; k <= 9; ++k)
        disp << add(t, {{"Naammodule", QStringLiteral("Hal- Disp %1").arg(k - 1)}, {"Groep", "2"}, {"Adres", QString::number(10 + k)}, {"Versie", "ye_TDisp"}});
    request(QStringLiteral("Hal"), 2, 10, QStringLiteral("ye_1.40"));
    moveTo(2, 11);
    r->reprogClick();
    // Byte 2 0x0B is the new address 11, sent unencoded for this ye version.
    EXPECT_EQ(atGateway(6).toHex(' '), hex("0A F2 0B B2 01 00").toHex(' '));
    EXPECT_EQ(get(t, screen, "Adres"), QStringLiteral("11"));
    EXPECT_EQ(get(t, d2, "Adres"), QStringLiteral("12"));
    EXPECT_EQ(get(t, d2, "Naammodule"), QStringLiteral("Hal-D2"));
    EXPECT_EQ(get(t, d2, "Versie"), QStringLiteral("Tscreen"));
    for (int k = 2; k <= 9; ++k) {
        EXPECT_EQ(get(t, disp[k - 2], "Adres"), QString::number(11 + k));
        EXPECT_EQ(get(t, disp[k - 2], "Naammodule"), QStringLiteral("Hal- Disp %1").arg(k - 1));
    }
}

// Relay moves from 2/38 to 3/1, next to touch screen Hal at 2/40. The screen's Disp rows at 42 to
// 49 must keep their addresses and names.
TEST_F(ReprogTest, RelayMoveLeavesANeighbouringTouchScreensRowsAlone)
{
    outputsRow(QStringLiteral("Hal"), 2, 40, QStringLiteral("ye_1.40"));
    QList<int> disp;
    for (int k = 2; k <= 9; ++k)
        disp << add(t, {{"Naammodule", QStringLiteral("Hal- Disp %1").arg(k - 1)}, {"Groep", "2"}, {"Adres", QString::number(40 + k)}, {"Versie", "ye_TDisp"}});
    const int relay = outputsRow(QStringLiteral("Relais"), 2, 38, QStringLiteral("Y_1.133"));
    const auto before = disp.size();
    request(QStringLiteral("Relais"), 2, 38, QStringLiteral("Y_1.133"));
    moveTo(3, 1);
    r->reprogClick();
    // The telegram is only taken from the gateway, not compared; this test is about the tables.
    atGateway(6);
    EXPECT_EQ(get(t, relay, "Groep"), QStringLiteral("3"));
    for (int k = 2; k <= 9; ++k) {
        EXPECT_EQ(get(t, disp[k - 2], "Adres"), QString::number(40 + k));
        EXPECT_EQ(get(t, disp[k - 2], "Naammodule"), QStringLiteral("Hal- Disp %1").arg(k - 1));
    }
    EXPECT_EQ(disp.size(), before);
}

// The expectations use left(30), so the clock-display and music name fields keep only 30
// characters. The 31-character name must still be found there and replaced by the new name cut to
// 30.
TEST_F(ReprogTest, LongNameIsFoundInNarrowNameFields)
{
    const QString lang = QStringLiteral("Verlichting woonkamer links 123");   // 31 characters
    ASSERT_EQ(lang.size(), 31);
    outputsRow(lang, 1, 5, QStringLiteral("Hulpadres"));
    const int reg = add(tables.klokdisp, {{"domonaam", "Klok"}, {"actienaam", lang}, {"actiegroep", "1"}, {"actieadres", "5"}});
    const int muz = add(tables.muziek, {{"Printnaam", "Versterker"}, {"Dnaam", lang}, {"Dgroep", "1"}, {"Dadres", "5"}});
    request(lang, 1, 5, QStringLiteral("Hulpadres"));
    const QString nieuw = QStringLiteral("Verlichting woonkamer rechts 12");
    r->omschrijving->setText(nieuw);
    r->reprogClick();
    EXPECT_EQ(get(tables.klokdisp, reg, "actienaam"), nieuw.left(30));
    EXPECT_EQ(get(tables.muziek, muz, "Dnaam"), nieuw.left(30));
}

// Couples A at 2/3 with B at 2/4 through the partner list. Each partner gets the other's address
// in rubriek9 and group in rubriek10: A gets 4/2 and B gets 3/2.
TEST_F(ReprogTest, CouplingWritesBothPartnersAndAPartnerFollowsARedress)
{
    const int a = outputsRow(QStringLiteral("A"), 2, 3, QStringLiteral("Y_1.133"));
    const int b = outputsRow(QStringLiteral("B"), 2, 4, QStringLiteral("Y_1.133"));
    request(QStringLiteral("A"), 2, 3, QStringLiteral("Y_1.133"));
    // Partner entries read "group,  address,  name" with two spaces after each comma.
    const int idx = r->dr2->findText(QStringLiteral("2,  4,  B"));
    ASSERT_GE(idx, 0);
    r->dr2->setCurrentIndex(idx);
    // dr2Change is called by hand because setCurrentIndex alone does not run it here. It fills ad
    // with the chosen partner's address, 4.
    r->dr2Change();
    EXPECT_EQ(r->ad->text(), QStringLiteral("4"));
    r->koppelClick();
    EXPECT_EQ(get(t, a, "rubriek9") + QLatin1Char('/') + get(t, a, "rubriek10"), QStringLiteral("4/2"));
    EXPECT_EQ(get(t, b, "rubriek9") + QLatin1Char('/') + get(t, b, "rubriek10"), QStringLiteral("3/2"));
    expectNothingSent();

    // The next activation for B shows A as its partner; moving A takes B's link along.
    request(QStringLiteral("B"), 2, 4, QStringLiteral("Y_1.133"));
    // Opening B shows A's address 3 as its partner. Moving A to 2/9 must then rewrite B's rubriek9
    // to 9.
    EXPECT_EQ(r->ad->text(), QStringLiteral("3"));
    request(QStringLiteral("A"), 2, 3, QStringLiteral("Y_1.133"));
    moveTo(2, 9);
    r->reprogClick();
    atGateway(6);
    EXPECT_EQ(get(t, b, "rubriek9"), QStringLiteral("9"));
}

} // namespace
} // namespace modtest
