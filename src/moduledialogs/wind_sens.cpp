/*
 * Builds the dialog for the JOQ wind-sensor module. It holds four general settings (pulse count,
 * measuring period, close and open tolerance), each with a live explanation of what its figures
 * mean, plus two groups of four address lines, an AND-condition panel, a control address, three
 * parameter boxes and test commands. Choosing a module in zoekprint loads every field from that
 * module's block of kBlockCells logic-table records. Each "Bewaar" button checks its own fields
 * through a FieldCheck, writes only its cells of that block and then sends the register telegrams.
 * Ticking a parameter box shows or hides the groups that depend on it.
 */
#include "moduledialogs/wind_sens.h"

#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/moduleblock.h"
#include "platform/fieldfit.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace moduledialogs;

namespace {

constexpr int kSettingsOffset = 0;
constexpr int kLines1Offset = 2;
constexpr int kLines5Offset = 6;
constexpr int kConditionOffset = 10;
constexpr int kControlOffset = 14;
constexpr int kBlockCells = 15;
// The room of a setting's explanation: its width in pixels and its height in lines.
constexpr int kExplanationWidth = 210;
constexpr int kExplanationLines = 5;


// The shortest decimal form with the Dutch decimal comma ("127,5", "8").
QString decimal(double v)
{
    // With 12 significant digits, 48 / 3 / 2 prints "8" and 10 / 3 prints "3,33333333333"; only
    // the point is swapped for a comma.
    return QString::number(v, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::vector<LineRef> addressGroup(int from)
{
    return {{LineRef::Address, from}, {LineRef::Address, from + 1}, {LineRef::Address, from + 2},
            {LineRef::Address, from + 3}};
}

} // namespace

// Every widget is built before any signal is connected. The four Label*Click calls at the end then
// give the explanations figures from the default field texts before any module is chosen.
TWindsens::TWindsens(QWidget* parent) : SensorFrame(QStringLiteral("Vantrel Windsensoren"), 8, 4, parent)
{
    zoekprint->setEditText(QStringLiteral("Selecteer windsensor"));
    selectBox->setTitle(QStringLiteral("Selecteer de windsensor"));
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    // Connects a signal to a member handler and runs that handler inside ui::guarded, so every
    // handler wired this way goes through the same guard.
    auto on = [this](auto* sender, auto signal, void (TWindsens::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    auto button = [](const QString& caption, QWidget* parent, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    // General settings.
    auto* general = new QGroupBox(QStringLiteral("Algemene instellingen"), this);
    auto* gl = new QGridLayout(general);
    // Each setting field starts as "2" and is sized to fit "255". Its UpDown runs from min to max,
    // starts at min, and is handed back through ud so that the matching member pointer gets set.
    auto setting = [&](int row, const char* name, const QString& label, int min, int max, UpDown** ud) {
        auto* e = new QLineEdit(QStringLiteral("2"), general);
        e->setObjectName(QString::fromLatin1(name));
        fieldfit::fitWithRoom(e, QStringLiteral("255"));
        auto* l = new QLabel(label, general);
        a11y::buddy(l, e);
        *ud = new UpDown(e, min, max, min, general);
        gl->addWidget(l, row, 0);
        gl->addWidget(e, row, 1);
        gl->addWidget(*ud, row, 2);
        return e;
    };
    // The arrows allow narrower ranges than bewaaralginstClick accepts (0–255, and 1–255 for the
    // period). A value typed past the arrows can therefore still be saved.
    pulsaantal = setting(0, "pulsaantal", QStringLiteral("Aantal Pulsen"), 2, 100, &UpDown2);
    meetperiode = setting(1, "meetperiode", QStringLiteral("Meetperiode"), 2, 10, &UpDown3);
    dichttol = setting(2, "dichttol", QStringLiteral("Tolerantie sluiten"), 2, 10, &UpDown5);
    opentol = setting(3, "opentol", QStringLiteral("Tolerantie openen"), 2, 255, &UpDown4);
    // What a setting means, beside it: its figures change with the values, so its lines wrap
    // within a fixed room and nothing beside or below it moves as it grows.
    auto label = [&](const char* name, int row) {
        auto* l = new QLabel(general);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The height is five line spacings of the label's font. With a 16-pixel line spacing, for
        // example, the label is 210 by 80 pixels whatever its text.
        l->setFixedSize(kExplanationWidth, kExplanationLines * l->fontMetrics().lineSpacing());
        gl->addWidget(l, row, 3);
        return l;
    };
    Label8 = label("Label8", 0);
    Label11 = label("Label11", 1);
    Label10 = label("Label10", 2);
    Label9 = label("Label9", 3);
    Button2 = button(QStringLiteral("Standaard waardes"), general, "Button2");
    bewaaralginst = button(QStringLiteral("Bewaar"), general, "bewaaralginst");
    a11y::name(bewaaralginst, QStringLiteral("Bewaar de algemene instellingen"));
    gl->addWidget(Button2, 4, 0);
    // The save button spans columns 1 and 2, under the fields and their arrows.
    gl->addWidget(bewaaralginst, 4, 1, 1, 2);

    // Lines.
    setpunt1 = new QGroupBox(QStringLiteral("Adressen die verstuurd worden als er meer wind is dan ingesteld werd"), this);
    auto* g1 = new QGridLayout(setpunt1);
    // Line n goes in row n - 1, which leaves row 4 free for the save button.
    for (int n = 1; n <= 4; ++n)
        addLineRow(g1, n - 1, n);
    bewaaractieadr = button(QStringLiteral("Bewaar"), setpunt1, "bewaaractieadr");
    a11y::name(bewaaractieadr, QStringLiteral("Bewaar de adressen bij meer wind"));
    g1->addWidget(bewaaractieadr, 4, 4);
    GroupBox1 = new QGroupBox(QStringLiteral("Adressen die verstuurd worden als automatisch openen geactiveerd wordt"), this);
    auto* g5 = new QGridLayout(GroupBox1);
    for (int n = 5; n <= 8; ++n)
        addLineRow(g5, n - 5, n);
    SpeedButton4 = button(QStringLiteral("Bewaar"), GroupBox1, "SpeedButton4");
    a11y::name(SpeedButton4, QStringLiteral("Bewaar de adressen bij automatisch openen"));
    g5->addWidget(SpeedButton4, 4, 4);
    // This group stays hidden until param0 is ticked (see param0Click).
    GroupBox1->setVisible(false);

    // param0Click shows and hides this panel together with GroupBox1.
    GroupBox2 = buildAndPanel(QStringLiteral("And Functie om automatisch openen te activeren"), "GroupBox2");

    // Control address.
    GroupBox5 = new QGroupBox(QStringLiteral("Controleadres"), this);
    auto* gc = new QGridLayout(GroupBox5);
    cact = new QCheckBox(GroupBox5);
    cact->setObjectName(QStringLiteral("cact"));
    a11y::name(cact, QStringLiteral("Controleadres actief"));
    ct = new QLineEdit(GroupBox5);
    ct->setObjectName(QStringLiteral("ct"));
    a11y::name(ct, QStringLiteral("Naam controleadres"));
    cg = new QLineEdit(QStringLiteral("0"), GroupBox5);
    cg->setObjectName(QStringLiteral("cg"));
    a11y::name(cg, QStringLiteral("Groep controleadres"));
    ca = new QLineEdit(QStringLiteral("0"), GroupBox5);
    ca->setObjectName(QStringLiteral("ca"));
    a11y::name(ca, QStringLiteral("Adres controleadres"));
    numfield::digits(cg, 0, 15);
    numfield::digits(ca, 0, 255);
    fieldfit::fitWithRoom(cg, QStringLiteral("255"));
    fieldfit::fitWithRoom(ca, QStringLiteral("255"));
    toeststuur = button(QStringLiteral("Controleadres?"), GroupBox5, "toeststuur");
    SpeedButton11 = button(QStringLiteral("Bewaar"), GroupBox5, "SpeedButton11");
    a11y::name(SpeedButton11, QStringLiteral("Bewaar het controleadres"));
    gc->addWidget(cact, 0, 0);
    gc->addWidget(ct, 0, 1);
    gc->addWidget(cg, 0, 2);
    gc->addWidget(ca, 0, 3);
    gc->addWidget(toeststuur, 1, 1);
    gc->addWidget(SpeedButton11, 1, 3);
    // The property marks the four control-address widgets, and eventFilter recognises them by it.
    // The filter is installed on each widget so that clicks and focus reach this dialog.
    for (QWidget* w : {static_cast<QWidget*>(ct), static_cast<QWidget*>(ca), static_cast<QWidget*>(cg),
                       static_cast<QWidget*>(cact)}) {
        w->setProperty("controlAddress", true);
        w->installEventFilter(this);
    }
    // This group stays hidden until param1 is ticked (see param1Click).
    GroupBox5->setVisible(false);

    // Parameters and module commands.
    auto* params = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* pl = new QVBoxLayout(params);
    auto box = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, params);
        c->setObjectName(QString::fromLatin1(name));
        pl->addWidget(c);
        return c;
    };
    param0 = box("param0", QStringLiteral("Automatisch openen toelaten"));
    param1 = box("param1", QStringLiteral("Controleadres verzenden"));
    param7 = box("param7", QStringLiteral("Meetwaardes continu zenden"));
    bewaarparameters = button(QStringLiteral("Bewaar"), params, "bewaarparameters");
    a11y::name(bewaarparameters, QStringLiteral("Bewaar de parameters"));
    pl->addWidget(bewaarparameters);
    auto* tests = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* tl = new QGridLayout(tests);
    volgmeet = button(QStringLiteral("Volgende meting?"), tests, "volgmeet");
    tl->addWidget(volgmeet, 0, 0);
    tl->addWidget(opvrversie, 0, 1);
    tl->addWidget(opvrkoudereset, 1, 0);
    Image5 = new QToolButton(tests);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    a11y::picture(Image5, QStringLiteral("Help"));
    tl->addWidget(Image5, 1, 1, Qt::AlignLeft);
    // "Volgende meting?" goes when measured values are sent all the time: its room stays.
    keepRoom({volgmeet});

    // The button sits inside the presets box voorprog. updatePresets enables it only for lines
    // that have a roller code.
    vprolluik = new QPushButton(QStringLiteral("Rolluik"), voorprog);
    vprolluik->setObjectName(QStringLiteral("vprolluik"));
    arrangePresets(2);
    // Three columns: the module, its settings and the lines for more wind; the automatic opening
    // (its AND condition and its lines) and the control address; the parameters, the presets and
    // the tests. The groups the parameters show keep their room.
    keepRoom({GroupBox1, GroupBox5, Button1, bezig});
    columns(lay, {{selectBox, general, setpunt1},
                  {GroupBox2, GroupBox1, GroupBox5},
                  {params, voorprog, tests, Button1, bezig}});
    lay->addWidget(hiddenBox);
    // This runs after the layout is built so that vprolluik's enabled state matches the chosen
    // line from the start.
    updatePresets();

    // Every edit of the search text reloads the dialog through zoekprintChange.
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    on(pulsaantal, &QLineEdit::textChanged, &TWindsens::pulsaantalChange);
    on(meetperiode, &QLineEdit::textChanged, &TWindsens::meetperiodeChange);
    on(dichttol, &QLineEdit::textChanged, &TWindsens::dichttolChange);
    on(opentol, &QLineEdit::textChanged, &TWindsens::opentolChange);
    on(Button2, &QPushButton::clicked, &TWindsens::Button2Click);
    on(bewaaralginst, &QPushButton::clicked, &TWindsens::bewaaralginstClick);
    on(bewaaractieadr, &QPushButton::clicked, &TWindsens::bewaaractieadrClick);
    on(SpeedButton4, &QPushButton::clicked, &TWindsens::SpeedButton4Click);
    on(SpeedButton3, &QPushButton::clicked, &TWindsens::SpeedButton3Click);
    on(SpeedButton11, &QPushButton::clicked, &TWindsens::SpeedButton11Click);
    on(bewaarparameters, &QPushButton::clicked, &TWindsens::bewaarparametersClick);
    on(param0, &QCheckBox::toggled, &TWindsens::param0Click);
    on(param1, &QCheckBox::toggled, &TWindsens::param1Click);
    on(param7, &QCheckBox::toggled, &TWindsens::param7Click);
    on(volgmeet, &QPushButton::clicked, &TWindsens::volgmeetClick);
    on(toeststuur, &QPushButton::clicked, &TWindsens::toeststuurClick);
    on(cact, &QCheckBox::toggled, &TWindsens::cactClick);
    on(vprolluik, &QPushButton::clicked, &TWindsens::vprolluikClick);
    on(Image5, &QToolButton::clicked, &TWindsens::Image5Click);
    // These fill the explanations from the default values, before any module has been loaded.
    Label8Click();
    Label9Click();
    Label10Click();
    Label11Click();
    // On a screen smaller than a laptop's the content scrolls, the menu stays.
    screenfit::scrollable(this);
}

// A negative pairIndex gives 0, meaning no code; otherwise the code is 326 plus the index, so
// index 1 gives 327. dimCode (320 + i) and rollerCode (202 + i) follow the same pattern.
int TWindsens::timerCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 326 + i;
}

int TWindsens::dimCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 320 + i;
}

int TWindsens::rollerCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 202 + i;
}

