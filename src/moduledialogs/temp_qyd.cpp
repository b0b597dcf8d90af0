/*
 * Builds and drives the dialog for the QYD temperature sensor, whose settings live in a block of
 * 39 logic-table records per module. zoekprintChange fills the fields from that block when a
 * module is chosen: offsets 0 to 3 hold the start and alarm values, offsets 6, 14, 22 and 30 start
 * the four banks of eight action lines, and offset 38 holds the negative-temperature address. Each
 * Bewaar button first checks its fields through a FieldCheck, then writes its records and sends
 * the telegrams; value cells go through saveValueCells, the banks through saveGroup. The parameter
 * boxes show or hide the groups and bank choices they govern.
 */
#include "moduledialogs/temp_qyd.h"

#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/halfdegrees.h"
#include "moduledialogs/moduleblock.h"
#include "platform/fieldfit.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vtl {

using namespace moduledialogs;

namespace {

constexpr int kStartOffset = 0;      // cell 2: set point x 2, interval
constexpr int kAlarmOffset = 3;      // cell 5: minimum x 2, maximum x 2
constexpr int kNegativeOffset = 38;  // cell 40: the negative-temperature address
// shownBlock reads this many records, so offsets 0 through 38 all index into it; the four banks
// cover 6 to 37 and the negative line takes the last one.
constexpr int kBlockLines = 39;      // cells 2..40
// Upper bound for the setpoint and alarm checks, which count in half degrees, so the largest byte
// value is also the top temperature.
constexpr int kMaxHalf = 255;        // 127,5 degrees

// The eight address lines of one bank in record order: laadschakClick pairs lines[i] with the i-th
// found record, and bewaaractieadrClick hands the same list to saveGroup.
std::vector<LineRef> bankLines()
{
    std::vector<LineRef> l;
    for (int n = 1; n <= 8; ++n)
        l.push_back({LineRef::Address, n});
    return l;
}

} // namespace

