#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Nuvo Configuratiescherm"
class Tnuvo : public VtlForm {
    Q_OBJECT
public:
    explicit Tnuvo(QWidget* parent = nullptr);

};

} // namespace vtl
