#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Temperatuursensop - QYD"
class TQYD : public VtlForm {
    Q_OBJECT
public:
    explicit TQYD(QWidget* parent = nullptr);

};

} // namespace vtl
