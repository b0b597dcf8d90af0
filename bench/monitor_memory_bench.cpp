// Resident memory of the program with the bus monitor open on an adaptor.dbf of 0, 2, 4 and 6
// million lines, 1,000 telegrams decoded into it. Each size is measured in a fresh process (this
// program started again with --measure=<rows>), so one size's heap does not weigh on the next.
// Counter resident_mb is the process's VmRSS; rows_mb_per_million is the growth over the empty
// table per million rows.
#include "app/config.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "bus/link.h"
#include "core/forms.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/residentmemory.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace vtl;

namespace {

// adaptor.dbf with `rows` monitor lines, written straight as bytes.
bool writeAdaptor(const QString& path, qint64 rows)
{
    if (!writeEmptyTable(schemaAdaptor(), path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray file = f.readAll();
    const int headerLen = uchar(file[8]) | (uchar(file[9]) << 8);
    const int recLen = uchar(file[10]) | (uchar(file[11]) << 8);
    QByteArray rec(recLen, ' ');
    // waarde C10, functie C10, groep C4, adres C4, uitgang C35, Klok C15
    auto put = [&](int at, const char* text) { std::memcpy(rec.data() + at, text, std::strlen(text)); };
    put(1, "14/12/2026");
    put(11, "Toggle");
    put(21, "3");
    put(25, "117");
    put(29, "Module 117");
    put(64, "12:34:56");
    f.resize(headerLen);
    f.seek(headerLen);
    constexpr int kChunk = 8192;
    const QByteArray chunk = rec.repeated(kChunk);
    for (qint64 done = 0; done < rows;) {
        const qint64 n = std::min<qint64>(kChunk, rows - done);
        if (f.write(chunk.constData(), n * recLen) != n * recLen)
            return false;
        done += n;
    }
    f.write("\x1A", 1);
    const quint32 count = quint32(rows);
    const char c[4] = {char(count & 0xFF), char((count >> 8) & 0xFF), char((count >> 16) & 0xFF), char(count >> 24)};
    f.seek(4);
    f.write(c, 4);
    return true;
}

// The measuring process: prints the resident kB with the monitor open, or -1.
int measure(qint64 rows)
{
    QTemporaryDir dir;
    ui::ScopedScriptedUi scripted;
    Forms::create();
    Tmainform* m = forms().mainform;
    TTestadaptor* mon = forms().Testadaptor;
    m->projectenmap = dir.path() + QStringLiteral("/");
    m->projectnaam = QStringLiteral("bench");
    QDir().mkpath(m->projectFolder());
    for (const TableSchema* s : {&schemaGrafout(), &schemaMail()})
        writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
    if (!writeAdaptor(m->projectFolder() + QStringLiteral("/adaptor.dbf"), rows)) {
        std::printf("-1\n");
        return 1;
    }
    m->tabelopenen(mon->BusMTable);
    m->tabelopenen(forms().grafoutputs->Table1);
    m->tabelopenen(forms().mail->Table1);
    forms().Config->rsnieuw->setChecked(true);
    forms().Config->Com_on->setChecked(true);
    mon->show();
    QCoreApplication::processEvents();
    bus::RecordingLink link;
    m->testLink = &link;
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes.append(char((i * 37) % 256));
        bytes.append(char(2 * 16 + i % 16));   // Toggle
    }
    link.incoming = bytes;
    m->ComPort1RxChar(int(bytes.size()));
    QCoreApplication::processEvents();
    const long kb = residentKb();
    m->testLink = nullptr;
    std::printf("%ld %d\n", kb, mon->BusMTable->RecordCount());
    std::fflush(stdout);
    Forms::destroy();
    return 0;
}

long g_emptyKb = -1;

void BM_MonitorResident(benchmark::State& state)
{
    const qint64 rows = state.range(0);
    long kb = -1;
    int counted = -1;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure=%1").arg(rows)});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError("measuring process failed");
            return;
        }
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        kb = out.value(0).toLong();
        counted = out.value(1).toInt();
    }
    if (rows == 0)
        g_emptyKb = kb;
    state.counters["resident_mb"] = double(kb) / 1024.0;
    state.counters["table_rows"] = counted;
    if (rows > 0 && g_emptyKb > 0)
        state.counters["rows_mb_per_million"] = double(kb - g_emptyKb) / 1024.0 / (double(rows) / 1e6);
}
BENCHMARK(BM_MonitorResident)->Arg(0)->Arg(2000000)->Arg(4000000)->Arg(6000000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--measure=", 10) == 0)
            return measure(std::atoll(argv[i] + 10));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
