// The address picker on a large address database: 5,000 rows in outputs.dbf. Measures the "Alles"
// list, a filtered list for a kind, and a choice (the scan that finds the clicked line and writes
// one line of inputs.dbf).
#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

constexpr int kRows = 5000;

// One shared setup through project(): the scripted UI becomes the backend before the forms exist,
// and the destructor undoes both in reverse order.
struct Project {
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    Tkiesuitgang* picker = nullptr;

    Project()
    {
        ui::setBackend(&scripted);
        Forms::create();
        Tmainform* m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        QDir().mkpath(dir.filePath(QStringLiteral("proj")));
        // Both tables start empty in proj/ and are filled through the open form tables below.
        writeEmptyTable(schemaOutputs(), dir.filePath(QStringLiteral("proj/outputs.dbf")));
        writeEmptyTable(schemaInputs(), dir.filePath(QStringLiteral("proj/inputs.dbf")));
        TTable* out = forms().conf_lamp->Table1;
        m->tabelopenen(out);
        m->tabelopenen(forms().Proinp->Table1);
        static const char* versions[] = {"XOT", "HOL5T", "Hulp", "Ulo", "QOR", "OXL"};
        for (int i = 0; i < kRows; ++i) {
            out->Append();
            out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Module %1").arg(i));
            // Row i gets group (i / 256) % 16 and address i % 256, so row 4,998 is group 19 % 16 =
            // 3, address 4998 - 19 * 256 = 134, with version versions[4998 % 6] = XOT.
            out->FieldByName(QStringLiteral("Groep")).setAsInteger((i / 256) % 16);
            out->FieldByName(QStringLiteral("Adres")).setAsInteger(i % 256);
            out->FieldByName(QStringLiteral("Versie")).setAsString(QString::fromLatin1(versions[i % 6]));
            out->Post();
        }
        // Ten input lines give the choice benchmark a row 5 to write into.
        TTable* inp = forms().Proinp->Table1;
        for (int i = 0; i < 10; ++i) {
            inp->Append();
            inp->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Drukknop"));
            inp->Post();
        }
        picker = forms().kiesuitgang;
    }
    ~Project()
    {
        Forms::destroy();
        ui::setBackend(nullptr);
    }
};

Project& project()
{
    static Project p;
    return p;
}

void BM_AllesList(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        p.picker->alleuitgangenladenClick();
        benchmark::DoNotOptimize(p.picker->lines().size());
    }
    // Counted as kRows items per iteration, since each list pass covers all of outputs.dbf.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AllesList)->Unit(benchmark::kMillisecond);

void BM_RelList(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.picker->relClick();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RelList)->Unit(benchmark::kMillisecond);

void BM_ChoiceWritesOneLine(benchmark::State& state)
{
    Project& p = project();
    // The Alles list is loaded once before the loop so the chosen line is already listed.
    p.picker->alleuitgangenladenClick();
    // The listed text for row 4,998, "3,  134,  Module 4998,  XOT", built from the same formulas
    // as the fill.
    const QString line = QStringLiteral("%1,  %2,  Module %3,  XOT").arg((4998 / 256) % 16).arg(4998 % 256).arg(4998);
    for (auto _ : state) {
        // Reset to inputs row 5 on each pass so every choice writes the same line.
        forms().Proinp->Table1->setRecNo(5);
        p.picker->request(61, QStringLiteral("ALL"));
        // A false return means the text matched no listed line, which stops the benchmark with an
        // error.
        if (!p.picker->choose(line))
            state.SkipWithError("line not listed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ChoiceWritesOneLine)->Unit(benchmark::kMillisecond);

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
