#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Ascii
class Tasci : public VtlForm {
    Q_OBJECT
public:
    explicit Tasci(QWidget* parent = nullptr);
    TTable* ascii;  // "ascii.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
