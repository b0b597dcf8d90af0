/*
 * A timer dialog that edits a four-bit settings code and a value of 1..255 and writes them into
 * the table or window that timercode points to. FormActivate reads the current code and value from
 * that source into the radio pairs and the value field. okClick checks the value and writes both
 * back. Both methods set the modalResult property, so a caller can tell OK from cancel. The source
 * is the current table row for the codes tableOf knows, and otherwise the named controls of a
 * module window that controlRowOf finds through the picker target. The code and value of the last
 * OK are kept in two hidden expert fields, which Button1 puts back.
 */
#include "logic/tijden.h"

#include "core/forms.h"
#include "core/pickertarget.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "inputs/confbm.h"
#include "inputs/klavier.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/touch_screen_knop.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Values stored in the modalResult property: OK only after a successful okClick, and cancel on
// activation and on Afsluiten.
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

// Puts the two radio buttons in a titled box and in one exclusive button group, so checking one
// unchecks the other.
QGroupBox* pairBox(const QString& caption, QRadioButton* a, QRadioButton* b, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* v = new QVBoxLayout(box);
    v->addWidget(a);
    v->addWidget(b);
    auto* g = new QButtonGroup(box);
    g->addButton(a);
    g->addButton(b);
    return box;
}

} // namespace

TTijden::TTijden(QWidget* parent) : VtlForm(QStringLiteral("Timer"), parent)
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = help->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    Expertmodeaan1 = help->addAction(QStringLiteral("Expertmode aan"));
    Expertmodeaan1->setCheckable(true);
    // The Help action is also added to the form itself, so its F1 shortcut belongs to this window.
    addAction(Help2);

    top->addWidget(new QLabel(QStringLiteral("1. Stel de timerfuncties in"), this));
    top->addWidget(new QLabel(QStringLiteral("1.1 Stel de details in"), this));
    T_SEC = new QRadioButton(QStringLiteral("Seconden"), this);
    T_MIN = new QRadioButton(QStringLiteral("Minuten"), this);
    T_ALLE = new QRadioButton(QStringLiteral("Set en Reset hebben voorrang op timer"), this);
    T_TIME = new QRadioButton(QStringLiteral("Timer heeft voorrang op  Set en Reset"), this);
    T_AF = new QRadioButton(QStringLiteral("NO (vertraagd uit)"), this);
    T_OP = new QRadioButton(QStringLiteral("NC (vertraagd aan)"), this);
    T_NIET = new QRadioButton(QStringLiteral("Timerwaarde is niet herlaadbaar"), this);
    T_HER = new QRadioButton(QStringLiteral("Timerwaarde is herlaadbaar"), this);
    T_SEC->setToolTip(QStringLiteral("De timerwaarde telt in seconden"));
    T_MIN->setToolTip(QStringLiteral("De timerwaarde telt in minuten"));
    T_ALLE->setToolTip(QStringLiteral("Terwijl de timer loopt, worden Set en Reset uitgevoerd"));
    T_TIME->setToolTip(QStringLiteral("Terwijl de timer loopt, worden Set en Reset genegeerd"));
    T_AF->setToolTip(QStringLiteral("Het contact is gesloten terwijl de timer loopt"));
    T_OP->setToolTip(QStringLiteral("Het contact is open terwijl de timer loopt"));
    T_NIET->setToolTip(QStringLiteral("Een nieuwe timeropdracht laat de lopende timer eerst aflopen"));
    T_HER->setToolTip(QStringLiteral("Een nieuwe timeropdracht start de telling opnieuw"));
    GroupBox1 = pairBox(QStringLiteral("Timerinstellingen"), T_SEC, T_MIN, this);
    GroupBox2 = pairBox(QString(), T_ALLE, T_TIME, this);
    GroupBox3 = pairBox(QString(), T_AF, T_OP, this);
    GroupBox4 = pairBox(QString(), T_NIET, T_HER, this);
    auto* pairs = new QGridLayout;
    pairs->addWidget(GroupBox1, 0, 0);
    pairs->addWidget(GroupBox2, 0, 1);
    pairs->addWidget(GroupBox3, 1, 0);
    pairs->addWidget(GroupBox4, 1, 1);
    top->addLayout(pairs);

    top->addWidget(new QLabel(QStringLiteral("1.2 Of gebruik standaardinstellingen"), this));
    GroupBox7 = new QGroupBox(QStringLiteral("Standaardwaarden voor timerinstellingen"), this);
    {
        auto* v = new QVBoxLayout(GroupBox7);
        Button3 = new QPushButton(QStringLiteral("Gebruik standaard timer instellingen (minuten)"), GroupBox7);
        Button2 = new QPushButton(QStringLiteral("Gebruik standaard timer instellingen (seconden)"), GroupBox7);
        v->addWidget(Button3);
        v->addWidget(Button2);
    }
    top->addWidget(GroupBox7);

    top->addWidget(new QLabel(QStringLiteral("2. Stel de waarde van de timer in"), this));
    GroupBox5 = new QGroupBox(QStringLiteral("Timerwaarde"), this);
    {
        auto* h = new QHBoxLayout(GroupBox5);
        auto* lbl = new QLabel(QStringLiteral("Timerwaarde"), GroupBox5);
        Tijdwaarde = new QLineEdit(QStringLiteral("1"), GroupBox5);
        Tijdwaarde->setToolTip(QStringLiteral("Geef de timerwaarde."));
        a11y::buddy(lbl, Tijdwaarde);
        // okClick checks the typed value against 1..255 on its own, whatever this control allows.
        UpDown1 = new UpDown(Tijdwaarde, 1, 255, 1, GroupBox5);
        h->addWidget(lbl);
        h->addWidget(Tijdwaarde);
        h->addWidget(UpDown1);
    }
    top->addWidget(GroupBox5);

    top->addWidget(new QLabel(QStringLiteral("3. Stuur de instellingen naar de database."), this));
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setToolTip(QStringLiteral("Schrijf de waardes naar de database"));
    top->addWidget(ok);

    GroupBox6 = new QGroupBox(QStringLiteral("Laatst gebruikte instellingen ("), this);
    {
        auto* g = new QGridLayout(GroupBox6);
        auto* l1 = new QLabel(QStringLiteral("Instellingen"), GroupBox6);
        auto* l2 = new QLabel(QStringLiteral("Timerwaarde"), GroupBox6);
        volgtot = new QLineEdit(QStringLiteral("0"), GroupBox6);
        volgtijd = new QLineEdit(QStringLiteral("0"), GroupBox6);
        a11y::buddy(l1, volgtot);
        a11y::buddy(l2, volgtijd);
        Button1 = new QPushButton(QStringLiteral("Zet laatst gebruikte instellingen terug"), GroupBox6);
        g->addWidget(l1, 0, 0);
        g->addWidget(volgtot, 0, 1);
        g->addWidget(l2, 1, 0);
        g->addWidget(volgtijd, 1, 1);
        g->addWidget(Button1, 2, 0, 1, 2);
    }
    // Hidden until Expertmode is switched on.
    GroupBox6->setVisible(false);
    top->addWidget(GroupBox6);
    // Every pair starts on its first button, which settings() reads as code 0.
    setDefaults();

    // Wraps each handler in ui::guarded; buttons connect on clicked and actions on triggered.
    auto on = [this](QObject* src, void (TTijden::*h)()) {
        auto run = [this, h] { ui::guarded([this, h] { (this->*h)(); }); };
        if (auto* b = qobject_cast<QPushButton*>(src))
            connect(b, &QPushButton::clicked, this, run);
        else if (auto* a = qobject_cast<QAction*>(src))
            connect(a, &QAction::triggered, this, [a, run] {
                // The handler toggles a check mark itself.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                // For Expertmode, Qt toggles the check, the lambda toggles it back, and
                // Expertmodeaan1Click toggles it once more, so it ends up flipped once.
                run();
            });
    };
    on(ok, &TTijden::okClick);
    on(Button1, &TTijden::Button1Click);
    on(Button2, &TTijden::Button2Click);
    on(Button3, &TTijden::Button3Click);
    on(Afsluiten1, &TTijden::Afsluiten1Click);
    on(Help2, &TTijden::Help2Click);
    on(Expertmodeaan1, &TTijden::Expertmodeaan1Click);
}

