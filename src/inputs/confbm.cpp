/*
 * Edits a motion detector's programming: a start line, five lines for when its timer starts, five
 * for when it stops, and a time of 0 to 254 seconds. The detector list comes from the address
 * table (conf_lamp's Table1), limited to rows whose version is among the shared version names 160
 * to 169. Choosing a detector finds its board in the inputs table (Proinp's Table1), copies the
 * board's records into the screen lines and reads the time from the address row. huidigelijn names
 * the line that double-clicks, presets and the address search act on, and loading_ keeps change
 * handlers quiet while the code itself fills the screen. Programmeren checks the screen, writes
 * board and time as one transaction, and only after that runs the Proinp and proout steps that
 * follow.
 */
#include "inputs/confbm.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/module_screen.h"
#include "inputs/proinp.h"
#include "logic/programming_run.h"
#include "logic/tijden.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/numfield.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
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
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Shared texts: kNameHint is the tooltip of every timer line's name, kNoLines follows a failed
// board search in the inputs table, kNoModule a failed row search in the address table, and
// kChooseFirst an empty or invalid detector on screen.
const QString kNameHint = QStringLiteral("Dubbelklik om een adres te selecteren of vul in via de voorprog box");
const QString kNoLines = QStringLiteral("De lijnen van deze bewegingsmelder staan niet in de ingangen database.");
const QString kNoModule = QStringLiteral("Deze module staat niet in de adressendatabase.");
const QString kChooseFirst = QStringLiteral("Kies eerst een bewegingsmelder.");
// A module's name in the address database holds up to 35 characters.
constexpr int kNameChars = 35;

using screen::GridHidden;
using screen::wholeIn;

// Opens a shared table when it is not open yet; false (with a message) when it cannot be or is empty.
bool ready(TTable* t, const QString& what)
{
    if (!screen::openTable(t))
        return false;
    // An open but empty table is refused as well, so the callers' searches always run on a table
    // with records.
    if (t->IsEmpty()) {
        ui::warning(QStringLiteral("De %1 is leeg.").arg(what), ui::Yes);
        return false;
    }
    return true;
}

} // namespace

// The widgets must exist before FormCreate, which fills the function boxes that build creates.
Tconfbm::Tconfbm(QWidget* parent) : VtlForm(QStringLiteral("Bewegingsmelder"), parent)
{
    build();
    FormCreate();
}

