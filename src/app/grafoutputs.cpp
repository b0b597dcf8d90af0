/*
 * Builds and drives a window with a tree of floor and room nodes on the left, a drawing area on
 * the right and an information bar of fields and combo boxes under the drawing. The tree is kept
 * in two places: a text file in the project folder, written through graf::writeTree and read back
 * through graf::readTree, and the table graftree.dbf, where a record's Verdiep field matches a
 * node's text and its Tekening field names that node's picture. Clicking a node rebuilds the
 * drawing widget, looks up the node's record and shows its picture, falling back to a blank
 * picture. Menu actions add, rename, move and delete nodes; adding and deleting change the tables
 * and the tree file together through one TableTransaction. GrafKnop and GrafTekening pass pointer
 * and menu events on to callbacks that the window sets.
 */
#include "app/grafoutputs.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "app/confgrafoutput.h"
#include "core/forms.h"
#include "app/pctouch.h"
#include "app/sdimain.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace vtl {

// ---- the button and the drawing -----------------------------------------------------------------

GrafKnop::GrafKnop(const QString& caption, QWidget* parent) : QPushButton(parent)
{
    // Tracking makes move events arrive with no button held, so hovering alone reaches onMove.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);   // taps arrive as synthesised mouse presses
    // The caption wraps: a label inside the button carries the text.
    auto* l = new QLabel(caption, this);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    // Presses and moves over the text go through to the button itself, so the press, release and
    // hover handlers cover the whole face.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // showState finds this label again by this object name.
    l->setObjectName(QStringLiteral("caption"));
    setAccessibleName(caption);
    setToolTip(caption);
}

void GrafKnop::setState(int onoff)
{
    // A refresh sets every shown button; only a change costs a new font.
    const int state = onoff != 0 ? 1 : 0;
    if (state == shownState_)
        return;
    shownState_ = state;
    showState();
}

void GrafKnop::setCaptionLabel(QLabel* label)
{
    captionLabel_ = label;
    if (label) {
        // Sized for its caption in bold, so that a change of state never resizes it.
        const QFont plain = label->font();
        QFont on = plain;
        on.setBold(true);
        on.setUnderline(true);
        label->setFont(on);
        label->adjustSize();
        label->setFont(plain);
    }
    // A label attached after a state has been shown takes that state at once; while shownState_ is
    // still below zero, no state has been set and the label keeps its plain font.
    if (shownState_ >= 0)
        showState();
}

void GrafKnop::showState()
{
    // Bold and underlined when on, on every caption the button has: its face and its label.
    QFont f = font();
    f.setBold(shownState_ == 1);
    f.setUnderline(shownState_ == 1);
    // The face and the inner label get the button's whole font; the outside caption label keeps
    // its own family and size and only gains or loses bold and underline.
    setFont(f);
    if (auto* l = findChild<QLabel*>(QStringLiteral("caption")))
        l->setFont(f);
    if (captionLabel_) {
        QFont lf = captionLabel_->font();
        lf.setBold(shownState_ == 1);
        lf.setUnderline(shownState_ == 1);
        captionLabel_->setFont(lf);
    }
}

void GrafKnop::mouseMoveEvent(QMouseEvent* e)
{
    // Moves are not reported while a press is held, so dragging across buttons does not fire
    // onMove; held is set on press and cleared on release.
    if (!held && onMove)
        ui::guarded([this] { onMove(this); });
    QPushButton::mouseMoveEvent(e);
}

void GrafKnop::enterEvent(QEnterEvent* e)
{
    // Entering reports as well, so a button that is reached without a move inside it still reports
    // once.
    if (!held && onMove)
        ui::guarded([this] { onMove(this); });
    QPushButton::enterEvent(e);
}

void GrafKnop::mousePressEvent(QMouseEvent* e)
{
    // held is set before onDown runs, so moves that arrive during the callback are already
    // ignored.
    held = true;
    // The callback may destroy this button; the QPointer is then null and the base press handler
    // is skipped, because it would otherwise run on a freed object.
    QPointer<GrafKnop> self(this);
    if (onDown)
        ui::guarded([this] { onDown(this); });
    if (self)
        QPushButton::mousePressEvent(e);
}

void GrafKnop::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<GrafKnop> self(this);
    if (onUp)
        ui::guarded([this] { onUp(this); });
    // held and the base release handler are only touched when onUp has left the button alive.
    if (self) {
        held = false;
        QPushButton::mouseReleaseEvent(e);
    }
}

GrafTekening::GrafTekening(QWidget* parent) : QWidget(parent)
{
    // Tracking keeps pointer_ and onMove current without a button held.
    setMouseTracking(true);
    setObjectName(QStringLiteral("maakscherm"));
    a11y::name(this, QStringLiteral("Tekening"));
    // The pop-up menu opens from the keyboard too (a screen reader does not see pop-up menus):
    // the drawing takes the focus by Tab or a click, and the Menu key and Shift+F10 open the
    // menu at the current point, on the drawing or on one of its buttons.
    setFocusPolicy(Qt::StrongFocus);
    for (const QKeySequence& k : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* s = new QShortcut(k, this);
        // The shortcuts fire only while the focus is on the drawing or on one of its child
        // buttons, not elsewhere in the window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this] { menuAtCurrentPoint(); });
    }
}

QPoint GrafTekening::currentPoint() const
{
    // Walks up from the focus widget to the drawing's direct child that holds it; for a button
    // with geometry (100,40,80,30) that returns (139,54). When the focus lies outside the drawing,
    // the walk ends at null and the pointer or the centre is used instead.
    for (QWidget* f = QApplication::focusWidget(); f && f != this; f = f->parentWidget())
        if (f->parentWidget() == this)
            return f->geometry().center();
    if (rect().contains(pointer_))
        return pointer_;
    return rect().center();
}

