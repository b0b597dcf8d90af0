// Push-button database benchmarks: programming a board over a loopback TCP gateway (call to the
// last byte at the gateway), and the window over 10,000 address rows and 1,000 boards (40,000
// lines): activation, selecting the last board, the return to a remembered line.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "inputs/proinp.h"
#include "platform/ui.h"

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

// Members are built before the constructor body, so the scripted UI is in place when Forms::create
// runs.
class Project {
public:
    Project(int boards, int addressRows)
    {
        // Points the program folder one level above the executable before the forms are created;
        // the destructor clears it again.
        Tmainform::setProgramFolderOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        Forms::create();
        m = forms().mainform;
        w = forms().Proinp;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaInputs(), &schemaOutputs()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        m->tabelopenen(w->Table1);
        m->tabelopenen(forms().conf_lamp->Table1);
        TTable* out = forms().conf_lamp->Table1;
        for (int i = 0; i < addressRows; ++i) {
            // The first `boards` rows are the boards: Print i at group i / 256, address i % 256,
            // version alternating with i's parity; the rest are Relais rows in groups 10 to 15 at
            // address (i * 7) % 256.
            const bool board = i < boards;
            out->Append();
            out->FieldByName(QStringLiteral("Naammodule")).setAsString(
                board ? QStringLiteral("Print %1").arg(i) : QStringLiteral("Relais %1").arg(i));
            out->FieldByName(QStringLiteral("adres")).setAsInteger(board ? i % 256 : (i * 7) % 256);
            out->FieldByName(QStringLiteral("groep")).setAsInteger(board ? i / 256 : 10 + i % 6);
            out->FieldByName(QStringLiteral("versie")).setAsString(board ? (i % 2 ? QStringLiteral("zu_1.25") : QStringLiteral("zu_1.5"))
                                                                         : QStringLiteral("XOT1.0"));
            out->Post();
        }
        TTable* t = w->Table1;
        // Each board gets 40 lines: Schakelaar i / 5 + 1 runs 1 to 8 and Register i % 5 + 1 runs 1
        // to 5, so its last line is switch 8, register 5; the boards follow in order, the last
        // board's lines closing the table.
        for (int b = 0; b < boards; ++b) {
            for (int i = 0; i < 40; ++i) {
                t->Append();
                t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Print %1").arg(b));
                t->FieldByName(QStringLiteral("Printnumme")).setAsInteger(b % 256);
                t->FieldByName(QStringLiteral("Printgroep")).setAsInteger(b / 256);
                t->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(i / 5 + 1);
                t->FieldByName(QStringLiteral("Register")).setAsInteger(i % 5 + 1);
                t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Toggle"));
                t->FieldByName(QStringLiteral("fcttext")).setAsInteger(3);
                t->FieldByName(QStringLiteral("adres")).setAsInteger(i);
                t->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
                t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
                t->FieldByName(QStringLiteral("flktext")).setAsInteger(1);
                t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
                t->FieldByName(QStringLiteral("progf1")).setAsInteger(8);
                t->Post();
            }
        }
        forms().Config->Com_on->setChecked(true);
        w->show();
    }
    // Forms are destroyed first, then the override is cleared; ui and dir are destroyed after the
    // body, in reverse order of declaration.
    ~Project()
    {
        Forms::destroy();
        Tmainform::setProgramFolderOverride(QString());
    }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    TProinp* w = nullptr;
};

