#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Toetsenpaneel
class TToetsenpaneel : public VtlForm {
    Q_OBJECT
public:
    explicit TToetsenpaneel(QWidget* parent = nullptr);
    TTable* Table1;  // "toets.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
