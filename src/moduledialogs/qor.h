#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QLineEdit;
class QTableView;

namespace vtl {

class TableModel;

// Ingangsmodules - QOR
class TQOR : public VtlForm {
    Q_OBJECT
public:
    explicit TQOR(QWidget* parent = nullptr);
    TTable* qortable;  // "qor.dbf"
    QLineEdit* zoekprint = nullptr;  // the module key: address, comma, name
    void zoekprintChange() {}
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
