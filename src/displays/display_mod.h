#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Thermostaat"
class Tdisplay_mod : public VtlForm {
    Q_OBJECT
public:
    explicit Tdisplay_mod(QWidget* parent = nullptr);

};

} // namespace vtl
