/*
 * Builds and drives the thermostat window: a display-module half and a sensor half, each picked by
 * module name from conf_lamp's address table, tested by bus telegrams and saved by routines chosen
 * by version. FormActivate fills the pick lists with rows whose version falls in
 * shared().versienamen 68..73 (sensors) or 78..88 (displays). Picking a name copies its address,
 * group and version, shows or hides tabs and kind panels, positions the Domo_logica or Proinp
 * table on the module's first row and calls a loading routine. The Bewaren buttons dispatch on the
 * same version ranges, and loading_ keeps the pick handlers quiet while lists are refilled or
 * cleared.
 */
#include "displays/display_mod.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "displays/asci.h"
#include "displays/charcodes.h"
#include "displays/store_util.h"
#include "displays/thermo_lines.h"
#include "inputs/proinp.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "platform/updown.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/fieldfit.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using namespace displaystore;

namespace {

// These are the object-name prefixes and tab titles of the four line pages, by page index 0..3.
const char* const kPagePrefix[4] = {"va", "vu", "ka", "ku"};
const char* const kPageTitle[4] = {"Verwarmen aan", "Verwarmen uit", "Koelen aan", "Koelen uit"};
// These tables are indexed by regime 1..5; entry 0 is a placeholder so regime numbers index them
// directly.
const char* const kRegName[6] = {"", "reg1", "reg2", "Reg3", "Reg4", "Reg5"};
const char* const kRegimeText[6] = {"", "NACHT", "DAG", "REGIME 3", "REGIME 4", "REGIME 5"};
const char* const kSetpoint[6] = {"", "16", "20", "17", "17", "17"};
// Command codes of the display tests: regime 1..5.
const int kRegimeCommand[6] = {0, 0x08, 0x09, 0x11, 0x12, 0x13};

// Lets the logic code advance and hide this window's progress bar, each step adding one to its
// value.
class BezigProgress : public logic::Progress {
public:
    explicit BezigProgress(QProgressBar* b) : b_(b) {}
    void step() override { b_->setValue(b_->value() + 1); }
    void hide() override { b_->hide(); }
private:
    QProgressBar* b_;
};

// A grid hidden for a scan and shown again as it was.
class GridHidden {
public:
    // Records whether the widget was shown before hiding it; a null widget is accepted and left
    // alone.
    explicit GridHidden(QWidget* g) : g_(g), was_(g && !g->isHidden())
    {
        if (g_)
            g_->hide();
    }
    ~GridHidden()
    {
        // A grid that was already hidden before the scan stays hidden.
        if (g_ && was_)
            g_->show();
    }
private:
    QWidget* g_;
    bool was_;
};


// The widest text of a one- and of a two-character format field.
const QStringList kOneChar{QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("@")};
// These are sample texts that fieldfit uses to size the one- and two-character format fields to
// their widest content.
const QStringList kTwoChars{QStringLiteral("WW"), QStringLiteral("MM"), QStringLiteral("@@"), QStringLiteral("\u00B0C")};

// The longest version names of the displays and sensors.
const QStringList kVersions{QStringLiteral("gi_1.208"), QStringLiteral("qa_1.180")};

} // namespace

// build() must run first, because the progress adapter wraps the bezig bar that build() creates.
Tdisplay_mod::Tdisplay_mod(QWidget* parent) : VtlForm(QStringLiteral("Thermostaat"), parent)
{
    named_ = std::make_unique<NamedControlsTarget>(this);
    build();
    progress_ = std::make_unique<BezigProgress>(bezig);
    // The window opens at the size its largest state needs (the format fields of expert mode,
    // the progress bar of a run): nothing a choice shows resizes it or moves a control.
    ensurePolished();
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

Tdisplay_mod::~Tdisplay_mod()
{
    // The pointer is cleared only while it still refers to this window's adapter, so Domo_logica
    // is not left pointing at a destroyed object.
    if (TDomo_logica* d = forms().Domo_logica; d && d->displayModBezig == progress_.get())
        d->displayModBezig = nullptr;
}

// ---- building -----------------------------------------------------------------------------------

void Tdisplay_mod::build()
{
    auto* top = new QVBoxLayout(this);
    // The menus are built before the layout takes the menu bar.
    buildMenus();
    top->setMenuBar(MainMenu1);
    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    a11y::name(bezig, QStringLiteral("Voortgang"));
    bezig->hide();
    screenfit::keepRoom(bezig);
    top->addWidget(bezig);
    auto* halves = new QHBoxLayout;
    top->addLayout(halves);
    // The four panels only mark the kind of the chosen display and sensor: they are shown and
    // hidden, and read back, as the choice changes. What the installer sees of a kind is the tabs
    // and lines the window offers for it (zoekprintChange, s_versieChange), so the panels carry
    // nothing to see or click: they sit in a holder that is never shown, where "shown" is only
    // their mark and they take no place in the window.
    kindMarks_ = new QWidget(this);
    kindMarks_->setObjectName(QStringLiteral("kindMarks"));
    kindMarks_->hide();
    auto panel = [this](const char* name) {
        auto* p = new QFrame(kindMarks_);
        p->setObjectName(QLatin1String(name));
        p->hide();
        return p;
    };
    Panel3 = panel("Panel3");
    Panel4 = panel("Panel4");
    Panel5 = panel("Panel5");
    Panel6 = panel("Panel6");
    // Both halves are built before being added, since building them creates GroupBox1 and
    // GroupBox2.
    buildDisplayHalf(this);
    buildSensorHalf(this);
    halves->addWidget(GroupBox1);
    halves->addWidget(GroupBox2);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void Tdisplay_mod::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    OLpties = MainMenu1->addMenu(QStringLiteral("OLpties"));
    // OLpties is hidden from the menu bar; the same change actions are offered in the context
    // menu.
    OLpties->menuAction()->setVisible(false);
    // Adds an action with an optional shortcut and routes its trigger through ui::guarded.
    auto act = [this](QMenu* m, const QString& text, auto fn, const QKeySequence& key = {}) {
        QAction* a = m->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [fn] { ui::guarded(fn); });
        return a;
    };
    Wijzigdisp = act(OLpties, QStringLiteral("Wijzig display nummer"), [this] { WijzigdispClick(); });
    Wijzigsens = act(OLpties, QStringLiteral("Wijzig sensor nummer"), [this] { WijzigsensClick(); });
    Afsluiten1 = act(OLpties, QStringLiteral("Afsluiten"), [this] { Afsluiten1Click(); });
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    help2 = act(Help1, QStringLiteral("Help"), [this] { help2Click(); }, QKeySequence(Qt::Key_F1));
    Expertmodeaan = act(Help1, QStringLiteral("Expertmode aan"), [this] { ExpertmodeaanClick(); });
    Expertmodeaan->setCheckable(true);
    // The check mark is set by the handler alone.
    Expertmodeaan->setChecked(false);
    // The generic connection made by act is removed so that only the handler below runs. Trace:
    // the action is unchecked, Qt checks it, the handler unchecks it again, and ExpertmodeaanClick
    // then reads false and checks it itself.
    disconnect(Expertmodeaan, &QAction::triggered, this, nullptr);
    connect(Expertmodeaan, &QAction::triggered, this, [this] {
        Expertmodeaan->setChecked(!Expertmodeaan->isChecked());   // undo Qt's own toggle
        ui::guarded([this] { ExpertmodeaanClick(); });
    });

    PopupMenu1 = new QMenu(this);
    Wijzigdisplay1 = act(PopupMenu1, QStringLiteral("Wijzig display"), [this] { WijzigdispClick(); });
    Wijzigsensor1 = act(PopupMenu1, QStringLiteral("Wijzig sensor"), [this] { WijzigsensClick(); });
    Aanmakennieuwadres1 = act(PopupMenu1, QStringLiteral("Aanmaken nieuw adres"),
                              [this] { Aanmakennieuwadres1Click(); }, QKeySequence(QStringLiteral("Ctrl+A")));
    Nieuwvrijhulpadresaanmaken1 = act(PopupMenu1, QStringLiteral("Nieuw vrij hulpadres aanmaken"),
                                      [this] { Nieuwvrijhulpadresaanmaken1Click(); });
    // The actions are also added to the window, so the ActionsContextMenu policy shows them on a
    // right-click and Ctrl+A works anywhere in the window.
    addActions(PopupMenu1->actions());

    PopupMenu2 = new QMenu(this);
    stur = act(PopupMenu2, QStringLiteral("Sturing"), [this] { pageClick(0); });
    Link1 = act(PopupMenu2, QStringLiteral("Link"), [this] { pageClick(1); });
    // Pages map onto tab indices: Sturing is 0, Link is 1, and Regime n is n + 1, matching the R
    // tabs added later.
    QAction** regimes[5] = {&r1, &r2, &r3, &r4, &r5};
    for (int n = 1; n <= 5; ++n)
        *regimes[n - 1] = act(PopupMenu2, QStringLiteral("Regime %1").arg(n), [this, n] { pageClick(n + 1); });
    Kopie = act(PopupMenu2, QStringLiteral("Kopi\u00EBren"), [this] { KopieClick(); });
    plak = act(PopupMenu2, QStringLiteral("Plakken"), [this] { plakClick(); });
    basis = act(PopupMenu2, QStringLiteral("Basiswaarden"), [this] { basisClick(); });
}

