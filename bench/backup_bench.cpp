// The backup's folder copy on a 200 MB project folder (30 tables of 4 MB, 800 pictures of
// 100 KB in a sub-folder), each file written under a temporary name, compared and renamed,
// against `cp -r` of the same folder.
#include "app/backup_copy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills a temporary folder once per process and returns it to both benchmarks. The flag is set
// before the writes, so a later call never fills the folder again.
QTemporaryDir& source()
{
    static QTemporaryDir dir;
    static bool filled = false;
    if (!filled) {
        filled = true;
        // 4 << 20 is 4 MiB. Thirty tables make 120 MiB, and the 800 pictures of 100 << 10 bytes
        // add about 78 MiB.
        QByteArray table(4 << 20, '\0');
        for (int i = 0; i < table.size(); ++i)
            table[i] = char((i * 131) >> 3);
        for (int t = 0; t < 30; ++t) {
            QFile f(dir.filePath(QStringLiteral("tabel%1.dbf").arg(t)));
            f.open(QIODevice::WriteOnly);
            // The first byte is set to the file's number, so no two tables have equal contents.
            table[0] = char(t);
            f.write(table);
        }
        QDir(dir.path()).mkdir(QStringLiteral("Schermen"));
        QByteArray picture(100 << 10, 'p');
        for (int p = 0; p < 800; ++p) {
            QFile f(dir.filePath(QStringLiteral("Schermen/beeld%1.bmp").arg(p)));
            f.open(QIODevice::WriteOnly);
            picture[0] = char(p);
            f.write(picture);
        }
    }
    return dir;
}

void BM_BackupCopy(benchmark::State& state)
{
    const QString bron = source().path();
    for (auto _ : state) {
        // The target folder is removed when each iteration ends, and that removal is included in
        // the measured real time.
        QTemporaryDir target;
        const vtl::backup::Result r = vtl::backup::copyFolder(bron, target.filePath(QStringLiteral("doel")));
        if (!r.ok)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
}
BENCHMARK(BM_BackupCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CpR(benchmark::State& state)
{
    const QString bron = source().path();
    for (auto _ : state) {
        QTemporaryDir target;
        // cp runs as a separate process. Because the target's parent folder exists and doel does
        // not, cp creates doel as the copy.
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), bron, target.filePath(QStringLiteral("doel"))});
    }
}
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
