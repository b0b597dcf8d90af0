// TQOR: the guided fill-in of a switch. Each button writes a pattern into the switch's lines
// (only lines of the loaded module's current switch), clears the rest of the switch where the
// pattern says so, and opens the address picker or a panel of the window to complete them.
#include "moduledialogs/qor.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/transaction.h"
#include "moduledialogs/fieldcheck.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace qor;
using moduledialogs::FieldCheck;

namespace {

// Written into the uitgang field of the pulse counter's first line by SpeedButton4Click, together
// with Groep 0 and adres 0.
const QString kNoAddress = QStringLiteral("<--- Geen adres nodig --->");

// Creates a panel's line edit with its object name and starting text and gives it an accessible
// label through a11y::name. The caller places it in the layout.
QLineEdit* panelEdit(QWidget* parent, const QString& name, const QString& text, const QString& label)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    a11y::name(e, label);
    return e;
}

} // namespace

// Builds the two fill-in button groups in the left column and the four floating panels for pulse
// counter, follow, follow with timer, and short/long press. The panels start hidden and are shown
// by showPanel. leftColumn_ must already exist, since both groups are added to it.
void TQOR::buildFill()
{
    vpbox = new QGroupBox(QStringLiteral("Begeleid invullen van ingangen en uitgangen"), this);
    uitbox = new QGroupBox(QStringLiteral("Begeleid invullen van hulpknoppen"), this);
    auto* vl = new QGridLayout(vpbox);
    auto* ul = new QGridLayout(uitbox);
    // One row per fill-in button. It holds where to store the pointer, the object name, face text
    // and hint, whether the button goes into uitbox instead of vpbox, and the click handler.
    struct Def {
        QToolButton** b;
        const char* name;
        const char* face;
        const char* hint;
        bool uit;
        void (TQOR::*h)();
    };
    const Def defs[] = {
        {&vptoggle, "vptoggle", "Toggle", "Stel drukknop in met functie Toggle", false, &TQOR::vptoggleClick},
        {&vpset, "vpset", "Set", "Stel drukknop in met functie Set", false, &TQOR::vpsetClick},
        {&vpreset, "vpreset", "Reset", "Stel drukknop in met functie Reset", false, &TQOR::vpresetClick},
        {&vpuitgang, "vpuitgang", "Uitgang", "Stel een contact in als uitgang (voor aansturing van een LED)", false,
         &TQOR::vpuitgangClick},
        {&SpeedButton1, "SpeedButton1", "Dimfunctie", "Stel een drukknop in met een specifieke dimmerfunctie", false,
         &TQOR::SpeedButton1Click},
        {&vpschakelaar, "vpschakelaar", "Schakelaar", "Stel schakelaar in", false, &TQOR::vpschakelaarClick},
        {&vptimer, "vptimer", "Timer", "Stel drukknop in met timer functie", false, &TQOR::vptimerClick},
        {&vpdimmer, "vpdimmer", "Dimmer", "Stel een drukknop in als dimmer", false, &TQOR::vpdimmerClick},
        {&vpdimpercent, "vpdimpercent", "Dim %",
         "Stel een drukknop in voor de aansturing van een dimmer met een specifiek percentage.", false,
         &TQOR::vpdimpercentClick},
        {&rolgelijkop, "rolgelijkop", "Rol DC op",
         "Stel een drukknop in als rolluiksturing met gelijkspanning, als op", false,
         &TQOR::rolgelijkopClick},
        {&rolgelijkaf, "rolgelijkaf", "Rol DC neer",
         "Stel een drukknop in als rolluiksturing met gelijkspanning, als neer", false,
         &TQOR::rolgelijkafClick},
        {&vprolluik, "vprolluik", "Rolluik",
         "Stel een drukknop in als rolluiksturing  voor openen of sluiten, MET mogelijkheid tot stoppen.", false,
         &TQOR::vprolluikClick},
        {&miscrs, "miscrs", "Misc", "Stel een drukknop in voor een Misc/RS232 module (ArtSound, Nuvo,...)", false,
         &TQOR::miscrsClick},
        {&vpdisptemp, "vpdisptemp", "Temp. display",
         "Stel een drukknop in om een temperatuurdisplay te bedienen", false,
         &TQOR::vpdisptempClick},
        {&vpdispmuziek, "vpdispmuziek", "Muz. display",
         "Stel een drukknop in om een muziekdisplay aan te sturen", false,
         &TQOR::vpdispmuziekClick},
        {&vpmuziek, "vpmuziek", "Muziek", "Stel een drukknop in om een versterker aan te sturen", false,
         &TQOR::vpmuziekClick},
        {&vpsfeer, "vpsfeer", "Sfeer", "Stel een drukknop in als sfeerknop met recordfunctie", false,
         &TQOR::vpsfeerClick},
        {&SpeedButton4, "SpeedButton4", "Pulsteller",
         "Stel een drukknop in die pulsen telt alvorens acties uit te voeren.", false,
         &TQOR::SpeedButton4Click},
        {&SpeedButton6, "SpeedButton6", "Kort drukken", "Stel een lijn in met kort drukken.", false,
         &TQOR::SpeedButton6Click},
        {&SpeedButton7, "SpeedButton7", "Lang drukken", "Stel een lijn in met lang drukken", false,
         &TQOR::SpeedButton7Click},
        {&vptimeruit, "vptimeruit", "Timer", "Stel drukknop in met timer functie", true, &TQOR::vptimeruitClick},
        {&vpmasterslave, "vpmasterslave", "Master/Slave", "Stel een Master/Slave in voor een hulpadres", true,
         &TQOR::vpmasterslaveClick},
        {&vpvolguitgang, "vpvolguitgang", "Volgen", "Uitgang een andere uitgang laten volgen", true,
         &TQOR::vpvolguitgangClick},
        {&vptimervolguitgang, "vptimervolguitgang", "Volgen timer",
         "Ventilatorsturing: Uitgang2 volgt uitgang1 + timerfunctie (bv Timer voor ventilator die verlichting van het "
         "toilet volgt en een tijd nadraait) ",
         true, &TQOR::vptimervolguitgangClick},
        {&SpeedButton5, "SpeedButton5", "Volgen timer (Reset)",
         "Ventilatorsturing: Uitgang2 volgt uitgang1 + timerfunctie (bv Timer voor ventilator uitschakelt als de "
         "verlichting van het toilet brandt en een tijd draait als de verlichting uitschakelt) ",
         true, &TQOR::SpeedButton5Click},
        {&SpeedButton8, "SpeedButton8", "Dim %",
         "Stel een drukknop in voor de aansturing van een dimmer met een specifiek percentage.", true,
         &TQOR::SpeedButton8Click},
        {&SpeedButton9, "SpeedButton9", "Dimfunctie", "Stel een drukknop in met een specifieke dimmerfunctie", true,
         &TQOR::SpeedButton9Click},
    };
    // Each group has its own running counter, so each fills its own grid row by row.
    int nv = 0, nu = 0;
    for (const Def& d : defs) {
        QGroupBox* box = d.uit ? uitbox : vpbox;
        *d.b = a11y::speedButton(box, QLatin1String(d.name), QString::fromUtf8(d.face), QString::fromUtf8(d.hint));
        // vpbox is five buttons wide and uitbox four. The 20 vpbox rows fill rows 0..3 completely,
        // and the 7 uitbox rows fill row 0 and three cells of row 1. For example, the sixth uitbox
        // button (nu 5) lands at row 1, column 1.
        if (d.uit)
            ul->addWidget(*d.b, nu / 4, nu % 4), ++nu;
        else
            vl->addWidget(*d.b, nv / 5, nv % 5), ++nv;
        // The handler is copied out because d refers into defs, a local array that is gone by the
        // time the button is clicked. Capturing the member pointer by value keeps it usable.
        const auto h = d.h;
        // Every fill-in click runs its handler through ui::guarded.
        connect(*d.b, &QToolButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    }
    leftColumn_->addWidget(vpbox);
    leftColumn_->addWidget(uitbox);

    // ---- panels (floating, hidden) ----
    const QString closeHint = QStringLiteral("Klik hier om het venster Tips_Tricks af te sluiten.");
    const QString saveHint = QStringLiteral("Bewaar de geselecteerde adressen in de database");
    // Makes one hidden floating panel. It fills its own background because it is later raised over
    // other widgets. Its close button at row 0, column 5 only hides it. The Bewaar button is
    // returned through save but not placed, so each caller adds it to the returned layout itself.
    auto panel = [&](QGroupBox*& box, const QString& caption, QPushButton*& save) {
        box = new QGroupBox(caption, this);
        box->setAutoFillBackground(true);
        box->setVisible(false);
        auto* lay = new QGridLayout(box);
        auto* close = new QToolButton(box);
        close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        a11y::picture(close, closeHint);
        connect(close, &QToolButton::clicked, box, &QWidget::hide);
        save = new QPushButton(QStringLiteral("Bewaar"), box);
        save->setToolTip(saveHint);
        a11y::name(save, saveHint);
        lay->addWidget(close, 0, 5);
        return lay;
    };

    // The pulse-counter panel has two label rows across columns 0..4, then one row per address in
    // rows 2..4 (name, group, address, function, use checkbox), and Button3 in row 5.
    QGridLayout* pl = panel(pulsbox, QStringLiteral("Selecteer de adressen van de pulsteller"), Button3);
    pl->addWidget(new QLabel(QStringLiteral("Aan iedere pulsteller kunnen 3 adressen gekoppeld worden."), pulsbox), 0, 0, 1, 5);
    pl->addWidget(new QLabel(QStringLiteral("Selecteer deze door op de grootste teskstvakken te dubbelklikken"), pulsbox),
                  1, 0, 1, 5);
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        pt[size_t(k)] = panelEdit(pulsbox, QStringLiteral("pt") + n, {}, QStringLiteral("Naam van adres ") + n);
        pg[size_t(k)] = panelEdit(pulsbox, QStringLiteral("pg") + n, QStringLiteral("0"), QStringLiteral("Groep van adres ") + n);
        pa[size_t(k)] = panelEdit(pulsbox, QStringLiteral("pa") + n, QStringLiteral("0"), QStringLiteral("Adres van adres ") + n);
        pf[size_t(k)] = new QComboBox(pulsbox);
        pf[size_t(k)]->setObjectName(QStringLiteral("pf") + n);
        a11y::name(pf[size_t(k)], QStringLiteral("Functie van adres ") + n);
        pc[size_t(k)] = new QCheckBox(QStringLiteral("Dit adres gebruiken"), pulsbox);
        pc[size_t(k)]->setObjectName(QStringLiteral("pc") + n);
        pc[size_t(k)]->setToolTip(QStringLiteral("Deselecteer als je het adres wil verwijderen."));
        // The name edit is read-only, so it cannot be typed into. It is watched by this window's
        // eventFilter, where a double click on a panel's name edit leads to pickPanel.
        pt[size_t(k)]->setReadOnly(true);
        pt[size_t(k)]->installEventFilter(this);
        pl->addWidget(pt[size_t(k)], 2 + k, 0);
        pl->addWidget(pg[size_t(k)], 2 + k, 1);
        pl->addWidget(pa[size_t(k)], 2 + k, 2);
        pl->addWidget(pf[size_t(k)], 2 + k, 3);
        pl->addWidget(pc[size_t(k)], 2 + k, 4);
        // k is copied into i so each lambda keeps its own row index.
        const size_t i = size_t(k);
        connect(pc[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // Unchecking a row empties its group, address and name. Checking it again does not
            // restore them, and Button3Click clears the matching switch line for any unchecked
            // row.
            if (!on) {
                pg[i]->clear();
                pa[i]->clear();
                pt[i]->clear();
            }
        });
    }
    pl->addWidget(Button3, 5, 4);

    // In the follow panel, row 1 holds the followed address and row 2 the following one; Button4
    // saves both.
    QGridLayout* vbl = panel(volgbox, QStringLiteral("Selecteer de adressen van de modules of softadressen die elkaar moeten volgen"),
                             Button4);
    vbt1 = panelEdit(volgbox, QStringLiteral("vbt1"), {}, QStringLiteral("Gevolgd adres"));
    vbg1 = panelEdit(volgbox, QStringLiteral("vbg1"), QStringLiteral("0"), QStringLiteral("Groep van het gevolgde adres"));
    vba1 = panelEdit(volgbox, QStringLiteral("vba1"), QStringLiteral("0"), QStringLiteral("Adres van het gevolgde adres"));
    vbt2 = panelEdit(volgbox, QStringLiteral("vbt2"), {}, QStringLiteral("Volgend adres"));
    vbg2 = panelEdit(volgbox, QStringLiteral("vbg2"), QStringLiteral("0"), QStringLiteral("Groep van het volgende adres"));
    vba2 = panelEdit(volgbox, QStringLiteral("vba2"), QStringLiteral("0"), QStringLiteral("Adres van het volgende adres"));
    // As in the pulse panel, these names can only be set through the picker.
    for (QLineEdit* e : {vbt1, vbt2}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    vbl->addWidget(vbt1, 1, 0);
    vbl->addWidget(vbg1, 1, 1);
    vbl->addWidget(vba1, 1, 2);
    vbl->addWidget(vbt2, 2, 0);
    vbl->addWidget(vbg2, 2, 1);
    vbl->addWidget(vba2, 2, 2);
    vbl->addWidget(Button4, 3, 2);

    // Same as the follow panel, plus a time value and its unit; Button5Click turns these into the
    // timer line.
    QGridLayout* vtl = panel(vtbox, QStringLiteral("Selecteer de adressen van de modules of softadressen die elkaar moeten "
                                                   "volgen en timers sturen"),
                             Button5);
    vtt1 = panelEdit(vtbox, QStringLiteral("vtt1"), {}, QStringLiteral("Gevolgd adres"));
    vtg1 = panelEdit(vtbox, QStringLiteral("vtg1"), QStringLiteral("0"), QStringLiteral("Groep van het gevolgde adres"));
    vta1 = panelEdit(vtbox, QStringLiteral("vta1"), QStringLiteral("0"), QStringLiteral("Adres van het gevolgde adres"));
    vtt2 = panelEdit(vtbox, QStringLiteral("vtt2"), {}, QStringLiteral("Volgend adres"));
    vtg2 = panelEdit(vtbox, QStringLiteral("vtg2"), QStringLiteral("0"), QStringLiteral("Groep van het volgende adres"));
    vta2 = panelEdit(vtbox, QStringLiteral("vta2"), QStringLiteral("0"), QStringLiteral("Adres van het volgende adres"));
    for (QLineEdit* e : {vtt1, vtt2}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    vttim = panelEdit(vtbox, QStringLiteral("vttim"), QStringLiteral("0"), QStringLiteral("Tijdwaarde"));
    auto* vtLabel = new QLabel(QStringLiteral("Selecteer de tijdwaarde die moet gebruikt worden (max 255)"), vtbox);
    a11y::buddy(vtLabel, vttim);
    vttimw = new QComboBox(vtbox);
    vttimw->setObjectName(QStringLiteral("vttimw"));
    // Button5Click compares the chosen text with these exact strings to pick the timer group, so
    // changing them here changes what is written.
    vttimw->addItems({QStringLiteral("Tijd in minuten"), QStringLiteral("Tijd in seconden")});
    a11y::name(vttimw, QStringLiteral("Tijdseenheid"));
    vtl->addWidget(vtt1, 1, 0);
    vtl->addWidget(vtg1, 1, 1);
    vtl->addWidget(vta1, 1, 2);
    vtl->addWidget(vtt2, 2, 0);
    vtl->addWidget(vtg2, 2, 1);
    vtl->addWidget(vta2, 2, 2);
    vtl->addWidget(vtLabel, 3, 0);
    vtl->addWidget(vttim, 3, 1);
    vtl->addWidget(vttimw, 3, 2);
    vtl->addWidget(Button5, 4, 2);

    // The short/long press panel holds one address and a function. Which press it is comes from
    // kortlang, set by SpeedButton6/7 before the panel opens.
    QGridLayout* kll = panel(klbox, QStringLiteral("Selecteer de adressen voor kort en lang drukken"), Button9);
    klt1 = panelEdit(klbox, QStringLiteral("klt1"), {}, QStringLiteral("Naam van het adres"));
    klg1 = panelEdit(klbox, QStringLiteral("klg1"), QStringLiteral("0"), QStringLiteral("Groep van het adres"));
    kla1 = panelEdit(klbox, QStringLiteral("kla1"), QStringLiteral("0"), QStringLiteral("Adres van het adres"));
    klt1->setReadOnly(true);
    klt1->installEventFilter(this);
    klf1 = new QComboBox(klbox);
    klf1->setObjectName(QStringLiteral("klf1"));
    klf1->setToolTip(QStringLiteral("Selecteer een functie"));
    a11y::name(klf1, QStringLiteral("Selecteer een functie"));
    kll->addWidget(klt1, 1, 0);
    kll->addWidget(klg1, 1, 1);
    kll->addWidget(kla1, 1, 2);
    kll->addWidget(klf1, 1, 3);
    kll->addWidget(Button9, 2, 3);

    // The function choices come from the shared list only when a main form exists. Otherwise, or
    // when that list is empty, functionItems is used with its first entry dropped. All four
    // function boxes get the same items.
    const QStringList functions = forms().mainform ? shared().functielijst : QStringList();
    for (QComboBox* c : {pf[0], pf[1], pf[2], klf1})
        c->addItems(functions.isEmpty() ? functionItems(QString()).mid(1) : functions);

    // Each panel's Bewaar button runs its save through ui::guarded.
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button5Click(); }); });
    connect(Button9, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button9Click(); }); });
}

