/*
 * Builds and runs the HOL5T dimmer window. When a module name is chosen, its conf_lamp row fills
 * the address, group, version and parameter boxes, and its nine-line block in the logic table
 * fills the general, scene, action and relay fields. Each save button turns its fields into cells,
 * and plan checks every value and builds the register telegrams before anything is written. The
 * records are then written as one change, and the telegrams are sent only after that write
 * succeeds. Factory programming takes the same plan, write and send path after the factory
 * address, with the module row's parameter change inside the same write. Test buttons send byte
 * pairs or direct-control telegrams without touching the tables, and the Help menu items show or
 * hide the factory, production and manual scene parts.
 */
#include "moduledialogs/hol_5t.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "moduledialogs/moduleblock.h"
#include "moduledialogs/registerline.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace moduledialogs;

namespace {

// The block found for each module spans nine logic lines and offset 0 is cell 2, so a cell's
// number is its offset plus 2, which is how plan sets actienr.
constexpr int kBlockLines = 9;        // cells 2..10
// Offsets 2..5 each carry two scene levels: offset 2 + k holds Sfeer 2k+1 in actadres and Sfeer
// 2k+2 in actgroep, e.g. k = 1 is cell 5 with Sfeer 3 and 4.
constexpr int kSceneOffset = 2;       // cells 4..7
// Offsets 6 and 7 hold scene actions 1 and 2: address, group and the chosen output's name.
constexpr int kActionOffset = 6;      // cells 8..9
// Offset 8, cell 10, is the relay control address.
constexpr int kRelayOffset = 8;       // cell 10
// A Dimsnelheid above this asks for confirmation before saving or factory programming; 20 itself
// passes without a question.
constexpr int kDimSpeedUsual = 20;

// Reads one field of a 1-based record, trimmed; an unknown field name gives an empty string, which
// never equals "1" and converts to 0 with toInt.
QString fieldText(const TTable& t, int recno, const char* field)
{
    const int i = fieldIndex(t, field);
    return i < 0 ? QString() : t.valueAtRecNo(recno, i).trimmed();
}

// The parameter fields of parameter byte 1 (param1..param8) and byte 2 (bits 8..15).
const char* const kByte1Fields[8] = {"opstart", "master", "refresh", "invers", "reser1", "reser2", "reser3", "reser4"};
// Read only from the module row, in parameterBits, so bits 8..15 are sent as stored.
const char* const kByte2Fields[8] = {"and", "or", "inp", "cyclus", "klok", "res1", "res2", "res3"};

} // namespace