void GrafTekening::menuAtCurrentPoint()
{
    const QPoint at = currentPoint();
    // The window reads the place of a new button from the pointer's coordinates: the keyboard's
    // point is that place.
    pointer_ = at;
    if (onMove)
        onMove(at.x(), at.y());
    // The menu gets global coordinates, mapped from the drawing's local point.
    if (onMenu)
        onMenu(mapToGlobal(at));
}

void GrafTekening::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image is stretched to the whole widget; with a null image nothing is drawn over the
    // background.
    if (!image.isNull())
        p.drawImage(rect(), image);
}

void GrafTekening::mouseMoveEvent(QMouseEvent* e)
{
    // Kept so that currentPoint can place a menu that is opened from the keyboard.
    pointer_ = e->position().toPoint();
    if (onMove)
        onMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void GrafTekening::contextMenuEvent(QContextMenuEvent* e)
{
    // A keyboard request takes the same path as the shortcuts, so the window also receives the
    // point through onMove; a mouse request uses the click's global position, which the last move
    // has already reported.
    if (e->reason() == QContextMenuEvent::Keyboard) {
        menuAtCurrentPoint();
        return;
    }
    if (onMenu)
        onMenu(e->globalPos());
}

namespace {

// The tree: a drop goes to the window's drop step.
class GrafTree : public QTreeWidget {
public:
    explicit GrafTree(QWidget* parent, Tgrafoutputs* owner) : QTreeWidget(parent), owner_(owner) {}
protected:
    void dropEvent(QDropEvent* e) override
    {
        // The dragged node is taken to be the tree's current item.
        QTreeWidgetItem* dragged = currentItem();
        const QPoint pos = e->position().toPoint();
        // The event is accepted but reports no move, so the end of the drag does not also remove
        // the source row; the window moves the item itself.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        ui::guarded([&] { owner_->TreeView1DragDrop(dragged, pos); });
    }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }   // every drag is accepted
private:
    Tgrafoutputs* owner_;
};

// Puts a caption label at (x, y) and a 22-pixel-high edit 16 pixels below it, so each entry takes
// 38 pixels of height; the edit is read-only unless asked otherwise.
QLineEdit* field(QWidget* parent, const char* name, const QString& label, int x, int y, int w, bool readOnly = true)
{
    auto* l = new QLabel(label, parent);
    l->move(x, y);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y + 16, w, 22);
    e->setReadOnly(readOnly);
    a11y::buddy(l, e);
    return e;
}

// Same layout as field: label at (x, y), editable combo 16 pixels below.
QComboBox* combo(QWidget* parent, const char* name, const QString& label, int x, int y, int w)
{
    auto* l = new QLabel(label, parent);
    l->move(x, y);
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    makeEditable(c);   // keeps a record's text even when it is not in the list
    c->setGeometry(x, y + 16, w, 22);
    a11y::buddy(l, c);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

bool yes(const QString& q)
{
    // Only Yes counts; No and any other answer give false.
    return ui::warning(q, ui::Yes | ui::No) == ui::Yes;
}

} // namespace

// ---- the window ----------------------------------------------------------------------------------

