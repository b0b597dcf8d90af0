// TQOR: the input module window over qor.dbf. One module at a time: its 56 lines in the grid
// (switches 1..8 offered), editing through the grid's choosers, clearing, the number of
// connections and the hand-over to the shared dialogs (qor.cpp); programming and read-back
// (qor_program.cpp); module tests, block address and factory programming (qor_tests.cpp);
// the guided fill-in buttons and their panels (qor_fill.cpp).
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "moduledialogs/answerservice.h"
#include "moduledialogs/qor_lines.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vtl {

class TableModel;

class TQOR : public VtlForm {
    Q_OBJECT
public:
    explicit TQOR(QWidget* parent = nullptr);

    TTable* qortable;  // "qor.dbf"

    // ---- frame ------------------------------------------------------------------------------
    QComboBox* zoekprint = nullptr;          // "address,name" of the module; list of input modules
    QTableView* grid = nullptr;
    TableModel* gridModel = nullptr;
    QLineEdit *adres = nullptr, *groep = nullptr, *naam = nullptr, *versie = nullptr;   // hidden
    QLabel* Label9 = nullptr;
    QGroupBox* schakbox = nullptr;
    QPushButton *sch1 = nullptr, *sch2 = nullptr, *sch3 = nullptr, *sch4 = nullptr, *sch5 = nullptr, *sch6 = nullptr, *hs7 = nullptr, *hs8 = nullptr;
    QListWidget *flankbox = nullptr, *functbox = nullptr;
    QGroupBox* wisbox = nullptr;
    QPushButton *wisregister = nullptr, *wisschakelaar = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox *p2 = nullptr, *p4 = nullptr, *p6 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* Button1 = nullptr;                    // "Check"
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit *T1 = nullptr, *T2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QGroupBox* fout = nullptr;
    QLabel* foutTekst = nullptr;
    QPushButton* Button2 = nullptr;                    // "OK" of the error panel
    QToolButton* Image5 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu *Bestand = nullptr, *Help = nullptr, *Functietoetsen = nullptr;
    QAction *Sluiten1 = nullptr, *Help1 = nullptr, *Expertmodeaan1 = nullptr, *Fabrieksprogrammatie1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *Wijzigmodule1 = nullptr, *Nieuwadresaanmaken1 = nullptr, *Nieuwvrijhulpadresaanmaken1 = nullptr, *Verwijdereenmoduleadres1 = nullptr,
        *Zoekadres1 = nullptr;

    // ---- programming and read-back ------------------------------------------------------------
    QPushButton *progreg = nullptr, *progschak = nullptr;
    QPushButton* uitlezenLabel = nullptr;              // "Uitlezen ...."
    QGroupBox* GroupBox7 = nullptr;
    std::array<QPushButton*, 8> leesknoppen{};   // "Drukknop1" .. "Hulpknop8"
    std::array<QLabel*, 8> w{};              // w1..w8
    std::array<QLineEdit*, 16> m{}, s{};     // m1..m16, s1..s16 (hidden)
    QCheckBox* leesknop = nullptr;
    QProgressBar* bezig = nullptr;

    // ---- tests, block address, factory ----------------------------------------------------
    QGroupBox* GroupBox5 = nullptr;          // "Test adres"
    QPushButton *testreset = nullptr, *testset = nullptr, *testtoggle = nullptr;
    QGroupBox* GroupBox6 = nullptr;          // "Test De Module"
    QPushButton *versieknop = nullptr, *reboot = nullptr;
    QPushButton* meerTestLabel = nullptr;              // "Meer Testopties...."
    QGroupBox* GroupBox1 = nullptr;
    std::array<QPushButton*, 6> oc{};        // "OC 1" .. "OC 6"
    std::array<QLabel*, 6> io{};             // io1..io6
    QPushButton *checkio = nullptr, *checkoc = nullptr;
    QGroupBox* GroupBox4 = nullptr;          // "Id verzenden"
    QPushButton *idaan = nullptr, *iduit = nullptr;
    QCheckBox *vraagio = nullptr, *vraagoc = nullptr, *vraagaansl = nullptr, *vraagblok = nullptr, *leesblok = nullptr;
    QLineEdit *vraagiot = nullptr, *vraagoct = nullptr, *vraagaan = nullptr, *vraagblokres = nullptr, *leesblokadr = nullptr, *leesblokgrp = nullptr;
    QGroupBox* blokgroup = nullptr;
    QLineEdit *blokgrp = nullptr, *blokadr = nullptr, *bloktxt = nullptr;
    QToolButton* blokbew = nullptr;
    QPushButton* testblokLabel = nullptr;              // "Test blokkeeradres ..."
    QGroupBox* testblok = nullptr;
    QLabel *blokact = nullptr, *blokuitl = nullptr;
    QPushButton *blokactief = nullptr, *blokuitlezen = nullptr, *bloks = nullptr, *blokr = nullptr, *modulepc = nullptr;
    QPushButton* fabprog = nullptr;                    // "Fabrieksprogr."

