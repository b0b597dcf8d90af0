// The table engine on a large project: 2,000 addresses in outputs.dbf, 254,000 register lines in
// outlogic.dbf (127 per module). Measures a full scan reading three fields per row (of the table
// as written record by record, and as read from disk, whose cached pages the kernel copies from
// several times faster; walked again while open, and walked once after opening), appending the
// lines of a batch of modules, locating one module's block, and, for comparison, Debian's
// python3-dbfread reading the same outlogic.dbf.
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf/transaction.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace vtl;

namespace {

constexpr int kModules = 2000;
constexpr int kLinesPerModule = 127;     // 2,000 x 127 = 254,000 rows
constexpr int kAppendRows = 4910;

QString moduleName(int m)
{
    return QStringLiteral("Module %1").arg(m);
}
int moduleGroup(int m) { return (m / 256) % 16; }
int moduleAddress(int m) { return m % 256; }

void fillLine(TTable& t, int m, int line)
{
    t.FieldByName("Naammodule").setAsString(moduleName(m));
    t.FieldByName("Naamkontak").setAsString(QStringLiteral("Register %1").arg(line));
    t.FieldByName("groep").setAsInteger(moduleGroup(m));
    t.FieldByName("adres").setAsInteger(moduleAddress(m));
    t.FieldByName("actienr").setAsInteger(line);
    t.FieldByName("Register").setAsInteger(line % 8);
    t.FieldByName("Functie").setAsString("Toggle");
    t.FieldByName("actadres").setAsInteger(255);
    t.FieldByName("actGroep").setAsInteger(15);
    t.FieldByName("Flank").setAsString("Stijgende flank");
    t.FieldByName("volgnum").setAsInteger(line);
    t.FieldByName("fcttext").setAsInteger(3);
    t.FieldByName("versie").setAsString("LOG16");
}

// The file's pages in the system's cache as after a project was opened from disk: written out,
// dropped from the cache and read once in large pieces (a file written record by record is held
// in small pages, which cost the kernel several times more to copy from on every read).
void asReadFromDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (off_t at = 0; ::pread(fd, buf.data(), size_t(buf.size()), at) > 0; at += buf.size()) {
    }
    ::close(fd);
}

// The project, generated once per run.
struct Project {
    QTemporaryDir dir;
    QString folder;
    QString outlogic;
    QString appendTable;

    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        {
            TTable o("outputs.dbf");
            o.DatabaseName = folder;
            o.Open();
            for (int m = 0; m < kModules; ++m) {
                o.Append();
                o.FieldByName("Naammodule").setAsString(moduleName(m));
                o.FieldByName("Groep").setAsInteger(moduleGroup(m));
                o.FieldByName("Adres").setAsInteger(moduleAddress(m));
                o.FieldByName("soort").setAsInteger(1);
                o.FieldByName("Versie").setAsString("LOG16");
                o.Post();
            }
        }
        QElapsedTimer timer;
        timer.start();
        {
            TTable l("outlogic.dbf");
            l.DatabaseName = folder;
            l.Open();
            for (int m = 0; m < kModules; ++m)
                for (int line = 1; line <= kLinesPerModule; ++line) {
                    l.Append();
                    fillLine(l, m, line);
                    l.Post();
                }
        }
        std::fprintf(stderr, "generated %d outlogic.dbf rows in %lld ms\n", kModules * kLinesPerModule,
                     static_cast<long long>(timer.elapsed()));
        outlogic = folder + "/outlogic.dbf";
        appendTable = folder + "/append.dbf";
        QFile::copy(outlogic, appendTable);
        QFile::copy(outlogic, folder + "/fromdisk.dbf");
        asReadFromDisk(folder + "/fromdisk.dbf");
    }
};

Project& project()
{
    static Project p;
    return p;
}

// Opening reads and checks the header, the size and the end bytes of the 56 MB file.
void BM_OpenOutlogicOnly(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        TTable t("OUTLOGIC.DBF");
        t.DatabaseName = p.folder;
        t.Open();
        benchmark::DoNotOptimize(t.PhysicalCount());
    }
}
BENCHMARK(BM_OpenOutlogicOnly)->Unit(benchmark::kMillisecond);

