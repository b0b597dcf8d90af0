#include "audio/artsnd.h"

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
    }
}

} // namespace vtl
