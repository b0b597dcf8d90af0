#pragma once
#include "app/vtlform.h"

class QCheckBox;
class QPushButton;

namespace vtl {

// "Display keuze": the display-command chooser. A music choice request sets muzcode and shows it
// modally; a command button writes the command into the caller's lines and closes it.
// Built so far for the input module's lines (codes 13, 14, 15).
class Tmuz_keuze : public VtlForm {
    Q_OBJECT
public:
    explicit Tmuz_keuze(QWidget* parent = nullptr);

    int muzcode = 0;

    QPushButton *kan1, *kan2, *kan3, *kan4, *uitschak, *volop, *volaf, *annuleer;
    QCheckBox *Muziekdisplay, *Thermostaatdisplay;

    void FormActivate() override;
    void kan1Click() { command(0); }
    void kan2Click() { command(1); }
    void kan3Click() { command(2); }
    void kan4Click() { command(3); }
    void uitschakClick() { command(4); }
    void volopClick() { command(5); }
    void volafClick() { command(6); }
    void annuleerClick() { Close(); }

private:
    // The seven main buttons, 0 = kan1 .. 4 = uitschak, 5 = volop, 6 = volaf.
    void command(int button);
};

} // namespace vtl