void Tdisplay_mod::buildDisplayHalf(QWidget* host)
{
    auto on = [this](QPushButton* b, auto fn) { connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); }); };
    auto button = [&](const QString& caption, const QString& name, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    auto edit = [](const QString& text, const QString& name, QWidget* parent, bool enabled = true) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(name);
        e->setEnabled(enabled);
        return e;
    };
    auto combo = [](const QString& text, const QString& name, QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        makeEditable(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setEditText(text);
        return c;
    };

    GroupBox1 = new QGroupBox(QStringLiteral("Display module"), host);
    auto* g = new QVBoxLayout(GroupBox1);
    auto* row = new QHBoxLayout;
    g->addLayout(row);
    zoekprint = combo(QStringLiteral("Zoek module(654)"), QStringLiteral("zoekprint"), GroupBox1);
    zoekprint->setToolTip(QStringLiteral("Zoek een temperatuurdisplay"));
    a11y::name(zoekprint, QStringLiteral("Zoek een temperatuurdisplay"));
    row->addWidget(zoekprint);
    // These fields are filled from conf_lamp by zoekprintChange; they cannot be edited by hand.
    d_versie = edit(QStringLiteral("d_versie"), QStringLiteral("d_versie"), GroupBox1, false);
    d_grp = edit(QStringLiteral("0"), QStringLiteral("d_grp"), GroupBox1, false);
    d_adr = edit(QStringLiteral("0"), QStringLiteral("d_adr"), GroupBox1, false);
    a11y::name(d_versie, QStringLiteral("Versie display"));
    a11y::name(d_grp, QStringLiteral("Groep display"));
    a11y::name(d_adr, QStringLiteral("Adres display"));
    for (QLineEdit* e : {d_versie, d_grp, d_adr})
        row->addWidget(e);
    fieldfit::fit(d_versie, kVersions);
    fieldfit::fitNumberExactly(d_grp, 0, 15);
    fieldfit::fitNumberExactly(d_adr, 0, 255);

    auto* boxes = new QHBoxLayout;
    g->addLayout(boxes);
    auto* test = new QGroupBox(QStringLiteral("Test de module"), GroupBox1);
    auto* tl = new QHBoxLayout(test);
    dkr = button(QStringLiteral("Koude reset"), QStringLiteral("dkr"), test);
    dver = button(QStringLiteral("Versie"), QStringLiteral("dver"), test);
    tl->addWidget(dkr);
    tl->addWidget(dver);
    // The sensor half has buttons with the same captions: a screen reader says which module.
    a11y::name(dkr, QStringLiteral("Koude reset display"));
    a11y::name(dver, QStringLiteral("Vraag de versie van de display"));
    test->setAccessibleName(QStringLiteral("Test de display"));
    // Display tests go through displayCommand, which checks the address and group first.
    on(dkr, [this] { displayCommand(bus::ColdReset); });
    on(dver, [this] { displayCommand(bus::VersionRequest); });
    auto* progBox = new QGroupBox(QStringLiteral("Programmeren"), GroupBox1);
    auto* pl = new QHBoxLayout(progBox);
    dprog = button(QStringLiteral("Bewaren"), QStringLiteral("dprog"), progBox);
    pl->addWidget(dprog);
    a11y::name(dprog, QStringLiteral("Bewaar de display"));
    progBox->setAccessibleName(QStringLiteral("Programmeer de display"));
    on(dprog, [this] { dprogClick(); });
    boxes->addWidget(test);
    boxes->addWidget(progBox);
    // These buttons and labels stay hidden; dprogClick and the pick handlers call their handlers
    // directly.
    proginp = button(QStringLiteral("proginp"), QStringLiteral("proginp"), GroupBox1);
    progdom = button(QStringLiteral("progdom"), QStringLiteral("progdom"), GroupBox1);
    progdom2 = button(QStringLiteral("progdom2"), QStringLiteral("progdom2"), GroupBox1);
    on(proginp, [this] { proginpClick(); });
    on(progdom, [this] { progdomClick(); });
    on(progdom2, [this] { progdom2Click(); });
    ladendispinp = new QLabel(QStringLiteral("ladendispinp"), GroupBox1);
    ladendispdom = new QLabel(QStringLiteral("ladendispdom"), GroupBox1);
    ladendispdom2 = new QLabel(QStringLiteral("ladendispdom2"), GroupBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{proginp, progdom, progdom2, ladendispinp, ladendispdom, ladendispdom2})
        w->hide();

    dispparam = new QTabWidget(GroupBox1);
    dispparam->setObjectName(QStringLiteral("dispparam"));
    // A right-click on the tabs opens PopupMenu2 at the click point.
    dispparam->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dispparam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(dispparam->mapToGlobal(p)); });
    g->addWidget(dispparam);

    // "Sturing"
    auto* sturing = new QWidget;
    auto* sg = new QGridLayout(sturing);
    d_instelling = button(QStringLiteral("Instelling?"), QStringLiteral("d_instelling"), sturing);
    Half_hoger = button(QStringLiteral("+ 0.5\u00B0C"), QStringLiteral("Half_hoger"), sturing);
    Een_hoger = button(QStringLiteral("+1\u00B0C"), QStringLiteral("Een_hoger"), sturing);
    Half_lager = button(QStringLiteral("-0.5\u00B0C"), QStringLiteral("Half_lager"), sturing);
    Een_lager = button(QStringLiteral("-1\u00B0C"), QStringLiteral("Een_lager"), sturing);
    d_zend = button(QStringLiteral("Forceer"), QStringLiteral("d_zend"), sturing);
    d_thermostaat = button(QStringLiteral("Thermostaat ?"), QStringLiteral("d_thermostaat"), sturing);
    d_setstart = button(QStringLiteral("Test streefwaarde"), QStringLiteral("d_setstart"), sturing);
    // These are seven test buttons with their command codes, laid out two per row in list order. i
    // / 2 and i % 2 put d_instelling at (0,0), Half_hoger at (0,1), and d_thermostaat alone at
    // (3,0).
    const QList<QPair<QPushButton*, int>> cmds{{d_instelling, 0x03}, {Half_hoger, 0x01}, {Half_lager, 0x02},
                                               {d_zend, 0x04},       {Een_hoger, 0x05},  {Een_lager, 0x06},
                                               {d_thermostaat, 0x07}};
    int i = 0;
    for (const auto& [b, code] : cmds) {
        sg->addWidget(b, i / 2, i % 2);
        ++i;
        const int c = code;
        on(b, [this, c] { displayCommand(c); });
    }
    // Row 4 holds the set-point test, and rows 5 to 7 hold the five regime buttons.
    sg->addWidget(d_setstart, 4, 0);
    d_startw = edit(QStringLiteral("20"), QStringLiteral("d_startw"), sturing);
    a11y::name(d_startw, QStringLiteral("Test streefwaarde (graden)"));
    // The spin range is 1..45 with 20 as the start, the same range that d_setstartClick checks.
    d_startwUpDown = new UpDown(d_startw, 1, 45, 20, sturing);
    fieldfit::fitNumberExactly(d_startw, 1, 45);
    sg->addWidget(d_startw, 4, 1);
    sg->addWidget(d_startwUpDown, 4, 2);
    a11y::name(d_setstart, QStringLiteral("Test streefwaarde display"));
    on(d_setstart, [this] { d_setstartClick(); });
    for (int n = 1; n <= 5; ++n) {
        str[size_t(n)] = button(QStringLiteral("Regime %1").arg(n), QStringLiteral("str%1").arg(n), sturing);
        str[size_t(n)]->setToolTip(QStringLiteral("Activeer regime %1").arg(n));
        // Regime n goes to row 5 + (n-1)/2, column (n-1)%2, so regime 5 sits at (7,0).
        sg->addWidget(str[size_t(n)], 5 + (n - 1) / 2, (n - 1) % 2);
        // Sends the same command as the "Test Regime" button on the regime's own page.
        on(str[size_t(n)], [this, n] { displayCommand(kRegimeCommand[n]); });
    }
    dispparam->addTab(sturing, QStringLiteral("Sturing"));

    // "Link"
    auto* link = new QWidget;
    auto* lg = new QGridLayout(link);
    zoeklink = combo(QStringLiteral("zoeklink"), QStringLiteral("zoeklink"), link);
    zoeklink->setToolTip(QStringLiteral("Zoek een sensor om aan deze display te linken"));
    a11y::name(zoeklink, QStringLiteral("Zoek een sensor om aan deze display te linken"));
    linkgrp = edit(QStringLiteral("0"), QStringLiteral("linkgrp"), link, false);
    linkadr = edit(QStringLiteral("0"), QStringLiteral("linkadr"), link, false);
    a11y::name(linkgrp, QStringLiteral("Groep gelinkte sensor"));
    a11y::name(linkadr, QStringLiteral("Adres gelinkte sensor"));
    // A block as created reads its link group as -176 (a stored 0 less the 176 it is kept with).
    fieldfit::fitNumberExactly(linkgrp, -176, 15);
    fieldfit::fitNumberExactly(linkadr, 0, 255);
    lg->addWidget(zoeklink, 0, 0, 1, 2);
    lg->addWidget(linkgrp, 1, 0);
    lg->addWidget(linkadr, 1, 1);
    auto* afwLabel = new QLabel(QStringLiteral("Afwijkijng display (per 0,5\u00B0C)"), link);
    afw = combo(QStringLiteral("0"), QStringLiteral("afw"), link);
    afw->setToolTip(QStringLiteral("Geef de afwijking die deze display moet tonen (-3 tot 3)"));
    a11y::buddy(afwLabel, afw);
    lg->addWidget(afwLabel, 2, 0);
    lg->addWidget(afw, 2, 1);
    dispparam->addTab(link, QStringLiteral("Link"));

    // "R1".."R5"
    const auto upTo8 = QRegularExpression(QStringLiteral(".{0,8}"));
    // One pattern is shared by the five regime-name validators, but each field gets its own
    // validator object.
    for (int n = 1; n <= 5; ++n) {
        const auto N = [n](const char* fmt) { return QString::fromLatin1(fmt).arg(n); };
        auto* page = new QWidget;
        auto* rg_ = new QGridLayout(page);
        reg[size_t(n)] = new QLabel(QStringLiteral("Regime %1").arg(n), page);
        reg[size_t(n)]->setObjectName(QString::fromLatin1(kRegName[n]));
        rg_->addWidget(reg[size_t(n)], 0, 0, 1, 4);
        // Default names come from kRegimeText, one per regime.
        rt[size_t(n)] = edit(QString::fromLatin1(kRegimeText[n]), N("rt%1"), page);
        rt[size_t(n)]->setValidator(new QRegularExpressionValidator(upTo8, rt[size_t(n)]));
        rt[size_t(n)]->setFont(QFont(QStringLiteral("Courier New")));
        rt[size_t(n)]->setToolTip(
            QStringLiteral("Geef een omschrijving. Max 8 karakters. Lege plekken opvullen met spaties."));
        a11y::name(rt[size_t(n)], QStringLiteral("Naam regime %1").arg(n));
        // The filter lets a double-click open the on-screen keyboard through eventFilter.
        rt[size_t(n)]->installEventFilter(this);
        rs[size_t(n)] = edit(QString::fromLatin1(kSetpoint[n]), N("rs%1"), page);
        // Only regimes 1 and 2 cap the set point's text at 5 characters. The spin box runs from 5
        // to 35, or to 100 for regime 2, with one decimal, and starts at kSetpoint's 16, 20 or 17.
        if (n <= 2)
            rs[size_t(n)]->setMaxLength(5);
        rs[size_t(n)]->setToolTip(QStringLiteral("Streefwaarde invullen (1-40)"));
        a11y::name(rs[size_t(n)], QStringLiteral("Streefwaarde regime %1").arg(n));
        // Set points are kept in half degrees: the field takes one decimal ("16,5").
        rsUpDown[size_t(n)] =
            new UpDown(rs[size_t(n)], 5, n == 2 ? 100 : 35, QString::fromLatin1(kSetpoint[n]).toInt(), page, 1);
        // As wide as the longest set point the field holds, half degrees included ("22,5").
        fieldfit::fitNumberExactly(rs[size_t(n)], 5, n == 2 ? 100 : 35, 1);
        rverw[size_t(n)] = new QCheckBox(QStringLiteral("Verwarmen"), page);
        rverw[size_t(n)]->setObjectName(N("r%1verw"));
        // Heating starts checked; rverwClick at the end of the loop then clears cooling and paints
        // the captions.
        rverw[size_t(n)]->setChecked(true);
        rkoel[size_t(n)] = new QCheckBox(QStringLiteral("Koelen"), page);
        rkoel[size_t(n)]->setObjectName(N("r%1koel"));
        a11y::name(rverw[size_t(n)], QStringLiteral("Verwarmen regime %1").arg(n));
        a11y::name(rkoel[size_t(n)], QStringLiteral("Koelen regime %1").arg(n));
        connect(rverw[size_t(n)], &QCheckBox::toggled, this, [this, n] { rverwClick(n); });
        connect(rkoel[size_t(n)], &QCheckBox::toggled, this, [this, n] { rkoelClick(n); });
        rg_->addWidget(rt[size_t(n)], 1, 0, 1, 2);
        rg_->addWidget(rs[size_t(n)], 1, 2);
        rg_->addWidget(rsUpDown[size_t(n)], 1, 3);
        rg_->addWidget(rverw[size_t(n)], 2, 0);
        rg_->addWidget(rkoel[size_t(n)], 2, 1);
        rlink[size_t(n)] = new QLabel(QStringLiteral("Maak de link met de sensor"), page);
        rlink[size_t(n)]->setObjectName(N("r%1link"));
        rg[size_t(n)] = edit(QStringLiteral("0"), N("rg%1"), page, false);
        ra[size_t(n)] = edit(QStringLiteral("0"), N("ra%1"), page, false);
        a11y::name(rg[size_t(n)], QStringLiteral("Groep sensor regime %1").arg(n));
        a11y::name(ra[size_t(n)], QStringLiteral("Adres sensor regime %1").arg(n));
        fieldfit::fitNumberExactly(rg[size_t(n)], -176, 15);
        fieldfit::fitNumberExactly(ra[size_t(n)], 0, 255);
        rl[size_t(n)] = combo(QStringLiteral("zoeklink"), N("rl%1"), page);
        rl[size_t(n)]->setToolTip(QStringLiteral("Link een sensor aan regime %1").arg(n));
        a11y::name(rl[size_t(n)], QStringLiteral("Sensor gelinkt aan regime %1").arg(n));
        rg_->addWidget(rlink[size_t(n)], 3, 0);
        rg_->addWidget(rl[size_t(n)], 3, 1);
        rg_->addWidget(rg[size_t(n)], 3, 2);
        rg_->addWidget(ra[size_t(n)], 3, 3);
        // One entry per format field: where to keep its label and edit, their object-name
        // patterns, its caption and its default text.
        struct F { std::array<QLabel*, 6>* label; const char* lname; const char* caption; std::array<QLineEdit*, 6>* e;
                   const char* ename; const char* text; };
        const F fmt[] = {{&dec, "dec%1", "Dec", &rdec, "r%1dec", ","},       {&setp, "setp%1", "Setp", &rsetp, "r%1setp", "I"},
                         {&aan, "aan%1", "Aan", &raan, "r%1aan", "A"},       {&uit, "uit%1", "Uit", &ruit, "r%1uit", "U"},
                         {&sch, "sch%1", "Sch", &rsch, "r%1sch", ":"},       {&info1, "info%11", "Info", &rinfo, "r%1info", "\u00B0C"},
                         {&info2, "info%12", "Info(2)", &rinfo2, "r%1info2", ""}};
        int c = 0;
        for (const F& f : fmt) {
            QLabel* l = new QLabel(QString::fromUtf8(f.caption), page);
            // "info%11" would read as placeholder 11: the regime number goes in by hand.
            l->setObjectName(QString::fromLatin1(f.lname).replace(QStringLiteral("%1"), QString::number(n)));
            QLineEdit* e = edit(QString::fromUtf8(f.text), N(f.ename), page);
            // Only the two Info fields ("r%1info" and "r%1info2") hold two characters; the others
            // hold one.
            const bool two = QString::fromLatin1(f.ename).contains(QLatin1String("info"));
            e->setMaxLength(two ? 2 : 1);
            fieldfit::fitExactly(e, two ? kTwoChars : kOneChar);
            screenfit::keepRoom(l);
            screenfit::keepRoom(e);
            a11y::buddy(l, e);
            a11y::name(e, QStringLiteral("%1 regime %2").arg(QString::fromUtf8(f.caption)).arg(n));
            (*f.label)[size_t(n)] = l;
            (*f.e)[size_t(n)] = e;
            // Labels go on row 4 and edits on row 5, one column per field.
            rg_->addWidget(l, 4, c);
            rg_->addWidget(e, 5, c);
            ++c;
        }
        r2d[size_t(n)] = new QCheckBox(QStringLiteral("2 Digits"), page);
        r2d[size_t(n)]->setObjectName(QStringLiteral("r%12d").replace(QStringLiteral("%1"), QString::number(n)));
        r4d[size_t(n)] = new QCheckBox(QStringLiteral("4 Digits"), page);
        r4d[size_t(n)]->setObjectName(QStringLiteral("r%14d").replace(QStringLiteral("%1"), QString::number(n)));
        // 4 Digits starts checked and 2 Digits does not, so showInfo2 keeps Info(2) hidden at
        // first.
        r4d[size_t(n)]->setChecked(true);
        screenfit::keepRoom(r2d[size_t(n)]);
        screenfit::keepRoom(r4d[size_t(n)]);
        a11y::name(r2d[size_t(n)], QStringLiteral("2 Digits regime %1").arg(n));
        a11y::name(r4d[size_t(n)], QStringLiteral("4 Digits regime %1").arg(n));
        rg_->addWidget(r2d[size_t(n)], 6, 0, 1, 2);
        rg_->addWidget(r4d[size_t(n)], 6, 2, 1, 2);
        activeer[size_t(n)] = button(QStringLiteral("Test Regime %1").arg(n), n == 1 ? QStringLiteral("avtiveer1") : N("activeer%1"), page);
        rg_->addWidget(activeer[size_t(n)], 7, 0, 1, 2);
        on(activeer[size_t(n)], [this, n] { displayCommand(kRegimeCommand[n]); });
        connect(r2d[size_t(n)], &QCheckBox::toggled, this, [this, n] { r2dClick(n); });
        connect(r4d[size_t(n)], &QCheckBox::toggled, this, [this, n] { r4dClick(n); });
        // Editing a regime's sensor name runs rlChange for that regime.
        connect(rl[size_t(n)], &QComboBox::editTextChanged, this, [this, n] { ui::guarded([this, n] { rlChange(n); }); });
        dispparam->addTab(page, QStringLiteral("R%1").arg(n));
        // The Sturing buttons str[n] already exist at this point, so both str[n] and reg[n] take
        // the color.
        rverwClick(n);   // captions red at start
    }
    // The format fields stay hidden until expert mode is switched on.
    setFormatVisible(false);
    // The window opens on the Link tab.
    dispparam->setCurrentIndex(1);
}

