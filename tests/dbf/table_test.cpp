// The table component: cursor, edits, write-through, sharing, values.
#include "dbf/table.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace vtl;
using dbftest::u32;

namespace {

// 32 + 3 * 32 + 1 = 129 header bytes; a record is 1 flag byte + NAAM 10 + NUM 3 + OMSCHR 12 = 26,
// so the fields start at offsets 1, 11 and 14.
constexpr int kHeader = 32 * 3 + 33;  // NAAM C10, NUM N3, OMSCHR C12
constexpr int kRecord = 26;

class TableTest : public ::testing::Test {
protected:
    // Every test starts from an empty klein.dbf in its own temporary folder.
    void SetUp() override { path = dbftest::makeSmallTable(dir.file("klein.dbf")); }

    std::unique_ptr<TTable> open(const QString& name = "klein.dbf")
    {
        // A heap-held component lets a test keep several open and close or reopen each.
        auto t = std::make_unique<TTable>(name);
        t->DatabaseName = dir.path();
        t->Open();
        return t;
    }

    // Appends rows "r1".."rN" with NUM = 10 * i.
    void fill(int n)
    {
        // fill writes through its own component, which is destroyed when fill returns, so the rows
        // are on disk before the test opens the table.
        auto t = open();
        for (int i = 1; i <= n; ++i) {
            t->Append();
            t->FieldByName("naam").setAsString(QStringLiteral("r%1").arg(i));
            t->FieldByName("num").setAsInteger(10 * i);
            t->Post();
        }
    }

    QByteArray fileRecord(int recno)
    {
        // Reads the file anew on each call, so it shows what is on disk and not what a component
        // holds; records are 1-based, so record 3 starts at 129 + 2 * 26 = 181.
        return testutil::readFile(path).mid(kHeader + (recno - 1) * kRecord, kRecord);
    }

    testutil::TempDir dir;
    QString path;
};

QString names(TTable& t)
{
    QStringList out;
    // Next at the last record sets Eof without moving, so with r1..r3 the loop reads r3 once and
    // then stops.
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName("NAAM").AsString();
    return out.join(',');
}

TEST_F(TableTest, WalkEofBofAndMoveBy)
{
    fill(3);
    auto t = open();
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    t->Next();
    EXPECT_FALSE(t->Bof());
    t->Next();
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_FALSE(t->Eof());
    t->Next();  // at the last record: stays there, Eof becomes true
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_EQ(t->FieldByName("naam").AsString(), "r3");

    t->First();
    t->Prior();  // at the first record: stays, Bof
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(t->RecNo(), 1);

    // MoveBy returns how far the cursor really moved: from record 1 of 3, a request for 5 moves 2
    // and sets Eof.
    EXPECT_EQ(t->MoveBy(5), 2);
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_EQ(t->MoveBy(-1), -1);
    EXPECT_EQ(t->RecNo(), 2);
    // From record 2 only one step back exists, so -1 is returned and Bof is set.
    EXPECT_EQ(t->MoveBy(-5), -1);
    EXPECT_TRUE(t->Bof());

    // Last sets Eof at once; Prior clears it again.
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 3);
    t->Prior();
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(names(*t), "r1,r2,r3");
}

TEST_F(TableTest, EmptyTable)
{
    auto t = open();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(t->Eof());
    EXPECT_TRUE(t->Bof());
    // An empty table has record number 0 and reads blank text and zero numbers; Next and Delete on
    // it throw nothing.
    EXPECT_EQ(t->RecNo(), 0);
    EXPECT_EQ(t->FieldByName("num").AsInteger(), 0);
    EXPECT_EQ(t->FieldByName("naam").AsString(), "");
    t->Next();
    t->Delete();
    EXPECT_TRUE(t->Eof());
    // Setting a field of an empty table starts a new record.
    t->FieldByName("naam").setAsString("nieuw");
    EXPECT_EQ(t->state(), TTable::dsInsert);
    t->Post();
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->RecNo(), 1);
}

