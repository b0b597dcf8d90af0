// Tklok_dom: "Klokinstellingen voor touchscreen", the timed actions (klok.dbf) that the clock of a
// touch screen or of a relay module with the clock option runs, written into that module as
// memory words, with the texts of a touch screen's actions; and the module's own clock: set from
// the PC or from typed values, started and read back value by value through the main window's
// answer collection.
//
// The window works on the clock owner of the current klok.dbf line. Its kind (relay module or
// touch screen) follows the owner's outputs.dbf row. An action is looked for among the owner's
// own lines only; every value is checked before the first table write or telegram, and a run is
// built whole before it is sent.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "touch/clock_actions.h"

#include <QDateTime>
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
class QTableView;
class QTimer;

namespace vtl {

class UpDown;

class TableModel;

class Tklok_dom : public VtlForm {
    Q_OBJECT
public:
    explicit Tklok_dom(QWidget* parent = nullptr);
    ~Tklok_dom() override;
    TTable* Table1;  // "klok.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // ---- the owner -------------------------------------------------------------------------------
    QComboBox* zoekklok;
    QLabel* Label11;          // "<-  Selecteer een klok"
    QLineEdit* zoekversie;    // the owner's version
    QLineEdit* versiet;       // hidden: "0" relay-module clock, "1" touch screen
    QLineEdit* rekennaam;     // hidden: the text being coded

    // ---- database view ---------------------------------------------------------------------------
    QGroupBox* GroupBox6;
    QPushButton* wislijn;
    QGroupBox* GroupBox7;     // "Test"
    QPushButton *vptoggle, *vpset, *vpreset;
    QListWidget *fctkeuze, *weekdagkeuze;

    // ---- action view -----------------------------------------------------------------------------
    QGroupBox* GroupBox2;
    QLabel* Label10;          // "KLOKACTIES"
    QGroupBox *GroupBox3, *GroupBox4, *GroupBox5;   // "Tijdstip", "Actie", "Test"
    QComboBox *weekdkeuze, *uur2, *min2, *sec2, *dag2, *maand2;
    QLineEdit* zoekactie;
    UpDown* UpDown1;          // arrows on zoekactie, 1 to the owner's number of actions
    QLineEdit *gr2, *ad2, *uitgang2;
    QComboBox* fct2;
    QCheckBox* aan;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QPushButton *bewaren, *bewaren2, *wisactie;
    QCheckBox* doorsturen;

    // ---- programming -----------------------------------------------------------------------------
    QGroupBox* progbox;
    QPushButton *prog_actie, *prog_mod, *progactietc2, *progmodtc2, *pr_text, *pm_text, *progactietc, *progmodtc;
    QGroupBox* GroupBox8;     // "Test de module"
    QPushButton *Versie, *koudereset;

    // ---- module clock ----------------------------------------------------------------------------
    QGroupBox* GroupBox1;     // classic "Klokinstellingen"
    QLineEdit *sec1, *min1, *uur1, *dag1, *datum1, *maand1, *jaar1;
    QPushButton *Zet_klok, *Prog_klok, *vraagsec, *tijd_en_datum;
    QGroupBox* Klokinst;      // end-user "Klokinstellingen"
    QLabel *uur3, *min3, *Sec3, *dag3, *datum3, *maand3;
    QPushButton *tijdnaarmodule, *Button1;

    // ---- menus -----------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Wijzigmodule1, *Aanmakennieuwadres1, *Verwijdermodule1, *Zoekadres1;
    QAction *Databaseweergave1, *Actieweergave1, *klassiekeklokinstelling1, *Enduserklokinstelling1;
    QAction *Help2, *expertmode;
    QMenu* PopupMenu1;
    QAction *Wijzigprint1, *Nieuwadresaanmaken1, *Nieuwhulpadresaanmaken1, *Verwijdermodule2, *Zoekadres2;

    // ---- handlers (clock actions) ----------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    void zoekklokChange();
    void zoekklokClick();
    void zoekversieClick();
    void zoekversieChange();
    void DBGrid1CellClick() { zoekversieClick(); }
    void DBGrid1KeyUp() { zoekversieClick(); }
    void DBGrid1DblClick();
    void fctkeuzeClick();
    void weekdagkeuzeClick();
    void zoekactieChange();
    void bewarenClick();
    void wisactieClick();
    void uitgang2DblClick();
    void wislijnClick();
    void veeglnunsafeClick();
    void SpeedButton1Click();   // toggle
    void SpeedButton2Click();   // set
    void SpeedButton3Click();   // reset
    void Actieweergave1Click();
    void Databaseweergave1Click();
    void prog_actieClick();
    void prog_modClick();
    void progactietc2Click();
    void progmodtc2Click();
    void progactietcClick();
    void progmodtcClick();
    void pr_textClick();
    void bewaren2Click() { pr_textClick(); }
    void pm_textClick();
    void versieClick();
    void koudeResetClick();
    void wijzigenClick();
    void aanmakenClick();
    void Nieuwhulpadresaanmaken1Click();
    void wissenClick();
    void Zoekadres2Click();
    void Help2Click();
    void expertmodeClick();
    void Afsluiten1Click() { Close(); }
    int fctcontrolClick();

    // ---- handlers (module clock) -----------------------------------------------------------------
    void tijd_en_datumClick();
    static int cal_bcdClick(int v) { return touchklok::bcd(v); }
    void Prog_klokClick();
    void Zet_klokClick();
    void tijdnaarmoduleClick();
    void vraagsecClick();       // starts the read-back
    void vraagminClick();
    void vraaguurClick();
    void vraagdagClick();
    void vraagdatumClick();
    void vraagmaandClick();
    void klassiekeklokinstelling1Click();
    void Enduserklokinstelling1Click();

    // ---- the read-back, for the receive decoder and the main window's answer step -----------------
    // A value of the read-back is awaited and a Techniek telegram of this group can be it.
    bool leesklokVerwacht(int groep) const;
    // The month came in: the read-back ends.
    void leesklokKlaar();
    // Stops the read-back with a message when its question is unanswered for 3 s.
    void leesklokTijdControle();
    bool leesklokBezig() const { return readBack_.running; }

    // The encoding "Bewaar actie" and "Register" use: by `versiet`.
    std::optional<touchklok::Encoding> encoding() const;
    // The current line's owner lines, from its action 1 on (record numbers in table order).
    QList<int> ownerLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildActionView(QWidget* parent);
    void buildClockBoxes(QWidget* parent);
    void post();
    void reloadGrid();
    bool ownerOf(touchklok::Owner* o, bool quiet = false) const;
    bool kindKnown() const;
    std::optional<touchklok::Action> actionAt(int recno, QString* error) const;
    int findAction(int n) const;   // record of action n among the owner's lines; 0 when none
    std::optional<int> actionNumber(QString* error) const;
    void loadAction(int recno);
    bool programLine(touchklok::Encoding e);
    bool programModule(touchklok::Encoding e);
    bool buildText(const touchklok::Owner& o, int recno, const chars::CharTable& tc, QByteArray* out);
    bool sendBytes(const QByteArray& bytes, bool clearMonitor, int perUnit = 3);
    void testTarget(int function);
    void setKind(const QString& kind);
    void updateActionRange();
    void ask(int k);
    void stopReadBack(const QString& message);

    QString kindOwner_;                // the owner whose outputs.dbf row gave the kind
    bool expert_ = false;

    struct ReadBack {
        bool running = false;
        int step = 0;                  // 1..6: the value asked
        touchklok::Owner owner;
        QDateTime deadline;
    } readBack_;
    QTimer* readBackTimer_ = nullptr;
};

} // namespace vtl