// The main window's list of the fourteen function names offered in function choosers.
static const QStringList& windFunctionNames()
{
    // The list is built once, on the first call. Both functionNames and conditionFunctionNames
    // return this same list, so both choosers offer the same fourteen names in this order.
    static const QStringList names{
        QStringLiteral("Reset"),   QStringLiteral("Toggle"), QStringLiteral("Set"),      QStringLiteral("Misc"),
        QStringLiteral("Status"),  QStringLiteral("Sturing"), QStringLiteral("Meetwaarde"), QStringLiteral("Analoog"),
        QStringLiteral("Klok"),    QStringLiteral("Teller"), QStringLiteral("Techniek"), QStringLiteral("Pager"),
        QStringLiteral("Select"),  QStringLiteral("Data")};
    return names;
}

QStringList TWindsens::functionNames() const
{
    return windFunctionNames();
}

QStringList TWindsens::conditionFunctionNames() const
{
    return windFunctionNames();
}

// A name outside the list returns nullopt and leaves the main window alone. Otherwise the main
// window's functie box is set to the name and its converter is run; functieref then holds the
// code. For example, a code of 32 gives 32 / 16 + 1 = 3. The main window's selection stays on that
// name afterwards.
std::optional<int> TWindsens::fcttextOf(const QString& name) const
{
    if (!windFunctionNames().contains(name))
        return std::nullopt;
    // The code comes from the main window's function-name converter.
    Shared* m = &shared();
    m->functie->setCurrentText(name);
    m->functieChange();
    return m->functieref->text().toInt() / 16 + 1;
}