void Tdisplay_mod::buildSensorHalf(QWidget* host)
{
    auto on = [this](QPushButton* b, auto fn) { connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); }); };
    auto button = [](const QString& caption, const QString& name, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    auto edit = [](const QString& text, const QString& name, QWidget* parent, bool enabled = true) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(name);
        e->setEnabled(enabled);
        return e;
    };
    GroupBox2 = new QGroupBox(QStringLiteral("Thermostaat sensor"), host);
    auto* g = new QVBoxLayout(GroupBox2);
    auto* row = new QHBoxLayout;
    g->addLayout(row);
    zoekthermo = new QComboBox(GroupBox2);
    zoekthermo->setObjectName(QStringLiteral("zoekthermo"));
    makeEditable(zoekthermo);
    zoekthermo->setInsertPolicy(QComboBox::NoInsert);
    zoekthermo->setEditText(QStringLiteral("zoek thermostaat(653)"));
    zoekthermo->setToolTip(QStringLiteral("Zoek een temperatuursensor"));
    a11y::name(zoekthermo, QStringLiteral("Zoek een temperatuursensor"));
    row->addWidget(zoekthermo);
    s_versie = edit(QStringLiteral("s_versie"), QStringLiteral("s_versie"), GroupBox2, false);
    s_grp = edit(QStringLiteral("0"), QStringLiteral("s_grp"), GroupBox2, false);
    s_adr = edit(QStringLiteral("0"), QStringLiteral("s_adr"), GroupBox2, false);
    a11y::name(s_versie, QStringLiteral("Versie sensor"));
    a11y::name(s_grp, QStringLiteral("Groep sensor"));
    a11y::name(s_adr, QStringLiteral("Adres sensor"));
    for (QLineEdit* e : {s_versie, s_grp, s_adr})
        row->addWidget(e);
    fieldfit::fit(s_versie, kVersions);
    fieldfit::fitNumberExactly(s_grp, 0, 15);
    fieldfit::fitNumberExactly(s_adr, 0, 255);

    auto* boxes = new QHBoxLayout;
    g->addLayout(boxes);
    auto* test = new QGroupBox(QStringLiteral("Test de module"), GroupBox2);
    auto* tl = new QGridLayout(test);
    skr = button(QStringLiteral("Koude reset"), QStringLiteral("skr"), test);
    stat = button(QStringLiteral("Status"), QStringLiteral("stat"), test);
    streef = button(QStringLiteral("Test streefwaarde"), QStringLiteral("streef"), test);
    sver = button(QStringLiteral("Versie"), QStringLiteral("sver"), test);
    streef_start = edit(QStringLiteral("20"), QStringLiteral("streef_start"), test);
    a11y::name(streef_start, QStringLiteral("Test streefwaarde sensor (graden)"));
    streef_startUpDown = new UpDown(streef_start, 1, 63, 20, test);
    fieldfit::fitNumberExactly(streef_start, 1, 63);
    tl->addWidget(skr, 0, 0);
    tl->addWidget(stat, 0, 1);
    tl->addWidget(sver, 0, 2);
    tl->addWidget(streef, 1, 0);
    tl->addWidget(streef_start, 1, 1);
    tl->addWidget(streef_startUpDown, 1, 2);
    a11y::name(skr, QStringLiteral("Koude reset sensor"));
    a11y::name(sver, QStringLiteral("Vraag de versie van de sensor"));
    a11y::name(streef, QStringLiteral("Test streefwaarde sensor"));
    test->setAccessibleName(QStringLiteral("Test de sensor"));
    on(skr, [this] { skrClick(); });
    on(stat, [this] { statClick(); });
    on(streef, [this] { streefClick(); });
    on(sver, [this] { sverClick(); });
    auto* progBox = new QGroupBox(QStringLiteral("Programmeren"), GroupBox2);
    auto* pl = new QHBoxLayout(progBox);
    bewaren = button(QStringLiteral("Bewaren"), QStringLiteral("bewaren"), progBox);
    pl->addWidget(bewaren);
    a11y::name(bewaren, QStringLiteral("Bewaar de sensor"));
    progBox->setAccessibleName(QStringLiteral("Programmeer de sensor"));
    on(bewaren, [this] { bewarenClick(); });
    boxes->addWidget(test);
    boxes->addWidget(progBox);
    progsensinp1 = button(QStringLiteral("prog1"), QStringLiteral("progsensinp1"), GroupBox2);
    progsensinp = button(QStringLiteral("prog2"), QStringLiteral("progsensinp"), GroupBox2);
    progsensdom = button(QStringLiteral("progsensdom"), QStringLiteral("progsensdom"), GroupBox2);
    on(progsensinp1, [this] { progsensinp1Click(); });
    on(progsensinp, [this] { progsensinpClick(); });
    on(progsensdom, [this] { progsensdomClick(); });
    ladensensinp1 = new QLabel(QStringLiteral("ladensensinp1"), GroupBox2);
    ladensensinp = new QLabel(QStringLiteral("ladensensinp"), GroupBox2);
    ladensensdom = new QLabel(QStringLiteral("ladensensdom"), GroupBox2);
    geendatabase = new QLabel(QStringLiteral("Geen database"), GroupBox2);
    ganaaroutputs = new QLabel(QStringLiteral("Ga naar outputs"), GroupBox2);
    // These stay hidden; bewarenClick and zoekthermoChange call their handlers directly.
    for (QWidget* w : std::initializer_list<QWidget*>{progsensinp1, progsensinp, progsensdom, ladensensinp1, ladensensinp,
                                                     ladensensdom, geendatabase, ganaaroutputs})
        w->hide();

    verwarmentabs = new QTabWidget(GroupBox2);
    verwarmentabs->setObjectName(QStringLiteral("verwarmentabs"));
    g->addWidget(verwarmentabs);
    // Four pages (heating on/off, cooling on/off) of six lines each; index 0 of each line array is
    // unused.
    for (int p = 0; p < 4; ++p) {
        auto* page = new QWidget;
        auto* pg = new QGridLayout(page);
        const QString pre = QString::fromLatin1(kPagePrefix[p]);
        const QString txt = pre.left(1) + pre.mid(1) + QStringLiteral("t");
        for (int n = 1; n <= 6; ++n) {
            const QString name = QStringLiteral("%1 lijn %2").arg(QString::fromLatin1(kPageTitle[p])).arg(n);
            lgrp[size_t(p)][size_t(n)] = edit(QString(), pre + QStringLiteral("grp%1").arg(n), page);
            ladr[size_t(p)][size_t(n)] = edit(QString(), pre + QStringLiteral("adr%1").arg(n), page);
            ltxt[size_t(p)][size_t(n)] = edit(QString(), pre + QStringLiteral("t%1").arg(n), page);
            auto* f = new QComboBox(page);
            f->setObjectName(pre + QStringLiteral("f%1").arg(n));
            makeEditable(f);
            f->setInsertPolicy(QComboBox::NoInsert);
            f->addItems({QStringLiteral("Set"), QStringLiteral("Reset"), QStringLiteral("Toggle")});
            // Even pages ("aan") default to Set and odd pages ("uit") default to Reset.
            f->setEditText(p % 2 == 0 ? QStringLiteral("Set") : QStringLiteral("Reset"));
            lfct[size_t(p)][size_t(n)] = f;
            auto* act = new QCheckBox(page);
            act->setObjectName(pre + QStringLiteral("%1act").arg(n));
            lact[size_t(p)][size_t(n)] = act;
            a11y::name(lgrp[size_t(p)][size_t(n)], QStringLiteral("Groep ") + name);
            a11y::name(ladr[size_t(p)][size_t(n)], QStringLiteral("Adres ") + name);
            a11y::name(ltxt[size_t(p)][size_t(n)], QStringLiteral("Naam ") + name);
            a11y::name(f, QStringLiteral("Functie ") + name);
            a11y::name(act, QStringLiteral("Actief ") + name);
            // A double-click on a line's name asks kiesuitgang for an output through lineDblClick.
            ltxt[size_t(p)][size_t(n)]->installEventFilter(this);
            // Unchecking a line's active box clears that line.
            connect(act, &QCheckBox::toggled, this, [this, p, n] { lineActClick(p, n); });
            fieldfit::fitNumberExactly(lgrp[size_t(p)][size_t(n)], 0, 15);
            fieldfit::fitNumberExactly(ladr[size_t(p)][size_t(n)], 0, 255);
            pg->addWidget(lgrp[size_t(p)][size_t(n)], n, 0);
            pg->addWidget(ladr[size_t(p)][size_t(n)], n, 1);
            pg->addWidget(ltxt[size_t(p)][size_t(n)], n, 2);
            pg->addWidget(f, n, 3);
            pg->addWidget(act, n, 4);
        }
        verwarmentabs->addTab(page, QString::fromLatin1(kPageTitle[p]));
    }

    tempparam = new QTabWidget(host);
    tempparam->setObjectName(QStringLiteral("tempparam"));
    g->addWidget(tempparam);
    for (int k = 0; k < 2; ++k) {
        auto* page = new QWidget;
        auto* pg = new QGridLayout(page);
        auto* herh = new QComboBox(page);
        makeEditable(herh);
        herh->setInsertPolicy(QComboBox::NoInsert);
        herh->setObjectName(k == 0 ? QStringLiteral("v_herh") : QStringLiteral("k_herh"));
        herh->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200")});
        herh->setEditText(QStringLiteral("100"));
        herh->setToolTip(k == 0 ? QStringLiteral("Herhalingsfrequentie voor verwarmen (per 2,5 seconden)")
                                : QStringLiteral("Herhalingsfrequentie voor koelen (per\u00E9,5 seconden)"));
        // The delta fields start disabled; ExpertmodeaanClick enables them.
        QLineEdit* delta = edit(QStringLiteral("1"), k == 0 ? QStringLiteral("v_delta") : QStringLiteral("k_delta"), page, false);
        QLineEdit* nulp = edit(QStringLiteral("0"), k == 0 ? QStringLiteral("v_nulp") : QStringLiteral("k_nulp"), page);
        fieldfit::fitNumber(delta, 1, 255);
        fieldfit::fitNumber(nulp, -99, 99);
        auto* l1 = new QLabel(QStringLiteral("Herhalingsfrequentie"), page);
        auto* l2 = new QLabel(QStringLiteral("Delta temperatuur"), page);
        auto* l3 = new QLabel(QStringLiteral("Nulpunt"), page);
        // Both pages have these captions: a screen reader also hears the page's.
        const QString mode = k == 0 ? QStringLiteral(" verwarmen") : QStringLiteral(" koelen");
        a11y::name(herh, l1->text() + mode);
        a11y::buddy(l2, delta);
        a11y::name(delta, l2->text() + mode);
        a11y::buddy(l3, nulp);
        a11y::name(nulp, l3->text() + mode);
        pg->addWidget(l1, 0, 0);
        pg->addWidget(herh, 0, 1);
        pg->addWidget(l2, 1, 0);
        pg->addWidget(delta, 1, 1);
        pg->addWidget(l3, 2, 0);
        pg->addWidget(nulp, 2, 1);
        // For heating only the Nulpunt caption starts disabled, while its field follows
        // s_versieChange. For cooling the field starts disabled, and s_versieChange keeps it that
        // way.
        if (k == 0) {
            v_herh = herh;
            v_delta = delta;
            v_nulp = nulp;
            vNulpuntLabel = l3;
            l3->setEnabled(false);
        } else {
            k_herh = herh;
            k_delta = delta;
            k_nulp = nulp;
            nulp->setEnabled(false);
        }
        tempparam->addTab(page, k == 0 ? QStringLiteral("Verwarmen") : QStringLiteral("Koelen"));
    }
    // These are connected last, once every widget they touch exists. The two pick boxes are
    // ignored while loading_ is set; zoeklink is not.
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { if (!loading_) ui::guarded([this] { zoekprintChange(); }); });
    connect(zoeklink, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoeklinkChange(); }); });
    connect(zoekthermo, &QComboBox::editTextChanged, this, [this] { if (!loading_) ui::guarded([this] { zoekthermoChange(); }); });
    // Fires when zoekthermoChange fills in the version.
    connect(s_versie, &QLineEdit::textChanged, this, [this] { s_versieChange(); });
}

