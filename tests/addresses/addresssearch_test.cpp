// The address search: which lines of the eight action tables send to a target, listed in
// zoekadres.dbf, and the way back from a listed line to the window that edits it.
#include "addresses/addresssearch.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "addresses/conf_lamp.h"
#include "platform/ui.h"
#include "testutil.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace vtl;
namespace as = addresssearch;

using Fields = QList<QPair<const char*, QString>>;

// Each test gets a fresh temporary project whose searched tables all exist but are empty. Lines
// appended with add() go through one open TTable per file, kept in `tables`. Tests close or drop
// those tables before a search reads the files.
class SearchTest : public ::testing::Test {
protected:
    // SetUp builds the forms first, so `m` and `z` point at live windows. It then writes an empty
    // file for each of the ten schemas. A failed write aborts SetUp, so no test runs against a
    // half-made project.
    void SetUp() override
    {
        Forms::create();
        m = forms().mainform;
        z = forms().zoekadres;
        // Sets the same directory that folder() returns, with a trailing slash, and the project
        // name "proj" that folder() appends.
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (const TableSchema* s : {&schemaInputs(), &schemaOutlogic(), &schemaRc5(), &schemaKlok(), &schemaKnopTouch(),
                                     &schemaKlokdisp(), &schemaAxis(), &schemaToets(), &schemaZoekadres(), &schemaOutputs()})
            ASSERT_TRUE(writeEmptyTable(*s, folder() + QLatin1Char('/') + QLatin1String(s->fileName)));
    }
    // The fixture's tables are dropped before the forms are destroyed, so no TTable of the test
    // outlives the windows.
    void TearDown() override
    {
        tables.clear();
        Forms::destroy();
    }

    QString folder() const { return dir.file(QStringLiteral("proj")); }

    // Appends a line to a table of the project; returns its record number.
    int add(const char* file, const Fields& fields)
    {
        // The first call for a file default-constructs an empty pointer here, so the table is
        // created and opened once. Later calls reuse it, and record numbers keep counting across
        // calls.
        auto& t = tables[file];
        if (!t) {
            t = std::make_unique<TTable>(QLatin1String(file));
            t->DatabaseName = folder();
            t->Open();
        }
        t->Append();
        for (const auto& [name, value] : fields)
            t->FieldByName(QLatin1String(name)).setAsString(value);
        t->Post();
        return t->RecNo();
    }

    // Lines 1..n of a relay module's logic block; lines in `hits` send to Keuken/3/10.
    QList<int> logicBlock(const QString& module, int groep, int adres, int from, int to, QList<int> hits)
    {
        // Non-hit lines keep group 3 but use address 11 and name Hal. They belong to the same
        // module block without matching Keuken/3/10.
        QList<int> recnos;
        for (int nr = from; nr <= to; ++nr) {
            const bool hit = hits.contains(nr);
            recnos << add("outlogic.dbf", {{"Naammodule", module},
                                           {"groep", QString::number(groep)},
                                           {"adres", QString::number(adres)},
                                           {"actienr", QString::number(nr)},
                                           {"actienaam", QStringLiteral("lijn %1").arg(nr)},
                                           {"actuitgang", hit ? QStringLiteral("Keuken") : QStringLiteral("Hal")},
                                           {"actGroep", QStringLiteral("3")},
                                           {"actadres", hit ? QStringLiteral("10") : QStringLiteral("11")}});
        }
        return recnos;
    }

    // Writes registers 1 to 5 of one switch on board print 1/20. Only the register equal to
    // `hitRegister` targets Keuken/3/10, and the others go to Hal/3/12. A `hitRegister` of 0
    // writes five lines with no hit.
    void switchLines(const char* file, const QString& board, int schakelaar, int hitRegister)
    {
        for (int reg = 1; reg <= 5; ++reg) {
            const bool hit = reg == hitRegister;
            add(file, {{"Naammodule", board},
                       {"Printgroep", QStringLiteral("1")},
                       {"Printnumme", QStringLiteral("20")},
                       {"Schakelaar", QString::number(schakelaar)},
                       {"Register", QString::number(reg)},
                       {"Functie", QStringLiteral("Toggle")},
                       {"Flank", QStringLiteral("Kort")},
                       {"uitgang", hit ? QStringLiteral("Keuken") : QStringLiteral("Hal")},
                       {"Groep", QStringLiteral("3")},
                       {"adres", hit ? QStringLiteral("10") : QStringLiteral("12")}});
        }
    }

