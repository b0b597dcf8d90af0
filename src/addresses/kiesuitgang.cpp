/*
 * An address picker that lists rows of outputs.dbf (conf_lamp's table), filtered by group, by
 * module kind or by version prefix, and hands the chosen row to whoever asked. request() stores a
 * Binding for the pick code. For table codes it holds the owner table, its current record and
 * whether that table has closed since. For window codes it holds the caller's PickerTarget and
 * what that window showed. A click on a line looks the line up again in outputs.dbf, checks that
 * the binding still holds, then runs the table path, the window path or the overview path,
 * possibly followed by a follow-up dialog. Any failed check warns and drops the request with
 * nothing written.
 */
#include "addresses/kiesuitgang.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesmisc.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "addresses/zoekadres.h"
#include "audio/display_muziek.h"
#include "displays/display_mod.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/confbm.h"
#include "inputs/inp_fct.h"
#include "inputs/klavier.h"
#include "inputs/output4_scr.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "inputs/uitgang_volg.h"
#include "logic/and_blok.h"
#include "logic/domo_logica.h"
#include "logic/or_blok.h"
#include "logic/startcyclusscreen.h"
#include "logic/tijden.h"
#include "inputs/dim_percent.h"
#include "audio/muz_keuze.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "touch/klok_dom.h"
#include "touch/touch_screen_knop.h"
#include "core/pickertarget.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>

namespace vtl {

// What a request was bound to when it was made.
struct Tkiesuitgang::Binding {
    // The pick code at request time; uitgangenlijstClick uses the binding only while kiescode
    // still equals it.
    int code = 0;
    // From pickCode(code); null for an unassigned code, which makes a click close the picker
    // without writing.
    const PickCode* entry = nullptr;
    // table codes
    QPointer<TTable> table;
    // Stays 0 when the owner table was not open at request time, and runTableCode refuses record
    // numbers of 0 or less.
    int recno = 0;
    // Set by the table's closed signal; after a reopen the stored record number may name a
    // different row, so runTableCode refuses it.
    bool reopened = false;       // the table was closed since the request
    // Disconnected in the destructor, because the connected lambda holds a raw pointer to this
    // Binding.
    QMetaObject::Connection closedConn;
    // -1 unless this is an Rc5 table code and Conf_ir's startkanaal reads as a whole number.
    int terugkanaal = -1;
    // window codes
    std::shared_ptr<PickerTarget> target;
    // Captured at request time and compared again in checkWindow. For OverviewButton codes it
    // holds the overview's aanpassen value instead of shows().
    QString shows;
    ~Binding() { QObject::disconnect(closedConn); }
};

namespace {

// The sixteen group buttons as they stand on the window, group 0..15.
constexpr const char* kGroupButtons[16] = {"Button2",  "Button3",  "Button4",  "Button5",
                                           "Button9",  "Button8",  "Button7",  "Button6",
                                           "Button17", "Button16", "Button15", "Button14",
                                           "Button10", "Button11", "Button12", "Button13"};

// The version list: text and prefix; an empty prefix lists every row.
struct VersionItem {
    // The entry's text in versiebox.
    const char* text;
    // Compared with the first three characters of Versie; an empty prefix lists every row.
    const char* prefix;
};
// Indexed by the versiebox row, which is filled from this array in the same order. The "--" rows,
// the blank row and "Alle Versies" all have empty prefixes and load the full list.
const VersionItem kVersions[42] = {
    {"Hulpadressen", "Hul"},
    {"XOT  -  Relaismodules", "XOT"},
    {"HOL5T  -  Dimmodules", "HOL"},
    {"Hol  -  Dimmodules stuuradressen", "Hol"},
    {"QOR  -  Ingangsmodules", "QOR"},
    {"GUX  -  Bewegingsdetectors", "GUX"},
    {"ZIV  -  Klavieren", "ZIV"},
    {"QYD  -  Thermostaatsensoren", "QYD"},
    {"SOJQ  -  Thermostaatschermen", "SOJ"},
    {"YABQ  -  Muziekschermen", "YAB"},
    {"CEJ  -  Infrarood ontvangers", "CEJ"},
    {"FEV  -  Lichtsensoren", "FEV"},
    {"FOY  -  Klok modules", "FOY"},
    {"JOQ  -  Windsensoren", "JOQ"},
    {"HIW  -  Vochtsensoren", "HIW"},
    {"OXL  -  Nuvo communicatie", "OXL"},
    {"UFR - Art Sound communicatie", "UFR"},
    {"GEZ  -  Pronto communicatie", "GEZ"},
    {"--", ""}, {"--", ""}, {"--", ""}, {"--", ""}, {"--", ""}, {"--", ""}, {"--", ""}, {"--", ""},
    {"Y_20  -  Relaiskaarten", "Y_2"},
    {"Analoog  -  Analoog adressen", "Ulo"},
    {"Y_xxx  -  Trivomaxels", "Y_1"},
    {"ulo_xxx  -  Dimmodules", "ulo"},
    {"qa_xxx  -  Thermostaatsensors", "qa_"},
    {"gi_xxx  -  Thermostaatdisplays", "gi_"},
    {"wu_xxx  -  Infrarood ontvangers", "wu_"},
    {"ye_xxx  -  Touchscreens", "ye_"},
    {"zu_xxx  -  Drukknopprinten", "zu_"},
    {"vu_xxx  -  Muziekversterkers", "vu_"},
    {"yo_xxx  -  Muziekdisplays", "yo_"},
    {"jo_xxx  -  Klokdisplays", "jo_"},
    {"ux_xxx  -  Bewegingsmelders", "ux_"},
    {"oq_xxx  -  Lichtsensor", "oq_"},
    {"", ""},
    {"Alle Versies", ""},
};

// The visible list text. findChoice rebuilds this string for each row and compares it exactly, so
// both places must build it the same way.
QString line(const QString& group, const QString& address, const QString& name, const QString& version)
{
    static const QString sep = QStringLiteral(",  ");
    // Group and address both pass through numberText, here and in findChoice, so a row's line is
    // rebuilt identically.
    return numberText(group) + sep + numberText(address) + sep + name + sep + version;
}

// Hides the address database grid while a walk over outputs.dbf runs.
class GridHidden {
public:
    // Scoped guard: hides the grid for the length of a walk. The destructor makes the grid visible
    // again whatever its state was before.
    GridHidden()
    {
        if (forms().proout && forms().proout->DBGrid1)
            forms().proout->DBGrid1->setVisible(false);
    }
    ~GridHidden()
    {
        if (forms().proout && forms().proout->DBGrid1)
            forms().proout->DBGrid1->setVisible(true);
    }
};

TTable* outputsTable()
{
    // Null when the conf_lamp form has not been created.
    return forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
}

bool outputsOpen()
{
    TTable* t = outputsTable();
    // Warns when the table is missing or closed; callers stop on false.
    if (t && t->Active())
        return true;
    ui::warning(QStringLiteral("De adressendatabase (outputs.dbf) is niet geopend."));
    return false;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A tooltip is set only when a hint is given.
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

} // namespace

Tkiesuitgang::Tkiesuitgang(QWidget* parent) : VtlForm(QStringLiteral("Selecteer een adres"), parent)
{
    Label1 = new QLabel(QStringLiteral("Selecteer het adres"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    uitgangenlijst = new QListWidget(this);
    uitgangenlijst->setObjectName(QStringLiteral("uitgangenlijst"));
    uitgangenlijst->setToolTip(QStringLiteral("Klik op een adres om het te selecteren"));
    a11y::buddy(Label1, uitgangenlijst);
    connect(uitgangenlijst, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { uitgangenlijstClick(); }); });

    GroupBox3 = new QGroupBox(QStringLiteral("Selecteer de groep"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    // The object names come from kGroupButtons and do not follow the group number: group 4's
    // button is named "Button9".
    for (int g = 0; g < 16; ++g) {
        groupButtons[g] = button(GroupBox3, kGroupButtons[g], QString::number(g));
        a11y::caption(groupButtons[g], QString::number(g), QStringLiteral("Groep %1").arg(g));
        connect(groupButtons[g], &QPushButton::clicked, this, [this, g] { ui::guarded([this, g] { groupClick(g); }); });
    }
    Button1 = button(GroupBox3, "Button1", QStringLiteral("Meer..."),
                     QStringLiteral("Maak een selectie die buiten de standaardwaardes ligt."));
    Button18 = button(GroupBox3, "Button18", QStringLiteral("Alles"), QStringLiteral("Geef alle adressen uit de databases"));
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button18, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button18Click(); }); });

