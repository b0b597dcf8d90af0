// The older motion detector's "Programmeren" and the older light cell's "Bewaren" in large
// projects, each from the call until the gateway (a loopback TCP peer) holds the last byte:
// - the detector last of 1,000 boards in a 40,000-line inputs.dbf;
// - the light cell last of 2,000 blocks in a 254,000-line outlogic.dbf (its pause included).
// The counters give the wire time (bytes at 960 a second, plus the pause) to compare with.
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "inputs/confbm.h"
#include "inputs/licht_cel.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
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

// Builds the large project once and then connects the program to a loopback server, so that peer
// receives everything the forms send. peer stays null if no connection arrives within 5 seconds,
// and each benchmark checks for that.
class Project {
public:
    Project()
    {
        Tmainform::setProgramFolderOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaInputs(), &schemaOutputs(), &schemaOutlogic()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        TTable v(QCoreApplication::applicationDirPath() + QStringLiteral("/../versie.dbf"));
        v.Open();
        v.First();
        // Reads 306 names, advancing the cursor after each one.
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        m->tabelopenen(forms().Proinp->Table1);
        m->tabelopenen(forms().conf_lamp->Table1);
        m->tabelopenen(forms().Domo_logica->Table1);
        // The tables are filled before the TCP connection is set up, so none of the filling goes
        // near the gateway.
        fill();
        forms().Config->Com_on->setChecked(true);
        // Port 0 lets the system choose a free port, which is then written to the Config form
        // before tcpSetup().
        server.listen(QHostAddress::LocalHost, 0);
        forms().Config->rsnieuw->setChecked(false);
        forms().Config->tcpip->setChecked(true);
        forms().Config->tcphost->setText(QStringLiteral("127.0.0.1"));
        forms().Config->tcpport->setText(QString::number(server.serverPort()));
        forms().Config->tcpSetup();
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

    void fill()
    {
        // ux is the detector's version and oq is the version of every light cell and its block.
        const QString ux = m->versienamen[160], oq = m->versienamen[170];
        QList<FieldValues> rows;
        // 999 boards and the detector last, each with its address row.
        QList<FieldValues> lines;
        for (int b = 0; b < 1000; ++b) {
            const bool detector = b == 999;
            const QString naam = detector ? QStringLiteral("Melder") : QStringLiteral("Print %1").arg(b);
            // The detector gets address 30 and group 2. Any other board gets address b % 256 and
            // group 3 + b / 256; for example, b = 600 gives address 88 and group 5.
            const int a = detector ? 30 : b % 256, g = detector ? 2 : 3 + b / 256;
            rows.append({{QStringLiteral("Naammodule"), naam}, {QStringLiteral("adres"), a}, {QStringLiteral("groep"), g},
                         {QStringLiteral("versie"), detector ? ux : QStringLiteral("zu_1.5")}});
            // Forty lines per board make 40,000 lines in inputs.dbf. Schakelaar runs from 1 to 8
            // and Register from 1 to 5.
            for (int i = 0; i < 40; ++i)
                lines.append({{QStringLiteral("Naammodule"), naam}, {QStringLiteral("Printnumme"), a},
                              {QStringLiteral("Printgroep"), g}, {QStringLiteral("Schakelaar"), i / 5 + 1},
                              {QStringLiteral("Register"), i % 5 + 1}, {QStringLiteral("Functie"), QStringLiteral("Toggle")},
                              {QStringLiteral("adres"), 7}, {QStringLiteral("Groep"), 1}, {QStringLiteral("Aan_Af"), 1},
                              {QStringLiteral("uitgang"), QStringLiteral("Relais")}, {QStringLiteral("fcttext"), 3},
                              {QStringLiteral("flktext"), 1}, {QStringLiteral("i_otext"), 1}});
        }
        forms().Proinp->Table1->AppendRecords(lines);
        // 2,000 light cells, the measured one last; 2,000 more lines of other modules before it.
        TTable* logic = forms().Domo_logica->Table1;
        QList<FieldValues> block;
        for (int c = 0; c < 2000; ++c) {
            const bool last = c == 1999;
            // The last cell gets group 1 and address 40. Any other cell gets group 4 + c / 256 (4
            // to 11) and address c % 256; for example, c = 1000 gives group 7 and address 232.
            defaultlines::ModuleRow row{last ? QStringLiteral("Lichtcel") : QStringLiteral("Cel %1").arg(c), QString(), oq,
                                        last ? 1 : 4 + c / 256, last ? 40 : c % 256};
            rows.append({{QStringLiteral("Naammodule"), row.naammodule}, {QStringLiteral("adres"), row.adres},
                         {QStringLiteral("groep"), row.groep}, {QStringLiteral("versie"), oq}});
            // The 2,000 other-module lines go in just before the measured cell's block, so that
            // block lands at the end of outlogic.dbf.
            if (last)
                for (int i = 0; i < 2000; ++i)
                    block.append({{QStringLiteral("Naammodule"), QStringLiteral("Ander")}, {QStringLiteral("groep"), 15},
                                  {QStringLiteral("adres"), i % 256}, {QStringLiteral("actienr"), i % 126 + 2}});
            block += defaultlines::blockLines(defaultlines::Block::LightSensor, row, m->versienamen);
            // Appends in batches once the pending block holds over 20,000 lines. This keeps the
            // list bounded while still appending many lines per call.
            if (block.size() > 20000) {
                logic->AppendRecords(block);
                block.clear();
            }
        }
        logic->AppendRecords(block);
        // The rows for the boards and the cells are appended to outputs.dbf together, after all
        // the lines.
        forms().conf_lamp->Table1->AppendRecords(rows);
    }

    // Waits until the gateway holds `bytes` more bytes.
    void drain(qint64 bytes)
    {
        // Counts bytes only and does not check their contents. When nothing arrives within 5 ms,
        // events are processed so the program, which runs in this thread, can send.
        qint64 got = 0;
        while (got < bytes) {
            if (!peer->waitForReadyRead(5))
                QCoreApplication::processEvents();
            got += peer->readAll().size();
        }
    }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
};

Project& project()
{
    static Project* p = new Project;
    return *p;
}

void BM_DetectorProgrammeren(benchmark::State& state)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    Tconfbm* bm = forms().confbm;
    // The form is activated before the search text is set. The text "30,Melder" matches the
    // address and name given to the detector in fill().
    bm->FormActivate();
    bm->zoekprint->setEditText(QStringLiteral("30,Melder"));
    bm->tijd->setText(QStringLiteral("30"));
    // 186 bytes at 960 a second give a wire time of 193.75 ms.
    const int bytes = 93 * 2;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bm->progrClick();
        p.drain(bytes);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const double wire = bytes * 1000.0 / 960.0;
    state.counters["wire_ms"] = wire;
    state.counters["worst_ms"] = worst;
    // A ratio near 1 means the click costs little beyond the time the bytes need on the wire.
    state.counters["worst_over_wire"] = worst / wire;
    state.counters["messages"] = double(p.ui->messages.size());
}
BENCHMARK(BM_DetectorProgrammeren)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LightCellBewaren(benchmark::State& state)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    Tlicht_cel* lc = forms().licht_cel;
    lc->FormActivate();
    // findText() returns -1 when no item matches, and index -1 leaves the combo with no selection.
    // The text holds the cell's name, group 1 and address 40.
    lc->zoekprint->setCurrentIndex(lc->zoekprint->findText(QStringLiteral("Lichtcel   1,40")));
    // 534 bytes give 556.25 ms on the wire, and the pause below is added to that.
    const int bytes = 267 * 2;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        lc->bewarenClick();
        p.drain(bytes);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The pause that ProgrammingRun computes for 186 (31 × 6) is added to the wire time.
    const double pause = logic::ProgrammingRun::pauseMs(31 * 6);
    const double wire = bytes * 1000.0 / 960.0 + pause;
    state.counters["wire_ms"] = wire;
    state.counters["pause_ms"] = pause;
    state.counters["worst_ms"] = worst;
    state.counters["worst_over_wire"] = worst / wire;
    state.counters["messages"] = double(p.ui->messages.size());
}
BENCHMARK(BM_LightCellBewaren)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