    // Calls the search directly, without the window, after closing every table the fixture opened.
    // The target is given as name, group, address, while request() takes address, group, name.
    as::Result find(const QString& naam = QStringLiteral("Keuken"))
    {
        for (auto& [f, t] : tables)
            t->Close();
        return as::search(folder(), {naam, QStringLiteral("3"), QStringLiteral("10")});
    }

    // Rows as "tag|G|A|Module|Loc1|loc2|Recno"; separators as "-".
    static QStringList brief(const std::vector<as::Row>& rows)
    {
        QStringList out;
        for (const as::Row& r : rows)
            out << (as::isSeparator(r) ? QStringLiteral("-")
                                       : QStringList{r[as::Oorsprong], r[as::G], r[as::A], r[as::Module], r[as::Loc1],
                                                     r[as::Loc2], r[as::Recno]}
                                             .join(QLatin1Char('|')));
        return out;
    }

    // zoekadres.dbf as an independent reader sees it.
    QJsonArray listRows() const
    {
        // dbfread decodes the file as cp1252 and prints its records as a JSON list of objects
        // keyed by upper-case field names. A failing script fails the EXPECT, and unparsable
        // output yields an empty array.
        const QString script = QStringLiteral(
            "import sys, json, dbfread\n"
            "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
            "print(json.dumps([dict(r) for r in t]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {folder() + QStringLiteral("/zoekadres.dbf")}, &code);
        EXPECT_EQ(code, 0);
        return QJsonDocument::fromJson(out).array();
    }

    // Moves the list to its n-th row (0-based), as a click in the grid does.
    void onRow(int n)
    {
        // First() followed by MoveBy(n) makes `n` count from the list's first row, so onRow(0) is
        // the top row.
        z->Table1->First();
        z->Table1->MoveBy(n);
    }

    testutil::TempDir dir;
    // Collects the messages the code shows and supplies scripted answers. The tests check
    // `messages` to see that nothing was reported.
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tzoekadres* z = nullptr;
    // Keyed by file name, so each table file has at most one open TTable in a test.
    std::map<std::string, std::unique_ptr<TTable>> tables;
};

TEST_F(SearchTest, OneTargetInEveryTableIsListedWithItsModuleAndPlace)
{
    switchLines("inputs.dbf", QStringLiteral("Bord"), 1, 2);
    logicBlock(QStringLiteral("Relais"), 2, 30, 1, 19, {8});
    add("rc5.dbf", {{"Naammodule", "IR"}, {"Printgroep", "4"}, {"Printnumme", "40"}, {"Naamkontak", "knop 7"},
                    {"Uitgang", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}, {"Functie", "Set"}});
    add("klok.dbf", {{"domonaam", "Klok"}, {"domogroep", "5"}, {"domoadres", "50"}, {"actienr", "4"},
                     {"actienaam", "Keuken"}, {"actiegroep", "3"}, {"actieadres", "10"}, {"actfctnaam", "Reset"}});
    switchLines("knop_touch.dbf", QStringLiteral("Touch"), 6, 1);
    add("klokdisp.dbf", {{"domonaam", "Disp"}, {"domogroep", "6"}, {"domoadres", "60"}, {"actienr", "2"},
                         {"actienaam", "Keuken"}, {"actiegroep", "3"}, {"actieadres", "10"}, {"actfctnaam", "Set"}});
    add("axis.dbf", {{"Naammodule", "Axis"}, {"Printnumme", "70"}, {"Printgroep", "7"}, {"EVENT", "ev"},
                     {"Uitgang", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}, {"Functie", "Toggle"}});
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"Printnumme", "80"}, {"Printgroep", "8"}, {"Schakelaar", "3"},
                      {"Register", "1"}, {"uitgang", "Keuken"}, {"Groep", "3"}, {"adres", "10"}, {"Functie", "Set"},
                      {"Flank", "Kort"}});
    for (auto& [f, t] : tables)
        t->Close();

    // Arguments are address, group, name, the reverse of find(). The request rewrites
    // zoekadres.dbf, which listRows() then reads independently.
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    const QJsonArray rows = listRows();
    QStringList got;
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        QStringList f;
        for (const char* n : {"OORSPRONG", "GROEP", "ADRES", "NAAM", "G", "A", "MODULE", "FUNCTIE", "FLANK", "LOC1", "LOC2", "RECNO"})
            f << o.value(QLatin1String(n)).toString();
        got << f.join(QLatin1Char('|'));
    }
    // The separator row holds dashes in every field, so it is compared like any other listed row.
    const QString sepRow = QStringLiteral("----------|---|---|---------------------|---|---|"
                                          "---------------------|--------|---------------|-----------|--------|---------");
    QStringList want;
    // The hit on register 2 brings all five registers of switch 1 into the list, each with its own
    // record number 1 to 5.
    for (int reg = 1; reg <= 5; ++reg)
        want << QStringLiteral("drukknop|3|%1|%2|1|20|Bord|Toggle|Kort|schak 1|reg %3|%3")
                    .arg(reg == 2 ? "10" : "12", reg == 2 ? "Keuken" : "Hal")
                    .arg(reg);
    want << sepRow;
    for (int nr = 6; nr <= 12; ++nr)
        want << QStringLiteral("d_logica|3|%1|%2|2|30|Relais|||lijn %3|---|%3")
                    .arg(nr == 8 ? "10" : "11", nr == 8 ? "Keuken" : "Hal")
                    .arg(nr);
    want << sepRow;
    want << QStringLiteral("IR ontv|3|10|Keuken|4|40|IR|Set|---|knop 7|---|1") << sepRow;
    want << QStringLiteral("klok domo|3|10|Keuken|5|50|Klok|Reset|---|kanaal 4|---|1") << sepRow;
    for (int reg = 1; reg <= 5; ++reg)
        want << QStringLiteral("touchscr|3|%1|%2|1|20|Touch|Toggle|Kort|schak 6|reg %3|%3")
                    .arg(reg == 1 ? "10" : "12", reg == 1 ? "Keuken" : "Hal")
                    .arg(reg);
    want << sepRow;
    want << QStringLiteral("klok disp|3|10|Keuken|6|60|Disp|Set|---|kanaal 2|---|1") << sepRow;
    want << QStringLiteral("axis|3|10|Keuken||70|Axis|Toggle|---|ev|---|1") << sepRow;
    want << QStringLiteral("toetsp|3|10|Keuken|15|80|Klavier|Set|Kort|schak 3|reg 1|1") << sepRow;
    // The lists are joined and compared as std::string, so a failure prints both listings in full,
    // line by line.
    EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString());

    // The window is back at rest, on the first row.
    EXPECT_TRUE(z->isVisible());
    // After the request, the busy indicator is hidden again, both grids are shown, the list stands
    // on its first record, and no message was shown.
    EXPECT_FALSE(z->bezig->isVisible());
    EXPECT_FALSE(z->zoekadrgrid->isHidden());
    EXPECT_FALSE(forms().Proinp->dbgrid1->isHidden());
    EXPECT_EQ(z->Table1->RecNo(), 1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The stored fields are shorter than the source texts. The name is cut to 30 characters and
// trimmed, and module, function, edge and place are cut to their own widths, as the expected
// values show.
TEST_F(SearchTest, LongTextsAreCutToTheListsFields)
{
    const QString longName = QStringLiteral("Keuken met een lange naam, 34 tkns");
    add("toets.dbf", {{"Naammodule", "Klavier met een naam van meer dan dertig tekens"}, {"Printnumme", "80"},
                      {"Schakelaar", "3"}, {"Register", "1"}, {"uitgang", longName}, {"Groep", "3"}, {"adres", "10"},
                      {"Functie", "Dimmen123"}, {"Flank", "Lang ingedrukt houden"}});
    add("axis.dbf", {{"Naammodule", "Axis"}, {"EVENT", "een lange gebeurtenis"}, {"Uitgang", longName},
                     {"Groep", "3"}, {"Adres", "10"}});
    for (auto& [f, t] : tables)
        t->Close();
    z->request(QStringLiteral("10"), QStringLiteral("3"), longName);
    const QJsonArray rows = listRows();
    // Axis is listed before the keypad, each followed by a separator, so the rows are axis,
    // separator, keypad, separator.
    ASSERT_EQ(rows.size(), 4);
    const QJsonObject a = rows[0].toObject(), t = rows[2].toObject();   // axis comes before the keypads
    EXPECT_EQ(t.value(QStringLiteral("NAAM")).toString(), longName.left(30).trimmed());
    EXPECT_EQ(t.value(QStringLiteral("MODULE")).toString(), QStringLiteral("Klavier met een naam van meer"));
    EXPECT_EQ(t.value(QStringLiteral("FUNCTIE")).toString(), QStringLiteral("Dimmen12"));
    EXPECT_EQ(t.value(QStringLiteral("FLANK")).toString(), QStringLiteral("Lang ingedrukt"));
    EXPECT_EQ(a.value(QStringLiteral("LOC1")).toString(), QStringLiteral("een lange g"));
}

TEST_F(SearchTest, BlocksAreTheModulesOwnLinesAroundTheHitAndTheWalkGoesOnAfterThem)
{
    // Expected brief rows of a block in print 2/30. The record number equals the line number while
    // the block is the first content of outlogic.dbf.
    auto logic = [](int from, int to, const QString& module = QStringLiteral("Relais")) {
        QStringList out;
        for (int nr = from; nr <= to; ++nr)
            out << QStringLiteral("d_logica|2|30|%1|lijn %2|---|%3").arg(module).arg(nr).arg(nr);
        return out;
    };
    {
        SCOPED_TRACE("register 3 of switch 2, then register 1 of switch 3");
        // Switch 1 has no hit, so it is not listed. Switches 2 and 3 are listed in full, with
        // records 6 to 10 and 11 to 15.
        switchLines("inputs.dbf", QStringLiteral("Bord"), 1, 0);
        switchLines("inputs.dbf", QStringLiteral("Bord"), 2, 3);
        switchLines("inputs.dbf", QStringLiteral("Bord"), 3, 1);
        QStringList want;
        for (int reg = 1; reg <= 5; ++reg)
            want << QStringLiteral("drukknop|1|20|Bord|schak 2|reg %1|%2").arg(reg).arg(5 + reg);
        want << QStringLiteral("-");
        for (int reg = 1; reg <= 5; ++reg)
            want << QStringLiteral("drukknop|1|20|Bord|schak 3|reg %1|%2").arg(reg).arg(10 + reg);
        want << QStringLiteral("-");
        EXPECT_EQ(brief(find().rows), want);
        // inputs.dbf is emptied again so its hits do not appear in the logic-only listings that
        // follow.
        tables.clear();
        ASSERT_TRUE(writeEmptyTable(schemaInputs(), folder() + QStringLiteral("/inputs.dbf")));
    }
    {
        SCOPED_TRACE("lines 25 and 40 of one cycle block");
        logicBlock(QStringLiteral("Relais"), 2, 30, 1, 52, {25, 40});
        QStringList want = logic(20, 52);
        want << QStringLiteral("-");
        EXPECT_EQ(brief(find().rows), want);
    }
    auto fresh = [&] {
        // Drops the open tables and rewrites outlogic.dbf empty, so each section starts its logic
        // lines at record 1.
        tables.clear();
        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), folder() + QStringLiteral("/outlogic.dbf")));
    };
    {
        SCOPED_TRACE("line 3");
        fresh();
        logicBlock(QStringLiteral("Relais"), 2, 30, 1, 52, {3});
        QStringList want = logic(1, 5);
        want << QStringLiteral("-");
        EXPECT_EQ(brief(find().rows), want);
    }
    {
        SCOPED_TRACE("line 60 only");
        fresh();
        logicBlock(QStringLiteral("Scherm"), 2, 30, 1, 64, {60});
        EXPECT_TRUE(find().rows.empty());
    }
    {
        SCOPED_TRACE("line 3 of a block starting at line 2, after a relay block");
        fresh();
        logicBlock(QStringLiteral("Relais"), 2, 30, 1, 19, {});
        logicBlock(QStringLiteral("HAZ"), 2, 31, 2, 5, {3});
        QStringList want;
        for (int nr = 2; nr <= 5; ++nr)
            want << QStringLiteral("d_logica|2|31|HAZ|lijn %1|---|%2").arg(nr).arg(18 + nr);
        want << QStringLiteral("-");
        EXPECT_EQ(brief(find().rows), want);
    }
}

