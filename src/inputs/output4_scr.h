#pragma once
#include "app/vtlform.h"

namespace vtl {

// "2 Uitgangen samen bedienen"
class Toutput4_scr : public VtlForm {
    Q_OBJECT
public:
    explicit Toutput4_scr(QWidget* parent = nullptr);

};

} // namespace vtl
