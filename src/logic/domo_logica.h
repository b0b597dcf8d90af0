// TDomo_logica: "Database Logische functies", the register database of the logic-capable modules
// over outlogic.dbf. Its table component is the one access to outlogic.dbf for the whole
// program, and its programming handlers (PregClick and relatives) are the programming service
// of every module window: they work on the table's current row and may be called with the
// window hidden.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "logic/logic_lines.h"
#include "logic/programming_run.h"

#include <QList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace vtl {

class TableModel;
class UpDown;
namespace logic {
class BlockLocator;
}

class TDomo_logica : public VtlForm {
    Q_OBJECT
public:
    explicit TDomo_logica(QWidget* parent = nullptr);
    ~TDomo_logica() override;

    TTable* Table1;  // "outlogic.dbf"
    QTableView* domodata = nullptr;
    QTableView* DBGrid1 = nullptr;   // the same grid (older name)
    TableModel* gridModel = nullptr;
    logic::BlockLocator* locator = nullptr;

    // ---- host of the current line ------------------------------------------------------------
    QLabel* Label2;
    QLabel *groep, *adres, *naam;          // hidden

    // ---- "Programmeer register" ----------------------------------------------------------------
    QGroupBox* GroupBox1;
    QPushButton *p_kan_cycl, *p_kan_analo, *pk_sens, *pk_lsens, *pk_disp, *Preg;
    // ---- "Programmeer module" ------------------------------------------------------------------
    QGroupBox* programmeren;
    QPushButton *progand, *progor, *progcycl, *p_analoog, *p_disp, *p_sens, *p_lsens, *Pmod;
    // ---- tests ---------------------------------------------------------------------------------
    QGroupBox *GroupBox2, *GroupBox6;
    QPushButton *setten, *resetten, *versie, *cold_reset;
    // ---- "Voorprogramm." -----------------------------------------------------------------------
    QGroupBox* voor_prog_box;
    QPushButton *setb, *resetb, *toggleb, *analoogb, *dimpct, *datab, *logicb, *mdispb, *tdispb,
        *vpmuziek, *SpeedButton1, *cyclijst, *tijd, *veeglijn;
    // ---- internal wait time panel --------------------------------------------------------------
    QGroupBox* intwacht;
    QRadioButton *intsec, *intmin;
    QLineEdit* intwaarde;
    UpDown* intupdown;
    QPushButton *Button1, *BitBtn1;
    // ---- logic functions and search -------------------------------------------------------------
    QGroupBox* GroupBox3;
    QPushButton* Button2;                  // "Maak nieuwe logica functie"
    QGroupBox* GroupBox4;                  // "Zoek een functie"
    QRadioButton *Radiobutton6, *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4,
        *RadioButton5, *RadioButton9, *RadioButton8, *RadioButton7, *RadioButton10, *miscmodules,
        *radiobutton11;
    QLabel* meer;                          // "Meer ...."
    QComboBox *zoekand, *zoekor, *Zoekcyclus, *zoekdimmer, *zoekdisplay, *Zoeklichtsens, *zoektsensor,
        *zoekmuzdisp, *zoektscreen, *zoekwsm, *Zoekmisc, *zoekbdm;
    QCheckBox* andgraf;
    QPushButton* Button3;                  // "Maak/Wijzig de omschrijving"
    QListWidget* fctkeuze;
    // hidden entry points
    QPushButton *veeglnunsafe, *progtcdisp, *pkverberg, *rbwis, *setheight;
    QLabel *help_laden, *helplijnladen, *fctcontrol, *vpverberg;

    // ---- menus ---------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Moduleleegmaken1, *Uitgebreidzoeken1, *help2, *expertmode;
    QMenu* PopupMenu1;
    QAction *Wijzigmodule1, *Wijzigactieadres1, *Wislijn1, *Kopieren1, *Plakken1, *Invoegen1,
        *Aanmakennieuwadres1, *Nieuwvrijhulpadres1, *Verwijdermodule1, *Zoekadres1;

    // Progress bars of other windows that the block programmers step (set by those windows).
    logic::Progress* schermaanmaakWaiting = nullptr;   // Tschermaanmaak.waiting
    logic::Progress* displayModBezig = nullptr;        // Tdisplay_mod.bezig
    logic::Progress* lichtCelBezig = nullptr;          // Tlicht_cel.bezig
    logic::Progress* andBlokBezig = nullptr;           // Tand_blok.bezig
    logic::Progress* orBlokBezig = nullptr;            // Tor_blok.bezig

    // The line buffer of "Kopieren" / "Plakken".
    struct LijnBuffer {
        int actadres = 0, actgroep = 0, Aan_Af = 0, fcttext = 0, flktext = 0, i_otext = 0;
        QString actuitgang, Functie, Flank;
    } lijnbuffer;

    int gewensthoogte = 600;               // grid height requested for setheightClick

