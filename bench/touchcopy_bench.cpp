// Copying a touch screen on a large project: 2,000 rows in outputs.dbf, 254,000 lines in
// outlogic.dbf and 240,000 in knop_touch.dbf, the old touch screen's lines in the middle.
// BM_EngineScanAndAppend is what the engine must do at least (one scan of each table for the old
// module's lines, then the 5,164 new rows appended); BM_CopyPlanAndWrite is the copy library
// doing it (checks, row planning, writes); BM_CopyFromTheWindow the whole "Maak een nieuwe module
// aan" of the window.
#include "quiet_gui_main.h"
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "modules/creation.h"
#include "platform/ui.h"
#include "touch/copytouch.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_copy.h"
#include "touch/touch_screen_knop.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

// One project for all three benchmarks; reset() cuts each table back to its built size, so every
// iteration copies into the same project.
class Project {
public:
    Project()
    {
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("bench");
        QDir().mkpath(m->projectFolder());
        // Six empty tables are written into the project folder before the forms' tables are opened
        // on them.
        for (const TableSchema* s : {&schemaOutputs(), &schemaOutlogic(), &schemaDisptouch(), &schemaKlok(),
                                     &schemaGrafTouch(), &schemaKnopTouch()})
            writeEmptyTable(*s, m->projectFolder() + QStringLiteral("/") + QString::fromLatin1(s->fileName));
        Forms& f = forms();
        tables = {f.conf_lamp->Table1,  f.klok_dom->Table1,       f.Domo_logica->Table1,
                  f.DispTouch->Table1,  f.toeg_scre_data->Table1, f.touch_screen_knop->Table1};
        for (TTable* t : tables.all())
            m->tabelopenen(t);
        m->versienamen[95] = QStringLiteral("ye_1.40");

        // 2,000 modules of 127 register lines (254,000), 50 touch screens of 4,800 button lines
        // (240,000) in groups 11 and 12; the touch screen "Hal" (11/240) is the 25th.
        QList<FieldValues> rows, lines, buttons, screens, displays;
        // Module r gets group r % 10 and address r / 10, so r = 1234 is 4/123, with 127 register
        // lines each.
        for (int r = 0; r < 2000; ++r) {
            const QString name = QStringLiteral("Module %1").arg(r);
            rows.append({{"Naammodule", name}, {"Groep", r % 10}, {"Adres", r / 10}, {"Versie", "Y_1.133"}});
            for (int n = 1; n <= 127; ++n)
                lines.append({{"Naammodule", name}, {"groep", r % 10}, {"adres", r / 10}, {"actienr", n}});
        }
        for (int t = 0; t < 50; ++t) {
            const QString naam = t == 24 ? QStringLiteral("Hal") : QStringLiteral("Scherm %1").arg(t);
            // t = 24 gives group 11, address 240 ("Hal"); t = 25 starts group 12 at address 0.
            const int g = 11 + t / 25, a = (t % 25) * 10;
            creation::Request req{naam, g, a, QStringLiteral("ye_1.40"), QStringLiteral("Scherm1.bmp"), {}};
            rows += creation::touchRows(req);
            buttons += creation::touchButtons(req);
            screens += creation::touchScreens(req);
            displays += defaultlines::dispTouchLines(naam, QString::number(g), QString::number(a), req.versie);
            if (t == 24) {
                // The old touch screen's register block in the middle of outlogic.dbf.
                const defaultlines::ModuleRow row{naam, QStringLiteral("kontakt"), req.versie, g, a};
                const QList<FieldValues> block =
                    defaultlines::blockLines(defaultlines::Block::TouchScreen, row, m->versienamen);
                // At t = 24 the list holds all 254,000 module lines, so the Hal block goes in at
                // index 127,000, halfway.
                lines = lines.mid(0, lines.size() / 2) + block + lines.mid(lines.size() / 2);
            }
        }
        // Each table gets all its rows in one append.
        tables.outputs->AppendRecords(rows);
        tables.outlogic->AppendRecords(lines);
        tables.knop->AppendRecords(buttons);
        tables.graf->AppendRecords(screens);
        tables.disptouch->AppendRecords(displays);
        // The sizes are stored in tables.all() order, which reset() walks the same way.
        for (TTable* t : tables.all())
            counts << t->PhysicalCount();
    }
    ~Project() { Forms::destroy(); }
    void reset()
    {
        const QList<TTable*> all = tables.all();
        for (int i = 0; i < all.size(); ++i)
            all[i]->CutBack(counts[i]);
    }

