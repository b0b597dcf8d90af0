/*
 * Builds and runs the window shared by the motion detector and the external voltage reader. It has
 * a timer group, two groups of four address lines, an AND condition panel, parameter boxes and
 * test buttons. Selecting a module in zoekprint loads its address-database row into the parameter
 * boxes and its fourteen-line logic block into the fields, at the offsets below. Each save button
 * writes one part back. The address and condition groups go through saveGroup, the timer through
 * prepareTimer and sendTelegrams, and the parameters through programParameters. "Licht continu
 * aan" and "Automatisch" send Set or Reset to the module's own address.
 */
#include "moduledialogs/motionwindow.h"

#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/moduleblock.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl::moduledialogs {

namespace {

constexpr int kTimerOffset = 0;
constexpr int kLines1Offset = 2;
constexpr int kLines5Offset = 6;
constexpr int kConditionOffset = 10;

std::vector<LineRef> addressGroup(int from)
{
    return {{LineRef::Address, from}, {LineRef::Address, from + 1}, {LineRef::Address, from + 2},
            {LineRef::Address, from + 3}};
}

// The four AND condition lines, saved together at kConditionOffset.
std::vector<LineRef> conditionGroup()
{
    return {{LineRef::Condition, 1}, {LineRef::Condition, 2}, {LineRef::Condition, 3}, {LineRef::Condition, 4}};
}

} // namespace

