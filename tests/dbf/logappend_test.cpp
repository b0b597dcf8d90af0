// Rows appended to a log table (the bus monitor's) without a journal and without flushes: a kill at
// any write, also inside a write, leaves a table that the engine opens and that an independent
// reader reads as the engine does, with the rows before and a first part of the appended ones,
// and never a row past the header's count.
#include "dbf/fileops.h"
#include "dbf/logappend.h"
#include "dbf/transaction.h"
#include "dbf_fixture.h"
#include "killtest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace vtl;

namespace {

constexpr int kLogOldRows = 10;
constexpr int kLogNewRows = 2000;

QString logRowName(int i)
{
    return i < kLogOldRows ? QStringLiteral("oud %1").arg(i) : QStringLiteral("rij %1").arg(i - kLogOldRows);
}

QList<FieldValues> logNewRows()
{
    QList<FieldValues> rows;
    for (int i = kLogOldRows; i < kLogOldRows + kLogNewRows; ++i)
        rows.append({{"Naam", logRowName(i)}, {"Num", i % 1000}});
    return rows;
}

// What python3-dbfread reads of each table: the NAAM of every row it shows and the header's count.
struct LogReading {
    QStringList names;
    int counted = -1;
};

QMap<QString, LogReading> readLogTables(const QStringList& paths)
{
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "out = {}\n"
        "for p in sys.argv[1:]:\n"
        "    t = dbfread.DBF(p, encoding='cp1252', char_decode_errors='strict')\n"
        "    out[p] = {'names': [r['NAAM'] for r in t], 'count': t.header.numrecords}\n"
        "print(json.dumps(out))\n");
    int rc = -1;
    const QByteArray json = testutil::runPython(script, paths, &rc);
    EXPECT_EQ(rc, 0) << json.constData();
    QMap<QString, LogReading> out;
    const QJsonObject all = QJsonDocument::fromJson(json).object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        LogReading r;
        for (const QJsonValue& v : it.value().toObject().value(QStringLiteral("names")).toArray())
            r.names << v.toString();
        r.counted = it.value().toObject().value(QStringLiteral("count")).toInt();
        out.insert(it.key(), r);
    }
    return out;
}

// The NAAM of every live row as the table engine reads it; throws DbfError when it refuses the file.
QStringList engineNames(const QString& folder)
{
    TTable t(QStringLiteral("log.dbf"));
    t.DatabaseName = folder;
    t.Open();
    QStringList names;
    for (t.First(); !t.Eof(); t.Next())
        names << t.FieldByName("Naam").AsString();
    return names;
}

class LogAppendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pristine = dir.file(QStringLiteral("proj"));
        QDir().mkpath(pristine);
        dbftest::makeSmallTable(pristine + QStringLiteral("/log.dbf"));
        TTable t(QStringLiteral("log.dbf"));
        t.DatabaseName = pristine;
        t.Open();
        QList<FieldValues> rows;
        for (int i = 0; i < kLogOldRows; ++i)
            rows.append({{"Naam", logRowName(i)}, {"Num", i}});
        t.AppendRecords(rows);
    }

    killtest::Change appendInChild()
    {
        return {[this](const QString& folder) {
                    table = new TTable(QStringLiteral("log.dbf"));
                    table->DatabaseName = folder;
                    table->Open();
                },
                [this] { appendLogRecords(*table, logNewRows()); }};
    }

    testutil::TempDir dir;
    QString pristine;
    TTable* table = nullptr;   // the child's; it never returns
};

