#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Bewegingsmelder - GUX"
class TGUX : public VtlForm {
    Q_OBJECT
public:
    explicit TGUX(QWidget* parent = nullptr);

};

} // namespace vtl
