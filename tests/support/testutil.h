// Small helpers shared by the tests: temporary folders, files, an independent dBASE reader.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QFont>
#include <QTemporaryDir>

#include <sys/types.h>

class QIODevice;

namespace testutil {

// Bytes written as hex digits, spaces between them allowed: hex("f0 3f").
inline QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// The desktop's usual font (DejaVu Sans, 9 pt) for the whole program while the object lives, the
// font before it back when it ends; layout tests measure texts in the font an installer has.
// As a fixture's member it holds from before SetUp until after TearDown.
class DesktopFont {
public:
    DesktopFont();
    ~DesktopFont();
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;
private:
    QFont before_;
};

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const;                    // without trailing slash
    QString file(const QString& name) const; // path() + "/" + name
private:
    QTemporaryDir dir_;
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& data);
// Every file of a folder (hidden ones too) with its bytes: a journal or copy left behind shows.
QMap<QString, QByteArray> folderFiles(const QString& folder);

// Runs Debian's python3 (not the first python3 on PATH) with a script; returns stdout.
// exitCode receives the process' exit code (-1 when it could not start).
QByteArray runPython(const QString& script, const QStringList& args, int* exitCode = nullptr);

// What a peer (socket, serial port) receives until it holds n bytes (or a hang's deadline passed).
QByteArray receive(QIODevice& peer, int n);

// A pair of connected pseudo-terminals made by socat: what one end writes the other end reads.
class PtyPair {
public:
    ~PtyPair();
    static bool available();                      // socat is installed
    // Starts socat with the ends <folder>/<nameA> and <folder>/<nameB>; false with a reason.
    bool start(const QString& folder, const QString& nameA, const QString& nameB, QString* why);
    void stop();                                  // the pair goes away (as a pulled adapter)
    QString endA, endB;
private:
    QProcess socat_;
};

// fork() for a child that goes on running the program's code. A fork copies only the calling
// thread, so a lock another thread holds at that moment stays held in the child for ever and
// the child hangs. Qt's idle pool threads are ended first; the test fails when another thread
// still runs (the fork happens all the same).
pid_t forkAlone();

} // namespace testutil
