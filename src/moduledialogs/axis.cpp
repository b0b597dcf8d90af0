/*
 * The Axis database window: a grid over axis.dbf, buttons that turn the current line, the whole
 * table or a gateway code into telegrams through the axis line helpers, and double clicks that
 * toggle a line's active flag or pick its function. Table1's current record drives the view:
 * syncGrid follows its recordChanged signal to move the grid's cell, and grid clicks move the
 * record. Every button, menu and grid handler runs inside ui::guarded. tableReady comes before
 * most actions and refuses with a warning, so nothing is sent or changed from a closed table. The
 * function list remembers the record it was opened for, so a later pick lands in that line.
 */
#include "moduledialogs/axis.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "logic/programming_run.h"
#include "moduledialogs/axis_lines.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// A label that acts on a click.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick))
    {
    }

protected:
    // Acts only on a left-button release that is still inside the label, so pressing and dragging
    // off cancels the click; the base handler runs first.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The result of ProgrammingRun is passed back, but the callers in this file do not look at it.
bool send(const QList<QByteArray>& telegrams)
{
    // The Axis window leaves the bus monitor as it is.
    return logic::ProgrammingRun::sendTelegrams(telegrams, false);
}

} // namespace

// Builds the menu, then the row of buttons and labels, then the grid beside the hidden function
// list; both tables are created here but not opened.
Taxis::Taxis(QWidget* parent) : VtlForm(QStringLiteral("Axis database"), parent)
{
    Table1 = new TTable(QStringLiteral("axis.dbf"), this);
    Table2 = new TTable(QStringLiteral("axisout.dbf"), this);
    setWindowState(Qt::WindowMaximized);   // the window fills the screen

    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    options1 = MainMenu1->addMenu(QStringLiteral("options"));
    wislijn1 = options1->addAction(QStringLiteral("wislijn"));
    help1 = MainMenu1->addMenu(QStringLiteral("help"));
    connect(wislijn1, &QAction::triggered, this, [this] { ui::guarded([this] { wislijn1Click(); }); });

    auto* buttons = new QHBoxLayout;
    // Connects a signal to a member handler, wrapped in ui::guarded like every other handler of
    // the window.
    auto on = [this](auto* sender, auto signal, void (Taxis::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    // Creates, names and wires a push button and appends it to the row, so the order of the calls
    // below is the order on screen; the accessible name is set only when one is given.
    auto button = [&](const QString& caption, const char* name, void (Taxis::*fn)(), const QString& a11yName = {}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!a11yName.isEmpty())
            a11y::name(b, a11yName);
        on(b, &QPushButton::clicked, fn);
        buttons->addWidget(b);
        return b;
    };
    b441 = button(QStringLiteral("PR"), "b441", &Taxis::b441Click, QStringLiteral("PR: programmeer de lijn"));
    b442 = button(QStringLiteral("PM"), "b442", &Taxis::b442Click, QStringLiteral("PM: programmeer de module"));
    b443 = button(QStringLiteral("Zend"), "b443", &Taxis::b443Click);
    b446 = button(QStringLiteral("Fct"), "b446", &Taxis::b446Click);
    b447 = button(QStringLiteral("Versie"), "b447", &Taxis::b447Click);
    Button3 = button(QStringLiteral("Button3"), "Button3", &Taxis::Button3Click);
    b448 = button(QStringLiteral("Axis on"), "b448", &Taxis::b448Click);
    b564 = button(QStringLiteral("T_on"), "b564", &Taxis::b564Click);
    b565 = button(QStringLiteral("T_off"), "b565", &Taxis::b565Click);
    wislijn = button(QStringLiteral("Wis lijn"), "wislijn", &Taxis::wislijnClick);
    // A label used as a button: ClickLabel runs veeglnClick on a left click.
    veegln = new ClickLabel(QStringLiteral("veegln"), this, [this] { ui::guarded([this] { veeglnClick(); }); });
    veegln->setObjectName(QStringLiteral("veegln"));
    buttons->addWidget(veegln);
    AXIS_on_off = new QLabel(QStringLiteral("________________"), this);
    AXIS_on_off->setObjectName(QStringLiteral("AXIS_on_off"));
    buttons->addWidget(AXIS_on_off);
    versiebox = new QLineEdit(QStringLiteral("Y_1."), this);
    versiebox->setObjectName(QStringLiteral("versiebox"));
    a11y::name(versiebox, QStringLiteral("Versienummer van de module"));
    buttons->addWidget(versiebox);
    fctprocedure = new QLabel(QStringLiteral("fctprocedure"), this);
    fctprocedure->setObjectName(QStringLiteral("fctprocedure"));
    fctprocedure->setVisible(false);
    buttons->addWidget(fctprocedure);
    buttons->addStretch(1);
    lay->addLayout(buttons);

    auto* body = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model shows Table1 in the nine columns listed; the Column enum in the header follows
    // this order.
    gridModel = new TableModel(Table1, this);
    gridModel->setColumns({{QStringLiteral("PRINTNUMME"), {}}, {QStringLiteral("NAAMMODULE"), {}},
                           {QStringLiteral("EVENT"), {}},      {QStringLiteral("GROEP"), {}},
                           {QStringLiteral("ADRES"), {}},      {QStringLiteral("UITGANG"), {}},
                           {QStringLiteral("FUNCTIE"), {}},    {QStringLiteral("KANNR"), {}},
                           {QStringLiteral("ACTIEF"), {}}});
    DBGrid1->setModel(gridModel);
    // Only the first eight columns get a width here; the ninth, ACTIEF, keeps the view's default.
    const int widths[] = {25, 100, 200, 40, 40, 180, 80, 30};
    for (int c = 0; c < 8; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    // The module's address and name, the event and the target's group are read first: they stand
    // side by side, as wide as their contents.
    screenfit::fitColumns(DBGrid1, 4);
    // Typing edits a cell; a double click is the window's own.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    a11y::name(DBGrid1, QStringLiteral("Axis lijnen"));
    // A single click only moves the table's record; the double click moves it too before acting,
    // so its handler works on the clicked line.
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ui::guarded([this, i] { gridModel->moveToRow(i.row()); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            DBGrid1DblClick(i.column());
        });
    });
    // Whenever Table1's current record changes, the grid's current cell follows it.
    connect(Table1, &TTable::recordChanged, this, [this] { syncGrid(); });
    body->addWidget(DBGrid1, 1);
    fct_box = new QListWidget(this);
    fct_box->setObjectName(QStringLiteral("fct_box"));
    a11y::name(fct_box, QStringLiteral("Functie"));
    fct_box->setVisible(false);
    // The function list keeps its room beside the grid: the grid does not narrow under the
    // pointer when the list opens.
    QSizePolicy keep = fct_box->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fct_box->setSizePolicy(keep);
    connect(fct_box, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fct_boxClick(); }); });
    body->addWidget(fct_box);
    lay->addLayout(body, 1);
}

