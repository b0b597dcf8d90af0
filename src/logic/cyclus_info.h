#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Cyclus_info"
class TCyclus_info : public VtlForm {
    Q_OBJECT
public:
    explicit TCyclus_info(QWidget* parent = nullptr);

};

} // namespace vtl
