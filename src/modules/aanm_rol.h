#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Aanmaken rolluik"
class Taanm_rol : public VtlForm {
    Q_OBJECT
public:
    explicit Taanm_rol(QWidget* parent = nullptr);

};

} // namespace vtl
