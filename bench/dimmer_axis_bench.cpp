// The HOL5T dimmer's factory programming on a large project (outlogic.dbf of 254,000 rows: 2,000
// modules of 127 lines, the dimmer's block last; 42 bytes, 43.75 ms on the bus) and the Axis
// window's "PM" of 945 rows (5,670 bytes, 5.9 s on the bus): from the click to the last byte,
// over a link as slow as the bus and over a loopback TCP gateway.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/hol_5t.h"
#include "paced_link.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// Filler modules and the dimmer each get this many outlogic rows, except that the dimmer gets one
// fewer.
constexpr int kModules = 2000;
constexpr int kLinesPerModule = 127;
constexpr int kAxisRows = 945;
constexpr int kFactoryBytes = 42;
// Six bytes per Axis row: 945 rows give 5,670 bytes, the count the Axis benchmarks check and
// report.
constexpr int kAxisBytes = kAxisRows * 6;

// Builds one temporary project folder holding outlogic.dbf, outputs.dbf and axis.dbf. The tables
// are created empty, then filled row by row with Append, field setters and Post.
struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        writeEmptyTable(schemaAxis(), folder + "/axis.dbf");
        TTable l("outlogic.dbf");
        l.DatabaseName = folder;
        l.Open();
        // Writes `lines` rows for one module, with actienr running from 2 upward. Only the first
        // row gets actadres 20 and actGroep 7; every later row gets 0 for both.
        auto module = [&](const QString& naam, int g, int a, const QString& code, int lines) {
            for (int line = 0; line < lines; ++line) {
                l.Append();
                l.FieldByName("Naammodule").setAsString(naam);
                l.FieldByName("groep").setAsInteger(g);
                l.FieldByName("adres").setAsInteger(a);
                l.FieldByName("actienr").setAsInteger(line + 2);
                l.FieldByName("actienaam").setAsString(code);
                l.FieldByName("Functie").setAsString("-----");
                l.FieldByName("actadres").setAsInteger(line == 0 ? 20 : 0);
                l.FieldByName("actGroep").setAsInteger(line == 0 ? 7 : 0);
                l.FieldByName("Aan_Af").setAsInteger(0);
                l.FieldByName("fcttext").setAsInteger(0);
                l.Post();
            }
        };
        // Fillers in groups 3-14; the dimmer 2/40 last.
        for (int m = 0; m < kModules - 1; ++m)
            module(QStringLiteral("Module %1").arg(m), 3 + m % 12, m % 250, QStringLiteral("Y_1"), kLinesPerModule);
        // Written after the 1,999 fillers, so the dimmer's rows lie at the end of outlogic.dbf.
        module(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T"), kLinesPerModule - 1);
        TTable o("outputs.dbf");
        o.DatabaseName = folder;
        o.Open();
        for (int r = 0; r < 1000; ++r) {
            o.Append();
            o.FieldByName("Naammodule").setAsString(QStringLiteral("Uitgang %1").arg(r));
            o.FieldByName("Groep").setAsInteger(3 + r % 12);
            o.FieldByName("Adres").setAsInteger(r % 250);
            o.FieldByName("Versie").setAsString("Y_1.15");
            o.Post();
        }
        // The dimmer's outputs row follows 1,000 fillers. It is the only row that gets version
        // HOL5T_12 and opstart 1.
        o.Append();
        o.FieldByName("Naammodule").setAsString("Dimmer living");
        o.FieldByName("Groep").setAsInteger(2);
        o.FieldByName("Adres").setAsInteger(40);
        o.FieldByName("Versie").setAsString("HOL5T_12");
        o.FieldByName("opstart").setAsInteger(1);
        o.Post();
        TTable x("axis.dbf");
        x.DatabaseName = folder;
        x.Open();
        for (int r = 0; r < kAxisRows; ++r) {
            x.Append();
            x.FieldByName("Naammodule").setAsString("Axis");
            x.FieldByName("Printnumme").setAsString("20");
            x.FieldByName("EVENT").setAsString(QStringLiteral("Zone %1").arg(r));
            x.FieldByName("Uitgang").setAsString("Sirene");
            x.FieldByName("KanNr").setAsInteger(r);
            x.FieldByName("Groep").setAsInteger(r % 16);
            x.FieldByName("Adres").setAsInteger(r % 256);
            x.FieldByName("Functie").setAsString("Set");
            // A row is active unless its index is a multiple of 3: r = 3 gives "0", r = 4 gives
            // "1".
            x.FieldByName("actief").setAsString(r % 3 ? "1" : "0");
            x.Post();
        }
    }
};