// From the call until the gateway holds the board's last byte.
void BM_ProgramBoardOverTcp(benchmark::State& state)
{
    // Arg 2 programs with pmdClick and expects 480 bytes, Arg 1 with Prog_moduleClick and 240
    // bytes.
    const bool method2 = state.range(0) == 2;
    // A project of two boards over two address rows keeps the setup small; it is destroyed when
    // this benchmark returns.
    Project p(2, 2);
    QTcpServer server;
    // Port 0 lets the system choose; the chosen port goes into the configuration before tcpSetup
    // connects.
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
    const int bytes = method2 ? 480 : 240;
    double worst = 0;
    for (auto _ : state) {
        // Every call starts on the first line, which belongs to board 0.
        p.w->Table1->First();
        QElapsedTimer t;
        t.start();
        if (method2)
            p.w->pmdClick();
        else
            p.w->Prog_moduleClick();
        qint64 got = 0;
        // Reads until the gateway holds all bytes; when nothing arrives within 10 ms, events are
        // processed so the program's queued writes can go out.
        while (got < bytes) {
            if (!peer->waitForReadyRead(10))
                QCoreApplication::processEvents();
            got += peer->readAll().size();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // worst keeps the slowest of the 50 iterations beside the mean that the manual time gives.
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The wire time at 960 bytes a second.
    state.counters["wire_ms"] = bytes * 1000.0 / 960.0;
    state.counters["worst_ms"] = worst;
    // Drops the connection before the server and p are destroyed.
    peer->abort();
}
BENCHMARK(BM_ProgramBoardOverTcp)->Arg(1)->Arg(2)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

Project& bigProject()
{
    // Built on first use and never deleted, so the 1,000-board project and its forms stay for
    // every later benchmark and its destructor does not run.
    static Project* p = new Project(1000, 10000);
    return *p;
}

void BM_Activation(benchmark::State& state)
{
    Project& p = bigProject();
    // The cursor starts deep in the 40,000 lines before activation is timed.
    p.w->Table1->setRecNo(20000);
    for (auto _ : state)
        p.w->FormActivate();
    // Reports how many entries zoekprint holds after the last activation.
    state.counters["boards_listed"] = p.w->zoekprint->count();
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond);

void BM_SelectLastBoard(benchmark::State& state)
{
    Project& p = bigProject();
    // 231 is board 999's address, 999 % 256; its group is 999 / 256 = 3.
    for (auto _ : state)
        p.w->selectBoard(QStringLiteral("231,Print 999"));
    // RecNo shows where the selection left the cursor.
    state.counters["recno"] = p.w->Table1->RecNo();
}
BENCHMARK(BM_SelectLastBoard)->Unit(benchmark::kMillisecond);

void BM_ReturnToRememberedLine(benchmark::State& state)
{
    Project& p = bigProject();
    // The cursor and the remembered line agree before the loop; each pass goes back to the first
    // line, so ESCAPEknopClick must return across nearly the whole table.
    p.w->Table1->setRecNo(39977);
    p.w->terugrecord = 39977;
    for (auto _ : state) {
        p.w->Table1->First();
        p.w->ESCAPEknopClick();
    }
    state.counters["recno"] = p.w->Table1->RecNo();
}
BENCHMARK(BM_ReturnToRememberedLine)->Unit(benchmark::kMillisecond);

// Switch editing near the end of the 40,000 lines: the switch undo (the copy taken once), the
// line undo after the double-click's copy, and a line-based pattern with its undo copy.
void BM_SwitchUndoNearEnd(benchmark::State& state)
{
    Project& p = bigProject();
    p.w->Table1->setRecNo(39976);
    // The switch copy is taken once here; each pass only moves to the first line and undoes it.
    p.w->onthoudClick();
    for (auto _ : state) {
        p.w->Table1->First();
        p.w->ongedaanmakenClick();
    }
    state.counters["recno"] = p.w->Table1->RecNo();
}
BENCHMARK(BM_SwitchUndoNearEnd)->Unit(benchmark::kMillisecond);

void BM_LineUndoNearEnd(benchmark::State& state)
{
    Project& p = bigProject();
    p.w->Table1->setRecNo(39978);
    // registerrecord names the line whose copy takeLineUndo takes once, before the loop.
    p.w->registerrecord = 39978;
    p.w->takeLineUndo();
    for (auto _ : state) {
        p.w->Table1->First();
        p.w->ongedaanregisterClick();
    }
    state.counters["recno"] = p.w->Table1->RecNo();
}
BENCHMARK(BM_LineUndoNearEnd)->Unit(benchmark::kMillisecond);

void BM_LinePatternWithUndoCopy(benchmark::State& state)
{
    Project& p = bigProject();
    for (auto _ : state) {
        // Reset on every pass so each pattern starts on the same line near the end.
        p.w->Table1->setRecNo(39976);
        p.w->vptoggleClick();
    }
    state.counters["recno"] = p.w->Table1->RecNo();
}
BENCHMARK(BM_LinePatternWithUndoCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built so the forms need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
