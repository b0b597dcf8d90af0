#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Vantrel Windsensoren"
class TWindsens : public VtlForm {
    Q_OBJECT
public:
    explicit TWindsens(QWidget* parent = nullptr);

};

} // namespace vtl
