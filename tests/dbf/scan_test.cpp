// Whole-table walks (scanRecords) read the file in large blocks past the record cache, or, for a
// large table walked again, through a map of the file: either way they see the engine's writes
// made before the walk and its appends during it. A file cut short behind the engine's back reads
// as the records it holds, never as blank or zero records, and the program goes on.
#include "dbf/createdbf.h"
#include "dbf/table.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

// Whether this process has the file mapped (the second walk of a large table maps it).
bool scanTestMapped(const QString& path)
{
    const QByteArray maps = testutil::readFile(QStringLiteral("/proc/self/maps"));
    return maps.contains(QFile::encodeName(path));
}

// The two ways a walk reads: a first walk of a fresh table reads blocks; a table of more than a
// megabyte walked a second time is read through its map.
struct WalkWay {
    const char* name;
    int rows;         // 27-byte records
    bool walkedBefore;
};
const WalkWay kWalkWays[] = {{"read in blocks", 3000, false}, {"through the map", 60000, true}};

TTable* scanTestReady(testutil::TempDir& dir, const WalkWay& way, std::unique_ptr<TTable>& holder)
{
    TTable* t = scanTestOpen(dir, way.rows, holder);
    if (way.walkedBefore) {
        EXPECT_EQ(scanTestNames(*t).size(), way.rows);
        EXPECT_EQ(scanTestNames(*t).size(), way.rows);
        EXPECT_TRUE(scanTestMapped(dir.file("walk.dbf")));
    }
    return t;
}

TEST(ScanWalkTest, SeesEveryWriteOfTheEngineBeforeAndDuringTheWalk)
{
    for (const WalkWay& way : kWalkWays) {
        SCOPED_TRACE(way.name);
        const int rows = way.rows;
        testutil::TempDir dir;
        std::unique_ptr<TTable> holder;
        TTable* t = scanTestReady(dir, way, holder);
        QStringList names = scanTestNames(*t);
        ASSERT_EQ(names.size(), rows);
        EXPECT_EQ(names.front(), QStringLiteral("Rij 0"));
        EXPECT_EQ(names.back(), QStringLiteral("Rij %1").arg(rows - 1));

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
        ASSERT_EQ(names.size(), rows);
        EXPECT_EQ(names[1498], QStringLiteral("Gewijzigd"));   // record 1500, one deleted before it
        EXPECT_FALSE(names.contains(QStringLiteral("Rij 9")));
        EXPECT_EQ(names.back(), QStringLiteral("Nieuw"));

        // Records appended while the walk runs are visited, also past the room the map had.
        TTable other(QStringLiteral("walk.dbf"));
        other.DatabaseName = dir.path();
        other.Open();
        QList<FieldValues> more;
        for (int i = 0; i < rows; ++i)
            more.append({{QStringLiteral("Naam"), QStringLiteral("Achteraan %1").arg(i)}});
        const FieldView naam = t->fieldView("Naam");
        QStringList seen;
        t->scanRecords([&](int recno, const char* rec) {
            seen.append(naam.text(rec));
            if (recno == 1)
                other.AppendRecords(more);
        });
        ASSERT_EQ(seen.size(), 2 * rows);
        EXPECT_EQ(seen[rows], QStringLiteral("Achteraan 0"));
        EXPECT_EQ(seen.back(), QStringLiteral("Achteraan %1").arg(rows - 1));
        EXPECT_EQ(scanTestNames(*t), seen);
    }
}

// Another program cuts the table back behind the engine's back (the header byte offsets of
// walk.dbf: header length at 8, record length at 10).
struct ScanCutFile {
    qint64 header = 0;
    int recLen = 0;
};

ScanCutFile scanCutLayout(const QString& path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = probe.read(12);
    return {qint64(uchar(head[8]) | uchar(head[9]) << 8), uchar(head[10]) | uchar(head[11]) << 8};
}

