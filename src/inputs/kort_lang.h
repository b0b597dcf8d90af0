#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Tijd kort - lang drukken"
class Tkort_lang : public VtlForm {
    Q_OBJECT
public:
    explicit Tkort_lang(QWidget* parent = nullptr);

};

} // namespace vtl