    QTemporaryDir dir;
    Tmainform* m = nullptr;
    touchcopy::Tables tables;
    QList<int> counts;
};

Project& project()
{
    static Project p;
    return p;
}

// The copy source is "Hal" at 11/240, the touch screen put in the middle of outlogic.dbf; the
// target is a new module "Zolder" at 14/40.
const touchcopy::Source kHal{QStringLiteral("Hal"), 11, 240, QStringLiteral("ye_1.40")};
const touchcopy::Target kZolder{QStringLiteral("Zolder"), 14, 40};

void BM_EngineScanAndAppend(benchmark::State& state)
{
    Project& p = project();
    const touchcopy::Tables& t = p.tables;
    for (auto _ : state) {
        // Both scans look for the source's group 11, address 240, each under its own table's field
        // names.
        const QList<int> logic = touchcopy::ownRecords(*t.outlogic, "groep", "adres", 11, 240);
        const QList<int> knop = touchcopy::ownRecords(*t.knop, "Printgroep", "Printnumme", 11, 240);
        benchmark::DoNotOptimize(logic.size() + knop.size());
        // 5,164 rows appended, each table in one write.
        t.outputs->AppendRecords(touchcopy::outputsRows(kZolder, kHal.versie));
        t.klok->AppendRecords(touchcopy::clockActions(kZolder));
        // The counts given here add up to 5,070; the outputs and clock rows make up the rest of
        // the 5,164 the items counter uses.
        t.outlogic->AppendRecords(QList<FieldValues>(126, FieldValues{{"Naammodule", "Zolder"}}));
        t.disptouch->AppendRecords(QList<FieldValues>(128, FieldValues{{"Naammodule", "Zolder"}}));
        t.graf->AppendRecords(QList<FieldValues>(16, FieldValues{{"Naammodule", "Zolder"}}));
        t.knop->AppendRecords(QList<FieldValues>(4800, FieldValues{{"Naammodule", "Zolder"}}));
        // Cutting the tables back is untimed and makes the next iteration start from the built
        // project.
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 5164);
}
BENCHMARK(BM_EngineScanAndAppend)->Unit(benchmark::kMillisecond);

void BM_CopyPlanAndWrite(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        touchcopy::Plan plan;
        // An empty string from plan() or write() means success; any text is the reason for
        // refusing, and skips the benchmark.
        QString refusal = touchcopy::plan(p.tables, kHal, kZolder, &plan);
        if (refusal.isEmpty())
            refusal = touchcopy::write(p.tables, plan, [] { return false; });
        state.PauseTiming();
        if (!refusal.isEmpty())
            state.SkipWithError(refusal.toStdString().c_str());
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 5164);
}
BENCHMARK(BM_CopyPlanAndWrite)->Unit(benchmark::kMillisecond);

void BM_CopyFromTheWindow(benchmark::State& state)
{
    Project& p = project();
    Tcopytouch* w = forms().copytouch;
    for (auto _ : state) {
        // The whole window flow is timed, from activating the form and finding "Hal" to the copy
        // button.
        w->FormActivate();
        w->zoekprint->setEditText(QStringLiteral("Hal"));
        w->zoekprintChange();
        w->naammodule->setText(kZolder.naam);
        w->groep->setText(QStringLiteral("14"));
        w->adres->setText(QStringLiteral("40"));
        w->Button1Click();
        state.PauseTiming();
        // A finished copy adds exactly 4,800 button lines to knop_touch.dbf; any other size means
        // the window did not copy.
        if (p.tables.knop->PhysicalCount() != p.counts[5] + 4800)
            state.SkipWithError("touch screen not copied");
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyFromTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQuietGuiBenchmarks(argc, argv);
}
