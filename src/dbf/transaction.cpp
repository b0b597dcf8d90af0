/*
 * Changes files of one folder as one journaled change: before a file is written, the bytes it will
 * overwrite are saved in a journal beside it, so rollback() or a later recover() can put every
 * file back. begin() checks every table, image and plain file, posts pending edits and rolls back
 * an old journal. It then writes the journal's first part to a temporary name and renames it once
 * synced. While the change is open it is g_current, and a TableTransaction begun meanwhile joins
 * it instead of writing a journal of its own. commit() syncs the written files and deletes the
 * journal.
 */
#include "dbf/transaction.h"

#include "dbf/dbffile.h"
#include "dbf/fileops.h"
#include "dbf/journalformat.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

// The open outer change. It is set at the end of a begin() that did not join and cleared by
// finish(); while it is set, any other begin() joins it.
TableTransaction* g_current = nullptr;

QString errText(int err)
{
    // EIO's text is used when err is 0, so a failure without an errno still reads as an error.
    return QString::fromLocal8Bit(std::strerror(err ? err : EIO));
}

// Reads exactly n bytes at offset, retrying on EINTR and going on after short reads. It returns
// false when the file cannot be opened or ends before n bytes; out is then only partly filled.
bool readAt(const QString& path, qint64 offset, qint64 n, QByteArray* out)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out->resize(n);
    qint64 done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, out->data() + done, size_t(n - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += r;
    }
    ::close(fd);
    return done == n;
}

// A folder held open: recovery finds every name in it, whatever happens to the path meanwhile.
struct FolderHandle {
    int fd = -1;
    explicit FolderHandle(const QString& folder)
        : fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
};

// What a name in the folder is, without following a link: -1 missing, 1 a regular file, 0 else.
int kindAt(int dirfd, const QString& name, struct stat* st = nullptr)
{
    struct stat s {};
    // An fstatat error other than ENOENT, such as a permission error, counts as 0, so the name is
    // treated as not a regular file rather than as missing.
    if (::fstatat(dirfd, QFile::encodeName(name).constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? -1 : 0;
    if (st)
        *st = s;
    return S_ISREG(s.st_mode) ? 1 : 0;
}

QString notRegular(const QString& shown)
{
    return QStringLiteral("%1 is geen gewoon bestand (een map, koppeling of apparaat)").arg(shown);
}

// Puts every file back as the journal describes it, by plain name in the folder `dirfd`, without
// following a link; the first failure's text, else empty.
QString restoreAll(int dirfd, const QString& folder, const QList<journal::FileEntry>& files)
{
    QString failure;
    for (const journal::FileEntry& f : files) {
        const QString shown = QDir(folder).filePath(f.name);
        // A file the change created is removed again. A failure is recorded (a later failure
        // overwrites the text) and the other files are still restored.
        if (!f.existed) {
            if (const int err = fileops::removeAt(dirfd, f.name))
                failure = QStringLiteral("%1 (%2)").arg(shown, errText(err));
            continue;
        }
        int fd = -1;
        if (const int err = fileops::openAt(dirfd, f.name, int(f.mode & 0777), &fd)) {
            failure = QStringLiteral("%1 (%2)").arg(shown, errText(err));
            continue;
        }
        struct stat st {};
        // Checked on the open descriptor, so a link or directory put in the file's place is not
        // written through.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            failure = notRegular(shown);
            continue;
        }
        int err = 0;
        // The saved ranges are written back in the order they were saved; after the first error
        // the rest are skipped.
        for (const auto& [offset, bytes] : f.ranges)
            if (!err)
                err = fileops::writeAt(fd, bytes.constData(), bytes.size(), offset);
        // The length is then set back to the saved size, which cuts off appended records. Example:
        // a 1000-byte file grown by two 100-byte appends to 1200 bytes is truncated to 1000 after
        // its header bytes are written back.
        if (!err && qint64(st.st_size) != f.size)
            err = fileops::truncate(fd, f.size);
        if (!err)
            err = fileops::sync(fd);
        ::close(fd);
        if (err)
            failure = QStringLiteral("%1 (%2)").arg(shown, errText(err));
    }
    return failure;
}

// The spellings of a folder that a journal of an earlier version may have used for it.
QStringList folderSpellings(const QString& folder)
{
    QStringList out{QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && !out.contains(canonical))
        out << canonical;
    return out;
}

// Equal as cleaned text, or both resolving to the same existing path. canonicalFilePath is empty
// for a path that does not exist, so two missing folders match by text only.
bool sameFolder(const QString& a, const QString& b)
{
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Reads a file found in the folder (a journal or a list): a regular file, not through a link, of
// at most `limit` bytes. The refusal's text, else empty.
QString readFound(int dirfd, const QString& name, qint64 limit, QByteArray* data)
{
    // Checked twice, once by name without following links and once by fstat on the opened
    // descriptor, so a file swapped in between is still caught. The read stops at end of file, and
    // data is cut to what was actually read.
    struct stat st {};
    const int kind = kindAt(dirfd, name, &st);
    if (kind != 1)
        return QStringLiteral("het is geen gewoon bestand (een map, koppeling of apparaat)");
    if (qint64(st.st_size) > limit)
        return QStringLiteral("het is te groot (%1 bytes)").arg(qint64(st.st_size));
    const int fd = ::openat(dirfd, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("het kan niet worden gelezen (%1)").arg(errText(errno));
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QStringLiteral("het is geen gewoon bestand (een map, koppeling of apparaat)");
    } else if (qint64(st.st_size) > limit) {
        why = QStringLiteral("het is te groot (%1 bytes)").arg(qint64(st.st_size));
    } else {
        data->resize(qsizetype(st.st_size));
        qint64 done = 0;
        while (done < data->size()) {
            const ssize_t r = ::read(fd, data->data() + done, size_t(data->size() - done));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                why = QStringLiteral("het kan niet worden gelezen (%1)").arg(errText(errno));
                break;
            }
            if (r == 0)
                break;
            done += r;
        }
        data->resize(qsizetype(done));
    }
    ::close(fd);
    return why;
}

// A refused journal or list is kept for inspection under a name that says so; an existing file of
// that name is never replaced. The name it got, or empty when it stays where it is.
QString keepAside(int dirfd, const QString& name)
{
    // Tries name.geweigerd, then name.geweigerd2 and so on up to 20. EEXIST moves on to the next
    // number. Any other error, or 20 names already taken, leaves the file where it is and returns
    // empty.
    for (int n = 1; n <= 20; ++n) {
        const QString to = name + QStringLiteral(".geweigerd") + (n > 1 ? QString::number(n) : QString());
        const int err = fileops::renameNoReplace(dirfd, name, to);
        if (err == 0)
            return to;
        if (err != EEXIST)
            return {};
    }
    return {};
}

QString refusalText(const QString& what, const QString& folder, const QString& name, const QString& why,
                    const QString& aside)
{
    // The Dutch message names the refused file with the reason, adds the name it was kept under
    // when there is one, and ends by saying the tables stay as they are.
    QString text = QStringLiteral("%1 %2 wordt niet uitgevoerd: %3.")
                       .arg(what, QDir(folder).filePath(name), why);
    if (!aside.isEmpty())
        text += QStringLiteral("\nHet is bewaard als %1.").arg(QDir(folder).filePath(aside));
    text += QStringLiteral("\nDe tabellen blijven zoals ze zijn; controleer het project.");
    return text;
}

} // namespace

