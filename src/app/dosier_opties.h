#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Dossier Gegevens"
class Tdosier_opties : public VtlForm {
    Q_OBJECT
public:
    explicit Tdosier_opties(QWidget* parent = nullptr);

};

} // namespace vtl