// Builds the whole window once; the new widgets are created with parents, so Qt owns and deletes
// them with the window.
THOL5T::THOL5T(QWidget* parent) : ModuleFrame(QStringLiteral("Dimmodule HOL5T"), parent)
{
    // Frame widgets are taken under this window's member and object names, so the rest of the file
    // addresses them as adnr, grnr, versie and GroupBox5.
    adnr = tc_adr;
    adnr->setObjectName(QStringLiteral("adnr"));
    grnr = tc_grp;
    grnr->setObjectName(QStringLiteral("grnr"));
    versie = tc_versie;
    versie->setObjectName(QStringLiteral("versie"));
    versie->setText(QStringLiteral("versie"));
    GroupBox5 = selectBox;
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setTitle(QStringLiteral("Module"));
    zoekprint->setEditText(QStringLiteral("Zoek Dimmer"));

    // No context menu: the frame's items and their short-cuts are not offered here.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Removing each action from this widget also takes its short-cut out of the window, because a
    // Qt short-cut only fires for an action added to a widget.
    for (QAction* a : PopupMenu1->actions())
        removeAction(a);
    // The frame's factory button is this window's Progalles.
    Progalles = ModuleFrame::Button1;
    Progalles->setObjectName(QStringLiteral("Progalles"));
    // Help menu: "Help", "Fabrieksprogrammatie" (a toggle), "Sferen manueel instellen",
    // "ProductieTestinstellingen".
    Fabrieksprogrammatie1->disconnect(this);
    Fabrieksprogrammatie1->setText(QStringLiteral("Fabrieksprogrammatie"));
    Fabrieksprogrammatie1->setCheckable(true);
    Sferenmanueelinstellen1 = Help1->addAction(QStringLiteral("Sferen manueel instellen"));
    Sferenmanueelinstellen1->setCheckable(true);
    ProductieTestinstellingen1 = Help1->addAction(QStringLiteral("ProductieTestinstellingen"));
    ProductieTestinstellingen1->setCheckable(true);
    // Ctrl+A toggles the production tests.
    ProductieTestinstellingen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // With WindowShortcut context and the action added to the window itself, the short-cut works
    // anywhere in the window, not only while the Help menu is open.
    for (QAction* a : {Fabrieksprogrammatie1, ProductieTestinstellingen1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // toggled restores the mark before each handler runs, so these handlers compute and set the
    // new state themselves.
    toggled(Fabrieksprogrammatie1, &THOL5T::Fabrieksprogrammatie1Click);
    toggled(Sferenmanueelinstellen1, &THOL5T::Sferenmanueelinstellen1Click);
    toggled(ProductieTestinstellingen1, &THOL5T::ProductieTestinstellingen1Click);

    // Connects a signal to a member handler run inside ui::guarded; the pointer to member lets one
    // lambda serve every button and box below.
    auto on = [this](auto* sender, auto signal, void (THOL5T::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    auto button = [](const QString& caption, QWidget* parent, const char* name, const QString& hint = {}) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            b->setToolTip(hint);
        return b;
    };
    // Adds a labelled number field: label in column col, edit in col + 1, with the label as the
    // edit's buddy; callers put units or up-downs in the next column.
    auto edit = [](QGridLayout* g, int row, int col, QWidget* parent, const char* name, const QString& text,
                   const QString& label) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(QString::fromLatin1(name));
        fieldfit::fitWithRoom(e, QStringLiteral("255"));   // the window's fields hold numbers of 0..255
        auto* l = new QLabel(label, parent);
        a11y::buddy(l, e);
        g->addWidget(l, row, col);
        g->addWidget(e, row, col + 1);
        return e;
    };

    // The frame's menu bar is set on the layout, so it stays in place when the content scrolls.
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox5);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    a11y::picture(Image1, QStringLiteral("Help"));
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addStretch(1);
    lay->addLayout(top);


    // General settings.
    GroupBox10 = new QGroupBox(QStringLiteral("Algemene Instellingen"), this);
    GroupBox10->setObjectName(QStringLiteral("GroupBox10"));
    auto* g10 = new QGridLayout(GroupBox10);
    // These starting values are the same as the defaults that Button2Click restores.
    kdt = edit(g10, 0, 0, GroupBox10, "kdt", QStringLiteral("20"), QStringLiteral("Kortdruktijd"));
    g10->addWidget(new QLabel(QStringLiteral("msec"), GroupBox10), 0, 2);
    dsnel = edit(g10, 1, 0, GroupBox10, "dsnel", QStringLiteral("7"), QStringLiteral("Dimsnelheid"));
    g10->addWidget(new QLabel(QStringLiteral("sec"), GroupBox10), 1, 2);
    recsnel = edit(g10, 2, 0, GroupBox10, "recsnel", QStringLiteral("5"), QStringLiteral("Recordsnelheid"));
    g10->addWidget(new QLabel(QStringLiteral("sec"), GroupBox10), 2, 2);
    Button2 = button(QStringLiteral("Standaard waardes"), GroupBox10, "Button2");
    bewaaralginst = button(QStringLiteral("Bewaar"), GroupBox10, "bewaaralginst");
    a11y::name(bewaaralginst, QStringLiteral("Bewaar de algemene instellingen"));
    g10->addWidget(Button2, 3, 0, 1, 2);
    g10->addWidget(bewaaralginst, 3, 2);

    // Scenes: levels (hidden until "Sferen manueel instellen") and tests.
    sfeerinstellingen = new QGroupBox(QStringLiteral("Sfeer Instellingen"), this);
    sfeerinstellingen->setObjectName(QStringLiteral("sfeerinstellingen"));
    auto* gs = new QGridLayout(sfeerinstellingen);
    for (int n = 1; n <= 8; ++n) {
        // Row n-1 of the scene grid holds label and edit in columns 0..1, the up-down in 2 and the
        // test button in 3; the object names sf1..sf8 follow n.
        sf[size_t(n)] = edit(gs, n - 1, 0, sfeerinstellingen, QStringLiteral("sf%1").arg(n).toLatin1().constData(),
                             QStringLiteral("0"), QStringLiteral("Sfeer %1").arg(n));
        sf[size_t(n)]->setVisible(false);
        // The label made by edit is fetched back from the grid so it can be hidden together with
        // its field.
        if (auto* l = qobject_cast<QLabel*>(gs->itemAtPosition(n - 1, 0)->widget()))
            l->setVisible(false);
        updown[size_t(n)] = new UpDown(sf[size_t(n)], 0, 100, 0, sfeerinstellingen);
        updown[size_t(n)]->setObjectName(QStringLiteral("UpDown%1").arg(n));
        updown[size_t(n)]->setVisible(false);
        gs->addWidget(updown[size_t(n)], n - 1, 2);
        test[size_t(n)] = button(QStringLiteral("Test Sfeer %1").arg(n), sfeerinstellingen,
                                 QStringLiteral("test%1").arg(n).toLatin1().constData());
        gs->addWidget(test[size_t(n)], n - 1, 3);
        // Copies n so each button's lambda keeps its own scene number 1..8.
        const int k = n;
        connect(test[size_t(n)], &QPushButton::clicked, this, [this, k] { ui::guarded([this, k] { testClick(k); }); });
    }
    // The named members alias the array entries, so both refer to the same up-down objects.
    UpDown1 = updown[1], UpDown2 = updown[2], UpDown3 = updown[3], UpDown4 = updown[4];
    UpDown5 = updown[5], UpDown6 = updown[6], UpDown7 = updown[7], UpDown8 = updown[8];
    rec1 = button(QStringLiteral("Record"), sfeerinstellingen, "rec1");
    a11y::name(rec1, QStringLiteral("Record"));
    rec8 = button(QStringLiteral("Record"), sfeerinstellingen, "rec8");
    a11y::name(rec8, QStringLiteral("Record (geen actie)"));
    bewaarsfeerinst = button(QStringLiteral("Bewaar"), sfeerinstellingen, "bewaarsfeerinst");
    a11y::name(bewaarsfeerinst, QStringLiteral("Bewaar de sfeerniveaus"));
    bewaarsfeerinst->setVisible(false);
    // The Record buttons take rows 8 and 9 under the eight scene rows; only rec1 gets a handler
    // below.
    gs->addWidget(rec1, 8, 3);
    gs->addWidget(rec8, 9, 3);
    gs->addWidget(bewaarsfeerinst, 8, 1);

    // Scene action addresses.
    sfeeractieadressen = new QGroupBox(QStringLiteral("Sfeer Actieadressen"), this);
    sfeeractieadressen->setObjectName(QStringLiteral("sfeeractieadressen"));
    auto* ga = new QGridLayout(sfeeractieadressen);
    // Builds one action line with name, group and address fields in columns 0..2; the name field
    // gets the event filter so that a double click opens the picker.
    auto actionLine = [&](int row, const char* a, const char* g, const char* t, int n, QLineEdit** ea, QLineEdit** eg,
                          QLineEdit** et) {
        *et = new QLineEdit(sfeeractieadressen);
        (*et)->setObjectName(QString::fromLatin1(t));
        a11y::name(*et, QStringLiteral("Naam van sfeeractie %1").arg(n));
        (*et)->setToolTip(QStringLiteral("Dubbelklik om een adres te selecteren."));
        *eg = new QLineEdit(QStringLiteral("0"), sfeeractieadressen);
        (*eg)->setObjectName(QString::fromLatin1(g));
        a11y::name(*eg, QStringLiteral("Groep van sfeeractie %1").arg(n));
        *ea = new QLineEdit(QStringLiteral("0"), sfeeractieadressen);
        (*ea)->setObjectName(QString::fromLatin1(a));
        a11y::name(*ea, QStringLiteral("Adres van sfeeractie %1").arg(n));
        fieldfit::fitWithRoom(*eg, QStringLiteral("255"));
        fieldfit::fitWithRoom(*ea, QStringLiteral("255"));
        ga->addWidget(*et, row, 0);
        ga->addWidget(*eg, row, 1);
        ga->addWidget(*ea, row, 2);
        (*et)->installEventFilter(this);
    };
    actionLine(0, "ad1", "gr1", "tekst1", 1, &ad1, &gr1, &tekst1);
    actionLine(1, "ad2", "gr2", "tekst2", 2, &ad2, &gr2, &tekst2);
    const QString setHint = QStringLiteral("Test het adres door er een 'Set' naar toe te sturen.");
    const QString resetHint = QStringLiteral("Test het adres door er een 'Reset' naar toe te sturen.");
    vpset = button(QStringLiteral("S"), sfeeractieadressen, "vpset", setHint);
    a11y::name(vpset, QStringLiteral("Test sfeeractie 1 (S)"));
    vpreset = button(QStringLiteral("R"), sfeeractieadressen, "vpreset", resetHint);
    a11y::name(vpreset, QStringLiteral("Test sfeeractie 1 (R)"));
    SpeedButton1 = button(QStringLiteral("S"), sfeeractieadressen, "SpeedButton1", setHint);
    a11y::name(SpeedButton1, QStringLiteral("Test sfeeractie 2 (S)"));
    SpeedButton2 = button(QStringLiteral("R"), sfeeractieadressen, "SpeedButton2",
                          QStringLiteral("Selecteer het adres door er een 'Reset' naar toe te sturen."));
    a11y::name(SpeedButton2, QStringLiteral("Test sfeeractie 2 (R)"));
    ga->addWidget(vpset, 0, 3);
    ga->addWidget(vpreset, 0, 4);
    ga->addWidget(SpeedButton1, 1, 3);
    ga->addWidget(SpeedButton2, 1, 4);
    bewaaractieadr = button(QStringLiteral("Bewaar"), sfeeractieadressen, "bewaaractieadr");
    a11y::name(bewaaractieadr, QStringLiteral("Bewaar de sfeeractieadressen"));
    ga->addWidget(bewaaractieadr, 2, 2);
    // Shown by setGroups and the param handlers only while param6 is set and param5 is not.
    sfeeractieadressen->setVisible(false);

    // Relay control address.
    relstuur = new QGroupBox(QStringLiteral("Relais Stuuradres"), this);
    relstuur->setObjectName(QStringLiteral("relstuur"));
    auto* gr = new QGridLayout(relstuur);
    relnm = new QLineEdit(relstuur);
    relnm->setObjectName(QStringLiteral("relnm"));
    a11y::name(relnm, QStringLiteral("Naam van het relais stuuradres"));
    relnm->setToolTip(QStringLiteral("Dubbelklik om een adres te selecteren."));
    // A double click opens the picker, as it does for the action names.
    relnm->installEventFilter(this);
    relgrp = new QLineEdit(QStringLiteral("0"), relstuur);
    relgrp->setObjectName(QStringLiteral("relgrp"));
    a11y::name(relgrp, QStringLiteral("Groep van het relais stuuradres"));
    reladr = new QLineEdit(QStringLiteral("0"), relstuur);
    reladr->setObjectName(QStringLiteral("reladr"));
    a11y::name(reladr, QStringLiteral("Adres van het relais stuuradres"));
    SpeedButton3 = button(QStringLiteral("S"), relstuur, "SpeedButton3", setHint);
    a11y::name(SpeedButton3, QStringLiteral("Test het relais stuuradres (S)"));
    SpeedButton4 = button(QStringLiteral("R"), relstuur, "SpeedButton4", resetHint);
    a11y::name(SpeedButton4, QStringLiteral("Test het relais stuuradres (R)"));
    bewaarrelstuur = button(QStringLiteral("Bewaar"), relstuur, "bewaarrelstuur");
    a11y::name(bewaarrelstuur, QStringLiteral("Bewaar het relais stuuradres"));
    fieldfit::fitWithRoom(relgrp, QStringLiteral("255"));
    fieldfit::fitWithRoom(reladr, QStringLiteral("255"));
    gr->addWidget(relnm, 0, 0);
    gr->addWidget(relgrp, 0, 1);
    gr->addWidget(reladr, 0, 2);
    gr->addWidget(SpeedButton3, 0, 3);
    gr->addWidget(SpeedButton4, 0, 4);
    gr->addWidget(bewaarrelstuur, 1, 2);
    // Shown only while param2 is set.
    relstuur->setVisible(false);

    // Parameters.
    GroupBox9 = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    auto* g9 = new QVBoxLayout(GroupBox9);
    // captions[k-1] labels param k; boxes 7 and 8 stay hidden and are cleared before any parameter
    // save.
    const char* captions[8] = {"Status dimmer verzenden", "Relais Stuuradres verzenden", "Sfeer enkel aan", "Memo",
                               "Sferen niet gebruiken", "Sfeeracties gebruiken", "Niet gebruikt", "Niet gebruikt"};
    for (int k = 1; k <= 8; ++k) {
        auto* c = new QCheckBox(QString::fromLatin1(captions[k - 1]), GroupBox9);
        c->setObjectName(QStringLiteral("param%1").arg(k));
        // Only boxes 1..6 are shown, and only their states go into the parameter bits.
        c->setVisible(k <= 6);
        g9->addWidget(c);
        param[size_t(k)] = c;
    }
    param1 = param[1], param2 = param[2], param3 = param[3], param4 = param[4];
    param5 = param[5], param6 = param[6], param7 = param[7], param8 = param[8];
    bewaarparameters = button(QStringLiteral("Bewaar"), GroupBox9, "bewaarparameters");
    a11y::name(bewaarparameters, QStringLiteral("Bewaar de parameters"));
    g9->addWidget(bewaarparameters);

    // Tests.
    GroupBox8 = new QGroupBox(QStringLiteral("Test de module"), this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    auto* g8 = new QHBoxLayout(GroupBox8);
    g8->addWidget(opvrversie);
    g8->addWidget(opvrkoudereset);

    GroupBox13 = new QGroupBox(QStringLiteral("Test De Dimmer"), this);
    GroupBox13->setObjectName(QStringLiteral("GroupBox13"));
    auto* g13 = new QHBoxLayout(GroupBox13);
    testdim = button(QStringLiteral("Dimmer"), GroupBox13, "testdim",
                     QStringLiteral("Test de dimmodule. Kort drukken is aan- en uitschakelen. Lang drukken is dimmen."));
    // Press and release, caught by eventFilter, start and stop the dim test; the button has no
    // clicked handler.
    testdim->installEventFilter(this);
    g13->addWidget(testdim);

    GroupBox6 = new QGroupBox(QStringLiteral("Test Directe sturing"), this);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto* g6 = new QGridLayout(GroupBox6);
    rst = edit(g6, 0, 0, GroupBox6, "rst", QStringLiteral("50"), QStringLiteral("Niveau (%)"));
    // The direct-control level starts at 50 like its field; UpDown9 and updown[9] are the same
    // object.
    UpDown9 = updown[9] = new UpDown(rst, 0, 100, 50, GroupBox6);
    UpDown9->setObjectName(QStringLiteral("UpDown9"));
    g6->addWidget(UpDown9, 0, 2);
    rechtstuur = button(QStringLiteral("Stuur"), GroupBox6, "rechtstuur");
    g6->addWidget(rechtstuur, 0, 3);

    productiebox = new QGroupBox(QStringLiteral("ProductieTestInstellingen"), this);
    productiebox->setObjectName(QStringLiteral("productiebox"));
    auto* gp = new QGridLayout(productiebox);
    Button1 = button(QStringLiteral("Zend 15%"), productiebox, "Button1");
    Button3 = button(QStringLiteral("Zend 25%"), productiebox, "Button3");
    Button4 = button(QStringLiteral("Zend 50%"), productiebox, "Button4");
    Button5 = button(QStringLiteral("Zend 75%"), productiebox, "Button5");
    Button6 = button(QStringLiteral("Zend 100%"), productiebox, "Button6");
    Button7 = button(QStringLiteral("Zend 0%"), productiebox, "Button7");
    // Listed in grid order: index i goes to row i / 3 and column i % 3, so the two rows read 0,
    // 15, 25 and 50, 75, 100, e.g. i = 4 (75%) lands at row 1, column 1.
    const std::pair<QPushButton*, int> levels[] = {{Button7, 0},  {Button1, 15}, {Button3, 25},
                                                   {Button4, 50}, {Button5, 75}, {Button6, 100}};
    int i = 0;
    for (const auto& [b, percent] : levels) {
        gp->addWidget(b, i / 3, i % 3);
        ++i;
        // Copied per button so each click sends its own percent.
        const int p = percent;
        connect(b, &QPushButton::clicked, this, [this, p] { ui::guarded([this, p] { productionClick(p); }); });
    }
    productiebox->setVisible(false);
    // Factory programming stays hidden until the Fabrieksprogrammatie menu item is on.
    Progalles->setVisible(false);
    // Three columns: the settings, the parameters and the scene actions; the scenes; the relay
    // address and the tests. What the parameters, the Help menu and a programming run show keeps its room
    // from the start: the window opens at its largest and nothing moves when a part appears.
    keepRoom({sfeerinstellingen, sfeeractieadressen, relstuur, productiebox, Progalles, param3, param6,
              bewaarsfeerinst, bezig});
    // The scene fields, up-downs and their labels also start hidden, so their room is kept one by
    // one.
    for (int n = 1; n <= 8; ++n) {
        keepRoom({sf[size_t(n)], updown[size_t(n)]});
        if (QLayoutItem* it = gs->itemAtPosition(n - 1, 0); it && it->widget())
            keepRoom({it->widget()});
    }
    columns(lay, {{GroupBox10, GroupBox9, sfeeractieadressen},
                  {sfeerinstellingen},
                  {relstuur, GroupBox8, GroupBox13, GroupBox6, productiebox, Progalles, bezig}});
    lay->addWidget(hiddenBox);
    // On a screen smaller than a laptop's the content scrolls, the menu stays.
    screenfit::scrollable(this);

    // Fires on every change to the name, typing included; zoekprintChange ignores text that names
    // no module.
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    on(bewaaralginst, &QPushButton::clicked, &THOL5T::bewaaralginstClick);
    on(bewaarsfeerinst, &QPushButton::clicked, &THOL5T::bewaarsfeerinstClick);
    on(bewaaractieadr, &QPushButton::clicked, &THOL5T::bewaaractieadrClick);
    on(bewaarrelstuur, &QPushButton::clicked, &THOL5T::bewaarrelstuurClick);
    on(bewaarparameters, &QPushButton::clicked, &THOL5T::bewaarparametersClick);
    on(Button2, &QPushButton::clicked, &THOL5T::Button2Click);
    // The parameter boxes react to toggled, so setChecked from code runs these handlers just as a
    // click does.
    on(param2, &QCheckBox::toggled, &THOL5T::param2Click);
    on(param5, &QCheckBox::toggled, &THOL5T::param5Click);
    on(param6, &QCheckBox::toggled, &THOL5T::param6Click);
    on(rec1, &QPushButton::clicked, &THOL5T::rec1Click);
    on(rechtstuur, &QPushButton::clicked, &THOL5T::rechtstuurClick);
    on(vpset, &QPushButton::clicked, &THOL5T::vpsetClick);
    on(vpreset, &QPushButton::clicked, &THOL5T::vpresetClick);
    on(SpeedButton1, &QPushButton::clicked, &THOL5T::SpeedButton1Click);
    on(SpeedButton2, &QPushButton::clicked, &THOL5T::SpeedButton2Click);
    on(SpeedButton3, &QPushButton::clicked, &THOL5T::SpeedButton3Click);
    on(SpeedButton4, &QPushButton::clicked, &THOL5T::SpeedButton4Click);
    on(Image1, &QToolButton::clicked, &THOL5T::Image1Click);
}

// Qt has already flipped a checkable action's mark when triggered arrives, and flipping it back
// here lets the handler compute the new state itself. Example: the unchecked item is clicked, Qt
// checks it, this lambda unchecks it, and the handler finds false and sets true.
void THOL5T::toggled(QAction* a, void (THOL5T::*fn)())
{
    connect(a, &QAction::triggered, this, [this, a, fn] {
        // The handler takes the new state from the mark as it was before the click.
        a->setChecked(!a->isChecked());
        ui::guarded([this, fn] { (this->*fn)(); });
    });
}

// Handles double clicks on the three name fields and press and release on the dim test button;
// every event, handled or not, still goes on to ModuleFrame::eventFilter, so none is swallowed
// here.
bool THOL5T::eventFilter(QObject* o, QEvent* e)
{
    const auto type = e->type();
    if (type == QEvent::MouseButtonDblClick) {
        if (o == tekst1)
            ui::guarded([this] { tekst1DblClick(); });
        else if (o == tekst2)
            ui::guarded([this] { tekst2DblClick(); });
        else if (o == relnm)
            ui::guarded([this] { relnmDblClick(); });
    } else if (o == testdim && type == QEvent::MouseButtonPress) {
        ui::guarded([this] { testdimMouseDown(); });
    } else if (o == testdim && type == QEvent::MouseButtonRelease) {
        ui::guarded([this] { testdimMouseUp(); });
    }
    return ModuleFrame::eventFilter(o, e);
}

// The lines are separated by carriage returns; both the save and the factory paths show this text
// with ui::warning and Yes/No.
QString THOL5T::dimSpeedQuestion()
{
    return QStringLiteral(
        "De aangegeven dimsnelheid overschrijdt de gebruikelijke waarde.\r"
        "Als dit niet de bedoeling was, kan dit hersteld worden door op de knop _standaardwaardes_ te klikken\r"
        "Als u toch wenst door te gaan, let er dan op dat het op en neer dimmen uiterst traag verloopt.\r"
        "Het kan zo traag gaan dat u de indruk hebt dat de module niet werkt.\r"
        "Wenst u door te gaan met deze instellingen?");
}

// ---- module list and load ------------------------------------------------------------------

void THOL5T::laadadressenClick()
{
    // Refills the module list with the names of non-deleted conf_lamp rows whose versie starts
    // with "ulo" or "HOL"; an inactive table or a missing field leaves the list empty.
    QStringList names;
    TTable* t = forms().conf_lamp->Table1;
    const int fn = t->Active() ? fieldIndex(*t, "Naammodule") : -1;
    const int fv = t->Active() ? fieldIndex(*t, "versie") : -1;
    if (fn >= 0 && fv >= 0) {
        const int n = t->PhysicalCount();
        for (int r = 1; r <= n; ++r) {
            if (t->isDeletedRecNo(r))
                continue;
            // Only the first three characters count, so a versie with any suffix still matches.
            const QString v = t->valueAtRecNo(r, fv).left(3);
            if (v == QLatin1String("ulo") || v == QLatin1String("HOL"))
                names.append(t->valueAtRecNo(r, fn).trimmed());
        }
    }
    const QString text = zoekprint->currentText();
    // Blocking signals keeps clear, addItems and setEditText from running zoekprintChange, and the
    // typed text is put back afterwards.
    const QSignalBlocker block(zoekprint);
    zoekprint->clear();
    zoekprint->addItems(names);
    zoekprint->setEditText(text);
}

void THOL5T::markShown()
{
    // Records the shown module as "name|group|address" in a dynamic property; it is refreshed when
    // a module loads and before each picker request.
    setProperty("pickerShows", zoekprint->currentText() + QLatin1Char('|') + grnr->text() + QLatin1Char('|') +
                                   adnr->text());
}

// Puts 0 in every number field and empties the three name fields, so no earlier module's values
// remain on screen.
void THOL5T::emptyCells()
{
    for (QLineEdit* e : {kdt, dsnel, recsnel, ad1, gr1, ad2, gr2, reladr, relgrp})
        e->setText(QStringLiteral("0"));
    for (int n = 1; n <= 8; ++n)
        sf[size_t(n)]->setText(QStringLiteral("0"));
    for (QLineEdit* e : {tekst1, tekst2, relnm})
        e->setText(QString());
}

// Loads the module named in the combo box. Its row gives address, group and version, the last row
// with that address and group gives the parameter boxes, and the logic block gives the cells.
void THOL5T::zoekprintChange()
{
    const int row = moduleRowByName(zoekprint->currentText());
    // moduleRowByName gives 0 for a name that matches no row.
    if (!row)
        return;   // a name that matches no row changes nothing
    const TTable& o = *forms().conf_lamp->Table1;
    dropQuestions();
    adnr->setText(fieldText(o, row, "adres"));
    grnr->setText(fieldText(o, row, "groep"));
    versie->setText(fieldText(o, row, "versie"));
    markShown();

    // The parameter bits of the last row with the module's address and group, in box order: a
    // box that changes runs its handler.
    const int fa = fieldIndex(o, "adres"), fg = fieldIndex(o, "groep");
    // With duplicate address and group rows, the later row wins because prow is overwritten.
    int prow = 0;
    for (int r = 1; r <= o.PhysicalCount() && fa >= 0 && fg >= 0; ++r)
        if (!o.isDeletedRecNo(r) && o.valueAtRecNo(r, fa).trimmed() == adnr->text() &&
            o.valueAtRecNo(r, fg).trimmed() == grnr->text())
            prow = r;
    // Without such a row the boxes keep their previous states.
    if (prow)
        for (int k = 1; k <= 8; ++k)
            param[size_t(k)]->setChecked(fieldText(o, prow, kByte1Fields[k - 1]) == QLatin1String("1"));
    // Runs after all boxes, so the groups' visibility follows the final box states, whatever the
    // handlers did in between.
    setGroups();

    FieldCheck c;
    const auto id = module(c);
    // With no valid module the list stays empty and the window is handled as if the block were
    // missing.
    const auto recs = id ? ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres, 0,
                                             kBlockLines)
                         : std::vector<int>{};
    if (recs.empty()) {
        // Another module's lines are never shown as this one's.
        emptyCells();
        warnNotFound();
        return;
    }
    const TTable& l = *logicTable();
    // a, g and u read actadres, actgroep and actuitgang of the block line at the given offset.
    auto a = [&](int off) { return fieldText(l, recs[size_t(off)], "actadres"); };
    auto g = [&](int off) { return fieldText(l, recs[size_t(off)], "actgroep"); };
    auto u = [&](int off) { return fieldText(l, recs[size_t(off)], "actuitgang"); };
    // Cell 2 holds Kortdruktijd in actadres and Dimsnelheid in actgroep; cell 3 holds
    // Recordsnelheid in actadres.
    kdt->setText(a(0));
    dsnel->setText(g(0));
    recsnel->setText(a(1));
    for (int k = 0; k < 4; ++k) {
        // k = 0..3 maps cells 4..7 to scene pairs, e.g. k = 2 (cell 6) fills Sfeer 5 and 6.
        sf[size_t(2 * k + 1)]->setText(a(kSceneOffset + k));
        sf[size_t(2 * k + 2)]->setText(g(kSceneOffset + k));
    }
    ad1->setText(a(kActionOffset));
    gr1->setText(g(kActionOffset));
    // actuitgang holds the chosen output's name, which is shown in the name field.
    tekst1->setText(u(kActionOffset));
    ad2->setText(a(kActionOffset + 1));
    gr2->setText(g(kActionOffset + 1));
    tekst2->setText(u(kActionOffset + 1));
    reladr->setText(a(kRelayOffset));
    relgrp->setText(g(kRelayOffset));
    relnm->setText(u(kRelayOffset));
}

void THOL5T::setGroups()
{
    // param5 hides both scene groups; otherwise the levels show and the action addresses follow
    // param6. The relay group follows param2 in both cases.
    if (param5->isChecked()) {
        sfeerinstellingen->setVisible(false);
        sfeeractieadressen->setVisible(false);
    } else {
        sfeerinstellingen->setVisible(true);
        sfeeractieadressen->setVisible(param6->isChecked());
    }
    relstuur->setVisible(param2->isChecked());
}

// ---- parameter boxes ---------------------------------------------------------------------------

void THOL5T::param2Click()
{
    relstuur->setVisible(param2->isChecked());
}

void THOL5T::param5Click()
{
    // Setting param5 hides and clears param3 and param6. Clearing param6 emits toggled only if it
    // was checked, and param6Click then hides the action group. Clearing param5 shows them again,
    // with the actions only if param6 is set.
    if (param5->isChecked()) {
        param6->setVisible(false);
        param3->setVisible(false);
        param6->setChecked(false);
        param3->setChecked(false);
        sfeerinstellingen->setVisible(false);
    } else {
        param6->setVisible(true);
        param3->setVisible(true);
        sfeerinstellingen->setVisible(true);
        if (param6->isChecked())
            sfeeractieadressen->setVisible(true);
    }
}

void THOL5T::param6Click()
{
    sfeeractieadressen->setVisible(param6->isChecked());
}

void THOL5T::Button2Click()
{
    // Restores the three general fields to the values the window starts with: 20, 7 and 5.
    kdt->setText(QStringLiteral("20"));
    dsnel->setText(QStringLiteral("7"));
    recsnel->setText(QStringLiteral("5"));
}

// ---- saves ---------------------------------------------------------------------------------

std::vector<THOL5T::Cell> THOL5T::generalCells(FieldCheck& check) const
{
    // Each value is checked against 0..255 through check, which the caller tests with passOrShow;
    // cell 2 gets Kortdruktijd and Dimsnelheid, and cell 3 gets Recordsnelheid.
    const int k = check.number(kdt->text(), QStringLiteral("Kortdruktijd"), 0, 255);
    const int d = check.number(dsnel->text(), QStringLiteral("Dimsnelheid"), 0, 255);
    const int r = check.number(recsnel->text(), QStringLiteral("Recordsnelheid"), 0, 255);
    // Cell 3 keeps its stored second byte.
    return {{0, k, d, std::nullopt}, {1, r, std::nullopt, std::nullopt}};
}

std::vector<THOL5T::Cell> THOL5T::sceneCells(FieldCheck& check) const
{
    std::vector<Cell> cells;
    for (int k = 0; k < 4; ++k) {
        // Scene levels are percentages in 0..100; k = 0 packs Sfeer 1 and 2 into cell 4.
        const int a = check.number(sf[size_t(2 * k + 1)]->text(), QStringLiteral("Sfeer %1").arg(2 * k + 1), 0, 100);
        const int g = check.number(sf[size_t(2 * k + 2)]->text(), QStringLiteral("Sfeer %1").arg(2 * k + 2), 0, 100);
        cells.push_back({kSceneOffset + k, a, g, std::nullopt});
    }
    return cells;
}

std::vector<THOL5T::Cell> THOL5T::actionCells(FieldCheck& check) const
{
    const int a1 = check.number(ad1->text(), QStringLiteral("Adres van sfeeractie 1"), 0, 255);
    // Groups are limited to 0..15 and addresses to 0..255; the names go into actuitgang without a
    // check.
    const int g1 = check.number(gr1->text(), QStringLiteral("Groep van sfeeractie 1"), 0, 15);
    const int a2 = check.number(ad2->text(), QStringLiteral("Adres van sfeeractie 2"), 0, 255);
    const int g2 = check.number(gr2->text(), QStringLiteral("Groep van sfeeractie 2"), 0, 15);
    return {{kActionOffset, a1, g1, tekst1->text()}, {kActionOffset + 1, a2, g2, tekst2->text()}};
}

std::vector<THOL5T::Cell> THOL5T::relayCells(FieldCheck& check) const
{
    // The relay line is checked like an action line and keeps its name in actuitgang.
    const int a = check.number(reladr->text(), QStringLiteral("Adres van het relais stuuradres"), 0, 255);
    const int g = check.number(relgrp->text(), QStringLiteral("Groep van het relais stuuradres"), 0, 15);
    return {{kRelayOffset, a, g, relnm->text()}};
}

std::optional<std::vector<THOL5T::PlannedCell>> THOL5T::plan(const ModuleId& id, const std::vector<Cell>& cells)
{
    // Plans without writing anything: each cell's offset picks its block record, missing values
    // come from that record, and registerLineTelegrams builds the line's telegrams. The problems
    // of all cells go into one FieldCheck and are shown once; a missing block or any problem gives
    // nullopt.
    const auto recs =
        ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id.groep, id.adres, 0, kBlockLines);
    if (recs.empty()) {
        warnNotFound();
        return std::nullopt;
    }
    const TTable& l = *logicTable();
    FieldCheck check;
    std::vector<PlannedCell> out;
    for (const Cell& c : cells) {
        PlannedCell p;
        // The offset indexes the block found for the module, e.g. relay offset 8 is the ninth
        // record.
        p.recno = recs[size_t(c.offset)];
        p.cell = c;
        RegisterLine line;
        line.adres = id.adres;
        line.groep = id.groep;
        line.actadres = c.actadres ? *c.actadres : fieldText(l, p.recno, "actadres").toInt();
        line.actgroep = c.actgroep ? *c.actgroep : fieldText(l, p.recno, "actgroep").toInt();
        // fcttext always comes from the stored record; no cell carries a value for it.
        line.fcttext = fieldText(l, p.recno, "fcttext").toInt();
        // actienr is the cell number: offset 6 gives cell 8, named "cel 8" in messages.
        line.actienr = c.offset + 2;
        p.telegrams = registerLineTelegrams(line, check, QStringLiteral("cel %1").arg(line.actienr));
        out.push_back(p);
    }
    if (!check.passOrShow())
        return std::nullopt;
    return out;
}