// With reg 4, the thirteen listed buttons are disabled; with reg 3, only vpsfeer is disabled. With
// any other value, all of them are enabled.
void TQOR::enableFillButtons(int reg)
{
    for (QToolButton* b : {vpschakelaar, vptimer, vpdimmer, vptimeruit, vpdimpercent, SpeedButton8, vpdisptemp,
                           vpdispmuziek, vpmuziek, miscrs, rolgelijkaf, rolgelijkop, vprolluik})
        b->setEnabled(reg != 4);
    vpsfeer->setEnabled(reg != 3);
}

// ---- writing ------------------------------------------------------------------------------

std::vector<int> TQOR::fillSwitch()
{
    // Shows currentSwitch's message when the cursor is not on a complete switch of the loaded
    // module. Each caller here returns at once on the empty result.
    return currentSwitch();
}

// runAsOne returns an empty string when the work stood and the reason otherwise. The records in
// recnos are handed to protectRecords before work runs, so work is expected to write only those
// lines.
bool TQOR::writeAsOne(const std::vector<int>& recnos, const std::function<void()>& work)
{
    const QString failed = TableTransaction::runAsOne({qortable}, [&](TableTransaction& change) {
        change.protectRecords(qortable, QList<int>(recnos.begin(), recnos.end()));
        work();
    });
    if (failed.isEmpty())
        return true;
    // An edit the failed write left pending must not be stored by the next move of the cursor.
    if (qortable->state() == TTable::dsEdit || qortable->state() == TTable::dsInsert)
        qortable->Cancel();
    // The grid is resynced to the table as it stands after the failed change before the warning
    // appears.
    syncGrid();
    ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
    return false;
}

