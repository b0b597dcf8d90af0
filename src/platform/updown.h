// An up-down control bound to an edit: the arrows step the edit's number within Min..Max,
// a typed text stays as typed. The edit is a number field (platform/numfield.h) of `decimals`
// decimals: a field that holds halves ("16,5") is made with one decimal, and its arrows step
// whole units from the value shown, keeping the decimals.
#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vtl {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent = nullptr, int decimals = 0);
    int Min, Max;
    int Position() const { return position_; }
    // Puts p, kept within Min..Max, into the edit.
    void setPosition(int p);
    // A new range for the arrows and the edit's Up and Down keys (the edit takes as many digits
    // as the range's numbers have).
    void setRange(int min, int max);
    // Units per step of the arrows and of the edit's Up and Down keys (1 unless set): an address
    // of a pair of modules steps by 2. A step from a value between two steps goes by the same
    // units (4 steps up to 6) and stops at Min and Max.
    int Increment() const { return increment_; }
    void setIncrement(int units);
    void up() { step(+1); }
    void down() { step(-1); }
    QToolButton *upButton, *downButton;
private:
    void step(int d);
    QLineEdit* edit_;
    int position_;
    int decimals_;
    int increment_ = 1;
    bool numberField_ = false;   // the edit took the number field's keys
};

} // namespace vtl
