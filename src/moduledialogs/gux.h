/*
 * Declares the GUX motion detector window on MotionWindow, with a fixed model code, tag and
 * factory address 3, and name, preset and condition codes as fixed offsets of the line or
 * condition number.
 */
#pragma once
#include "moduledialogs/motionwindow.h"

namespace vtl {

// "Bewegingsmelder - GUX": the motion detector.
class TGUX : public moduledialogs::MotionWindow {
    Q_OBJECT
public:
    explicit TGUX(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("GUX"); }
    QString tag() const override { return QStringLiteral("gux"); }
    int factoryAddress() const override { return 3; }

    int nameCode(int n) const override { return 211 + n; }
    int presetCode(int n) const override { return 243 + n; }
    int timerCode(int n) const override;
    int dimCode(int n) const override;
    int conditionCode(int k) const override { return 219 + k; }
};

} // namespace vtl
