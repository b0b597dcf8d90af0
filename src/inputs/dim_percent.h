#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Percentage selector"
class Tdim_percent : public VtlForm {
    Q_OBJECT
public:
    explicit Tdim_percent(QWidget* parent = nullptr);

    int dimcode = 0;
};

} // namespace vtl