// Moves the table cursor to recno, sets On_Off to 1 and writes Functie, Flank and LED. uitgang,
// Groep and adres stay as they were. Because the cursor moves, callers set it again afterwards.
void TQOR::writePattern(int recno, const QString& functie, const QString& flank, int led)
{
    qortable->setRecNo(recno);
    qortable->Edit();
    qortable->FieldByName(QStringLiteral("On_Off")).setAsInteger(1);
    qortable->FieldByName(QStringLiteral("Functie")).setAsString(functie);
    qortable->FieldByName(QStringLiteral("Flank")).setAsString(flank);
    qortable->FieldByName(QStringLiteral("LED")).setAsInteger(led);
    qortable->Post();
}

namespace {

// Sets only the LED field of one line, leaving the cursor on it.
void setLed(TTable* t, int recno, int led)
{
    t->setRecNo(recno);
    t->Edit();
    t->FieldByName(QStringLiteral("LED")).setAsInteger(led);
    t->Post();
}

} // namespace

// Writes the pattern into the current line, then gives every later line of its switch restLed and
// clears it; earlier lines are untouched. Example: four lines with the cursor on the second gives
// at 1, so the pattern goes into lines[1] and lines[2] and lines[3] are cleared. The picker then
// opens with code 252.
bool TQOR::oneLine(const QString& functie, const QString& flank, int led, int restLed, const QString& kind)
{
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return false;
    const int L = qortable->RecNo();
    // currentSwitch returns lines only when the cursor is on one of them, so at is the cursor's
    // index in the switch.
    const size_t at = size_t(std::find(lines.begin(), lines.end(), L) - lines.begin());
    // The pattern's line and the rest of the switch are one change.
    const bool stood = writeAsOne(lines, [&] {
        writePattern(L, functie, flank, led);
        for (size_t i = at + 1; i < lines.size(); ++i) {
            setLed(qortable, lines[i], restLed);
            clearLine(lines[i], false);
        }
    });
    // The writes moved the cursor, so it goes back to the pattern line whether or not the change
    // stood.
    qortable->setRecNo(L);
    if (!stood)
        return false;
    syncGrid();
    // The picker is asked for only after the grid shows the new pattern.
    pickerRequest(252, kind);
    return true;
}