std::vector<int> THOL5T::records(const std::vector<PlannedCell>& plan)
{
    // Lists the records a plan will change, in plan order, for writeAsOne.
    std::vector<int> recnos;
    for (const PlannedCell& p : plan)
        recnos.push_back(p.recno);
    return recnos;
}

void THOL5T::write(const std::vector<PlannedCell>& plan)
{
    // Sets only the fields a cell carries, sets aan_af to 1 on each record, and posts each record
    // before moving to the next.
    TTable* t = logicTable();
    for (const PlannedCell& p : plan) {
        t->setRecNo(p.recno);
        t->Edit();
        if (p.cell.actadres)
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(*p.cell.actadres);
        if (p.cell.actgroep)
            t->FieldByName(QStringLiteral("actgroep")).setAsInteger(*p.cell.actgroep);
        if (p.cell.actuitgang)
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(*p.cell.actuitgang);
        t->FieldByName(QStringLiteral("aan_af")).setAsInteger(1);
        t->Post();
    }
}

QList<QByteArray> THOL5T::telegrams(const std::vector<PlannedCell>& plan)
{
    // Joins the cells' telegrams in plan order, so they go out cell by cell.
    QList<QByteArray> out;
    for (const PlannedCell& p : plan)
        out += p.telegrams;
    return out;
}

