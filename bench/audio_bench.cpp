// Audio benchmarks over 10,000 outputs.dbf rows and 254,000 outlogic.dbf lines with the audio
// modules' blocks at the end: selecting a gateway, a zone and a register display against one
// three-field scan of outlogic.dbf; programming a newer amplifier, a zone and a display from the
// call to the last byte at a loopback TCP gateway.
#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "audio/display_muziek.h"
#include "audio/gateway.h"
#include "audio/nuvoconfig.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/asci.h"
#include "logic/domo_logica.h"
#include "platform/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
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
        // The program folder is the parent of the benchmark's own folder; versie.dbf and the ASCII
        // table are read from there.
        const QString prog = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        Tmainform::setProgramFolderOverride(prog);
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaOutputs(), &schemaOutlogic(), &schemaMuziek()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        TTable* out = forms().conf_lamp->Table1;
        TTable* logic = forms().Domo_logica->Table1;
        m->tabelopenen(out);
        m->tabelopenen(logic);
        m->tabelopenen(forms().display_muziek->Table1);
        TTable v(prog + QStringLiteral("/versie.dbf"));
        v.Open();
        v.First();
        // Copies at most 306 version names, for indices 0 to 305, in file order, and stops early
        // at the end of versie.dbf. Indices 134 and 142 are used below for the amplifier and
        // display rows.
        for (int i = 0; i <= 305 && !v.Eof(); ++i, v.Next())
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
        forms().asci->ascii->DatabaseName = prog;
        forms().asci->ascii->Open();

        // Relay rows and blocks first, then the audio modules at the end.
        QList<FieldValues> rows, lines;
        // Group b % 10 and address b % 250 repeat, so many relays share a group and an address.
        // For example, b = 1260 gives group 0 and address 10.
        for (int b = 0; b < 9979; ++b)
            rows.append({{"Naammodule", QStringLiteral("Relais %1").arg(b)}, {"Groep", b % 10}, {"Adres", b % 250},
                         {"Versie", QStringLiteral("Y_1.133")}});
        out->AppendRecords(rows);
        for (int b = 0; b < 2000 - 2; ++b) {   // 1,998 x 127 + 2 x 126 = 253,998 lines
            lines.clear();
            for (int i = 1; i <= 127; ++i)
                lines.append({{"Naammodule", QStringLiteral("Relais %1").arg(b)}, {"groep", b % 10}, {"adres", b % 250},
                              {"actienr", i}, {"actadres", 0}, {"actGroep", 0}, {"volgnum", i}});
            logic->AppendRecords(lines);
        }
        // The gateway (20 rows, 126 lines) and the display with its amplifier at the end.
        audio::GatewayRequest r{12, 40, QStringLiteral("OXL_151"), QString()};
        QStringList names;
        for (int z = 1; z <= 20; ++z)
            names << QStringLiteral("Nuvo - zone %1").arg(z);
        out->AppendRecords(audio::gatewayRows(audio::nuvoKind(), r, names));
        // All 20 zone names become rows in outputs.dbf, but only the first name is passed for the
        // gateway's lines.
        logic->AppendRecords(audio::gatewayLines(audio::nuvoKind(), r, names[0]));
        out->AppendRecords({{{"Naammodule", QStringLiteral("Versterker")}, {"Groep", 13}, {"Adres", 31},
                             {"Versie", m->versienamen[134]}}});
        out->AppendRecords({{{"Naammodule", QStringLiteral("Display")}, {"Groep", 13}, {"Adres", 50},
                             {"Versie", m->versienamen[142]}}});
        // Runs once during set-up, after the amplifier and display rows have been appended to
        // outputs.dbf.
        forms().proout->aanmakenmuziekdisplay1Click();
        forms().Config->Com_on->setChecked(true);
    }
    ~Project()
    {
        Forms::destroy();
        Tmainform::setProgramFolderOverride(QString());
    }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
};

// Built on the first call and shared by every benchmark in the run, so the large tables are filled
// only once.
Project& project()
{
    static Project* p = new Project;
    return *p;
}

