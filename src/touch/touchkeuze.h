// Ttouchkeuze, "touchkeuze": completes screen buttons of the button window. In value mode it
// asks the waiting time (graphic screen) or one of four choices (text screen) for the line the
// button window's screen choice wrote; in navigation mode it writes a graphic screen line and a
// text screen line as the first two lines of the current button.
#pragma once
#include "core/vtlform.h"
#include "touch/touch_buttons.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vtl {

namespace touch {
class RadioGroup;
}

class Ttouchkeuze : public VtlForm {
    Q_OBJECT
public:
    explicit Ttouchkeuze(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton *keuze1, *keuze2, *keuze3, *keuze4;
    QPushButton* ok;
    QGroupBox* GroupBox2;
    QComboBox* wachttijd;
    QPushButton* ok2;
    QGroupBox* schermkeuze;   // "Schermkeuze": the navigation mode's panel
    QLabel *Label1, *Label2, *Label3;
    touch::RadioGroup *graf, *text;
    QPushButton* BitBtn1;     // "Selectie in database zetten"

    // The line a value is asked for: its record and what it must still be when the value comes.
    struct Binding {
        int recno = 0;
        touch::TouchOwner owner;
        int schermnr = 0, schakelaar = 0, reg = 0;
    };

    void FormActivate() override { kno(); }
    void kno();
    void ok2Click();
    void okClick();
    void BitBtn1Click();

    // Value mode for the line b (a graphic screen asks the waiting time, a text screen a choice).
    void openValue(const Binding& b, bool graphic);
    // Navigation mode.
    void openNavigation();
    const std::optional<Binding>& binding() const { return bound_; }

private:
    // Groep of the bound line := value; false (with a message) when the line is gone or changed.
    bool writeBound(int value);

    QWidget* valuePanel_;
    std::optional<Binding> bound_;
};

} // namespace vtl