    GroupBox1 = new QGroupBox(QStringLiteral("Selecteer buiten de standaard waardes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(QStringLiteral("Selectie per soort module"), GroupBox1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    struct Kind {
        QPushButton** b;
        const char* name;
        const char* caption;
        const char* hint;
        void (Tkiesuitgang::*click)();
    };
    // Each entry binds a member pointer to fill with the new button and the member function its
    // click calls.
    const Kind kinds[] = {
        {&rel, "rel", "Schakeladressen", "Zoek alle adressen die met Set, Reset en Toggle kunnen bediend worden",
         &Tkiesuitgang::relClick},
        {&Hulpadressen, "Hulpadressen", "Hulpadressen", "Zoek alle hulpadressen", &Tkiesuitgang::HulpadressenClick},
        {&dim, "dim", "Dimmer", "Zoek alle dimmers", &Tkiesuitgang::dimClick},
        {&sfeer, "sfeer", "Sferen", "Zoek alle sfeeradressen", &Tkiesuitgang::sfeerClick},
        {&analoog, "analoog", "Dim sturingen", "Zoek alle dimmer stuuradressen", &Tkiesuitgang::analoogClick},
        {&misc, "misc", "Misc/Comm", "Zoek alle Misc/Communicatiemodules", &Tkiesuitgang::miscClick},
        {&verst, "verst", "Versterkers", "Zoek alle versterkers", &Tkiesuitgang::verstClick},
        {&mdisp, "mdisp", "Muziekdisplays", "Zoek alle muziekdisplays", &Tkiesuitgang::mdispClick},
        {&tdisp, "tdisp", "Thermostaat Displays", "Zoek alle thermostaatdisplays", &Tkiesuitgang::tdispClick},
        {&tsens, "tsens", "Thermostaat Sensoren", "Zoek alle thermostaatsensoren", &Tkiesuitgang::tsensClick},
        {&tscreen, "tscreen", "Touchscreens", "Zoek alle touchscreen adressen", &Tkiesuitgang::tscreenClick},
    };
    for (const Kind& k : kinds) {
        *k.b = button(GroupBox2, k.name, QString::fromUtf8(k.caption), QString::fromUtf8(k.hint));
        // Copied out of the loop variable so the lambda holds the function pointer itself.
        auto click = k.click;
        connect(*k.b, &QPushButton::clicked, this, [this, click] { ui::guarded([this, click] { (this->*click)(); }); });
    }
    Label2 = new QLabel(QStringLiteral("Selectie versie"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    versiebox = new QListWidget(GroupBox1);
    versiebox->setObjectName(QStringLiteral("versiebox"));
    versiebox->setToolTip(QStringLiteral("Zoek hier alle adressen van eenzelfde type"));
    for (const VersionItem& v : kVersions)
        versiebox->addItem(QString::fromLatin1(v.text));
    a11y::buddy(Label2, versiebox);
    connect(versiebox, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { versieboxClick(); }); });
    BitBtn1 = button(GroupBox1, "BitBtn1", QStringLiteral("<<"));
    a11y::picture(BitBtn1, QStringLiteral("Sluit de selectie buiten de standaard waardes"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    // Shown only by Button1Click, which also widens the window to 620 so that the box at x 290 is
    // visible.
    GroupBox1->setVisible(false);
    a11y::nameInnerGroups(this);   // "Selectie per soort module" is spoken by its own title

    laad = button(this, "laad", QStringLiteral("laad"));
    alleuitgangenladen = button(this, "alleuitgangenladen", QStringLiteral("alleuitgangenladen"));
    groepselect = button(this, "groepselect", QStringLiteral("groepselect"));
    // Hidden buttons that hold list actions; code calls their click methods, e.g. FormActivate
    // calls autoselectClick.
    autoselect = button(this, "autoselect", QStringLiteral("autoselect"));
    for (QPushButton* b : {laad, alleuitgangenladen, groepselect, autoselect})
        b->setVisible(false);
    connect(laad, &QPushButton::clicked, this, [this] { ui::guarded([this] { laadClick(); }); });
    connect(alleuitgangenladen, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { alleuitgangenladenClick(); }); });
    connect(groepselect, &QPushButton::clicked, this, [this] { ui::guarded([this] { groepselectClick(); }); });
    connect(autoselect, &QPushButton::clicked, this, [this] { ui::guarded([this] { autoselectClick(); }); });

    resize(290, 600);
    layoutControls();
}

void Tkiesuitgang::layoutControls()
{
    const int listTop = 25;
    // The list takes whatever height the group box leaves. At height 600 the list is 455 tall, and
    // GroupBox3 starts at 485 and ends at 595.
    const int listHeight = qMax(100, height() - 145);
    Label1->setGeometry(5, 5, 275, 18);
    uitgangenlijst->setGeometry(5, listTop, 275, listHeight);
    GroupBox3->setGeometry(5, listTop + listHeight + 5, 275, 110);
    for (int g = 0; g < 16; ++g)
        groupButtons[g]->setGeometry(5 + (g % 8) * 33, 20 + (g / 8) * 28, 31, 25);
    Button1->setGeometry(5, 78, 130, 25);
    Button18->setGeometry(140, 78, 130, 25);
    GroupBox1->setGeometry(290, listTop, 320, listHeight);
    GroupBox2->setGeometry(5, 20, 310, 6 * 28 + 25);
    const QList<QPushButton*> kinds{rel, Hulpadressen, dim, sfeer, analoog, misc, verst, mdisp, tdisp, tsens, tscreen};
    for (int i = 0; i < kinds.size(); ++i)
        kinds[i]->setGeometry(5 + (i % 2) * 152, 20 + (i / 2) * 28, 150, 25);
    const int y = 20 + GroupBox2->height() + 5;
    Label2->setGeometry(5, y, 200, 18);
    // With a 455 list, y is 218 and the version list gets 455 - 273 = 182, never less than 60.
    versiebox->setGeometry(5, y + 20, 310, qMax(60, listHeight - y - 55));
    BitBtn1->setGeometry(5, listHeight - 30, 40, 25);
}

// ---- Requests -------------------------------------------------------------------------------

QWidget* Tkiesuitgang::callerWindow(const QString& n)
{
    Forms& f = forms();
    // Maps a caller's class name to the form pointer; a form that was not created yields nullptr.
    const QList<QPair<const char*, QWidget*>> windows{
        {"Tdisplay_mod", f.display_mod}, {"Tuitgang_volg", f.uitgang_volg}, {"Toutput4_scr", f.output4_scr},
        {"Tand_blok", f.and_blok},       {"Tor_blok", f.or_blok},           {"Tconfbm", f.confbm},
        {"THOL5T", f.HOL5T},             {"Tdisplay_muziek", f.display_muziek},
        {"Tinp_fct", f.inp_fct},         {"TKlavier", f.Klavier},           {"Tklok_dom", f.klok_dom},
        {"Tzoekadres", f.zoekadres},     {"TFEV", f.FEV},                   {"TWindsens", f.Windsens},
        {"TGUX", f.GUX},                 {"THAZ", f.HAZ},                   {"TQYD", f.QYD},
        {"TQOR", f.QOR},                 {"Tstartcyclusscreen", f.startcyclusscreen},
        {"TConf_ir", f.Conf_ir}};
    for (const auto& w : windows)
        if (n == QLatin1String(w.first))
            return w.second;
    // The callers at the top of the program (mail, read-out, overview, button editor).
    for (const char* top : {"Tmail", "Tuitlees", "Tgrafoutputs", "Tconfgrafoutput"})
        if (n == QLatin1String(top))
            return f.window(n);
    // Unknown names give nullptr, so no PickerTarget is bound and checkWindow later drops the
    // request.
    return nullptr;
}

TTable* Tkiesuitgang::ownerTable(OwnerTable t)
{
    Forms& f = forms();
    switch (t) {
    case OwnerTable::Inputs: return f.Proinp ? f.Proinp->Table1 : nullptr;
    case OwnerTable::KnopTouch: return f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    case OwnerTable::Qor: return f.QOR ? f.QOR->qortable : nullptr;
    case OwnerTable::Outlogic: return f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    case OwnerTable::Rc5: return f.Conf_ir ? f.Conf_ir->Table1 : nullptr;
    case OwnerTable::Axis: return f.axis ? f.axis->Table1 : nullptr;
    case OwnerTable::Toets: return f.Toetsenpaneel ? f.Toetsenpaneel->Table1 : nullptr;
    case OwnerTable::Klok: return f.klok_dom ? f.klok_dom->Table1 : nullptr;
    case OwnerTable::Klokdisp: return f.klok_disp ? f.klok_disp->Table1 : nullptr;
    case OwnerTable::Outputs: return outputsTable();
    case OwnerTable::None: break;
    }
    return nullptr;
}

void Tkiesuitgang::request(int code, const QString& soort)
{
    kiescode = code;
    // kiessoort drives the automatic list in FormActivate.
    kiessoort = soort;
    // A new request replaces the one before it.
    auto b = std::make_shared<Binding>();
    b->code = code;
    b->entry = pickCode(code);
    if (const PickCode* e = b->entry) {
        if (e->isTableCode()) {
            b->table = ownerTable(e->table);
            if (b->table && b->table->Active())
                b->recno = b->table->RecNo();
            if (b->table) {
                Binding* raw = b.get();
                // Captures the raw pointer so the connection does not keep the Binding alive.
                b->closedConn = connect(b->table, &TTable::closed, this, [raw] { raw->reopened = true; });
            }
            if (e->table == OwnerTable::Rc5 && forms().Conf_ir) {
                const QVariant v = pickerTarget(forms().Conf_ir)->value(QStringLiteral("startkanaal"));
                bool ok = false;
                const int ch = v.toInt(&ok);
                // Anything missing or not numeric stores -1.
                b->terugkanaal = v.isValid() && ok ? ch : -1;
            }
        }
        QWidget* w = nullptr;
        if (e->isWindowCode())
            w = callerWindow(e->window);
        else if (e->variant == PickVariant::CycleLine)
            w = forms().startcyclusscreen;
        if (w) {
            b->target = pickerTarget(w);
            // The overview's room (aanpassen) is what runOverview checks later, not shows().
            b->shows = e->variant == PickVariant::OverviewButton
                           ? b->target->value(QStringLiteral("aanpassen")).toString()
                           : b->target->shows();
        }
    }
    bound_ = b;
    // Placed and sized as it opens, before it is shown: the window system puts it there at once,
    // and nothing moves it afterwards while the installer works in it.
    if (!isVisible())
        place();
    Show();
}

void Tkiesuitgang::FormClose()
{
    // Closing the picker drops its request.
    bound_.reset();
}

// Warns, forgets the request and closes; callers return false right after it.
void Tkiesuitgang::drop(const QString& why)
{
    ui::warning(why);
    bound_.reset();
    Close();
}

// ---- Window --------------------------------------------------------------------------------

void Tkiesuitgang::place()
{
    // Takes the main window's height and stands at the top-left corner.
    if (QWidget* m = shared().mainWindow)
        resize(width(), m->height());
    move(0, 0);
    layoutControls();
}

void Tkiesuitgang::FormActivate()
{
    // Not placed here: a click that brings the open picker back in front (on its title bar, its
    // close button or a group key) would otherwise move the window away from under the pointer,
    // so that the click, or the close request, missed what it was aimed at.
    if (kiessoort != vorigesoort) {
        autoselectClick();
        vorigesoort = kiessoort;
    }
}

void Tkiesuitgang::Button1Click()
{
    // Widens the window to reveal GroupBox1 at x 290; BitBtn1Click narrows it back to 290.
    resize(620, height());
    GroupBox1->setVisible(true);
    Button1->setVisible(false);
}

void Tkiesuitgang::BitBtn1Click()
{
    resize(290, height());
    GroupBox1->setVisible(false);
    Button1->setVisible(true);
}

// ---- Lists ---------------------------------------------------------------------------------

void Tkiesuitgang::buildList(const std::function<bool(const QString&, int, int)>& test)
{
    // Cleared first, so a closed table leaves an empty list.
    uitgangenlijst->clear();
    if (!outputsOpen())
        return;
    TTable* t = outputsTable();
    GridHidden hidden;
    TField naam = t->FieldByName(QStringLiteral("Naammodule"));
    TField groep = t->FieldByName(QStringLiteral("Groep"));
    TField adres = t->FieldByName(QStringLiteral("Adres"));
    TField versie = t->FieldByName(QStringLiteral("Versie"));
    QStringList out;
    // The walk moves the outputs table's cursor and leaves it at Eof. test gets Versie and the
    // Groep and Adres integers.
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
        const QString v = versie.AsString();
        if (test(v, groep.AsInteger(), adres.AsInteger()))
            out << line(groep.AsString(), adres.AsString(), naam.AsString(), v);
    }
    uitgangenlijst->addItems(out);
}

