#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Klavier"
class TKlavier : public VtlForm {
    Q_OBJECT
public:
    explicit TKlavier(QWidget* parent = nullptr);

};

} // namespace vtl
