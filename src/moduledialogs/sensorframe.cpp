/*
 * Builds and drives the frame shared by the sensor windows: rows of address and condition lines, a
 * preset panel for the chosen address line and, where a window builds it, the AND-condition panel
 * with its test buttons and state questions. An event filter turns a press, focus or double click
 * on any control of a line into a selection held in gekozenlijn, which the preset handlers then
 * fill through the address picker. A group save runs in two steps: prepareGroup checks the module,
 * finds the block records, plans the lines, builds their telegrams and writes the records; sendRun
 * then sends them.
 */
#include "moduledialogs/sensorframe.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "moduledialogs/moduleblock.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/fieldfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace vtl::moduledialogs {

namespace {

const QString kNameHint = QStringLiteral(
    "Klik om een zelf programmerende knop te selecteren. Dubbelklik om manueel een adres in te voeren");
const QString kActHint = QStringLiteral("Deselecteer om de ingave te wissen.");
const QString kCondNameHint = QStringLiteral(
    "Dubbelklik om een adres te selecteren. Dit adres zal een voorwaarde vormen om de sturing automatisch toe te "
    "laten.");
const QString kCondFunctionHint = QStringLiteral("Selecteer de functie die het adres moet krijgen, om te voldoen aan de And functie");

// Looks the column up by name, ignoring case, and returns the record's text trimmed; a field the
// table lacks gives an empty string rather than an error.
QString fieldText(const TTable& t, int recno, const char* field)
{
    const QString n = QString::fromLatin1(field);
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
            return t.valueAtRecNo(recno, i).trimmed();
    return {};
}

} // namespace

// The order is part of the contract: sensorFcttext pairs the i-th name with the i-th entry of its
// code table, so a name added here needs a code there.
const QStringList& sensorFunctionNames()
{
    static const QStringList names{QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set"),
                                   QStringLiteral("Sturing"), QStringLiteral("Analoog"), QStringLiteral("Data")};
    return names;
}

std::optional<int> sensorFcttext(const QString& name)
{
    // Codes in the order of the names, e.g. "Sturing" is index 3 and gives 7; a name not in the
    // list, the empty text included, gives nullopt.
    static const int codes[] = {2, 3, 4, 7, 9, 15};
    const int i = int(sensorFunctionNames().indexOf(name));
    if (i < 0)
        return std::nullopt;
    return codes[i];
}

// The line counts bound every loop over the control arrays, whose sizes 9 and 5 (index 0 unused)
// allow at most 8 address and 4 condition lines; antwin, antwand and hiddenBox come from
// ModuleFrame, whose constructor has already run.
SensorFrame::SensorFrame(const QString& caption, int addressLines, int conditionLines, QWidget* parent)
    : ModuleFrame(caption, parent), nLines_(addressLines), nConds_(conditionLines)
{
    voorprog = new QGroupBox(QStringLiteral("Voorprogr "), this);
    voorprog->setObjectName(QStringLiteral("voorprog"));
    // The panel comes and goes with the line chosen: its room stays, so that a click on a line
    // (which shows it) moves nothing under the pointer between the press and the release.
    QSizePolicy keep = voorprog->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    voorprog->setSizePolicy(keep);
    voorprog->setVisible(false);
    auto* h = new QGridLayout(voorprog);
    int presets = 0;
    // Each call puts its button in the next column of row 0, so the five buttons sit in call order
    // until arrangePresets reflows them.
    auto preset = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, voorprog);
        b->setObjectName(QString::fromLatin1(name));
        h->addWidget(b, 0, presets++);
        return b;
    };
    vptoggle = preset("vptoggle", QStringLiteral("Toggle"));
    vpset = preset("vpset", QStringLiteral("Set"));
    vpreset = preset("vpreset", QStringLiteral("Reset"));
    vptimer = preset("vptimer", QStringLiteral("Timer"));
    vpdimpercent = preset("vpdimpercent", QStringLiteral("Dim %"));
    vptoggle->setToolTip(QStringLiteral("Stel drukknop in met functie Toggle"));
    vpset->setToolTip(QStringLiteral("Stel drukknop in met functie Set"));
    vpreset->setToolTip(QStringLiteral("Stel drukknop in met functie Reset"));
    vptimer->setToolTip(QStringLiteral("Stel drukknop in met timer functie"));
    vpdimpercent->setToolTip(
        QStringLiteral("Stel een drukknop in voor de aansturing van een dimmer met een specifiek percentage."));
    // Every click reaches its member handler inside ui::guarded, the same wrapping used for each
    // signal this frame connects.
    auto on = [this](QPushButton* b, void (SensorFrame::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    on(vptoggle, &SensorFrame::vptoggleClick);
    on(vpset, &SensorFrame::vpsetClick);
    on(vpreset, &SensorFrame::vpresetClick);
    on(vptimer, &SensorFrame::vptimerClick);
    on(vpdimpercent, &SensorFrame::vpdimpercentClick);
    connect(antwin, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { antwinChange(); }); });
    connect(antwand, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { antwandChange(); }); });

    // rekfunc sits in hiddenBox rather than on the panel; its click converts functietekst into
    // functiecode.
    rekfunc = new QPushButton(QStringLiteral("rekfunc"), hiddenBox);
    rekfunc->setObjectName(QStringLiteral("rekfunc"));
    on(rekfunc, &SensorFrame::rekfuncClick);
    // No line is chosen yet (gekozenlijn 0), so this starts with every preset disabled.
    updatePresets();
}