Tgrafoutputs::Tgrafoutputs(QWidget* parent)
    : VtlForm(QStringLiteral("Vantrel Grafisch overzicht van de installatie"), parent)
{
    // The drawing with the information bar under it; the tree's input boxes and the change mode
    // sit in the left column under the tree, so that the window fits a laptop's screen.
    resize(kDrawLeft + kDrawWidth + 10, kDrawHeight + 114);
    // Table2 holds one record per node with the fields Verdiep and Tekening; Table1's records are
    // the ones graf::roomRecords searches by room text. Neither table is opened here.
    Table1 = new TTable(QStringLiteral("grafout.dbf"), this);
    Table1->setObjectName(QStringLiteral("Table1"));   // found by name by the re-addressing
    Table2 = new TTable(QStringLiteral("graftree.dbf"), this);

    auto* bar = new QMenuBar(this);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    Sluiten1 = bestand->addAction(QStringLiteral("Sluiten"));
    QMenu* db = bar->addMenu(QStringLiteral("Database"));
    dbopen = db->addAction(QStringLiteral("Database knoppen openen"));
    dbclose = db->addAction(QStringLiteral("Database knoppen sluiten"));
    Treeopenen1 = db->addAction(QStringLiteral("Database verdiepen/kamers openen"));
    Treesluiten1 = db->addAction(QStringLiteral("Database verdiepen/kamers sluiten"));
    QMenu* tekenen = bar->addMenu(QStringLiteral("Tekenen"));
    Editoropenen1 = tekenen->addAction(QStringLiteral("Editor openen"));
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    Help2 = help->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    // The bar spans the width that resize has just set; top = 24 leaves room for its 22 pixels.
    bar->setGeometry(0, 0, width(), 22);
    const int top = 24;

    Panel1 = new QLabel(QStringLiteral("Vantrel"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Panel1 is only shown under supervision (see applyLock).
    Panel1->setGeometry(0, top, kDrawLeft - 4, 60);
    auto* tree = new GrafTree(this, this);
    TreeView1 = tree;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The tree ends at top + kDrawHeight − 140, 4 pixels above the row at by = top + kDrawHeight −
    // 136 where the input boxes go.
    TreeView1->setGeometry(0, top + 64, kDrawLeft - 4, kDrawHeight - 64 - 140);
    // Internal moves are handled by GrafTree's dropEvent, which hands them to TreeView1DragDrop.
    TreeView1->setDragDropMode(QAbstractItemView::InternalMove);
    a11y::menuKeys(TreeView1);   // Menu key and Shift+F10 open the context menu too
    a11y::name(TreeView1, QStringLiteral("Verdiepen en kamers"));

    // PopupMenu1 opens on the tree and PopupMenu2 on the drawing; under supervision neither opens.
    PopupMenu1 = new QMenu(this);
    Toevoegenverdiep1 = PopupMenu1->addAction(QStringLiteral("Toevoegen verdiep"));
    Toevoegenkamer1 = PopupMenu1->addAction(QStringLiteral("Toevoegen kamer"));
    Aanpassen1 = PopupMenu1->addAction(QStringLiteral("Tekst aanpassen"));
    verwijderen = PopupMenu1->addAction(QStringLiteral("Verwijderen"));
    Krimpen1 = PopupMenu1->addAction(QStringLiteral("Krimpen"));
    Rekken1 = PopupMenu1->addAction(QStringLiteral("Rekken"));
    Load = PopupMenu1->addAction(QStringLiteral("Laden"));
    Save = PopupMenu1->addAction(QStringLiteral("Bewaren"));
    Tekeningladen1 = PopupMenu1->addAction(QStringLiteral("Tekening laden"));
    PopupMenu2 = new QMenu(this);
    Aanmaken1 = PopupMenu2->addAction(QStringLiteral("Aanmaken"));
    Wijzigpositie1 = PopupMenu2->addAction(QStringLiteral("Wijzig positie"));
    Wijzigpositie1->setCheckable(true);
    Wijzigpositie1->setVisible(false);
    AanmakenDimmeradressen1 = PopupMenu2->addAction(QStringLiteral("Aanmaken Dimmer adressen"));

    // Information bar under the drawing.
    const int iy = top + kDrawHeight + 4;
    const int ix = kDrawLeft;
    xpos = field(this, "xpos", QStringLiteral("X"), ix, iy, 40);
    ypos = field(this, "ypos", QStringLiteral("Y"), ix + 44, iy, 40);
    igroep = field(this, "igroep", QStringLiteral("Groep"), ix + 88, iy, 40);
    iadres = field(this, "iadres", QStringLiteral("Adres"), ix + 132, iy, 40);
    inaam = field(this, "inaam", QStringLiteral("Naam"), ix + 176, iy, 70);
    ikamer = field(this, "ikamer", QStringLiteral("Kamer"), ix + 250, iy, 110);
    Typ = field(this, "Typ", QStringLiteral("Type"), ix + 364, iy, 70);
    fct = combo(this, "fct", QStringLiteral("Functie"), ix + 438, iy, 80);
    val = combo(this, "val", QStringLiteral("Waarde"), ix + 522, iy, 60);
    vals = combo(this, "vals", QStringLiteral("Eenheid"), ix + 586, iy, 60);
    afbeelding = field(this, "afbeelding", QStringLiteral("Tekening"), ix, iy + 42, 300);
    itid = field(this, "itid", QStringLiteral("Index"), ix + 304, iy + 42, 40);
    aanpassen = field(this, "aanpassen", QStringLiteral("Getoond"), ix + 348, iy + 42, 200);
    zoekimage = new QToolButton(this);
    zoekimage->setText(QStringLiteral("Zoek"));
    // Placed at iy + 58, level with the second row's edits (iy + 42 + 16).
    zoekimage->setGeometry(ix + 552, iy + 58, 50, 22);
    statuslijst = new QToolButton(this);
    statuslijst->setText(QStringLiteral("Status installatie?"));
    statuslijst->setGeometry(ix + 606, iy + 58, 130, 22);

    // Input boxes of the tree, under it.
    const int by = top + kDrawHeight - 136;
    // Label 200 wide, edit 120 wide, OK at x 124 and ESC at x 166, both 40 wide.
    auto box = [&](const char* name, const QString& caption, int y, QLineEdit** e, QLabel** l, QPushButton** ok,
                    QPushButton** esc, const char* okName, const char* escName) {
        *l = new QLabel(caption, this);
        (*l)->setGeometry(0, y, 200, 16);
        *e = new QLineEdit(this);
        (*e)->setObjectName(QLatin1String(name));
        (*e)->setGeometry(0, y + 16, 120, 22);
        a11y::buddy(*l, *e);
        *ok = button(this, okName, QStringLiteral("OK"));
        (*ok)->setGeometry(124, y + 16, 40, 22);
        *esc = button(this, escName, QStringLiteral("ESC"));
        (*esc)->setGeometry(166, y + 16, 40, 22);
    };
    box("verdiep", QStringLiteral("Tekst verdiep"), by, &verdiep, &verdieplabel, &verdiepok, &verdiepesc, "verdiepok",
        "verdiepesc");
    box("kamer", QStringLiteral("Tekst kamer"), by, &kamer, &kamerlabel, &kamerok, &kameresc, "kamerok", "kameresc");
    box("aanpassentekst", QStringLiteral("Tekst aanpassen"), by, &aanpassentekst, &aanpassenlabel, &aanpassenok,
        &aanpassenesc, "aanpassenok", "aanpassenesc");
    // Hidden, but their clicked signals are connected below like those of the shown buttons.
    wissenboxen = button(this, "wissenboxen", QStringLiteral("wissenboxen"));
    refresh = button(this, "refresh", QStringLiteral("refresh"));
    wisicon = button(this, "wisicon", QStringLiteral("wisicon"));
    zeticon = button(this, "zeticon", QStringLiteral("zeticon"));
    for (QPushButton* b : {wissenboxen, refresh, wisicon, zeticon})
        b->setVisible(false);

    change = new QCheckBox(QStringLiteral("Aanpassen"), this);
    change->setObjectName(QStringLiteral("change"));
    // The check box sits 44 pixels under the boxes' row, and the radio buttons follow from by +
    // 64, 20 pixels apart.
    change->setGeometry(0, by + 44, 100, 20);
    verwijderknop = new QRadioButton(QStringLiteral("Verwijder een knop"), this);
    functie = new QRadioButton(QStringLiteral("Pas functie aan"), this);
    positie = new QRadioButton(QStringLiteral("Pas positie aan"), this);
    verwijderknop->setObjectName(QStringLiteral("verwijderknop"));
    functie->setObjectName(QStringLiteral("functie"));
    positie->setObjectName(QStringLiteral("positie"));
    int ry = by + 64;
    for (QRadioButton* r : {verwijderknop, functie, positie}) {
        // Checking one of these radio buttons does not uncheck the others by itself.
        r->setAutoExclusive(false);
        r->setGeometry(0, ry, 200, 20);
        r->setVisible(false);
        ry += 20;
    }

    // The group box lies over the drawing area and stays hidden until it is shown.
    dimbox = new QGroupBox(QStringLiteral("Maak alle dimmeradressen van de groep aan"), this);
    dimbox->setGeometry(kDrawLeft + 150, 150, 400, 150);
    auto* dl = new QLabel(QStringLiteral("Geef de groep waarvan de dimmeradressen moeten aangemaakt worden"), dimbox);
    dl->setGeometry(10, 20, 380, 20);
    dimselgroep = new QComboBox(dimbox);
    dimselgroep->setObjectName(QStringLiteral("dimselgroep"));
    makeEditable(dimselgroep);
    dimselgroep->setGeometry(10, 44, 60, 22);
    // FormActivate refills the list with 0 to 15 and sets this text again.
    dimselgroep->setEditText(QStringLiteral("0"));
    a11y::buddy(dl, dimselgroep);
    Button2 = button(dimbox, "Button2", QStringLiteral("Start het aanmaken"));
    Button2->setGeometry(10, 80, 150, 26);
    BitBtn4 = button(dimbox, "BitBtn4", QStringLiteral("Sluiten"));
    BitBtn4->setGeometry(170, 80, 80, 26);
    dimbox->setVisible(false);

    DBGrid1 = new QTableView(this);
    // Both grids show the tables through TableModel and stay hidden until the Database menu opens
    // them; DBGrid2 sits directly under DBGrid1's 300 pixels.
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    DBGrid1->setGeometry(kDrawLeft, top, kDrawWidth, 300);
    DBGrid1->setVisible(false);
    a11y::name(DBGrid1, QStringLiteral("Knoppen"));
    DBGrid2 = new QTableView(this);
    treeModel = new TableModel(Table2, this);
    DBGrid2->setModel(treeModel);
    DBGrid2->setGeometry(kDrawLeft, top + 300, kDrawWidth, 250);
    DBGrid2->setVisible(false);
    a11y::name(DBGrid2, QStringLiteral("Verdiepen en kamers"));
    // Runs after the three boxes exist and hides all of them at the start.
    wissenboxenClick();

    // Accepts any sender and signal and runs the handler inside ui::guarded; the handlers take no
    // arguments, so what the signal carries (a clicked flag, fct's text) is dropped.
    auto on = [this](auto* sender, auto signal, void (Tgrafoutputs::*h)()) {
        connect(sender, signal, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(Sluiten1, &QAction::triggered, &Tgrafoutputs::Sluiten1Click);
    on(dbopen, &QAction::triggered, &Tgrafoutputs::dbopenClick);
    on(dbclose, &QAction::triggered, &Tgrafoutputs::dbcloseClick);
    on(Treeopenen1, &QAction::triggered, &Tgrafoutputs::Treeopenen1Click);
    on(Treesluiten1, &QAction::triggered, &Tgrafoutputs::Treesluiten1Click);
    on(Editoropenen1, &QAction::triggered, &Tgrafoutputs::Editoropenen1Click);
    on(Help2, &QAction::triggered, &Tgrafoutputs::Help2Click);
    on(Toevoegenverdiep1, &QAction::triggered, &Tgrafoutputs::Toevoegenverdiep1Click);
    on(Toevoegenkamer1, &QAction::triggered, &Tgrafoutputs::Toevoegenkamer1Click);
    on(Aanpassen1, &QAction::triggered, &Tgrafoutputs::Aanpassen1Click);
    on(verwijderen, &QAction::triggered, &Tgrafoutputs::verwijderenClick);
    on(Krimpen1, &QAction::triggered, &Tgrafoutputs::Krimpen1Click);
    on(Rekken1, &QAction::triggered, &Tgrafoutputs::Rekken1Click);
    on(Load, &QAction::triggered, &Tgrafoutputs::LoadClick);
    on(Save, &QAction::triggered, &Tgrafoutputs::SaveClick);
    on(Tekeningladen1, &QAction::triggered, &Tgrafoutputs::Tekeningladen1Click);
    on(Aanmaken1, &QAction::triggered, &Tgrafoutputs::Aanmaken1Click);
    on(Wijzigpositie1, &QAction::triggered, &Tgrafoutputs::Wijzigpositie1Click);
    on(AanmakenDimmeradressen1, &QAction::triggered, &Tgrafoutputs::AanmakenDimmeradressen1Click);
    on(zoekimage, &QToolButton::clicked, &Tgrafoutputs::zoekimageClick);
    on(statuslijst, &QToolButton::clicked, &Tgrafoutputs::statuslijstClick);
    on(verdiepok, &QPushButton::clicked, &Tgrafoutputs::verdiepokClick);
    on(kamerok, &QPushButton::clicked, &Tgrafoutputs::kamerokClick);
    on(aanpassenok, &QPushButton::clicked, &Tgrafoutputs::aanpassenokClick);
    on(verdiepesc, &QPushButton::clicked, &Tgrafoutputs::verdiepescClick);
    on(kameresc, &QPushButton::clicked, &Tgrafoutputs::kamerescClick);
    on(aanpassenesc, &QPushButton::clicked, &Tgrafoutputs::aanpassenescClick);
    on(wissenboxen, &QPushButton::clicked, &Tgrafoutputs::wissenboxenClick);
    on(refresh, &QPushButton::clicked, &Tgrafoutputs::refreshClick);
    on(wisicon, &QPushButton::clicked, &Tgrafoutputs::wisiconClick);
    on(zeticon, &QPushButton::clicked, &Tgrafoutputs::zeticonClick);
    on(change, &QCheckBox::clicked, &Tgrafoutputs::changeClick);
    on(verwijderknop, &QRadioButton::clicked, &Tgrafoutputs::verwijderknopClick);
    on(functie, &QRadioButton::clicked, &Tgrafoutputs::functieClick);
    on(positie, &QRadioButton::clicked, &Tgrafoutputs::positieClick);
    // fct is editable, so this can fire while its text is typed as well as when an item is picked;
    // FormActivate blocks it while refilling the list.
    on(fct, &QComboBox::currentTextChanged, &Tgrafoutputs::fctChange);
    on(Button2, &QPushButton::clicked, &Tgrafoutputs::Button2Click);
    on(BitBtn4, &QPushButton::clicked, &Tgrafoutputs::BitBtn4Click);
    on(TreeView1, &QTreeWidget::itemClicked, &Tgrafoutputs::TreeView1Click);
    // p is in viewport coordinates, hence the viewport's mapping to global; this handler is not
    // wrapped in ui::guarded.
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!supervision())
            PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p));
    });
    // Built after the information bar because its onMove writes into xpos and ypos.
    maakschermClick();

    // Part of the TCP receive cycle: started by the registry once every window exists (a tick
    // starts the main window's reader timer, which must not run into a half-built program).
    Timer1 = new QTimer(this);
    // Created stopped; 50 ms between ticks, at most 20 a second.
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
}