TEST_F(TableTest, DeleteMakesTheNextRecordCurrent)
{
    fill(4);
    auto t = open();
    t->setRecNo(2);
    t->Delete();
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_EQ(t->FieldByName("naam").AsString(), "r3");
    // Delete only marks the flag byte with '*'; the record keeps its place in the file.
    EXPECT_EQ(fileRecord(2).at(0), '*');
    EXPECT_EQ(fileRecord(3).at(0), ' ');

    // Deleting the last record makes the new last one current.
    t->Last();
    t->Delete();
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(names(*t), "r1,r3");

    // Record numbers are physical and stay; the header count does not change on delete.
    EXPECT_EQ(u32(testutil::readFile(path), 4), 4u);
    t->Close();
    auto again = open();
    EXPECT_EQ(names(*again), "r1,r3");
    again->Last();
    EXPECT_EQ(again->RecNo(), 3);
    again->setRecNo(2);  // a deleted record: the next live one becomes current
    EXPECT_EQ(again->RecNo(), 3);

    again->First();
    // Deleting both live records leaves the table empty, with Eof and Bof both true.
    again->Delete();
    again->Delete();
    EXPECT_TRUE(again->IsEmpty());
    EXPECT_TRUE(again->Eof() && again->Bof());
}

TEST_F(TableTest, EditIsDroppedOnClose)
{
    fill(2);
    const QByteArray before = testutil::readFile(path);
    auto t = open();
    t->FieldByName("naam").setAsString("gewijzigd");  // browse state: starts an edit
    EXPECT_EQ(t->state(), TTable::dsEdit);
    EXPECT_EQ(t->FieldByName("naam").AsString(), "gewijzigd");
    t->Close();
    // Close drops the pending edit without writing, so the file stays byte for byte the same.
    EXPECT_EQ(testutil::readFile(path), before);
    t->Open();
    EXPECT_EQ(t->FieldByName("naam").AsString(), "r1");
}

TEST_F(TableTest, EditIsStoredWhenTheCursorMovesOrOnPost)
{
    fill(3);
    auto t = open();
    t->FieldByName("naam").setAsString("een");
    t->Next();  // stores record 1
    // Text is padded with spaces to its 10-byte width at offset 1.
    EXPECT_EQ(fileRecord(1).mid(1, 10), QByteArray("een       "));
    EXPECT_EQ(t->state(), TTable::dsBrowse);

    t->Edit();
    t->FieldByName("num").setAsInteger(7);
    t->Post();
    // Numbers are right-aligned in their 3 bytes at offset 11.
    EXPECT_EQ(fileRecord(2).mid(11, 3), QByteArray("  7"));

    t->FieldByName("naam").setAsString("weg");
    t->Cancel();
    // Cancel restores the value as it was stored.
    EXPECT_EQ(t->FieldByName("naam").AsString(), "r2");

    // Next at the last record also stores the edit, though the cursor stays.
    t->Last();
    t->FieldByName("naam").setAsString("drie");
    t->Next();
    EXPECT_EQ(fileRecord(3).mid(1, 10), QByteArray("drie      "));
}

TEST_F(TableTest, AppendKeepsHeaderCountAndEndMarkTrue)
{
    auto t = open();
    for (int i = 1; i <= 3; ++i) {
        t->Append();
        t->FieldByName("NaAm").setAsString(QStringLiteral("n%1").arg(i));
        t->Post();
        const QByteArray b = testutil::readFile(path);
        EXPECT_EQ(u32(b, 4), uint32_t(i));
        // The file holds the header, the records and one 0x1A end mark: after two appends, 129 +
        // 52 + 1 = 182 bytes.
        EXPECT_EQ(b.size(), kHeader + i * kRecord + 1);
        EXPECT_EQ(b.back(), char(0x1A));
        EXPECT_EQ(t->RecNo(), i);
    }
    // An append that is left without a value is not stored; an explicit Post stores a blank one.
    t->Append();
    // Moving away from an append that was given no value drops it.
    t->First();
    EXPECT_EQ(t->RecordCount(), 3);
    t->Append();
    t->Post();
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_EQ(u32(testutil::readFile(path), 4), 4u);
    // A blank record is spaces throughout, the flag byte included, which marks it live.
    EXPECT_EQ(fileRecord(4), QByteArray(kRecord, ' '));
    // Appending while an edit is pending stores the edit first.
    t->First();
    t->FieldByName("naam").setAsString("eerst");
    t->Append();
    EXPECT_EQ(fileRecord(1).mid(1, 5), QByteArray("eerst"));
    // Cancel here ends the new append, and the cursor returns to record 1, whose edit was already
    // stored.
    t->Cancel();
    EXPECT_EQ(t->RecNo(), 1);
}

