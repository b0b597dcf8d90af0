/*
 * Collects every line of the source tables that matches a name, group and address into
 * zoekadres.dbf, and leads a double-clicked find back to the window and line it came from.
 * request, startClick and Zoekadres1Click all go through wislijstClick, which rewrites the list
 * empty and searches again when herzoeken is set. zoekClick runs addresssearch::search with the
 * source grids hidden and appends all finds in one transaction. The double click maps the row's
 * Oorsprong tag to a source window through sourceWindow and checks with holdsModule that the line
 * still holds the listed module. It then steps back to the first line of the line's switch or
 * logic block and scrolls so that the lines after it come into view.
 */
#include "addresses/zoekadres.h"

#include "addresses/addresssearch.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "dbf/schemas.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/klok_dom.h"
#include "touch/touch_screen_knop.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace as = addresssearch;

namespace {

// kLijnWeg is the warning checkedLine shows when a listed line no longer holds its module.
const QColor kSeparatorColour(255, 202, 149);
const QColor kSkyBlue(166, 202, 240);
const QString kLijnWeg = QStringLiteral("Deze lijn bestaat niet meer.\nZoek het adres opnieuw.");

// Separator rows on light orange, the module columns on sky blue.
class SearchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Column 0 of the painted row decides: a group of "---" marks a separator and fills every
    // cell. Otherwise columns 5 and up (G, A, Module, Oorsprong, Loc1 in the constructor's column
    // list) are filled. The base paint then draws the text over the fill.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString groep = index.model()->index(index.row(), 0).data().toString();
        if (groep == QLatin1String("---"))
            p->fillRect(option.rect, kSeparatorColour);
        else if (index.column() >= 5)
            p->fillRect(option.rect, kSkyBlue);
        QStyledItemDelegate::paint(p, option, index);
    }
};

// The window, table and grid of a source tag.
struct SourceWindow {
    // All three stay null when sourceWindow does not know the tag, so callers test table and grid
    // before use.
    VtlForm* window = nullptr;
    TTable* table = nullptr;
    QTableView* grid = nullptr;
};

// Prefers the table view named "domodata" and falls back to the first QTableView child, which may
// be null.
QTableView* logicGrid(TDomo_logica* w)
{
    if (auto* g = w->findChild<QTableView*>(QStringLiteral("domodata")))
        return g;
    return w->findChild<QTableView*>();
}

// Eight tags are known; any other tag, such as a separator row's, gives an empty SourceWindow.
SourceWindow sourceWindow(const QString& tag)
{
    Forms& f = forms();
    if (tag == QLatin1String("drukknop"))
        return {f.Proinp, f.Proinp->Table1, f.Proinp->dbgrid1};
    if (tag == QLatin1String("d_logica"))
        return {f.Domo_logica, f.Domo_logica->Table1, logicGrid(f.Domo_logica)};
    if (tag == QLatin1String("IR ontv"))
        return {f.Conf_ir, f.Conf_ir->Table1, f.Conf_ir->DBGrid1};
    if (tag == QLatin1String("klok domo"))
        return {f.klok_dom, f.klok_dom->Table1, f.klok_dom->DBGrid1};
    if (tag == QLatin1String("touchscr"))
        return {f.touch_screen_knop, f.touch_screen_knop->Table1, f.touch_screen_knop->DBGrid1};
    if (tag == QLatin1String("klok disp"))
        return {f.klok_disp, f.klok_disp->Table1, f.klok_disp->DBGrid1};
    if (tag == QLatin1String("axis"))
        return {f.axis, f.axis->Table1, f.axis->DBGrid1};
    if (tag == QLatin1String("toetsp"))
        return {f.Toetsenpaneel, f.Toetsenpaneel->Table1, f.Toetsenpaneel->DBGrid1};
    return {};
}

// Sources whose tag sourceWindow does not know, or whose window has no grid, are skipped;
// zoekClick hides the rest while it searches.
QList<QTableView*> lineGrids()
{
    QList<QTableView*> out;
    for (const as::Source& s : as::sources())
        if (QTableView* g = sourceWindow(QLatin1String(s.tag)).grid)
            out << g;
    return out;
}

// An unknown field gives an empty string, so two records that both lack a field compare equal in
// sameModule.
QString valueOf(TTable* t, int recno, const char* field)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(field), &found);
    return found ? t->valueAtRecNo(recno, f.index()) : QString();
}