// Lays the window out top to bottom: menu, detector row, start line, start-timer block, time,
// stop-timer block, presets, then the commands with their progress bar, the hidden buttons and the
// popup menu. Every connected handler runs inside ui::guarded.
void Tconfbm::build()
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    Bestand1 = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = Bestand1->addAction(QStringLiteral("Afsluiten"));
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    connect(Afsluiten1, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });

    auto label = [this](const QString& name, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    // Every line edit made here gets this window as event filter; that is how eventFilter learns
    // which screen line was clicked or double-clicked.
    auto edit = [this](const QString& name, const QString& text, const QString& access) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        a11y::name(e, access);
        e->installEventFilter(this);
        return e;
    };

    // Detector.
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    zoekprint = new QComboBox(this);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    makeEditable(zoekprint);
    // Typed text is never added to the list; it only serves zoekprintChange as a search key.
    zoekprint->setInsertPolicy(QComboBox::NoInsert);
    zoekprint->setToolTip(QStringLiteral("Zoek een bewegingsmelder"));
    // Room for any detector's entry (its address, a comma and its name), whatever the list holds.
    fieldfit::fitBox(zoekprint, 4 + kNameChars);
    auto* zl = new QLabel(QStringLiteral("Bewegingsmelder"), this);
    a11y::buddy(zl, zoekprint);
    head->addWidget(zl);
    head->addWidget(zoekprint, 1);
    groep = label(QStringLiteral("groep"));
    adres = label(QStringLiteral("adres"));
    naammodule = label(QStringLiteral("naammodule"));
    a11y::value(groep, QStringLiteral("Groep van de bewegingsmelder"));
    a11y::value(adres, QStringLiteral("Adres van de bewegingsmelder"));
    a11y::value(naammodule, QStringLiteral("Naam van de bewegingsmelder"));
    // The detector's group, address and name keep the width of their longest values: loading a
    // detector changes neither the list's width nor the places beside them.
    const QFontMetrics fm = groep->fontMetrics();
    // Widths follow the widest values: two digits for a group (15), three for an address (255),
    // plus 4 pixels of margin.
    groep->setFixedWidth(fm.horizontalAdvance(QStringLiteral("15")) + 4);
    adres->setFixedWidth(fm.horizontalAdvance(QStringLiteral("255")) + 4);
    naammodule->setFixedWidth(fieldfit::ofChars(naammodule, kNameChars) + 4);
    head->addWidget(groep);
    head->addWidget(adres);
    head->addWidget(naammodule);
    versie = edit(QStringLiteral("versie"), {}, QStringLiteral("Versie van de bewegingsmelder"));
    head->addWidget(versie);
    // On an editable box this fires on each keystroke, so zoekprintChange also sees partial keys
    // that name no detector yet.
    connect(zoekprint, &QComboBox::currentTextChanged, this, [this] {
        if (!loading_)
            ui::guarded([this] { zoekprintChange(); });
    });

    // Headers go in row 0 of each grid; the line controls start in row 1.
    auto columns = [this](QGridLayout* g) {
        int c = 0;
        for (const char* h : {"Naam", "Groep", "Adres", "Functie", "Actief"})
            g->addWidget(new QLabel(QString::fromLatin1(h), this), 0, c++);
    };

    // 1. start line.
    GroupBox1 = new QGroupBox(QStringLiteral("1. Startadres"), this);
    auto* g1 = new QGridLayout(GroupBox1);
    columns(g1);
    nmstart = edit(QStringLiteral("nmstart"), {}, QStringLiteral("Naam van het startadres"));
    grstart = edit(QStringLiteral("grstart"), QStringLiteral("0"), QStringLiteral("Groep van het startadres"));
    adstart = edit(QStringLiteral("adstart"), QStringLiteral("0"), QStringLiteral("Adres van het startadres"));
    nmstart->setReadOnly(true);
    numfield::digits(grstart, 0, 15);
    numfield::digits(adstart, 0, 255);
    nmstart->setToolTip(QStringLiteral("Dubbelklik om een adres te selecteren"));
    stact = new QCheckBox(QStringLiteral("Actief"), GroupBox1);
    stact->setObjectName(QStringLiteral("stact"));
    a11y::name(stact, QStringLiteral("Startadres actief"));
    g1->addWidget(nmstart, 1, 0);
    g1->addWidget(grstart, 1, 1);
    g1->addWidget(adstart, 1, 2);
    g1->addWidget(stact, 1, 4);
    top->addWidget(GroupBox1);
    connect(stact, &QCheckBox::toggled, this, [this] { ui::guarded([this] { stactClick(); }); });

    // 2. and 4. the lines at start and stop of the timer.
    auto block = [&](QGroupBox*& box, const QString& caption, const char* kind, std::array<QLineEdit*, 5>& nm,
                     std::array<QLineEdit*, 5>& gr, std::array<QLineEdit*, 5>& ad, std::array<QComboBox*, 5>& fc,
                     std::array<QCheckBox*, 5>& act, const QString& what, int firstLine) {
        // Builds one block of five lines. Object names join a prefix, the kind and the 1-based
        // row: the third row of kind "st" gives nmst3, grst3, adst3, fcst3 and st3act.
        box = new QGroupBox(caption, this);
        auto* g = new QGridLayout(box);
        columns(g);
        const QString k = QString::fromLatin1(kind);
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i + 1);
            nm[size_t(i)] = edit(QStringLiteral("nm") + k + n, {}, QStringLiteral("Naam van lijn %1 %2").arg(n, what));
            gr[size_t(i)] = edit(QStringLiteral("gr") + k + n, QStringLiteral("0"),
                                 QStringLiteral("Groep van lijn %1 %2").arg(n, what));
            ad[size_t(i)] = edit(QStringLiteral("ad") + k + n, QStringLiteral("0"),
                                 QStringLiteral("Adres van lijn %1 %2").arg(n, what));
            nm[size_t(i)]->setToolTip(kNameHint);
            numfield::digits(gr[size_t(i)], 0, 15);
            numfield::digits(ad[size_t(i)], 0, 255);
            fc[size_t(i)] = new QComboBox(box);
            fc[size_t(i)]->setObjectName(QStringLiteral("fc") + k + n);
            makeEditable(fc[size_t(i)]);
            fc[size_t(i)]->setInsertPolicy(QComboBox::NoInsert);
            fc[size_t(i)]->installEventFilter(this);
            a11y::name(fc[size_t(i)], QStringLiteral("Functie van lijn %1 %2").arg(n, what));
            act[size_t(i)] = new QCheckBox(QStringLiteral("Actief"), box);
            act[size_t(i)]->setObjectName(k + n + QStringLiteral("act"));
            a11y::name(act[size_t(i)], QStringLiteral("Lijn %1 %2 actief").arg(n, what));
            g->addWidget(nm[size_t(i)], i + 1, 0);
            g->addWidget(gr[size_t(i)], i + 1, 1);
            g->addWidget(ad[size_t(i)], i + 1, 2);
            g->addWidget(fc[size_t(i)], i + 1, 3);
            g->addWidget(act[size_t(i)], i + 1, 4);
            const int line = firstLine + i;
            connect(act[size_t(i)], &QCheckBox::toggled, this, [this, line] { ui::guarded([this, line] { actClick(line); }); });
        }
        top->addWidget(box);
    };
    block(GroupBox2, QStringLiteral("2. Adressen bij start timer"), "st", nmst, grst, adst, fcst, stAct,
          QStringLiteral("bij start timer"), 2);

    GroupBox3 = new QGroupBox(QStringLiteral("3. Tijd in seconden (0-254)"), this);
    auto* g3 = new QHBoxLayout(GroupBox3);
    tijd = edit(QStringLiteral("tijd"), QStringLiteral("0"), QStringLiteral("Tijd in seconden (0-254)"));
    // The field accepts 0 to 254 only; zendtijdClick and checkScreen check the same range again
    // before anything is stored.
    numfield::digits(tijd, 0, 254);
    g3->addWidget(tijd);
    top->addWidget(GroupBox3);

    block(GroupBox4, QStringLiteral("4. Adressen bij stop timer"), "sp", nmsp, grsp, adsp, fcsp, spAct,
          QStringLiteral("bij stop timer"), 7);
    // Only the fifth line of each block gets the check for a function without meaning there;
    // FormCreate blocks these two signals while it fills the lists.
    connect(fcst[4], &QComboBox::currentTextChanged, this, [this] {
        if (!loading_)
            ui::guarded([this] { fcst5Change(); });
    });
    connect(fcsp[4], &QComboBox::currentTextChanged, this, [this] {
        if (!loading_)
            ui::guarded([this] { fcsp5Change(); });
    });

    // Presets.
    Voorprog = new QGroupBox(QStringLiteral("Voorprog"), this);
    auto* vp = new QHBoxLayout(Voorprog);
    // Each preset button calls its member function through the pointer h on this window.
    auto tool = [&](const QString& name, const QString& caption, const QString& hint, void (Tconfbm::*h)()) {
        auto* b = new QToolButton(Voorprog);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        vp->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return b;
    };
    vptoggle = tool(QStringLiteral("vptoggle"), QStringLiteral("Toggle"), QStringLiteral("Toggle een uitgang"),
                    &Tconfbm::vptoggleClick);
    vpset = tool(QStringLiteral("vpset"), QStringLiteral("Set"), QStringLiteral("Zet een uitgang aan"),
                 &Tconfbm::vpsetClick);
    vpreset = tool(QStringLiteral("vpreset"), QStringLiteral("Reset"), QStringLiteral("Zet een uitgang uit"),
                   &Tconfbm::vpresetClick);
    // Timer and Dim % are disabled from the start by setHuidigelijn(0) at the end of build, and
    // only FormMouseMove enables them.
    vptimer = tool(QStringLiteral("vptimer"), QStringLiteral("Timer"),
                   QStringLiteral("Schakel een uitgang gedurende een tijd"), &Tconfbm::vptimerClick);
    vpdimpercent = tool(QStringLiteral("vpdimpercent"), QStringLiteral("Dim %"),
                        QStringLiteral("Stuur een dimmer naar een niveau"), &Tconfbm::vpdimpercentClick);
    top->addWidget(Voorprog);

    // Commands.
    auto* cmds = new QHBoxLayout;
    top->addLayout(cmds);
    auto button = [&](const QString& name, const QString& caption, const QString& hint, void (Tconfbm::*h)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        cmds->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return b;
    };
    progr = button(QStringLiteral("progr"), QStringLiteral("Programmeren"),
                   QStringLiteral("Gegevens bewaren een naar de module sturen"), &Tconfbm::progrClick);
    coldreset = button(QStringLiteral("coldreset"), QStringLiteral("Reboot module"),
                       QStringLiteral("Voer een koude reset van de module uit"), &Tconfbm::coldresetClick);
    vversie = button(QStringLiteral("vversie"), QStringLiteral("Versie"),
                     QStringLiteral("Vraag de versie van de module op"), &Tconfbm::vversieClick);
    start = button(QStringLiteral("start"), QStringLiteral("Start"),
                   QStringLiteral("Test de module door het startadres in te schalelen"), &Tconfbm::startClick);
    stop = button(QStringLiteral("stop"), QStringLiteral("Stop"),
                  QStringLiteral("Test de module door het startadres uit te schakelen"), &Tconfbm::stopClick);
    // The progress of "Programmeren" shows beside the commands, in a place kept for it from the
    // start: programming neither grows the window nor moves the lines above.
    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Voortgang"));
    screenfit::keepRoom(bezig);
    cmds->addWidget(bezig, 1);

    // Hidden entry points.
    auto hidden = [&](const QString& name, void (Tconfbm::*h)()) {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return b;
    };
    // These buttons are never shown; their handlers are the load, time and function-code steps,
    // which this file also calls directly.
    laadadressen = hidden(QStringLiteral("laadadressen"), &Tconfbm::laadadressenClick);
    laadgegevens = hidden(QStringLiteral("laadgegevens"), &Tconfbm::laadgegevensClick);
    zoektijd = hidden(QStringLiteral("zoektijd"), &Tconfbm::zoektijdClick);
    zendtijd = hidden(QStringLiteral("zendtijd"), &Tconfbm::zendtijdClick);
    functieomrek = hidden(QStringLiteral("functieomrek"), &Tconfbm::functieomrekClick);

    // Popup menu.
    PopupMenu1 = new QMenu(this);
    auto popup = [&](const QString& caption, const QKeySequence& key, void (Tconfbm::*h)()) {
        QAction* a = PopupMenu1->addAction(caption);
        // Adding the action to the window too makes Ctrl+F1, Ctrl+A and Ctrl+F2 work without the
        // popup open; entries without a key are reachable only from the popup.
        if (!key.isEmpty()) {
            a->setShortcut(key);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return a;
    };
    Wijzigprintnummer1 = popup(QStringLiteral("Wijzig printnummer"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                               &Tconfbm::Wijzigprintnummer1Click);
    Aanmakennieuwadres1 = popup(QStringLiteral("Aanmaken nieuw adres"), QKeySequence(Qt::CTRL | Qt::Key_A),
                                &Tconfbm::Aanmakennieuwadres1Click);
    Nieuwvrijhulpadresaanmaken1 =
        popup(QStringLiteral("Nieuw vrij hulpadres aanmaken"), {}, &Tconfbm::Nieuwvrijhulpadresaanmaken1Click);
    Wismodule1 = popup(QStringLiteral("Verwijder een module/adres"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                       &Tconfbm::Wismodule1Click);
    Zoekadres1 = popup(QStringLiteral("Zoekadres"), {}, &Tconfbm::Zoekadres1Click);

    // Tracking makes mouseMoveEvent run without a button held; huidigelijn 0 means no line is
    // chosen, so pair presets stay off and Zoekadres copies no line.
    setMouseTracking(true);
    setHuidigelijn(0);
}

void Tconfbm::FormCreate()
{
    // Start-timer lines default to Set and stop-timer lines to Reset; setEditText fills the
    // editable text directly, and the blockers keep the fifth-line check silent during the fill.
    const QStringList items{QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set")};
    const QSignalBlocker a(fcst[4]), b(fcsp[4]);
    for (int i = 0; i < 5; ++i) {
        fcst[size_t(i)]->addItems(items);
        fcst[size_t(i)]->setEditText(QStringLiteral("Set"));
        fcsp[size_t(i)]->addItems(items);
        fcsp[size_t(i)]->setEditText(QStringLiteral("Reset"));
    }
}

void Tconfbm::FormActivate()
{
    // The list is rebuilt on each activation, so rows added meanwhile in the address window
    // appear, while the typed key is kept.
    laadadressenClick();
}

// ---- lines ------------------------------------------------------------------------------------

Tconfbm::LineControls Tconfbm::line(int n) const
{
    if (n == 1)
        return {nmstart, grstart, adstart, nullptr, stact};
    if (n >= 2 && n <= 6) {
        const size_t i = size_t(n - 2);
        return {nmst[i], grst[i], adst[i], fcst[i], stAct[i]};
    }
    if (n >= 7 && n <= 11) {
        const size_t i = size_t(n - 7);
        return {nmsp[i], grsp[i], adsp[i], fcsp[i], spAct[i]};
    }
    return {};
}

bm::ScreenLines Tconfbm::screenLines() const
{
    bm::ScreenLines out;
    // Dereferences without checks, so every number up to bm::kLines must be one line() maps; the
    // start line's functie stays an empty string.
    for (int n = 1; n <= bm::kLines; ++n) {
        const LineControls c = line(n);
        bm::ScreenLine& l = out[size_t(n - 1)];
        l.naam = c.naam->text();
        l.groep = c.groep->text();
        l.adres = c.adres->text();
        l.functie = c.functie ? c.functie->currentText() : QString();
        l.actief = c.actief->isChecked();
    }
    return out;
}

void Tconfbm::setHuidigelijn(int n)
{
    // Refreshes the preset buttons at once instead of waiting for a mouse move.
    huidigelijn = n;
    FormMouseMove();
}

void Tconfbm::FormMouseMove()
{
    // Timer and Dim % also write the line after the chosen one (pairPreset uses n + 1), so they
    // are enabled only where that line is in the same block: 2..5 and 7..10, never 1, 6 or 11.
    const bool pair = (huidigelijn >= 2 && huidigelijn <= 5) || (huidigelijn >= 7 && huidigelijn <= 10);
    vptimer->setEnabled(pair);
    vpdimpercent->setEnabled(pair);
}

void Tconfbm::mouseMoveEvent(QMouseEvent* e)
{
    FormMouseMove();
    VtlForm::mouseMoveEvent(e);
}

void Tconfbm::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

bool Tconfbm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only presses, double-clicks and focus changes matter here; the loop finds the one line the
    // watched widget belongs to.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::FocusIn) {
        for (int n = 1; n <= bm::kLines; ++n) {
            const LineControls c = line(n);
            const bool edit = watched == c.naam || watched == c.groep || watched == c.adres;
            const bool combo = c.functie && watched == c.functie;
            if (!edit && !combo)
                continue;
            // A click selects the line of a name, group or address field; for the function box
            // focus-in counts, which also covers reaching it with Tab.
            if ((edit && type == QEvent::MouseButtonPress) || (combo && type == QEvent::FocusIn))
                lineClick(n);
            // Double-clicking a name opens the picker for that line; returning true stops the
            // event, so the edit never handles the double-click itself.
            if (type == QEvent::MouseButtonDblClick && watched == c.naam) {
                ui::guarded([this, n] {
                    if (n == 1)
                        nmstartDblClick();
                    else if (n <= 6)
                        nmstDblClick(n - 1);
                    else
                        nmspDblClick(n - 6);
                });
                return true;
            }
            // A widget belongs to one line only, so the search ends at the first match.
            break;
        }
    }
    return VtlForm::eventFilter(watched, event);
}

void Tconfbm::lineClick(int n)
{
    if (n >= 1 && n <= bm::kLines)
        setHuidigelijn(n);
}

void Tconfbm::actClick(int n)
{
    // Only switching a line off does anything: its group and address become 0 and its name and
    // function are emptied; a number line() does not map is ignored.
    const LineControls c = line(n);
    if (!c.actief || c.actief->isChecked())
        return;
    c.groep->setText(QStringLiteral("0"));
    c.adres->setText(QStringLiteral("0"));
    c.naam->setText(QString());
    if (c.functie)
        c.functie->setEditText(QString());
}

void Tconfbm::nmstartDblClick()
{
    setHuidigelijn(1);
    // The start line asks the picker with code 83.
    forms().kiesuitgang->request(83, QStringLiteral("REL"));
}

void Tconfbm::nmstDblClick(int k)
{
    if (k < 1 || k > 5)
        return;
    setHuidigelijn(1 + k);
    if (fcst[size_t(k - 1)]->currentText() == QLatin1String("Data")) {
        if (k == 5) {
            ui::warning(QStringLiteral("Opgepast! Deze functie heeft hier geen zin"), ui::Yes);
            return;
        }
        forms().Tijden->timercode = 10 + k;
        forms().Tijden->ShowModal();
        return;
    }
    forms().kiesuitgang->request(83 + k, QStringLiteral("REL"));
}

void Tconfbm::nmspDblClick(int k)
{
    if (k < 1 || k > 5)
        return;
    setHuidigelijn(6 + k);
    if (fcsp[size_t(k - 1)]->currentText() == QLatin1String("Data")) {
        if (k == 5) {
            ui::warning(QStringLiteral("Opgelet! Deze functie heeft hier geen zin"), ui::Yes);
            return;
        }
        forms().Tijden->timercode = 15 + k;
        forms().Tijden->ShowModal();
        return;
    }
    forms().kiesuitgang->request(88 + k, QStringLiteral("REL"));
}

void Tconfbm::fifthLineCheck(QComboBox* box, const QString& warning)
{
    // Only warns: the chosen text stays in the box.
    if (bm::senselessOnFifthLine(box->currentText()))
        ui::warning(warning, ui::Yes);
}

void Tconfbm::fcst5Change()
{
    fifthLineCheck(fcst[4], QStringLiteral("Opgepast! Deze functie heeft hier geen zin."));
}

void Tconfbm::fcsp5Change()
{
    fifthLineCheck(fcsp[4], QStringLiteral("Opgepast! Deze functie heeft hier geen zin."));
}

// ---- presets ------------------------------------------------------------------------------------

void Tconfbm::preset(const QString& functie)
{
    const int n = huidigelijn;
    if (n < 2 || n > 11)
        return;
    line(n).functie->setEditText(functie);
    const int code = n <= 6 ? 83 + (n - 1) : 88 + (n - 6);
    forms().kiesuitgang->request(code, QStringLiteral("REL"));
}

void Tconfbm::vpresetClick() { preset(QStringLiteral("Reset")); }
void Tconfbm::vpsetClick() { preset(QStringLiteral("Set")); }
void Tconfbm::vptoggleClick() { preset(QStringLiteral("Toggle")); }

void Tconfbm::pairPreset(int stFirst, int spFirst, const QString& soort)
{
    const int n = huidigelijn;
    int code = 0;
    if (n >= 2 && n <= 5)
        code = stFirst + (n - 1);
    else if (n >= 7 && n <= 10)
        code = spFirst + (n - 6);
    else
        return;
    // The next line's function is set before the picker opens, so it holds even if the pick is
    // left.
    line(n + 1).functie->setEditText(QStringLiteral("Sturing"));
    forms().kiesuitgang->request(code, soort);
}

void Tconfbm::vptimerClick() { pairPreset(93, 97, QStringLiteral("REL")); }
void Tconfbm::vpdimpercentClick() { pairPreset(101, 105, QStringLiteral("DIM")); }

// ---- detector list and loading --------------------------------------------------------------------

void Tconfbm::laadadressenClick()
{
    Forms& f = forms();
    TTable* o = f.conf_lamp->Table1;
    // The typed text is saved because the list is cleared; loading_ and the blocker keep the
    // rebuild from starting a load.
    const QString keep = zoekprint->currentText();
    loading_ = true;
    const QSignalBlocker quiet(zoekprint);
    zoekprint->clear();
    // An open failure is passed over here and leaves the list empty; zoekprintChange reports it
    // when a detector is chosen.
    if (!o->Active()) {
        try {
            o->Open();
        } catch (const DbfError&) {
        }
    }
    if (o->Active() && !o->IsEmpty()) {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        // The address table's current record is put back after the scan.
        const int here = o->RecNo();
        QStringList versions;
        // A row is listed only when its versie equals one of entries 160 to 169 of the shared
        // version names; an empty versie is skipped in any case.
        for (int i = 160; i <= 169; ++i)
            versions << shared().versienamen[size_t(i)];
        TField v = o->FieldByName(QStringLiteral("versie"));
        TField a = o->FieldByName(QStringLiteral("adres"));
        TField n = o->FieldByName(QStringLiteral("Naammodule"));
        for (o->First(); !o->Eof(); o->Next()) {
            const QString ver = v.AsString();
            if (!ver.isEmpty() && versions.contains(ver))
                zoekprint->addItem(bm::detectorKey(a.AsString(), n.AsString()));
        }
        o->setRecNo(here);
    }
    // Index -1 leaves no item selected, so the box shows exactly the saved text.
    zoekprint->setCurrentIndex(-1);
    zoekprint->setEditText(keep);
    loading_ = false;
}

void Tconfbm::zoekprintChange()
{
    Forms& f = forms();
    TTable* in = f.Proinp->Table1;
    TTable* o = f.conf_lamp->Table1;
    const QString key = zoekprint->currentText();
    // An empty key, as after clearing the box, loads nothing and says nothing.
    if (key.isEmpty())
        return;
    if (!in->Active()) {
        try {
            in->Open();
        } catch (const DbfError& e) {
            ui::warning(e.message(), ui::Yes);
            return;
        }
    }
    if (!o->Active()) {
        try {
            o->Open();
        } catch (const DbfError& e) {
            ui::warning(e.message(), ui::Yes);
            return;
        }
    }
    // Whether the text names a module of the address database: only then does a missing part
    // deserve a message (a text being typed names none yet).
    QString rowGroep;
    bool named = false;
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        if (!o->IsEmpty()) {
            const int here = o->RecNo();
            TField a = o->FieldByName(QStringLiteral("adres"));
            TField n = o->FieldByName(QStringLiteral("Naammodule"));
            // Stops at the first row whose key matches, then returns to the saved record.
            for (o->First(); !o->Eof() && !named; o->Next())
                named = bm::detectorKey(a.AsString(), n.AsString()) == key;
            o->setRecNo(here);
        }
    }
    int first = 0;
    {
        GridHidden hidden(f.Proinp->dbgrid1);
        // first is the record number of the board's first line, or 0 when the inputs table has no
        // board for the key.
        first = bm::findBoardByKey(*in, key);
    }
    if (!first) {
        // Without a matching address row the text is taken as still being typed and no message is
        // shown.
        if (named)
            ui::warning(kNoLines, ui::Yes);
        return;
    }
    in->setRecNo(first);
    // Group, address and name come from the board's first record, not from the typed key.
    const QString g = in->FieldByName(QStringLiteral("Printgroep")).AsString();
    const QString a = in->FieldByName(QStringLiteral("Printnumme")).AsString();
    const QString n = in->FieldByName(QStringLiteral("Naammodule")).AsString();
    int row = 0;
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        row = bm::findModuleRow(*o, g, a, n);
    }
    if (!row) {
        ui::warning(kNoModule, ui::Yes);
        return;
    }
    // versie is read at the address table's current record after the row search.
    versie->setText(o->FieldByName(QStringLiteral("versie")).AsString());
    groep->setText(g);
    adres->setText(a);
    naammodule->setText(n);
    a11y::value(groep, QStringLiteral("Groep van de bewegingsmelder"));
    a11y::value(adres, QStringLiteral("Adres van de bewegingsmelder"));
    a11y::value(naammodule, QStringLiteral("Naam van de bewegingsmelder"));
    // The labels must be filled first: laadgegevensClick and zoektijdClick search with their text.
    laadgegevensClick();
    zoektijdClick();
    loadedKey_ = key;
    setProperty("pickerShows", g + QLatin1Char('/') + a + QLatin1Char('/') + n);
}