// Reflows the panel's direct button children in the order findChildren returns them; each is
// removed first so it never holds two cells. With perRow 3, the fifth button (i 4) lands at row 1,
// column 1.
void SensorFrame::arrangePresets(int perRow)
{
    auto* g = static_cast<QGridLayout*>(voorprog->layout());
    int i = 0;
    for (QPushButton* b : voorprog->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        g->removeWidget(b);
        g->addWidget(b, i / perRow, i % perRow);
        ++i;
    }
}

QStringList SensorFrame::functionNames() const
{
    return sensorFunctionNames();
}

QStringList SensorFrame::conditionFunctionNames() const
{
    return {QStringLiteral("Reset"), QStringLiteral("Set")};
}

std::optional<int> SensorFrame::fcttextOf(const QString& name) const
{
    return sensorFcttext(name);
}

// Creates line n's tick box, name, group, address and function box in columns 0..4 of row `row`,
// parented to the grid's widget; the sensorLine property stores n so eventFilter can tell which
// line a control belongs to.
void SensorFrame::addLineRow(QGridLayout* g, int row, int n)
{
    QWidget* box = g->parentWidget();
    auto name = [n](const char* base) { return QString::fromLatin1(base) + QString::number(n); };
    s1act[n] = new QCheckBox(box);
    s1act[n]->setObjectName(name("s1act"));
    s1act[n]->setToolTip(kActHint);
    a11y::name(s1act[n], QStringLiteral("Lijn %1 actief").arg(n));
    s1n[n] = new QLineEdit(box);
    s1n[n]->setObjectName(name("s1n"));
    s1n[n]->setToolTip(kNameHint);
    a11y::name(s1n[n], QStringLiteral("Naam lijn %1").arg(n));
    s1g[n] = new QLineEdit(QStringLiteral("0"), box);
    s1g[n]->setObjectName(name("s1g"));
    a11y::name(s1g[n], QStringLiteral("Groep lijn %1").arg(n));
    s1a[n] = new QLineEdit(QStringLiteral("0"), box);
    s1a[n]->setObjectName(name("s1a"));
    a11y::name(s1a[n], QStringLiteral("Adres lijn %1").arg(n));
    numfield::digits(s1g[n], 0, 15);
    numfield::digits(s1a[n], 0, 255);
    // A line's group may hold up to 255 (a data line), its address 255.
    fieldfit::fitWithRoom(s1g[n], QStringLiteral("255"));
    fieldfit::fitWithRoom(s1a[n], QStringLiteral("255"));
    s1f[n] = new QComboBox(box);
    s1f[n]->setObjectName(name("s1f"));
    makeEditable(s1f[n]);
    // NoInsert keeps typed text out of the item list, and the empty edit text shows no function;
    // an active line left that way is refused when its group is saved.
    s1f[n]->setInsertPolicy(QComboBox::NoInsert);
    s1f[n]->addItems(functionNames());
    s1f[n]->setEditText(QString());
    a11y::name(s1f[n], QStringLiteral("Functie lijn %1").arg(n));
    g->addWidget(s1act[n], row, 0);
    g->addWidget(s1n[n], row, 1);
    g->addWidget(s1g[n], row, 2);
    g->addWidget(s1a[n], row, 3);
    g->addWidget(s1f[n], row, 4);
    // Every control of the row, not only the name, is watched, so a press or focus anywhere on the
    // line selects it.
    for (QWidget* w : {static_cast<QWidget*>(s1act[n]), static_cast<QWidget*>(s1n[n]), static_cast<QWidget*>(s1g[n]),
                       static_cast<QWidget*>(s1a[n]), static_cast<QWidget*>(s1f[n])}) {
        w->setProperty("sensorLine", n);
        w->installEventFilter(this);
    }
    connect(s1act[n], &QCheckBox::toggled, this, [this, n](bool) { ui::guarded([this, n] { s1actClick(n); }); });
}