// Shows or hides all format widgets of the five regimes; showInfo2 runs afterwards because it
// reads the new state of dec.
void Tdisplay_mod::setFormatVisible(bool on)
{
    for (int n = 1; n <= 5; ++n) {
        for (QWidget* w : std::initializer_list<QWidget*>{dec[size_t(n)], setp[size_t(n)], aan[size_t(n)], uit[size_t(n)], sch[size_t(n)],
                                                          info1[size_t(n)], info2[size_t(n)], rdec[size_t(n)], rsetp[size_t(n)], raan[size_t(n)],
                                                          ruit[size_t(n)], rsch[size_t(n)], rinfo[size_t(n)], rinfo2[size_t(n)], r2d[size_t(n)],
                                                          r4d[size_t(n)]})
            w->setVisible(on);
        showInfo2(n);
    }
}

// Reads dec's own hidden flag rather than its on-screen visibility, so the result follows
// setFormatVisible even while the window is closed.
void Tdisplay_mod::showInfo2(int n)
{
    // Info(2) belongs to the 2-digit layout and is shown with the other format fields only.
    const bool on = !dec[size_t(n)]->isHidden() && r2d[size_t(n)]->isChecked();
    info2[size_t(n)]->setVisible(on);
    rinfo2[size_t(n)]->setVisible(on);
}

