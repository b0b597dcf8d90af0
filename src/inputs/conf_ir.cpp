/*
 * A window over the IR receiver lines of rc5.dbf, shown in a grid whose TableModel follows the
 * table's record cursor. Clicks, key releases and navigation move the cursor, then laadlijnClick
 * reloads huidigkanaal from the line's KanNr, and the presets and press/release pairing read that
 * field. Presets write a function name into the line and pass a code to the output chooser. The
 * programming buttons read lines through ir::readLine and send them with ProgrammingRun. Requests
 * to change, delete or find an address fill fields of other forms and show those forms.
 */
#include "inputs/conf_ir.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "inputs/ir_lines.h"
#include "logic/programming_run.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Cuts a command into two-byte telegrams: six bytes give three telegrams, and an odd last byte is
// dropped (five bytes give two).
QList<QByteArray> split(const QByteArray& bytes)
{
    QList<QByteArray> out;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out << bytes.mid(i, 2);
    return out;
}

// The named field of the table's current record, as text.
QString field(TTable* t, const char* name) { return t->FieldByName(QLatin1String(name)).AsString(); }

} // namespace

// Table1 is created here but not opened: tableReady and FormActivate open it through
// shared().tabelopenen, and only once a main form exists.
TConf_ir::TConf_ir(QWidget* parent) : VtlForm(QStringLiteral("IR Adressen"), parent)
{
    Table1 = new TTable(QStringLiteral("rc5.dbf"), this);
    auto* lay = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    // A keyed action is also added to the window with WindowShortcut, so its key works while any
    // child has focus. Every handler runs inside ui::guarded.
    auto act = [this](QMenu* menu, const QString& text, const QKeySequence& key, void (TConf_ir::*fn)()) {
        auto* a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        if (menu)
            menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        return a;
    };
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Wijzigprintnummer1 = act(Bestand, QStringLiteral("Wijzig printnummer"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                             &TConf_ir::Wijzigprintnummer1Click);
    Wijzigactieadres1 = act(Bestand, QStringLiteral("Wijzig actieadres"), {}, &TConf_ir::Wijzigactieadres1Click);
    Verwijder1 = act(Bestand, QStringLiteral("Verwijder een module/adres"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                     &TConf_ir::Verwijder1Click);
    Afsluiten1 = act(Bestand, QStringLiteral("Afsluiten"), {}, &TConf_ir::Afsluiten1Click);
    Sneltoetsen = MainMenu1->addMenu(QStringLiteral("Sneltoetsen"));
    Volg_mod = act(Sneltoetsen, QStringLiteral("431-volgende print"), QKeySequence(Qt::Key_F5), &TConf_ir::Volg_modClick);
    Vorig_mod = act(Sneltoetsen, QStringLiteral("732-vorige print"), QKeySequence(Qt::Key_F4), &TConf_ir::Vorig_modClick);
    Parameters = MainMenu1->addMenu(QStringLiteral("Parameters"));
    param1 = act(Parameters, QStringLiteral("p_p_1 ?"), {}, &TConf_ir::param1Click);
    param2 = act(Parameters, QStringLiteral("p_p_2 ?"), {}, &TConf_ir::param2Click);
    Helpmenu = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1 = act(Helpmenu, QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &TConf_ir::Help1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(Wijzigprintnummer1);
    // A second action for the same handler: this one has Shift+F1 and sits only in the popup menu.
    wijzigactieadres = act(PopupMenu1, QStringLiteral("Wijzig actieadres"), QKeySequence(Qt::SHIFT | Qt::Key_F1),
                           &TConf_ir::Wijzigactieadres1Click);
    PopupMenu1->addAction(Verwijder1);
    Aanmaken1 = act(PopupMenu1, QStringLiteral("Aanmaken nieuwe module"), QKeySequence(Qt::CTRL | Qt::Key_A),
                    &TConf_ir::Aanmaken1Click);
    Vrijhulpadres1 = act(PopupMenu1, QStringLiteral("Nieuw vrij hulpadres aanmaken"), {}, &TConf_ir::Vrijhulpadres1Click);
    Zoekadres1 = act(PopupMenu1, QStringLiteral("Zoek adres"), {}, &TConf_ir::Zoekadres1Click);
    // F2 and the "Lijn wissen" preset both clear a line through leegmakenClick.
    wislijn = act(PopupMenu1, QStringLiteral("wislijn"), QKeySequence(Qt::Key_F2), &TConf_ir::leegmakenClick);

    auto* top = new QHBoxLayout;
    Zoek_ir = new QComboBox(this);
    Zoek_ir->setObjectName(QStringLiteral("Zoek_ir"));
    makeEditable(Zoek_ir);
    Zoek_ir->setEditText(QStringLiteral("Zoek Ir print"));
    a11y::name(Zoek_ir, QStringLiteral("Zoek Ir print"));
    top->addWidget(Zoek_ir);
    // The search runs only on textActivated, so typing into the box alone finds nothing.
    connect(Zoek_ir, &QComboBox::textActivated, this, [this] { ui::guarded([this] { Zoek_irChange(); }); });
    lay->addLayout(top);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new TableModel(Table1, this);
    gridModel->setColumns({{QStringLiteral("PRINTGROEP"), QStringLiteral("pr_gr")},
                           {QStringLiteral("PRINTNUMME"), QStringLiteral("pr_a")},
                           {QStringLiteral("NAAMMODULE"), QStringLiteral("NAAMMODULE")},
                           {QStringLiteral("NAAMKONTAK"), QStringLiteral("NAAMKONTAK")},
                           {QStringLiteral("GROEP"), QStringLiteral("GROEP")},
                           {QStringLiteral("ADRES"), QStringLiteral("ADRES")},
                           {QStringLiteral("UITGANG"), QStringLiteral("UITGANG")},
                           {QStringLiteral("FUNCTIE"), QStringLiteral("FUNCTIE")}});
    DBGrid1->setModel(gridModel);
    // The grid is read-only: lines change only through the function list, the output chooser, the
    // presets and clearing.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    a11y::menuKeys(DBGrid1);   // Menu key and Shift+F10 open the context menu too
    a11y::name(DBGrid1, QStringLiteral("IR-lijnen"));
    screenfit::fitColumns(DBGrid1, 4);   // group, address, receiver and line name side by side
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // The table cursor follows the clicked row first, so laadlijnClick reads that line's channel.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            laadlijnClick();
        });
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            DBGrid1DblClick(i.column());
        });
    });
    // See eventFilter: moving with the keys keeps the table cursor and channel state in step with
    // the grid.
    DBGrid1->installEventFilter(this);
    screenfit::keepRoom(DBGrid1);   // hidden while the address search walks the table
    // Room for a found line with the lines that follow it: twelve lines at least.
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height()
                              + 12 * DBGrid1->verticalHeader()->defaultSectionSize() + 2 * DBGrid1->frameWidth());
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(DBGrid1, 1);

    fct_box = new QListWidget(this);
    fct_box->setObjectName(QStringLiteral("fct_box"));
    a11y::name(fct_box, QStringLiteral("Functie"));
    // The list comes up beside the grid on a double-click in its function column: its room is
    // there from the start, so the grid keeps its size and nothing moves. Beside the grid, not
    // below it, the grid has the window's height for the lines that follow a found line.
    int widest = 0;
    // The fixed width fits the widest of the 16 function names, plus the frame, a scroll bar and
    // the focus margins.
    for (int c = 0; c < 16; ++c)
        widest = std::max(widest, fct_box->fontMetrics().horizontalAdvance(bus::functionName(c)));
    fct_box->setFixedWidth(widest + 2 * fct_box->frameWidth() + fct_box->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                           + 4 * fct_box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    screenfit::keepRoom(fct_box);
    fct_box->setVisible(false);
    connect(fct_box, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fct_boxClick(); }); });
    gridRow->addWidget(fct_box);
    lay->addLayout(gridRow, 1);

    auto* buttons = new QGridLayout;
    auto button = [this](const QString& caption, const char* name, void (TConf_ir::*fn)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        return b;
    };
    indrukken = button(QStringLiteral("Indrukken"), "indrukken", &TConf_ir::indrukkenClick);
    loslaten = button(QStringLiteral("Loslaten"), "loslaten", &TConf_ir::loslatenClick);
    prog_kan = button(QStringLiteral("Prog Kanaal"), "prog_kan", &TConf_ir::prog_kanClick);
    prog_kan_il = button(QStringLiteral("Prog Kanaal indrukken+loslaten"), "prog_kan_il", &TConf_ir::prog_kan_ilClick);
    Prog_mod = button(QStringLiteral("Prog Module"), "Prog_mod", &TConf_ir::Prog_modClick);
    P_K15 = button(QStringLiteral("Prog kan op groep 15"), "P_K15", &TConf_ir::P_K15Click);
    versie = button(QStringLiteral("Versie"), "versie", &TConf_ir::versieClick);
    koud_res = button(QStringLiteral("Koude Reset"), "koud_res", &TConf_ir::koud_resClick);
    esc = button(QStringLiteral("ESC"), "esc", &TConf_ir::escClick);
    // Nine buttons in rows of five: col 5 (ESC's predecessor, koud_res at index 7 is col 2 of row
    // 1) goes to row 1, column 0, so the second row holds four.
    int col = 0;
    for (QPushButton* b : {indrukken, loslaten, prog_kan, prog_kan_il, Prog_mod, P_K15, versie, koud_res, esc})
        buttons->addWidget(b, col / 5, col % 5), ++col;
    lay->addLayout(buttons);

    voor_prog_box = new QGroupBox(QStringLiteral("Voorprogrammaties"), this);
    voor_prog_box->setObjectName(QStringLiteral("voor_prog_box"));
    // The presets side by side under the grid, as wide as it: each button says in words what it
    // makes of the line, in the words the push-button window uses for the same preset; its hint
    // says more.
    auto* vp = new QHBoxLayout(voor_prog_box);
    struct Preset {
        QToolButton** button;
        const char* name;
        const char* face;
        const char* hint;
        void (TConf_ir::*handler)();
    };
    // Each entry names the member to fill, its object name, its face text, its tooltip and its
    // handler; the loop below builds and connects all of them alike.
    const Preset presets[] = {
        {&vptoggle, "vptoggle", "Toggle", "Toggle", &TConf_ir::vptoggleClick},
        {&vpset, "vpset", "Set", "Set", &TConf_ir::vpsetClick},
        {&vpreset, "vpreset", "Reset", "Reset", &TConf_ir::vpresetClick},
        {&vpsfeer, "vpsfeer", "Sfeer", "Sfeer", &TConf_ir::vpsfeerClick},
        {&SpeedButton1, "SpeedButton1", "Dimfunctie", "Analoge uitgang", &TConf_ir::SpeedButton1Click},
        {&vpschak, "vpschak", "Schakelaar", "Schakelaar: Set bij indrukken, Reset bij loslaten", &TConf_ir::vpschakClick},
        {&vptimer, "vptimer", "Timer", "Timer", &TConf_ir::vptimerClick},
        {&vpdim, "vpdim", "Dimmer", "Dimmer: dimmen bij indrukken, stoppen bij loslaten", &TConf_ir::vpdimClick},
        {&vppct, "vppct", "Dim %", "Dimmer op een percentage", &TConf_ir::vppctClick},
        {&vprol, "vprol", "Rolluik", "Rolluik", &TConf_ir::vprolClick},
        {&rolgelijkop, "rolgelijkop", "Rol DC op", "Rolluiken gelijk op", &TConf_ir::rolgelijkopClick},
        {&rolgelijkaf, "rolgelijkaf", "Rol DC neer", "Rolluiken gelijk af", &TConf_ir::rolgelijkafClick},
        {&vpmdisp, "vpmdisp", "Muz. display", "Muziekdisplay", &TConf_ir::vpmdispClick},
        {&vptdisp, "vptdisp", "Temp. display", "Temperatuurdisplay", &TConf_ir::vptdispClick},
        {&leegmaken, "leegmaken", "Lijn wissen", "Lijn wissen", &TConf_ir::leegmakenClick},
    };
    for (const Preset& p : presets) {
        *p.button = a11y::speedButton(voor_prog_box, QLatin1String(p.name), QString::fromUtf8(p.face),
                                      QString::fromUtf8(p.hint));
        vp->addWidget(*p.button);
        const auto fn = p.handler;
        connect(*p.button, &QToolButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    }
    lay->addWidget(voor_prog_box);

    Test = new QGroupBox(QStringLiteral("Test"), this);
    Test->setObjectName(QStringLiteral("Test"));
    auto* tl = new QHBoxLayout(Test);
    tset = button(QStringLiteral("Set"), "tset", &TConf_ir::tsetClick);
    treset = button(QStringLiteral("Reset"), "treset", &TConf_ir::tresetClick);
    ttoggle = button(QStringLiteral("Toggle"), "ttoggle", &TConf_ir::ttoggleClick);
    // The button helper parents to the window, so these three are moved into the Test box.
    for (QPushButton* b : {tset, treset, ttoggle}) {
        b->setParent(Test);
        tl->addWidget(b);
    }
    a11y::name(tset, QStringLiteral("Test Set"));
    a11y::name(treset, QStringLiteral("Test Reset"));
    a11y::name(ttoggle, QStringLiteral("Test Toggle"));
    lay->addWidget(Test);
    screenfit::fitToContent(this);   // the function list's room included
}

