// The table writer: empty dBASE III tables, byte for byte.
#include "dbf/createdbf.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf_fixture.h"
#include "killtest.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vtl;
using dbftest::u16;
using dbftest::u32;

namespace {

// Builds the 32-byte field descriptor the writer is expected to emit: the name in bytes 0 to 10,
// padded with NUL, the type letter at 11, the field's offset within a record at 12 and 13
// little-endian, with 14 and 15 left zero, the length at 16 and the decimals at 17. Callers pass
// names of at most eleven bytes, already upper-case.
QByteArray descriptor(const QByteArray& name, char type, uint32_t disp, uint8_t len, uint8_t dec)
{
    QByteArray d(32, '\0');
    for (int i = 0; i < name.size(); ++i)
        d[i] = name[i];
    d[11] = type;
    d[12] = char(disp & 0xFF);
    d[13] = char((disp >> 8) & 0xFF);
    d[16] = char(len);
    d[17] = char(dec);
    return d;
}

} // namespace

TEST(CreateDbf, GraftreeIsWrittenByteForByte)
{
    testutil::TempDir dir;
    tCreateDBF w;
    w.FileName = dir.file("graftree.dbf");
    w.AddField("Verdiep", 'C', 35);
    w.AddField("Tekening", 'C', 90);
    ASSERT_TRUE(w.WriteTable());

    // Byte 0 is the dBASE III version byte, and the next three are fixed, so two runs give equal
    // files. The header length is 0x0061 = 32 + 2·32 + 1 = 97. The record length is 0x007E = 1 +
    // 35 + 90 = 126, where the leading byte is each record's deletion flag.
    QByteArray expected = QByteArray::fromHex("035F0C1C" "00000000" "6100" "7E00");
    expected += QByteArray(20, '\0');
    expected += descriptor("VERDIEP", 'C', 1, 35, 0);
    // Offsets start at 1, behind the deletion flag, so the second field sits at 1 + 35 = 36.
    expected += descriptor("TEKENING", 'C', 36, 90, 0);
    expected += char(0x0D);
    ASSERT_EQ(expected.size(), 97);
    EXPECT_EQ(testutil::readFile(dir.file("graftree.dbf")).toHex(), expected.toHex());
    // headerBytes must give exactly what WriteTable puts on disk, so other tests can check the
    // layout without writing a file.
    EXPECT_EQ(w.headerBytes(), expected);
}

TEST(CreateDbf, ElevenCharacterNameFillsTheNameField)
{
    tCreateDBF w;
    w.AddField("actieaan_af", 'N', 1);
    w.AddField("a_much_longer_name", 'C', 4);
    const QByteArray b = w.headerBytes();
    // These twelve bytes hold the name and the type letter. An eleven-character name leaves no
    // room for a NUL, so 'N' follows it directly.
    EXPECT_EQ(b.mid(32, 12), QByteArray("ACTIEAAN_AFN"));
    EXPECT_EQ(b.mid(64, 12), QByteArray("A_MUCH_LONGC"));
    // The name is cut to eleven characters in the stored field list too, not only in the bytes.
    EXPECT_EQ(w.fields()[1].FieldName, QByteArray("A_MUCH_LONG"));
}

TEST(CreateDbf, TypeLettersLengthsAndDecimals)
{
    tCreateDBF w;
    w.AddField("tekst", 'c', 5, 3);     // lower-case c is a text field; decimals dropped
    w.AddField("memo", 'M', 10);        // not a dBASE III type of ours: nothing added
    w.AddField("getal", 'N', 6, 2);     // decimals kept for numbers
    w.AddField("flt", 'F', 8, 2);       // nothing added
    w.AddField("datum", 'D', 10);       // dates are always 8 wide
    w.AddField("vlag", 'l', 1);
    const QByteArray b = w.headerBytes();

    // Only C, N, D and L are kept, in either letter case, while M and F are dropped, so four of
    // the six remain. The header is 32·4 + 33 = 161 bytes, and a record is flag 1 + 5 + 6 + 8 + 1
    // = 21 bytes.
    ASSERT_EQ(w.fields().size(), 4);
    EXPECT_EQ(u16(b, 8), 32 * 4 + 33);
    EXPECT_EQ(u16(b, 10), 1 + 5 + 6 + 8 + 1);
    struct Want { const char* name; char type; uint32_t disp; int len; int dec; };
    // Offsets run on from 1: 1 + 5 = 6, 6 + 6 = 12, 12 + 8 = 20.
    const Want want[] = {{"TEKST", 'C', 1, 5, 0}, {"GETAL", 'N', 6, 6, 2},
                         {"DATUM", 'D', 12, 8, 0}, {"VLAG", 'L', 20, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].name);
        const QByteArray d = b.mid(32 + 32 * i, 32);
        EXPECT_EQ(d.left(11), QByteArray(want[i].name).leftJustified(11, '\0'));
        EXPECT_EQ(d[11], want[i].type);
        EXPECT_EQ(u32(d, 12), want[i].disp);
        EXPECT_EQ(uint8_t(d[16]), want[i].len);
        EXPECT_EQ(uint8_t(d[17]), want[i].dec);
        // Bytes 18 to 31 of every descriptor stay zero.
        EXPECT_EQ(d.mid(18), QByteArray(14, '\0'));
    }
    EXPECT_EQ(b.size(), 32 * 4 + 33);
    EXPECT_EQ(b.back(), char(0x0D));
}

