/*
 * Manages the input module window, which edits a module's lines in qor.dbf. The zoekprint list
 * shows Outputs.DBF rows whose version starts with "QOR" or "zu_"; picking a "zu_" module hands it
 * to the Proinp window instead. Picking a QOR module finds its first line in qor.dbf, makes it
 * module_, fills the hidden address fields and the pin boxes, selects switch 1 and shows the
 * panels. Grid edits go through QorGridModel or through the flank and function choosers, and
 * changes that touch several lines run as one table transaction. After every panel is built,
 * settleRoom rearranges the layout so the window opens at its largest size.
 */
#include "moduledialogs/qor.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "inputs/proinp.h"
#include "logic/tijden.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/screenfit.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "moduledialogs/fieldcheck.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace qor;
using moduledialogs::rangeMessage;

namespace {

// The grid over qor.dbf: eight columns; S, R and 0/1 read-only; G and A checked when typed.
class QorGridModel : public TableModel {
public:
    // Each pair maps a qor.dbf field to its column header; the TQOR::Col* constants must follow
    // this order.
    QorGridModel(TTable* t, QObject* parent) : TableModel(t, parent)
    {
        setColumns({{QStringLiteral("Schak"), QStringLiteral("S")},
                    {QStringLiteral("Reg"), QStringLiteral("R")},
                    {QStringLiteral("Groep"), QStringLiteral("G")},
                    {QStringLiteral("adres"), QStringLiteral("A")},
                    {QStringLiteral("uitgang"), QStringLiteral("Uitgang")},
                    {QStringLiteral("Functie"), QStringLiteral("Functie")},
                    {QStringLiteral("Flank"), QStringLiteral("Flank")},
                    {QStringLiteral("On_Off"), QStringLiteral("0/1")}});
    }

    // S, R and 0/1 cannot be typed into; 0/1 changes only by a double-click (gridDblClick).
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TableModel::flags(index);
        const int c = index.column();
        if (c == TQOR::ColS || c == TQOR::ColR || c == TQOR::ColOnOff)
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    // A typed group must be 0-15 and an address 0-255. A refused value shows a warning, returns
    // false and leaves the field unchanged. An accepted value is stored as the number's own text,
    // so for example "300" typed as an address is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole && (index.column() == TQOR::ColG || index.column() == TQOR::ColA)) {
            const bool gr = index.column() == TQOR::ColG;
            const int hi = gr ? 15 : 255;
            const auto v = number(value.toString(), 0, hi);
            if (!v) {
                ui::warning(rangeMessage(gr ? QStringLiteral("De groep") : QStringLiteral("Het adres"), 0, hi) +
                                QStringLiteral(" \"%1\" is niet bewaard.").arg(value.toString()),
                            ui::Ok);
                return false;
            }
            return TableModel::setData(index, QString::number(*v), role);
        }
        return TableModel::setData(index, value, role);
    }
};

// The tooltip is set only when a hint is given.
QPushButton* pushButton(QWidget* parent, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// An invisible field with an object and accessible name, used to hold the loaded module's address,
// group, name and version for the hand-overs.
QLineEdit* hiddenEdit(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setVisible(false);
    a11y::name(e, name);
    return e;
}

// Walks Outputs.DBF from its first row with the address grid hidden; the table keeps its row.
void outputsScan(const std::function<void(TTable&)>& perRow)
{
    // Nothing is scanned when the address window does not exist, the table cannot be opened or has
    // no rows; perRow is then never called.
    Forms& f = forms();
    if (!f.conf_lamp)
        return;
    TTable* out = f.conf_lamp->Table1;
    if (!out->Active()) {
        try {
            out->Open();
        } catch (const DbfError&) {
            return;
        }
    }
    if (out->IsEmpty())
        return;
    // The address grid is hidden while the walk moves the table's row, and shown again only if it
    // was visible before.
    QWidget* g = f.proout ? f.proout->DBGrid1 : nullptr;
    const bool wasVisible = g && g->isVisible();
    if (g)
        g->setVisible(false);
    // The row the table stood on is restored after the walk, so callers see no movement.
    const int keep = out->RecNo();
    for (out->First(); !out->Eof(); out->Next())
        perRow(*out);
    out->setRecNo(keep);
    if (g && wasVisible)
        g->setVisible(true);
}

// A field's value as text, by field name.
QString text(TTable& t, const char* f)
{
    return t.FieldByName(QLatin1String(f)).AsString();
}

// The red panel's three lines, joined with line breaks in buildFrame.
const QStringList kFoutTexts{
    QStringLiteral("We hebben een fout ontdekt in de database. De print die je zoekt is niet aanwezig."),
    QStringLiteral("In de database adressen staat een lijn met een verkeerde versie."),
    QStringLiteral("Wijzig de versie in de adressendatabase of maak een correcte module aan.")};

} // namespace

TQOR::TQOR(QWidget* parent) : VtlForm(QStringLiteral("Ingangsmodule 2 - 4 - 6 QOR"), parent)
{
    // The table must exist before buildFrame, which builds the grid's model over it.
    qortable = new TTable(QStringLiteral("qor.dbf"), this);
    buildFrame();
    buildProgramming();
    buildTests();
    buildFill();
    // settleRoom runs after every builder because it moves their widgets. Panels are hidden only
    // afterwards, so their room is already kept.
    settleRoom();
    showPanels(false);
    // The window opens at its content's size (the room where that is smaller), not squeezed.
    screenfit::fitToContent(this);
}

