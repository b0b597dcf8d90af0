/*
 * Runs the addresses database window over the conf_lamp table: a grid of its records, with test
 * buttons, programming buttons, sixteen parameter boxes and register buttons that open other
 * windows. Moving to a record runs helplijnladenClick, which copies the record's bits into the
 * boxes and lets the module family (families::applyFamilies) set captions, enabled controls and
 * forced bits; a box change writes its field at once but is stored only when the record is posted.
 * Test and programming buttons first check the record's group and address (checkRecord) and send
 * two-byte telegrams through the shared send buffer. The status list walks the table: status2Click
 * asks one module and remembers it, statuslijstVerwacht and statuslijstAntwoord accept and store
 * its answer, and statuslijst2Click moves on until endStatusList.
 */
#include "addresses/proout.h"
#include "addresses/logic_commentaar.h"
#include "addresses/zoekadres.h"

#include "addresses/conf_lamp.h"
#include "addresses/db_sort.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout_families.h"
#include "core/adrescache.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "logic/legedomo.h"
#include "logic/wislogica.h"
#include "core/shared.h"
#include "audio/artsnd.h"
#include "audio/nuvoconfig.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "inputs/confbm.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// The fields of the sixteen boxes: byte 1 bits 0..7, byte 2 bits 0..7.
const std::array<QString, 17> kBoxField = {
    QString(),
    QStringLiteral("opstart"), QStringLiteral("master"), QStringLiteral("refresh"), QStringLiteral("invers"),
    QStringLiteral("reser1"),  QStringLiteral("reser2"), QStringLiteral("reser3"),  QStringLiteral("reser4"),
    QStringLiteral("and"),     QStringLiteral("or"),     QStringLiteral("inp"),     QStringLiteral("cyclus"),
    QStringLiteral("klok"),    QStringLiteral("res1"),   QStringLiteral("res2"),    QStringLiteral("res3")};

// The design captions (those of the relay modules).
const std::array<const char*, 17> kDesignCaption = {
    "",    "parameter1", "M/S", "Refresh", "parameter4", "MS/T", "Reserve", "GroepsSet", "GroepsReset",
    "And", "Or",         "Input", "Cyclus", "Klok",      "VerbergKlok", "Input_Uit", "Reserve"};

// The parameter group's background while the pointer is over it; normalLayout sets it back to
// white.
const QColor kSkyBlue(166, 202, 240);

// The status list asks relay modules and dimmers.
bool askedVersion(const QString& versie)
{
    // Matches versions starting with "Y_1" or "HOL5T"; the status list sends a request only to
    // these.
    return versie.left(3) == QLatin1String("Y_1") || versie.left(5) == QLatin1String("HOL5T");
}

QString fieldText(TTable* t, const char* name)
{
    // Trimmed, so padded dbf texts compare and show without trailing blanks.
    return t->FieldByName(QLatin1String(name)).AsString().trimmed();
}

// Sets a value into a selector control so that its change handler runs once.
void selectIn(QWidget* window, QWidget* control, const QString& text, const QString& handler)
{
    // When the text differs, setting it raises the control's own change notification; when it is
    // already equal none would come, so the handler is invoked by name, which works only for a
    // slot or invokable method of the window. A control that is neither an edit nor a combo box is
    // left as it is and only the handler runs.
    bool changed = false;
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        changed = e->text() != text;
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        changed = c->currentText() != text;
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentText(text);
    }
    if (!changed)
        QMetaObject::invokeMethod(window, handler.toLatin1().constData());
}

VtlForm* targetWindow(families::Target t)
{
    // Returns the window as forms() holds it, which may be null when it is not built; an enum
    // value outside the cases also gives nullptr.
    Forms& f = forms();
    switch (t) {
    case families::Target::FEV: return f.FEV;
    case families::Target::QOR: return f.QOR;
    case families::Target::ARTSND: return f.ARTSND;
    case families::Target::Nuvo: return f.nuvo;
    case families::Target::Windsens: return f.Windsens;
    case families::Target::GUX: return f.GUX;
    case families::Target::HAZ: return f.HAZ;
    case families::Target::QYD: return f.QYD;
    case families::Target::DomoLogica: return f.Domo_logica;
    case families::Target::HOL5T: return f.HOL5T;
    case families::Target::Proinp: return f.Proinp;
    case families::Target::Confbm: return f.confbm;
    }
    return nullptr;
}

// The room of the grid: as wide as its first five columns are when their fields are full, so
// that neither a longer name nor another module's record widens or narrows the window.
class GridRoom : public QWidget {
public:
    using QWidget::QWidget;
    // Both the minimum width and the size hint follow w; the height is left to the base widget.
    void setRoomWidth(int w)
    {
        width_ = w;
        setMinimumWidth(w);
        updateGeometry();
    }
    QSize sizeHint() const override { return {width_, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {width_, QWidget::minimumSizeHint().height()}; }

private:
    int width_ = 0;
};

// The group of parameter boxes, as wide as the longest caption any module gives a box: choosing
// another module changes the captions, never the window.
class ParameterBoxes : public QGroupBox {
public:
    ParameterBoxes(const QString& title, QWidget* parent) : QGroupBox(title, parent)
    {
        // The caption list covers every family's captions plus the design captions, so the
        // measured width is the same for every record.
        captions_ = families::allCaptions();
        for (const char* c : kDesignCaption)
            captions_ << QString::fromLatin1(c);
    }
    QSize sizeHint() const override { return QGroupBox::sizeHint().expandedTo(QSize(widest(), 0)); }
    QSize minimumSizeHint() const override { return QGroupBox::minimumSizeHint().expandedTo(QSize(widest(), 0)); }

private:
    int widest() const
    {
        // Before the first box and the layout exist the width is 0, and the base hint alone
        // counts.
        const auto* probe = findChild<QCheckBox*>();
        if (!probe || !layout())
            return 0;
        // Every caption is measured as a box measures its own size hint, so that the widest
        // does not depend on the caption the box shows now (the two ways of measuring a text
        // round apart by a pixel, which moved the group and the grid beside it on a row click).
        const QFontMetrics fm = probe->fontMetrics();
        const QStyle* style = probe->style();
        QStyleOptionButton opt;
        opt.initFrom(probe);
        int box = 0;
        for (const QString& c : captions_) {
            opt.text = c;
            const QSize text = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, c).size();
            box = std::max(box, style->sizeFromContents(QStyle::CT_CheckBox, &opt, text, probe).width());
        }
        // The layout's margins and the group box's own margins are both added to the widest box.
        const QMargins m = layout()->contentsMargins() + contentsMargins();
        return box + m.left() + m.right();
    }
    QStringList captions_;
};

// A box's caption; a box without a use in this record ("." as caption) tells a screen reader
// which box it is, the others speak their caption.
void setBoxCaption(QCheckBox* b, int k, const QString& caption, const QString& hint)
{
    b->setText(caption);
    b->setToolTip(hint);
    // A caption of blanks also counts as unused; an empty accessible name lets a screen reader
    // fall back to the caption itself.
    const bool unused = caption.trimmed().isEmpty() || caption == QLatin1String(".");
    b->setAccessibleName(unused ? QStringLiteral("Parameter %1 (niet gebruikt)").arg(k) : QString());
}

