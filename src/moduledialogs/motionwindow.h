// What the motion detector (TGUX) and the external voltage reader (THAZ) share: the timer
// cells, eight address lines, the AND condition of four lines, three or four parameters, the
// AND test panel and the decoding of the module's state answers.
#pragma once
#include "moduledialogs/sensorframe.h"

class QLabel;
class QToolButton;

namespace vtl {
class UpDown;
}

namespace vtl::moduledialogs {

class MotionWindow : public SensorFrame {
    Q_OBJECT
public:
    MotionWindow(const QString& caption, bool invertParameter, QWidget* parent = nullptr);

    // Controls of their own.
    QLineEdit* pulsaantal = nullptr;     // timer value
    UpDown* UpDown1 = nullptr;
    QLabel* Label7 = nullptr;            // "(sec)" / "(min)"
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox4 = nullptr;   // timer, lines 1-4, lines 5-8
    QGroupBox* andBox = nullptr;         // "And Functie om bewegingsdetector te activeren"
    QGroupBox* paramBox = nullptr;       // "Parameters"
    QGroupBox* testBox = nullptr;        // "Test de module"
    QCheckBox *param0 = nullptr, *param1 = nullptr, *param2 = nullptr, *param3 = nullptr;
    QPushButton *bewaaralginst = nullptr, *bewaaractieadr = nullptr, *SpeedButton4 = nullptr,
                *bewaarparameters = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    // The AND panel's "S" / "R" buttons under their own names.
    QPushButton *s1 = nullptr, *r1 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button9 = nullptr, *Button10 = nullptr;

    // Handlers.
    Q_INVOKABLE void zoekprintChange();
    void bewaaralginstClick();
    void bewaaractieadrClick();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void bewaarparametersClick();
    void param0Click();
    void param2Click();
    void SpeedButton1Click();            // "Licht continu aan": Set to the module's own address
    void SpeedButton2Click();            // "Automatisch": Reset to the module's own address

protected:
    // The parameter bits (bit 0 = parameter1) of the window's boxes.
    std::array<bool, 16> parameterBits() const;
    // The timer save's checks and table writes; its telegrams, or nullopt with the refusal shown.
    std::optional<QList<QByteArray>> prepareTimer();
    bool hasInvert_ = false;
};

} // namespace vtl::moduledialogs
