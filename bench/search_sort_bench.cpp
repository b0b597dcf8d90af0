// The address search over a large project and the group sort of a 10,000-row address table,
// each beside its yardstick: a bare three-field scan of the same tables through the table
// component, and a plain row-by-row copy of the address table through the engine.
#include "addresses/addresssearch.h"
#include "addresses/groupsort.h"
#include "dbf/schemas.h"
#include "dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vtl;

namespace {

// One table of the search: its schema, the names of the three fields that hold the target's name,
// group and address, and how many rows to write.
struct TableSize {
    const TableSchema& schema;
    const char* naam;
    const char* groep;
    const char* adres;
    int rows;
};

// The tables of the search with their sizes; 200 lines of outlogic.dbf name the target.
const TableSize kTables[] = {
    {schemaInputs(), "uitgang", "Groep", "adres", 40000},
    {schemaOutlogic(), "actuitgang", "actGroep", "actadres", 254000},
    {schemaRc5(), "Uitgang", "Groep", "Adres", 12600},
    {schemaKlok(), "actienaam", "actiegroep", "actieadres", 9600},
    {schemaKnopTouch(), "uitgang", "Groep", "adres", 48000},
};

// Writes every table of kTables plus a 10,000-row outputs.dbf into a temporary folder, once, for
// all benchmarks in the file.
struct Project {
    QTemporaryDir dir;
    QString folder;
    Project()
    {
        folder = dir.path();
        for (const TableSize& s : kTables) {
            writeEmptyTable(s.schema, folder + "/" + QLatin1String(s.schema.fileName));
            TTable t(QLatin1String(s.schema.fileName));
            t.DatabaseName = folder;
            t.Open();
            const bool logic = QLatin1String(s.schema.fileName) == QLatin1String("outlogic.dbf");
            for (int i = 0; i < s.rows; ++i) {
                t.Append();
                const int module = i / 127, line = i % 127 + 1;
                if (t.hasField("Naammodule"))
                    t.FieldByName("Naammodule").setAsString(QStringLiteral("Module %1").arg(module));
                if (logic) {
                    t.FieldByName("groep").setAsInteger(module / 256 % 16);
                    t.FieldByName("adres").setAsInteger(module % 256);
                    t.FieldByName("actienr").setAsInteger(line);
                }
                const bool hit = logic && line == 25 && module < 200;
                t.FieldByName(s.naam).setAsString(hit ? QStringLiteral("Doel") : QStringLiteral("Lamp %1").arg(i % 500));
                t.FieldByName(s.groep).setAsInteger(3);
                t.FieldByName(s.adres).setAsInteger(hit ? 10 : i % 256);
                t.Post();
            }
        }
        writeEmptyTable(schemaOutputs(), folder + "/outputs.dbf");
        TTable o("outputs.dbf");
        o.DatabaseName = folder;
        o.Open();
        for (int i = 0; i < 10000; ++i) {
            o.Append();
            o.FieldByName("Naammodule").setAsString(QStringLiteral("Module %1").arg(i));
            o.FieldByName("Groep").setAsInteger((i * 7) % 16);
            o.FieldByName("Adres").setAsInteger((i * 13) % 256);
            o.FieldByName("Versie").setAsString("LOG16");
            o.FieldByName("rubriek2").setAsString("commentaar");
            o.Post();
        }
        // outputs.orig keeps the unsorted table so the sort benchmark can restore it before each
        // run and the copy benchmark can read it.
        QFile::copy(folder + "/outputs.dbf", folder + "/outputs.orig");
    }
};

Project& project()
{
    // Built on first use and shared, so the tables are written only once per process.
    static Project p;
    return p;
}

// Total rows of the searched tables: 40,000 + 254,000 + 12,600 + 9,600 + 48,000 = 364,200.
qint64 sourceLines()
{
    qint64 n = 0;
    for (const TableSize& s : kTables)
        n += s.rows;
    return n;
}

void BM_Search(benchmark::State& state)
{
    Project& p = project();
    size_t rows = 0;
    for (auto _ : state)
        rows = addresssearch::search(p.folder, {QStringLiteral("Doel"), QStringLiteral("3"), QStringLiteral("10")}).rows.size();
    state.SetItemsProcessed(state.iterations() * sourceLines());
    state.counters["listrows"] = double(rows);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

void BM_BareThreeFieldScan(benchmark::State& state)
{
    Project& p = project();
    // Each pass opens every table anew and reads the same three fields per row as the search
    // compares; the sum only keeps the reads from being optimized away.
    for (auto _ : state) {
        qint64 sum = 0;
        for (const TableSize& s : kTables) {
            TTable t(QLatin1String(s.schema.fileName));
            t.DatabaseName = p.folder;
            t.Open();
            const TField n = t.FieldByName(s.naam), g = t.FieldByName(s.groep), a = t.FieldByName(s.adres);
            for (t.First(); !t.Eof(); t.Next())
                sum += n.AsString().size() + g.AsInteger() + a.AsInteger();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * sourceLines());
}
BENCHMARK(BM_BareThreeFieldScan)->Unit(benchmark::kMillisecond);

void BM_GroupSort(benchmark::State& state)
{
    Project& p = project();
    // The sort order is parsed once, outside the loop.
    const auto order = *groupsort::parseOrder(groupsort::fillOrder(1));
    for (auto _ : state) {
        // The unsorted table is put back untimed, so every run sorts the same data.
        state.PauseTiming();
        QFile::remove(p.folder + "/outputs.dbf");
        QFile::copy(p.folder + "/outputs.orig", p.folder + "/outputs.dbf");
        state.ResumeTiming();
        QString backup, failed;
        // Making the backup counts towards the sort time; removing it afterwards does not.
        groupsort::makeBackup(p.folder + "/outputs.dbf", p.folder, &backup);
        if (!groupsort::sortTable(p.folder + "/outputs.dbf", order, &failed))
            state.SkipWithError("sort failed");
        state.PauseTiming();
        QFile::remove(backup);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GroupSort)->Unit(benchmark::kMillisecond);

void BM_RowByRowCopy(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh empty target for each run, written untimed.
        writeEmptyTable(schemaOutputs1(), p.folder + "/copy.dbf");
        state.ResumeTiming();
        TTable from("outputs.orig");
        from.DatabaseName = p.folder;
        from.Open();
        TTable to("copy.dbf");
        to.DatabaseName = p.folder;
        to.Open();
        const int n = from.FieldCount();
        for (from.First(); !from.Eof(); from.Next()) {
            to.Append();
            // Fields are copied by position as strings, one Append/Post per row.
            for (int f = 0; f < n; ++f)
                to.Fields(f).setAsString(from.Fields(f).AsString());
            to.Post();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RowByRowCopy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