QToolButton* speedButton(const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The button shows only a 32×32 standard icon; the caption goes to a11y::picture instead of being
// shown as text.
QToolButton* image(const QString& caption, QStyle::StandardPixmap pixmap, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(pixmap));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    a11y::picture(b, caption);
    return b;
}

} // namespace

Tproout::Tproout(QWidget* parent) : VtlForm(QStringLiteral("Adressen Database"), parent)
{
    auto* lay = new QVBoxLayout(this);

    // ---- menus ------------------------------------------------------------------------------
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    // Builds a menu action with an optional shortcut; its handler runs inside ui::guarded, like
    // every click handler of this window.
    auto item = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto handler) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = item(Bestand, QStringLiteral("Afsluiten"), {}, &Tproout::Close);
    Opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Wijzigadres1 = item(Opties, QStringLiteral("Wijzig adres"), QKeySequence(Qt::CTRL | Qt::Key_F1), &Tproout::reprogClick);
    Verwijdereenmodule1 = item(Opties, QStringLiteral("Verwijder een module/adres"), {}, &Tproout::Verwijdereenmodule1Click);
    Wisdemodule1 = item(Opties, QStringLiteral("Wis de module"), {}, &Tproout::Wisdemodule1Click);
    Conversie = MainMenu1->addMenu(QStringLiteral("Conversie"));
    DatabaseSorteren1 = item(Conversie, QStringLiteral("Database Sorteren"), {}, &Tproout::dbClick);
    // The creators of default lines and help addresses connect these when they are added.
    Viroruzudaaanvullen1 = Conversie->addAction(QStringLiteral("Viroruzuda aanvullen"));
    HulpadressenTouchscreenaanvullen1 = Conversie->addAction(QStringLiteral("Hulpadressen Touchscreen aanvullen"));
    Hulpadressentouchscreenwissen1 = Conversie->addAction(QStringLiteral("Hulpadressen touchscreen wissen"));
    Hulpadressendimmeraanmaken1 = Conversie->addAction(QStringLiteral("Hulpadressen dimmer aanmaken"));
    Functietoetsen = MainMenu1->addMenu(QStringLiteral("Functietoetsen"));
    Vorigelijn1 = item(Functietoetsen, QStringLiteral("Vorige lijn"), QKeySequence(Qt::Key_F4), &Tproout::VorigelijnClick);
    Volgendelijn1 = item(Functietoetsen, QStringLiteral("Volgende lijn"), QKeySequence(Qt::Key_F5), &Tproout::VolgendelijnClick);
    versie1 = item(Functietoetsen, QStringLiteral("Versie opvragen"), QKeySequence(Qt::Key_F6), &Tproout::versie1Click);
    pp1 = item(Functietoetsen, QStringLiteral("Parameters programmeren"), QKeySequence(Qt::Key_F7), &Tproout::pp1Click);
    toggle1 = item(Functietoetsen, QStringLiteral("Toggle"), QKeySequence(Qt::Key_F8), &Tproout::toggle1Click);
    s1 = item(Functietoetsen, QStringLiteral("Set"), QKeySequence(Qt::Key_F9), &Tproout::sClick);
    reset1 = item(Functietoetsen, QStringLiteral("Reset"), QKeySequence(Qt::Key_F10), &Tproout::resetClick);
    Help = MainMenu1->addMenu(QStringLiteral("Help"));
    // Each time the Help menu opens, HelptitleClick opens this window's chapter page, before any
    // item is chosen.
    connect(Help, &QMenu::aboutToShow, this, [this] { ui::guarded([this] { HelptitleClick(); }); });
    Help1 = item(Help, QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &Tproout::Help1Click);
    Expertmodeaan1 = item(Help, QStringLiteral("Expertmode aan"), QKeySequence(Qt::Key_F12), &Tproout::ExpertmodeaanClick);

    // Never shown; dbClick ticks it.
    houdvenster = new QCheckBox(QStringLiteral("Houd venster"), this);
    houdvenster->setVisible(false);

    PopupMenu1 = new QMenu(this);
    Wijzignaam1 = item(PopupMenu1, QStringLiteral("Wijzig naam"), QKeySequence(Qt::CTRL | Qt::Key_F1), &Tproout::reprogClick);
    Nieuwadresaanmaken1 = item(PopupMenu1, QStringLiteral("Nieuw adres aanmaken"), QKeySequence(Qt::CTRL | Qt::Key_A),
                               &Tproout::Nieuwadresaanmaken1Click);
    Nieuwvrijhulpadresaanmaken1 = item(PopupMenu1, QStringLiteral("Nieuw vrij hulpadres aanmaken"), {},
                                       &Tproout::Nieuwvrijhulpadresaanmaken1Click);
    Verwijdereenmoduleadres1 = item(PopupMenu1, QStringLiteral("Verwijder een module/adres"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F2), &Tproout::Verwijdereenmodule1Click);
    Zoekadres1 = item(PopupMenu1, QStringLiteral("Zoek adres"), {}, &Tproout::Zoekadres1Click);
    // The pop-up's own shortcuts work in the window too ("Wijzig naam" shares Ctrl+F1 with the
    // main menu's "Wijzig adres", which does the same).
    addAction(Nieuwadresaanmaken1);
    addAction(Verwijdereenmoduleadres1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // ---- grid -------------------------------------------------------------------------------
    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    a11y::name(DBGrid1, QStringLiteral("Adressen"));
    // Without the conf_lamp window the grid gets no model, and selectGridRow and DBGrid1Click then
    // leave it alone.
    if (Tconf_lamp* holder = forms().conf_lamp) {
        auto* model = new TableModel(holder->Table1, DBGrid1);
        // The sixth column shows res1, the field the status list fills with each module's answer.
        model->setColumns({{QStringLiteral("NAAMMODULE"), QStringLiteral("Naam Module")},
                           {QStringLiteral("NAAMKONTAK"), QStringLiteral("Naam Contact")},
                           {QStringLiteral("GROEP"), QStringLiteral("Groep")},
                           {QStringLiteral("ADRES"), QStringLiteral("Adres")},
                           {QStringLiteral("VERSIE"), QStringLiteral("Versie")},
                           {QStringLiteral("res1"), QStringLiteral("0")}});
        DBGrid1->setModel(model);
        // Name, contact, group, address and version side by side, each as wide as it needs. The
        // grid takes the room it is given below (none of the columns makes its minimum width),
        // so that no text it shows widens it or moves the controls beside it.
        screenfit::fitColumns(DBGrid1, 5, 320, 0);
    }
    a11y::menuKeys(DBGrid1);   // Menu key and Shift+F10 open the context menu too
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { DBGrid1Click(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ui::guarded([this] { DBGrid1DblClick(); }); });
    // The filter turns key releases in the grid into record loads (see eventFilter).
    DBGrid1->installEventFilter(this);

    auto* body = new QHBoxLayout;
    lay->addLayout(body, 1);
    auto* gridRoom = new GridRoom(this);
    {
        auto* l = new QVBoxLayout(gridRoom);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(DBGrid1);
        const QFontMetrics fm = DBGrid1->fontMetrics();
        // Worked case: with a focus margin of 1 the padding is 14; a 35-character column with an
        // average character width of 7 then needs 7·35+14 = 259 pixels, unless its title with
        // twice the padding is wider, and no column counts for more than 320.
        const int pad = 2 * DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
        const struct { const char* title; int chars; } columns[] = {
            {"Naam Module", 35}, {"Naam Contact", 35}, {"Groep", 2}, {"Adres", 3}, {"Versie", 10}};
        // Both frame sides, the vertical scroll bar and two pixels come on top of the columns'
        // widths.
        int w = 2 * DBGrid1->frameWidth() + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
        for (const auto& c : columns)
            w += std::min(320, std::max(fm.horizontalAdvance(QLatin1String(c.title)) + 2 * pad,
                                        fm.averageCharWidth() * c.chars + pad));
        gridRoom->setRoomWidth(w);
    }
    body->addWidget(gridRoom, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);

    // ---- test buttons -----------------------------------------------------------------------
    Testknoppen = new QGroupBox(QStringLiteral("Testknoppen (voor de records)"), this);
    auto* tl = new QGridLayout(Testknoppen);
    versie = new QPushButton(QStringLiteral("Versie"), Testknoppen);
    // keyPressEvent also sends the version request on Enter, but only while this button is
    // enabled.
    versie->setDefault(true);
    cold_reset = new QPushButton(QStringLiteral("Reboot"), Testknoppen);
    toggleknop = speedButton(QStringLiteral("Toggle"), Testknoppen);
    setknop = speedButton(QStringLiteral("Set"), Testknoppen);
    resetknop = speedButton(QStringLiteral("Reset"), Testknoppen);
    statusknop = speedButton(QStringLiteral("Status"), Testknoppen);
    analoogknop = speedButton(QStringLiteral("Analg"), Testknoppen);
    tijdknop = speedButton(QStringLiteral("Tijd"), Testknoppen);
    tijdknop->setToolTip(QStringLiteral("Timerfunctie naar een module verzenden (5 sec)"));
    tl->addWidget(versie, 0, 0);
    tl->addWidget(cold_reset, 0, 1);
    tl->addWidget(toggleknop, 1, 0);
    tl->addWidget(setknop, 1, 1);
    tl->addWidget(resetknop, 2, 0);
    tl->addWidget(statusknop, 2, 1);
    tl->addWidget(analoogknop, 3, 0);
    tl->addWidget(tijdknop, 3, 1);
    // Connects a button to a handler through ui::guarded, as item() does for actions.
    auto click = [this](QAbstractButton* b, void (Tproout::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    click(versie, &Tproout::versieClick);
    click(cold_reset, &Tproout::cold_resetClick);
    click(toggleknop, &Tproout::toggleknopClick);
    click(setknop, &Tproout::SetknopClick);
    click(resetknop, &Tproout::ResetknopClick);
    click(statusknop, &Tproout::statusknopClick);
    click(analoogknop, &Tproout::analoogknopClick);
    click(tijdknop, &Tproout::tijdknopClick);
    side->addWidget(Testknoppen);
    // The pointer entering the test buttons hides the register captions (TestknoppenMouseEnter).
    Testknoppen->installEventFilter(this);

    // ---- programming ------------------------------------------------------------------------
    Programmeren = new QGroupBox(QStringLiteral("Programmeren"), this);
    // Two buttons side by side; the installer's own button and flag (F12) get the row below,
    // whose room is kept while they are hidden, so F12 neither grows the window nor moves a control.
    auto* pl = new QGridLayout(Programmeren);
    prog_param15 = new QPushButton(QStringLiteral("P_Parameters"), Programmeren);
    init = new QPushButton(QStringLiteral("Initial"), Programmeren);
    init->setToolTip(QStringLiteral("Als de module in de intialmode staat, stuur dan het adres"));
    initial = new QPushButton(QStringLiteral("Initial"), Programmeren);
    initial->setVisible(false);
    a11y::name(initial, QStringLiteral("Initial (expert)"));
    // The field allows 0..255, but initClick accepts only multiples of 16 up to 240.
    progvlag = new QLineEdit(QStringLiteral("176"), Programmeren);
    progvlag->setToolTip(QStringLiteral("176 invullen voor nieuwste modules"));
    progvlag->setVisible(false);
    a11y::name(progvlag, QStringLiteral("Programmeervlag"));
    numfield::digits(progvlag, 0, 255);
    for (QWidget* expertOnly : {static_cast<QWidget*>(initial), static_cast<QWidget*>(progvlag)}) {
        QSizePolicy keep = expertOnly->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        expertOnly->setSizePolicy(keep);
    }
    pl->addWidget(prog_param15, 0, 0);
    pl->addWidget(init, 0, 1);
    pl->addWidget(initial, 1, 0);
    pl->addWidget(progvlag, 1, 1);
    pl->setColumnStretch(0, 1);
    pl->setColumnStretch(1, 1);
    click(prog_param15, &Tproout::prog_param15Click);
    click(init, &Tproout::initClick);
    click(initial, &Tproout::initialClick);
    side->addWidget(Programmeren);
    Programmeren->installEventFilter(this);

    // ---- parameters -------------------------------------------------------------------------
    param_domo = new ParameterBoxes(QStringLiteral("Parameters"), this);
    // Auto-fill lets the palette's Window colour paint the group (see param_domoMouseEnter).
    param_domo->setAutoFillBackground(true);
    auto* bl = new QVBoxLayout(param_domo);
    bl->setSpacing(0);
    // Boxes 1..16 are kept at parameter[1..16]; index 0 is not used. Each toggle, also one set by
    // code, runs parameterClick(k).
    for (int k = 1; k <= 16; ++k) {
        auto* b = new QCheckBox(QString::fromLatin1(kDesignCaption[size_t(k)]), param_domo);
        b->setObjectName(QStringLiteral("parameter%1").arg(k));
        parameter[size_t(k)] = b;
        bl->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this, k] { ui::guarded([this, k] { parameterClick(k); }); });
    }
    // The numbered members point to the same boxes as parameter[].
    parameter1 = parameter[1]; parameter2 = parameter[2]; parameter3 = parameter[3]; parameter4 = parameter[4];
    parameter5 = parameter[5]; parameter6 = parameter[6]; parameter7 = parameter[7]; parameter8 = parameter[8];
    parameter9 = parameter[9]; parameter10 = parameter[10]; parameter11 = parameter[11]; parameter12 = parameter[12];
    parameter13 = parameter[13]; parameter14 = parameter[14]; parameter15 = parameter[15]; parameter16 = parameter[16];
    coment = new QPushButton(QStringLiteral("Commentaar"), param_domo);
    bl->addWidget(coment);
    // Fixed horizontally, the group takes exactly the width of ParameterBoxes::sizeHint, whatever
    // caption a box shows.
    param_domo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    click(coment, &Tproout::comentClick);
    side->addWidget(param_domo);
    param_domo->installEventFilter(this);

    // ---- registers --------------------------------------------------------------------------
    Registers = new QGroupBox(QStringLiteral("Registers"), this);
    auto* rl = new QGridLayout(Registers);
    struct Img {
        QToolButton** button;
        QLabel** label;
        const char* caption;
        QStyle::StandardPixmap pixmap;
        void (Tproout::*handler)();
        const char* hint;
    };
    const Img imgs[] = {
        {&create, &createLabel, "Nieuw", QStyle::SP_FileIcon, &Tproout::createClick, ""},
        {&reprog, &reprogLabel, "Wijzigen", QStyle::SP_FileDialogDetailedView, &Tproout::reprogClick, ""},
        {&nieuw, &nieuwLabel, "Zoek", QStyle::SP_FileDialogContentsView, &Tproout::NieuwClick, ""},
        {&statuslijst, &statuslijstLabel, "Status", QStyle::SP_MessageBoxInformation, &Tproout::statuslijstClick,
         "Geef status van de installatie."},
        {&sorteren, &sorterenLabel, "Sorteren", QStyle::SP_ArrowDown, &Tproout::sorterenClick, ""},
    };
    int row = 0;
    for (const Img& i : imgs) {
        const QString caption = QString::fromUtf8(i.caption);
        QToolButton* b = image(caption, i.pixmap, Registers);
        // An empty hint leaves the button without a tooltip.
        if (*i.hint)
            b->setToolTip(QString::fromUtf8(i.hint));
        if (i.button == &statuslijst)   // "Status" of the test buttons sends a telegram; this is the list
            b->setAccessibleName(QStringLiteral("Status van de installatie"));
        auto* l = new QLabel(caption, Registers);
        // The label's object name is the caption plus "Label", such as "StatusLabel".
        l->setObjectName(QString::fromUtf8(i.caption) + QStringLiteral("Label"));
        // Hiding the caption leaves its place, so the buttons stay where they are.
        QSizePolicy keep = l->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        l->setSizePolicy(keep);
        // Labels catch mouse releases, so clicking a caption runs the same handler as its button
        // (see eventFilter).
        l->installEventFilter(this);
        *i.button = b;
        *i.label = l;
        click(b, i.handler);
        // Each button takes an even row and its caption the row below; opstart1 takes the row
        // after the last caption.
        rl->addWidget(b, row, 0, Qt::AlignHCenter);
        rl->addWidget(l, row + 1, 0, Qt::AlignHCenter);
        row += 2;
    }
    opstart1 = image(QStringLiteral("Laad de recentste wijzigingen in het geheugen."), QStyle::SP_BrowserReload, Registers);
    opstart1->setVisible(false);
    {
        QSizePolicy keep = opstart1->sizePolicy();   // its place is kept: F12 moves no register
        keep.setRetainSizeWhenHidden(true);
        opstart1->setSizePolicy(keep);
    }
    click(opstart1, &Tproout::opstart1Click);
    rl->addWidget(opstart1, row, 0, Qt::AlignHCenter);
    body->addWidget(Registers);

    Image2 = image(QStringLiteral("Open de inhoudstabel van de handleiding"), QStyle::SP_DialogHelpButton, this);
    click(Image2, &Tproout::Help1Click);
    Label1 = new QLabel(this);
    a11y::name(Label1, QStringLiteral("Recordnummer"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(Image2);
    foot->addWidget(Label1, 1);
    lay->addLayout(foot);

    // ---- hidden entry points ----------------------------------------------------------------
    auto hiddenButton = [this, &click](const QString& name, void (Tproout::*handler)()) {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        b->setVisible(false);
        click(b, handler);
        return b;
    };
    helplijnladen = hiddenButton(QStringLiteral("helplijnladen"), &Tproout::helplijnladenClick);
    retour = hiddenButton(QStringLiteral("retour"), &Tproout::retourClick);
    resetlijn = hiddenButton(QStringLiteral("resetlijn"), &Tproout::resetlijnClick);
    statuslijst2 = hiddenButton(QStringLiteral("statuslijst2"), &Tproout::statuslijst2Click);
    status2 = hiddenButton(QStringLiteral("status2"), &Tproout::status2Click);
    statuslijstadres = new QLineEdit(this);
    statuslijstadres->setVisible(false);
    statuslijstgroep = new QLineEdit(this);
    statuslijstgroep->setVisible(false);

    installEventFilter(this);
    // Every box and button starts disabled until a record is loaded.
    resetlijnClick();
    buildAanmaakMenus();
}

// ---- helpers ---------------------------------------------------------------------------------

TTable* Tproout::table() const
{
    return forms().conf_lamp->Table1;
}

bool Tproout::tryOpen()
{
    TTable* t = table();
    // An open table is left as it is; Open is tried only on a closed one.
    if (t->Active())
        return true;
    try {
        t->Open();
    } catch (const DbfError&) {
        return false;   // no project (yet): the window stays empty
    }
    return true;
}

bool Tproout::haveRecord() const
{
    TTable* t = table();
    // True only when the table is open and holds at least one record.
    return t->Active() && !t->IsEmpty();
}

std::optional<Tproout::Target> Tproout::checkRecord(TTable* t, QString* why)
{
    const QString naam = fieldText(t, "Naammodule");
    const QString a = fieldText(t, "Adres");
    const QString g = fieldText(t, "Groep");
    bool okA = false, okG = false;
    const int adres = a.toInt(&okA);
    const int groep = g.toInt(&okG);
    // The address must be a whole number 0..255 and the group 0..15: group "16" or address "1a"
    // gives no target. why is filled only when asked for.
    if (okA && okG && adres >= 0 && adres <= 255 && groep >= 0 && groep <= 15)
        return Target{adres, groep};
    if (why)
        *why = QStringLiteral("Record %1 (\"%2\", groep \"%3\", adres \"%4\") heeft geen geldig busadres: het adres "
                              "moet een getal van 0 tot 255 zijn en de groep een getal van 0 tot 15.\n"
                              "Er is niets verzonden.")
                   .arg(t->RecNo())
                   .arg(naam, g, a);
    return std::nullopt;
}

std::optional<Tproout::Target> Tproout::sendTarget()
{
    // The warning tells the user that nothing was sent; the callers then stop.
    if (!haveRecord()) {
        ui::warning(QStringLiteral("Er is geen adres geselecteerd: de adressendatabase is leeg of er is geen project "
                                   "geopend.\nEr is niets verzonden."));
        return std::nullopt;
    }
    QString why;
    auto t = checkRecord(table(), &why);
    if (!t)
        ui::warning(why);
    return t;
}

void Tproout::send(const QByteArray& telegrams)
{
    Shared* m = &shared();
    // Telegrams go out two bytes at a time through the shared send buffer: six bytes make three
    // sends, and an odd last byte is not sent.
    for (qsizetype i = 0; i + 1 < telegrams.size(); i += 2) {
        m->zendbuffer = telegrams.mid(i, 2);
        m->SendrClick();
    }
}

void Tproout::sendTest(int function)
{
    const auto t = sendTarget();
    if (!t)
        return;
    // MonleegClick on the shared object runs before every test telegram of this window.
    shared().MonleegClick();
    send(bus::BusTelegram::make(t->adres, function, t->groep).bytes());
}

void Tproout::selectGridRow()
{
    auto* model = qobject_cast<TableModel*>(DBGrid1->model());
    if (!model || !haveRecord())
        return;
    // rowOfRecNo gives a negative row when the record has no row in the model; nothing is then
    // selected.
    const int row = model->rowOfRecNo(table()->RecNo());
    if (row < 0)
        return;
    const QModelIndex idx = model->index(row, 0);
    // The row is current and marked (the cursor may have made it current without marking it).
    if (DBGrid1->currentIndex().row() != row || !DBGrid1->selectionModel()->isRowSelected(row, QModelIndex()))
        DBGrid1->selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ---- records ---------------------------------------------------------------------------------

void Tproout::resetlijnClick()
{
    for (int k = 1; k <= 16; ++k) {
        parameter[size_t(k)]->setEnabled(false);
        // The "." caption makes setBoxCaption name each box as unused for a screen reader.
        setBoxCaption(parameter[size_t(k)], k, QStringLiteral("."), QString());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{prog_param15, init, initial, versie, cold_reset, toggleknop,
                                                      setknop, resetknop, statusknop, analoogknop, tijdknop, coment})
        w->setEnabled(false);
}

void Tproout::helplijnladenClick()
{
    // All controls are disabled first; an empty or closed table leaves them so, clears the record
    // number and still shows the grid.
    resetlijnClick();
    if (!haveRecord()) {
        Label1->clear();
        a11y::value(Label1, QStringLiteral("Recordnummer"));
        DBGrid1->setVisible(true);
        return;
    }
    TTable* t = table();
    // The current record becomes the one retourClick and opstart1Click return to.
    terugrecord = t->RecNo();
    Label1->setText(QString::number(terugrecord));
    a11y::value(Label1, QStringLiteral("Recordnummer"));   // a screen reader says the number too
    afbeelding->setText(t->FieldByName(QStringLiteral("rubriek8")).AsString());

    // The boxes take the record's bits; a box that changes writes its field (change rules).
    std::array<bool, 17> checked{};
    for (int k = 1; k <= 16; ++k) {
        checked[size_t(k)] = t->FieldByName(kBoxField[size_t(k)]).AsInteger() != 0;
        parameter[size_t(k)]->setChecked(checked[size_t(k)]);
    }

    // The module family decides what the record offers.
    const families::FamilyView v = families::applyFamilies(fieldText(t, "Versie"), checked);
    // The order must match the button indices of families::FamilyView::enabled, kButtons entries
    // long.
    QWidget* const controls[families::kButtons] = {prog_param15, init,    initial,   versie,   cold_reset,
                                                   coment,       toggleknop, setknop, resetknop, tijdknop,
                                                   statusknop,   analoogknop};
    for (int c = 0; c < families::kButtons; ++c)
        controls[c]->setEnabled(v.enabled[size_t(c)]);
    for (int k = 1; k <= 16; ++k) {
        QCheckBox* b = parameter[size_t(k)];
        // families::box(k) gives the index in enabled that governs box k.
        b->setEnabled(v.enabled[size_t(families::box(k))]);
        setBoxCaption(b, k, v.caption[size_t(k)], v.hint[size_t(k)]);
    }
    // Forced bits come last; a forced bit that differs from the record writes its field through
    // parameterClick and leaves the record in edit state.
    for (int k = 1; k <= 16; ++k) {
        if (v.forced[size_t(k)])
            parameter[size_t(k)]->setChecked(*v.forced[size_t(k)]);
    }
    DBGrid1->setVisible(true);
    selectGridRow();
}

void Tproout::retourClick()
{
    TTable* t = table();
    // The grid stays hidden while the cursor walks from the first record to the remembered one.
    DBGrid1->setVisible(false);
    if (!tryOpen()) {
        // Without a table the grid is shown empty and every control stays disabled.
        DBGrid1->setVisible(true);
        resetlijnClick();
        return;
    }
    auto stepToRemembered = [&] {
        // The walk stops at the end of the table when no record has the remembered number.
        while (!t->Eof() && t->RecNo() != terugrecord)
            t->Next();
    };
    t->First();
    stepToRemembered();
    // The row comes into the grid's view with the ten rows after it.
    GridCursor::showFollowing(DBGrid1, 10);
    DBGrid1->setVisible(true);
    // Loading the controls last also marks the row in the grid.
    helplijnladenClick();
}

void Tproout::opstart1Click()
{
    Shared* m = &shared();
    TTable* t = table();
    terugrecord = t->Active() ? t->RecNo() : 0;
    DBGrid1->setVisible(false);
    if (!tryOpen()) {
        DBGrid1->setVisible(true);
        return;
    }
    TField groep = t->FieldByName(QStringLiteral("Groep"));
    TField adres = t->FieldByName(QStringLiteral("Adres"));

    // Blank means an empty field, not 0: a module at group 0, address 0 stays.
    const int ixGroep = groep.index(), ixAdres = adres.index();
    t->First();   // stores a pending edit first
    QList<int> blank;
    // The scan reads stored values by physical record number, skipping deleted records, so the
    // cursor does not move.
    for (int r = 1; r <= t->PhysicalCount(); ++r)
        if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, ixAdres).trimmed().isEmpty() &&
            t->valueAtRecNo(r, ixGroep).trimmed().isEmpty())
            blank.append(r);
    // Every blank row goes, or none of them (also after a crash); the cache is loaded either way.
    QString failed;
    if (!blank.isEmpty()) {
        failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
            change.protectRecords(t, blank);
            for (int r : blank) {
                t->setRecNo(r);
                t->Delete();
            }
        });
    }
    // Blank rows that could not be deleted stay out of the cache.
    const int beyond = adresgeheugenLaden(*m, *t);   // rows the cache has no room for
    // retourClick returns to the remembered record and reloads the controls before any warning is
    // shown.
    retourClick();
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewist."), ui::Ok);
    if (beyond > 0)
        ui::warning(QStringLiteral("Het adresgeheugen bevat ten hoogste %1 adressen; de %2 adressen na het "
                                   "%1ste worden in de busmonitor niet met hun naam getoond.")
                        .arg(Shared::kCacheCapacity)
                        .arg(beyond));
}