void Tkiesuitgang::laadClick()
{
    // Remembered so that a click on a stale line can rebuild the same list.
    lastList_ = [this] { laadClick(); };
    QString filters[8];
    for (int i = 0; i < 8; ++i)
        filters[i] = versiefilter[i + 1];
    // The filters are captured by reference; buildList runs the test before returning, while they
    // still exist.
    buildList([&filters](const QString& v, int, int) {
        const QString p = v.left(3);
        for (const QString& s : filters)
            if (p == s)
                return true;
        return false;
    });
}

void Tkiesuitgang::alleuitgangenladenClick()
{
    lastList_ = [this] { alleuitgangenladenClick(); };
    buildList([](const QString&, int, int) { return true; });
}

void Tkiesuitgang::groepselectClick()
{
    lastList_ = [this] { groepselectClick(); };
    const int g = kiesgroep;
    // The group is copied at build time.
    buildList([g](const QString&, int group, int) { return group == g; });
}

void Tkiesuitgang::groupClick(int group)
{
    kiesgroep = group;
    groepselectClick();
}

void Tkiesuitgang::dimClick()
{
    lastList_ = [this] { dimClick(); };
    buildList([](const QString& v, int, int a) {
        // "HOL" rows at any address, plus "Ulo" rows at addresses 14 to 18; the prefix test is
        // case-sensitive.
        return v.startsWith(QLatin1String("HOL")) || (v.startsWith(QLatin1String("Ulo")) && a >= 14 && a <= 18);
    });
}