// The line `recno` of the table still exists and holds the module as the list shows it (cut).
bool holdsModule(TTable* t, int recno, const char* moduleField, const QString& module)
{
    // A closed table, a record number outside 1..PhysicalCount or a deleted record fails at once.
    // Example: a 35-character module name in the source is compared by its first 30 characters,
    // trimmed, with the listed name, trimmed.
    if (!t->Active() || recno < 1 || recno > t->PhysicalCount() || t->isDeletedRecNo(recno))
        return false;
    constexpr int kModuleWidth = 30;   // zoekadres.dbf keeps the module's name cut to this
    return valueOf(t, recno, moduleField).left(kModuleWidth).trimmed() == module.trimmed();
}

// Reads the table's current record, not a given record number.
int number(TTable* t, const char* field)
{
    return t->FieldByName(QLatin1String(field)).AsInteger();
}

// True only when every identity field matches; an empty identity list always gives true.
bool sameModule(TTable* t, int a, int b, const std::vector<const char*>& identity)
{
    for (const char* f : identity)
        if (valueOf(t, a, f) != valueOf(t, b, f))
            return false;
    return true;
}

// Back from the current line over the same module's lines numbered downwards to `lo`.
void backToFirst(TTable* t, const as::TagInfo& info, int lo, int maxSteps)
{
    // At most maxSteps steps back. Example with lo 1: the line numbered 3 steps to a line numbered
    // 2 of the same module, then to 1, and stops there since 1 <= lo. If Prior stays on the same
    // record at Bof, the walk ends. If the earlier line's number is not lower, or it belongs to
    // another module, the cursor returns to the last accepted line.
    for (int i = 0; i < maxSteps; ++i) {
        const int here = t->RecNo();
        const int nr = number(t, info.number);
        if (nr <= lo)
            return;
        t->Prior();
        if (t->Bof() && t->RecNo() == here)
            return;
        if (number(t, info.number) >= nr || !sameModule(t, here, t->RecNo(), info.identity)) {
            t->setRecNo(here);
            return;
        }
    }
}

// A grid without a TableModel, or a record the model has no row for, leaves the selection as it
// was. Without toTop the scroll position left by showFollowing is kept.
void selectRow(QTableView* grid, TTable* t, bool toTop)
{
    auto* model = grid ? qobject_cast<TableModel*>(grid->model()) : nullptr;
    if (!model)
        return;
    const int row = model->rowOfRecNo(t->RecNo());
    if (row < 0)
        return;
    const QModelIndex idx = model->index(row, 0);
    grid->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (toTop)
        grid->scrollTo(idx, QAbstractItemView::PositionAtTop);
}

} // namespace