TEST_F(TableTest, ComponentsOnOneFileShareTheirRecords)
{
    fill(2);
    auto a = open("klein.dbf");
    // Another spelling of the same file, with the folder given Windows-style.
    TTable b("KLEIN.DBF");
    // Backslashes, a trailing backslash and an upper-case name still resolve to the same file as
    // a.
    b.DatabaseName = QString(dir.path()).replace('/', '\\') + "\\";
    b.Open();
    EXPECT_EQ(QFileInfo(a->filePath()).canonicalFilePath(), QFileInfo(b.filePath()).canonicalFilePath());
    QSignalSpy changed(&b, &TTable::dataChanged);

    a->FieldByName("naam").setAsString("gedeeld");
    EXPECT_EQ(b.FieldByName("naam").AsString(), "r1");  // not posted yet
    a->Post();
    EXPECT_EQ(b.FieldByName("naam").AsString(), "gedeeld");
    // One Post through a gives exactly one dataChanged on b.
    EXPECT_EQ(changed.count(), 1);

    a->Append();
    a->FieldByName("naam").setAsString("r3");
    a->Post();
    // b counts a's append without being reopened.
    EXPECT_EQ(b.RecordCount(), 3);
    b.Last();
    EXPECT_EQ(b.FieldByName("naam").AsString(), "r3");

    // A record deleted through one component is skipped by the other, also when it was the
    // other's current record.
    b.First();
    b.Delete();
    EXPECT_EQ(names(*a), "r2,r3");
    a->First();
    b.First();
    // r2, which is a's current record, is deleted through b; a's Next then goes on to r3, and
    // Prior finds no live record before it, so a stays on record 3 with Bof set.
    b.Delete();
    a->Next();
    EXPECT_EQ(a->FieldByName("naam").AsString(), "r3");
    a->Prior();
    EXPECT_TRUE(a->Bof());
    EXPECT_EQ(a->RecNo(), 3);
}

TEST_F(TableTest, FileAndFieldNamesWithoutRegardToCase)
{
    fill(1);
    QDir(dir.path()).mkdir("Project");
    dbftest::makeSmallTable(dir.file("Project/Outputs.DBF"));
    TTable t("outputs.dbf");
    // Folder and file name are matched without regard to case: PROJECT finds Project and
    // outputs.dbf finds Outputs.DBF.
    t.DatabaseName = dir.file("PROJECT");
    t.Open();
    EXPECT_TRUE(t.filePath().endsWith("Project/Outputs.DBF")) << t.filePath().toStdString();
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.fieldName(2), "OMSCHR");
    EXPECT_TRUE(t.hasField("omschr"));
    EXPECT_FALSE(t.hasField("omschrijving"));
    bool found = true;
    // FindField returns a field even when none matches and sets found to false; that field reads
    // empty and writing it neither stores anything nor starts an edit.
    const TField f = t.FindField("bestaatniet", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(f.AsString(), "");
    f.setAsString("x");  // nothing happens
    EXPECT_EQ(t.state(), TTable::dsBrowse);
    try {
        // FieldByName throws instead, naming the missing field.
        t.FieldByName("bestaatniet");
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_TRUE(e.message().contains("bestaatniet"));
    }
}

TEST_F(TableTest, MissingFileIsAnErrorNamingTheFile)
{
    TTable t("nietdaar.dbf");
    t.DatabaseName = dir.path();
    try {
        t.Open();
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_TRUE(e.message().startsWith("Tabel bestaat niet: ")) << e.what();
        EXPECT_TRUE(e.message().contains(dir.file("nietdaar.dbf"))) << e.what();
    }
    // After a failed Open the table is inactive, and field access and cursor moves throw.
    EXPECT_FALSE(t.Active());
    EXPECT_THROW(t.FieldByName("naam"), DbfError);
    EXPECT_THROW(t.Next(), DbfError);
}

