// Tproout: the address database window over outputs.dbf (through Tconf_lamp.Table1).
#pragma once
#include "app/vtlform.h"

class QAction;
class QLineEdit;
class QMenu;
class QTableView;

namespace vtl {

class Tproout : public VtlForm {
    Q_OBJECT
public:
    explicit Tproout(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QLineEdit* progvlag;          // "176"
    int terugrecord = 0;
    QString statuslijstadres, statuslijstgroep;

    void opstart1Click();        // reloads the address cache, deleting blank rows
    void retourClick();          // back to terugrecord, load it, grid visible
    void statuslijst2Click();    // next module of the installation status list (later)

    // Default lines of new modules (proout_aanmaak.cpp). The creators work on the current row of
    // outputs.dbf and write nothing when its version is not theirs; each returns false only when
    // a table could not be written (nothing of that set is left then).
    QLineEdit* afbeelding = nullptr;   // hidden: picture name of the row the window shows
    QMenu* Conversie = nullptr;
    QMenu* Aanmaak = nullptr;          // hidden menu of the creators
    QAction *Viroruzudaaanvullen1 = nullptr, *HulpadressenTouchscreenaanvullen1 = nullptr,
            *hulpadressentouchscreenwissen1 = nullptr, *Hulpadressendimmeraanmaken1 = nullptr;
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
    // The entries of the module creation window.
    QAction *Nieuwadresaanmaken1 = nullptr, *Nieuwvrijhulpadresaanmaken1 = nullptr;
    void createClick();                       // "Nieuw": the creation window, modal
    void Nieuwadresaanmaken1Click();          // Ctrl+A: the creation window, not waited for
    void Nieuwvrijhulpadresaanmaken1Click();  // the creation window with a free help address
private:
    void buildAanmaakMenus();
};

} // namespace vtl
