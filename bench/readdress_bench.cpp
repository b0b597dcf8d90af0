// Re-addressing and deleting a module in a project of 2,000 modules: 254,000 outlogic.dbf lines,
// 240,000 knop_touch.dbf lines, 20,000 inputs.dbf lines and smaller tables, copies and swap
// included.
#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf/tablechange.h"
#include "modules/readdress.h"
#include "modules/wislijnen.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// Fills `t` with `n` copies of one bystander record, written as one file.
void fill(TTable* t, int n, const QMap<QString, QString>& fields)
{
    // One record is appended through the table so its layout is right, then the file is rewritten
    // with that record repeated n times instead of n appends.
    t->Append();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t->FieldByName(it.key()).setAsString(it.value());
    t->Post();
    const QString path = t->openPath();
    t->Close();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    f.close();
    // dBase header: bytes 8–9 hold the header length and 10–11 the record length, little-endian;
    // the first record starts right after the header.
    const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    const int recLen = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    const QByteArray rec = bytes.mid(header, recLen);
    QByteArray out = bytes.left(header);
    // Bytes 4–7 take the record count, little-endian; 254,000 is 0x0003E030, stored as 30 E0 03
    // 00.
    out[4] = char(n & 0xFF);
    out[5] = char((n >> 8) & 0xFF);
    out[6] = char((n >> 16) & 0xFF);
    out[7] = char((n >> 24) & 0xFF);
    out.reserve(header + qsizetype(n) * recLen + 1);
    for (int i = 0; i < n; ++i)
        out += rec;
    // 0x1A marks the end of the data in a dBase file.
    out += char(0x1A);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(out);
    f.close();
    // Reopened so the table reads the rewritten file.
    t->Open();
}

// Overwrites the given fields of record rec, leaving the others as fill copied them.
void set(TTable* t, int rec, const QMap<QString, QString>& fields)
{
    t->setRecNo(rec);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t->FieldByName(it.key()).setAsString(it.value());
    t->Post();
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
        tables = ProjectTables::fromForms();
        const QList<std::pair<const TableSchema*, TTable*>> list = {
            {&schemaOutputs(), tables.outputs},     {&schemaInputs(), tables.inputs},
            {&schemaQor(), tables.qor},             {&schemaOutlogic(), tables.outlogic},
            {&schemaDisptouch(), tables.disptouch}, {&schemaRc5(), tables.rc5},
            {&schemaKlok(), tables.klok},           {&schemaKnopTouch(), tables.knopTouch},
            {&schemaGrafTouch(), tables.grafTouch}, {&schemaKlokdisp(), tables.klokdisp},
            {&schemaMuziek(), tables.muziek},       {&schemaAxis(), tables.axis},
            {&schemaToets(), tables.toets},         {&schemaGrafout(), forms().grafoutputs->Table1},
        };
        // Each table gets an empty file in the project folder and is opened through the main
        // window before anything is filled.
        for (const auto& [schema, table] : list) {
            writeEmptyTable(*schema, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(schema->fileName));
            m->tabelopenen(table);
        }
        using F = QMap<QString, QString>;
        fill(tables.outputs, 2000, {{"Naammodule", "Module"}, {"Groep", "2"}, {"Adres", "9"}, {"Versie", "Y_1.133"}});
        fill(tables.outlogic, 254000, {{"Naammodule", "Module"}, {"groep", "2"}, {"adres", "9"}, {"actuitgang", "Ander"}, {"actGroep", "2"}, {"actadres", "10"}});
        fill(tables.knopTouch, 240000, {{"Naammodule", "Scherm"}, {"Printgroep", "4"}, {"Printnumme", "10"}, {"uitgang", "Ander"}, {"Groep", "2"}, {"adres", "10"}});
        fill(tables.inputs, 20000, {{"Naammodule", "Bord"}, {"Printgroep", "3"}, {"Printnumme", "10"}, {"uitgang", "Ander"}, {"Groep", "2"}, {"adres", "10"}});
        // The small tables get 2,000 blank records, since their field map is empty.
        for (TTable* t : {tables.rc5, tables.klok, tables.klokdisp, tables.toets, tables.axis, tables.qor, tables.disptouch, tables.grafTouch})
            fill(t, 2000, {});
        // The module: its row, its 127 logic lines, lines that target it in every large table.
        set(tables.outputs, 1000, {{"Naammodule", "Doel"}, {"Groep", "1"}, {"Adres", "5"}});
        for (int i = 0; i < 127; ++i)
            set(tables.outlogic, 127000 + i, {{"Naammodule", "Doel"}, {"groep", "1"}, {"adres", "5"}});
        // Targets spread over the large tables: outlogic records 1, 2001 … 198001, the same in
        // knop_touch, and inputs records 1, 201 … 19801; none falls on the 127 own lines at
        // 127000–127126.
        for (int i = 0; i < 100; ++i) {
            set(tables.outlogic, 1 + i * 2000, {{"actuitgang", "Doel"}, {"actGroep", "1"}, {"actadres", "5"}});
            set(tables.knopTouch, 1 + i * 2000, {{"uitgang", "Doel"}, {"Groep", "1"}, {"adres", "5"}});
            set(tables.inputs, 1 + i * 200, {{"uitgang", "Doel"}, {"Groep", "1"}, {"adres", "5"}});
        }
        rows = 0;
        // rows sums PhysicalCount over every table a re-addressing pass reads; passes whose table
        // member is null are skipped.
        for (const readdress::Pass& p : readdress::passes())
            if (TTable* t = tables.*(p.table))
                rows += t->PhysicalCount();
    }
    ~Project() { Forms::destroy(); }

    QTemporaryDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    ProjectTables tables;
    qint64 rows = 0;
};

