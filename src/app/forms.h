// The registry of the single window instances, created in the program's creation order.
// A window reaches another through forms(): forms().Config->nocom->isChecked().
// Tests build a fresh registry per test (Forms::create / destroy).
#pragma once

namespace vtl {

class Tmainform;
class TProinp;
class Tconf_lamp;
class TConf_ir;
class Tproout;
class TConfig;
class TToetsenpaneel;
class Tklok_dom;
class TDomo_logica;
class Tversie_ref;
class Tasci;
class Tklok_disp;
class Tdisplay_muziek;
class Tgrafoutputs;
class Taxis;
class Tmail;
class TDispTouch;
class Ttoeg_scre_data;
class Ttouch_screen_knop;
class TQOR;
class TTestadaptor;
class Tzoekadres;
class Tmenu1;
class Treadme;
class Tmigratie;

struct Forms {
    // In creation order. Windows of later subsystems are added at their place in that order.
    Tmainform* mainform = nullptr;
    TProinp* Proinp = nullptr;
    Tconf_lamp* conf_lamp = nullptr;
    TConf_ir* Conf_ir = nullptr;
    Tproout* proout = nullptr;
    TConfig* Config = nullptr;
    TToetsenpaneel* Toetsenpaneel = nullptr;
    Tklok_dom* klok_dom = nullptr;
    TDomo_logica* Domo_logica = nullptr;
    Tversie_ref* versie_ref = nullptr;
    Ttouch_screen_knop* touch_screen_knop = nullptr;
    Tdisplay_muziek* display_muziek = nullptr;
    Tasci* asci = nullptr;
    Tklok_disp* klok_disp = nullptr;
    Tgrafoutputs* grafoutputs = nullptr;
    Taxis* axis = nullptr;
    Tmail* mail = nullptr;
    TDispTouch* DispTouch = nullptr;
    Ttoeg_scre_data* toeg_scre_data = nullptr;
    Tmigratie* migratie = nullptr;
    Treadme* readme = nullptr;
    Tmenu1* menu1 = nullptr;
    TQOR* QOR = nullptr;
    TTestadaptor* Testadaptor = nullptr;
    Tzoekadres* zoekadres = nullptr;

    // Creates every window in order (the main window first) and makes this the current registry.
    static Forms* create();
    // Destroys the windows of the current registry.
    static void destroy();
};

Forms& forms();

} // namespace vtl
