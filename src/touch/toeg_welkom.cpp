/*
 * Edits the text screens of a touch screen: sixteen lines of at most 30 characters, kept in the
 * fields lijn_1..lijn_16 of the current row of graf_touch.dbf, which this window borrows from the
 * table window through graf(). The module list holds conf_lamp rows whose version is one of the
 * touch-screen version names. Lines reach the table on focus, on a click on their length label and
 * before sending. "Prog lijn" and "Prog scherm" build telegram runs with touch::TextLineWrite
 * after rowIsMine has matched the row to the shown address and group, then send them with a
 * progress bar; module commands go through sendCommand.
 */
#include "touch/toeg_welkom.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_layout.h"
#include "touch/touch_memory.h"
#include "touch/touch_send.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Looks a field up by name, ignoring case, and reads it from record recno; an unknown field gives
// an empty string.
QString cell(const TTable* t, int recno, const QString& name)
{
    for (int i = 0; i < t->FieldCount(); ++i)
        if (t->fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return t->valueAtRecNo(recno, i);
    return {};
}

// Normalises a numeric field, so " 07" becomes "7"; anything that is not an integer gives an empty
// string.
QString number(const TTable* t, int recno, const char* name)
{
    bool ok = false;
    const int v = cell(t, recno, QLatin1String(name)).trimmed().toInt(&ok);
    return ok ? QString::number(v) : QString();
}

// Builds the field names lijn_1 .. lijn_16; k is not range-checked.
QString lineField(int k)
{
    return QStringLiteral("lijn_%1").arg(k);
}

} // namespace

