// Ttouch_screen_knop, "Touchscreen Knoppen": the buttons of a touch screen's graphic screens.
// The installer chooses a touch screen, one of its sixteen screens and a button on the screen's
// picture; the grid over knop_touch.dbf then stands on the button's first line. From here the
// lines are tested, the module is commanded, and one button, buttons 1..30, 31..60 or a
// standard display set are written into the module.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "touch/touch_buttons.h"
#include "touch/touch_presets.h"

#include <QImage>
#include <array>
#include <functional>

class QAction;
class QBoxLayout;
class QComboBox;
class QMenu;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vtl {

class PictureArea;
class TableModel;
namespace touch {
class RadioGroup;
struct LineEdit;
}

class Ttouch_screen_knop : public VtlForm {
    Q_OBJECT
public:
    explicit Ttouch_screen_knop(QWidget* parent = nullptr);
    ~Ttouch_screen_knop() override;
    TTable* Table1;  // "knop_touch.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // ---- the touch screen, screen and button ---------------------------------------------------
    QComboBox* zoekprint;
    QLineEdit *adres, *groep, *versie;          // hidden
    QLabel *Label1, *Label2;
    QGroupBox* RadioGroup1;                     // "Selecteer scherm"
    std::array<QRadioButton*, 17> gr{};         // gr1..gr16: gr9..gr16 are screens 1..8, gr1..gr8 screens 9..16
    PictureArea* Image1;
    QLineEdit *knopbox, *knopnr, *Edit1;
    QGroupBox* GroupBox1;                       // the editing area
    QListWidget *fctkeuze, *uitgangfct;         // the function and edge choices
    int gekozenscherm = 0;
    QImage picture;

    // ---- tests and module commands -----------------------------------------------------------
    QGroupBox *GroupBoxTestUitgang, *GroupBoxActiveer, *GroupBoxTest, *GroupBoxExtra, *progbox;
    QPushButton *rtoggle, *rset, *rreset;
    std::array<QPushButton*, 25> activeer{};    // activeer1..activeer24 (index 1..24)
    QPushButton *ver, *kreset, *schermaanm, *klokdbf, *esc;
    QPushButton *pr_schak, *pr_130, *pr_3160;
    QPushButton* ongedaanmaken;                 // undo of the switch buffer (disabled after a run)

    // ---- menus -----------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *wijzigen, *wijzigenactie, *nieuwaanmaken, *Wissen, *ProgrammeerSchakelaar1, *proglb1,
        *progrb1, *proglo1, *progro1, *Help4, *Expertmodeaan, *Schermaanmaak1;

    // ---- handlers ------------------------------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;   // a key released in the grid
    void zoekprintChange();
    void zoekprintClick();
    void grClick(int screen);          // gr9Click .. gr16Click (screens 1..8), gr1Click .. gr8Click (9..16)
    void laadschermClick();
    void Image1MouseMove(int x, int y);
    void Image1Click();
    Q_INVOKABLE void helpladenClick();
    void DBGrid1DblClick(const QString& field);   // by the field of the selected column
    void fctkeuzeClick(int item);
    void uitgangfctClick(int item);
    void escClick();
    Q_INVOKABLE void veeglnunsafeClick();
    Q_INVOKABLE void functieknopClick();
    void rtoggleClick();
    void rsetClick();
    void rresetClick();
    void activeerClick(int n);         // activeer1Click .. activeer24Click (actief13Click for 13)
    void verClick();
    void kresetClick();
    void pr_schakClick();
    void ProgrammeerSchakelaar1Click() { pr_schakClick(); }
    void pr_130Click();
    void pr_3160Click();
    void proglb1Click();
    void progrb1Click();
    void proglo1Click();
    void progro1Click();
    void wijzigenClick();
    void wijzigenactieClick();
    void nieuwaanmakenClick();
    void WissenClick();
    void schermaanmClick();
    void Schermaanmaak1Click() { schermaanmClick(); }
    void klokdbfClick();
    void Help4Click();
    void ExpertmodeaanClick();
    void Afsluiten1Click() { Close(); }

    // ---- presets: the gateway button and the preset buttons -----------------------------------------
    QGroupBox* voor_prog_box = nullptr;
    QPushButton *vptoggle = nullptr, *vpset = nullptr, *vpreset = nullptr, *SpeedButton21 = nullptr,
                *vpschakelaar = nullptr, *vpdimmer = nullptr, *vptimer = nullptr, *vprolluik = nullptr,
                *rolgelijkaf = nullptr, *rolgelijkop = nullptr, *vpdimpercent = nullptr, *vpdispmuziek = nullptr,
                *vpdisptemp = nullptr, *vpsfeer = nullptr, *vpmuziek = nullptr, *vpuitgang = nullptr,
                *SpeedButton1 = nullptr, *vplogic = nullptr, *c = nullptr, *vpopen = nullptr, *vpdicht = nullptr,
                *vpopendicht = nullptr, *SpeedButton2 = nullptr;
    QPushButton* miscrs = nullptr;              // the gateway button

