/*
 * Declares the "axis60_dbf" form, a VtlForm with nothing added.
 */
#pragma once
#include "core/vtlform.h"

namespace vtl {

// "axis60_dbf"
class Taxis60_dbf : public VtlForm {
    Q_OBJECT
public:
    explicit Taxis60_dbf(QWidget* parent = nullptr);

};

} // namespace vtl
