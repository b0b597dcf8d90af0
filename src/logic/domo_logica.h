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
    QTableView* domodata = nullptr;   // the grid of register lines
    TableModel* gridModel = nullptr;

    // Refills the function selectors from outputs.dbf; leaves outputs.dbf on its last row.
    void help_ladenClick();
};

} // namespace vtl