    void miscrsClick();
    void vptoggleClick() { preset("vptoggle"); }
    void vpsetClick() { preset("vpset"); }
    void vpresetClick() { preset("vpreset"); }
    void SpeedButton21Click() { preset("SpeedButton21"); }
    void vpschakelaarClick() { preset("vpschakelaar"); }
    void vpdimmerClick() { preset("vpdimmer"); }
    void vptimerClick() { preset("vptimer"); }
    void vprolluikClick() { preset("vprolluik"); }
    void rolgelijkafClick() { preset("rolgelijkaf"); }
    void rolgelijkopClick() { preset("rolgelijkop"); }
    void vpdimpercentClick() { preset("vpdimpercent"); }
    void vpdispmuziekClick() { preset("vpdispmuziek"); }
    void vpdisptempClick() { preset("vpdisptemp"); }
    void vpsfeerClick() { preset("vpsfeer"); }
    void vpmuziekClick() { preset("vpmuziek"); }
    void vpuitgangClick() { preset("vpuitgang"); }
    void SpeedButton1Click() { preset("SpeedButton1"); }
    void vplogicClick() { preset("vplogic"); }
    void cClick() { preset("c"); }
    void vpopenClick() { preset("vpopen"); }
    void vpdichtClick() { preset("vpdicht"); }
    void vpopendichtClick() { preset("vpopendicht"); }
    void SpeedButton2Click() { preset("SpeedButton2"); }
    // Runs the preset of the button with this control name.
    void preset(const char* control);

    // ---- copy and paste: the switch buffer (a whole button) and the register buffer (a line) ---------
    // The presets and the screen chooser take the switch copy before they change a button; it is
    // the window's undo.
    std::array<touch::LineValues, touch::kButtonLines> schakelaarbuffer{};
    touch::LineValues registerbuffer{};
    bool schakelaarGevuld = false, registerGevuld = false;   // filled since the program started
    QGroupBox *GroupBoxWisRegister = nullptr, *GroupBoxWisSchakelaar = nullptr;   // "Wis register", "Wis schakelaar"
    QPushButton *wisregister = nullptr, *ongedaanregister = nullptr, *wisschakelaar = nullptr;
    QAction *Kopierenregister1 = nullptr, *Kopierenschakelaar1 = nullptr, *Plakkenregister1 = nullptr,
            *Plakkenschakelaar1 = nullptr;
    Q_INVOKABLE void Kopierenschakelaar1Click();
    Q_INVOKABLE void Plakkenschakelaar1Click();
    void Kopierenregister1Click();
    void Plakkenregister1Click();
    void wisregisterClick();
    void wisschakelaarClick();
    void ongedaanmakenClick() { Plakkenschakelaar1Click(); }
    void ongedaanregisterClick() { Plakkenregister1Click(); }

    // The chosen touch screen.
    touch::TouchOwner owner() const;

    // ---- line kinds: the group "Typeknoppen" and the screen, code and module key choices --------
    QGroupBox* modulbox = nullptr;                       // "Typeknoppen", shown in expert mode
    QRadioButton *drukknop = nullptr, *schermknop = nullptr, *tekstknop = nullptr, *moduleknop = nullptr;
    touch::RadioGroup *schermkeuze = nullptr, *codes = nullptr, *asci = nullptr;
    QPushButton* Button1 = nullptr;                      // "Navigatie": the screen chooser's navigation
    void drukknopClick();
    void schermknopClick();
    void tekstknopClick();
    Q_INVOKABLE void moduleknopClick();
    void schermkeuzeClick(int item);
    void codesClick(int item);
    void asciClick(int item);
    void Button1Click();
    // The current line when it belongs to the chosen touch screen; otherwise a message and nullopt.
    std::optional<touch::ButtonLine> chosenLine();

    // ---- standard buttons: display keys, the clock screen, the status list ------------------------
    int dispnummer = 0;      // 3 + display number (4..11), set by the thermostat-display window
    QAction *Standaardklokknoppen1 = nullptr, *standdisplb = nullptr, *standdisprb = nullptr, *standdisplo = nullptr,
            *standdispro = nullptr;
    QPushButton *dispk = nullptr, *systeemstatus = nullptr;   // hidden
    void dispkClick();
    void standdisplbClick();
    void standdisprbClick();
    void standdisploClick();
    void standdisproClick();
    void standaardklokknoppenClick();
    void systeemstatusClick();

private:
    // ---- line kinds and standard buttons (touch_knop_kinds.cpp, touch_knop_standard.cpp) ----------
    void buildKindControls(QBoxLayout* into);
    void buildStandardControls(QMenu* bewerken);
    void setKindControls(int kind);   // 0 none, 1 Drukknop, 2 Schermknop, 3 Code getal, 4 Moduleknop
    void standardDisplay(int saveButton);
    bool applyEdits(const std::vector<touch::LineEdit>& edits);   // false (with a message) when refused

    bool chosen() const;
    bool sendRun(const QByteArray& run, bool clearMonitor);
    // Programs buttons of the current line's screen; then line afterReg of button afterButton
    // (61: the line after the screen's last button) becomes current.
    void programButtons(const std::vector<int>& buttons, const touch::ButtonLine& current, int afterButton,
                        int afterReg);
    void standardRun(int firstButton);
    std::optional<touch::ButtonLine> currentLine(bool mustBeMine);
    void testTelegram(int function);
    void moveTo(int recno);
    void showStages();

    // ---- presets --------------------------------------------------------------------------------
    void buildPresets(QWidget* parent);
    // The current line when it belongs to the chosen touch screen and its button's five lines lie in
    // place; otherwise a message naming what is wrong, and nullopt.
    std::optional<touch::ButtonLine> editableButton(std::array<int, touch::kButtonLines>* records);
    void runPreset(const touch::Preset& p);

    // ---- copy and paste -------------------------------------------------------------------------------
    void buildCopyPaste(QWidget* parent);
    bool copyButton();
    // Runs the writes of one action on the button's lines (records) as one change; on a failure
    // every line is as before, the message is shown and the result is false.
    bool asOneChange(const std::array<int, touch::kButtonLines>& records, const std::function<void()>& work);
};

} // namespace vtl