bool TWindsens::eventFilter(QObject* o, QEvent* e)
{
    // Only the four marked widgets are handled here. A double-click on ct opens the picker, and
    // any press on or focus into a marked widget selects the control line. The event is always
    // passed on to SensorFrame, which supplies the return value, so none are swallowed here.
    if (o->property("controlAddress").isValid()) {
        if (e->type() == QEvent::MouseButtonDblClick && o == ct)
            ui::guarded([this] { ctDblClick(); });
        else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn)
            ui::guarded([this] { cgClick(); });
    }
    return SensorFrame::eventFilter(o, e);
}

// vprolluik is enabled only when rollerCode of the chosen line is non-zero, that is, when
// pairIndex for that line is not negative.
void TWindsens::updatePresets()
{
    SensorFrame::updatePresets();
    if (vprolluik)
        vprolluik->setEnabled(rollerCode(gekozenlijn) != 0);
}

void TWindsens::s1gClick(int n)
{
    SensorFrame::s1gClick(n);
}

void TWindsens::agClick(int k)
{
    SensorFrame::agClick(k);
}

// Sets the chosen line to 13, hides the presets box and refreshes the presets. With this line
// chosen, vprolluik follows rollerCode(13).
void TWindsens::cgClick()
{
    gekozenlijn = 13;
    voorprog->setVisible(false);
    updatePresets();
}

