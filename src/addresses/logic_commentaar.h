#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Commentaar Logische Functies"
class Tlogic_commentaar : public VtlForm {
    Q_OBJECT
public:
    explicit Tlogic_commentaar(QWidget* parent = nullptr);

};

} // namespace vtl
