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
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // Makes the 128 display lines of a touch screen in disptouch.dbf, unless lines with that
    // name exist (then a warning). False when the table could not be written.
    bool aanmakenClick(const QString& name, const QString& groep, const QString& adres, const QString& versie);
};

} // namespace vtl
