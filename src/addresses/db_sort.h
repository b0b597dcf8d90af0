#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Sorteer uitgangen database"
class Tdb_sort : public VtlForm {
    Q_OBJECT
public:
    explicit Tdb_sort(QWidget* parent = nullptr);

};

} // namespace vtl
