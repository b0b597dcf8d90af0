// Tdisplay_mod: "Thermostaat", the thermostat displays (gi_1.201-208) and temperature sensors
// (qa_1.175-180) of the project. Left half: one display, its sensor link, deviation and five
// regimes, its tests and its save; right half: one sensor, its 24 address lines, tests and save.
// Loading and saving go by the module's version row; every save checks all its values and its
// block before the first write or telegram.
#pragma once
#include "core/pickertarget.h"
#include "core/vtlform.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vtl {

class TTable;
class UpDown;
namespace logic {
class Progress;
}

class Tdisplay_mod : public VtlForm, public PickerTarget {
    Q_OBJECT
public:
    explicit Tdisplay_mod(QWidget* parent = nullptr);
    ~Tdisplay_mod() override;

    // ---- display half ---------------------------------------------------------------------------
    QGroupBox* GroupBox1;                  // "Display module"
    QComboBox* zoekprint;
    QLineEdit *d_versie, *d_grp, *d_adr;
    QPushButton *dkr, *dver, *dprog;
    QPushButton *proginp, *progdom, *progdom2;         // hidden
    QLabel *ladendispinp, *ladendispdom, *ladendispdom2;   // hidden
    QTabWidget* dispparam;                 // "Sturing", "Link", "R1".."R5"
    QFrame* Panel3;
    QProgressBar* bezig;
    // "Sturing"
    QPushButton *d_instelling, *Half_hoger, *Een_hoger, *Half_lager, *Een_lager, *d_zend, *d_thermostaat,
        *d_setstart;
    QLineEdit* d_startw;
    UpDown* d_startwUpDown;
    std::array<QPushButton*, 6> str{};     // str1..str5 (index 1..5)
    // "Link"
    QComboBox* zoeklink;
    QLineEdit *linkgrp, *linkadr;
    QComboBox* afw;
    // "R1".."R5" (index N = 1..5)
    std::array<QLabel*, 6> reg{}, rlink{}, dec{}, setp{}, aan{}, uit{}, sch{}, info1{}, info2{};
    std::array<QLineEdit*, 6> rt{}, rs{}, rg{}, ra{}, rdec{}, rsetp{}, raan{}, ruit{}, rsch{}, rinfo{}, rinfo2{};
    std::array<UpDown*, 6> rsUpDown{};
    std::array<QCheckBox*, 6> rverw{}, rkoel{}, r2d{}, r4d{};
    std::array<QComboBox*, 6> rl{};
    std::array<QPushButton*, 6> activeer{};   // avtiveer1, activeer2..activeer5

    // ---- sensor half ----------------------------------------------------------------------------
    QGroupBox* GroupBox2;                  // "Thermostaat sensor"
    QComboBox* zoekthermo;
    QLineEdit *s_versie, *s_grp, *s_adr;
    QPushButton *skr, *stat, *streef, *sver, *bewaren;
    QLineEdit* streef_start;
    UpDown* streef_startUpDown;
    QPushButton *progsensinp1, *progsensinp, *progsensdom;       // hidden
    QLabel *ladensensinp1, *ladensensinp, *ladensensdom, *geendatabase, *ganaaroutputs;   // hidden
    QTabWidget* verwarmentabs;
    QFrame *Panel4, *Panel5, *Panel6;
    // Address lines: [page 0..3 = va, vu, ka, ku][line 1..6].
    std::array<std::array<QLineEdit*, 7>, 4> lgrp{}, ladr{}, ltxt{};
    std::array<std::array<QComboBox*, 7>, 4> lfct{};
    std::array<std::array<QCheckBox*, 7>, 4> lact{};
    QTabWidget* tempparam;
    QComboBox *v_herh, *k_herh;
    QLineEdit *v_delta, *k_delta, *v_nulp, *k_nulp;
    QLabel* vNulpuntLabel;

    // ---- menus ------------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QMenu *OLpties, *Help1;
    QAction *Wijzigdisp, *Wijzigsens, *Afsluiten1, *help2, *Expertmodeaan;
    QMenu* PopupMenu1;
    QAction *Wijzigdisplay1, *Wijzigsensor1, *Aanmakennieuwadres1, *Nieuwvrijhulpadresaanmaken1;
    QMenu* PopupMenu2;
    QAction *stur, *Link1, *r1, *r2, *r3, *r4, *r5, *Kopie, *plak, *basis;

