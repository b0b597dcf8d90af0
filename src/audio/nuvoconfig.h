#pragma once
#include "app/vtlform.h"

class QGroupBox;
class QLineEdit;

namespace vtl {

// "Nuvo Configuratiescherm"
class Tnuvo : public VtlForm {
    Q_OBJECT
public:
    explicit Tnuvo(QWidget* parent = nullptr);
    QLineEdit *tc_grp, *tc_adr, *tc_versie;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20;   // zone names
    QWidget* Panel1;
    QGroupBox *GroupBox1, *GroupBox4;


};

} // namespace vtl
