#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Testlijnen verzenden"
class Ttestlijnen : public VtlForm {
    Q_OBJECT
public:
    explicit Ttestlijnen(QWidget* parent = nullptr);

};

} // namespace vtl
