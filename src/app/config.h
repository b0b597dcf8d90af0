// TConfig: the settings window. Its controls are the live settings that the send path, the
// receive paths and the daily rotation read at every telegram or tick.
#pragma once
#include "core/vtlform.h"

#include <QList>

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vtl {

class TConfig : public VtlForm {
    Q_OBJECT
public:
    explicit TConfig(QWidget* parent = nullptr);

    // "Communicatie"
    QCheckBox* Com_on;
    QComboBox* cb;               // editable: serial port names are free text
    QRadioButton *rsoud, *rsnieuw, *nocom, *tcpip;
    QGroupBox* tcpinst;
    QLineEdit *tcphost, *tcpport;
    // "Algemene instellingen"
    QCheckBox *Supervision, *PCTouchsc;
    // "Busmonitor"
    QCheckBox* monitor_on;
    QLineEdit *monhour, *monmin;
    // "Programma mappen"
    QLineEdit *programdir, *Filesdir, *projectdir, *manualdir, *projpics;
    // hidden
    QLineEdit *convert, *tips, *versnr;
    QPushButton *ComprtVT, *comprtold, *configstart, *bewaren;
    QLabel* meer;

    std::array<QString, 6> recentmap;      // 1..5
    std::array<QString, 6> recentproject;  // 1..5

    void configstartClick();     // load
    void bewarenClick();         // confirm; throws when the link cannot be set up
    void FormClose() override;   // locks
    void FormActivate() override;  // lists the serial ports, then loads

    void rsnieuwClick();
    void rsoudClick();
    void tcpipClick();
    void nocomClick();
    void SupervisionClick();
    void PCTouchscClick();
    void monitor_onClick();
    void meerClick();
    void zoekimageClick();
    void versieClick();
    void asciiClick();
    void help1Click();

    // Link set-up (throw bus::LinkError / a Dutch error on failure).
    void ComprtVTClick();        // 9-pin interface
    void comprtoldClick();       // 25-pin interface or LAN
    void tcpSetup();             // TCP to the gateway
    void tcpRelease();           // stops reading and disconnects when connected

    // A project is open: its name and folder are known and the folder exists. Without one the
    // project's settings (ProjSett.ini, the pictures folder) are neither read nor written.
    bool projectOpen() const;
    QLabel* geenProject_ = nullptr;   // says so in the window

    // Why the number fields cannot be stored (a field outside its range, or empty where its value
    // is used), or empty when they can.
    QString numberRefusal() const;

private:
    void listPorts();            // the serial ports present now, into cb
    void setRadio(QRadioButton* button, bool on);
    void applyLocks();
    QButtonGroup* linkGroup_ = nullptr;
    QGroupBox *comm_ = nullptr, *locks_ = nullptr, *monitorBox_ = nullptr, *folders_ = nullptr;
    QWidget* tijdstip_ = nullptr;
    QList<QAction*> databaseActions_;   // the "Databases" menu, locked with the settings
    QString storedBadPort_;              // a port in vtl.ini that is no port number (not shown)
};

} // namespace vtl
