// The clock display window on a klokdisp.dbf of 2,000 displays (68,000 registers): finding the
// last display by name, and "Module" over a link that takes 1/960 s per byte.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/klok_disp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "paced_link.h"

using namespace vtl;

namespace {

// 2,000 displays of 34 registers each make the 68,000 rows.
constexpr int kDisplays = 2000;

// Writes empty klokdisp.dbf and outputs.dbf in a temporary folder and fills klokdisp.dbf with one
// AppendRecords call. Display 1999 gets group 15 and address 249.
struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaKlokdisp(), folder + "/klokdisp.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        TTable k("klokdisp.dbf");
        k.DatabaseName = folder;
        k.Open();
        QList<FieldValues> rows;
        for (int d = 0; d < kDisplays; ++d)
            for (int n = 1; n <= 34; ++n)
                rows.append({{"domonaam", QStringLiteral("Klok %1").arg(d)}, {"domogroep", d % 16}, {"domoadres", d % 250},
                             {"actienr", n}, {"sec", n % 60}, {"min", n}, {"uur", n % 24}, {"actieadres", n},
                             {"actiegroep", 1}, {"actiefct", 4}, {"actieaan_af", n % 3}});
        k.AppendRecords(rows);
    }
};

Project& project()
{
    static Project p;
    return p;
}


// Creates the forms once and opens the clock display and lamp tables from the project folder.
// testLink points at the paced link, so Module's writes are slowed by it and recorded in its
// writes list.
struct Windows {
    PacedLink paced;
    Windows()
    {
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        m->testLink = &paced;
        for (TTable* t : {forms().klok_disp->Table1, forms().conf_lamp->Table1}) {
            t->DatabaseName = project().folder;
            t->Open();
        }
    }
};

Windows& windows()
{
    static Windows w;
    return w;
}

void BM_FindLastClockDisplay(benchmark::State& state)
{
    windows();
    Tklok_disp* k = forms().klok_disp;
    const QString last = QStringLiteral("Klok %1").arg(kDisplays - 1);
    for (auto _ : state) {
        // Clearing the text first makes each iteration a real change to the last name, so the
        // search runs every time.
        k->zoekklok->setEditText(QString());
        k->zoekklok->setEditText(last);
    }
    // A hit leaves the table on record (2000 - 1) * 34 + 1 = 67,967, the first register of the
    // last display.
    if (k->Table1->RecNo() != (kDisplays - 1) * 34 + 1)
        state.SkipWithError("not found");
    // Counts all 68,000 rows once per iteration, reported as a rate.
    state.counters["records_per_s"] =
        benchmark::Counter(double(kDisplays * 34) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindLastClockDisplay)->Unit(benchmark::kMillisecond);

void BM_ModuleAtBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    Tklok_disp* k = forms().klok_disp;
    for (auto _ : state) {
        w.paced.writes.clear();
        // Record 34 * 500 + 20 = 17,020 lies inside display 500. The writes are cleared first, so
        // only this click's telegrams are counted.
        k->Table1->setRecNo(34 * 500 + 20);
        QElapsedTimer timer;
        timer.start();
        k->prog_modClick();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    // Counts two bytes per recorded write. The budget is 612 bytes at 960 bytes per second, which
    // is 0.6375 s.
    state.counters["bytes"] = double(w.paced.writes.size() * 2);
    state.counters["budget_s"] = 612.0 / 960.0;
}
BENCHMARK(BM_ModuleAtBusSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