void TWindsens::ctDblClick()
{
    cgClick();
    // First selects the line exactly as a single click does, then asks for a picker with code 201
    // and kind "REL".
    pickerRequest(201, QStringLiteral("REL"));
}

// Ticking the box changes nothing. Unticking it resets address and group to "0" and empties the
// name. That matches zoekprintChange, which ticks the box only when the address or the group is
// not "0".
void TWindsens::cactClick()
{
    if (cact->isChecked())
        return;
    ca->setText(QStringLiteral("0"));
    cg->setText(QStringLiteral("0"));
    ct->setText(QString());
}

void TWindsens::vprolluikClick()
{
    // A click on a disabled button must not reach this far; the check guards direct calls.
    if (!vprolluik->isEnabled())
        return;
    // The chosen line gets "Reset" and the next line "Toggle", so index gekozenlijn + 1 must exist
    // in s1f. The picker then receives the roller code: if pairIndex gives 0, the code is 202.
    s1f[size_t(gekozenlijn)]->setEditText(QStringLiteral("Reset"));
    s1f[size_t(gekozenlijn + 1)]->setEditText(QStringLiteral("Toggle"));
    pickerRequest(rollerCode(gekozenlijn), QStringLiteral("REL"));
    voorprog->setVisible(false);
}

void TWindsens::zoekprintChange()
{
    // The three parameter boxes load from the module row's fields opstart, master and reser4.
    // Ticking them fires the toggled handlers, which show or hide their groups. If showModuleRow
    // returns false, nothing else is loaded.
    if (!showModuleRow({{param0, "opstart"}, {param1, "master"}, {param7, "reser4"}}))
        return;
    const auto recs = shownBlock(kBlockCells);
    // When the module has no block, the lines are emptied, the control address is unticked and
    // cleared through cactClick, and a warning is shown.
    if (recs.empty()) {
        emptyLines();
        cact->setChecked(false);
        cactClick();
        warnNotFound();
        return;
    }
    // A field reading 0, or one that is not a number, shows the default instead. For example,
    // actadres "0" in the first record shows 48 pulses.
    auto orDefault = [&](int rec, const char* f, const char* def) {
        const QString v = logicField(rec, f);
        return v.toInt() == 0 ? QString::fromLatin1(def) : v;
    };
    // The first record holds pulses (actadres) and period (actgroep). The second holds open
    // tolerance (actadres) and close tolerance (actgroep). bewaaralginstClick writes them in this
    // same layout.
    pulsaantal->setText(orDefault(recs[0], "actadres", "48"));
    meetperiode->setText(orDefault(recs[0], "actgroep", "3"));
    opentol->setText(orDefault(recs[1], "actadres", "15"));
    dichttol->setText(orDefault(recs[1], "actgroep", "2"));
    for (int n = 1; n <= 8; ++n)
        loadLine({LineRef::Address, n}, recs[size_t(kLines1Offset + n - 1)]);
    for (int k = 1; k <= 4; ++k)
        loadLine({LineRef::Condition, k}, recs[size_t(kConditionOffset + k - 1)]);
    const int rc = recs[kControlOffset];
    ca->setText(logicField(rc, "actadres"));
    cg->setText(logicField(rc, "actgroep"));
    ct->setText(logicField(rc, "actuitgang"));
    // The box is ticked whenever the loaded address or group is not "0", so a row with an address
    // left at 0 still counts as active if its group is non-zero.
    cact->setChecked(ca->text() != QLatin1String("0") || cg->text() != QLatin1String("0"));
    // The explanations are recomputed so they match the loaded values.
    Label8Click();
    Label9Click();
    Label10Click();
    Label11Click();
}