void Tkiesuitgang::sfeerClick()
{
    lastList_ = [this] { sfeerClick(); };
    buildList([](const QString& v, int, int a) {
        // Ulo addresses 4 to 11 or Hol addresses 221 to 228.
        return (v.startsWith(QLatin1String("Ulo")) && a >= 4 && a <= 11)
               || (v.startsWith(QLatin1String("Hol")) && a >= 221 && a <= 228);
    });
}

void Tkiesuitgang::versieboxClick()
{
    const int i = versiebox->currentRow();
    // No current row gives -1 and is ignored.
    if (i < 0 || i >= 42)
        return;
    const QString prefix = QString::fromLatin1(kVersions[i].prefix);
    if (prefix.isEmpty()) {
        // That call also sets lastList_ to the full list.
        alleuitgangenladenClick();
        return;
    }
    lastList_ = [this] { versieboxClick(); };
    buildList([&prefix](const QString& v, int, int) { return v.left(3) == prefix; });
}

void Tkiesuitgang::filterKind(std::initializer_list<const char*> prefixes)
{
    // Filters fill from index 1, and every slot up to 8 is cleared. At most eight prefixes fit,
    // and relClick uses all eight. miscClick, for instance, sets [1] "OXL" and [2] "UFR" and
    // clears 3 to 8.
    int i = 1;
    for (const char* p : prefixes)
        versiefilter[i++] = QString::fromLatin1(p);
    for (; i <= 8; ++i)
        versiefilter[i].clear();
    laadClick();
}

