#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Snel invoeren reeks in cyclus"
class Tkies_lijst : public VtlForm {
    Q_OBJECT
public:
    explicit Tkies_lijst(QWidget* parent = nullptr);

};

} // namespace vtl