// The function-local static builds the project on the first call and keeps it for the rest of the
// process. Every benchmark therefore shares the same folder.
Project& project()
{
    static Project p;
    return p;
}

// Shared by all four benchmarks. It holds the windows, the paced link and the TCP gateway, and
// useBusSpeed or useTcp picks which one carries the output before each benchmark runs.
struct Windows {
    PacedLink link;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    ui::ScopedScriptedUi ui;
    Windows()
    {
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        // The tables must point at the project folder and be open before the HOL5T window is shown
        // and searched.
        for (TTable* t : {forms().Domo_logica->Table1, forms().conf_lamp->Table1, forms().axis->Table1}) {
            t->DatabaseName = project().folder;
            t->Open();
        }
        clock::setPauseHandler([](int) {});
        THOL5T* h = forms().HOL5T;
        h->Show();
        h->zoekprint->setEditText(QStringLiteral("Dimmer living"));   // builds the block index once
    }
    // Routing output through testLink makes every write land in link.writes, where linkBytes
    // counts it.
    void useBusSpeed() { forms().mainform->testLink = &link; }
    void useTcp()
    {
        Tmainform* m = forms().mainform;
        // Clearing testLink sends output over TCP instead. The early return keeps the first
        // connection, so the second TCP benchmark reuses it.
        m->testLink = nullptr;
        if (peer)
            return;
        // Port 0 lets the system choose a free port, which is then copied into the settings before
        // tcpSetup connects.
        server.listen(QHostAddress::LocalHost, 0);
        TConfig* cfg = forms().Config;
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText("127.0.0.1");
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        server.waitForNewConnection(5000);
        peer = server.nextPendingConnection();
    }
    qsizetype linkBytes() const
    {
        // Sums the sizes of every write recorded since the last clear of link.writes.
        qsizetype n = 0;
        for (const QByteArray& w : link.writes)
            n += w.size();
        return n;
    }
    // Waits until the gateway has received `n` bytes.
    void receive(qsizetype n)
    {
        qsizetype got = 0;
        // Events are processed on each pass so the program's socket can send. When nothing is
        // waiting, the loop blocks for at most 5 ms, and it keeps counting until at least n bytes
        // have arrived.
        while (got < n) {
            QCoreApplication::processEvents();
            if (peer->bytesAvailable() == 0)
                peer->waitForReadyRead(5);
            got += peer->readAll().size();
        }
    }
};

Windows& windows()
{
    static Windows w;
    return w;
}

void report(benchmark::State& state, int bytes)
{
    // Time on a 960-bytes-per-second bus: 42 bytes give 43.75 ms, and 5,670 bytes give 5,906.25
    // ms.
    state.counters["wire_ms"] = bytes * 1000.0 / 960.0;
}

void BM_Hol5tFactoryBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    w.useBusSpeed();
    for (auto _ : state) {
        // Clearing before each click makes the byte check count only this iteration's writes.
        w.link.writes.clear();
        QElapsedTimer t;
        t.start();
        forms().HOL5T->ProgallesClick();
        // Manual time covers only the click, leaving out the clear and the byte check.
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (w.linkBytes() != kFactoryBytes)
            state.SkipWithError("not 42 bytes");
    }
    report(state, kFactoryBytes);
}
BENCHMARK(BM_Hol5tFactoryBusSpeed)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AxisPmBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    w.useBusSpeed();
    for (auto _ : state) {
        w.link.writes.clear();
        QElapsedTimer t;
        t.start();
        forms().axis->b442Click();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (w.linkBytes() != kAxisBytes)
            state.SkipWithError("not 5,670 bytes");
    }
    report(state, kAxisBytes);
}
// Only three iterations, because each one spends about 5.9 s of paced bus time.
BENCHMARK(BM_AxisPmBusSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Over the loopback gateway: the program's own work plus the delivery (no bus time).
void BM_Hol5tFactoryTcp(benchmark::State& state)
{
    Windows& w = windows();
    w.useTcp();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        forms().HOL5T->ProgallesClick();
        // The measured time runs until the gateway has read every byte, so it includes delivery
        // over loopback as well as the click.
        w.receive(kFactoryBytes);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    report(state, kFactoryBytes);
}
BENCHMARK(BM_Hol5tFactoryTcp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AxisPmTcp(benchmark::State& state)
{
    Windows& w = windows();
    w.useTcp();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        forms().axis->b442Click();
        // Waits for all 5,670 bytes before stopping the timer.
        w.receive(kAxisBytes);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    report(state, kAxisBytes);
}
BENCHMARK(BM_AxisPmTcp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform must be set before QApplication is constructed, so the windows open
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
