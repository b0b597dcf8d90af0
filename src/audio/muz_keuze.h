#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Display keuze"
class Tmuz_keuze : public VtlForm {
    Q_OBJECT
public:
    explicit Tmuz_keuze(QWidget* parent = nullptr);

    int muzcode = 0;
};

} // namespace vtl
