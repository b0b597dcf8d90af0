#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Klok Display
class Tklok_disp : public VtlForm {
    Q_OBJECT
public:
    explicit Tklok_disp(QWidget* parent = nullptr);
    TTable* Table1;  // "klokdisp.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
