#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Ingangsmodules - QOR
class TQOR : public VtlForm {
    Q_OBJECT
public:
    explicit TQOR(QWidget* parent = nullptr);
    TTable* qortable;  // "qor.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
