#pragma once
#include "moduledialogs/sensorframe.h"

class QLabel;
class QRadioButton;
class QSlider;

namespace vtl {
class UpDown;

// " Lichtsensor - FEV": the light sensor. Eight set points, each with four lines sent when it
// gets darker (lines 1-4) and four when it gets lighter (lines 5-8), shown one set point at a time.
class TFEV : public moduledialogs::SensorFrame {
    Q_OBJECT
public:
    explicit TFEV(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("FEV"); }
    QString tag() const override { return QStringLiteral("fev"); }
    int factoryAddress() const override { return 5; }
    QString helpPage() const override { return QStringLiteral("\\hoofdstuk7\\7.1_de_lichtsensor_fev.htm"); }

    int nameCode(int n) const override { return 174 + n; }
    int presetCode(int n) const override { return 174 + n; }
    int timerCode(int n) const override;
    int dimCode(int n) const override;

    // The cell of set point s (1..8): 4, 15, 26 .. 81.
    static int setPointCell(int s) { return 4 + 11 * (s - 1); }
    // Bar position to the stored pair (group, address) and back.
    static std::pair<int, int> pairOfPosition(int p);
    static int positionOfPair(int groep, int adres);   // -1 when the bar cannot show the pair
    // "Meting om de 125 sec."
    static QString delayText(int vertr);

    QLineEdit* vertr = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* vertraagtijd = nullptr;
    QPushButton* progvertr = nullptr;
    std::array<QRadioButton*, 9> setButton{};   // 1..8
    QRadioButton *Set1 = nullptr, *set2 = nullptr, *set3 = nullptr, *set4 = nullptr, *set5 = nullptr,
                 *set6 = nullptr, *set7 = nullptr, *set8 = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* setpunt1 = nullptr;
    QSlider* Setp1 = nullptr;
    QLineEdit *setp1grp = nullptr, *setp1adr = nullptr;
    QCheckBox* Metenuit = nullptr;
    QPushButton* p_p = nullptr;
    QLineEdit *actueelgroep = nullptr, *actueeladres = nullptr;
    QPushButton* opvragen = nullptr;
    QCheckBox* vraag = nullptr;
    QPushButton *versie = nullptr, *kreset = nullptr, *Progalles = nullptr, *bewaren = nullptr;
    QPushButton *laadgegevens = nullptr, *zetset = nullptr;

    Q_INVOKABLE void zoekprintChange();
    void setPointClick(int s);          // Set1Click, set2Click .. set8Click
    void laadgegevensClick();
    void Setp1Change();
    void zetsetClick();
    void vertrChange();
    void progvertrClick();
    void bewarenClick();
    void p_pClick();
    void opvragenClick();
    void versieClick() { opvrversieClick(); }
    void kresetClick() { opvrkouderesetClick(); }
    void ProgallesClick() { Button1Click(); }
    void s1nDblClick(int n) override;

    // The chosen set point, 0 when none.
    int chosenSetPoint() const;

private:
    std::vector<moduledialogs::LineRef> cellOrder() const;   // lines 5-8, then 1-4
};

} // namespace vtl
