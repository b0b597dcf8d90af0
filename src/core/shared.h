// The state every window shares: the send buffer and the send path, the folders, the version
// names, the character tables, the address cache, the answer slots and the bus link. The main
// window fills it and uses it as its own (its members of these names refer to it); the other
// windows reach it through shared(), never through the main window.
#pragma once
#include "bus/link.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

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

// How the settings window says the bus is to be reached.
struct LinkSettings {
    bool nocom = false;    // no link on this PC
    bool comOn = false;    // sending switched on
    bool rsnieuw = false;  // serial interface, new or old kind
    bool rsoud = false;
    bool tcpip = false;    // TCP bus gateway
};

struct Shared {
    Shared();
    ~Shared();
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // ---- send buffer, folders and reference lists ------------------------------------------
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

    // ---- answers awaited from the bus --------------------------------------------------------
    int checkmodus = 0;
    int antwoordstap = 0;
    int wachtseconde = 0;
    int klavierteller = 255;   // the code keypad's read-back: 255 nothing awaited
    int klokteller = 0;

    // ---- the bus link (one of them at a time) -------------------------------------------------
    std::unique_ptr<bus::SerialLink> ComPort1;
    std::unique_ptr<bus::TcpLink> tcpclient;
    bus::TelegramPairer serialPairer;
    bus::TelegramPairer tcpPairer;
    // Tests may put a link of their own under the send path.
    bus::Link* testLink = nullptr;

    // ---- controls of the main window that other windows use ------------------------------------
    QWidget* mainWindow = nullptr;
    QCheckBox* checkfuncties = nullptr;   // answers are being collected
    std::array<QLineEdit*, 4> chkf{}, chkg{}, chka{};   // the four answer slots
    QComboBox* functie = nullptr;
    QLineEdit* functieref = nullptr;

    // What the settings window says about the link; it registers this when it is created.
    std::function<LinkSettings()> linkSettings;
    // How the bus monitor empties itself when its "Autoclear" is ticked; the monitor registers it.
    std::function<void()> monitorAutoclear;

    // ---- the send path -------------------------------------------------------------------------
    // Sends zendbuffer over the chosen link; nothing when the settings say no link is used.
    // A link that is not open throws bus::LinkError.
    void SendrClick();
    // Empties the bus monitor first when its "Autoclear" is ticked.
    void MonleegClick();
    // The function number of the function named in `functie` into `functieref`.
    void functieChange();
    // Empties the answer slots and starts collecting answers.
    void StartcheckClick();

    // ---- project tables ------------------------------------------------------------------------
    QString projectFolder() const;   // projectenmap + projectnaam
    void tabelopenen(TTable* table);   // (re)opens the table in the project folder
    void tabelsluiten(TTable* table);

    // Makes a fresh shared state current (the window registry does this when it is created and
    // again when it is destroyed, so that nothing is carried from one registry to the next).
    static void reset();
};

// The current shared state.
Shared& shared();

} // namespace vtl