void BM_ReaddressEveryTable(benchmark::State& state)
{
    Project pr;
    int from = 5;
    for (auto _ : state) {
        // The address alternates 5 → 6 → 5, so each run moves the module from where the previous
        // run left it and the data never has to be restored.
        const int to = from == 5 ? 6 : 5;
        readdress::Request r;
        r.oudenaam = r.naam = QStringLiteral("Doel");
        r.oudgroep = r.groep = QStringLiteral("1");
        r.oudadres = QString::number(from);
        r.adres = QString::number(to);
        r.versie = QStringLiteral("Y_1.133");
        TableChangeSet change;
        readdress::plan(pr.tables, r, change);
        change.apply();
        // 427 is the 127 own logic lines plus the 100 target lines seeded in each of three tables;
        // fewer changes means the module was not found at its current address.
        if (change.changedRecords() < 427)
            state.SkipWithError("the module was not found");
        from = to;
    }
    state.SetItemsProcessed(state.iterations() * pr.rows);
}
BENCHMARK(BM_ReaddressEveryTable)->Unit(benchmark::kMillisecond);

void BM_DeleteFromEveryTable(benchmark::State& state)
{
    Project pr;
    const QString folder = pr.m->projectFolder();
    // A copy of every project file is taken once, before timing, to restore from after each
    // deletion.
    QTemporaryDir keep;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        QFile::copy(folder + QLatin1Char('/') + f, keep.path() + QLatin1Char('/') + f);
    for (auto _ : state) {
        const wissen::Module m{QStringLiteral("Doel"), QStringLiteral("1"), QStringLiteral("5")};
        TableChangeSet change;
        // Clearing is planned for every target table first, then the module's own rows, and all of
        // it is applied as one change set.
        for (int i = 0; i < wissen::targetTables().size(); ++i) {
            const auto& def = wissen::targetTables()[i];
            wissen::planClear(pr.tables, i, m, wissen::targetLines(pr.tables.*(def.table), def, m), change);
        }
        wissen::planDeleteOwn(pr.tables, m, change);
        change.apply();
        // Restoring is untimed: each file is replaced from the copy and every open table on it is
        // reopened, so the next run sees the full data again.
        state.PauseTiming();
        for (const QString& f : QDir(keep.path()).entryList(QDir::Files)) {
            QFile::remove(folder + QLatin1Char('/') + f);
            QFile::copy(keep.path() + QLatin1Char('/') + f, folder + QLatin1Char('/') + f);
            TTable::reopenAllOn(folder + QLatin1Char('/') + f);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pr.rows);
}
BENCHMARK(BM_DeleteFromEveryTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen platform chosen before QApplication is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