// Lays the base frame's widgets and the new groups out in three columns, hides the groups that
// parameters govern and connects the controls through ui::guarded. zoekprint gets its caption
// before its signal is connected, so construction does not run zoekprintChange.
TQYD::TQYD(QWidget* parent) : SensorFrame(QStringLiteral("Temperatuursensop - QYD"), 8, 0, parent)
{
    // Reuses the base frame's module-selection box under the name this layout uses.
    GroupBox4 = selectBox;
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setTitle(QStringLiteral("Selecteer de temperatuursensor - QYD"));
    zoekprint->setEditText(QStringLiteral("Selecteer temperatuursensor"));
    // Only "Afsluiten" acts here: no context menu, no factory programming, no help page.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Detaches every action of the base popup from this widget, so none of them stays attached to
    // the dialog.
    for (QAction* a : PopupMenu1->actions())
        removeAction(a);
    Fabrieksprogrammatie1->setEnabled(false);
    Help2->setEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    // Wraps a member handler in ui::guarded and connects it; signal arguments such as the toggled
    // bool are dropped, so each handler reads the widget state itself.
    auto on = [this](auto* sender, auto signal, void (TQYD::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    auto button = [](const QString& caption, QWidget* parent, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // A temperature field takes whole degrees and halves ("20", "20,5"): one decimal; the save
    // refuses any decimal but 0 and 5.
    auto value = [](QGridLayout* g, int row, QWidget* parent, const char* name, const QString& text,
                    const QString& label, int min, int max, int pos, UpDown** ud, int decimals = 0) {
        // Puts label, field and arrows in columns 0, 1 and 2 of the given row and hands range,
        // start position and decimals to the UpDown; the label becomes the field's buddy.
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(QString::fromLatin1(name));
        // As wide as the largest value: a temperature "127,5", a number "255".
        fieldfit::fitWithRoom(e, decimals ? QStringLiteral("127,5") : QStringLiteral("255"));
        auto* l = new QLabel(label, parent);
        a11y::buddy(l, e);
        *ud = new UpDown(e, min, max, pos, parent, decimals);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(*ud, row, 2);
        return e;
    };

    // Banks.
    RadioGroup1 = new QGroupBox(QStringLiteral("Schakelpunten"), this);
    auto* rl = new QHBoxLayout(RadioGroup1);
    auto radio = [&](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, RadioGroup1);
        r->setObjectName(QString::fromLatin1(name));
        rl->addWidget(r);
        return r;
    };
    vw = radio("vw", QStringLiteral("Verwarming"));
    ev = radio("ev", QStringLiteral("Extra vermogen"));
    mia = radio("mia", QStringLiteral("Minimum alarm"));
    maa = radio("maa", QStringLiteral("Maximum alarm"));
    // The two alarm banks can be picked only after param0Click enables them.
    mia->setEnabled(false);
    maa->setEnabled(false);

    groupbox = new QGroupBox(QStringLiteral("Te versturen adressen"), this);
    auto* gl = new QGridLayout(groupbox);
    waarbox = new QLabel(QStringLiteral("waar"), groupbox);
    waarbox->setObjectName(QStringLiteral("waarbox"));
    nwaarbox = new QLabel(QStringLiteral("niet waar"), groupbox);
    nwaarbox->setObjectName(QStringLiteral("nwaarbox"));
    gl->addWidget(waarbox, 0, 0, 1, 5);
    for (int n = 1; n <= 4; ++n)
        addLineRow(gl, n, n);
    gl->addWidget(nwaarbox, 5, 0, 1, 5);
    for (int n = 5; n <= 8; ++n)
        addLineRow(gl, n + 1, n);
    // The function box of line 2 does not select its line.
    s1f[2]->removeEventFilter(this);
    bewaaractieadr = button(QStringLiteral("Bewaar"), groupbox, "bewaaractieadr");
    a11y::name(bewaaractieadr, QStringLiteral("Bewaar de adressen van het schakelpunt"));
    bewaaractieadr->setEnabled(false);   // until a bank is chosen
    gl->addWidget(bewaaractieadr, 10, 4);

    // Start values.
    GroupBox10 = new QGroupBox(QStringLiteral("Waarde instellingen"), this);
    auto* g10 = new QGridLayout(GroupBox10);
    g10->setColumnStretch(4, 1);   // the arrows stay beside their field
    meetvertr = value(g10, 0, GroupBox10, "meetvertr", QStringLiteral("10"), QStringLiteral("Meetinterval"), 5, 254, 10, &UpDown1);
    // Only setp and the two alarm fields carry one decimal; their arrow ranges are in degrees,
    // while the save handlers check them as 0 to kMaxHalf half degrees.
    setp = value(g10, 1, GroupBox10, "setp", QStringLiteral("20"), QStringLiteral("Setpunt"), 5, 127, 20, &UpDown2, 1);
    afwpos = value(g10, 2, GroupBox10, "afwpos", QStringLiteral("0"), QStringLiteral("Positieve afwijking"), 0, 254, 0, &UpDown3);
    afwneg = value(g10, 3, GroupBox10, "afwneg", QStringLiteral("0"), QStringLiteral("Negatieve afwijking"), 0, 254, 0, &UpDown4);
    bewaaralginst = button(QStringLiteral("Bewaar"), GroupBox10, "bewaaralginst");
    a11y::name(bewaaralginst, QStringLiteral("Bewaar de waarde instellingen"));
    g10->addWidget(bewaaralginst, 4, 1, 1, 2);

    GroupBox5 = new QGroupBox(QStringLiteral("Extra vermogen"), this);
    auto* g5 = new QGridLayout(GroupBox5);
    g5->setColumnStretch(4, 1);   // the arrows stay beside their field
    overtime = value(g5, 0, GroupBox5, "overtime", QStringLiteral("5"), QStringLiteral("Vertraging"), 0, 254, 5, &UpDown5);
    Label9 = new QLabel(QStringLiteral("(sec)"), GroupBox5);
    Label9->setObjectName(QStringLiteral("Label9"));
    // "(sec)" or "(min)": room for the wider.
    Label9->setMinimumWidth(std::max(Label9->fontMetrics().horizontalAdvance(QStringLiteral("(sec)")),
                                     Label9->fontMetrics().horizontalAdvance(QStringLiteral("(min)"))));
    g5->addWidget(Label9, 0, 3);
    SpeedButton6 = button(QStringLiteral("Bewaar"), GroupBox5, "SpeedButton6");
    a11y::name(SpeedButton6, QStringLiteral("Bewaar de vertraging van het extra vermogen"));
    g5->addWidget(SpeedButton6, 1, 1, 1, 2);
    // Hidden until param1 is checked.
    GroupBox5->setVisible(false);

    GroupBox2 = new QGroupBox(QStringLiteral("Alarmpunten"), this);
    auto* g2 = new QGridLayout(GroupBox2);
    g2->setColumnStretch(4, 1);   // the arrows stay beside their field
    minal = value(g2, 0, GroupBox2, "minal", QStringLiteral("5"), QStringLiteral("Minimum alarm"), 0, 127, 5, &UpDown6, 1);
    maxal = value(g2, 1, GroupBox2, "maxal", QStringLiteral("5"), QStringLiteral("Maximum alarm"), 0, 127, 5, &UpDown7, 1);
    SpeedButton3 = button(QStringLiteral("Bewaar"), GroupBox2, "SpeedButton3");
    a11y::name(SpeedButton3, QStringLiteral("Bewaar de alarmpunten"));
    g2->addWidget(SpeedButton3, 2, 1, 1, 2);
    // Hidden until param0 is checked.
    GroupBox2->setVisible(false);

    GroupBox1 = new QGroupBox(QStringLiteral("Adres dat verstuurd wordt bij negatieve temperatuur"), this);
    auto* g1 = new QGridLayout(GroupBox1);
    negact = new QCheckBox(GroupBox1);
    negact->setObjectName(QStringLiteral("negact"));
    a11y::name(negact, QStringLiteral("Negatief adres actief"));
    negtxt = new QLineEdit(GroupBox1);
    negtxt->setObjectName(QStringLiteral("negtxt"));
    a11y::name(negtxt, QStringLiteral("Naam negatief adres"));
    neggrp = new QLineEdit(QStringLiteral("0"), GroupBox1);
    neggrp->setObjectName(QStringLiteral("neggrp"));
    a11y::name(neggrp, QStringLiteral("Groep negatief adres"));
    negadr = new QLineEdit(QStringLiteral("0"), GroupBox1);
    negadr->setObjectName(QStringLiteral("negadr"));
    a11y::name(negadr, QStringLiteral("Adres negatief adres"));
    // Group 0 to 15 and address 0 to 255, the same bounds SpeedButton7Click checks before saving.
    numfield::digits(neggrp, 0, 15);
    numfield::digits(negadr, 0, 255);
    fieldfit::fitWithRoom(neggrp, QStringLiteral("255"));
    fieldfit::fitWithRoom(negadr, QStringLiteral("255"));
    SpeedButton7 = button(QStringLiteral("Bewaar"), GroupBox1, "SpeedButton7");
    a11y::name(SpeedButton7, QStringLiteral("Bewaar het negatief adres"));
    g1->addWidget(negact, 0, 0);
    g1->addWidget(negtxt, 0, 1);
    g1->addWidget(neggrp, 0, 2);
    g1->addWidget(negadr, 0, 3);
    g1->addWidget(SpeedButton7, 1, 3);
    // The property marks the three negative-line fields so eventFilter can recognise them by
    // property alone; the filter then routes their clicks and focus to the line-9 handlers.
    for (QWidget* w : {static_cast<QWidget*>(negtxt), static_cast<QWidget*>(neggrp), static_cast<QWidget*>(negadr)}) {
        w->setProperty("negativeLine", true);
        w->installEventFilter(this);
    }
    // Hidden until param3 is checked.
    GroupBox1->setVisible(false);

    GroupBox9 = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* g9 = new QVBoxLayout(GroupBox9);
    auto box = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, GroupBox9);
        c->setObjectName(QString::fromLatin1(name));
        g9->addWidget(c);
        return c;
    };
    param0 = box("param0", QStringLiteral("Alarm waardes gebruiken (min - max)"));
    param1 = box("param1", QStringLiteral("Extra vermogen inschakelen"));
    param2 = box("param2", QStringLiteral("Extra vermogen in minuten"));
    // Minutes only matter with extra power, so param1Click enables it.
    param2->setEnabled(false);
    param3 = box("param3", QStringLiteral("Adres versturen bij negatieve waarde"));
    bewaarparameters = button(QStringLiteral("Bewaar"), GroupBox9, "bewaarparameters");
    a11y::name(bewaarparameters, QStringLiteral("Bewaar de parameters"));
    g9->addWidget(bewaarparameters);

    GroupBox8 = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* g8 = new QGridLayout(GroupBox8);
    SpeedButton1 = button(QStringLiteral("Manuele meting"), GroupBox8, "SpeedButton1");
    SpeedButton2 = button(QStringLiteral("Vraag setpunt"), GroupBox8, "SpeedButton2");
    SpeedButton5 = button(QStringLiteral("Reset alarmen"), GroupBox8, "SpeedButton5");
    // opvrversie and opvrkoudereset come from the base frame and are only placed here.
    g8->addWidget(opvrversie, 0, 0);
    g8->addWidget(opvrkoudereset, 0, 1);
    g8->addWidget(SpeedButton1, 0, 2);
    g8->addWidget(SpeedButton2, 1, 0);
    g8->addWidget(SpeedButton5, 1, 1);
    // Three columns: the module, its banks and their lines; the values and the two groups its
    // parameters show; the negative-temperature address, the parameters and the tests. The groups
    // that come and go keep their room.
    keepRoom({GroupBox5, GroupBox2, GroupBox1, bezig});
    columns(lay, {{GroupBox4, RadioGroup1, groupbox, voorprog},
                  {GroupBox10, GroupBox5, GroupBox2},
                  {GroupBox1, GroupBox9, GroupBox8, bezig}});
    lay->addWidget(hiddenBox);
    // laadschak is parented to hiddenBox; its clicked signal runs laadschakClick like a bank
    // choice does.
    laadschak = button(QStringLiteral("laadschak"), hiddenBox, "laadschak");
    // Runs before any signal below is connected, so it triggers no handler.
    updatePresets();

    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    // Only the radio turning on runs its handler; the one turning off sends toggled(false) and is
    // ignored, so a bank switch loads once.
    connect(vw, &QRadioButton::toggled, this, [this](bool on) { if (on) ui::guarded([this] { vwClick(); }); });
    connect(ev, &QRadioButton::toggled, this, [this](bool on) { if (on) ui::guarded([this] { evClick(); }); });
    connect(mia, &QRadioButton::toggled, this, [this](bool on) { if (on) ui::guarded([this] { miaClick(); }); });
    connect(maa, &QRadioButton::toggled, this, [this](bool on) { if (on) ui::guarded([this] { maaClick(); }); });
    on(laadschak, &QPushButton::clicked, &TQYD::laadschakClick);
    on(bewaaractieadr, &QPushButton::clicked, &TQYD::bewaaractieadrClick);
    on(bewaaralginst, &QPushButton::clicked, &TQYD::bewaaralginstClick);
    on(SpeedButton6, &QPushButton::clicked, &TQYD::SpeedButton6Click);
    on(SpeedButton3, &QPushButton::clicked, &TQYD::SpeedButton3Click);
    on(SpeedButton7, &QPushButton::clicked, &TQYD::SpeedButton7Click);
    on(bewaarparameters, &QPushButton::clicked, &TQYD::bewaarparametersClick);
    on(param0, &QCheckBox::toggled, &TQYD::param0Click);
    on(param1, &QCheckBox::toggled, &TQYD::param1Click);
    on(param2, &QCheckBox::toggled, &TQYD::param2Click);
    on(param3, &QCheckBox::toggled, &TQYD::param3Click);
    on(negact, &QCheckBox::toggled, &TQYD::negactClick);
    on(SpeedButton1, &QPushButton::clicked, &TQYD::SpeedButton1Click);
    on(SpeedButton2, &QPushButton::clicked, &TQYD::SpeedButton2Click);
    on(SpeedButton5, &QPushButton::clicked, &TQYD::SpeedButton5Click);
    // On a screen smaller than a laptop's the content scrolls, the menu stays.
    screenfit::scrollable(this);
}

