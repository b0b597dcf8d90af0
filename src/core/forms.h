// The registry of the single window instances, created in the program's creation order.
// A window reaches another through forms(): forms().Config->nocom->isChecked().
// Tests build a fresh registry per test (Forms::create / destroy).
// This header names the window classes and includes none of them: a file that uses a window
// includes that window's own header. The registry is created and destroyed by the top of the
// program (app/allforms.cpp), which knows every window.
#pragma once
#include <QList>

class QWidget;

namespace vtl {

class Tmainform;
class TProinp;
class Tconf_lamp;
class TConf_ir;
class Tproout;
class TConfig;
class TTijden;
class TToetsenpaneel;
class Tklok_dom;
class Tuitgang_soort;
class TDomo_logica;
class Treprog_output;
class Tdisplay_mod;
class Toutput4_scr;
class Tlogic_commentaar;
class Tversie_ref;
class Tschermaanmaak;
class Ttoeg_welkom;
class Ttouch_screen_knop;
class Tdisplay_muziek;
class Tdosier_opties;
class Tmuz_keuze;
class Tdim_percent;
class Tor_blok;
class Tasci;
class Tklok_disp;
class Tuitgang_volg;
class Tdb_sort;
class Tkort_lang;
class Tlegedomo;
class Ttouchkeuze;
class Tgrafoutputs;
class Tconfbm;
class Tconfgrafoutput;
class Tbackup;
class Tstartcyclusscreen;
class Taanm_ana;
class Taanm_rol;
class Tand_blok;
class Taxis;
class Taxis60_dbf;
class Tmail;
class Tlicht_cel;
class TDispTouch;
class Tdimdata;
class Tinp_fct;
class TContact;
class Ttoeg_scre_data;
class Tuitlees;
class TFEV;
class TPCTouch;
class Tmigratie;
class Treadme;
class Tkiesuitgang;
class Tkies_lijst;
class Tverwijderadres;
class Twislogica;
class THOL5T;
class TWindsens;
class Tnuvo;
class TARTSND;
class Tkiesmisc;
class TGUX;
class THAZ;
class Tmenu1;
class TQOR;
class TQYD;
class Tcopytouch;
class TTestadaptor;
class Ttestlijnen;
class TCyclus_info;
class Tzoekadres;
class TKlavier;

struct Forms {
    // In creation order.
    Tmainform* mainform = nullptr;
    TProinp* Proinp = nullptr;
    Tconf_lamp* conf_lamp = nullptr;
    TConf_ir* Conf_ir = nullptr;
    Tproout* proout = nullptr;
    TConfig* Config = nullptr;
    TTijden* Tijden = nullptr;
    TToetsenpaneel* Toetsenpaneel = nullptr;
    Tklok_dom* klok_dom = nullptr;
    Tuitgang_soort* uitgang_soort = nullptr;
    TDomo_logica* Domo_logica = nullptr;
    Treprog_output* reprog_output = nullptr;
    Tdisplay_mod* display_mod = nullptr;
    Toutput4_scr* output4_scr = nullptr;
    Tlogic_commentaar* logic_commentaar = nullptr;
    Tversie_ref* versie_ref = nullptr;
    Tschermaanmaak* schermaanmaak = nullptr;
    Ttoeg_welkom* toeg_welkom = nullptr;
    Ttouch_screen_knop* touch_screen_knop = nullptr;
    Tdisplay_muziek* display_muziek = nullptr;
    Tdosier_opties* dosier_opties = nullptr;
    Tmuz_keuze* muz_keuze = nullptr;
    Tdim_percent* dim_percent = nullptr;
    Tor_blok* or_blok = nullptr;
    Tasci* asci = nullptr;
    Tklok_disp* klok_disp = nullptr;
    Tuitgang_volg* uitgang_volg = nullptr;
    Tdb_sort* db_sort = nullptr;
    Tkort_lang* kort_lang = nullptr;
    Tlegedomo* legedomo = nullptr;
    Ttouchkeuze* touchkeuze = nullptr;
    Tgrafoutputs* grafoutputs = nullptr;
    Tconfbm* confbm = nullptr;
    Tconfgrafoutput* confgrafoutput = nullptr;
    Tbackup* backup = nullptr;
    Tstartcyclusscreen* startcyclusscreen = nullptr;
    Taanm_ana* aanm_ana = nullptr;
    Taanm_rol* aanm_rol = nullptr;
    Tand_blok* and_blok = nullptr;
    Taxis* axis = nullptr;
    Taxis60_dbf* axis60_dbf = nullptr;
    Tmail* mail = nullptr;
    Tlicht_cel* licht_cel = nullptr;
    TDispTouch* DispTouch = nullptr;
    Tdimdata* dimdata = nullptr;
    Tinp_fct* inp_fct = nullptr;
    TContact* Contact = nullptr;
    Ttoeg_scre_data* toeg_scre_data = nullptr;
    Tuitlees* uitlees = nullptr;
    TFEV* FEV = nullptr;
    TPCTouch* PCTouch = nullptr;
    Tmigratie* migratie = nullptr;
    Treadme* readme = nullptr;
    Tkiesuitgang* kiesuitgang = nullptr;
    Tkies_lijst* kies_lijst = nullptr;
    Tverwijderadres* verwijderadres = nullptr;
    Twislogica* wislogica = nullptr;
    THOL5T* HOL5T = nullptr;
    TWindsens* Windsens = nullptr;
    Tnuvo* nuvo = nullptr;
    TARTSND* ARTSND = nullptr;
    Tkiesmisc* kiesmisc = nullptr;
    TGUX* GUX = nullptr;
    THAZ* HAZ = nullptr;
    Tmenu1* menu1 = nullptr;
    TQOR* QOR = nullptr;
    TQYD* QYD = nullptr;
    Tcopytouch* copytouch = nullptr;
    TTestadaptor* Testadaptor = nullptr;
    Ttestlijnen* testlijnen = nullptr;
    TCyclus_info* Cyclus_info = nullptr;
    Tzoekadres* zoekadres = nullptr;
    TKlavier* Klavier = nullptr;

    // Every top-level window of the registry, in creation order.
    QList<QWidget*> windows;
    // The window of the registry whose class is className (without namespace), or null.
    QWidget* window(const QString& className) const;

    // Creates every window in order (the main window first) and makes this the current registry.
    static Forms* create();
    // Destroys the windows of the current registry.
    static void destroy();
    // The current registry (null when there is none) and making one current.
    static Forms* current();
    static void makeCurrent(Forms* f);
};

Forms& forms();

} // namespace vtl
