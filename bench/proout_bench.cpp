// The address database window over an outputs.dbf of 10,000 rows: activation, scrolling the
// grid, stepping record by record, and the installation status list over a loopback gateway.
#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// A project whose outputs.dbf holds `rows` modules; every `askedEvery`-th one is a relay.
class Project {
public:
    // Creates the windows, writes empty outputs, grafout and adaptor tables into the temporary
    // project folder, opens them through the main window, then appends the rows one Append/Post at
    // a time. Groep cycles 0–15 and Adres 0–255; with 10,000 rows and askedEvery 4, rows 0, 4, 8…
    // get Y_1.20, 2,500 in all, and the rest get zu_1.25.
    explicit Project(int rows, int askedEvery = 4)
    {
        Forms::create();
        m = forms().mainform;
        p = forms().proout;
        t = forms().conf_lamp->Table1;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaOutputs(), &schemaGrafout(), &schemaAdaptor()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        m->tabelopenen(t);
        m->tabelopenen(forms().grafoutputs->Table1);
        m->tabelopenen(forms().Testadaptor->BusMTable);
        for (int i = 0; i < rows; ++i) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Module %1").arg(i));
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(i % 16);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(i % 256);
            t->FieldByName(QStringLiteral("Versie"))
                .setAsString(i % askedEvery == 0 ? QStringLiteral("Y_1.20") : QStringLiteral("zu_1.25"));
            // opstart alternates 0 and 1, and "and" is 1 on every third row (0, 3, 6…).
            t->FieldByName(QStringLiteral("opstart")).setAsInteger(i % 2);
            t->FieldByName(QStringLiteral("and")).setAsInteger(i % 3 == 0 ? 1 : 0);
            t->Post();
        }
    }
    // Forms::destroy runs in the body, before the members are destroyed, so the windows and their
    // open tables are gone before dir removes the folder.
    ~Project() { Forms::destroy(); }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tproout* p = nullptr;
    TTable* t = nullptr;
};

void BM_ActivationToTheLastRecord(benchmark::State& state)
{
    Project pr(10000);
    for (auto _ : state) {
        // Reset before each call so every activation starts from the same terugrecord value.
        pr.p->terugrecord = 0;
        pr.p->FormActivate();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ActivationToTheLastRecord)->Unit(benchmark::kMillisecond);

void BM_ScrollGridPageByPage(benchmark::State& state)
{
    Project pr(10000);
    pr.p->resize(900, 700);
    pr.p->show();
    QCoreApplication::processEvents();
    QTableView* grid = pr.p->DBGrid1;
    QScrollBar* bar = grid->verticalScrollBar();
    // Each page is drawn into an image of the grid's viewport, as a paint event would draw it;
    // the platform's copy to the screen is left out.
    QImage page(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The max with 1 keeps a zero page step from looping forever. Pages sit at 0, pageStep,
        // 2·pageStep… up to maximum; with maximum 100 and step 30 they are 0, 30, 60 and 90.
        for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
            bar->setValue(v);
            grid->viewport()->render(&page);
        }
        // Back to the top between passes, with events processed, so each pass starts from the same
        // scroll state.
        bar->setValue(0);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Same count as the loop walks: 100 / 30 + 1 = 4 pages in the example above.
    state.counters["pages"] = double(bar->maximum() / std::max(1, bar->pageStep()) + 1);
}
BENCHMARK(BM_ScrollGridPageByPage)->Unit(benchmark::kMillisecond);

void BM_NextLine(benchmark::State& state)
{
    Project pr(10000);
    pr.t->First();
    pr.p->helplijnladenClick();
    for (auto _ : state) {
        // At record 10,000 there is no next line, so the table is rewound and the first line
        // loaded again; this rewind is timed with the iteration it falls in.
        if (pr.t->RecNo() >= 10000) {
            pr.t->First();
            pr.p->helplijnladenClick();
        }
        pr.p->Volgendelijn1->trigger();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextLine)->Unit(benchmark::kMicrosecond);

// 2,000 relays asked over a loopback gateway that returns each question and answers Set at once.
// Arg 1: the bus monitor shows every telegram, as in the program; 0: the monitor is closed.
void BM_StatusListOverTcp(benchmark::State& state)
{
    // askedEvery 1 gives every one of the 2,000 rows Y_1.20.
    Project pr(2000, 1);
    if (state.range(0) == 0)
        forms().Testadaptor->hide();
    QTcpServer server;
    // Port 0 lets the system pick a free port, which is then written into the configuration.
    server.listen(QHostAddress::LocalHost, 0);
    TConfig* cfg = forms().Config;
    cfg->tcpip->setChecked(true);
    cfg->Com_on->setChecked(true);
    cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
    cfg->tcpport->setText(QString::number(server.serverPort()));
    cfg->tcpSetup();
    server.waitForNewConnection(5000);
    QTcpSocket* peer = server.nextPendingConnection();
    if (!peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    QByteArray pending;
    // Bytes collect in pending because TCP may split or join questions. Each full two-byte
    // question is answered with itself, its first byte, and 0x30 OR the low four bits of its
    // second byte: for 0x41 0x27 the reply is 0x41 0x27 0x41 0x37. An odd trailing byte waits for
    // the next read.
    QObject::connect(peer, &QTcpSocket::readyRead, peer, [&] {
        pending += peer->readAll();
        QByteArray reply;
        while (pending.size() >= 2) {
            const QByteArray q = pending.left(2);
            pending.remove(0, 2);
            reply += q;
            reply += q.at(0);
            reply += char(0x30 | (uint8_t(q.at(1)) & 0x0F));
        }
        peer->write(reply);
        peer->flush();
    });
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pr.p->statuslijstClick();
        // The status list runs on events, so the loop pumps them in slices of at most 5 ms until
        // checkmodus is back to 0 and checkfuncties is unchecked.
        while (pr.m->checkmodus != 0 || pr.m->checkfuncties->isChecked())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Wall time from the click until the run ends, reported in seconds because the benchmark
        // uses manual time.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    peer->abort();
}
BENCHMARK(BM_StatusListOverTcp)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built so the offscreen platform is used and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
