#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Email (the mail window)
class Tmail : public VtlForm {
    Q_OBJECT
public:
    explicit Tmail(QWidget* parent = nullptr);
    TTable* Table1;  // "mail.dbf"
    QTableView* DBGrid1 = nullptr;
    void leesgegClick();        // loads the current mail.dbf row into the window (later)
    void zendClick();           // sends the mail (later)
    TableModel* gridModel = nullptr;
};

} // namespace vtl
