// The sensor windows on a large project (outlogic.dbf of 254,000 rows: 2,000 modules of 127
// lines, the measured module's block last): from the click to the last byte, for a four-line
// save (24 bytes, 25 ms on the bus) and the voltage reader's factory programming (72 bytes,
// 75 ms on the bus), over a link that takes the bus's 1/960 s per byte and over a loopback TCP
// gateway.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "platform/clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// The count includes the two measured modules: 1,998 filler blocks of 127 lines plus two blocks of
// 126 give 253,998 rows.
constexpr int kModules = 2000;
constexpr int kLinesPerModule = 127;

struct Project {
    QTemporaryDir dir;
    QString folder;
    // Built once through project(); the temporary folder lives as long as the static Project, so
    // every window opened on it keeps its files.
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        TTable l("outlogic.dbf");
        l.DatabaseName = folder;
        l.Open();
        // Filler modules in groups 0-14, then the motion detector 2/17 and the voltage reader
        // 1/8 (group 15 is kept free of fillers): their blocks are the table's last rows.
        auto module = [&](const QString& naam, int g, int a, const QString& code, int lines) {
            for (int line = 0; line < lines; ++line) {
                l.Append();
                l.FieldByName("Naammodule").setAsString(naam);
                l.FieldByName("groep").setAsInteger(g);
                l.FieldByName("adres").setAsInteger(a);
                l.FieldByName("actienr").setAsInteger(line + 2);
                l.FieldByName("actienaam").setAsString(code);
                l.FieldByName("Functie").setAsString("-----");
                l.FieldByName("actadres").setAsInteger(line == 0 ? 60 : 0);
                l.FieldByName("actGroep").setAsInteger(0);
                l.FieldByName("Aan_Af").setAsInteger(0);
                l.FieldByName("fcttext").setAsInteger(0);
                l.Post();
            }
        };
        for (int m = 0; m < kModules - 2; ++m)
            module(QStringLiteral("Module %1").arg(m), 3 + m % 12, m % 250, QStringLiteral("Y_1"), kLinesPerModule);
        // Each measured block is one line shorter than a filler's, 126 rows.
        module(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), kLinesPerModule - 1);
        module(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ"), kLinesPerModule - 1);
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
        // The two measured modules also get one address row each, after the 1,000 filler rows,
        // making them the last two of 1,002 rows.
        for (const auto& [naam, g, a, v] : {std::tuple{"Gang", 2, 17, "GUX_31"}, std::tuple{"Poort", 1, 8, "HAZ_191"}}) {
            o.Append();
            o.FieldByName("Naammodule").setAsString(QString::fromLatin1(naam));
            o.FieldByName("Groep").setAsInteger(g);
            o.FieldByName("Adres").setAsInteger(a);
            o.FieldByName("Versie").setAsString(QString::fromLatin1(v));
            o.Post();
        }
    }
};

Project& project()
{
    static Project p;
    return p;
}

// A link that takes as long as the bus: 1/960 s per byte, back to back.
class BusSpeedLink : public bus::RecordingLink {
public:
    // Sleeps until this write's bytes would have left: 24 bytes add 24e9 / 960 = 25,000,000 ns to
    // the deadline. A write that comes before the previous deadline, or less than 5 ms after it,
    // starts at that deadline, so a late wake-up is not charged again; after a longer gap the line
    // counts as idle and the bytes start now.
    void write(const QByteArray& bytes) override
    {
        if (!clock_.isValid())
            clock_.start();
        const qint64 now = clock_.nsecsElapsed();
        const qint64 start = now - deadline_ > 5000000 ? now : deadline_;
        deadline_ = start + qint64(bytes.size() * 1e9 / 960.0);
        // The sleep is rounded down to microseconds but never below 1, and the loop rechecks the
        // clock after each wake-up until the deadline has passed.
        for (qint64 left = deadline_ - clock_.nsecsElapsed(); left > 0; left = deadline_ - clock_.nsecsElapsed())
            QThread::usleep(static_cast<unsigned long>(std::max<qint64>(left / 1000, 1)));
        // The bytes are recorded only after the wait, so writes holds only what has fully left.
        bus::RecordingLink::write(bytes);
    }
    // Sums the sizes of all recorded writes; the benchmarks clear writes before each click so this
    // counts one click's output.
    qsizetype bytes() const
    {
        qsizetype n = 0;
        for (const QByteArray& w : writes)
            n += w.size();
        return n;
    }

private:
    QElapsedTimer clock_;
    qint64 deadline_ = 0;
};