void Tconfbm::laadgegevensClick()
{
    TTable* in = forms().Proinp->Table1;
    // Searches by the labels' group, address and name, not by the list key.
    const int first = bm::findBoard(*in, groep->text(), adres->text(), naammodule->text());
    if (!first) {
        ui::warning(kNoLines, ui::Yes);
        return;
    }
    loading_ = true;
    // Done clears loading_ on every way out, also when a field read throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    in->setRecNo(first);
    // load(n) reads the inputs table's current record into screen line n.
    auto load = [&](int n) {
        const LineControls c = line(n);
        c.groep->setText(QString::number(in->FieldByName(QStringLiteral("Groep")).AsInteger()));
        c.adres->setText(QString::number(in->FieldByName(QStringLiteral("adres")).AsInteger()));
        c.naam->setText(in->FieldByName(QStringLiteral("uitgang")).AsString());
        if (c.functie)
            c.functie->setEditText(in->FieldByName(QStringLiteral("Functie")).AsString());
        // Through the same switch as the user's: a box going off clears its line on screen.
        c.actief->setChecked(in->FieldByName(QStringLiteral("Aan_Af")).AsInteger() != 0);
    };
    load(1);
    in->MoveBy(5);
    for (int n = 2; n <= bm::kLines; ++n) {
        load(n);
        in->Next();
    }
    // Puts the cursor back on the board's first record.
    in->setRecNo(first);
}

