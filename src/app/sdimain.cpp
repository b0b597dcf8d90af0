/*
 * Builds and runs the program's main window. Hidden edits and a checkbox are published through the
 * shared state for other windows to use. The window also holds quick and favourite buttons, a
 * name-to-code converter, a start menu of black panels that open on mouse-over, and the menu bar.
 * FormCreate reads the program's ini file. Each activation reloads the version and character
 * tables, and the first one opens the saved project or starts a new one. An application-wide event
 * filter closes the start menu when the mouse moves over the client area, keeps open panels inside
 * it, and copies tooltips to the hint line. Closing goes through requestClose, which runs the
 * close steps once and signals the end of the program.
 */
#include "app/sdimain.h"
#include "app/sdimain_bus.h"

#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "app/config.h"
#include "core/forms.h"
#include "core/activationorder.h"
#include "app/allforms.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/menu1.h"
#include "app/migratie.h"
#include "app/testadaptor.h"
#include "modules/versie_ref.h"
#include "audio/display_muziek.h"
#include "displays/asci.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/qor.h"
#include "platform/a11y.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/touch_screen_knop.h"
#include "dbf/table.h"
#include "platform/combo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace vtl {

namespace {

// A label of the start menu: a click and a mouse-over handler.
class MenuLabel : public QLabel {
public:
    MenuLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    // Empty for the labels that only open a sub-panel; a press on such a label does nothing.
    std::function<void()> onClick;
    std::function<void()> onHover;

protected:
    // The base handler runs first, then the click action through ui::guarded like every other
    // handler here.
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        if (onClick)
            ui::guarded(onClick);
    }
    // Fires when the mouse enters the label. This is how the start menu opens its sub-panels
    // without a click.
    void enterEvent(QEnterEvent* e) override
    {
        QLabel::enterEvent(e);
        if (onHover)
            ui::guarded(onHover);
    }
};

// The button is the connection's context, so the connection ends with the button; the action is
// held by value in the lambda.
template <typename F>
void onClick(QAbstractButton* b, F f)
{
    QObject::connect(b, &QAbstractButton::clicked, b, [f] { ui::guarded(f); });
}

template <typename F>
void onTrigger(QAction* a, F f)
{
    // Same wiring as onClick, for menu actions.
    QObject::connect(a, &QAction::triggered, a, [f] { ui::guarded(f); });
}

// Only the WindowText colour of this label's own palette changes; other labels keep theirs.
void paintLabel(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

// Opens a page of the program or its manual in the installer's browser; when it is not there
// or nothing can show it, the installer is told so instead of nothing happening.
void openPage(const QString& page, shell::Show show)
{
    // A false result from shell::open becomes a warning that shows the page's path with native
    // separators.
    if (!shell::open(page, show))
        ui::warning(QStringLiteral("De pagina %1 kan niet geopend worden: het bestand ontbreekt of er is geen "
                                   "programma om het te tonen.")
                        .arg(toNative(page)),
                    ui::Ok);
}

} // namespace

void Tmainform::setProgramFolderOverride(const QString& folder)
{
    // An empty folder clears the override. Any other folder gets a trailing separator, so a file
    // name can be appended directly, as FormCreate does with "vtl.ini".
    setProgramFolder(folder.isEmpty() ? QString() : withTrailingSep(folder));
}

QString Tmainform::programFolderPath()
{
    return programFolder();
}

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Configuratie"));
    // The state assignments below read the pointers that buildControls creates, so it must run
    // first. FormCreate runs last because it fills the functie combo.
    buildControls();
    // The controls other windows use are reached through the shared state.
    state.mainWindow = this;
    state.checkfuncties = checkfuncties;
    state.chkf = {chkf1, chkf2, chkf3, chkf4};
    state.chkg = {chkg1, chkg2, chkg3, chkg4};
    state.chka = {chka1, chka2, chka3, chka4};
    state.functie = functie;
    state.functieref = functieref;
    buildMenus();
    FormCreate();
}

Tmainform::~Tmainform()
{
    // Clearing only when this window is the registered one keeps another main window's entries
    // intact.
    if (state.mainWindow == this) {
        state.mainWindow = nullptr;
        state.checkfuncties = nullptr;
        state.chkf = {};
        state.chkg = {};
        state.chka = {};
        state.functie = nullptr;
        state.functieref = nullptr;
    }
    // The filter is removed only if FormActivate installed it.
    if (hintsInstalled_ && qApp)
        qApp->removeEventFilter(this);
}

