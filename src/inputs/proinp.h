// TProinp: the push-button database over inputs.dbf. One board at a time: its 40 lines in the
// grid, its version, programming method and number of connections; programming of a line, a
// switch or the board by the board's method; line editing; hand-overs to other windows.
// The programming routines are called by other windows after they positioned Table1.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "inputs/proinp_lines.h"
#include "inputs/proinp_switch.h"
#include "platform/combo.h"

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace vtl {

class TableModel;

class TProinp : public VtlForm {
    Q_OBJECT
public:
    explicit TProinp(QWidget* parent = nullptr);

    TTable* Table1;  // "inputs.dbf"

    // ---- controls ---------------------------------------------------------------------------
    SimpleComboBox* zoekprint;
    QListView* zoekprintlijst;           // the list of zoekprint, always open below it
    QTableView* dbgrid1;
    TableModel* gridModel;
    QLabel* Label9;
    QLineEdit *adres, *groep, *naam;     // hidden
    QLineEdit *versie, *versieref;
    QGroupBox* GroupBox3;
    QCheckBox *p2, *p4, *p6, *p8;
    QPushButton* wijzig;
    QGroupBox* GroupBox4;
    QPushButton *Prog_reg, *Prog_schak, *Prog_module, *prd, *psd, *pmd;
    QFrame* Panel1;
    QCheckBox *pherh, *pteller;
    QPushButton* pp;
    QGroupBox *GroupBox5, *GroupBox6;
    QPushButton *reset, *set1, *toggle, *ver, *kreset;
    QGroupBox* GroupBox2;
    QPushButton *wisregister, *wisschakelaar;
    QToolButton *ongedaanregister, *ongedaanmaken;
    QPushButton* onthoud;                // hidden
    QGroupBox* voor_prog_box;
    QToolButton *vptoggle, *vpschakelaar, *vptimer, *vpdimmer, *vpuitgang, *vpmasterslave, *vprolluik,
        *vpmuziek, *vpsfeer, *vpdimpercent, *vpset, *vpreset, *vpdisptemp, *vpdispmuziek, *vpuit4,
        *vpvolguitgang, *vptimervolguitgang, *rolgelijkop, *rolgelijkaf, *SpeedButton1, *miscrs;
    QGroupBox* testbox;
    std::array<QPushButton*, 8> sd{}, so{};   // s1d..s8d ("I"), s1o..s8o ("O")
    QGroupBox *fout, *polenfout;
    QWidget* messageBand;                // the two messages, over the foot of the grid while one shows
    QLabel *foutTekst, *polenfoutTekst;
    QPushButton *Button1, *Button2;
    QPushButton *Vorig_module, *Volg_module, *Vorig_schakelaar, *Volg_schakelaar, *ESCAPEknop,
        *functieknop, *herstel_dbf, *zoekversie, *fabprog;
    QListWidget *fctkeuze, *Uitgangfct;
    QToolButton* Image5;

    // Menus
    QMenuBar* MainMenu1;
    QMenu *Bestand, *Opties, *Helpmenu;
    QAction *Sluiten1, *Kopieren1, *Plakken1, *Schakelaarkopiren1, *Schakelaarplakken1, *Vorigeprint1,
        *Volgendeprint1, *Vorigeschakelaar1, *Volgendeschakelaar1, *Versie1, *p_p1, *N1,
        *Wijzigenprintnr1, *Wijzigactieadres2, *wis1, *Wissenvaneenmodule1, *Printleegprogrammeren1,
        *Wislijn2, *helpme1, *expertmodeaan, *Fabrieksprogrammatie1;
    QMenu* PopupMenu2;
    QAction *Wijzigmodule1, *Wijzigactieadres1, *Wissendrukknopprint1, *Nieuwadresaanmaken1,
        *Nieuwvrijhulpadresaanmaken1, *Zoekadres1, *Wislijn1;

    // ---- state ------------------------------------------------------------------------------
    int terugrecord = 0;        // the line to return to
    int registerrecord = 0;     // the line last opened by a double click
    int onthoudrecord = 0;      // first line of the switch in the undo copy
    proinp::RegisterBuffer registerbuffer;
    bool expertmode = false;
    // The lines the shown lists were opened for (record numbers).
    int fctkeuzeRecord = 0, uitgangfctRecord = 0;

    // ---- register table -----------------------------------------------------------------------
    void veeglijnClick();
    void Kopieren1Click();
    void Plakken1Click();

    // ---- programming --------------------------------------------------------------------------
    void Prog_regClick();
    void Prog_schakClick();
    void Prog_moduleClick();
    void prdClick();
    void psdClick();
    void pmdClick();
    void prog_leegClick();
    void fabprogClick();
    void ppClick();
    void verClick();
    void kresetClick();
    void toggleClick();
    void set1Click();
    void resetClick();
    void versieChange();
    void versierefChange();

    // ---- window -------------------------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    Q_INVOKABLE void zoekprintChange();   // also reached by name from the address window
    // Puts a board key into zoekprint without the change running twice, then selects it.
    void selectBoard(const QString& key);
    void zoekversieClick();
    void Vorig_moduleClick();
    void Volg_moduleClick();
    void Vorig_schakelaarClick();
    void Volg_schakelaarClick();
    void dbgrid1CellClick();
    void dbgrid1KeyUp();
    void ESCAPEknopClick();
    void herstel_dbfClick();
    void Sluiten1Click() { Close(); }
    void p2Click();
    void p4Click();
    void p6Click();
    void p8Click();
    void wijzigClick();
    void Button1Click();
    void Button2Click();
    void expertmodeaanClick();
    void Fabrieksprogrammatie1Click();

    // Hand-overs
    void Wijzigenprintnr1Click();
    void Wijzigmodule1Click() { Wijzigenprintnr1Click(); }
    void Wijzigactieadres2Click();
    void Wijzigactieadres1Click() { Wijzigactieadres2Click(); }
    void wis1Click();
    void Wissendrukknopprint1Click() { wis1Click(); }
    void Wissenvaneenmodule1Click();
    void Nieuwadresaanmaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void Zoekadres1Click();
    void helpme1Click();
    void Image5Click() { helpme1Click(); }

    // ---- line editing -------------------------------------------------------------------------
    // The double click on a cell of the given grid column (0 = "Extra" .. 9 = "0/1").
    void dbgrid1DblClick(int column);
    void fctkeuzeClick();
    void UitgangfctClick();
    void functieknopClick();
    void wisregisterClick();
    void Wislijn1Click() { wisregisterClick(); }
    void wisschakelaarClick();

    // ---- switch editing and input test (proinp_switch_ui.cpp) ----------------------------------
    proinp::SwitchValues onthoudbuffer;      // the undo copy of a switch
    proinp::SwitchValues schakelaarbuffer;   // the switch clipboard
    void onthoudClick();
    // Takes the undo copy of the current switch, the cursor on its first line; false, with a
    // message shown, when the lines there are not one complete switch.
    bool takeUndoCopy();
    void ongedaanmakenClick();
    void ongedaanregisterClick();
    void Schakelaarkopiren1Click();
    void Schakelaarplakken1Click();
    // The input test of switch n (1..8): the contact closes ("I") or opens ("O").
    void inputTest(int n, bool closes);
    void s1dClick() { inputTest(1, true); }
    void s2dClick() { inputTest(2, true); }
    void s3dClick() { inputTest(3, true); }
    void s4dClick() { inputTest(4, true); }
    void s5dClick() { inputTest(5, true); }
    void s6dClick() { inputTest(6, true); }
    void s7dClick() { inputTest(7, true); }
    void s8dClick() { inputTest(8, true); }
    void s1oClick() { inputTest(1, false); }
    void s2oClick() { inputTest(2, false); }
    void s3oClick() { inputTest(3, false); }
    void s4oClick() { inputTest(4, false); }
    void s5oClick() { inputTest(5, false); }
    void s6oClick() { inputTest(6, false); }
    void s7oClick() { inputTest(7, false); }
    void s8oClick() { inputTest(8, false); }
    // ---- switch patterns (proinp_patterns_ui.cpp) -----------------------------------------------
    // A pattern of the table by its handler name; false when it was refused (with a message).
    bool applyPattern(const QString& handler);
    void vptoggleClick() { applyPattern(QStringLiteral("vptoggleClick")); }
    void vpschakelaarClick() { applyPattern(QStringLiteral("vpschakelaarClick")); }
    void vptimerClick() { applyPattern(QStringLiteral("vptimerClick")); }
    void vpdimmerClick() { applyPattern(QStringLiteral("vpdimmerClick")); }
    void vpuitgangClick() { applyPattern(QStringLiteral("vpuitgangClick")); }
    void vpmasterslaveClick() { applyPattern(QStringLiteral("vpmasterslaveClick")); }
    void vprolluikClick() { applyPattern(QStringLiteral("vprolluikClick")); }
    void vpmuziekClick() { applyPattern(QStringLiteral("vpmuziekClick")); }
    void vpsfeerClick() { applyPattern(QStringLiteral("vpsfeerClick")); }
    void vpdimpercentClick() { applyPattern(QStringLiteral("vpdimpercentClick")); }
    void vpsetClick() { applyPattern(QStringLiteral("vpsetClick")); }
    void vpresetClick() { applyPattern(QStringLiteral("vpresetClick")); }
    void vpdisptempClick() { applyPattern(QStringLiteral("vpdisptempClick")); }
    void vpdispmuziekClick() { applyPattern(QStringLiteral("vpdispmuziekClick")); }
    void rolgelijkopClick() { applyPattern(QStringLiteral("rolgelijkopClick")); }
    void rolgelijkafClick() { applyPattern(QStringLiteral("rolgelijkafClick")); }
    void SpeedButton1Click() { applyPattern(QStringLiteral("SpeedButton1Click")); }
    void miscrsClick() { applyPattern(QStringLiteral("miscrsClick")); }
    void vpuit4Click();
    void vpvolguitgangClick();
    void vptimervolguitgangClick();

    // The line undo's own copy of the line opened by the double click.
    void takeLineUndo();

    // Hooks of the dialogs that the next pieces of the window plug in; by default nothing
    // more than the stored edge happens.
    std::function<void(const QString& item)> extendedFunctionHook;   // "Tijdsturing", ...
    std::function<void()> pressTimeHook;                             // "Kort/Lang drukken"

    // Grid columns in order.
    enum Column { ColExtra, ColS, ColRegister, ColGr, ColAd, ColUitgang, ColFunctie, ColMoment,
                  ColInUit, ColAanAf };

    // The grid's current row follows the table's current record.
    void syncGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tableReady();
    void sendTelegrams(const QByteArray& bytes);
    void programmed(int endRecNo);
    bool runChecked(int count, proinp::FunctionSource src, int method, QList<proinp::InputLine>* lines);
    void returnTo(int recno);
    // After a walk: the grid shows the current line with up to `following` lines after it, as
    // moving the table that many lines forward and back again leaves it.
    void showFollowing(int following);
    void showFout();
    void setCount(QCheckBox* box);
    void reprogRequest(const QString& naam, const QString& adres, const QString& groep,
                       const QString& terugsoort, int offset);
    bool zoekprintBusy_ = false;
    void connectSwitchEditing();
    void connectPatterns();
    void showFollowDialog(int volgcode);
    QString projectKey() const;
    proinp::LinePlace onthoudPlace_;      // where the undo copy was taken (its first line)
    proinp::LinePlace linePlace_;         // the line of the line undo
    proinp::LineValues lineUndo_;
};

} // namespace vtl
