#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Kies een Misc RS232 adres"
class Tkiesmisc : public VtlForm {
    Q_OBJECT
public:
    explicit Tkiesmisc(QWidget* parent = nullptr);

    int misccode = 0;
};

} // namespace vtl