// The defaults make code 0: seconds, Set/Reset priority, NO and not reloadable.
void TTijden::setDefaults()
{
    T_SEC->setChecked(true);
    T_ALLE->setChecked(true);
    T_AF->setChecked(true);
    T_NIET->setChecked(true);
}

// Bit 0 is minutes, bit 1 timer priority, bit 2 NC and bit 3 reloadable; for example, minutes with
// NC gives 1 + 4 = 5.
int TTijden::settings() const
{
    return (T_SEC->isChecked() ? 0 : 1) + (T_ALLE->isChecked() ? 0 : 2) + (T_AF->isChecked() ? 0 : 4)
           + (T_NIET->isChecked() ? 0 : 8);
}

// Takes the bits off from the top by subtraction. For 13: reloadable (13-8=5), NC (5-4=1), timer
// priority skipped, minutes set. Values above 15 set every lower bit as well: 24 checks all four,
// like 15. Zero or a negative value leaves the defaults.
void TTijden::showSettings(int n)
{
    setDefaults();
    if (n > 7) {
        T_HER->setChecked(true);
        n -= 8;
    }
    if (n > 3) {
        T_OP->setChecked(true);
        n -= 4;
    }
    if (n > 1) {
        T_TIME->setChecked(true);
        n -= 2;
    }
    if (n > 0)
        T_MIN->setChecked(true);
}

