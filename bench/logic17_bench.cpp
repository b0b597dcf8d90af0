// The AND editor, the wipe and the module lists on a large project: 254,000 outlogic.dbf lines
// (2,000 relay modules of 127 lines), 20,000 inputs.dbf lines and 10,000 outputs.dbf rows.
// The wipe runs over a link that takes 1/960 s per byte (the bus speed) and is compared with
// its wire time; saving an AND function runs over an instant link.
#include "addresses/conf_lamp.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "bus/link.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "inputs/proinp.h"
#include "logic/and_blok.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/kies_lijst.h"
#include "logic/legedomo.h"
#include "logic/wislogica.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// 2,000 modules of 127 lines make the 254,000 outlogic.dbf lines.
constexpr int kModules = 2000;
constexpr int kLinesPerModule = 127;
constexpr int kInputs = 20000;
constexpr int kOutputsRows = 10000;

QString moduleName(int m) { return QStringLiteral("Module %1").arg(m); }
// The group changes every 255 modules: module 1999 is group 7, address 214; module 1998 is 7, 213;
// module 1997 is 7, 212.
int moduleGroup(int m) { return (m / 255) % 16; }
int moduleAddress(int m) { return m % 255; }

// Names by line number: 1 and 2 the two inp lines, 3 to 5 Ongebruikt, 6 to 10 AND, 11 and 12 AND
// Waar and AND Onwaar, 13 to 17 OR, 18 and 19 OR Waar and OR Onwaar, 20 Start Cyclus, 21 to 52
// Cyclus1 to Cyclus32, and Reserve up to 127.
QString lineName(int n)
{
    if (n <= 2) return n == 1 ? QStringLiteral("inp sluiten") : QStringLiteral("inp open");
    if (n <= 5) return QStringLiteral("Ongebruikt");
    if (n <= 10) return QStringLiteral("AND");
    if (n == 11) return QStringLiteral("AND Waar");
    if (n == 12) return QStringLiteral("AND Onwaar");
    if (n <= 17) return QStringLiteral("OR");
    if (n == 18) return QStringLiteral("OR Waar");
    if (n == 19) return QStringLiteral("OR Onwaar");
    if (n == 20) return QStringLiteral("Start Cyclus");
    return n <= 52 ? QStringLiteral("Cyclus%1").arg(n - 20) : QStringLiteral("Reserve");
}

// Writes the three empty tables in a temporary folder and fills them. outlogic.dbf takes one
// AppendRecords call per module; inputs.dbf and outputs.dbf take one call each.
struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        writeEmptyTable(schemaOutlogic(), folder + "/outlogic.dbf");
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        writeEmptyTable(schemaInputs(), folder + "/inputs.dbf");
        TTable l("outlogic.dbf");
        l.DatabaseName = folder;
        l.Open();
        for (int m = 0; m < kModules; ++m) {
            QList<FieldValues> rows;
            for (int n = 1; n <= kLinesPerModule; ++n)
                rows.append({{"Naammodule", moduleName(m)}, {"groep", moduleGroup(m)}, {"adres", moduleAddress(m)},
                             {"actienr", n}, {"volgnum", n}, {"actienaam", lineName(n)}, {"versie", "Y_1.15"},
                             {"Functie", n <= 19 ? "------" : ""}, {"actadres", n % 7 == 0 ? n : 0},
                             {"actGroep", n % 16}, {"Aan_Af", n % 7 == 0 ? 1 : 0}, {"fcttext", 0}});
            l.AppendRecords(rows);
        }
        TTable in("inputs.dbf");
        in.DatabaseName = folder;
        in.Open();
        QList<FieldValues> inputs;
        for (int i = 0; i < kInputs; ++i) {
            // Forty inputs per module cover only modules 0 to 499, with 8 switches of 5 registers
            // each. Input 14 belongs to module 0, Schakelaar 3, Register 5.
            const int m = (i / 40) % kModules;
            inputs.append({{"Naammodule", moduleName(m)}, {"Printgroep", moduleGroup(m)},
                           {"Printnumme", moduleAddress(m)}, {"Schakelaar", (i % 40) / 5 + 1},
                           {"Register", i % 5 + 1}, {"uitgang", "Doel"}, {"Adres", i % 200}, {"Aan_Af", 1}});
        }
        in.AppendRecords(inputs);
        TTable o("outputs.dbf");
        o.DatabaseName = folder;
        o.Open();
        const char* versions[] = {"Y_1.15", "XOT2", "Hul_1", "HOL5T_1", "v20"};
        QList<FieldValues> outs;
        // 10,000 rows named Module 0 to 9999. The first 2,000 are Y_1.15 like the logic lines, the
        // rest cycle through five versions, and every third row has the and flag.
        for (int r = 0; r < kOutputsRows; ++r)
            outs.append({{"Naammodule", moduleName(r)}, {"Groep", moduleGroup(r)}, {"Adres", moduleAddress(r)},
                         {"Versie", r < kModules ? "Y_1.15" : versions[r % 5]}, {"and", r % 3 == 0 ? 1 : 0},
                         {"opstart", 1}});
        o.AppendRecords(outs);
    }
};

