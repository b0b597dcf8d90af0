/*
 * Copies a source folder tree into a target folder without overwriting anything there. The
 * top-level copyFolder first refuses bad folder pairs through checkFolders, then creates the
 * target and sums the source size for progress. It then hands the walk to a Copier.
 * Copier::copyFolder recurses folders first and asks freeName for a free name for each entry.
 * Copier::copyFile writes a hidden temporary file block by block, compares it with its source and
 * renames it into place. One Copier's byte count and Result are shared by every recursive call,
 * and the first failure or cancel stops the whole walk and stays in Result.
 */
#include "app/backup_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vtl::backup {

namespace {

// Block size of 1 MiB for both copying and comparing, so at most two blocks are held in memory at
// once, however large the file.
constexpr qint64 kBlock = 1 << 20;
// Hidden and system entries are copied. "." and ".." and symbolic links are left out, so a link is
// neither copied nor followed into.
const QDir::Filters kEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks;

// The absolute, cleaned path of a folder that may not exist yet: its existing part resolved.
QString realPath(const QString& path)
{
    QFileInfo fi(QDir::cleanPath(QDir(path).absolutePath()));
    QStringList tail;
    // Walks up to the nearest existing ancestor and collects the missing names. For "/data/new/a"
    // with only "/data" present, tail becomes ["new", "a"] and the result is the canonical "/data"
    // plus "/new/a". The last condition stops at a path that is its own parent.
    while (!fi.exists() && !fi.isRoot() && fi.absolutePath() != fi.absoluteFilePath()) {
        tail.prepend(fi.fileName());
        fi = QFileInfo(fi.absolutePath());
    }
    // Only the existing part can be made canonical, which resolves links in it. When no ancestor
    // exists at all, the absolute path is kept as it is.
    QString base = fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
    for (const QString& t : tail)
        base += u'/' + t;
    return QDir::cleanPath(base);
}

// Total bytes of every file below the folder, sub-folders included and links skipped. It becomes
// the progress total that copyFile's running count moves towards.
qint64 sizeOf(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Sizes are compared first, so files of different length never get read. An empty read before the
// end counts as a difference, so a read error cannot pass as equal. Two empty files skip the loop
// and match.
bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kBlock);
        const QByteArray y = fb.read(kBlock);
        if (x != y || x.isEmpty())
            return false;
    }
    return fb.atEnd();
}

// State shared by one whole copy. The caller sets total before the walk, done grows with every
// byte written, and result collects the file count, the renamed targets and the first failure.
struct Copier {
    const Progress& progress;
    qint64 total = 0;
    qint64 done = 0;
    Result result{};

    // Always returns false so a caller can write "return fail(...)" and end its own step; every
    // caller up the recursion then returns false too.
    bool fail(const QString& file, const QString& reason)
    {
        result.ok = false;
        result.failedFile = file;
        result.reason = reason;
        return false;
    }