// The figures keep their text when a setting is no number or the period is 0.
void TWindsens::Label8Click()
{
    // This shows turns per second as pulses / period / 2. For example, 48 pulses over 3 gives 48 /
    // 3 / 2 = 8.
    const auto p = wholeNumber(pulsaantal->text()), t = wholeNumber(meetperiode->text());
    if (!p || !t || *t == 0)
        return;
    Label8->setText(QStringLiteral("De windmeter wordt nu voorzien op inschakelen bij ") + decimal(double(*p) / *t / 2) +
                    QStringLiteral(" omwentelingen/sec."));
}

void TWindsens::Label11Click()
{
    // This shows km/h as pulses / period × 1,875. For example, 48 / 3 × 1,875 = 30.
    const auto p = wholeNumber(pulsaantal->text()), t = wholeNumber(meetperiode->text());
    if (!p || !t || *t == 0)
        return;
    Label11->setText(QStringLiteral("Dit komt overeen met een windsnelheid van ongeveer ") +
                     decimal(double(*p) / *t * 1.875) + QStringLiteral(" Km/uur."));
}

void TWindsens::Label10Click()
{
    // This multiplies rather than divides, so a period of 0 is allowed and gives 0. For example,
    // close tolerance 2 and period 3 gives 6 seconds.
    const auto d = wholeNumber(dichttol->text()), t = wholeNumber(meetperiode->text());
    if (!d || !t)
        return;
    Label10->setText(QStringLiteral("De windmeter zal automatisch sluiten bij ") + decimal(double(*d) * *t) +
                     QStringLiteral(" sec meer wind dan voorzien."));
}

