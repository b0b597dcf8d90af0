#pragma once
#include "logic/gate_editor.h"

namespace vtl {

// "AND": the graphic editor of a relay module's AND function.
class Tand_blok : public GateEditor {
    Q_OBJECT
public:
    explicit Tand_blok(QWidget* parent = nullptr);

    QLabel* zoekand;
    void zoekandClick() { loadLinesClick(); }
};

} // namespace vtl
