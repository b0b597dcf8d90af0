#include "addresses/aanm_ana.h"

#include "platform/a11y.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vtl {

Taanm_ana::Taanm_ana(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken oude dimmodule"), parent)
{
    auto* lay = new QVBoxLayout(this);
    mo = new QLineEdit(this);
    mo->setObjectName(QStringLiteral("mo"));
    lay->addWidget(mo);
    k1 = new QLineEdit(this);
    k1->setObjectName(QStringLiteral("k1"));
    lay->addWidget(k1);
    k2 = new QLineEdit(this);
    k2->setObjectName(QStringLiteral("k2"));
    lay->addWidget(k2);
    k3 = new QLineEdit(this);
    k3->setObjectName(QStringLiteral("k3"));
    lay->addWidget(k3);
    k4 = new QLineEdit(this);
    k4->setObjectName(QStringLiteral("k4"));
    lay->addWidget(k4);
    k5 = new QLineEdit(this);
    k5->setObjectName(QStringLiteral("k5"));
    lay->addWidget(k5);
    k6 = new QLineEdit(this);
    k6->setObjectName(QStringLiteral("k6"));
    lay->addWidget(k6);
    k7 = new QLineEdit(this);
    k7->setObjectName(QStringLiteral("k7"));
    lay->addWidget(k7);
    k8 = new QLineEdit(this);
    k8->setObjectName(QStringLiteral("k8"));
    lay->addWidget(k8);
    mo->setMaxLength(35);
    a11y::name(mo, QStringLiteral("Omschrijving van de module"));
    a11y::name(k1, QStringLiteral("Kanaal 1"));
    a11y::name(k2, QStringLiteral("Kanaal 2"));
    a11y::name(k3, QStringLiteral("Kanaal 3"));
    a11y::name(k4, QStringLiteral("Kanaal 4"));
    a11y::name(k5, QStringLiteral("Kanaal 5"));
    a11y::name(k6, QStringLiteral("Kanaal 6"));
    a11y::name(k7, QStringLiteral("Kanaal 7"));
    a11y::name(k8, QStringLiteral("Kanaal 8"));
    k1->setText(QStringLiteral("k1"));
    k2->setText(QStringLiteral("k2"));
    k3->setText(QStringLiteral("k3"));
    k4->setText(QStringLiteral("k4"));
    k5->setText(QStringLiteral("k5"));
    k6->setText(QStringLiteral("k6"));
    k7->setText(QStringLiteral("k7"));
    k8->setText(QStringLiteral("k8"));
}

} // namespace vtl
