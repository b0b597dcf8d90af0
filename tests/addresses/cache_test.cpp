// The address cache: reloading it from outputs.dbf drops blank rows and never overflows; brought
// up to date after a change, it reads the table as it stands and leaves the table alone.
#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/adrescache.h"
#include "core/forms.h"
#include "core/shared.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/ui.h"
#include "testutil.h"

#include <QDir>
#include <QTableView>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace vtl;

// A row of outputs.dbf; nullopt leaves the field blank.
struct Row {
    QString name;
    std::optional<int> group;
    std::optional<int> address;
};

class CacheTest : public ::testing::Test {
protected:
    // Creates the forms, points the main form at a fresh project folder "proj" inside the
    // temporary directory, writes an empty outputs.dbf with the outputs schema there and only then
    // opens it into the lamp window's table. The two ASSERTs stop SetUp before tabelopenen when
    // the folder or the file cannot be made.
    void SetUp() override
    {
        Forms::create();
        m = forms().mainform;
        table = forms().conf_lamp->Table1;
        // The project folder path ends in a slash, and the project name below names the subfolder
        // that was just created for outputs.dbf.
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("proj"))));
        ASSERT_TRUE(writeEmptyTable(schemaOutputs(), dir.file(QStringLiteral("proj/outputs.dbf"))));
        m->tabelopenen(table);
    }
    // Pairs with Forms::create in SetUp, so every test starts from newly created forms and a newly
    // opened table.
    void TearDown() override { Forms::destroy(); }

    // Appends and posts one record per Row, in list order, so record numbers follow the list from
    // 1. A nullopt group or address is never written, so that field stays blank rather than
    // becoming 0.
    void fill(const QList<Row>& rows)
    {
        for (const Row& r : rows) {
            table->Append();
            table->FieldByName(QStringLiteral("Naammodule")).setAsString(r.name);
            if (r.group)
                table->FieldByName(QStringLiteral("Groep")).setAsInteger(*r.group);
            if (r.address)
                table->FieldByName(QStringLiteral("Adres")).setAsInteger(*r.address);
            table->Post();
        }
    }
    // Walks from First to Eof, so it leaves the table past its last record; checks on the current
    // record must come before it.
    QStringList tableNames()
    {
        QStringList out;
        for (table->First(); !table->Eof(); table->Next())
            out << table->FieldByName(QStringLiteral("Naammodule")).AsString();
        return out;
    }
    // The cache is read from slot 1 up to adresgeheugenaantal, and slot 0 is never read. With a
    // count of 2, slots 1 and 2 are returned.
    QStringList cacheNames() const
    {
        QStringList out;
        for (int i = 1; i <= m->adresgeheugenaantal; ++i)
            out << m->adresgeheugen[size_t(i)].naammodule;
        return out;
    }

    // The scripted UI collects every message the code under test shows, and the tests check that
    // list.
    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    TTable* table = nullptr;
};

// One reload scenario. Its name becomes the suffix of the generated test name.
struct ReloadCase {
    const char* name;
    QList<Row> rows;
    QStringList kept;   // in the table and in the cache, in table order
};

class CacheReload : public CacheTest, public ::testing::WithParamInterface<ReloadCase> {};