// Writes f1/k1 into the current line and f2/k2 into the next, both with led, then gives each later
// line led and clears it. On success the cursor goes to the second or first pattern line as
// cursorOnSecond says, and the picker opens with code and kind.
bool TQOR::twoLines(const QString& f1, const QString& k1, const QString& f2, const QString& k2, int led,
                    bool cursorOnSecond, int code, const QString& kind)
{
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return false;
    const int L = qortable->RecNo();
    const size_t at = size_t(std::find(lines.begin(), lines.end(), L) - lines.begin());
    // Example: in a four-line switch, the cursor at index 3 gives at + 1 == 4, so the pattern is
    // refused before anything is written.
    if (at + 1 >= lines.size()) {
        // Register line 4 has no next line in its switch.
        ui::warning(QStringLiteral("Dit patroon heeft twee lijnen nodig en kan niet op register 4 beginnen."), ui::Ok);
        return false;
    }
    const bool stood = writeAsOne(lines, [&] {
        writePattern(lines[at], f1, k1, led);
        writePattern(lines[at + 1], f2, k2, led);
        for (size_t i = at + 2; i < lines.size(); ++i) {
            setLed(qortable, lines[i], led);
            clearLine(lines[i], false);
        }
    });
    // Only on failure is the cursor put back where the click found it.
    if (!stood) {
        qortable->setRecNo(L);
        return false;
    }
    qortable->setRecNo(cursorOnSecond ? lines[at + 1] : lines[at]);
    syncGrid();
    pickerRequest(code, kind);
    return true;
}