Project& project()
{
    static Project p;
    return p;
}

// A link as fast as the bus: 1/960 s per byte, back to back.
class BusSpeedLink : public bus::RecordingLink {
public:
    // Paces each write to 960 bytes per second before recording it. deadline_ is when the link is
    // free again, so a two-byte write on an idle link waits about 2.08 ms.
    void write(const QByteArray& bytes) override
    {
        if (!clock_.isValid())
            clock_.start();
        const qint64 now = clock_.nsecsElapsed();
        // A write more than 5 ms after the last deadline counts as idle and starts from now.
        // Otherwise it queues behind the previous deadline, so back-to-back writes add up to the
        // full wire time even when a sleep overshoots.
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

// Every question answered Yes, every message acknowledged.
class YesUi : public ui::ScriptedUi {
public:
    // Returns Yes whenever Yes is among the offered buttons, and Ok otherwise.
    int message(const QString&, ui::Kind, int buttons) override { return buttons & ui::Yes ? ui::Yes : ui::Ok; }
};

// Forms and links shared by all benchmarks. The Yes backend and a pause handler that does nothing
// are installed before the forms are created. The fast link is the default; the slow one is used
// only while the bus-speed wipe runs.
struct Windows {
    BusSpeedLink slow;
    bus::RecordingLink fast;
    YesUi yes;
    Windows()
    {
        ui::setBackend(&yes);
        clock::setPauseHandler([](int) {});
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = project().folder + "/";
        m->projectnaam.clear();
        forms().Config->rsnieuw->setChecked(true);
        forms().Config->Com_on->setChecked(true);
        m->testLink = &fast;
        for (TTable* t : {forms().Domo_logica->Table1, forms().conf_lamp->Table1, forms().Proinp->Table1}) {
            t->DatabaseName = project().folder;
            t->Open();
        }
        // Slots 9 to 48 get the distinct names v9 to v48.
        for (int i = 9; i <= 48; ++i)
            m->versienamen[size_t(i)] = QStringLiteral("v%1").arg(i);
        // The host index of outlogic.dbf is built once per opened table, as the logic window's
        // first search does.
        forms().Domo_logica->locator->firstLine(0, 0);
    }
};

Windows& windows()
{
    static Windows w;
    return w;
}

// Wiping the last module at bus speed: 378 memory telegrams, the parameter word and the reboot.
void BM_WipeAtBusSpeed(benchmark::State& state)
{
    Windows& w = windows();
    // Swaps in the slow link for this benchmark and restores the fast one afterwards, so the other
    // benchmarks keep the instant link.
    forms().mainform->testLink = &w.slow;
    Twislogica* wis = forms().wislogica;
    const int m = kModules - 1;
    double wire = 0;
    for (auto _ : state) {
        // The module's AND input is set again, so the reboot question comes each time.
        TTable* t = forms().Domo_logica->Table1;
        // The record lies in the last module's block; its actadres is set to 5 again before each
        // wipe.
        t->setRecNo(m * kLinesPerModule + 6);
        t->Edit();
        t->FieldByName("actadres").setAsInteger(5);
        t->Post();
        w.slow.writes.clear();
        wis->groep->setText(QString::number(moduleGroup(m)));
        wis->adres->setText(QString::number(moduleAddress(m)));
        wis->naam->setText(moduleName(m));
        QElapsedTimer timer;
        timer.start();
        wis->StartClick();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Counts two bytes per recorded write at 960 bytes per second. The counters report the
        // last iteration.
        wire = double(w.slow.writes.size() * 2) / 960.0;
    }
    forms().mainform->testLink = &w.fast;
    state.counters["wire_s"] = wire;
    state.counters["telegrams"] = double(w.slow.writes.size());
}
BENCHMARK(BM_WipeAtBusSpeed)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same wipe over an instant link: the program's own work.
void BM_WipeInstantLink(benchmark::State& state)
{
    Windows& w = windows();
    Twislogica* wis = forms().wislogica;
    // Wipes the second-to-last module, group 7 and address 213, over the fast link; nothing is
    // restored between iterations.
    const int m = kModules - 2;
    for (auto _ : state) {
        w.fast.writes.clear();
        wis->groep->setText(QString::number(moduleGroup(m)));
        wis->adres->setText(QString::number(moduleAddress(m)));
        wis->naam->setText(moduleName(m));
        wis->StartClick();
    }
    state.counters["telegrams"] = double(w.fast.writes.size());
}
BENCHMARK(BM_WipeInstantLink)->Unit(benchmark::kMillisecond);

// Saving and programming an AND function of the last module over an instant link.
void BM_SaveAndProgramAnd(benchmark::State& state)
{
    windows();
    Tand_blok* a = forms().and_blok;
    const int m = kModules - 3;   // and flag set (m % 3 == 0)
    // The chooser text is the name, three spaces, then group and address separated by a comma,
    // here "Module 1997   7,212". kiesfctChange is called by hand after setting it, before the
    // fields are filled.
    a->kiesfct->setEditText(QStringLiteral("%1   %2,%3").arg(moduleName(m)).arg(moduleGroup(m)).arg(moduleAddress(m)));
    a->kiesfctChange();
    a->i1act->setChecked(true);
    a->ingang1->setText("Lamp");
    a->i1g->setText("1");
    a->i1a->setText("12");
    a->uwact->setChecked(true);
    a->waar->setText("Licht");
    a->wg->setText("3");
    a->wa->setText("7");
    a->functwaar->setCurrentText("Toggle");
    // The setup runs once. Each iteration saves the same filled form again, and the counter holds
    // the last iteration's telegrams.
    bus::RecordingLink& link = windows().fast;
    for (auto _ : state) {
        link.writes.clear();
        a->bewarenClick();
    }
    state.counters["telegrams"] = double(link.writes.size());
}
BENCHMARK(BM_SaveAndProgramAnd)->Unit(benchmark::kMillisecond);

// Calls windows() first so the forms and tables exist, runs f once per iteration, and reports
// 10,000 outputs rows per iteration as a rate.
template <typename F>
void rowsPerSecond(benchmark::State& state, F f)
{
    windows();
    for (auto _ : state)
        f();
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kOutputsRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ChooserList(benchmark::State& state) { rowsPerSecond(state, [] { forms().and_blok->laadadressenClick(); }); }
void BM_WizardList(benchmark::State& state) { rowsPerSecond(state, [] { forms().legedomo->FormActivate(); }); }
void BM_WipeList(benchmark::State& state) { rowsPerSecond(state, [] { forms().wislogica->laadadressenClick(); }); }
void BM_SeriesList(benchmark::State& state) { rowsPerSecond(state, [] { forms().kies_lijst->FormShow(); }); }
BENCHMARK(BM_ChooserList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WipeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before QApplication is built, so the forms run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