Ttoeg_welkom::Ttoeg_welkom(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen tekstschermen"), parent)
{
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    zoekprint = new QComboBox(this);
    makeEditable(zoekprint);
    zoekprint->setToolTip(QStringLiteral("Selecteer een touchscreen"));
    touch::nameWide(zoekprint);
    grnr = new QLineEdit(this);
    adnr = new QLineEdit(this);
    grnr->setReadOnly(true);
    adnr->setReadOnly(true);
    schermnr = new QLineEdit(QStringLiteral("1"), this);
    plus1 = new QPushButton(QStringLiteral("+1"), this);
    min1 = new QPushButton(QStringLiteral("-1"), this);
    dataadr = new QLineEdit(QStringLiteral("3"), this);
    datagr = new QLineEdit(QStringLiteral("0"), this);
    numfield::within(datagr, 0, 15);   // a command group is one of the bus's 16 groups
    const std::pair<const char*, QWidget*> heads[] = {{"Touchscreen", zoekprint}, {"Groep", grnr}, {"Adres", adnr},
                                                      {"Tekstscherm", schermnr}, {"Code", dataadr},
                                                      {"Commandogroep", datagr}};
    // Three label and field pairs fill each grid row: c = 4 ("Code") lands in row 1, columns 2 and
    // 3.
    int c = 0;
    for (const auto& [text, w] : heads) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        a11y::buddy(l, w);
        head->addWidget(l, c / 3, 2 * (c % 3));
        head->addWidget(w, c / 3, 2 * (c % 3) + 1);
        ++c;
    }
    // The screen number field and the button "Tekstscherm" below must not share a name.
    a11y::name(schermnr, QStringLiteral("Nummer van het tekstscherm"));
    a11y::name(plus1, QStringLiteral("Een tekstscherm hoger"));
    a11y::name(min1, QStringLiteral("Een tekstscherm lager"));
    head->addWidget(plus1, 2, 0);
    head->addWidget(min1, 2, 1);
    top->addLayout(head);

    auto* lines = new QGridLayout;
    for (int k = 1; k <= 16; ++k) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(30);
        e->setObjectName(QStringLiteral("lijn%1").arg(k));
        // The label starts at "0" and then shows the line's length through lijnChange.
        auto* l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QStringLiteral("Label%1").arg(k + 2));
        a11y::name(e, QStringLiteral("Lijn %1").arg(k));
        a11y::value(l, QStringLiteral("Lengte lijn %1").arg(k));
        // lijn and Label are indexed 1..16; index 0 is never set here.
        lijn[size_t(k)] = e;
        Label[size_t(k)] = l;
        // A line holds thirty characters of the widest letter; its length counts up to 30.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))) + 12);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 2);
        lines->addWidget(new QLabel(QString::number(k), this), k - 1, 0);
        lines->addWidget(e, k - 1, 1);
        lines->addWidget(l, k - 1, 2);
        // Both the edit and its label are filtered, so eventFilter can turn focus and clicks into
        // lijnEnter, lijnClick and LabelClick.
        e->installEventFilter(this);
        l->installEventFilter(this);
        // textChanged also fires for setText from code, so the length label follows every change.
        connect(e, &QLineEdit::textChanged, this, [this, k] { lijnChange(k); });
    }
    top->addLayout(lines);

    auto* buttons = new QHBoxLayout;
    bewaren = new QPushButton(QStringLiteral("bewaren"), this);
    proglijn = new QPushButton(QStringLiteral("Prog lijn"), this);
    progscherm = new QPushButton(QStringLiteral("Prog scherm"), this);
    test = new QPushButton(QStringLiteral("Activeren"), this);
    laadtekst = new QPushButton(QStringLiteral("laadtekst"), this);
    // Hidden, but plus1Click and min1Click call its handler directly.
    laadtekst->setVisible(false);
    for (QPushButton* b : {bewaren, proglijn, progscherm, test, laadtekst})
        buttons->addWidget(b);
    top->addLayout(buttons);
    GroupBoxTest = new QGroupBox(QStringLiteral("Test de module"), this);
    {
        auto* h = new QHBoxLayout(GroupBoxTest);
        opvrversie = new QPushButton(QStringLiteral("Versie"), GroupBoxTest);
        opvrversie->setToolTip(QStringLiteral("Vraag de versie van de module op"));
        opvrkoudereset = new QPushButton(QStringLiteral("Reboot"), GroupBoxTest);
        opvrkoudereset->setToolTip(QStringLiteral("Voer een koude reset van de module uit"));
        h->addWidget(opvrversie);
        h->addWidget(opvrkoudereset);
    }
    GroupBoxExtra = new QGroupBox(QStringLiteral("Extra instellingen"), this);
    {
        auto* h = new QHBoxLayout(GroupBoxExtra);
        klokacties = new QPushButton(QStringLiteral("Klok acties"), GroupBoxExtra);
        knopscherm = new QPushButton(QStringLiteral("Knop scherm"), GroupBoxExtra);
        tekstscherm = new QPushButton(QStringLiteral("Tekstscherm"), GroupBoxExtra);
        h->addWidget(klokacties);
        h->addWidget(knopscherm);
        h->addWidget(tekstscherm);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBoxTest);
    groups->addWidget(GroupBoxExtra);
    top->addLayout(groups);
    waiting = new QProgressBar(this);
    waiting->setVisible(false);
    touch::keepPlace({waiting});   // shown while a screen is sent
    a11y::name(waiting, QStringLiteral("Voortgang"));
    top->addWidget(waiting);

    // Connects a button to a member handler, wrapped in ui::guarded like every other handler here.
    auto on = [this](QPushButton* b, void (Ttoeg_welkom::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(bewaren, &Ttoeg_welkom::bewarenClick);
    on(proglijn, &Ttoeg_welkom::proglijnClick);
    on(progscherm, &Ttoeg_welkom::progschermClick);
    on(plus1, &Ttoeg_welkom::plus1Click);
    on(min1, &Ttoeg_welkom::min1Click);
    on(laadtekst, &Ttoeg_welkom::laadtekstClick);
    on(test, &Ttoeg_welkom::testClick);
    on(opvrversie, &Ttoeg_welkom::opvrversieClick);
    on(opvrkoudereset, &Ttoeg_welkom::opvrkouderesetClick);
    // Every change of the screen number, including those made by +1 and -1, re-evaluates the two
    // step buttons.
    connect(schermnr, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { schermnrChange(); }); });
}

Ttoeg_welkom::~Ttoeg_welkom()
{
    // Children that go away after this window must not run its handlers or its event filter.
    for (int k = 1; k <= 16; ++k) {
        lijn[size_t(k)]->removeEventFilter(this);
        Label[size_t(k)]->removeEventFilter(this);
    }
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
}