void TWindsens::Label9Click()
{
    // The minutes use integer division of o × t × 10 / 60, so 15 × 3 × 10 = 450 gives 7 rather
    // than 7,5. qint64 keeps the product from overflowing.
    const auto o = wholeNumber(opentol->text()), t = wholeNumber(meetperiode->text());
    if (!o || !t)
        return;
    Label9->setText(QStringLiteral("Indien ingesteld, zal de sensor automatisch open sturen na meer dan ") +
                    QString::number(qint64(*o) * *t * 10 / 60) + QStringLiteral(" min minder wind dan voorzien."));
}

void TWindsens::Button2Click()
{
    // Each setText fires textChanged, so the explanations update at once, but nothing is saved
    // until "Bewaar". The open tolerance here is 10, whereas zoekprintChange falls back to 15.
    pulsaantal->setText(QStringLiteral("48"));
    meetperiode->setText(QStringLiteral("3"));
    opentol->setText(QStringLiteral("10"));
    dichttol->setText(QStringLiteral("2"));
}

void TWindsens::bewaaralginstClick()
{
    // All four fields are checked before any message appears, so passOrShow reports every fault at
    // once. id is used only after that check has passed.
    FieldCheck check;
    const auto id = module(check);
    const int p = check.number(pulsaantal->text(), QStringLiteral("Aantal Pulsen"), 0, 255);
    const int t = check.number(meetperiode->text(), QStringLiteral("Meetperiode"), 1, 255);
    const int o = check.number(opentol->text(), QStringLiteral("Tolerantie openen"), 0, 255);
    const int d = check.number(dichttol->text(), QStringLiteral("Tolerantie sluiten"), 0, 255);
    if (!check.passOrShow())
        return;
    // Asks for the two settings records at offset 0 of the module's block. An empty result means
    // the block was not found and a warning has already been shown.
    const auto recs = blockLinesOrWarn(*id, kSettingsOffset, 2);
    if (recs.empty())
        return;
    // fcttext of the two cells is not written: their telegrams carry the code the cells hold.
    std::vector<PlannedLine> plan(2);
    // Row 0 pairs pulses with period and row 1 pairs open with close tolerance, matching the
    // records zoekprintChange reads them from. For example, 48 pulses and period 3 give line
    // {adres, groep, 48, 3, …}.
    const int values[2][2] = {{p, t}, {o, d}};
    for (int i = 0; i < 2; ++i) {
        PlannedLine& pl = plan[size_t(i)];
        pl.recno = recs[size_t(i)];
        pl.line = {id->adres, id->groep, values[i][0], values[i][1], logicField(pl.recno, "fcttext").toInt(),
                   logicField(pl.recno, "actienr").toInt()};
        // The telegram bytes of both lines are checked, and any faults are reported to check under
        // the given label. The second passOrShow stops before anything is written.
        registerLineBytes(pl.line, check, i == 0 ? QStringLiteral("de meetinstelling") : QStringLiteral("de toleranties"));
    }
    if (!check.passOrShow())
        return;
    TTable* tab = logicTable();
    // Both cells are one change: both, or neither, and then nothing is sent.
    const bool stood = writeAsOne(records(plan), [&] {
        for (const PlannedLine& pl : plan) {
            tab->setRecNo(pl.recno);
            tab->Edit();
            tab->FieldByName(QStringLiteral("actadres")).setAsInteger(pl.line.actadres);
            tab->FieldByName(QStringLiteral("actgroep")).setAsInteger(pl.line.actgroep);
            tab->FieldByName(QStringLiteral("actuitgang")).setAsString(QString());
            // Besides the two values, each cell gets an empty actuitgang and aan_af and i_otext
            // set to 1.
            tab->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
            tab->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
            tab->Post();
        }
    });
    // Telegrams are sent only when writeAsOne reports that both records were written.
    if (stood)
        sendTelegrams(telegramsOf(plan));
}

