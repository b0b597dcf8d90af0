#pragma once
#include "core/vtlform.h"
#include "inputs/proinp_switch.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vtl {

namespace proinp {
struct ExtendedForm;
}

// "Uitgebreide functies": turns a switch into a time control, a pulse counter or a repetition.
// Not modal; it writes the switch it was loaded from, wherever the push-button window went since.
class Tinp_fct : public VtlForm {
    Q_OBJECT
public:
    explicit Tinp_fct(QWidget* parent = nullptr);

    QGroupBox* Functiekeuze;
    QComboBox* functie;
    std::array<QLineEdit*, 5> tl{}, gl{}, al{};    // tl1..tl5, gl1..gl5, al1..al5
    std::array<QComboBox*, 4> ful{}, fll{};        // ful2..ful5, fll2..fll5
    std::array<QCheckBox*, 4> a{};                 // a2..a5
    std::array<QLabel*, 4> r{};                    // r2..r5
    QGroupBox* tijdbox;
    QLineEdit* tijd;
    QLabel *tijd1, *tijd2, *tijd3;
    QPushButton* sturen;
    QLabel* laden;

    void FormActivate() override;
    void functieChange();
    void tlDblClick(int n);   // tl1DblClick .. tl5DblClick
    void tl1DblClick() { tlDblClick(1); }
    void tl2DblClick() { tlDblClick(2); }
    void tl3DblClick() { tlDblClick(3); }
    void tl4DblClick() { tlDblClick(4); }
    void tl5DblClick() { tlDblClick(5); }
    void aClick(int n);       // a2Click .. a5Click
    void a2Click() { aClick(2); }
    void a3Click() { aClick(3); }
    void a4Click() { aClick(4); }
    void a5Click() { aClick(5); }
    void tijdChange();
    void ladenClick();
    void sturenClick();

    // Opens the dialog for a kind on the push-button window's current switch.
    void openFor(const QString& kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    proinp::ExtendedForm form() const;
    proinp::LinePlace place_;
};

} // namespace vtl