// The one-line patterns differ in Functie and in the LED of the pattern line and of the cleared
// rest. Toggle uses 1 and 1, Set and Reset use 0 and 0, and vpuitgang uses 1 for its own line and
// 0 for the rest.
void TQOR::vptoggleClick() { oneLine(QStringLiteral("Toggle"), QStringLiteral("Sluiten"), 1, 1, QStringLiteral("REL")); }
void TQOR::vpsetClick() { oneLine(QStringLiteral("Set"), QStringLiteral("Sluiten"), 0, 0, QStringLiteral("REL")); }
void TQOR::vpresetClick() { oneLine(QStringLiteral("Reset"), QStringLiteral("Sluiten"), 0, 0, QStringLiteral("REL")); }
void TQOR::vpuitgangClick() { oneLine(QStringLiteral("Volgen"), QStringLiteral("Uitgang"), 1, 0, QStringLiteral("REL")); }
void TQOR::SpeedButton1Click()
{
    // Same pattern shape as Set, but with Functie Analoog and kind ANALOOG for the picker.
    oneLine(QStringLiteral("Analoog"), QStringLiteral("Sluiten"), 0, 0, QStringLiteral("ANALOOG"));
}

void TQOR::vpschakelaarClick()
{
    // The cursor ends on the Reset line, the second of the two.
    twoLines(QStringLiteral("Set"), QStringLiteral("Sluiten"), QStringLiteral("Reset"), QStringLiteral("Openen"), 0, true,
             253, QStringLiteral("REL"));
}
void TQOR::vptimerClick()
{
    twoLines(QStringLiteral("Data"), QStringLiteral("Sluiten"), QStringLiteral("Sturing"), QStringLiteral("Sluiten"), 0,
             true, 254, QStringLiteral("REL"));
}
void TQOR::vptimeruitClick()
{
    // Same Functie values as vptimerClick, but both lines get flank "Reactie bij set" and LED 1
    // goes on every line of the pattern and the cleared rest.
    twoLines(QStringLiteral("Data"), QStringLiteral("Reactie bij set"), QStringLiteral("Sturing"),
             QStringLiteral("Reactie bij set"), 1, true, 254, QStringLiteral("REL"));
}
void TQOR::vpdimmerClick()
{
    // cursorOnSecond is false here and in the later dimmer, Misc and display patterns, so the
    // picker starts from the first line.
    twoLines(QStringLiteral("Analoog"), QStringLiteral("Sluiten"), QStringLiteral("Analoog"), QStringLiteral("Openen"), 0,
             false, 255, QStringLiteral("DIM"));
}
void TQOR::vpdimpercentClick()
{
    twoLines(QStringLiteral("Data"), QStringLiteral("Sluiten"), QStringLiteral("Analoog"), QStringLiteral("Sluiten"), 0,
             false, 257, QStringLiteral("DIM"));
}
void TQOR::rolgelijkopClick()
{
    // The up and down variants differ only in the first line's Functie.
    twoLines(QStringLiteral("Set"), QStringLiteral("Sluiten"), QStringLiteral("Toggle"), QStringLiteral("Openen"), 0, true,
             261, QStringLiteral("REL"));
}
void TQOR::rolgelijkafClick()
{
    twoLines(QStringLiteral("Reset"), QStringLiteral("Sluiten"), QStringLiteral("Toggle"), QStringLiteral("Openen"), 0,
             true, 261, QStringLiteral("REL"));
}
// Writes the same pattern as rolgelijkafClick.
void TQOR::vprolluikClick() { rolgelijkafClick(); }
void TQOR::miscrsClick()
{
    twoLines(QStringLiteral("Misc"), QStringLiteral("Sluiten"), QStringLiteral("Select"), QStringLiteral("Sluiten"), 0,
             false, 262, QStringLiteral("MISC"));
}
void TQOR::vpdisptempClick()
{
    twoLines(QStringLiteral("Data"), QStringLiteral("Sluiten"), QStringLiteral("Select"), QStringLiteral("Sluiten"), 0,
             false, 263, QStringLiteral("TDISP"));
}
void TQOR::vpdispmuziekClick()
{
    twoLines(QStringLiteral("Data"), QStringLiteral("Sluiten"), QStringLiteral("Select"), QStringLiteral("Sluiten"), 0,
             false, 264, QStringLiteral("MDISP"));
}

