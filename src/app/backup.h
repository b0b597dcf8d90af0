#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Een Reservekopie maken"
class Tbackup : public VtlForm {
    Q_OBJECT
public:
    explicit Tbackup(QWidget* parent = nullptr);

};

} // namespace vtl
