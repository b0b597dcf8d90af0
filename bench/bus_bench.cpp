// Receive-path benchmarks: decoding with the bus monitor open and a full address cache, and a
// loopback TCP gateway sending bursts of 10,000 telegrams.
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/pctouch.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// A project with the tables the decoder writes, a full address cache and the monitor shown.
class Project {
public:
    Project()
    {
        Forms::create();
        m = forms().mainform;
        mon = forms().Testadaptor;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaAdaptor(), &schemaGrafout(), &schemaMail()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        m->tabelopenen(mon->BusMTable);
        m->tabelopenen(forms().grafoutputs->Table1);
        m->tabelopenen(forms().mail->Table1);
        // 2,000 named addresses; the telegrams hit some of them.
        for (int i = 1; i <= Tmainform::kCacheCapacity; ++i) {
            AdresRij& r = m->adresgeheugen[size_t(i)];
            r.naammodule = QStringLiteral("Module %1").arg(i);
            r.groep = i % 16;
            r.adres = (i * 7) % 256;
        }
        m->adresgeheugenaantal = Tmainform::kCacheCapacity;
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        mon->show();
    }
    ~Project() { Forms::destroy(); }

    qint64 received() const { return mon->BusMTable->RecordCount() + mon->fct.size(); }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    TTestadaptor* mon = nullptr;
};

// A realistic mix: switching telegrams (Set, Reset, Toggle, Status) with now and then others;
// no Pager telegrams, which would send mail.
QByteArray telegramMix(int count)
{
    static const int functions[] = {3, 1, 2, 5, 3, 1, 7, 9, 11, 14, 13, 0, 4, 6, 8, 10};
    QByteArray b;
    b.reserve(count * 2);
    for (int i = 0; i < count; ++i) {
        b.append(char((i * 37) % 256));
        b.append(char(functions[i % 16] * 16 + (i % 16)));
    }
    return b;
}

// Reads of state.range(0) telegrams each, decoded as the serial port hands them over.
void decodeReads(benchmark::State& state, Project& p)
{
    bus::RecordingLink link;
    p.m->testLink = &link;
    const int batch = int(state.range(0));
    const QByteArray bytes = telegramMix(batch);
    // The event loop runs (and the monitor repaints) after each read, but at most once per
    // 1,000 telegrams: at a high rate the loop takes many reads' bytes at once.
    const int readsPerPass = std::max(1, 1000 / batch);
    int reads = 0;
    for (auto _ : state) {
        link.incoming = bytes;
        p.m->ComPort1RxChar(int(bytes.size()));
        if (++reads % readsPerPass == 0)
            QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    p.m->testLink = nullptr;
}

void BM_DecodeWithMonitorOpen(benchmark::State& state)
{
    Project p;
    decodeReads(state, p);
    state.counters["rows"] = double(p.mon->BusMTable->RecordCount());
}
BENCHMARK(BM_DecodeWithMonitorOpen)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with a filled overview (grafout.dbf): 1,024 buttons in 32 rooms, one for every output
// of 256 addresses in groups 0-3, so that most Set and Reset telegrams find and write their rows,
// as on a project whose overview shows every output; the PC touch panel shows one of the rooms.
void BM_DecodeWithOverviewFilled(benchmark::State& state)
{
    Project p;
    {
        TTable* g = forms().grafoutputs->Table1;
        QList<FieldValues> rows;
        for (int a = 0; a < 256; ++a)
            for (int gr = 0; gr < 4; ++gr)
                rows.append({{QStringLiteral("adres"), a},
                             {QStringLiteral("groep"), gr},
                             {QStringLiteral("naam"), QStringLiteral("x%1%2").arg(gr).arg(a)},
                             {QStringLiteral("fct"), QStringLiteral("Toggle")},
                             {QStringLiteral("kamer"), QStringLiteral("Kamer %1").arg(rows.size() / 32 + 1)},
                             {QStringLiteral("onoff"), 0}});
        g->AppendRecords(rows);
        forms().PCTouch->aanpassen->setText(QStringLiteral("Kamer 1"));
    }
    decodeReads(state, p);
    state.counters["overview_rows"] = double(forms().grafoutputs->Table1->RecordCount());
}
BENCHMARK(BM_DecodeWithOverviewFilled)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Bursts of 10,000 telegrams from a loopback gateway: the time from the burst's write until its
// last telegram is decoded. A lag that grows would show as later bursts taking longer.
void BM_TcpBurstEndToEnd(benchmark::State& state)
{
    constexpr int kBurst = 10000;
    Project p;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    forms().Config->tcpip->setChecked(true);
    forms().Config->tcphost->setText(QStringLiteral("127.0.0.1"));
    forms().Config->tcpport->setText(QString::number(server.serverPort()));
    forms().Config->tcpSetup();
    server.waitForNewConnection(5000);
    QTcpSocket* peer = server.nextPendingConnection();
    if (!peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const QByteArray burst = telegramMix(kBurst);
    double first = 0, last = 0, worst = 0;
    int n = 0;
    for (auto _ : state) {
        const qint64 target = p.received() + kBurst;
        QElapsedTimer t;
        t.start();
        peer->write(burst);
        peer->flush();
        while (p.received() < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        if (n++ == 0)
            first = ms;
        last = ms;
        worst = std::max(worst, ms);
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["first_burst_ms"] = first;
    state.counters["last_burst_ms"] = last;
    state.counters["worst_burst_ms"] = worst;
    peer->abort();
}
BENCHMARK(BM_TcpBurstEndToEnd)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