void Tconfbm::zoektijdClick()
{
    TTable* o = forms().conf_lamp->Table1;
    const int row = bm::findModuleRow(*o, groep->text(), adres->text(), naammodule->text());
    if (!row) {
        ui::warning(kNoModule, ui::Yes);
        return;
    }
    // Reads the time at the row the search found.
    tijd->setText(QString::number(bm::readTime(*o)));
}

void Tconfbm::zendtijdClick()
{
    // The time must be a whole number from 0 to 254; otherwise nothing is written and focus
    // returns to the field.
    const auto t = wholeIn(tijd->text(), 0, 254);
    if (!t) {
        ui::warning(bm::kTimeWarning, ui::Yes);
        tijd->setFocus();
        return;
    }
    TTable* o = forms().conf_lamp->Table1;
    const int row = bm::findModuleRow(*o, groep->text(), adres->text(), naammodule->text());
    if (!row) {
        ui::warning(kNoModule, ui::Yes);
        return;
    }
    bm::writeTime(*o, *t);
    // Stored with Post, outside any transaction, unlike progrClick.
    o->Post();
}

void Tconfbm::functieomrekClick()
{
    // Turns functietekst into functiecode with bm::functieCode; both are plain fields of this
    // window.
    functiecode = bm::functieCode(functietekst);
}

