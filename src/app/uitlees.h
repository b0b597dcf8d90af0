#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Uitlezen van modules"
class Tuitlees : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitlees(QWidget* parent = nullptr);

};

} // namespace vtl
