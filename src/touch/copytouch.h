// Tcopytouch, "copytouch": makes a second touch screen from an existing one. The installer
// chooses the old touch screen and types the new name, group and address; "Maak een nieuwe
// module aan" checks everything and copies the project tables (touch/touch_copy.h).
#pragma once
#include "core/vtlform.h"
#include "touch/touch_copy.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vtl {

class UpDown;

class Tcopytouch : public VtlForm {
    Q_OBJECT
public:
    explicit Tcopytouch(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    // "Gegevens van de oude module"
    QGroupBox* GroupBox1;
    QComboBox* zoekprint;
    QLineEdit *tc_grp, *tc_adr, *tc_versie;
    // "Gegevens voor de nieuwe module"
    QGroupBox* GroupBox2;
    QLineEdit *naammodule, *groep, *adres;
    UpDown *UpDown1, *UpDown2;
    QPushButton* Button1;
    QProgressBar* bezig;

    void FormActivate() override;
    void zoekprintChange();
    void Button1Click();

private:
    void forgetChoice();
    // The old touch screen that zoekprintChange found; none until one is chosen.
    std::optional<touchcopy::Source> chosen_;
};

} // namespace vtl