// ---- programming ------------------------------------------------------------------------------

bool Tconfbm::moduleTarget(int* a, int* g)
{
    // Fills A and G only when screen::moduleAddress accepts the detector's address and group on
    // screen.
    const auto t = screen::moduleAddress(adres->text(), groep->text(), QStringLiteral("De bewegingsmelder"), kChooseFirst);
    if (!t)
        return false;
    *a = t->adres;
    *g = t->groep;
    return true;
}

void Tconfbm::progrClick()
{
    Forms& f = forms();
    bm::Checked checked;
    bool timeOnly = false;
    // checkScreen returns a message on the first fault; on success it fills checked with the
    // parsed groups, addresses and time. timeOnly marks the time as the fault, so focus goes
    // there.
    if (auto why = bm::checkScreen(screenLines(), tijd->text(), &checked, &timeOnly)) {
        ui::warning(*why, ui::Yes);
        if (timeOnly)
            tijd->setFocus();
        return;
    }
    int A = 0, G = 0;
    if (!moduleTarget(&A, &G))
        return;
    // Refused while another programming run is busy, before any table is touched.
    if (logic::ProgrammingRun::busy()) {
        ui::warning(logic::ProgrammingRun::busyMessage(), ui::Yes);
        return;
    }
    TTable* in = f.Proinp->Table1;
    TTable* o = f.conf_lamp->Table1;
    if (!ready(in, QStringLiteral("ingangen database (inputs.dbf)")) || !ready(o, QStringLiteral("adressendatabase")))
        return;
    // Both places are found before anything is written: never another module's lines or row.
    int first = 0, row = 0;
    {
        GridHidden hidden(f.Proinp->dbgrid1);
        first = bm::findBoard(*in, groep->text(), adres->text(), naammodule->text());
    }
    if (!first) {
        ui::warning(kNoLines, ui::Yes);
        return;
    }
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        row = bm::findModuleRow(*o, groep->text(), adres->text(), naammodule->text());
    }
    if (!row) {
        ui::warning(kNoModule, ui::Yes);
        return;
    }

    // Steps: one at the start, one after locking, one per active line written, five for each of
    // three switch sends and one at the end; step clamps at the maximum.
    bezig->setRange(0, 31);
    bezig->setValue(0);
    bezig->setVisible(true);
    // Hide hides the bar on every way out of this method.
    struct Hide {
        QProgressBar* b;
        ~Hide() { b->setVisible(false); }
    } hideBar{bezig};
    auto step = [this](int n = 1) { bezig->setValue(std::min(bezig->maximum(), bezig->value() + n)); };
    step();

    const bm::ScreenLines lines = screenLines();
    // The board's lines and the detector's row are one change: all of it, or none; the
    // telegrams go out once it stands.
    const QString failed = TableTransaction::runAsOne({in, o}, [&](TableTransaction& change) {
        GridHidden hidden(f.Proinp->dbgrid1);
        // The board's record numbers, up to bm::kBoardLines or the end of the table, are locked
        // together with the address row before the first write.
        QList<int> recnos;
        in->setRecNo(first);
        for (int b = 1; b <= bm::kBoardLines && !in->Eof(); ++b, in->Next())
            recnos << in->RecNo();
        change.protectRecords(in, recnos);
        change.protectRecords(o, {row});
        step();
        in->setRecNo(first);
        for (int b = 1; b <= bm::kBoardLines; ++b) {
            if (b > 1)
                in->Next();
            // Records 2 to 5 are always cleared through Proinp's veeglijnClick and posted.
            if (b >= 2 && b <= 5) {
                f.Proinp->veeglijnClick();
                in->Post();
                continue;
            }
            const int i = b == 1 ? 0 : b - 5;
            const bm::ScreenLine& l = lines[size_t(i)];
            if (i == 0 || l.actief) {
                bm::writeLine(*in, i, l, checked.groep[size_t(i)], checked.adres[size_t(i)]);
                if (l.actief)
                    step();
            } else {
                f.Proinp->veeglijnClick();
            }
            in->Post();
        }
        o->setRecNo(row);
        bm::writeTime(*o, checked.tijd);
        o->Post();
    });
    // After a failure both cursors are put back on the board and the row before the message.
    if (!failed.isEmpty()) {
        in->setRecNo(first);
        o->setRecNo(row);
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Yes);
        return;
    }
    // The first three switches by the second method, whatever the version's method.
    in->setRecNo(first);
    for (int s = 0; s < 3; ++s) {
        f.Proinp->psdClick();
        step(5);
    }
    step();
    in->setRecNo(first);

    // helplijnladenClick runs with the detector's address row current.
    o->setRecNo(row);
    f.proout->helplijnladenClick();
    bezig->setVisible(false);
    f.proout->prog_param15Click();
}

