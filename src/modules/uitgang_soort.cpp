/*
 * Creates a new module or help address from a name, a group, an address and a version that the
 * user types or picks. The three ways of choosing a kind (the type list, the expert help-address
 * list and the expert type buttons) all end in typeClick. typeClick fills the version box from the
 * TypeEntry table, sets the connection boxes and shows the picture; it also keeps `remembered`,
 * the version text that FormActivate puts back. aanmakenClick checks the typed numbers and scans
 * the address table for clashes, then hands over to helpokClick. helpokClick sorts the version
 * into a Family, has refuseRange check the extra addresses that family takes, and has writeFamily
 * write every row inside one TableTransaction. Every request, refused or not, ends in finish().
 */
#include "modules/uitgang_soort.h"

#include "addresses/aanm_ana.h"
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/room.h"
#include "core/shared.h"
#include "modules/versie_ref.h"
#include "audio/artsnd.h"
#include "audio/display_muziek.h"
#include "audio/nuvoconfig.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/output4_scr.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/qor.h"
#include "modules/aanm_rol.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace creation;

namespace {

// Range refusals for the typed address and group; refuseRange adds kRangeTail to each of its own
// refusals.
const QString kAddressRange = QStringLiteral("!!Bereik printnr tussen 0-255!!");
const QString kGroupRange = QStringLiteral("!!Bereik printgr tussen 0-15!!");
const QString kRangeTail = QStringLiteral("Deze bewerking wordt afgebroken. Voer deze later opnieuw uit");

// The shared version-name list; TypeEntry::Row, hulpadresClick (row 3), familyOf and presetRows
// all read it.
const Versions& versions()
{
    return shared().versienamen;
}

// Every scan and write in this window reaches the address table through here, so a closed table is
// opened before first use.
TTable* outputsTable()
{
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        t->Open();
    return t;
}

// The folder in native form with a trailing separator, then the bare name.
QString joinFolder(const QString& folder, const QString& name)
{
    return withTrailingSep(toNative(folder)) + name;
}

} // namespace

// One kind of module or help address; `source` tells typeClick how to fill the version box for it.
struct Tuitgang_soort::TypeEntry {
    // Column: versions whose mark in `column` is 1 or 2, with the 2 preselected; Row: the one name
    // versions()[row]; Literal: `literal` as it stands; Fixed: the `fixed` names with `literal`
    // preselected; Unchanged: the version box is left as it was.
    enum Source { Column, Row, Literal, Fixed, Unchanged };
    const char* name;
    const char* caption;
    Source source;
    const char* column = nullptr;   // Column
    int row = 0;                    // Row
    QString literal;                // Literal; for Fixed the selected name
    QStringList fixed;
    const char* picture = "leeg.bmp";
    // The button is still made and stored in typeButtons, but it never gets a place in the grid.
    bool alwaysHidden = false;      // reached only through the type list
};

// Built once; the order of the entries that are not alwaysHidden is the order of the buttons in
// the "Soort keuze" grid.
const QList<Tuitgang_soort::TypeEntry>& Tuitgang_soort::typeTable()
{
    using S = TypeEntry;
    static const QList<TypeEntry> table{
        {"trivomaxel", "816-trivomax", S::Column, "res2", 0, {}, {}, "trivomaxel.bmp"},
        {"dimmer", "913-dimmer", S::Column, "analoog", 0, {}, {}, "dimmer.bmp"},
        {"Disp_thermo", "Disp.thermo", S::Column, "display", 0, {}, {}, "tdisp.bmp"},
        {"Disp_muziek", "Disp.Muziek", S::Column, "res5", 0, {}, {}, "mdisp.bmp"},
        {"Disp_klok", "Disp.klok", S::Column, "knop1", 0, {}, {}, "kdisp.bmp"},
        {"muziekmodule", "muziekmodule", S::Column, "res4", 0, {}, {}, "versterker.bmp"},
        {"drukknop", "drukknop", S::Column, "inpmod", 0, {}, {}, "dk-2p.bmp"},
        {"infrarood", "infrarood", S::Column, "infra", 0, {}, {}, "ir.bmp"},
        {"bewegingsm", "Bewegingsm", S::Column, "BM", 0, {}, {}, "bewmelder.bmp"},
        {"lichtsensor", "Lichtsensor", S::Column, "knop3", 0, {}, {}, "lichtsensor.bmp"},
        {"tsens", "Tempsensor", S::Column, "temp", 0, {}, {}, "thermo.bmp"},
        {"toetspaneel", "Toetspaneel", S::Column, "toetsen", 0, {}, {}, "leeg.bmp"},
        {"Touchsc", "Tscreen ", S::Column, "res1", 0, {}, {}, "tscreen.bmp"},
        {"data", "14-data", S::Row, nullptr, 66, {}, {}, "leeg.bmp"},
        {"meetwaarde", "7-meetwaarde", S::Row, nullptr, 67, {}, {}, "leeg.bmp"},
        {"hulpadres", "123-hulpadres", S::Row, nullptr, 3, {}, {}, "leeg.bmp"},
        {"rol", "420-rol", S::Unchanged, nullptr, 0, {}, {}, "rolluik.bmp"},
        {"gordijn", "gordijn", S::Unchanged, nullptr, 0, {}, {}, "rolluik.bmp"},
        {"muziek", "Versterker", S::Literal, nullptr, 0, "audiohulpadres", {}, "leeg.bmp"},
        {"Muzdisp", "Muz displ", S::Literal, nullptr, 0, "muziekdisplay", {}, "leeg.bmp"},
        {"tdispl", "Temp displ", S::Literal, nullptr, 0, "temperatuurdisplay", {}, "leeg.bmp"},
        {"temp", "Temperaturen", S::Literal, nullptr, 0, "temperaturen", {}, "leeg.bmp"},
        {"tscreen", "Tscreen", S::Literal, nullptr, 0, "tscreenhulpadres", {}, "leeg.bmp"},
        {"qorm", "QOR", S::Fixed, nullptr, 0, "QOR_21", {"QOR_21", "QOR_22"}, "qor.bmp", true},
        {"FEV", "FEV", S::Fixed, nullptr, 0, "FEV_92", {"FEV_91", "FEV_92"}, "fev.bmp", true},
        {"Hol5t", "HOL5T", S::Fixed, nullptr, 0, "HOL5T_12", {"HOL5T_11", "HOL5T_12"}, "hol5T.bmp", true},
        {"joq", "JOQ", S::Fixed, nullptr, 0, "JOQ_111", {"JOQ_111"}, "joq.bmp", true},
        {"gux", "GUX", S::Fixed, nullptr, 0, "GUX_32", {"GUX_31", "GUX_32"}, "gux.bmp", true},
        {"haz", "HAZ", S::Fixed, nullptr, 0, "HAZ_191", {"HAZ_191"}, "haz.bmp", true},
        {"qyd", "QYD", S::Fixed, nullptr, 0, "QYD_51", {"QYD_51"}, "qyd.bmp", true},
        {"Oxl", "OXL", S::Fixed, nullptr, 0, "OXL_151", {"OXL_151"}, "oxl.jpg", true},
        {"ASND", "UFR ", S::Fixed, nullptr, 0, "UFR_171", {"UFR_171"}, "ufr.bmp", true},
        {"codeklavier", "Codeklavier", S::Fixed, nullptr, 0, "ZIV_41", {"ZIV_41"}, "klavier.bmp", true},
    };
    return table;
}