    // ---- guided fill-in ------------------------------------------------------------------------
    QGroupBox *vpbox = nullptr, *uitbox = nullptr;
    QToolButton *vptoggle = nullptr, *vpset = nullptr, *vpreset = nullptr, *vpuitgang = nullptr, *SpeedButton1 = nullptr, *vpschakelaar = nullptr, *vptimer = nullptr, *vpdimmer = nullptr,
        *vpdimpercent = nullptr, *rolgelijkop = nullptr, *rolgelijkaf = nullptr, *vprolluik = nullptr, *miscrs = nullptr, *vpdisptemp = nullptr, *vpdispmuziek = nullptr, *vpmuziek = nullptr,
        *vpsfeer = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    QToolButton *vptimeruit = nullptr, *vpmasterslave = nullptr, *vpvolguitgang = nullptr, *vptimervolguitgang = nullptr, *SpeedButton5 = nullptr, *SpeedButton8 = nullptr,
        *SpeedButton9 = nullptr;
    QGroupBox *pulsbox = nullptr, *volgbox = nullptr, *vtbox = nullptr, *klbox = nullptr;
    std::array<QLineEdit*, 3> pt{}, pg{}, pa{};
    std::array<QComboBox*, 3> pf{};
    std::array<QCheckBox*, 3> pc{};
    QLineEdit *vbt1 = nullptr, *vbg1 = nullptr, *vba1 = nullptr, *vbt2 = nullptr, *vbg2 = nullptr, *vba2 = nullptr;
    QLineEdit *vtt1 = nullptr, *vtg1 = nullptr, *vta1 = nullptr, *vtt2 = nullptr, *vtg2 = nullptr, *vta2 = nullptr, *vttim = nullptr;
    QComboBox* vttimw = nullptr;
    QLineEdit *klt1 = nullptr, *klg1 = nullptr, *kla1 = nullptr;
    QComboBox* klf1 = nullptr;
    QPushButton *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button9 = nullptr;

    // ---- state ------------------------------------------------------------------------------
    int schakelaar = 0;
    int leesschakelaar = 0;
    int flankcode = 0, functiecode = 0, pulsen = 0;
    int kortlang = 0;
    int ventilatormodus = 0;
    bool expertmode = false;

    // The module whose lines the window edits; invalid when none is loaded.
    const qor::Module& module() const { return module_; }

    // ---- window and editing (qor.cpp) ------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    void modulelijst();                     // the list of input modules
    Q_INVOKABLE void zoekprintChange();
    // Puts a module key into zoekprint and selects it (one change).
    void selectModule(const QString& key);
    void zoekversieClick();
    void gridCellClick();
    void gridKeyUp() { gridCellClick(); }
    void selectSwitch(int n);               // the buttons sch1..sch6, hs7, hs8
    void sch1Click() { selectSwitch(1); }
    void sch2Click() { selectSwitch(2); }
    void sch3Click() { selectSwitch(3); }
    void sch4Click() { selectSwitch(4); }
    void sch5Click() { selectSwitch(5); }
    void sch6Click() { selectSwitch(6); }
    void hs7Click() { selectSwitch(7); }
    void hs8Click() { selectSwitch(8); }
    // Grid columns in order.
    enum Column { ColS, ColR, ColG, ColA, ColUitgang, ColFunctie, ColFlank, ColOnOff };
    void gridDblClick(int column);
    void flankboxClick();
    void functboxClick();
    void veeglnClick();
    void wisregisterClick();
    void wisschakelaarClick();
    void p2Click();
    void p4Click();
    void p6Click();
    void SpeedButton2Click();
    void Button2Click();
    void Sluiten1Click() { Close(); }
    void Help1Click();
    void Image5Click() { Help1Click(); }
    void Expertmodeaan1Click();
    void Fabrieksprogrammatie1Click();
    void Wijzigmodule1Click();
    void Nieuwadresaanmaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void Verwijdereenmoduleadres1Click();
    void Zoekadres1Click() {}
    void syncGrid();

    // ---- programming and read-back (qor_program.cpp) ------------------------------------------
    void progregClick();
    void progschakClick();
    void SpeedButton3Click();
    void uitlezenLabelClick();
    void leesClick(int n);                  // the read-back buttons of switches 1..8
    Q_INVOKABLE void vergelijkClick();