// Shared by all four benchmarks through windows(): both sensor windows are opened and filled once,
// and each benchmark only chooses the link.
struct Windows {
    BusSpeedLink link;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    Windows()
    {
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        // Both tables point at the project folder and are opened before the windows are shown.
        for (TTable* t : {forms().Domo_logica->Table1, forms().conf_lamp->Table1}) {
            t->DatabaseName = project().folder;
            t->Open();
        }
        // Pauses asked of the clock go to a handler that returns at once, so the timings hold the
        // link's time and the program's own work.
        clock::setPauseHandler([](int) {});
        TGUX* g = forms().GUX;
        g->Show();
        g->zoekprint->setEditText(QStringLiteral("Gang"));   // builds the block index once
        g->s1act[1]->setChecked(true);
        g->s1g[1]->setText("1");
        g->s1a[1]->setText("5");
        g->s1f[1]->setEditText("Set");
        THAZ* h = forms().HAZ;
        h->Show();
        h->zoekprint->setEditText(QStringLiteral("Poort"));
        h->s1act[1]->setChecked(true);
        h->s1g[1]->setText("1");
        h->s1a[1]->setText("5");
        h->s1f[1]->setEditText("Set");
    }
    // Routes writes to the paced link; it stays set until useTcp clears it.
    void useBusSpeed() { forms().mainform->testLink = &link; }
    void useTcp()
    {
        Tmainform* m = forms().mainform;
        // Cleared on every call, so the clicks leave through the configured gateway rather than
        // the paced link.
        m->testLink = nullptr;
        // The server and its one connection are set up on the first call only; later calls reuse
        // peer.
        if (peer)
            return;
        // Port 0 lets the system pick a free port, which is written into the configuration before
        // tcpSetup connects to it.
        server.listen(QHostAddress::LocalHost, 0);
        TConfig* cfg = forms().Config;
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText("127.0.0.1");
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        // Waits up to 5 s for the program to connect.
        server.waitForNewConnection(5000);
        peer = server.nextPendingConnection();
    }
    // Waits until the gateway has received `n` bytes.
    void receive(qsizetype n)
    {
        // Counts bytes across reads and returns once at least n have arrived; events are processed
        // on each pass so the program's queued socket writes can leave, and the 5 ms wait runs
        // only when nothing is buffered.
        qsizetype got = 0;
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

// Records the ideal wire time for the byte count, e.g. 72 / 960 s = 75 ms, to set beside the
// measured iteration time.
void report(benchmark::State& state, double wireSeconds)
{
    state.counters["wire_ms"] = wireSeconds * 1000;
}

void BM_FourLineSaveBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    w.useBusSpeed();
    for (auto _ : state) {
        // Cleared before the click so bytes() sums only this click's writes; any count other than
        // 24 marks the run as failed.
        w.link.writes.clear();
        QElapsedTimer t;
        t.start();
        // The timer spans the whole call including the paced writes, since each write returns only
        // after its bytes have left.
        forms().GUX->bewaaractieadrClick();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (w.link.bytes() != 24)
            state.SkipWithError("not 24 bytes");
    }
    report(state, 24 / 960.0);
}
BENCHMARK(BM_FourLineSaveBusSpeed)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HazFactoryBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    w.useBusSpeed();
    for (auto _ : state) {
        w.link.writes.clear();
        QElapsedTimer t;
        t.start();
        forms().HAZ->Button1Click();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (w.link.bytes() != 72)
            state.SkipWithError("not 72 bytes");
    }
    report(state, 72 / 960.0);
}
BENCHMARK(BM_HazFactoryBusSpeed)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Over the loopback gateway: the program's own work plus the delivery (no bus time).
void BM_FourLineSaveTcp(benchmark::State& state)
{
    Windows& w = windows();
    // Each TCP iteration waits for the gateway to hold the click's bytes, so the time runs from
    // the click to the last byte delivered.
    w.useTcp();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        forms().GUX->bewaaractieadrClick();
        w.receive(24);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    report(state, 24 / 960.0);
}
BENCHMARK(BM_FourLineSaveTcp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HazFactoryTcp(benchmark::State& state)
{
    Windows& w = windows();
    w.useTcp();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        forms().HAZ->Button1Click();
        w.receive(72);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    report(state, 72 / 960.0);
}
BENCHMARK(BM_HazFactoryTcp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built so the windows can be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