bool TConf_ir::eventFilter(QObject* watched, QEvent* event)
{
    // After every key release in the grid, the table moves to the grid's current row and the
    // channel state is reloaded; the event itself still goes to the base class.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        ui::guarded([this] {
            const QModelIndex i = DBGrid1->currentIndex();
            if (i.isValid())
                gridModel->moveToRow(i.row());
            laadlijnClick();
        });
    return VtlForm::eventFilter(watched, event);
}

// ---- table and selection ----------------------------------------------------------------------

bool TConf_ir::tableReady()
{
    // Tries to open the table only when a main form exists. It refuses with a warning when the
    // table is still closed or has no lines, and callers then do nothing.
    if (!Table1->Active() && forms().mainform)
        shared().tabelopenen(Table1);
    if (!Table1->Active()) {
        ui::warning(QStringLiteral("De IR-tabel (rc5.dbf) is niet geopend. Er is niets verzonden of gewijzigd."), ui::Ok);
        return false;
    }
    if (Table1->IsEmpty()) {
        ui::warning(QStringLiteral("De IR-tabel (rc5.dbf) bevat geen lijnen."), ui::Ok);
        return false;
    }
    return true;
}

void TConf_ir::syncGrid()
{
    if (!Table1->Active())
        return;
    // A record that the model does not show leaves the grid's selection as it was; the current
    // column is kept when there is one.
    const int row = gridModel->rowOfRecNo(Table1->RecNo());
    if (row < 0)
        return;
    const QModelIndex i = gridModel->index(row, DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0);
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i);
}