bool THOL5T::save(const std::vector<Cell>& cells, const FieldCheck& check)
{
    // Works in order and stops at the first step that fails: the module, the field values, the
    // plan, the write and then the send. Nothing is written unless the whole plan stands, nothing
    // is sent unless the write stood, and the result is that of sending.
    FieldCheck c;
    const auto id = module(c);
    // Because of ||, a failed module check returns before the field check is shown.
    if (!c.passOrShow() || !check.passOrShow())
        return false;
    const auto p = plan(*id, cells);
    if (!p)
        return false;
    // The cells of one save are one change: all of them, or none.
    if (!writeAsOne(records(*p), [&] { write(*p); }))
        return false;
    return sendTelegrams(telegrams(*p));
}

void THOL5T::bewaaralginstClick()
{
    // Validates first, then asks about a slow dim speed, e.g. Dimsnelheid 30 asks and 20 does not;
    // any answer but Yes stops the save.
    FieldCheck check;
    const auto cells = generalCells(check);
    if (!check.passOrShow())
        return;
    if (dsnel->text().trimmed().toInt() > kDimSpeedUsual &&
        ui::warning(dimSpeedQuestion(), ui::Yes | ui::No) != ui::Yes)
        return;
    save(cells, check);
}

void THOL5T::bewaarsfeerinstClick()
{
    // Scene levels are saved only from here, with the button shown through Sferen manueel
    // instellen; factory programming leaves them out.
    FieldCheck check;
    const auto cells = sceneCells(check);
    save(cells, check);
}

