// Tmainform: the main window. It holds the state every window shares (send buffer, folders,
// version list, character table, address cache, answer slots, the bus link), opens the other
// windows and ends the program when it closes.
#pragma once
#include "bus/link.h"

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

namespace vtl {

class TTable;

// One row of the address cache.
struct AdresRij {
    QString naammodule;
    int groep = 0;
    int adres = 0;
    QString versie;
    int inp = 0, and_ = 0, or_ = 0, cyclus = 0, klok = 0;
    std::array<QString, 10> rubriek;
};

class Tmainform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmainform(QWidget* parent = nullptr);
    ~Tmainform() override;

    // ---- shared state ---------------------------------------------------------------------
    QByteArray zendbuffer;
    QString projectnaam;
    QString projectenmap;        // with a trailing separator
    QString programmamap;        // with a trailing separator
    QString handleidingmap;      // no trailing separator
    QString tekeningenmap;
    QString programmaversie;
    std::array<QString, 2001> versienamen;
    std::array<QString, 2001> asciiteken, asciipc, asciidisp, asciitc;
    static constexpr int kCacheCapacity = 2000;
    std::array<AdresRij, 2001> adresgeheugen;
    int adresgeheugenaantal = 0;
    QStringList functielijst;
    int checkmodus = 0;
    int antwoordstap = 0;
    int wachtseconde = 0;
    int klavierteller = 0;
    int klokteller = 0;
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

    // The bus links (one of them at a time).
    std::unique_ptr<bus::SerialLink> ComPort1;
    std::unique_ptr<bus::TcpLink> tcpclient;
    bus::TelegramPairer serialPairer;
    bus::TelegramPairer tcpPairer;
    // Tests may put a link of their own under the send path.
    bus::Link* testLink = nullptr;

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

    // ---- program life cycle -------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void opstart1Click();
    void toonhint(const QString& hint);
    void FormClose();
    void ExitItemClick();
    void menuwegClick();
    QString projectCaption() const;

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
    void CreateProject();
    void SaveItemClick();
    void DossierClick(int k);      // 1..5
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

    // ---- help menu --------------------------------------------------------------------------
    void helpClick();
    void Overzichtvansoftwareversies1Click();
    void Overzichtvanmoduleversies1Click();
    void Contacteerons1Click();

    // The main window closes (ends the program) once the running operation has returned.
    bool closeRequested() const { return closeRequested_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void requestClose();
    bool closeRequested_ = false;
    bool closed_ = false;
};

} // namespace vtl