void TConf_ir::FormActivate()
{
    // Hides the function list, then refreshes the receiver names and the current channel each time
    // the window is activated.
    fct_box->setVisible(false);
    if (!Table1->Active() && forms().mainform)
        shared().tabelopenen(Table1);
    laadadressenClick();
    laadlijnClick();
}

void TConf_ir::FormClose()
{
    fct_box->setVisible(false);
    if (Table1->Active()) {
        // Posts any pending edit and reopens the table, then goes back to the same record number
        // when that number is positive and the table has lines.
        Table1->Post();
        const int at = Table1->RecNo();
        Table1->Close();
        Table1->Open();
        if (at > 0 && !Table1->IsEmpty())
            Table1->setRecNo(at);
    }
}

void TConf_ir::laadadressenClick()
{
    const QString keep = Zoek_ir->currentText();
    // The blocker stops the clear and refill from starting a search; the text the user had typed
    // is put back at the end.
    const QSignalBlocker block(Zoek_ir);
    Zoek_ir->clear();
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (out && out->Active()) {
        bool fn = false, fv = false;
        const TField naam = out->FindField(QStringLiteral("Naammodule"), &fn);
        const TField versie = out->FindField(QStringLiteral("versie"), &fv);
        // Lists the name of every live module in the lamp window's table whose versie starts with
        // "wu_". Nothing is listed when that table is closed or lacks either field.
        if (fn && fv)
            for (int r = 1; r <= out->PhysicalCount(); ++r)
                if (!out->isDeletedRecNo(r)
                    && out->valueAtRecNo(r, versie.index()).trimmed().startsWith(QLatin1String("wu_")))
                    Zoek_ir->addItem(out->valueAtRecNo(r, naam.index()).trimmed());
    }
    Zoek_ir->setEditText(keep);
}