TEST_F(SearchTest, MissingTableIsPassedOverAndADamagedOneNamedWhileTheOthersAreSearched)
{
    add("rc5.dbf", {{"Naammodule", "IR"}, {"Uitgang", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}});
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"uitgang", "Keuken"}, {"Groep", "3"}, {"adres", "10"}});
    // The fixture's tables are dropped, then inputs.dbf is removed and klok.dbf replaced by three
    // bytes that are not a table. The search must still read rc5 and toets.
    tables.clear();
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/inputs.dbf")));
    testutil::writeFile(folder() + QStringLiteral("/klok.dbf"), QByteArray("\x03\x01\x02", 3));
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    const QJsonArray rows = listRows();
    // Two found lines with their separators make four rows. Only the unreadable klok.dbf is named
    // in a message; the absent inputs.dbf gives none.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toObject().value(QStringLiteral("OORSPRONG")).toString(), QStringLiteral("IR ontv"));
    EXPECT_EQ(rows[2].toObject().value(QStringLiteral("OORSPRONG")).toString(), QStringLiteral("toetsp"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("klok.dbf"))) << ui->messages[0].text.toStdString();
    EXPECT_FALSE(z->bezig->isVisible());
    EXPECT_FALSE(z->zoekadrgrid->isHidden());
    EXPECT_FALSE(forms().Proinp->dbgrid1->isHidden());
}