TEST(CreateDbf, HeaderIsFixedAndNothingFollowsTheTerminator)
{
    testutil::TempDir dir;
    const QString path = dir.file("outputs.dbf");
    // An existing longer file is replaced entirely.
    testutil::writeFile(path, QByteArray(5000, 'x'));
    // The outputs schema gives 1057 = 32 + 32·32 + 1 bytes, which is 32 fields, so the 5000-byte
    // file must be cut down to that.
    ASSERT_TRUE(writeEmptyTable(schemaOutputs(), path));
    const QByteArray b = testutil::readFile(path);
    ASSERT_EQ(b.size(), 1057);
    EXPECT_EQ(b.left(8), QByteArray::fromHex("035F0C1C00000000"));
    EXPECT_EQ(b.mid(12, 20), QByteArray(20, '\0'));
    EXPECT_EQ(b.back(), char(0x0D));
    // An empty table ends at the 0x0D terminator, with no 0x1A end-of-file mark.
    EXPECT_FALSE(b.contains(char(0x1A)));
}

TEST(CreateDbf, MissingFolderFailsAndLeavesNoFile)
{
    testutil::TempDir dir;
    const QString path = dir.file("nergens/graftree.dbf");
    // The writer creates no folders. A missing parent folder means failure, with nothing left
    // behind.
    EXPECT_FALSE(writeEmptyTable(schemaGraftree(), path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(dir.file("nergens")).exists());
}

TEST(CreateDbf, NoFieldsIsRefused)
{
    testutil::TempDir dir;
    tCreateDBF w;
    w.FileName = dir.file("leeg.dbf");
    // M is dropped, so the table has no fields, and WriteTable then refuses and creates no file.
    w.AddField("x", 'M', 10);
    EXPECT_FALSE(w.WriteTable());
    EXPECT_FALSE(QFile::exists(w.FileName));
}

TEST(CreateDbf, RelativeNameLandsInTheCurrentFolder)
{
    testutil::TempDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // With no path given, the table is written under its own name in the current folder.
    const bool ok = writeEmptyTable(schemaGraftree());
    // The old folder is restored before any assertion can stop the test, so later tests do not run
    // inside a removed temp folder.
    QDir::setCurrent(old);
    EXPECT_TRUE(ok);
    EXPECT_EQ(testutil::readFile(dir.file("graftree.dbf")).size(), 97);
}

TEST(CreateDbf, ReplacesAFileSpelledInAnotherCase)
{
    // The program spells one table in several ways; a new table must not end up beside the old
    // one under a second name.
    testutil::TempDir dir;
    testutil::writeFile(dir.file("Outputs.DBF"), QByteArray(3000, 'x'));
    // The existing file is overwritten in place and keeps its own spelling of the name.
    ASSERT_TRUE(writeEmptyTable(schemaOutputs(), dir.file("outputs.dbf")));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"Outputs.DBF"});
    EXPECT_EQ(testutil::readFile(dir.file("Outputs.DBF")).size(), 1057);
}

TEST(CreateDbf, AReadOnlyTableIsRefusedAndKeptAsItWas)
{
    // "Aanmaken nieuwe database?" answered Yes over a table marked read-only: the table keeps its
    // rows and its mark, and the refusal names it.
    testutil::TempDir dir;
    const QString path = dir.file("outputs.dbf");
    testutil::writeFile(path, QByteArray(3000, 'x'));
    // Owner and group may only read. The writer must not get round this by removing or replacing
    // the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    tCreateDBF w;
    w.FileName = path;
    w.AddField("Naam", 'C', 10);
    EXPECT_FALSE(w.WriteTable());
    EXPECT_TRUE(w.errorText().contains(path)) << w.errorText().toStdString();
    EXPECT_EQ(testutil::readFile(path), QByteArray(3000, 'x'));
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    // No temporary or second file is left beside the refused table.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"outputs.dbf"});
}

TEST(CreateDbf, AKillWhileATableIsWrittenAnewLeavesTheOldOrTheNewTable)
{
    // Writing a table anew over one with rows: stopped at any of its writes, the folder holds the
    // old table or the empty new one when it is opened again, and nothing beside it.
    testutil::TempDir dir;
    const QString pristine = dir.file("proj");
    QDir().mkpath(pristine);
    // Fifty rows make the old table clearly differ from the empty new one, so every run's outcome
    // can be told apart.
    dbftest::makeSmallTable(pristine + "/zoekadres.dbf");
    {
        // The table lives only in this scope, so its use of the pristine folder has ended before
        // the runs below start.
        TTable t{QStringLiteral("zoekadres.dbf")};
        t.DatabaseName = pristine;
        t.Open();
        QList<FieldValues> rows;
        for (int i = 1; i <= 50; ++i)
            rows.append({{"Naam", QStringLiteral("rij %1").arg(i)}, {"Num", i}});
        t.AppendRecords(rows);
    }
    QString folder;
    // The first callback stores the run's folder, and the second reads it, so the second depends
    // on being called after the first.
    const killtest::Change change{[&](const QString& f) { folder = f; },
                                  [&] {
                                      tCreateDBF w;
                                      w.FileName = folder + "/zoekadres.dbf";
                                      w.AddField("Naam", 'C', 20);
                                      w.AddField("Num", 'N', 5);
                                      // A failed write aborts, so it cannot pass silently as a
                                      // finished change.
                                      if (!w.WriteTable())
                                          std::abort();
                                  }};
    const auto o = killtest::stopAtEveryStep(pristine, dir.file("runs"), change);
    std::printf("a table written anew: %lld steps; %s\n", o.steps, qPrintable(o.summary()));
    // Every run must end holding the old or the new table; the message lists the runs that did
    // not.
    EXPECT_EQ(o.mixed + o.damaged, 0) << o.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(o.before, 0);
    EXPECT_GT(o.kills, 2);
}
