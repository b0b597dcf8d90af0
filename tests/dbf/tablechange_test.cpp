// Changing several tables all or nothing: the journal, writing in place, rolling back, reopening.
#include "dbf/tablechange.h"
#include "dbf_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vtl;

namespace {

class TableChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds a.dbf, b.dbf and c.dbf, each with three records ("a.dbf-1" to "a.dbf-3", Num 1 to
        // 3), and keeps their open components in tables, indexed 0 to 2 in that order.
        for (const char* name : {"a.dbf", "b.dbf", "c.dbf"}) {
            dbftest::makeSmallTable(dir.file(QLatin1String(name)));
            auto* t = new TTable(QLatin1String(name));
            t->DatabaseName = dir.path();
            t->Open();
            for (int i = 1; i <= 3; ++i) {
                t->Append();
                t->FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(i));
                t->FieldByName(QStringLiteral("Num")).setAsInteger(i);
                t->Post();
            }
            tables.append(t);
        }
    }
    void TearDown() override
    {
        // The failure count is static, so a count set by one test would carry into every later
        // test unless it is put back here.
        TableChangeSet::setFailAfterTables(-1);
        // Gives the owner read and write on every file again, undoing the read-only c.dbf of the
        // refusal test.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::setPermissions(dir.file(f), QFile::ReadOwner | QFile::WriteOwner);
        qDeleteAll(tables);
    }
    QByteArray bytes(int i) const { return testutil::readFile(tables[i]->filePath()); }
    // Maps each table's index to its file bytes; comparing two snapshots shows whether any byte of
    // any table changed.
    QMap<int, QByteArray> snapshot() const
    {
        QMap<int, QByteArray> s;
        for (int i = 0; i < tables.size(); ++i)
            s[i] = bytes(i);
        return s;
    }
    // Record 2 of table a renamed and record 3 deleted, record 1 of table c numbered 42.
    void plan(TableChangeSet& c)
    {
        // The field names differ in case from "Naam" and "Num", so the results checked below rely
        // on the change set finding fields regardless of case.
        c.set(tables[0], 2, QStringLiteral("naam"), QStringLiteral("nieuw"));
        c.remove(tables[0], 3);
        c.set(tables[2], 1, QStringLiteral("NUM"), QStringLiteral("42"));
    }
    // Any file not ending in .dbf is a journal, list or copy the change left behind; an empty list
    // means it cleaned up.
    QStringList leftovers() const
    {
        QStringList out;
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            if (!f.endsWith(QLatin1String(".dbf")))
                out << f;
        return out;
    }

    testutil::TempDir dir;
    QList<TTable*> tables;
};

TEST_F(TableChangeTest, ChangesEveryTableKeepsRecordNumbersAndLeavesUnchangedTablesAlone)
{
    const QByteArray untouched = bytes(1);
    // The inode of b.dbf is taken before and after, so a table rewritten through a renamed copy
    // would show a new inode even with equal bytes.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(tables[1]->filePath()).constData(), &before), 0);
    // The cursor stands on record 2 before the change, and it is checked to stand there
    // afterwards.
    tables[0]->setRecNo(2);
    TableChangeSet c;
    plan(c);
    c.apply();

    EXPECT_EQ(bytes(1), untouched);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(tables[1]->filePath()).constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged table is not copied";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(',')).toStdString();

    // The components see the new files, on the record they stood on.
    TTable* a = tables[0];
    EXPECT_EQ(a->RecNo(), 2);
    EXPECT_EQ(a->FieldByName(QStringLiteral("Naam")).AsString(), QStringLiteral("nieuw"));
    // Three records less the one marked deleted gives 2, while the header count read below stays
    // 3.
    EXPECT_EQ(a->RecordCount(), 2);
    EXPECT_TRUE(a->isDeletedRecNo(3));
    EXPECT_EQ(a->valueAtRecNo(1, 0), QStringLiteral("a.dbf-1"));
    tables[2]->First();
    EXPECT_EQ(tables[2]->FieldByName(QStringLiteral("Num")).AsInteger(), 42);

    // A component opened afresh reads the same.
    TTable fresh(QStringLiteral("a.dbf"));
    fresh.DatabaseName = dir.path();
    fresh.Open();
    fresh.setRecNo(2);
    EXPECT_EQ(fresh.FieldByName(QStringLiteral("Naam")).AsString(), QStringLiteral("nieuw"));
    // The header's record count still counts every record (deleted ones are only marked).
    EXPECT_EQ(dbftest::u32(bytes(0), 4), 3u);
}

