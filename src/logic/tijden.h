// TTijden ("Timer"): the timer value dialog every window uses for a timer instruction: a
// settings byte (time unit, priority, contact, reload) and a value 1..255. The caller sets
// timercode, positions its table on the timer line (or fills nothing for control rows) and
// shows the dialog modally; OK writes settings, value and unit text back to the same place.
#pragma once
#include "core/vtlform.h"

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace vtl {

class TTable;
class UpDown;

class TTijden : public VtlForm {
    Q_OBJECT
public:
    explicit TTijden(QWidget* parent = nullptr);

    int timercode = 0;

    QRadioButton *T_SEC, *T_MIN, *T_ALLE, *T_TIME, *T_AF, *T_OP, *T_NIET, *T_HER;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox7, *GroupBox6;
    QLineEdit* Tijdwaarde;
    UpDown* UpDown1;
    QLineEdit *volgtot, *volgtijd;
    QPushButton *ok, *Button1, *Button2, *Button3;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help2, *Expertmodeaan1;

    // The settings byte the radio buttons show (0..15).
    int settings() const;
    // Checks the radio buttons of a settings number by successive subtraction.
    void showSettings(int number);
    QString unitText() const;

    void FormActivate() override;
    void okClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Expertmodeaan1Click();
    void Help2Click();
    void Afsluiten1Click();

    // A row of controls in another window that a control code writes, by the controls' names,
    // through that window's picker target (its controls found by name unless it answers itself).
    struct ControlRow {
        QWidget* window = nullptr;
        QString groep, waarde, naam, functie, actief;   // control names
        QString naamText;             // what the name control gets
        bool loads = false;           // activation reads settings and value from the row
    };
    // The table of a table code (nullptr for control codes and unknown codes).
    TTable* tableOf(int code) const;
    ControlRow controlRowOf(int code) const;

private:
    void setDefaults();
};

} // namespace vtl
