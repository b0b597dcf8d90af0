/*
 * Runs the configuration window for a multi-zone audio gateway: creating one, listing and choosing
 * existing ones, setting the channel conversion of a zone, and sending test, version, reboot and
 * factory-address telegrams. A GatewayKind supplies every text, count and version prefix the
 * window needs. The free functions build the table rows and bus telegrams without touching the
 * window. In the window, creationRequest fills the zone names and aanmaakClick writes the
 * gateway's output rows and its logic block in one transaction. The name list (laadadressenClick)
 * feeds zoekprintChange, which reads the zones (laadgegevensClick) and then the chosen zone's
 * conversion lines (zoneselChange). The selecting_ flag mutes the change handlers while the code
 * itself rewrites the combo boxes.
 */
#include "audio/gateway.h"

#include "audio/audio_util.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "modules/creation.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/fieldfit.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace audio {

// Built once on first use and returned by reference, so every window of this kind shares one
// constant description.
const GatewayKind& nuvoKind()
{
    static const GatewayKind k{"Nuvo Configuratiescherm", 20, "OXL_", "OXL", "Vantrel Nuvo communicatie", "Nuvo", 6, 15,
                               "\\OXL\\OXL.htm", "oxl1", "oxl", "Selecteer de Nuvo Communicatie Module",
                               "Selecteer NuvoCom", "0", true, "Nuvo"};
    return k;
}

// Same as nuvoKind but with the Art Sound values; the window's behaviour differs between the two
// only through these fields.
const GatewayKind& artSoundKind()
{
    static const GatewayKind k{"ArtSound Communicatie", 8, "UFR_", "UFR", "Vantrel Art Sound communicatie", "ArtSnd", 8,
                               25, "\\UFR\\UFR.htm", "ufr1", "ufr", "Selecteer de Art Sound Communicatie Module",
                               "Selecteer Artsound Com", "1", false, "Art Sound"};
    return k;
}

namespace {

// One outputs-table row: name, contact name, group, address, version, a zero for each field in
// creation::parameterFields(), and the picture in rubriek8, in that order.
FieldValues gatewayRow(const GatewayKind& k, const QString& naam, int groep, int adres, const QString& versie,
                       const QString& picture)
{
    FieldValues r{{QStringLiteral("Naammodule"), naam},
                  {QStringLiteral("Naamkontak"), QString::fromLatin1(k.naamkontak)},
                  {QStringLiteral("Groep"), groep},
                  {QStringLiteral("Adres"), adres},
                  {QStringLiteral("Versie"), versie}};
    for (const QString& f : creation::parameterFields())
        r.append({f, 0});
    r.append({QStringLiteral("rubriek8"), picture});
    return r;
}

} // namespace

QList<FieldValues> gatewayRows(const GatewayKind& k, const GatewayRequest& r, const QStringList& names)
{
    QList<FieldValues> out;
    out.append(gatewayRow(k, names.value(0), r.groep, r.adres, r.versie, r.picture));
    for (int z = 2; z <= k.zones; ++z)
        out.append(gatewayRow(k, names.value(z - 1), r.groep, r.adres + z - 1, QString::fromLatin1(k.zoneVersion),
                              r.picture));
    return out;
}

// Builds the gateway's logic block: one line for each actienr from 2 to 127, so 126 lines, all
// addressed to the gateway's own group and address.
QList<FieldValues> gatewayLines(const GatewayKind& k, const GatewayRequest& r, const QString& naam)
{
    QList<FieldValues> out;
    const int last = 2 + 2 * k.zones;   // conversion lines 3..last
    for (int i = 2; i <= 127; ++i) {
        int a = 0, g = 0;
        if (i >= 3 && i <= last) {
            // The zone's first line starts at (actadres 1, actGroep 2) and its second at (3, 4).
            // zoneselChange reads these four values back into Kanaal 1 to 4.
            const bool firstOfZone = (i - 3) % 2 == 0;
            a = firstOfZone ? 1 : 3;
            g = firstOfZone ? 2 : 4;
        }
        out.append({{QStringLiteral("Naammodule"), naam},
                    {QStringLiteral("Naamkontak"), QString::fromLatin1(k.naamkontak)},
                    {QStringLiteral("groep"), r.groep},
                    {QStringLiteral("adres"), r.adres},
                    {QStringLiteral("actienr"), i},
                    {QStringLiteral("actienaam"), QString::fromLatin1(k.actienaam)},
                    {QStringLiteral("actadres"), a},
                    {QStringLiteral("actGroep"), g},
                    {QStringLiteral("Register"), 0},
                    {QStringLiteral("actuitgang"), QString()},
                    {QStringLiteral("In_Out"), QString()},
                    {QStringLiteral("Aan_Af"), 0},
                    {QStringLiteral("Functie"), QStringLiteral("-----")},
                    {QStringLiteral("Flank"), QString::number(i)},
                    {QStringLiteral("volgnum"), i},
                    {QStringLiteral("fcttext"), 0},
                    {QStringLiteral("flktext"), 0},
                    {QStringLiteral("i_otext"), 0},
                    {QStringLiteral("versie"), r.versie}});
    }
    return out;
}

