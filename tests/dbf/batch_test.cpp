// Appending many records in one write, and cutting a file back to an earlier record count.
#include "dbf/table.h"
#include "dbf/tablemodel.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vtl;
using namespace dbftest;

namespace {

// Builds n rows named "r1" to "rn" with NUM equal to their number and a null omschr; the field
// names are given in mixed case.
QList<FieldValues> rows(int n)
{
    QList<FieldValues> out;
    for (int i = 1; i <= n; ++i)
        out.append({{"naam", QStringLiteral("r%1").arg(i)}, {"NUM", i}, {"omschr", QVariant()}});
    return out;
}

TEST(Batch, AppendsInOneGoAndOthersSeeIt)
{
    testutil::TempDir dir;
    const QString path = makeSmallTable(dir.file("t.dbf"));
    // The second table names the file in upper case; the test expects it to see the first one's
    // appends all the same.
    TTable a("t.dbf"), b("T.DBF");
    a.DatabaseName = b.DatabaseName = dir.path();
    a.Open();
    b.Open();
    TableModel model(&b);
    int signals_ = 0;
    // The handler counts its calls, so 300 appended records must reach the other table as one
    // signal starting at record 1 of the empty table.
    QObject::connect(&b, &TTable::recordsAppended, [&](int first, int n) {
        ++signals_;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(n, 300);
    });
    a.AppendRecords(rows(300));
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(model.rowCount(), 300);
    EXPECT_EQ(a.RecNo(), 300) << "the cursor on the last new record";
    EXPECT_EQ(a.FieldByName("naam").AsString(), "r300");
    b.setRecNo(7);
    EXPECT_EQ(b.FieldByName("num").AsInteger(), 7);
    // A null QVariant appended is read back as a null field.
    EXPECT_TRUE(b.FieldByName("omschr").isNull());

    const QByteArray file = testutil::readFile(path);
    // The 32-bit value at byte offset 4 of the header holds the record count.
    EXPECT_EQ(u32(file, 4), 300u);
    EXPECT_EQ(file.size(), 129 + 300 * 26 + 1);
    EXPECT_EQ(file.back(), char(0x1A));
}

TEST(Batch, UnknownFieldWritesNothing)
{
    testutil::TempDir dir;
    const QString path = makeSmallTable(dir.file("t.dbf"));
    TTable a("t.dbf");
    a.DatabaseName = dir.path();
    a.Open();
    const QByteArray before = testutil::readFile(path);
    QList<FieldValues> r = rows(3);
    // Only the third row carries an unknown field, so an unchanged file shows the first two rows
    // were not written either.
    r[2].append({"bestaatniet", 1});
    EXPECT_THROW(a.AppendRecords(r), DbfError);
    EXPECT_EQ(testutil::readFile(path), before);
    EXPECT_EQ(a.RecordCount(), 0);
}

TEST(Batch, CutBackRestoresTheFile)
{
    testutil::TempDir dir;
    const QString path = makeSmallTable(dir.file("t.dbf"));
    TTable a("t.dbf"), b("t.dbf");
    a.DatabaseName = b.DatabaseName = dir.path();
    a.Open();
    b.Open();
    a.AppendRecords(rows(5));
    // Snapshot after the first five records; cutting back to 5 must give back these exact bytes.
    const QByteArray before = testutil::readFile(path);
    TableModel model(&b);
    a.AppendRecords(rows(40));
    // Puts b on record 45, past the cut.
    b.Last();
    a.CutBack(5);
    EXPECT_EQ(testutil::readFile(path), before);
    EXPECT_EQ(a.RecordCount(), 5);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(b.RecNo(), 5) << "a cursor past the cut falls back on the last record";
    EXPECT_EQ(b.FieldByName("naam").AsString(), "r5");
    // Appending after the cut continues from record 6.
    a.AppendRecords(rows(1));
    EXPECT_EQ(a.RecordCount(), 6);
}

TEST(Batch, CutBackKeepsTheRecordCountOfDeletedRecords)
{
    testutil::TempDir dir;
    makeSmallTable(dir.file("t.dbf"));
    TTable a("t.dbf");
    a.DatabaseName = dir.path();
    a.Open();
    a.AppendRecords(rows(5));
    EXPECT_EQ(a.RecordCount(), 5);
    // 45005 records in all; deleting record 10 makes RecordCount report 45004.
    a.AppendRecords(rows(45000));
    a.setRecNo(10);
    a.Delete();
    EXPECT_EQ(a.RecordCount(), 45004);
    // The block of the deleted record leaves the cache before the cut.
    for (int r = 3000; r <= 45005; r += 2000)
        (void)a.valueAtRecNo(r, 0);
    // The reads before this touch records 3000, 5000 up to 45000; the cut to 5 removes the deleted
    // record 10 as well, so both counts end at 5.
    a.CutBack(5);
    EXPECT_EQ(a.RecordCount(), 5);
    EXPECT_EQ(a.PhysicalCount(), 5);
}

} // namespace