bool Tgrafoutputs::supervision() const
{
    // Without the Config form there is no supervision.
    return forms().Config && forms().Config->Supervision->isChecked();
}

QString Tgrafoutputs::treeFile() const
{
    Tmainform* m = forms().mainform;
    // Without the main form the name is relative and resolves against the working directory.
    return m ? m->projectFolder() + QStringLiteral("/tree.txt") : QStringLiteral("tree.txt");
}

QString Tgrafoutputs::programPicture(const QString& name) const
{
    Tmainform* m = forms().mainform;
    // No separator is added, so programmamap must end in one, e.g. "…/prog/" +
    // "picture/graf/leeg.bmp"; without the main form the path is relative.
    return (m ? m->programmamap : QString()) + QStringLiteral("picture/graf/") + name;
}

// ---- tree ------------------------------------------------------------------------------------------

QList<graf::TreeLine> Tgrafoutputs::treeLines() const
{
    QList<graf::TreeLine> out;
    // Pre-order walk: A with child B and grandchild C, then D, gives (0,A), (1,B), (2,C), (0,D).
    // std::function lets the lambda call itself.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int level) {
        out.append({level, it->text(0)});
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i), level + 1);
    };
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        walk(TreeView1->topLevelItem(i), 0);
    return out;
}

void Tgrafoutputs::setTreeLines(const QList<graf::TreeLine>& lines)
{
    TreeView1->clear();
    // stack holds the last item made at each level; a line at level n cuts it to n items and hangs
    // under the last one, or at the top for level 0.
    QList<QTreeWidgetItem*> stack;
    for (const graf::TreeLine& l : lines) {
        while (stack.size() > l.level)
            stack.removeLast();
        // A level that jumps ahead hangs only one deeper: (0,A) then (2,X) puts X directly under
        // A.
        auto* it = stack.isEmpty() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(stack.last());
        it->setText(0, l.text);
        stack.append(it);
    }
}