// pairIndex comes from the base frame; a negative result yields 0, otherwise index 0 gives 308,
// index 1 gives 309 and so on.
int TQYD::timerCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 308 + i;
}

// Same scheme as timerCode with base 290: index 0 gives 290, a negative index 0.
int TQYD::dimCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 290 + i;
}

int TQYD::bankOffset() const
{
    // The radios share one group box and are auto-exclusive, so at most one matches; banks are 8
    // apart, 6 to 13, 14 to 21, 22 to 29 and 30 to 37, leaving offset 38 for the negative line.
    if (vw->isChecked())
        return 6;
    if (ev->isChecked())
        return 14;
    if (mia->isChecked())
        return 22;
    if (maa->isChecked())
        return 30;
    return 0;
}

bool TQYD::eventFilter(QObject* o, QEvent* e)
{
    if (o->property("negativeLine").isValid()) {
        if (e->type() == QEvent::MouseButtonDblClick && o == negtxt)
            ui::guarded([this] { negtxtDblClick(); });
        else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn)
            ui::guarded([this] { neggrpClick(); });
    }
    return SensorFrame::eventFilter(o, e);
}

void TQYD::updatePresets()
{
    // Lines 1-8 only: on the negative-value line the presets have no caller code.
    SensorFrame::updatePresets();
}

