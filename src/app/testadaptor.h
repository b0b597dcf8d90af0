// TTestadaptor: the bus monitor. One line per received telegram, kept in six column lists and
// written as records into adaptor.dbf when more than 300 are collected, on the table view and on
// closing.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

#include <QStringList>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

class TTestadaptor : public VtlForm {
    Q_OBJECT
public:
    explicit TTestadaptor(QWidget* parent = nullptr);

    QListWidget* asciicodes;     // the displayed lines
    // The column lists, not shown.
    QStringList grp, adr, fct, tekstref, uren, datu;
    TTable* BusMTable;           // "adaptor.dbf"
    QTableView* testwaarde;      // grid over the table
    TableModel* gridModel;
    QLabel *naardata, *naarorig;
    QPushButton *BitBtn1, *schrijf;
    QAction* Autoclear;          // checked

    void FormCreate();
    void schrijfClick();
    void naardataClick();
    void naarorigClick();
    void BitBtn1Click();
    void FormClose() override;

    // Appends one decoded telegram to the lists (the decoder's monitor step).
    void addLine(const QString& line, const QString& group, const QString& address,
                 const QString& function, const QString& name, const QString& time,
                 const QString& date);
};

} // namespace vtl
