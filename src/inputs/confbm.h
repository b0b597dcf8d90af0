#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Bewegingsmelder"
class Tconfbm : public VtlForm {
    Q_OBJECT
public:
    explicit Tconfbm(QWidget* parent = nullptr);

};

} // namespace vtl