void Tproout::adresgeheugenBijwerken()
{
    const TTable* t = table();
    if (t->Active())
        adresgeheugenLaden(shared(), *t);
}

void Tproout::FormActivate()
{
    if (Tverwijderadres* w = forms().verwijderadres) {
        bool ok = false;
        // The delete window leaves the record to return to as text; a number other than 0 is taken
        // once and set back to "0", so a later activation does not take it again.
        const int n = w->terugrecord.trimmed().toInt(&ok);
        if (ok && n != 0) {
            terugrecord = n;
            w->terugrecord = QStringLiteral("0");
        }
    }
    // Every activation walks the table to terugrecord and reloads the controls.
    retourClick();
    // The grid fills its room of the window (the window's height less the menu and the row
    // below it); a height of its own, set on activation, would shift it within that room.
    DBGrid1->setVisible(true);
}

void Tproout::FormClose()
{
    TTable* t = table();
    if (!t->Active())
        return;
    // Remembered so that the next activation returns to this record.
    terugrecord = t->RecNo();
    // Closing drops a box change that was never stored or programmed.
    t->Close();
    // Reopened at once, so the table is open again after the window closes.
    tryOpen();
}

void Tproout::DBGrid1Click()
{
    auto* model = qobject_cast<TableModel*>(DBGrid1->model());
    // Moves the table cursor to the clicked row before the controls are loaded from it.
    if (model && DBGrid1->currentIndex().isValid())
        model->moveToRow(DBGrid1->currentIndex().row());
    helplijnladenClick();
}

