#include "platform/inifile.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include "platform/ui.h"

#include <algorithm>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cctype>

namespace vtl {

namespace {

// The file as lines, without their line ends. A UTF-8 byte order mark makes the rest UTF-8;
// otherwise the bytes are Windows-1252. CR LF, LF and a lone CR all end a line.
struct Loaded {
    QStringList lines;
    bool exists = false;     // something of that name is there
    bool readable = true;    // false: it is there but could not be read (never written over)
    bool utf8 = false;       // read as UTF-8 after a byte order mark; written back so
};

QSet<QString>& reportedPaths()
{
    static QSet<QString> paths;
    return paths;
}

// An INI file that is there but cannot be read: reported once (per file, per run) in Dutch.
void reportUnreadable(const QString& path, const QString& reason)
{
    if (reportedPaths().contains(path))
        return;
    reportedPaths().insert(path);   // before the message box, which may run timers that read it
    const QString text = QStringLiteral("Het instellingenbestand %1 kan niet worden gelezen (%2). "
                             "De instellingen erin worden niet gebruikt en het bestand wordt niet "
                             "overschreven.").arg(toNative(path), reason);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(text));   // no windows (a tool): the log only
        return;
    }
    ui::error(text);
}

Loaded readLines(const QString& path)
{
    Loaded out;
    const QString resolved = resolveCase(path);
    const QFileInfo fi(resolved);
    if (!fi.exists() && !fi.isSymLink())
        return out;
    out.exists = true;
    QFile f(resolved);
    QByteArray data;
    QString reason;
    if (fi.isDir()) {
        reason = QStringLiteral("het is een map");
    } else if (fi.exists() && !fi.isFile()) {
        // A device or a pipe (a link a copied project brought along): reading it might never end.
        reason = QStringLiteral("het is geen gewoon bestand");
    } else if (!f.open(QIODevice::ReadOnly)) {
        if (f.error() == QFileDevice::OpenError && !QFileInfo::exists(resolved))
            return Loaded{};   // gone (a dangling link or removed meanwhile): as missing
        reason = f.errorString();
    } else {
        data = f.readAll();
        if (f.error() != QFileDevice::NoError)
            reason = f.errorString();
    }
    if (!reason.isEmpty()) {
        out.readable = false;
        reportUnreadable(resolved, reason);
        return out;
    }
    reportedPaths().remove(resolved);
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        out.utf8 = true;
        text = QString::fromUtf8(data.constData() + 3, data.size() - 3);
    } else {
        text = fromCp1252(data);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    out.lines = text.split(u'\n');
    if (!out.lines.isEmpty() && out.lines.last().isEmpty())
        out.lines.removeLast();  // the line end of the last line
    return out;
}

// Written in the encoding the file came in: UTF-8 with its mark, or Windows-1252.
bool writeLines(const QString& path, const QStringList& lines, bool utf8)
{
    QByteArray data;
    if (utf8)
        data = "\xEF\xBB\xBF";
    for (const QString& l : lines) {
        data += utf8 ? l.toUtf8() : toCp1252(l);
        data += "\r\n";
    }
    // A link out of its folder (a project's ProjSett.ini pointing at someone's file elsewhere) is
    // never written: saving would replace the file it points at.
    if (!staysInOwnFolder(path))
        return false;
    // A temporary file beside the target, renamed over it: the file is never left half written.
    QSaveFile f(resolveCase(path));
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// "[name]" (blanks around allowed); the name without brackets and blanks, or a null text.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    const QString name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    return name.trimmed().isNull() ? QStringLiteral("") : name.trimmed();
}

bool isSection(const QString& line) { return line.trimmed().startsWith(u'['); }

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(u';');
}

// "key=value": the key (trimmed) or a null text for lines that are no key.
QString keyOf(const QString& line)
{
    if (isComment(line) || isSection(line))
        return {};
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {};
    const QString k = line.left(eq).trimmed();
    return k.isEmpty() ? QString() : k;
}

QString valueOf(const QString& line)
{
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A line break inside a name or value would split it into lines of their own (a forged key);
// it becomes a blank instead.
QString oneLine(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// The range of the first section with this name: the header line and the line after its last
// line (the next header or the end). -1 when missing.
struct Range { qsizetype header = -1; qsizetype end = -1; };

Range findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isSection(lines[i]) || !same(sectionName(lines[i]), section.trimmed()))
            continue;
        qsizetype e = i + 1;
        while (e < lines.size() && !isSection(lines[e]))
            ++e;
        return {i, e};
    }
    return {};
}

