#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Vantrel PC Touchscreen"
class TPCTouch : public VtlForm {
    Q_OBJECT
public:
    explicit TPCTouch(QWidget* parent = nullptr);

};

} // namespace vtl
