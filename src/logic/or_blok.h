#pragma once
#include "logic/gate_editor.h"

namespace vtl {

// "or_blok": the graphic editor of a relay module's OR function.
class Tor_blok : public GateEditor {
    Q_OBJECT
public:
    explicit Tor_blok(QWidget* parent = nullptr);

    QLabel* zoekor;
    void zoekorClick() { loadLinesClick(); }
};

} // namespace vtl
