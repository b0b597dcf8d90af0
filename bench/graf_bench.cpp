// The graphical overview and the PC touch panel under load:
// - Set/Reset decoding with a 1,000-row grafout.dbf while a 300-button room is shown in the
//   overview and another in the panel (target: 5,000 telegrams a second, ten times a full bus);
// - 10,000 alternating Set/Reset telegrams from a loopback TCP gateway, each waited for until the
//   overview shows its state: the delay of the first and the last thousand (it must not grow);
// - rooms built from a 5,000-row grafout.dbf (target: 1,500 buttons a second);
// - a 6000 x 4000 JPEG drawing shown (target: under 0.2 s).
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/graflogic.h"
#include "app/pctouch.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "bus/link.h"
#include "bus/telegram.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// One project per table size: grafout.dbf rows in rooms of `perRoom` buttons, addresses 0-249
// of groups 1-15 spread over the rows.
struct Project {
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    bus::RecordingLink link;
    Tmainform* m = nullptr;
    Tgrafoutputs* g = nullptr;
    TPCTouch* p = nullptr;

    Project(int rows, int perRoom)
    {
        ui::setBackend(&scripted);
        clock::setPauseHandler([](int) {});
        Forms::create();
        m = forms().mainform;
        g = forms().grafoutputs;
        p = forms().PCTouch;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        const QString proj = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(proj + QStringLiteral("/Schermen"));
        m->tekeningenmap = proj + QStringLiteral("/Schermen");
        m->programmamap = dir.path() + QStringLiteral("/");
        Forms& f = forms();
        for (const TableSchema* s : {&schemaAdaptor(), &schemaGrafout(), &schemaGraftree(), &schemaOutputs()})
            writeEmptyTable(*s, proj + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        m->tabelopenen(f.Testadaptor->BusMTable);
        m->tabelopenen(g->Table1);
        m->tabelopenen(g->Table2);
        m->tabelopenen(f.conf_lamp->Table1);
        f.Config->rsnieuw->setChecked(true);
        f.Config->Com_on->setChecked(true);
        m->testLink = &link;
        TTable* t = g->Table1;
        for (int r = 0; r < rows; ++r) {
            const int inRoom = r % perRoom;
            t->Append();
            t->FieldByName(QStringLiteral("naam")).setAsString(QStringLiteral("k%1").arg(r));
            t->FieldByName(QStringLiteral("kamer")).setAsString(room(r / perRoom));
            t->FieldByName(QStringLiteral("fct")).setAsString(QStringLiteral("Toggle"));
            t->FieldByName(QStringLiteral("adres")).setAsInteger(address(r));
            t->FieldByName(QStringLiteral("groep")).setAsInteger(group(r));
            t->FieldByName(QStringLiteral("width")).setAsInteger(30);
            t->FieldByName(QStringLiteral("height")).setAsInteger(20);
            t->FieldByName(QStringLiteral("left")).setAsInteger(5 + 35 * (inRoom % 20));
            t->FieldByName(QStringLiteral("top")).setAsInteger(5 + 25 * (inRoom / 20));
            t->FieldByName(QStringLiteral("onoff")).setAsInteger(0);
            t->Post();
        }
        g->resize(1000, 800);
        p->resize(1280, 1024);
        g->show();
        g->FormActivate();
    }
    ~Project()
    {
        if (m)
            m->testLink = nullptr;
        Forms::destroy();
        clock::setPauseHandler(nullptr);
        ui::setBackend(nullptr);
    }
    static QString room(int k) { return QStringLiteral("Kamer %1").arg(k); }
    static int address(int r) { return r % 250; }
    static int group(int r) { return 1 + r % 15; }

    void showRoom(const QString& name)
    {
        QList<QTreeWidgetItem*> found = g->TreeView1->findItems(name, Qt::MatchExactly);
        QTreeWidgetItem* it = found.isEmpty() ? new QTreeWidgetItem(g->TreeView1, {name}) : found.first();
        g->TreeView1->setCurrentItem(it);
        g->TreeView1Click();
    }
    void panelRoom(const QString& name)
    {
        p->aanpassen->setText(name);
        p->zetstuurClick();
    }
    // The settings switched to a loopback TCP gateway; its side of the connection, or nullptr.
    QTcpSocket* gateway(QTcpServer& server)
    {
        server.listen(QHostAddress::LocalHost, 0);
        TConfig* cfg = forms().Config;
        m->testLink = nullptr;
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        server.waitForNewConnection(5000);
        return server.nextPendingConnection();
    }
    void receive(const QByteArray& bytes)
    {
        link.incoming += bytes;
        m->ComPort1RxChar(int(link.incoming.size()));
    }
};

// Set/Reset for the rows of the two shown rooms (rows 0-299 in the overview, 300-599 in the panel).
void BM_SetResetDecoding(benchmark::State& state)
{
    Project pr(1000, 300);
    pr.showRoom(Project::room(0));
    pr.p->Show();
    pr.panelRoom(Project::room(1));
    if (pr.g->knoppen().size() != 300 || pr.p->controlButtons().size() != 300) {
        state.SkipWithError("rooms not shown");
        return;
    }
    // Arg: telegrams per read (100: a busy link's reads; 1: every telegram read on its own).
    const int kBatch = int(state.range(0));
    int r = 0;
    bool set = true;
    for (auto _ : state) {
        QByteArray b;
        for (int i = 0; i < kBatch; ++i) {
            b += bus::BusTelegram::make(Project::address(r), set ? bus::Set : bus::Reset, Project::group(r)).bytes();
            r = (r + 7) % 600;
            set = !set;
        }
        pr.receive(b);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetResetDecoding)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Over a loopback TCP gateway: each telegram is waited for until the overview's button shows it.
void BM_TcpAlternatingSetReset(benchmark::State& state)
{
    Project pr(1000, 300);
    QTcpServer server;
    QTcpSocket* peer = pr.gateway(server);
    if (!peer) {
        state.SkipWithError("no gateway connection");
        return;
    }
    pr.showRoom(Project::room(0));
    GrafKnop* knop = pr.g->knop(QStringLiteral("k42"));
    if (!knop) {
        state.SkipWithError("button not shown");
        return;
    }
    constexpr int kTelegrams = 10000;
    auto shownOn = [&] { return knop->font().bold(); };
    for (auto _ : state) {
        std::vector<qint64> delay(kTelegrams);
        bool ok = true;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < kTelegrams && ok; ++i) {
            const bool set = i % 2 == 0;
            peer->write(bus::BusTelegram::make(Project::address(42), set ? bus::Set : bus::Reset, Project::group(42))
                            .bytes());
            peer->flush();
            QElapsedTimer t;
            t.start();
            while (shownOn() != set) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                if (t.elapsed() > 5000) {
                    ok = false;
                    break;
                }
            }
            delay[size_t(i)] = t.nsecsElapsed();
        }
        if (!ok) {
            state.SkipWithError("a state did not arrive");
            return;
        }
        state.SetIterationTime(total.nsecsElapsed() / 1e9);
        auto mean = [&](int from) {
            qint64 s = 0;
            for (int i = from; i < from + 1000; ++i)
                s += delay[size_t(i)];
            return s / 1000 / 1000.0;   // microseconds
        };
        state.counters["first1000_us"] = mean(0);
        state.counters["last1000_us"] = mean(kTelegrams - 1000);
        state.counters["final_reset"] = shownOn() ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations() * kTelegrams);
}
BENCHMARK(BM_TcpAlternatingSetReset)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A flood from a loopback TCP gateway: 10,000 Set/Reset telegrams for the rows of the two shown
// rooms written at once, then a marker (k42 set); the time from the write to the marker shown.
void BM_TcpFlood(benchmark::State& state)
{
    Project pr(1000, 300);
    QTcpServer server;
    QTcpSocket* peer = pr.gateway(server);
    pr.showRoom(Project::room(0));
    pr.p->Show();
    pr.panelRoom(Project::room(1));
    GrafKnop* marker = pr.g->knop(QStringLiteral("k42"));
    if (!peer || !marker || pr.p->controlButtons().size() != 300) {
        state.SkipWithError("gateway or rooms not ready");
        return;
    }
    constexpr int kTelegrams = 10000;
    for (auto _ : state) {
        peer->write(bus::BusTelegram::make(Project::address(42), bus::Reset, Project::group(42)).bytes());
        peer->flush();
        while (marker->font().bold())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QByteArray flood;
        int r = 0;
        for (int i = 0; i < kTelegrams; ++i) {
            // Never address 42 of its group, so only the marker sets it.
            if (Project::address(r) == Project::address(42) && Project::group(r) == Project::group(42))
                r = (r + 7) % 600;
            flood += bus::BusTelegram::make(Project::address(r), i % 2 ? bus::Reset : bus::Set, Project::group(r)).bytes();
            r = (r + 7) % 600;
        }
        flood += bus::BusTelegram::make(Project::address(42), bus::Set, Project::group(42)).bytes();
        QElapsedTimer t;
        t.start();
        peer->write(flood);
        peer->flush();
        while (!marker->font().bold()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (t.elapsed() > 60000) {
                state.SkipWithError("the marker did not arrive");
                return;
            }
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * (kTelegrams + 1));
}
BENCHMARK(BM_TcpFlood)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Rooms of 250 buttons from a 5,000-row table, built in the overview and in the panel.
void BM_RoomBuild(benchmark::State& state)
{
    const bool panel = state.range(0) == 1;
    Project pr(5000, 250);
    if (panel)
        pr.p->Show();
    int k = 0;
    qint64 buttons = 0;
    for (auto _ : state) {
        const QString room = Project::room(k);
        k = (k + 1) % 20;
        if (panel) {
            pr.panelRoom(room);
            buttons += pr.p->controlButtons().size();
        } else {
            pr.showRoom(room);
            buttons += pr.g->knoppen().size();
        }
    }
    state.SetItemsProcessed(buttons);
    state.SetLabel(panel ? "panel" : "overview");
}
BENCHMARK(BM_RoomBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 JPEG floor plan, from the click on its room to the drawing shown.
void BM_LargeJpegDrawing(benchmark::State& state)
{
    Project pr(10, 10);
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
    }
    img.save(pr.m->tekeningenmap + QStringLiteral("/plan.jpg"), "JPEG", 90);
    TTable* t = pr.g->Table2;
    t->Append();
    t->FieldByName(QStringLiteral("Verdiep")).setAsString(QStringLiteral("Plan"));
    t->FieldByName(QStringLiteral("Tekening")).setAsString(QStringLiteral("plan.jpg"));
    t->Post();
    for (auto _ : state) {
        // Alternates with a room without drawing, so every round reads the file again.
        pr.showRoom(Project::room(0));
        QElapsedTimer e;
        e.start();
        pr.showRoom(QStringLiteral("Plan"));
        state.SetIterationTime(e.nsecsElapsed() / 1e9);
    }
    if (pr.g->maakscherm->image.size() != QSize(753, 601))
        state.SkipWithError("drawing not shown");
}
BENCHMARK(BM_LargeJpegDrawing)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
