// A touch screen created on a large project: 2,000 rows in outputs.dbf, 254,000 in outlogic.dbf,
// 240,000 in knop_touch.dbf. Measures the 4,910 rows of the touch screen's own tables appended
// by the engine, and the whole creation from the window with the record creators' walks.
#include "quiet_gui_main.h"
#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "modules/creation.h"
#include "modules/uitgang_soort.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// Builds six empty tables, opens them and fills them with bulk rows. It then records each table's
// physical count, so reset() can cut every table back to its starting size.
class Project {
public:
    Project()
    {
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        for (const TableSchema* s : {&schemaOutputs(), &schemaOutlogic(), &schemaDisptouch(), &schemaKlok(),
                                     &schemaGrafTouch(), &schemaKnopTouch()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        Forms& f = forms();
        tables = {f.conf_lamp->Table1, f.Domo_logica->Table1, f.DispTouch->Table1, f.klok_dom->Table1,
                  f.toeg_scre_data->Table1, f.touch_screen_knop->Table1};
        for (TTable* t : tables)
            m->tabelopenen(t);
        // Indices 180 to 189 get ye_1.46 to ye_1.55, from i - 134. Index 189 holds kHal's version.
        for (int i = 180; i <= 189; ++i)
            m->versienamen[size_t(i)] = QStringLiteral("ye_1.%1").arg(i - 134);
        QList<FieldValues> rows, lines, buttons;
        // 2,000 modules with 127 lines each make 254,000 lines. The groups run 0 to 9 (r % 10) and
        // the addresses 0 to 199 (r / 10).
        for (int r = 0; r < 2000; ++r) {
            const QString name = QStringLiteral("Module %1").arg(r);
            rows.append({{"Naammodule", name}, {"Groep", r % 10}, {"Adres", r / 10}, {"Versie", "Y_1.133"}});
            for (int n = 1; n <= 127; ++n)
                lines.append({{"Naammodule", name}, {"groep", r % 10}, {"adres", r / 10}, {"actienr", n}});
        }
        // Fifty screens in group 11, at addresses 0, 10 and so on up to 490, pre-fill
        // knop_touch.dbf. Their group differs from kHal's group 12.
        for (int t = 0; t < 50; ++t) {
            creation::Request req{QStringLiteral("Scherm %1").arg(t), 11, t * 10, QStringLiteral("ye_1.55"), {}, {}};
            buttons += creation::touchButtons(req);
        }
        f.conf_lamp->Table1->AppendRecords(rows);
        f.Domo_logica->Table1->AppendRecords(lines);
        f.touch_screen_knop->Table1->AppendRecords(buttons);
        for (TTable* t : tables)
            counts << t->PhysicalCount();
    }
    ~Project() { Forms::destroy(); }
    // Cuts every table back to the count recorded after filling, so each iteration starts from the
    // same table sizes.
    void reset()
    {
        for (int i = 0; i < tables.size(); ++i)
            tables[i]->CutBack(counts[i]);
    }

    QTemporaryDir dir;
    Tmainform* m = nullptr;
    QList<TTable*> tables;
    QList<int> counts;
};

Project& project()
{
    static Project p;
    return p;
}

// The touch screen both benchmarks create: group 12, address 40, version ye_1.55.
const creation::Request kHal{QStringLiteral("Hal"), 12, 40, QStringLiteral("ye_1.55"), {}, {}};

void BM_TouchScreenOwnRows(benchmark::State& state)
{
    Project& p = project();
    Forms& f = forms();
    for (auto _ : state) {
        f.conf_lamp->Table1->AppendRecords(creation::touchRows(kHal));
        f.toeg_scre_data->Table1->AppendRecords(creation::touchScreens(kHal));
        f.touch_screen_knop->Table1->AppendRecords(creation::touchButtons(kHal));
        f.klok_dom->Table1->AppendRecords(creation::touchClock(kHal));
        // The reset is kept out of the timing, so only the four appends are measured.
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    // Counts 4,910 rows per iteration. This is a fixed number, not the sizes of the four lists.
    state.SetItemsProcessed(state.iterations() * 4910);
}
BENCHMARK(BM_TouchScreenOwnRows)->Unit(benchmark::kMillisecond);

void BM_TouchScreenFromTheWindow(benchmark::State& state)
{
    Project& p = project();
    Tuitgang_soort* w = forms().uitgang_soort;
    for (auto _ : state) {
        w->naammodule->setText(kHal.naam);
        w->groep_veld->setText(QStringLiteral("12"));
        w->adres_veld->setText(QStringLiteral("40"));
        w->versiebox->setCurrentText(kHal.versie);
        w->aanmakenClick();
        state.PauseTiming();
        // DispTouch's table starts empty, so a count of 128 means every row came from this
        // creation. The check runs outside the timing.
        if (forms().DispTouch->Table1->RecordCount() != 128)
            state.SkipWithError("touch screen not created");
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TouchScreenFromTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQuietGuiBenchmarks(argc, argv);
}
