// The table engine reads records on demand: memory does not grow with the table, long numbers
// read without undefined behaviour.
#include "dbf/createdbf.h"
#include "dbf/dbffile.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/residentmemory.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

using namespace vtl;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace

TEST(DbfValue, LongNumbersReadAsTheNearestRepresentableValue)
{
    // An N20 field of twenty nines (issue 7: overflowed, aborting a sanitizer build).
    const char nines[] = "99999999999999999999";
    bool ok = false;
    EXPECT_EQ(dbfvalue::toInteger(nines, 20, &ok), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(ok);
    EXPECT_EQ(dbfvalue::toInteger("-9999999999999999999", 20, &ok), std::numeric_limits<qint64>::min());
    EXPECT_EQ(dbfvalue::toInteger(" 9223372036854775807", 20), std::numeric_limits<qint64>::max());
    EXPECT_EQ(dbfvalue::toInteger("-9223372036854775808", 20), std::numeric_limits<qint64>::min());
    EXPECT_EQ(dbfvalue::toInteger("-9223372036854775807", 20), -std::numeric_limits<qint64>::max());
    EXPECT_EQ(dbfvalue::toInteger("9223372036854775806.9", 21), std::numeric_limits<qint64>::max());
    EXPECT_EQ(dbfvalue::toInteger("9223372036854775807.9", 21), std::numeric_limits<qint64>::max());
    EXPECT_EQ(dbfvalue::toInteger("   12.5", 7), 13);
    EXPECT_EQ(dbfvalue::toInteger("  -12.4", 7), -12);
    EXPECT_EQ(dbfvalue::toInteger("  abc", 5, &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(DbfValue, TableWithAnN20FieldOfNinesOpensAndReads)
{
    testutil::TempDir dir;
    tCreateDBF w;
    w.FileName = dir.file("lang.dbf");
    w.AddField("Groot", 'N', 20);
    w.AddField("Klein", 'N', 20);
    ASSERT_TRUE(w.WriteTable());
    // The record as another program wrote it (our writer would not store twenty nines from
    // text: the value goes through a double and no longer fits).
    QByteArray bytes = testutil::readFile(w.FileName);
    if (bytes.endsWith(char(0x1A)))
        bytes.chop(1);   // the end mark
    bytes[4] = 1;
    bytes += " 99999999999999999999-9999999999999999999";
    bytes += char(0x1A);
    testutil::writeFile(w.FileName, bytes);
    TTable t("lang.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("groot").AsString(), "99999999999999999999");
    EXPECT_EQ(t.FieldByName("groot").AsInteger(), std::numeric_limits<int>::max());
    EXPECT_EQ(t.FieldByName("klein").AsInteger(), std::numeric_limits<int>::min());
    EXPECT_GT(t.FieldByName("groot").AsFloat(), 9.9e19);
}

TEST(DbfMemory, RecordsAreReadOnDemandAcrossBlocks)
{
    // More records than the cache holds, written by one component and read, changed and deleted
    // through another in an order that crosses blocks back and forth.
    testutil::TempDir dir;
    const QString path = dbftest::makeSmallTable(dir.file("klein.dbf"));
    constexpr int kRows = 30000;   // 26-byte records: about 12 blocks of 64 KB
    TTable a("klein.dbf");
    a.DatabaseName = dir.path();
    a.Open();
    for (int i = 1; i <= kRows; ++i) {
        a.Append();
        a.FieldByName("naam").setAsString(QStringLiteral("r%1").arg(i));
        a.FieldByName("num").setAsInteger(i % 1000);
        a.Post();
    }
    TTable b("klein.dbf");
    b.DatabaseName = dir.path();
    b.Open();
    EXPECT_EQ(b.RecordCount(), kRows);
    for (int recno : {1, kRows, 2, kRows - 1, 15000, 3, 29000}) {
        b.setRecNo(recno);
        EXPECT_EQ(b.FieldByName("naam").AsString(), QStringLiteral("r%1").arg(recno));
    }
    b.setRecNo(2);
    b.FieldByName("omschr").setAsString("twee");
    b.Post();
    a.setRecNo(kRows);        // another block between
    a.setRecNo(2);
    EXPECT_EQ(a.FieldByName("omschr").AsString(), "twee");
    a.setRecNo(kRows - 5);
    a.Delete();
    EXPECT_EQ(b.RecordCount(), kRows - 1);
    EXPECT_TRUE(b.isDeletedRecNo(kRows - 5));
    int seen = 0;
    for (b.First(); !b.Eof(); b.Next())
        ++seen;
    EXPECT_EQ(seen, kRows - 1);
    a.Close();
    b.Close();
    // What another reader sees.
    const QByteArray bytes = testutil::readFile(path);
    EXPECT_EQ(dbftest::u32(bytes, 4), uint32_t(kRows));
    EXPECT_EQ(bytes.size(), 129 + qint64(kRows) * 26 + 1);
    EXPECT_EQ(bytes.mid(129 + (kRows - 6) * 26, 1), "*");
    EXPECT_EQ(bytes.mid(129 + 26 + 1 + 10 + 3, 4), "twee");
}

TEST(DbfMemory, ALargeTableCostsNoMoreThanAnEmptyOne)
{
    // A 1 GB adaptor.dbf (sparse: its records read as zero bytes, which are live and blank).
    testutil::TempDir dir;
    const QString path = dir.file("adaptor.dbf");
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), path));
    QByteArray bytes = testutil::readFile(path);
    const int headerLen = dbftest::u16(bytes, 8);
    const int recLen = dbftest::u16(bytes, 10);
    // Under the address sanitizer a quarter of it, to stay within the test's time limit.
    const uint32_t count = uint32_t((qint64(1) << (kSanitized ? 28 : 30)) / recLen);
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = char((count >> (8 * k)) & 0xFF);
    bytes.truncate(headerLen);
    testutil::writeFile(path, bytes);
    const qint64 end = headerLen + qint64(count) * recLen;
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, end), 0);
        const char eof = 0x1A;
        ASSERT_EQ(::pwrite(fd, &eof, 1, end), 1);
        ::close(fd);
    }

    // The baseline: an empty table of the same layout, opened, appended to and walked.
    testutil::TempDir emptyDir;
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), emptyDir.file("adaptor.dbf")));
    auto exercise = [](TTable& t, int rows) {
        for (int i = 0; i < rows; ++i) {
            t.Append();
            t.FieldByName("klok").setAsString(QStringLiteral("12:00:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
            t.FieldByName("uitgang").setAsString(QStringLiteral("Telegram %1").arg(i));
            t.Post();
        }
    };
    TTable empty("adaptor.dbf");
    empty.DatabaseName = emptyDir.path();
    empty.Open();
    exercise(empty, 10000);
    qint64 walked = 0;
    for (empty.First(); !empty.Eof(); empty.Next())
        walked += empty.FieldByName("uitgang").AsString().size();
    const long base = residentKb();

    TTable t("adaptor.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    EXPECT_EQ(t.PhysicalCount(), int(count));
    const long afterOpen = residentKb();
    exercise(t, 10000);
    int seen = 0;
    const TField uitgang = t.FieldByName("uitgang");
    for (t.First(); !t.Eof(); t.Next()) {
        if ((++seen & 1023) == 0)   // a field now and then; every record is read for the walk
            walked += uitgang.AsString().size();
    }
    EXPECT_EQ(seen, int(count) + 10000);
    t.Last();
    EXPECT_EQ(t.FieldByName("uitgang").AsString(), "Telegram 9999");
    EXPECT_EQ(t.RecordCount(), int(count) + 10000);
    const long afterWalk = residentKb();
    std::fprintf(stderr, "resident: empty table %ld kB, 1 GB table opened %ld kB, walked %ld kB\n",
                 base, afterOpen, afterWalk);
    if (kSanitized)
        GTEST_SKIP() << "resident memory is not meaningful under the address sanitizer";
    ASSERT_GT(base, 0);
    EXPECT_LT(afterOpen - base, 4 * 1024);
    EXPECT_LT(afterWalk - base, 4 * 1024);
    t.Close();
    EXPECT_EQ(QFileInfo(path).size(), end + qint64(10000) * recLen + 1);
}