void Tgrafoutputs::SaveClick()
{
    TreeView1->expandAll();
    // A tree file that is a link out of the project folder is read, never written: saving would
    // replace the file it points at.
    if (!staysInOwnFolder(treeFile())) {
        ui::error(QStringLiteral("Het bestand %1 is een koppeling naar een bestand buiten de projectmap "
                                 "en wordt niet geschreven.").arg(toNative(treeFile())));
        return;
    }
    // QSaveFile writes to a temporary and replaces the tree file only at commit, so any failure of
    // open, write or commit leaves the old file and gives one error.
    QSaveFile f(treeFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(graf::writeTree(treeLines())) < 0 || !f.commit())
        ui::error(QStringLiteral("Het bestand %1 kan niet geschreven worden.").arg(toNative(treeFile())));
}

void Tgrafoutputs::LoadClick()
{
    QFile f(resolveCase(treeFile()));
    QList<graf::TreeLine> lines;
    const QFileInfo fi(f.fileName());
    if (fi.exists() && !fi.isFile())
        // A device or a pipe (a link a copied project brought along): reading it might never end.
        ui::error(QStringLiteral("Het bestand %1 is geen gewoon bestand en wordt niet gelezen.")
                      .arg(toNative(treeFile())));
    else if (f.open(QIODevice::ReadOnly))
        lines = graf::readTree(f.readAll());
    // A missing or unreadable file leaves lines empty, and the tree is then cleared.
    setTreeLines(lines);
    TreeView1->expandAll();
}

void Tgrafoutputs::Krimpen1Click()
{
    TreeView1->collapseAll();
}

void Tgrafoutputs::Rekken1Click()
{
    TreeView1->expandAll();
}

void Tgrafoutputs::hideBox(int which)
{
    // Index 0 is the floor box, 1 the room box, 2 the rename box; a negative value hides all
    // three, and a value above 2 hides none.
    QWidget* boxes[3][4] = {{verdiep, verdieplabel, verdiepok, verdiepesc},
                            {kamer, kamerlabel, kamerok, kameresc},
                            {aanpassentekst, aanpassenlabel, aanpassenok, aanpassenesc}};
    for (int i = 0; i < 3; ++i)
        if (which < 0 || which == i)
            for (QWidget* w : boxes[i])
                w->setVisible(false);
}

void Tgrafoutputs::wissenboxenClick()
{
    hideBox(-1);
}

void Tgrafoutputs::verdiepescClick()
{
    hideBox(0);
}

void Tgrafoutputs::kamerescClick()
{
    hideBox(1);
}

void Tgrafoutputs::aanpassenescClick()
{
    hideBox(2);
}

