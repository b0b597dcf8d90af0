#pragma once
#include "app/vtlform.h"

namespace vtl {

// "or_blok"
class Tor_blok : public VtlForm {
    Q_OBJECT
public:
    explicit Tor_blok(QWidget* parent = nullptr);

};

} // namespace vtl