QString TableTransaction::journalName()
{
    return journal::journalName();
}

TableTransaction* TableTransaction::current()
{
    return g_current;
}

TableTransaction::~TableTransaction()
{
    // A begun change that did not join, and that no commit or rollback ended, is rolled back here.
    // A failure is only logged, because an exception leaving a destructor would end the program. A
    // joined change leaves the restoring to its outer change.
    if (begun_ && !joined_) {
        try {
            rollback();
        } catch (const DbfError& e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }
}

void TableTransaction::add(TTable* table)
{
    if (!tables_.contains(table))
        tables_.append(table);
}

void TableTransaction::addImage(std::shared_ptr<DbfFile> image)
{
    // Duplicates are allowed here; begin() adds one entry per file through fileIndex.
    images_.push_back(std::move(image));
}

void TableTransaction::addFile(const QString& path)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (!plain_.contains(abs))
        plain_.append(abs);
}

// Sums per absolute path, so two expectations for the same file add up to one entry for checkRoom.
void TableTransaction::expectBytes(const QString& path, qint64 appended, qint64 journaled)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    for (Expected& e : expected_)
        if (e.path == abs) {
            e.appended += appended;
            e.journaled += journaled;
            return;
        }
    expected_.push_back({abs, appended, journaled});
}

void TableTransaction::expectAppend(TTable* table, qint64 records)
{
    // Example: 3 appended records of 120 bytes expect 360 appended bytes. An inactive table or a
    // count of 0 or less expects nothing.
    if (records > 0 && table->Active())
        expectBytes(table->openPath(), records * DbfFile::open(table->openPath())->recordLength(), 0);
}

void TableTransaction::expectRewrite(TTable* table, qint64 records)
{
    if (records > 0 && table->Active())
        expectBytes(table->openPath(), 0, records * DbfFile::open(table->openPath())->recordLength());
}

