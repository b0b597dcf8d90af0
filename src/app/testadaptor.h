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
class QStackedLayout;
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
    QStackedLayout* viewStack;   // the list or the grid, in one place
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

    // Appends one decoded telegram to the lists (the decoder's monitor step). Between
    // beginLines() and endLines() (a batch of received telegrams) the displayed lines are
    // gathered and shown together at the end, or before anything else reaches the list.
    void addLine(const QString& line, const QString& group, const QString& address,
                 const QString& function, const QString& name, const QString& time,
                 const QString& date);
    // The decoder's write of the collected lines (every 301 lines): at once, or during a batch
    // at its end (or before anything else reaches the list), as one append of every line due.
    void beginLines() { ++lineBatch_; }
    void endLines();
    void linesDue();
    // Writes what is due and shows the gathered lines now; whoever adds or reads lines of
    // asciicodes during a batch calls this first.
    void flushLines();

private:
    // The width at which the list shows a whole line (or the screen's width when narrower).
    int lineWidth() const;
    // Writes the first `k` collected lines into the table; true when they were stored (then
    // they leave the lists and the displayed lines are cleared).
    bool schrijfLines(qsizetype k);
    QStringList pendingLines_;
    int lineBatch_ = 0;
    qsizetype dueLines_ = 0;     // lines of the column lists due for the table
    qsizetype duePending_ = 0;   // of pendingLines_, those gathered before the write fell due
};

} // namespace vtl