Tuitgang_soort::Tuitgang_soort(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken nieuwe module of adres"), parent)
{
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    lay->setMenuBar(bar);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    Afsluiten = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help2 = help->addAction(QStringLiteral("Help"));
    help2->setShortcut(QKeySequence(Qt::Key_F1));
    Expertmodeaan = help->addAction(QStringLiteral("Expertmode aan"));
    Expertmodeaan->setShortcut(QKeySequence(Qt::Key_F12));
    Expertmodeaan->setCheckable(true);
    HulpStuurAdressenTonen = help->addAction(QStringLiteral("Hulp Stuur Adressen Tonen"));
    HulpStuurAdressenTonen->setVisible(false);
    // The actions are added to the window too, so their F1 and F12 shortcuts act while it has
    // focus.
    for (QAction* a : {Afsluiten, help2, Expertmodeaan})
        addAction(a);
    // Each handler runs inside ui::guarded; as in FormActivate, a failure is reported and the
    // window stays usable.
    connect(Afsluiten, &QAction::triggered, this, [this] { ui::guarded([this] { Sluiten1Click(); }); });
    connect(help2, &QAction::triggered, this, [this] { ui::guarded([this] { help2Click(); }); });
    connect(Expertmodeaan, &QAction::triggered, this, [this] { ui::guarded([this] { ExpertmodeaanClick(); }); });

    auto* grid = new QGridLayout;
    lay->addLayout(grid);
    // label() places its text on the current row, and each field's addWidget moves `row` on
    // afterwards.
    int row = 0;
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        grid->addWidget(l, row, 0);
        return l;
    };
    naammodule = new QLineEdit(QStringLiteral("Voer hier nieuwe naam in"), this);
    naammodule->setMaxLength(35);
    a11y::buddy(label(QStringLiteral("1. Geef de module of het adres een naam (max 35 karakters)")), naammodule);
    grid->addWidget(naammodule, row++, 1, 1, 2);

    auto* l2 = label(QStringLiteral("2. Geef de module of het adres een groep en adres"));
    groep_veld = new QLineEdit(QStringLiteral("0"), this);
    adres_veld = new QLineEdit(QStringLiteral("0"), this);
    auto* gl = new QLabel(QStringLiteral("Groep"), this);
    auto* al = new QLabel(QStringLiteral("Adres"), this);
    a11y::buddy(gl, groep_veld);
    a11y::buddy(al, adres_veld);
    // Arrows only: the field is the one place that shows the number. A typed number past the
    // range stays as typed and is refused by "Aanmaken"; the arrows step it back into the range.
    UpDown1 = new UpDown(groep_veld, 0, 15, 0, this);
    UpDown2 = new UpDown(adres_veld, 0, 255, 0, this);
    Q_UNUSED(l2);
    // A group and an address as typed, also past their range (refused by "Aanmaken").
    room::fits(groep_veld, QStringLiteral("99"));
    room::fits(adres_veld, QStringLiteral("999"));
    auto* ga = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(gl), static_cast<QWidget*>(groep_veld), static_cast<QWidget*>(UpDown1),
                       static_cast<QWidget*>(al), static_cast<QWidget*>(adres_veld), static_cast<QWidget*>(UpDown2)})
        ga->addWidget(w);
    grid->addLayout(ga, row++, 1, 1, 2);

    selectmodule = new QComboBox(this);
    selectmodule->setMaxVisibleItems(25);
    a11y::buddy(label(QStringLiteral("3. Selecteer het type module dat je wenst aan te maken")), selectmodule);
    grid->addWidget(selectmodule, row++, 1, 1, 2);
    // FormActivate refills this list under a QSignalBlocker, so only a user's choice reaches
    // selectmoduleChange.
    connect(selectmodule, &QComboBox::currentIndexChanged, this,
            [this] { ui::guarded([this] { selectmoduleChange(); }); });

    versiebox = new QComboBox(this);
    // Editable, so a version that is not in the list can be typed.
    makeEditable(versiebox);
    a11y::buddy(label(QStringLiteral("4. Selecteer de versie van het gekozen type")), versiebox);
    grid->addWidget(versiebox, row++, 1, 1, 2);
    // Both signals fire only on user action: a pick or an edit updates `remembered`, while the
    // code's own setCurrentText calls are followed by an explicit versieboxChange.
    connect(versiebox, &QComboBox::textActivated, this, [this] { ui::guarded([this] { versieboxChange(); }); });
    connect(versiebox->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui::guarded([this] { versieboxChange(); }); });

    Label5 = label(QStringLiteral("5. Selecteer het type hulpadressen"));
    Hulpstuur = new QComboBox(this);
    Hulpstuur->addItems({QStringLiteral("Data"), QStringLiteral("Meetwaarde"), QStringLiteral("Muziek Versterker"),
                         QStringLiteral("Muziek Display"), QStringLiteral("Temp Sensor"), QStringLiteral("Temp Display"),
                         QStringLiteral("Touchscreen")});
    // No help-address kind is chosen at start; HulpstuurChange ignores index -1.
    Hulpstuur->setCurrentIndex(-1);
    a11y::buddy(Label5, Hulpstuur);
    grid->addWidget(Hulpstuur, row++, 1, 1, 2);
    Label5->setVisible(false);
    Hulpstuur->setVisible(false);
    connect(Hulpstuur, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { HulpstuurChange(); }); });

    Label6 = label(QStringLiteral("6. Selecteer het aantal aansluitingen (indien nodig)"));
    ptekst = new QLabel(QStringLiteral("Aantal aansluitingen"), this);
    ptekst->setVisible(false);
    auto* pl = new QHBoxLayout;
    pl->addWidget(ptekst);
    P2 = new QCheckBox(QStringLiteral("2"), this);
    P4 = new QCheckBox(QStringLiteral("4"), this);
    P6 = new QCheckBox(QStringLiteral("6"), this);
    P8 = new QCheckBox(QStringLiteral("8"), this);
    // The four boxes work as one choice through connectionClick and stay hidden until a kind needs
    // them.
    for (QCheckBox* b : {P2, P4, P6, P8}) {
        b->setVisible(false);
        pl->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this, b] { ui::guarded([this, b] { connectionClick(b); }); });
    }
    grid->addLayout(pl, row++, 1, 1, 2);

    keuzevenster = new QGroupBox(QStringLiteral("Soort keuze"), this);
    keuzevenster->setVisible(false);
    auto* kl = new QGridLayout(keuzevenster);
    int k = 0;
    // `k` counts only placed buttons, so a hidden kind leaves no gap: the seventh visible button
    // lands at row 1, column 0 of the six-column grid.
    for (const TypeEntry& s : typeTable()) {
        auto* b = new QPushButton(QString::fromLatin1(s.caption), keuzevenster);
        b->setObjectName(QString::fromLatin1(s.name));
        if (s.alwaysHidden)
            b->setVisible(false);
        else
            kl->addWidget(b, k / 6, k % 6), ++k;
        const QString name = QString::fromLatin1(s.name);
        typeButtons.insert(name, b);
        // The name is captured by value, so each button still knows its kind after the loop.
        connect(b, &QPushButton::clicked, this, [this, name] { ui::guarded([this, name] { typeClick(name); }); });
    }
    // Two kinds carry the caption "Tscreen" (the expert mode shows both): a screen reader tells
    // the touch screen module from its help address.
    a11y::name(typeButtons.value(QStringLiteral("Touchsc")), QStringLiteral("Tscreen (touchscreen)"));
    a11y::name(typeButtons.value(QStringLiteral("tscreen")), QStringLiteral("Tscreen (hulpadres)"));
    lay->addWidget(keuzevenster);

    auto* buttons = new QHBoxLayout;
    zoekvrijadres = new QPushButton(QStringLiteral("Zoek vrij adres in de groep"), this);
    vrijhulpadres = new QPushButton(QStringLiteral("Zoek vrij hulpadres (groep 10)"), this);
    vrijhulpadres->setVisible(false);
    vrijhulpadres->setEnabled(false);
    aanmaken = new QToolButton(this);
    aanmaken->setText(QStringLiteral("Aanmaken"));
    buttons->addWidget(zoekvrijadres);
    buttons->addWidget(vrijhulpadres);
    buttons->addWidget(aanmaken);
    lay->addLayout(buttons);
    connect(zoekvrijadres, &QPushButton::clicked, this, [this] { ui::guarded([this] { zoekvrijadresClick(); }); });
    connect(vrijhulpadres, &QPushButton::clicked, this, [this] { ui::guarded([this] { vrijhulpadresClick(); }); });
    connect(aanmaken, &QToolButton::clicked, this, [this] { ui::guarded([this] { aanmakenClick(); }); });

    // Hidden carriers: kontakt's text becomes Request.kontakt and afbeelding's text becomes
    // Request.picture.
    helpok = new QLabel(this);
    helpok->setVisible(false);
    kontakt = new QLineEdit(QStringLiteral("kontakt"), this);
    kontakt->setVisible(false);
    afbeelding = new QLineEdit(this);
    afbeelding->setVisible(false);
    a11y::name(afbeelding, QStringLiteral("Naam van de afbeelding"));

    // Checked, the standard picture follows the chosen kind; unchecked, standtekClick shows the
    // tools for a picture of one's own.
    standtek = new QCheckBox(QStringLiteral("Gebruik standaard tekening"), this);
    standtek->setChecked(true);
    lay->addWidget(standtek);
    connect(standtek, &QCheckBox::clicked, this, [this] { ui::guarded([this] { standtekClick(); }); });
    Image = new QLabel(this);
    Image->setScaledContents(true);
    Image->setAlignment(Qt::AlignCenter);
    Image->setMinimumSize(120, 90);
    // The picture is scaled into the room the window has for it: a large picture does not
    // make the window grow.
    Image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lay->addWidget(Image);
    auto* tools = new QHBoxLayout;
    zoekimage = new QToolButton(this);
    zoekimage->setText(QStringLiteral("Zoek afbeelding"));
    Verwijder = new QToolButton(this);
    Verwijder->setText(QStringLiteral("Verwijder afbeelding"));
    editor = new QToolButton(this);
    editor->setText(QStringLiteral("Editor"));
    for (QToolButton* b : {zoekimage, Verwijder, editor}) {
        b->setVisible(false);
        tools->addWidget(b);
    }
    tools->addWidget(afbeelding);
    lay->addLayout(tools);
    connect(zoekimage, &QToolButton::clicked, this, [this] { ui::guarded([this] { zoekimageClick(); }); });
    connect(Verwijder, &QToolButton::clicked, this, [this] { ui::guarded([this] { VerwijderClick(); }); });
    connect(editor, &QToolButton::clicked, this, [this] { ui::guarded([this] { editorClick(); }); });

    waiting = new QProgressBar(this);
    waiting->setVisible(false);
    waiting->setTextVisible(false);
    a11y::name(waiting, QStringLiteral("Voortgang"));
    lay->addWidget(waiting);

    // The window opens with the room of everything a kind, F12, the own picture and the creation
    // show (the help addresses, the kinds' buttons, the connections, the picture's tools, the
    // progress): choosing one never resizes the window or moves a control.
    room::keep({Label5, Hulpstuur, Label6, ptekst, P2, P4, P6, P8, keuzevenster, vrijhulpadres, zoekimage, Verwijder,
                editor, afbeelding, waiting});
}