// On activation the grid's current cell is brought back in line with Table1's record.
void Taxis::FormActivate()
{
    syncGrid();
}

// Keeps the column already current (column 0 when none) and moves to the record's row, then
// scrolls it into view; a closed table or a record with no row leaves the grid as it is.
void Taxis::syncGrid()
{
    if (!Table1->Active() || !DBGrid1->model())
        return;
    const int row = gridModel->rowOfRecNo(Table1->RecNo());
    if (row < 0)
        return;
    const int col = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    const QModelIndex i = gridModel->index(row, col);
    if (DBGrid1->currentIndex() != i) {
        // The selection model's signals are blocked while the cell moves, so this move made by
        // code does not reach its listeners.
        const QSignalBlocker b(DBGrid1->selectionModel());
        DBGrid1->setCurrentIndex(i);
    }
    DBGrid1->scrollTo(i);
}

// Tries to open the table through shared().tabelopenen only when the main form exists; with
// needRows it also refuses an empty table. Each refusal shows a warning and returns false.
bool Taxis::tableReady(bool needRows)
{
    if (!Table1->Active() && forms().mainform)
        shared().tabelopenen(Table1);
    if (!Table1->Active()) {
        ui::warning(QStringLiteral("De axis-tabel (axis.dbf) is niet geopend. Er is niets verzonden of gewijzigd."),
                    ui::Ok);
        return false;
    }
    if (needRows && Table1->IsEmpty()) {
        ui::warning(QStringLiteral("Er zijn geen lijnen om te programmeren."), ui::Ok);
        return false;
    }
    return true;
}

// rowOfRecNo counts from 0 and gives -1 for a record with no row, so this is 1 for the first row
// and 0 for none; it is the row number readLine puts into its message.
int Taxis::currentRow() const
{
    return gridModel->rowOfRecNo(Table1->RecNo()) + 1;
}

int Taxis::fctprocedureClick(const QString& functie)
{
    return axis::functionValue(functie);
}

