#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;
class QComboBox;
class QLineEdit;

namespace vtl {

class TableModel;

// Infrarood RC5
class TConf_ir : public VtlForm {
    Q_OBJECT
public:
    explicit TConf_ir(QWidget* parent = nullptr);
    TTable* Table1;  // "rc5.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QLineEdit* Zoek_ir = nullptr;     // name of the receiver shown
};

} // namespace vtl