// One walk over outlogic.dbf reading three fields of every line: the yardstick.
void BM_ThreeFieldScan(benchmark::State& state)
{
    project();
    TTable* t = forms().Domo_logica->Table1;
    // The three FieldByName look-ups sit inside the timed loop, so their cost is measured together
    // with the walk.
    for (auto _ : state) {
        TField n = t->FieldByName(QStringLiteral("Naammodule"));
        TField g = t->FieldByName(QStringLiteral("groep"));
        TField a = t->FieldByName(QStringLiteral("adres"));
        int hits = 0;
        // Visits every line. The name test only requires a non-empty name, so hits counts the
        // lines with group 12 and address 40.
        for (t->First(); !t->Eof(); t->Next())
            hits += g.AsInteger() == 12 && a.AsInteger() == 40 && n.AsString().size() > 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["lines"] = t->RecordCount();
}
BENCHMARK(BM_ThreeFieldScan)->Unit(benchmark::kMillisecond);

void BM_SelectGateway(benchmark::State& state)
{
    project();
    Tnuvo* n = forms().nuvo;
    // The addresses are loaded once, outside the timed loop. Only the gateway selection is
    // measured.
    n->laadadressenClick();
    for (auto _ : state) {
        // Clearing the text first makes each iteration a fresh change of the search text, from
        // empty to the gateway's name.
        n->zoekprint->setEditText(QString());
        n->zoekprint->setEditText(QStringLiteral("Nuvo - zone 1"));
    }
    // This is 1 when the twentieth zone field shows the last of the 20 names given to the gateway.
    // It is read after the final iteration.
    state.counters["zone20_ok"] = n->Edit20->text() == QLatin1String("Nuvo - zone 20");
}
BENCHMARK(BM_SelectGateway)->Unit(benchmark::kMillisecond);

void BM_SelectZone(benchmark::State& state)
{
    project();
    Tnuvo* n = forms().nuvo;
    n->zoekprint->setEditText(QStringLiteral("Nuvo - zone 1"));
    for (auto _ : state) {
        // Each iteration makes two switches, to zone 20 and back to zone 1. The loop ends on the
        // first zone, so the counter reads zone 1's state.
        n->zonesel->setCurrentIndex(19);
        n->zonesel->setCurrentIndex(0);
    }
    state.counters["kan4"] = n->kan4->value();
}
BENCHMARK(BM_SelectZone)->Unit(benchmark::kMillisecond);

void BM_SelectRegisterDisplay(benchmark::State& state)
{
    project();
    Tdisplay_muziek* w = forms().display_muziek;
    w->laadadressenClick();
    for (auto _ : state) {
        // As with the gateway, emptying the text first makes each iteration a new selection of the
        // display.
        w->zoekprint->setEditText(QString());
        w->zoekprint->setEditText(QStringLiteral("Display"));
    }
    state.counters["tk1_ok"] = w->tk1->text() == QLatin1String("Kanaal 1");
}
BENCHMARK(BM_SelectRegisterDisplay)->Unit(benchmark::kMillisecond);

// From the click to the last byte at the gateway.
void BM_ProgramOverTcp(benchmark::State& state)
{
    project();
    const int what = int(state.range(0));   // 0 newer amplifier, 1 zone, 2 display
    QTcpServer server;
    // Port 0 lets the system pick a free loopback port. serverPort() then hands that port to the
    // Config form.
    server.listen(QHostAddress::LocalHost, 0);
    forms().Config->tcpip->setChecked(true);
    forms().Config->tcphost->setText(QStringLiteral("127.0.0.1"));
    forms().Config->tcpport->setText(QString::number(server.serverPort()));
    forms().Config->tcpSetup();
    // Waits up to 5 seconds for the program to connect. nextPendingConnection() returns null if no
    // connection came, and the benchmark is then skipped.
    server.waitForNewConnection(5000);
    QTcpSocket* peer = server.nextPendingConnection();
    if (!peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    Tdisplay_muziek* w = forms().display_muziek;
    Tnuvo* n = forms().nuvo;
    // Sets the scripted UI's answers to a single Yes before the programming clicks run.
    project().ui->answers = {ui::Yes};
    w->zoekversterker->setEditText(QStringLiteral("Versterker"));
    w->zoekprint->setEditText(QStringLiteral("Display"));
    w->zoekversterker->setEditText(QStringLiteral("Versterker"));
    n->zoekprint->setEditText(QStringLiteral("Nuvo - zone 1"));
    n->zonesel->setCurrentIndex(4);
    // The number of bytes the gateway must receive per click for each kind. Only the count is
    // checked, not the contents.
    const int bytes = what == 0 ? 144 : what == 1 ? 12 : 588;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (what == 0)
            w->prog_muziekClick();
        else if (what == 1)
            n->progvertrClick();
        else
            w->Prog_dispClick();
        qint64 got = 0;
        while (got < bytes) {
            // Both ends live in this thread. When nothing arrives within 10 ms, the event loop
            // runs so the program's side can make progress and send.
            if (!peer->waitForReadyRead(10))
                QCoreApplication::processEvents();
            got += peer->readAll().size();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The budget: bytes at 960 a second plus the display's two pauses.
    const double pauses = what == 2 ? (31 * 6 + 33 * 6) * 1000.0 / 960.0 + 200.0 : 0.0;
    state.counters["budget_ms"] = 1.05 * (bytes * 1000.0 / 960.0 + pauses);
    state.counters["worst_ms"] = worst;
    // Counts the messages the scripted UI recorded over all iterations.
    state.counters["messages"] = project().ui->messages.size();
    peer->abort();
}
BENCHMARK(BM_ProgramOverTcp)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, so the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