// Returns two 2-byte telegrams. The first holds the command (the test combo index) and 0x40. The
// second selects the zone's address and 0xD0 plus the group. For example, command 1, address 10,
// group 2, zone 3 gives {0x01, 0x40} and {0x0C, 0xD2}.
QList<QByteArray> gatewayTest(int command, int adres, int groep, int zone)
{
    QByteArray cmd;
    cmd.append(char(command & 0xFF));
    cmd.append(char(0x40));
    QByteArray sel;
    // Zone z sits at adres + z - 1, the same place gatewayRows gives it. The mask keeps only the
    // low byte.
    sel.append(char((adres + zone - 1) & 0xFF));
    sel.append(char(0xD0 + groep));
    return {cmd, sel};
}

} // namespace audio

using audio::ensureOpen;
using audio::number;
using audio::outputsTable;
using Hidden = audio::HiddenWhile;

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Builds every control up front, including those that stay hidden until a state needs them, and
// wires each button and menu action to its handler.
TAudioGateway::TAudioGateway(const audio::GatewayKind& kind, QWidget* parent)
    : VtlForm(QString::fromLatin1(kind.caption), parent), kind_(kind)
{
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = help->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    Fabrieksprogrammatie1 = help->addAction(QStringLiteral("Fabrieks programmatie"));
    Fabrieksprogrammatie1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    PopupMenu1 = new QMenu(this);
    Wijzigmodule1 = PopupMenu1->addAction(QStringLiteral("Wijzig module"));
    Wijzigmodule1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    Nieuwadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw adres aanmaken"));
    Nieuwadresaanmaken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Nieuwvrijhulpadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw vrij hulpadres aanmaken"));
    Wissendrukknopprint1 = PopupMenu1->addAction(QStringLiteral("Verwijder een module/adres"));
    Wissendrukknopprint1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    // Each action with a shortcut is also added to the window itself, so its shortcut works while
    // its menu is closed. The Window context limits the shortcut to this window.
    for (QAction* a : {Help2, Fabrieksprogrammatie1, Wijzigmodule1, Nieuwadresaanmaken1, Wissendrukknopprint1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // The pop-up menu belongs to the window's client area.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    auto* topRow = new QHBoxLayout;
    lay->addLayout(topRow);
    GroupBox4 = new QGroupBox(QString::fromLatin1(kind.selectorBox), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    topRow->addWidget(GroupBox4);
    {
        auto* g = new QGridLayout(GroupBox4);
        zoekprint = new QComboBox(GroupBox4);
        zoekprint->setObjectName(QStringLiteral("zoekprint"));
        // The selector stays editable so the kind's prompt text can show before any gateway is
        // chosen. NoInsert keeps typed text out of the list.
        makeEditable(zoekprint);
        zoekprint->setInsertPolicy(QComboBox::NoInsert);
        zoekprint->setEditText(QString::fromLatin1(kind.selectorText));
        a11y::name(zoekprint, QStringLiteral("Communicatiemodule"));
        g->addWidget(zoekprint, 0, 0, 1, 2);
        tc_grp = new QLineEdit(QStringLiteral("0"), GroupBox4);
        tc_adr = new QLineEdit(QStringLiteral("0"), GroupBox4);
        tc_versie = new QLineEdit(QStringLiteral("d_versie"), GroupBox4);
        const char* names[] = {"tc_grp", "tc_adr", "tc_versie"};
        const char* labels[] = {"Groep", "Adres", "Versie"};
        QLineEdit* edits[] = {tc_grp, tc_adr, tc_versie};
        for (int i = 0; i < 3; ++i) {
            edits[i]->setObjectName(QString::fromLatin1(names[i]));
            edits[i]->setReadOnly(true);
            g->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(labels[i]), GroupBox4), edits[i]), i + 1, 0);
            g->addWidget(edits[i], i + 1, 1);
        }
        // The read-only fields are sized for their widest value: groups 0..15, addresses 0..255,
        // and a version as long as the sample texts.
        fieldfit::fitNumber(tc_grp, 0, 15);
        fieldfit::fitNumber(tc_adr, 0, 255);
        fieldfit::fit(tc_versie, {QStringLiteral("OXL_151"), QStringLiteral("UFR_151")});
        versie = button(GroupBox4, QStringLiteral("versie"), QStringLiteral("Versie"));
        a11y::name(versie, QStringLiteral("Versie opvragen"));   // the field "Versie" shows the stored one
        kreset = button(GroupBox4, QStringLiteral("kreset"), QStringLiteral("Reboot module"));
        kreset->setToolTip(QStringLiteral("Herstart de module via software."));
        Progalles = button(GroupBox4, QStringLiteral("Progalles"), QStringLiteral("productie adres"));
        // Hidden until Fabrieksprogrammatie1Click. keepRoom leaves its space in the layout so
        // showing it moves nothing.
        Progalles->setVisible(false);
        screenfit::keepRoom(Progalles);
        g->addWidget(versie, 4, 0);
        g->addWidget(kreset, 4, 1);
        g->addWidget(Progalles, 5, 0);
        Image1 = new QLabel(GroupBox4);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(32, 32));
        a11y::picture(Image1, QStringLiteral("Open de inhoudstabel van de handleiding"));
        g->addWidget(Image1, 5, 1);
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Omzetting kanaalnummers voor oude displays"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setVisible(kind.conversionVisible);
    screenfit::keepRoom(GroupBox1);   // shown once a gateway is chosen: the groups beside it stay where they are
    topRow->addWidget(GroupBox1);
    {
        auto* g = new QGridLayout(GroupBox1);
        zonesel = new QComboBox(GroupBox1);
        zonesel->setObjectName(QStringLiteral("zonesel"));
        // Zone items are 1..zones, so currentIndex() + 1 is the zone number used by zoneselChange
        // and progvertrClick.
        for (int z = 1; z <= kind.zones; ++z)
            zonesel->addItem(QString::number(z));
        makeEditable(zonesel);
        zonesel->setEditText(QString::fromLatin1(kind.zoneselStart));
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Zoneselectie"), GroupBox1), zonesel), 0, 0);
        g->addWidget(zonesel, 0, 1);
        QSpinBox** spins[] = {&kan1, &kan2, &kan3, &kan4};
        for (int i = 0; i < 4; ++i) {
            auto* s = new QSpinBox(GroupBox1);
            s->setObjectName(QStringLiteral("kan%1").arg(i + 1));
            // Each channel spin box accepts 1 up to the kind's spinMax. progvertrClick checks the
            // same range again before writing.
            s->setRange(1, kind.spinMax);
            *spins[i] = s;
            g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Kanaal %1").arg(i + 1), GroupBox1), s), i + 1, 0);
            g->addWidget(s, i + 1, 1);
        }
        progvertr = button(GroupBox1, QStringLiteral("progvertr"), QStringLiteral("Programmeer omzettingstabel"));
        progvertr->setToolTip(QStringLiteral("Stuur de omzettingstabel naar de module."));
        g->addWidget(progvertr, 5, 0, 1, 2);
        bezig = new QProgressBar(GroupBox1);
        bezig->setObjectName(QStringLiteral("bezig"));
        // The bar counts programming steps. progvertrClick resets it to 0 and shows it only while
        // writing.
        bezig->setRange(0, 20);
        bezig->setVisible(false);
        screenfit::keepRoom(bezig);
        a11y::name(bezig, QStringLiteral("Bezig"));
        g->addWidget(bezig, 6, 0, 1, 2);
    }

    GroupBox3 = new QGroupBox(QStringLiteral("Test de module"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    topRow->addWidget(GroupBox3);
    {
        auto* g = new QGridLayout(GroupBox3);
        ComboBox1 = new QComboBox(GroupBox3);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        // The item index is sent unchanged as the test command byte: "Uitschakelen" is 0, "Bron 1"
        // is 1, and so on up to "Volgende" at 14.
        ComboBox1->addItems({QStringLiteral("Uitschakelen"), QStringLiteral("Bron 1"), QStringLiteral("Bron 2"),
                             QStringLiteral("Bron 3"), QStringLiteral("Bron 4"), QStringLiteral("Bron 5"),
                             QStringLiteral("Bron 6"), QStringLiteral("Bron 7"), QStringLiteral("Bron 8"),
                             QStringLiteral("Volume op"), QStringLiteral("Volume af"), QStringLiteral("Mute"),
                             QStringLiteral("Pauze/Play"), QStringLiteral("Vorige"), QStringLiteral("Volgende")});
        makeEditable(ComboBox1);
        // With no index chosen the prompt text shows, and ComboBox1Change keeps Test disabled
        // until both combos have a real choice.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QStringLiteral("Bron"));
        ComboBox2 = new QComboBox(GroupBox3);
        ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
        for (int z = 1; z <= kind.zones; ++z)
            ComboBox2->addItem(QStringLiteral("Zone %1").arg(z));
        makeEditable(ComboBox2);
        ComboBox2->setCurrentIndex(-1);
        ComboBox2->setEditText(QStringLiteral("Zone"));
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Selecteer een bron of functie"), GroupBox3), ComboBox1), 0, 0);
        g->addWidget(ComboBox1, 0, 1);
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Selecteer een zone"), GroupBox3), ComboBox2), 1, 0);
        g->addWidget(ComboBox2, 1, 1);
        Test = button(GroupBox3, QStringLiteral("Test"), QStringLiteral("Zend de test"));
        Test->setEnabled(false);
        g->addWidget(Test, 2, 0, 1, 2);
    }

    // The zones, and beside them the words that a creation shows with its "Aanmaken".
    auto* body = new QHBoxLayout;
    lay->addLayout(body);
    GroupBox2 = new QGroupBox(QStringLiteral("Zones"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    body->addWidget(GroupBox2);
    {
        auto* g = new QGridLayout(GroupBox2);
        for (int z = 1; z <= kind.zones; ++z) {
            // Zone labels use a space except the first zone of an eight-zone kind, which reads
            // "Zone1".
            const QString label = (z == 1 && kind.zones == 8) ? QStringLiteral("Zone1") : QStringLiteral("Zone %1").arg(z);
            auto* e = new QLineEdit(GroupBox2);
            e->setObjectName(QStringLiteral("Edit%1").arg(z));
            e->setReadOnly(true);
            e->setMaxLength(35);
            auto* b = button(GroupBox2, QStringLiteral("Button%1").arg(z), QStringLiteral("Wijzig omschijving"));
            b->setToolTip(QStringLiteral("Geef een andere omschrijving aan deze zone."));
            a11y::name(b, QStringLiteral("Wijzig omschrijving zone %1").arg(z));
            // The hidden z%1g and z%1a edits hold each zone's group and address, which
            // zoneButtonClick passes on for re-addressing.
            auto* zg = new QLineEdit(GroupBox2);
            zg->setObjectName(QStringLiteral("z%1g").arg(z));
            zg->setVisible(false);
            auto* za = new QLineEdit(GroupBox2);
            za->setObjectName(QStringLiteral("z%1a").arg(z));
            za->setVisible(false);
            // Zones fill columns of ten, three grid cells per zone. For example, zone 13 lands at
            // row 2, column 3.
            const int row = (z - 1) % 10, col = ((z - 1) / 10) * 3;
            g->addWidget(a11y::buddy(new QLabel(label, GroupBox2), e), row, col);
            g->addWidget(e, row, col + 1);
            g->addWidget(b, row, col + 2);
            zoneEdits << e;
            zoneButtons << b;
            zoneGroups << zg;
            zoneAddresses << za;
            // Each zone button carries its own zone number into zoneButtonClick.
            connect(b, &QPushButton::clicked, this, [this, z] { ui::guarded([this, z] { zoneButtonClick(z); }); });
        }
    }

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setVisible(false);
    screenfit::keepRoom(Panel1);
    body->addWidget(Panel1, 0, Qt::AlignTop);
    {
        auto* pl = new QVBoxLayout(Panel1);
        for (const char* t : {"Vooraleer we de module kunnen", "aanmaken, kan je hier de", "omschrijving voor de zones",
                              "aanpassen.", "Als de zoneteksten in orde zijn", "klik je op de knop 'Aanmaken'",
                              "Pas dan wordt de module aangemaakt."})
            pl->addWidget(new QLabel(QString::fromLatin1(t), Panel1));
        aanmaak = button(Panel1, QStringLiteral("aanmaak"), QStringLiteral("Aanmaken"));
        pl->addWidget(aanmaak);
    }
    // These hidden buttons exist only as click targets; their handlers are also called directly
    // from other methods.
    laadadressen = button(this, QStringLiteral("laadadressen"), QStringLiteral("laadadressen"));
    laadgegevens = button(this, QStringLiteral("laadgegevens"), QStringLiteral("laadgegevens"));
    wijzigzone = button(this, QStringLiteral("wijzigzone"), QStringLiteral("wijzigzone"));
    for (QWidget* w : {laadadressen, laadgegevens, wijzigzone})
        w->setVisible(false);

    // Both helpers route the click through ui::guarded to a member handler, so every button and
    // action shares one calling path.
    auto on = [this](QPushButton* b, void (TAudioGateway::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    auto act = [this](QAction* a, void (TAudioGateway::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(aanmaak, &TAudioGateway::aanmaakClick);
    on(laadadressen, &TAudioGateway::laadadressenClick);
    on(laadgegevens, &TAudioGateway::laadgegevensClick);
    on(wijzigzone, &TAudioGateway::wijzigzoneClick);
    on(progvertr, &TAudioGateway::progvertrClick);
    on(Test, &TAudioGateway::TestClick);
    on(versie, &TAudioGateway::versieClick);
    on(kreset, &TAudioGateway::kresetClick);
    on(Progalles, &TAudioGateway::ProgallesClick);
    act(Afsluiten1, &TAudioGateway::Afsluiten1Click);
    act(Help2, &TAudioGateway::Help2Click);
    act(Fabrieksprogrammatie1, &TAudioGateway::Fabrieksprogrammatie1Click);
    act(Wijzigmodule1, &TAudioGateway::Wijzigmodule1Click);
    act(Nieuwadresaanmaken1, &TAudioGateway::Nieuwadresaanmaken1Click);
    act(Nieuwvrijhulpadresaanmaken1, &TAudioGateway::Nieuwvrijhulpadresaanmaken1Click);
    act(Wissendrukknopprint1, &TAudioGateway::Wissendrukknopprint1Click);
    // While selecting_ is set, the code is rewriting the combo itself, so the handler must not
    // reload the gateway.
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] {
        if (!selecting_)
            ui::guarded([this] { zoekprintChange(); });
    });
    connect(zonesel, &QComboBox::currentIndexChanged, this, [this] {
        if (!selecting_)
            ui::guarded([this] { zoneselChange(); });
    });
    // The test combos are connected without the selecting_ check or ui::guarded; they only enable
    // the Test button.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    // The window opens at the size of its largest state (the conversion table, a creation's
    // words, a run's progress): choosing a gateway resizes nothing and moves no control.
    ensurePolished();
    // The size hint already counts the hidden widgets' reserved room. Bounding it by the screen
    // keeps the largest state fully on screen.
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

// The warning shown when a gateway's logic block or a zone's conversion lines cannot be found.
QString TAudioGateway::notFoundMessage()
{
    return QStringLiteral("De module die u tracht te programmeren is niet teruggevonden!\n"
                          "Laad de module opnieuw, of kijk de adressering na.\n"
                          "Als het probleem zich blijft voordoen, moeten alle adressen die verbonden zijn\n"
                          "met deze module verwijderd worden, en moet de module opnieuw aangemaakt worden.");
}

// Each activation rebuilds the gateway name list, so gateways added or renamed elsewhere appear.
void TAudioGateway::FormActivate()
{
    laadadressenClick();
}

// ---- creation -----------------------------------------------------------------------------------

void TAudioGateway::creationRequest(const audio::GatewayRequest& r, const QString& naam)
{
    // The request is kept for aanmaakClick. creating_ lets the "Aanmaken" button act and makes a
    // later selection cancel the creation.
    request_ = r;
    creating_ = true;
    tc_grp->setText(QString::number(r.groep));
    tc_adr->setText(QString::number(r.adres));
    tc_versie->setText(r.versie);
    // Each zone gets an editable default name, the module name plus " - zone " and its number.
    // aanmaakClick stores these texts as the row names.
    for (int z = 1; z <= zoneEdits.size(); ++z) {
        QLineEdit* e = zoneEdits[z - 1];
        e->setText(naam + QStringLiteral(" - zone ") + QString::number(z));
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    Panel1->setVisible(true);
    // While creating, the selector and conversion groups are disabled, so the only way forward is
    // "Aanmaken" or closing.
    GroupBox1->setEnabled(false);
    GroupBox4->setEnabled(false);
    // Shown from the creation window, which may itself be modal: this window then takes input.
    if (!isVisible() && QApplication::activeModalWidget())
        setWindowModality(Qt::ApplicationModal);
    Show();
}

void TAudioGateway::endCreation()
{
    // Undoes creationRequest's state. The zone names stay in their fields but become read-only
    // again.
    creating_ = false;
    Panel1->setVisible(false);
    GroupBox1->setEnabled(true);
    GroupBox4->setEnabled(true);
    for (QLineEdit* e : zoneEdits)
        e->setReadOnly(true);
}

void TAudioGateway::aanmaakClick()
{
    // Does nothing unless creationRequest started a creation.
    if (!creating_)
        return;
    const audio::GatewayRequest r = request_;
    const int n = kind_.zones;
    // The gateway needs zones consecutive addresses. For example, 8 zones from 250 end at 257,
    // past 254, so the creation is refused.
    const int last = r.adres + n - 1;
    const QString head = QStringLiteral("Voor de %1 communicatiemodule zijn %2 opeenvolgende adressen nodig.\n")
                             .arg(QString::fromLatin1(kind_.brand))
                             .arg(n);
    const QString tail = QStringLiteral("\nWijzig eerst het basisadres voor de nieuwe module.\n"
                                        "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit");
    if (r.groep < 0 || r.groep > 15 || r.adres < 0 || last > 254) {
        ui::warning(head + QStringLiteral("Na basisadres %1.%2 is er geen plaats voor %3 adressen (hoogste adres 254).")
                               .arg(r.groep)
                               .arg(r.adres)
                               .arg(n) +
                    tail);
        return;
    }
    TTable* out = outputsTable();
    TTable* logic = forms().Domo_logica->Table1;
    // A table that cannot be opened stops the creation before anything is written.
    try {
        ensureOpen(out);
        ensureOpen(logic);
    } catch (const DbfError& e) {
        ui::warning(QStringLiteral("Het aanmaken wordt onderbroken.\n") + e.message());
        return;
    }
    bool taken = false;
    {
        Hidden h(forms().proout->DBGrid1);
        TField g = out->FieldByName(QStringLiteral("Groep"));
        TField a = out->FieldByName(QStringLiteral("Adres"));
        // Stops at the first row of the same group whose address falls anywhere in adres..last.
        // Rows with a null group never count.
        for (out->First(); !taken && !out->IsEmpty() && !out->Eof(); out->Next())
            taken = !g.isNull() && g.AsInteger() == r.groep && a.AsInteger() >= r.adres && a.AsInteger() <= last;
    }
    if (taken) {
        ui::warning(head + QStringLiteral("Een of meer adressen binnen de reeks, volgend op %1.%2 zijn reeds in gebruik.")
                               .arg(r.groep)
                               .arg(r.adres) +
                    tail);
        return;
    }
    QStringList names;
    for (QLineEdit* e : zoneEdits)
        names << e->text();
    const QList<FieldValues> rows = audio::gatewayRows(kind_, r, names);
    // The lines carry the gateway row's name as the table stores it (35 characters).
    const QString naam = names.value(0).left(35);
    // One change: the gateway's rows and lines all stand, or none (also after a crash).
    TableTransaction change;
    change.add(out);
    change.add(logic);
    const QList<FieldValues> lines = audio::gatewayLines(kind_, r, naam);
    // The transaction is told in advance how many records each table will gain.
    change.expectAppend(out, rows.size());
    change.expectAppend(logic, lines.size());
    // The gateway row goes in first, then the 126 logic lines, then the zone rows. A non-empty
    // returned text is the failure message.
    const QString failed = change.run([&](TableTransaction&) {
        out->AppendRecords({rows.front()});
        logic->AppendRecords(lines);
        out->AppendRecords(rows.mid(1));
    });
    if (!failed.isEmpty()) {
        ui::warning(QStringLiteral("Het aanmaken wordt onderbroken.\n") + failed);
        return;
    }
    // The bus monitor names the gateway and its zones at once.
    forms().proout->adresgeheugenBijwerken();
    endCreation();
    Close();
}

void TAudioGateway::hideEvent(QHideEvent* e)
{
    // Clears the application modality creationRequest may have set, so a later plain Show opens
    // non-modal.
    VtlForm::hideEvent(e);
    // Modal only for the one showing from a modal creation window.
    if (windowModality() != Qt::NonModal)
        setWindowModality(Qt::NonModal);
}

// ---- lists and selection ------------------------------------------------------------------------

void TAudioGateway::laadadressenClick()
{
    TTable* out = outputsTable();
    // A closed outputs table leaves the list as it is, with no error.
    if (!out->Active())
        return;
    Hidden h(forms().proout->DBGrid1);
    selecting_ = true;
    // The typed or shown text is saved and restored around the rebuild. selecting_ keeps the clear
    // and refill from calling zoekprintChange.
    const QString text = zoekprint->currentText();
    zoekprint->clear();
    TField n = out->FieldByName(QStringLiteral("Naammodule"));
    TField v = out->FieldByName(QStringLiteral("Versie"));
    const QString prefix = QString::fromLatin1(kind_.prefix);
    QStringList names;
    for (out->First(); !out->IsEmpty() && !out->Eof(); out->Next())
        if (v.AsString().left(4) == prefix)
            names << n.AsString();
    zoekprint->addItems(names);
    zoekprint->setEditText(text);
    selecting_ = false;
}

void TAudioGateway::zoekprintChange()
{
    if (creating_)
        endCreation();   // a selection from elsewhere ends a pending creation
    // The last row of that name decides; a name of no row keeps the gateway shown.
    if (const auto row = audio::lastRowNamed(zoekprint->currentText())) {
        tc_adr->setText(row->adres);
        tc_grp->setText(row->groep);
        tc_versie->setText(row->versie);
    }
    laadgegevensClick();
    GroupBox1->setVisible(true);
    selecting_ = true;
    // The index is set quietly and zoneselChange is then called directly, so zone 1's channels
    // load even when the index was already 0 and no signal fires.
    zonesel->setCurrentIndex(0);
    selecting_ = false;
    zoneselChange();
}

void TAudioGateway::laadgegevensClick()
{
    TTable* out = outputsTable();
    ensureOpen(out);
    Hidden h(forms().proout->DBGrid1);
    // Every zone is cleared and disabled first, so a gateway that is not found leaves the zone
    // list empty.
    for (int z = 0; z < zoneEdits.size(); ++z) {
        zoneEdits[z]->clear();
        zoneGroups[z]->clear();
        zoneAddresses[z]->clear();
        zoneButtons[z]->setEnabled(false);
    }
    // number() returns nothing for text outside the range. Either one missing means no gateway is
    // selected.
    const auto g = number(tc_grp->text(), 0, 15);
    const auto a = number(tc_adr->text(), 0, 255);
    if (!g || !a || out->IsEmpty())
        return;
    TField fg = out->FieldByName(QStringLiteral("Groep"));
    TField fa = out->FieldByName(QStringLiteral("Adres"));
    TField fn = out->FieldByName(QStringLiteral("Naammodule"));
    bool found = false;
    for (out->First(); !out->Eof(); out->Next())
        if (!fg.isNull() && fg.AsInteger() == *g && fa.AsInteger() == *a) {
            found = true;
            break;
        }
    if (!found)
        return;
    // Zone z is the row z - 1 after the gateway row, when it lies at A + z - 1 of the group.
    for (int z = 1; z <= zoneEdits.size(); ++z) {
        if (z > 1) {
            out->Next();
            if (out->Eof())
                break;
        }
        if (fg.AsInteger() != *g || fa.AsInteger() != *a + z - 1 || fg.isNull())
            continue;
        zoneEdits[z - 1]->setText(fn.AsString());
        zoneGroups[z - 1]->setText(fg.AsString());
        zoneAddresses[z - 1]->setText(fa.AsString());
        zoneButtons[z - 1]->setEnabled(true);
    }
    bezig->setVisible(false);
}

// Returns the gateway's first logic line, with 0 meaning none. It uses the form's locator when
// there is one and otherwise searches the table directly.
int TAudioGateway::gatewayBlock(int groep, int adres)
{
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    ensureOpen(t);
    return d->locator ? d->locator->firstLine(groep, adres) : logic::BlockLocator::firstLineOf(*t, groep, adres);
}

void TAudioGateway::zoneselChange()
{
    // The spin boxes reset to 1 first, so a failed lookup does not leave the previous zone's
    // values.
    const int zone = zonesel->currentIndex() + 1;
    for (QSpinBox* s : {kan1, kan2, kan3, kan4})
        s->setValue(1);
    const auto g = number(tc_grp->text(), 0, 15);
    const auto a = number(tc_adr->text(), 0, 255);
    if (!g || !a || zone < 1)
        return;
    TDomo_logica* d = forms().Domo_logica;
    Hidden h(d->domodata);
    const int first = gatewayBlock(*g, *a);
    // The block run starts at actienr 2, so zone z needs 1 + 2z lines. For zone 3 that is 7 lines,
    // with k = 5 pointing at actienr 7 and 8.
    const auto run = first ? logic::blockRun(*d->Table1, first, 1 + 2 * zone) : std::vector<logic::Line>{};
    const int k = 1 + 2 * (zone - 1);
    // Both of the zone's lines must be present and carry their expected actienr, otherwise the
    // block is taken as not found.
    if (int(run.size()) < k + 2 || run[size_t(k)].actienr != 3 + 2 * (zone - 1) ||
        run[size_t(k + 1)].actienr != 4 + 2 * (zone - 1)) {
        ui::warning(notFoundMessage(), ui::Yes);
        return;
    }
    kan1->setValue(run[size_t(k)].actadres);
    kan2->setValue(run[size_t(k)].actgroep);
    kan3->setValue(run[size_t(k + 1)].actadres);
    kan4->setValue(run[size_t(k + 1)].actgroep);
    // Leaves the logic table on the zone's second line.
    d->Table1->setRecNo(run[size_t(k + 1)].recno);
}

// Checks the shown group (0..15) and address (0..254) and writes them out only when both are
// valid. With quiet set, it returns false without a warning.
bool TAudioGateway::gatewayTarget(int* groep, int* adres, bool quiet)
{
    const auto g = number(tc_grp->text(), 0, 15);
    const auto a = number(tc_adr->text(), 0, 255);
    // Only the gateway's own address counts here: a gateway whose last zones lie past 254 (made
    // before creation checked the whole range) is still reached; each zone is checked where it
    // is addressed.
    if (!g || !a || *a > 254) {
        if (!quiet)
            ui::warning(QStringLiteral("Kies eerst een geldige communicatiemodule: groep 0 tot 15, adres 0 tot 254."),
                        ui::Ok);
        return false;
    }
    *groep = *g;
    *adres = *a;
    return true;
}

void TAudioGateway::progvertrClick()
{
    int g = 0, a = 0;
    if (!gatewayTarget(&g, &a))
        return;
    const int zone = zonesel->currentIndex() + 1;
    // Index -1 means no zone is chosen yet.
    if (zone < 1) {
        ui::warning(QStringLiteral("Kies eerst een zone."), ui::Ok);
        return;
    }
    const int values[] = {kan1->value(), kan2->value(), kan3->value(), kan4->value()};
    // The spin boxes already limit their values; this check keeps the range a rule of the write as
    // well.
    for (int i = 0; i < 4; ++i)
        if (values[i] < 1 || values[i] > kind_.spinMax) {
            ui::warning(QStringLiteral("Kanaal %1: een bron van 1 tot %2.").arg(i + 1).arg(kind_.spinMax), ui::Ok);
            return;
        }
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    Hidden h(d->domodata);
    bezig->setValue(0);
    bezig->setVisible(true);
    const int first = gatewayBlock(g, a);
    const auto run = first ? logic::blockRun(*t, first, 1 + 2 * zone) : std::vector<logic::Line>{};
    const int k = 1 + 2 * (zone - 1);
    if (int(run.size()) < k + 2 || run[size_t(k)].actienr != 3 + 2 * (zone - 1) ||
        run[size_t(k + 1)].actienr != 4 + 2 * (zone - 1)) {
        ui::warning(notFoundMessage(), ui::Yes);
        bezig->setVisible(false);
        return;
    }
    // Writes Kanaal 1 and 2 into the zone's first line and Kanaal 3 and 4 into its second.
    // PregClick runs after each line is changed, and Post closes the second edit.
    t->setRecNo(run[size_t(k)].recno);
    t->Edit();
    t->FieldByName(QStringLiteral("actadres")).setAsInteger(values[0]);
    t->FieldByName(QStringLiteral("actGroep")).setAsInteger(values[1]);
    d->PregClick();
    t->setRecNo(run[size_t(k + 1)].recno);
    bezig->setValue(bezig->value() + 1);
    t->Edit();
    t->FieldByName(QStringLiteral("actadres")).setAsInteger(values[2]);
    t->FieldByName(QStringLiteral("actGroep")).setAsInteger(values[3]);
    d->PregClick();
    t->Post();
    bezig->setVisible(false);
}

// ---- test keys ----------------------------------------------------------------------------------

void TAudioGateway::ComboBox1Change()
{
    // Test becomes enabled once both combos have a choice. Nothing here disables it again.
    if (ComboBox1->currentIndex() >= 0 && ComboBox2->currentIndex() >= 0)
        Test->setEnabled(true);
}

void TAudioGateway::ComboBox2Change()
{
    ComboBox1Change();
}

void TAudioGateway::TestClick()
{
    int g = 0, a = 0;
    if (!gatewayTarget(&g, &a))
        return;
    // z is the 0-based zone index, so the zone's address is a + z. gatewayTest gets z + 1 and
    // computes the same address.
    const int c = ComboBox1->currentIndex(), z = ComboBox2->currentIndex();
    if (c < 0 || z < 0)
        return;
    // For example, a gateway at 240 testing zone 16 (z = 15) would address 255, which is refused.
    if (a + z > 254) {
        ui::warning(QStringLiteral("Zone %1 ligt op adres %2: een zone boven adres 254 kan niet bereikt worden.")
                        .arg(z + 1)
                        .arg(a + z),
                    ui::Ok);
        return;
    }
    logic::ProgrammingRun::sendTelegrams(audio::gatewayTest(c, a, g, z + 1), true);
}

void TAudioGateway::versieClick()
{
    int g = 0, a = 0;
    if (!gatewayTarget(&g, &a))
        return;
    // The four-byte module command is sent as two 2-byte telegrams.
    const QByteArray mc = bus::ModuleCommand(0x0F, a, g);
    logic::ProgrammingRun::sendTelegrams({mc.left(2), mc.mid(2, 2)}, true);
}

void TAudioGateway::kresetClick()
{
    int g = 0, a = 0;
    if (!gatewayTarget(&g, &a))
        return;
    const QByteArray mc = bus::ModuleCommand(0x10, a, g);
    logic::ProgrammingRun::sendTelegrams({mc.left(2), mc.mid(2, 2)}, true);
}

void TAudioGateway::ProgallesClick()
{
    const QByteArray f = bus::FactoryAddress(kind_.factory);
    QList<QByteArray> t;
    // Splits the factory address into 2-byte telegrams. An odd last byte is not sent.
    for (int i = 0; i + 1 < f.size(); i += 2)
        t << f.mid(i, 2);
    logic::ProgrammingRun::sendTelegrams(t, false);
}

void TAudioGateway::Fabrieksprogrammatie1Click()
{
    // Only reveals the "productie adres" button; nothing is sent until it is clicked.
    Progalles->setVisible(true);
}

void TAudioGateway::Help2Click()
{
    // The kind's help path is appended to the manual folder from the shared settings.
    shell::open(shared().handleidingmap + QString::fromLatin1(kind_.help));
}

// ---- re-addressing, creation and deletion -------------------------------------------------------

void TAudioGateway::zoneButtonClick(int zone)
{
    if (zone < 1 || zone > zoneEdits.size())
        return;
    // Zone 1 is the gateway row itself, so it is re-addressed with the stored version and the
    // gateway kind. The other zones use the kind's zone version and zone kind.
    zonenaam = zoneEdits[zone - 1]->text();
    zoneadres = zoneAddresses[zone - 1]->text();
    zonegroep = zoneGroups[zone - 1]->text();
    zoneversie = zone == 1 ? tc_versie->text() : QString::fromLatin1(kind_.zoneVersion);
    forms().reprog_output->terugsoort =
        QString::fromLatin1(zone == 1 ? kind_.kindGateway : kind_.kindZone);
    wijzigzoneClick();
}

void TAudioGateway::wijzigzoneClick()
{
    // Hands the saved old name, address, group and version to the re-addressing window and waits
    // for it modally.
    ensureOpen(outputsTable());
    Treprog_output* r = forms().reprog_output;
    r->oudadres = zoneadres;
    r->oudgroep = zonegroep;
    r->oudenaam = zonenaam;
    r->oudeversie = zoneversie;
    r->ShowModal();
}

void TAudioGateway::Wijzigmodule1Click()
{
    // Re-addresses the gateway as a whole, from the selector and the read-only fields rather than
    // from a zone row.
    zonenaam = zoekprint->currentText();
    zoneadres = tc_adr->text();
    zonegroep = tc_grp->text();
    zoneversie = tc_versie->text();
    forms().reprog_output->terugsoort = QString::fromLatin1(kind_.kindGateway);
    wijzigzoneClick();
}

// Called on return from re-addressing. After a gateway change, the list is rebuilt and the new
// name is set quietly, then zoekprintChange runs once and reloads everything. When lastRowNamed
// finds that name, its row overrides the address and group set just before.
void TAudioGateway::readdressReturn(bool gateway, const QString& naam, const QString& adres, const QString& groep)
{
    if (gateway) {
        laadadressenClick();
        tc_adr->setText(adres);
        tc_grp->setText(groep);
        selecting_ = true;
        zoekprint->setEditText(naam);
        selecting_ = false;
    }
    zoekprintChange();
    Show();
}

void TAudioGateway::Nieuwadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void TAudioGateway::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // Opens the output-kind window and then starts its free helper-address path directly.
    forms().uitgang_soort->vrijhulpadresClick();
}

void TAudioGateway::Wissendrukknopprint1Click()
{
    // Deletion needs a valid gateway address. The name, address and group are passed to the delete
    // window as text.
    int g = 0, a = 0;
    if (!gatewayTarget(&g, &a))
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = zoekprint->currentText();
    v->wisadres = QString::number(a);
    v->wisgroep = QString::number(g);
    v->Show();
}

} // namespace vtl