// ---------------------------------------------------------------------------------------------
// Activation, type list and type buttons

void Tuitgang_soort::FormActivate()
{
    // The version box is rebuilt from the version table's rows whose "outlijst" mark is 1.
    versiebox->clear();
    naammodule->setFocus();
    // A missing or damaged version table is reported; the window still opens.
    ui::guarded([this] {
        TTable* v = forms().versie_ref->Table1;
        v->Close();
        v->DatabaseName = shared().programmamap;
        v->Open();
        // The IsEmpty test stops an empty table from giving a row.
        for (v->First(); !v->IsEmpty() && !v->Eof(); v->Next())
            if (v->FieldByName(QStringLiteral("outlijst")).AsInteger() == 1)
                versiebox->addItem(v->FieldByName(QStringLiteral("versienaam")).AsString());
        v->Close();
    });
    // The last version chosen or typed comes back, even when it is not in the new list.
    setVersionText(remembered);

    // The blocker lasts to the end of the function, so neither the clear nor the refill runs
    // selectmoduleChange.
    const QSignalBlocker block(selectmodule);
    selectmodule->clear();
    selectmodule->addItems({QStringLiteral("Vantrel Ingangsmodule QOR"),
                            QStringLiteral("Vantrel Lichtsensor FEV"),
                            QStringLiteral("Vantrel Dimmodule HOL5T"),
                            QStringLiteral("Vantrel Windsensor JOQ"),
                            QStringLiteral("Vantrel Bewegingsmelder GUX"),
                            QStringLiteral("Vantrel Ext Spanningsuitlezing HAZ"),
                            QStringLiteral("Vantrel Temperatuur Sensor QYD"),
                            QStringLiteral("Vantrel Nuvo commmunicatie module OXL"),
                            QStringLiteral("Vantrel Art Sound communicatie module UFW"),
                            QStringLiteral("Vantrel Codeklavier ZIV"),
                            QStringLiteral("Vantrel Hulpadres"),
                            QStringLiteral("---- Selecteer hieronder oude modules ----"),
                            QStringLiteral("Bewegingsmelder"),
                            QStringLiteral("Dimmodule"),
                            QStringLiteral("Display Muziek"),
                            QStringLiteral("Display Thermostaat"),
                            QStringLiteral("Trivomaxel"),
                            QStringLiteral("Drukknopprint"),
                            QStringLiteral("Hulpadres"),
                            QStringLiteral("Infrarood Ontvanger"),
                            QStringLiteral("Klokdisplay"),
                            QStringLiteral("Lichtsensor"),
                            QStringLiteral("Muziekversterker"),
                            QStringLiteral("Temperatuursensor"),
                            QStringLiteral("Toetsenpaneel"),
                            QStringLiteral("Touchscreen"),
                            QStringLiteral("Rolluik"),
                            QStringLiteral("Gordijn"),
                            QStringLiteral("Hulpadressen touchscreen")});
    // No kind is chosen until the user picks one.
    selectmodule->setCurrentIndex(-1);
}

