#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <climits>
#include <unistd.h>
#endif

namespace vtl {

namespace {

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

inline bool isSep(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype lastSep(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSep(path.at(i)))
            return i;
    return -1;
}

// The entry of `dir` whose name equals `name` without regard to case; the exact spelling wins,
// then the first in sorted order, so the choice does not depend on the file system's order.
QString matchEntry(const QString& dir, const QString& name)
{
    const QString base = dir.isEmpty() ? QStringLiteral(".") : dir;
    if (QFileInfo::exists(base + u'/' + name))
        return name;
    const QStringList entries =
        QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

} // namespace

QString toNative(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString resolveCase(const QString& path)
{
    const QString native = toNative(path);
    if (native.isEmpty() || QFileInfo::exists(native))
        return native;

    // Walk from the start; the existing prefix gets the spelling on disk, the first component that
    // does not exist and everything after it stay as given (so a new file lands in the folder
    // that exists in another case).
    QStringList parts = native.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty() || part == u"." || part == u"..")
            continue;
        QString dir = parts.mid(0, i).join(u'/');
        if (dir.isEmpty() && i > 0)
            dir = QStringLiteral("/");
        const QString m = matchEntry(dir, part);
        if (m.isEmpty())
            break;
        parts[i] = m;
    }
    return parts.join(u'/');
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(resolveCase(path));
    return fi.exists() && !fi.isDir();
}

bool dirExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(resolveCase(path)).isDir();
}

bool makeDir(const QString& path)
{
    QString p = toNative(path);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    if (p.isEmpty())
        return false;
    if (dirExists(p))
        return true;
    // The parent must exist (one level only); its spelling on disk is used.
    const qsizetype cut = p.lastIndexOf(u'/');
    QString target = p;
    if (cut >= 0) {
        const QString parent = cut == 0 ? QStringLiteral("/") : p.left(cut);
        const QString realParent = resolveCase(parent);
        if (!QFileInfo(realParent).isDir())
            return false;
        target = (realParent.endsWith(u'/') ? realParent : realParent + u'/') + p.mid(cut + 1);
    }
    QDir().mkdir(target);
    return QFileInfo(target).isDir();
}

QString folderOf(const QString& path)
{
    const qsizetype i = lastSep(path);
    return i < 0 ? QString() : path.left(i + 1);
}

QString fileNameOf(const QString& path)
{
    return path.mid(lastSep(path) + 1);
}

QString withTrailingSep(const QString& folder)
{
    if (folder.isEmpty() || isSep(folder.back()))
        return folder;
    return folder + kSep;
}

namespace {

// The text a symbolic link holds, as it holds it (a relative target stays relative, so that it
// is followed component by component, as the file system does, and not cleaned by text).
QString linkText(const QString& link)
{
#ifdef Q_OS_UNIX
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buf, PATH_MAX);
    if (n < 0)
        return {};
    return QFile::decodeName(QByteArray(buf, qsizetype(n)));
#else
    return QFileInfo(link).symLinkTarget();
#endif
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString parentOf(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut <= 0 ? QStringLiteral("/") : path.left(cut);
}

} // namespace

QString realLocation(const QString& path)
{
    QString start = resolveCase(path);
    if (start.isEmpty())
        return {};
    if (QDir::isRelativePath(start))
        start = joined(QDir::currentPath(), start);
#ifndef Q_OS_UNIX
    start = QDir::fromNativeSeparators(start);
#endif
    // Walk the components; `done` is always a real folder or file (no link in it), so a ".."
    // after it is its real parent. Once a component does not exist, the rest is text.
    QStringList pending = start.split(u'/');
    QString done = start.startsWith(u'/') ? QStringLiteral("/") : pending.takeFirst() + u'/';
    if (start.startsWith(u'/'))
        pending.removeFirst();
    bool missing = false;
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            done = parentOf(done);
            continue;
        }
        const QString next = joined(done, part);
        if (!missing) {
            const QFileInfo fi(next);
            if (fi.isSymLink()) {
                if (++links > 40)
                    return {};
                const QString target = linkText(next);
                if (target.isEmpty())
                    return {};
                QStringList parts = QDir::fromNativeSeparators(target).split(u'/');
                if (QDir::isAbsolutePath(target)) {
                    done = QStringLiteral("/");
                    if (parts.first().isEmpty())
                        parts.removeFirst();
                }
                pending = parts + pending;
                continue;
            }
            if (!fi.exists())
                missing = true;
        }
        done = next;
    }
    return done;
}

bool isInsideFolder(const QString& folder, const QString& path)
{
    const QString f = realLocation(folder);
    const QString p = realLocation(path);
    if (f.isEmpty() || p.isEmpty())
        return false;
    const QString prefix = f.endsWith(u'/') ? f : f + u'/';
    return p.size() > prefix.size() && p.startsWith(prefix);
}

bool staysInOwnFolder(const QString& path)
{
    // "Schermen/" names the folder link itself, not what it points at.
    QString resolved = resolveCase(path);
    while (resolved.size() > 1 && resolved.endsWith(u'/'))
        resolved.chop(1);
    if (resolved.isEmpty())
        return false;
    const QFileInfo fi(resolved);
    if (!fi.isSymLink())
        return true;
    return isInsideFolder(fi.absolutePath(), resolved);
}

bool setCurrentDir(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDir::setCurrent(resolveCase(path));
}

QString currentDir()
{
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder.isEmpty() ? QString() : withTrailingSep(toNative(folder));
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    if (QCoreApplication::instance())
        return withTrailingSep(QCoreApplication::applicationDirPath());
    return withTrailingSep(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

} // namespace vtl
