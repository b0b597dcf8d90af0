// Tlicht_cel ("Lichtcel"): the screen of the older light cells. Eight measuring points with their
// targets, the repeat frequency and the jump, kept in the first 34 lines of the cell's block in
// outlogic.dbf; "Bewaren" stores them and programs the block. The window also asks the cell for
// its measured value, sends its one parameter and has the version and reboot commands.
#pragma once
#include "core/vtlform.h"
#include "inputs/licht_cel_lines.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace vtl {

class UpDown;
namespace logic {
class Progress;
}

class Tlicht_cel : public VtlForm {
    Q_OBJECT
public:
    explicit Tlicht_cel(QWidget* parent = nullptr);
    ~Tlicht_cel() override;

    // ---- module -------------------------------------------------------------------------------
    QComboBox* zoekprint;
    QLineEdit *adres, *groep, *versie;
    QLabel* sensor;
    // ---- measuring points (index k - 1) -----------------------------------------------------------
    QTabWidget* tabs;
    std::array<QGroupBox*, lcel::kPoints> meetpunt{};
    std::array<QLineEdit*, lcel::kPoints> sg{}, sa{}, v{}, gn{}, an{}, n{}, go{}, ao{}, o{}, afw{};
    std::array<QComboBox*, lcel::kPoints> fn{}, fo{};
    std::array<UpDown*, lcel::kPoints> sgUpDown{}, saUpDown{}, vUpDown{}, afwUpDown{};
    // ---- repeat settings --------------------------------------------------------------------------
    QLineEdit *hhfreq, *hhfreqvv, *sprong;
    UpDown *hhfreqUpDown, *hhfreqvvUpDown, *sprongUpDown;
    QGroupBox* GroupBox12;
    QLabel* hhfsec;
    // ---- actual value, parameter, commands ----------------------------------------------------------
    QLineEdit *actueeladres, *actueelgroep;
    QPushButton* opvragen;
    QCheckBox* vraag;          // hidden: an answer is awaited
    QTimer* vraagTimer;        // single shot: how long an answer is awaited
    QCheckBox* Metenuit;
    QPushButton *p_p, *koudereset, *SpeedButton1, *bewaren, *verlaten, *escape;
    QProgressBar* bezig;
    QListWidget* uitgangenlijst;
    QLabel *laadadressen, *ladensensor, *omrekening, *zoekfct;   // hidden entry points
    QMenuBar* MainMenu1;
    QAction *Programmeuropties1, *Help2;

    // ---- state --------------------------------------------------------------------------------------
    int doelkeuze = 0;         // 2k - 1 lighter row of point k, 2k darker row
    QString functietekst;
    int functiecode = 0;
    static constexpr int kAnswerMs = 3000;

    // ---- handlers -----------------------------------------------------------------------------------
    void FormActivate() override;
    void laadadressenClick();
    void zoekprintChange();
    void ladensensorClick();
    void nDblClick(int k);     // k 1..8
    void oDblClick(int k);
    void uitgangenlijstChange(const QString& text);
    void escapeClick();
    void omrekeningClick();
    void zoekfctClick();
    void bewarenClick();
    void GroupBox12Click();
    void p_pClick();
    void opvragenClick();
    void SpeedButton1Click();
    void kouderesetClick();
    void verlatenClick();
    void Help2Click();

    // A Meetwaarde telegram reached the decoder: taken (true) only while the question is open and
    // the module asked is still the one shown.
    bool meetwaardeAnswer(int value, int group);
    void vraagTimeout();

    // Whether a "Bewaren" or repeat-settings run is busy.
    bool busy() const { return busy_; }

    lcel::Screen screen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void showScreen(const lcel::Screen& s);
    bool blockChosen();
    int locateBlock();
    bool moduleTarget(int* a, int* g);
    void setBusy(bool on);
    void dropQuestion();

    struct Block {
        QString naam;
        int groep = 0, adres = 0;
        bool valid = false;
    } block_;
    struct Question {
        int adres = 0, groep = 0;
        QString module;
    } asked_;
    bool busy_ = false;
    std::unique_ptr<logic::Progress> progress_;
};

} // namespace vtl