// hasInvert_ keeps the invertParameter choice; that choice also decides the lower UpDown value,
// the captions and hints of param1 and param2, and whether param3 exists at all.
MotionWindow::MotionWindow(const QString& caption, bool invertParameter, QWidget* parent)
    : SensorFrame(caption, 8, 4, parent), hasInvert_(invertParameter)
{
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    // Connects `signal` of `sender` to a member handler, run inside ui::guarded, so every handler
    // below is wired the same way.
    auto on = [this](auto* sender, auto signal, void (MotionWindow::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    // Makes a push button with an object name, used for the "Bewaar" and test buttons.
    auto button = [](const QString& caption, QWidget* parent, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    // Timer.
    GroupBox1 = new QGroupBox(QStringLiteral("Tijdsinstellingen"), this);
    auto* tl = new QHBoxLayout(GroupBox1);
    // "60" is only the text before any module is loaded; zoekprintChange replaces it with the
    // block's timer value.
    pulsaantal = new QLineEdit(QStringLiteral("60"), GroupBox1);
    pulsaantal->setObjectName(QStringLiteral("pulsaantal"));
    const QString pulsHint = QStringLiteral("Geef het aantal pulsen dat gedurende een meetperiode moet bereikt worden "
                                            "alvorens geschakeld mag worden.");
    pulsaantal->setToolTip(pulsHint);
    auto* tlabel = new QLabel(QStringLiteral("Timer waarde"), GroupBox1);
    a11y::buddy(tlabel, pulsaantal);
    // The second argument is 1 for the window with the invert parameter and 5 otherwise;
    // prepareTimer checks the typed value against 0-255 on its own, whatever the UpDown allows.
    UpDown1 = new UpDown(pulsaantal, invertParameter ? 1 : 5, 254, 5, GroupBox1);
    // The field is sized to hold three digits, the widest value prepareTimer accepts.
    fieldfit::fitWithRoom(pulsaantal, QStringLiteral("255"));
    UpDown1->setToolTip(pulsHint);
    Label7 = new QLabel(QStringLiteral("(sec)"), GroupBox1);
    Label7->setObjectName(QStringLiteral("Label7"));
    bewaaralginst = button(QStringLiteral("Bewaar"), GroupBox1, "bewaaralginst");
    a11y::name(bewaaralginst, QStringLiteral("Bewaar de tijdsinstellingen"));
    tl->addWidget(tlabel);
    tl->addWidget(pulsaantal);
    tl->addWidget(UpDown1);
    tl->addWidget(Label7);
    tl->addWidget(bewaaralginst);
    tl->addStretch(1);
    // "(sec)" or "(min)": room for the wider, so the button beside it stays.
    Label7->setMinimumWidth(std::max(Label7->fontMetrics().horizontalAdvance(QStringLiteral("(sec)")),
                                     Label7->fontMetrics().horizontalAdvance(QStringLiteral("(min)"))));

    // Address lines.
    GroupBox2 = new QGroupBox(QStringLiteral("Adressen die verstuurd worden als beweging gedetecteerd is"), this);
    auto* g2 = new QGridLayout(GroupBox2);
    for (int n = 1; n <= 4; ++n)
        addLineRow(g2, n - 1, n);
    bewaaractieadr = button(QStringLiteral("Bewaar"), GroupBox2, "bewaaractieadr");
    a11y::name(bewaaractieadr, QStringLiteral("Bewaar de adressen bij detectie"));
    g2->addWidget(bewaaractieadr, 4, 4);
    GroupBox4 = new QGroupBox(QStringLiteral("Adressen die verstuurd worden op het einde van de timer"), this);
    auto* g4 = new QGridLayout(GroupBox4);
    for (int n = 5; n <= 8; ++n)
        addLineRow(g4, n - 5, n);
    SpeedButton4 = button(QStringLiteral("Bewaar"), GroupBox4, "SpeedButton4");
    a11y::name(SpeedButton4, QStringLiteral("Bewaar de adressen op het einde van de timer"));
    g4->addWidget(SpeedButton4, 4, 4);

    // The AND condition with its test panel.
    andBox = buildAndPanel(QStringLiteral("And Functie om bewegingsdetector te activeren"), "GroupBox5");
    for (int k = 1; k <= 4; ++k) {
        sButton[size_t(k)]->setToolTip(QStringLiteral("Test de ingang door er een Set naar toe te sturen."));
        rButton[size_t(k)]->setToolTip(QStringLiteral("Test de ingang door er een Reset naar toe te sturen."));
    }
    s1 = sButton[1], Button3 = sButton[2], Button5 = sButton[3], Button9 = sButton[4];
    r1 = rButton[1], Button4 = rButton[2], Button6 = rButton[3], Button10 = rButton[4];

    // Parameters.
    paramBox = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* pl = new QHBoxLayout(paramBox);
    auto box = [&](const char* name, const QString& caption, const QString& hint) {
        auto* c = new QCheckBox(caption, paramBox);
        c->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            c->setToolTip(hint);
        pl->addWidget(c);
        return c;
    };
    // param0 decides whether andBox is shown (param0Click), and param2 switches the timer unit
    // label (param2Click).
    param0 = box("param0", QStringLiteral("Andfunctie gebruiken"),
                 QStringLiteral("Beweging wordt enkel gedetecteerd  als de and functie voldaan is."));
    param1 = box("param1", invertParameter ? QStringLiteral("Ingang volgen") : QStringLiteral("Super gevoelig"),
                 invertParameter ? QStringLiteral("De uitgang volgt de toestand van de ingang.")
                                 : QStringLiteral("Opgelet: in deze stand zijn valse detecties mogelijk."));
    param2 = box("param2", QStringLiteral("Tijd in minuten"),
                 invertParameter ? QStringLiteral("Tijd wordt ingesteld in minuten")
                                 : QStringLiteral("Tijd wordt ingesteld in minuten."));
    // param3 exists only in the window with the invert parameter; otherwise it stays null, and
    // parameterBits leaves bit 3 false.
    if (invertParameter)
        param3 = box("param3", QStringLiteral("Contact inverteren"),
                     QStringLiteral("Contact moet geopend worden om de module te activeren"));
    bewaarparameters = button(QStringLiteral("Bewaar"), paramBox, "bewaarparameters");
    a11y::name(bewaarparameters, QStringLiteral("Bewaar de parameters"));
    pl->addWidget(bewaarparameters);

    // Tests of the module.
    testBox = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* tb = new QHBoxLayout(testBox);
    SpeedButton1 = button(QStringLiteral("Licht continu aan"), testBox, "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Schakel de detectie uit en laat het licht constant branden."));
    SpeedButton2 = button(QStringLiteral("Automatisch"), testBox, "SpeedButton2");
    SpeedButton2->setToolTip(
        QStringLiteral("Zet de detectie op automatisch. (Houd eventueel rekening met de and functie)."));
    tb->addWidget(SpeedButton1);
    tb->addWidget(SpeedButton2);
    tb->addWidget(opvrversie);
    tb->addWidget(opvrkoudereset);
    // Two columns: the module, its timer and its lines; the AND condition, the parameters and the
    // tests. The AND panel, the factory button and the progress bar keep their room while hidden.
    keepRoom({Button1, bezig});
    // The first list is the left column and the second the right one.
    columns(lay, {{selectBox, GroupBox1, GroupBox2, GroupBox4, voorprog}, {andBox, paramBox, testBox, Button1, bezig}});
    // hiddenBox goes in last, under both columns.
    lay->addWidget(hiddenBox);

    bewaaractieadr->setToolTip(QStringLiteral("Bewaar de adressen die moeten verstuurd worden als er beweging gedetecteerd is."));
    SpeedButton4->setToolTip(QStringLiteral("Bewaar de adressen die moeten verstuurd worden op het einde van de timer."));
    SpeedButton3->setToolTip(QStringLiteral("Bewaar de adressen van de and functie die automatische detectie toe laten."));
    bewaarparameters->setToolTip(QStringLiteral("Bewaar de parameters van de bewegingsmelder."));
    bewaaralginst->setToolTip(QStringLiteral("Bewaar de tijdsinstellingen van de bewegingsmelder."));

    // Fires for each change of the typed text; showModuleRow turns away any text that does not
    // name a module, so partial names change nothing.
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    on(bewaaralginst, &QPushButton::clicked, &MotionWindow::bewaaralginstClick);
    on(bewaaractieadr, &QPushButton::clicked, &MotionWindow::bewaaractieadrClick);
    on(SpeedButton4, &QPushButton::clicked, &MotionWindow::SpeedButton4Click);
    on(SpeedButton3, &QPushButton::clicked, &MotionWindow::SpeedButton3Click);
    on(bewaarparameters, &QPushButton::clicked, &MotionWindow::bewaarparametersClick);
    // param0 toggles the AND panel's visibility and param2 the "(sec)"/"(min)" label, both as soon
    // as the box changes, before anything is saved.
    on(param0, &QCheckBox::toggled, &MotionWindow::param0Click);
    on(param2, &QCheckBox::toggled, &MotionWindow::param2Click);
    on(SpeedButton1, &QPushButton::clicked, &MotionWindow::SpeedButton1Click);
    on(SpeedButton2, &QPushButton::clicked, &MotionWindow::SpeedButton2Click);
}

// Fills the window from the chosen module. The parameter boxes come from the address row fields
// listed here, the timer from the first timer cell's actadres, and the eight address lines and
// four condition lines from their offsets in the block.
void MotionWindow::zoekprintChange()
{
    if (!showModuleRow({{param0, "opstart"}, {param1, "master"}, {param2, "refresh"}, {param3, "invers"}}))
        return;   // a name that is not (yet) a module changes nothing
    // Record numbers of the fourteen logic lines of the module's block, in block order.
    const auto recs = shownBlock(14);
    if (recs.empty()) {
        // No block of this module: nothing of another module is shown.
        emptyLines();
        warnNotFound();
        return;
    }
    const QString timer = logicField(recs[kTimerOffset], "actadres");
    // A timer of 0, or text that is not a number, shows 48 instead; for example, an empty actadres
    // gives "48".
    pulsaantal->setText(timer.toInt() == 0 ? QStringLiteral("48") : timer);
    for (int n = 1; n <= 8; ++n)
        loadLine({LineRef::Address, n}, recs[size_t(kLines1Offset + n - 1)]);
    for (int k = 1; k <= 4; ++k)
        loadLine({LineRef::Condition, k}, recs[size_t(kConditionOffset + k - 1)]);
}

// Checks come first, then the telegrams are built, and only then is the table written. A refusal
// at any step therefore leaves outlogic.dbf unchanged.
std::optional<QList<QByteArray>> MotionWindow::prepareTimer()
{
    FieldCheck check;
    // module() and number() record into the same check, so passOrShow shows what failed in either
    // of them.
    const auto id = module(check);
    const int timer = check.number(pulsaantal->text(), QStringLiteral("Timer waarde"), 0, 255);
    if (!check.passOrShow())
        return std::nullopt;
    // The two timer cells of the block; an empty result means the warning has already been shown.
    const auto recs = blockLinesOrWarn(*id, kTimerOffset, 2);
    if (recs.empty())
        return std::nullopt;
    // Function and fcttext of these two cells are not written: their telegrams carry the code
    // the lines hold (none in a block as created).
    std::vector<PlannedLine> plan(2);
    for (int i = 0; i < 2; ++i) {
        PlannedLine& p = plan[size_t(i)];
        p.recno = recs[size_t(i)];
        // The first cell carries the timer value and the second carries 0; that third value is
        // what is written to actadres below. fcttext and actienr are taken from the lines as they
        // stand.
        p.line = {id->adres, id->groep, i == 0 ? timer : 0, 0, logicField(p.recno, "fcttext").toInt(),
                  logicField(p.recno, "actienr").toInt()};
    }
    const QList<QByteArray> telegrams = telegramsOf(plan);
    // The two cells must give exactly six telegrams; any other count is refused with the message
    // below before the table is touched.
    if (telegrams.size() != 6) {
        check.fail(QStringLiteral("De tijdsinstelling past niet in een telegram."));
        check.passOrShow();
        return std::nullopt;
    }
    TTable* t = logicTable();
    // Each timer cell is stored with its actadres (the timer or 0), group 0, an empty output, and
    // aan_af and i_otext set to 1, so the row holds what the telegrams carry.
    for (const PlannedLine& p : plan) {
        t->setRecNo(p.recno);
        t->Edit();
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(p.line.actadres);
        t->FieldByName(QStringLiteral("actgroep")).setAsInteger(0);
        t->FieldByName(QStringLiteral("actuitgang")).setAsString(QString());
        t->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
        t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
        t->Post();
    }
    return telegrams;
}

void MotionWindow::bewaaralginstClick()
{
    // Sends only when prepareTimer returned telegrams; after a refusal nothing goes out.
    if (const auto telegrams = prepareTimer())
        sendTelegrams(*telegrams);
}

void MotionWindow::bewaaractieadrClick()
{
    saveGroup(kLines1Offset, addressGroup(1));
}

void MotionWindow::SpeedButton4Click()
{
    saveGroup(kLines5Offset, addressGroup(5));
}

void MotionWindow::SpeedButton3Click()
{
    saveGroup(kConditionOffset, conditionGroup());
}

// Bits 0-2 come from param0-param2 and bit 3 from param3 when it exists; bits 4-15 are always
// false.
std::array<bool, 16> MotionWindow::parameterBits() const
{
    std::array<bool, 16> b{};
    b[0] = param0->isChecked();
    b[1] = param1->isChecked();
    b[2] = param2->isChecked();
    if (param3)
        b[3] = param3->isChecked();
    return b;
}

void MotionWindow::bewaarparametersClick()
{
    // Finds the module's row in the address database, stores the bits there and programs them; it
    // warns and sends nothing when no row matches.
    programParameters(parameterBits());
}

void MotionWindow::param0Click()
{
    // The AND panel shows only while the AND function is ticked.
    andBox->setVisible(param0->isChecked());
}

void MotionWindow::param2Click()
{
    // Only the label changes here; the unit is stored with the parameters.
    Label7->setText(param2->isChecked() ? QStringLiteral("(min)") : QStringLiteral("(sec)"));
}

void MotionWindow::SpeedButton1Click()
{
    // No telegram goes out when the selected module does not pass its checks; moduleOrShow shows
    // why.
    const auto id = moduleOrShow();
    if (id)
        sendTelegrams({bus::BusTelegram::make(id->adres, bus::Set, id->groep).bytes()});
}

void MotionWindow::SpeedButton2Click()
{
    const auto id = moduleOrShow();
    // A Reset to the module's own address and group, which puts detection back on automatic.
    if (id)
        sendTelegrams({bus::BusTelegram::make(id->adres, bus::Reset, id->groep).bytes()});
}

} // namespace vtl::moduledialogs
