#pragma once
#include "app/vtlform.h"

namespace vtl {

// "touchkeuze"
class Ttouchkeuze : public VtlForm {
    Q_OBJECT
public:
    explicit Ttouchkeuze(QWidget* parent = nullptr);

};

} // namespace vtl