void Tproout::DBGrid1DblClick()
{
    if (!haveRecord())
        return;
    TTable* t = table();
    families::ModuleRecord r;
    r.versie = fieldText(t, "Versie");
    r.naam = fieldText(t, "Naammodule");
    r.adres = fieldText(t, "Adres");
    r.groep = fieldText(t, "Groep");
    // And, Or and Cyclus are taken from the boxes, not from the fields.
    r.andOn = parameter9->isChecked();
    r.orOn = parameter10->isChecked();
    r.cyclusOn = parameter12->isChecked();
    r.rubriek2 = fieldText(t, "rubriek2");
    r.rubriek3 = fieldText(t, "rubriek3");
    r.rubriek4 = fieldText(t, "rubriek4");
    // Each selection names a window, a selector control found by object name, the text to put in
    // it and the change handler to run; showFirst decides whether the window is shown before or
    // after the selection.
    for (const families::Selection& s : families::moduleSelections(r)) {
        VtlForm* w = targetWindow(s.target);
        QWidget* selector = w ? w->findChild<QWidget*>(s.selector) : nullptr;
        if (!selector)
            continue;   // that module window is not built yet
        if (s.showFirst)
            w->Show();
        selectIn(w, selector, s.text, s.changeHandler);
        if (!s.showFirst)
            w->Show();
    }
}