void TConf_ir::Zoek_irChange()
{
    if (!Table1->Active())
        return;
    const QString name = Zoek_ir->currentText().trimmed();
    bool found = false;
    const TField f = Table1->FindField(QStringLiteral("Naammodule"), &found);
    if (!found)
        return;
    // Jumps to the first live record with that exact trimmed name.
    for (int r = 1; r <= Table1->PhysicalCount(); ++r) {
        if (Table1->isDeletedRecNo(r) || Table1->valueAtRecNo(r, f.index()).trimmed() != name)
            continue;
        showReceiverFrom(r);
        return;
    }
    // No line of that receiver: the cursor stays where it was.
}

void TConf_ir::Volg_modClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // The next receiver starts at the first live record after the current receiver's last line.
    const QList<int> lines = ir::receiverLines(*Table1, Table1->RecNo());
    if (lines.isEmpty())
        return;
    // Past the last receiver, the grid and channel are refreshed where the cursor already is.
    for (int r = lines.last() + 1; r <= Table1->PhysicalCount(); ++r) {
        if (Table1->isDeletedRecNo(r))
            continue;
        showReceiverFrom(r);
        return;
    }
    // The last receiver: the cursor stays where it was.
    syncGrid();
    laadlijnClick();
}

void TConf_ir::Vorig_modClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QList<int> lines = ir::receiverLines(*Table1, Table1->RecNo());
    if (lines.isEmpty())
        return;
    // When no live record lies before the current receiver, target stays at its first line.
    int target = lines.first();
    // The nearest live record before the current receiver belongs to the previous receiver, and
    // receiverLines gives that receiver's first line.
    for (int r = lines.first() - 1; r >= 1; --r) {
        if (Table1->isDeletedRecNo(r))
            continue;
        target = ir::receiverLines(*Table1, r).first();
        break;
    }
    showReceiverFrom(target);
}

