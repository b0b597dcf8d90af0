// Tproout: the address database window over outputs.dbf (through Tconf_lamp.Table1).
#pragma once
#include "core/vtlform.h"

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace vtl {

class TTable;

class Tproout : public VtlForm {
    Q_OBJECT
public:
    explicit Tproout(QWidget* parent = nullptr);

    // ---- controls -------------------------------------------------------------------------------
    QTableView* DBGrid1;
    QMenuBar* MainMenu1;
    QMenu* PopupMenu1;
    QLabel* Label1;                 // record number of the loaded record

    QGroupBox* Testknoppen;         // "Testknoppen (voor de records)"
    QPushButton *versie, *cold_reset;
    QToolButton *toggleknop, *setknop, *resetknop, *statusknop, *analoogknop, *tijdknop;

    QGroupBox* Programmeren;        // "Programmeren"
    QPushButton *prog_param15, *init, *initial;
    QLineEdit* progvlag;            // "176"

    QGroupBox* param_domo;          // "Parameters"
    std::array<QCheckBox*, 17> parameter{};   // 1..16
    QCheckBox *parameter1, *parameter2, *parameter3, *parameter4, *parameter5, *parameter6, *parameter7,
        *parameter8, *parameter9, *parameter10, *parameter11, *parameter12, *parameter13, *parameter14,
        *parameter15, *parameter16;
    QPushButton* coment;

    QGroupBox* Registers;           // "Registers"
    QToolButton *create, *reprog, *nieuw, *statuslijst, *sorteren, *opstart1;
    QLabel *createLabel, *reprogLabel, *nieuwLabel, *statuslijstLabel, *sorterenLabel;
    QToolButton* Image2;            // help

    // Hidden entry points used by code, and the status list's hidden edits.
    QPushButton *helplijnladen, *retour, *resetlijn, *statuslijst2, *status2;
    QLineEdit *statuslijstadres, *statuslijstgroep;

    // Main menu.
    QMenu *Bestand, *Opties, *Conversie, *Functietoetsen, *Help;
    QAction *Afsluiten1, *Wijzigadres1, *Verwijdereenmodule1, *Wisdemodule1;
    QAction *DatabaseSorteren1, *Viroruzudaaanvullen1, *HulpadressenTouchscreenaanvullen1,
        *Hulpadressentouchscreenwissen1, *Hulpadressendimmeraanmaken1;
    QAction *Vorigelijn1, *Volgendelijn1, *versie1, *pp1, *toggle1, *s1, *reset1;
    QAction *Help1, *Expertmodeaan1;
    // Pop-up menu.
    QAction *Wijzignaam1, *Nieuwadresaanmaken1, *Nieuwvrijhulpadresaanmaken1, *Verwijdereenmoduleadres1,
        *Zoekadres1;

    // Ticked while the group sort runs from this window (hidden).
    QCheckBox* houdvenster;

    int terugrecord = 0;

    // ---- records --------------------------------------------------------------------------------
    void resetlijnClick();        // every box and button of a record in its neutral state
    void helplijnladenClick();    // loads the current record into the window
    void retourClick();           // back to terugrecord, load it, grid visible
    void opstart1Click();         // reloads the address cache, deleting blank rows
    // Reloads the address cache from outputs.dbf as it stands, without moving the table or
    // deleting rows: run by every window that has just added, moved or renamed rows in it, so
    // that the bus monitor names them at once.
    void adresgeheugenBijwerken();
    void FormActivate() override;
    void FormClose() override;
    void DBGrid1Click();          // a click or a key release in the grid: load the record
    void DBGrid1DblClick();       // selects the module in its own window
    void VorigelijnClick();       // F4
    void VolgendelijnClick();     // F5
    void ExpertmodeaanClick();    // F12

    // ---- box change rules -----------------------------------------------------------------------
    void parameterClick(int k);   // k = 1..16
    void parameter1Click() { parameterClick(1); }
    void parameter2Click() { parameterClick(2); }
    void parameter3Click() { parameterClick(3); }
    void parameter4Click() { parameterClick(4); }
    void parameter5Click() { parameterClick(5); }
    void parameter6Click() { parameterClick(6); }
    void parameter7Click() { parameterClick(7); }
    void parameter8Click() { parameterClick(8); }
    void parameter9Click() { parameterClick(9); }
    void parameter10Click() { parameterClick(10); }
    void parameter11Click() { parameterClick(11); }
    void parameter12Click() { parameterClick(12); }
    void parameter13Click() { parameterClick(13); }
    void parameter14Click() { parameterClick(14); }
    void parameter15Click() { parameterClick(15); }
    void parameter16Click() { parameterClick(16); }

    // ---- tests and programming ------------------------------------------------------------------
    void toggleknopClick();
    void SetknopClick();
    void ResetknopClick();
    void statusknopClick();
    void analoogknopClick();
    void tijdknopClick();
    void versieClick();
    void cold_resetClick();
    // Writes the sixteen boxes into the module of the current record. Other windows use it: they
    // position Tconf_lamp.Table1, load the record (helplijnladenClick), set the boxes, call this.
    void prog_param15Click();
    // prog_param15Click without sending: the record stores the boxes and the parameter
    // telegrams are returned (nullopt, with the warning shown, when the record cannot be sent).
    std::optional<QByteArray> parameterTelegrams();
    void initClick();
    void initialClick();
    void comentClick();
    void toggle1Click() { toggleknopClick(); }
    void sClick() { SetknopClick(); }
    void resetClick() { ResetknopClick(); }
    void versie1Click() { versieClick(); }
    void pp1Click() { prog_param15Click(); }

    // ---- installation status list ---------------------------------------------------------------
    void statuslijstClick();      // starts at the first record
    void statuslijst2Click();     // the next step
    void status2Click();          // Status telegram to the current record
    // The receive side asks these while the list runs (shared().checkmodus 8).
    // True when no list of this window waits, or when group/address are the asked module's.
    bool statuslijstVerwacht(int group, int address) const;
    // The answer of the asked module: res1 of its own record (the list stays bound to it).
    void statuslijstAntwoord(int value);
    // The installer cancelled the list after the time-out: the pending answer is stored.
    void statuslijstGestopt();
    int statuslijstRecord() const { return statusRecNo_; }

    // ---- entry points into other windows --------------------------------------------------------
    void createClick();           // "Nieuw": module creation, modal
    void Nieuwadresaanmaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void reprogClick();           // "Wijzigen": re-address request
    void NieuwClick();            // "Zoek": address picker, code 72
    void sorterenClick();         // "Sorteren": group sort (dbClick)
    void dbClick();               // "Database Sorteren": shows the group sort window
    void Verwijdereenmodule1Click();
    void Wisdemodule1Click();
    void legelogicaClick();       // the free-place wizard, not modal
    void Zoekadres1Click();
    void HelptitleClick();        // the menu title "Help"
    void Help1Click();            // F1 and the help image

    // Layout reactions to the mouse.
    void param_domoMouseEnter();
    void normalLayout();
    void TestknoppenMouseEnter();

    // ---- default lines of new modules (proout_aanmaak.cpp) --------------------------------------
    // The creators work on the current row of outputs.dbf and write nothing when its version is
    // not theirs; each returns false only when a table could not be written (nothing of that
    // set is left then).
    QLineEdit* afbeelding = nullptr;   // hidden: picture name (rubriek8) of the loaded record
    QMenu* Aanmaak = nullptr;          // hidden menu of the creators
    bool Aanmakendomologica1Click();
    bool Aanmakenanalooglogica1Click();
    bool AanmakenHAZ1Click();
    bool AanmakenFEV1Click();
    bool AanmakenGUX1Click();
    bool AanmakenQYD1Click();
    bool AanmakenJOQ1Click();
    bool AanmakenHol5T1Click();
    bool AanmakenNuvo1Click();
    bool aanmakentsensor1Click();
    bool aanmakenlichtsensor1Click();
    bool tsensunsafeClick();
    bool analoogunsafeClick();
    bool dlogicaanvullenClick();
    bool aanmakentempdisplay1Click();
    bool aanmakentempdisplay2Click();
    bool aanmakenmuziekdisplay1Click();
    bool aanmakentscreen1Click();
    bool displayunsafeClick();
    bool tscreenunsafeClick();
    bool Hulpadressendimmeraanmaken1Click();
    bool HulpadressenTouchscreenaanvullen1Click();
    bool hulpadressentouchscreenwissen1Click();
    bool aanmakendomoklok1Click();
    bool aanmakendispklok1Click();
    bool aanmakentsensorinpClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildAanmaakMenus();
    TTable* table() const;
    bool haveRecord() const;      // the table is open and holds a record
    bool tryOpen();               // opens the table; false (no message) when it cannot
    // The current record's address and group when both are in range; otherwise a message
    // naming the record and nullopt.
    struct Target { int adres; int groep; };
    std::optional<Target> sendTarget();
    static std::optional<Target> checkRecord(TTable* t, QString* why);
    void send(const QByteArray& telegrams);   // per telegram: zendbuffer, SendrClick
    void sendTest(int function);
    void initialAddress(int high);
    void selectGridRow();
    void endStatusList();

    bool loading_ = false;
    bool expert_ = false;
    int statusRecNo_ = 0;         // record the status list asked; 0 while no list waits
    int statusAdres_ = -1, statusGroep_ = -1;
};

} // namespace vtl
