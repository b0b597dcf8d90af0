/*
 * Declares the QYD dialog on top of SensorFrame: its model and tag strings, the code numbers its
 * lines map to, the widget pointers the constructor fills and one handler per control.
 */
#pragma once
#include "moduledialogs/sensorframe.h"

class QLabel;
class QRadioButton;

namespace vtl {
class UpDown;

// "Temperatuursensop - QYD": the QYD temperature sensor. Start values in half degrees, four
// banks of eight action lines, the negative-temperature address and four parameters.
class TQYD : public moduledialogs::SensorFrame {
    Q_OBJECT
public:
    explicit TQYD(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("QYD"); }
    QString tag() const override { return QStringLiteral("qyd"); }

    int nameCode(int n) const override { return 280 + n; }
    int presetCode(int n) const override { return 280 + n; }
    int timerCode(int n) const override;
    int dimCode(int n) const override;

    // The offset of line 1 of the checked bank (6, 14, 22, 30); 0 when none is checked.
    int bankOffset() const;

    // All pointers start null and are set in the constructor; GroupBox4 is the base frame's
    // selectBox, not a new box.
    QGroupBox *GroupBox4 = nullptr, *groupbox = nullptr, *RadioGroup1 = nullptr, *GroupBox10 = nullptr,
              *GroupBox5 = nullptr, *GroupBox2 = nullptr, *GroupBox1 = nullptr, *GroupBox9 = nullptr,
              *GroupBox8 = nullptr;
    QLabel *waarbox = nullptr, *nwaarbox = nullptr, *Label9 = nullptr;
    QRadioButton *vw = nullptr, *ev = nullptr, *mia = nullptr, *maa = nullptr;
    QLineEdit *meetvertr = nullptr, *setp = nullptr, *afwpos = nullptr, *afwneg = nullptr, *overtime = nullptr,
              *minal = nullptr, *maxal = nullptr;
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr, *UpDown4 = nullptr, *UpDown5 = nullptr,
           *UpDown6 = nullptr, *UpDown7 = nullptr;
    // The negative-temperature line: name, address and group, with negact showing whether it is in
    // use.
    QLineEdit *negtxt = nullptr, *negadr = nullptr, *neggrp = nullptr;
    QCheckBox* negact = nullptr;
    QCheckBox *param0 = nullptr, *param1 = nullptr, *param2 = nullptr, *param3 = nullptr;
    QPushButton *bewaaractieadr = nullptr, *bewaaralginst = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton7 = nullptr, *bewaarparameters = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton5 = nullptr, *laadschak = nullptr;

    Q_INVOKABLE void zoekprintChange();
    void vwClick();
    void evClick();
    void miaClick();
    void maaClick();
    void laadschakClick();
    void bewaaractieadrClick();
    void bewaaralginstClick();
    void SpeedButton6Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void bewaarparametersClick();
    void param0Click();
    void param1Click();
    void param2Click();
    void param3Click();
    void neggrpClick();
    void negtxtDblClick();
    void negactClick();
    // Both send a single command byte through the base frame's sendModuleCommand to the chosen
    // module.
    void SpeedButton1Click() { sendModuleCommand(0x02); }   // "Manuele meting"
    void SpeedButton2Click() { sendModuleCommand(0x04); }   // "Vraag setpunt"
    void SpeedButton5Click();                                // "Reset alarmen"

protected:
    void updatePresets() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Shared by the four bank radios: sets both captions, enables the bank save and loads the
    // bank.
    void bankCaptions(const QString& on, const QString& off);
    // A value cell: writes `adres`/`groep` (nullopt keeps the field) and programs it.
    bool saveValueCells(const std::vector<std::pair<std::optional<int>, std::optional<int>>>& values, int offset,
                        const QString& uitgang);
};

} // namespace vtl