void TWindsens::bewaaractieadrClick()
{
    saveGroup(kLines1Offset, addressGroup(1));
}

void TWindsens::SpeedButton4Click()
{
    saveGroup(kLines5Offset, addressGroup(5));
}

void TWindsens::SpeedButton3Click()
{
    // Saves the four AND-condition lines into records 10–13 of the block.
    saveGroup(kConditionOffset,
              {{LineRef::Condition, 1}, {LineRef::Condition, 2}, {LineRef::Condition, 3}, {LineRef::Condition, 4}});
}

void TWindsens::SpeedButton11Click()
{
    FieldCheck check;
    const auto id = module(check);
    // These limits match the digit limits set on ca (0–255) and cg (0–15) in the constructor.
    const int a = check.number(ca->text(), QStringLiteral("Adres van het controleadres"), 0, 255);
    const int g = check.number(cg->text(), QStringLiteral("Groep van het controleadres"), 0, 15);
    if (!check.passOrShow())
        return;
    const auto recs = blockLinesOrWarn(*id, kControlOffset, 1);
    if (recs.empty())
        return;
    const int r = recs[0];
    const RegisterLine line{id->adres, id->groep, a, g, logicField(r, "fcttext").toInt(), logicField(r, "actienr").toInt()};
    // The telegrams are built and checked before the record is edited, so a refused line leaves
    // the table unchanged.
    const QList<QByteArray> telegrams = registerLineTelegrams(line, check, QStringLiteral("het controleadres"));
    if (!check.passOrShow())
        return;
    TTable* tab = logicTable();
    tab->setRecNo(r);
    tab->Edit();
    tab->FieldByName(QStringLiteral("actadres")).setAsInteger(a);
    tab->FieldByName(QStringLiteral("actgroep")).setAsInteger(g);
    // Unlike the settings cells, this record also keeps the control address's name in actuitgang.
    tab->FieldByName(QStringLiteral("actuitgang")).setAsString(ct->text());
    tab->Post();
    // A single record is written directly, without writeAsOne, and its telegrams follow the Post.
    sendTelegrams(telegrams);
}

void TWindsens::bewaarparametersClick()
{
    // All sixteen flags start false. Only bits 0, 1 and 7 come from the boxes, the same three that
    // zoekprintChange loads from opstart, master and reser4.
    std::array<bool, 16> b{};
    b[0] = param0->isChecked();
    b[1] = param1->isChecked();
    b[7] = param7->isChecked();
    programParameters(b);
}

void TWindsens::param0Click()
{
    // Automatic opening needs both its lines (GroupBox1) and its AND condition (GroupBox2), so the
    // two groups show and hide together.
    GroupBox1->setVisible(param0->isChecked());
    GroupBox2->setVisible(param0->isChecked());
}

void TWindsens::param1Click()
{
    GroupBox5->setVisible(param1->isChecked());
}

void TWindsens::param7Click()
{
    // While measured values are sent continuously, asking for the next measurement is hidden;
    // keepRoom keeps its place in the layout.
    volgmeet->setVisible(!param7->isChecked());
}

void TWindsens::volgmeetClick()
{
    // Sends module command 0x04 to the selected module.
    sendModuleCommand(0x04);
}

void TWindsens::toeststuurClick()
{
    // Sends module command 0x05 to the selected module.
    sendModuleCommand(0x05);
}

} // namespace vtl