void Tuitgang_soort::FormClose()
{
    // The address database window loads its current row again.
    if (Tproout* p = forms().proout)
        p->helplijnladenClick();
}

void Tuitgang_soort::selectmoduleChange()
{
    {
        // The other list is cleared without its signal, so the two lists never both show a choice.
        const QSignalBlocker block(Hulpstuur);
        Hulpstuur->setCurrentIndex(-1);
    }
    // One entry per item of the list filled in FormActivate, by position. The separator (11) and
    // the last item (28) have nullptr, so picking them does nothing. "Vantrel Hulpadres" (10) and
    // "Hulpadres" (18) both reach "hulpadres".
    static const char* const byPosition[] = {
        "qorm",     "FEV",        "Hol5t",        "joq",        "gux",       "haz",         "qyd",
        "Oxl",      "ASND",       "codeklavier",  "hulpadres",  nullptr,     "bewegingsm",  "dimmer",
        "Disp_muziek", "Disp_thermo", "trivomaxel", "drukknop", "hulpadres", "infrarood",  "Disp_klok",
        "lichtsensor", "muziekmodule", "tsens",     "toetspaneel", "Touchsc",  "rol",         "gordijn",
        nullptr};
    const int i = selectmodule->currentIndex();
    if (i < 0 || i >= int(std::size(byPosition)) || !byPosition[i])
        return;
    // Item 13 ("Dimmodule"): the typed name goes to the dimmer dialog before typeClick opens it
    // modally.
    if (i == 13)
        forms().aanm_ana->mo->setText(naammodule->text());
    // Items 26 and 27 share one relay dialog, so its title is set before typeClick shows it.
    if (i == 26)
        forms().aanm_rol->setWindowTitle(QStringLiteral("Aanmaken Relaismodule voor rolluiksturing"));
    if (i == 27)
        forms().aanm_rol->setWindowTitle(QStringLiteral("Aanmaken Relaismodule voor gordijnsturing"));
    typeClick(QString::fromLatin1(byPosition[i]));
}

void Tuitgang_soort::versieboxChange()
{
    remembered = versiebox->currentText();
}

void Tuitgang_soort::setVersionText(const QString& text)
{
    versiebox->setCurrentText(text);
}

// Lists every version whose mark in `column` is 1 or 2 and preselects the one marked 2. With
// several 2s the last one wins; with none the text is left empty.
void Tuitgang_soort::fillFromColumn(const QString& column)
{
    versiebox->clear();
    QString selected;
    TTable* v = forms().versie_ref->Table1;
    v->Close();
    v->DatabaseName = shared().programmamap;
    v->Open();
    for (v->First(); !v->IsEmpty() && !v->Eof(); v->Next()) {
        const int c = v->FieldByName(column).AsInteger();
        if (c != 1 && c != 2)
            continue;
        const QString name = v->FieldByName(QStringLiteral("versienaam")).AsString();
        versiebox->addItem(name);
        if (c == 2)
            selected = name;
    }
    v->Close();
    setVersionText(selected);
}

// Used for the Fixed kinds: the list is exactly `names`, with `selected` shown.
void Tuitgang_soort::setFixedList(const QStringList& names, const QString& selected)
{
    versiebox->clear();
    versiebox->addItems(names);
    setVersionText(selected);
}

void Tuitgang_soort::setConnectionsVisible(bool p2, bool p4, bool p6, bool p8, bool labels)
{
    P2->setVisible(p2);
    P4->setVisible(p4);
    P6->setVisible(p6);
    P8->setVisible(p8);
    ptekst->setVisible(labels);
    Label6->setVisible(labels);
}

void Tuitgang_soort::typeClick(const QString& button)
{
    // "hulpadres" is handled before the table lookup; hulpadresClick also puts the group on 10.
    if (button == QStringLiteral("hulpadres")) {
        hulpadresClick();
        return;
    }
    const TypeEntry* type = nullptr;
    // The kind's names in the table are all distinct, so at most one entry matches; an unknown
    // name returns with nothing changed.
    for (const TypeEntry& s : typeTable())
        if (button == QLatin1String(s.name))
            type = &s;
    if (!type)
        return;
    switch (type->source) {
    case TypeEntry::Column: fillFromColumn(QString::fromLatin1(type->column)); break;
    // For example "data" shows versions()[66], the single name stored at that row.
    case TypeEntry::Row: setVersionText(versions()[size_t(type->row)]); break;
    case TypeEntry::Literal: setVersionText(type->literal); break;
    case TypeEntry::Fixed: setFixedList(type->fixed, type->literal); break;
    case TypeEntry::Unchanged: break;
    }
    // The push-button board offers 2, 4, 6 and 8 connections and QOR offers 2, 4 and 6, matching
    // the counts writeFamily accepts for each; every other kind hides the boxes.
    if (button == QStringLiteral("drukknop"))
        setConnectionsVisible(true, true, true, true, true);
    else if (button == QStringLiteral("qorm"))
        setConnectionsVisible(true, true, true, false, true);
    else
        setConnectionsVisible(false, false, false, false, false);
    // setCurrentText above does not emit the user signals, so `remembered` is brought up to date
    // here.
    versieboxChange();
    // These two kinds always get "leeg.bmp" as their picture name, even when an own picture is in
    // use.
    const bool always = button == QStringLiteral("Muzdisp") || button == QStringLiteral("tdispl");
    pictureStep(QString::fromLatin1(type->picture), always);

    // Sets the address and group texts; a null `naam` keeps the typed name.
    auto fields = [this](const char* adres, const char* groep, const char* naam) {
        adres_veld->setText(QString::fromLatin1(adres));
        groep_veld->setText(QString::fromLatin1(groep));
        if (naam)
            naammodule->setText(QString::fromLatin1(naam));
    };
    if (button == QStringLiteral("dimmer")) {
        // The dimmer starts at group 5, address 1 before its dialog opens modally.
        fields("1", "5", nullptr);
        forms().aanm_ana->ShowModal();
    } else if (button == QStringLiteral("bewegingsm")) {
        // The motion sensor is preset to two connections, although its boxes stay hidden.
        P2->setChecked(true);
        P4->setChecked(false);
        P6->setChecked(false);
        P8->setChecked(false);
    } else if (button == QStringLiteral("rol") || button == QStringLiteral("gordijn")) {
        // The direction boxes name the pair: "op"/"neer" for a roller blind, "open"/"dicht" for a curtain.
        const bool rol = button == QStringLiteral("rol");
        forms().aanm_rol->open->setText(rol ? QStringLiteral("op") : QStringLiteral("open"));
        forms().aanm_rol->dicht->setText(rol ? QStringLiteral("neer") : QStringLiteral("dicht"));
        forms().aanm_rol->ShowModal();
    } else if (button == QStringLiteral("muziek")) {
        fields("255", "4", "Audio hulpadressen");
    } else if (button == QStringLiteral("Muzdisp")) {
        fields("0", "0", "Muziek display hulpadressen");
    } else if (button == QStringLiteral("tdispl")) {
        fields("0", "0", "Temperatuur display hulpadressen");
    } else if (button == QStringLiteral("temp")) {
        fields("0", "0", "Temperatuur hulpadressen");
    } else if (button == QStringLiteral("tscreen")) {
        fields("0", "0", "Touchscreen hulpadressen");
    }
}