QString TTijden::unitText() const
{
    return T_SEC->isChecked() ? QStringLiteral("Tijd in seconden") : QStringLiteral("Tijd in minuten");
}

// Only codes 0, 7, 9, 10 and 46 use a table, and only when that window exists. Every other code
// returns nullptr and goes to controlRowOf.
TTable* TTijden::tableOf(int code) const
{
    Forms& f = forms();
    switch (code) {
    case 0: return f.Proinp ? f.Proinp->Table1 : nullptr;
    case 7: return f.Toetsenpaneel ? f.Toetsenpaneel->Table1 : nullptr;
    case 9: return f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    case 10: return f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    case 46: return f.QOR ? f.QOR->qortable : nullptr;
    default: return nullptr;
    }
}

// Maps a code to a window and to the names of its group, value, name, function and active
// controls, each name ending in a slot number.
TTijden::ControlRow TTijden::controlRowOf(int code) const
{
    ControlRow row;
    Forms& f = forms();
    QWidget* w = nullptr;
    QString g, a, n, fn, act;
    auto names = [&](const QString& pg, const QString& pa, const QString& pn, const QString& pf, const QString& pact,
                     int k, bool actSuffix) {
        g = pg + QString::number(k);
        a = pa + QString::number(k);
        n = pn + QString::number(k);
        fn = pf + QString::number(k);
        act = actSuffix ? pact + QString::number(k) + QStringLiteral("act") : pact + QString::number(k);
    };
    // Slots for the six-code module ranges: the first to third codes map to slots 1..3, and the
    // fourth to sixth to slots 5..7, skipping 4. Code 31 is 31-28=3, which gives slot 5.
    static const int kRows[6] = {1, 2, 3, 5, 6, 7};
    // Codes 11..14 give slots 1..4 with names such as grst1, adst1 and st1act. Only these codes
    // and 16..19 set loads, so FormActivate reads back only from these rows.
    if (code >= 11 && code <= 14) {
        w = f.confbm;
        names(QStringLiteral("grst"), QStringLiteral("adst"), QStringLiteral("nmst"), QStringLiteral("fcst"),
              QStringLiteral("st"), code - 10, true);
        row.naamText = QStringLiteral("Timerwaarde");
        row.loads = true;
    } else if (code >= 16 && code <= 19) {
        w = f.confbm;
        names(QStringLiteral("grsp"), QStringLiteral("adsp"), QStringLiteral("nmsp"), QStringLiteral("fcsp"),
              QStringLiteral("sp"), code - 15, true);
        row.naamText = QStringLiteral("Timerwaarde");
        row.loads = true;
    } else if (code >= 36 && code <= 45) {
        w = f.Klavier;
        const QString p = code <= 40 ? QStringLiteral("r1") : QStringLiteral("r2");
        names(p + QLatin1Char('g'), p + QLatin1Char('a'), p + QLatin1Char('t'), p + QLatin1Char('f'),
              p + QLatin1Char('c'), code <= 40 ? code - 35 : code - 40, false);
        row.naamText = QStringLiteral("Datawaarde");
    } else {
        int first = -1;
        if (code >= 28 && code <= 33) {
            w = f.FEV;
            first = 28;
        } else if (code >= 48 && code <= 53) {
            w = f.GUX;
            first = 48;
        } else if (code >= 54 && code <= 59) {
            w = f.HAZ;
            first = 54;
        } else if (code >= 60 && code <= 65) {
            w = f.QYD;
            first = 60;
        } else if (code >= 66 && code <= 71) {
            w = f.Windsens;
            first = 66;
        }
        // For an unknown code, window stays null and the names stay empty.
        if (first < 0)
            return row;
        const int k = kRows[code - first];
        // All these module windows share the s1 names; code 49 on GUX gives slot 2, so s1g2, s1a2
        // and s1act2.
        names(QStringLiteral("s1g"), QStringLiteral("s1a"), QStringLiteral("s1n"), QStringLiteral("s1f"),
              QStringLiteral("s1act"), k, false);
        row.naamText = QStringLiteral("Datawaarde");
    }
    row.window = w;
    row.groep = g;
    row.waarde = a;
    row.naam = n;
    row.functie = fn;
    row.actief = act;
    return row;
}