namespace {

// Marks each control so the layout keeps its space while it is hidden.
void keepRoomOf(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

// Two controls of a column that take turns (a caption and the group that replaces it, the
// fill-in buttons of push buttons and of auxiliary buttons) share one place as large as the
// larger.
void sharePlace(QVBoxLayout* column, QWidget* a, QWidget* b)
{
    // a's index in the column; if a is not in it, indexOf gives -1 and the shared cell is added at
    // the column's end.
    const int at = column->indexOf(a);
    column->removeWidget(a);
    column->removeWidget(b);
    auto* cell = new QGridLayout;
    cell->setContentsMargins(0, 0, 0, 0);
    // Both are top-aligned in the same grid cell, so the cell is as large as the larger of the two
    // and shows whichever one is visible.
    cell->addWidget(a, 0, 0, Qt::AlignTop);
    cell->addWidget(b, 0, 0, Qt::AlignTop);
    column->insertLayout(at, cell);
    keepRoomOf({a, b});
}

// The width of the grid's place: its eight columns with their longest values side by side.
int gridRoomWidth(const QTableView* grid)
{
    // Each column as wide as its longest value: two digits for a switch and a register, a group
    // and an address, a name as long as the table keeps it, a function and an edge by name, a
    // state; with the cell's margins and grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const QFontMetrics fm = grid->fontMetrics();
    auto widest = [&](const QStringList& texts) {
        int w = 0;
        for (const QString& t : texts)
            w = std::max(w, fm.horizontalAdvance(t));
        return w;
    };
    // Widest value per column in header order: switch 1-14, register 1-4, group 0-15, address
    // 0-255, a 35-character name, a 14-character function, a 16-character edge, and the state 0-1.
    const int values[8] = {widest(fieldfit::numberTexts(1, 14)), widest(fieldfit::numberTexts(1, 4)),
                           widest(fieldfit::numberTexts(0, 15)), widest(fieldfit::numberTexts(0, 255)),
                           fieldfit::ofChars(grid, 35), fieldfit::ofChars(grid, 14), fieldfit::ofChars(grid, 16),
                           widest(fieldfit::numberTexts(0, 1))};
    int total = 0;
    for (int c = 0; c < 8; ++c)
        total += std::max(grid->horizontalHeader()->sectionSizeHint(c), values[c] + margin);
    // The line numbers, the scroll bar and the frame beside them.
    total += widest(fieldfit::numberTexts(0, 999)) + 2 * margin +
             grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2 * grid->frameWidth() + 2;
    return total;
}

} // namespace

// Lays out the final arrangement. Room is kept for every control that may show later, the red
// panel is placed over the grid, the timer and test groups are set side by side under the grid,
// and the controls that take turns share one place.
void TQOR::settleRoom()
{
    // The window is as large as it will ever be as it opens: what a module, F12, the Help menu or
    // a test caption shows keeps its room while hidden, so the window never grows and nothing moves.
    keepRoomOf({grid, wisbox, schakbox, Label9, progschak, GroupBox5, GroupBox3, GroupBox2, GroupBox6, blokgroup,
                SpeedButton2, fabprog, blokact, blokuitl, modulepc, bezig, GroupBox7});
    for (QLabel* x : w)
        keepRoomOf({x});
    // The red panel shows only for a module without lines, when the grid is hidden: it takes
    // the grid's place.
    {
        // The grid's place in the left column, where the shared grid and panel cell goes back.
        const int at = leftColumn_->indexOf(grid);
        leftColumn_->removeWidget(grid);
        // fout leaves the right column, where buildFrame put it, and shares the grid's cell.
        rightColumn_->removeWidget(fout);
        auto* cell = new QGridLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->addWidget(grid, 0, 0);
        cell->addWidget(fout, 0, 0, Qt::AlignTop);
        // The grid shows its eight columns whole side by side and three switches' lines (twelve)
        // at once: the timers and the tests of an address share a row under it, leaving the
        // left column's height to the grid.
        cell->setColumnMinimumWidth(0, gridRoomWidth(grid));
        // (The header is measured by its font: it tells no height of its own before it is shown.)
        const QHeaderView* header = grid->horizontalHeader();
        const int headerHeight = std::max(header->sizeHint().height(), header->fontMetrics().height() + 8);
        // Header plus twelve rows plus frame; with rows of 20 pixels (set in buildFrame) and a
        // 24-pixel header, that is 24 + 240 + 2 frames.
        grid->setMinimumHeight(headerHeight + 12 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
        leftColumn_->setSpacing(0);   // the group boxes keep their own margins
        // Stretch 1 gives the grid cell the column's spare height.
        leftColumn_->insertLayout(at, cell, 1);
        auto* row = new QHBoxLayout;
        for (QWidget* x : {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(GroupBox5)}) {
            screenfit::takeOut(layout(), x);
            row->addWidget(x);
        }
        // The timer and test row goes just above progschak, which must already be in the left
        // column.
        leftColumn_->insertLayout(leftColumn_->indexOf(progschak), row);
    }
    // vpbox (switches 1-6) and uitbox (7-8) are never shown together (selectSwitch), so they share
    // one place.
    sharePlace(leftColumn_, vpbox, uitbox);
    sharePlace(rightColumn_, meerTestLabel, GroupBox1);
    sharePlace(rightColumn_, testblokLabel, testblok);
}

void TQOR::placeList(QListWidget* list)
{
    // Over the right part of the grid, as high as the list's lines need.
    const QRect g(grid->mapTo(this, QPoint(0, 0)), grid->size());
    // At least 160 pixels wide, or the widest item plus frame and 24, but never wider than the
    // grid.
    const int width = std::min(g.width(), std::max(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24, 160));
    // One row height per item plus frame and 4, capped at the grid's height; for example, 4 items
    // of 18 pixels with a 1-pixel frame give 72 + 2 + 4 = 78.
    const int height = std::min(g.height(), list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 4);
    // Right-aligned with the grid and at its top; raise() puts it above the grid.
    list->setGeometry(g.right() + 1 - width, g.top(), width, height);
    list->setVisible(true);
    list->raise();
}

void TQOR::buildFrame()
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    // Adds a menu action and also adds it to the window, so its shortcut works while the menu is
    // closed; the handler runs inside ui::guarded.
    auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& key, void (TQOR::*h)()) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return a;
    };
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Sluiten1 = item(Bestand, QStringLiteral("Sluiten"), {}, &TQOR::Sluiten1Click);
    Help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1 = item(Help, QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &TQOR::Help1Click);
    Expertmodeaan1 = item(Help, QStringLiteral("Expertmode aan"), QKeySequence(Qt::Key_F12), &TQOR::Expertmodeaan1Click);
    Fabrieksprogrammatie1 = Help->addAction(QStringLiteral("Fabrieksprogrammatie"));
    // Being checkable and connected through toggled, the action shows fabprog when ticked and
    // hides it again when unticked.
    Fabrieksprogrammatie1->setCheckable(true);
    Fabrieksprogrammatie1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(Fabrieksprogrammatie1);
    connect(Fabrieksprogrammatie1, &QAction::toggled, this,
            [this] { ui::guarded([this] { Fabrieksprogrammatie1Click(); }); });
    Functietoetsen = MainMenu1->addMenu(QStringLiteral("Functietoetsen"));
    // This menu exists but its entry in the menu bar is hidden.
    Functietoetsen->menuAction()->setVisible(false);

    PopupMenu1 = new QMenu(this);
    Wijzigmodule1 = item(PopupMenu1, QStringLiteral("Wijzig module"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                         &TQOR::Wijzigmodule1Click);
    Nieuwadresaanmaken1 = item(PopupMenu1, QStringLiteral("Nieuw adres aanmaken"), QKeySequence(Qt::CTRL | Qt::Key_A),
                               &TQOR::Nieuwadresaanmaken1Click);
    Nieuwvrijhulpadresaanmaken1 = item(PopupMenu1, QStringLiteral("Nieuw vrij hulpadres aanmaken"), {},
                                       &TQOR::Nieuwvrijhulpadresaanmaken1Click);
    Verwijdereenmoduleadres1 = item(PopupMenu1, QStringLiteral("Verwijder een module/adres"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F2), &TQOR::Verwijdereenmoduleadres1Click);
    Zoekadres1 = item(PopupMenu1, QStringLiteral("Zoek adres"), {}, &TQOR::Zoekadres1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // With tracking on, mouseMoveEvent also arrives without a pressed button, so moving the mouse
    // closes the choosers.
    setMouseTracking(true);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    auto* head = new QHBoxLayout;
    top->addLayout(head);
    zoekprint = new QComboBox(this);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    makeEditable(zoekprint);
    zoekprint->setEditText(QStringLiteral("Zoekprint"));
    zoekprint->setToolTip(QStringLiteral("Selecteer de gewenste module"));
    a11y::name(zoekprint, QStringLiteral("Zoekprint"));
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] {
        // Text set by the window itself (modulelijst, selectModule) does not load a module.
        if (!zoekprintBusy_)
            ui::guarded([this] { zoekprintChange(); });
    });
    head->addWidget(a11y::buddy(new QLabel(QStringLiteral("Zoekprint"), this), zoekprint));
    // Room for any module's key ("255," and a name of 35 characters): the box keeps its width as
    // the host's name beside it changes.
    fieldfit::fitBox(zoekprint, 39);
    head->addWidget(zoekprint);
    Label9 = new QLabel(QStringLiteral("Host module:"), this);
    head->addWidget(Label9, 1);
    Image5 = new QToolButton(this);
    Image5->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    a11y::picture(Image5, QStringLiteral("Open de handleiding."));
    connect(Image5, &QToolButton::clicked, this, [this] { ui::guarded([this] { Image5Click(); }); });
    head->addWidget(Image5);
    // These hidden fields are what the menu hand-overs pass on (Wijzigmodule1Click,
    // Verwijdereenmoduleadres1Click).
    adres = hiddenEdit(this, QStringLiteral("adres"));
    groep = hiddenEdit(this, QStringLiteral("groep"));
    naam = hiddenEdit(this, QStringLiteral("naam"));
    versie = hiddenEdit(this, QStringLiteral("versie"));

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    // The grid column takes three fifths of the width and the right column two fifths.
    body->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    body->addLayout(right, 2);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    a11y::name(grid, QStringLiteral("Lijnen van de module"));
    gridModel = new QorGridModel(qortable, this);
    grid->setModel(gridModel);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only with the edit key or a click on an already selected cell, leaving
    // double-clicks to gridDblClick.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    grid->verticalHeader()->setDefaultSectionSize(20);
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            // The table first moves to the clicked row, because the handlers read the current
            // record.
            gridModel->moveToRow(i.row());
            gridCellClick();
        });
    });
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            gridDblClick(i.column());
        });
    });
    // The window sees the grid's events; key releases are handled in gridEventFilter.
    grid->installEventFilter(this);
    // Every column as wide as its contents; the switch, register, group and address side by side
    // always, the others in the room the grid's place keeps for them (settleRoom).
    screenfit::fitColumns(grid, 8, 320, 4);
    left->addWidget(grid, 1);

    schakbox = new QGroupBox(QStringLiteral("Selecteer een schakelaar"), this);
    auto* sl = new QGridLayout(schakbox);
    const QString captions[8] = {QStringLiteral("Drukknop1 "), QStringLiteral("Drukknop2"), QStringLiteral("Drukknop3"),
                                 QStringLiteral("Drukknop4"),  QStringLiteral("Drukknop5"), QStringLiteral("Drukknop6"),
                                 QStringLiteral("Hulpknop7"),  QStringLiteral("Hulpknop8")};
    // Pointers to the member pointers, so the loop creates all eight buttons and stores each one
    // in its member.
    QPushButton** btns[8] = {&sch1, &sch2, &sch3, &sch4, &sch5, &sch6, &hs7, &hs8};
    for (int i = 0; i < 8; ++i) {
        *btns[i] = pushButton(schakbox, captions[i]);
        (*btns[i])->setObjectName(i < 6 ? QStringLiteral("sch%1").arg(i + 1) : QStringLiteral("hs%1").arg(i + 1));
        // Two rows of four buttons; the handler gets the 1-based switch number.
        sl->addWidget(*btns[i], i / 4, i % 4);
        connect(*btns[i], &QPushButton::clicked, this, [this, i] { ui::guarded([this, i] { selectSwitch(i + 1); }); });
    }
    left->addWidget(schakbox);

    flankbox = new QListWidget(this);
    a11y::name(flankbox, QStringLiteral("Flank kiezen"));
    flankbox->setVisible(false);
    // A chooser click writes into the line stored in its "recno" property (flankboxClick,
    // functboxClick).
    connect(flankbox, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { flankboxClick(); }); });
    functbox = new QListWidget(this);
    a11y::name(functbox, QStringLiteral("Functie kiezen"));
    functbox->setVisible(false);
    connect(functbox, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { functboxClick(); }); });
    // The two choosers open over the grid, as a drop-down list does (placeList): nothing moves
    // under them.

    // "Wissen" and "Hardware aansluitingen" side by side, "Timers" below them.
    auto* rowBoxes = new QGridLayout;
    left->addLayout(rowBoxes);
    wisbox = new QGroupBox(QStringLiteral("Wissen"), this);
    auto* wl = new QHBoxLayout(wisbox);
    wisregister = pushButton(wisbox, QStringLiteral("Register"), QStringLiteral("Wis het register (1 lijn)"));
    wisschakelaar = pushButton(wisbox, QStringLiteral("Schakelaar"), QStringLiteral("Wis de schakelaar (4 lijne)"));
    wl->addWidget(wisregister);
    wl->addWidget(wisschakelaar);
    connect(wisregister, &QPushButton::clicked, this, [this] { ui::guarded([this] { wisregisterClick(); }); });
    connect(wisschakelaar, &QPushButton::clicked, this, [this] { ui::guarded([this] { wisschakelaarClick(); }); });
    rowBoxes->addWidget(wisbox, 0, 0);

    GroupBox3 = new QGroupBox(QStringLiteral("Hardware aansluitingen"), this);
    auto* hl = new QHBoxLayout(GroupBox3);
    p2 = new QCheckBox(QStringLiteral("2"), GroupBox3);
    p4 = new QCheckBox(QStringLiteral("4"), GroupBox3);
    p6 = new QCheckBox(QStringLiteral("6"), GroupBox3);
    p2->setObjectName(QStringLiteral("p2"));
    p4->setObjectName(QStringLiteral("p4"));
    p6->setObjectName(QStringLiteral("p6"));
    SpeedButton2 = new QToolButton(GroupBox3);
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a11y::picture(SpeedButton2, QStringLiteral("Bewaar het aantal aansluitingen."));
    // Shown only in expert mode (Expertmodeaan1Click).
    SpeedButton2->setVisible(false);
    Button1 = pushButton(GroupBox3, QStringLiteral("Check"));
    for (QWidget* x : std::initializer_list<QWidget*>{p2, p4, p6, SpeedButton2, Button1})
        hl->addWidget(x);
    // Only ticking runs a handler. Each handler unticks the other two boxes, and that unticking
    // does not call back.
    connect(p2, &QCheckBox::toggled, this, [this](bool on) { if (on) ui::guarded([this] { p2Click(); }); });
    connect(p4, &QCheckBox::toggled, this, [this](bool on) { if (on) ui::guarded([this] { p4Click(); }); });
    connect(p6, &QCheckBox::toggled, this, [this](bool on) { if (on) ui::guarded([this] { p6Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    rowBoxes->addWidget(GroupBox3, 0, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Timers"), this);
    auto* tl = new QHBoxLayout(GroupBox2);
    T1 = new QLineEdit(QStringLiteral("3"), GroupBox2);
    T1->setObjectName(QStringLiteral("T1"));
    T2 = new QLineEdit(QStringLiteral("3"), GroupBox2);
    T2->setObjectName(QStringLiteral("T2"));
    fieldfit::fitWithRoom(T1, QStringLiteral("255"));
    fieldfit::fitWithRoom(T2, QStringLiteral("255"));
    tl->addWidget(a11y::buddy(new QLabel(QStringLiteral("Druktijd"), GroupBox2), T1));
    tl->addWidget(T1);
    tl->addWidget(a11y::buddy(new QLabel(QStringLiteral("Pulsen"), GroupBox2), T2));
    tl->addWidget(T2);
    SpeedButton3 = new QToolButton(GroupBox2);
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a11y::picture(SpeedButton3, QStringLiteral("Bewaar de timerinstellingen."));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    tl->addWidget(SpeedButton3);
    // Spans both columns for now; settleRoom later moves this group next to GroupBox5.
    rowBoxes->addWidget(GroupBox2, 1, 0, 1, 2, Qt::AlignLeft);

    fout = new QGroupBox(QStringLiteral("FOUTBOODSCHAP !"), this);
    fout->setStyleSheet(QStringLiteral("QGroupBox { background-color: red; }"));
    auto* fl = new QVBoxLayout(fout);
    foutTekst = new QLabel(kFoutTexts.join(QLatin1Char('\n')), fout);
    // Its lines are broken where the text says: a wrapped text is not counted in the window's
    // minimum height, and the window would cut the panel and its "OK" off.
    foutTekst->setWordWrap(false);
    fl->addWidget(foutTekst);
    Button2 = pushButton(fout, QStringLiteral("OK"));
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    fl->addWidget(Button2);
    // The window keeps the panel's room while it is hidden: it does not grow, and nothing moves,
    // when a module without lines shows it.
    QSizePolicy keep = fout->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fout->setSizePolicy(keep);
    fout->setVisible(false);
    right->addWidget(fout);
    // The other panels go into the two columns (built by the next builders).
    rightColumn_ = right;
    leftColumn_ = left;
}

// ---- helpers ------------------------------------------------------------------------------

bool TQOR::tableReady() const
{
    // An open table with at least one row.
    return qortable->Active() && !qortable->IsEmpty();
}

bool TQOR::haveLine() const
{
    // A loaded module and a table standing on a record are also needed; every editing handler
    // checks this first.
    return tableReady() && module_.valid() && qortable->RecNo() > 0;
}

void TQOR::showPanels(bool on)
{
    // These follow `on` both ways.
    for (QWidget* x : std::initializer_list<QWidget*>{grid, wisbox, schakbox, Label9, progschak, GroupBox5,
                                                      meerTestLabel, testblokLabel, uitlezenLabel, GroupBox3,
                                                      GroupBox2, GroupBox6, blokgroup})
        x->setVisible(on);
    if (!on) {
        // These are only ever hidden here; their own handlers show them.
        for (QWidget* x : std::initializer_list<QWidget*>{vpbox, uitbox, GroupBox1, GroupBox7, testblok, pulsbox,
                                                          volgbox, vtbox, klbox, flankbox, functbox})
            x->setVisible(false);
    }
}

void TQOR::showFout()
{
    // Where the window's layout keeps its room (a move would put it past the window's bottom).
    fout->setVisible(true);
}

void TQOR::syncGrid()
{
    if (!qortable->Active())
        return;
    // The model row of the table's current record; -1 when the model does not show it, which
    // leaves the grid alone.
    const int row = gridModel->rowOfRecNo(qortable->RecNo());
    if (row < 0)
        return;
    // The grid keeps its current column and moves only to the new row; without a current cell it
    // uses column 0.
    const QModelIndex i =
        gridModel->index(row, grid->currentIndex().isValid() ? grid->currentIndex().column() : 0);
    grid->setCurrentIndex(i);
    grid->scrollTo(i, QAbstractItemView::PositionAtTop);
}

bool TQOR::gridEventFilter(QObject* watched, QEvent* event)
{
    // After a key moves the selection, the table follows the grid's current row before gridKeyUp
    // reads it.
    if (watched == grid && event->type() == QEvent::KeyRelease) {
        ui::guarded([this] {
            if (grid->currentIndex().isValid())
                gridModel->moveToRow(grid->currentIndex().row());
            gridKeyUp();
        });
    }
    // The event always goes on to the base filter and is never consumed here.
    return VtlForm::eventFilter(watched, event);
}

void TQOR::mouseMoveEvent(QMouseEvent* event)
{
    // Any mouse move the window receives closes both choosers, as a drop-down list would close.
    flankbox->setVisible(false);
    functbox->setVisible(false);
    VtlForm::mouseMoveEvent(event);
}

// ---- list and selection -----------------------------------------------------------------------

void TQOR::FormActivate()
{
    // The list is rebuilt each time the window is activated, so modules added elsewhere appear.
    modulelijst();
}

void TQOR::modulelijst()
{
    const QString keep = zoekprint->currentText();
    // The flag and the signal blocker together keep clearing and filling the list from loading a
    // module.
    zoekprintBusy_ = true;
    const QSignalBlocker quiet(zoekprint);
    zoekprint->clear();
    outputsScan([this](TTable& out) {
        const QString v = text(out, "versie").left(3);
        // Only rows whose version starts with "QOR" or "zu_" are listed, each keyed
        // "adres,Naammodule".
        if (v == QLatin1String("QOR") || v == QLatin1String("zu_"))
            zoekprint->addItem(text(out, "adres") + QLatin1Char(',') + text(out, "Naammodule"));
    });
    zoekprint->setCurrentIndex(-1);
    // Removing the selection and putting the old text back keeps what the user had typed or
    // picked.
    zoekprint->setEditText(keep);
    zoekprintBusy_ = false;
    if (haveLine())
        zoekversieClick();
    // The window is small while no module is loaded: its list still shows ten modules at once.
    zoekprint->setMaxVisibleItems(std::max(10, (height() - 160) / 20));
}

void TQOR::selectModule(const QString& key)
{
    // The text is set quietly and zoekprintChange then runs exactly once.
    zoekprintBusy_ = true;
    zoekprint->setEditText(key);
    zoekprintBusy_ = false;
    zoekprintChange();
}

void TQOR::zoekprintChange()
{
    if (zoekprintBusy_)
        return;
    const QString key = zoekprint->currentText();
    QString a, g, n, v;
    bool any = false;
    // When several Outputs.DBF rows have the same key, the last one wins.
    outputsScan([&](TTable& out) {
        if (text(out, "adres") + QLatin1Char(',') + text(out, "naammodule") == key) {
            a = text(out, "adres");
            g = text(out, "groep");
            n = text(out, "naammodule");
            v = text(out, "versie");
            any = true;
        }
    });
    if (any) {
        adres->setText(a);
        groep->setText(g);
        naam->setText(n);
        versie->setText(v);
    }
    // A "zu_" module is handed to the Proinp window, and this window loads nothing.
    if (any && v.left(3) == QLatin1String("zu_")) {
        TProinp* p = forms().Proinp;
        p->selectBoard(adres->text() + QLatin1Char(',') + naam->text());
        p->Show();
        return;
    }
    if (!qortable->Active()) {
        try {
            qortable->Open();
        } catch (const DbfError& e) {
            ui::error(e.message());
            return;
        }
    }
    // The grid is hidden while the table moves; it shows again only through showPanels(true). An
    // empty key or a module without lines leaves it hidden.
    grid->setVisible(false);
    if (!qortable->IsEmpty())
        qortable->First();
    if (key.isEmpty()) {
        setModule({});
        return;
    }
    // findModule gives the record number of the module's first line, or 0.
    const int first = findModule(*qortable, key);
    if (!first) {
        // No line of this module: the red panel alone; nothing can be edited or sent.
        setModule({});
        showPanels(false);
        Label9->setText(QString());
        showFout();
        return;
    }
    fout->setVisible(false);
    const Line l = lineAt(*qortable, first);
    // module_ must be set before selectSwitch, because haveLine, which selectSwitch checks, needs
    // a valid module.
    setModule({l.naam, l.Printad(), l.Printgr()});
    qortable->setRecNo(first);
    refreshWith(l);
    // Moves the table to switch 1's first line and shows vpbox.
    selectSwitch(1);
    showPanels(true);
    for (QLabel* x : w)
        x->setVisible(false);
    loadBlockAddress(l.printad.trimmed(), l.printgr.trimmed());
    syncGrid();
    // The last move puts the grid back on the module's first line, after syncGrid had shown switch
    // 1's line.
    qortable->setRecNo(first);
    syncGrid();
}

void TQOR::setModule(const Module& m)
{
    // Another module: the questions asked of the previous one are void.
    const bool same = m.valid() && module_.valid() && m.naam == module_.naam && m.printad == module_.printad &&
                      m.printgr == module_.printgr;
    if (!same)
        moduledialogs::AnswerService::instance().drop(this);
    module_ = m;
    // "address,name" of the loaded module, or empty when none is loaded.
    setProperty("pickerShows", m.valid() ? QString::number(m.printad) + QLatin1Char(',') + m.naam : QString());
}

void TQOR::loadBlockAddress(const QString& printad, const QString& printgr)
{
    outputsScan([&](TTable& out) {
        // The block's group, address and text come from the Outputs.DBF row of the module's
        // address and group; when several rows match, the last one wins.
        if (text(out, "adres") == printad && text(out, "groep") == printgr) {
            blokgrp->setText(text(out, "RUBRIEK1"));
            blokadr->setText(text(out, "Rubriek2"));
            bloktxt->setText(text(out, "Rubriek3"));
        }
    });
}

void TQOR::refreshWith(const Line& l)
{
    outputsScan([&](TTable& out) {
        if (text(out, "adres") == l.printad.trimmed() && text(out, "groep") == l.printgr.trimmed()) {
            adres->setText(text(out, "adres"));
            groep->setText(text(out, "groep"));
            naam->setText(text(out, "naammodule"));
            versie->setText(text(out, "versie"));
        }
    });
    // A pin count other than 2, 4 or 6 leaves the boxes and switch buttons as they were.
    const int pins = l.Pins();
    if (pins == 2)
        setPins(p2);
    else if (pins == 4)
        setPins(p4);
    else if (pins == 6)
        setPins(p6);
    // Group, address and name, separated by two spaces.
    Label9->setText(l.printgr.trimmed() + QStringLiteral("  ") + l.printad.trimmed() + QStringLiteral("  ") + l.naam);
    enableFillButtons(l.Reg());
}

void TQOR::zoekversieClick()
{
    if (!haveLine())
        return;
    const Line l = readLine(*qortable);
    // A line of another module in the grid makes that module the one the window works on.
    if (!module_.owns(l) && l.Printad() >= 0 && !l.naam.isEmpty() && l.Schak() > 0) {
        setModule({l.naam, l.Printad(), l.Printgr()});
        loadBlockAddress(l.printad.trimmed(), l.printgr.trimmed());
    }
    refreshWith(l);
}

void TQOR::gridCellClick()
{
    flankbox->setVisible(false);
    functbox->setVisible(false);
    zoekversieClick();
}

void TQOR::selectSwitch(int n)
{
    // The chosen button is bold and underlined, the others plain; n runs from 1 to 8.
    QPushButton* btns[8] = {sch1, sch2, sch3, sch4, sch5, sch6, hs7, hs8};
    for (int i = 0; i < 8; ++i) {
        QFont f = font();
        f.setBold(i == n - 1);
        f.setUnderline(i == n - 1);
        btns[i]->setFont(f);
    }
    schakelaar = n;
    // Push buttons 1-6 show vpbox and auxiliary buttons 7-8 show uitbox, the two sharing one
    // place.
    vpbox->setVisible(n <= 6);
    uitbox->setVisible(n >= 7);
    if (!haveLine())
        return;
    // A module without an address gives an empty key, which findModule does not match.
    const int first = findModule(*qortable, module_.printad >= 0 ? QString::number(module_.printad) + QLatin1Char(',') + module_.naam : QString());
    // switchStart gives the first line of switch n within the module's lines, or 0; either 0 leads
    // to the warning.
    const int r = first ? switchStart(*qortable, module_, first, n) : 0;
    if (!r) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    qortable->setRecNo(r);
    enableFillButtons(1);
    syncGrid();
}

// ---- grid editing ----------------------------------------------------------------------------

void TQOR::gridDblClick(int column)
{
    if (!haveLine())
        return;
    const Line l = readLine(*qortable);
    if (!module_.owns(l)) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    // Only lines of the loaded module can be edited. The flank and function columns open a chooser
    // over the grid and store the line's record number in it.
    switch (column) {
    case ColFlank: {
        flankbox->clear();
        flankbox->addItems(flankItems(l.Reg(), l.Schak(), l.Led()));
        flankbox->setProperty("recno", l.recno);
        placeList(flankbox);
        break;
    }
    case ColFunctie: {
        functbox->clear();
        functbox->addItems(functionItems(l.flank));
        functbox->setProperty("recno", l.recno);
        placeList(functbox);
        break;
    }
    case ColOnOff: {
        qortable->Edit();
        // Any non-zero state becomes 0 and 0 becomes 1.
        qortable->FieldByName(QStringLiteral("On_Off")).setAsInteger(l.OnOff() != 0 ? 0 : 1);
        qortable->Post();
        break;
    }
    case ColUitgang:
        // A "Data" line opens the timer window with timercode 46; other lines ask the output
        // picker for code 252, kind "REL".
        if (l.functie == QLatin1String("Data")) {
            forms().Tijden->timercode = 46;
            forms().Tijden->ShowModal();
        } else {
            pickerRequest(252, QStringLiteral("REL"));
        }
        break;
    default: break;
    }
}

void TQOR::flankboxClick()
{
    const int row = flankbox->currentRow();
    if (row < 0 || !haveLine())
        return;
    // The chooser writes into the line it was opened for.
    const int recno = flankbox->property("recno").toInt();
    if (recno != qortable->RecNo())
        qortable->setRecNo(recno);
    const Line l = readLine(*qortable);
    if (!module_.owns(l)) {
        flankbox->setVisible(false);
        return;
    }
    const QString flank = flankChoice(l.Reg(), l.Schak(), l.Led(), row);
    if (flank.isEmpty())
        return;
    std::vector<int> lines;
    // Register 1 also sets the LED of every line of its switch, so those lines must be found
    // first, or nothing is written.
    if (l.Reg() == 1) {
        lines = switchLines(*qortable, module_, recno);
        if (lines.empty()) {
            ui::warning(outsideModuleMessage(), ui::Ok);
            return;
        }
    }
    // The line and the LEDs of its switch are one change: all of it, or none.
    const QString failed = TableTransaction::runAsOne({qortable}, [&](TableTransaction& change) {
        QList<int> saved{recno};
        for (int r : lines)
            saved << r;
        // The chosen line and, for register 1, its switch's lines are protected, so a failed
        // change can undo them.
        change.protectRecords(qortable, saved);
        qortable->Edit();
        qortable->FieldByName(QStringLiteral("Flank")).setAsString(flank);
        qortable->Post();
        // A pulse counter needs no address: the function, output, group and address are reset. An
        // "Uitgang" edge gets function "Volgen".
        if (flank == QLatin1String("Pulsteller")) {
            qortable->Edit();
            qortable->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("---"));
            qortable->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("<--- Geen adres nodig --->"));
            qortable->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
            qortable->FieldByName(QStringLiteral("adres")).setAsInteger(0);
            qortable->Post();
        } else if (flank == QLatin1String("Uitgang")) {
            qortable->Edit();
            qortable->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Volgen"));
            qortable->Post();
        }
        if (l.Reg() == 1) {
            writeLed(lines, ledOfFlank(flank));
            // writeLed leaves the table on the last switch line, so it goes back to the chosen
            // line.
            qortable->setRecNo(recno);
        }
    });
    // The chooser closes whether the change stood or not.
    flankbox->setVisible(false);
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
    syncGrid();
}

void TQOR::writeLed(const std::vector<int>& lines, int led)
{
    // Leaves the table on the last line written; callers move back themselves.
    for (int r : lines) {
        qortable->setRecNo(r);
        qortable->Edit();
        qortable->FieldByName(QStringLiteral("LED")).setAsInteger(led);
        qortable->Post();
    }
}

void TQOR::functboxClick()
{
    const int row = functbox->currentRow();
    if (row < 0 || !haveLine())
        return;
    const int recno = functbox->property("recno").toInt();
    if (recno != qortable->RecNo())
        qortable->setRecNo(recno);
    const Line l = readLine(*qortable);
    if (!module_.owns(l)) {
        functbox->setVisible(false);
        return;
    }
    // A single field of one line, so no transaction is needed.
    const QString f = functionChoice(l.flank, row);
    if (f.isEmpty())
        return;
    qortable->Edit();
    qortable->FieldByName(QStringLiteral("Functie")).setAsString(f);
    qortable->Post();
    functbox->setVisible(false);
    syncGrid();
}

void TQOR::clearLine(int recno, bool resetLed)
{
    std::vector<int> lines;
    // The switch's lines are collected from recno before the table moves.
    if (resetLed)
        lines = switchLines(*qortable, module_, recno);
    qortable->setRecNo(recno);
    // The group, address, output, function, edge and state are all emptied or set to 0; the line
    // itself stays.
    qortable->Edit();
    qortable->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
    qortable->FieldByName(QStringLiteral("adres")).setAsInteger(0);
    qortable->FieldByName(QStringLiteral("uitgang")).setAsString(QString());
    qortable->FieldByName(QStringLiteral("Functie")).setAsString(QString());
    qortable->FieldByName(QStringLiteral("Flank")).setAsString(QString());
    qortable->FieldByName(QStringLiteral("On_Off")).setAsInteger(0);
    qortable->Post();
    if (!lines.empty()) {
        writeLed(lines, 0);
        qortable->setRecNo(recno);
    }
}

void TQOR::veeglnClick()
{
    if (!haveLine())
        return;
    const Line l = readLine(*qortable);
    if (!module_.owns(l)) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    // Checked before anything is written, so a register 1 line whose switch cannot be found
    // changes nothing.
    if (l.Reg() == 1 && switchLines(*qortable, module_, l.recno).empty()) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    // The line and the LEDs of its switch are one change.
    std::vector<int> lines{l.recno};
    // For register 1 the whole switch is protected, because clearLine also resets its LEDs.
    if (l.Reg() == 1)
        lines = switchLines(*qortable, module_, l.recno);
    // A refused change leaves the grid where it was.
    if (!writeAsOne(lines, [&] { clearLine(l.recno, l.Reg() == 1); }))
        return;
    syncGrid();
}

void TQOR::wisregisterClick()
{
    if (!haveLine())
        return;
    if (ui::warning(QStringLiteral("Wil u het geselecteerde register wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    // After the confirmation this is the same as clearing one line in veeglnClick.
    veeglnClick();
}

std::vector<int> TQOR::currentSwitch(bool quiet)
{
    std::vector<int> lines;
    if (haveLine())
        lines = switchLines(*qortable, module_, qortable->RecNo());
    // An empty result is shown as a warning unless the caller asked for quiet.
    if (lines.empty() && !quiet)
        ui::warning(outsideModuleMessage(), ui::Ok);
    return lines;
}

void TQOR::wisschakelaarClick()
{
    if (!haveLine())
        return;
    if (ui::warning(QStringLiteral("Wil u ALLE registers in deze schakerlaar wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    const std::vector<int> lines = currentSwitch();
    if (lines.empty())
        return;
    // Every register of the switch, or none.
    if (!writeAsOne(lines, [&] {
            // Only the first call resets the LEDs, which covers every line of the switch once.
            for (size_t i = 0; i < lines.size(); ++i)
                clearLine(lines[i], i == 0);
        }))
        return;
    qortable->setRecNo(lines.front());
    syncGrid();
}

// ---- connections ------------------------------------------------------------------------------

void TQOR::setPins(QCheckBox* box)
{
    box->setChecked(true);
    // The handler is also called directly, because a box that was already ticked emits no toggled
    // and would not update the switch buttons.
    if (box == p2)
        p2Click();
    else if (box == p4)
        p4Click();
    else
        p6Click();
}

void TQOR::p2Click()
{
    p4->setChecked(false);
    p6->setChecked(false);
    // Two connections leave only switches 1 and 2 usable; buttons 7 and 8 are not touched.
    for (QPushButton* b : {sch3, sch4, sch5, sch6})
        b->setEnabled(false);
}

void TQOR::p4Click()
{
    p2->setChecked(false);
    p6->setChecked(false);
    sch3->setEnabled(true);
    sch4->setEnabled(true);
    // Four connections enable switches 1-4.
    sch5->setEnabled(false);
    sch6->setEnabled(false);
}

void TQOR::p6Click()
{
    p2->setChecked(false);
    p4->setChecked(false);
    // Six connections enable all six switches.
    for (QPushButton* b : {sch3, sch4, sch5, sch6})
        b->setEnabled(true);
}

void TQOR::SpeedButton2Click()
{
    // The ticked box's pin count, or 0 when none is ticked.
    const int value = p2->isChecked() ? 2 : p4->isChecked() ? 4 : p6->isChecked() ? 6 : 0;
    if (!value || !tableReady())
        return;   // no box ticked: nothing to store
    const QString a = adres->text().trimmed(), g = groep->text().trimmed();
    const int fAd = qortable->FieldByName(QStringLiteral("Printad")).index();
    const int fGr = qortable->FieldByName(QStringLiteral("Printgr")).index();
    const int keep = qortable->RecNo();
    grid->setVisible(false);
    // Every line of the module gets the value in one change: all of them, or none.
    const QString failed = TableTransaction::runAsOne({qortable}, [&](TableTransaction& change) {
        QList<int> own;
        // Every record, deleted ones skipped, whose Printad and Printgr texts equal the loaded
        // address and group, read without moving the table.
        for (int r = 1; r <= qortable->PhysicalCount(); ++r)
            if (!qortable->isDeletedRecNo(r) && qortable->valueAtRecNo(r, fAd).trimmed() == a &&
                qortable->valueAtRecNo(r, fGr).trimmed() == g)
                own << r;
        change.protectRecords(qortable, own);
        for (int r : own) {
            qortable->setRecNo(r);
            qortable->Edit();
            qortable->FieldByName(QStringLiteral("Pins")).setAsInteger(value);
            qortable->Post();
        }
    });
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
    qortable->setRecNo(keep);
    grid->setVisible(true);
    // Reloads the module so the boxes and buttons show what the table now holds.
    zoekprintChange();
}

void TQOR::Button2Click()
{
    fout->setVisible(false);
}

// ---- menus and hand-overs -------------------------------------------------------------------

void TQOR::Help1Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("\\qor\\qor.htm"));
}

void TQOR::Expertmodeaan1Click()
{
    // Expert mode shows the pin save button and the switch buttons; nothing in this window turns
    // it off.
    expertmode = true;
    for (QWidget* x : std::initializer_list<QWidget*>{SpeedButton2, sch1, sch2, sch3, sch4, sch5, sch6, hs7, hs8})
        x->setVisible(true);
}

void TQOR::Fabrieksprogrammatie1Click()
{
    // fabprog follows the menu's check state.
    fabprog->setVisible(Fabrieksprogrammatie1->isChecked());
}

void TQOR::Wijzigmodule1Click()
{
    Forms& f = forms();
    // The address table is opened first; if that fails, the error is shown and nothing is handed
    // over.
    if (!f.conf_lamp->Table1->Active()) {
        try {
            f.conf_lamp->Table1->Open();
        } catch (const DbfError& e) {
            ui::error(e.message());
            return;
        }
    }
    Treprog_output* r = f.reprog_output;
    // The re-address window gets the loaded module's current values, and "qor" as the window to
    // return to.
    r->oudadres = adres->text();
    r->oudgroep = groep->text();
    r->oudenaam = naam->text();
    r->oudeversie = versie->text();
    r->terugsoort = QStringLiteral("qor");
    r->ShowModal();
}

void TQOR::Nieuwadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void TQOR::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // The form is shown first, then set to make a free auxiliary address.
    forms().uitgang_soort->vrijhulpadresClick();
}

void TQOR::Verwijdereenmoduleadres1Click()
{
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = naam->text();
    // Address and group are passed as plain numbers, so " 07" becomes "7" and text that is not a
    // number becomes "0".
    v->wisadres = QString::number(adres->text().trimmed().toInt());
    v->wisgroep = QString::number(groep->text().trimmed().toInt());
    v->wisversie = versie->text();
    v->Show();
}

void TQOR::FormClose()
{
    // Questions asked for this window are dropped before the table is touched.
    moduledialogs::AnswerService::instance().drop(this);
    if (!qortable->Active())
        return;
    // Edit and Post of the current record; an error is shown and closing goes on.
    if (!qortable->IsEmpty() && qortable->RecNo() > 0) {
        try {
            qortable->Edit();
            qortable->Post();
        } catch (const DbfError& e) {
            ui::error(e.message());
        }
    }
    // The table is closed and opened again, so it is open for the window's next use even if this
    // close failed to post.
    qortable->Close();
    try {
        qortable->Open();
    } catch (const DbfError& e) {
        ui::error(e.message());
    }
}

void TQOR::pickerRequest(int code, const QString& kind)
{
    // Hands the request to the output picker, which carries out the choice.
    forms().kiesuitgang->request(code, kind);
}

} // namespace vtl
