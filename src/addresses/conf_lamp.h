/*
 * Declares the Configuratie Lampen window, which shows Outputs.DBF in a grid and also holds
 * outputs1.dbf as a second table.
 */
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Configuratie Lampen
class Tconf_lamp : public VtlForm {
    Q_OBJECT
public:
    explicit Tconf_lamp(QWidget* parent = nullptr);
    TTable* Table1;  // "Outputs.DBF"
    TTable* Table2;  // "outputs1.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
