#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Dimmodule HOL5T"
class THOL5T : public VtlForm {
    Q_OBJECT
public:
    explicit THOL5T(QWidget* parent = nullptr);

};

} // namespace vtl
