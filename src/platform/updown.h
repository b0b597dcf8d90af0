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
    void setPosition(int p);
    void up() { step(+1); }
    void down() { step(-1); }
    QToolButton *upButton, *downButton;
private:
    void step(int d);
    QLineEdit* edit_;
    int position_;
};

} // namespace vtl
