// Whole-table walks (scanRecords) read the file in large blocks past the record cache: they see
// the engine's writes made before the walk and its appends during it, and a file cut short behind
// the engine's back during a walk never stops the program.
#include "dbf/createdbf.h"
#include "dbf/table.h"
#include "testutil.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>

using namespace vtl;

namespace {

// NAAM C20, NUM N6: 27-byte records, about 150 of them to a page.
TTable* scanTestOpen(testutil::TempDir& dir, int rows, std::unique_ptr<TTable>& holder)
{
    tCreateDBF w;
    w.FileName = dir.file("walk.dbf");
    w.AddField("Naam", 'C', 20);
    w.AddField("Num", 'N', 6);
    w.WriteTable();
    holder = std::make_unique<TTable>(QStringLiteral("walk.dbf"));
    TTable* t = holder.get();
    t->DatabaseName = dir.path();
    t->Open();
    QList<FieldValues> lines;
    for (int i = 0; i < rows; ++i)
        lines.append({{QStringLiteral("Naam"), QStringLiteral("Rij %1").arg(i)}, {QStringLiteral("Num"), i}});
    t->AppendRecords(lines);
    return t;
}

QStringList scanTestNames(const TTable& t)
{
    const FieldView naam = t.fieldView("Naam");
    QStringList out;
    t.scanRecords([&](int, const char* rec) { out.append(naam.text(rec)); });
    return out;
}

TEST(ScanWalkTest, SeesEveryWriteOfTheEngineBeforeAndDuringTheWalk)
{
    testutil::TempDir dir;
    std::unique_ptr<TTable> holder;
    TTable* t = scanTestOpen(dir, 3000, holder);
    QStringList names = scanTestNames(*t);
    ASSERT_EQ(names.size(), 3000);
    EXPECT_EQ(names.front(), QStringLiteral("Rij 0"));
    EXPECT_EQ(names.back(), QStringLiteral("Rij 2999"));

    // A posted change, a deletion and an append between two walks.
    t->setRecNo(1500);
    t->Edit();
    t->FieldByName("Naam").setAsString(QStringLiteral("Gewijzigd"));
    t->Post();
    t->setRecNo(10);
    t->Delete();
    t->Append();
    t->FieldByName("Naam").setAsString(QStringLiteral("Nieuw"));
    t->Post();
    names = scanTestNames(*t);
    ASSERT_EQ(names.size(), 3000);
    EXPECT_EQ(names[1498], QStringLiteral("Gewijzigd"));   // record 1500, one deleted before it
    EXPECT_FALSE(names.contains(QStringLiteral("Rij 9")));
    EXPECT_EQ(names.back(), QStringLiteral("Nieuw"));

    // Records appended while the walk runs are visited.
    TTable other(QStringLiteral("walk.dbf"));
    other.DatabaseName = dir.path();
    other.Open();
    const FieldView naam = t->fieldView("Naam");
    QStringList seen;
    t->scanRecords([&](int recno, const char* rec) {
        seen.append(naam.text(rec));
        if (recno == 1)
            other.AppendRecords({{{QStringLiteral("Naam"), QStringLiteral("Achteraan")}}});
    });
    ASSERT_EQ(seen.size(), 3001);
    EXPECT_EQ(seen.back(), QStringLiteral("Achteraan"));
}

TEST(ScanWalkTest, AFileCutShortBehindTheEnginesBackDuringAWalkDoesNotStopIt)
{
    testutil::TempDir dir;
    std::unique_ptr<TTable> holder;
    constexpr int kRows = 20000;   // 540 kB: many pages past the cut
    TTable* t = scanTestOpen(dir, kRows, holder);
    QFile probe(dir.file("walk.dbf"));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    const QByteArray head = probe.read(12);
    const qint64 header = uchar(head[8]) | uchar(head[9]) << 8;
    const int recLen = uchar(head[10]) | uchar(head[11]) << 8;
    ASSERT_EQ(recLen, 27);
    const FieldView naam = t->fieldView("Naam");
    int visited = 0, keptRead = 0;
    t->scanRecords([&](int recno, const char* rec) {
        if (recno == 1) {
            // Another program cuts the table back to its first ten records.
            QFile f(dir.file("walk.dbf"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(header + 10 * qint64(recLen)));
        }
        ++visited;
        if (recno <= 10) {
            EXPECT_EQ(naam.text(rec), QStringLiteral("Rij %1").arg(recno - 1));
            ++keptRead;
        }
    });
    EXPECT_EQ(visited, kRows);
    EXPECT_EQ(keptRead, 10);
    // The next walk reads the records the file no longer holds as blanks.
    const QStringList after = scanTestNames(*t);
    ASSERT_EQ(after.size(), kRows);
    EXPECT_TRUE(after.back().trimmed().isEmpty());
}

} // namespace
