#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;
class QComboBox;
class QLineEdit;

namespace vtl {

class TableModel;

// Ingangen Database
class TProinp : public VtlForm {
    Q_OBJECT
public:
    explicit TProinp(QWidget* parent = nullptr);
    TTable* Table1;  // "inputs.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QComboBox* zoekprint = nullptr;   // board selector: address, a comma and the name
};

} // namespace vtl