void TQYD::neggrpClick()
{
    gekozenlijn = 9;
    updatePresets();
}

// 289 equals nameCode(9), 280 + 9, matching the line that neggrpClick just chose; the picker is
// asked with the type string REL.
void TQYD::negtxtDblClick()
{
    neggrpClick();
    pickerRequest(289, QStringLiteral("REL"));
}

// Unchecking clears the negative line to group 0, address 0 and no name; checking leaves the
// fields as they are. The cleared values reach the table only when SpeedButton7 saves them.
void TQYD::negactClick()
{
    if (negact->isChecked())
        return;
    negadr->setText(QStringLiteral("0"));
    neggrp->setText(QStringLiteral("0"));
    negtxt->setText(QString());
}

// Every bank radio ends here: captions change, the bank save stays enabled from then on, and the
// chosen bank's eight lines are loaded.
void TQYD::bankCaptions(const QString& on, const QString& off)
{
    waarbox->setText(on);
    nwaarbox->setText(off);
    bewaaractieadr->setEnabled(true);
    laadschakClick();
}

void TQYD::vwClick()
{
    bankCaptions(QStringLiteral("Acties bij verwarmen aan."), QStringLiteral("Acties bij verwarmen uit."));
}

void TQYD::evClick()
{
    bankCaptions(QStringLiteral("Acties bij extra vermogen aan."), QStringLiteral("Acties bij extra vermogen uit."));
}

