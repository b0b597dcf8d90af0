#pragma once
#include "app/vtlform.h"

namespace vtl {

// "copytouch"
class Tcopytouch : public VtlForm {
    Q_OBJECT
public:
    explicit Tcopytouch(QWidget* parent = nullptr);

};

} // namespace vtl