void SensorFrame::addConditionRow(QGridLayout* g, int row, int k)
{
    QWidget* box = g->parentWidget();
    auto name = [k](const char* base) { return QString::fromLatin1(base) + QString::number(k); };
    aact[k] = new QCheckBox(box);
    aact[k]->setObjectName(name("aact"));
    aact[k]->setToolTip(kActHint);
    a11y::name(aact[k], QStringLiteral("Voorwaarde %1 actief").arg(k));
    at[k] = new QLineEdit(box);
    at[k]->setObjectName(name("at"));
    at[k]->setToolTip(kCondNameHint);
    a11y::name(at[k], QStringLiteral("Naam voorwaarde %1").arg(k));
    ag[k] = new QLineEdit(QStringLiteral("0"), box);
    ag[k]->setObjectName(name("ag"));
    a11y::name(ag[k], QStringLiteral("Groep voorwaarde %1").arg(k));
    aa[k] = new QLineEdit(QStringLiteral("0"), box);
    aa[k]->setObjectName(name("aa"));
    a11y::name(aa[k], QStringLiteral("Adres voorwaarde %1").arg(k));
    numfield::digits(ag[k], 0, 15);
    numfield::digits(aa[k], 0, 255);
    fieldfit::fitWithRoom(ag[k], QStringLiteral("255"));
    fieldfit::fitWithRoom(aa[k], QStringLiteral("255"));
    af[k] = new QComboBox(box);
    af[k]->setObjectName(name("af"));
    makeEditable(af[k]);
    af[k]->setInsertPolicy(QComboBox::NoInsert);
    af[k]->addItems(conditionFunctionNames());
    af[k]->setEditText(QString());
    af[k]->setToolTip(kCondFunctionHint);
    a11y::name(af[k], QStringLiteral("Functie voorwaarde %1").arg(k));
    g->addWidget(aact[k], row, 0);
    g->addWidget(at[k], row, 1);
    g->addWidget(ag[k], row, 2);
    g->addWidget(aa[k], row, 3);
    g->addWidget(af[k], row, 4);
    for (QWidget* w : {static_cast<QWidget*>(aact[k]), static_cast<QWidget*>(at[k]), static_cast<QWidget*>(ag[k]),
                       static_cast<QWidget*>(aa[k]), static_cast<QWidget*>(af[k])}) {
        w->setProperty("sensorCondition", k);
        w->installEventFilter(this);
    }
    connect(aact[k], &QCheckBox::toggled, this, [this, k](bool) { ui::guarded([this, k] { aactClick(k); }); });
}

// Only press, focus and double click matter. Qt delivers a press before the double click, so the
// line is already selected when a double click on its name opens the picker; a double click on its
// other controls adds nothing. The event then goes on to ModuleFrame's filter, whose answer is
// returned.
bool SensorFrame::eventFilter(QObject* o, QEvent* e)
{
    const auto type = e->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::MouseButtonDblClick) {
        const QVariant line = o->property("sensorLine");
        const QVariant cond = o->property("sensorCondition");
        if (line.isValid()) {
            const int n = line.toInt();
            if (type == QEvent::MouseButtonDblClick && o == s1n[n])
                ui::guarded([this, n] { s1nDblClick(n); });
            else if (type != QEvent::MouseButtonDblClick)
                ui::guarded([this, n] { s1gClick(n); });
        } else if (cond.isValid()) {
            const int k = cond.toInt();
            if (type == QEvent::MouseButtonDblClick && o == at[k])
                ui::guarded([this, k] { atDblClick(k); });
            else if (type != QEvent::MouseButtonDblClick)
                ui::guarded([this, k] { agClick(k); });
        }
    }
    return ModuleFrame::eventFilter(o, e);
}

