/*
 * Encodes and decodes a table folder's change journal and its rename list. The journal is an
 * 8-byte magic followed by framed entries: a file entry gives an index, whether the file existed,
 * its size, its mode and its name, and range entries hold saved bytes of such a file at an offset.
 * parse walks the frames, stops quietly at a torn or mismatching tail, and refuses the whole
 * journal on any whole entry that is impossible. parseList reads tab-separated copy and target
 * names, one pair a line.
 */
#include "dbf/journalformat.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cstring>

namespace vtl::journal {

namespace {

// Journals in the format with the second magic may name files by absolute path; those with the
// first may not.
const char kMagic[8] = {'V', 'T', 'L', 'J', 'R', 'N', 'L', '2'};
const char kOldMagic[8] = {'V', 'T', 'L', 'J', 'R', 'N', 'L', '1'};
constexpr char kEntryFile = 'F';
constexpr char kEntryRange = 'R';
// Each payload is wrapped in 13 bytes: one type byte, a 4-byte length before it and an 8-byte
// checksum after it.
constexpr qsizetype kFrame = 1 + 4 + 8;   // type, length, checksum
constexpr int kMaxName = 255;

// The 64-bit FNV-1a hash of the bytes.
quint64 fnv1a(const char* p, qsizetype n)
{
    quint64 h = 1469598103934665603ULL;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= quint8(p[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

// Numbers are written little-endian, byte 0 lowest; getLE reads back the n bytes the same way.
void putU32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void putI64(QByteArray& b, qint64 v)
{
    for (int i = 0; i < 8; ++i)
        b.append(char((quint64(v) >> (8 * i)) & 0xFF));
}

quint64 getLE(const char* p, int n)
{
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v |= quint64(quint8(p[i])) << (8 * i);
    return v;
}

// Non-printing characters become "?" and texts over 200 characters are cut to 200 plus "...".
QString quoted(const QString& s)
{
    // Shown in a message: control characters would garble it.
    QString out;
    for (const QChar c : s)
        out += c.isPrint() || c == QLatin1Char(' ') ? QString(c) : QStringLiteral("?");
    if (out.size() > 200)
        out = out.left(200) + QStringLiteral("...");
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString notInFolder(const QString& entry)
{
    return QStringLiteral("de regel %1 noemt geen bestand in de map zelf").arg(quoted(entry));
}

bool isReserved(const QString& name)
{
    return name == journalName() || name == listName() || name == tempJournalName();
}

} // namespace

QString journalName()
{
    return QStringLiteral("vtl_wijz.jnl");
}

QString listName()
{
    return QStringLiteral("vtl_wijz.lst");
}

QString tempJournalName()
{
    return QStringLiteral("vtl_wijz.jnl.tmp");
}

QByteArray magic()
{
    return QByteArray(kMagic, 8);
}

// The checksum covers the type, the length and the payload: a 20-byte payload adds 1 + 4 + 20 + 8
// = 33 bytes to out.
void putEntry(QByteArray& out, char type, const QByteArray& payload)
{
    const qsizetype start = out.size();
    out.append(type);
    putU32(out, quint32(payload.size()));
    out.append(payload);
    putI64(out, qint64(fnv1a(out.constData() + start, out.size() - start)));
}

// Payload: index (4 bytes), existed (1), size (8), mode (4), then the encoded name, so the name
// starts at byte 17, which parse checks for.
void putFile(QByteArray& out, quint32 index, bool existed, qint64 size, unsigned mode, const QString& name)
{
    QByteArray p;
    putU32(p, index);
    p.append(char(existed ? 1 : 0));
    putI64(p, size);
    putU32(p, mode);
    p.append(QFile::encodeName(name));
    putEntry(out, kEntryFile, p);
}

// Payload: index (4 bytes) and offset (8) before the saved bytes, the 12 bytes parse checks for.
void putRange(QByteArray& out, quint32 index, qint64 offset, const QByteArray& bytes)
{
    QByteArray p;
    p.reserve(12 + bytes.size());
    putU32(p, index);
    putI64(p, offset);
    p.append(bytes);
    putEntry(out, kEntryRange, p);
}

// Empty when the name is a plain name in the folder: not empty, not "." or "..", no slash,
// backslash or NUL, at most kMaxName encoded bytes, and not one of the journal's own names; else
// the refusal text.
QString plainNameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("een regel noemt geen naam");
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QChar(0)) || QFile::encodeName(name).size() > kMaxName)
        return notInFolder(name);
    if (isReserved(name))
        return QStringLiteral("de regel %1 noemt het journaal zelf").arg(quoted(name));
    return {};
}

// A plain name is returned as it stands. Otherwise, and only when allowed, an absolute path whose
// parts hold no empty, "." or ".." part and whose folder equals one of `folders` after cleanPath
// gives its last part: "/data/t/a.dbf" with "/data/t/" among the folders gives "a.dbf". Empty
// means refused.
QString nameInFolder(const QString& entry, const QStringList& folders, bool absoluteAllowed)
{
    if (plainNameRefusal(entry).isEmpty())
        return entry;
    if (!absoluteAllowed || !entry.startsWith(QLatin1Char('/')) || entry.contains(QChar(0)) ||
        entry.contains(QLatin1Char('\\')))
        return {};
    // Only a path written out plainly: no ".", ".." or empty parts, no trailing separator.
    const QStringList parts = entry.mid(1).split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return {};
    const qsizetype cut = entry.lastIndexOf(QLatin1Char('/'));
    // A file at the root, "/a.dbf", has the folder "/".
    const QString folder = cut == 0 ? QStringLiteral("/") : entry.left(cut);
    const QString name = entry.mid(cut + 1);
    if (!plainNameRefusal(name).isEmpty())
        return {};
    for (const QString& f : folders) {
        if (f.isEmpty())
            continue;
        const QString clean = QDir::cleanPath(f);
        if (clean == folder)
            return name;
    }
    return {};
}

Parsed parse(const QByteArray& data, const QStringList& folders)
{
    Parsed out;
    // A refused result never keeps entries read before the refusal.
    auto refuse = [&out](const QString& why) {
        out.files.clear();
        out.refused = why;
        return out;
    };
    if (data.isEmpty())
        return refuse(QStringLiteral("het journaal is leeg"));
    if (data.size() < 8)
        return refuse(QStringLiteral("het journaal is afgebroken"));
    const bool old = data.startsWith(QByteArrayView(kOldMagic, 8));
    if (!old && !data.startsWith(QByteArrayView(kMagic, 8)))
        return refuse(QStringLiteral("het journaal heeft een onbekende vorm"));
    if (data.size() > kMaxFileBytes)
        return refuse(QStringLiteral("het journaal is te groot"));

    QHash<quint32, qsizetype> byIndex;
    QSet<QString> names;
    qsizetype at = 8;
    // Whole entries up to the end, or up to a torn last one (a write a crash cut off).
    while (data.size() - at >= kFrame) {
        const char type = data[at];
        const quint64 len = getLE(data.constData() + at + 1, 4);
        // A length reaching past the data means the last entry was cut off: the entries before it
        // are kept.
        if (len > quint64(data.size() - at - kFrame))
            break;
        const qsizetype n = qsizetype(len);
        // A checksum that does not match is taken as a torn last write too, not as a refusal.
        if (fnv1a(data.constData() + at, 5 + n) != getLE(data.constData() + at + 5 + n, 8))
            break;
        const char* p = data.constData() + at + 5;
        if (type == kEntryFile) {
            if (n < 17)
                return refuse(QStringLiteral("een bestandsregel is te kort"));
            FileEntry e;
            const quint32 index = quint32(getLE(p, 4));
            const quint8 existed = quint8(p[4]);
            e.existed = existed == 1;
            e.size = qint64(getLE(p + 5, 8));
            e.mode = unsigned(getLE(p + 13, 4));
            const QByteArray raw(p + 17, n - 17);
            const QString entry = QFile::decodeName(raw);
            // The name's bytes must hold no NUL and must encode back from their decoded text
            // unchanged.
            if (raw.contains('\0') || QFile::encodeName(entry) != raw)
                return refuse(notInFolder(entry));
            e.name = nameInFolder(entry, folders, old);
            if (e.name.isEmpty()) {
                const QString why = plainNameRefusal(entry);
                // In the newer format a plain name's own refusal text is given when there is one;
                // otherwise the generic not-in-folder text.
                return refuse(old || why.isEmpty() ? notInFolder(entry) : why);
            }
            if (existed > 1)
                return refuse(QStringLiteral("de regel voor %1 is onleesbaar").arg(quoted(e.name)));
            if (e.size < 0 || e.size > kMaxFileBytes)
                return refuse(QStringLiteral("de regel voor %1 noemt een onmogelijke grootte (%2 bytes)")
                                  .arg(quoted(e.name))
                                  .arg(e.size));
            if (e.mode > 07777)
                return refuse(QStringLiteral("de regel voor %1 noemt onmogelijke rechten").arg(quoted(e.name)));
            // Each index and each name may appear in one file entry only.
            if (byIndex.contains(index) || names.contains(e.name))
                return refuse(QStringLiteral("de regel voor %1 komt twee keer voor").arg(quoted(e.name)));
            // byIndex maps the index to the entry's place in out.files, so range entries find
            // their file.
            byIndex.insert(index, out.files.size());
            names.insert(e.name);
            out.files.append(e);
        } else if (type == kEntryRange) {
            if (n < 12)
                return refuse(QStringLiteral("een regel met opgeslagen bytes is te kort"));
            const quint32 index = quint32(getLE(p, 4));
            const qint64 offset = qint64(getLE(p + 4, 8));
            const qint64 length = n - 12;
            const auto it = byIndex.constFind(index);
            if (it == byIndex.constEnd())
                return refuse(QStringLiteral("opgeslagen bytes horen bij geen bestand (nummer %1)").arg(index));
            FileEntry& e = out.files[*it];
            // Saved bytes must lie within the recorded size of a file that existed: with size
            // 1000, offset 990 allows up to 10 bytes, and offset 1000 only an empty range.
            if (!e.existed || offset < 0 || offset > e.size || length > e.size - offset)
                return refuse(QStringLiteral("opgeslagen bytes van %1 vallen buiten het bestand (positie %2, %3 bytes)")
                                  .arg(quoted(e.name))
                                  .arg(offset)
                                  .arg(length));
            e.ranges.append({offset, QByteArray(p + 12, length)});
        } else {
            return refuse(QStringLiteral("het journaal bevat een onbekende regel"));
        }
        at += kFrame + n;
    }
    // A journal with no whole file entry, just the magic for instance, is refused.
    if (out.files.isEmpty())
        return refuse(QStringLiteral("het journaal is afgebroken (geen volledige regel)"));
    return out;
}

ParsedList parseList(const QByteArray& data, const QStringList& folders)
{
    ParsedList out;
    auto refuse = [&out](const QString& why) {
        out.renames.clear();
        out.refused = why;
        return out;
    };
    // Empty data gives an empty list with no refusal; blank lines are skipped and a trailing
    // carriage return is dropped.
    if (data.size() > kMaxListBytes)
        return refuse(QStringLiteral("de lijst is te groot"));
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        const QString text = QString::fromUtf8(line);
        // A line must hold exactly one tab.
        if (parts.size() != 2)
            return refuse(QStringLiteral("de regel %1 is onleesbaar").arg(quoted(text)));
        Rename r;
        const QString copy = QString::fromUtf8(parts[0]);
        const QString target = QString::fromUtf8(parts[1]);
        r.copy = nameInFolder(copy, folders, true);
        r.target = nameInFolder(target, folders, true);
        if (r.copy.isEmpty())
            return refuse(notInFolder(copy));
        if (r.target.isEmpty())
            return refuse(notInFolder(target));
        // A rename onto its own name is refused as unreadable.
        if (r.copy == r.target)
            return refuse(QStringLiteral("de regel %1 is onleesbaar").arg(quoted(text)));
        out.renames.append(r);
    }
    return out;
}

} // namespace vtl::journal