TEST_F(TableTest, ValuesAsDbaseStoresThem)
{
    auto t = open();
    // in is the text set, stored the bytes expected at the field's offset, read what AsString
    // returns and asInt what AsInteger returns.
    struct Case { const char* field; QString in; QByteArray stored; QString read; int asInt; };
    // "12,6" rounds to 13 because NUM has no decimals. Text is stored one byte per character, so
    // "€ één" fills 5 of OMSCHR's 12 bytes and spaces pad the rest.
    const Case cases[] = {
        {"NUM", "7", "  7", "7", 7},
        {"NUM", " 42 ", " 42", "42", 42},
        {"NUM", "-12", "-12", "-12", -12},
        {"NUM", "", "   ", "", 0},               // empty numeric reads 0
        {"NUM", "abc", "   ", "", 0},            // no number: blank
        {"NUM", "1234", "***", "***", 0},        // too wide: overflow mark, neighbours intact
        {"NUM", "12,6", " 13", "13", 13},        // decimal comma, no decimals in the field
        {"NAAM", "  lijn", "  lijn    ", "  lijn", 0},
        {"NAAM", "0123456789abc", "0123456789", "0123456789", 123456789},  // cut at the field width
        {"NAAM", "25", "25        ", "25", 25},
        {"OMSCHR", QString::fromUtf8("Temp 15,5°C"), "Temp 15,5\xB0" "C ", QString::fromUtf8("Temp 15,5°C"), 0},
        {"OMSCHR", QString::fromUtf8("€ één"), "\x80 \xE9\xE9n       ", QString::fromUtf8("€ één"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toStdString());
        t->Append();
        t->FieldByName("naam").setAsString("links");
        // Both text neighbours are filled first, so an overflow or a cut in one field can be seen
        // to leave the others intact.
        t->FieldByName("omschr").setAsString("rechts");
        t->FieldByName(c.field).setAsString(c.in);
        t->Post();
        const QByteArray rec = fileRecord(t->RecNo());
        // Offsets 1, 11 and 14 follow from the record layout above.
        const int at = QByteArray(c.field) == "NAAM" ? 1 : QByteArray(c.field) == "NUM" ? 11 : 14;
        EXPECT_EQ(rec.mid(at, c.stored.size()), c.stored);
        if (QByteArray(c.field) != "NAAM") {
            EXPECT_EQ(rec.mid(1, 10), QByteArray("links     "));
        }
        if (QByteArray(c.field) != "OMSCHR") {
            EXPECT_EQ(rec.mid(14, 12), QByteArray("rechts      "));
        }
        EXPECT_EQ(t->FieldByName(c.field).AsString(), c.read);
        // Text that holds a number reads as one: "0123456789" gives 123456789.
        EXPECT_EQ(t->FieldByName(c.field).AsInteger(), c.asInt);
    }
    t->Append();
    t->FieldByName("num").setAsInteger(-5);
    t->Post();
    EXPECT_EQ(fileRecord(t->RecNo()).mid(11, 3), QByteArray(" -5"));
    t->Edit();
    t->FieldByName("num").setAsInteger(1000);
    t->Post();
    // 1000 needs four digits, so the three-byte field holds the "***" overflow mark.
    EXPECT_EQ(fileRecord(t->RecNo()).mid(11, 3), QByteArray("***"));
    // NAAM was never set on this appended record and reads as null.
    EXPECT_TRUE(t->FieldByName("naam").isNull());
}

TEST_F(TableTest, ReadOnlyFileRefusesWritesAndKeepsTheEdit)
{
    // Root ignores the permission bits, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    fill(1);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const QByteArray before = testutil::readFile(path);
    auto t = open();
    t->FieldByName("naam").setAsString("x");
    EXPECT_THROW(t->Post(), DbfError);
    // The failed Post leaves the record in edit, so the change is not lost.
    EXPECT_EQ(t->state(), TTable::dsEdit);
    EXPECT_EQ(testutil::readFile(path), before);
    // The write permission is given back once the checks are done.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(TableTest, FailedAppendLeavesFileAndRecordsUnchanged)
{
    // A full disk, made with a file-size limit (which also holds for root).
    fill(2);
    const QByteArray before = testutil::readFile(path);
    auto t = open();
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // The limit is the file's current size, so any write that grows the file fails.
    limit.rlim_cur = rlim_t(before.size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    t->Append();
    t->FieldByName("naam").setAsString("vol");
    bool threw = false;
    try {
        t->Post();
    } catch (const DbfError& e) {
        threw = true;
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(testutil::readFile(path), before);
    EXPECT_EQ(t->RecordCount(), 2);
    // The file, the record count and the pending insert are all unchanged, so the same Post can be
    // repeated once there is room.
    EXPECT_EQ(t->state(), TTable::dsInsert);  // the record is still pending
    t->Post();
    EXPECT_EQ(t->RecordCount(), 3);
    t->Close();
    t->Open();
    EXPECT_EQ(names(*t), "r1,r2,vol");
}

TEST_F(TableTest, ReopenAfterTheFileWasWrittenAnew)
{
    fill(3);
    // holder stays open while the file is written anew as an empty table; a fresh component must
    // see the empty file and not the records holder opened with.
    auto holder = open();  // keeps the old image alive
    dbftest::makeSmallTable(path);  // the table is created anew (empty)
    auto t = open();
    EXPECT_TRUE(t->IsEmpty());
}

} // namespace
