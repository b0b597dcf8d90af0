// The Nuvo and Art Sound gateway modules: one bus address per zone in one group, a block of 126
// outlogic.dbf words whose lines 3.. hold the channel conversion table of older displays. The two
// windows are one class driven by the table of their differences (GatewayKind).
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vtl {

namespace audio {

struct GatewayKind {
    const char* caption;          // window caption
    int zones;                    // 20 / 8
    const char* prefix;           // "OXL_" / "UFR_": versions listed
    const char* zoneVersion;      // "OXL" / "UFR"
    const char* naamkontak;       // Naamkontak of every row
    const char* actienaam;        // actienaam of the 126 lines
    int spinMax;                  // channel spin range 1..spinMax
    int factory;                  // factory address
    const char* help;             // manual page
    const char* kindGateway;      // re-address kind of the gateway row
    const char* kindZone;         // ... of the other zones
    const char* selectorBox;      // GroupBox4 caption
    const char* selectorText;     // zoekprint start text
    const char* zoneselStart;     // zonesel start text
    bool conversionVisible;       // GroupBox1 visible from the start
    const char* brand;            // in messages: "Nuvo" / "Art Sound"
};

const GatewayKind& nuvoKind();
const GatewayKind& artSoundKind();

struct GatewayRequest {
    int groep = 0;
    int adres = 0;
    QString versie;
    QString picture;
};

// The rows of a new gateway in outputs.dbf (gateway row, then the zone rows) and its 126 lines in
// outlogic.dbf, as creation appends them. `names` holds the zone texts 1..zones.
QList<FieldValues> gatewayRows(const GatewayKind& k, const GatewayRequest& r, const QStringList& names);
QList<FieldValues> gatewayLines(const GatewayKind& k, const GatewayRequest& r, const QString& naam);

// The telegrams of a test: the command as Misc in group 0, then the Select to zone z (1-based).
QList<QByteArray> gatewayTest(int command, int adres, int groep, int zone);

} // namespace audio

class TAudioGateway : public VtlForm {
    Q_OBJECT
public:
    TAudioGateway(const audio::GatewayKind& kind, QWidget* parent = nullptr);
    const audio::GatewayKind& kind() const { return kind_; }

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
    QComboBox* zoekprint;
    QLineEdit *tc_grp, *tc_adr, *tc_versie;
    QList<QLineEdit*> zoneEdits;     // Edit1..EditN
    QList<QPushButton*> zoneButtons; // Button1..ButtonN
    QList<QLineEdit*> zoneGroups;    // z1g..zNg
    QList<QLineEdit*> zoneAddresses; // z1a..zNa
    QSpinBox *kan1, *kan2, *kan3, *kan4;
    QComboBox *zonesel, *ComboBox1, *ComboBox2;
    QPushButton *progvertr, *Test, *versie, *kreset, *Progalles, *aanmaak, *laadadressen, *laadgegevens, *wijzigzone;
    QProgressBar* bezig;
    QWidget* Panel1;
    QLabel* Image1;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help2, *Fabrieksprogrammatie1;
    QMenu* PopupMenu1;
    QAction *Wijzigmodule1, *Nieuwadresaanmaken1, *Nieuwvrijhulpadresaanmaken1, *Wissendrukknopprint1;

    QString zonenaam, zoneadres, zonegroep, zoneversie;

    // The creation window's request for a new gateway: the window keeps it until "Aanmaken".
    void creationRequest(const audio::GatewayRequest& r, const QString& naam);
    bool creating() const { return creating_; }

    void FormActivate() override;
    void aanmaakClick();
    Q_INVOKABLE void laadadressenClick();
    Q_INVOKABLE void zoekprintChange();
    void laadgegevensClick();
    void zoneselChange();
    void progvertrClick();
    void ComboBox1Change();
    void ComboBox2Change();
    void TestClick();
    void versieClick();
    void kresetClick();
    void ProgallesClick();
    void zoneButtonClick(int zone);   // Button<zone>Click, zone 1..N
    void wijzigzoneClick();
    void Image1Click() { Help2Click(); }
    void Afsluiten1Click() { Close(); }
    void Help2Click();
    void Fabrieksprogrammatie1Click();
    void Wijzigmodule1Click();
    void Nieuwadresaanmaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void Wissendrukknopprint1Click();
    // The re-address dialog came back: for the gateway row (`gateway`) with its new name,
    // address and group; for another zone the gateway named in the selector is reloaded.
    void readdressReturn(bool gateway, const QString& naam, const QString& adres, const QString& groep);

    static QString notFoundMessage();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    bool gatewayTarget(int* groep, int* adres, bool quiet = false);
    // The gateway's first outlogic.dbf line, checked as Nuvo/Art Sound block; 0 when missing.
    int gatewayBlock(int groep, int adres);
    void endCreation();
    const audio::GatewayKind& kind_;
    bool creating_ = false;
    audio::GatewayRequest request_;
    bool selecting_ = false;
};

} // namespace vtl
