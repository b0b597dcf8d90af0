#include "platform/shell.h"

#include "platform/paths.h"

#include <QDesktopServices>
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
            if (!QFileInfo(program).isFile())
                return false;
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
    Backend* prev = current();
    current() = b;
    return prev;
}

bool open(const QString& fileOrUrl, Show show)
{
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

} // namespace vtl::shell