// Every menu item and button runs its handler inside ui::guarded. The Start, Wis Lijst and zoek
// buttons are created hidden, so the search is driven through request and the edits' event filter.
Tzoekadres::Tzoekadres(QWidget* parent) : VtlForm(QStringLiteral("Zoek een adres in alle databases"), parent)
{
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Table1 is only created here; openList or wislijstClick opens it through tabelopenen.
    Table1 = new TTable(QStringLiteral("zoekadres.dbf"), this);
    auto* lay = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    auto item = [this](QMenu* menu, const QString& text, void (Tzoekadres::*handler)()) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = item(Bestand, QStringLiteral("Afsluiten"), &Tzoekadres::Afsluiten1Click);
    Help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = item(Help, QStringLiteral("Help"), &Tzoekadres::Help2Click);
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(Help2);

    auto* top = new QHBoxLayout;
    // A width of 0 lets the edit stretch. The event filter lets clicks in these edits reach
    // eventFilter.
    auto edit = [this, top](const char* name, const QString& design, const QString& label, int width) {
        auto* l = new QLabel(label, this);
        auto* e = new QLineEdit(design, this);
        e->setObjectName(QLatin1String(name));
        if (width)
            e->setMaximumWidth(width);
        a11y::buddy(l, e);
        e->installEventFilter(this);
        top->addWidget(l);
        top->addWidget(e, width ? 0 : 1);
        return e;
    };
    zgroep = edit("zgroep", QStringLiteral("G"), QStringLiteral("Groep"), 50);
    zadres = edit("zadres", QStringLiteral("A"), QStringLiteral("Adres"), 50);
    znaam = edit("znaam", QStringLiteral("Naam"), QStringLiteral("Naam"), 0);
    // Only digits: group 0..15, address 0..255.
    numfield::digits(zgroep, 0, 15);
    numfield::digits(zadres, 0, 255);
    auto button = [this, top](const QString& caption, void (Tzoekadres::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        top->addWidget(b);
        return b;
    };
    start = button(QStringLiteral("Start"), &Tzoekadres::startClick);
    wislijst = button(QStringLiteral("Wis Lijst"), &Tzoekadres::wislijstClick);
    zoek = button(QStringLiteral("zoek"), &Tzoekadres::zoekClick);
    bezig = new QProgressBar(this);
    bezig->setRange(0, 100);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Zoeken bezig"));
    top->addWidget(bezig);
    lay->addLayout(top);

    zoekadrgrid = new QTableView(this);
    zoekadrgrid->setObjectName(QStringLiteral("zoekadrgrid"));
    zoekadrgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zoekadrgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    zoekadrgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    zoekadrgrid->setToolTip(QStringLiteral("Dubbelklik om naar de oorsprong terug te keren"));
    a11y::name(zoekadrgrid, QStringLiteral("Gevonden lijnen"));
    gridModel = new TableModel(Table1, this);
    gridModel->setColumns({{QStringLiteral("Groep"), QStringLiteral("Gr.")},
                           {QStringLiteral("Adres"), QStringLiteral("Adr.")},
                           {QStringLiteral("Naam"), QStringLiteral("Naam")},
                           {QStringLiteral("Functie"), QStringLiteral("Functie")},
                           {QStringLiteral("Flank"), QStringLiteral("Flank")},
                           {QStringLiteral("G"), QStringLiteral("Gr.")},
                           {QStringLiteral("A"), QStringLiteral("Adr.")},
                           {QStringLiteral("Module"), QStringLiteral("Module")},
                           {QStringLiteral("Oorsprong"), QStringLiteral("Herkomst")},
                           {QStringLiteral("Loc1"), QStringLiteral("Locatie")}});
    zoekadrgrid->setModel(gridModel);
    zoekadrgrid->setItemDelegate(new SearchDelegate(zoekadrgrid));
    // Table1's cursor follows the grid's current row, so field() in the handlers reads the row the
    // user picked.
    connect(zoekadrgrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && Table1->Active())
                    gridModel->moveToRow(now.row());
            });
    connect(zoekadrgrid, &QAbstractItemView::doubleClicked, this,
            [this] { ui::guarded([this] { zoekadrgridDblClick(); }); });
    PopupMenu1 = new QMenu(this);
    Zoekadres1 = item(PopupMenu1, QStringLiteral("Zoek adres"), &Tzoekadres::Zoekadres1Click);
    // "Keer terug" runs the same handler as a double click on the grid.
    Keerterug1 = item(PopupMenu1, QStringLiteral("Keer terug"), &Tzoekadres::zoekadrgridDblClick);
    Print1 = item(PopupMenu1, QStringLiteral("Print"), &Tzoekadres::Print1Click);
    a11y::menuKeys(zoekadrgrid);   // Menu key and Shift+F10 open the context menu too
    connect(zoekadrgrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(zoekadrgrid->viewport()->mapToGlobal(p)); });
    lay->addWidget(zoekadrgrid, 1);
    FormCreate();
}

void Tzoekadres::FormCreate()
{
    layout()->setContentsMargins(0, 0, 0, 0);
}

void Tzoekadres::resizeEvent(QResizeEvent* e)
{
    VtlForm::resizeEvent(e);
}

bool Tzoekadres::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release in the address or group edit, or a double click in the name edit, runs
    // startClick. The event is still passed on either way.
    const bool click = event->type() == QEvent::MouseButtonRelease && (watched == zadres || watched == zgroep);
    const bool dbl = event->type() == QEvent::MouseButtonDblClick && watched == znaam;
    if (click || dbl)
        ui::guarded([this] { startClick(); });
    return VtlForm::eventFilter(watched, event);
}

// Reads Table1 at its current record, the grid's current row.
QString Tzoekadres::field(const char* name) const
{
    return Table1->FieldByName(QLatin1String(name)).AsString();
}

// An open table returns true with nothing done. A missing file is written empty in the project
// folder first, and only a failed write stops with a message.
bool Tzoekadres::openList()
{
    if (Table1->Active())
        return true;
    Shared* m = &shared();
    const QString path = resolveCase(m->projectFolder() + kSep + QStringLiteral("zoekadres.dbf"));
    if (!QFileInfo(path).isFile() && !writeEmptyTable(schemaZoekadres(), path)) {
        ui::error(QStringLiteral("De zoeklijst %1 kan niet geschreven worden.").arg(path));
        return false;
    }
    m->tabelopenen(Table1);
    return true;
}

