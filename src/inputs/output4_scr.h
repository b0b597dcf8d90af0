#pragma once
#include "app/vtlform.h"

class QGroupBox;
class QLineEdit;

namespace vtl {

// "2 Uitgangen samen bedienen"
class Toutput4_scr : public VtlForm {
    Q_OBJECT
public:
    explicit Toutput4_scr(QWidget* parent = nullptr);
    QLineEdit *start, *stad, *stgr;   // the help address to start from: name, address, group


};

} // namespace vtl