void Tproout::VorigelijnClick()
{
    if (!haveRecord())
        return;
    // Prior and Next move one record; the controls and, through selectGridRow, the grid's marked
    // row follow.
    table()->Prior();
    helplijnladenClick();
}

void Tproout::VolgendelijnClick()
{
    if (!haveRecord())
        return;
    table()->Next();
    helplijnladenClick();
}

void Tproout::ExpertmodeaanClick()
{
    // Shows the expert-only controls and enables every button and box whatever the family allows;
    // the next record load applies resetlijnClick and the family rules again to buttons and boxes,
    // while the expert-only controls stay visible.
    expert_ = true;
    initial->setVisible(true);
    progvlag->setVisible(true);
    opstart1->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, param_domo, prog_param15, initial, progvlag, versie,
                                                      cold_reset, toggleknop, setknop, resetknop, statusknop,
                                                      analoogknop, tijdknop, coment, create, reprog, nieuw, opstart1})
        w->setEnabled(true);
    for (int k = 1; k <= 16; ++k)
        parameter[size_t(k)]->setEnabled(true);
}

// ---- box change rules ------------------------------------------------------------------------

void Tproout::parameterClick(int k)
{
    if (!haveRecord())
        return;   // no record to write into; nothing is added
    TTable* t = table();
    const bool on = parameter[size_t(k)]->isChecked();
    const QString versie = fieldText(t, "Versie");
    // For a version "inpmod", box 9 writes nothing and no rule follows.
    if (k == 9 && versie == QLatin1String("inpmod"))
        return;
    TField f = t->FieldByName(kBoxField[size_t(k)]);
    // The field is set only when it differs, so loading a record causes no edit; the change is
    // stored when the record is posted, by a later move or by parameterTelegrams.
    if ((f.AsInteger() != 0) != on) {
        t->Edit();
        f.setAsInteger(on ? 1 : 0);
    }
    // Only And (9), Or (10) and Cyclus (12) have rules beyond the field write.
    if (k != 9 && k != 10 && k != 12)
        return;
    // Relay versions that host one logic function at a time (rows 26 to 38 of the version list).
    bool single = false;
    const Shared* m = &shared();
    // Compared with entries 26..38 of the shared version names; an empty version never matches.
    for (int i = 26; i <= 38 && !single; ++i)
        single = !versie.isEmpty() && m->versienamen[size_t(i)] == versie;
    if (!single)
        return;
    // The other two of And, Or and Cyclus: box 9 gives 10 and 12, box 10 gives 9 and 12, box 12
    // gives 9 and 10; they are disabled while the ticked one is on and enabled again when it goes
    // off.
    const int others[2] = {k == 9 ? 10 : 9, k == 12 ? 10 : 12};
    for (int o : others)
        parameter[size_t(o)]->setEnabled(!on);
}

