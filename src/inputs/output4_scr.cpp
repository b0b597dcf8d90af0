#include "inputs/output4_scr.h"

#include "platform/a11y.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vtl {

Toutput4_scr::Toutput4_scr(QWidget* parent) : VtlForm(QStringLiteral("2 Uitgangen samen bedienen"), parent)
{
    auto* lay = new QVBoxLayout(this);
    start = new QLineEdit(this);
    start->setObjectName(QStringLiteral("start"));
    lay->addWidget(start);
    stad = new QLineEdit(this);
    stad->setObjectName(QStringLiteral("stad"));
    lay->addWidget(stad);
    stgr = new QLineEdit(this);
    stgr->setObjectName(QStringLiteral("stgr"));
    lay->addWidget(stgr);
    start->setText(QStringLiteral("start"));
    a11y::name(start, QStringLiteral("Startadres naam"));
    a11y::name(stad, QStringLiteral("Startadres adres"));
    a11y::name(stgr, QStringLiteral("Startadres groep"));
    stad->setText(QStringLiteral("0"));
    stgr->setText(QStringLiteral("0"));
}

} // namespace vtl
