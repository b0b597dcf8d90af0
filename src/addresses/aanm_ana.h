#pragma once
#include "app/vtlform.h"

class QGroupBox;
class QLineEdit;

namespace vtl {

// "Aanmaken oude dimmodule"
class Taanm_ana : public VtlForm {
    Q_OBJECT
public:
    explicit Taanm_ana(QWidget* parent = nullptr);
    // The module name and the names of the eight channels.
    QLineEdit *mo, *k1, *k2, *k3, *k4, *k5, *k6, *k7, *k8;


};

} // namespace vtl
