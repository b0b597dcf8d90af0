// TDispTouch, "DispTouch": the eight thermostat displays of a touch screen. The installer chooses
// a touch screen and a display, edits its two regimes, its places on a text screen, its sensor
// field and its control-button screen, and "Bewaren" stores the display in disptouch.dbf and the
// touch screen's register block and writes it, with the display's standard buttons, into the
// module. The test buttons command the display at its own address A + 1 + d.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "touch/disptouch_lines.h"

#include <QChar>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vtl {

class PictureArea;
class TableModel;
class UpDown;

class TDispTouch : public VtlForm {
    Q_OBJECT
public:
    explicit TDispTouch(QWidget* parent = nullptr);
    ~TDispTouch() override;
    TTable* Table1;  // "disptouch.dbf"
    QTableView* domodata = nullptr;
    TableModel* gridModel = nullptr;

    // ---- the touch screen and display --------------------------------------------------------
    QComboBox* zoektc;
    QLineEdit *tc, *tc_grp, *tc_adr, *tc_versie;   // hidden
    QGroupBox* GroupBox6;                          // "Displaykeuze"
    std::array<QRadioButton*, 9> disp{};           // disp1..disp8 (index 1..8)
    QLabel *Label1, *Label2;
    QProgressBar* bezig;

    // ---- one display ("Instellingen") --------------------------------------------------------
    QGroupBox* GroupBox1;
    QCheckBox* d1;
    QLineEdit *d1r1t, *d1r2t, *d1r1s, *d1r2s;
    UpDown *UpDown1, *UpDown2;
    QRadioButton *d1r1v, *d1r1k, *d1r2v, *d1r2k;
    QComboBox *d1r1st, *d1r2st;
    QLineEdit *d1r1a, *d1r1g, *d1r2a, *d1r2g;
    QComboBox* d1loc;
    QCheckBox* d1s1;
    QComboBox* d1l3;
    QLineEdit *d1l1, *d1l2, *d1l6, *d1l4, *d1l5, *d1l7;
    QLineEdit *bs1, *ps1, *ss1;
    QCheckBox* sact;
    QPushButton *Button1, *Button2;
    QComboBox* d1knop;
    QPushButton* bewaren;
    QPushButton* laden;        // hidden entry point
    QPushButton* omrekening;   // hidden entry point

    // ---- tests and screen activation ----------------------------------------------------------
    QGroupBox *GroupBoxTest, *GroupBoxActiveer;
    QPushButton *d1plus, *d1min, *d1rec, *d1r1, *d1r2;
    std::array<QPushButton*, 25> activeer{};       // "Txt" 1..8 = 1..8, "Graf " 1..16 = 9..24

    // ---- expert mode --------------------------------------------------------------------------
    PictureArea* Image2;
    QLineEdit* tpos;
    QComboBox* schermnr;
    QPushButton* aanmaken;

    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help1, *Expertmodeaan;

    // The character converter: the character to convert and the last code it produced.
    QChar omrekenteken;
    int omrekencode = 0;

    // ---- handlers ----------------------------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    void zoektcChange();
    void dispClick(int d);   // disp1Click .. disp8Click
    void ladenClick();
    // Makes the 128 display lines of a touch screen in disptouch.dbf, unless lines with that
    // name exist (then a warning). False when the table could not be written.
    bool aanmakenClick(const QString& name, const QString& groep, const QString& adres, const QString& versie);
    void aanmakenButtonClick();   // the expert button: for the chosen touch screen
    void bewarenClick();
    void omrekeningClick();
    void d1r1stChange();
    void d1r2stChange();
    void d1r1vClick();
    void d1r1kClick();
    void d1r2vClick();
    void d1r2kClick();
    void d1Click();
    void d1locChange();
    void d1l3Change();
    void d1s1Click();
    void Button1Click();
    void Button2Click();
    void testClick(int code);     // d1plusClick, d1minClick, d1recClick, d1r1Click, d1r2Click
    void d1plusClick() { testClick(touch::PlusHalf); }
    void d1minClick() { testClick(touch::MinHalf); }
    void d1recClick() { testClick(touch::Instelling); }
    void d1r1Click() { testClick(touch::Regime1); }
    void d1r2Click() { testClick(touch::Regime2); }
    void activeerClick(int n);    // activeer1Click .. activeer24Click (actief13Click for 13)
    void ExpertmodeaanClick();
    void Image2MouseMove(int x, int y);
    void Afsluiten1Click() { Close(); }

    // The chosen display (1..8), 0 when none is checked.
    int chosenDisplay() const;

private:
    struct Owner {
        QString naam;
        int groep = 0, adres = 0;
    };
    std::optional<Owner> owner(bool quiet = false) const;
    touch::DisplayTexts displayTexts() const;
    void showDisplay(const touch::DisplayTexts& t);
    void heatingToggled(QRadioButton* self, QRadioButton* other, bool checked);
    void fillFromOutputs(QComboBox* list, QLineEdit* adres, QLineEdit* groep);
    bool sendCommand(const QByteArray& telegrams);

    bool chosen_ = false;   // a touch screen was found for the chooser's text
    int loaded_ = 0;        // the display the edits hold (0: none)
    bool expert_ = false;
};

} // namespace vtl
