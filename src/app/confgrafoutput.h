#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Configureer grafische component"
class Tconfgrafoutput : public VtlForm {
    Q_OBJECT
public:
    explicit Tconfgrafoutput(QWidget* parent = nullptr);

};

} // namespace vtl