void Tuitgang_soort::connectionClick(QCheckBox* box)
{
    // Checking one box unchecks the others; unchecking the only checked box re-checks P2. For
    // example, clicking a checked P4 leaves P2 checked, so one count is always chosen.
    if (box->isChecked())
        for (QCheckBox* b : {P2, P4, P6, P8})
            if (b != box)
                b->setChecked(false);
    if (!P2->isChecked() && !P4->isChecked() && !P6->isChecked() && !P8->isChecked())
        P2->setChecked(true);
    // The standard picture name comes from the clicked box's caption: clicking P6 gives
    // "dk-6P.bmp".
    if (standtek->isChecked()) {
        const QString pic = QStringLiteral("dk-%1P.bmp").arg(box->text());
        afbeelding->setText(pic);
        showPicture(pic, pic);
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

void Tuitgang_soort::pictureStep(const QString& picture, bool always)
{
    // With standard pictures, or for an `always` kind, the name field takes the kind's picture (or
    // "leeg.bmp"); otherwise the own picture name stays and `picture` serves only as the fallback.
    if (standtek->isChecked() || always)
        afbeelding->setText(always ? QStringLiteral("leeg.bmp") : picture);
    showPicture(afbeelding->text(), picture);
}

// Tries `name` in the project pictures folder, then `standard` under the program's "picture/afb"
// folder. The first that is a file and loads is shown; with an empty name, or when neither loads,
// the previous picture stays.
void Tuitgang_soort::showPicture(const QString& name, const QString& standard)
{
    Shared* m = &shared();
    const QString own = resolveCase(joinFolder(m->tekeningenmap, name));
    const QString fallback = resolveCase(joinFolder(m->programmamap, QStringLiteral("picture/afb/") + standard));
    for (const QString& path : {own, fallback}) {
        if (!name.isEmpty() && QFileInfo(path).isFile()) {
            QPixmap pm(path);
            if (!pm.isNull()) {
                Image->setPixmap(pm);
                return;
            }
        }
    }
}

void Tuitgang_soort::standtekClick()
{
    // An own picture (box unchecked) shows the search, delete and editor tools and the name field.
    const bool own = !standtek->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(zoekimage), static_cast<QWidget*>(Verwijder),
                       static_cast<QWidget*>(editor), static_cast<QWidget*>(afbeelding)})
        w->setVisible(own);
}

void Tuitgang_soort::zoekimageClick()
{
    Shared* m = &shared();
    ui::FileDialogRequest req;
    req.title = QStringLiteral("Zoek afbeelding");
    req.initialDir = joinFolder(m->programmamap, QStringLiteral("picture/afb"));
    req.mustExist = true;
    const QString chosen = ui::fileDialog(req);
    if (chosen.isEmpty())
        return;
    // Picture names are bare file names in the project pictures folder.
    const QString name = QFileInfo(toNative(chosen)).fileName();
    // Names longer than 40 characters are refused before anything is copied.
    if (name.size() > 40) {
        ui::warning(QStringLiteral("De naam van de afbeelding is langer dan 40 tekens.\n"
                                   "Kies een afbeelding met een kortere naam."));
        return;
    }
    const QString target = joinFolder(m->tekeningenmap, name);
    // The pictures folder (or a picture in it) may be a link that a copied project brought
    // along: the chosen picture is not copied to a folder elsewhere.
    if (!m->tekeningenmap.isEmpty() && (!staysInOwnFolder(m->tekeningenmap) || !staysInOwnFolder(target))) {
        ui::warning(QStringLiteral("%1 is een koppeling naar een bestand of map buiten de projectmap.\n"
                                   "De afbeelding wordt niet gekopieerd.").arg(toNative(target)));
        return;
    }
    // A picture already in the project folder is not overwritten, and nothing is copied when no
    // project pictures folder is set.
    if (!QFileInfo(resolveCase(target)).exists() && !m->tekeningenmap.isEmpty())
        QFile::copy(toNative(chosen), target);
    afbeelding->setText(name);
    Image->clear();
    // "leeg.bmp" is the fallback when the new name does not load.
    showPicture(name, QStringLiteral("leeg.bmp"));
}

void Tuitgang_soort::VerwijderClick()
{
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    // The grid is hidden while the table is walked and shown again on every path out.
    QTableView* grid = forms().proout->DBGrid1;
    grid->setVisible(false);
    TTable* t = outputsTable();
    bool any = false;
    // Every row of the address loses its picture in one change: all of them, or none.
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction&) {
        for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
            // Address and group are compared as text against the trimmed fields, on every row of
            // the table.
            if (t->FieldByName(QStringLiteral("Adres")).AsString() == adres_veld->text().trimmed() &&
                t->FieldByName(QStringLiteral("Groep")).AsString() == groep_veld->text().trimmed()) {
                t->FieldByName(QStringLiteral("rubriek8")).setAsString(QStringLiteral("leeg.bmp"));
                t->Post();
                any = true;
            }
        }
    });
    // On a failure nothing is written, and the picture fields keep their old values.
    if (!failed.isEmpty()) {
        grid->setVisible(true);
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return;
    }
    // The window's picture is reset only when at least one row matched.
    if (any) {
        afbeelding->setText(QStringLiteral("leeg.bmp"));
        Image->clear();
        showPicture(QStringLiteral("leeg.bmp"), QStringLiteral("leeg.bmp"));
    }
    grid->setVisible(true);
}

void Tuitgang_soort::editorClick()
{
    shell::open(joinFolder(shared().programmamap, QStringLiteral("editor/imagedit.exe")));
}

void Tuitgang_soort::ExpertmodeaanClick()
{
    // Expert mode shows the help-address list and the type buttons; the free-help-address button
    // and the "Hulp Stuur Adressen Tonen" action stay hidden here.
    const bool on = Expertmodeaan->isChecked();
    Hulpstuur->setVisible(on);
    Label5->setVisible(on);
    keuzevenster->setVisible(on);
}

void Tuitgang_soort::help2Click()
{
    shell::open(joinFolder(shared().handleidingmap, QStringLiteral("hoofdstuk3/3.1.1_aanmaken_adressen.htm")));
}

void Tuitgang_soort::Sluiten1Click()
{
    Close();
}

// ---------------------------------------------------------------------------------------------
// Free addresses and help addresses

std::optional<int> Tuitgang_soort::searchFree(int group)
{
    // Reads the group and address of every row into a list, with the grid hidden and the progress
    // bar shown, then lets lowestFree pick from them; nothing is written.
    QTableView* grid = forms().proout->DBGrid1;
    grid->setVisible(false);
    waiting->setMinimum(0);
    waiting->setVisible(true);
    QList<std::pair<int, int>> rows;
    TTable* t = outputsTable();
    TField g = t->FieldByName(QStringLiteral("Groep"));
    TField a = t->FieldByName(QStringLiteral("Adres"));
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next())
        rows.append({g.AsInteger(), a.AsInteger()});
    waiting->setVisible(false);
    grid->setVisible(true);
    return lowestFree(rows, group);
}