void TQYD::miaClick()
{
    bankCaptions(QStringLiteral("Acties bij minimum alarmtemperatuur."), QStringLiteral("Acties bij reset minimumalarm."));
}

void TQYD::maaClick()
{
    bankCaptions(QStringLiteral("Acties bij maximum alarmtemperatuur."), QStringLiteral("Acties bij reset maximum alarm."));
}

void TQYD::zoekprintChange()
{
    // showModuleRow sets the four parameter boxes from the module row's opstart, master, refresh
    // and invers fields; when it returns false nothing else is loaded.
    if (!showModuleRow({{param0, "opstart"}, {param1, "master"}, {param2, "refresh"}, {param3, "invers"}}))
        return;
    const auto recs = shownBlock(kBlockLines);
    // No block for this module: lines are emptied and the negative line cleared; negactClick is
    // called directly because setChecked(false) emits nothing when the box was already unchecked.
    if (recs.empty()) {
        emptyLines();
        negact->setChecked(false);
        negactClick();
        warnNotFound();
        return;
    }
    // Each value cell keeps two bytes, in actadres and actgroep: offset 0 holds setpoint and
    // interval, 1 the positive deviation in actgroep, 2 the negative deviation and the extra-power
    // delay, 3 minimum and maximum alarm.
    auto num = [&](int off, const char* f) { return logicField(recs[size_t(off)], f).toInt(); };
    // A stored 0 falls back to 20 degrees and a 10 interval; the deviations and alarms show 0 as
    // is. Temperatures are stored in half degrees, so a stored 41 shows as 20,5.
    setp->setText(num(0, "actadres") ? halfDegreesText(num(0, "actadres")) : QStringLiteral("20"));
    meetvertr->setText(num(0, "actgroep") ? QString::number(num(0, "actgroep")) : QStringLiteral("10"));
    afwpos->setText(QString::number(num(1, "actgroep")));
    afwneg->setText(QString::number(num(2, "actadres")));
    overtime->setText(QString::number(num(2, "actgroep")));
    minal->setText(halfDegreesText(num(3, "actadres")));
    maxal->setText(halfDegreesText(num(3, "actgroep")));
    // The negative-value line, loaded like an address line.
    const int rn = recs[kNegativeOffset];
    negadr->setText(logicField(rn, "actadres"));
    neggrp->setText(logicField(rn, "actgroep"));
    negtxt->setText(logicField(rn, "actuitgang"));
    // Follows the stored line: checked when group or address is not "0".
    negact->setChecked(negadr->text() != QLatin1String("0") || neggrp->text() != QLatin1String("0"));
    // setChecked emits toggled only on a change, so when vw was already on the else branch loads
    // the bank itself; either way the first bank is reloaded for the new module.
    if (!vw->isChecked())
        vw->setChecked(true);   // runs vwClick, which loads the bank
    else
        laadschakClick();
}

