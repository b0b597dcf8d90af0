#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Aanmaken oude dimmodule"
class Taanm_ana : public VtlForm {
    Q_OBJECT
public:
    explicit Taanm_ana(QWidget* parent = nullptr);

};

} // namespace vtl