void Tuitgang_soort::zoekvrijadresClick()
{
    // A text that is not a whole number is refused like one outside 0 to 15.
    const std::optional<int> group = wholeNumber(groep_veld->text());
    if (!group || *group < 0 || *group > 15) {
        ui::warning(kGroupRange, ui::Ok);
        return;
    }
    const std::optional<int> a = searchFree(*group);
    if (!a) {
        ui::warning(QStringLiteral("Geen vrij adres meer in groep %1.").arg(*group));
        return;
    }
    // Shown in plain decimal, and the cursor goes to the name for the next step.
    adres_veld->setText(QString::number(*a));
    naammodule->setFocus();
}

void Tuitgang_soort::vrijhulpadresClick()
{
    // The bar's top is set before searchFree shows it.
    waiting->setMaximum(256);
    const std::optional<int> a = searchFree(10);
    if (!a) {
        ui::warning(QStringLiteral("Geen vrij adres meer in groep 10."));
        return;
    }
    // The placeholder name asks for a real description before "Aanmaken".
    groep_veld->setText(QStringLiteral("10"));
    adres_veld->setText(QString::number(*a));
    naammodule->setText(QStringLiteral("Vul hier de nieuwe omschrijving in"));
    hulpadresClick();
    naammodule->setFocus();
}

void Tuitgang_soort::hulpadresClick()
{
    // Help addresses take versions()[3] and group 10, show no connections and use the empty
    // picture.
    setVersionText(versions()[3]);
    groep_veld->setText(QStringLiteral("10"));
    setConnectionsVisible(false, false, false, false, false);
    versieboxChange();
    pictureStep(QStringLiteral("leeg.bmp"));
}

void Tuitgang_soort::HulpstuurChange()
{
    {
        const QSignalBlocker block(selectmodule);
        selectmodule->setCurrentIndex(-1);
    }
    // Follows the order of Hulpstuur's items: "Temp Sensor" reaches "temp" and "Temp Display"
    // reaches "tdispl".
    static const char* const buttons[] = {"data", "meetwaarde", "muziek", "Muzdisp", "temp", "tdispl", "tscreen"};
    const int i = Hulpstuur->currentIndex();
    if (i >= 0 && i < int(std::size(buttons)))
        typeClick(QString::fromLatin1(buttons[i]));
}

// ---------------------------------------------------------------------------------------------
// The creation request and the engine

// The end of every request, also of a refused one: the bus monitor names what was written.
void Tuitgang_soort::finish()
{
    // Runs on every exit of aanmakenClick and helpokClick, so the grid comes back and the progress
    // bar hides whichever way a request ends.
    forms().proout->adresgeheugenBijwerken();
    forms().proout->DBGrid1->setVisible(true);
    waiting->setVisible(false);
}

void Tuitgang_soort::aanmakenClick()
{
    forms().proout->DBGrid1->setVisible(false);
    const QString versie = versiebox->currentText();
    // An empty version text is refused before any number is read.
    if (versie.isEmpty()) {
        ui::warning(QStringLiteral("Er is een foutieve versie geselecteerd\n"
                                   "Het aanmaken wordt onderbroken.\n"
                                   "Verbeter de ingave of duw F1 voor Help."),
                    ui::Ok);
        finish();
        return;
    }
    waiting->setVisible(true);
    waiting->setValue(waiting->minimum() + 1);
    // A preset version writes its set of rows without the address checks below.
    if (isPreset(versie)) {
        writePreset(versie);
        finish();
        return;
    }
    forms().proout->DBGrid1->setVisible(true);

    // The typed numbers are checked before anything is read or written.
    const std::optional<int> a = wholeNumber(adres_veld->text());
    const std::optional<int> g = wholeNumber(groep_veld->text());
    QString refusal;
    // The checks run in this order, so address "-3" with group "20" gets the group message: -3
    // passes the first test and the group fails before the address's sign is tested.
    if (!a || *a > 255)
        refusal = kAddressRange;
    else if (!g || *g > 15)
        refusal = kGroupRange;
    else if (*a < 0)
        refusal = kAddressRange;
    else if (*g < 0)
        refusal = kGroupRange;
    if (!refusal.isEmpty()) {
        ui::warning(refusal, ui::Ok);
        finish();
        return;
    }
    // Plain decimal, so that "07" is the address 7 for the clash scan and the row.
    adres_veld->setText(QString::number(*a));
    groep_veld->setText(QString::number(*g));

    TTable* t = outputsTable();
    TField naam = t->FieldByName(QStringLiteral("Naammodule"));
    TField adres = t->FieldByName(QStringLiteral("Adres"));
    TField groep = t->FieldByName(QStringLiteral("Groep"));
    const QString name = naammodule->text();
    // A clash is a row with the same address and group (as text) or the same name. The fields then
    // show that row, so the user sees what is in the way; the progress bar steps once per row,
    // capped at its maximum.
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
        waiting->setValue(std::min(waiting->maximum(), waiting->value() + 1));
        const bool sameAddress = adres.AsString() == adres_veld->text() && groep.AsString() == groep_veld->text();
        if (sameAddress || naam.AsString() == name) {
            naammodule->setText(naam.AsString());
            adres_veld->setText(adres.AsString());
            groep_veld->setText(groep.AsString());
            ui::warning(QStringLiteral("Adres reeds in gebruik"), ui::Ok);
            finish();
            return;
        }
    }
    helpokClick();
    finish();
}

bool Tuitgang_soort::writePreset(const QString& text)
{
    // An empty set leaves the table untouched.
    const QList<FieldValues> rows = presetRows(text, versions());
    if (rows.isEmpty())
        return true;
    TTable* t = outputsTable();
    // A set whose first row is there already is not written again.
    const FieldValues& first = rows.first();
    // Looks up a field of the set's first row; a field the row does not carry gives an empty
    // string.
    auto value = [&](const char* field) {
        for (const auto& [k, v] : first)
            if (k == QLatin1String(field))
                return v.toString();
        return QString();
    };
    // Only the first row's name, version, group and address are compared, as text.
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next())
        if (t->FieldByName(QStringLiteral("Naammodule")).AsString() == value("Naammodule") &&
            t->FieldByName(QStringLiteral("Versie")).AsString() == value("Versie") &&
            t->FieldByName(QStringLiteral("Groep")).AsString() == value("Groep") &&
            t->FieldByName(QStringLiteral("Adres")).AsString() == value("Adres")) {
            ui::warning(QStringLiteral("Hulpadressen zijn reeds gedetecteerd."));
            return true;
        }
    return defaultlines::appendAll(t, rows);
}

