#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Lichtsensor - FEV"
class TFEV : public VtlForm {
    Q_OBJECT
public:
    explicit TFEV(QWidget* parent = nullptr);

};

} // namespace vtl