void Tmainform::buildControls()
{
    auto* central = new QWidget(this);
    // Mouse tracking makes MouseMove arrive without a pressed button, so eventFilter can close the
    // start menu on any movement over the client area.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);
    resize(1000, 700);

    // Hidden controls that other windows use.
    auto hiddenEdit = [central](const QString& name) {
        // Each hidden edit starts with its own name as text; chkf1 starts with "chkf1".
        auto* e = new QLineEdit(name, central);
        e->setObjectName(name);
        e->hide();
        return e;
    };
    chkf1 = hiddenEdit(QStringLiteral("chkf1"));
    chkf2 = hiddenEdit(QStringLiteral("chkf2"));
    chkf3 = hiddenEdit(QStringLiteral("chkf3"));
    chkf4 = hiddenEdit(QStringLiteral("chkf4"));
    chkg1 = hiddenEdit(QStringLiteral("chkg1"));
    chkg2 = hiddenEdit(QStringLiteral("chkg2"));
    chkg3 = hiddenEdit(QStringLiteral("chkg3"));
    chkg4 = hiddenEdit(QStringLiteral("chkg4"));
    chka1 = hiddenEdit(QStringLiteral("chka1"));
    chka2 = hiddenEdit(QStringLiteral("chka2"));
    chka3 = hiddenEdit(QStringLiteral("chka3"));
    chka4 = hiddenEdit(QStringLiteral("chka4"));
    checkfuncties = new QCheckBox(QStringLiteral("checkfuncties"), central);
    checkfuncties->setChecked(false);
    checkfuncties->hide();
    startcheck = new QPushButton(QStringLiteral("startcheck"), central);
    startcheck->hide();
    Monleeg = new QPushButton(QStringLiteral("Monleeg"), central);
    Monleeg->hide();
    DBladen = new QPushButton(QStringLiteral("DB Laden"), central);
    DBladen->hide();
    DBsluiten = new QPushButton(QStringLiteral("DBsluiten"), central);
    DBsluiten->hide();
    Button8 = new QPushButton(QStringLiteral("Button8"), central);
    Button8->hide();

    // The function-name converter (visible).
    functie = new QComboBox(central);
    functie->setObjectName(QStringLiteral("functie"));
    // The converter's combo takes typed text as well as the fixed function names that FormCreate
    // adds.
    makeEditable(functie);
    a11y::name(functie, QStringLiteral("Functienaam"));
    // The code field starts at "0".
    functieref = new QLineEdit(QStringLiteral("0"), central);
    functieref->setObjectName(QStringLiteral("functieref"));
    a11y::name(functieref, QStringLiteral("Functiecode"));

    // The hint line.
    GroupBox5 = new QGroupBox(central);
    Hinttext = new QLabel(QStringLiteral("Startscherm"), GroupBox5);
    auto* hintLay = new QHBoxLayout(GroupBox5);
    hintLay->addWidget(Hinttext);

    // "Favorieten"
    GroupBox12 = new QGroupBox(QStringLiteral("Favorieten"), central);
    Image14 = new QToolButton(GroupBox12);
    Image14->setText(QStringLiteral("Zoek"));
    Image14->setToolTip(QStringLiteral("Zoek een adres in alle databases."));
    Button9 = new QPushButton(QStringLiteral("Uitgangen database"), GroupBox12);
    Button10 = new QPushButton(QStringLiteral("Ingangen database"), GroupBox12);
    Button11 = new QPushButton(QStringLiteral("Logische database"), GroupBox12);
    Button12 = new QPushButton(QStringLiteral("Vantrel QOR"), GroupBox12);
    Button12->setToolTip(QStringLiteral("Vantrel ingangsmodules openen"));
    Button18 = new QPushButton(QStringLiteral("Vantrel QYD"), GroupBox12);
    Button18->setToolTip(QStringLiteral("Vantrel ingangsmodules openen"));
    auto* favLay = new QVBoxLayout(GroupBox12);
    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(Image14), static_cast<QWidget*>(Button9),
                       static_cast<QWidget*>(Button10), static_cast<QWidget*>(Button11),
                       static_cast<QWidget*>(Button12), static_cast<QWidget*>(Button18)})
        favLay->addWidget(w);

    // "Sneltoetsen"
    GroupBox6 = new QGroupBox(QStringLiteral("Sneltoetsen"), central);
    // Makes a toolbar-style button in the "Sneltoetsen" box with a caption and a tooltip; the
    // tooltip also appears on the hint line.
    auto quick = [this](const QString& text, const QString& hint) {
        auto* b = new QToolButton(GroupBox6);
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    Image5 = quick(QStringLiteral("Help"), QStringLiteral("Open de inhoudstabel van de handleiding"));
    staanmaak = quick(QStringLiteral("Nieuw"), QStringLiteral("Nieuw module/adres aanmaken"));
    Image2 = quick(QStringLiteral("Nieuw in software"),
                   QStringLiteral("Overzicht van de vernieuwingen in de software"));
    Image3 = quick(QStringLiteral("Verwijderen"),
                   QStringLiteral("Een module of adres verwijderen uit de databases"));
    Image4 = quick(QStringLiteral("Wissen"),
                   QStringLiteral("Een module wissen (Terug naar fabrieksinstellingen)"));
    Image6 = quick(QStringLiteral("Configuratie"), QStringLiteral("Configuratiescherm openen"));
    Image7 = quick(QStringLiteral("Opslaan"), QStringLiteral("Project opslaan"));
    Image8 = quick(QStringLiteral("Versies"),
                   QStringLiteral("Overzicht van de hardware modules en hun versies."));
    auto* quickLay = new QHBoxLayout(GroupBox6);
    for (QToolButton* b : {Image5, staanmaak, Image2, Image3, Image4, Image6, Image7, Image8})
        quickLay->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox6, 1);
    auto* conv = new QHBoxLayout;
    conv->addWidget(functie);
    conv->addWidget(functieref);
    auto* mainLay = new QVBoxLayout(central);
    mainLay->addLayout(top);
    auto* mid = new QHBoxLayout;
    // The stretch pushes the favourites box to the right edge.
    mid->addStretch(1);
    mid->addWidget(GroupBox12);
    mainLay->addLayout(mid, 1);
    mainLay->addLayout(conv);
    mainLay->addWidget(GroupBox5);

    // The start-menu panels are children of central but stay outside its layout, so they can be
    // moved freely over the other controls.
    buildStartMenu(central);

    // Timers.
    Timer1 = new QTimer(this);
    // The one-second timer runs sturing on each tick. Neither timer starts here.
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(40);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { sturing(); }); });
    // The registry starts the timers once every window exists: a message box shown while the
    // windows are created runs its own event loop, and a tick must not reach a half-built window.

    // Handlers.
    onClick(startcheck, [this] { StartcheckClick(); });
    onClick(Monleeg, [this] { MonleegClick(); });
    onClick(DBladen, [this] { DBladenClick(); });
    onClick(DBsluiten, [this] { DBsluitenClick(); });
    onClick(Button8, [this] { Button8Click(); });
    connect(functie, &QComboBox::currentTextChanged, this, [this] { ui::guarded([this] { functieChange(); }); });
    // Every change of chkg2's text runs its change handler (the status-list step).
    connect(chkg2, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { chkg2Change(); }); });
    onClick(Image14, [] { forms().zoekadres->Show(); });
    onClick(Button9, [] { forms().proout->Show(); });
    onClick(Button10, [] { forms().Proinp->Show(); });
    onClick(Button11, [] { forms().Domo_logica->Show(); });
    onClick(Button12, [] { forms().QOR->Show(); });
    onClick(Button18, [] { forms().QYD->Show(); });
    onClick(Image5, [this] { helpClick(); });
    onClick(staanmaak, [] {
        // The addresses window opens first, so the modal choice of output type appears over it.
        forms().proout->Show();
        forms().uitgang_soort->ShowModal();
    });
    onClick(Image2, [this] { Overzichtvansoftwareversies1Click(); });
    onClick(Image3, [] { forms().verwijderadres->Show(); });
    onClick(Image4, [] { forms().wislogica->Show(); });
    onClick(Image6, [this] { ConfiguratieschermClick(); });
    onClick(Image7, [this] { SaveItemClick(); });
    onClick(Image8, [this] { Overzichtvanmoduleversies1Click(); });
}