// ---- tests and programming -------------------------------------------------------------------

void Tproout::toggleknopClick() { sendTest(bus::Toggle); }
void Tproout::SetknopClick() { sendTest(bus::Set); }
void Tproout::ResetknopClick() { sendTest(bus::Reset); }
void Tproout::statusknopClick() { sendTest(bus::Status); }
void Tproout::analoogknopClick() { sendTest(bus::Analoog); }

void Tproout::tijdknopClick()
{
    const auto t = sendTarget();
    if (!t)
        return;
    shared().MonleegClick();
    send(bus::DirectControl(5, 8, t->adres, t->groep));
}

void Tproout::versieClick()
{
    const auto t = sendTarget();
    if (!t)
        return;
    shared().MonleegClick();
    send(bus::ModuleCommand(bus::VersionRequest, t->adres, t->groep));
}

void Tproout::cold_resetClick()
{
    const auto t = sendTarget();
    if (!t)
        return;
    shared().MonleegClick();
    send(bus::ModuleCommand(bus::ColdReset, t->adres, t->groep));
}

std::optional<QByteArray> Tproout::parameterTelegrams()
{
    const auto t = sendTarget();
    if (!t)
        return std::nullopt;
    // Box k sets bit k-1: boxes 1 to 8 make byte 1, boxes 9 to 16 byte 2. With boxes 1, 3 and 9
    // ticked, byte1 = 5 and byte2 = 1.
    int byte1 = 0, byte2 = 0;
    for (int k = 1; k <= 8; ++k) {
        byte1 |= parameter[size_t(k)]->isChecked() ? 1 << (k - 1) : 0;
        byte2 |= parameter[size_t(k + 8)]->isChecked() ? 1 << (k - 1) : 0;
    }
    // The telegrams are built first, so the posting and reloading after it cannot change what is
    // sent.
    const QByteArray telegrams = bus::ParameterWrite(t->adres, t->groep, byte1, byte2);
    // The module is given these bits: the record keeps them, also when the window closes.
    TTable* tab = table();
    if (tab->state() == TTable::dsEdit || tab->state() == TTable::dsInsert)
        tab->Post();
    // Reloading applies the family rules again to the stored record.
    helplijnladenClick();
    return telegrams;
}

