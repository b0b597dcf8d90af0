#pragma once
#include "app/vtlform.h"

class QGroupBox;
class QLineEdit;

namespace vtl {

// "Art Sound Configuratiescherm"
class TARTSND : public VtlForm {
    Q_OBJECT
public:
    explicit TARTSND(QWidget* parent = nullptr);
    QLineEdit *tc_grp, *tc_adr, *tc_versie;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;   // zone names
    QWidget* Panel1;
    QGroupBox *GroupBox1, *GroupBox4;


};

} // namespace vtl