// Also covers the regime link widgets, which zoekprintChange enables only for versions 83 to 88.
void Tdisplay_mod::setFormatEnabled(bool on)
{
    for (int n = 1; n <= 5; ++n) {
        for (QWidget* w : std::initializer_list<QWidget*>{dec[size_t(n)], setp[size_t(n)], aan[size_t(n)], uit[size_t(n)], sch[size_t(n)],
                                                          info1[size_t(n)], info2[size_t(n)], rdec[size_t(n)], rsetp[size_t(n)], raan[size_t(n)],
                                                          ruit[size_t(n)], rsch[size_t(n)], rinfo[size_t(n)], rinfo2[size_t(n)], r2d[size_t(n)],
                                                          r4d[size_t(n)], rlink[size_t(n)], rg[size_t(n)], ra[size_t(n)], rl[size_t(n)]})
            w->setEnabled(on);
    }
}

bool Tdisplay_mod::eventFilter(QObject* o, QEvent* e)
{
    // Double-clicks on a regime name or a line name are handled here and consumed, so the field's
    // own double-click handling does not run; all other events go on to VtlForm.
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (int n = 1; n <= 5; ++n)
            if (o == rt[size_t(n)]) {
                ui::guarded([this, n] { rtDblClick(n); });
                return true;
            }
        for (int p = 0; p < 4; ++p)
            for (int n = 1; n <= 6; ++n)
                if (o == ltxt[size_t(p)][size_t(n)]) {
                    ui::guarded([this, p, n] { lineDblClick(p, n); });
                    return true;
                }
    }
    return VtlForm::eventFilter(o, e);
}