void Tproout::prog_param15Click()
{
    const auto telegrams = parameterTelegrams();
    if (!telegrams)
        return;
    shared().MonleegClick();
    send(*telegrams);
}

void Tproout::initialAddress(int high)
{
    const auto t = sendTarget();
    if (!t)
        return;
    shared().MonleegClick();
    send(bus::InitialAddress(t->adres, t->groep, high));
}

void Tproout::initClick()
{
    // The flag is added to the group: only the high nibble may be set, or the module would
    // take another group than its record's.
    bool ok = false;
    const int vlag = progvlag->text().trimmed().toInt(&ok);
    // Worked case: 176 (0xB0) passes; 100 fails as no multiple of 16, and 256 fails as above 240.
    if (!ok || vlag < 0 || vlag > 240 || vlag % 16 != 0) {
        ui::warning(QStringLiteral("\"%1\" is geen geldige programmeervlag: vul een veelvoud van 16 van 0 tot 240 "
                                   "in (176 voor de nieuwste modules).\nEr is niets verzonden.")
                        .arg(progvlag->text()));
        return;
    }
    initialAddress(vlag);
}

void Tproout::initialClick()
{
    // Sends the flag 0xB0, which is 176, without reading the edit field.
    initialAddress(0xB0);
}

void Tproout::comentClick()
{
    if (!haveRecord())
        return;
    // Set so that a return goes to this record.
    terugrecord = table()->RecNo();
    // The last ticked of And, Or and Cyclus decides which comment is edited.
    std::optional<Tlogic_commentaar::Function> f;
    if (parameter[9]->isChecked())
        f = Tlogic_commentaar::And;
    if (parameter[10]->isChecked())
        f = Tlogic_commentaar::Or;
    if (parameter[12]->isChecked())
        f = Tlogic_commentaar::Cyclus;
    if (!f)
        return;
    Tlogic_commentaar* w = forms().logic_commentaar;
    w->setUp(*f);
    w->Show();
}

// ---- installation status list ----------------------------------------------------------------

void Tproout::statuslijstClick()
{
    Shared* m = &shared();
    TTable* t = table();
    statusRecNo_ = 0;
    // With no table or an empty one the collection ends at once.
    if (!tryOpen() || t->IsEmpty()) {
        // Nothing to ask: the collection ends at once.
        m->checkfuncties->setChecked(false);
        m->checkmodus = 0;
        return;
    }
    // Every module that will be asked must have a valid address before the first telegram.
    DBGrid1->setVisible(false);
    // Walks all records before the first telegram; one asked record with a bad address stops the
    // list before it starts.
    for (t->First(); !t->Eof(); t->Next()) {
        if (!askedVersion(fieldText(t, "Versie")))
            continue;
        QString why;
        if (!checkRecord(t, &why)) {
            DBGrid1->setVisible(true);
            ui::warning(why + QStringLiteral("\nDe statuslijst is niet gestart."));
            return;
        }
    }
    DBGrid1->setVisible(true);

    // Mode 8 marks the status list as running; status2Click and endStatusList test for it.
    m->checkmodus = 8;
    m->StartcheckClick();
    t->First();
    TField res1 = t->FieldByName(QStringLiteral("res1"));
    // The first record's old answer is cleared (only when it is not already "0") and stays
    // unposted until the cursor moves.
    if (res1.AsString() != QLatin1String("0")) {
        t->Edit();
        res1.setAsInteger(0);
    }
    // An asked first record is asked at once; otherwise statuslijst2Click steps to the next
    // record.
    if (askedVersion(fieldText(t, "Versie"))) {
        status2Click();
        return;
    }
    statuslijst2Click();
}

void Tproout::statuslijst2Click()
{
    Shared* m = &shared();
    TTable* t = table();
    if (!t->Active() || t->IsEmpty()) {
        endStatusList();
        return;
    }
    // The list goes on from the module it asked, wherever the table was moved meanwhile.
    // When that record was deleted meanwhile, the record now in its place comes next.
    bool step = true;
    // statusRecNo_ is the record last asked; 0 means none.
    if (statusRecNo_ > 0 && t->RecNo() != statusRecNo_) {
        t->setRecNo(statusRecNo_);
        // setRecNo landing below the asked number means no record lies at or after it, so the list
        // ends.
        if (t->RecNo() < statusRecNo_) {   // it was the last one
            endStatusList();
            return;
        }
        // When it lands on another record in its place, that record is handled without stepping
        // past it.
        step = t->RecNo() == statusRecNo_;
    }
    TField res1 = t->FieldByName(QStringLiteral("res1"));
    for (;;) {
        if (step)
            t->Next();   // stores the pending answer of the previous record
        step = true;
        if (t->Eof()) {
            endStatusList();
            return;
        }
        // Each record restarts the check in mode 8 before it is asked or skipped.
        m->checkmodus = 8;
        m->StartcheckClick();
        if (askedVersion(fieldText(t, "Versie"))) {
            status2Click();
            return;
        }
        // A record that is not asked gets its answer cleared to 0, stored by the next step.
        if (res1.AsString() != QLatin1String("0")) {
            t->Edit();
            res1.setAsInteger(0);
        }
    }
}

void Tproout::status2Click()
{
    Shared* m = &shared();
    if (!haveRecord())
        return;
    TTable* t = table();
    QString why;
    const auto target = checkRecord(t, &why);
    if (!target) {
        ui::warning(why);
        // A bad address ends a running list instead of waiting for an answer that cannot come.
        if (m->checkmodus == 8)
            endStatusList();
        return;
    }
    if (m->checkmodus == 8) {
        // The list waits for this module: its answer alone counts, two seconds from now.
        statusRecNo_ = t->RecNo();
        statusAdres_ = target->adres;
        statusGroep_ = target->groep;
        // The wait ends two seconds on, wrapped within the minute: at second 59 it is second 1.
        m->wachtseconde = (clock::now().time().second() + 2) % 60;
    }
    // Outside the status list this sends one status request and remembers nothing.
    send(bus::BusTelegram::make(target->adres, bus::Status, target->groep).bytes());
}

bool Tproout::statuslijstVerwacht(int group, int address) const
{
    // With no module awaited every answer counts; otherwise only one from the asked group and
    // address.
    return statusRecNo_ == 0 || (group == statusGroep_ && address == statusAdres_);
}

void Tproout::statuslijstAntwoord(int value)
{
    TTable* t = table();
    if (!t->Active() || t->IsEmpty())
        return;
    // The answer goes to the asked record even when the cursor was moved meanwhile.
    if (statusRecNo_ > 0 && t->RecNo() != statusRecNo_) {
        t->setRecNo(statusRecNo_);
        if (t->RecNo() != statusRecNo_)
            return;   // the asked module's record was deleted meanwhile
    }
    // Written without posting; the next step of statuslijst2Click or statuslijstGestopt stores it.
    t->Edit();
    t->FieldByName(QStringLiteral("res1")).setAsInteger(value);
}

