// "Viroruzuda aanvullen" on a large project: 10,000 rows in outputs.dbf (2,000 relay modules and
// dimmers, 200 of them without a block) and 254,000 lines in outlogic.dbf. For comparison: one
// walk of both tables reading group, address and name, plus appending the 10,400 missing lines
// one record at a time.
#include "quiet_gui_main.h"
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

constexpr int kRows = 10000;
constexpr int kModules = 2000;      // every fifth row
constexpr int kMissing = 200;       // the last 200 modules have no block
constexpr int kLogicLines = 254000;

// Builds relay version names; for example, 22 gives R22.
QString relayVersion(int i)
{
    return QStringLiteral("R%1").arg(i);
}

class Project {
public:
    Project()
    {
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaOutputs(), &schemaOutlogic()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        outputs = forms().conf_lamp->Table1;
        logic = forms().Domo_logica->Table1;
        m->tabelopenen(outputs);
        m->tabelopenen(logic);
        // Slots 22 to 48 get R22 to R48 and slots 58 to 64 get D58 to D64, so every version given
        // to a module below, R22 to R48 or D62, appears among the version names.
        for (int i = 22; i <= 48; ++i)
            m->versienamen[size_t(i)] = relayVersion(i);
        for (int i = 58; i <= 64; ++i)
            m->versienamen[size_t(i)] = QStringLiteral("D%1").arg(i);

        QList<FieldValues> rows;
        QList<FieldValues> lines;
        int module = 0;
        for (int r = 0; r < kRows; ++r) {
            const QString name = QStringLiteral("Module %1").arg(r);
            // The group cycles over 16 rows, and the address steps once every 16 rows and wraps at
            // 256. The pair therefore repeats every 4,096 rows: row 4,096 gets group 0, address 0,
            // like row 0.
            const int g = r % 16, a = (r / 16) % 256;
            QString versie = QStringLiteral("Hulpadres");
            // Every fifth row is a module. Every tenth module is a D62 dimmer and the others cycle
            // R22 to R48, so module 1 gets R23 and module 27 gets R22. The other rows are
            // Hulpadres.
            if (r % 5 == 0) {
                versie = module % 10 == 0 ? QStringLiteral("D62") : relayVersion(22 + module % 27);
                // Only modules 0 to 1,799 get outlogic lines. 254,000 / 1,800 gives 141 lines
                // each, and the remainder of 200 adds one line to each of modules 0 to 199, so the
                // total is exactly 254,000. Modules 1,800 to 1,999 have no block.
                if (module < kModules - kMissing) {
                    // 127 lines per module with a block keeps outlogic.dbf at 254,000 lines.
                    for (int n = 1; n <= kLogicLines / (kModules - kMissing) + (module < kLogicLines % (kModules - kMissing)); ++n)
                        lines.append({{"Naammodule", name}, {"groep", g}, {"adres", a}, {"actienr", n},
                                      {"actienaam", QStringLiteral("Lijn")}, {"versie", versie}});
                }
                ++module;
            }
            rows.append({{"Naammodule", name}, {"Groep", g}, {"Adres", a}, {"Versie", versie}});
        }
        // Both tables are filled by single bulk appends. logicCount keeps the row count that the
        // benchmarks cut back to.
        outputs->AppendRecords(rows);
        logic->AppendRecords(lines);
        logicCount = logic->PhysicalCount();
    }
    ~Project() { Forms::destroy(); }

    QTemporaryDir dir;
    Tmainform* m = nullptr;
    TTable* outputs = nullptr;
    TTable* logic = nullptr;
    int logicCount = 0;
};

Project& project()
{
    static Project p;
    return p;
}

void BM_ViroruzudaAanvullen(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        // Cutting back to the original count removes the lines the previous iteration added, so
        // each run completes the same 200 modules from the same start.
        p.logic->CutBack(p.logicCount);
        if (!forms().proout->dlogicaanvullenClick())
            state.SkipWithError("completion failed");
        // The completion must add 52 lines for each of the 200 modules, 10,400 in all.
        if (p.logic->PhysicalCount() != p.logicCount + kMissing * 52)
            state.SkipWithError("wrong number of lines");
    }
    // Leaves outlogic.dbf at its original size for the next benchmark.
    p.logic->CutBack(p.logicCount);
    state.counters["lines_added"] = kMissing * 52;
    state.counters["outlogic_rows"] = p.logicCount;
}
BENCHMARK(BM_ViroruzudaAanvullen)->Unit(benchmark::kMillisecond);

// The yardstick: one walk of both tables reading group, address and name of every row, plus the
// 10,400 lines appended one record at a time.
void BM_ScanBothAndAppendSingly(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        p.logic->CutBack(p.logicCount);
        qint64 sum = 0;
        for (TTable* t : {p.outputs, p.logic}) {
            TField g = t->FieldByName("groep"), a = t->FieldByName("adres"), n = t->FieldByName("Naammodule");
            for (t->First(); !t->Eof(); t->Next())
                sum += g.AsInteger() + a.AsInteger() + n.AsString().size();
        }
        // Keeps the field reads from being optimised away.
        benchmark::DoNotOptimize(sum);
        // Appends as many lines as the completion adds, with actienr cycling 1 to 52. Each line
        // goes through Append, the field writes and Post.
        for (int i = 0; i < kMissing * 52; ++i) {
            p.logic->Append();
            p.logic->FieldByName("Naammodule").setAsString(QStringLiteral("Module x"));
            p.logic->FieldByName("groep").setAsInteger(1);
            p.logic->FieldByName("adres").setAsInteger(2);
            p.logic->FieldByName("actienr").setAsInteger(i % 52 + 1);
            p.logic->FieldByName("actienaam").setAsString(QStringLiteral("Cyclus1"));
            p.logic->FieldByName("Flank").setAsString(QStringLiteral("----------"));
            p.logic->Post();
        }
    }
    p.logic->CutBack(p.logicCount);
}
BENCHMARK(BM_ScanBothAndAppendSingly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQuietGuiBenchmarks(argc, argv);
}