    // The module "Ga naar outputs" looks up: the selected display, or the sensor last loaded.
    QString dispadres, dispgroep, dispnaam;

    // ---- window ---------------------------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    void zoekprintChange();
    void zoeklinkChange();
    void zoekthermoChange();
    void s_versieChange();
    void dprogClick();
    void bewarenClick();
    void ExpertmodeaanClick();
    bool expertMode() const;
    void rverwClick(int n);                 // r1verwClick .. r5verwClick
    void rkoelClick(int n);                 // r1koelClick .. r5koelClick
    void lineDblClick(int page, int line);  // vat1DblClick .. kut6DblClick
    void lineActClick(int page, int line);  // va1actClick .. ku6actClick
    void pageClick(int page);               // sturClick, Link1Click, r1Click .. r5Click
    void Afsluiten1Click();
    void help2Click();
    void Aanmakennieuwadres1Click();
    void Nieuwvrijhulpadresaanmaken1Click();

    // ---- tests ------------------------------------------------------------------------------------
    void displayCommand(int code);          // d_instelling .. str5, dver, dkr
    void d_setstartClick();
    void skrClick();
    void sverClick();
    void statClick();
    void streefClick();

    // ---- loaders and saves ------------------------------------------------------------------------
    void ladendispinpClick();
    void proginpClick();
    void ladendispdomClick();
    void progdomClick();
    void ladendispdom2Click();              // display format of gi_1.206-208
    void progdom2Click();
    void ladensensinpClick();
    void ladensensdomClick();
    void progsensinpClick();
    void progsensdomClick();
    void ladensensinp1Click();              // two-line sensors qa_1.175-176
    void progsensinp1Click();
    void WijzigdispClick();
    void WijzigsensClick();

    // ---- format tools of the regime pages ------------------------------------------------------
    // The regime on display (1..5), 0 on "Sturing" and "Link".
    int currentRegime() const;
    void KopieClick();
    void plakClick();
    void basisClick();                      // base values of the regime page on display
    void r2dClick(int n);                   // r12dClick .. r52dClick
    void r4dClick(int n);                   // r14dClick .. r54dClick
    void rlChange(int n);                   // rl1Change .. rl5Change
    QString kopiedec, kopiesetp, kopieaan, kopieuit, kopiesch, kopieinfo, kopieinfo2;
    QString kopiegroep, kopieadres, kopielink;
    int kopie4d = 0, kopie2d = 0;

    // ---- "Geen database", "Ga naar outputs", regime text ----------------------------------------
    void geendatabaseClick();
    void ganaaroutputsClick();
    void rtDblClick(int n);                 // rt1DblClick .. rt5DblClick

    // Version row checks.
    bool versionIn(const QString& versie, int from, int to) const;

    // ---- PickerTarget: the named controls; what the window shows is the selected sensor. ---------
    QWidget* window() const override { return const_cast<Tdisplay_mod*>(this); }
    bool hasControl(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;
    QString text(const QString& name) const override;
    void setChecked(const QString& name, bool on) override;
    QVariant value(const QString& name) const override;
    QString shows() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void buildDisplayHalf(QWidget* host);
    void buildSensorHalf(QWidget* host);
    void buildMenus();
    void prepareProgress();
    bool sendChecked(const QList<QByteArray>& telegrams);
    std::optional<std::pair<int, int>> displayTarget();
    std::optional<std::pair<int, int>> sensorTarget();
    // First record of `table` whose Naammodule equals naam; 0 when none.
    static int firstByName(TTable* table, const QString& naam);
    void setFormatEnabled(bool on);
    void setFormatVisible(bool on);
    void showInfo2(int n);
    // Checked values of the display saves: the deviation and regime n's set point in half degrees.
    std::optional<int> deviationHalf(QString* why) const;
    std::optional<int> setpointHalf(int n, QString* why) const;
    // The deviation line (cell 3) of an outlogic.dbf display, on the current record in edit.
    void writeDeviationLine(TTable* t, int half) const;
    bool checkSensorLines(QString* why);
    enum class Variant { A, B };
    void loadSensor(Variant v);
    void saveSensor(Variant v);

    QWidget* kindMarks_ = nullptr;   // holds Panel3..Panel6; never shown
    std::unique_ptr<NamedControlsTarget> named_;
    std::unique_ptr<logic::Progress> progress_;
    // The display or sensor whose lines were found by the last selection (name; empty = none).
    QString dispLoaded_, sensLoaded_;
    bool loading_ = false;
};

} // namespace vtl
