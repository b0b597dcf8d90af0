// Damaged files are refused on open with a message naming the file, and are never written.
#include "dbf/table.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

// Three 32-byte descriptors follow the 32-byte file header, then the 0x0D terminator: 32·3 + 33 =
// 129.
constexpr int kHeader = 32 * 3 + 33;
// The deletion flag plus NAAM 10, NUM 3 and OMSCHR 12 gives 1 + 10 + 3 + 12 = 26.
constexpr int kRecord = 26;

// These write little-endian, the same way the header stores its lengths and counts.
void setU16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void setU32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A sound table of three records (NAAM C10, NUM N3, OMSCHR C12), built byte by byte.
QByteArray soundTable()
{
    // The writer's header carries a record count of zero, so the count at offset 4 is set to 3
    // afterwards.
    vtl::tCreateDBF w;
    w.AddField("Naam", 'C', 10);
    w.AddField("Num", 'N', 3);
    w.AddField("Omschr", 'C', 12);
    QByteArray b = w.headerBytes();
    setU32(b, 4, 3);
    // Each record is 26 bytes: a space as the not-deleted flag, the name padded to 10, the number
    // right-aligned in 3 and the description padded to 12.
    b += QByteArray(" een         1eerste      ");
    b += QByteArray(" twee        2tweede      ");
    b += QByteArray(" drie        3derde       ");
    // The 0x1A end mark follows the last record, giving 129 + 3·26 + 1 = 208 bytes.
    b += char(0x1A);
    return b;
}

struct DamageCase {
    const char* label;
    std::function<void(QByteArray&)> damage;
    const char* reason;  // part of the message
};

// Opens tabel.dbf in the file's folder and returns the DbfError message, or an empty string when
// the open succeeds. A failed open must also leave the table inactive.
QString openError(const QString& path)
{
    TTable t("tabel.dbf");
    t.DatabaseName = QFileInfo(path).path();
    try {
        t.Open();
    } catch (const DbfError& e) {
        EXPECT_FALSE(t.Active());
        return e.message();
    }
    return {};
}

} // namespace

TEST(DamagedTable, SoundFixtureOpens)
{
    testutil::TempDir dir;
    testutil::writeFile(dir.file("tabel.dbf"), soundTable());
    ASSERT_EQ(soundTable().size(), kHeader + 3 * kRecord + 1);
    TTable t("tabel.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 3);
    t.Last();
    EXPECT_EQ(t.FieldByName("omschr").AsString(), "derde");
    EXPECT_EQ(t.FieldByName("num").AsInteger(), 3);
}

TEST(DamagedTable, IsRefusedAndLeftUntouched)
{
    // The offsets used below: 32 + 11 is the first field's type byte, 32 + 32 + 16 is the length
    // byte of the second field (NUM), 4 is the record count, 8 is the header length and 10 is the
    // record length.
    const DamageCase cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }, "korter dan de kop"},
        {"cut inside the file header", [](QByteArray& b) { b.truncate(20); }, "korter dan de kop"},
        {"cut inside the descriptors", [](QByteArray& b) { b.truncate(70); }, "korter dan de kop"},
        {"not a dBASE III file", [](QByteArray& b) { b[0] = 0x30; }, "geen dBASE III"},
        {"header length too small", [](QByteArray& b) { setU16(b, 8, kHeader - 32); }, "koplengte"},
        {"header length too large", [](QByteArray& b) { setU16(b, 8, kHeader + 32); }, "koplengte"},
        {"terminator missing", [](QByteArray& b) { b[kHeader - 1] = 'X'; }, ""},
        {"field of length zero", [](QByteArray& b) { b[32 + 32 + 16] = 0; }, "ongeldige lengte"},
        {"numeric field too wide", [](QByteArray& b) { b[32 + 32 + 16] = char(200); }, "ongeldige lengte"},
        {"unknown field type", [](QByteArray& b) { b[32 + 11] = 'Q'; }, "onbekend type"},
        {"field without a name", [](QByteArray& b) { b[32] = 0; }, "geen naam"},
        {"record length not the sum", [](QByteArray& b) { setU16(b, 10, kRecord + 1); }, "recordlengte"},
        {"count past the end", [](QByteArray& b) { setU32(b, 4, 10); }, "telt 10 records"},
        {"last record cut short", [](QByteArray& b) { b.truncate(b.size() - 9); }, "onvolledig"},
        {"partial record after the counted ones",
         [](QByteArray& b) {
             // Five bytes of a fourth record follow the three counted ones, with the end mark
             // after them.
             b.chop(1);  // the end mark
             b += QByteArray(" vier").append(char(0x1A));
         },
         "onvolledig"},
        {"huge count", [](QByteArray& b) { setU32(b, 4, 0xFFFFFFFFu); }, "records"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        testutil::TempDir dir;
        QByteArray bytes = soundTable();
        c.damage(bytes);
        const QString path = dir.file("tabel.dbf");
        testutil::writeFile(path, bytes);

        const QString msg = openError(path);
        // Every message starts with the same prefix and the full path, then gives a reason. The
        // terminator case checks only the prefix, since its reason is empty.
        EXPECT_TRUE(msg.startsWith("Tabel is beschadigd: " + path)) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromLatin1(c.reason))) << msg.toStdString();
        // Trying again gives the same answer; the file is never rewritten.
        EXPECT_EQ(openError(path), msg);
        // The damaged bytes are still on disk exactly as written.
        EXPECT_EQ(testutil::readFile(path), bytes);
    }
}