// Any refused field stops here with the row's message and nothing sent; otherwise the line's three
// telegrams go out.
void Taxis::b441Click()
{
    if (!tableReady())
        return;
    QString message;
    const auto l = axis::readLine(*Table1, Table1->RecNo(), currentRow(), &message);
    if (!l) {
        ui::warning(message + QStringLiteral("\nEr werd niets verzonden."), ui::Ok);
        return;
    }
    send(axis::lineTelegrams(*l));
}

void Taxis::b442Click()
{
    // needRows is false because moduleTelegrams refuses an empty table itself, with its own
    // message.
    if (!tableReady(false))
        return;
    QString message;
    const auto telegrams = axis::moduleTelegrams(*Table1, &message);
    if (!telegrams) {
        ui::warning(message + QStringLiteral("\nEr werd niets verzonden."), ui::Ok);
        return;
    }
    send(*telegrams);
}

void Taxis::b443Click()
{
    if (!tableReady())
        return;
    QString message;
    // Scope::Target checks only group and address, so even an inactive line's target can be sent
    // as one telegram.
    const auto l = axis::readLine(*Table1, Table1->RecNo(), currentRow(), &message, axis::Scope::Target);
    if (!l) {
        ui::warning(message + QStringLiteral("\nEr werd niets verzonden."), ui::Ok);
        return;
    }
    send({axis::targetTelegram(*l)});
}

void Taxis::b446Click()
{
    fct_box->setVisible(false);
}

// Every gateway button goes through here: the code becomes a module command to the gateway, sent
// as two telegrams.
void Taxis::sendGateway(int code)
{
    send(axis::gatewayCommand(code));
}

void Taxis::b447Click()
{
    sendGateway(bus::VersionRequest);
}

// Sends the same version request as b447Click.
void Taxis::Button3Click()
{
    sendGateway(bus::VersionRequest);
}

void Taxis::b448Click()
{
    sendGateway(0x01);
}

void Taxis::b564Click()
{
    sendGateway(0x04);
}

void Taxis::b565Click()
{
    sendGateway(0x05);
}

void Taxis::veeglnClick()
{
    // A closed or empty table does nothing, without a warning; the clearing itself is left to
    // wissen::veeglnClickAxis.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    wissen::veeglnClickAxis(*Table1);
}

void Taxis::wislijnClick()
{
    if (!tableReady())
        return;
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    // Clears through veeglnClick, which repeats its own closed-or-empty check.
    veeglnClick();
}

void Taxis::wislijn1Click()
{
    if (!tableReady())
        return;
    // Noted before the question and restored after it, so the record that was current when asked
    // is the one deleted, even if it moved while the question was open.
    const int rec = Table1->RecNo();
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    if (Table1->RecNo() != rec)
        Table1->setRecNo(rec);
    Table1->Delete();
    syncGrid();
}

// Every double click empties the function list first; UITGANG asks the kiesuitgang form for a
// choice, ACTIEF toggles the flag at once, FUNCTIE fills and shows the list.
void Taxis::DBGrid1DblClick(int column)
{
    if (!tableReady())
        return;
    if (column == ColUitgang)
        forms().kiesuitgang->request(73, QStringLiteral("REL"));
    fct_box->clear();
    if (column == ColActief) {
        // Blank reads as "0"; any other digit counts as active.
        const QString a = axis::field(*Table1, Table1->RecNo(), "actief");
        // E.g. blank or "0" becomes "1", while "1" or "7" becomes "0".
        const bool off = a.isEmpty() || a == QLatin1String("0");
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("actief")).setAsString(off ? QStringLiteral("1") : QStringLiteral("0"));
        Table1->Post();
    }
    if (column == ColFunctie) {
        fct_box->addItems(axis::functionNames());
        // Remembered so fct_boxClick writes into this record even if the current record moves
        // before a name is picked.
        fctBoxRecord_ = Table1->RecNo();
        fct_box->setVisible(true);
    }
}

// Hides the list first; writes nothing when no item is current, the table is closed, or the
// remembered record is out of range or deleted.
void Taxis::fct_boxClick()
{
    fct_box->setVisible(false);
    QListWidgetItem* item = fct_box->currentItem();
    if (!item || !Table1->Active() || fctBoxRecord_ < 1 || fctBoxRecord_ > Table1->PhysicalCount() ||
        Table1->isDeletedRecNo(fctBoxRecord_))
        return;
    // The name goes into the line the list was opened for.
    Table1->setRecNo(fctBoxRecord_);
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(item->text());
    Table1->Post();
}

} // namespace vtl