void TQOR::vpmuziekClick()
{
    // Writes a fixed four-line pattern from register 1 on, whichever line the cursor is on.
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const bool stood = writeAsOne(lines, [&] {
        writePattern(lines[0], QStringLiteral("Misc"), QStringLiteral("Sluiten"), 0);
        writePattern(lines[1], QStringLiteral("Select"), QStringLiteral("Sluiten"), 0);
        writePattern(lines[2], QStringLiteral("Misc"), QStringLiteral("Openen"), 0);
        writePattern(lines[3], QStringLiteral("Select"), QStringLiteral("Openen"), 0);
    });
    // Whether or not the change stood, the cursor lands on the switch's first line, not where it
    // was.
    qortable->setRecNo(lines[0]);
    if (!stood)
        return;
    syncGrid();
    // The amplifier's command itself is filled in later by musicChoice with code 15.
    pickerRequest(265, QStringLiteral("VERST"));
}

// A three-line pattern from register 1; the fourth line is left as it is. enableFillButtons
// disables this button on register 3.
void TQOR::vpsfeerClick()
{
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const int keep = qortable->RecNo();
    const bool stood = writeAsOne(lines, [&] {
        writePattern(lines[0], QStringLiteral("Data"), QStringLiteral("Sluiten"), 0);
        writePattern(lines[1], QStringLiteral("Select"), QStringLiteral("Sluiten"), 0);
        writePattern(lines[2], QStringLiteral("Analoog"), QStringLiteral("Openen"), 0);
    });
    if (!stood) {
        qortable->setRecNo(keep);
        return;
    }
    // The picker starts from the third line, the Analoog line.
    qortable->setRecNo(lines[2]);
    syncGrid();
    pickerRequest(256, QStringLiteral("SFEER"));
}

// Writes three lines from register 1 with LED 1; the fourth line gets LED 1 and is cleared. This
// is the same layout that Button4Click writes with addresses.
void TQOR::vpmasterslaveClick()
{
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const bool stood = writeAsOne(lines, [&] {
        writePattern(lines[0], QStringLiteral("Volgen"), QStringLiteral("Uitgang"), 1);
        writePattern(lines[1], QStringLiteral("Set"), QStringLiteral("Reactie bij set"), 1);
        writePattern(lines[2], QStringLiteral("Reset"), QStringLiteral("Reactie bij reset"), 1);
        setLed(qortable, lines[3], 1);
        clearLine(lines[3], false);
    });
    qortable->setRecNo(lines[0]);
    if (!stood)
        return;
    syncGrid();
    pickerRequest(266, QStringLiteral("REL"));
}

void TQOR::SpeedButton4Click()
{
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const int keep = qortable->RecNo();
    const bool stood = writeAsOne(lines, [&] {
        writePattern(lines[0], QStringLiteral("---"), QStringLiteral("Pulsteller"), 2);
        // writePattern left the cursor on lines[0] after its Post, so this second edit changes the
        // same record, setting the placeholder name and zero group and address.
        qortable->Edit();
        qortable->FieldByName(QStringLiteral("uitgang")).setAsString(kNoAddress);
        qortable->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
        qortable->FieldByName(QStringLiteral("adres")).setAsInteger(0);
        qortable->Post();
        // These lines keep their Functie and address; only On_Off, Flank and LED change.
        for (size_t i = 1; i < lines.size(); ++i) {
            qortable->setRecNo(lines[i]);
            qortable->Edit();
            qortable->FieldByName(QStringLiteral("On_Off")).setAsInteger(1);
            qortable->FieldByName(QStringLiteral("Flank")).setAsString(QStringLiteral("Reactie pulsteller"));
            qortable->FieldByName(QStringLiteral("LED")).setAsInteger(2);
            qortable->Post();
        }
    });
    if (!stood) {
        qortable->setRecNo(keep);
        return;
    }
    // The cursor ends on the last line and the pulse panel opens instead of the picker.
    qortable->setRecNo(lines[3]);
    syncGrid();
    showPanel(pulsbox);
}

// Sizes the panel to its layout, moves it to a fixed place in its parent (this window) and raises
// it above the widgets it overlaps.
void TQOR::showPanel(QGroupBox* box)
{
    box->adjustSize();
    box->move(201, 114);
    box->raise();
    box->setVisible(true);
}

void TQOR::vpvolguitgangClick() { showPanel(volgbox); }

void TQOR::vptimervolguitgangClick()
{
    // ventilatormodus picks the second line's Functie in Button5Click: 0 gives Set and 1 gives
    // Reset.
    ventilatormodus = 0;
    showPanel(vtbox);
}

void TQOR::SpeedButton5Click()
{
    ventilatormodus = 1;
    showPanel(vtbox);
}

void TQOR::SpeedButton6Click()
{
    // kortlang 1 makes Button9Click write "Kort drukken"; 0 makes it write "Lang drukken".
    kortlang = 1;
    showPanel(klbox);
}

void TQOR::SpeedButton7Click()
{
    kortlang = 0;
    showPanel(klbox);
}

