// The resident memory of this process, for the memory checks of the tests and the benchmarks.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>

namespace vtl {

// Resident memory of this process in kB (VmRSS of /proc/self/status), or -1 where it cannot be
// read.
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace vtl
