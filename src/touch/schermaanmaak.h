#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Touchscreen"
class Tschermaanmaak : public VtlForm {
    Q_OBJECT
public:
    explicit Tschermaanmaak(QWidget* parent = nullptr);

};

} // namespace vtl