void TableTransaction::checkRoom(const QString& folder, qint64 journalBytes) const
{
    // The need is journalBytes plus 4096, and for each expected file its appended and journaled
    // bytes, an eighth of the journaled bytes for framing, and 4096. Example: a first write of
    // 10000 bytes and one file with 2000 journaled bytes need 10000 + 4096 + 2000 + 250 + 4096 =
    // 20442 bytes, reported as (20442 + 1023) / 1024 = 20 kB.
    const qint64 room = fileops::freeSpace(folder);
    if (room < 0)
        return;   // not known: a full disk is still rolled back when it happens
    // Every file grows by whole blocks: a block of slack for each, and for the journal.
    constexpr qint64 kSlack = 4096;
    qint64 need = journalBytes + kSlack;
    const Expected* largest = nullptr;
    for (const Expected& e : expected_) {
        // A saved range costs its bytes and an entry's frame in the journal.
        need += e.appended + e.journaled + (e.journaled > 0 ? e.journaled / 8 : 0) + kSlack;
        if (!largest || e.appended + e.journaled > largest->appended + largest->journaled)
            largest = &e;
    }
    if (need <= room)
        return;
    // The message names the file expected to take the most bytes; without expectations it names
    // the first table, image or plain file.
    const QString what = largest ? largest->path
                         : !tables_.isEmpty() ? tables_.first()->openPath()
                         : !images_.empty() ? images_.front()->path()
                                            : plain_.value(0);
    throw DbfError(QStringLiteral("Onvoldoende vrije schijfruimte om tabel %1 te wijzigen: %2 kB nodig, %3 kB vrij.")
                       .arg(what)
                       .arg((need + 1023) / 1024)
                       .arg(room / 1024));
}

void TableTransaction::journalFailed(int err)
{
    // Always throws; callers clean up before they call it.
    throw DbfError(QStringLiteral("Journaal kan niet worden geschreven: %1 (%2)").arg(journal_, errText(err)));
}

int TableTransaction::fileIndex(const QString& path)
{
    // An exact path match is tried first. Then the same file name in the change's folder under
    // another spelling is tried. Returns -1 when neither matches.
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].path == path)
            return int(i);
    // The same file spelled another way: one entry, as the journal names it once.
    const QFileInfo fi(path);
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].name == fi.fileName() && sameFolder(fi.absolutePath(), folder_))
            return int(i);
    return -1;
}

namespace {

// Whether a file (or the file a change creates) can be written, with the refusal's text.
QString refusalFor(const QString& path, bool mustExist)
{
    // mustExist separates tables and images, which must already exist, from plain files, which a
    // change may create. A missing plain file needs only a writable folder.
    const QFileInfo fi(path);
    const QString folder = fi.absolutePath();
    if (fi.exists()) {
        if (fi.isDir())
            return QStringLiteral("Bestand kan niet worden geschreven (het is een map): %1").arg(path);
        // A file marked read-only stays as it is, also for a user the system would let write it.
        const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(fi.permissions() & writeBits) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            return QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): %1").arg(path);
    } else if (mustExist) {
        return QStringLiteral("Tabel bestaat niet: %1").arg(path);
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("Map kan niet worden gewijzigd: %1").arg(folder);
    return {};
}

} // namespace

