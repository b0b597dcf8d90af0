// One change over several tables: a kill at any write, a torn write or a full disk leaves every
// table wholly as before or wholly as after once the folder is opened again.
#include "dbf/fileops.h"
#include "dbf/tablechange.h"
#include "dbf/transaction.h"
#include "dbf_fixture.h"
#include "killtest.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace vtl;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pristine = dir.file(QStringLiteral("proj"));
        QDir().mkpath(pristine);
        for (const char* name : {"a.dbf", "b.dbf", "c.dbf"}) {
            dbftest::makeSmallTable(pristine + QLatin1Char('/') + QLatin1String(name));
            TTable t{QLatin1String(name)};
            t.DatabaseName = pristine;
            t.Open();
            QList<FieldValues> rows;
            for (int i = 1; i <= 10; ++i)
                rows.append({{"Naam", QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(i)}, {"Num", i}});
            t.AppendRecords(rows);
        }
    }

    // Opens the three tables of `folder` in the child.
    killtest::Change change(std::function<void(QList<TTable*>&)> run)
    {
        return {[this](const QString& folder) {
                    for (const char* name : {"a.dbf", "b.dbf", "c.dbf"}) {
                        auto* t = new TTable(QLatin1String(name));
                        t->DatabaseName = folder;
                        t->Open();
                        tables.append(t);
                    }
                },
                [this, run] { run(tables); }};
    }

    // A copy of the project in `name`, its three tables opened there (the caller deletes them).
    QList<TTable*> openCopy(const QString& name, QString* folder)
    {
        *folder = dir.file(name);
        killtest::copyFolder(pristine, *folder);
        QList<TTable*> t;
        for (const char* table : {"a.dbf", "b.dbf", "c.dbf"}) {
            t.append(new TTable(QLatin1String(table)));
            t.back()->DatabaseName = *folder;
            t.back()->Open();
        }
        return t;
    }

    // Every file of a folder with its bytes: a journal left behind shows too.
    static QMap<QString, QByteArray> filesOf(const QString& folder)
    {
        QMap<QString, QByteArray> out;
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            out[f] = testutil::readFile(folder + QLatin1Char('/') + f);
        return out;
    }

    testutil::TempDir dir;
    QString pristine;
    QList<TTable*> tables;   // the child's; it never returns
};

// 2,000 rows appended to a, 10 to b, and records of c changed and deleted: one change.
void bigChange(QList<TTable*>& t)
{
    QList<FieldValues> many, few;
    for (int i = 0; i < 2000; ++i)
        many.append({{"Naam", QStringLiteral("nieuw %1").arg(i)}, {"Num", i}});
    for (int i = 0; i < 10; ++i)
        few.append({{"Naam", QStringLiteral("b nieuw %1").arg(i)}});
    TableTransaction change;
    for (TTable* table : t)
        change.add(table);
    change.begin();
    t[0]->AppendRecords(many);
    t[1]->AppendRecords(few);
    t[2]->setRecNo(3);
    t[2]->FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("anders"));
    t[2]->Post();
    t[2]->setRecNo(5);
    t[2]->Delete();
    t[2]->Append();
    t[2]->FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("erbij"));
    t[2]->Post();
    change.commit();
}

TEST_F(TransactionTest, KillAtEveryWriteOfAChangeOverThreeTablesLeavesBeforeOrAfter)
{
    for (bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "torn writes" : "whole writes");
        const QString work = dir.file(torn ? QStringLiteral("torn") : QStringLiteral("whole"));
        const auto o = killtest::stopAtEveryStep(pristine, work, change(bigChange), torn);
        std::printf("change over three tables (%s): %lld steps; %s\n", torn ? "torn" : "whole", o.steps,
                    qPrintable(o.summary()));
        EXPECT_EQ(o.mixed + o.damaged, 0) << o.problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(o.before, 0);
        EXPECT_GT(o.after, 0);
    }
}

TEST_F(TransactionTest, ManyRowsAppendedOutsideAChangeAreAllCountedOrNone)
{
    // Another reader reads up to the end mark: it must never see rows the header does not count.
    const auto o = killtest::stopAtEveryStep(pristine, dir.file(QStringLiteral("runs")), change([](QList<TTable*>& t) {
        QList<FieldValues> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({{"Naam", QStringLiteral("rij %1").arg(i)}});
        t[0]->AppendRecords(rows);
    }));
    EXPECT_EQ(o.mixed + o.damaged, 0) << o.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(o.after, 0);
}

