/*
 * Fills in the start line of a cycle in the logic window's table. The record number is bound
 * before the window is shown. The address picker and OK both check again that this record is still
 * a cycle line with actienr 20 before they act. OK writes Functie and fcttext from the chosen
 * radio button, always sets Aan_Af to 1, posts the record and closes the window. The picker first
 * puts the table back on the bound record and then asks the output chooser, with code 110.
 */
#include "logic/startcyclusscreen.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "dbf/table.h"
#include "logic/cycle_entry.h"
#include "logic/domo_logica.h"
#include "logic/logic_lines.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vtl {

Tstartcyclusscreen::Tstartcyclusscreen(QWidget* parent)
    : VtlForm(QStringLiteral("Kies het Startadres van de Cyclus"), parent)
{
    auto* top = new QVBoxLayout(this);
    auto* l = new QLabel(QStringLiteral("Startadres"), this);
    kiescyclusadres = new QLineEdit(this);
    kiescyclusadres->setObjectName(QStringLiteral("kiescyclusadres"));
    kiescyclusadres->setReadOnly(true);
    kiescyclusadres->setToolTip(QStringLiteral("Dubbelklik om een startadres voor de cyclus te selecteren"));
    // The field is read-only, so a mouse press caught by this filter is the only way to open the
    // picker.
    kiescyclusadres->installEventFilter(this);
    a11y::buddy(l, kiescyclusadres);
    top->addWidget(l);
    top->addWidget(kiescyclusadres);
    enkel_cyclus = new QRadioButton(QStringLiteral("Enkele cyclus"), this);
    enkel_cyclus->setObjectName(QStringLiteral("enkel_cyclus"));
    enkel_cyclus->setToolTip(QStringLiteral("Cyclus 1x uitvoeren en dan stoppen"));
    continu_cyclus = new QRadioButton(QStringLiteral("Herhalende cyclus"), this);
    continu_cyclus->setObjectName(QStringLiteral("continu_cyclus"));
    continu_cyclus->setToolTip(QStringLiteral("Cyclus continu laten herhalen"));
    auto* group = new QButtonGroup(this);
    group->addButton(enkel_cyclus);
    group->addButton(continu_cyclus);
    top->addWidget(enkel_cyclus);
    top->addWidget(continu_cyclus);
    verlaten = new QPushButton(QStringLiteral("OK"), this);
    verlaten->setObjectName(QStringLiteral("verlaten"));
    verlaten->setToolTip(QStringLiteral("Bevestig uw keuze en sluit dit venster af"));
    top->addWidget(verlaten);
    connect(verlaten, &QPushButton::clicked, this, [this] { ui::guarded([this] { verlatenClick(); }); });
}

bool Tstartcyclusscreen::eventFilter(QObject* o, QEvent* e)
{
    // Any mouse button press opens the picker, and the event is still passed on to the base
    // filter.
    if (o == kiescyclusadres && e->type() == QEvent::MouseButtonPress)
        ui::guarded([this] { kiescyclusadresChange(); });
    return VtlForm::eventFilter(o, e);
}

void Tstartcyclusscreen::bindCurrentLine()
{
    TTable* t = forms().Domo_logica->Table1;
    // Gives 0 when the table is inactive or empty.
    recno_ = t->Active() && !t->IsEmpty() ? t->RecNo() : 0;
}

namespace {

// The bound line when it is still a cycle's start line; a message otherwise.
bool startLineOk(int recno)
{
    TTable* t = forms().Domo_logica->Table1;
    QString err = logic::cycleLineError(*t, recno);
    // The optional from readLine is dereferenced only after cycleLineError returned no message. A
    // valid cycle line whose actienr is not 20 is still refused here.
    if (err.isEmpty() && logic::readLine(*t, recno)->actienr != 20)
        err = QStringLiteral("Dit venster vult alleen de startlijn (lijn 20) van een cyclus in; er werd niets "
                             "ingevuld.");
    if (!err.isEmpty())
        ui::warning(err, ui::Ok);
    return err.isEmpty();
}

} // namespace

void Tstartcyclusscreen::kiescyclusadresChange()
{
    if (!startLineOk(recno_))
        return;
    // The table may have moved since binding, so it is put back on the bound record before the
    // chooser is asked.
    forms().Domo_logica->Table1->setRecNo(recno_);
    forms().kiesuitgang->request(110, QStringLiteral("HULP"));
}

void Tstartcyclusscreen::verlatenClick()
{
    if (!startLineOk(recno_))
        return;
    TTable* t = forms().Domo_logica->Table1;
    // Repositioning first makes Edit and Post act on the bound record, not on wherever the table
    // stands now.
    t->setRecNo(recno_);
    t->Edit();
    // With neither button checked, Functie and fcttext keep their old values, but Aan_Af is still
    // set to 1.
    if (enkel_cyclus->isChecked()) {
        t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Enkel"));
        t->FieldByName(QStringLiteral("fcttext")).setAsInteger(1);
    } else if (continu_cyclus->isChecked()) {
        t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Continu"));
        t->FieldByName(QStringLiteral("fcttext")).setAsInteger(2);
    }
    t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    t->Post();
    Close();
}

} // namespace vtl
