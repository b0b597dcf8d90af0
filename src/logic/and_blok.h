#pragma once
#include "app/vtlform.h"

namespace vtl {

// "AND"
class Tand_blok : public VtlForm {
    Q_OBJECT
public:
    explicit Tand_blok(QWidget* parent = nullptr);

};

} // namespace vtl