void THOL5T::bewaaractieadrClick()
{
    FieldCheck check;
    const auto cells = actionCells(check);
    save(cells, check);
}

void THOL5T::bewaarrelstuurClick()
{
    FieldCheck check;
    const auto cells = relayCells(check);
    save(cells, check);
}

std::array<bool, 16> THOL5T::parameterBits(int row) const
{
    // Builds the 16 bits for the parameter calls. Bits 0..5 come from param1..param6 and bits 6
    // and 7 stay false. Bits 8..15 come from the module row's byte 2 fields, where any non-zero
    // value sets the bit and row 0 leaves them all false.
    std::array<bool, 16> b{};
    for (int k = 1; k <= 6; ++k)
        b[size_t(k - 1)] = param[size_t(k)]->isChecked();
    // Byte 2 is none of this window's: the module row keeps its own bits.
    const TTable& o = *forms().conf_lamp->Table1;
    for (int k = 0; k < 8; ++k)
        b[size_t(8 + k)] = row && fieldText(o, row, kByte2Fields[k]).toInt() != 0;
    return b;
}

void THOL5T::bewaarparametersClick()
{
    // Needs a valid module and its conf_lamp row before programming; hidden boxes 7 and 8 are
    // cleared first, so the window shows what is sent.
    const auto id = moduleOrShow();
    if (!id)
        return;
    param7->setChecked(false);
    param8->setChecked(false);
    const int row = moduleRowByAddress(id->groep, id->adres);
    if (!row) {
        warnNotFound();
        return;
    }
    programParameters(parameterBits(row));
}

