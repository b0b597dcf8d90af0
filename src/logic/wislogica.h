#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Wis de informatie uit de module"
class Twislogica : public VtlForm {
    Q_OBJECT
public:
    explicit Twislogica(QWidget* parent = nullptr);

};

} // namespace vtl
