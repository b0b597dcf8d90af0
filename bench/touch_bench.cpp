// Touch screens: the program's own time for a graphic screen transfer (picture file read, coding,
// send path, a loopback gateway that reads at once), the sensor settings (pauses instant), button
// runs, and choosing a button on a project with 50 touch screens (240,000 knop_touch.dbf lines)
// against one scan of one field of that table.
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "modules/creation.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/schermaanmaak.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_buttons.h"
#include "touch/touch_memory.h"
#include "touch/touch_screen_knop.h"

#include "paced_link.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

constexpr int kTouchScreens = 50;

// Shared by every benchmark through project(): the scripted UI and no-op pause handler stay
// installed for the whole run, and the loopback server stands in for the gateway that the
// configured TCP link connects to.
struct Project {
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    Tmainform* m = nullptr;

    // The backend and pause handler are set before Forms::create(), so the forms are built with
    // them in place. Each table gets an empty file from its schema before tabelopenen() opens it,
    // and only then are the 50 screens appended.
    Project()
    {
        ui::setBackend(&scripted);
        clock::setPauseHandler([](int) {});
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        const QString proj = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(proj + QStringLiteral("/Schermen"));
        m->tekeningenmap = proj + QStringLiteral("/Schermen");
        m->programmamap = dir.path() + QStringLiteral("/");
        Forms& f = forms();
        const std::pair<const TableSchema*, TTable*> tables[] = {
            {&schemaOutputs(), f.conf_lamp->Table1},      {&schemaGrafTouch(), f.toeg_scre_data->Table1},
            {&schemaOutlogic(), f.Domo_logica->Table1},   {&schemaDisptouch(), f.DispTouch->Table1},
            {&schemaKnopTouch(), f.touch_screen_knop->Table1}, {&schemaKlok(), f.klok_dom->Table1}};
        for (const auto& [s, t] : tables) {
            writeEmptyTable(*s, proj + QStringLiteral("/") + QString::fromLatin1(s->fileName));
            m->tabelopenen(t);
        }
        for (size_t i = 0; i < m->versienamen.size(); ++i)
            m->versienamen[i] = QStringLiteral("v%1").arg(i);
        // Every request below uses the version "ye_1.40", so that name is put into the version
        // list that blockLines() receives.
        m->versienamen[95] = QStringLiteral("ye_1.40");
        // Screen n gets group 3 and address 10 + 2n, so the last one, "Scherm 49", is at address
        // 108; the benchmarks all pick that last screen.
        for (int n = 0; n < kTouchScreens; ++n) {
            creation::Request r;
            r.naam = QStringLiteral("Scherm %1").arg(n);
            r.groep = 3;
            r.adres = 10 + 2 * n;
            r.versie = QStringLiteral("ye_1.40");
            r.picture = QStringLiteral("Scherm1.bmp");
            f.conf_lamp->Table1->AppendRecords(creation::touchRows(r));
            f.toeg_scre_data->Table1->AppendRecords(creation::touchScreens(r));
            f.touch_screen_knop->Table1->AppendRecords(creation::touchButtons(r));
            defaultlines::ModuleRow row{r.naam, QStringLiteral("kontakt"), r.versie, r.groep, r.adres};
            f.Domo_logica->Table1->AppendRecords(
                defaultlines::blockLines(defaultlines::Block::TouchScreen, row, m->versienamen));
        }
        // A black-and-white picture for every screen.
        QImage img(240, 128, QImage::Format_Mono);
        // With index 0 white and 1 black, fill(0) makes the picture white, and the loop blackens
        // every third pixel on even rows, starting at y % 16 (row 18 starts at x = 2).
        img.setColor(0, qRgb(255, 255, 255));
        img.setColor(1, qRgb(0, 0, 0));
        img.fill(0);
        for (int y = 0; y < 128; y += 2)
            for (int x = y % 16; x < 240; x += 3)
                img.setPixel(x, y, 1);
        img.save(m->tekeningenmap + QStringLiteral("/scherm1.bmp"), "BMP");

        // Port 0 lets the system choose a free port, which is then written into the configuration
        // before tcpSetup().
        server.listen(QHostAddress::LocalHost, 0);
        TConfig* cfg = f.Config;
        cfg->Com_on->setChecked(true);
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        // peer stays null if no connection arrives within 5 s; BM_GraphicScreenTransfer checks
        // this and skips.
        server.waitForNewConnection(5000);
        peer = server.nextPendingConnection();
    }
    ~Project()
    {
        // Undoes the constructor in reverse: the forms go first, while the pause handler and
        // backend they were built with are still set.
        Forms::destroy();
        clock::setPauseHandler(nullptr);
        ui::setBackend(nullptr);
    }
    // Reads what the gateway gets until `bytes` arrived.
    bool drain(qint64 bytes)
    {
        // Events are pumped in 2 ms slices, so sends that wait on the event loop still go out
        // while this waits. The loop gives up after 30 s. It returns true only on an exact count,
        // so 11,600 bytes for drain(11520) also fail.
        qint64 got = 0;
        QElapsedTimer t;
        t.start();
        while (got < bytes && t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            peer->waitForReadyRead(5);
            got += peer->readAll().size();
        }
        return got == bytes;
    }
};