// ---- factory programming -----------------------------------------------------------------------

void THOL5T::ProgallesClick()
{
    // Everything is checked before the factory address goes out: the module, its row, its
    // block and every value of the lines that follow.
    FieldCheck check;
    const auto id = module(check);
    auto general = generalCells(check);
    const auto action = actionCells(check);
    const auto relay = relayCells(check);
    if (!check.passOrShow())
        return;
    // id is used only after the checks pass; the module row supplies byte 2 of the parameters.
    const int row = moduleRowByAddress(id->groep, id->adres);
    if (!row) {
        warnNotFound();
        return;
    }
    std::vector<Cell> cells;
    // A dim speed of at most 20 includes the general cells without asking; scene levels are never
    // among the cells programmed here.
    if (dsnel->text().trimmed().toInt() <= kDimSpeedUsual || ui::warning(dimSpeedQuestion(), ui::Yes | ui::No) == ui::Yes)
        cells = general;   // No ends the general settings only
    cells.insert(cells.end(), action.begin(), action.end());
    cells.insert(cells.end(), relay.begin(), relay.end());
    // Planning before the factory address means a bad value or a missing block stops the run
    // before anything goes to the bus.
    const auto p = plan(*id, cells);
    if (!p)
        return;
    // Cleared as in bewaarparametersClick, before the factory address is sent.
    param7->setChecked(false);
    param8->setChecked(false);
    if (!sendFactoryAddress())
        return;
    // The cells and the module row's parameters are one change, stored before the first
    // telegram of the cells; nothing more goes out when it did not stand.
    const auto bits = parameterBits(row);
    std::optional<QList<QByteArray>> parameters;
    // prepareParameters runs inside the same write, so its conf_lamp change stands or falls with
    // the cells; parameters stays empty if it yields nothing.
    if (!writeAsOne(records(*p), [&] {
            write(*p);
            parameters = prepareParameters(bits);
        }, {forms().conf_lamp->Table1}))
        return;
    if (!sendTelegrams(telegrams(*p)))
        return;
    // The parameters go out only after every cell telegram has been sent.
    if (parameters)
        sendTelegrams(*parameters);
}

