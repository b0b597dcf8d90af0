#pragma once
#include "app/vtlform.h"
#include "dbf/table.h"

class QTableView;
class QTimer;

namespace vtl {

class TableModel;

// Vantrel Grafisch overzicht van de installatie (the supervision screen)
class Tgrafoutputs : public VtlForm {
    Q_OBJECT
public:
    explicit Tgrafoutputs(QWidget* parent = nullptr);
    TTable* Table1;  // "grafout.dbf"
    TTable* Table2;  // "graftree.dbf"
    QTableView* DBGrid1 = nullptr;
    QTimer* Timer1 = nullptr;   // 50 ms: releases the TCP receive gate
    int verversen = 0;          // 1: a Set or Reset arrived, refresh once
    void Timer1Timer();
    void refreshClick();        // rebuilds the PC touch panel's control buttons (later)
    TableModel* gridModel = nullptr;
};

} // namespace vtl
