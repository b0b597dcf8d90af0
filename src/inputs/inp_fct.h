#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Uitgebreide functies"
class Tinp_fct : public VtlForm {
    Q_OBJECT
public:
    explicit Tinp_fct(QWidget* parent = nullptr);

};

} // namespace vtl