void Tkiesuitgang::relClick() { filterKind({"Hul", "XOT", "HOL", "Y_2", "Y_1", "OXL", "UFR", "HAZ"}); }
void Tkiesuitgang::HulpadressenClick() { filterKind({"Hul"}); }
void Tkiesuitgang::analoogClick() { filterKind({"ulo", "Ulo", "HOL", "Hol"}); }
void Tkiesuitgang::miscClick() { filterKind({"OXL", "UFR"}); }
void Tkiesuitgang::verstClick() { filterKind({"vu_"}); }
void Tkiesuitgang::mdispClick() { filterKind({"yo_"}); }
void Tkiesuitgang::tdispClick() { filterKind({"gi_"}); }
void Tkiesuitgang::tsensClick() { filterKind({"qa_"}); }
void Tkiesuitgang::tscreenClick() { filterKind({"ye_"}); }

void Tkiesuitgang::autoselectClick()
{
    // A kiessoort that matches none of the names below clears these filters but leaves the list as
    // it was.
    for (int i = 1; i <= 7; ++i)
        versiefilter[i].clear();
    const QString& k = kiessoort;
    if (k == QLatin1String("REL")) relClick();
    else if (k == QLatin1String("HULP")) HulpadressenClick();
    else if (k == QLatin1String("DIM")) dimClick();
    else if (k == QLatin1String("SFEER")) sfeerClick();
    else if (k == QLatin1String("ANALOOG")) analoogClick();
    else if (k == QLatin1String("MISC")) miscClick();
    else if (k == QLatin1String("VERST")) verstClick();
    else if (k == QLatin1String("MDISP")) mdispClick();
    else if (k == QLatin1String("TDISP")) tdispClick();
    else if (k == QLatin1String("TSENS")) tsensClick();
    else if (k == QLatin1String("TSCREEN")) tscreenClick();
    else if (k == QLatin1String("ALL")) alleuitgangenladenClick();
}

QStringList Tkiesuitgang::lines() const
{
    QStringList out;
    for (int i = 0; i < uitgangenlijst->count(); ++i)
        out << uitgangenlijst->item(i)->text();
    return out;
}

bool Tkiesuitgang::choose(const QString& text)
{
    // Exact text only; with duplicate lines the first is selected, and the click then runs as if
    // the installer made it.
    const auto found = uitgangenlijst->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    uitgangenlijst->setCurrentItem(found.first());
    uitgangenlijstClick();
    return true;
}

// ---- The choice ----------------------------------------------------------------------------

bool Tkiesuitgang::findChoice(const QString& wanted, PickChoice* c)
{
    // Callers check outputsOpen first; this walk assumes the table is open.
    TTable* t = outputsTable();
    GridHidden hidden;
    TField naam = t->FieldByName(QStringLiteral("Naammodule"));
    TField groep = t->FieldByName(QStringLiteral("Groep"));
    TField adres = t->FieldByName(QStringLiteral("Adres"));
    TField versie = t->FieldByName(QStringLiteral("Versie"));
    TField r9 = t->FieldByName(QStringLiteral("rubriek9"));
    TField r10 = t->FieldByName(QStringLiteral("rubriek10"));
    bool found = false;
    // The last row giving the line decides.
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
        const QString v = versie.AsString();
        if (line(groep.AsString(), adres.AsString(), naam.AsString(), v) != wanted)
            continue;
        found = true;
        c->N = naam.AsString();
        c->G = numberText(groep.AsString());
        c->A = numberText(adres.AsString());
        c->V = v;
        // The linked module's group (rubriek10) and address (rubriek9), trimmed; runWindowCode
        // checks them for roller pairs.
        c->R9 = r9.AsString().trimmed();
        c->R10 = r10.AsString().trimmed();
    }
    return found;
}