// ---- activation, selection ----------------------------------------------------------------------

bool Tdisplay_mod::versionIn(const QString& versie, int from, int to) const
{
    Shared* m = &shared();
    if (!m || versie.isEmpty())
        return false;
    // Returns true only for a non-empty version equal to a non-empty name in slots from..to. For
    // example, versionIn(v, 82, 82) tests a single slot.
    for (int i = from; i <= to; ++i)
        if (!m->versienamen[size_t(i)].isEmpty() && versie == m->versienamen[size_t(i)])
            return true;
    return false;
}

void Tdisplay_mod::FormActivate()
{
    bezig->hide();
    // Without conf_lamp, or with its table closed, the lists are emptied.
    TTable* o = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    QStringList sensors, displays;
    if (o && o->Active()) {
        // The output window's grid is hidden while the rows are read and restored afterwards.
        GridHidden hidden(forms().proout ? forms().proout->DBGrid1 : nullptr);
        const int fNaam = fieldIndex(o, "naammodule"), fVersie = fieldIndex(o, "versie");
        const int n = o->PhysicalCount();
        for (int r = 1; r <= n; ++r) {
            if (o->isDeletedRecNo(r))
                continue;
            const QString v = o->valueAtRecNo(r, fVersie).trimmed();
            // A row counts as a sensor when its version is in slots 68..73 and as a display when
            // it is in 78..88; other rows are left out.
            if (versionIn(v, 68, 73))
                sensors << o->valueAtRecNo(r, fNaam).trimmed();
            else if (versionIn(v, 78, 88))
                displays << o->valueAtRecNo(r, fNaam).trimmed();
        }
    }
    loading_ = true;
    // Only the lists change; the texts stay.
    auto refill = [](QComboBox* c, const QStringList& items) {
        const QString t = c->currentText();
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(items);
        c->setEditText(t);
    };
    refill(zoekthermo, sensors);
    refill(zoeklink, sensors);
    for (int n = 1; n <= 5; ++n)
        refill(rl[size_t(n)], sensors);
    // Deviations run from 3 down to -3 in half steps, matching the per-0.5 caption.
    refill(afw, {QStringLiteral("3"), QStringLiteral("2,5"), QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("1"),
                 QStringLiteral("0,5"), QStringLiteral("0"), QStringLiteral("-0,5"), QStringLiteral("-1"),
                 QStringLiteral("-1,5"), QStringLiteral("-2"), QStringLiteral("-2,5"), QStringLiteral("-3")});
    refill(zoekprint, displays);
    for (int p = 0; p < 4; ++p)
        for (int n = 1; n <= 6; ++n)
            refill(lfct[size_t(p)][size_t(n)], {QStringLiteral("Set"), QStringLiteral("Reset"), QStringLiteral("Toggle")});
    refill(v_herh, {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200")});
    refill(k_herh, {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200")});
    loading_ = false;
}

void Tdisplay_mod::FormClose()
{
    Forms& f = forms();
    // Another window's pending edit on these tables is stored before they are reopened.
    for (TTable* t : {f.Proinp ? f.Proinp->Table1 : nullptr, f.Domo_logica ? f.Domo_logica->Table1 : nullptr})
        if (t && t->Active() && (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert))
            t->Post();
    // Clearing with loading_ set empties the pick boxes without a load, and the cleared loaded
    // markers make the next pick load again.
    loading_ = true;
    zoekprint->clear();
    zoekprint->setEditText(QString());
    zoekthermo->clear();
    zoekthermo->setEditText(QString());
    loading_ = false;
    dispLoaded_.clear();
    sensLoaded_.clear();
    // Both tables are closed and reopened after their pending edits were posted above.
    for (TTable* t : {f.Proinp ? f.Proinp->Table1 : nullptr, f.Domo_logica ? f.Domo_logica->Table1 : nullptr})
        if (t && t->Active()) {
            t->Close();
            t->Open();
        }
}

// Returns the first live record (counted from 1) whose trimmed Naammodule equals naam. It returns
// 0 for an inactive table, an empty name, a missing field or no match.
int Tdisplay_mod::firstByName(TTable* t, const QString& naam)
{
    if (!t || !t->Active() || naam.isEmpty())
        return 0;
    const int f = fieldIndex(t, "Naammodule");
    if (f < 0)
        return 0;
    const int n = t->PhysicalCount();
    for (int r = 1; r <= n; ++r)
        if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, f).trimmed() == naam)
            return r;
    return 0;
}

void Tdisplay_mod::zoekprintChange()
{
    // An empty text, as FormClose leaves it, loads nothing.
    const QString naam = zoekprint->currentText();
    if (naam.isEmpty())
        return;
    Forms& f = forms();
    TTable* o = f.conf_lamp->Table1;
    bool matched = false;
    if (o->Active()) {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        const int fNaam = fieldIndex(o, "naammodule"), fA = fieldIndex(o, "adres"), fG = fieldIndex(o, "groep"),
                  fV = fieldIndex(o, "versie");
        const int n = o->PhysicalCount();
        int last = 0;
        // Every matching row overwrites last, so the last row with the name supplies the address,
        // group and version.
        for (int r = 1; r <= n; ++r)
            if (!o->isDeletedRecNo(r) && o->valueAtRecNo(r, fNaam).trimmed() == naam)
                last = r;
        if (last) {
            matched = true;
            d_adr->setText(o->valueAtRecNo(last, fA).trimmed());
            d_grp->setText(o->valueAtRecNo(last, fG).trimmed());
            d_versie->setText(o->valueAtRecNo(last, fV).trimmed());
        }
    }
    // These values are kept for ganaaroutputsClick, which looks the module up again by all three.
    dispadres = d_adr->text();
    dispgroep = d_grp->text();
    dispnaam = naam;
    // dispLoaded_ is cleared on every pick and set again only when a table row is found.
    dispLoaded_.clear();
    // A text that names no display (typing letter by letter) loads nothing and asks nothing.
    if (!matched || !versionIn(d_versie->text(), 78, 88))
        return;
    const QString v = d_versie->text();
    // Versions 82 to 88 are programmed from the Domo_logica table, with 83 to 88 also enabling the
    // format fields. Other display versions go on below to the Proinp table.
    if (versionIn(v, 82, 82) || versionIn(v, 83, 88)) {
        const bool format = versionIn(v, 83, 88);
        Panel3->hide();
        // Every tab after Sturing is shown again, undoing an earlier pick that hid the regime
        // tabs.
        for (int i = 1; i < dispparam->count(); ++i)
            dispparam->setTabVisible(i, true);
        setFormatEnabled(format);
        TTable* t = f.Domo_logica->Table1;
        int first = 0;
        {
            GridHidden hidden(f.Domo_logica->domodata);
            first = firstByName(t, naam);
        }
        // No row of this module in the table means geendatabaseClick explains the gap and offers
        // the address window.
        if (!first) {
            geendatabaseClick();
            return;
        }
        t->setRecNo(first);
        // The logic window's grid shows the display's lines from the first one on.
        GridCursor::showFollowing(f.Domo_logica->domodata, 16);
        // The display is marked as loaded only once its table row is found.
        dispLoaded_ = naam;
        if (format)
            ladendispdom2Click();
        else
            ladendispdomClick();
        return;
    }
    // gi_1.201-204: only "Sturing" and "Link" matter; the regime tabs are covered. The link
    // page stays reachable: its sensor and deviation are what "Bewaren" stores.
    Panel3->show();
    // Tabs from index 2 on, R1 to R5, are hidden.
    for (int i = 2; i < dispparam->count(); ++i)
        dispparam->setTabVisible(i, false);
    TTable* t = f.Proinp->Table1;
    const int first = firstByName(t, naam);
    if (!first) {
        geendatabaseClick();
        return;
    }
    t->setRecNo(first);
    // The push-button window's grid shows the display's lines from the first one on.
    GridCursor::showFollowing(f.Proinp->dbgrid1, 18);
    dispLoaded_ = naam;
    ladendispinpClick();
}

void Tdisplay_mod::zoeklinkChange()
{
    const QString naam = zoeklink->currentText();
    TTable* o = forms().conf_lamp->Table1;
    if (o->Active()) {
        GridHidden hidden(forms().proout ? forms().proout->DBGrid1 : nullptr);
        const int fNaam = fieldIndex(o, "naammodule");
        const int n = o->PhysicalCount();
        // Each matching row overwrites the link fields, so the last one wins; with no match they
        // keep their previous values.
        for (int r = 1; r <= n; ++r)
            if (!o->isDeletedRecNo(r) && o->valueAtRecNo(r, fNaam).trimmed() == naam) {
                linkadr->setText(at(o, r, "adres"));
                linkgrp->setText(at(o, r, "groep"));
            }
    }
    // For displays with format fields (83..88) the picked sensor is copied to all five regimes,
    // which runs rlChange for each through its edit-text signal.
    if (versionIn(d_versie->text(), 83, 88))
        for (int n = 1; n <= 5; ++n) {
            rl[size_t(n)]->setEditText(naam);
            ra[size_t(n)]->setText(linkadr->text());
            rg[size_t(n)]->setText(linkgrp->text());
        }
}

void Tdisplay_mod::zoekthermoChange()
{
    // An empty text, as FormClose leaves it, loads nothing.
    const QString naam = zoekthermo->currentText();
    if (naam.isEmpty())
        return;
    TTable* o = forms().conf_lamp->Table1;
    bool matched = false;
    if (o->Active()) {
        GridHidden hidden(forms().proout ? forms().proout->DBGrid1 : nullptr);
        const int fNaam = fieldIndex(o, "naammodule");
        const int n = o->PhysicalCount();
        int last = 0;
        for (int r = 1; r <= n; ++r)
            if (!o->isDeletedRecNo(r) && o->valueAtRecNo(r, fNaam).trimmed() == naam)
                last = r;
        if (last) {
            matched = true;
            s_adr->setText(at(o, last, "adres"));
            s_grp->setText(at(o, last, "groep"));
            s_versie->setText(at(o, last, "versie"));
        }
    }
    sensLoaded_.clear();
    // A text that names no sensor loads nothing and asks nothing.
    if (!matched)
        return;
    // Sensor versions 68-69, 70 and 71-73 each have their own loader; the same ranges choose the
    // save routine in bewarenClick.
    const QString v = s_versie->text();
    if (versionIn(v, 68, 69))
        ladensensinp1Click();
    else if (versionIn(v, 70, 70))
        ladensensinpClick();
    else if (versionIn(v, 71, 73))
        ladensensdomClick();
}

void Tdisplay_mod::s_versieChange()
{
    const QString v = s_versie->text();
    // Version 68 shows Panel4 and keeps only the first heating/cooling page.
    Panel4->setVisible(versionIn(v, 68, 68));
    for (int i = 1; i < verwarmentabs->count(); ++i)
        verwarmentabs->setTabVisible(i, !versionIn(v, 68, 68));
    // Versions 68-69 show Panel5 and Panel6 and versions 70-73 hide them; other versions leave
    // both as they were.
    if (versionIn(v, 68, 69)) {
        Panel5->setVisible(true);
        Panel6->setVisible(true);
    } else if (versionIn(v, 70, 73)) {
        Panel5->setVisible(false);
        Panel6->setVisible(false);
    }
    const bool lines = Panel6->isHidden();
    for (int p = 0; p < 4; ++p)
        for (int n = 2; n <= 6; ++n)
            for (QWidget* w : std::initializer_list<QWidget*>{lgrp[size_t(p)][size_t(n)], ladr[size_t(p)][size_t(n)],
                                                             ltxt[size_t(p)][size_t(n)], lfct[size_t(p)][size_t(n)], lact[size_t(p)][size_t(n)]})
                w->setEnabled(lines);
    // The heating zero point is editable only with Panel5 hidden; the cooling one is always
    // disabled here.
    v_nulp->setEnabled(Panel5->isHidden());
    k_nulp->setEnabled(false);
}

// ---- save dispatch, expert mode, regimes, address lines ------------------------------------------

void Tdisplay_mod::prepareProgress()
{
    // The bar runs from 0 to 200 and starts at 0, shown before a save routine is called.
    bezig->setMinimum(0);
    bezig->setMaximum(200);
    bezig->setValue(0);
    bezig->show();
}

void Tdisplay_mod::dprogClick()
{
    shared().MonleegClick();
    // Only the first eight characters are compared, so a version with extra text after "gi_1.20x"
    // still matches.
    const QString v = d_versie->text().left(8);
    if (v == QLatin1String("gi_1.201") || v == QLatin1String("gi_1.202") || v == QLatin1String("gi_1.203") ||
        v == QLatin1String("gi_1.204")) {
        prepareProgress();
        proginpClick();
    }
    // Outside expert mode basisClick runs for every version, after the proginp save and before the
    // progdom saves.
    if (!expertMode())
        basisClick();
    if (v == QLatin1String("gi_1.205")) {
        prepareProgress();
        progdomClick();
    }
    if (v == QLatin1String("gi_1.206") || v == QLatin1String("gi_1.207") || v == QLatin1String("gi_1.208")) {
        prepareProgress();
        progdom2Click();
    }
}

void Tdisplay_mod::bewarenClick()
{
    shared().MonleegClick();
    const QString v = s_versie->text();
    // Other versions save nothing, and the progress bar is not shown for them.
    if (versionIn(v, 68, 69)) {
        prepareProgress();
        progsensinp1Click();
    } else if (versionIn(v, 70, 70)) {
        prepareProgress();
        progsensinpClick();
    } else if (versionIn(v, 71, 73)) {
        prepareProgress();
        progsensdomClick();
    }
}

bool Tdisplay_mod::expertMode() const
{
    return Expertmodeaan->isChecked();
}

void Tdisplay_mod::ExpertmodeaanClick()
{
    // The triggered connection has put the check back to its state before the click, so on is the
    // new state: an unchecked item turns on.
    const bool on = !Expertmodeaan->isChecked();
    setFormatVisible(on);
    // The delta fields are editable only in expert mode.
    v_delta->setEnabled(on);
    k_delta->setEnabled(on);
    Expertmodeaan->setChecked(on);
}

void Tdisplay_mod::rverwClick(int n)
{
    const bool v = rverw[size_t(n)]->isChecked();
    // Heating and cooling exclude each other. Checking heating unchecks cooling and paints red.
    // Unchecking heating checks cooling, whose toggled signal runs rkoelClick; that finds heating
    // already off and paints blue.
    if (v) {
        rkoel[size_t(n)]->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{str[size_t(n)], reg[size_t(n)]})
            if (w)
                w->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        rkoel[size_t(n)]->setChecked(true);
    }
}

void Tdisplay_mod::rkoelClick(int n)
{
    const bool k = rkoel[size_t(n)]->isChecked();
    if (k) {
        rverw[size_t(n)]->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{str[size_t(n)], reg[size_t(n)]})
            if (w)
                w->setStyleSheet(QStringLiteral("color: blue;"));
    } else {
        rverw[size_t(n)]->setChecked(true);
    }
}