TEST_F(LogAppendTest, KillAtEveryWriteLeavesAWholeTableWithNoRowPastTheCount)
{
    QStringList all;
    for (int i = 0; i < kLogOldRows + kLogNewRows; ++i)
        all << logRowName(i);
    for (bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "torn writes" : "whole writes");
        const QString work = dir.file(torn ? QStringLiteral("torn") : QStringLiteral("whole"));
        const QString afterDir = work + QStringLiteral("/after");
        killtest::copyFolder(pristine, afterDir);
        const qint64 steps = killtest::runChild(afterDir, appendInChild(), 0, false);
        ASSERT_GT(steps, 0);
        QStringList folders{afterDir};
        for (qint64 n = 1; n <= steps; ++n) {
            const QString d = work + QStringLiteral("/stop%1").arg(n);
            killtest::copyFolder(pristine, d);
            EXPECT_EQ(killtest::runChild(d, appendInChild(), n, torn), -1) << "step " << n;
            folders << d;
        }
        QStringList paths;
        for (const QString& d : folders) {
            EXPECT_TRUE(killtest::openAsTheProgram(d).isEmpty()) << qPrintable(d);
            paths << d + QStringLiteral("/log.dbf");
        }
        const QMap<QString, LogReading> read = readLogTables(paths);
        for (const QString& d : folders) {
            SCOPED_TRACE(qPrintable(QDir(d).dirName()));
            const LogReading r = read.value(d + QStringLiteral("/log.dbf"));
            // The engine and the independent reader read the same rows, all of them counted.
            QStringList engine;
            try {
                engine = engineNames(d);
            } catch (const DbfError& e) {
                ADD_FAILURE() << "refused: " << qPrintable(e.message());
            }
            EXPECT_EQ(engine.size(), r.names.size());
            EXPECT_TRUE(engine == r.names);
            EXPECT_LE(r.names.size(), r.counted);
            // The rows before, then a first part of the new ones: with whole writes none or all.
            const qsizetype k = r.names.size();
            ASSERT_GE(k, kLogOldRows);
            EXPECT_TRUE(r.names == all.mid(0, k));
            if (!torn || d == afterDir) {
                EXPECT_TRUE(k == kLogOldRows || k == all.size()) << k << " rows";
            }
        }
        EXPECT_TRUE(read.value(afterDir + QStringLiteral("/log.dbf")).names == all);
        // No journal or other file beside the table.
        for (const QString& d : folders)
            EXPECT_EQ(QDir(d).entryList(QDir::Files), QStringList{QStringLiteral("log.dbf")}) << qPrintable(d);
    }
}

TEST_F(LogAppendTest, AFullDiskLeavesTheTableAsItWasAndLaterRowsFollowTheOldOnes)
{
    const QString path = pristine + QStringLiteral("/log.dbf");
    const QByteArray before = testutil::readFile(path);
    TTable t(QStringLiteral("log.dbf"));
    t.DatabaseName = pristine;
    t.Open();
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = rlim_t(before.size() + 100 * 26);   // room for 100 of the 2,000 rows
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool threw = false;
    try {
        appendLogRecords(t, logNewRows());
    } catch (const DbfError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(threw);
    EXPECT_EQ(testutil::readFile(path), before);
    EXPECT_EQ(t.RecordCount(), kLogOldRows);

    appendLogRecords(t, {{{"Naam", QStringLiteral("daarna")}, {"Num", 1}}});
    QStringList want;
    for (int i = 0; i < kLogOldRows; ++i)
        want << logRowName(i);
    want << QStringLiteral("daarna");
    EXPECT_EQ(readLogTables({path}).value(path).names, want);
    EXPECT_EQ(engineNames(pristine), want);
}

TEST_F(LogAppendTest, InsideAnOpenChangeTheRowsArePartOfIt)
{
    const QString path = pristine + QStringLiteral("/log.dbf");
    const QByteArray before = testutil::readFile(path);
    TTable t(QStringLiteral("log.dbf"));
    t.DatabaseName = pristine;
    t.Open();
    {
        TableTransaction change;
        change.add(&t);
        change.begin();
        appendLogRecords(t, logNewRows());
        EXPECT_EQ(t.RecordCount(), kLogOldRows + kLogNewRows);
        change.rollback();
    }
    EXPECT_EQ(testutil::readFile(path), before);
    EXPECT_EQ(t.RecordCount(), kLogOldRows);
}

} // namespace