QString TableTransaction::outsideRefusal(const QString& path, const QString& folder)
{
    // The journal names the files by plain name in its own folder: a change writes in one folder.
    const QString abs = QFileInfo(path).absoluteFilePath();
    // A path that does not exist yet passes the lstat test below; only something other than a
    // regular file in its place is refused.
    if (!sameFolder(QFileInfo(abs).absolutePath(), folder))
        return QStringLiteral("Bestand ligt buiten de map van de wijziging (%1): %2").arg(folder, abs);
    // A link or device in its place would make the change write elsewhere.
    struct stat st {};
    if (::lstat(QFile::encodeName(abs).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return QStringLiteral("Bestand kan niet worden gewijzigd: %1").arg(notRegular(abs));
    return {};
}

void TableTransaction::checkAllIn(const QString& folder) const
{
    for (TTable* t : tables_)
        if (const QString r = outsideRefusal(t->openPath(), folder); !r.isEmpty())
            throw DbfError(r);
    for (const auto& img : images_)
        if (const QString r = outsideRefusal(img->path(), folder); !r.isEmpty())
            throw DbfError(r);
    for (const QString& p : plain_)
        if (const QString r = outsideRefusal(p, folder); !r.isEmpty())
            throw DbfError(r);
}

int TableTransaction::addEntry(const QString& path, const std::shared_ptr<DbfFile>& image)
{
    // The file's existence, size and permission bits at this moment are what rollback restores; a
    // file that is missing is recorded as not existing, so rollback removes it. outsideRefusal has
    // just refused a link in its place, which is why the plain stat is used here.
    const QString refusal = outsideRefusal(path, folder_);
    if (!refusal.isEmpty())
        throw DbfError(refusal);
    File f;
    f.path = path;
    f.name = QFileInfo(path).fileName();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        f.existed = true;
        f.size = qint64(st.st_size);
        f.mode = unsigned(st.st_mode & 07777);
    }
    f.image = image;
    files_.push_back(std::move(f));
    return int(files_.size() - 1);
}

void TableTransaction::begin()
{
    // A second call to begin() does nothing.
    if (begun_)
        return;
    // Everything checked before the first byte of the journal.
    for (TTable* t : tables_) {
        if (!t->Active())
            throw DbfError(QStringLiteral("Tabel is niet geopend: %1").arg(t->TableName));
        const QString refusal = refusalFor(t->openPath(), true);
        if (!refusal.isEmpty())
            throw DbfError(refusal);
    }
    for (const auto& img : images_) {
        const QString refusal = refusalFor(img->path(), true);
        if (!refusal.isEmpty())
            throw DbfError(refusal);
    }
    for (const QString& p : plain_) {
        const QString refusal = refusalFor(p, false);
        if (!refusal.isEmpty())
            throw DbfError(refusal);
    }
    // A pending edit of a component is part of the tables as the change finds them.
    for (TTable* t : tables_)
        if (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert)
            t->Post();

    // When joined, nothing is journaled by this change itself. Its files must lie in the outer
    // change's folder; tables and images are enlisted with the outer change, plain files it does
    // not have yet become entries in the outer journal, and queued records are saved there.
    if (TableTransaction* outer = g_current) {
        // Joined to the change that is open: its journal takes these files too.
        checkAllIn(outer->folder_);
        checkRoom(outer->folder_, 0);
        for (TTable* t : tables_)
            outer->enlist(DbfFile::open(t->openPath()).get());
        for (const auto& img : images_)
            outer->enlist(img.get());
        QByteArray entries;
        for (const QString& p : plain_) {
            if (outer->fileIndex(p) >= 0)
                continue;
            const int i = outer->addEntry(p, nullptr);
            const File& f = outer->files_[size_t(i)];
            journal::putFile(entries, quint32(i), f.existed, f.size, f.mode, f.name);
        }
        outer->appendJournal(entries);
        outer_ = outer;
        joined_ = true;
        begun_ = true;
        // std::exchange empties early_ while the loop walks the taken list.
        for (const auto& [t, recnos] : std::exchange(early_, {}))
            outer->protectRecords(t, recnos);
        return;
    }

    // The folder of the first registered file becomes the change's folder, and checkAllIn refuses
    // any file outside it.
    const QString first = !tables_.isEmpty() ? tables_.first()->openPath()
                          : !images_.empty() ? images_.front()->path()
                                             : plain_.value(0);
    folder_ = QFileInfo(first).absolutePath();
    journal_ = QDir(folder_).filePath(journalName());
    checkAllIn(folder_);
    // A journal of a change that never ended is rolled back before a new one starts; one that
    // cannot be, or is refused, stops the new change.
    {
        QString problem;
        // A problem from recovery stops this change. A journal still found by name afterwards is
        // refused, never overwritten.
        recover(folder_, &problem);
        if (!problem.isEmpty())
            throw DbfError(problem);
        struct stat st {};
        if (::lstat(QFile::encodeName(journal_).constData(), &st) == 0)
            throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1 (%2 bestaat al)").arg(folder_, journal_));
    }

    QByteArray entries = journal::magic();
    std::vector<std::pair<int, std::vector<std::pair<qint64, qint64>>>> presave;
    std::vector<std::shared_ptr<DbfFile>> images;
    // Tables come first, then extra images. An image whose file is already an entry, such as two
    // tables on one file, is skipped through fileIndex.
    for (TTable* t : tables_)
        images.push_back(DbfFile::open(t->openPath()));
    images.insert(images.end(), images_.begin(), images_.end());
    for (const auto& img : images) {
        if (fileIndex(img->path()) >= 0)
            continue;
        const int i = addEntry(img->path(), img);
        const File& f = files_[size_t(i)];
        journal::putFile(entries, quint32(i), f.existed, f.size, f.mode, f.name);
        // The header's count and the end mark change with every append: saved now, once.
        const qint64 dataEnd = img->headerLength() + qint64(img->physicalCount()) * img->recordLength();
        // Example: a header of 98 bytes and 10 records of 50 bytes give dataEnd = 98 + 10 * 50 =
        // 598, so [0, 32) and [598, size) are saved.
        std::vector<std::pair<qint64, qint64>> wanted{{0, 32}, {dataEnd, f.size}};
        // Records named before begin() are saved in the same write.
        for (const auto& [t, recnos] : early_) {
            if (t->openPath() != img->path())
                continue;
            for (int r : recnos) {
                // Record r starts at headerLength + (r - 1) * recordLength: record 3 in the
                // example above is [198, 248).
                const qint64 at = img->headerLength() + qint64(r - 1) * img->recordLength();
                wanted.push_back({at, at + img->recordLength()});
            }
        }
        std::sort(wanted.begin(), wanted.end());
        presave.push_back({i, wanted});
    }
    for (const QString& p : plain_) {
        if (fileIndex(p) >= 0)
            continue;
        const int i = addEntry(p, nullptr);
        const File& f = files_[size_t(i)];
        journal::putFile(entries, quint32(i), f.existed, f.size, f.mode, f.name);
    }
    // Every file entry is placed before any saved range in the first write.
    for (const auto& [i, wanted] : presave)
        saveRanges(i, wanted, &entries);
    try {
        checkRoom(folder_, entries.size());
    } catch (const DbfError&) {
        // A refusal clears files_, so the object keeps no entries of a change that never began.
        files_.clear();
        throw;
    }

    // The journal's first write goes to a file of its own and gets its name only when it is
    // whole: a journal is never found empty or cut short in its first entries.
    const QString temp = QDir(folder_).filePath(journal::tempJournalName());
    if (int err = fileops::createNew(temp, 0644, &fd_)) {
        files_.clear();
        throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1 (%2)").arg(folder_, errText(err)));
    }
    // The temporary file is written, synced, renamed to the journal's name, and the folder is
    // synced so the name lasts. Any failed step closes the descriptor, removes both names, and
    // throws through journalFailed.
    int err = fileops::writeAt(fd_, entries.constData(), entries.size(), 0);
    if (!err)
        err = fileops::sync(fd_);
    if (!err)
        err = fileops::rename(temp, journal_);
    if (!err)
        err = fileops::syncFolder(folder_);
    if (err) {
        ::close(fd_);
        fd_ = -1;
        fileops::remove(temp);
        fileops::remove(journal_);
        files_.clear();
        journalFailed(err);
    }
    // Each image is bound to this change with its entry index.
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].image)
            files_[i].image->setTransaction(this, int(i));
    early_.clear();
    begun_ = true;
    // This change becomes g_current only after its journal exists under its name.
    g_current = this;
}

