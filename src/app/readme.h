// Treadme: "Tips & Trics", an information page about the main screen.
#pragma once
#include "app/vtlform.h"

namespace vtl {

class Treadme : public VtlForm {
    Q_OBJECT
public:
    explicit Treadme(QWidget* parent = nullptr);
};

} // namespace vtl