void Tdisplay_mod::lineDblClick(int page, int line)
{
    forms().kiesuitgang->request(15 + 6 * page + line - 1, QStringLiteral("REL"));
}

void Tdisplay_mod::lineActClick(int page, int line)
{
    // Only unchecking acts: the line's group, address, function and name are then cleared.
    if (lact[size_t(page)][size_t(line)]->isChecked())
        return;
    lgrp[size_t(page)][size_t(line)]->clear();
    ladr[size_t(page)][size_t(line)]->clear();
    lfct[size_t(page)][size_t(line)]->setEditText(QString());
    ltxt[size_t(page)][size_t(line)]->clear();
}

void Tdisplay_mod::pageClick(int page)
{
    // Index 0 is Sturing, 1 is Link, and 2 to 6 are regimes 1 to 5.
    dispparam->setCurrentIndex(page);
}

void Tdisplay_mod::Afsluiten1Click()
{
    Close();
}

void Tdisplay_mod::help2Click()
{
    // The path is the manual folder from shared() followed by a fixed chapter page.
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk7\\7.1_algemeen.htm"));
}

void Tdisplay_mod::Aanmakennieuwadres1Click()
{
    forms().uitgang_soort->Show();
}

void Tdisplay_mod::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // Opens the output-kind window and starts its free helper-address creation.
    forms().uitgang_soort->vrijhulpadresClick();
}