void TQYD::laadschakClick()
{
    const int off = bankOffset();
    if (!off)
        return;
    // c is never shown here: an unknown module just gives no records and an empty bank.
    FieldCheck c;
    const auto id = module(c);
    const auto recs = id ? ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres, off, 8)
                         : std::vector<int>{};
    if (recs.empty()) {
        emptyLines();
        // Warns only when a module was resolved and its row exists by that name; otherwise the
        // lines are emptied silently.
        if (id && moduleRowByName(zoekprint->currentText()))
            warnNotFound();
        return;
    }
    const auto lines = bankLines();
    for (size_t i = 0; i < lines.size(); ++i)
        loadLine(lines[i], recs[i]);
}

void TQYD::bewaaractieadrClick()
{
    const int off = bankOffset();
    if (!off)
        return;   // no bank chosen: the button is disabled
    saveGroup(off, bankLines());
}

// Checks the module, finds values.size() records from offset on, builds one planned line per
// record, writes them as one change and only then sends.
bool TQYD::saveValueCells(const std::vector<std::pair<std::optional<int>, std::optional<int>>>& values, int offset,
                          const QString& uitgang)
{
    FieldCheck check;
    const auto id = module(check);
    if (!check.passOrShow())
        return false;
    const auto recs = blockLinesOrWarn(*id, offset, int(values.size()));
    if (recs.empty())
        return false;
    std::vector<PlannedLine> plan;
    for (size_t i = 0; i < values.size(); ++i) {
        PlannedLine p;
        p.recno = recs[i];
        // A nullopt keeps the record's stored byte, so the whole cell is still sent: SpeedButton6
        // passes {nullopt, ot} and the cell goes out with its stored negative deviation.
        const int a = values[i].first ? *values[i].first : logicField(p.recno, "actadres").toInt();
        const int g = values[i].second ? *values[i].second : logicField(p.recno, "actgroep").toInt();
        // fcttext and actienr are taken from the record unchanged; actienr also labels the byte
        // check as "cel " plus that number.
        p.line = {id->adres, id->groep, a, g, logicField(p.recno, "fcttext").toInt(), logicField(p.recno, "actienr").toInt()};
        registerLineBytes(p.line, check, QStringLiteral("cel %1").arg(p.line.actienr));
        plan.push_back(p);
    }
    // registerLineBytes reports into the same check, so one failing cell stops the save before
    // anything is written.
    if (!check.passOrShow())
        return false;
    TTable* t = logicTable();
    // The cells are one change: all of them, or none, and then nothing is sent.
    const bool stood = writeAsOne(records(plan), [&] {
        for (const PlannedLine& p : plan) {
            t->setRecNo(p.recno);
            t->Edit();
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(p.line.actadres);
            t->FieldByName(QStringLiteral("actgroep")).setAsInteger(p.line.actgroep);
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(uitgang);
            // Every written cell gets aan_af and i_otext set to 1 and the passed actuitgang, so
            // the value saves, which pass an empty string, clear that field.
            t->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
            t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
            t->Post();
        }
    });
    // && short-circuits: telegrams go out only when the write stood, and the result is false if
    // either step fails.
    return stood && sendTelegrams(telegramsOf(plan));
}

