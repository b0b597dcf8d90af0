#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QAction;
class QMenuBar;
class QTableView;

namespace vtl {

class TableModel;

// "toeg_scre_data": graf_touch.dbf in a grid, every field, editable; the owner of the table
// that the designer and the text-screen window share.
class Ttoeg_scre_data : public VtlForm {
    Q_OBJECT
public:
    explicit Ttoeg_scre_data(QWidget* parent = nullptr);
    TTable* Table1;  // "graf_touch.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *wisrecord1 = nullptr, *wisscreenmodule1 = nullptr, *wijzignaam1 = nullptr, *wijzigprintnummer1 = nullptr;

    void wijzignaam1Click();
    void wisrecord1Click();
};

} // namespace vtl