// Opens the address picker for a panel's name edit, always with kind REL.
void TQOR::pickPanel(int code)
{
    pickerRequest(code, QStringLiteral("REL"));
}

// ---- music choice ----------------------------------------------------------------------------

bool TQOR::musicChoice(int code, int button)
{
    // Each command is an uitgang name with its Groep and adres, written as they stand into a line.
    struct Cmd { const char* name; int groep, adres; };
    static const Cmd thermostat[] = {{"Regime 1", 0, 8},  {"Regime 2", 0, 9},  {"Regime 3", 0, 17},
                                     {"Regime 4", 0, 18}, {"Regime 5", 0, 19}};
    static const Cmd music[] = {{"Kanaal 1", 0, 5},     {"Kanaal 2", 0, 6},   {"Kanaal 3", 0, 7},
                                {"Kanaal 4", 0, 8},     {"Uitschakelen", 0, 9}, {"Volume op", 0, 10},
                                {"Volume af", 0, 11}};
    static const Cmd amplifier[] = {{"Kanaal 1", 0, 63},     {"Kanaal 2", 4, 255}, {"Kanaal 3", 5, 63},
                                    {"Kanaal 4", 4, 191},    {"Uitschakelen", 4, 12}, {"Volume op", 4, 16},
                                    {"Volume af", 4, 17}};
    // Rejects codes outside 13..15 and buttons outside 0..6. It also rejects buttons 5 and 6 for
    // code 13, whose table has five entries. Example: code 13 with button 5 returns false before
    // any lookup.
    if (button < 0 || button > 6 || (code == 13 && button > 4) || code < 13 || code > 15)
        return false;
    const std::vector<int> lines = currentSwitch();
    if (lines.empty())
        return false;
    auto write = [this](int recno, const Cmd& c) {
        qortable->setRecNo(recno);
        qortable->Edit();
        qortable->FieldByName(QStringLiteral("uitgang")).setAsString(QString::fromLatin1(c.name));
        qortable->FieldByName(QStringLiteral("Groep")).setAsInteger(c.groep);
        qortable->FieldByName(QStringLiteral("adres")).setAsInteger(c.adres);
        qortable->Post();
    };
    if (code == 13 || code == 14) {
        // The picker left the display's Select line current; the command goes into the line
        // before it, in the same switch.
        const int at = int(std::find(lines.begin(), lines.end(), qortable->RecNo()) - lines.begin());
        // at is 0 when the cursor is on the switch's first line, which has no line before it.
        // Example: code 14 with button 2 and the cursor on the second line writes "Kanaal 3",
        // Groep 0, adres 7 into the first line.
        if (at < 1) {
            ui::warning(outsideModuleMessage(), ui::Ok);
            return false;
        }
        // Code 13 reads the thermostat table and code 14 the music table, both indexed by button.
        write(lines[size_t(at - 1)], code == 13 ? thermostat[button] : music[button]);
    } else {
        // The amplifier's command lines are one change.
        const Cmd& c = amplifier[button];
        const bool stood = writeAsOne(lines, [&] {
            write(lines[0], c);
            // Buttons 5 and 6 (volume op and volume af) write the same command into the first and
            // third lines. The other buttons write only the first line and clear the third and
            // fourth. The second line is left unchanged in both cases.
            if (button >= 5) {
                write(lines[2], c);
            } else {
                clearLine(lines[2], false);
                clearLine(lines[3], false);
            }
        });
        // The cursor returns to the switch's first line whatever the outcome.
        qortable->setRecNo(lines[0]);
        if (!stood)
            return false;
    }
    syncGrid();
    return true;
}

// ---- panel saves -----------------------------------------------------------------------------

namespace {

// An address chosen in a panel, as it will be written into uitgang, Groep and adres.
struct Target {
    QString name;
    int groep = 0, adres = 0;
};

// Writes a full line: On_Off 1, the target and Functie. Flank is written only when flank is not a
// null QString, and LED only when led holds a value, so callers can keep either. Button3Click
// passes QString() to keep each line's Flank, and Button9Click passes no LED.
void writeTarget(TTable* t, int recno, const Target& x, const QString& functie, const QString& flank,
                 std::optional<int> led)
{
    t->setRecNo(recno);
    t->Edit();
    t->FieldByName(QStringLiteral("On_Off")).setAsInteger(1);
    t->FieldByName(QStringLiteral("uitgang")).setAsString(x.name);
    t->FieldByName(QStringLiteral("Groep")).setAsInteger(x.groep);
    t->FieldByName(QStringLiteral("adres")).setAsInteger(x.adres);
    t->FieldByName(QStringLiteral("Functie")).setAsString(functie);
    if (!flank.isNull())
        t->FieldByName(QStringLiteral("Flank")).setAsString(flank);
    if (led)
        t->FieldByName(QStringLiteral("LED")).setAsInteger(*led);
    t->Post();
}

// Reads one panel row. The group must be 0..15 and the address 0..255, and a failure is recorded
// in c under a label built from what. The name is taken as it stands.
Target target(FieldCheck& c, QLineEdit* name, QLineEdit* g, QLineEdit* a, const QString& what)
{
    Target t;
    t.name = name->text();
    t.groep = c.number(g->text(), QStringLiteral("Groep van ") + what, 0, 15);
    t.adres = c.number(a->text(), QStringLiteral("Adres van ") + what, 0, 255);
    return t;
}

} // namespace