void Tuitgang_soort::helpokClick()
{
    Request r;
    r.naam = naammodule->text();
    // A field that is not a whole number counts as 0, which aanmakenClick has already refused.
    r.groep = wholeNumber(groep_veld->text()).value_or(0);
    r.adres = wholeNumber(adres_veld->text()).value_or(0);
    r.versie = versiebox->currentText();
    r.picture = afbeelding->text();
    r.kontakt = kontakt->text();
    const Family f = familyOf(r.versie, versions());
    bool stopped = false;
    if (f == Family::None) {
        ui::warning(QStringLiteral("Er is een foutieve versie geselecteerd\n"
                                   "Het aanmaken wordt onderbroken.\n"
                                   "Verbeter de ingave of duw F1 voor Help."),
                    ui::Ok);
    } else if (!refuseRange(r, f)) {
        // `stopped` is set when the user gave up at the connections question.
        const bool written = writeFamily(r, f, &stopped);
        // For an "output4_scr" caller the new name, address and group go into that window's start
        // fields; the tag is then cleared, so this happens once.
        if (written && !stopped && terugsoort == QStringLiteral("output4_scr")) {
            Toutput4_scr* o = forms().output4_scr;
            o->start->setText(naammodule->text());
            o->stad->setText(adres_veld->text());
            o->stgr->setText(groep_veld->text());
            terugsoort.clear();
        }
    }
    finish();
}

// Addresses a module takes besides its own must be free and within 0..255.
bool Tuitgang_soort::refuseRange(const Request& r, Family f)
{
    int first = 0, last = 0;
    QString text;
    // A touch screen needs the nine addresses after its own: base 250 gives 251 to 259, past 255,
    // so it is refused without a scan.
    if (f == Family::TouchScreen) {
        first = r.adres + 1;
        last = r.adres + 9;
        text = touchRangeText(r.adres, r.groep, last > 255);
    } else if (f == Family::Nuvo || f == Family::ArtSound) {
        const bool nuvo = f == Family::Nuvo;
        // Nuvo takes 20 addresses in all and Art Sound 8. For example, Art Sound at 247 scans 248
        // to 254, while Nuvo at 240 reaches 259 and is refused.
        const int range = nuvo ? 19 : 7;
        first = r.adres + 1;
        last = r.adres + range;
        const QString head = QStringLiteral("Voor de %1 communicatiemodule zijn %2 opeenvolgende adressen nodig.\n")
                                 .arg(nuvo ? QStringLiteral("Nuvo") : QStringLiteral("Art Sound"))
                                 .arg(range + 1);
        const QString tail = QStringLiteral("\nWijzig eerst het basisadres voor de nieuwe module.\n") + kRangeTail;
        // The text depends on whether the range runs past 254; the table scan below only decides
        // whether it is shown.
        text = last > 254 ? head + QStringLiteral("Na basisadres %1.%2 is er geen plaats voor %3 adressen "
                                                  "(hoogste adres 254).").arg(r.groep).arg(r.adres).arg(range) + tail
                          : head + QStringLiteral("Een of meer adressen binnen de reeks, volgend op %1.%2 zijn reeds "
                                                  "in gebruik.").arg(r.groep).arg(r.adres) + tail;
    } else if (f == Family::Dimmer5 || f == Family::Dimmer8) {
        // Dimmers claim addresses 0 to 31 of the whole group, whatever address was typed.
        first = 0;
        last = 31;
        text = QStringLiteral("Voor de dimmodule zijn de adressen 0 tot 31 van groep %1 nodig.\n"
                              "Een of meer van deze adressen zijn reeds in gebruik.\n"
                              "Kies eerst een andere groep.\n").arg(r.groep) + kRangeTail;
    } else {
        // Every other family needs no address besides its own.
        return false;
    }
    // A gateway's zones stay below 255, the address that reaches every module of the group.
    bool taken = last > ((f == Family::Nuvo || f == Family::ArtSound) ? 254 : 255);
    if (!taken) {
        forms().proout->DBGrid1->setVisible(false);
        TTable* t = outputsTable();
        TField g = t->FieldByName(QStringLiteral("Groep"));
        TField a = t->FieldByName(QStringLiteral("Adres"));
        for (t->First(); !taken && !t->IsEmpty() && !t->Eof(); t->Next())
            taken = !g.isNull() && g.AsInteger() == r.groep && a.AsInteger() >= first && a.AsInteger() <= last;
    }
    if (taken)
        ui::warning(text);
    return taken;
}

// Opens each table and refuses it when opening fails or when its file is not writable by its
// owner, so a refusal comes before any row is written.
bool Tuitgang_soort::tablesWritable(const QList<TTable*>& tables)
{
    for (TTable* t : tables) {
        try {
            if (!t->Active())
                t->Open();
        } catch (const DbfError& e) {
            ui::warning(QStringLiteral("Het aanmaken wordt onderbroken.\n") + e.message());
            return false;
        }
        const QFileInfo info(t->filePath());
        if (!info.permission(QFile::WriteOwner)) {
            ui::warning(QStringLiteral("De tabel %1 is alleen-lezen.\nHet aanmaken wordt onderbroken.")
                            .arg(info.fileName()));
            return false;
        }
    }
    return true;
}