// ---- tests ----------------------------------------------------------------------------------------

std::optional<std::pair<int, int>> Tdisplay_mod::displayTarget()
{
    // Returns (address, group). The address is checked first, so with both wrong only the address
    // warning appears.
    const auto a = wholeIn(d_adr->text(), 0, 255);
    const auto g = wholeIn(d_grp->text(), 0, 15);
    if (!a) {
        ui::warning(wholeMessage(QStringLiteral("Adres display"), d_adr->text(), 0, 255), ui::Ok);
        return std::nullopt;
    }
    if (!g) {
        ui::warning(wholeMessage(QStringLiteral("Groep display"), d_grp->text(), 0, 15), ui::Ok);
        return std::nullopt;
    }
    return std::pair{*a, *g};
}

std::optional<std::pair<int, int>> Tdisplay_mod::sensorTarget()
{
    const auto a = wholeIn(s_adr->text(), 0, 255);
    const auto g = wholeIn(s_grp->text(), 0, 15);
    if (!a) {
        ui::warning(wholeMessage(QStringLiteral("Adres sensor"), s_adr->text(), 0, 255), ui::Ok);
        return std::nullopt;
    }
    if (!g) {
        ui::warning(wholeMessage(QStringLiteral("Groep sensor"), s_grp->text(), 0, 15), ui::Ok);
        return std::nullopt;
    }
    return std::pair{*a, *g};
}

bool Tdisplay_mod::sendChecked(const QList<QByteArray>& telegrams)
{
    QList<QByteArray> two;
    // Each telegram is sent as two-byte pieces: a 4-byte telegram goes out as bytes 0-1 and 2-3.
    for (const QByteArray& t : telegrams)
        for (int i = 0; i + 1 < t.size(); i += 2)
            two.append(t.mid(i, 2));
    return logic::ProgrammingRun::sendTelegrams(two, true);
}

void Tdisplay_mod::displayCommand(int code)
{
    const auto t = displayTarget();
    // Nothing is sent when the address or group is invalid; the warning has already been shown.
    if (!t)
        return;
    sendChecked({bus::ModuleCommand(code, t->first, t->second)});
}

void Tdisplay_mod::d_setstartClick()
{
    // The set point is checked before the target, so a bad set point warns even when the address
    // is also wrong.
    const auto v = wholeIn(d_startw->text(), 1, 45);
    if (!v) {
        ui::warning(wholeMessage(QStringLiteral("Test streefwaarde"), d_startw->text(), 1, 45), ui::Ok);
        return;
    }
    const auto t = displayTarget();
    if (!t)
        return;
    // Degrees are sent as half degrees: 20 goes out as 40, and the maximum of 45 as 90. The
    // command 0x0C follows in the same checked run.
    sendChecked({bus::BusTelegram::raw(uint8_t(2 * *v), 0x70).bytes(), bus::ModuleCommand(0x0C, t->first, t->second)});
}

void Tdisplay_mod::skrClick()
{
    if (const auto t = sensorTarget())
        sendChecked({bus::ModuleCommand(bus::ColdReset, t->first, t->second)});
}

void Tdisplay_mod::sverClick()
{
    if (const auto t = sensorTarget())
        sendChecked({bus::ModuleCommand(bus::VersionRequest, t->first, t->second)});
}

void Tdisplay_mod::statClick()
{
    if (const auto t = sensorTarget())
        sendChecked({bus::BusTelegram::make(t->first, bus::Status, t->second).bytes()});
}

void Tdisplay_mod::streefClick()
{
    const auto v = wholeIn(streef_start->text(), 1, 63);
    if (!v) {
        ui::warning(wholeMessage(QStringLiteral("Test streefwaarde sensor"), streef_start->text(), 1, 63), ui::Ok);
        return;
    }
    const auto t = sensorTarget();
    if (!t)
        return;
    // The sensor value is doubled in the same way: 63 becomes 126, which still fits a byte.
    sendChecked({bus::BusTelegram::raw(uint8_t(2 * *v), 0xE0).bytes(),
                 bus::BusTelegram::make(t->first, bus::Techniek, t->second).bytes()});
}

// ---- "Geen database", "Ga naar outputs", regime text, re-address -----------------------------------

void Tdisplay_mod::geendatabaseClick()
{
    // The message lines are separated by carriage returns.
    const QString text = QStringLiteral("De database is niet voorzien om deze module te programmeren\r"
                                        "Ga naar de database adressen, selecteer het adres van deze module\r"
                                        "en klik, onderaan, op de knop in het vak functieprogrammering.");
    // Yes goes to the address window and No shows the question again; closing, or any other
    // answer, ends without action.
    for (;;) {
        const int answer = ui::warning(text, ui::Yes | ui::No | ui::Closed);
        if (answer == ui::Yes) {
            ganaaroutputsClick();
            return;
        }
        if (answer != ui::No)
            return;
    }
}

void Tdisplay_mod::ganaaroutputsClick()
{
    Forms& f = forms();
    TTable* o = f.conf_lamp->Table1;
    int found = 0;
    if (o->Active()) {
        const int n = o->PhysicalCount();
        // The first live row matching the name, group and address kept by zoekprintChange wins,
        // and the loop stops there.
        for (int r = 1; r <= n && !found; ++r)
            if (!o->isDeletedRecNo(r) && at(o, r, "Naammodule") == dispnaam && at(o, r, "Groep") == dispgroep &&
                at(o, r, "Adres") == dispadres)
                found = r;
    }
    if (!found) {
        ui::warning(QStringLiteral("De module %1 (groep %2, adres %3) staat niet in de database adressen.")
                        .arg(dispnaam, dispgroep, dispadres),
                    ui::Ok);
        return;
    }
    // The window is shown first. Its grid is then hidden for the move and shown again when this
    // method ends, after helplijnladenClick.
    f.proout->Show();
    GridHidden hidden(f.proout->DBGrid1);
    o->setRecNo(found);
    // The row shows with the ten rows after it.
    GridCursor::showFollowing(f.proout->DBGrid1, 10);
    f.proout->helplijnladenClick();
}

void Tdisplay_mod::rtDblClick(int n)
{
    // Regime n's current text goes to the keyboard window, whose Zend writes the padded text back
    // into rt[n].
    forms().asci->regimeTextRequest(n, rt[size_t(n)]->text());
}


// ---- PickerTarget -----------------------------------------------------------------------------------

bool Tdisplay_mod::hasControl(const QString& name) const { return named_->hasControl(name); }
// Named-control access is delegated to the NamedControlsTarget built in the constructor.
void Tdisplay_mod::setText(const QString& name, const QString& text) { named_->setText(name, text); }
QString Tdisplay_mod::text(const QString& name) const { return named_->text(name); }
void Tdisplay_mod::setChecked(const QString& name, bool on) { named_->setChecked(name, on); }
QVariant Tdisplay_mod::value(const QString& name) const { return named_->value(name); }
// The window reports the chosen sensor name as what it shows.
QString Tdisplay_mod::shows() const { return zoekthermo->currentText(); }

} // namespace vtl
