#pragma once
#include "app/vtlform.h"

namespace vtl {

// "dimdata"
class Tdimdata : public VtlForm {
    Q_OBJECT
public:
    explicit Tdimdata(QWidget* parent = nullptr);

};

} // namespace vtl