void scanCutTo(const QString& path, int records, bool recount)
{
    const ScanCutFile l = scanCutLayout(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(l.header + qint64(records) * l.recLen));
    if (recount) {
        const uint32_t n = uint32_t(records);
        const char c[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
        ASSERT_TRUE(f.seek(4));
        ASSERT_EQ(f.write(c, 4), 4);
    }
}

TEST(ScanWalkTest, AWalkOfAFileCutShortDuringItEndsWhereTheFileEnds)
{
    struct Case {
        const char* name;
        int rows;
        bool walkedBefore;
        int cutTo;   // records; the header still counts them all
    };
    // 27-byte records: a read block holds 9,709 of them, a page about 150. A map's pages past the
    // cut are gone (touching one would end the program); the page of the cut reads zeros past it.
    // Cut to 19,417 records, the second block's last record is lost in the page where the block
    // ends: no page of that block is gone, only that record's bytes read as zeros.
    const Case cases[] = {
        {"read in blocks", 20000, false, 10},
        {"through the map, pages gone", 60000, true, 10},
        {"through the map, the last record of a block in the page of the cut", 60000, true, 19417},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        std::unique_ptr<TTable> holder;
        TTable* t = scanTestReady(dir, {c.name, c.rows, c.walkedBefore}, holder);
        const QString path = dir.file("walk.dbf");
        ASSERT_EQ(scanCutLayout(path).recLen, 27);
        const FieldView naam = t->fieldView("Naam");
        int visited = 0;
        QStringList wrong;
        t->scanRecords([&](int recno, const char* rec) {
            if (recno == 1)
                scanCutTo(path, c.cutTo, false);
            ++visited;
            // What was read before the cut is what the file held then; nothing reads as blanks.
            if (naam.text(rec) != QStringLiteral("Rij %1").arg(recno - 1))
                wrong.append(naam.text(rec));
        });
        EXPECT_LT(visited, c.rows);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 5).join(',').toStdString();
        // The next walk sees the records the file still holds, and nothing past them.
        QStringList expected;
        for (int i = 0; i < c.cutTo; ++i)
            expected.append(QStringLiteral("Rij %1").arg(i));
        EXPECT_EQ(scanTestNames(*t), expected);
        // The header still counts the lost records: the table is damaged and takes no write.
        t->setRecNo(1);
        t->Edit();
        t->FieldByName("Naam").setAsString(QStringLiteral("Gewijzigd"));
        EXPECT_THROW(t->Post(), DbfError);
        t->Cancel();
    }
}

// A file cut short inside a block of the record cache: the records it still holds read as
// they are (the cut used to turn the whole 64 kB block into blank records), those past its end
// are gone. With the header still counting the old records the table is damaged: nothing is
// written to it, and opening it again reports it. Cut back with the count, it is a shorter table.
TEST(ScanWalkTest, ACursorOnAFileCutShortReadsTheRecordsItHoldsAndNoBlankOnes)
{
    struct Case {
        const char* name;
        bool recount;
    };
    for (const Case& c : {Case{"header still counts the old records", false}, Case{"header counts anew", true}}) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        std::unique_ptr<TTable> holder;
        constexpr int kRows = 3000;   // 27-byte records: the second cache block starts at 2,427
        TTable* t = scanTestOpen(dir, kRows, holder);
        t->setRecNo(1);   // the first block is cached
        EXPECT_EQ(t->FieldByName("Naam").AsString(), QStringLiteral("Rij 0"));
        const QString path = dir.file("walk.dbf");
        scanCutTo(path, 2500, c.recount);
        const QByteArray cut = testutil::readFile(path);

        t->setRecNo(2450);
        EXPECT_EQ(t->RecNo(), 2450);
        EXPECT_EQ(t->FieldByName("Naam").AsString(), QStringLiteral("Rij 2449"));
        t->setRecNo(2600);   // past the end: the cursor does not go there
        EXPECT_EQ(t->RecNo(), 2450);
        EXPECT_EQ(t->PhysicalCount(), 2500);
        EXPECT_EQ(t->RecordCount(), 2500);
        QStringList names;
        for (t->First(); !t->Eof(); t->Next())
            names.append(t->FieldByName("Naam").AsString());
        ASSERT_EQ(names.size(), 2500);
        EXPECT_EQ(names.back(), QStringLiteral("Rij 2499"));
        EXPECT_EQ(scanTestNames(*t).size(), 2500);
        QCoreApplication::processEvents();   // the components hear of the cut

        t->setRecNo(10);
        t->Edit();
        t->FieldByName("Naam").setAsString(QStringLiteral("Gewijzigd"));
        if (!c.recount) {
            try {
                t->Post();
                ADD_FAILURE() << "a write to the damaged table was accepted";
            } catch (const DbfError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("beschadigd"))) << e.message().toStdString();
            }
            t->Cancel();
            EXPECT_THROW(t->AppendRecords({{{QStringLiteral("Naam"), QStringLiteral("Nieuw")}}}), DbfError);
            EXPECT_EQ(testutil::readFile(path), cut);
            TTable again(QStringLiteral("walk.dbf"));
            again.DatabaseName = dir.path();
            EXPECT_THROW(again.Open(), DbfError);
        } else {
            t->Post();
            EXPECT_EQ(scanTestNames(*t)[9], QStringLiteral("Gewijzigd"));
            t->AppendRecords({{{QStringLiteral("Naam"), QStringLiteral("Nieuw")}}});
            TTable again(QStringLiteral("walk.dbf"));
            again.DatabaseName = dir.path();
            again.Open();
            EXPECT_EQ(again.RecordCount(), 2501);
            again.Last();
            EXPECT_EQ(again.FieldByName("Naam").AsString(), QStringLiteral("Nieuw"));
        }
    }
}

} // namespace