// ---- tests -------------------------------------------------------------------------------------

void THOL5T::sendTest(const QList<QByteArray>& t)
{
    // Test sends use sendTelegrams with its default arguments; rechtstuurClick passes false as the
    // second argument instead.
    sendTelegrams(t);
}

namespace {

QByteArray pair(int b1, int b2)
{
    // Packs two values into a two-byte telegram; each char keeps only the low 8 bits, so 0x80 +
    // groep 3 becomes byte 0x83.
    QByteArray b;
    b.append(char(b1));
    b.append(char(b2));
    return b;
}

} // namespace

void THOL5T::testdimMouseDown()
{
    // Pressing sends [adres][0x80 + groep], e.g. adres 12 with groep 3 gives 0C 83; release sends
    // the stop.
    if (const auto id = moduleOrShow())
        sendTest({pair(id->adres, 0x80 + id->groep)});
}

void THOL5T::testdimMouseUp()
{
    if (const auto id = moduleOrShow())
        sendTest({pair(0xDC, 0x80 + id->groep)});   // "Stop Dim" at 220
}

void THOL5T::testClick(int n)
{
    // Scene numbers outside 1..8 send nothing; n = 3 sends 0xDF, which is 223.
    if (n < 1 || n > 8)
        return;
    if (const auto id = moduleOrShow())
        sendTest({pair(0xDC + n, 0x80 + id->groep)});   // "Sfeer<n> Dim" at 221..228
}