TTable* Ttoeg_welkom::graf() const
{
    // Null when the table window does not exist; every caller here also checks for an inactive or
    // empty table before using it.
    return forms().toeg_scre_data ? forms().toeg_scre_data->Table1 : nullptr;
}

bool Ttoeg_welkom::eventFilter(QObject* o, QEvent* e)
{
    // A focus on a line edit stores it (lijnEnter), a press on it selects and reloads it
    // (lijnClick), and a press on a length label pads and stores it (LabelClick).
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
        for (int k = 1; k <= 16; ++k) {
            if (o == lijn[size_t(k)]) {
                if (e->type() == QEvent::FocusIn)
                    ui::guarded([this, k] { lijnEnter(k); });
                else
                    ui::guarded([this, k] { lijnClick(k); });
                break;
            }
            if (o == Label[size_t(k)] && e->type() == QEvent::MouseButtonPress) {
                ui::guarded([this, k] { LabelClick(k); });
                break;
            }
        }
    }
    // The base result is returned, so the edits still get their focus and clicks.
    return VtlForm::eventFilter(o, e);
}

void Ttoeg_welkom::FormActivate()
{
    Forms& f = forms();
    TTable* out = f.conf_lamp ? f.conf_lamp->Table1 : nullptr;
    // The typed or chosen name is kept across the rebuild of the list.
    const QString keep = zoekprint->currentText();
    zoekprint->clear();
    if (out && out->Active() && f.mainform) {
        QStringList versions;
        // A module is offered only when its Versie equals a non-empty name in one of these sixteen
        // slots of shared().versienamen.
        for (int i : {95, 96, 97, 98, 99, 100, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189})
            if (!shared().versienamen[size_t(i)].isEmpty())
                versions << shared().versienamen[size_t(i)];
        for (int r = 1; r <= out->PhysicalCount(); ++r)
            if (!out->isDeletedRecNo(r) && versions.contains(cell(out, r, QStringLiteral("Versie")).trimmed()))
                zoekprint->addItem(cell(out, r, QStringLiteral("Naammodule")).trimmed());
    }
    zoekprint->setEditText(keep);
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // Steps back until a row with schermnr 1 or the start of the table; the RecNo check ends the
    // loop if Prior stops moving before Bof is set.
    while (number(t, t->RecNo(), "schermnr") != QLatin1String("1") && !t->Bof()) {
        const int before = t->RecNo();
        t->Prior();
        if (t->RecNo() == before)
            break;
    }
    // setText fires textChanged only when the text changes, so the explicit call sets the step
    // buttons even when the field already held "1".
    schermnr->setText(QStringLiteral("1"));
    schermnrChange();
    huidigelijn = 1;
    for (int k = 1; k <= 16; ++k)
        lijn[size_t(k)]->setText(cell(t, t->RecNo(), lineField(k)).trimmed());
    dataadr->setText(QStringLiteral("3"));
}

void Ttoeg_welkom::lijnChange(int k)
{
    // The count includes trailing spaces, so a padded line shows its padded length.
    Label[size_t(k)]->setText(QString::number(lijn[size_t(k)]->text().size()));
    a11y::value(Label[size_t(k)], QStringLiteral("Lengte lijn %1").arg(k));
}

void Ttoeg_welkom::lijnEnter(int k)
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // Stores what the edit holds as it gains focus, before anything is typed in it.
    t->Edit();
    t->FieldByName(lineField(k)).setAsString(lijn[size_t(k)]->text());
    t->Post();
}

void Ttoeg_welkom::lijnClick(int k)
{
    huidigelijn = k;
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // Replaces the edit with the stored field, untrimmed, so any padding shows.
    lijn[size_t(k)]->setText(t->FieldByName(lineField(k)).AsString());
}

void Ttoeg_welkom::storeLine(int k)
{
    // The padded text goes back into the edit only when it differs, so textChanged and lijnChange
    // fire only on a real change.
    const QString padded = touch::padLine(lijn[size_t(k)]->text());
    if (lijn[size_t(k)]->text() != padded)
        lijn[size_t(k)]->setText(padded);
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    t->Edit();
    t->FieldByName(lineField(k)).setAsString(padded);
    t->Post();
}

