#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Muziek Versterker/Display
class Tdisplay_muziek : public VtlForm {
    Q_OBJECT
public:
    explicit Tdisplay_muziek(QWidget* parent = nullptr);
    TTable* Table1;  // "muziek.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
