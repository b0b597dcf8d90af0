// A change stopped at each of its file writes in turn: every run works on a fresh copy of a small
// project folder in a forked child, which the write seam of the table engine kills (SIGKILL) at
// its N-th write, flush, truncation, creation, rename or removal, for N = 1 up to the number of
// steps the whole change takes. The parent then opens each folder as the program opens a project
// (completing or rolling back what the change left) and reads every table with Debian's
// python3-dbfread: each folder must hold exactly the tables and files of the state before or of
// the state after the change.
#pragma once
#include "dbf/dbffile.h"
#include "dbf/fileops.h"
#include "dbf/table.h"
#include "dbf/tablechange.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace killtest {

struct Outcome {
    int kills = 0;
    int before = 0;
    int after = 0;
    int mixed = 0;
    int damaged = 0;
    int between = 0;        // the state after a first change of its own that the run makes
    qint64 steps = 0;
    QStringList problems;   // one line per folder that is neither state
    QString summary() const
    {
        return QStringLiteral("%1 kills: %2 before, %3 after, %4 mixed, %5 damaged%6")
            .arg(kills)
            .arg(before)
            .arg(after)
            .arg(mixed)
            .arg(damaged)
            .arg(between ? QStringLiteral(", %1 between").arg(between) : QString());
    }
};

// Every kill of the run left the project whole: as before the change or as after it, never a
// mix of both or a damaged table, and both states were met; the run killed more than
// `moreKillsThan` times.
inline void expectWholeBeforeOrAfter(const char* name, const Outcome& o, int moreKillsThan = 3)
{
    std::printf("%s: %lld steps; %s\n", name, o.steps, qPrintable(o.summary()));
    EXPECT_GT(o.kills, moreKillsThan) << name;
    EXPECT_EQ(o.mixed, 0) << name << "\n" << o.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(o.damaged, 0) << name << "\n" << o.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(o.before, 0) << name;
    EXPECT_GT(o.after, 0) << name;
}

inline void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
}

// Each folder's tables as python3-dbfread reads them (a digest of the records, or "damaged") and
// its other files by name.
inline QMap<QString, QMap<QString, QString>> readStates(const QStringList& folders)
{
    const char* script = R"(
import sys, os, json, hashlib, dbfread
out = {}
for d in sys.argv[1:]:
    state = {}
    for f in sorted(os.listdir(d)):
        p = os.path.join(d, f)
        if not f.lower().endswith('.dbf'):
            state[f] = 'file'
            continue
        try:
            t = dbfread.DBF(p, encoding='cp1252', char_decode_errors='strict', ignore_missing_memofile=True)
            rows = [list(r.values()) for r in t]
            state[f] = hashlib.sha1(json.dumps(rows, default=str).encode()).hexdigest() + ':%d' % len(rows)
        except Exception as e:
            state[f] = 'damaged: ' + type(e).__name__
    out[d] = state
print(json.dumps(out))
)";
    int rc = 0;
    const QByteArray json = testutil::runPython(QString::fromUtf8(script), folders, &rc);
    QMap<QString, QMap<QString, QString>> out;
    EXPECT_EQ(rc, 0) << json.constData();
    const QJsonObject all = QJsonDocument::fromJson(json).object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        QMap<QString, QString> state;
        const QJsonObject o = it.value().toObject();
        for (auto f = o.begin(); f != o.end(); ++f)
            state.insert(f.key(), f.value().toString());
        out.insert(it.key(), state);
    }
    return out;
}

// What a child does: opens the project in `folder` (not counted), then makes the change.
struct Change {
    std::function<void(const QString& folder)> open;
    std::function<void()> run;
};

// A child running the change, stopped at step `stopAt` (0: not stopped).
struct Child {
    pid_t pid = -1;
    int fd = -1;
};

inline Child spawnChild(const QString& folder, const Change& change, qint64 stopAt, bool torn)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = testutil::forkAlone();
    if (pid == 0) {
        ::close(fds[0]);
        change.open(folder);
        vtl::fileops::setStopAt(stopAt, torn);
        change.run();
        const qint64 steps = vtl::fileops::steps();
        const ssize_t w = ::write(fds[1], &steps, sizeof steps);
        ::_exit(w == ssize_t(sizeof steps) ? 0 : 3);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// The steps the change took when it ended by itself, -1 when the seam stopped it, -2 when it
// failed, -3 when it hung.
constexpr int kChildMs = 300000;
inline qint64 reapChild(const Child& c)
{
    if (c.pid < 0)
        return -2;
    qint64 steps = -2;
    // A child that neither answers nor ends is a failure of its own, not a run without end.
    pollfd p{c.fd, POLLIN, 0};
    if (::poll(&p, 1, kChildMs) <= 0) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, nullptr, 0);
        ::close(c.fd);
        ADD_FAILURE() << "a child did not end within " << kChildMs / 1000 << " s";
        return -3;
    }
    const ssize_t r = ::read(c.fd, &steps, sizeof steps);
    ::close(c.fd);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || r != ssize_t(sizeof steps))
        return -2;
    return steps;
}