// clear would empty the edit text and emit change signals, so each box's text is saved, signals
// are blocked for the refill, and the text is put back even when it names no item.
void SensorFrame::laadadressenClick()
{
    ModuleFrame::laadadressenClick();
    // The function boxes get their items again; each keeps its own text.
    for (int n = 1; n <= nLines_; ++n) {
        const QString t = s1f[n]->currentText();
        const QSignalBlocker b(s1f[n]);
        s1f[n]->clear();
        s1f[n]->addItems(functionNames());
        s1f[n]->setEditText(t);
    }
    for (int k = 1; k <= nConds_; ++k) {
        const QString t = af[k]->currentText();
        const QSignalBlocker b(af[k]);
        af[k]->clear();
        af[k]->addItems(conditionFunctionNames());
        af[k]->setEditText(t);
    }
}

void SensorFrame::rekfuncClick()
{
    if (const auto c = fcttextOf(functietekst))
        functiecode = *c;
}

void SensorFrame::updatePresets()
{
    const bool line = gekozenlijn >= 1 && gekozenlijn <= nLines_;
    const bool last = line && gekozenlijn % 4 == 0;
    vptoggle->setEnabled(line);
    vpset->setEnabled(line);
    vpreset->setEnabled(line);
    vptimer->setEnabled(line && !last && timerCode(gekozenlijn) != 0);
    vpdimpercent->setEnabled(line && !last && dimCode(gekozenlijn) != 0);
}

void SensorFrame::s1gClick(int n)
{
    gekozenlijn = n;
    voorprog->setVisible(true);
    updatePresets();
}

void SensorFrame::agClick(int k)
{
    // Condition k is stored as 8 + k so it never equals an address line; presets apply only to
    // address lines, so the panel is hidden.
    gekozenlijn = 8 + k;
    voorprog->setVisible(false);
    updatePresets();
}

void SensorFrame::pickerRequest(int code, const QString& soort)
{
    // A code of 0 or below, such as conditionCode's default, opens nothing; otherwise the shown
    // module is recorded first so the picker compares against what the window shows at that
    // moment.
    if (code <= 0)
        return;
    markShown();
    forms().kiesuitgang->request(code, soort);
}

void SensorFrame::s1nDblClick(int n)
{
    gekozenlijn = n;
    updatePresets();
    pickerRequest(nameCode(n), QStringLiteral("REL"));
}

void SensorFrame::atDblClick(int k)
{
    gekozenlijn = 8 + k;
    updatePresets();
    pickerRequest(conditionCode(k), QStringLiteral("REL"));
}

void SensorFrame::clearLine(const LineRef& l)
{
    // Address and group return to "0", the values loadLine treats as an unused line; the tick box
    // is left as it is.
    lineA(l)->setText(QStringLiteral("0"));
    lineG(l)->setText(QStringLiteral("0"));
    lineF(l)->setEditText(QString());
    lineN(l)->setText(QString());
}

void SensorFrame::s1actClick(int n)
{
    // Only unticking clears; ticking keeps what the fields hold.
    if (!s1act[n]->isChecked())
        clearLine({LineRef::Address, n});
}

void SensorFrame::aactClick(int k)
{
    if (!aact[k]->isChecked())
        clearLine({LineRef::Condition, k});
}

void SensorFrame::vptoggleClick()
{
    // Returns when the button is disabled, which also keeps gekozenlijn an address line within
    // 1..nLines_ before it indexes s1f.
    if (!vptoggle->isEnabled())
        return;
    s1f[gekozenlijn]->setEditText(QStringLiteral("Toggle"));
    pickerRequest(presetCode(gekozenlijn), QStringLiteral("REL"));
    // Unlike timer and dim, the three plain presets hide the panel after use.
    voorprog->setVisible(false);
}

void SensorFrame::vpsetClick()
{
    if (!vpset->isEnabled())
        return;
    s1f[gekozenlijn]->setEditText(QStringLiteral("Set"));
    pickerRequest(presetCode(gekozenlijn), QStringLiteral("REL"));
    voorprog->setVisible(false);
}

void SensorFrame::vpresetClick()
{
    if (!vpreset->isEnabled())
        return;
    s1f[gekozenlijn]->setEditText(QStringLiteral("Reset"));
    pickerRequest(presetCode(gekozenlijn), QStringLiteral("REL"));
    voorprog->setVisible(false);
}

