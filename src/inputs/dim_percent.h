// "Percentage selector": the level of a dimmer line pair. The address picker prepares the pair in
// its caller's table or window, binds this dialog to the pair's data line and shows it modally;
// OK writes the level (analogue dimmer, 0..63) or the percentage (HOL5T, scale position x 5)
// there. The binding is taken when the request arrives, so a cursor or a picker code that moved
// since changes nothing.
#pragma once
#include "core/vtlform.h"
#include "inputs/dim_levels.h"

#include <QPointer>

class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vtl {

class TTable;

class Tdim_percent : public VtlForm {
    Q_OBJECT
public:
    explicit Tdim_percent(QWidget* parent = nullptr);

    int dimcode = 0;   // the request code: owner and dimmer family

    // Controls.
    QFrame* Panel1;        // the scale with its labels "0%" .. "100%"
    QSlider* percent;      // positions 0..20
    QLineEdit* dimwaarde;  // the level text
    QPushButton* ok;

    void percentChange();
    void Panel1Click();
    void okClick();

    // Binds the next OK to its target: the request code, the picker code of the request (which
    // names a window's line) and the owner table as the picker left it, or the caller window.
    // A table code's data row is taken now (the row before for the codes that say so).
    // Call before ShowModal; the binding ends when the dialog closes.
    void bindRequest(int code, int pickerCode, TTable* table, QWidget* window);
    bool isBound() const { return bound_; }

    // Without a binding the activation binds to the owner's table or window as they stand now,
    // with the picker's caller code.
    void FormActivate() override;
    void FormClose() override;

    // The owner table component / window of a request code (the registered windows).
    static TTable* ownerTable(dimlevels::Owner owner);
    static QWidget* ownerWindow(dimlevels::Owner owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readLevel(int* level);
    bool writeTable(const dimlevels::DimCode& c, int value);
    bool writeWindow(const dimlevels::DimCode& c, int value);

    bool bound_ = false;
    int boundCode_ = 0;
    QPointer<TTable> table_;
    int recno_ = 0;          // the data row, 0 when there is none
    QPointer<QWidget> window_;
    QString suffix_;         // the window line's box suffix, empty when the picker code has none
};

} // namespace vtl