void TConf_ir::showReceiverFrom(int recno)
{
    // The grid shows the receiver's first line and keeps its remaining lines (the count minus one)
    // in view below it.
    Table1->setRecNo(recno);
    syncGrid();
    // The receiver's first line at the top of the grid, its channels below it.
    GridCursor::showFollowing(DBGrid1, int(ir::receiverLines(*Table1, recno).size()) - 1);
    laadlijnClick();
}

void TConf_ir::loslatenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // releaseOf returns 0 when there is no partner; the cursor then stays put and only the channel
    // state is reloaded.
    if (const int r = ir::releaseOf(*Table1, Table1->RecNo())) {
        Table1->setRecNo(r);
        syncGrid();
    }
    laadlijnClick();
}

void TConf_ir::indrukkenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Same as loslatenClick, with pressOf: 0 leaves the cursor on the current line.
    if (const int r = ir::pressOf(*Table1, Table1->RecNo())) {
        Table1->setRecNo(r);
        syncGrid();
    }
    laadlijnClick();
}

void TConf_ir::laadlijnClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Every handler that reads huidigkanaal or startkanaal depends on this after each cursor move.
    huidigkanaal = Table1->FieldByName(QStringLiteral("KanNr")).AsInteger();
    // KanNr 66 and lower is a press line and 67 and higher a release line. Indrukken then leads
    // from a release line to its press, and Loslaten the other way round. The presets that need a
    // press line are disabled on release lines.
    const bool release = huidigkanaal > 66;
    indrukken->setEnabled(release);
    loslaten->setEnabled(!release);
    for (QToolButton* b : {vpschak, vptimer, vpdim, vppct, vprol, rolgelijkop, rolgelijkaf, vptdisp, vpmdisp})
        b->setEnabled(!release);
}

