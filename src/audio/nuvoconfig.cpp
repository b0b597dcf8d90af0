#include "audio/nuvoconfig.h"

#include "platform/a11y.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vtl {

Tnuvo::Tnuvo(QWidget* parent) : VtlForm(QStringLiteral("Nuvo Configuratiescherm"), parent)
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
        Edit9 = new QLineEdit(Panel1);
        zones->addWidget(Edit9);
        Edit10 = new QLineEdit(Panel1);
        zones->addWidget(Edit10);
        Edit11 = new QLineEdit(Panel1);
        zones->addWidget(Edit11);
        Edit12 = new QLineEdit(Panel1);
        zones->addWidget(Edit12);
        Edit13 = new QLineEdit(Panel1);
        zones->addWidget(Edit13);
        Edit14 = new QLineEdit(Panel1);
        zones->addWidget(Edit14);
        Edit15 = new QLineEdit(Panel1);
        zones->addWidget(Edit15);
        Edit16 = new QLineEdit(Panel1);
        zones->addWidget(Edit16);
        Edit17 = new QLineEdit(Panel1);
        zones->addWidget(Edit17);
        Edit18 = new QLineEdit(Panel1);
        zones->addWidget(Edit18);
        Edit19 = new QLineEdit(Panel1);
        zones->addWidget(Edit19);
        Edit20 = new QLineEdit(Panel1);
        zones->addWidget(Edit20);
        a11y::name(Edit1, QStringLiteral("Zone 1"));
        a11y::name(Edit2, QStringLiteral("Zone 2"));
        a11y::name(Edit3, QStringLiteral("Zone 3"));
        a11y::name(Edit4, QStringLiteral("Zone 4"));
        a11y::name(Edit5, QStringLiteral("Zone 5"));
        a11y::name(Edit6, QStringLiteral("Zone 6"));
        a11y::name(Edit7, QStringLiteral("Zone 7"));
        a11y::name(Edit8, QStringLiteral("Zone 8"));
        a11y::name(Edit9, QStringLiteral("Zone 9"));
        a11y::name(Edit10, QStringLiteral("Zone 10"));
        a11y::name(Edit11, QStringLiteral("Zone 11"));
        a11y::name(Edit12, QStringLiteral("Zone 12"));
        a11y::name(Edit13, QStringLiteral("Zone 13"));
        a11y::name(Edit14, QStringLiteral("Zone 14"));
        a11y::name(Edit15, QStringLiteral("Zone 15"));
        a11y::name(Edit16, QStringLiteral("Zone 16"));
        a11y::name(Edit17, QStringLiteral("Zone 17"));
        a11y::name(Edit18, QStringLiteral("Zone 18"));
        a11y::name(Edit19, QStringLiteral("Zone 19"));
        a11y::name(Edit20, QStringLiteral("Zone 20"));
    }
}

} // namespace vtl
