#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;

namespace vtl {

class TableModel;

// Zoek een adres in alle databases
class Tzoekadres : public VtlForm {
    Q_OBJECT
public:
    explicit Tzoekadres(QWidget* parent = nullptr);
    TTable* Table1;  // "zoekadres.dbf"
    QTableView* zoekadrgrid = nullptr;
    TableModel* gridModel = nullptr;
};

} // namespace vtl