    // One file into `targetFolder` under the free name for `name`.
    bool copyFile(const QString& source, const QString& targetFolder, const QString& name)
    {
        // The final name is fixed before writing starts, and the rename at the end uses it. A name
        // taken by another entry therefore yields a " - Kopie" name.
        const QString finalName = freeName(targetFolder, name);
        const QString target = targetFolder + u'/' + finalName;
        QString temp;
        // The loop runs at least once because temp starts empty. It tries ".name.vtlkopie0~", then
        // 1, 2, … until the name is neither an existing file nor a dangling link.
        for (int k = 0; temp.isEmpty() || QFileInfo::exists(temp) || QFileInfo(temp).isSymLink(); ++k)
            temp = targetFolder + QStringLiteral("/.") + finalName + QStringLiteral(".vtlkopie%1~").arg(k);
        // A second attempt rewinds the running count to where this file began, so its bytes are
        // not counted twice in progress.
        const qint64 doneBefore = done;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            done = doneBefore;
            // The first try's temporary file has to go because out is opened with NewOnly, which
            // fails on an existing file.
            if (attempt > 1)
                QFile::remove(temp);   // our own first try
            QFile in(source);
            QFile out(temp);
            if (!in.open(QIODevice::ReadOnly))
                return fail(source, QStringLiteral("het bestand kan niet gelezen worden (%1)").arg(in.errorString()));
            // NewOnly makes the open fail instead of writing into a file that appeared under this
            // temporary name after it was chosen.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return fail(source, QStringLiteral("in de doelmap kan niet geschreven worden (%1)").arg(out.errorString()));
            bool written = true;
            while (!in.atEnd()) {
                const QByteArray block = in.read(kBlock);
                // An empty block while the file is not at its end is a read error; a short last
                // block is normal.
                if (block.isEmpty() && !in.atEnd()) {
                    written = false;
                    break;
                }
                if (out.write(block) != block.size()) {
                    written = false;
                    break;
                }
                done += block.size();
                // Progress is reported after every block. A false answer removes the partial
                // temporary file, sets cancelled and ends the whole copy with "geannuleerd".
                if (progress && !progress(done, total, source)) {
                    out.close();
                    QFile::remove(temp);
                    result.cancelled = true;
                    return fail(source, QStringLiteral("geannuleerd"));
                }
            }
            if (written && !out.flush())
                written = false;
            // The error text is taken while the file is still open, for the failure message below.
            const QString writeError = out.errorString();
            out.close();
            if (!written) {
                QFile::remove(temp);
                return fail(source, QStringLiteral("het schrijven mislukte (%1)").arg(writeError));
            }
            // The copy is compared from disk. On a difference the loop runs once more, and a
            // second difference fails with "het bestand veranderde tijdens het kopiëren".
            if (sameContent(source, temp)) {
                if (!QFile::rename(temp, target)) {
                    QFile::remove(temp);
                    return fail(source, QStringLiteral("de kopie kan niet als %1 bewaard worden").arg(finalName));
                }
                // The source's permissions are copied after the rename; whether this succeeds does
                // not change the result.
                QFile::setPermissions(target, QFileInfo(source).permissions());
                ++result.files;
                // Only targets whose name differs from the source name are listed, as full paths.
                if (finalName != name)
                    result.renamed << target;
                return true;
            }
            // The source changed while it was copied: once more, then it is reported.
        }
        QFile::remove(temp);
        return fail(source, QStringLiteral("het bestand veranderde tijdens het kopiëren"));
    }

    // Entries come folders first, each group in name order. Each sub-folder gets a free name and
    // is created before its contents are copied into it. Entries that are neither folder nor file
    // are skipped.
    bool copyFolder(const QString& source, const QString& targetFolder)
    {
        const QFileInfoList entries = QDir(source).entryInfoList(kEntries, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo& e : entries) {
            if (e.isDir()) {
                const QString name = freeName(targetFolder, e.fileName());
                const QString sub = targetFolder + u'/' + name;
                // mkdir, not mkpath: it fails on a name that became taken in the meantime, so an
                // existing folder is never merged into.
                if (!QDir().mkdir(sub))
                    return fail(e.absoluteFilePath(), QStringLiteral("de map %1 kan niet aangemaakt worden").arg(sub));
                if (name != e.fileName())
                    result.renamed << sub;
                if (!copyFolder(e.absoluteFilePath(), sub))
                    return false;
            } else if (e.isFile()) {
                if (!copyFile(e.absoluteFilePath(), targetFolder, e.fileName()))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

// Checks run in order: empty source, source not a folder, empty target, target inside or equal to
// the source, target an existing file. The containment test uses resolved paths, so a link or ".."
// cannot hide that the target lies inside the source.
QString checkFolders(const QString& bron, const QString& doel)
{
    if (bron.trimmed().isEmpty())
        return QStringLiteral("Er is geen bronmap opgegeven.");
    if (!QFileInfo(bron).isDir())
        return QStringLiteral("De bronmap \"%1\" bestaat niet.").arg(bron);
    if (doel.trimmed().isEmpty())
        return QStringLiteral("Er is geen doelmap opgegeven.");
    const QString b = realPath(bron);
    const QString d = realPath(doel);
    // Appending "/" keeps "/data2" from counting as inside "/data", while "/data/backup" does. A
    // root source is refused because every folder lies in it.
    if (d == b || d.startsWith(b + u'/') || b == QStringLiteral("/"))
        return QStringLiteral("De doelmap \"%1\" ligt in de bronmap \"%2\".\nKies een doelmap buiten de bronmap.")
            .arg(doel, bron);
    if (QFileInfo(doel).exists() && !QFileInfo(doel).isDir())
        return QStringLiteral("De doelmap \"%1\" is een bestand.").arg(doel);
    return {};
}

QString freeName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    auto taken = [&](const QString& n) {
        const QFileInfo fi(dir.filePath(n));
        return fi.exists() || fi.isSymLink();
    };
    // A dangling link counts as taken too, so a copy never gets the name of an existing link.
    if (!taken(name))
        return name;
    // "naam.ext": the extension stays after the addition; a name starting with a dot has none.
    const qsizetype dot = name.lastIndexOf(u'.');
    // "foto.jpg" gives "foto - Kopie.jpg", then "foto - Kopie (2).jpg". "a.tar.gz" keeps only
    // ".gz". ".bashrc" has its dot at 0, so it gives ".bashrc - Kopie".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int k = 1;; ++k) {
        const QString candidate = k == 1 ? stem + QStringLiteral(" - Kopie") + ext
                                         : stem + QStringLiteral(" - Kopie (%1)").arg(k) + ext;
        if (!taken(candidate))
            return candidate;
    }
}

// A refusal or an uncreatable target returns a failed Result with an empty failedFile before
// anything is written. Otherwise ok stays true unless the walk calls fail.
Result copyFolder(const QString& bron, const QString& doel, const Progress& progress)
{
    Copier c{progress};
    const QString why = checkFolders(bron, doel);
    if (!why.isEmpty()) {
        c.fail(QString(), why);
        return c.result;
    }
    // mkpath creates the whole missing chain of the target folder, and succeeds when the folder
    // already exists.
    if (!QDir().mkpath(doel)) {
        c.fail(QString(), QStringLiteral("De doelmap \"%1\" kan niet aangemaakt worden.").arg(doel));
        return c.result;
    }
    c.total = sizeOf(bron);
    // Absolute paths are passed, so the entries' absoluteFilePath values and the target paths
    // built from them do not depend on the current directory.
    c.copyFolder(QFileInfo(bron).absoluteFilePath(), QFileInfo(doel).absoluteFilePath());
    return c.result;
}

} // namespace vtl::backup
