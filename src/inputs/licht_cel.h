#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Lichtcel"
class Tlicht_cel : public VtlForm {
    Q_OBJECT
public:
    explicit Tlicht_cel(QWidget* parent = nullptr);

};

} // namespace vtl
