// Infrared receiver and keypad panel programming over a loopback TCP gateway, from the call to
// the last byte at the gateway, against the wire time (bytes / 960 per second): "Prog Module" of
// the last of 100 receivers (12,600 rc5.dbf lines) and "Programmeer module" of the last of 300
// keypads (10,800 toets.dbf lines).
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "inputs/conf_ir.h"
#include "inputs/toetsenpaneel.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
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

class Project {
public:
    Project()
    {
        // The program folder is set one level above the benchmark executable before the forms are
        // created; the destructor resets it.
        Tmainform::setProgramFolderOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        // Both table files must exist in the project folder before tabelopenen opens them below.
        for (const TableSchema* s : {&schemaRc5(), &schemaToets()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        ir = forms().Conf_ir->Table1;
        keys = forms().Toetsenpaneel->Table1;
        m->tabelopenen(ir);
        m->tabelopenen(keys);
        // 100 receivers of 126 lines make 12,600 rows. KanNr skips one value: i = 62 gives 65 and
        // i = 63 gives 67, so the channels run 3 to 65 and 67 to 129.
        for (int rcv = 0; rcv < 100; ++rcv)
            for (int i = 0; i < 126; ++i) {
                ir->Append();
                ir->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("IR %1").arg(rcv));
                ir->FieldByName(QStringLiteral("Printnumme")).setAsString(QString::number(rcv));
                ir->FieldByName(QStringLiteral("Printgroep")).setAsInteger(2);
                ir->FieldByName(QStringLiteral("KanNr")).setAsInteger(i < 63 ? i + 3 : i + 4);
                ir->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
                ir->FieldByName(QStringLiteral("Adres")).setAsInteger(i);
                ir->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Toggle"));
                ir->Post();
            }
        // 300 keypads of 36 lines make 10,800 rows. Printnumme wraps at 256, so keypad 299 gets
        // 43, the same as keypad 43. Line i = 14 gives Schakelaar 5 and Register 3.
        for (int k = 0; k < 300; ++k)
            for (int i = 0; i < 36; ++i) {
                keys->Append();
                keys->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Paneel %1").arg(k));
                keys->FieldByName(QStringLiteral("Printnumme")).setAsInteger(k % 256);
                keys->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(i / 3 + 1);
                keys->FieldByName(QStringLiteral("Register")).setAsInteger(i % 3 + 1);
                keys->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
                keys->FieldByName(QStringLiteral("adres")).setAsInteger(i);
                keys->FieldByName(QStringLiteral("Groep")).setAsInteger(3);
                keys->Post();
            }
        forms().Config->Com_on->setChecked(true);
        // Port 0 lets the system pick a free port. It is read back after listen and written into
        // the configuration before tcpSetup connects.
        server.listen(QHostAddress::LocalHost, 0);
        forms().Config->tcpip->setChecked(true);
        forms().Config->tcphost->setText(QStringLiteral("127.0.0.1"));
        forms().Config->tcpport->setText(QString::number(server.serverPort()));
        forms().Config->tcpSetup();
        // If no connection arrives within 5 s, peer stays null and every benchmark skips with an
        // error.
        server.waitForNewConnection(5000);
        peer = server.nextPendingConnection();
    }
    ~Project()
    {
        if (peer)
            peer->abort();
        Forms::destroy();
        Tmainform::setProgramFolderOverride(QString());
    }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    TTable *ir = nullptr, *keys = nullptr;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
};

// Created on first use and never deleted, so the project and its connection last until the process
// ends and are shared by both benchmarks.
Project& project()
{
    static Project* p = new Project;
    return *p;
}

// Times one call of run, from the call until at least bytes bytes have been read at the gateway
// end of the socket.
template <typename Run>
void toGateway(benchmark::State& state, int bytes, Run run)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        run(p);
        qint64 got = 0;
        while (got < bytes) {
            // When nothing arrives within 10 ms, the event loop runs so that the program's queued
            // socket writes can go out.
            if (!p.peer->waitForReadyRead(10))
                QCoreApplication::processEvents();
            got += p.peer->readAll().size();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        // The manual time is in seconds. worst keeps the slowest iteration in milliseconds for the
        // worst_ms counter.
        state.SetIterationTime(ms / 1000.0);
    }
    // Wire time at 960 bytes per second: 756 bytes give 787.5 ms and 216 bytes give 225 ms.
    state.counters["wire_ms"] = bytes * 1000.0 / 960.0;
    state.counters["worst_ms"] = worst;
}

void BM_IrProgModuleLastReceiver(benchmark::State& state)
{
    // 126 lines of six bytes make 756 bytes. Record 99 * 126 + 70 = 12,544 lies in the block of
    // the last receiver, so the click starts from that receiver.
    toGateway(state, 126 * 6, [](Project& p) {
        p.ir->setRecNo(99 * 126 + 70);
        forms().Conf_ir->Prog_modClick();
    });
}
BENCHMARK(BM_IrProgModuleLastReceiver)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_KeypadProgramLastKeypad(benchmark::State& state)
{
    // 36 lines of six bytes make 216 bytes. Record 299 * 36 + 14 = 10,778 lies in the last
    // keypad's block.
    toGateway(state, 36 * 6, [](Project& p) {
        p.keys->setRecNo(299 * 36 + 14);
        forms().Toetsenpaneel->Prog_schakClick();
    });
}
BENCHMARK(BM_KeypadProgramLastKeypad)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform must be set before QApplication is built, so the windows need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
