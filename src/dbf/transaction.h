// Changing several tables and files all or nothing: a rollback journal beside the tables.
//
// begin() checks every table and file the change names (open, not read-only, folder writable,
// a regular file in the folder of the first table), stores pending edits, and writes the journal
// ("vtl_wijz.jnl" in that folder, see journalformat.h): for every file its plain name, size,
// permissions and whether it existed, and the header and end mark of every table, flushed to disk
// before anything changes. A change writes in that one folder only; a file elsewhere is refused. From then on every write the engine makes
// to one of those files (and to any other table written while the change is open: it joins the
// change at its first write) first saves the bytes it overwrites into the journal, flushed before
// the write. Appends need no saving: cutting the file back to its size undoes them.
//
// commit() flushes every changed file and then removes the journal: that removal is the moment
// the change stands. rollback() (also on an error, or when the object goes without commit) puts
// back the saved bytes and cuts every file to its old size. A journal found when a project opens
// is rolled back the same way (recover), so a crash, a kill or a power cut at any point leaves
// every file wholly as before or wholly as after, and leaves no journal, copy or temporary file.
//
// One change is open at a time; a change begun while another is open joins it (its commit and
// rollback are left to the outer change). A joined change that is rolled back makes the outer one
// fail: its commit then throws and nothing of either stands.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vtl {

class DbfFile;
class TTable;

class TableTransaction {
public:
    TableTransaction() = default;
    ~TableTransaction();   // rolls back a change that was begun and not committed
    TableTransaction(const TableTransaction&) = delete;
    TableTransaction& operator=(const TableTransaction&) = delete;

    // A table the change writes (its component must be open) and a plain file it creates,
    // replaces or removes. Before begin().
    void add(TTable* table);
    void addFile(const QString& path);
    void addImage(std::shared_ptr<DbfFile> image);   // a table by its shared image

    // What the change will write, known before it begins: records appended to a table, and
    // records overwritten (their old bytes go into the journal). begin() refuses the change, with
    // a message naming the table, when the file system lacks the room for them and the journal.
    // Before begin().
    void expectAppend(TTable* table, qint64 records);
    void expectRewrite(TTable* table, qint64 records);
    void expectBytes(const QString& path, qint64 appended, qint64 journaled);

    // Throws DbfError with a Dutch message naming the table, file or folder that cannot be
    // written, or the table there is no room for; nothing has changed then.
    void begin();
    bool active() const { return begun_; }

    // The bytes of records (1-based) of an added table saved at once, before they are written
    // (one flush for all of them instead of one per record). Named before begin(), they go into
    // the journal's first write.
    void protectRecords(TTable* table, const QList<int>& recnos);

    // Plain files of the change: written whole in place (created when missing), or removed.
    void writeFile(const QString& path, const QByteArray& bytes);
    void removeFile(const QString& path);

    // Throws DbfError when a changed file cannot be flushed; the change is then rolled back.
    void commit();
    // Puts every file back; a failure is reported by a DbfError and the journal stays for the next
    // opening of the project.
    void rollback();

    // Begins this change as it was set up (tables, files, expected bytes), runs `work` and
    // commits; on a DbfError everything is rolled back. The refusal or failure text when it did
    // not stand (the rollback's own failure on a line of its own), else an empty text.
    QString run(const std::function<void(TableTransaction&)>& work);

    // Runs `work` as one change over `tables` (the open ones) and every other table it writes,
    // which joins at its first write: all it writes stands, or none of it. The refusal or failure
    // text when it did not stand (every table then as before), else an empty text. Without an
    // open table the work runs as it is.
    static QString runAsOne(const QList<TTable*>& tables, const std::function<void(TableTransaction&)>& work);

    // The change that writes are joined to now, or nullptr.
    static TableTransaction* current();
    // Rolls back a journal left in `folder`; true when there was one. A journal that names
    // anything but a regular file directly in `folder` (by plain name), that is cut short or that
    // claims absurd sizes is not applied at all: it is kept aside as "<name>.geweigerd" and
    // `problem` gets a Dutch message naming it and the entry refused. A journal that could not be
    // rolled back stays for the next opening, with the failure in `problem`.
    static bool recover(const QString& folder, QString* problem = nullptr);
    static QString journalName();

    // Internal: the refusal of a file found in a folder (a journal or a list), and keeping it
    // aside under a name that says so (empty when it could not be moved).
    static QString refusalMessage(const QString& what, const QString& folder, const QString& name,
                                  const QString& why, const QString& aside);
    static QString keepAsideIn(const QString& folder, const QString& name);

    // Internal: the table engine's hooks before it changes a file.
    void enlist(DbfFile* file);
    void protect(int fileIndex, qint64 offset, qint64 length);

private:
    struct Range {
        qint64 offset;
        QByteArray bytes;
    };
    struct File {
        QString path;
        QString name;                       // the plain name in the change's folder
        bool existed = false;
        qint64 size = 0;
        unsigned mode = 0644;
        bool dirty = false;
        std::shared_ptr<DbfFile> image;     // a table's shared image, when it is one
        std::vector<std::pair<qint64, qint64>> saved;   // byte ranges saved, sorted, merged
        QList<Range> ranges;
    };
    int fileIndex(const QString& path);
    static QString outsideRefusal(const QString& path, const QString& folder);
    void checkAllIn(const QString& folder) const;   // throws DbfError naming a file outside it
    int addEntry(const QString& path, const std::shared_ptr<DbfFile>& image);
    void saveRanges(int index, const std::vector<std::pair<qint64, qint64>>& wanted, QByteArray* entries);
    void appendJournal(const QByteArray& entries);
    void finish();
    [[noreturn]] void journalFailed(int err);
    void checkRoom(const QString& folder, qint64 journalBytes) const;

    QList<TTable*> tables_;
    std::vector<std::shared_ptr<DbfFile>> images_;
    QStringList plain_;
    struct Expected {
        QString path;
        qint64 appended = 0;
        qint64 journaled = 0;
    };
    std::vector<Expected> expected_;
    std::vector<std::pair<TTable*, QList<int>>> early_;   // records named before begin()
    std::vector<File> files_;
    QString journal_;
    QString folder_;
    int fd_ = -1;
    bool begun_ = false;
    bool joined_ = false;        // begun inside another change
    TableTransaction* outer_ = nullptr;
    QString doomed_;             // why a change joined to this one failed: this one cannot stand
};

} // namespace vtl