qsizetype findKey(const QStringList& lines, const Range& r, const QString& key)
{
    if (r.header < 0)
        return -1;
    const QString k = key.trimmed();
    for (qsizetype i = r.header + 1; i < r.end; ++i)
        if (same(keyOf(lines[i]), k))
            return i;
    return -1;
}

// Whole-number text as TIniFile.ReadInteger accepts it (StrToIntDef): optional sign, decimal
// digits or hexadecimal after "$" or "0x"; anything else, or a number past 32 bits, is no number.
bool parseInteger(const QString& text, int* out)
{
    QString t = text;
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return false;
    qint64 v = 0;
    for (QChar c : t) {
        const int d = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0'
                      : (base == 16 && c.unicode() < 0x80 && std::isxdigit(c.unicode()))
                          ? (std::tolower(c.unicode()) - 'a' + 10)
                          : -1;
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (base == 10) {
        if (negative ? v > 0x80000000LL : v > 0x7FFFFFFFLL)
            return false;
        *out = int(negative ? -v : v);
    } else {
        // Hexadecimal covers the 32 bits, as Delphi reads "$FFFFFFFF" as -1.
        const int bits = int(quint32(v));
        *out = negative ? -bits : bits;
    }
    return true;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path) {}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const QStringList lines = readLines(path_).lines;
    const qsizetype i = findKey(lines, findSection(lines, section), key);
    return i < 0 ? def : valueOf(lines[i]);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    int v = 0;
    return parseInteger(readString(section, key), &v) ? v : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def, int lo, int hi) const
{
    return std::clamp(readInteger(section, key, def), lo, hi);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString s = oneLine(section).trimmed();
    const QString k = oneLine(key).trimmed();
    if (s.isEmpty() || k.isEmpty())
        return false;
    const QString line = k + u'=' + oneLine(value);
    Loaded file = readLines(path_);
    if (!file.readable)
        return false;
    QStringList& lines = file.lines;
    const Range r = findSection(lines, s);
    if (r.header < 0) {
        lines << (u'[' + s + u']') << line;
    } else if (const qsizetype i = findKey(lines, r, k); i >= 0) {
        // The key keeps its place and its spelling.
        lines[i] = keyOf(lines[i]) + u'=' + oneLine(value);
    } else {
        // After the section's last non-blank line, so blank lines between sections stay.
        qsizetype at = r.end;
        while (at > r.header + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    }
    return writeLines(path_, lines, file.utf8);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    const QStringList lines = readLines(path_).lines;
    return findSection(lines, section).header >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const QStringList lines = readLines(path_).lines;
    return findKey(lines, findSection(lines, section), key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString& l : readLines(path_).lines) {
        if (!isSection(l))
            continue;
        const QString n = sectionName(l);
        if (!out.contains(n, Qt::CaseInsensitive))
            out << n;
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    const QStringList lines = readLines(path_).lines;
    const Range r = findSection(lines, section);
    QStringList out;
    if (r.header < 0)
        return out;
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString k = keyOf(lines[i]);
        if (!k.isNull() && !out.contains(k, Qt::CaseInsensitive))
            out << k;
    }
    return out;
}

bool IniFile::eraseSection(const QString& section)
{
    Loaded file = readLines(path_);
    if (!file.exists)
        return true;
    if (!file.readable)
        return false;
    QStringList& lines = file.lines;
    bool changed = false;
    for (Range r = findSection(lines, section); r.header >= 0; r = findSection(lines, section)) {
        lines.erase(lines.begin() + r.header, lines.begin() + r.end);
        changed = true;
    }
    return !changed || writeLines(path_, lines, file.utf8);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    Loaded file = readLines(path_);
    if (!file.exists)
        return true;
    if (!file.readable)
        return false;
    QStringList& lines = file.lines;
    bool changed = false;
    for (qsizetype i = findKey(lines, findSection(lines, section), key); i >= 0;
         i = findKey(lines, findSection(lines, section), key)) {
        lines.removeAt(i);
        changed = true;
    }
    return !changed || writeLines(path_, lines, file.utf8);
}

} // namespace vtl