void TTijden::FormActivate()
{
    // Cancel stays the result until okClick succeeds, so any other way of closing reads as cancel.
    setProperty("modalResult", kModalCancel);
    int number = 0;
    bool haveValue = false;
    QString value;
    if (TTable* t = tableOf(timercode)) {
        if (t->Active() && !t->IsEmpty()) {
            // For code 9, the logic table holds the code in actGroep and the value in actadres;
            // the other tables use GROEP and ADRES.
            const bool logic = timercode == 9;
            number = t->FieldByName(logic ? QStringLiteral("actGroep") : QStringLiteral("GROEP")).AsInteger();
            value = QString::number(
                t->FieldByName(logic ? QStringLiteral("actadres") : QStringLiteral("ADRES")).AsInteger());
            haveValue = true;
        }
    } else {
        const ControlRow row = controlRowOf(timercode);
        // Rows without loads, and unknown codes, leave the code at 0 and Tijdwaarde as it stands.
        if (row.loads && row.window) {
            const auto target = pickerTarget(row.window);
            // The value is read only when the group control exists too; a missing value control
            // leaves Tijdwaarde unchanged.
            if (target->hasControl(row.groep)) {
                number = target->text(row.groep).trimmed().toInt();
                haveValue = target->hasControl(row.waarde);
                value = haveValue ? target->text(row.waarde) : QString();
            }
        }
    }
    const bool code9 = timercode == 9;
    T_HER->setEnabled(!code9);
    T_NIET->setEnabled(!code9);
    // For code 9 the reloadable pair is disabled and bit 3 is dropped, so 13 shows as 5.
    if (code9 && number > 7)
        number -= 8;
    showSettings(number);
    if (haveValue)
        Tijdwaarde->setText(value);
}

