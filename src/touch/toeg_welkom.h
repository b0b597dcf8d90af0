#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Touchscreen tekstschermen"
class Ttoeg_welkom : public VtlForm {
    Q_OBJECT
public:
    explicit Ttoeg_welkom(QWidget* parent = nullptr);

};

} // namespace vtl