void Tkiesuitgang::uitgangenlijstClick()
{
    QListWidgetItem* item = uitgangenlijst->currentItem();
    if (!item || !outputsOpen())
        return;
    PickChoice c;
    // The row changed or vanished since the list was built, so the list is rebuilt the same way.
    if (!findChoice(item->text(), &c)) {
        ui::warning(QStringLiteral("Dit adres staat niet meer in de adressendatabase."));
        if (lastList_)
            lastList_();
        else
            uitgangenlijst->clear();
        return;
    }
    // Kept even when the rest of the click writes nothing.
    gekozenrubriek9 = c.R9;
    gekozenrubriek10 = c.R10;

    const std::shared_ptr<Binding> b = bound_;
    // Holds a copy of the binding so that a request made during a follow-up cannot free it
    // mid-run.
    const PickCode* e = b && b->code == kiescode ? b->entry : nullptr;
    if (!e) {
        // An unassigned code (or no request): nothing is written.
        Close();
        return;
    }
    // Positioning needs no valid group or address, so it runs before the range check.
    if (e->variant == PickVariant::Position) {
        positionOutputs(c);
        return;
    }
    // Everything below writes group and address into other tables, hence the 0..15 and 0..255
    // check.
    if (!inRange(c.G, 0, 15) || !inRange(c.A, 0, 255)) {
        ui::warning(QStringLiteral("%1 heeft geen geldige groep (0 tot 15) en adres (0 tot 255): groep \"%2\", "
                                   "adres \"%3\". Kies een ander adres.")
                        .arg(c.N, c.G, c.A));
        return;
    }
    const bool done = e->isTableCode() ? runTableCode(c) : runWindowCode(c);
    if (!done)
        return;
    if (forms().proout && forms().proout->DBGrid1)
        forms().proout->DBGrid1->setVisible(true);
    // bound_ may have been replaced while a follow-up dialog ran; only the binding this click used
    // is dropped.
    if (bound_ == b)
        bound_.reset();
    Close();
}

void Tkiesuitgang::positionOutputs(const PickChoice& c)
{
    // The picker is closed and its request dropped before the grid moves.
    bound_.reset();
    Close();
    TTable* t = outputsTable();
    bool found = false;
    {
        GridHidden hidden;
        TField naam = t->FieldByName(QStringLiteral("Naammodule"));
        TField groep = t->FieldByName(QStringLiteral("Groep"));
        TField adres = t->FieldByName(QStringLiteral("Adres"));
        // Stops at the first row with the same group, address and name, leaving the cursor there;
        // with no match the cursor ends at Eof.
        for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
            if (numberText(groep.AsString()) == c.G && numberText(adres.AsString()) == c.A && naam.AsString() == c.N) {
                found = true;
                break;
            }
        }
    }
    // The address window shows the row it stands on as a click on that row does: its boxes and
    // test buttons belong to the row that is marked, never to the one loaded before.
    Tproout* p = forms().proout;
    if (!p)
        return;
    if (found) {
        p->helplijnladenClick();
        return;
    }
    ui::warning(QStringLiteral("Dit adres staat niet meer in de adressendatabase."));
    p->retourClick();   // back on the row that was loaded
}

void Tkiesuitgang::runFollowUp(const PickerFollowUp& f)
{
    if (f.kind == FollowUpKind::None)
        return;
    // A hook that returns true takes over the follow-up completely.
    if (followUpHook && followUpHook(f))
        return;
    // A dialog that has no controls yet (not built) is not opened.
    auto show = [](VtlForm* dialog) {
        if (dialog && !dialog->findChildren<QWidget*>().isEmpty())
            dialog->ShowModal();
    };
    Forms& fs = forms();
    switch (f.kind) {
    case FollowUpKind::Timer:
        if (fs.Tijden) {
            fs.Tijden->timercode = f.value;
            show(fs.Tijden);
        }
        break;
    case FollowUpKind::DimPercent:
        if (fs.dim_percent) {
            // The level goes to the pair this request wrote, wherever the cursor goes next.
            fs.dim_percent->bindRequest(f.value, f.code, f.table, f.window);
            show(fs.dim_percent);
        }
        break;
    case FollowUpKind::Music:
        if (fs.muz_keuze) {
            fs.muz_keuze->muzcode = f.value;
            show(fs.muz_keuze);
        }
        break;
    case FollowUpKind::FunctionButton: {
        QObject* owner = f.owner == OwnerTable::KnopTouch ? static_cast<QObject*>(fs.touch_screen_knop)
                                                          : static_cast<QObject*>(fs.Proinp);
        // Invoked only when the owner declares a functieknopClick() slot.
        if (owner && owner->metaObject()->indexOfMethod("functieknopClick()") >= 0)
            QMetaObject::invokeMethod(owner, "functieknopClick");
        break;
    }
    case FollowUpKind::Gateway:
        if (fs.kiesmisc) {
            fs.kiesmisc->misccode = f.value;
            // Binds the owner table's current record; window codes pass no table and bind record
            // 0.
            fs.kiesmisc->bind(f.table, f.table ? f.table->RecNo() : 0);
            fs.kiesmisc->ShowModal();
        }
        break;
    case FollowUpKind::None:
        break;
    }
}