void TableTransaction::saveRanges(int index, const std::vector<std::pair<qint64, qint64>>& wanted,
                                  QByteArray* entries)
{
    File& f = files_[size_t(index)];
    for (auto [lo, hi] : wanted) {
        // hi is clamped to the file's saved size: bytes beyond it need no saving, because
        // restoring truncates them. A file that did not exist has nothing to save.
        hi = std::min(hi, f.size);
        if (!f.existed || lo >= hi)
            continue;
        // The parts of [lo, hi) not saved before.
        std::vector<std::pair<qint64, qint64>> gaps;
        // Only the parts of [lo, hi) that were not saved yet are read, and each one goes both into
        // the journal and into f.ranges for rollback. Example: with [0, 32) and [100, 200) saved,
        // wanted [0, 150) gives the single gap [32, 100).
        qint64 at = lo;
        for (const auto& [a, b] : f.saved) {
            if (b <= at)
                continue;
            if (a >= hi)
                break;
            if (a > at)
                gaps.push_back({at, a});
            at = std::max(at, b);
            if (at >= hi)
                break;
        }
        if (at < hi)
            gaps.push_back({at, hi});
        for (const auto& [a, b] : gaps) {
            QByteArray bytes;
            if (!readAt(f.path, a, b - a, &bytes))
                throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1").arg(f.path));
            journal::putRange(*entries, quint32(index), a, bytes);
            f.ranges.append({a, bytes});
            f.saved.push_back({a, b});
        }
        // f.saved is kept sorted and merged, which the gap walk above needs: [0, 32), [32, 100),
        // [100, 200) merge into [0, 200).
        std::sort(f.saved.begin(), f.saved.end());
        std::vector<std::pair<qint64, qint64>> merged;
        for (const auto& r : f.saved) {
            if (!merged.empty() && r.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, r.second);
            else
                merged.push_back(r);
        }
        f.saved = std::move(merged);
    }
}