TEST_F(TableChangeTest, ReadOnlyTableRefusesBeforeAnyCopy)
{
    // With only owner read, c.dbf cannot be written, so apply must throw a message naming c.dbf
    // while a.dbf is still untouched.
    ASSERT_TRUE(QFile::setPermissions(tables[2]->filePath(), QFile::ReadOwner));
    const auto before = snapshot();
    TableChangeSet c;
    plan(c);
    try {
        c.apply();
        FAIL() << "no refusal";
    } catch (const DbfError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("c.dbf"))) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(TableChangeTest, FailureAfterTheFirstTableIsWrittenPutsEveryTableBackAndLeavesNoJournal)
{
    const auto before = snapshot();
    // apply is made to throw once the first table has been written, so the rollback must restore
    // written bytes and the component's record too.
    TableChangeSet::setFailAfterTables(1);
    TableChangeSet c;
    plan(c);
    EXPECT_THROW(c.apply(), DbfError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tables[0]->valueAtRecNo(2, 0), QStringLiteral("a.dbf-2"));
}

TEST_F(TableChangeTest, AbortAfterPrepareRemovesTheJournal)
{
    const auto before = snapshot();
    {
        TableChangeSet c;
        plan(c);
        // prepare leaves the journal on disk; when c goes out of scope without apply, the journal
        // must go and the tables stay as they were.
        c.prepare();
        EXPECT_EQ(leftovers(), QStringList{TableTransaction::journalName()});
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(TableChangeTest, PendingListIsCompletedAtTheNextOpening)
{
    // A change cut off after its list was written: copies and list on disk, originals old.
    const QString copyA = tables[0]->filePath() + QStringLiteral(".nieuw");
    QByteArray changed = bytes(0);
    // The header length is read at offset 8 and the record length at 10; record 2 starts one
    // record length after the header, and +1 skips its deletion flag to reach Naam. With a
    // 129-byte header and 26-byte records, at is 156.
    const int at = dbftest::u16(changed, 8) + dbftest::u16(changed, 10) * 1 + 1;   // record 2, field Naam
    changed.replace(at, 5, "XXXXX");
    testutil::writeFile(copyA, changed);
    // Each list line holds a copy's path, a tab, and the table it replaces.
    testutil::writeFile(dir.file(TableChangeSet::listName()),
                        (copyA + QLatin1Char('\t') + tables[0]->filePath() + QLatin1Char('\n')).toUtf8());

    // The first call finds the list and finishes the change, returning true; the second finds
    // nothing pending and returns false.
    EXPECT_TRUE(TableChangeSet::completePending(dir.path()));
    EXPECT_EQ(bytes(0), changed);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(TableChangeSet::completePending(dir.path()));
}

TEST_F(TableChangeTest, CopiesThatNoListNamesAreRemovedAtTheNextOpening)
{
    // An earlier version cut off before its list was written: copies as large as their tables.
    const auto before = snapshot();
    // These copies are named by no list, so they must be discarded and the originals kept.
    testutil::writeFile(tables[0]->filePath() + QStringLiteral(".nieuw"), bytes(0));
    testutil::writeFile(tables[2]->filePath() + QStringLiteral(".nieuw"), bytes(2));
    EXPECT_TRUE(TableChangeSet::completePending(dir.path()));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(',')).toStdString();
}

TEST_F(TableChangeTest, NothingToChangeWritesNothing)
{
    const auto before = snapshot();
    TableChangeSet c;
    // An empty set has nothing to apply, so no table, journal or copy may appear.
    EXPECT_TRUE(c.isEmpty());
    c.apply();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(leftovers().isEmpty());
}

} // namespace
