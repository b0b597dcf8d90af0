#pragma once
#include "moduledialogs/moduleframe.h"

namespace vtl {

// "dimdata": the data settings of the older dimmers (versions beginning "ulo"), sent as three
// module commands.
class Tdimdata : public moduledialogs::ModuleFrame {
    Q_OBJECT
public:
    explicit Tdimdata(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("ulo"); }
    QString tag() const override { return QStringLiteral("dimmer"); }
    QString helpPage() const override { return QStringLiteral("\\hoofdstuk3\\3.3_De_Dimmodule_HOL5T.htm"); }

    QLineEdit *adnr = nullptr, *grnr = nullptr, *versie = nullptr;   // the frame's tc_adr, tc_grp, tc_versie
    std::array<QCheckBox*, 11> CheckBox{};   // 2..10
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox6 = nullptr,
              *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr, *CheckBox10 = nullptr;
    QPushButton *Button3 = nullptr, *Standaard = nullptr;   // "Zend naar de module", "Standaard instellingen"

    Q_INVOKABLE void zoekprintChange();
    void CheckBoxClick(int k);      // CheckBox2Click .. CheckBox10Click: one ticked box per group
    void Button1Click();            // "Standaard instellingen"
    void Button3Click();            // "Zend naar de module"

    // The command code of each group's ticked box, in sending order.
    QList<int> settings() const;
};

} // namespace vtl
