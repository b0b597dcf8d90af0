// TKlavier ("Klavier"): a code keypad's ten codes, master code and the register lines of its
// two outputs, kept in the keypad's 40 lines of inputs.dbf and written into the module by the
// push-button window's second programming method; commands to the keypad and the read-back of
// its codes and parameter.
#pragma once
#include "core/vtlform.h"
#include "inputs/klavier_lines.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace vtl {

class TKlavier : public VtlForm {
    Q_OBJECT
public:
    explicit TKlavier(QWidget* parent = nullptr);

    // ---- controls ---------------------------------------------------------------------------
    QToolButton *ver, *kreset, *SpeedButton1;
    QLabel *groep, *adres, *naammodule;
    QComboBox* zoekprint;
    QLineEdit* versie;
    QCheckBox* progcode;
    QCheckBox *p1, *p2;
    QPushButton *pp, *Button1;
    QTabWidget* TabbedNotebook1;
    std::array<QCheckBox*, 10> cb{}, R1{}, R2{};    // cb1..cb10, R11..R110, R21..R210
    std::array<QLineEdit*, 10> cg{}, cn{};          // cg1..cg10, cn1..cn10
    std::array<QPushButton*, 10> leescode{};        // leescode1..Leescode10
    QLineEdit* cgmas;
    QPushButton* leescodemas;
    // Register lines: [output 0/1][line 0..4]: r1c1.., r1g1.., r1a1.., r1t1.., r1f1..
    std::array<std::array<QCheckBox*, 5>, 2> rc{};
    std::array<std::array<QLineEdit*, 5>, 2> rg{}, ra{}, rt{};
    std::array<std::array<QComboBox*, 5>, 2> rf{};
    QToolButton *vptoggle, *vpset, *vpreset, *vptimer;
    QPushButton *testsch1, *testsch2;
    QCheckBox* leesalcode;                          // hidden: reading all codes
    std::array<QLineEdit*, 5> klavierlees{};        // hidden answer fields klavierlees1..5
    QProgressBar* bezig;
    QTimer* Timer1;
    QMenuBar* MainMenu1;
    QMenu *Bestand, *Helpmenu;
    QAction *Allecodesuitlezen1, *Afsluiten1, *Help2;

    // ---- state ------------------------------------------------------------------------------
    int lijnkeuze = 0;       // 2..6 output 1 lines 1..5, 7..11 output 2 lines 1..5
    int gevraagdecode = 0;   // 1..10, 11 the master code
    int leesstap = 0;

    // ---- keypad -------------------------------------------------------------------------------
    void FormActivate() override;
    void laadadressenClick();
    void zoekprintChange();
    void zoekversieClick();
    void laadgegevensClick();
    void SpeedButton1Click();
    // The keypad the window shows: its chooser key; empty when none was loaded.
    QString loadedKey() const { return loadedKey_; }

    // ---- lines --------------------------------------------------------------------------------
    void selectLine(int lijn);           // r1g1Click .. r2f5Enter
    void rtDblClick(int output, int line);   // r1t1DblClick .. r2t5DblClick (1-based)
    void vptoggleClick() { preset(QStringLiteral("Toggle")); }
    void vpsetClick() { preset(QStringLiteral("Set")); }
    void vpresetClick() { preset(QStringLiteral("Reset")); }
    void vptimerClick();
    void FormMouseMove();
    void rClick(int code, int output);   // R11Click .. R210Click (code 1..10, output 1/2)
    void cbClick(int code);              // cb1Click .. cb10Click
    void cgChange(int code);             // cg1Change .. cg10Change
    void rcClick(int output, int line);  // r1c1Click .. r2c5Click
    void Help2Click();
    void Afsluiten1Click() { Close(); }

    // ---- commands and read-back ---------------------------------------------------------------
    void Button1Click();                 // parameter query
    void leescodemasClick() { codeQuery(11); }
    void leescodeClick(int k) { codeQuery(k); }   // leescode1Click .. Leescode10Click
    void testsch1Click() { command(0x0C); }
    void testsch2Click() { command(0x0D); }
    void verClick() { command(0x0F); }
    void kresetClick() { command(0x10); }
    void ppClick();
    void leesalcodesClick();
    void Allecodesuitlezen1Click() { leesalcodesClick(); }
    void Timer1Timer();
    void leescodesClick();
    // A Basis telegram from the receive decoder; its address byte is the value.
    void basisAnswer(int value);
    bool waiting() const { return pending_ != Pending::None; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    klavier::Data data() const;
    void showData(const klavier::Data& d);
    void preset(const QString& functie);
    bool keypadChosen();
    bool command(int code);
    void codeQuery(int k);
    void stopWaiting(const QString& message);
    void loadAt(int first);

    enum class Pending { None, Parameter, Code };
    Pending pending_ = Pending::None;
    QString pendingKey_;
    QList<int> answers_;
    int ticks_ = 0;
    QString loadedKey_;
    int loadedAddress_ = 0, loadedGroup_ = 0;
};

} // namespace vtl