TEST_F(SearchTest, EmptyNameSearchesNothing)
{
    // A line whose target name is empty still does not match an empty search name. Both the window
    // and search() yield nothing.
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"uitgang", ""}, {"Groep", "3"}, {"adres", "10"}});
    tables.clear();
    z->request(QStringLiteral("10"), QStringLiteral("3"), QString());
    EXPECT_EQ(listRows().size(), 0);
    EXPECT_TRUE(find(QString()).rows.empty());
}

TEST_F(SearchTest, ClearingWritesTheListAnewEmpty)
{
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"uitgang", "Keuken"}, {"Groep", "3"}, {"adres", "10"}});
    tables.clear();
    // The size of the freshly written empty list is the reference for what clearing must produce.
    const qint64 empty = QFileInfo(folder() + QStringLiteral("/zoekadres.dbf")).size();
    // Three identical requests still leave one line plus its separator, so each request replaces
    // the list rather than adding to it.
    for (int i = 0; i < 3; ++i)
        z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    EXPECT_EQ(listRows().size(), 2);
    // Clearing returns the file to the empty size and resets the address field to "0" and the name
    // to empty.
    z->wislijstClick();
    EXPECT_EQ(QFileInfo(folder() + QStringLiteral("/zoekadres.dbf")).size(), empty);
    EXPECT_EQ(z->zadres->text(), QStringLiteral("0"));
    EXPECT_EQ(z->znaam->text(), QString());
}

