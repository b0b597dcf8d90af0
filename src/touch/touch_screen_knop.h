#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Touchscreen Knoppen
class Ttouch_screen_knop : public VtlForm {
    Q_OBJECT
public:
    explicit Ttouch_screen_knop(QWidget* parent = nullptr);
    TTable* Table1;  // "knop_touch.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
