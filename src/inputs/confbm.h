// Tconfbm ("Bewegingsmelder"): the screen of the older motion detectors. Eleven of the detector's
// push-button lines (the start line, five lines at the start and five at the stop of the timer)
// and the timer time, stored in inputs.dbf and the detector's Outputs.DBF row and programmed by
// "Programmeren" (the second push-button method, then the parameters with the time).
#pragma once
#include "core/vtlform.h"
#include "inputs/confbm_lines.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vtl {

class Tconfbm : public VtlForm {
    Q_OBJECT
public:
    explicit Tconfbm(QWidget* parent = nullptr);

    // ---- detector ---------------------------------------------------------------------------
    QLabel *groep, *adres, *naammodule;
    QLineEdit* versie;
    QComboBox* zoekprint;
    // ---- lines --------------------------------------------------------------------------------
    QLineEdit *nmstart, *grstart, *adstart;
    QCheckBox* stact;
    std::array<QLineEdit*, 5> nmst{}, grst{}, adst{}, nmsp{}, grsp{}, adsp{};
    std::array<QComboBox*, 5> fcst{}, fcsp{};
    std::array<QCheckBox*, 5> stAct{}, spAct{};   // st1act..st5act, sp1act..sp5act
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
    // ---- time and commands ----------------------------------------------------------------------
    QLineEdit* tijd;
    QPushButton *progr, *coldreset, *vversie, *start, *stop;
    QGroupBox* Voorprog;
    QToolButton *vptoggle, *vpset, *vpreset, *vptimer, *vpdimpercent;
    QProgressBar* bezig;
    QPushButton *laadadressen, *laadgegevens, *zoektijd, *zendtijd, *functieomrek;   // hidden
    // ---- menus ----------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QMenu *Help1, *Bestand1;
    QAction* Afsluiten1;
    QMenu* PopupMenu1;
    QAction *Wijzigprintnummer1, *Aanmakennieuwadres1, *Nieuwvrijhulpadresaanmaken1, *Wismodule1, *Zoekadres1;

    // ---- state ----------------------------------------------------------------------------------
    int huidigelijn = 0;         // 1 start line, 2..6 st1..st5, 7..11 sp1..sp5; 0 none
    QString functietekst;
    int functiecode = 0;

    // ---- handlers -------------------------------------------------------------------------------
    void FormCreate();
    void FormActivate() override;
    void laadadressenClick();
    Q_INVOKABLE void zoekprintChange();
    void laadgegevensClick();
    void zoektijdClick();
    void zendtijdClick();
    void functieomrekClick();
    void progrClick();
    void vversieClick();
    void coldresetClick();
    void startClick();
    void stopClick();

    // Clicks on the lines (huidigelijn); line n as huidigelijn counts it.
    void lineClick(int n);
    void nmstartClick() { lineClick(1); }
    void grstartClick() { lineClick(1); }
    void adstartClick() { lineClick(1); }
    void nmstDblClick(int k);    // k 1..5
    void nmspDblClick(int k);
    void nmstartDblClick();
    void actClick(int n);        // the line's check box changed (n as huidigelijn)
    void stactClick() { actClick(1); }
    void fcst5Change();
    void fcsp5Change();

    void vpresetClick();
    void vpsetClick();
    void vptoggleClick();
    void vptimerClick();
    void vpdimpercentClick();
    void FormMouseMove();

    void Wijzigprintnummer1Click();
    void Aanmakennieuwadres1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void Wismodule1Click();
    void Zoekadres1Click();
    void Afsluiten1Click() { Close(); }

    // One step of the progress bar (the push-button window's line programming steps it).
    void stepBezig();

    // The screen's lines as they stand (index as bm::ScreenLines).
    bm::ScreenLines screenLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void build();
    void setHuidigelijn(int n);
    // The edits of line n (huidigelijn numbering): name, group, address, function (nullptr for
    // the start line), check box.
    struct LineControls {
        QLineEdit *naam = nullptr, *groep = nullptr, *adres = nullptr;
        QComboBox* functie = nullptr;
        QCheckBox* actief = nullptr;
    };
    LineControls line(int n) const;
    void preset(const QString& functie);
    void pairPreset(int stFirst, int spFirst, const QString& soort);
    void fifthLineCheck(QComboBox* box, const QString& warning);
    bool moduleTarget(int* a, int* g);
    void sendCommand(int code);
    void testStart(int function);
    void clearScreen();

    bool loading_ = false;
    QString loadedKey_;   // the detector whose lines the screen shows
};

} // namespace vtl
