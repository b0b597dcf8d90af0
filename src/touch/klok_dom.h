#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Klok Touchscreen
class Tklok_dom : public VtlForm {
    Q_OBJECT
public:
    explicit Tklok_dom(QWidget* parent = nullptr);
    TTable* Table1;  // "klok.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // Takes the version of the touch screen or relay module of the current line (the clock
    // window fills this in with its own clock actions).
    void zoekversieClick() {}
};

} // namespace vtl