void Tconfbm::stepBezig()
{
    // Same clamp as the step lambda in progrClick: the value never passes the bar's maximum.
    bezig->setValue(std::min(bezig->maximum(), bezig->value() + 1));
}

// ---- module commands ----------------------------------------------------------------------------

void Tconfbm::sendCommand(int code)
{
    // Nothing is sent when the detector on screen has no valid address or group.
    int A = 0, G = 0;
    if (moduleTarget(&A, &G))
        screen::sendModuleCommand(code, {A, G});
}

void Tconfbm::vversieClick() { sendCommand(bus::VersionRequest); }
void Tconfbm::coldresetClick() { sendCommand(bus::ColdReset); }

void Tconfbm::testStart(int function)
{
    // Start and Stop test the start line's target: Start sends bus::Set, Stop bus::Reset, as one
    // telegram of address, function and group; an invalid field sends nothing.
    const auto a = wholeIn(adstart->text(), 0, 255);
    const auto g = wholeIn(grstart->text(), 0, 15);
    if (!a || !g) {
        ui::warning(QStringLiteral("Het startadres heeft geen geldig busadres (groep \"%1\", adres \"%2\").\n"
                                   "Er is niets verzonden.")
                        .arg(grstart->text(), adstart->text()),
                    ui::Yes);
        return;
    }
    logic::ProgrammingRun::sendTelegrams({bus::BusTelegram::make(*a, function, *g).bytes()}, true);
}