void Tgrafoutputs::Toevoegenverdiep1Click()
{
    // Shown without clearing the text left from the last use and without hiding the other boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{verdiep, verdieplabel, verdiepok, verdiepesc})
        w->setVisible(true);
    verdiep->setFocus();
}

void Tgrafoutputs::Toevoegenkamer1Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{kamer, kamerlabel, kamerok, kameresc})
        w->setVisible(true);
    kamer->setFocus();
}

void Tgrafoutputs::Aanpassen1Click()
{
    hideBox(-1);
    // With no current item the box starts empty.
    aanpassentekst->setText(TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{aanpassentekst, aanpassenlabel, aanpassenok, aanpassenesc})
        w->setVisible(true);
}

bool Tgrafoutputs::addNode(const QString& text, QTreeWidgetItem* parent)
{
    // A text that graf::nodeTextProblem rejects changes nothing: no item, no record, no file.
    const QString problem = graf::nodeTextProblem(text);
    if (!problem.isEmpty()) {
        ui::warning(problem, ui::Ok);
        return false;
    }
    if (!Table2->Active())
        Table2->Open();
    // The item is added before the change, because the tree file is written from the items in the
    // tree; with a null parent it becomes a top-level node.
    auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    it->setText(0, text);
    // The node's record and the tree file that shows it go in one change: both, or neither
    // (also after a crash).
    const QString file = treeFile();
    TableTransaction change;
    change.add(Table2);
    change.addFile(file);
    const QString failed = change.run([&](TableTransaction&) {
        Table2->Append();
        Table2->FieldByName(QStringLiteral("Verdiep")).setAsString(text);
        // Every new node starts with the program's geen.bmp as its picture, cut down by
        // graf::fitPicture with the same limit of 90 that Tekeningladen1Click uses.
        Table2->FieldByName(QStringLiteral("Tekening"))
            .setAsString(graf::fitPicture(toNative(programPicture(QStringLiteral("geen.bmp"))), 90));
        Table2->Post();
        TreeView1->expandAll();
        change.writeFile(file, graf::writeTree(treeLines()));
    });
    if (!failed.isEmpty()) {
        // Deleting the item also takes it out of the tree, so a failed change leaves the tree as
        // it was.
        delete it;
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return false;
    }
    return true;
}

void Tgrafoutputs::verdiepokClick()
{
    if (!addNode(verdiep->text(), nullptr))
        return;
    hideBox(0);
    // The tree is rebuilt from the file that was just written, so its items are new and the
    // current item is lost.
    LoadClick();
}

void Tgrafoutputs::kamerokClick()
{
    // With no current item the room becomes a top-level node.
    if (!addNode(kamer->text(), TreeView1->currentItem()))
        return;
    hideBox(1);
}

void Tgrafoutputs::aanpassenokClick()
{
    QTreeWidgetItem* it = TreeView1->currentItem();
    if (!it)
        return;
    const QString problem = graf::nodeTextProblem(aanpassentekst->text());
    if (!problem.isEmpty()) {
        ui::warning(problem, ui::Ok);
        return;
    }
    // The new text reaches the tree file through SaveClick; no table is written here.
    it->setText(0, aanpassentekst->text());
    hideBox(2);
    SaveClick();
}

void Tgrafoutputs::TreeView1DragDrop(QTreeWidgetItem* dragged, QPoint pos)
{
    if (!dragged)
        return;
    // Probing at the viewport's right edge finds the row at the drop's height whatever the drop's
    // x.
    QTreeWidgetItem* row = TreeView1->itemAt(QPoint(TreeView1->viewport()->width() - 2, pos.y()));
    // Dropping a node on itself or on anything under it would make it its own ancestor, so such a
    // drop is ignored.
    auto isInside = [dragged](QTreeWidgetItem* t) {
        for (QTreeWidgetItem* p = t; p; p = p->parent())
            if (p == dragged)
                return true;
        return false;
    };
    auto detach = [this](QTreeWidgetItem* it) {
        if (it->parent())
            it->parent()->removeChild(it);
        else
            TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(it));
    };
    if (!row) {   // empty space below the nodes: the last top-level node
        detach(dragged);
        TreeView1->addTopLevelItem(dragged);
    } else if (isInside(row)) {
        return;
    } else if (pos.x() >= TreeView1->visualItemRect(row).left()) {   // on the text or icon: last child
        detach(dragged);
        row->addChild(dragged);
    } else {   // on the indent: the sibling before it
        detach(dragged);
        if (QTreeWidgetItem* p = row->parent())
            p->insertChild(p->indexOfChild(row), dragged);
        else
            TreeView1->insertTopLevelItem(TreeView1->indexOfTopLevelItem(row), dragged);
    }
    TreeView1->setCurrentItem(dragged);
    // The move goes straight into the tree file; the tables are not touched.
    SaveClick();
}

