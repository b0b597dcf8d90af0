/*
 * Wraps each POSIX file call the engine uses so that it returns 0 or an errno and counts as one
 * step of a process-wide counter. When the counter reaches the step set by VTL_KILL_AT_WRITE or
 * setStopAt, the process kills itself before that step, or halfway through a torn write. freeSpace
 * can be overridden the same way. All of this state lives in one function-local static Seam, built
 * from the environment on first use.
 */
#include "dbf/fileops.h"

#include "platform/paths.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vtl::fileops {

namespace {

// stopAt 0 turns stopping off (atoll also gives 0 for text that is not a number); freeSpace -1
// means the file system's own figure is reported.
struct Seam {
    qint64 steps = 0;
    qint64 stopAt = 0;
    bool torn = false;
    qint64 freeSpace = -1;
    Seam()
    {
        if (const char* env = std::getenv("VTL_KILL_AT_WRITE"))
            stopAt = std::atoll(env);
        torn = std::getenv("VTL_KILL_TORN") != nullptr;
    }
};

Seam& seam()
{
    static Seam s;
    return s;
}

// SIGKILL cannot be caught, so no handler or destructor runs; _exit only follows if the signal
// returns, with the status shells report for a SIGKILL death (128 + 9).
[[noreturn]] void stopNow()
{
    ::raise(SIGKILL);
    ::_exit(137);
}

// Counts one step; true when this is the step to stop at.
bool stepHere()
{
    Seam& s = seam();
    ++s.steps;
    // The match is exact: with stopAt 5 the fifth step stops, and once the count is past it no
    // later step does until setStopAt sets it again.
    return s.stopAt > 0 && s.steps == s.stopAt;
}

// pwrite may write fewer bytes than asked, so it is repeated from where it stopped; EINTR is
// retried, and a write of zero bytes becomes EIO so the loop cannot spin.
int writeLoop(int fd, const char* p, qint64 n, qint64 at)
{
    qint64 done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(fd, p + done, size_t(n - done), off_t(at + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? errno : EIO;
        done += w;
    }
    return 0;
}

} // namespace

int writeAt(int fd, const char* p, qint64 n, qint64 at)
{
    if (stepHere()) {
        // A torn step writes the first half rounded down: of 513 bytes, 256 reach the file; a
        // one-byte write writes nothing.
        if (seam().torn && n > 1)
            writeLoop(fd, p, n / 2, at);
        stopNow();
    }
    return writeLoop(fd, p, n, at);
}

int truncate(int fd, qint64 size)
{
    if (stepHere())
        stopNow();
    // Only an interrupted ftruncate is tried again; any other error is returned.
    while (::ftruncate(fd, off_t(size)) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int sync(int fd)
{
    if (stepHere())
        stopNow();
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

int syncFolder(const QString& folder)
{
    if (stepHere())
        stopNow();
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot flush a folder; its entries are then as safe as they get.
    return err == EINVAL || err == EBADF ? 0 : err;
}

int openForWrite(const QString& path, bool create, int mode, int* fd)
{
    // Only an open that may create the file counts as a step; opening an existing file for writing
    // does not.
    if (create && stepHere())
        stopNow();
    // A file that is a link out of its folder is not written through: the file it points at
    // (or would create) belongs to someone else.
    if (!staysInOwnFolder(path)) {
        *fd = -1;
        return ELOOP;
    }
    *fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), mode);
    return *fd < 0 ? errno : 0;
}

int rename(const QString& from, const QString& to)
{
    if (stepHere())
        stopNow();
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int remove(const QString& path)
{
    if (stepHere())
        stopNow();
    // A file already gone counts as removed.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

// O_EXCL with O_NOFOLLOW fails with EEXIST for any existing entry of that name, a symbolic link
// included.
int createNew(const QString& path, int mode, int* fd)
{
    if (stepHere())
        stopNow();
    *fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    return *fd < 0 ? errno : 0;
}

int openAt(int dirfd, const QString& name, int mode, int* fd)
{
    if (stepHere())
        stopNow();
    *fd = ::openat(dirfd, QFile::encodeName(name).constData(),
                   O_RDWR | O_CLOEXEC | O_CREAT | O_NOFOLLOW | O_NONBLOCK, mode);
    return *fd < 0 ? errno : 0;
}

int removeAt(int dirfd, const QString& name)
{
    if (stepHere())
        stopNow();
    if (::unlinkat(dirfd, QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

int renameNoReplace(int dirfd, const QString& from, const QString& to)
{
    if (stepHere())
        stopNow();
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(dirfd, f.constData(), dirfd, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the kernel or file system does not offer RENAME_NOREPLACE; other
    // errors are returned as they are.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse to replace: a name taken is looked at first.
    struct stat st {};
    // Any entry of the target name, a link included, gives EEXIST; only when the name is free does
    // a plain rename run.
    if (::fstatat(dirfd, t.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(dirfd, f.constData(), dirfd, t.constData()) == 0 ? 0 : errno;
}

qint64 freeSpace(const QString& folder)
{
    if (seam().freeSpace >= 0)
        return seam().freeSpace;
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    // Blocks free to unprivileged users times the fragment size.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

void setFreeSpace(qint64 bytes)
{
    seam().freeSpace = bytes;
}

void setStopAt(qint64 n, bool torn)
{
    Seam& s = seam();
    // The count restarts, so n counts from this call.
    s.steps = 0;
    s.stopAt = n;
    s.torn = torn;
}

qint64 steps()
{
    return seam().steps;
}

void resetSteps()
{
    seam().steps = 0;
}

} // namespace vtl::fileops
