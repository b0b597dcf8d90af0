#include "moduledialogs/fev_licht.h"

#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/moduleblock.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/screenfit.h"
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
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vtl {

using namespace moduledialogs;

// The base frame supplies zoekprint, selectBox, menuBar, voorprog, bezig, hiddenBox and the
// version, cold-reset and Button1 buttons; this constructor retitles and places them.
TFEV::TFEV(QWidget* parent) : SensorFrame(QStringLiteral(" Lichtsensor - FEV"), 8, 0, parent)
{
    zoekprint->setEditText(QStringLiteral("Selecteer Lichtsensor"));
    selectBox->setTitle(QStringLiteral("Selecteer de lichtsensor"));
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    // Connects a signal to a member slot through ui::guarded, so every handler connected this way
    // runs inside the same guard; the slot receives none of the signal's arguments.
    auto on = [this](auto* sender, auto signal, void (TFEV::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    auto button = [](const QString& caption, QWidget* parent, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    // Measuring delay.
    auto* delay = new QGroupBox(QStringLiteral("Meetvertraging"), this);
    auto* dl = new QHBoxLayout(delay);
    vertr = new QLineEdit(QStringLiteral("50"), delay);
    vertr->setObjectName(QStringLiteral("vertr"));
    auto* vl = new QLabel(QStringLiteral("Vertraging"), delay);
    a11y::buddy(vl, vertr);
    UpDown1 = new UpDown(vertr, 50, 255, 50, delay);
    vertraagtijd = new QLabel(delay);
    vertraagtijd->setObjectName(QStringLiteral("vertraagtijd"));
    progvertr = button(QStringLiteral("Programmeer vertragingstijd"), delay, "progvertr");
    dl->addWidget(vl);
    dl->addWidget(vertr);
    dl->addWidget(UpDown1);
    dl->addWidget(vertraagtijd);
    dl->addWidget(progvertr);
    dl->addStretch(1);
    // The sensor and its measuring delay side by side: with a sensor chosen the window stays
    // within a laptop's screen.
    auto* head = new QHBoxLayout;
    head->addWidget(selectBox);
    head->addWidget(delay);
    lay->addLayout(head);
    // The longest delay's text (three digits: "Meting om de 2497,5 sec."): the button beside it
    // stays put.
    vertraagtijd->setMinimumWidth(vertraagtijd->fontMetrics().horizontalAdvance(delayText(999)));
    fieldfit::fitWithRoom(vertr, QStringLiteral("255"));

    // Set point buttons, covered until a sensor is selected.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(Panel1);
    // Index 0 is left empty so names[s] matches the 1-based set point s, as setButton does.
    const char* names[9] = {"", "Set1", "set2", "set3", "set4", "set5", "set6", "set7", "set8"};
    for (int s = 1; s <= 8; ++s) {
        setButton[size_t(s)] = new QRadioButton(QStringLiteral("Setpunt %1").arg(s), Panel1);
        setButton[size_t(s)]->setObjectName(QString::fromLatin1(names[s]));
        pl->addWidget(setButton[size_t(s)]);
        // toggled fires for the button going off as well as for the one going on; only the one
        // going on loads, so a change of set point loads once.
        connect(setButton[size_t(s)], &QRadioButton::toggled, this, [this, s](bool on) {
            if (on)
                ui::guarded([this, s] { setPointClick(s); });
        });
    }
    // Per-button names pointing at the same radio buttons as setButton[1..8].
    Set1 = setButton[1], set2 = setButton[2], set3 = setButton[3], set4 = setButton[4];
    set5 = setButton[5], set6 = setButton[6], set7 = setButton[7], set8 = setButton[8];
    // Stays disabled until zoekprintChange finds a module row for the chosen sensor.
    Panel1->setEnabled(false);
    lay->addWidget(Panel1);

    // The chosen set point: its bar, its value and its eight lines.
    setpunt1 = new QGroupBox(QStringLiteral("Setpunt1"), this);
    setpunt1->setObjectName(QStringLiteral("setpunt1"));
    auto* sl = new QGridLayout(setpunt1);
    Setp1 = new QSlider(Qt::Horizontal, setpunt1);
    Setp1->setObjectName(QStringLiteral("Setp1"));
    // 0..1024 is the whole range pairOfPosition splits into a group and an address.
    Setp1->setRange(0, 1024);
    Setp1->setToolTip(QStringLiteral("De aangegeven waardes zijn louter indicatief. Alle instellingen moeten ter "
                                     "plekke aan de realiteit getest worden."));
    a11y::name(Setp1, QStringLiteral("Setpunt"));
    setp1grp = new QLineEdit(QStringLiteral("0"), setpunt1);
    setp1grp->setObjectName(QStringLiteral("setp1grp"));
    // Not typed in by hand: Setp1Change fills these from the slider and laadgegevensClick fills
    // them from the table.
    setp1grp->setEnabled(false);
    a11y::name(setp1grp, QStringLiteral("Setpunt groep"));
    setp1adr = new QLineEdit(QStringLiteral("0"), setpunt1);
    setp1adr->setObjectName(QStringLiteral("setp1adr"));
    setp1adr->setEnabled(false);
    a11y::name(setp1adr, QStringLiteral("Setpunt adres"));
    sl->addWidget(Setp1, 0, 0, 1, 3);
    sl->addWidget(setp1grp, 0, 3);
    sl->addWidget(setp1adr, 0, 4);
    auto* darker = new QGroupBox(QStringLiteral("1. Adressen die worden verstuurd als het donkerder wordt"), setpunt1);
    auto* lighter = new QGroupBox(QStringLiteral("2. Adressen die worden verstuurd als het lichter wordt"), setpunt1);
    auto* gd = new QGridLayout(darker);
    auto* gl = new QGridLayout(lighter);
    for (int n = 1; n <= 4; ++n)
        addLineRow(gd, n - 1, n);
    for (int n = 5; n <= 8; ++n)
        addLineRow(gl, n - 5, n);
    // Side by side: with a sensor chosen the window stays within a laptop's screen.
    auto* both = new QHBoxLayout;
    both->addWidget(darker);
    both->addWidget(lighter);
    sl->addLayout(both, 1, 0, 1, 5);
    bewaren = button(QStringLiteral("Bewaren"), setpunt1, "bewaren");
    sl->addWidget(bewaren, 2, 4);
    // Hidden until zoekprintChange shows them; keepRoom below reserves their space from the start.
    setpunt1->setVisible(false);
    bewaren->setVisible(false);
    fieldfit::fitWithRoom(setp1grp, QStringLiteral("255"));
    fieldfit::fitWithRoom(setp1adr, QStringLiteral("255"));
    lay->addWidget(setpunt1);

    // Parameter, measured value and module commands.
    auto* tools = new QGroupBox(QStringLiteral("Instellingen en testen"), this);
    auto* tl = new QGridLayout(tools);
    Metenuit = new QCheckBox(QStringLiteral("Acties bij iedere meting verzenden"), tools);
    Metenuit->setObjectName(QStringLiteral("Metenuit"));
    Metenuit->setToolTip(QStringLiteral("uit: acties worden alleen verzonden als ze schakelen. aan: acties worden bij "
                                        "iedere meting verzonden."));
    p_p = button(QStringLiteral("Programmeer parameters"), tools, "p_p");
    actueelgroep = new QLineEdit(tools);
    actueelgroep->setObjectName(QStringLiteral("actueelgroep"));
    a11y::name(actueelgroep, QStringLiteral("Actuele meetwaarde groep"));
    actueeladres = new QLineEdit(tools);
    actueeladres->setObjectName(QStringLiteral("actueeladres"));
    a11y::name(actueeladres, QStringLiteral("Actuele meetwaarde adres"));
    opvragen = button(QStringLiteral("Opvragen actuele meetwaarde"), tools, "opvragen");
    // The base frame's version and cold-reset buttons, and Button1 as Progalles, are reused under
    // this window's names and placed in the tools grid.
    versie = opvrversie;
    versie->setObjectName(QStringLiteral("versie"));
    kreset = opvrkoudereset;
    kreset->setObjectName(QStringLiteral("kreset"));
    Progalles = Button1;
    Progalles->setText(QStringLiteral("productie adres"));
    Progalles->setObjectName(QStringLiteral("Progalles"));
    tl->addWidget(Metenuit, 0, 0);
    tl->addWidget(p_p, 0, 1);
    tl->addWidget(actueelgroep, 1, 0);
    tl->addWidget(actueeladres, 1, 1);
    tl->addWidget(opvragen, 1, 2);
    tl->addWidget(versie, 2, 0);
    tl->addWidget(kreset, 2, 1);
    tl->addWidget(Progalles, 2, 2);
    lay->addWidget(tools);

    voorprog->setTitle(QStringLiteral("Zelf invullende knoppen"));
    voorprog->setVisible(true);
    lay->addWidget(voorprog);
    lay->addWidget(bezig);
    lay->addWidget(hiddenBox);
    // The set point's panel shows when a sensor is chosen, the factory button from the Help menu
    // and the progress bar while a set point is programmed: the window keeps their room from the
    // start, so choosing a sensor neither grows the window nor moves the list under the pointer.
    keepRoom({setpunt1, bewaren, Progalles, bezig});
    // vraag is handed to opvragenClick's question as its flag; the two hidden buttons run
    // laadgegevensClick and zetsetClick through the connections below.
    vraag = new QCheckBox(QStringLiteral("vraag"), hiddenBox);
    vraag->setObjectName(QStringLiteral("vraag"));
    laadgegevens = button(QStringLiteral("laadgegevens"), hiddenBox, "laadgegevens");
    zetset = button(QStringLiteral("zetset"), hiddenBox, "zetset");
    updatePresets();

    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(Setp1, &QSlider::valueChanged, this, [this] { ui::guarded([this] { Setp1Change(); }); });
    on(vertr, &QLineEdit::textChanged, &TFEV::vertrChange);
    on(progvertr, &QPushButton::clicked, &TFEV::progvertrClick);
    on(bewaren, &QPushButton::clicked, &TFEV::bewarenClick);
    on(p_p, &QPushButton::clicked, &TFEV::p_pClick);
    on(opvragen, &QPushButton::clicked, &TFEV::opvragenClick);
    on(laadgegevens, &QPushButton::clicked, &TFEV::laadgegevensClick);
    on(zetset, &QPushButton::clicked, &TFEV::zetsetClick);
    // Fills the delay label once for the initial text "50": 50 × 2.5 gives "Meting om de 125
    // sec.".
    vertrChange();
    // On a screen smaller than a laptop's the content scrolls, the menu stays.
    screenfit::scrollable(this);
}

int TFEV::timerCode(int n) const
{
    // A negative pairIndex means line n has no timer code and 0 is returned; otherwise the codes
    // count up from 169 at index 0.
    const int i = pairIndex(n);
    return i < 0 ? 0 : 169 + i;
}

int TFEV::dimCode(int n) const
{
    // Same scheme as timerCode, counting up from 183.
    const int i = pairIndex(n);
    return i < 0 ? 0 : 183 + i;
}

// Splits a slider position into the stored (group, address) pair, in four ranges of about 256
// positions. Examples: 100 gives (0, 100), 300 gives (1, 43), 600 gives (2, 88), 1024 gives (3,
// 255); positions below 0 or above 1024 are clamped into the first or last range.
std::pair<int, int> TFEV::pairOfPosition(int p)
{
    // 256 and 768 fall between two ranges: they take the nearest pair a cell can hold.
    if (p <= 255)
        return {0, std::max(p, 0)};
    if (p == 256)
        return {1, 0};
    if (p <= 512)
        return {1, p - 257};
    if (p <= 767)
        return {2, p - 512};
    if (p == 768)
        return {2, 255};
    return {3, std::min(p, 1024) - 769};
}

// Example: (1, 43) gives 300 and (3, 255) gives 1024. An address outside 0..255 or a group other
// than 0..3 gives -1, which zetsetClick takes as leaving the slider where it is.
int TFEV::positionOfPair(int groep, int adres)
{
    if (adres < 0 || adres > 255)
        return -1;
    switch (groep) {
    case 0: return adres;
    case 1: return adres + 257;
    case 2: return adres + 512;
    case 3: return adres + 769;
    default: return -1;
    }
}

// The delay counts steps of 2.5 seconds; 'g' with 12 digits drops a trailing zero fraction and the
// point becomes a decimal comma: 50 gives "125", 51 gives "127,5".
QString TFEV::delayText(int v)
{
    return QStringLiteral("Meting om de ") + QString::number(v * 2.5, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" sec.");
}

// Scans 1..8 and returns the first checked button; the radio buttons share Panel1, so at most one
// is checked.
int TFEV::chosenSetPoint() const
{
    for (int s = 1; s <= 8; ++s)
        if (setButton[size_t(s)]->isChecked())
            return s;
    return 0;
}

std::vector<LineRef> TFEV::cellOrder() const
{
    std::vector<LineRef> order;
    for (int n : {5, 6, 7, 8, 1, 2, 3, 4})
        order.push_back({LineRef::Address, n});
    return order;
}

void TFEV::zoekprintChange()
{
    // When showModuleRow refuses, nothing in the panel is unlocked or loaded.
    if (!showModuleRow({{Metenuit, "opstart"}}))
        return;
    Panel1->setEnabled(true);
    setpunt1->setVisible(true);
    voorprog->setVisible(true);
    bewaren->setVisible(true);

    FieldCheck c;
    const auto id = module(c);
    // A missing module identity gives first = 0, which takes the same not-found path as a block
    // without its first line.
    const int first = id ? ModuleBlock::first(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres) : 0;
    if (!first || ModuleBlock::lines(*logicTable(), first, id->groep, id->adres, 0, 1).empty()) {
        emptyLines();
        warnNotFound();
        return;
    }
    // The delay field shows the actadres of the block's first record, the same field
    // progvertrClick writes the delay into.
    vertr->setText(logicField(first, "actadres"));
    // The chosen set point is shown for this sensor, never the previous one's.
    if (chosenSetPoint())
        laadgegevensClick();
}

void TFEV::setPointClick(int s)
{
    // The fields are read fresh from the table on each change of set point, so edits not yet saved
    // for the previous set point are overwritten.
    setpunt1->setTitle(QStringLiteral("Setpunt%1").arg(s));
    laadgegevensClick();
}

void TFEV::laadgegevensClick()
{
    const int s = chosenSetPoint();
    if (!s)
        return;
    FieldCheck c;
    const auto id = module(c);
    // A set point's nine records start two before its cell: for s = 1 the cell is 4 and the search
    // starts at 2; for s = 8 the cell is 81 and it starts at 79.
    const int b = setPointCell(s);
    const auto recs = id ? ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres, b - 2, 9)
                         : std::vector<int>{};
    // An empty result (no module or no block) clears the lines, sets the pair to 0 and warns.
    if (recs.empty()) {
        emptyLines();
        setp1adr->setText(QStringLiteral("0"));
        setp1grp->setText(QStringLiteral("0"));
        warnNotFound();
        return;
    }
    // recs[0] is the set point's own record, whose actadres and actgroep hold the stored pair;
    // recs[1..8] feed the lines in cellOrder.
    setp1adr->setText(logicField(recs[0], "actadres"));
    setp1grp->setText(logicField(recs[0], "actgroep"));
    const auto order = cellOrder();
    for (size_t i = 0; i < order.size(); ++i)
        loadLine(order[i], recs[i + 1]);
    // Moves the slider to the loaded pair without running Setp1Change.
    zetsetClick();
}

void TFEV::Setp1Change()
{
    // Example: position 300 writes group 1 and address 43 into the two fields.
    const auto [g, a] = pairOfPosition(Setp1->value());
    setp1grp->setText(QString::number(g));
    setp1adr->setText(QString::number(a));
}

void TFEV::zetsetClick()
{
    // The bar shows the stored pair; the pair itself stays as stored (a pair the bar cannot
    // show, such as a group above 3, is written back unchanged unless the bar is moved).
    const auto g = wholeNumber(setp1grp->text()), a = wholeNumber(setp1adr->text());
    // A non-number in either field, or a pair positionOfPair refuses, leaves the slider untouched.
    const int p = g && a ? positionOfPair(*g, *a) : -1;
    if (p < 0)
        return;
    // Without the blocker, setValue would emit valueChanged and Setp1Change would rewrite the
    // fields from the position: a stored (2, 0) maps to 512, which pairOfPosition reads back as
    // (1, 255).
    const QSignalBlocker block(Setp1);
    Setp1->setValue(p);
}

void TFEV::vertrChange()
{
    // Text that is not a whole number leaves the previous delay text in the label.
    const auto v = wholeNumber(vertr->text());
    if (v)
        vertraagtijd->setText(delayText(*v));
}

void TFEV::progvertrClick()
{
    FieldCheck check;
    const auto id = module(check);
    // A refused module or a delay outside 0..255 makes passOrShow warn and stop before any record
    // is read.
    const int v = check.number(vertr->text(), QStringLiteral("Vertraging"), 0, 255);
    if (!check.passOrShow())
        return;
    // The delay is kept in the block's first record (offset 0, one record); an empty result ends
    // the action.
    const auto recs = blockLinesOrWarn(*id, 0, 1);
    if (recs.empty())
        return;
    const int r = recs[0];
    // The telegrams are built from the delay and the record's fcttext before anything is written,
    // so a line that cannot be encoded leaves the table untouched.
    const RegisterLine line{id->adres, id->groep, v, 0, logicField(r, "fcttext").toInt(), 2};
    const QList<QByteArray> telegrams = registerLineTelegrams(line, check, QStringLiteral("de vertraging"));
    if (!check.passOrShow())
        return;
    // The record is changed only after both checks have passed, and the telegrams go out after
    // Post.
    TTable* t = logicTable();
    t->setRecNo(r);
    t->Edit();
    t->FieldByName(QStringLiteral("actadres")).setAsInteger(v);
    t->FieldByName(QStringLiteral("actgroep")).setAsInteger(0);
    t->FieldByName(QStringLiteral("actuitgang")).setAsString(QStringLiteral("vertaging"));
    t->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
    t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
    t->Post();
    sendTelegrams(telegrams);
}

void TFEV::bewarenClick()
{
    FieldCheck check;
    const auto id = module(check);
    if (!check.passOrShow())
        return;
    // The block lookup runs before the no-set-point warning: with no set point only record 0 is
    // looked up, so a missing block is reported first.
    const int s = chosenSetPoint();
    const int b = s ? setPointCell(s) : 0;
    const auto recs = blockLinesOrWarn(*id, s ? b - 2 : 0, s ? 9 : 1);
    if (recs.empty())
        return;
    if (!s) {
        ui::warning(QStringLiteral("Selecteer een instelpunt alvorens te programmeren."), ui::Ok);
        return;
    }
    const int sa = check.number(setp1adr->text(), QStringLiteral("Adres van het setpunt"), 0, 255);
    // The set point's group may be 0..15, wider than the slider's 0..3; a pair the slider cannot
    // show is saved as it stands in the fields.
    const int sg = check.number(setp1grp->text(), QStringLiteral("Groep van het setpunt"), 0, 15);
    const auto plan = planLines(cellOrder(), std::vector<int>(recs.begin() + 1, recs.end()), *id, check);
    PlannedLine point;
    point.recno = recs[0];
    // The set point's own line carries the pair sa/sg and the cell b, for example cell 4 for set
    // point 1.
    point.line = {id->adres, id->groep, sa, sg, 1, b};
    QList<QByteArray> telegrams;
    if (check.ok()) {
        // The set point's telegrams come first, then the lines' telegrams in cellOrder; unless the
        // total is exactly 27 the whole save is refused before anything is written.
        telegrams = telegramsOf({point}) + telegramsOf(plan);
        if (telegrams.size() != 27)
            check.fail(QStringLiteral("Een lijn past niet in een telegram."));
    }
    if (!check.passOrShow())
        return;
    // bezig shows while the save is written and sent, and is hidden again on every exit below.
    bezig->setRange(0, 20);
    bezig->setVisible(true);
    TTable* t = logicTable();
    // The set point and its lines are one change: all of them, or none, and then nothing is sent.
    const bool stood = writeAsOne(std::vector<int>(recs.begin(), recs.end()), [&] {
        t->setRecNo(point.recno);
        t->Edit();
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(sa);
        t->FieldByName(QStringLiteral("actgroep")).setAsInteger(sg);
        t->FieldByName(QStringLiteral("actuitgang")).setAsString(QStringLiteral("setp"));
        t->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
        t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
        t->FieldByName(QStringLiteral("fcttext")).setAsInteger(1);
        t->FieldByName(QStringLiteral("Functie")).setAsString(QString());
        t->Post();
        writePlanned(plan);
    });
    // A failed write leaves nothing written and sends nothing.
    if (!stood) {
        bezig->setVisible(false);
        return;
    }
    sendTelegrams(telegrams);
    bezig->setVisible(false);
    // Reloads the set point from the table, so the panel shows what was stored.
    laadgegevensClick();
}

void TFEV::p_pClick()
{
    // Only bit 0 comes from the window, from Metenuit; the other 15 bits go out false.
    std::array<bool, 16> bits{};
    bits[0] = Metenuit->isChecked();
    programParameters(bits);
}

void TFEV::opvragenClick()
{
    const auto id = moduleOrShow();
    if (!id)
        return;
    // The command is split into its first two bytes and the next two, sent as two telegrams.
    const QByteArray b = bus::ModuleCommand(0x02, id->adres, id->groep);
    Question q;
    q.function = bus::Meetwaarde;
    q.groep = id->groep;
    q.adres = id->adres;
    q.owner = this;
    q.telegrams = {b.left(2), b.mid(2, 2)};
    // vraag is the hidden flag of the pending question; the answer's address and group are written
    // into actueeladres and actueelgroep.
    q.flag = vraag;
    q.answer = actueeladres;
    q.answerGroup = actueelgroep;
    // A measured value has a group of 0..3.
    q.plausible = [](int, int g) { return g <= 3; };
    AnswerService::instance().ask(std::move(q));
}

void TFEV::s1nDblClick(int n)
{
    // The line is recorded and the presets refreshed before the function check, so gekozenlijn
    // changes even when the warning stops the picker.
    gekozenlijn = n;
    updatePresets();
    if (s1f[size_t(n)]->currentText().isEmpty()) {
        ui::warning(QStringLiteral("Selecteer eerst een functie!"), ui::Ok);
        return;
    }
    // The picker is asked for the line's name code, 174 + n, with "REL".
    pickerRequest(nameCode(n), QStringLiteral("REL"));
}

} // namespace vtl