bool Tkiesuitgang::runTableCode(const PickChoice& c)
{
    const std::shared_ptr<Binding> b = bound_;
    // The caller has already checked that bound_ and its entry are set.
    const PickCode& e = *b->entry;
    TTable* t = b->table;
    const QString file = QString::fromLatin1(ownerTableInfo(e.table).file);
    if (!t || !t->Active()) {
        drop(QStringLiteral("De tabel %1 is niet geopend; er is niets ingevuld.").arg(file));
        return false;
    }
    // A record that is missing, deleted, or possibly renumbered by a close and reopen is refused.
    if (b->recno <= 0 || b->reopened || t->isDeletedRecNo(b->recno)) {
        drop(QStringLiteral("De regel van %1 waarvoor dit adres gevraagd werd, bestaat niet meer; er is niets "
                            "ingevuld.")
                 .arg(file));
        return false;
    }
    std::shared_ptr<PickerTarget> cycle;
    if (e.variant == PickVariant::CycleLine) {
        // A cycle line also writes the cycle screen, so that window must still exist, still have
        // kiescyclusadres and still show the same thing.
        if (!checkWindow(b->target, b->shows, {QStringLiteral("kiescyclusadres")}))
            return false;
        cycle = b->target;
    }
    // Kept so a failed plan or write puts the owner table's cursor back.
    const int before = t->RecNo();
    TablePickInput in;
    in.code = &e;
    in.table = t;
    in.k = b->recno;
    in.outputs = outputsTable();
    in.terugkanaal = b->terugkanaal;
    TablePlan plan;
    QString why;
    bool planned = false;
    {
        GridHidden hidden;   // the plan may walk outputs.dbf
        planned = planTablePick(in, c, &plan, &why);
    }
    if (!planned) {
        t->setRecNo(before);
        ui::warning(why);
        return false;
    }
    // An empty result means the plan was written; on failure the message says nothing changed.
    if (const QString failed = writeTablePlan(t, plan); !failed.isEmpty()) {
        t->setRecNo(before);
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."));
        return false;
    }
    // The cycle screen is set only after the table write succeeded.
    if (cycle)
        cycle->setText(QStringLiteral("kiescyclusadres"), c.N);
    if (e.followUp != FollowUpKind::None) {
        // Some plans want the picker closed before the follow-up dialog opens.
        if (plan.hideFirst)
            Close();
        PickerFollowUp f{e.followUp, plan.followUpValue, b->code, t, e.table, nullptr};
        runFollowUp(f);
    }
    return true;
}

bool Tkiesuitgang::checkWindow(const std::shared_ptr<PickerTarget>& t, const QString& shows,
                               const QStringList& controls)
{
    // Three checks in order: the window still exists, every named control exists, and it shows
    // what it showed at request time. The first failure drops the request.
    QWidget* w = t ? t->window() : nullptr;
    if (!w) {
        drop(QStringLiteral("Het venster dat dit adres vroeg, bestaat niet meer; er is niets ingevuld."));
        return false;
    }
    for (const QString& n : controls) {
        if (!t->hasControl(n)) {
            drop(QStringLiteral("Het venster \"%1\" heeft geen veld \"%2\"; er is niets ingevuld.")
                     .arg(w->windowTitle(), n));
            return false;
        }
    }
    if (t->shows() != shows) {
        drop(QStringLiteral("Het venster \"%1\" toont intussen iets anders dan toen het adres gevraagd werd; er "
                            "is niets ingevuld.")
                 .arg(w->windowTitle()));
        return false;
    }
    return true;
}

