#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Uitgang volgt uitgang"
class Tuitgang_volg : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitgang_volg(QWidget* parent = nullptr);

    int volgcode = 0;   // 1: an output follows another; 2: follows after a time

};

} // namespace vtl
