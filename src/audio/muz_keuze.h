// "Display keuze": the small modal chooser that writes an amplifier, music-display or
// thermostat-display command into the caller's prepared lines (inputs.dbf, knop_touch.dbf,
// outlogic.dbf, rc5.dbf, qor.dbf) and moves that table to its fixed place. It sends nothing.
#pragma once
#include "core/vtlform.h"
#include "audio/muzcommands.h"

#include <QList>
#include <QStringList>
#include <optional>

class QCheckBox;
class QPushButton;

namespace vtl {

class TTable;

class Tmuz_keuze : public VtlForm {
    Q_OBJECT
public:
    explicit Tmuz_keuze(QWidget* parent = nullptr);

    int muzcode = 0;

    QPushButton *kan1, *kan2, *kan3, *kan4, *uitschak, *volop, *volaf, *annuleer;
    QPushButton *inst, *halfop, *halfaf, *eenop, *eenaf;
    QList<QPushButton*> setPoints;   // gr10..gr23
    QPushButton *gr10, *gr11, *gr12, *gr13, *gr14, *gr15, *gr16, *gr17, *gr18, *gr19, *gr20, *gr21, *gr22, *gr23;
    QCheckBox *Muziekdisplay, *Thermostaatdisplay;

    void FormActivate() override;
    void kan1Click() { mainButton(0); }
    void kan2Click() { mainButton(1); }
    void kan3Click() { mainButton(2); }
    void kan4Click() { mainButton(3); }
    void uitschakClick() { mainButton(4); }
    void volopClick() { mainButton(5); }
    void volafClick() { mainButton(6); }
    void instClick() { stepButton(0); }
    void halfopClick() { stepButton(1); }
    void halfafClick() { stepButton(2); }
    void eenopClick() { stepButton(3); }
    void eenafClick() { stepButton(4); }
    void grClick(int temperature);   // gr10Click .. gr23Click
    void MuziekdisplayClick();
    void ThermostaatdisplayClick();
    void annuleerClick();

    static QString incompleteMessage() { return QStringLiteral("De lijnen van deze schakelaar zijn niet volledig."); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mainButton(int button);
    void stepButton(int button);
    void smallLayout(bool music, bool volume);
    void largeLayout();
    TTable* table(audio::MuzTable t) const;
};

} // namespace vtl