// ---- editing ----------------------------------------------------------------------------------

void TConf_ir::DBGrid1DblClick(int column)
{
    if (!tableReady())
        return;
    laadlijnClick();
    if (column == ColUitgang) {
        // The output column hands its request to the output chooser; the function column opens the
        // list beside the grid.
        forms().kiesuitgang->request(74, QStringLiteral("REL"));
    } else if (column == ColFunctie) {
        fct_box->clear();
        for (int c = 0; c < 16; ++c)
            fct_box->addItem(bus::functionName(c));
        // Saves the record the list was opened for, so the pick still goes to it if the cursor
        // moves before the user chooses.
        fctBoxRecord_ = Table1->RecNo();
        fct_box->setVisible(true);
    }
}

void TConf_ir::fct_boxClick()
{
    fct_box->setVisible(false);
    QListWidgetItem* item = fct_box->currentItem();
    // No item, a closed table, or a remembered record outside 1..PhysicalCount means nothing is
    // written; the list is hidden either way.
    if (!item || !Table1->Active() || fctBoxRecord_ < 1 || fctBoxRecord_ > Table1->PhysicalCount())
        return;
    // The name goes into the line the list was opened for.
    Table1->setRecNo(fctBoxRecord_);
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(item->text());
    Table1->Post();
    syncGrid();
}

void TConf_ir::escClick()
{
    fct_box->setVisible(false);
}

void TConf_ir::preset(const QString& functie, int code, const QString& soort, bool pair)
{
    if (!tableReady())
        return;
    laadlijnClick();
    // A paired preset needs a press line whose release line exists; startkanaal keeps the press
    // channel for the output chooser's reply.
    if (pair) {
        if (!ir::isPress(huidigkanaal)) {
            ui::warning(QStringLiteral("Deze voorprogrammatie geldt voor een indruklijn en zijn loslaatlijn."), ui::Ok);
            return;
        }
        if (ir::releaseOf(*Table1, Table1->RecNo()) == 0) {
            // The channel in the message is KanNr less 2: KanNr 5 shows as channel 3.
            ui::warning(QStringLiteral("De loslaatlijn van kanaal %1 staat niet 63 lijnen verder bij dezelfde "
                                       "ontvanger. Er is niets gewijzigd.").arg(huidigkanaal - 2),
                        ui::Ok);
            return;
        }
        // The function name is posted before the output chooser opens, so the line has its
        // function even if no output is chosen.
        startkanaal = huidigkanaal;
    }
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(functie);
    Table1->Post();
    syncGrid();
    forms().kiesuitgang->request(code, soort);
}

void TConf_ir::vptimerClick()
{
    if (Table1->Active() && !Table1->IsEmpty())
        huidigkanaal = Table1->FieldByName(QStringLiteral("KanNr")).AsInteger();
}

void TConf_ir::leegmakenClick()
{
    if (!tableReady())
        return;
    // On a press line, its release line must exist before anything is cleared; a release line is
    // cleared on its own.
    const int rec = Table1->RecNo();
    const int kan = Table1->FieldByName(QStringLiteral("KanNr")).AsInteger();
    int partner = 0;
    if (kan <= 66) {
        partner = ir::releaseOf(*Table1, rec);
        if (partner == 0) {
            ui::warning(QStringLiteral("De loslaatlijn van deze lijn (kanaal %1) ontbreekt bij deze ontvanger. Er is "
                                       "niets gewist.").arg(kan),
                        ui::Ok);
            return;
        }
    }
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    // The press line and its release line are cleared as one change: both, or neither.
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        // Both records are protected, then each one is set to the cleared values and posted inside
        // the one transaction.
        QList<int> recnos{rec};
        if (partner)
            recnos << partner;
        change.protectRecords(Table1, recnos);
        for (int r : recnos) {
            Table1->setRecNo(r);
            Table1->Edit();
            wissen::setValues(*Table1, wissen::irLeegmaken());
            Table1->Post();
        }
    });
    // The cursor returns to the line that was cleared, whether or not the change stood.
    Table1->setRecNo(rec);
    syncGrid();
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewist."), ui::Ok);
}

