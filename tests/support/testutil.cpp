#include "testutil.h"

#include <QFile>
#include <QProcess>

namespace testutil {

TempDir::TempDir() { dir_.setAutoRemove(true); }
QString TempDir::path() const { return dir_.path(); }
QString TempDir::file(const QString& name) const { return dir_.path() + "/" + name; }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

QByteArray runPython(const QString& script, const QStringList& args, int* exitCode)
{
    QProcess p;
    QStringList a{QStringLiteral("-c"), script};
    a += args;
    p.start(QStringLiteral(VTL_PYTHON), a);
    if (!p.waitForStarted(10000)) {
        if (exitCode) *exitCode = -1;
        return {};
    }
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

} // namespace testutil