void TableTransaction::appendJournal(const QByteArray& entries)
{
    // Empty entries cost no write. Otherwise they are appended at the journal's current length and
    // synced.
    if (entries.isEmpty())
        return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        journalFailed(errno);
    int err = fileops::writeAt(fd_, entries.constData(), entries.size(), qint64(st.st_size));
    if (!err)
        err = fileops::sync(fd_);
    if (err) {
        // What was written may be torn; the journal ends at its last whole entry.
        fileops::truncate(fd_, qint64(st.st_size));
        journalFailed(err);
    }
}

void TableTransaction::enlist(DbfFile* file)
{
    // Joined changes forward to the outer one, and a file already bound to this change needs
    // nothing. A file new to the change gets an entry and its header and end-of-data ranges,
    // journaled before setTransaction binds it. The file must be owned by a shared_ptr, as
    // shared_from_this requires.
    if (joined_) {
        outer_->enlist(file);
        return;
    }
    if (file->transaction() == this)
        return;
    int i = fileIndex(file->path());
    QByteArray entries;
    if (i < 0) {
        const std::shared_ptr<DbfFile> img = file->shared_from_this();
        i = addEntry(file->path(), img);
        const File& f = files_[size_t(i)];
        journal::putFile(entries, quint32(i), f.existed, f.size, f.mode, f.name);
        const qint64 dataEnd = file->headerLength() + qint64(file->physicalCount()) * file->recordLength();
        saveRanges(i, {{0, 32}, {dataEnd, f.size}}, &entries);
    } else if (!files_[size_t(i)].image) {
        files_[size_t(i)].image = file->shared_from_this();
    }
    appendJournal(entries);
    file->setTransaction(this, i);
}

void TableTransaction::protect(int index, qint64 offset, qint64 length)
{
    if (joined_) {
        outer_->protect(index, offset, length);
        return;
    }
    File& f = files_[size_t(index)];
    // A dirty entry is synced in commit. writeFile and removeFile call this before they touch the
    // file.
    f.dirty = true;
    QByteArray entries;
    saveRanges(index, {{offset, offset + length}}, &entries);
    appendJournal(entries);
}

void TableTransaction::protectRecords(TTable* table, const QList<int>& recnos)
{
    // Before begin() the numbers are only queued and the table is added, so begin() checks it and
    // saves the records in its first write.
    if (!begun_) {
        add(table);
        early_.push_back({table, recnos});
        return;
    }
    if (joined_) {
        outer_->protectRecords(table, recnos);
        return;
    }
    const std::shared_ptr<DbfFile> img = DbfFile::open(table->openPath());
    enlist(img.get());
    const int i = fileIndex(img->path());
    std::vector<std::pair<qint64, qint64>> wanted;
    for (int r : recnos) {
        const qint64 at = img->headerLength() + qint64(r - 1) * img->recordLength();
        wanted.push_back({at, at + img->recordLength()});
    }
    std::sort(wanted.begin(), wanted.end());
    QByteArray entries;
    saveRanges(i, wanted, &entries);
    appendJournal(entries);
}

void TableTransaction::writeFile(const QString& path, const QByteArray& bytes)
{
    if (joined_) {
        outer_->writeFile(path, bytes);
        return;
    }
    const QString abs = QFileInfo(path).absoluteFilePath();
    int i = fileIndex(abs);
    // Only a file that is an entry of the change may be written. All of its old content is saved
    // first. Example: old 500 bytes, new 300 bytes: bytes [0, 500) are journaled, 300 are written,
    // and the file is cut to 300.
    if (i < 0)
        throw DbfError(QStringLiteral("Bestand hoort niet bij de wijziging: %1").arg(abs));
    File& f = files_[size_t(i)];
    // The old content first, as far as the new one or the cut covers it: all of it.
    protect(i, 0, f.size);
    int fd = -1;
    // A missing file is created, with its saved mode when it existed before the change and 0644
    // otherwise.
    int err = fileops::openForWrite(abs, !QFileInfo::exists(abs), int(f.existed ? f.mode : 0644), &fd);
    if (!err) {
        err = fileops::writeAt(fd, bytes.constData(), bytes.size(), 0);
        struct stat st {};
        if (!err && ::fstat(fd, &st) == 0 && qint64(st.st_size) != bytes.size())
            err = fileops::truncate(fd, bytes.size());
        ::close(fd);
    }
    if (err)
        throw DbfError(QStringLiteral("Bestand kan niet worden geschreven: %1 (%2)").arg(abs, errText(err)));
}

