#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Logische Database
class TDomo_logica : public VtlForm {
    Q_OBJECT
public:
    explicit TDomo_logica(QWidget* parent = nullptr);
    TTable* Table1;  // "outlogic.dbf"
    QTableView* domodata = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