TEST(DamagedTable, AcceptedVariantsOfOtherTools)
{
    struct Variant {
        const char* label;
        std::function<void(QByteArray&)> change;
        int records;
    };
    // Each variant must open with the given number of records, and a header count smaller than the
    // records present wins.
    const Variant variants[] = {
        {"no end-of-file mark", [](QByteArray& b) { b.chop(1); }, 3},
        {"count smaller than the records present", [](QByteArray& b) { setU32(b, 4, 2); }, 2},
        {"zero byte after the terminator",
         [](QByteArray& b) {
             // A zero byte is inserted after the terminator, and the header length is raised to
             // 130 so that records still start where the header says.
             b.insert(kHeader, '\0');
             setU16(b, 8, kHeader + 1);
         },
         3},
        {"bytes after the end mark", [](QByteArray& b) { b += QByteArray(7, '\0'); }, 3},
        {"memo-capable version byte", [](QByteArray& b) { b[0] = char(0x83); }, 3},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.label);
        testutil::TempDir dir;
        QByteArray bytes = soundTable();
        v.change(bytes);
        const QString path = dir.file("tabel.dbf");
        testutil::writeFile(path, bytes);
        TTable t("tabel.dbf");
        t.DatabaseName = dir.path();
        t.Open();
        EXPECT_EQ(t.RecordCount(), v.records);
        EXPECT_EQ(t.FieldByName("naam").AsString(), "een");
        EXPECT_EQ(testutil::readFile(path), bytes);  // opening writes nothing

        // An append lands after the counted records and makes the file whole again.
        t.Append();
        t.FieldByName("naam").setAsString("nieuw");
        t.Post();
        t.Close();
        const QByteArray after = testutil::readFile(path);
        // The header length is read from the file because one variant made it 130.
        const int header = dbftest::u16(after, 8);
        EXPECT_EQ(dbftest::u32(after, 4), uint32_t(v.records + 1));
        // The new record goes at header + records·26. With a count of 2 that is 129 + 52 = 181,
        // which is where the third record was, and the end mark then sits at 129 + 78 = 207.
        EXPECT_EQ(after.mid(header + v.records * kRecord, 6), QByteArray(" nieuw"));
        EXPECT_EQ(after.at(header + (v.records + 1) * kRecord), char(0x1A));
        t.Open();
        EXPECT_EQ(t.RecordCount(), v.records + 1);
    }
}