    // ---- window ----------------------------------------------------------------------------------
    void FormCreate();
    void FormActivate() override;
    void FormClose() override;
    void Afsluiten1Click() { Close(); }
    Q_INVOKABLE void helplijnladenClick();
    void setheightClick();
    void expertmodeClick();
    void Uitgebreidzoeken1Click();
    void help2Click();
    void pkverbergClick();
    void vpverbergClick();
    // The grid's cell colour of a record: the start line of a cycle, else none.
    static bool isStartRow(const QString& actienaam) { return logic::isCycleStart(actienaam); }

    // ---- register line programming (current row) --------------------------------------------------
    int fctcontrolClick();                 // function bits F of the current line
    Q_INVOKABLE void PregClick();
    void pk_lsensClick();
    void p_k_sensClick();
    void pk_dispClick();
    void p_kan_cyclClick();
    void p_kan_analoClick();
    // ---- block programmers ------------------------------------------------------------------------
    void PmodClick();
    void p_dispClick();
    void p_sensClick();
    void p_lsensClick();
    void progtcdispClick();
    void progandClick();
    void progorClick();
    // progandClick / progorClick that say whether every line went out.
    bool programGate(bool isAnd);
    void progcycClick();
    void p_analoogClick();
    // ---- module tests -----------------------------------------------------------------------------
    void versieClick();
    void cold_resetClick();
    void settenClick();
    void resettenClick();

    // ---- search -------------------------------------------------------------------------------------
    Q_INVOKABLE void help_ladenClick();
    Q_INVOKABLE void zoekandChange();
    Q_INVOKABLE void zoekorChange();
    Q_INVOKABLE void zoekcyclusChange();
    Q_INVOKABLE void zoekdimmerChange();
    Q_INVOKABLE void zoekdisplayChange();
    Q_INVOKABLE void zoeklichtsensChange();
    Q_INVOKABLE void zoektsensorChange();
    Q_INVOKABLE void zoekmuzdispChange();
    Q_INVOKABLE void zoektscreenChange();
    Q_INVOKABLE void zoekwsmChange();
    Q_INVOKABLE void ZoekmiscChange();
    Q_INVOKABLE void zoekbdmChange();
    void rbwisClick();
    void Button3Click();

    // ---- line editing -------------------------------------------------------------------------------
    void domodataDblClick();
    void fctkeuzeClick(int item);          // -1: a click beside the items
    void setbClick();
    void resetbClick();
    void togglebClick();
    void analoogbClick();
    void logicbClick();
    void databClick();
    void dimpctClick();
    void mdispbClick();
    void tdispbClick();
    void vpmuziekClick();
    void SpeedButton1Click();
    void cyclijstClick();
    void Moduleleegmaken1Click();          // "Opties" / "Module leegmaken"
    void Button2Click();                   // "Maak nieuwe logica functie"
    void tijdClick();
    void Button1Click();                   // wait time OK
    void BitBtn1Click();                   // wait time cancel
    void veeglijnClick();
    Q_INVOKABLE void veeglnunsafeClick();
    void KopierenClick();
    void PlakkenClick();
    void InvoegenClick();
    void WijzigmoduleClick();
    void WijzigactieadresClick();
    void AanmakennieuwadresClick();
    void NieuwvrijhulpadresClick();
    void VerwijdermoduleClick();
    void ZoekadresClick();

    // Ctrl+Del in the grid: the row is deleted after a confirmation, as the grid does.
    void deleteRowClick();

    // The record the grid's current cell stands on moved: the table follows it and the line loads.
    void gridRowChosen(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void buildMenus(QVBoxLayout* top);
    void programLine(logic::Rule rule, int cellOffset);
    bool runBlock(const std::vector<logic::Line>& lines, logic::Rule rule, int firstCell,
                  const std::vector<int>& burstSizes, bool monitorPerLine,
                  const std::function<void(int, int)>& afterLine);
    std::optional<logic::Line> current() const;
    int walkBackTo(const std::function<bool(const logic::Line&)>& isStart, int maxSteps);
    bool refuseMissing(const QString& what);
    void gotoRecNo(int recno);
    void functionSearch(QComboBox* list, const char* flag, int rubriek, int actienr, bool graphic);
    // Goes to the first line of the module chosen in the list; `following` of its lines show below it.
    void moduleSearch(QComboBox* list, int height, int following);
    void refuseSearch();
    void fillLine(const QString& functie, int fcttext, int kiescode, const QString& soort);
    bool pairFill(const QString& functieK, int fcttextK, const QString& functieK1, int fcttextK1,
                  int kiescode, const QString& soort, bool stayOnK1);
    bool isCycleOrOutputLine();
    void setEnabledAll(bool on);
    void showList(QRadioButton* rb, QComboBox* list, bool omschrijving);
    void syncGridToTable();

    QList<QPushButton*> fillButtons_;
    QList<QPushButton*> progButtons_;
    QList<QComboBox*> lists_;
    QList<QWidget*> extended_;
    bool extendedOn_ = false;
    bool syncing_ = false;
};

} // namespace vtl
