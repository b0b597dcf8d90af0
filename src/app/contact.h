#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Contactpagina"
class TContact : public VtlForm {
    Q_OBJECT
public:
    explicit TContact(QWidget* parent = nullptr);

};

} // namespace vtl