    // ---- tests, block address, factory (qor_tests.cpp) -------------------------------------
    void testresetClick() { testTarget(1); }
    void testsetClick() { testTarget(3); }
    void testtoggleClick() { testTarget(2); }
    void versieknopClick();
    void rebootClick();
    void meerTestLabelClick();
    void ocDown(int k);
    void ocUp(int k);
    void checkioClick();
    void checkocClick();
    void idaanClick();
    void iduitClick();
    void Button1Click();                    // "Check"
    void vraagiotChange();
    void vraagoctChange();
    void vraagaanChange();
    void bloktxtDblClick();
    void blokbewClick();
    void testblokLabelClick();
    void blokuitlezenClick();
    void leesblokgrpChange();
    void modulepcClick();
    void blokactiefClick();
    void vraagblokresChange();
    void bloksClick() { blockTest(3); }
    void blokrClick() { blockTest(1); }
    void fabprogClick();

    // ---- guided fill-in (qor_fill.cpp) --------------------------------------------------------
    void vptoggleClick();
    void vpsetClick();
    void vpresetClick();
    void vpuitgangClick();
    void SpeedButton1Click();
    void SpeedButton9Click() { SpeedButton1Click(); }
    void vpschakelaarClick();
    void vptimerClick();
    void vptimeruitClick();
    void vpdimmerClick();
    void vpdimpercentClick();
    void SpeedButton8Click() { vpdimpercentClick(); }
    void rolgelijkopClick();
    void rolgelijkafClick();
    void vprolluikClick();
    void miscrsClick();
    void vpdisptempClick();
    void vpdispmuziekClick();
    void vpmuziekClick();
    void vpsfeerClick();
    void vpmasterslaveClick();
    void SpeedButton4Click();
    void vpvolguitgangClick();
    void vptimervolguitgangClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button9Click();
    void pickPanel(int code);               // double click on a panel's name edit
    // The music choice dialog's command for codes 13 (thermostat display), 14 (music display)
    // and 15 (amplifier); button 0..3 kanaal 1..4, 4 uitschakelen, 5 volume op, 6 volume af.
    // False (with a message) when the lines are not where the request left them.
    bool musicChoice(int code, int button);
    void enableFillButtons(int reg);

    // The current line's switch lines, register 1 first; empty (with the message shown) when
    // the cursor is not on a complete switch of the loaded module.
    std::vector<int> currentSwitch(bool quiet = false);
    // Clears one line (veegln) at a record.
    void clearLine(int recno, bool resetLed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Moving the mouse over the window's background hides both choosers.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildFrame();
    void buildProgramming();
    void buildTests();
    void buildFill();
    // Keeps the room of what comes and goes, so the window opens at its largest.
    void settleRoom();
    // Shows a chooser over the grid.
    void placeList(QListWidget* list);
    bool tableReady() const;
    bool haveLine() const;
    void showPanels(bool on);
    void showFout();
    void refreshWith(const qor::Line& l);
    void loadBlockAddress(const QString& printad, const QString& printgr);
    void setPins(QCheckBox* box);
    void writeLed(const std::vector<int>& lines, int led);
    // Sends telegrams (monitor cleared first unless told otherwise).
    bool send(const QByteArray& bytes, bool clearMonitor = true);
    void moduleCommand(int code);
    void testTarget(int function);
    void blockTest(int function);
    void askTechniek(QCheckBox* flag, QLineEdit* edit, int code, bool (*plausible)(int, int));
    bool programSwitch(const std::vector<int>& lines, int pulses);
    std::optional<int> pulsesEdit();
    // Fill-in helpers.
    std::vector<int> fillSwitch();
    // Runs `work`, which writes the lines `recnos`, as one change: all of it stands, or none.
    // False, with the reason shown, when it did not stand.
    bool writeAsOne(const std::vector<int>& recnos, const std::function<void()>& work);
    void writePattern(int recno, const QString& functie, const QString& flank, int led);
    bool twoLines(const QString& f1, const QString& k1, const QString& f2, const QString& k2, int led,
                  bool cursorOnSecond, int code, const QString& kind);
    bool oneLine(const QString& functie, const QString& flank, int led, int restLed, const QString& kind);
    void showPanel(QGroupBox* box);
    void pickerRequest(int code, const QString& kind);

    void setModule(const qor::Module& m);
    bool gridEventFilter(QObject* watched, QEvent* event);
    QVBoxLayout* leftColumn_ = nullptr;
    QVBoxLayout* rightColumn_ = nullptr;
    qor::Module module_;
    bool zoekprintBusy_ = false;
};

} // namespace vtl
