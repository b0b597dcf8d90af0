#pragma once
#include "app/vtlform.h"

namespace vtl {

// "legedomo"
class Tlegedomo : public VtlForm {
    Q_OBJECT
public:
    explicit Tlegedomo(QWidget* parent = nullptr);

};

} // namespace vtl