// Saves the pulse panel. Row k goes into switch line k + 1 with LED 2 and the chosen function, or
// that line is cleared when the row's checkbox is off. Example: rows 1 and 3 checked write
// lines[1] and lines[3] and clear lines[2].
void TQOR::Button3Click()
{
    FieldCheck c;
    std::array<Target, 3> targets;
    // Unchecked rows are not validated and keep a default Target.
    for (size_t k = 0; k < 3; ++k) {
        if (pc[k]->isChecked())
            targets[k] = target(c, pt[k], pg[k], pa[k], QStringLiteral("adres %1").arg(k + 1));
    }
    // All checks run before fillSwitch and any write, so a bad number leaves the table as it was.
    if (!c.passOrShow())
        return;
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const int keep = qortable->RecNo();
    const bool stood = writeAsOne(lines, [&] {
        for (size_t k = 0; k < 3; ++k) {
            if (pc[k]->isChecked())
                writeTarget(qortable, lines[k + 1], targets[k], pf[k]->currentText(), QString(), 2);
            else
                clearLine(lines[k + 1], false);
        }
    });
    if (!stood) {
        qortable->setRecNo(keep);
        return;
    }
    // On success the cursor goes to the last line and the panel closes; on failure the panel stays
    // open with its values.
    qortable->setRecNo(lines[3]);
    syncGrid();
    pulsbox->setVisible(false);
}

// Saves the follow panel into the master/slave layout. The followed address goes on the first line
// and the following address on the Set and Reset lines, all with LED 1, and the fourth line is
// cleared.
void TQOR::Button4Click()
{
    FieldCheck c;
    const Target followed = target(c, vbt1, vbg1, vba1, QStringLiteral("het gevolgde adres"));
    const Target following = target(c, vbt2, vbg2, vba2, QStringLiteral("het volgende adres"));
    if (!c.passOrShow())
        return;
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const int keep = qortable->RecNo();
    const bool stood = writeAsOne(lines, [&] {
        writeTarget(qortable, lines[0], followed, QStringLiteral("Volgen"), QStringLiteral("Uitgang"), 1);
        writeTarget(qortable, lines[1], following, QStringLiteral("Set"), QStringLiteral("Reactie bij set"), 1);
        writeTarget(qortable, lines[2], following, QStringLiteral("Reset"), QStringLiteral("Reactie bij reset"), 1);
        setLed(qortable, lines[3], 1);
        clearLine(lines[3], false);
    });
    if (!stood) {
        qortable->setRecNo(keep);
        return;
    }
    qortable->setRecNo(lines[3]);
    syncGrid();
    volgbox->setVisible(false);
}

// Saves the follow-with-timer panel into all four lines. The third line carries the time value in
// its adres.
void TQOR::Button5Click()
{
    FieldCheck c;
    const Target followed = target(c, vtt1, vtg1, vta1, QStringLiteral("het gevolgde adres"));
    const Target following = target(c, vtt2, vtg2, vta2, QStringLiteral("het volgende adres"));
    const int tijd = c.number(vttim->text(), QStringLiteral("De tijdwaarde (max 255)"), 0, 255);
    if (!c.passOrShow())
        return;
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    // The timer's group starts as the third line's current Groep and is replaced by 8 for seconds
    // or 9 for minutes; tijd goes into adres. Example: 30 with "Tijd in seconden" writes
    // "Timerwaarde", Groep 8, adres 30 into lines[2].
    Target timer{QStringLiteral("Timerwaarde"), lineAt(*qortable, lines[2]).Groep(), tijd};
    if (vttimw->currentText() == QLatin1String("Tijd in seconden"))
        timer.groep = 8;
    else if (vttimw->currentText() == QLatin1String("Tijd in minuten"))
        timer.groep = 9;
    const int keep = qortable->RecNo();
    const bool stood = writeAsOne(lines, [&] {
        writeTarget(qortable, lines[0], followed, QStringLiteral("Volgen"), QStringLiteral("Uitgang"), 1);
        // ventilatormodus, set by the button that opened the panel, gives Set for 0 and Reset for
        // 1.
        writeTarget(qortable, lines[1], following,
                    ventilatormodus == 0 ? QStringLiteral("Set") : QStringLiteral("Reset"),
                    QStringLiteral("Reactie bij set"), 1);
        writeTarget(qortable, lines[2], timer, QStringLiteral("Data"), QStringLiteral("Reactie bij reset"), 1);
        writeTarget(qortable, lines[3], following, QStringLiteral("Sturing"), QStringLiteral("Reactie bij reset"), 1);
    });
    if (!stood) {
        qortable->setRecNo(keep);
        return;
    }
    qortable->setRecNo(lines[3]);
    syncGrid();
    vtbox->setVisible(false);
}

// Saves the short/long press panel into the current line only, keeping its LED. fillSwitch is
// still called, so the cursor must be on a complete switch of the loaded module.
void TQOR::Button9Click()
{
    FieldCheck c;
    const Target t = target(c, klt1, klg1, kla1, QStringLiteral("het adres"));
    if (!c.passOrShow())
        return;
    const std::vector<int> lines = fillSwitch();
    if (lines.empty())
        return;
    const int L = qortable->RecNo();
    // Written directly, without writeAsOne, so this one record's Post is the whole change.
    writeTarget(qortable, L, t, klf1->currentText(),
                kortlang == 1 ? QStringLiteral("Kort drukken") : QStringLiteral("Lang drukken"), std::nullopt);
    syncGrid();
    klbox->setVisible(false);
}

} // namespace vtl
