// The file writes of the table engine, in one place: every write, truncation, flush, creation,
// rename and removal that the engine and the table changes make goes through these calls.
//
// Each call is one step. A test can stop the process at a chosen step (the N-th write counted from
// when the count was set), to see what a crash or a power cut at that point leaves behind; the
// count is inert unless a test sets it or the environment holds VTL_KILL_AT_WRITE=N. A step can
// also be torn: only the first half of the bytes is written before the stop.
#pragma once
#include <QByteArray>
#include <QString>

namespace vtl::fileops {

// Each returns 0 on success, else the errno of the failure.
int writeAt(int fd, const char* p, qint64 n, qint64 at);
int truncate(int fd, qint64 size);
int sync(int fd);                              // the file's data (fdatasync)
int syncFolder(const QString& folder);         // the folder's entries
// A path that is a symbolic link out of its own folder is refused (ELOOP): nothing is written
// through it, and nothing is created where it points.
int openForWrite(const QString& path, bool create, int mode, int* fd);
int rename(const QString& from, const QString& to);
int remove(const QString& path);               // ENOENT counts as success
// A new file only: an existing file or link of that name is an error (EEXIST), never followed.
int createNew(const QString& path, int mode, int* fd);
// By plain name in the folder `dirfd`, never through a link: opened for writing (created when
// missing), removed (ENOENT counts as success), or renamed without replacing what is there.
int openAt(int dirfd, const QString& name, int mode, int* fd);
int removeAt(int dirfd, const QString& name);
int renameNoReplace(int dirfd, const QString& from, const QString& to);

// The bytes an ordinary user may still write on the file system that holds `folder` (statvfs),
// or -1 when that cannot be known. Not a step of the count.
qint64 freeSpace(const QString& folder);
// The free-space seam: from now on freeSpace() reports `bytes` (-1: the file system's own figure).
void setFreeSpace(qint64 bytes);

// The write-count seam. setStopAt(n) stops the process (SIGKILL) at the n-th step from now; 0
// turns it off. With `torn`, a write step writes half of its bytes first.
void setStopAt(qint64 n, bool torn = false);
qint64 steps();                                // steps since the count was last set
void resetSteps();

} // namespace vtl::fileops