// The reload must leave the cache and the table holding the same names in the same order, and must
// show no message for these small tables.
TEST_P(CacheReload, DeletesOnlyRowsWithBlankGroupAndAddress)
{
    fill(GetParam().rows);
    forms().proout->opstart1Click();
    EXPECT_EQ(cacheNames(), GetParam().kept);
    EXPECT_EQ(tableNames(), GetParam().kept);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Only rows with both Groep and Adres blank are dropped. A module at group 0, address 0 is kept,
// so 0 is not treated as blank, and a row with just one of the two fields blank is kept too. An
// empty table gives an empty cache.
INSTANTIATE_TEST_SUITE_P(
    Rows, CacheReload,
    ::testing::Values(
        ReloadCase{"BlanksBetween",
                   {{"A", 1, 2}, {"x", {}, {}}, {"y", {}, {}}, {"B", 3, 4}}, {"A", "B"}},
        ReloadCase{"LastRowBlank", {{"A", 1, 2}, {"B", 3, 4}, {"z", {}, {}}}, {"A", "B"}},
        ReloadCase{"FirstRowsBlank", {{"x", {}, {}}, {"y", {}, {}}, {"A", 1, 2}}, {"A"}},
        ReloadCase{"AllBlank", {{"x", {}, {}}, {"y", {}, {}}}, {}},
        ReloadCase{"ModuleAtGroupZeroAddressZeroStays", {{"Nieuw", 0, 0}, {"x", {}, {}}}, {"Nieuw"}},
        ReloadCase{"OnlyOneOfTheTwoBlankStays", {{"G", 3, {}}, {"H", {}, 7}}, {"G", "H"}},
        ReloadCase{"Empty", {}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// Rows A(1,2), x(blank), Nul(0,0) and B(15,255), with record 4 (B) current. The reload drops x, so
// B moves to cache slot 3 and Nul to slot 2 with its zeros kept. The expected record number
// afterwards is still 4, and terugrecord holds it as well.
TEST_F(CacheTest, CopiesNameGroupAndAddressAndReturnsToTheRememberedRow)
{
    fill({{"A", 1, 2}, {"x", {}, {}}, {"Nul", 0, 0}, {"B", 15, 255}});
    table->setRecNo(4);
    forms().proout->opstart1Click();
    ASSERT_EQ(m->adresgeheugenaantal, 3);
    const AdresRij& b = m->adresgeheugen[3];
    EXPECT_EQ(b.naammodule, QStringLiteral("B"));
    EXPECT_EQ(b.groep, 15);
    EXPECT_EQ(b.adres, 255);
    EXPECT_EQ(m->adresgeheugen[2].groep, 0);
    EXPECT_EQ(m->adresgeheugen[2].adres, 0);
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_EQ(forms().proout->terugrecord, 4);
    // The reload ends with the grid shown.
    EXPECT_FALSE(forms().proout->DBGrid1->isHidden());
}

// What the windows that create, move or rename modules run at their end: the cache as the table
// stands, the current row's pending edit included, without deleting a row or moving the table.
TEST_F(CacheTest, BroughtUpToDateAfterAChangeItReadsTheTableAsItStandsAndLeavesItAlone)
{
    // Row 3 ("Weg") is deleted, and row 4 is renamed without posting, which leaves the table in
    // edit state on record 4.
    fill({{"A", 1, 2}, {"x", {}, {}}, {"Weg", 4, 4}, {"B", 3, 4}});
    table->setRecNo(3);
    table->Delete();
    table->setRecNo(4);
    table->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("B nieuw"));   // not posted
    const QString file = dir.file(QStringLiteral("proj/outputs.dbf"));
    // A byte snapshot of the file, used below to prove that bringing the cache up to date writes
    // nothing.
    const QByteArray before = testutil::readFile(file);

    // The expected cache skips the blank x without deleting it, skips the deleted Weg, and picks
    // up the unposted name of row 4.
    forms().proout->adresgeheugenBijwerken();
    EXPECT_EQ(cacheNames(), (QStringList{"A", "B nieuw"}));
    // Group 3, address 4 belongs to row 4, so its pending name is found. Group 4, address 4
    // belonged to the deleted Weg, so the lookup gives an empty string.
    EXPECT_EQ(adresNaam(shared(), 3, 4), QStringLiteral("B nieuw"));
    EXPECT_EQ(adresNaam(shared(), 4, 4), QString()) << "a deleted row is not named";
    EXPECT_EQ(table->RecNo(), 4);
    // Still in edit state: the pending change was read but not posted.
    EXPECT_EQ(table->state(), TTable::dsEdit);
    EXPECT_EQ(testutil::readFile(file), before) << "the blank row stays in the table";
    EXPECT_TRUE(ui->messages.isEmpty());

    // A closed table leaves the cache as it was.
    table->Close();
    forms().proout->adresgeheugenBijwerken();
    EXPECT_EQ(cacheNames(), (QStringList{"A", "B nieuw"}));
}

// Fills more rows than the cache can hold, then adds one blank row at the end. The cache must stop
// full, with a single warning, while the blank row is still deleted from the table.
TEST_F(CacheTest, MoreRowsThanTheCacheHoldsStopAtItsCapacityWithAMessage)
{
    QList<Row> rows;
    // Group i%16 and address i%256 give every row both fields, so none of these rows counts as
    // blank. This includes i=0, which gets 0 and 0.
    for (int i = 0; i < Tmainform::kCacheCapacity + 5; ++i)
        rows.append({QStringLiteral("M%1").arg(i), i % 16, i % 256});
    rows.append({QStringLiteral("blank"), {}, {}});
    fill(rows);
    forms().proout->opstart1Click();
    EXPECT_EQ(m->adresgeheugenaantal, Tmainform::kCacheCapacity);
    // Slots start at 1, so the last slot, kCacheCapacity, holds row index kCacheCapacity-1. For a
    // capacity of 3 that would be M2.
    EXPECT_EQ(m->adresgeheugen[Tmainform::kCacheCapacity].naammodule,
              QStringLiteral("M%1").arg(Tmainform::kCacheCapacity - 1));
    // There are kCacheCapacity+6 rows before the reload. One fewer afterwards shows that the blank
    // row past the overflow was deleted all the same.
    EXPECT_EQ(table->RecordCount(), Tmainform::kCacheCapacity + 5);   // the blank row went
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Warning);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("2000")));
}

} // namespace
