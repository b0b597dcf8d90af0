// The thermostat window on a large project: a 10,000-row outputs.dbf and a 254,000-line
// outlogic.dbf whose last block is a gi_1.205 display. Selecting the display against one name
// scan of both tables, and its "Bewaren" over a link that takes 1/960 s per byte with real pauses.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/display_mod.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "paced_link.h"

using namespace vtl;

namespace {

constexpr int kModules = 2000;
constexpr int kOutputsRows = 10000;
const QString kDisplay = QStringLiteral("Display zolder");

struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        writeEmptyTable(schemaInputs(), folder + "/inputs.dbf");
        // A small character table: one row per code 32–126, where pc is the code and disp is the
        // code too, except 254 for the space.
        const TableSchema ascii{"ascii.dbf", {{"teken", 'C', 1}, {"pc", 'C', 3}, {"disp", 'C', 3}, {"tc", 'C', 3}}};
        writeEmptyTable(ascii, folder + "/ascii.dbf");
        TTable a("ascii.dbf");
        a.DatabaseName = folder;
        a.Open();
        QList<FieldValues> chars;
        for (int c = 32; c < 127; ++c)
            chars.append({{"teken", QString(QChar(c))}, {"pc", c}, {"disp", c == 32 ? 254 : c}, {"tc", 0}});
        a.AppendRecords(chars);

        TTable l("outlogic.dbf");
        l.DatabaseName = folder;
        l.Open();
        QList<FieldValues> rows;
        for (int m = 0; m < kModules; ++m) {
            const bool display = m == kModules - 1;
            const QString name = display ? kDisplay : QStringLiteral("Module %1").arg(m);
            for (int n = display ? 2 : 1; n <= 127; ++n)
                rows.append({{"Naammodule", name}, {"groep", display ? 1 : m % 16}, {"adres", display ? 21 : m % 255},
                             {"actienr", n}, {"actienaam", display ? "Regime1" : "Temp"}, {"actadres", 0},
                             {"actGroep", 0}, {"Aan_Af", 0}, {"fcttext", 0}, {"volgnum", n}});
            // Rows are flushed once more than 20,000 are pending, so the list never holds the
            // whole table.
            if (rows.size() > 20000) {
                l.AppendRecords(rows);
                rows.clear();
            }
        }
        l.AppendRecords(rows);
        TTable o("outputs.dbf");
        o.DatabaseName = folder;
        o.Open();
        QList<FieldValues> outs;
        // 9,999 ordinary rows, then the display as row 10,000 with version gi_1.205 and the same
        // group and address as its logic lines.
        for (int r = 0; r < kOutputsRows - 1; ++r)
            outs.append({{"Naammodule", QStringLiteral("Module %1").arg(r)}, {"Groep", r % 16}, {"Adres", r % 255},
                         {"Versie", "Y_1.15"}});
        outs.append({{"Naammodule", kDisplay}, {"Groep", 1}, {"Adres", 21}, {"Versie", "gi_1.205"}});
        o.AppendRecords(outs);
    }
};

Project& project()
{
    static Project p;
    return p;
}


struct Windows {
    PacedLink paced;
    bus::RecordingLink instant;
    // The windows are created once and shared; the tables the display window reads are pointed at
    // the project folder and opened. testLink starts on the recording link, and only the save
    // benchmark switches to the paced one.
    Windows()
    {
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        m->programmamap = project().folder + "/";
        m->versienamen[82] = QStringLiteral("gi_1.205");
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        m->testLink = &instant;
        for (TTable* t : {forms().Domo_logica->Table1, forms().conf_lamp->Table1, forms().Proinp->Table1}) {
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

// The reference: one walk of both tables comparing the name of every row.
void BM_OneNameScanOfBothTables(benchmark::State& state)
{
    windows();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (TTable* t : {forms().conf_lamp->Table1, forms().Domo_logica->Table1}) {
            bool ok = false;
            // The field index is looked up once so the loop reads values by record number and
            // index only.
            const int f = t->FindField("Naammodule", &ok).index();
            // Record numbers run from 1 to PhysicalCount; with this data hits ends at 127, the
            // display row in outputs.dbf plus its 126 logic lines.
            for (int r = 1; r <= t->PhysicalCount(); ++r)
                hits += t->valueAtRecNo(r, f).trimmed() == kDisplay;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_OneNameScanOfBothTables)->Unit(benchmark::kMillisecond);

// Selecting the display in the window: version, lines found, five regimes loaded.
void BM_SelectGi205Display(benchmark::State& state)
{
    windows();
    Tdisplay_mod* d = forms().display_mod;
    d->FormActivate();
    for (auto _ : state) {
        // Clearing first makes each iteration a change from empty to the display name.
        d->zoekprint->setEditText(QString());
        d->zoekprint->setEditText(kDisplay);
    }
    // 21 is the address of the display row, so any other value shows the selection did not land on
    // it.
    if (d->d_adr->text() != "21")
        state.SkipWithError("display not selected");
}
BENCHMARK(BM_SelectGi205Display)->Unit(benchmark::kMillisecond);

// "Bewaren" of the display over a paced link with real pauses; budget = wire time + pauses.
void BM_SaveGi205AtBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    Tdisplay_mod* d = forms().display_mod;
    d->FormActivate();
    d->zoekprint->setEditText(QString());
    d->zoekprint->setEditText(kDisplay);
    d->rt[1]->setText("NACHT");
    forms().mainform->testLink = &w.paced;
    // Expected time: 588 bytes at 960 bytes a second, 0.6125 s, plus the two pauses ProgrammingRun
    // gives for 186 and 198.
    const double budget = 588.0 / 960.0 + (logic::ProgrammingRun::pauseMs(186) + logic::ProgrammingRun::pauseMs(198)) / 1000.0;
    for (auto _ : state) {
        // The recorded writes are cleared each run so the bytes counter reflects one save.
        w.paced.writes.clear();
        QElapsedTimer timer;
        timer.start();
        d->dprog->click();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    // The instant link is put back so later benchmarks on the shared windows are not paced.
    forms().mainform->testLink = &w.instant;
    // Each recorded write is counted as two bytes.
    state.counters["bytes"] = double(w.paced.writes.size() * 2);
    state.counters["budget_s"] = budget;
}
BENCHMARK(BM_SaveGi205AtBusSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen platform set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