void Tconfbm::startClick() { testStart(bus::Set); }
void Tconfbm::stopClick() { testStart(bus::Reset); }

// ---- hand-overs -----------------------------------------------------------------------------------

void Tconfbm::Wijzigprintnummer1Click()
{
    // Hands the detector's current values to the reprogramming window, with "bm" as the kind that
    // window returns to.
    Treprog_output* r = forms().reprog_output;
    r->oudadres = adres->text();
    r->oudgroep = groep->text();
    r->oudenaam = naammodule->text();
    r->oudeversie = versie->text();
    r->terugsoort = QStringLiteral("bm");
    r->ShowModal();
}

void Tconfbm::Aanmakennieuwadres1Click()
{
    forms().uitgang_soort->Show();
}

void Tconfbm::Nieuwvrijhulpadresaanmaken1Click()
{
    Tuitgang_soort* u = forms().uitgang_soort;
    // Shows the window before calling vrijhulpadresClick on it.
    u->Show();
    u->vrijhulpadresClick();
}

void Tconfbm::Wismodule1Click()
{
    Tverwijderadres* v = forms().verwijderadres;
    // Refused unless the detector has a name, a group 0..15 and an address 0..255; the numbers are
    // handed over in their parsed form.
    const auto a = wholeIn(adres->text(), 0, 255);
    const auto g = wholeIn(groep->text(), 0, 15);
    if (naammodule->text().isEmpty() || !a || !g) {
        ui::warning(kChooseFirst, ui::Yes);
        return;
    }
    v->wisnaam = naammodule->text();
    v->wisadres = QString::number(*a);
    v->wisgroep = QString::number(*g);
    // This window closes before the delete window shows.
    Close();
    v->Show();
}

void Tconfbm::Zoekadres1Click()
{
    Tzoekadres* z = forms().zoekadres;
    z->wislijstClick();
    // With no line chosen, line() returns null controls and the search opens with only its list
    // cleared.
    const LineControls c = line(huidigelijn);
    if (c.naam) {
        z->zadres->setText(c.adres->text());
        z->zgroep->setText(c.groep->text());
        z->znaam->setText(c.naam->text());
    }
    z->Show();
    // The search runs at once with the fields just copied.
    z->zoekClick();
}

} // namespace vtl