TEST_F(TransactionTest, FullDiskRollsTheChangeBackWithTheTableNamedAndNoJournalLeft)
{
    const QByteArray a = testutil::readFile(pristine + QStringLiteral("/a.dbf"));
    const QByteArray b = testutil::readFile(pristine + QStringLiteral("/b.dbf"));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = testutil::forkAlone();
    if (pid == 0) {
        ::close(fds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        QList<TTable*> t;
        for (const char* name : {"a.dbf", "b.dbf"}) {
            auto* table = new TTable(QLatin1String(name));
            table->DatabaseName = pristine;
            table->Open();
            t.append(table);
        }
        const rlimit lim{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        QByteArray message;
        try {
            TableTransaction change;
            change.add(t[0]);
            change.add(t[1]);
            change.begin();
            t[1]->AppendRecords({{{"Naam", "past"}}});
            QList<FieldValues> rows;
            for (int i = 0; i < 3000; ++i)
                rows.append({{"Naam", QStringLiteral("rij %1").arg(i)}});
            t[0]->AppendRecords(rows);
            change.commit();
        } catch (const DbfError& e) {
            message = e.message().toUtf8();
        }
        // The components follow the files back.
        message += '\n' + QByteArray::number(t[0]->RecordCount()) + ' ' + QByteArray::number(t[1]->RecordCount());
        ::write(fds[1], message.constData(), size_t(message.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray said;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        said.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(said.startsWith("Schrijven in tabel mislukt: " + QFile::encodeName(pristine) + "/a.dbf")) << said.constData();
    EXPECT_TRUE(said.endsWith("\n10 10")) << said.constData();
    EXPECT_EQ(testutil::readFile(pristine + QStringLiteral("/a.dbf")), a);
    EXPECT_EQ(testutil::readFile(pristine + QStringLiteral("/b.dbf")), b);
    EXPECT_EQ(QDir(pristine).entryList(QDir::Files), (QStringList{"a.dbf", "b.dbf", "c.dbf"}));
}

// The free-space figure of the file system, set for one test and put back after it.
class TxRoomSeam {
public:
    explicit TxRoomSeam(qint64 bytes) { fileops::setFreeSpace(bytes); }
    ~TxRoomSeam() { fileops::setFreeSpace(-1); }
};

struct TxRoomCase {
    const char* what;
    qint64 free;                                  // bytes the file system has left
    std::function<void(QList<TTable*>&)> run;
    const char* refused;                          // the table named, or nullptr: the change stands
};

QList<FieldValues> txRoomRows(int n)
{
    QList<FieldValues> rows;
    for (int i = 0; i < n; ++i)
        rows.append({{"Naam", QStringLiteral("rij %1").arg(i)}, {"Num", i % 1000}});
    return rows;
}

// A change whose rows do not fit on the disk is refused before its first byte, naming the table
// that needs the room; with room enough the same change stands.
TEST_F(TransactionTest, TooLittleRoomIsRefusedBeforeAnythingChanges)
{
    auto changeOfTwo = [](QList<TTable*>& t) {
        TableTransaction change;
        change.add(t[0]);
        change.add(t[1]);
        change.expectAppend(t[0], 2000);   // 2,000 rows of 26 bytes: 52,000 bytes
        change.expectAppend(t[1], 1);
        change.begin();
        t[1]->AppendRecords(txRoomRows(1));
        t[0]->AppendRecords(txRoomRows(2000));
        change.commit();
    };
    auto patches = [](QList<TTable*>& t) {
        TableChangeSet set;
        for (int r = 1; r <= 10; ++r)
            set.set(t[2], r, QStringLiteral("Omschr"), QStringLiteral("nieuw"));
        set.apply();
    };
    const TxRoomCase cases[] = {
        {"a change over two tables", 40'000, changeOfTwo, "a.dbf"},
        {"the same with room", 200'000, changeOfTwo, nullptr},
        {"rows appended outside a change", 40'000, [](QList<TTable*>& t) { t[0]->AppendRecords(txRoomRows(2000)); }, "a.dbf"},
        {"record patches and their journal", 1'000, patches, "c.dbf"},
        {"record patches with room", 100'000, patches, nullptr},
    };
    int n = 0;
    for (const TxRoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString folder;
        QList<TTable*> t = openCopy(QStringLiteral("room%1").arg(n++), &folder);
        const QMap<QString, QByteArray> before = filesOf(folder);
        QString message;
        {
            TxRoomSeam room(c.free);
            try {
                c.run(t);
            } catch (const DbfError& e) {
                message = e.message();
            }
        }
        const QMap<QString, QByteArray> after = filesOf(folder);
        if (c.refused) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Onvoldoende vrije schijfruimte om tabel %1/%2 te wijzigen")
                                               .arg(folder, QLatin1String(c.refused))))
                << message.toStdString();
            EXPECT_EQ(after, before) << "a refused change writes nothing, not even a journal";
            EXPECT_EQ(t[0]->RecordCount() + t[1]->RecordCount(), 20);
        } else {
            EXPECT_EQ(message, QString());
            EXPECT_NE(after, before);
            EXPECT_EQ(after.keys(), before.keys()) << "no journal left";
        }
        qDeleteAll(t);
    }
}

// Record by record, as a window's loop writes them: every record of a, then rows of b, which joins
// the change at its first write.
void txLoopAction(QList<TTable*>& t, bool fail)
{
    for (int r = 1; r <= 10; ++r) {
        t[0]->setRecNo(r);
        t[0]->Edit();
        t[0]->FieldByName(QStringLiteral("Omschr")).setAsString(QStringLiteral("lus %1").arg(r));
        t[0]->Post();
        if (r == 6)
            t[1]->AppendRecords({{{"Naam", "erbij"}}});
        if (fail && r == 8)
            throw DbfError(QStringLiteral("Schrijven mislukt"));
    }
    t[1]->setRecNo(2);
    t[1]->Delete();
}

TEST_F(TransactionTest, AWindowsLoopOfPostsIsOneChange)
{
    // A kill at any of its writes: every table wholly before or after.
    const auto o = killtest::stopAtEveryStep(pristine, dir.file(QStringLiteral("loop")), change([](QList<TTable*>& t) {
        const QString failed = TableTransaction::runAsOne({t[0]}, [&](TableTransaction&) { txLoopAction(t, false); });
        if (!failed.isEmpty())
            std::_Exit(5);
    }));
    std::printf("loop of posts: %lld steps; %s\n", o.steps, qPrintable(o.summary()));
    EXPECT_EQ(o.mixed + o.damaged, 0) << o.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(o.before, 0);
    EXPECT_GT(o.after, 0);

    // A failure half-way: the text comes back and every record is as before, in the files and in
    // the components.
    QString folder;
    QList<TTable*> t = openCopy(QStringLiteral("loopfail"), &folder);
    const QMap<QString, QByteArray> before = filesOf(folder);
    EXPECT_EQ(TableTransaction::runAsOne({t[0]}, [&](TableTransaction&) { txLoopAction(t, true); }),
              QStringLiteral("Schrijven mislukt"));
    EXPECT_EQ(filesOf(folder), before);
    EXPECT_EQ(t[1]->RecordCount(), 10);
    t[0]->setRecNo(3);
    EXPECT_EQ(t[0]->FieldByName(QStringLiteral("Omschr")).AsString().trimmed(), QString());
    qDeleteAll(t);
}

// A window's change that runs a helper's change inside it (they join): when the inner one fails
// and its caller goes on, the outer one does not stand either; every file is as before and the
// inner failure's text comes back.
TEST_F(TransactionTest, AFailedChangeInsideAnotherMakesTheWholeFail)
{
    QString folder;
    QList<TTable*> t = openCopy(QStringLiteral("nested"), &folder);
    const QMap<QString, QByteArray> before = filesOf(folder);
    QString inner;
    const QString outer = TableTransaction::runAsOne({t[0]}, [&](TableTransaction&) {
        t[0]->AppendRecords({{{"Naam", "eerst"}}});
        inner = TableTransaction::runAsOne({t[1]}, [&](TableTransaction&) { txLoopAction(t, true); });
        t[2]->AppendRecords({{{"Naam", "daarna"}}});   // the caller goes on after its helper failed
    });
    EXPECT_EQ(inner, QStringLiteral("Schrijven mislukt"));
    EXPECT_EQ(outer, QStringLiteral("Schrijven mislukt"));
    EXPECT_EQ(filesOf(folder), before);
    EXPECT_EQ(t[0]->RecordCount(), 10);
    EXPECT_EQ(t[2]->RecordCount(), 10);
    qDeleteAll(t);
}

} // namespace