// Function-local static: built on first use, kept for all benchmarks, so what one benchmark
// selects stays selected for the next.
Project& project()
{
    static Project p;
    return p;
}

void choose(Tschermaanmaak* d, const QString& naam)
{
    // The change handler is called directly after the text is set, so the form loads the named
    // screen.
    d->FormActivate();
    d->zoekprint->setEditText(naam);
    d->zoekprintChange();
}

// File read, coding and the send path of one graphic screen, to a gateway that reads at once.
void BM_GraphicScreenTransfer(benchmark::State& state)
{
    Project& p = project();
    if (!p.peer) {
        state.SkipWithError("no loopback connection");
        return;
    }
    // The last screen is chosen once, outside the timed loop; each iteration loads the picture and
    // programs it.
    Tschermaanmaak* d = forms().schermaanmaak;
    choose(d, QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
    for (auto _ : state) {
        d->laadschermClick();
        d->prog_schermClick();
        if (!p.drain(5760 * 2))
            state.SkipWithError("the gateway did not get the whole screen");
    }
    // wire_s is bytes divided by 960: 11,520 / 960 = 12 s.
    state.counters["wire_s"] = 11520.0 / 960.0;
    state.SetBytesProcessed(state.iterations() * 11520);
}
BENCHMARK(BM_GraphicScreenTransfer)->Unit(benchmark::kMillisecond)->Iterations(20);

// The coding alone.
void BM_EncodeAndBuildScreen(benchmark::State& state)
{
    // A white RGB32 image: this times encodeBitmap() and GraphicScreenWrite() without file, form
    // or socket.
    QImage img(240, 128, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (auto _ : state) {
        const QByteArray run = touch::GraphicScreenWrite(40, 3, 9, touch::encodeBitmap(img));
        // Keeps the built bytes observable, so the encoding is not optimized away.
        benchmark::DoNotOptimize(run.data());
    }
}
BENCHMARK(BM_EncodeAndBuildScreen)->Unit(benchmark::kMicrosecond);

// "Bewaren" of the sensor settings: check, store 66 lines, program 98 (pauses instant).
void BM_SensorSettings(benchmark::State& state)
{
    Project& p = project();
    Tschermaanmaak* d = forms().schermaanmaak;
    choose(d, QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
    // Start fields are filled once; each iteration only presses "Bewaren" and waits for the bytes.
    d->startgraf->setEditText(QStringLiteral("Gr 1"));
    d->starttekst->setEditText(QStringLiteral("Tx 1"));
    for (auto _ : state) {
        d->bewarensensClick();
        if (!p.drain(294 * 2))
            state.SkipWithError("the gateway did not get the block");
    }
    // 588 / 960 = 0.6125 s on the wire.
    state.counters["wire_s"] = 588.0 / 960.0;
}
BENCHMARK(BM_SensorSettings)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Schakelaar 1-30" on the last touch screen of the table.
void BM_ButtonRun1to30(benchmark::State& state)
{
    Project& p = project();
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    k->FormActivate();
    k->zoekprint->setEditText(QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
    k->zoekprintChange();
    // Screen 16, button 45 of the last touch screen are chosen before the loop, as a run needs a
    // chosen button.
    k->grClick(16);
    k->knopbox->setText(QStringLiteral("45"));
    k->Image1Click();
    for (auto _ : state) {
        k->pr_130Click();
        if (!p.drain(1080 * 2))
            state.SkipWithError("the gateway did not get the run");
        // Button 45 is chosen again untimed, so each run starts from the same selection.
        state.PauseTiming();
        k->Image1Click();
        state.ResumeTiming();
    }
    state.counters["wire_s"] = 2160.0 / 960.0;
}
BENCHMARK(BM_ButtonRun1to30)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Schakelaar 1-30" over a link as slow as the bus: 2,160 bytes are 2.25 s of wire time, and the
// run may take at most 5 % more (1.05 x the wire time).
void BM_ButtonRun1to30AtBusSpeed(benchmark::State& state)
{
    project();
    PacedLink paced;
    Tmainform* m = forms().mainform;
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    k->FormActivate();
    k->zoekprint->setEditText(QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
    k->zoekprintChange();
    k->grClick(16);
    k->knopbox->setText(QStringLiteral("45"));
    k->Image1Click();
    // Sends go through the paced link only while this benchmark runs; the pointer is cleared after
    // the loop because paced is local.
    m->testLink = &paced;
    const double wire = 2160.0 / 960.0;
    double worst = 0;
    for (auto _ : state) {
        paced.writes.clear();
        QElapsedTimer timer;
        timer.start();
        k->pr_130Click();
        // Manual time: each iteration reports its own wall time, and worst keeps the largest ratio
        // to wire time; a 2.30 s run gives 2.30 / 2.25 ≈ 1.022.
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        worst = std::max(worst, s / wire);
        state.PauseTiming();
        k->Image1Click();
        state.ResumeTiming();
    }
    m->testLink = nullptr;
    // writes is cleared at the start of every iteration, so this counts the last run only.
    state.counters["bytes"] = double(paced.writes.size() * 2);
    state.counters["wire_s"] = wire;
    state.counters["worst_x_wire"] = worst;
}
BENCHMARK(BM_ButtonRun1to30AtBusSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Choosing button 60 of screen 16 of the last touch screen (240,000 lines).
void BM_ChooseButton(benchmark::State& state)
{
    project();
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    k->FormActivate();
    k->zoekprint->setEditText(QStringLiteral("Scherm %1").arg(kTouchScreens - 1));
    k->zoekprintChange();
    k->grClick(16);
    k->knopbox->setText(QStringLiteral("60"));
    for (auto _ : state)
        k->Image1Click();
    // Reports the table size the choice runs against, for comparing with BM_OneFieldScan.
    state.counters["lines"] = double(k->Table1->PhysicalCount());
}
BENCHMARK(BM_ChooseButton)->Unit(benchmark::kMillisecond);

// One scan of one field over the whole table: the yardstick for choosing a button.
void BM_OneFieldScan(benchmark::State& state)
{
    project();
    TTable* t = forms().touch_screen_knop->Table1;
    const int f = t->FieldByName(QStringLiteral("Naammodule")).index();
    for (auto _ : state) {
        int hits = 0;
        // Record numbers run from 1 to PhysicalCount() inclusive, and deleted records are skipped.
        for (int r = 1; r <= t->PhysicalCount(); ++r)
            if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, f).trimmed() == QLatin1String("x"))
                ++hits;
        // The hit count only feeds DoNotOptimize, so the scan is not removed.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_OneFieldScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before QApplication is built, so the forms need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
