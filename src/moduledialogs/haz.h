#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Externe spanningslezer - HAZ"
class THAZ : public VtlForm {
    Q_OBJECT
public:
    explicit THAZ(QWidget* parent = nullptr);

};

} // namespace vtl