// Opening and counting the records not deleted (one pass over the deletion flags).
void BM_OpenOutlogic(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        TTable t("OUTLOGIC.DBF");
        t.DatabaseName = p.folder;
        t.Open();
        benchmark::DoNotOptimize(t.RecordCount());
    }
}
BENCHMARK(BM_OpenOutlogic)->Unit(benchmark::kMillisecond);

// A full walk reading the module name, group and address of every row, as the windows walk a
// table: straight over the records' bytes, the name not built as a string, the table kept open as
// the windows keep it. Of the table as this run wrote it (record by record) and of the same table
// as a project opened from disk holds it.
void scanThreeFields(benchmark::State& state, const QString& table)
{
    Project& p = project();
    TTable t(table);
    t.DatabaseName = p.folder;
    t.Open();
    const FieldView name = t.fieldView("Naammodule"), group = t.fieldView("groep"), address = t.fieldView("adres");
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 sum = 0;
        t.scanRecords([&](int, const char* rec) {
            sum += name.bytes(rec).size() + group.integer(rec) + address.integer(rec);
            ++rows;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    state.counters["rows"] = double(t.RecordCount());
}

void BM_ScanOutlogicThreeFields(benchmark::State& state)
{
    scanThreeFields(state, QStringLiteral("outlogic.dbf"));
}
BENCHMARK(BM_ScanOutlogicThreeFields)->Unit(benchmark::kMillisecond);

void BM_ScanOutlogicThreeFieldsFromDisk(benchmark::State& state)
{
    scanThreeFields(state, QStringLiteral("fromdisk.dbf"));
}
BENCHMARK(BM_ScanOutlogicThreeFieldsFromDisk)->Unit(benchmark::kMillisecond);

// A window that opens the table and walks it once: the first walk of an open table reads the
// file in blocks (a table walked again is read through a map of the file, as above).
void BM_ScanOutlogicThreeFieldsFirstWalk(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        TTable t("outlogic.dbf");
        t.DatabaseName = p.folder;
        t.Open();
        const FieldView name = t.fieldView("Naammodule"), group = t.fieldView("groep"), address = t.fieldView("adres");
        qint64 sum = 0;
        t.scanRecords([&](int, const char* rec) {
            sum += name.bytes(rec).size() + group.integer(rec) + address.integer(rec);
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanOutlogicThreeFieldsFirstWalk)->Unit(benchmark::kMillisecond);

// The same walk with the cursor, the name read as a string: windows that move the cursor.
void BM_ScanOutlogicThreeFieldsCursor(benchmark::State& state)
{
    Project& p = project();
    TTable t("outlogic.dbf");
    t.DatabaseName = p.folder;
    t.Open();
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 sum = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const QString name = t.FieldByName("Naammodule").AsString();
            sum += name.size() + t.FieldByName("groep").AsInteger() + t.FieldByName("adres").AsInteger();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    state.counters["rows"] = double(t.RecordCount());
}
BENCHMARK(BM_ScanOutlogicThreeFieldsCursor)->Unit(benchmark::kMillisecond);

// A touch screen's rows (4,910) appended as one change: one buffer, one header update, made
// durable by the change's journal (flushed to disk) before the call returns.
// The rows are built as the program's module creation builds them: field names and fixed texts
// as literals.
FieldValues lineValues(int m, int line)
{
    return {{QStringLiteral("Naammodule"), moduleName(m)},
            {QStringLiteral("Naamkontak"), QStringLiteral("Register %1").arg(line)},
            {QStringLiteral("groep"), moduleGroup(m)},
            {QStringLiteral("adres"), moduleAddress(m)},
            {QStringLiteral("actienr"), line},
            {QStringLiteral("Register"), line % 8},
            {QStringLiteral("Functie"), QStringLiteral("Toggle")},
            {QStringLiteral("actadres"), 255},
            {QStringLiteral("actGroep"), 15},
            {QStringLiteral("Flank"), QStringLiteral("Stijgende flank")},
            {QStringLiteral("volgnum"), line},
            {QStringLiteral("fcttext"), 3},
            {QStringLiteral("versie"), QStringLiteral("LOG16")}};
}

void BM_Append4910Rows(benchmark::State& state)
{
    Project& p = project();
    TTable t("append.dbf");
    t.DatabaseName = p.folder;
    t.Open();
    for (auto _ : state) {
        QList<FieldValues> rows;
        rows.reserve(kAppendRows);
        for (int i = 0; i < kAppendRows; ++i)
            rows.append(lineValues(kModules + i / kLinesPerModule, i % kLinesPerModule + 1));
        TableTransaction change;
        change.add(&t);
        change.begin();
        t.AppendRecords(rows);
        change.commit();
    }
    state.SetItemsProcessed(state.iterations() * kAppendRows);
}
BENCHMARK(BM_Append4910Rows)->Unit(benchmark::kMillisecond);

// Module m's name, group and address as texts, the way the windows compare them.
RecordKey moduleKey(TTable& t, int m)
{
    return RecordKey()
        .text(t.FieldByName("Naammodule").index(), moduleName(m))
        .text(t.FieldByName("groep").index(), QString::number(moduleGroup(m)))
        .text(t.FieldByName("adres").index(), QString::number(moduleAddress(m)));
}

// A module's first row by name, group and address (as texts, the way the windows compare them),
// through the table's index; arg = module number. The index is built once, on the first look-up
// after the table is opened (counter index_build_ms); after that every module costs the same.
void BM_LocateModuleBlock(benchmark::State& state)
{
    Project& p = project();
    TTable t("outlogic.dbf");
    t.DatabaseName = p.folder;
    t.Open();
    const int m = int(state.range(0));
    const RecordKey key = moduleKey(t, m);
    QElapsedTimer build;
    build.start();
    int found = t.firstRecNoOf(key);
    state.counters["index_build_ms"] = double(build.nsecsElapsed()) / 1e6;
    for (auto _ : state)
        found = t.firstRecNoOf(key);
    if (found != m * kLinesPerModule + 1)
        state.SkipWithError("module block not found");
    state.counters["recno"] = found;
}
BENCHMARK(BM_LocateModuleBlock)->Arg(0)->Arg(1000)->Arg(kModules - 1)->Unit(benchmark::kMillisecond);

// The index's upkeep on a write: one register line of the large table renamed and posted.
// Arg 0: no index on the table (the post alone); arg 1: with the index, which follows the post,
// and the module located after it.
void BM_IndexUpkeepOnWrite(benchmark::State& state)
{
    Project& p = project();
    TTable t("outlogic.dbf");
    t.DatabaseName = p.folder;
    t.Open();
    const bool indexed = state.range(0) != 0;
    const int m = 1000;
    const int fName = t.FieldByName("Naammodule").index();
    const RecordKey key = moduleKey(t, m);
    if (indexed)
        t.firstRecNoOf(key);
    const int line = m * kLinesPerModule + 1;
    int n = 0;
    for (auto _ : state) {
        t.setRecNo(line);
        t.Fields(fName).setAsString(++n % 2 ? QStringLiteral("Hernoemd") : moduleName(m));
        t.Post();
        if (indexed)
            benchmark::DoNotOptimize(t.firstRecNoOf(key));
    }
    t.setRecNo(line);
    t.Fields(fName).setAsString(moduleName(m));
    t.Post();
}
BENCHMARK(BM_IndexUpkeepOnWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// python3-dbfread reading the same outlogic.dbf with the same three fields per row. The time
// inside the interpreter is the iteration time; the wall time of the whole process (start-up
// and import included) is a counter.
void BM_PythonDbfreadScan(benchmark::State& state)
{
    Project& p = project();
    const char* script = R"(
import sys, time, dbfread
t0 = time.perf_counter()
s = 0
for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):
    s += len(r['NAAMMODULE']) + (r['GROEP'] or 0) + (r['ADRES'] or 0)
print(time.perf_counter() - t0)
)";
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess py;
        py.start(QStringLiteral(VTL_PYTHON), {QStringLiteral("-c"), QString::fromLatin1(script), p.outlogic});
        if (!py.waitForFinished(600000) || py.exitCode() != 0) {
            state.SkipWithError("python3-dbfread failed");
            break;
        }
        wall = timer.elapsed() / 1000.0;
        state.SetIterationTime(py.readAllStandardOutput().trimmed().toDouble());
    }
    state.counters["process_wall_s"] = wall;
}
BENCHMARK(BM_PythonDbfreadScan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