void Tzoekadres::request(const QString& adres, const QString& groep, const QString& naam)
{
    // The list is emptied first. An empty name then makes zoekClick return without searching,
    // after the window is shown.
    wislijstClick();
    zadres->setText(adres);
    zgroep->setText(groep);
    znaam->setText(naam);
    Show();
    zoekClick();
}

void Tzoekadres::wislijstClick()
{
    // herzoeken is cleared on every way out of this method, including the early return after a
    // failed write. The stored target is therefore searched at most once each time Zoekadres1Click
    // sets it.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{herzoeken};
    zadres->setText(QStringLiteral("0"));
    zgroep->setText(QStringLiteral("0"));
    znaam->clear();
    bezig->setVisible(false);
    zoekadrgrid->setVisible(false);
    // The list is written anew: clearing row by row would only mark rows deleted.
    Shared* m = &shared();
    // The open table's own path is reused, else the project folder's. The table is closed before
    // writeEmptyTable overwrites the file, and reopened only after the write succeeds.
    const QString path = Table1->Active() ? Table1->filePath()
                                          : resolveCase(m->projectFolder() + kSep + QStringLiteral("zoekadres.dbf"));
    Table1->Close();
    if (!writeEmptyTable(schemaZoekadres(), path)) {
        zoekadrgrid->setVisible(true);
        ui::error(QStringLiteral("De zoeklijst %1 kan niet geschreven worden.").arg(path));
        return;
    }
    m->tabelopenen(Table1);
    zoekadrgrid->setVisible(true);
    // Set by Zoekadres1Click: the edits take the stored target and the search runs over the
    // freshly emptied list.
    if (herzoeken) {
        zadres->setText(herzoekadres);
        zgroep->setText(herzoekgroep);
        znaam->setText(herzoeknaam);
        zoekClick();
    }
}

void Tzoekadres::zoekClick()
{
    // An empty name ends the search without a message.
    if (znaam->text().isEmpty())
        return;
    if (!openList())
        return;
    const QList<QTableView*> grids = lineGrids();
    bezig->setValue(0);
    bezig->setVisible(true);
    zoekadrgrid->setVisible(false);
    for (QTableView* g : grids)
        g->setVisible(false);
    // However the search ends, including by an exception, the progress bar hides and the source
    // grids reappear. Table1 then goes to its first record and the list shows again.
    struct Restore {
        Tzoekadres* w;
        QList<QTableView*> grids;
        ~Restore()
        {
            w->bezig->setVisible(false);
            for (QTableView* g : grids)
                g->setVisible(true);
            if (w->Table1->Active())
                w->Table1->First();
            w->zoekadrgrid->setVisible(true);
        }
    } restore{this, grids};

    const as::Target target{znaam->text(), zgroep->text(), zadres->text()};
    const as::Result result = as::search(shared().projectFolder(), target, [this] {
        // The bar moves one step per callback and wraps from 100 back to 0, so it cycles and does
        // not measure the share done.
        bezig->setValue(bezig->value() >= bezig->maximum() ? 0 : bezig->value() + 1);
    });
    const auto& names = as::fieldNames();
    QList<FieldValues> rows;
    rows.reserve(result.rows.size());
    // Each find becomes ColumnCount field/value pairs, named in the order of fieldNames.
    for (const as::Row& row : result.rows) {
        FieldValues values;
        values.reserve(as::ColumnCount);
        for (int c = 0; c < as::ColumnCount; ++c)
            values.append({QLatin1String(names[size_t(c)]), row[size_t(c)]});
        rows.append(values);
    }
    // The whole list of finds, or none of it (also after a crash).
    const QString failed = rows.isEmpty() ? QString() : TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        change.expectAppend(Table1, rows.size());
        Table1->AppendRecords(rows);
    });
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
    // Tables the search could not read are listed after the finds were stored.
    if (!result.damaged.isEmpty())
        ui::error(QStringLiteral("Niet doorzocht:\n") + result.damaged.join(QLatin1Char('\n')));
}

void Tzoekadres::startClick()
{
    // wislijstClick also clears herzoeken, so no stored target is searched here. The edits are
    // then emptied rather than left at "0".
    wislijstClick();
    zadres->clear();
    zgroep->clear();
    znaam->clear();
    forms().kiesuitgang->request(157, QStringLiteral("REL"));
}

int Tzoekadres::checkedLine(TTable* source, const char* moduleField)
{
    bool ok = false;
    // Recno is the source line's record number stored in the list. A non-numeric value, or a line
    // that no longer holds the listed module, gives the kLijnWeg warning and 0.
    const int recno = field("Recno").toInt(&ok);
    if (!ok || !holdsModule(source, recno, moduleField, field("Module"))) {
        ui::warning(kLijnWeg);
        return 0;
    }
    return recno;
}