bool Tuitgang_soort::writeFamily(const Request& r, Family f, bool* stopped)
{
    Forms& fm = forms();
    Tproout* p = fm.proout;
    TTable* outputs = outputsTable();

    // Questions first: nothing is written before the answers.
    int connections = 0;
    // With none of the counts a family accepts checked, "Yes" to the question stops the request;
    // "No" goes on with 0 connections.
    if (f == Family::QOR || f == Family::Board) {
        const bool board = f == Family::Board;
        if (P2->isChecked())
            connections = 2;
        else if (P4->isChecked())
            connections = 4;
        else if (P6->isChecked())
            connections = 6;
        else if (board && P8->isChecked())
            connections = 8;
        else if (ui::warning(board ? QStringLiteral("selectie") : QStringLiteral("Selecteer het aantal ingangen!"),
                             ui::Yes | ui::No) == ui::Yes) {
            *stopped = true;
            return false;
        }
    }

    // The gateway window only receives the request here: nothing is written and no transaction is
    // opened.
    if (f == Family::Nuvo || f == Family::ArtSound) {
        // The gateway window keeps the request and writes the rows on its "Aanmaken".
        TAudioGateway* w = f == Family::Nuvo ? static_cast<TAudioGateway*>(fm.nuvo) : fm.ARTSND;
        w->creationRequest({r.groep, r.adres, r.versie, r.picture}, r.naam);
        return true;
    }

    // The tables this family writes, checked before the first row.
    QList<TTable*> tables{outputs};
    switch (f) {
    case Family::QOR: tables << fm.QOR->qortable; break;
    case Family::ClockDisplay: tables << fm.klok_disp->Table1; break;
    case Family::Amplifier:
    case Family::AmplifierRelays: tables << fm.display_muziek->Table1; break;
    case Family::Keypad: tables << fm.Toetsenpaneel->Table1; break;
    case Family::TempDisplayButtons:
    case Family::TempDisplayButtons2:
    case Family::MusicDisplayButtons:
    case Family::Board:
    case Family::CodeKeypad:
    case Family::MotionOld: tables << fm.Proinp->Table1; break;
    case Family::Infrared: tables << fm.Conf_ir->Table1; break;
    case Family::TouchScreen:
        tables << fm.toeg_scre_data->Table1 << fm.touch_screen_knop->Table1 << fm.klok_dom->Table1
               << fm.DispTouch->Table1;
        break;
    default: break;
    }
    // The logic table joins for every family outside this list, for example the dimmers, Hol5T and
    // the touch screen.
    if (f != Family::Single && f != Family::ClockDisplay && f != Family::Amplifier &&
        f != Family::AmplifierRelays && f != Family::Keypad && f != Family::Infrared && f != Family::QOR &&
        f != Family::Board && f != Family::CodeKeypad && f != Family::MotionOld && f != Family::TempDisplayButtons &&
        f != Family::TempDisplayButtons2 && f != Family::MusicDisplayButtons)
        tables << fm.Domo_logica->Table1;
    if (!tablesWritable(tables))
        return false;
    // Every row of the module, in every table, is one change: all of it stands or none of it,
    // also after a crash (the next opening of the project rolls an unfinished change back).
    TableTransaction change;
    for (TTable* t : tables)
        change.add(t);
    // The room the rows take, known before the first is written: a touch screen's rows exactly,
    // the lines its walks add (the register block, 128 display lines) and any other family's
    // lines by their bound (none writes more than 256 rows to one table).
    QList<FieldValues> touchOwn[4];
    if (f == Family::TouchScreen) {
        touchOwn[0] = touchRows(r);
        touchOwn[1] = touchScreens(r);
        touchOwn[2] = touchButtons(r);
        touchOwn[3] = touchClock(r);
        TTable* const own[4] = {outputs, fm.toeg_scre_data->Table1, fm.touch_screen_knop->Table1, fm.klok_dom->Table1};
        for (int k = 0; k < 4; ++k)
            change.expectAppend(own[k], touchOwn[k].size());
        defaultlines::ModuleRow row{r.naam, QString(), r.versie, r.groep, r.adres};
        // The logic table's room is the size of the touch-screen block that blockLines builds for
        // this module row.
        change.expectAppend(fm.Domo_logica->Table1,
                            defaultlines::blockLines(defaultlines::Block::TouchScreen, row, versions()).size());
        change.expectAppend(fm.DispTouch->Table1, 128);
    } else {
        for (TTable* t : tables)
            change.expectAppend(t, 256);
    }
    try {
        // If begin fails, nothing has been written and the request ends with the message.
        change.begin();
    } catch (const DbfError& e) {
        ui::warning(QStringLiteral("Het aanmaken wordt onderbroken.\n") + e.message());
        return false;
    }
    // Each table's physical count before the first write, in the order of `tables`.
    QList<int> counts;
    for (TTable* t : tables)
        counts << t->PhysicalCount();

    auto append = [](TTable* t, const QList<FieldValues>& rows) { return defaultlines::appendAll(t, rows); };
    bool ok = true;
    switch (f) {
    case Family::Dimmer5:
    case Family::Dimmer8: {
        Taanm_ana* d = fm.aanm_ana;
        // The eight channel names come from the dimmer dialog; Dimmer8 marks the eight-channel
        // version.
        const QStringList channels{d->k1->text(), d->k2->text(), d->k3->text(), d->k4->text(),
                                   d->k5->text(), d->k6->text(), d->k7->text(), d->k8->text()};
        ok = append(outputs, oldDimmerRows(r, f == Family::Dimmer8, d->mo->text(), channels, versions()));
        if (ok) {
            // The table is put on the first row just written: 120 rows before gives record 121 for
            // the logic step that follows.
            outputs->setRecNo(counts[0] + 1);
            ok = p->Aanmakenanalooglogica1Click();
        }
        break;
    }
    case Family::TouchScreen:
        // The && chain stops at the first failing step, and the rollback below removes what was
        // appended before it.
        ok = append(outputs, touchOwn[0]) && append(fm.toeg_scre_data->Table1, touchOwn[1]) &&
             append(fm.touch_screen_knop->Table1, touchOwn[2]) && append(fm.klok_dom->Table1, touchOwn[3]) &&
             p->tscreenunsafeClick();
        break;
    default: {
        // Every family here gets one module row first; its extra rows are written only when that
        // row went in.
        ok = append(outputs, {moduleRow(r, f)});
        if (!ok)
            break;
        switch (f) {
        // Hol5T needs both steps, the second only after the first succeeds.
        case Family::Hol5T: ok = p->AanmakenHol5T1Click() && p->Hulpadressendimmeraanmaken1Click(); break;
        case Family::FEV: ok = p->AanmakenFEV1Click(); break;
        case Family::JOQ: ok = p->AanmakenJOQ1Click(); break;
        case Family::GUX: ok = p->AanmakenGUX1Click(); break;
        case Family::HAZ: ok = p->AanmakenHAZ1Click(); break;
        case Family::QYD: ok = p->AanmakenQYD1Click(); break;
        case Family::QOR:
            ok = append(fm.QOR->qortable, qorLines(r, connections));
            if (ok)
                fm.QOR->qortable->First();
            break;
        case Family::Relay: ok = p->Aanmakendomologica1Click(); break;
        case Family::MusicDisplay:
        case Family::TempDisplay: ok = p->displayunsafeClick(); break;
        case Family::ClockDisplay: ok = append(fm.klok_disp->Table1, clockDisplayLines(r)); break;
        case Family::Amplifier:
        case Family::AmplifierRelays:
            ok = append(fm.display_muziek->Table1, {amplifierRecord(r, f == Family::AmplifierRelays)});
            break;
        case Family::Keypad: {
            // The layout is the highest of rows 74 to 77 whose entries hold the version, or 0 when
            // none do.
            int layout = 0;
            for (int row = 74; row <= 77; ++row)
                if (defaultlines::inEntries(versions(), r.versie, row, row))
                    layout = row;
            ok = append(fm.Toetsenpaneel->Table1, keypadLines(r, layout));
            break;
        }
        case Family::TempDisplayButtons:
        case Family::TempDisplayButtons2:
        // The display-button families pass no count, the board passes the chosen count, the code
        // keypad 8 and the old motion sensor 2 with its own text.
        case Family::MusicDisplayButtons: ok = append(fm.Proinp->Table1, inputLines(r, std::nullopt)); break;
        case Family::Board: ok = append(fm.Proinp->Table1, inputLines(r, connections)); break;
        case Family::CodeKeypad: ok = append(fm.Proinp->Table1, inputLines(r, 8)); break;
        case Family::MotionOld:
            ok = append(fm.Proinp->Table1, inputLines(r, 2, QStringLiteral("sensor!!")));
            break;
        case Family::Infrared: ok = append(fm.Conf_ir->Table1, infraredLines(r)); break;
        case Family::TempSensorOld: ok = p->aanmakentsensor1Click(); break;
        case Family::LightSensorOld: ok = p->aanmakenlichtsensor1Click(); break;
        default: break;
        }
        // The push-button table is put back on its first record after input lines are written.
        if (ok && (f == Family::Board || f == Family::CodeKeypad || f == Family::MotionOld ||
                   f == Family::TempDisplayButtons || f == Family::TempDisplayButtons2 ||
                   f == Family::MusicDisplayButtons))
            fm.Proinp->Table1->First();
    }
    }
    try {
        // When commit itself fails, the failure is reported and the module counts as not created.
        if (ok)
            change.commit();
        else
            change.rollback();   // nothing of a half-written module stays behind
    } catch (const DbfError& e) {
        ui::warning(defaultlines::failureText(e.message()));
        ok = false;
    }
    return ok;
}

} // namespace vtl