inline qint64 runChild(const QString& folder, const Change& change, qint64 stopAt, bool torn)
{
    return reapChild(spawnChild(folder, change, stopAt, torn));
}

// Opens a folder as the program opens a project: a change left unfinished is completed or rolled
// back, and every table must open in the table engine. Returns the tables it refused.
inline QStringList openAsTheProgram(const QString& folder)
{
    vtl::TableChangeSet::completePending(folder);
    QStringList refused;
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.dbf")}, QDir::Files)) {
        try {
            vtl::DbfFile::open(folder + QLatin1Char('/') + f);
        } catch (const vtl::DbfError& e) {
            refused << e.message();
        }
    }
    return refused;
}

// The whole run over every step. `pristine` is the project before the change; the copies are made
// under `work`. A run that makes two changes one after the other (each all or nothing) names the
// first in `first`: the state after it is a third one allowed.
inline Outcome stopAtEveryStep(const QString& pristine, const QString& work, const Change& change, bool torn = false,
                               const std::function<void()>& first = {})
{
    Outcome out;
    const QString betweenDir = work + QStringLiteral("/between");
    copyFolder(pristine, betweenDir);
    if (first) {
        EXPECT_GT(runChild(betweenDir, Change{change.open, first}, 0, false), 0);
        openAsTheProgram(betweenDir);
    }
    const QString afterDir = work + QStringLiteral("/after");
    copyFolder(pristine, afterDir);
    out.steps = runChild(afterDir, change, 0, false);
    EXPECT_GT(out.steps, 0) << "the change did not run to its end";
    if (out.steps <= 0)
        return out;
    openAsTheProgram(afterDir);
    const QString beforeDir = work + QStringLiteral("/before");
    copyFolder(pristine, beforeDir);
    openAsTheProgram(beforeDir);

    QStringList folders{beforeDir, afterDir, betweenDir};
    QMap<QString, QStringList> refusedBy;
    // A few children at a time: each works in its own folder.
    constexpr qint64 kAtOnce = 6;
    for (qint64 from = 1; from <= out.steps; from += kAtOnce) {
        QList<QPair<QString, Child>> batch;
        for (qint64 n = from; n < from + kAtOnce && n <= out.steps; ++n) {
            const QString d = work + QStringLiteral("/stop%1").arg(n);
            copyFolder(pristine, d);
            batch.append({d, spawnChild(d, change, n, torn)});
        }
        for (const auto& [d, child] : batch) {
            EXPECT_EQ(reapChild(child), -1) << qPrintable(d) << " did not stop the change";
            ++out.kills;
            refusedBy.insert(d, openAsTheProgram(d));
            folders << d;
        }
    }
    const auto states = readStates(folders);
    const auto before = states.value(beforeDir);
    const auto after = states.value(afterDir);
    const auto between = first ? states.value(betweenDir) : before;
    EXPECT_NE(before, after) << "the change changed nothing";
    for (const QString& d : folders.mid(3)) {
        const auto s = states.value(d);
        bool damaged = !refusedBy.value(d).isEmpty();
        for (const QString& v : s)
            damaged = damaged || v.startsWith(QLatin1String("damaged"));
        if (s == before) {
            ++out.before;
            continue;
        }
        if (s == after) {
            ++out.after;
            continue;
        }
        if (first && s == between) {
            ++out.between;
            continue;
        }
        damaged ? ++out.damaged : ++out.mixed;
        QStringList diff;
        for (const QString& f : s.keys() + before.keys() + after.keys()) {
            if (diff.contains(f))
                continue;
            if (s.value(f) != before.value(f) && s.value(f) != after.value(f))
                diff << f;
            else if (s.value(f) != before.value(f) || s.value(f) != after.value(f))
                diff << f + QStringLiteral("(") + (s.value(f) == before.value(f) ? QStringLiteral("before") : QStringLiteral("after")) + QStringLiteral(")");
        }
        diff.removeDuplicates();
        out.problems << QStringLiteral("%1: %2 %3").arg(QDir(d).dirName(), diff.join(QLatin1Char(' ')),
                                                           refusedBy.value(d).join(QLatin1Char(' ')));
    }
    return out;
}

} // namespace killtest
