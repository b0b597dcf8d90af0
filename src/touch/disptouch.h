#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Touchscreen Display
class TDispTouch : public VtlForm {
    Q_OBJECT
public:
    explicit TDispTouch(QWidget* parent = nullptr);
    TTable* Table1;  // "disptouch.dbf"
    QTableView* domodata = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