void TableTransaction::removeFile(const QString& path)
{
    if (joined_) {
        outer_->removeFile(path);
        return;
    }
    const QString abs = QFileInfo(path).absoluteFilePath();
    const int i = fileIndex(abs);
    if (i < 0)
        throw DbfError(QStringLiteral("Bestand hoort niet bij de wijziging: %1").arg(abs));
    // A file that is already gone is left alone. Otherwise all of its content is saved before it
    // is removed, so rollback can write it back.
    if (!QFileInfo::exists(abs))
        return;
    protect(i, 0, files_[size_t(i)].size);
    if (const int err = fileops::remove(abs))
        throw DbfError(QStringLiteral("Bestand kan niet worden verwijderd: %1 (%2)").arg(abs, errText(err)));
}

void TableTransaction::commit()
{
    if (!begun_)
        return;
    // A joined change only stops; the outer change syncs and ends the journal.
    if (joined_) {
        begun_ = false;
        return;
    }
    // A failed joined part makes the outer commit throw without rolling back; run() or the
    // destructor then rolls back.
    if (!doomed_.isEmpty())
        throw DbfError(doomed_);
    int err = 0;
    QString failed;
    // The folder's entries need a flush of their own only when the change created or removed a
    // file; a file that was only written keeps its entry.
    bool entriesChanged = false;
    for (File& f : files_) {
        // Only dirty files that still exist are synced. A file that was created or removed marks
        // the folder's entries as changed.
        const bool exists = QFileInfo::exists(f.path);
        entriesChanged = entriesChanged || exists != f.existed;
        if (!f.dirty || !exists)
            continue;
        int fd = -1;
        err = fileops::openForWrite(f.path, false, 0, &fd);
        if (!err) {
            err = fileops::sync(fd);
            ::close(fd);
        }
        if (err) {
            failed = f.path;
            break;
        }
    }
    if (!err && entriesChanged)
        err = fileops::syncFolder(folder_);
    // On failure every file is rolled back, and the error names the first file that failed, or
    // else the folder.
    if (err) {
        const QString text = QStringLiteral("Tabel kan niet worden weggeschreven: %1 (%2)")
                                 .arg(failed.isEmpty() ? folder_ : failed, errText(err));
        rollback();
        throw DbfError(text);
    }
    // The change stands from here.
    ::close(fd_);
    fd_ = -1;
    // Until the removal of the journal is synced, a crash leads the next recovery to roll the
    // change back.
    fileops::remove(journal_);
    fileops::syncFolder(folder_);
    finish();
}

void TableTransaction::finish()
{
    // Images still bound to this change are unbound, and g_current is cleared when it is this
    // change.
    for (File& f : files_)
        if (f.image && f.image->transaction() == this)
            f.image->setTransaction(nullptr, -1);
    if (g_current == this)
        g_current = nullptr;
    begun_ = false;
}

void TableTransaction::rollback()
{
    if (!begun_)
        return;
    // A joined change marks the outer change as failed, keeping the first message there, and
    // restores nothing itself.
    if (joined_) {
        // Part of the outer change failed: the outer change cannot stand either.
        if (outer_ && outer_->doomed_.isEmpty())
            outer_->doomed_ = QStringLiteral("Een deel van de wijziging kon niet worden geschreven.");
        begun_ = false;
        return;
    }
    // The restore list is copied from files_ before finish() unbinds the images.
    QList<journal::FileEntry> restore;
    for (const File& f : files_) {
        journal::FileEntry r;
        r.name = f.name;
        r.existed = f.existed;
        r.size = f.size;
        r.mode = f.mode;
        for (const Range& g : f.ranges)
            r.ranges.append({g.offset, g.bytes});
        restore.append(r);
    }
    // The files are detached from the change first: putting them back is no part of it.
    std::vector<std::pair<std::shared_ptr<DbfFile>, QList<QPair<qint64, qint64>>>> images;
    for (File& f : files_) {
        if (!f.image)
            continue;
        QList<QPair<qint64, qint64>> saved;
        for (const auto& [a, b] : f.saved)
            saved.append({a, b});
        images.push_back({f.image, saved});
    }
    finish();
    const FolderHandle dir(folder_);
    const QString failure = dir.fd < 0 ? QStringLiteral("%1 (%2)").arg(folder_, errText(errno))
                                       : restoreAll(dir.fd, folder_, restore);
    // Open images reload the saved ranges, so components see the restored bytes.
    for (const auto& [img, saved] : images)
        img->reloadAfterRestore(saved);
    ::close(fd_);
    fd_ = -1;
    // When restoring fails, the journal stays, and recover() tries again the next time the project
    // opens.
    if (!failure.isEmpty())
        throw DbfError(QStringLiteral("De tabellen konden niet worden teruggezet: %1\n"
                                      "Dit gebeurt bij het volgende openen van het project.")
                           .arg(failure));
    fileops::remove(journal_);
    fileops::syncFolder(folder_);
}