void Tgrafoutputs::verwijderenClick()
{
    QTreeWidgetItem* it = TreeView1->currentItem();
    if (!it || !yes(QStringLiteral("Bent u zeker om te wissen?")))
        return;
    it = TreeView1->currentItem();   // the question may have let the tree change
    if (!it)
        return;
    const QString text = it->text(0);
    // The tree file as it will be without the node (and what hangs under it).
    QTreeWidgetItem* parent = it->parent();
    const int at = parent ? parent->indexOfChild(it) : TreeView1->indexOfTopLevelItem(it);
    if (parent)
        parent->takeChild(at);
    else
        TreeView1->takeTopLevelItem(at);
    const QByteArray tree = graf::writeTree(treeLines());
    // Put back at the same index, so a failed change leaves the tree as it was; the node only goes
    // for good after success.
    if (parent)
        parent->insertChild(at, it);
    else
        TreeView1->insertTopLevelItem(at, it);
    // The room, its outputs and the tree file that shows it go in one change: all of them, or
    // none (also after a crash).
    const QString file = treeFile();
    TableTransaction change;
    // Only the tables that are open take part in the change and get records deleted.
    for (TTable* t : {Table2, Table1})
        if (t->Active())
            change.add(t);
    change.addFile(file);
    const QString failed = change.run([&](TableTransaction&) {
        if (Table2->Active()) {
            const int ix = Table2->FieldByName(QStringLiteral("Verdiep")).index();
            // Record numbers run from 1 through PhysicalCount, deleted records included; those are
            // skipped, and only the first record whose Verdiep matches is deleted.
            for (int r = 1; r <= Table2->PhysicalCount(); ++r) {
                if (!Table2->isDeletedRecNo(r) && Table2->valueAtRecNo(r, ix).trimmed() == text) {
                    Table2->setRecNo(r);
                    Table2->Delete();
                    break;
                }
            }
        }
        if (Table1->Active()) {
            // Every Table1 record that graf::roomRecords returns for the room is deleted.
            for (const graf::GrafRec& g : graf::roomRecords(Table1, text)) {
                Table1->setRecNo(g.recno);
                Table1->Delete();
            }
        }
        change.writeFile(file, tree);
    });
    if (!failed.isEmpty()) {
        ui::warning(failed + QStringLiteral("\nEr werd niets gewist."), ui::Ok);
        return;
    }
    // Deleting the item also removes every node under it.
    delete it;
    kamer->setVisible(false);
    kamerok->setVisible(false);
    // If the drawing shows the deleted node, the drawing is reset.
    if (aanpassen->text() == text)
        wisiconClick();
    TreeView1->expandAll();
}

// ---- drawings --------------------------------------------------------------------------------------

QImage Tgrafoutputs::loadDrawing(const QString& path)
{
    QImageReader r(resolveCase(path));
    // The image's stored orientation is ignored.
    r.setAutoTransform(false);
    const QSize s = r.size();
    // The size comes from the header before decoding; 20000 × 10000 = 200,000,000 pixels still
    // passes, while one more row returns a null image without decoding it.
    if (!s.isValid() || qint64(s.width()) * s.height() > 200'000'000LL)
        return {};
    // Decodes straight to the drawing's size; a result that still differs is stretched afterwards,
    // without keeping the aspect ratio.
    r.setScaledSize(QSize(kDrawWidth, kDrawHeight));
    QImage img = r.read();
    if (img.isNull())
        return {};
    if (img.size() != QSize(kDrawWidth, kDrawHeight))
        img = img.scaled(kDrawWidth, kDrawHeight);
    return img;
}

void Tgrafoutputs::showPicture(const QString& path)
{
    QImage img = path.isEmpty() ? QImage() : loadDrawing(path);
    // An empty path or a failed load falls back to leeg.bmp; if that fails too, the image stays
    // null and nothing is drawn.
    if (img.isNull())
        img = loadDrawing(programPicture(QStringLiteral("leeg.bmp")));
    if (maakscherm) {
        maakscherm->image = img;
        maakscherm->update();
    }
}

void Tgrafoutputs::maakschermClick()
{
    maakscherm = new GrafTekening(this);
    maakscherm->setGeometry(kDrawLeft, 24, kDrawWidth, kDrawHeight);
    maakscherm->onMove = [this](int x, int y) { maakschermMouseMove(x, y); };
    maakscherm->onMenu = [this](QPoint g) {
        if (!supervision())
            PopupMenu2->popup(g);
    };
    // Kept under the grids and the dimmer box, which share its area.
    maakscherm->lower();
    maakscherm->show();
    // The new drawing starts with no buttons, so the record numbers shown on the old one no longer
    // apply.
    shownRecNos_.clear();
}

void Tgrafoutputs::wisiconClick()
{
    // Deletes the drawing together with its child buttons; if this runs from a button's onDown or
    // onUp, GrafKnop's QPointer checks skip the base handlers.
    delete maakscherm;
    maakscherm = nullptr;
    maakschermClick();
}

void Tgrafoutputs::maakschermMouseMove(int x, int y)
{
    xpos->setText(QString::number(x));
    ypos->setText(QString::number(y));
}

void Tgrafoutputs::TreeView1Click()
{
    wisiconClick();
    wissenboxenClick();
    QTreeWidgetItem* it = TreeView1->currentItem();
    if (!it) {
        aanpassen->clear();
        shownRoom_.clear();
        return;
    }
    aanpassen->setText(it->text(0));
    shownRoom_ = it->text(0);
    // The node's index among its own siblings, or among the top-level nodes.
    itid->setText(QString::number(it->parent() ? it->parent()->indexOfChild(it)
                                               : TreeView1->indexOfTopLevelItem(it)));
    // shownRoom_ and itid are set before zeticonClick runs.
    zeticonClick();
    QString tekening;
    bool found = false;
    if (Table2->Active()) {
        const int v = Table2->FieldByName(QStringLiteral("Verdiep")).index();
        const int t = Table2->FieldByName(QStringLiteral("Tekening")).index();
        for (int r = 1; r <= Table2->PhysicalCount(); ++r) {
            if (!Table2->isDeletedRecNo(r) && Table2->valueAtRecNo(r, v).trimmed() == shownRoom_) {
                tekening = Table2->valueAtRecNo(r, t).trimmed();
                found = true;
                break;
            }
        }
    }
    Tmainform* m = forms().mainform;
    const QString file = (m ? m->tekeningenmap : QString()) + QStringLiteral("/") + tekening;
    // A record naming "plan.bmp" whose file is missing still shows "plan.bmp" in the field, but
    // leeg.bmp is drawn; the same happens when no record or no name is found.
    if (found && !tekening.isEmpty() && fileExists(file)) {
        afbeelding->setText(tekening);
        showPicture(file);
    } else {
        afbeelding->setText(tekening);
        showPicture(QString());
    }
}

