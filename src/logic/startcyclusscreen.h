#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Kies het Startadres van de Cyclus"
class Tstartcyclusscreen : public VtlForm {
    Q_OBJECT
public:
    explicit Tstartcyclusscreen(QWidget* parent = nullptr);

};

} // namespace vtl
