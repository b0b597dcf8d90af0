/*
 * Carries out open, mail and run requests through a replaceable backend: each public call packs
 * its arguments into a Request and hands it to the backend set by setBackend, or to the built-in
 * one while none is set. The built-in backend opens URLs and existing files with the desktop's
 * handler and starts programs detached. plainTextEditor picks an editor: a path given to
 * setPlainTextEditor wins, else Notepad on Windows, else the desktop's default for text/plain,
 * else the first known editor found on the path.
 */
#include "platform/shell.h"

#include "platform/paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vtl::shell {

namespace {

// A target with a scheme ("http:", "mailto:") is a URL; anything else is a file path. A drive
// letter ("C:\...") is a path, not a one-letter scheme.
bool isUrl(const QString& target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = target.at(i);
        // Scheme characters are letters, digits, '+', '-' and '.', so "my file:x" is a path
        // because of its space.
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

class RealBackend : public Backend {
public:
    bool execute(const Request& r) override
    {
        switch (r.type) {
        case Request::Open:
            // Relative paths and paths whose letter case may differ go through resolveCase before
            // they are checked and turned into a file URL.
            if (isUrl(r.target))
                return QDesktopServices::openUrl(QUrl(r.target));
            {
                // Like ShellExecute, a document that is not there is a failure.
                const QFileInfo file(resolveCase(r.target));
                if (!file.exists())
                    return false;
                return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
            }
        case Request::Mail:
            return QDesktopServices::openUrl(QUrl(r.target));
        case Request::Run: {
            const QString program = resolveCase(r.target);
            // Only an existing regular file runs; a folder or a missing program fails without
            // starting a process.
            if (!QFileInfo(program).isFile())
                return false;
            // The program starts detached, with folderOf(program) as its working directory.
            return QProcess::startDetached(program, r.args, folderOf(program));
        }
        }
        return false;
    }
};

RealBackend& realBackend()
{
    static RealBackend b;
    return b;
}

Backend*& current()
{
    // Null means the built-in backend serves every request.
    static Backend* b = nullptr;
    return b;
}

Backend& backend()
{
    return current() ? *current() : realBackend();
}

} // namespace

Backend* setBackend(Backend* b)
{
    // The previous backend is returned so that the caller can put it back later.
    Backend* prev = current();
    current() = b;
    return prev;
}

bool open(const QString& fileOrUrl, Show show)
{
    // Fields in Request order: type, target, show, arguments.
    return backend().execute({Request::Open, fileOrUrl, show, {}});
}

bool mail(const QString& mailtoUrl)
{
    return backend().execute({Request::Mail, mailtoUrl, Show::Normal, {}});
}

bool run(const QString& program, const QStringList& args)
{
    return backend().execute({Request::Run, program, Show::Normal, args});
}

namespace {

QString& editorOverride()
{
    static QString path;
    return path;
}

#ifndef Q_OS_WIN
// The program of a desktop entry: the first word of its Exec line.
QString programOfDesktopEntry(const QString& id)
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The user's own locations come first, then each XDG_DATA_DIRS entry (or the usual system
    // defaults when the variable is unset); the first folder holding the entry wins.
    for (const QString& d : QProcessEnvironment::systemEnvironment()
                                .value(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"))
                                .split(u':', Qt::SkipEmptyParts))
        dirs << d + QStringLiteral("/applications");
    for (const QString& d : dirs) {
        QFile f(d + u'/' + id);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("Exec="))) {
                // Only the first word of the Exec line is used; it is searched on PATH first, then
                // accepted as written where it is itself executable.
                const QString program = line.mid(5).section(u' ', 0, 0);
                const QString found = QStandardPaths::findExecutable(program);
                if (!found.isEmpty())
                    return found;
                if (QFileInfo(program).isExecutable())
                    return program;
            }
        }
    }
    return {};
}
#endif

} // namespace

void setPlainTextEditor(const QString& path)
{
    editorOverride() = path;
}

QString plainTextEditor()
{
    if (!editorOverride().isEmpty())
        return editorOverride();
#ifdef Q_OS_WIN
    const QString windir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SystemRoot"),
                                                                          QStringLiteral("C:\\Windows"));
    const QString notepad = QDir(windir).filePath(QStringLiteral("notepad.exe"));
    return QFileInfo(notepad).isFile() ? notepad : QString();
#else
    QProcess xdg;
    xdg.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    // This waits at most three seconds; a missing xdg-mime or a timeout falls through to the list
    // of known editors.
    if (xdg.waitForFinished(3000)) {
        const QString id = QString::fromUtf8(xdg.readAllStandardOutput()).trimmed();
        if (!id.isEmpty()) {
            const QString program = programOfDesktopEntry(id);
            if (!program.isEmpty())
                return program;
        }
    }
    // The first of these found on PATH, in this order, is used.
    for (const char* name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                             "leafpad", "featherpad"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
#endif
}

} // namespace vtl::shell
