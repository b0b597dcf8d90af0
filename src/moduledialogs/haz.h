#pragma once
#include "moduledialogs/motionwindow.h"

namespace vtl {

// "Externe Spanningen Inlezen - HAZ": the external voltage reader.
class THAZ : public moduledialogs::MotionWindow {
    Q_OBJECT
public:
    explicit THAZ(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("HAZ"); }
    QString tag() const override { return QStringLiteral("haz"); }
    int factoryAddress() const override { return 44; }
    QString helpPage() const override { return QStringLiteral("\\haz\\haz.htm"); }

    int nameCode(int n) const override { return 223 + n; }
    int presetCode(int n) const override { return 235 + n; }
    int timerCode(int n) const override;
    int dimCode(int n) const override;
    int conditionCode(int k) const override { return 231 + k; }

    // Factory address 44, then the parameters, the timer and address lines 1-8.
    void factoryProgramming() override;
};

} // namespace vtl
