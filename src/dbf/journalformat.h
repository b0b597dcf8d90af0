// The bytes of a change's journal and of the list of pending renames of earlier versions, and the
// checks every entry passes before recovery acts on it.
//
// A journal lies in the folder of the files it describes and names them by plain file name, so a
// project folder copied or moved elsewhere is recovered in its new place. A project folder comes
// from elsewhere (a colleague, a USB stick, a backup): a journal or list found in it is checked
// whole before anything is done, and one that names anything but a file directly in its own folder,
// that is cut short or that claims absurd sizes is refused as a whole, never half applied.
//
// Journal: the magic "VTLJRNL2", then entries: a type byte, the payload's length (u32 LE), the
// payload and a checksum (FNV-1a 64 over type, length and payload). The checksum finds the torn
// last entry of a write that a crash cut off; the entries before it stand. Entry 'F': file index
// (u32), existed (0 or 1), size (i64), permissions (u32), name. Entry 'R': file index (u32),
// offset (i64), the saved bytes. Journals of earlier versions ("VTLJRNL1") named files by absolute
// path; such a path is taken as the plain name only when it names a file directly in the
// journal's own folder.
//
// Parsing touches no file: it takes the bytes and the folder's spellings and returns either the
// checked entries or the reason for the refusal.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vtl::journal {

// Past this a size, an offset or a whole journal is not a table of this program.
constexpr qint64 kMaxFileBytes = qint64(1) << 31;
// A list of pending renames holds a line per table.
constexpr qint64 kMaxListBytes = qint64(1) << 20;

struct FileEntry {
    QString name;                 // a plain name in the journal's folder
    bool existed = false;
    qint64 size = 0;
    unsigned mode = 0644;
    QList<QPair<qint64, QByteArray>> ranges;   // saved bytes, each within [0, size)
};

struct Parsed {
    QList<FileEntry> files;
    QString refused;              // why the journal is not applied (Dutch), empty when sound
    bool ok() const { return refused.isEmpty(); }
};

// `folders`: the spellings of the folder that holds the journal (its absolute path, and its
// canonical path when that differs), for journals of earlier versions.
Parsed parse(const QByteArray& data, const QStringList& folders);

struct Rename {
    QString copy;                 // plain names in the list's folder
    QString target;
};
struct ParsedList {
    QList<Rename> renames;
    QString refused;
    bool ok() const { return refused.isEmpty(); }
};
// Lines "copy<TAB>target", by plain name or (earlier versions) by absolute path in the folder.
ParsedList parseList(const QByteArray& data, const QStringList& folders);

// Empty when `name` is a plain file name recovery may act on, else the reason (Dutch).
QString plainNameRefusal(const QString& name);
// The plain name an entry names: the entry itself when plain; with `absoluteAllowed`, the last
// part of an absolute path whose folder is one of `folders`. Empty when it names anything else.
QString nameInFolder(const QString& entry, const QStringList& folders, bool absoluteAllowed);

// Writing.
QByteArray magic();
void putFile(QByteArray& out, quint32 index, bool existed, qint64 size, unsigned mode, const QString& name);
void putRange(QByteArray& out, quint32 index, qint64 offset, const QByteArray& bytes);
// An entry of any type (for tests of the parser).
void putEntry(QByteArray& out, char type, const QByteArray& payload);

// Names of the journal, its temporary first write and the list.
QString journalName();
QString listName();
QString tempJournalName();

} // namespace vtl::journal
