// The logic window's services on a large project: locating and encoding the last module's block
// in a 254,000-row outlogic.dbf (2,000 modules of 127 lines), programming a display block over a
// link that takes 1/960 s per byte (the bus speed), and filling the search lists from a
// 10,000-row outputs.dbf.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/logic_lines.h"
#include "logic/programming_run.h"
#include "platform/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vtl;

namespace {

constexpr int kModules = 2000;
constexpr int kLinesPerModule = 127;
constexpr int kOutputsRows = 10000;

QString moduleName(int m) { return QStringLiteral("Module %1").arg(m); }
int moduleGroup(int m) { return (m / 256) % 16; }
int moduleAddress(int m) { return m % 256 == 255 ? 254 : m % 256; }

struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        TTable l("outlogic.dbf");
        l.DatabaseName = folder;
        l.Open();
        for (int m = 0; m < kModules; ++m)
            for (int line = 1; line <= kLinesPerModule; ++line) {
                l.Append();
                l.FieldByName("Naammodule").setAsString(moduleName(m));
                l.FieldByName("groep").setAsInteger(moduleGroup(m));
                l.FieldByName("adres").setAsInteger(moduleAddress(m));
                l.FieldByName("actienr").setAsInteger(line + 1);
                l.FieldByName("actienaam").setAsString(line == 1 ? "x" : "Temp");
                l.FieldByName("Functie").setAsString("Toggle");
                l.FieldByName("actadres").setAsInteger(line % 256);
                l.FieldByName("actGroep").setAsInteger(line % 16);
                l.FieldByName("Aan_Af").setAsInteger(1);
                l.FieldByName("fcttext").setAsInteger(3);
                l.Post();
            }
        TTable o("outputs.dbf");
        o.DatabaseName = folder;
        o.Open();
        const char* versions[] = {"Y_1.15", "HOL5T_1", "gi_1", "FEV_1", "qa_1.175", "yo_241", "ye_1.46", "JOQ_1",
                                  "OXL_1", "GUX_1"};
        for (int r = 0; r < kOutputsRows; ++r) {
            o.Append();
            o.FieldByName("Naammodule").setAsString(moduleName(r));
            o.FieldByName("Groep").setAsInteger(r % 16);
            o.FieldByName("Adres").setAsInteger(r % 255);
            o.FieldByName("Versie").setAsString(versions[r % 10]);
            o.FieldByName("and").setAsInteger(r % 3 == 0 ? 1 : 0);
            o.FieldByName("cyclus").setAsInteger(1);
            o.Post();
        }
    }
};

Project& project()
{
    static Project p;
    return p;
}

std::vector<QByteArray> encodeBlock(const TTable& t, int first)
{
    const auto lines = logic::blockRun(t, first, kLinesPerModule - 1);
    std::vector<QByteArray> out;
    for (const auto& l : lines)
        out.push_back(logic::wordTelegrams(l.groep, l.adres, *logic::encode(l, logic::Rule::Display, l.actienr).word));
    return out;
}

// Locating the last module (index kept current by the table's signals) and encoding its block.
void BM_LocateAndEncodeLastBlock(benchmark::State& state)
{
    TTable t("outlogic.dbf");
    t.DatabaseName = project().folder;
    t.Open();
    logic::BlockLocator loc(&t);
    const int m = kModules - 1;
    const QString name = moduleName(m);
    loc.firstLine(moduleGroup(m), moduleAddress(m), &name);   // the index is built once
    int found = 0;
    for (auto _ : state) {
        found = loc.line(moduleGroup(m), moduleAddress(m), &name, 3);
        benchmark::DoNotOptimize(encodeBlock(t, found));
    }
    if (found != m * kLinesPerModule + 2)
        state.SkipWithError("block not found");
}
BENCHMARK(BM_LocateAndEncodeLastBlock)->Unit(benchmark::kMillisecond);

