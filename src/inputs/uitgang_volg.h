#pragma once
#include "core/vtlform.h"
#include "inputs/proinp_switch.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vtl {

// "Uitgang volgt uitgang": one output follows another, directly or after a time. Writes the
// switch it was opened for, wherever the push-button window's cursor went since.
class Tuitgang_volg : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitgang_volg(QWidget* parent = nullptr);

    int volgcode = 0;   // 1: an output follows another; 2: follows after a time

    QLabel *Label1, *Label2, *Label3;
    std::array<QLineEdit*, 5> dr{}, gr{}, ad{};   // dr1..dr5, gr1..gr5, ad1..ad5
    QLineEdit* tijd;
    QComboBox* tijdeenh;
    QComboBox* tijdfunctie;
    QPushButton *sturen, *verlaten;

    // Binds the dialog to the push-button window's current switch (its first line).
    void bindSwitch();
    void sturenClick();
    void verlatenClick() { Close(); }
    void drDblClick(int n);   // dr1DblClick .. dr5DblClick
    void dr1DblClick() { drDblClick(1); }
    void dr2DblClick() { drDblClick(2); }
    void dr3DblClick() { drDblClick(3); }
    void dr4DblClick() { drDblClick(4); }
    void dr5DblClick() { drDblClick(5); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    proinp::LinePlace place_;
};

} // namespace vtl
