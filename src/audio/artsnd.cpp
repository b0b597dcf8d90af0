#include "audio/artsnd.h"

#include "platform/a11y.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vtl {

TARTSND::TARTSND(QWidget* parent) : VtlForm(QStringLiteral("Art Sound Configuratiescherm"), parent)
{
    auto* lay = new QVBoxLayout(this);
    tc_grp = new QLineEdit(this);
    tc_grp->setObjectName(QStringLiteral("tc_grp"));
    lay->addWidget(tc_grp);
    tc_adr = new QLineEdit(this);
    tc_adr->setObjectName(QStringLiteral("tc_adr"));
    lay->addWidget(tc_adr);
    tc_versie = new QLineEdit(this);
    tc_versie->setObjectName(QStringLiteral("tc_versie"));
    lay->addWidget(tc_versie);
    a11y::name(tc_grp, QStringLiteral("Groep"));
    a11y::name(tc_adr, QStringLiteral("Adres"));
    a11y::name(tc_versie, QStringLiteral("Versie"));
    GroupBox1 = new QGroupBox(this);
    GroupBox4 = new QGroupBox(this);
    lay->addWidget(GroupBox1);
    lay->addWidget(GroupBox4);
    Panel1 = new QWidget(this);
    Panel1->setVisible(false);
    lay->addWidget(Panel1);
    {
        auto* zones = new QVBoxLayout(Panel1);
        Edit1 = new QLineEdit(Panel1);
        zones->addWidget(Edit1);
        Edit2 = new QLineEdit(Panel1);
        zones->addWidget(Edit2);
        Edit3 = new QLineEdit(Panel1);
        zones->addWidget(Edit3);
        Edit4 = new QLineEdit(Panel1);
        zones->addWidget(Edit4);
        Edit5 = new QLineEdit(Panel1);
        zones->addWidget(Edit5);
        Edit6 = new QLineEdit(Panel1);
        zones->addWidget(Edit6);
        Edit7 = new QLineEdit(Panel1);
        zones->addWidget(Edit7);
        Edit8 = new QLineEdit(Panel1);
        zones->addWidget(Edit8);
        a11y::name(Edit1, QStringLiteral("Zone 1"));
        a11y::name(Edit2, QStringLiteral("Zone 2"));
        a11y::name(Edit3, QStringLiteral("Zone 3"));
        a11y::name(Edit4, QStringLiteral("Zone 4"));
        a11y::name(Edit5, QStringLiteral("Zone 5"));
        a11y::name(Edit6, QStringLiteral("Zone 6"));
        a11y::name(Edit7, QStringLiteral("Zone 7"));
        a11y::name(Edit8, QStringLiteral("Zone 8"));
    }
}

} // namespace vtl
