// Tmainform: the main window. It fills the state every window shares (send buffer, folders,
// version list, character table, address cache, answer slots, the bus link; see core/shared.h)
// and uses it under the same names, opens the other windows and ends the program when it closes.
#pragma once
#include "bus/link.h"
#include "core/shared.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace vtl {

// The maker's addresses: the web site and the contact mail box (help menu, start menu).
namespace maker {
inline const QString kWebsite = QStringLiteral("https://www.vantrel.example/");
inline const QString kContactMail = QStringLiteral("info@vantrel.example");
} // namespace maker

class TTable;
struct BusState;
struct TableSchema;

class Tmainform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmainform(QWidget* parent = nullptr);
    ~Tmainform() override;

    // ---- shared state (held by shared(); these names refer to it) -----------------------------
    Shared& state = shared();
    QByteArray& zendbuffer = state.zendbuffer;
    QString& projectnaam = state.projectnaam;
    QString& projectenmap = state.projectenmap;        // with a trailing separator
    QString& programmamap = state.programmamap;        // with a trailing separator
    QString& handleidingmap = state.handleidingmap;    // no trailing separator
    QString& tekeningenmap = state.tekeningenmap;
    QString& programmaversie = state.programmaversie;
    std::array<QString, 2001>& versienamen = state.versienamen;
    std::array<QString, 2001>& asciiteken = state.asciiteken;
    std::array<QString, 2001>& asciipc = state.asciipc;
    std::array<QString, 2001>& asciidisp = state.asciidisp;
    std::array<QString, 2001>& asciitc = state.asciitc;
    static constexpr int kCacheCapacity = Shared::kCacheCapacity;
    std::array<AdresRij, 2001>& adresgeheugen = state.adresgeheugen;
    int& adresgeheugenaantal = state.adresgeheugenaantal;
    QStringList& functielijst = state.functielijst;
    int& checkmodus = state.checkmodus;
    int& antwoordstap = state.antwoordstap;
    int& wachtseconde = state.wachtseconde;
    int& klavierteller = state.klavierteller;   // the code keypad's read-back: 255 nothing awaited
    int& klokteller = state.klokteller;
    uint8_t ontvangenadres = 0;
    uint8_t ontvangenfunctiegroep = 0;
    uint8_t tcpbezig = 0;
    int eersteactivering = 1;

    // ---- controls that other windows use (hidden unless said) ------------------------------
    QLineEdit *chkf1, *chkf2, *chkf3, *chkf4;
    QLineEdit *chkg1, *chkg2, *chkg3, *chkg4;
    QLineEdit *chka1, *chka2, *chka3, *chka4;
    QCheckBox* checkfuncties;
    QPushButton* startcheck;
    QPushButton* Monleeg;
    QComboBox* functie;          // visible
    QLineEdit* functieref;       // visible, "0"
    QPushButton* DBladen;
    QPushButton* DBsluiten;
    QGroupBox* GroupBox5;
    QLabel* Hinttext;
    QTimer* Timer1;              // 1000 ms: watchdog and daily rotation
    QTimer* Timer2;              // 40 ms: TCP receive gate

    // The bus links (one of them at a time), held by shared().
    std::unique_ptr<bus::SerialLink>& ComPort1 = state.ComPort1;
    std::unique_ptr<bus::TcpLink>& tcpclient = state.tcpclient;
    bus::TelegramPairer& serialPairer = state.serialPairer;
    bus::TelegramPairer& tcpPairer = state.tcpPairer;
    // Tests may put a link of their own under the send path.
    bus::Link*& testLink = state.testLink;

    // Menus and their items.
    QMenu *Bestand, *Bus, *Database, *Extra, *Help;
    QAction *NieuwProject1, *OpenItem, *SaveItem, *Reservekopiemaken1, *Configuratiescherm,
        *invullendosieropties1, *ExitItem;
    std::array<QAction*, 5> Dossier{};
    QAction *Testadaptor1, *Sendr;
    QAction *outputs1, *infrarood1, *toetspanel1, *axis1, *axisout1, *klok1, *klokdisp1, *adaptor1,
        *outlogic1, *grafischT, *knopT, *muziek, *zoekadres1, *grafdbaanmaken, *graftreeaanmaken,
        *outputs2, *mail1, *disptouch1, *qor1;
    QAction *estvenster1, *opstart1, *Verwijdereenmodule1;
    QAction *About1, *help, *Overzichtvansoftwareversies1, *Overzichtvanmoduleversies1,
        *Bezoekonzewebsite1, *Contacteerons1;
    QAction *Talen1, *grdomo1, *grafoutputs1;   // items of the hidden menu without action

    // Start menu (hidden at start; the menu bar shows it) and its three sub-panels.
    QGroupBox *GroupBox7, *GroupBox9, *GroupBox10, *GroupBox11;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label35;
    QToolButton* Image9;
    // GroupBox10 (software functions)
    QLabel *Label1, *Label8, *Label10, *Label11, *Label12, *Label13;
    // GroupBox9 (Vantrel modules)
    QLabel *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label33, *Label34, *Label36;
    // GroupBox11 (additional modules)
    QLabel *Label24, *Label25, *Label31, *Label32, *Label30, *Label27, *Label28, *Label23, *Label21,
        *Label26, *Label29, *Label20, *Label22;
    QPushButton* Button8;        // hidden: start-menu labels back to the text colour
    // "Favorieten"
    QGroupBox* GroupBox12;
    QToolButton* Image14;
    QPushButton *Button9, *Button10, *Button11, *Button12, *Button18;
    // "Sneltoetsen"
    QGroupBox* GroupBox6;
    QToolButton *Image5, *staanmaak, *Image2, *Image3, *Image4, *Image6, *Image7, *Image8;

    // The open-file dialog's settings and the file name it holds after it was shown.
    QString OpenDialogTitle = QStringLiteral("Open een project / Maak een project aan");
    const QString OpenDialogFilter = QStringLiteral("VTL Files|*.vtl|Other Files|*.ppr");
    QString OpenDialogFileName;
    QString Dbases;              // the read-only database component's name (project folder)

    // The program folder; tests put their own in place of the program file's folder.
    static void setProgramFolderOverride(const QString& folder);
    static QString programFolderPath();   // with a trailing separator

    // ---- program life cycle -------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void opstart1Click();
    void toonhint(const QString& hint);
    void FormClose();
    void ExitItemClick();
    void menuwegClick();
    void FormMouseMove();
    void Button8Click();
    void Label35Click() { ExitItemClick(); }
    void startMenuHover(QLabel* label);
    // Start-menu geometry (in the client area). The start menu stands at the menu bar's side:
    // top 0 with the bar at the top, else the window's height - its height - 30; a sub-panel
    // stands beside it, 50, 100 or 175 below its top. Each moves up (or left) as far as needed
    // to lie inside the window, also when the window is resized while it is open; the window
    // cannot be made smaller than the tallest panel.
    void placeStartMenu();
    void placeSubPanel(QGroupBox* panel);
    void Testadaptor1Click();
    void ConfiguratieschermClick();
    void Bezoekonzewebsite1Click();
    QString projectCaption() const;
    // Activation steps once the main window is first shown, also where no window manager
    // activates it.
    bool firstActivationDone() const { return firstActivationRan_; }

    // ---- send path and function names ---------------------------------------------------------
    void SendrClick();
    void MonleegClick();
    void functieChange();

    // ---- links and receive --------------------------------------------------------------------
    void ComPort1RxChar(int count);
    void tcpReadyRead();
    void vertaaldata();
    void shutdownTcp();

    // ---- answer collection and the one-second timer ---------------------------------------------
    void StartcheckClick();
    void chkf3Click();
    void chkg2Change();
    void sturing();

    // ---- projects and tables --------------------------------------------------------------------
    void NieuwProject1Click();
    void OpenItemClick();
    void NewProjectClick();
    bool CreateProject();        // false when the folder or the project file could not be made
    void SaveItemClick();
    void DossierClick(int k);      // 1..5
    void Dossier1Click() { DossierClick(1); }
    void Dossier2Click() { DossierClick(2); }
    void Dossier3Click() { DossierClick(3); }
    void Dossier4Click() { DossierClick(4); }
    void Dossier5Click() { DossierClick(5); }
    void DBladenClick();
    void DBsluitenClick();
    void tabelopenen(TTable* table);
    void tabelsluiten(TTable* table);
    QString projectFolder() const;  // projectenmap + projectnaam

    void outputs1Click();
    void qor1Click();
    void infrarood1Click();
    void toetspanel1Click();
    void axis1Click();
    void klok1Click();
    void klokdisp1Click();
    void adaptor1Click();
    void outlogic1Click();
    void disptouch1Click();
    void grafischTClick();
    void knopTClick();
    void muziekClick();
    void zoekadres1Click();
    void grafdbaanmakenClick();
    void graftreeaanmakenClick();
    void mail1Click();
    void outputs2Click();

    // ---- the installer's tools ---------------------------------------------------------------
    void Reservekopiemaken1Click();
    void invullendosieropties1Click();
    void estvenster1Click();
    void About1Click();

    // ---- help menu --------------------------------------------------------------------------
    void helpClick();
    void Overzichtvansoftwareversies1Click();
    void Overzichtvanmoduleversies1Click();
    void Contacteerons1Click();

    // The main window closes (ends the program) once the running operation has returned.
    bool closeRequested() const { return closeRequested_; }

signals:
    // The main window was closed and its closing steps have run: the program ends (main()
    // ends the event loop with exit code 0, whatever other windows are open).
    void programEndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void requestClose();
    void buildStartMenu(QWidget* central);
    void keepInside(QWidget* panel, int x, int y);
    // A per-table creator: asks, writes the empty table, opens it (or ends the program).
    void createTable(const QString& questionName, const TableSchema& schema, TTable* openAfter);
    void activateFromEvent();
    friend BusState* busStateOf(Tmainform& m);
    std::unique_ptr<BusState> busState_;  // bookkeeping of the receive paths and the timer
    bool closeRequested_ = false;
    bool closed_ = false;
    bool activating_ = false;
    bool firstShowSeen_ = false;
    bool firstActivationRan_ = false;
    bool absorbActivation_ = false;
    bool hintsInstalled_ = false;
};

} // namespace vtl
