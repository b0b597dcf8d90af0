#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Timer"
class TTijden : public VtlForm {
    Q_OBJECT
public:
    explicit TTijden(QWidget* parent = nullptr);

    int timercode = 0;
};

} // namespace vtl