void TTijden::okClick()
{
    bool okNum = false;
    const int value = Tijdwaarde->text().trimmed().toInt(&okNum);
    // Rejects text that is not a number, 0, and values above 255 before anything is written, so
    // the expert fields keep the last accepted OK.
    if (!okNum || value < 1 || value > 255) {
        ui::warning(QStringLiteral("De timerwaarde moet een geheel getal van 1 tot 255 zijn."), ui::Ok);
        return;
    }
    const int s = settings();
    volgtot->setText(QString::number(s));
    volgtijd->setText(Tijdwaarde->text());
    // For a table source, only the current record changes. Except for code 46, a row whose Functie
    // is not "Data" is not written, and the dialog still closes with OK.
    if (TTable* t = tableOf(timercode)) {
        if (t->Active() && !t->IsEmpty()) {
            const bool logic = timercode == 9;
            const bool dataTest = timercode != 46;
            if (!dataTest || t->FieldByName(QStringLiteral("Functie")).AsString() == QLatin1String("Data")) {
                t->Edit();
                t->FieldByName(logic ? QStringLiteral("actGroep") : QStringLiteral("GROEP")).setAsInteger(s);
                t->FieldByName(logic ? QStringLiteral("actadres") : QStringLiteral("ADRES")).setAsInteger(value);
                t->FieldByName(logic ? QStringLiteral("actuitgang") : QStringLiteral("UITGANG")).setAsString(unitText());
            }
        }
    } else {
        const ControlRow row = controlRowOf(timercode);
        // A module window gets the group, the value, the name text, "Data" as function and a
        // checked active box, also for rows whose loads flag is off.
        if (row.window) {
            const auto target = pickerTarget(row.window);
            target->setText(row.groep, QString::number(s));
            target->setText(row.waarde, Tijdwaarde->text());
            target->setText(row.naam, row.naamText);
            target->setText(row.functie, QStringLiteral("Data"));
            target->setChecked(row.actief, true);
        }
    }
    // Re-enables the reloadable pair that FormActivate disabled for code 9, so the next opening
    // starts with it enabled.
    T_HER->setEnabled(true);
    T_NIET->setEnabled(true);
    setProperty("modalResult", kModalOk);
    Close();
}

// Puts back the code and value of the last successful OK; empty or garbled text gives code 0.
void TTijden::Button1Click()
{
    showSettings(volgtot->text().trimmed().toInt());
    Tijdwaarde->setText(volgtijd->text());
}

// Unlike setDefaults, this preset picks reloadable: seconds gives code 8.
void TTijden::Button2Click()
{
    T_SEC->setChecked(true);
    T_ALLE->setChecked(true);
    T_AF->setChecked(true);
    T_HER->setChecked(true);
}

// The minutes preset gives code 1 + 8 = 9.
void TTijden::Button3Click()
{
    T_MIN->setChecked(true);
    T_ALLE->setChecked(true);
    T_AF->setChecked(true);
    T_HER->setChecked(true);
}

// Runs after the trigger lambda has restored the check state, so this flip is the only change, and
// the expert box follows it.
void TTijden::Expertmodeaan1Click()
{
    Expertmodeaan1->setChecked(!Expertmodeaan1->isChecked());
    GroupBox6->setVisible(Expertmodeaan1->isChecked());
}

void TTijden::Help2Click()
{
    // Opens the timer chapter under the manual folder held in the shared state.
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk3\\3.5_het_timervenster.htm"));
}

void TTijden::Afsluiten1Click()
{
    // Closing through the menu keeps cancel and re-enables the reloadable pair, as okClick does.
    setProperty("modalResult", kModalCancel);
    T_HER->setEnabled(true);
    T_NIET->setEnabled(true);
    Close();
}

} // namespace vtl
