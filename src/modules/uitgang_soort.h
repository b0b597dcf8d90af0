#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Aanmaken nieuwe module of adres"
class Tuitgang_soort : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitgang_soort(QWidget* parent = nullptr);

};

} // namespace vtl
