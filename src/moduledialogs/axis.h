#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Axis Alarmcentrale
class Taxis : public VtlForm {
    Q_OBJECT
public:
    explicit Taxis(QWidget* parent = nullptr);
    TTable* Table1;  // "axis.dbf"
    TTable* Table2;  // "axisout.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
