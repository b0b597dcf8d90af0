#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

// "Axis database": the event lines of the Axis alarm panel in axis.dbf, programmed into the
// module that holds them, tested, and the panel gateway's commands.
class Taxis : public VtlForm {
    Q_OBJECT
public:
    explicit Taxis(QWidget* parent = nullptr);
    TTable* Table1;  // "axis.dbf"
    TTable* Table2;  // "axisout.dbf" (never opened here)
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    QPushButton *b441 = nullptr, *b442 = nullptr, *b443 = nullptr, *b446 = nullptr, *b447 = nullptr,
                *Button3 = nullptr, *b448 = nullptr, *b564 = nullptr, *b565 = nullptr, *wislijn = nullptr;
    QLabel *veegln = nullptr, *fctprocedure = nullptr, *AXIS_on_off = nullptr;
    QLineEdit* versiebox = nullptr;
    QListWidget* fct_box = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu *options1 = nullptr, *help1 = nullptr;
    QAction* wislijn1 = nullptr;   // "options" > "wislijn": delete the row

    // Grid columns, in order.
    enum Column { ColPrintnumme, ColNaammodule, ColEvent, ColGroep, ColAdres, ColUitgang, ColFunctie, ColKanNr, ColActief };

    void FormActivate() override;
    void b441Click();           // "PR": program the current line
    void b442Click();           // "PM": program the module
    void b443Click();           // "Zend": the current line's target telegram
    void b446Click();           // "Fct": hides the function list
    void b447Click();           // "Versie"
    void Button3Click();        // "Button3": version request too
    void b448Click();           // "Axis on"
    void b564Click();           // "T_on"
    void b565Click();           // "T_off"
    void wislijnClick();        // "Wis lijn": clears the line after the question
    void veeglnClick();         // clears the current line at once (also for the delete dialog)
    void wislijn1Click();       // deletes the current row after the question
    int fctprocedureClick(const QString& functie);   // the function's value added to the group
    void DBGrid1DblClick(int column);
    void fct_boxClick();

private:
    bool tableReady(bool needRows = true);
    int currentRow() const;    // the current record's row in the grid, 1-based
    void sendGateway(int code);
    void syncGrid();
    int fctBoxRecord_ = 0;     // the line the function list was opened for
};

} // namespace vtl
