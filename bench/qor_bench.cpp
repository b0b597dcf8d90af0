// Input module window benchmarks over a loopback TCP gateway with a qor.dbf of 500 modules
// (28,000 lines, the measured module last): factory programming (396 bytes) and programming
// one switch (48 bytes), from the click until the gateway holds the last byte; and selecting
// the last module.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "moduledialogs/qor.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

constexpr int kModules = 500;

// Builds the text selectModule is given for module i: its address, a comma and its name; key(499)
// is "243,Ingang 499".
QString key(int i)
{
    return QString::number(i % 256) + QStringLiteral(",Ingang %1").arg(i);
}

class Project {
public:
    Project()
    {
        // The override is set before Forms::create and cleared again in the destructor.
        Tmainform::setProgramFolderOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        Forms::create();
        m = forms().mainform;
        q = forms().QOR;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaQor(), &schemaOutputs()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        m->tabelopenen(q->qortable);
        m->tabelopenen(forms().conf_lamp->Table1);
        TTable* out = forms().conf_lamp->Table1;
        // One row per module in outputs.dbf: adres i % 256 and groep i / 256, so modules 256–499
        // fall in group 1.
        QList<FieldValues> rows;
        for (int i = 0; i < kModules; ++i)
            rows.append({{QStringLiteral("Naammodule"), QStringLiteral("Ingang %1").arg(i)},
                         {QStringLiteral("adres"), i % 256},
                         {QStringLiteral("groep"), i / 256},
                         {QStringLiteral("versie"), QStringLiteral("QOR_21")}});
        out->AppendRecords(rows);
        rows.clear();
        // Each module gets 14 switches × 4 registers = 56 lines, 28,000 over 500 modules, appended
        // in one AppendRecords call. volgnum runs 3, 5, 7…: switch 1 register 1 gives 3, switch 14
        // register 4 gives 3 + 2 × 55 = 113; adres is switch × 10 + register, e.g. 32 for switch 3
        // register 2.
        for (int i = 0; i < kModules; ++i) {
            for (int s = 1; s <= 14; ++s) {
                for (int r = 1; r <= 4; ++r) {
                    rows.append({{QStringLiteral("Naammodule"), QStringLiteral("Ingang %1").arg(i)},
                                 {QStringLiteral("Printgr"), i / 256}, {QStringLiteral("Printad"), i % 256},
                                 {QStringLiteral("Schak"), s}, {QStringLiteral("Reg"), r},
                                 {QStringLiteral("Groep"), r}, {QStringLiteral("adres"), s * 10 + r},
                                 {QStringLiteral("Functie"), QStringLiteral("Toggle")},
                                 {QStringLiteral("Flank"), QStringLiteral("Sluiten")},
                                 {QStringLiteral("On_Off"), 1},
                                 {QStringLiteral("volgnum"), 3 + 2 * ((s - 1) * 4 + r - 1)},
                                 {QStringLiteral("Pins"), 6}, {QStringLiteral("LED"), 0}, {QStringLiteral("T1"), 3},
                                 {QStringLiteral("T2"), 0}});
                }
            }
        }
        q->qortable->AppendRecords(rows);
        forms().Config->Com_on->setChecked(true);
        q->Show();
    }
    ~Project()
    {
        Forms::destroy();
        Tmainform::setProgramFolderOverride(QString());
    }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    TQOR* q = nullptr;
};

Project& project()
{
    // Created on first call and shared by every benchmark in this file; it is never deleted.
    static Project* p = new Project;
    return *p;
}

// Listens on a free loopback port, points the configuration at it and returns the program's
// connection as the server sees it, or null if none arrives within 5 s.
QTcpSocket* connectGateway(QTcpServer& server)
{
    server.listen(QHostAddress::LocalHost, 0);
    forms().Config->tcpip->setChecked(true);
    forms().Config->tcphost->setText(QStringLiteral("127.0.0.1"));
    forms().Config->tcpport->setText(QString::number(server.serverPort()));
    forms().Config->tcpSetup();
    server.waitForNewConnection(5000);
    return server.nextPendingConnection();
}

// From the click until the gateway holds the last byte.
void BM_ClickToLastByte(benchmark::State& state)
{
    // Arg 1 times factory programming, arg 2 programming one switch.
    const bool factory = state.range(0) == 1;
    Project& p = project();
    QTcpServer server;
    QTcpSocket* peer = connectGateway(server);
    if (!peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    p.q->Fabrieksprogrammatie1->setChecked(true);
    p.q->selectModule(key(kModules - 1));
    const int bytes = factory ? 396 : 48;
    double worst = 0;
    for (auto _ : state) {
        // Called before the timer starts, so it stays out of the measured time.
        p.q->sch3Click();
        QElapsedTimer t;
        t.start();
        if (factory)
            p.q->fabprogClick();
        else
            p.q->progschakClick();
        qint64 got = 0;
        // Reads until the expected byte count has arrived; when nothing comes in 10 ms the event
        // loop gets a turn, because the sending program runs in this same thread.
        while (got < bytes) {
            if (!peer->waitForReadyRead(10))
                QCoreApplication::processEvents();
            got += peer->readAll().size();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["bytes"] = bytes;
    // Time the bytes alone need at 960 bytes a second: 396 bytes give 412.5 ms, 48 give 50 ms.
    state.counters["wire_ms"] = bytes * 1000.0 / 960.0;
    // worst keeps the slowest single iteration.
    state.counters["worst_ms"] = worst;
    peer->abort();
}
BENCHMARK(BM_ClickToLastByte)->Arg(1)->Arg(2)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_SelectLastModule(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.q->selectModule(key(kModules - 1));
    // Record number the qor table stands on after the last selection.
    state.counters["recno"] = p.q->qortable->RecNo();
}
BENCHMARK(BM_SelectLastModule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen platform set before QApplication exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
