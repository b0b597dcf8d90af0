#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

// versie_ref: the grid over the reference table of module versions in the program folder.
class Tversie_ref : public VtlForm {
    Q_OBJECT
public:
    explicit Tversie_ref(QWidget* parent = nullptr);
    TTable* Table1;  // "versie.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QPushButton* Button1;        // "Bewaar"

    void Button1Click();         // posts the row being edited
    void FormClose() override;   // closes and reopens the table for later readers
};

} // namespace vtl