QString TableTransaction::runAsOne(const QList<TTable*>& tables, const std::function<void(TableTransaction&)>& work)
{
    // Null and inactive tables are skipped. With no active table, work runs without a journal and
    // a DbfError comes back as its message.
    TableTransaction change;
    for (TTable* t : tables)
        if (t && t->Active())
            change.add(t);
    if (change.tables_.isEmpty()) {
        try {
            work(change);
        } catch (const DbfError& e) {
            return e.message();
        }
        return {};
    }
    return change.run(work);
}

QString TableTransaction::run(const std::function<void(TableTransaction&)>& work)
{
    // Returns an empty string on success, and the error's message otherwise. A failure inside a
    // joined change marks the outer one as failed. When rollback fails as well, both messages are
    // returned, joined by a newline.
    try {
        begin();
        work(*this);
        commit();
    } catch (const DbfError& e) {
        if (joined_ && outer_ && outer_->doomed_.isEmpty())
            outer_->doomed_ = e.message();
        try {
            rollback();
        } catch (const DbfError& again) {
            return e.message() + QLatin1Char('\n') + again.message();
        }
        return e.message();
    }
    return {};
}

bool TableTransaction::recover(const QString& folder, QString* problem)
{
    const FolderHandle dir(folder);
    if (dir.fd < 0)
        return false;
    // A first write that a crash cut off before it got the journal's name: nothing changed yet.
    if (kindAt(dir.fd, journal::tempJournalName()) >= 0)
        fileops::removeAt(dir.fd, journal::tempJournalName());
    const QString name = journalName();
    if (kindAt(dir.fd, name) < 0)
        return false;

    // Every entry is checked before anything is done: the journal is applied whole or not at all.
    QByteArray data;
    // The journal is refused unless it is a regular file within kMaxFileBytes, it parses against
    // the folder's spellings, and every name it lists is missing or a regular file.
    QString why = readFound(dir.fd, name, journal::kMaxFileBytes, &data);
    journal::Parsed parsed;
    if (why.isEmpty()) {
        parsed = journal::parse(data, folderSpellings(folder));
        why = parsed.refused;
    }
    // The raw bytes are released once parsed; the parsed entries hold all that restoring needs.
    data = QByteArray();
    if (why.isEmpty())
        for (const journal::FileEntry& e : parsed.files)
            if (kindAt(dir.fd, e.name) == 0) {
                why = notRegular(QStringLiteral("\"%1\"").arg(e.name));
                break;
            }
    // A refused journal is kept aside and reported, and the function returns true; no table is
    // touched.
    if (!why.isEmpty()) {
        const QString aside = keepAside(dir.fd, name);
        fileops::syncFolder(folder);
        const QString text = refusalText(QStringLiteral("Het journaal van een onderbroken wijziging"), folder, name,
                                         why, aside);
        qWarning("%s", qPrintable(text));
        if (problem)
            *problem = text;
        return true;
    }

    const QString failure = restoreAll(dir.fd, folder, parsed.files);
    if (!failure.isEmpty()) {
        const QString text = QStringLiteral("De tabellen konden niet worden teruggezet: %1\n"
                                            "Dit gebeurt bij het volgende openen van het project.")
                                 .arg(failure);
        qWarning("%s", qPrintable(text));
        if (problem)
            *problem = text;
        return true;   // the journal stays for a next try
    }
    // Each restored file that a component has open is reloaded over the ranges written back, and
    // only then is the journal removed and the folder synced.
    for (const journal::FileEntry& r : parsed.files) {
        QList<QPair<qint64, qint64>> ranges;
        for (const auto& [offset, bytes] : r.ranges)
            ranges.append({offset, offset + bytes.size()});
        DbfFile::reloadIfOpen(QDir(folder).filePath(r.name), ranges);
    }
    fileops::removeAt(dir.fd, name);
    fileops::syncFolder(folder);
    return true;
}

QString TableTransaction::refusalMessage(const QString& what, const QString& folder, const QString& name,
                                         const QString& why, const QString& aside)
{
    return refusalText(what, folder, name, why, aside);
}

QString TableTransaction::keepAsideIn(const QString& folder, const QString& name)
{
    // Returns empty when the folder cannot be opened; the file then stays under its own name.
    const FolderHandle dir(folder);
    return dir.fd < 0 ? QString() : keepAside(dir.fd, name);
}

} // namespace vtl
