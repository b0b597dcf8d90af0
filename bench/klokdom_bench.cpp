// Clock actions of a touch screen: the program's own time for "Tekst module" (84 texts, 2,016
// telegrams, 4.2 s on the wire) and for "Module" (84 actions, 756 telegrams, 1.58 s on the wire),
// from the click to the last byte at a loopback gateway that reads at once, on a project of 50
// touch screens. The checks, the coding (ascii.dbf read once per run) and the send path count.
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "modules/creation.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "touch/klok_dom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

constexpr int kTouchScreens = 50;

// One project of 50 touch screens shared by both benchmarks: a scripted UI backend, outputs and
// clock tables in a temporary project folder, a loopback gateway connection, and the clock window
// left on the last screen.
struct Project {
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    Tmainform* m = nullptr;

    Project()
    {
        // The backend is installed before the forms exist, and the destructor removes it only
        // after they are destroyed.
        ui::setBackend(&scripted);
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        const QString proj = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(proj);
        // The reference tables lie beside the program, one folder up from the benchmarks.
        m->programmamap = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
        Forms& f = forms();
        // Each table file is written empty in the project folder and then opened into its window's
        // table.
        for (const auto& [s, t] : {std::pair{&schemaOutputs(), f.conf_lamp->Table1}, std::pair{&schemaKlok(), f.klok_dom->Table1}}) {
            writeEmptyTable(*s, proj + QStringLiteral("/") + QString::fromLatin1(s->fileName));
            m->tabelopenen(t);
        }
        // Every version slot gets a distinct name, then slot 95 gets the version the screens are
        // created with.
        for (size_t i = 0; i < m->versienamen.size(); ++i)
            m->versienamen[i] = QStringLiteral("v%1").arg(i);
        m->versienamen[95] = QStringLiteral("ye_1.40");
        for (int n = 0; n < kTouchScreens; ++n) {
            creation::Request r;
            r.naam = QStringLiteral("Scherm %1").arg(n);
            r.groep = 3;
            // Screens take group 3 and even addresses from 10, so screen 49 is at address 108.
            // Each screen gets its outputs rows and its clock lines, and every clock line gets an
            // actienaam carrying the screen's number.
            r.adres = 10 + 2 * n;
            r.versie = QStringLiteral("ye_1.40");
            f.conf_lamp->Table1->AppendRecords(creation::touchRows(r));
            QList<FieldValues> lines = creation::touchClock(r);
            for (FieldValues& l : lines)
                l.append({QStringLiteral("actienaam"), QStringLiteral("Lamp keuken %1 ab").arg(n)});
            f.klok_dom->Table1->AppendRecords(lines);
        }
        server.listen(QHostAddress::LocalHost, 0);
        TConfig* cfg = f.Config;
        cfg->Com_on->setChecked(true);
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        // Without a connection within 5 s, peer stays null and both benchmarks skip.
        server.waitForNewConnection(5000);
        peer = server.nextPendingConnection();

        // Shows the window and searches for "Scherm 49", so both clicks start from the last
        // screen.
        Tklok_dom* k = f.klok_dom;
        k->Show();
        k->zoekklok->setEditText(QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
        k->zoekklokClick();
        k->zoekklokChange();
    }
    ~Project()
    {
        Forms::destroy();
        ui::setBackend(nullptr);
    }
    // Reads what the gateway gets until `bytes` arrived.
    bool drain(qint64 bytes)
    {
        qint64 got = 0;
        QElapsedTimer t;
        t.start();
        // Gives up after 30 s and returns true only when exactly the expected count arrived.
        // Processing events for up to 2 ms each turn lets the program's socket writes go out.
        while (got < bytes && t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            peer->waitForReadyRead(5);
            got += peer->readAll().size();
        }
        return got == bytes;
    }
};

Project& project()
{
    static Project p;
    return p;
}

void BM_TekstModule(benchmark::State& state)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    for (auto _ : state) {
        // A single scripted Yes is queued before each click. The recorded messages are cleared
        // afterwards, so they do not pile up over the 20 iterations.
        p.scripted.answers = {ui::Yes};
        forms().klok_dom->pm_textClick();
        // 2,016 telegrams of two bytes make 4,032 bytes, which is 4.2 s at 960 bytes per second.
        if (!p.drain(4032))
            state.SkipWithError("the gateway did not get the 84 texts");
        p.scripted.messages.clear();
    }
    state.counters["wire_s"] = 4032.0 / 960.0;
}
BENCHMARK(BM_TekstModule)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TouchModule(benchmark::State& state)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    for (auto _ : state) {
        forms().klok_dom->progmodtc2Click();
        // 756 telegrams of two bytes make 1,512 bytes, which is 1.575 s on the wire.
        if (!p.drain(1512))
            state.SkipWithError("the gateway did not get the 84 actions");
    }
    state.counters["wire_s"] = 1512.0 / 960.0;
}
BENCHMARK(BM_TouchModule)->Unit(benchmark::kMillisecond)->Iterations(20);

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