bool Tkiesuitgang::runWindowCode(const PickChoice& c)
{
    const std::shared_ptr<Binding> b = bound_;
    const PickCode& e = *b->entry;
    if (e.variant == PickVariant::OverviewButton)
        return runOverview(c);
    if (!checkWindow(b->target, b->shows, e.controls()))
        return false;
    PickerTarget& t = *b->target;
    // A HOL5T version fills only the second slot of a dim pair; other modules fill both slots.
    const bool hol = isHol5t(c.V);

    // Everything is checked before the first control changes.
    int channel = 0;
    if (e.variant == PickVariant::DimPair && !hol) {
        // Dimmer control addresses 14 to 29 become channels 0 to 15; address 20 gives channel 6.
        if (!inRange(c.A, 14, 29, &channel)) {
            ui::warning(QStringLiteral("Adres %1 is geen stuuradres van een dimmer (14 tot 29); er is niets "
                                       "ingevuld.")
                            .arg(c.A));
            return false;
        }
        channel -= 14;
    }
    QString partnerName;
    bool partnerFound = false;
    if (e.variant == PickVariant::RollerPairSlots) {
        // The roller's linked module must have a group of 0..15 in rubriek10 and an address of
        // 0..255 in rubriek9.
        if (!inRange(c.R10, 0, 15) || !inRange(c.R9, 0, 255)) {
            ui::warning(QStringLiteral("Bij %1 (groep %2, adres %3) is geen gekoppelde module ingevuld; er is niets "
                                       "ingevuld.")
                            .arg(c.N, c.G, c.A));
            return false;
        }
        GridHidden hidden;
        // When no row matches, the partner's group and address are still written but the slot's
        // name is left unchanged.
        partnerFound = findOutputRow(outputsTable(), c.R10, c.R9, &partnerName);
    }

    // Slot parts with an empty control name are skipped.
    auto fill = [&t](const PickSlot& s, const QString& n, const QString& g, const QString& a) {
        if (!s.name.isEmpty())
            t.setText(s.name, n);
        if (!s.group.isEmpty())
            t.setText(s.group, g);
        if (!s.address.isEmpty())
            t.setText(s.address, a);
    };
    auto tick = [&t](const PickSlot& s) {
        if (!s.check.isEmpty())
            t.setChecked(s.check, true);
    };
    // The follow-up value starts as e.first; dim pairs replace it with dimValue.
    PickerFollowUp f{e.followUp, e.first, b->code, nullptr, OwnerTable::None, t.window()};
    switch (e.variant) {
    case PickVariant::Slot:
    case PickVariant::Fields:
    case PickVariant::TimerSlot:
    case PickVariant::Search:
        fill(e.slot, c.N, c.G, c.A);
        tick(e.slot);
        break;
    case PickVariant::DimPair:
        if (hol) {
            fill(e.next, c.N, c.G, c.A);
        } else {
            // The first slot gets the name, the channel number in its group box and function
            // "Data". The second gets "Data niveau" at address 28 with function "Analoog".
            t.setText(e.slot.name, c.N);
            t.setText(e.slot.group, QString::number(channel));
            t.setText(e.slot.function, QStringLiteral("Data"));
            fill(e.next, QStringLiteral("Data niveau"), c.G, QStringLiteral("28"));
            t.setText(e.next.function, QStringLiteral("Analoog"));
        }
        tick(e.slot);
        tick(e.next);
        f.value = e.dimValue(hol);
        break;
    case PickVariant::RollerPairSlots:
        fill(e.next, c.N, c.G, c.A);
        tick(e.next);
        t.setText(e.slot.group, c.R10);
        t.setText(e.slot.address, c.R9);
        tick(e.slot);
        if (partnerFound)
            t.setText(e.slot.name, partnerName);
        break;
    default:
        break;
    }
    // Search windows run their own search only when they declare zoekClick().
    if (e.variant == PickVariant::Search) {
        QWidget* w = t.window();
        if (w && w->metaObject()->indexOfMethod("zoekClick()") >= 0)
            QMetaObject::invokeMethod(w, "zoekClick");
    }
    runFollowUp(f);
    return true;
}

bool Tkiesuitgang::runOverview(const PickChoice& c)
{
    const std::shared_ptr<Binding> b = bound_;
    auto ov = b->target;
    auto* editorWindow = qobject_cast<VtlForm*>(forms().window(QStringLiteral("Tconfgrafoutput")));
    // With no editor window this returns false without a drop, so the request stays bound and the
    // picker stays open.
    if (!editorWindow)
        return false;
    auto editor = pickerTarget(editorWindow);
    // The overview's current shows() is passed, so this checks only that it exists and has the
    // five controls.
    if (!checkWindow(ov, ov ? ov->shows() : QString(),
                     {QStringLiteral("igroep"), QStringLiteral("iadres"), QStringLiteral("inaam"), QStringLiteral("Typ"),
                      QStringLiteral("change")}))
        return false;
    // The overview must still show the room it showed at request time.
    if (ov->value(QStringLiteral("aanpassen")).toString() != b->shows) {
        drop(QStringLiteral("Het overzicht toont intussen een andere kamer; er is niets ingevuld."));
        return false;
    }
    if (!checkWindow(editor, editor->shows(),
                     {QStringLiteral("groep"), QStringLiteral("adres"), QStringLiteral("labl"), QStringLiteral("lab"),
                      QStringLiteral("naam"), QStringLiteral("typ"), QStringLiteral("links"), QStringLiteral("boven"),
                      QStringLiteral("kamer"), QStringLiteral("fct")}))
        return false;
    // Where the new button goes; both values must be present.
    const QVariant x = ov->value(QStringLiteral("klikx")), y = ov->value(QStringLiteral("kliky"));
    if (!x.isValid() || !y.isValid()) {
        drop(QStringLiteral("Het overzicht weet niet waar de nieuwe knop moet komen; er is niets ingevuld."));
        return false;
    }
    // The overview's fields are set first, and the editor copies from them, so both carry the same
    // stored texts.
    ov->setText(QStringLiteral("igroep"), c.G);
    ov->setText(QStringLiteral("iadres"), c.A);
    ov->setText(QStringLiteral("inaam"), QStringLiteral("t"));
    ov->setText(QStringLiteral("Typ"), c.V);
    editor->setText(QStringLiteral("groep"), ov->text(QStringLiteral("igroep")));
    editor->setText(QStringLiteral("adres"), ov->text(QStringLiteral("iadres")));
    editor->setText(QStringLiteral("labl"), c.N);
    editor->setChecked(QStringLiteral("lab"), false);
    editor->setText(QStringLiteral("naam"), ov->text(QStringLiteral("inaam")));
    editor->setText(QStringLiteral("typ"), ov->text(QStringLiteral("Typ")));
    editor->setText(QStringLiteral("links"), x.toString());
    editor->setText(QStringLiteral("boven"), y.toString());
    editor->setText(QStringLiteral("kamer"), ov->value(QStringLiteral("aanpassen")).toString());
    ov->setChecked(QStringLiteral("change"), false);
    const QString typ = editor->text(QStringLiteral("typ"));
    // Ulo and HOL5T types get function "Analoog" in the editor.
    if (typ.startsWith(QLatin1String("Ulo")) || isHol5t(typ))
        editor->setText(QStringLiteral("fct"), QStringLiteral("Analoog"));
    editorWindow->ShowModal();
    return true;
}

} // namespace vtl