TEST_F(SearchTest, ReturningFromALogicRowShowsTheBlocksFirstLine)
{
    const QList<int> recnos = logicBlock(QStringLiteral("Relais"), 2, 30, 1, 52, {15});
    tables.clear();
    // The logic window reads the address table of the open project when it shows.
    forms().conf_lamp->Table1->DatabaseName = folder();
    forms().conf_lamp->Table1->Open();
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    onRow(2);   // line 15
    ASSERT_EQ(z->Table1->FieldByName(QStringLiteral("Recno")).AsString(), QString::number(recnos[14]));
    z->zoekadrgridDblClick();
    TDomo_logica* w = forms().Domo_logica;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Table1->RecNo(), recnos[12]);   // line 13
    QTableView* grid = w->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(w->gewensthoogte, 150);   // asked of the window, which keeps its grid's place
    EXPECT_FALSE(grid->isHidden());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A separator row does nothing.
    w->Table1->First();
    onRow(7);
    z->zoekadrgridDblClick();
    EXPECT_EQ(w->Table1->RecNo(), recnos[0]);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SearchTest, ReturningFromAPushButtonRowGoesToRegisterOne)
{
    // Switch 1 has no hit and takes records 1 to 5. Switch 2 with its hit on register 4 is listed
    // as records 6 to 10, so list row 3 is register 4.
    switchLines("inputs.dbf", QStringLiteral("Bord"), 1, 0);
    switchLines("inputs.dbf", QStringLiteral("Bord"), 2, 4);
    tables.clear();
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    onRow(3);   // register 4
    z->zoekadrgridDblClick();
    EXPECT_TRUE(forms().Proinp->isVisible());
    // The input window lands on record 6, register 1 of the listed switch, not on the clicked
    // register.
    EXPECT_EQ(forms().Proinp->Table1->RecNo(), 6);
}

