#include "audio/nuvoconfig.h"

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
    }
}

} // namespace vtl