void SensorFrame::vptimerClick()
{
    if (!vptimer->isEnabled())
        return;
    s1f[gekozenlijn + 1]->setEditText(QStringLiteral("Sturing"));
    pickerRequest(timerCode(gekozenlijn), QStringLiteral("REL"));
}

void SensorFrame::vpdimpercentClick()
{
    if (!vpdimpercent->isEnabled())
        return;
    // As the timer preset, but the picker is asked for a DIM output with dimCode.
    s1f[gekozenlijn + 1]->setEditText(QStringLiteral("Sturing"));
    pickerRequest(dimCode(gekozenlijn), QStringLiteral("DIM"));
}

void SensorFrame::toestingClick()
{
    // Question 0x02 with its answer in antwin; the predicate accepts a first answer value up to
    // 15, the range antwinChange decodes.
    askModule(0x02, vraagin, antwin, [](int a, int) { return a <= 15; });
}

void SensorFrame::toestandClick()
{
    // Question 0x03 into antwand; only 16 and 48 are accepted, the two answers antwandChange acts
    // on.
    askModule(0x03, vraagand, antwand, [](int a, int) { return a == 16 || a == 48; });
}

void SensorFrame::antwinChange()
{
    // Each bit of the answer drives one ACTIEF mark: 5, binary 0101, shows conditions 1 and 3 and
    // hides 2 and 4. Text that is not a whole number in 0..15 leaves the marks unchanged, and null
    // marks in windows without an AND panel are skipped.
    const auto v = wholeNumber(antwin->text());
    if (!v || *v < 0 || *v > 15)
        return;
    for (int k = 1; k <= 4; ++k)
        if (ai[size_t(k)])
            ai[size_t(k)]->setVisible((*v >> (k - 1)) & 1);
}

void SensorFrame::antwandChange()
{
    // au exists only after buildAndPanel; any answer other than 16 or 48 leaves it as it is.
    if (!au)
        return;
    const QString t = antwand->text();
    if (t == QLatin1String("16"))
        au->setVisible(false);
    else if (t == QLatin1String("48"))
        au->setVisible(true);
}

// Sends one Set or Reset telegram to condition k's own address and group as typed; a value out of
// range shows the refusal and sends nothing.
void SensorFrame::testCondition(int k, bool set)
{
    FieldCheck c;
    const int a = c.number(aa[size_t(k)]->text(), QStringLiteral("Adres van voorwaarde %1").arg(k), 0, 255);
    const int g = c.number(ag[size_t(k)]->text(), QStringLiteral("Groep van voorwaarde %1").arg(k), 0, 15);
    if (!c.passOrShow())
        return;
    sendTelegrams({bus::BusTelegram::make(a, set ? bus::Set : bus::Reset, g).bytes()});
}