TEST_F(SearchTest, ALineThatIsGoneOrHoldsAnotherModuleIsRefusedAndNothingMoves)
{
    const QList<int> recnos = logicBlock(QStringLiteral("Relais"), 2, 30, 1, 12, {8});
    tables.clear();
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    TTable* lt = forms().Domo_logica->Table1;
    // Opens the logic window's table so its lines can be changed behind the list that was already
    // written.
    m->tabelopenen(lt);
    // Line 10 now belongs to another module, line 12 is deleted.
    lt->setRecNo(recnos[9]);
    lt->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Ander"));
    lt->Post();
    lt->setRecNo(recnos[11]);
    lt->Delete();
    lt->setRecNo(recnos[1]);
    for (int row : {4, 6}) {
        SCOPED_TRACE(row);
        ui->messages.clear();
        onRow(row);
        z->zoekadrgridDblClick();
        // Each refused row shows exactly one message and does not move the logic table.
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, QStringLiteral("Deze lijn bestaat niet meer.\nZoek het adres opnieuw."));
        EXPECT_EQ(lt->RecNo(), recnos[1]);
    }
}

TEST_F(SearchTest, SearchingAgainFromABlockRowTakesThatLinesFullTarget)
{
    const QString longName = QStringLiteral("Verlichting grote keuken achteraan");
    for (int nr = 1; nr <= 5; ++nr)
        add("outlogic.dbf", {{"Naammodule", "Relais"}, {"groep", "2"}, {"adres", "30"}, {"actienr", QString::number(nr)},
                             {"actuitgang", nr == 2 ? QStringLiteral("Keuken") : longName},
                             {"actGroep", "3"}, {"actadres", nr == 2 ? QStringLiteral("10") : QStringLiteral("11")}});
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"uitgang", longName}, {"Groep", "3"}, {"adres", "11"}});
    tables.clear();
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    onRow(3);   // line 4: the long name
    // The new search takes the chosen line's full name and address from outlogic.dbf, not the
    // shortened text of the list. It also leaves `herzoeken` false.
    z->Zoekadres1Click();
    EXPECT_EQ(z->znaam->text().toStdString(), longName.toStdString());
    EXPECT_EQ(z->zadres->text(), QStringLiteral("11"));
    EXPECT_FALSE(z->herzoeken);
    const QJsonArray rows = listRows();
    // The four hits on the long name give the block once, five rows and a separator, followed by
    // the keypad line and its separator.
    ASSERT_EQ(rows.size(), 8);   // the logic block once, the keypad line
    EXPECT_EQ(rows[6].toObject().value(QStringLiteral("OORSPRONG")).toString(), QStringLiteral("toetsp"));
    // On a separator row it does nothing.
    onRow(7);
    // Row 7 is a separator, so the click leaves the list as it was.
    z->Zoekadres1Click();
    EXPECT_EQ(listRows().size(), 8);
}

TEST_F(SearchTest, AddressDatabasePopUpSearchesForTheCurrentModule)
{
    add("toets.dbf", {{"Naammodule", "Klavier"}, {"uitgang", "Keuken"}, {"Groep", "3"}, {"adres", "10"}});
    add("outputs.dbf", {{"Naammodule", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}});
    tables.clear();
    // The address window's table is opened on its first row, the Keuken output, whose name, group
    // and address become the search target.
    TTable* t = forms().conf_lamp->Table1;
    m->tabelopenen(t);
    t->First();
    forms().proout->Zoekadres1Click();
    EXPECT_TRUE(z->isVisible());
    EXPECT_EQ(z->znaam->text(), QStringLiteral("Keuken"));
    // The keypad line targeting Keuken/3/10 and its separator make two rows.
    EXPECT_EQ(listRows().size(), 2);
}

} // namespace