void Tgrafoutputs::Tekeningladen1Click()
{
    QTreeWidgetItem* it = TreeView1->currentItem();
    if (!it) {
        ui::warning(QStringLiteral("kies een kamer of verdiep"), ui::Ok);
        return;
    }
    Tmainform* m = forms().mainform;
    ui::FileDialogRequest req;
    req.filter = QStringLiteral("Tekeningen|*.bmp;*.jpg;*.jpeg");
    req.initialDir = m ? m->tekeningenmap : QString();
    req.fileName = QStringLiteral("*.bmp");
    req.mustExist = true;
    const QString chosen = ui::fileDialog(req);
    if (chosen.isEmpty())
        return;
    QString norm = chosen;
    // Backslashes become slashes, so QFileInfo finds the last path part on any platform.
    norm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file name is stored; TreeView1Click later looks for it in tekeningenmap, so a
    // picture picked from another folder shows now but not on the next click.
    const QString name = graf::fitPicture(QFileInfo(norm).fileName(), 90);
    const QString text = it->text(0);
    if (!Table2->Active())
        Table2->Open();
    const int v = Table2->FieldByName(QStringLiteral("Verdiep")).index();
    int rec = 0;
    // Stops at the first live record whose Verdiep matches the node.
    for (int r = 1; r <= Table2->PhysicalCount() && !rec; ++r)
        if (!Table2->isDeletedRecNo(r) && Table2->valueAtRecNo(r, v).trimmed() == text)
            rec = r;
    if (rec) {
        Table2->setRecNo(rec);
        Table2->Edit();
    } else {   // a node without a record of its own gets one
        Table2->Append();
        Table2->FieldByName(QStringLiteral("Verdiep")).setAsString(text);
    }
    Table2->FieldByName(QStringLiteral("Tekening")).setAsString(name);
    // Written straight to the table, outside any transaction; the tree file is not touched.
    Table2->Post();
    afbeelding->setText(name);
    showPicture(norm);
}

// ---- window --------------------------------------------------------------------------------------

void Tgrafoutputs::applyLock()
{
    // Under supervision the function fields and the database and editor actions are disabled, and
    // Panel1 replaces the change check box.
    const bool lock = supervision();
    fct->setEnabled(!lock);
    val->setEnabled(!lock);
    vals->setEnabled(!lock);
    Panel1->setVisible(lock);
    change->setVisible(!lock);
    for (QAction* a : {dbopen, dbclose, Treeopenen1, Treesluiten1, Editoropenen1})
        a->setEnabled(!lock);
}

void Tgrafoutputs::FormActivate()
{
    wisiconClick();
    aanpassen->clear();
    shownRoom_.clear();
    // With a tree file the selection prompt is shown; without one an empty tree is written first,
    // so LoadClick below always finds a file to read.
    if (fileExists(treeFile())) {
        showPicture(programPicture(QStringLiteral("selecteer.bmp")));
    } else {
        TreeView1->clear();   // never the tree of a project shown before
        SaveClick();
        showPicture(programPicture(QStringLiteral("leeg.bmp")));
    }
    LoadClick();
    applyLock();
    // Blocks fct's signals until the end of the function, so clearing and refilling it does not
    // run fctChange.
    const QSignalBlocker b(fct);
    fct->clear();
    fct->addItems({QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set"), QStringLiteral("Analoog"),
                   QStringLiteral("Timer")});
    vals->clear();
    vals->addItems({QStringLiteral("min"), QStringLiteral("sec")});
    val->clear();
    // The value list runs from 1 to 254.
    for (int i = 1; i <= 254; ++i)
        val->addItem(QString::number(i));
    dimselgroep->clear();
    for (int i = 0; i <= 15; ++i)
        dimselgroep->addItem(QString::number(i));
    // Set again because clearing the list emptied the edit text.
    dimselgroep->setEditText(QStringLiteral("0"));
}

void Tgrafoutputs::FormClose()
{
    // Each open table is closed and opened again; closed tables stay closed.
    for (TTable* t : {Table1, Table2}) {
        if (t->Active()) {
            t->Close();
            t->Open();
        }
    }
    if (supervision()) {
        // Under supervision, closing this window also closes the main window.
        ui::warning(QStringLiteral("Het programma wordt afgesloten.\rAlle instellingen worden bewaard."), ui::Yes);
        if (Tmainform* m = forms().mainform)
            m->close();
    }
}

void Tgrafoutputs::Sluiten1Click()
{
    Close();
}

void Tgrafoutputs::statuslijstClick()
{
    if (yes(QStringLiteral("Status van de huidige lijst opvragen?\rDit duurt enkele ogenblikken.")))
        if (Tproout* p = forms().proout)
            p->statuslijstClick();
}

void Tgrafoutputs::dbopenClick()
{
    DBGrid1->setVisible(true);
    DBGrid1->raise();
}

void Tgrafoutputs::dbcloseClick()
{
    DBGrid1->setVisible(false);
}

void Tgrafoutputs::Treeopenen1Click()
{
    DBGrid2->setVisible(true);
    DBGrid2->raise();
}

void Tgrafoutputs::Treesluiten1Click()
{
    DBGrid2->setVisible(false);
}

void Tgrafoutputs::Editoropenen1Click()
{
    Tmainform* m = forms().mainform;
    // As in programPicture, programmamap must end in a separator.
    const QString exe = (m ? m->programmamap : QString()) + QStringLiteral("editor/imagedit.exe");
    if (!shell::open(exe))
        ui::error(QStringLiteral("Het programma %1 kan niet gestart worden.").arg(toNative(exe)));
}

void Tgrafoutputs::Help2Click()
{
    Tmainform* m = forms().mainform;
    // Here a separator is added after handleidingmap.
    const QString page = (m ? m->handleidingmap : QString()) + QStringLiteral("/hoofdstuk11/11.1_Algemeen.htm");
    if (!shell::open(page))
        ui::error(QStringLiteral("De helppagina %1 kan niet geopend worden.").arg(toNative(page)));
}

} // namespace vtl