void Ttoeg_welkom::LabelClick(int k)
{
    huidigelijn = k;
    // A click on a length label makes that line current and stores it padded.
    storeLine(k);
}

void Ttoeg_welkom::bewarenClick()
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // All sixteen fields are set from the edits in one edit of the current row, unpadded.
    t->Edit();
    for (int k = 1; k <= 16; ++k)
        t->FieldByName(lineField(k)).setAsString(lijn[size_t(k)]->text());
}

// Compares the normalised adres and groep of the current row with the shown ones: a row with adres
// " 07" and groep "2" matches adres "7", groep "2". An empty address never matches. why must not
// be null.
bool Ttoeg_welkom::rowIsMine(QString* why) const
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty()) {
        *why = QStringLiteral("Er is geen touchscreen gekozen.");
        return false;
    }
    const int r = t->RecNo();
    if (adnr->text().isEmpty() || number(t, r, "adres") != adnr->text().trimmed() ||
        number(t, r, "groep") != grnr->text().trimmed()) {
        *why = QStringLiteral("De getoonde rij van graf_touch.dbf hoort niet bij het touchscreen op adres %1, groep %2.")
                   .arg(adnr->text(), grnr->text());
        return false;
    }
    return true;
}

void Ttoeg_welkom::proglijnClick()
{
    // Every check runs before storeLine, so each error truly leaves the table and the module
    // untouched.
    const QString none = QStringLiteral("\nEr werd niets bewaard of verzonden.");
    if (huidigelijn < 1 || huidigelijn > 16) {
        ui::error(QStringLiteral("Er is geen lijn gekozen: klik eerst op een lijn.") + none);
        return;
    }
    bool okS = false;
    const int s = schermnr->text().trimmed().toInt(&okS);
    // Accepts screens 1..16 here, although the step buttons stop at 8.
    if (!okS || s < 1 || s > 16) {
        ui::error(QStringLiteral("Tekstscherm \"%1\" bestaat niet.").arg(schermnr->text()) + none);
        return;
    }
    QString why;
    if (!rowIsMine(&why)) {
        ui::error(why + none);
        return;
    }
    const int k = huidigelijn;
    QByteArray run;
    try {
        // The run is built before anything is stored, so a line that TextLineWrite rejects leaves
        // the table as it was.
        run = touch::TextLineWrite(adnr->text().toInt(), grnr->text().toInt(), s, k, lijn[size_t(k)]->text());
    } catch (const touch::RunError& e) {
        ui::error(e.message() + none);
        return;
    }
    storeLine(k);
    // The bar advances by 2 for each unit sent, against a range of 31 for one line and 31 * 16 for
    // a whole screen.
    waiting->setRange(0, 31);
    waiting->setValue(0);
    waiting->setVisible(true);
    touch::SendOptions o;
    o.unitName = QStringLiteral("woorden");
    o.afterUnit = [this] { waiting->setValue(waiting->value() + 2); };
    // The row is saved by bewarenClick after sending, whatever sendRun returns.
    touch::sendRun(run, o);
    waiting->setVisible(false);
    bewarenClick();
}

void Ttoeg_welkom::progschermClick()
{
    const QString none = QStringLiteral("\nEr werd niets bewaard of verzonden.");
    bool okS = false;
    const int s = schermnr->text().trimmed().toInt(&okS);
    if (!okS || s < 1 || s > 16) {
        ui::error(QStringLiteral("Tekstscherm \"%1\" bestaat niet.").arg(schermnr->text()) + none);
        return;
    }
    QString why;
    if (!rowIsMine(&why)) {
        ui::error(why + none);
        return;
    }
    QByteArray run;
    try {
        for (int k = 1; k <= 16; ++k)
            run += touch::TextLineWrite(adnr->text().toInt(), grnr->text().toInt(), s, k, lijn[size_t(k)]->text());
    } catch (const touch::RunError& e) {
        ui::error(e.message() + none);
        return;
    }
    for (int k = 1; k <= 16; ++k)
        storeLine(k);
    waiting->setRange(0, 31 * 16);
    waiting->setValue(0);
    waiting->setVisible(true);
    touch::SendOptions o;
    o.unitName = QStringLiteral("woorden");
    o.afterUnit = [this] { waiting->setValue(waiting->value() + 2); };
    touch::sendRun(run, o);
    waiting->setVisible(false);
    bewarenClick();
    // After a whole screen no line is current, so "Prog lijn" needs a click on a line first.
    huidigelijn = 0;
}

