#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// toeg_scre_data
class Ttoeg_scre_data : public VtlForm {
    Q_OBJECT
public:
    explicit Ttoeg_scre_data(QWidget* parent = nullptr);
    TTable* Table1;  // "graf_touch.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