void Tmainform::buildStartMenu(QWidget* central)
{
    // Each panel gets a black background with white text, an empty vertical layout, and starts
    // hidden. autoFillBackground is needed for the Window colour to be painted.
    auto panel = [central]() {
        auto* g = new QGroupBox(central);
        g->setAutoFillBackground(true);
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, Qt::white);
        g->setPalette(pal);
        new QVBoxLayout(g);
        g->hide();
        return g;
    };
    GroupBox7 = panel();
    GroupBox9 = panel();
    GroupBox10 = panel();
    GroupBox11 = panel();

    // Shows a window and hides the start menu afterwards; a null target (a window that this
    // program does not have yet) does nothing.
    auto label = [this](QGroupBox* box, const QString& caption, std::function<void()> click) {
        // Every entry gets the hover handler. A click first runs the entry's action and then
        // closes the whole start menu. An entry with an empty action gets no click handler at all.
        auto* l = new MenuLabel(caption, box);
        box->layout()->addWidget(l);
        l->onHover = [this, l] { startMenuHover(l); };
        if (click)
            l->onClick = [this, click] {
                click();
                menuwegClick();
            };
        return static_cast<QLabel*>(l);
    };
    // Takes a pointer to a member of Forms and reads it only at click time, so a window created
    // after the menu was built is still found.
    auto show = [](auto member) {
        return std::function<void()>([member] {
            if (auto* w = forms().*member)
                w->Show();
        });
    };

    Label5 = label(GroupBox7, QStringLiteral("Adressen Database - F7"), show(&Forms::proout));
    Label6 = label(GroupBox7, QStringLiteral("Ingangen Database - F8"), show(&Forms::Proinp));
    Label7 = label(GroupBox7, QStringLiteral("Logische Database - F9"), show(&Forms::Domo_logica));
    // Label2, Label3 and Label4 have no click action; startMenuHover opens their sub-panels when
    // the mouse enters them.
    Label2 = label(GroupBox7, QStringLiteral("Softwarefuncties ..."), {});
    Label3 = label(GroupBox7, QStringLiteral("Vantrel Modules ..."), {});
    Label4 = label(GroupBox7, QStringLiteral("Aanvullende Modules ..."), {});
    Image9 = new QToolButton(GroupBox7);
    Image9->setText(QStringLiteral("www"));
    Image9->setToolTip(QStringLiteral("Bezoek onze website"));
    GroupBox7->layout()->addWidget(Image9);
    onClick(Image9, [this] { Bezoekonzewebsite1Click(); });
    {
        // Built without the label helper, so it has no hover handler and does not close the menu
        // after its click. Button8Click also leaves its colour alone.
        auto* l = new MenuLabel(QStringLiteral("Afsluiten"), GroupBox7);
        l->setToolTip(QStringLiteral("Afsluiten van het programma"));
        l->onClick = [this] { Label35Click(); };
        GroupBox7->layout()->addWidget(l);
        Label35 = l;
    }

    Label1 = label(GroupBox10, QStringLiteral("PC Touchscreen"), show(&Forms::PCTouch));
    Label8 = label(GroupBox10, QStringLiteral("Supervisiescherm"), show(&Forms::grafoutputs));
    Label10 = label(GroupBox10, QStringLiteral("E-mails linken"), show(&Forms::mail));
    Label11 = label(GroupBox10, QStringLiteral("Uitlezen van modules"), show(&Forms::uitlees));
    Label12 = label(GroupBox10, QStringLiteral("Zoek adressen in alle databases"), show(&Forms::zoekadres));
    Label13 = label(GroupBox10, QStringLiteral("Migratie oplossingen"), show(&Forms::migratie));

    Label14 = label(GroupBox9, QStringLiteral("Dimmodule - HOL5T"), show(&Forms::HOL5T));
    Label15 = label(GroupBox9, QStringLiteral("Lichtsensor - FEV"), show(&Forms::FEV));
    Label16 = label(GroupBox9, QStringLiteral("Bewegingsmelder - GUX"), show(&Forms::GUX));
    Label17 = label(GroupBox9, QStringLiteral("Externe spanningslezer - HAZ"), show(&Forms::HAZ));
    Label18 = label(GroupBox9, QStringLiteral("Windsensor - JOQ"), show(&Forms::Windsens));
    Label19 = label(GroupBox9, QStringLiteral("Nuvo Home Audio Comm - OXL"), show(&Forms::nuvo));
    Label33 = label(GroupBox9, QStringLiteral("Art Sound Home Audio Comm - UFR"), show(&Forms::ARTSND));
    Label34 = label(GroupBox9, QStringLiteral("Code Klavier - ZIV"), show(&Forms::Klavier));
    Label36 = label(GroupBox9, QStringLiteral("Ingangsmodules - QOR"), show(&Forms::QOR));

    Label24 = label(GroupBox11, QStringLiteral("Klok Display"), show(&Forms::klok_disp));
    Label25 = label(GroupBox11, QStringLiteral("Klok Touchscreen"), show(&Forms::klok_dom));
    Label31 = label(GroupBox11, QStringLiteral("Touchscreen Layout"), show(&Forms::schermaanmaak));
    Label32 = label(GroupBox11, QStringLiteral("Touchscreen Knoppen"), show(&Forms::touch_screen_knop));
    Label30 = label(GroupBox11, QStringLiteral("Touchscreen Display"), show(&Forms::DispTouch));
    Label27 = label(GroupBox11, QStringLiteral("Muziek Versterker/Display"), show(&Forms::display_muziek));
    Label28 = label(GroupBox11, QStringLiteral("Thermostaat Sensor/Display"), show(&Forms::display_mod));
    Label23 = label(GroupBox11, QStringLiteral("Infrarood RC5"), show(&Forms::Conf_ir));
    Label21 = label(GroupBox11, QStringLiteral("Bewegingsmelder"), show(&Forms::confbm));
    Label26 = label(GroupBox11, QStringLiteral("Lichtcel"), show(&Forms::licht_cel));
    Label29 = label(GroupBox11, QStringLiteral("Toetsenpaneel"), show(&Forms::Toetsenpaneel));
    Label20 = label(GroupBox11, QStringLiteral("Axis Alarmcentrale"), show(&Forms::axis));
    Label22 = label(GroupBox11, QStringLiteral("Datawaardes Dimmodules"), show(&Forms::dimdata));

    // Holds the largest width and height found among the four panels once each has been sized to
    // its contents.
    QSize tallest;
    for (QGroupBox* g : {GroupBox7, GroupBox9, GroupBox10, GroupBox11}) {
        g->adjustSize();
        tallest = tallest.expandedTo(g->size());
    }
    // Every panel fits in the client area, beside the start menu.
    const int widestSub = std::max({GroupBox9->width(), GroupBox10->width(), GroupBox11->width()});
    central->setMinimumSize(central->layout()->minimumSize().expandedTo(
        QSize(GroupBox7->width() + widestSub, tallest.height())));
}