void Ttoeg_welkom::laadtekstClick()
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    for (int k = 1; k <= 16; ++k)
        lijn[size_t(k)]->setText(cell(t, t->RecNo(), lineField(k)).trimmed());
    bool ok = false;
    const int s = schermnr->text().toInt(&ok);
    // The Code field gets an activation code only for screens 1..8; otherwise it keeps its value.
    if (ok && s >= 1 && s <= 8)
        dataadr->setText(QString::number(touch::textActivationCode(s)));
}

void Ttoeg_welkom::plus1Click()
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // Moves one row of the table, whatever touch screen it belongs to; schermnr then shows that
    // row's own number.
    t->Next();
    schermnr->setText(number(t, t->RecNo(), "schermnr"));
    laadtekstClick();
}

void Ttoeg_welkom::min1Click()
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    t->Prior();
    schermnr->setText(number(t, t->RecNo(), "schermnr"));
    laadtekstClick();
}

void Ttoeg_welkom::schermnrChange()
{
    // Both buttons are enabled first and then disabled at the limits 1 and 8; a value that is not
    // a number leaves both enabled.
    plus1->setEnabled(true);
    min1->setEnabled(true);
    bool ok = false;
    const int s = schermnr->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    if (s == 1)
        min1->setEnabled(false);
    if (s == 8)
        plus1->setEnabled(false);
    // Above 8 the warning offers only Yes, and Yes steps back one row through min1Click.
    if (s > 8) {
        if (ui::warning(QStringLiteral("Er zijn slechts 8 tekstschermen beschikbaar\nKlik op de knop -1 om lager te gaan."),
                        ui::Yes) == ui::Yes)
            min1Click();
    }
}

bool Ttoeg_welkom::sendCommand(int code, int commandGroup, bool clearMonitor)
{
    bool okA = false, okG = false;
    // Address and group come from the read-only fields set for the chosen touch screen; both must
    // parse as numbers.
    const int a = adnr->text().trimmed().toInt(&okA), g = grnr->text().trimmed().toInt(&okG);
    if (!okA || !okG) {
        ui::error(QStringLiteral("Er is geen touchscreen gekozen (adres \"%1\", groep \"%2\").\nEr werd niets verzonden.")
                      .arg(adnr->text(), grnr->text()));
        return false;
    }
    QByteArray run;
    try {
        run = touch::ModuleCommand(code, commandGroup, a, g);
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return false;
    }
    touch::SendOptions o;
    // One telegram is counted as one unit; whether the monitor is cleared first is up to the
    // caller.
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = clearMonitor;
    return touch::sendRun(run, o);
}

void Ttoeg_welkom::testClick()
{
    bool okC = false, okG = false;
    // datagr is bounded to 0..15 by numfield::within; dataadr only has to be a number.
    const int code = dataadr->text().trimmed().toInt(&okC), cg = datagr->text().trimmed().toInt(&okG);
    if (!okC || !okG) {
        ui::error(QStringLiteral("De code \"%1\" of de commandogroep \"%2\" is geen getal.\nEr werd niets verzonden.")
                      .arg(dataadr->text(), datagr->text()));
        return;
    }
    sendCommand(code, cg, false);
}

void Ttoeg_welkom::opvrversieClick()
{
    // Sends the fixed code 0x0F in command group 0 and clears the monitor first, unlike testClick.
    sendCommand(0x0F, 0, true);
}

void Ttoeg_welkom::opvrkouderesetClick()
{
    // Sends the fixed code 0x10 the same way as the version query.
    sendCommand(0x10, 0, true);
}

} // namespace vtl