// The same by a walk from the first row (the reference the index must equal).
void BM_WalkLocateAndEncodeLastBlock(benchmark::State& state)
{
    TTable t("outlogic.dbf");
    t.DatabaseName = project().folder;
    t.Open();
    const int m = kModules - 1;
    const QString name = moduleName(m);
    for (auto _ : state) {
        const int first = logic::BlockLocator::firstLineByWalk(t, moduleGroup(m), moduleAddress(m), &name);
        benchmark::DoNotOptimize(encodeBlock(t, first + 1));
    }
}
BENCHMARK(BM_WalkLocateAndEncodeLastBlock)->Unit(benchmark::kMillisecond);

// Building the locator's index over all rows (once per opened table).
void BM_LocatorIndexBuild(benchmark::State& state)
{
    TTable t("outlogic.dbf");
    t.DatabaseName = project().folder;
    t.Open();
    for (auto _ : state) {
        logic::BlockLocator loc(&t);
        benchmark::DoNotOptimize(loc.firstLine(1, 1));
    }
}
BENCHMARK(BM_LocatorIndexBuild)->Unit(benchmark::kMillisecond);

// A link that takes as long as the bus: 1/960 s per byte. Each write returns when its bytes
// have left at bus speed after the bytes before them; a late wake-up of one write is not added
// to the next.
class BusSpeedLink : public bus::RecordingLink {
public:
    void write(const QByteArray& bytes) override
    {
        if (!clock_.isValid())
            clock_.start();
        // Bytes written while earlier ones are (nearly) still leaving follow them back to back, as
        // in a UART's buffer; after an idle line they start now.
        const qint64 now = clock_.nsecsElapsed();
        const qint64 start = now - deadline_ > 5000000 ? now : deadline_;
        deadline_ = start + qint64(bytes.size() * 1e9 / 960.0);
        for (qint64 left = deadline_ - clock_.nsecsElapsed(); left > 0; left = deadline_ - clock_.nsecsElapsed())
            QThread::usleep(static_cast<unsigned long>(std::max<qint64>(left / 1000, 1)));
        bus::RecordingLink::write(bytes);
    }
private:
    QElapsedTimer clock_;
    qint64 deadline_ = 0;
};

struct Windows {
    BusSpeedLink link;
    Windows()
    {
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        m->testLink = &link;
        TTable* t = forms().Domo_logica->Table1;
        t->DatabaseName = project().folder;
        t->Open();
        TTable* o = forms().conf_lamp->Table1;
        o->DatabaseName = project().folder;
        o->Open();
    }
};

Windows& windows()
{
    static Windows w;
    return w;
}

// p_dispClick on a display block of 98 lines: 588 bytes and two pauses (294 + 306 ms).
void BM_ProgramDisplayBlockAtBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    TDomo_logica* d = forms().Domo_logica;
    const double budget = (588.0 / 960.0) + 0.294 + 0.306;
    for (auto _ : state) {
        w.link.writes.clear();
        d->Table1->setRecNo(kLinesPerModule * 7 + 2);
        QElapsedTimer timer;
        timer.start();
        d->p_dispClick();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["bytes"] = double(w.link.writes.size() * 2);
    state.counters["budget_s"] = budget;
}
BENCHMARK(BM_ProgramDisplayBlockAtBusSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// help_ladenClick over 10,000 outputs.dbf rows.
void BM_HelpLaden(benchmark::State& state)
{
    windows();
    TDomo_logica* d = forms().Domo_logica;
    for (auto _ : state)
        d->help_ladenClick();
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kOutputsRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HelpLaden)->Unit(benchmark::kMillisecond);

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
namespace {
// The same run over an instant link: the pauses plus the program's own work.
void BM_ProgramDisplayBlockInstantLink(benchmark::State& state)
{
    Windows& w = windows();
    bus::RecordingLink fast;
    forms().mainform->testLink = &fast;
    TDomo_logica* d = forms().Domo_logica;
    for (auto _ : state) {
        fast.writes.clear();
        d->Table1->setRecNo(kLinesPerModule * 7 + 2);
        QElapsedTimer timer;
        timer.start();
        d->p_dispClick();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    forms().mainform->testLink = &w.link;
}
BENCHMARK(BM_ProgramDisplayBlockInstantLink)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