void Tmainform::buildMenus()
{
    QMenuBar* mb = menuBar();
    // Each action gets an object name; a shortcut is set only when one is given.
    auto item = [](QMenu* m, const QString& caption, const QString& name,
                   const QKeySequence& key = {}) {
        auto* a = m->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        return a;
    };

    Bestand = mb->addMenu(QStringLiteral("&Bestand"));
    NieuwProject1 = item(Bestand, QStringLiteral("Nieuw Project"), QStringLiteral("NieuwProject1"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenItem = item(Bestand, QStringLiteral("&Open Project"), QStringLiteral("OpenItem"),
                    QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveItem = item(Bestand, QStringLiteral("&Opslaan Project"), QStringLiteral("SaveItem"),
                    QKeySequence(Qt::CTRL | Qt::Key_S));
    Reservekopiemaken1 = item(Bestand, QStringLiteral("Reservekopie maken"),
                              QStringLiteral("Reservekopiemaken1"));
    Bestand->addSeparator();
    Configuratiescherm = item(Bestand, QStringLiteral("Configuratiescherm"),
                              QStringLiteral("Configuratiescherm"));
    Bestand->addSeparator();
    invullendosieropties1 = item(Bestand, QStringLiteral("Logboek Project"),
                                 QStringLiteral("invullendosieropties1"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B));
    Bestand->addSeparator();
    // Entries Dossier1 to Dossier5 are kept at indexes 0 to 4, and each passes its own number k to
    // DossierClick.
    for (int k = 1; k <= 5; ++k) {
        Dossier[k - 1] = item(Bestand, QStringLiteral("Dossier%1").arg(k), QStringLiteral("Dossier%1").arg(k));
        onTrigger(Dossier[k - 1], [this, k] { DossierClick(k); });
    }
    Bestand->addSeparator();
    ExitItem = item(Bestand, QStringLiteral("Afsluiten"), QStringLiteral("ExitItem"));

    Bus = mb->addMenu(QStringLiteral("Bus"));
    Testadaptor1 = item(Bus, QStringLiteral("Busmonitor"), QStringLiteral("Testadaptor1"));
    Sendr = item(Bus, QStringLiteral("Sendr"), QStringLiteral("Sendr"));
    // Stays a hidden action with a handler.
    Sendr->setVisible(false);

    Database = mb->addMenu(QStringLiteral("database"));
    Database->setObjectName(QStringLiteral("dbf_files"));
    // The whole database menu is hidden from the bar; its actions still exist as named objects
    // with handlers.
    Database->menuAction()->setVisible(false);
    // Caption and object name are the same text.
    auto dbItem = [&](const char* name) { return item(Database, QString::fromLatin1(name), QString::fromLatin1(name)); };
    outputs1 = dbItem("outputs1");
    infrarood1 = dbItem("infrarood1");
    toetspanel1 = dbItem("toetspanel1");
    axis1 = dbItem("axis1");
    axisout1 = dbItem("axisout1");
    klok1 = dbItem("klok1");
    klokdisp1 = dbItem("klokdisp1");
    adaptor1 = dbItem("adaptor1");
    outlogic1 = dbItem("outlogic1");
    grafischT = dbItem("grafischT");
    knopT = dbItem("knopT");
    muziek = dbItem("muziek");
    zoekadres1 = dbItem("zoekadres1");
    grafdbaanmaken = dbItem("grafdbaanmaken");
    graftreeaanmaken = dbItem("graftreeaanmaken");
    outputs2 = dbItem("outputs2");
    mail1 = dbItem("mail1");
    disptouch1 = dbItem("disptouch1");
    qor1 = dbItem("qor1");
    Talen1 = dbItem("Talen1");
    grdomo1 = dbItem("grdomo1");
    grafoutputs1 = dbItem("grafoutputs1");

    Extra = mb->addMenu(QStringLiteral("Extra"));
    estvenster1 = item(Extra, QStringLiteral("Testvenster"), QStringLiteral("estvenster1"),
                       QKeySequence(Qt::CTRL | Qt::Key_W));
    opstart1 = item(Extra, QStringLiteral("opstart"), QStringLiteral("opstart1"));
    // Hidden from the menu; FormActivate calls opstart1Click directly on each activation.
    opstart1->setVisible(false);
    Verwijdereenmodule1 = item(Extra, QStringLiteral("Wis een module (basisinstellingen)"),
                               QStringLiteral("Verwijdereenmodule1"));

    Help = mb->addMenu(QStringLiteral("&Help"));
    About1 = item(Help, QStringLiteral("&About..."), QStringLiteral("About1"));
    help = item(Help, QStringLiteral("Help"), QStringLiteral("help"), QKeySequence(Qt::Key_F1));
    Help->addSeparator();
    Overzichtvansoftwareversies1 = item(Help, QStringLiteral("Overzicht van softwareversies"),
                                        QStringLiteral("Overzichtvansoftwareversies1"));
    Overzichtvanmoduleversies1 = item(Help, QStringLiteral("Overzicht van moduleversies"),
                                      QStringLiteral("Overzichtvanmoduleversies1"));
    Help->addSeparator();
    Bezoekonzewebsite1 = item(Help, QStringLiteral("Bezoek onze website"),
                              QStringLiteral("Bezoekonzewebsite1"));
    Contacteerons1 = item(Help, QStringLiteral("Contacteer ons......"), QStringLiteral("Contacteerons1"));

    onTrigger(NieuwProject1, [this] { NieuwProject1Click(); });
    onTrigger(OpenItem, [this] { OpenItemClick(); });
    onTrigger(SaveItem, [this] { SaveItemClick(); });
    onTrigger(Reservekopiemaken1, [this] { Reservekopiemaken1Click(); });
    onTrigger(Configuratiescherm, [this] { ConfiguratieschermClick(); });
    onTrigger(invullendosieropties1, [this] { invullendosieropties1Click(); });
    onTrigger(ExitItem, [this] { ExitItemClick(); });
    onTrigger(Testadaptor1, [this] { Testadaptor1Click(); });
    onTrigger(Sendr, [this] { SendrClick(); });
    onTrigger(outputs1, [this] { outputs1Click(); });
    onTrigger(infrarood1, [this] { infrarood1Click(); });
    onTrigger(toetspanel1, [this] { toetspanel1Click(); });
    onTrigger(axis1, [this] { axis1Click(); });
    onTrigger(klok1, [this] { klok1Click(); });
    onTrigger(klokdisp1, [this] { klokdisp1Click(); });
    onTrigger(adaptor1, [this] { adaptor1Click(); });
    onTrigger(outlogic1, [this] { outlogic1Click(); });
    onTrigger(grafischT, [this] { grafischTClick(); });
    onTrigger(knopT, [this] { knopTClick(); });
    onTrigger(muziek, [this] { muziekClick(); });
    onTrigger(zoekadres1, [this] { zoekadres1Click(); });
    onTrigger(grafdbaanmaken, [this] { grafdbaanmakenClick(); });
    onTrigger(graftreeaanmaken, [this] { graftreeaanmakenClick(); });
    onTrigger(outputs2, [this] { outputs2Click(); });
    onTrigger(mail1, [this] { mail1Click(); });
    onTrigger(disptouch1, [this] { disptouch1Click(); });
    onTrigger(qor1, [this] { qor1Click(); });
    onTrigger(estvenster1, [this] { estvenster1Click(); });
    onTrigger(opstart1, [this] { opstart1Click(); });
    // Opens the same window as the "Wissen" quick button.
    onTrigger(Verwijdereenmodule1, [] { forms().wislogica->Show(); });
    onTrigger(About1, [this] { About1Click(); });
    onTrigger(help, [this] { helpClick(); });
    onTrigger(Overzichtvansoftwareversies1, [this] { Overzichtvansoftwareversies1Click(); });
    onTrigger(Overzichtvanmoduleversies1, [this] { Overzichtvanmoduleversies1Click(); });
    onTrigger(Bezoekonzewebsite1, [this] { Bezoekonzewebsite1Click(); });
    onTrigger(Contacteerons1, [this] { Contacteerons1Click(); });
}

// ---- life cycle -------------------------------------------------------------------------------

void Tmainform::FormCreate()
{
    // FormActivate replaces this with "3.2", so only a caption built before the first activation
    // shows this text.
    programmaversie = QStringLiteral("3.1 - Betaversie");
    // 1 makes the first FormActivate open the saved project.
    eersteactivering = 1;
    // The program folder ends with a separator, so "vtl.ini" is appended directly.
    programmamap = programFolderPath();
    IniFile ini(programmamap + QStringLiteral("vtl.ini"));
    const QString files = ini.readString(QStringLiteral("path"), QStringLiteral("files"));
    // An empty path stays empty. Any other path gets native separators and a trailing separator,
    // so projectenmap + projectnaam forms the project's path.
    projectenmap = files.isEmpty() ? QString() : withTrailingSep(toNative(files));
    projectnaam = ini.readString(QStringLiteral("path"), QStringLiteral("project"));
    // The manual folder has no trailing separator added; helpClick inserts kSep itself.
    handleidingmap = toNative(ini.readString(QStringLiteral("path"), QStringLiteral("manual")));

    functielijst = QStringList{QStringLiteral("Reset"),   QStringLiteral("Toggle"),
                               QStringLiteral("Set"),     QStringLiteral("Misc"),
                               QStringLiteral("Status"),  QStringLiteral("Sturing"),
                               QStringLiteral("Meetwaarde"), QStringLiteral("Analoog"),
                               QStringLiteral("Klok"),    QStringLiteral("Teller"),
                               QStringLiteral("Techniek"), QStringLiteral("Pager"),
                               QStringLiteral("Select"),  QStringLiteral("Data")};
    {
        // Blocking signals keeps the refill from running functieChange. Index -1 and empty edit
        // text leave no function chosen.
        const QSignalBlocker block(functie);
        functie->clear();
        functie->addItems(functielijst);
        functie->setCurrentIndex(-1);
        functie->setEditText(QString());
    }
}

QString Tmainform::projectCaption() const
{
    // With projectenmap "/data/proj/" and projectnaam "Huis" the caption is "Vantrel Configuratie
    // 3.2  -  /data/proj/Huis".
    return QStringLiteral("Vantrel Configuratie ") + programmaversie + QStringLiteral("  -  ") +
           projectenmap + projectnaam;
}

void Tmainform::FormActivate()
{
    // Blocks re-entry while an activation runs, such as one set off by a dialog shown during the
    // first one.
    if (activating_)
        return;
    activating_ = true;
    // The destructor clears the flag on every way out, including the exception thrown below.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{activating_};
    // Set before any work, so the deferred first activation in showEvent and changeEvent both see
    // that it has started, even if it throws.
    firstActivationRan_ = true;

    programmaversie = QStringLiteral("3.2");
    opstart1Click();

    // On success the flag drops to 0. The new-project branch leaves it at 1 in this method.
    if (eersteactivering == 1) {
        if (!projectnaam.isEmpty() && dirExists(projectFolder())) {
            // When the project folder cannot be made current, the method throws with the folder in
            // the message instead of loading the databases.
            if (!setCurrentDir(projectFolder()))
                throw std::runtime_error(
                    QStringLiteral("De projectmap %1 kan niet geopend worden.")
                        .arg(projectFolder()).toStdString());
            // Order: load the databases, set the caption, then start the configuration window and
            // store its settings.
            DBladenClick();
            setWindowTitle(projectCaption());
            forms().Config->configstartClick();
            forms().Config->bewarenClick();
            eersteactivering = 0;
        } else {
            NewProjectClick();
        }
    }

    // Once closing has started, the caption is no longer rewritten.
    if (!closeRequested_)
        setWindowTitle(projectCaption());

    // Runs once per window. Every widget with a tooltip keeps it for 10000 ms, and the
    // application-wide filter lets eventFilter see the Enter and Leave of every widget.
    if (!hintsInstalled_ && qApp) {
        // Hints stay on screen for ten seconds and also go to the hint line.
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->toolTip().isEmpty())
                w->setToolTipDuration(10000);
        qApp->installEventFilter(this);
        hintsInstalled_ = true;
    }
}

void Tmainform::opstart1Click()
{
    programmamap = programFolderPath();
    // The tables below are opened with an empty DatabaseName, which reads them from the current
    // folder; that folder is now the program folder.
    setCurrentDir(programmamap);

    TTable* versie = forms().versie_ref->Table1;
    versie->Close();
    versie->DatabaseName.clear();  // the current folder: the program folder
    versie->Open();
    versie->First();
    // An empty table clears every name; otherwise each slot takes the next row, starting from the
    // first.
    const bool noVersions = versie->IsEmpty();
    // Fills versienamen[0] to versienamen[305], 306 slots in all.
    for (int i = 0; i <= 305; ++i) {
        versienamen[i] = noVersions ? QString()
                                    : versie->FieldByName(QStringLiteral("versienaam")).AsString();
        if (!noVersions)
            versie->Next();
    }
    versie->Close();

    TTable* ascii = forms().asci->ascii;
    ascii->Close();
    ascii->DatabaseName.clear();
    ascii->Open();
    ascii->First();
    const bool noChars = ascii->IsEmpty();
    // Fills 301 slots (0 to 300) in four parallel arrays, one row per slot; an empty table clears
    // all four arrays.
    for (int i = 0; i <= 300; ++i) {
        if (noChars) {
            asciiteken[i].clear();
            asciipc[i].clear();
            asciidisp[i].clear();
            asciitc[i].clear();
            continue;
        }
        asciiteken[i] = ascii->FieldByName(QStringLiteral("teken")).AsString();
        asciipc[i] = ascii->FieldByName(QStringLiteral("pc")).AsString();
        asciidisp[i] = ascii->FieldByName(QStringLiteral("disp")).AsString();
        asciitc[i] = ascii->FieldByName(QStringLiteral("tc")).AsString();
        ascii->Next();
    }
    ascii->Close();
}

bool Tmainform::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse movement over the bare client area closes the start menu. Returning false lets the
    // event continue.
    if (watched == centralWidget() && event->type() == QEvent::MouseMove) {
        FormMouseMove();
        return false;
    }
    // After a resize, each visible panel is re-clamped into the new client area.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        // An open start menu stays inside the window.
        if (GroupBox7->isVisible())
            placeStartMenu();
        for (QGroupBox* g : {GroupBox9, GroupBox10, GroupBox11})
            if (g->isVisible())
                placeSubPanel(g);
        return false;
    }
    // The hint line follows Enter and Leave of widgets in this window or in the menu1 window.
    // Entering "Opslaan" shows "Project opslaan", and leaving it shows "Vantrel". Entering a
    // widget without a tooltip leaves the line as it was.
    if (hintsInstalled_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            if (w->window() == this || (forms().menu1 && w->window() == forms().menu1)) {
                const QString hint = event->type() == QEvent::Enter ? w->toolTip() : QString();
                if (event->type() == QEvent::Leave || !hint.isEmpty())
                    toonhint(hint);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tmainform::toonhint(const QString& hint)
{
    // An empty hint shows "Vantrel" on both hint lines.
    const QString text = hint.isEmpty() ? QStringLiteral("Vantrel") : hint;
    Hinttext->setText(text);
    if (Tmenu1* m = forms().menu1)
        m->Label1->setText(text);
}

void Tmainform::FormClose()
{
    Timer2->stop();
    // Stops the fast timer and the supervision window's timer, when that window and its timer
    // exist, before anything is closed.
    if (Tgrafoutputs* g = forms().grafoutputs; g && g->Timer1)
        g->Timer1->stop();
    if (tcpclient && tcpclient->connected())
        shutdownTcp();
    // The databases are closed only while the title still equals the current caption. That holds
    // once an activation has set it and the folder and name have not changed since. A window that
    // has never been activated still shows "Configuratie".
    if (windowTitle() == projectCaption())
        DBsluitenClick();
}

void Tmainform::requestClose()
{
    // closed_ makes the close steps run only once, whether they come from the menu or from the
    // window's close box.
    if (closed_)
        return;
    closed_ = true;
    ui::guarded([this] { FormClose(); });
    // Set after FormClose, which still compares the title with the caption.
    closeRequested_ = true;
    hide();
    emit programEndRequested();
}

void Tmainform::ExitItemClick()
{
    requestClose();
}

void Tmainform::closeEvent(QCloseEvent* e)
{
    requestClose();
    // Accepting is enough: requestClose has already hidden the window.
    e->accept();
}

void Tmainform::activateFromEvent()
{
    // No activation after the close has begun, and none inside a running one.
    if (closed_ || activating_)
        return;
    ui::guarded([this] { FormActivate(); });
}

void Tmainform::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show the program itself asks for counts. The deferred call runs from the
    // event loop once the window is on screen.
    if (!firstShowSeen_ && !e->spontaneous()) {
        firstShowSeen_ = true;
        // The first activation runs once the window is on screen, also where no window manager
        // ever activates it.
        QTimer::singleShot(0, this, [this] {
            if (firstActivationRan_)
                return;
            // The window system's own activation of the new window, when it comes later, is
            // this same activation.
            absorbActivation_ = !isActiveWindow();
            activateFromEvent();
        });
    }
}

void Tmainform::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Every activation brings the window to the front, before the first-activation checks below.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        activation::bringToFront(this);
    // Returns for other changes, for deactivation, and before the first activation has started.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !firstActivationRan_)
        return;
    if (absorbActivation_) {
        absorbActivation_ = false;
        return;
    }
    // Deferred, so FormActivate runs from the event loop rather than inside this event.
    QTimer::singleShot(0, this, [this] { activateFromEvent(); });
}

void Tmainform::menuwegClick()
{
    GroupBox7->setVisible(false);
    GroupBox9->setVisible(false);
    GroupBox10->setVisible(false);
    GroupBox11->setVisible(false);
}

void Tmainform::FormMouseMove()
{
    menuwegClick();
}

void Tmainform::Button8Click()
{
    // Every start-menu label except "Afsluiten" goes back to menu1's text colour, or white when
    // there is no menu1 window.
    const QColor c = forms().menu1 ? forms().menu1->tekstKleur() : QColor(Qt::white);
    for (QGroupBox* g : {GroupBox7, GroupBox9, GroupBox10, GroupBox11})
        for (QLabel* l : g->findChildren<QLabel*>())
            if (l != Label35)
                paintLabel(l, c);
}

void Tmainform::startMenuHover(QLabel* label)
{
    Button8Click();
    // The hovered label takes menu1's active colour, or cyan (0, 255, 255) without menu1.
    paintLabel(label, forms().menu1 ? forms().menu1->actiefKleur() : QColor(0, 255, 255));
    // "Softwarefuncties" opens GroupBox10, "Vantrel Modules" opens GroupBox9, and "Aanvullende
    // Modules" opens GroupBox11.
    QGroupBox* open = label == Label2 ? GroupBox10
                      : label == Label3 ? GroupBox9
                      : label == Label4 ? GroupBox11
                                        : nullptr;
    // Labels inside the sub-panels only change colour here, so moving into an open sub-panel keeps
    // it open. The three database entries close every sub-panel.
    if (!open && label != Label5 && label != Label6 && label != Label7)
        return;
    for (QGroupBox* g : {GroupBox9, GroupBox10, GroupBox11})
        if (g != open)
            g->hide();
    if (open) {
        placeSubPanel(open);
        open->show();
        open->raise();
    }
}

void Tmainform::keepInside(QWidget* panel, int x, int y)
{
    // The position is clamped so the panel fits the client area. In an 800×600 area, a 300×400
    // panel asked for at y 250 ends at y 200. A panel larger than the area is placed at 0.
    const QSize area = centralWidget()->size();
    x = std::max(0, std::min(x, area.width() - panel->width()));
    y = std::max(0, std::min(y, area.height() - panel->height()));
    panel->move(x, y);
}

void Tmainform::placeStartMenu()
{
    const bool barAtTop = forms().menu1 && forms().menu1->mb->isChecked();
    // With menu1's bar at the top, the start menu starts at the top. Otherwise it ends 30 pixels
    // above the window's height: a window 700 high with a 400-high panel gives y 270.
    keepInside(GroupBox7, 0, barAtTop ? 0 : height() - GroupBox7->height() - 30);
}

void Tmainform::placeSubPanel(QGroupBox* panel)
{
    // Sub-panels sit right of the start menu, 50, 100 or 175 pixels below its top edge, in line
    // with the labels that open them.
    const int below = panel == GroupBox10 ? 50 : panel == GroupBox9 ? 100 : 175;
    keepInside(panel, GroupBox7->width(), GroupBox7->y() + below);
}

void Tmainform::Testadaptor1Click()
{
    forms().Testadaptor->Show();
}

void Tmainform::ConfiguratieschermClick()
{
    // Modal: the main window takes no input until the configuration screen closes.
    forms().Config->ShowModal();
}

// ---- help menu ----------------------------------------------------------------------------

void Tmainform::Reservekopiemaken1Click()
{
    forms().backup->Show();
}

void Tmainform::invullendosieropties1Click()
{
    forms().dosier_opties->Show();
}

void Tmainform::estvenster1Click()
{
    forms().testlijnen->Show();
}

void Tmainform::About1Click()
{
    // The contact window opens modally.
    forms().Contact->ShowModal();
}

void Tmainform::helpClick()
{
    // Without a manual folder the page would be looked for at the root of the file system.
    if (handleidingmap.trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Er is geen map voor de handleiding ingesteld.\n"
                                   "Kies de map bij \"Handleiding map\" in het Configuratiescherm "
                                   "(menu Bestand > Configuratiescherm); dat veld verschijnt na een "
                                   "klik op \"Meer....\"."),
                    ui::Ok);
        return;
    }
    // kSep goes between the folder and the page, since handleidingmap has no trailing separator.
    openPage(handleidingmap + kSep + QStringLiteral("inhoudstabel.htm"), shell::Show::Normal);
}

void Tmainform::Overzichtvansoftwareversies1Click()
{
    // programmamap already ends with a separator; a missing page gives openPage's warning.
    openPage(programmamap + QStringLiteral("nieuwesoft.htm"), shell::Show::Maximized);
}

void Tmainform::Overzichtvanmoduleversies1Click()
{
    openPage(programmamap + QStringLiteral("versies.htm"), shell::Show::Maximized);
}

void Tmainform::Bezoekonzewebsite1Click()
{
    shell::open(maker::kWebsite, shell::Show::Normal);
}

void Tmainform::Contacteerons1Click()
{
    // Builds a mailto address with subject and body fields. Full encoding turns the spaces into
    // %20, so the subject is sent as "Vantrel%20Configuratie%20software".
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(maker::kContactMail);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), QStringLiteral("Vantrel Configuratie software"));
    q.addQueryItem(QStringLiteral("body"),
                   QStringLiteral("Opmerkingen betreffende Vantrel Configuratie software"));
    url.setQuery(q);
    shell::mail(url.toString(QUrl::FullyEncoded));
}

} // namespace vtl
