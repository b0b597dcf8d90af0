#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Art Sound Configuratiescherm"
class TARTSND : public VtlForm {
    Q_OBJECT
public:
    explicit TARTSND(QWidget* parent = nullptr);

};

} // namespace vtl