void THOL5T::rec1Click()
{
    if (const auto id = moduleOrShow())
        sendTest({pair(0xE5, 0x80 + id->groep)});   // "Sfeer Rec Dim" at 229
}

void THOL5T::rechtstuurClick()
{
    // Sends the level from the direct-control field, checked to 0..100, as two two-byte telegrams
    // taken from bytes 0..1 and 2..3 of DirectControl.
    FieldCheck check;
    const auto id = module(check);
    const int v = check.number(rst->text(), QStringLiteral("Directe sturing"), 0, 100);
    if (!check.passOrShow())
        return;
    const QByteArray b = bus::DirectControl(v, 0, id->adres, id->groep);
    sendTelegrams({b.left(2), b.mid(2, 2)}, false);
}

void THOL5T::productionClick(int percent)
{
    // Works like rechtstuurClick but with a fixed level, and sends through sendTest.
    const auto id = moduleOrShow();
    if (!id)
        return;
    const QByteArray b = bus::DirectControl(percent, 0, id->adres, id->groep);
    sendTest({b.left(2), b.mid(2, 2)});
}

namespace {

// A target test [adres][function x 16 + groep], the values checked first.
std::optional<QByteArray> targetTest(QLineEdit* a, QLineEdit* g, const QString& what, int function)
{
    FieldCheck check;
    const int adres = check.number(a->text(), QStringLiteral("Adres van %1").arg(what), 0, 255);
    const int groep = check.number(g->text(), QStringLiteral("Groep van %1").arg(what), 0, 15);
    if (!check.passOrShow())
        return std::nullopt;
    // The function goes in the high nibble and the group, limited to 0..15, in the low one:
    // function 3 with groep 5 gives 53.
    return pair(adres, function * 16 + groep);
}

} // namespace

// The scene action buttons send what they always sent, whatever their hints say: the "S" of an
// action line a Reset, its "R" a Set.
void THOL5T::vpsetClick()
{
    if (const auto t = targetTest(ad1, gr1, QStringLiteral("sfeeractie 1"), bus::Reset))
        sendTest({*t});
}

void THOL5T::vpresetClick()
{
    if (const auto t = targetTest(ad1, gr1, QStringLiteral("sfeeractie 1"), bus::Set))
        sendTest({*t});
}

void THOL5T::SpeedButton1Click()
{
    if (const auto t = targetTest(ad2, gr2, QStringLiteral("sfeeractie 2"), bus::Reset))
        sendTest({*t});
}

void THOL5T::SpeedButton2Click()
{
    if (const auto t = targetTest(ad2, gr2, QStringLiteral("sfeeractie 2"), bus::Set))
        sendTest({*t});
}

void THOL5T::SpeedButton3Click()
{
    // The relay buttons send as labelled: S sends a Set and R sends a Reset.
    if (const auto t = targetTest(reladr, relgrp, QStringLiteral("het relais stuuradres"), bus::Set))
        sendTest({*t});
}

void THOL5T::SpeedButton4Click()
{
    if (const auto t = targetTest(reladr, relgrp, QStringLiteral("het relais stuuradres"), bus::Reset))
        sendTest({*t});
}

// ---- picker and menus ------------------------------------------------------------------------

void THOL5T::pickerRequest(int code)
{
    // The shown module is recorded before kiesuitgang is asked for an output with this field's
    // code and "REL".
    markShown();
    forms().kiesuitgang->request(code, QStringLiteral("REL"));
}

void THOL5T::tekst1DblClick()
{
    pickerRequest(111);
}

void THOL5T::tekst2DblClick()
{
    pickerRequest(112);
}

void THOL5T::relnmDblClick()
{
    pickerRequest(168);
}

void THOL5T::Fabrieksprogrammatie1Click()
{
    // v is the new state, because toggled restored the old mark. Factory mode shows Progalles and
    // the production tests together, and the production item's mark follows it, so turning factory
    // mode off hides the production tests as well.
    const bool v = !Fabrieksprogrammatie1->isChecked();
    Progalles->setVisible(v);
    productiebox->setVisible(v);
    Fabrieksprogrammatie1->setChecked(v);
    ProductieTestinstellingen1->setChecked(v);
}

void THOL5T::ProductieTestinstellingen1Click()
{
    // Toggles only the production tests; the factory programming button keeps its own state.
    const bool v = !ProductieTestinstellingen1->isChecked();
    productiebox->setVisible(v);
    ProductieTestinstellingen1->setChecked(v);
}

void THOL5T::Sferenmanueelinstellen1Click()
{
    // Shows or hides the eight level fields, their up-downs and labels, and the scene save button
    // together; the scene test and Record buttons stay visible in both states.
    const bool v = !Sferenmanueelinstellen1->isChecked();
    // The cast relies on the grid layout the constructor gave sfeerinstellingen.
    auto* g = static_cast<QGridLayout*>(sfeerinstellingen->layout());
    for (int n = 1; n <= 8; ++n) {
        sf[size_t(n)]->setVisible(v);
        updown[size_t(n)]->setVisible(v);
        if (QLayoutItem* it = g->itemAtPosition(n - 1, 0); it && it->widget())
            it->widget()->setVisible(v);
    }
    bewaarsfeerinst->setVisible(v);
    Sferenmanueelinstellen1->setChecked(v);
}

} // namespace vtl