void Tzoekadres::zoekadrgridDblClick()
{
    // An empty or closed list does nothing.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString tag = field("Oorsprong");
    const as::TagInfo* info = as::tagInfo(tag);
    if (!info)
        return;   // a separator row
    const SourceWindow s = sourceWindow(tag);
    if (!s.table)
        return;
    // The source table is opened on demand before its line is checked.
    if (!s.table->Active())
        shared().tabelopenen(s.table);
    const int recno = checkedLine(s.table, info->module);
    if (!recno)
        return;
    // Only the drukknop window is shown this early, before its grid is hidden; every window is
    // shown again further down.
    if (tag == QLatin1String("drukknop"))
        s.window->Show();
    // The grid stays hidden while the cursor is placed and walked back, and shows again just
    // before the row is selected.
    if (s.grid)
        s.grid->setVisible(false);
    s.table->setRecNo(recno);
    // The lines after the found one that come into view with it, as the walk forward and back
    // again that ends each return leaves the grid.
    int following = 0;
    if (tag == QLatin1String("drukknop"))
        following = 14;
    else if (tag == QLatin1String("IR ontv"))
        following = 20;
    else if (tag == QLatin1String("touchscr"))
        following = 5;
    // Switch lines step back at most 4 lines toward number 1. For logic lines logicRange gives the
    // bounds; lo 0 means no block, so no step back and no height change. With lo 20 the height is
    // 610 and 34 lines follow; with lo 1 it is 120 and 7; any other lo gives 150 and 7.
    if (info->blocks == as::Blocks::Switch) {
        backToFirst(s.table, *info, 1, 4);
    } else if (info->blocks == as::Blocks::Logic) {
        const auto [lo, hi] = as::logicRange(number(s.table, info->number));
        if (lo != 0) {
            // The height is asked of the logic window, which keeps its grid where it stands.
            forms().Domo_logica->gewensthoogte = lo == 20 ? 610 : lo == 1 ? 120 : 150;
            forms().Domo_logica->setheightClick();
            backToFirst(s.table, *info, lo, hi - lo);
            following = lo == 20 ? 34 : 7;
        }
    }
    // The walk forward and back starts at the found line, before the step back to the start of
    // its switch or function (the touch screen's button walks from its first line).
    if (following > 0 && s.grid && tag != QLatin1String("touchscr")) {
        // Example: drukknop found at model row 12 and walked back to row 9 gives following 14 + 3
        // = 17.
        if (auto* model = qobject_cast<TableModel*>(s.grid->model()))
            following += qMax(0, model->rowOfRecNo(recno) - model->rowOfRecNo(s.table->RecNo()));
    }
    if (following > 0 && s.grid)
        GridCursor::showFollowing(s.grid, following);
    s.window->Show();
    if (s.grid) {
        s.grid->setVisible(true);
        // With no following lines, the selected row is scrolled to the top; otherwise the scroll
        // position that showFollowing left is kept.
        selectRow(s.grid, s.table, following == 0);
    }
}

void Tzoekadres::Zoekadres1Click()
{
    // Starts a new search for the current row's address and group. The name is the source line's
    // whole name when that line still holds the listed module, otherwise the cut name from the
    // list.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString tag = field("Oorsprong");
    const as::TagInfo* info = as::tagInfo(tag);
    if (!info)
        return;   // a separator row
    QString naam = field("Naam");
    // The list keeps the name cut; the line itself has it whole.
    const SourceWindow s = sourceWindow(tag);
    bool ok = false;
    const int recno = field("Recno").toInt(&ok);
    if (s.table && ok) {
        // A DbfError while opening or reading the source table is dropped, and the list's name is
        // used.
        try {
            if (!s.table->Active())
                shared().tabelopenen(s.table);
            if (holdsModule(s.table, recno, info->module, field("Module")))
                naam = valueOf(s.table, recno, info->naam);
        } catch (const DbfError&) {
        }
    }
    herzoekadres = field("Adres");
    herzoekgroep = field("Groep");
    herzoeknaam = naam;
    // wislijstClick empties the list and, seeing herzoeken, fills the edits with these values and
    // searches.
    herzoeken = true;
    wislijstClick();
}

void Tzoekadres::Help2Click()
{
    // The manual page is looked up under handleidingmap.
    shell::open(shared().handleidingmap + kSep + QStringLiteral("hoofdstuk10") + kSep +
                QStringLiteral("10.4_zoek_adres.htm"));
}

} // namespace vtl
