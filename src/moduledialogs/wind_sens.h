/*
 * Declares the JOQ wind-sensor dialog on top of SensorFrame. It supplies the model's identity
 * (model code, tag, factory address 11, help page), the numbering schemes for name, preset, timer,
 * dim, roller and condition codes, and the widget members the constructor creates. It also
 * declares the handlers the constructor wires to them. The edit handlers recompute the explanation
 * labels, the Click handlers save or send, and eventFilter routes clicks on the control-address
 * widgets.
 */
#pragma once
#include "moduledialogs/sensorframe.h"

class QLabel;
class QToolButton;

namespace vtl {
class UpDown;

// "Vantrel Windsensoren": the JOQ wind sensor.
class TWindsens : public moduledialogs::SensorFrame {
    Q_OBJECT
public:
    explicit TWindsens(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("JOQ"); }
    QString tag() const override { return QStringLiteral("joq"); }
    int factoryAddress() const override { return 11; }
    QString helpPage() const override { return QStringLiteral("\\JOQ\\JOQ.htm"); }

    int nameCode(int n) const override { return 188 + n; }
    int presetCode(int n) const override { return 188 + n; }
    int timerCode(int n) const override;
    int dimCode(int n) const override;
    // This is not an override: updatePresets and vprolluikClick use it to enable and fill the
    // roller preset.
    int rollerCode(int n) const;
    int conditionCode(int k) const override { return 196 + k; }
    QStringList functionNames() const override;
    QStringList conditionFunctionNames() const override;
    // The code + 1 of the main window's function-name converter, for its fourteen names.
    std::optional<int> fcttextOf(const QString& name) const override;

    // General settings.
    QLineEdit *pulsaantal = nullptr, *meetperiode = nullptr, *dichttol = nullptr, *opentol = nullptr;
    // Each UpDown pairs with the field on the same row: UpDown2 with pulsaantal, UpDown3 with
    // meetperiode, UpDown5 with dichttol and UpDown4 with opentol.
    UpDown *UpDown2 = nullptr, *UpDown3 = nullptr, *UpDown5 = nullptr, *UpDown4 = nullptr;
    // Label8 shows turns per second, Label11 km/h, Label10 the closing seconds and Label9 the
    // opening minutes.
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QPushButton *Button2 = nullptr, *bewaaralginst = nullptr;
    // Line groups.
    QGroupBox *setpunt1 = nullptr, *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox5 = nullptr;
    QPushButton *bewaaractieadr = nullptr, *SpeedButton4 = nullptr, *SpeedButton11 = nullptr;
    // Control address.
    QLineEdit *ct = nullptr, *ca = nullptr, *cg = nullptr;
    QCheckBox* cact = nullptr;
    QPushButton* toeststuur = nullptr;
    // Parameters and tests.
    QCheckBox *param0 = nullptr, *param1 = nullptr, *param7 = nullptr;
    QPushButton *bewaarparameters = nullptr, *volgmeet = nullptr;
    QPushButton* vprolluik = nullptr;
    QToolButton* Image5 = nullptr;

    Q_INVOKABLE void zoekprintChange();
    // Each edit recomputes only the explanations called in its body.
    void pulsaantalChange() { Label8Click(); Label11Click(); }
    void meetperiodeChange() { Label8Click(); Label11Click(); }
    void dichttolChange() { Label10Click(); }
    void opentolChange() { Label9Click(); }
    void Label8Click();
    void Label9Click();
    void Label10Click();
    void Label11Click();
    void Button2Click();
    void bewaaralginstClick();
    void bewaaractieadrClick();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void SpeedButton11Click();
    void bewaarparametersClick();
    void param0Click();
    void param1Click();
    void param7Click();
    void volgmeetClick();
    void toeststuurClick();
    void cgClick();
    void ctDblClick();
    void cactClick();
    void vprolluikClick();
    // The help button opens the same help as Help2Click.
    void Image5Click() { Help2Click(); }
    void s1gClick(int n) override;
    void agClick(int k) override;

protected:
    void updatePresets() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace vtl