// Example: setpoint "20,5", interval 10, deviations 1 and 2 write offset 0 as adres 41, groep 10;
// offset 1 as adres 0, groep 1; offset 2 as adres 2 with its groep kept.
void TQYD::bewaaralginstClick()
{
    FieldCheck check;
    const int sp = halfDegreesValue(check, setp->text(), QStringLiteral("Setpunt"), 0, kMaxHalf);
    const int mv = check.number(meetvertr->text(), QStringLiteral("Meetinterval"), 0, 255);
    const int ap = check.number(afwpos->text(), QStringLiteral("Positieve afwijking"), 0, 255);
    const int an = check.number(afwneg->text(), QStringLiteral("Negatieve afwijking"), 0, 255);
    if (!check.passOrShow())
        return;
    // Cell 4 keeps its extra-power delay.
    saveValueCells({{sp, mv}, {0, ap}, {an, std::nullopt}}, kStartOffset, QString());
}

// The number is written as entered, 0 to 255; whether it means seconds or minutes is set by
// param2, not stored in this cell.
void TQYD::SpeedButton6Click()
{
    FieldCheck check;
    const int ot = check.number(overtime->text(), QStringLiteral("Vertraging extra vermogen"), 0, 255);
    if (!check.passOrShow())
        return;
    // Cell 4 keeps its negative deviation.
    saveValueCells({{std::nullopt, ot}}, 2, QString());
}

// Both alarms share the cell at kAlarmOffset, minimum in actadres and maximum in actgroep, each
// checked as 0 to kMaxHalf half degrees.
void TQYD::SpeedButton3Click()
{
    FieldCheck check;
    const int mi = halfDegreesValue(check, minal->text(), QStringLiteral("Minimum alarm"), 0, kMaxHalf);
    const int ma = halfDegreesValue(check, maxal->text(), QStringLiteral("Maximum alarm"), 0, kMaxHalf);
    if (!check.passOrShow())
        return;
    saveValueCells({{mi, ma}}, kAlarmOffset, QString());
}

// The only value save that writes a name: negtxt becomes the actuitgang of offset 38. After negact
// is unchecked, saving writes group 0 and address 0.
void TQYD::SpeedButton7Click()
{
    FieldCheck check;
    const int a = check.number(negadr->text(), QStringLiteral("Adres van het negatief adres"), 0, 255);
    const int g = check.number(neggrp->text(), QStringLiteral("Groep van het negatief adres"), 0, 15);
    if (!check.passOrShow())
        return;
    saveValueCells({{a, g}}, kNegativeOffset, negtxt->text());
}

// Only bits 0 to 3 come from the boxes; bits 4 to 15 are always sent as false.
void TQYD::bewaarparametersClick()
{
    std::array<bool, 16> b{};
    b[0] = param0->isChecked();
    b[1] = param1->isChecked();
    b[2] = param2->isChecked();
    b[3] = param3->isChecked();
    programParameters(b);
}

// Showing the alarm values and enabling both alarm banks go together with param0.
void TQYD::param0Click()
{
    const bool on = param0->isChecked();
    GroupBox2->setVisible(on);
    mia->setEnabled(on);
    maa->setEnabled(on);
}

// Extra power governs its delay group, the minutes box and its own bank radio together.
void TQYD::param1Click()
{
    const bool on = param1->isChecked();
    GroupBox5->setVisible(on);
    param2->setEnabled(on);
    ev->setEnabled(on);
}

// Only the unit label changes; the stored delay number stays the same.
void TQYD::param2Click()
{
    Label9->setText(param2->isChecked() ? QStringLiteral("(min)") : QStringLiteral("(sec)"));
}

void TQYD::param3Click()
{
    GroupBox1->setVisible(param3->isChecked());
}

// Sends one reset telegram to the chosen module's address and group; with no module nothing is
// sent.
void TQYD::SpeedButton5Click()
{
    const auto id = moduleOrShow();
    if (id)
        sendTelegrams({bus::BusTelegram::make(id->adres, bus::Reset, id->groep).bytes()});
}

} // namespace vtl