// Lays out condition rows 0..3 with their ACTIEF marks in column 5, the Bewaar button and test box
// on row 4, the two questions on row 5, au on row 6 and Test adressen on row 7. Windows that never
// call it keep these member pointers null, which CheckBox1Click and the answer handlers check.
QGroupBox* SensorFrame::buildAndPanel(const QString& title, const char* objectName)
{
    auto button = [](const QString& caption, QWidget* parent, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QString::fromLatin1(objectName));
    auto* ga = new QGridLayout(box);
    GroupBox3 = new QGroupBox(QStringLiteral("Test adressen"), box);
    auto* g3 = new QGridLayout(GroupBox3);
    const char* sNames[5] = {"", "s1", "Button3", "Button5", "Button9"};
    const char* rNames[5] = {"", "r1", "Button4", "Button6", "Button10"};
    for (int k = 1; k <= 4; ++k) {
        addConditionRow(ga, k - 1, k);
        ai[size_t(k)] = new QLabel(QStringLiteral("ACTIEF"), box);
        ai[size_t(k)]->setObjectName(QStringLiteral("ai%1").arg(k));
        ai[size_t(k)]->setVisible(false);
        ga->addWidget(ai[size_t(k)], k - 1, 5);
        sButton[size_t(k)] = button(QStringLiteral("S"), GroupBox3, sNames[k]);
        a11y::name(sButton[size_t(k)], QStringLiteral("Set naar voorwaarde %1").arg(k));
        rButton[size_t(k)] = button(QStringLiteral("R"), GroupBox3, rNames[k]);
        a11y::name(rButton[size_t(k)], QStringLiteral("Reset naar voorwaarde %1").arg(k));
        // Condition k's column: "S" above "R", in the order of the conditions.
        g3->addWidget(sButton[size_t(k)], 0, k - 1);
        g3->addWidget(rButton[size_t(k)], 1, k - 1);
        connect(sButton[size_t(k)], &QPushButton::clicked, this,
                [this, k] { ui::guarded([this, k] { testCondition(k, true); }); });
        connect(rButton[size_t(k)], &QPushButton::clicked, this,
                [this, k] { ui::guarded([this, k] { testCondition(k, false); }); });
    }
    ai1 = ai[1], ai2 = ai[2], ai3 = ai[3], ai4 = ai[4];
    SpeedButton3 = button(QStringLiteral("Bewaar"), box, "SpeedButton3");
    a11y::name(SpeedButton3, QStringLiteral("Bewaar de and functie"));
    ga->addWidget(SpeedButton3, 4, 4);
    CheckBox1 = new QCheckBox(QStringLiteral("Test de And functie"), box);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ga->addWidget(CheckBox1, 4, 0, 1, 2);
    Image1 = new QLabel(QStringLiteral("And functie"), box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setVisible(false);
    ga->addWidget(Image1, 4, 2, 1, 2);
    toesting = button(QStringLiteral("Toestand Ingangen?"), box, "toesting");
    toestand = button(QStringLiteral("Toestand And Functie?"), box, "toestand");
    toesting->setVisible(false);
    toestand->setVisible(false);
    ga->addWidget(toesting, 5, 0, 1, 2);
    ga->addWidget(toestand, 5, 2, 1, 3);
    au = new QLabel(QStringLiteral("Automatische sturing actief"), box);
    au->setObjectName(QStringLiteral("au"));
    au->setVisible(false);
    ga->addWidget(au, 6, 0, 1, 5);
    GroupBox3->setVisible(false);
    ga->addWidget(GroupBox3, 7, 0, 1, 6);
    box->setVisible(false);
    // The panel, its test controls and the marks that answers show keep their room: ticking
    // "Test de And functie" or an answer moves nothing, and the window opens large enough.
    keepRoom({box, Image1, toesting, toestand, au, GroupBox3, ai[1], ai[2], ai[3], ai[4]});

    auto on = [this](auto* sender, auto signal, void (SensorFrame::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    on(CheckBox1, &QCheckBox::toggled, &SensorFrame::CheckBox1Click);
    on(toesting, &QPushButton::clicked, &SensorFrame::toestingClick);
    on(toestand, &QPushButton::clicked, &SensorFrame::toestandClick);
    return box;
}

void SensorFrame::CheckBox1Click()
{
    // Null in windows without an AND panel. Unticking also hides the ACTIEF marks and au, so a
    // hidden test leaves no answer shown.
    if (!CheckBox1)
        return;
    const bool on = CheckBox1->isChecked();
    Image1->setVisible(on);
    toesting->setVisible(on);
    toestand->setVisible(on);
    GroupBox3->setVisible(on);
    if (!on) {
        for (int k = 1; k <= 4; ++k)
            ai[size_t(k)]->setVisible(false);
        au->setVisible(false);
    }
}

QString SensorFrame::lineName(const LineRef& l) const
{
    return l.kind == LineRef::Address ? QStringLiteral("lijn %1").arg(l.n) : QStringLiteral("voorwaarde %1").arg(l.n);
}

QString SensorFrame::logicField(int recno, const char* field)
{
    return fieldText(*logicTable(), recno, field);
}

QString SensorFrame::outputsField(int recno, const char* field)
{
    return fieldText(*forms().conf_lamp->Table1, recno, field);
}

void SensorFrame::loadLine(const LineRef& l, int recno)
{
    const QString a = logicField(recno, "actadres");
    const QString g = logicField(recno, "actgroep");
    lineA(l)->setText(a);
    lineG(l)->setText(g);
    lineN(l)->setText(logicField(recno, "actuitgang"));
    lineF(l)->setEditText(logicField(recno, "functie"));
    // A line counts as used when the address or the group is not exactly the text "0", so an empty
    // field counts as used.
    const bool on = a != QLatin1String("0") || g != QLatin1String("0");
    lineAct(l)->setChecked(on);
    // setChecked emits toggled only on a change, so without this call an unused line whose box was
    // already unticked would keep the loaded name and function.
    if (!on)
        clearLine(l);
}

void SensorFrame::emptyLines()
{
    // clearLine is called directly because unticking an already unticked box emits nothing.
    for (int n = 1; n <= nLines_; ++n) {
        s1act[n]->setChecked(false);
        clearLine({LineRef::Address, n});
    }
    for (int k = 1; k <= nConds_; ++k) {
        aact[k]->setChecked(false);
        clearLine({LineRef::Condition, k});
    }
}

void SensorFrame::markShown()
{
    // Module name, group and address joined by "|", e.g. "name|3|12".
    setProperty("pickerShows", zoekprint->currentText() + QLatin1Char('|') + tc_grp->text() + QLatin1Char('|') +
                                   tc_adr->text());
}

int SensorFrame::loadModuleRow()
{
    return moduleRowByName(zoekprint->currentText());
}

// Returns 0 without touching the window when the chosen name has no row. A parameter box is ticked
// when its field reads as a non-zero integer; empty or non-numeric text reads as 0 and unticks it.
int SensorFrame::showModuleRow(std::initializer_list<ParamField> params)
{
    const int row = loadModuleRow();
    if (!row)
        return 0;
    dropQuestions();
    tc_adr->setText(outputsField(row, "adres"));
    tc_grp->setText(outputsField(row, "groep"));
    tc_versie->setText(outputsField(row, "versie"));
    for (const ParamField& p : params)
        if (p.box)
            p.box->setChecked(outputsField(row, p.field).toInt() != 0);
    markShown();
    return row;
}

std::vector<int> SensorFrame::shownBlock(int count) const
{
    // A local FieldCheck whose refusal is never shown: an invalid module simply gives an empty
    // list.
    FieldCheck c;
    const auto id = module(c);
    return id ? ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres, 0, count)
              : std::vector<int>{};
}

int SensorFrame::blockFirstOrWarn(const ModuleId& id) const
{
    const int first = ModuleBlock::first(*logicTable(), forms().Domo_logica->locator, id.groep, id.adres);
    if (!first)
        warnNotFound();
    return first;
}

std::vector<int> SensorFrame::blockLinesOrWarn(const ModuleId& id, int offset, int count) const
{
    const auto recs = ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id.groep, id.adres, offset, count);
    if (recs.empty())
        warnNotFound();
    return recs;
}

// Pairs lines and records by position and stops at the shorter list. Each line keeps its record's
// memory cell actienr and takes the module's address and group. A line that fails its function
// check is recorded in `check` and left out of the plan, so the caller must test `check` before
// using the plan.
std::vector<PlannedLine> SensorFrame::planLines(const std::vector<LineRef>& lines, const std::vector<int>& recnos,
                                                const ModuleId& id, FieldCheck& check) const
{
    std::vector<PlannedLine> plan;
    for (size_t i = 0; i < lines.size() && i < recnos.size(); ++i) {
        const LineRef& l = lines[i];
        PlannedLine p;
        p.recno = recnos[i];
        p.active = lineAct(l)->isChecked();
        p.line.adres = id.adres;
        p.line.groep = id.groep;
        p.line.actienr = logicField(p.recno, "actienr").toInt();
        if (!p.active) {
            // Cleared: address and group 0, so the cell receives [0x00][0x00].
            p.line.fcttext = 0;
            plan.push_back(p);
            continue;
        }
        const QString name = lineName(l);
        p.actadres = lineA(l)->text().trimmed();
        p.actgroep = lineG(l)->text().trimmed();
        p.actuitgang = lineN(l)->text();
        p.functie = lineF(l)->currentText();
        // A known name takes its code; the fallback below needs the text to match the record's
        // functie exactly, case and spaces included.
        if (const auto c = fcttextOf(p.functie)) {
            p.fcttext = *c;
        } else if (!p.functie.trimmed().isEmpty() && p.functie == logicField(p.recno, "functie")) {
            // A function the record already holds keeps its code.
            p.writeFcttext = false;
            p.fcttext = logicField(p.recno, "fcttext").toInt();
        } else {
            check.fail(QStringLiteral("Selecteer eerst een functie voor %1.").arg(name));
            continue;
        }
        // fcttext is set before the group check because namesTarget sets its limit: every sensor
        // code lies in 1..16, so the group is held to 0..15, and only a kept record code outside
        // 1..16 allows 0..255.
        p.line.fcttext = p.fcttext;
        p.line.actadres = check.number(p.actadres, QStringLiteral("Adres van %1").arg(name), 0, 255);
        p.line.actgroep = check.number(p.actgroep, QStringLiteral("Groep van %1").arg(name), 0,
                                       p.line.namesTarget() ? 15 : 255);
        plan.push_back(p);
    }
    return plan;
}

std::vector<int> SensorFrame::records(const std::vector<PlannedLine>& plan)
{
    std::vector<int> recnos;
    for (const PlannedLine& p : plan)
        recnos.push_back(p.recno);
    return recnos;
}

// Active records get the checked integers written back as text, with the shown name and function;
// aan_af and i_otext are set on every record. An inactive record instead gets the logic form's
// veeglnunsafeClick while in edit, and each record is posted before the next.
void SensorFrame::writePlanned(const std::vector<PlannedLine>& plan)
{
    TTable* t = logicTable();
    TDomo_logica* d = forms().Domo_logica;
    for (const PlannedLine& p : plan) {
        t->setRecNo(p.recno);
        t->Edit();
        if (p.active) {
            t->FieldByName(QStringLiteral("actadres")).setAsString(QString::number(p.line.actadres));
            t->FieldByName(QStringLiteral("actgroep")).setAsString(QString::number(p.line.actgroep));
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(p.actuitgang);
            t->FieldByName(QStringLiteral("functie")).setAsString(p.functie);
            if (p.writeFcttext)
                t->FieldByName(QStringLiteral("fcttext")).setAsInteger(p.fcttext);
        }
        t->FieldByName(QStringLiteral("aan_af")).setAsString(QStringLiteral("1"));
        t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
        if (!p.active)
            d->veeglnunsafeClick();
        t->Post();
    }
}

// Uses its own FieldCheck whose refusals are dropped; a refused line simply yields no telegrams,
// which prepareGroup detects by counting. Every line is labelled just "lijn".
QList<QByteArray> SensorFrame::telegramsOf(const std::vector<PlannedLine>& plan)
{
    QList<QByteArray> out;
    FieldCheck c;
    for (const PlannedLine& p : plan)
        out += registerLineTelegrams(p.line, c, QStringLiteral("lijn"));
    return out;
}

// Every check runs before anything is written, so a refusal leaves the table untouched.
std::optional<QList<QByteArray>> SensorFrame::prepareGroup(int offset, const std::vector<LineRef>& lines)
{
    FieldCheck check;
    const auto id = module(check);
    if (!check.passOrShow())
        return std::nullopt;
    const auto recs = blockLinesOrWarn(*id, offset, int(lines.size()));
    if (recs.empty())
        return std::nullopt;
    const auto plan = planLines(lines, recs, *id, check);
    QList<QByteArray> telegrams;
    if (check.ok()) {
        telegrams = telegramsOf(plan);
        // Each line gives three telegrams: four lines must give 12, and a line refused in
        // registerLineBytes gives none, leaving 9.
        if (telegrams.size() != qsizetype(3 * plan.size()))
            check.fail(QStringLiteral("Een lijn past niet in een telegram."));
    }
    if (!check.passOrShow())
        return std::nullopt;
    // The lines of the group are one change: all of them, or none, and then nothing is sent.
    if (!writeAsOne(records(plan), [&] { writePlanned(plan); }))
        return std::nullopt;
    return telegrams;
}

// The records are written inside prepareGroup, so a send that fails after it leaves them saved.
bool SensorFrame::saveGroup(int offset, const std::vector<LineRef>& lines)
{
    const auto telegrams = prepareGroup(offset, lines);
    return telegrams && sendRun(*telegrams);
}

bool SensorFrame::sendRun(const QList<QByteArray>& telegrams, bool clearMonitor)
{
    // The bar is shown only while the telegrams go out and is hidden again whatever the send
    // returns.
    bezig->setRange(0, 1);
    bezig->setValue(0);
    bezig->setVisible(true);
    const bool ok = sendTelegrams(telegrams, clearMonitor);
    bezig->setVisible(false);
    return ok;
}

} // namespace vtl::moduledialogs