// ---- programming and commands -----------------------------------------------------------------

int TConf_ir::fctprocedureClick(const QString& functie)
{
    // Converts a function name to the byte that ir::functionByte gives for it.
    return ir::functionByte(functie);
}

std::optional<ir::IrLine> TConf_ir::currentLine()
{
    // Returns nullopt after a warning when the table is not ready or the current line cannot be
    // read; the message comes from readLine.
    if (!tableReady())
        return std::nullopt;
    ir::IrLine l;
    if (auto m = ir::readLine(*Table1, Table1->RecNo(), &l)) {
        ui::warning(*m, ui::Ok);
        return std::nullopt;
    }
    return l;
}

void TConf_ir::prog_kanClick()
{
    const auto l = currentLine();
    if (!l)
        return;
    logic::ProgrammingRun::sendTelegrams(ir::lineTelegrams(*l), true);
}

void TConf_ir::prog_kan_ilClick()
{
    const auto press = currentLine();
    if (!press)
        return;
    // The release line is looked up from the press line's record and read in full before anything
    // is sent.
    const int releaseRec = ir::releaseOf(*Table1, press->recno);
    if (releaseRec == 0) {
        ui::warning(QStringLiteral("Deze lijn (kanaal %1) heeft geen loslaatlijn 63 lijnen verder bij dezelfde "
                                   "ontvanger. Er is niets verzonden.").arg(press->kannr),
                    ui::Ok);
        return;
    }
    ir::IrLine release;
    if (auto m = ir::readLine(*Table1, releaseRec, &release)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    startkanaal = press->kannr;
    huidigkanaal = press->kannr;
    // The release line goes out only when sending the press line succeeded.
    if (logic::ProgrammingRun::sendTelegrams(ir::lineTelegrams(*press), true))
        logic::ProgrammingRun::sendTelegrams(ir::lineTelegrams(release), true);
    Table1->setRecNo(press->recno);
    syncGrid();
    laadlijnClick();
}

void TConf_ir::Prog_modClick()
{
    if (!tableReady())
        return;
    // Every line of the receiver is read before anything is sent: one bad line stops the whole
    // module with its message.
    const QList<int> recs = ir::receiverLines(*Table1, Table1->RecNo());
    QList<QByteArray> telegrams;
    for (int r : recs) {
        ir::IrLine l;
        if (auto m = ir::readLine(*Table1, r, &l)) {
            ui::warning(*m, ui::Ok);
            return;
        }
        telegrams += ir::lineTelegrams(l);
    }
    // The grid moves to the receiver's first line before sending.
    Table1->setRecNo(recs.first());
    syncGrid();
    laadlijnClick();
    logic::ProgrammingRun::sendTelegrams(telegrams, true);
}

void TConf_ir::P_K15Click()
{
    const auto l = currentLine();
    if (!l)
        return;
    logic::ProgrammingRun::sendTelegrams(ir::group15Writes(*l), false);
}

void TConf_ir::moduleCommand(int code)
{
    if (!tableReady())
        return;
    ir::IrLine l;
    if (auto m = ir::readLine(*Table1, Table1->RecNo(), &l, ir::Scope::Module)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    // Module commands need only the print number and group, so readLine checks the line with the
    // Module scope; the command is split into two-byte telegrams.
    logic::ProgrammingRun::sendTelegrams(split(bus::ModuleCommand(code, l.printnumme, l.printgroep)), true);
}

void TConf_ir::versieClick() { moduleCommand(bus::VersionRequest); }
void TConf_ir::koud_resClick() { moduleCommand(bus::ColdReset); }
void TConf_ir::param1Click() { moduleCommand(0x01); }
void TConf_ir::param2Click() { moduleCommand(0x02); }

void TConf_ir::targetTest(int function)
{
    if (!tableReady())
        return;
    ir::IrLine l;
    // The Target scope checks only what the test telegram uses: the target's address and group.
    if (auto m = ir::readLine(*Table1, Table1->RecNo(), &l, ir::Scope::Target)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    QByteArray t;
    // One two-byte telegram: the target address, then the function code plus the target group.
    t.append(char(l.adres));
    t.append(char(function + l.groep));
    logic::ProgrammingRun::sendTelegrams({t}, true);
}

// ---- requests ---------------------------------------------------------------------------------

void TConf_ir::reprogRequest(const QString& naam, const QString& adres, const QString& groep)
{
    // Looks up the module by trimmed name, group and address among the live records of the lamp
    // window's table and takes its versie. It refuses when no record matches, including when that
    // table is closed or lacks any of the four fields.
    QString version;
    bool found = false;
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (out && out->Active()) {
        bool a = false, b = false, c = false, d = false;
        const TField fn = out->FindField(QStringLiteral("Naammodule"), &a);
        const TField fg = out->FindField(QStringLiteral("groep"), &b);
        const TField fa = out->FindField(QStringLiteral("adres"), &c);
        const TField fv = out->FindField(QStringLiteral("versie"), &d);
        if (a && b && c && d)
            for (int r = 1; r <= out->PhysicalCount() && !found; ++r) {
                if (out->isDeletedRecNo(r))
                    continue;
                if (out->valueAtRecNo(r, fn.index()).trimmed() == naam.trimmed()
                    && out->valueAtRecNo(r, fg.index()).trimmed() == groep.trimmed()
                    && out->valueAtRecNo(r, fa.index()).trimmed() == adres.trimmed()) {
                    version = out->valueAtRecNo(r, fv.index()).trimmed();
                    found = true;
                }
            }
    }
    if (!found) {
        ui::warning(QStringLiteral("Deze module staat niet in de adressendatabase."), ui::Ok);
        return;
    }
    // The reprogramming window gets the old address, group, name and version and the return kind
    // "ir", then opens modally.
    Treprog_output* r = forms().reprog_output;
    r->oudadres = adres;
    r->oudgroep = groep;
    r->oudenaam = naam;
    r->terugsoort = QStringLiteral("ir");
    r->oudeversie = version;
    r->ShowModal();
}

void TConf_ir::Wijzigprintnummer1Click()
{
    if (!tableReady())
        return;
    // Changes the receiver module itself: its name, print number and print group.
    reprogRequest(field(Table1, "Naammodule"), field(Table1, "Printnumme"), field(Table1, "Printgroep"));
}

void TConf_ir::Wijzigactieadres1Click()
{
    if (!tableReady())
        return;
    // Changes the line's target instead: the output name, address and group the line acts on.
    reprogRequest(field(Table1, "Uitgang"), field(Table1, "Adres"), field(Table1, "Groep"));
}

void TConf_ir::Verwijder1Click()
{
    if (!tableReady())
        return;
    // The delete window gets the receiver's name, print number and group; this window is hidden
    // before that window is shown.
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = field(Table1, "Naammodule");
    v->wisadres = field(Table1, "Printnumme");
    v->wisgroep = field(Table1, "Printgroep");
    hide();
    v->Show();
}

void TConf_ir::Aanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void TConf_ir::Vrijhulpadres1Click()
{
    // Opens the output kind window and starts it straight on a free helper address.
    forms().uitgang_soort->Show();
    forms().uitgang_soort->vrijhulpadresClick();
}

void TConf_ir::Zoekadres1Click()
{
    if (!tableReady())
        return;
    // Searches for the address, group and output of the current line.
    forms().zoekadres->request(field(Table1, "Adres"), field(Table1, "Groep"), field(Table1, "Uitgang"));
}

void TConf_ir::Help1Click()
{
    // Opens the manual's general page of chapter 5 from the configured manual folder.
    shell::open(shared().handleidingmap + QStringLiteral("/hoofdstuk5/5.1_algemeen.htm"));
}

} // namespace vtl
