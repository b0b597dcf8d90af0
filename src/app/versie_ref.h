/*
 * Declares the version reference window, whose constructor creates Table1 and shows its rows in
 * DBGrid1 through gridModel.
 */
#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// versie_ref
class Tversie_ref : public VtlForm {
    Q_OBJECT
public:
    explicit Tversie_ref(QWidget* parent = nullptr);
    TTable* Table1;  // "versie.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
