#pragma once
#include "core/vtlform.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vtl {

// "Aanmaken oude dimmodule": the extra data of an old analogue dimmer (module name, eight
// channel names) while the module creation window creates one.
class Taanm_ana : public VtlForm {
    Q_OBJECT
public:
    explicit Taanm_ana(QWidget* parent = nullptr);
    QComboBox* groep;       // "0" .. "15"
    QComboBox* versiebox;   // "ulo_150" .. "ulo_165"
    // The module name and the names of the eight channels.
    QLineEdit *mo, *k1, *k2, *k3, *k4, *k5, *k6, *k7, *k8;
    std::array<QLineEdit*, 9> k{};          // 1..8
    std::array<QLabel*, 9> kanaal{};        // 1..8: "Kanaal 1" ..
    QPushButton* ok;        // "Aanmaken"
    QPushButton* ver;       // hidden: the channel rule
    QGroupBox* Algemeen;

    void FormActivate() override;
    void versieboxChange();   // the installer changed the version
    void groepChange();       // the installer changed the group
    void verClick();          // channels 6 to 8 only for the versions with eight channels
    void okClick();
};

} // namespace vtl
