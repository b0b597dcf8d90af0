/*
 * Helpers for the tests, with no state shared between them. Files that cannot be opened read as
 * empty, and writes that fail are silent. Waits for outside processes use hand::kDeadlineMs.
 * PtyPair starts socat and counts as ready only once both link paths exist. forkAlone first lets
 * Qt's pool threads end, then waits until /proc shows only the calling thread.
 */
#include "testutil.h"

#include <QApplication>
#include "userinput.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QProcess>
#include <QElapsedTimer>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testutil {

// The font in use when the object is built is kept in before_, and the destructor puts it back, so
// nested objects restore in reverse order.
DesktopFont::DesktopFont() : before_(QApplication::font())
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(9);
    QApplication::setFont(f);
}

DesktopFont::~DesktopFont()
{
    QApplication::setFont(before_);
}

// With auto-remove on, the folder and everything the test left in it are deleted when dir_ is
// destroyed.
TempDir::TempDir() { dir_.setAutoRemove(true); }
QString TempDir::path() const { return dir_.path(); }
QString TempDir::file(const QString& name) const { return dir_.path() + "/" + name; }

// A missing or unreadable file gives an empty array, which looks the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    QMap<QString, QByteArray> out;
    // Only files are listed, not subfolders. The map keeps them sorted by name, so two calls can
    // be compared with ==.
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        out.insert(f, readFile(folder + QLatin1Char('/') + f));
    return out;
}

// A file that cannot be opened is not written, and the caller is not told.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// The script is passed with -c, and args follow it as sys.argv[1:]. Standard output is returned
// even when the run failed. A crash or a failed start sets the code to -1.
QByteArray runPython(const QString& script, const QStringList& args, int* exitCode)
{
    QProcess p;
    QStringList a{QStringLiteral("-c"), script};
    a += args;
    p.start(QStringLiteral(VTL_PYTHON), a);
    if (!p.waitForStarted(hand::kDeadlineMs)) {
        if (exitCode) *exitCode = -1;
        return {};
    }
    p.waitForFinished(hand::kDeadlineMs);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// Each poll appends everything available. The result can hold more than n bytes, or fewer when the
// deadline passes first.
QByteArray receive(QIODevice& peer, int n)
{
    QByteArray got;
    (void)QTest::qWaitFor([&] {
        got += peer.readAll();
        return got.size() >= n;
    }, hand::kDeadlineMs);
    return got;
}

PtyPair::~PtyPair() { stop(); }

bool PtyPair::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

// endA and endB are set before socat starts, so a caller can read them after a failure. The -d -d
// options make socat write diagnostics to stderr, and these become the reason when the links never
// appear.
bool PtyPair::start(const QString& folder, const QString& nameA, const QString& nameB, QString* why)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        *why = QStringLiteral("socat is not installed");
        return false;
    }
    endA = folder + QStringLiteral("/") + nameA;
    endB = folder + QStringLiteral("/") + nameB;
    socat_.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"),
                         QStringLiteral("pty,raw,echo=0,link=") + endA,
                         QStringLiteral("pty,raw,echo=0,link=") + endB});
    if (!socat_.waitForStarted(hand::kDeadlineMs)) {
        *why = QStringLiteral("socat did not start");
        return false;
    }
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(endA) && QFileInfo::exists(endB); }, hand::kDeadlineMs)) {
        *why = QString::fromLocal8Bit(socat_.readAllStandardError());
        return false;
    }
    return true;
}

void PtyPair::stop()
{
    // Calling stop again, or before start, does nothing. The destructor relies on this.
    if (socat_.state() != QProcess::NotRunning) {
        socat_.kill();
        socat_.waitForFinished(hand::kDeadlineMs);
    }
}

pid_t forkAlone()
{
    // Qt's painting and image work runs on a thread pool whose threads linger after their work:
    // they are ended first (the pool starts new ones when next needed). A thread Qt has let go
    // of still winds down for a moment (its thread-local data), so the fork waits for that too.
    QThreadPool::globalInstance()->waitForDone();
    // Each entry in /proc/self/task is one thread of this process, so a count of 1 means only the
    // caller is left.
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    QElapsedTimer waited;
    waited.start();
    // Polls every millisecond, for at most 10 seconds.
    while (threads().size() > 1 && waited.elapsed() < 10000)
        ::usleep(1000);
    if (const QStringList left = threads(); left.size() != 1) {
        QStringList names;
        for (const QString& t : left)
            names << QString::fromLatin1(readFile(QStringLiteral("/proc/self/task/%1/comm").arg(t)).trimmed());
        ADD_FAILURE() << "a fork while other threads run: " << names.join(QStringLiteral(", ")).toStdString();
    }
    return ::fork();
}

} // namespace testutil
