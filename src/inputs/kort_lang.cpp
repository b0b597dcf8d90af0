/*
 * Asks for the long-press time of a push-button switch, 1 to 255 seconds, and writes it into all
 * five lines of the current switch in the push-button window's table. FormActivate fills the field
 * from the current line. okClick checks the value, finds the switch's first line through
 * proinp::switchStart, and writes Ntijd and a cleared Ndata on the five lines as one change. It
 * then returns to the register the cursor was on and resyncs the grid.
 */
#include "inputs/kort_lang.h"

#include "core/forms.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/proinp.h"
#include "inputs/proinp_switch.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vtl {

Tkort_lang::Tkort_lang(QWidget* parent) : VtlForm(QStringLiteral("Tijd kort - lang drukken"), parent)
{
    withoutBorderIcons([this] { okClick(); });
    auto* l = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Bepaal hier de tijd voor lang drukken"), this);
    tijd = new QLineEdit(QStringLiteral("1"), this);
    tijd->setObjectName(QStringLiteral("tijd"));
    numfield::digits(tijd, 1, 255);
    duiding = new QLabel(QStringLiteral("(1-255 sec)"), this);
    ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    a11y::buddy(Label1, tijd);
    l->addWidget(Label1, 0, 0, 1, 2);
    l->addWidget(tijd, 1, 0);
    l->addWidget(duiding, 1, 1);
    l->addWidget(ok, 2, 1);
    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
}

void Tkort_lang::FormActivate()
{
    setWindowTitle(QStringLiteral("Sturing"));
    TTable* t = forms().Proinp->Table1;
    if (!t->Active() || t->IsEmpty())
        return;
    const QString n = t->FieldByName(QStringLiteral("Ntijd")).AsString();
    // A stored 0 or an empty time shows 2 instead.
    tijd->setText(n == QLatin1String("0") || n.isEmpty() ? QStringLiteral("2") : n);
}

void Tkort_lang::okClick()
{
    bool number = false;
    const int seconds = tijd->text().trimmed().toInt(&number);
    // Empty or non-numeric text fails here, as do 0 and 256; nothing is written then.
    if (!number || seconds < 1 || seconds > 255) {
        ui::warning(QStringLiteral("De tijd moet een geheel getal van 1 tot 255 seconden zijn."), ui::Ok);
        return;
    }
    TTable* t = forms().Proinp->Table1;
    if (!t->Active() || t->IsEmpty()) {
        ui::warning(QStringLiteral("De drukknoppendatabase (inputs.dbf) is niet geopend. Er is niets gewijzigd."), ui::Ok);
        Close();
        return;
    }
    // The record number is the place to return to after a failure, and the register is the line to
    // find again after success.
    const int reg = t->FieldByName(QStringLiteral("Register")).AsInteger();
    const int at = t->RecNo();
    QString why;
    const int first = proinp::switchStart(*t, &why);
    if (first == 0) {
        ui::warning(why, ui::Ok);
        Close();
        return;
    }
    // The five lines of the switch are one change: all of them, or none.
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        QList<int> recnos;
        // Up to five records from the current position, or fewer at the table end, are handed to
        // protectRecords.
        for (int r = 1; r <= 5 && !t->Eof(); ++r, t->Next())
            recnos << t->RecNo();
        change.protectRecords(t, recnos);
        t->setRecNo(first);
        // Writing starts at the first line and takes each following record with Next, so the
        // switch's five lines must be consecutive.
        for (int r = 1; r <= 5; ++r) {
            if (r > 1)
                t->Next();
            t->Edit();
            t->FieldByName(QStringLiteral("Ntijd")).setAsInteger(seconds);
            t->FieldByName(QStringLiteral("Ndata")).setAsInteger(0);
            t->Post();
        }
    });
    if (!failed.isEmpty()) {
        t->setRecNo(at);
        forms().Proinp->syncGrid();
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        Close();   // the window has no other way out
        return;
    }
    // Back to the line the time was asked for.
    for (int i = 0; i < 5 && t->FieldByName(QStringLiteral("Register")).AsInteger() != reg; ++i)
        t->Prior();
    forms().Proinp->syncGrid();
    Close();
}

} // namespace vtl