void Tproout::statuslijstGestopt()
{
    TTable* t = table();
    if (t->Active() && (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert))
        t->Post();
    statusRecNo_ = 0;
    // -1 matches no group or address a checked record can have.
    statusAdres_ = statusGroep_ = -1;
}

void Tproout::endStatusList()
{
    Shared* m = &shared();
    m->checkfuncties->setChecked(false);
    m->checkmodus = 0;
    // The last answer is stored now: closing the window would drop it.
    statuslijstGestopt();
}

// ---- entry points into other windows ---------------------------------------------------------

void Tproout::createClick()
{
    // Opens the output-kind window modally; the pop-up's "Nieuw adres aanmaken" opens it without
    // waiting.
    forms().uitgang_soort->ShowModal();
}

void Tproout::Nieuwadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void Tproout::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // The window is shown before its free-help-address mode is chosen.
    forms().uitgang_soort->vrijhulpadresClick();
}

void Tproout::reprogClick()
{
    if (!haveRecord())
        return;
    TTable* t = table();
    // The record is put in edit state before the renaming window opens with the old address,
    // group, name and version, and "outputs" as the kind it returns to.
    t->Edit();
    Treprog_output* r = forms().reprog_output;
    r->oudadres = fieldText(t, "Adres");
    r->oudgroep = fieldText(t, "Groep");
    r->oudenaam = fieldText(t, "Naammodule");
    r->oudeversie = fieldText(t, "Versie");
    r->terugsoort = QStringLiteral("outputs");
    r->ShowModal();
}

void Tproout::NieuwClick()
{
    forms().kiesuitgang->request(72, QStringLiteral("ALL"));
}

void Tproout::sorterenClick()
{
    dbClick();
}

void Tproout::dbClick()
{
    // houdvenster is ticked and the grid hidden while the sort window is open.
    houdvenster->setChecked(true);
    DBGrid1->setVisible(false);
    forms().db_sort->Show();
}

void Tproout::Verwijdereenmodule1Click()
{
    if (!haveRecord())
        return;
    TTable* t = table();
    Tverwijderadres* w = forms().verwijderadres;
    // Next then Prior reads the following record's number and comes back; when Next reaches the
    // end the cursor is not moved back. FormActivate later takes this number.
    if (!t->Eof())
        t->Next();
    w->terugrecord = QString::number(t->RecNo());
    if (!t->Eof())
        t->Prior();
    w->wisnaam = fieldText(t, "Naammodule");
    // Address and group go as integers, so a stored "03" becomes "3".
    w->wisadres = QString::number(t->FieldByName(QStringLiteral("Adres")).AsInteger());
    w->wisgroep = QString::number(t->FieldByName(QStringLiteral("Groep")).AsInteger());
    w->wisversie = fieldText(t, "Versie");
    w->Show();
}

void Tproout::Wisdemodule1Click()
{
    if (!haveRecord())
        return;
    TTable* t = table();
    const QString g = fieldText(t, "Groep"), a = fieldText(t, "Adres"), n = fieldText(t, "Naammodule");
    Twislogica* w = forms().wislogica;
    // The window is shown before its edits are filled.
    w->Show();
    w->groep->setText(g);
    w->adres->setText(a);
    w->naam->setText(n);
}

void Tproout::legelogicaClick()
{
    forms().legedomo->Show();
}

void Tproout::Zoekadres1Click()
{
    if (!haveRecord())
        return;
    TTable* t = table();
    forms().zoekadres->request(QString::number(t->FieldByName(QStringLiteral("Adres")).AsInteger()),
                               QString::number(t->FieldByName(QStringLiteral("Groep")).AsInteger()),
                               fieldText(t, "Naammodule"));
}

void Tproout::HelptitleClick()
{
    const QString map = shared().handleidingmap;
    // kSep joins the manual folder from the shared settings with the chapter's page.
    shell::open(map + kSep + QStringLiteral("hoofdstuk3") + kSep + QStringLiteral("3.2_de_database_adressen.htm"));
}

void Tproout::Help1Click()
{
    const QString map = shared().handleidingmap;
    shell::open(map + kSep + QStringLiteral("project") + kSep + QStringLiteral("de_database_adressen.htm"));
}

// ---- layout reactions and keys ---------------------------------------------------------------

// The pointer entering a box changes how it looks, never where anything lies: a control that
// moves under the pointer makes the next click miss.
void Tproout::param_domoMouseEnter()
{
    // The sky blue shows because the group fills its own background.
    QPalette p = param_domo->palette();
    p.setColor(QPalette::Window, kSkyBlue);
    param_domo->setPalette(p);
}

void Tproout::normalLayout()
{
    QPalette p = param_domo->palette();
    p.setColor(QPalette::Window, Qt::white);
    param_domo->setPalette(p);
}

void Tproout::TestknoppenMouseEnter()
{
    // The captions keep their place when hidden, so the register buttons do not move.
    for (QLabel* l : {createLabel, reprogLabel, nieuwLabel, statuslijstLabel, sorterenLabel})
        l->setVisible(false);
}

bool Tproout::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Enter over the parameter group colours it; Enter over the window, the grid or the
    // programming group restores white.
    if (type == QEvent::Enter) {
        if (watched == param_domo)
            param_domoMouseEnter();
        else if (watched == this || watched == DBGrid1 || watched == Programmeren)
            normalLayout();
        else if (watched == Testknoppen)
            TestknoppenMouseEnter();
    } else if (type == QEvent::KeyRelease && watched == DBGrid1) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        // Any other key released in the grid, such as an arrow that moved the selection, reloads
        // the record under the cursor; Return and Enter are left to keyPressEvent.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            ui::guarded([this] { DBGrid1Click(); });
    } else if (type == QEvent::MouseButtonRelease) {
        const std::pair<QLabel*, void (Tproout::*)()> captions[] = {
            {createLabel, &Tproout::createClick},          {reprogLabel, &Tproout::reprogClick},
            {nieuwLabel, &Tproout::NieuwClick},            {statuslijstLabel, &Tproout::statuslijstClick},
            {sorterenLabel, &Tproout::sorterenClick}};
        for (const auto& [label, handler] : captions) {
            if (watched == label) {
                // The release is consumed, so the label does nothing else with it.
                ui::guarded([this, h = handler] { (this->*h)(); });
                return true;
            }
        }
    }
    return VtlForm::eventFilter(watched, event);
}

void Tproout::keyPressEvent(QKeyEvent* e)
{
    // "Versie" is the default button: Enter asks the selected module's version.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && versie->isEnabled()) {
        ui::guarded([this] { versieClick(); });
        e->accept();
        return;
    }
    // Other keys, and Enter while Versie is disabled, go to the base window.
    VtlForm::keyPressEvent(e);
}

} // namespace vtl
