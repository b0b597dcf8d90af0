/*
 * Implements the percentage dialog: a 21-position slider whose moves fill the level box with that
 * position's analogue level, and an OK button that writes a value into the bound target. The
 * target is fixed by bindRequest, which records the request code and either an owner table's row
 * number or a window with a line-box suffix. FormActivate binds only when there is no binding for
 * the current code, and FormClose drops it. okClick checks the typed text, rebinds if dimcode
 * changed after binding, and sends the value to writeTable or writeWindow by the code's owner.
 */
#include "inputs/dim_percent.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "inputs/conf_ir.h"
#include "inputs/confbm.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "touch/touch_screen_knop.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vtl {

using dimlevels::DimCode;
using dimlevels::Family;
using dimlevels::Owner;

Tdim_percent::Tdim_percent(QWidget* parent) : VtlForm(QStringLiteral("Percentage selector"), parent)
{
    withoutBorderIcons([this] { okClick(); });
    auto* lay = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(Panel1);
    percent = new QSlider(Qt::Horizontal, Panel1);
    percent->setObjectName(QStringLiteral("percent"));
    // Positions 0..20 with a page step of 1, so each step is 5%; the labels are 10% apart, so each
    // label stands over every second position.
    percent->setRange(0, dimlevels::kPositions - 1);
    percent->setTickPosition(QSlider::TicksBothSides);
    percent->setTickInterval(1);
    percent->setPageStep(1);
    // The slider spans the 11 label columns, so the "0%".."100%" labels line up under it.
    grid->addWidget(percent, 0, 0, 1, 11);
    for (int i = 0; i <= 10; ++i) {
        auto* l = new QLabel(QStringLiteral("%1%").arg(i * 10), Panel1);
        l->installEventFilter(this);
        grid->addWidget(l, 1, i);
    }
    // The slider and the labels are all children of Panel1, so a button release on any of them, or
    // on the panel, reaches Panel1Click through eventFilter.
    Panel1->installEventFilter(this);
    lay->addWidget(Panel1);
    a11y::name(percent, QStringLiteral("Percentage"));

    auto* row = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Niveau"), this);
    dimwaarde = new QLineEdit(QStringLiteral("0"), this);
    dimwaarde->setObjectName(QStringLiteral("dimwaarde"));
    a11y::buddy(lbl, dimwaarde);
    ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    row->addWidget(lbl);
    row->addWidget(dimwaarde);
    row->addWidget(ok);
    lay->addLayout(row);
    setFixedSize(sizeHint());

    // Each slider move rewrites the level text; for example, moving to position 16 puts "51" in
    // dimwaarde.
    connect(percent, &QSlider::valueChanged, this, [this] { ui::guarded([this] { percentChange(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
}

void Tdim_percent::percentChange()
{
    dimwaarde->setText(QString::number(dimlevels::levelAt(percent->value())));
}

bool Tdim_percent::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on to the base filter afterwards, so the slider still gets its
    // own release.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Panel1 || watched->parent() == Panel1))
        ui::guarded([this] { Panel1Click(); });
    return VtlForm::eventFilter(watched, event);
}

// On a failed conversion, QString::toInt leaves 0 in *level, and the message quotes the untrimmed
// text.
bool Tdim_percent::readLevel(int* level)
{
    bool okNumber = false;
    const QString text = dimwaarde->text();
    *level = text.trimmed().toInt(&okNumber);
    if (!okNumber)
        ui::error(QStringLiteral("'%1' is geen geldig geheel getal.").arg(text));
    return okNumber;
}

void Tdim_percent::Panel1Click()
{
    int level = 0;
    readLevel(&level);
}

// Null for window owners, for None, and when the owner form is not registered in forms().
TTable* Tdim_percent::ownerTable(Owner owner)
{
    Forms& f = forms();
    switch (owner) {
    case Owner::Proinp: return f.Proinp ? f.Proinp->Table1 : nullptr;
    case Owner::DomoLogica: return f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    case Owner::TouchKnop: return f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    case Owner::Qor: return f.QOR ? f.QOR->qortable : nullptr;
    case Owner::ConfIr: return f.Conf_ir ? f.Conf_ir->Table1 : nullptr;
    default: return nullptr;
    }
}

QWidget* Tdim_percent::ownerWindow(Owner owner)
{
    Forms& f = forms();
    switch (owner) {
    case Owner::Confbm: return f.confbm;
    case Owner::Fev: return f.FEV;
    case Owner::Gux: return f.GUX;
    case Owner::Haz: return f.HAZ;
    case Owner::Qyd: return f.QYD;
    case Owner::Windsens: return f.Windsens;
    default: return nullptr;
    }
}

// All binding state is reset first, so a code without a row, or a table or picker that gives
// nothing, leaves an empty binding that writes nothing. bound_ is still set, so FormActivate does
// not rebind for the same code.
void Tdim_percent::bindRequest(int code, int pickerCode, TTable* table, QWidget* window)
{
    dimcode = code;
    bound_ = true;
    boundCode_ = code;
    table_ = nullptr;
    recno_ = 0;
    window_ = nullptr;
    suffix_.clear();
    const DimCode* c = dimlevels::dimCode(code);
    if (!c)
        return;
    if (c->window()) {
        window_ = window;
        // The suffix is empty when the picker code is not one of this owner's lines; writeWindow
        // then writes nothing.
        suffix_ = dimlevels::lineSuffix(c->owner, pickerCode);
        return;
    }
    table_ = table;
    // A missing, closed or empty table leaves recno_ at 0, which writeTable reports as a row that
    // no longer exists.
    if (!table || !table->Active() || table->IsEmpty())
        return;
    const int here = table->RecNo();
    if (!c->rowBefore) {
        recno_ = here;
        return;
    }
    // Prior from the picker's row: at row 7 this gives recno_ 6; at the first row the record
    // number does not change, so recno_ stays 0. The cursor is always put back on the picker's
    // row.
    table->Prior();
    if (table->RecNo() != here)
        recno_ = table->RecNo();
    table->setRecNo(here);
}

void Tdim_percent::FormActivate()
{
    if (bound_ && boundCode_ == dimcode)
        return;
    const DimCode* c = dimlevels::dimCode(dimcode);
    // Without a picker form the picker code is 0, which gives a window owner an empty suffix.
    const int pickerCode = forms().kiesuitgang ? forms().kiesuitgang->kiescode : 0;
    bindRequest(dimcode, pickerCode, c ? ownerTable(c->owner) : nullptr, c ? ownerWindow(c->owner) : nullptr);
}

// Clearing the binding here means the next activation without bindRequest binds again from the
// owner's current table or window.
void Tdim_percent::FormClose()
{
    bound_ = false;
    boundCode_ = 0;
    table_ = nullptr;
    window_ = nullptr;
    recno_ = 0;
    suffix_.clear();
}

bool Tdim_percent::writeTable(const DimCode& c, int value)
{
    TTable* t = table_;
    // table_ is a QPointer, so a destroyed table reads as null here; a row past PhysicalCount or a
    // deleted row is refused the same way.
    if (!t || !t->Active() || recno_ <= 0 || recno_ > t->PhysicalCount() || t->isDeletedRecNo(recno_)) {
        ui::warning(QStringLiteral("De dimmerregel van deze keuze bestaat niet meer; er is niets ingevuld."));
        return false;
    }
    t->setRecNo(recno_);
    t->Edit();
    // The address field gets the value as decimal text, e.g. "51"; the group and name fields are
    // written only when the code names them.
    t->FieldByName(QLatin1String(c.adresField)).setAsString(QString::number(value));
    if (c.groepField)
        t->FieldByName(QLatin1String(c.groepField)).setAsString(QStringLiteral("0"));
    if (c.nameField)
        t->FieldByName(QLatin1String(c.nameField)).setAsString(QLatin1String(c.name));
    t->Post();
    return true;
}

namespace {

// Fills a box according to its widget kind; a null box, or a non-editable combo without the text,
// is left as it is. A non-numeric text sets a spin box to 0.
void setBox(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* cb = qobject_cast<QComboBox*>(box)) {
        const int i = cb->findText(text);
        if (i >= 0)
            cb->setCurrentIndex(i);
        else if (cb->isEditable())
            cb->setEditText(text);
    } else if (auto* sb = qobject_cast<QSpinBox*>(box))
        sb->setValue(text.toInt());
}

} // namespace

bool Tdim_percent::writeWindow(const DimCode& c, int value)
{
    if (suffix_.isEmpty())
        return false;   // a picker code outside the owner's lines: nothing to write
    QWidget* w = window_;
    const dimlevels::LineBoxes b = dimlevels::lineBoxes(c.owner, suffix_);
    QWidget* address = w ? w->findChild<QWidget*>(b.address) : nullptr;
    if (!address) {
        ui::warning(QStringLiteral("Het venster van deze keuze is er niet meer; er is niets ingevuld."));
        return false;
    }
    setBox(address, QString::number(value));
    // Only HOL5T lines also get group 0, function "Data" and the name; the active box is ticked
    // only in Tconfbm windows.
    if (c.family == Family::Hol5t) {
        setBox(w->findChild<QWidget*>(b.group), QStringLiteral("0"));
        setBox(w->findChild<QWidget*>(b.function), QStringLiteral("Data"));
        setBox(w->findChild<QWidget*>(b.name), QStringLiteral("Directe sturing"));
        if (c.owner == Owner::Confbm)
            if (auto* act = w->findChild<QCheckBox*>(b.active))
                act->setChecked(true);
    }
    return true;
}

void Tdim_percent::okClick()
{
    int level = 0;
    if (!readLevel(&level))
        return;
    const DimCode* c = dimlevels::dimCode(dimcode);
    // Only analogue codes have their level range checked; HOL5T writes the slider's percentage, so
    // there the typed text only has to be a number.
    if (c && c->family == Family::Analogue && (level < 0 || level > dimlevels::kMaxLevel)) {
        ui::warning(QStringLiteral("Het niveau moet tussen 0 en %1 liggen!").arg(dimlevels::kMaxLevel));
        return;
    }
    if (c) {
        // The request code was changed after the binding was made, so the binding is taken again
        // from the current state before writing.
        if (!bound_ || boundCode_ != dimcode)
            FormActivate();
        // Analogue writes the typed level; HOL5T writes position x 5, e.g. position 16 writes 80.
        const int value = c->family == Family::Analogue ? level : dimlevels::percentAt(percent->value());
        if (c->window())
            writeWindow(*c, value);
        else
            writeTable(*c, value);
    }
    // The dialog also closes for codes without a row and after a failed write; in both cases
    // nothing has been written.
    Close();
}

} // namespace vtl
