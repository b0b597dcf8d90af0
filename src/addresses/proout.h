// Tproout: the address database window over outputs.dbf (through Tconf_lamp.Table1).
#pragma once
#include "app/vtlform.h"

class QLineEdit;
class QTableView;

namespace vtl {

class Tproout : public VtlForm {
    Q_OBJECT
public:
    explicit Tproout(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QLineEdit* progvlag;          // "176"
    int terugrecord = 0;
    QString statuslijstadres, statuslijstgroep;

    void opstart1Click();        // reloads the address cache, deleting blank rows
    void retourClick();          // back to terugrecord, load it, grid visible
    void statuslijst2Click();    // next module of the installation status list (later)
};

} // namespace vtl
