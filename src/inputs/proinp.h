#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Drukknoppendatabase
class TProinp : public VtlForm {
    Q_OBJECT
public:
    explicit TProinp(QWidget* parent = nullptr);
    TTable* Table1;  // "inputs.dbf"
    QTableView* dbgrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
