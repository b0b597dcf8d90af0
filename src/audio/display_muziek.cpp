/*
 * Builds and drives the audio window, which pairs a display module with an amplifier module, each
 * picked by name from the outputs table. The amplifier's seven settings per channel are edited
 * both as text and as track bars, and are stored in muziek.dbf rows keyed by Printnaam. Picking an
 * amplifier runs zoekversterkerChange, which loads every matching record through
 * ladenversterkerClick and then restores the module row's version, group and address. Saving and
 * programming both pass amplifierTarget and checkedSettings first, and programming saves before it
 * sends. The display's eight-character texts live in a block of Domo_logica lines, or a Proinp
 * line points at the amplifier; loading_ must be set around any programmatic change of a
 * selector's text so its change handler does not run again.
 */
#include "audio/display_muziek.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "audio/audio_util.h"
#include "audio/displaytext.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "displays/asci.h"
#include "inputs/proinp.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "modules/creation.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/a11y.h"
#include "platform/fieldfit.h"
#include "platform/numfield.h"
#include "platform/shell.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using audio::ensureOpen;
using audio::number;
using audio::outputsTable;
using Hidden = audio::HiddenWhile;

namespace {

// Width of the Printnaam field of muziek.dbf. Names are cut to this width before they are
// compared, so two names that share their first 30 characters select the same records.
constexpr int kPrintnaamWidth = 30;

// A name as the 30 characters of Printnaam hold it (read back without trailing blanks).
QString printnaamKey(const QString& naam)
{
    // Example: a 35-character name keeps its first 30 characters, then loses any blanks those end
    // with; 'Versterker 1  ' becomes 'Versterker 1'.
    QString k = naam.left(kPrintnaamWidth);
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k;
}

// Creates a button owned by parent under the given object name. It is added to lay only when one
// is passed; otherwise the caller places it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QLayout* lay = nullptr)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (lay)
        lay->addWidget(b);
    return b;
}

// A button that stays hidden, with its object name as its caption; the constructor still wires its
// click like the visible keys, and other methods call its handler directly.
QPushButton* hiddenButton(QWidget* parent, const char* name)
{
    QPushButton* b = button(parent, name, QString::fromLatin1(name));
    b->setVisible(false);
    return b;
}

// A bare line edit with an object name; the caller places it in a layout.
QLineEdit* edit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// A module's selector with its group, address and version edits, each named by its label.
void moduleBox(QGroupBox* box, QGridLayout* g, QComboBox** selector, const char* name, const QString& prompt,
               const QString& kind, std::array<QLineEdit**, 3> edits, std::array<const char*, 3> names)
{
    // The selector is editable so a name can be typed, but NoInsert keeps typed text out of the
    // item list, which only laadadressenClick fills.
    auto* c = new QComboBox(box);
    c->setObjectName(QString::fromLatin1(name));
    makeEditable(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(prompt);
    // The accessible name is kind with its first letter upper-cased, so 'display' gives 'Display'.
    a11y::name(c, kind.left(1).toUpper() + kind.mid(1));
    // The selector spans row 0 over three columns. Rows 1 to 3 hold the group, address and version
    // edits in that order, so edits and names must be passed in that same order.
    g->addWidget(c, 0, 0, 1, 3);
    *selector = c;
    const char* labels[] = {"Groep", "Adres", "Versie"};
    for (int i = 0; i < 3; ++i) {
        *edits[size_t(i)] = edit(box, QString::fromLatin1(names[size_t(i)]));
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("%1 %2").arg(QString::fromLatin1(labels[i]), kind), box),
                                 *edits[size_t(i)]),
                     i + 1, 0);
        g->addWidget(*edits[size_t(i)], i + 1, 1);
    }
    // The group and address widths fit 0..15 and 0..255, the same ranges that amplifierTarget and
    // displayKey check; the version edit is sized to fit the sample version texts.
    fieldfit::fitNumber(*edits[0], 0, 15);
    fieldfit::fitNumber(*edits[1], 0, 255);
    fieldfit::fit(*edits[2], {QStringLiteral("vu_1.141"), QStringLiteral("yo_1.159"), QStringLiteral("OXL_151")});
}

// Reads, or with setField writes, a field of the table's current record as text, looked up by
// name.
QString field(TTable* t, const char* name) { return t->FieldByName(QString::fromLatin1(name)).AsString(); }
void setField(TTable* t, const char* name, const QString& v) { t->FieldByName(QString::fromLatin1(name)).setAsString(v); }

} // namespace

// Builds the whole window in one pass: Table1 over muziek.dbf holds the amplifier records, then
// come the menus, the three columns and their boxes, and finally every signal is connected. The
// lists of module names are filled by laadadressenClick, not here.
Tdisplay_muziek::Tdisplay_muziek(QWidget* parent) : VtlForm(QStringLiteral("Audio"), parent)
{
    Table1 = new TTable(QStringLiteral("muziek.dbf"), this);
    auto* lay = new QVBoxLayout(this);

    // ---- menus ----------------------------------------------------------------------------------
    MainMenu1 = new QMenuBar(this);
    // setMenuBar places the bar above the layout's contents rather than as one of its items.
    lay->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Wijzigdisplay1 = opties->addAction(QStringLiteral("Wijzig display"));
    Wijzigversterker1 = opties->addAction(QStringLiteral("Wijzig versterker"));
    Wisdisplay1 = opties->addAction(QStringLiteral("Verwijder de display"));
    Wisversterker1 = opties->addAction(QStringLiteral("Verwijder de versterker"));
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    help2 = help->addAction(QStringLiteral("Help"));
    help2->setShortcut(QKeySequence(Qt::Key_F1));
    expertmode = help->addAction(QStringLiteral("Expertmode aan"));
    expertmode->setCheckable(true);
    expertmode->setShortcut(QKeySequence(Qt::Key_F12));
    // Adding both actions to the window as well lets F1 and F12 fire anywhere in this window.
    for (QAction* a : {help2, expertmode})
        a->setShortcutContext(Qt::WindowShortcut), addAction(a);

    // The popup repeats the change and delete actions of Opties and adds copy, paste and
    // new-address actions. It opens wherever the window's context menu is requested.
    PopupMenu1 = new QMenu(this);
    Wijzigdisplay2 = PopupMenu1->addAction(QStringLiteral("Wijzig display"));
    Wijzigversterker2 = PopupMenu1->addAction(QStringLiteral("Wijzig versterker"));
    Kopierendisplayteksten1 = PopupMenu1->addAction(QStringLiteral("Kopieren displayteksten"));
    Plakkendisplayteksten1 = PopupMenu1->addAction(QStringLiteral("Plakkendisplayteksten"));
    Kopierenversterkerparameters1 = PopupMenu1->addAction(QStringLiteral("Kopieren versterker parameters"));
    Plakkenversterkerparameters1 = PopupMenu1->addAction(QStringLiteral("Plakken versterker parameters"));
    Adresaamaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw adres aamaken"));
    // Ctrl+A is also added to the window, so it works without opening the popup.
    Adresaamaken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Adresaamaken1->setShortcutContext(Qt::WindowShortcut);
    addAction(Adresaamaken1);
    Nieuwvrijhulpadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw vrij hulpadres aanmaken"));
    Wisdisplay2 = PopupMenu1->addAction(QStringLiteral("Verwijder de display"));
    Wisversterker2 = PopupMenu1->addAction(QStringLiteral("Verwijder de versterker"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Three columns side by side across the screen: the display, the amplifier with its channel,
    // and the expert's parameters and database. Everything that a choice or F12 shows later has
    // its room from the start, so the window opens at the size of its largest state.
    auto* columns = new QHBoxLayout;
    // Only the expert column gets a stretch factor, so any extra width goes to the parameter table
    // and the database grid.
    lay->addLayout(columns);
    auto* displayColumn = new QVBoxLayout;
    auto* amplifierColumn = new QVBoxLayout;
    auto* expertColumn = new QVBoxLayout;
    columns->addLayout(displayColumn);
    columns->addLayout(amplifierColumn);
    columns->addLayout(expertColumn, 1);

    // ---- display box ----------------------------------------------------------------------------
    disp = new QGroupBox(QStringLiteral("Display audio"), this);
    disp->setObjectName(QStringLiteral("disp"));
    displayColumn->addWidget(disp);
    // The stretch below the display box keeps the box at the top when the amplifier column is
    // taller.
    displayColumn->addStretch(1);
    {
        auto* g = new QGridLayout(disp);
        moduleBox(disp, g, &zoekprint, "zoekprint", QStringLiteral("Zoek een display --->"), QStringLiteral("display"),
                  {&groepmuziek, &adresmuziek, &v_disp}, {"groepmuziek", "adresmuziek", "v_disp"});
        auto* keys = new QHBoxLayout;
        g->addLayout(keys, 4, 0, 1, 3);
        Versie = button(disp, "Versie", QStringLiteral("Versie"), keys);
        Cold_reset = button(disp, "Cold_reset", QStringLiteral("Koude reset"), keys);
        prog_disp = button(disp, "prog_disp", QStringLiteral("Programmeer"), keys);
        // These four hidden display buttons hold the handlers that zoekprintChange and
        // Prog_dispClick call directly.
        progdom = hiddenButton(disp, "progdom");
        proginp = hiddenButton(disp, "proginp");
        ladendispdom = hiddenButton(disp, "ladendispdom");
        ladendispinp = hiddenButton(disp, "ladendispinp");
        testdisp = new QGroupBox(QStringLiteral("Testknoppen"), disp);
        testdisp->setObjectName(QStringLiteral("testdisp"));
        g->addWidget(testdisp, 5, 0, 1, 3);
        // Two rows of keys: the display's column stays as narrow as its fields.
        auto* t = new QGridLayout(testdisp);
        kanaal_1 = button(testdisp, "kanaal_1", QStringLiteral("1"));
        Kanaal_2 = button(testdisp, "Kanaal_2", QStringLiteral("2"));
        Kanaal_3 = button(testdisp, "Kanaal_3", QStringLiteral("3"));
        Kanaal_4 = button(testdisp, "Kanaal_4", QStringLiteral("4"));
        Afzetten = button(testdisp, "Afzetten", QStringLiteral("0"));
        Volume_up = button(testdisp, "Volume_up", QStringLiteral("+"));
        Volume_down = button(testdisp, "Volume_down", QStringLiteral("-"));
        // Seven keys fill a grid four columns wide: at/4 gives the row and at%4 the column. Keys
        // 1..4 fill row 0, and 0, + and - take columns 0..2 of row 1.
        int at = 0;
        for (QPushButton* b : {kanaal_1, Kanaal_2, Kanaal_3, Kanaal_4, Afzetten, Volume_up, Volume_down}) {
            t->addWidget(b, at / 4, at % 4);
            ++at;
        }
        a11y::name(kanaal_1, QStringLiteral("Display kanaal 1"));
        a11y::name(Kanaal_2, QStringLiteral("Display kanaal 2"));
        a11y::name(Kanaal_3, QStringLiteral("Display kanaal 3"));
        a11y::name(Kanaal_4, QStringLiteral("Display kanaal 4"));
        a11y::name(Afzetten, QStringLiteral("Display uit"));
        a11y::name(Volume_up, QStringLiteral("Display volume op"));
        a11y::name(Volume_down, QStringLiteral("Display volume af"));
        a11y::name(Versie, QStringLiteral("Versie display opvragen"));
        a11y::name(Cold_reset, QStringLiteral("Koude reset display"));

        dispteksten = new QGroupBox(QStringLiteral("Teksten Display"), disp);
        dispteksten->setObjectName(QStringLiteral("dispteksten"));
        // Hidden until a display of versions 142..148 is chosen. Its room is kept from the start,
        // so showing it later does not resize the window.
        dispteksten->setVisible(false);
        screenfit::keepRoom(dispteksten);
        g->addWidget(dispteksten, 6, 0, 1, 3);
        auto* dt = new QGridLayout(dispteksten);
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        struct T { QLineEdit** e; const char* name; const char* label; };
        const T texts[] = {{&tk1, "tk1", "Text1"}, {&tk2, "tk2", "Text2"}, {&tk3, "tk3", "Text3"},
                           {&tk4, "tk4", "Text4"}, {&tuit, "tuit", "Uit"},  {&top, "top", "Vol op"},
                           {&taf, "taf", "Vol af"}};
        int row = 0;
        for (const T& x : texts) {
            *x.e = edit(dispteksten, QString::fromLatin1(x.name));
            (*x.e)->setMaxLength(8);
            (*x.e)->setFont(fixed);
            fieldfit::fit(*x.e, {QString(8, QLatin1Char('W'))});   // eight characters of the display
            dt->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(x.label), dispteksten), *x.e), row, 0);
            dt->addWidget(*x.e, row++, 1);
        }
        tk1->setText(QStringLiteral("Kanaal 1"));
        tk2->setText(QStringLiteral("Kanaal 2"));
        tk3->setText(QStringLiteral("Kanaal 3"));
        tk4->setText(QStringLiteral("Kanaal 4"));
        tuit->setText(QStringLiteral("Uit"));
        top->setText(QStringLiteral("Vol op"));
        taf->setText(QStringLiteral("Vol af"));
        // texts_ uses its own order: off, channels 1..4, volume up, volume down.
        // DisplayLayout::kTexts, the text clipboard, ladendispdomClick and progdomClick all index
        // by this order, not by the layout's rows.
        texts_ = {tuit, tk1, tk2, tk3, tk4, top, taf};
    }

    // ---- amplifier box --------------------------------------------------------------------------
    versterker = new QGroupBox(QStringLiteral("Versterker"), this);
    versterker->setObjectName(QStringLiteral("versterker"));
    amplifierColumn->addWidget(versterker);
    {
        auto* g = new QGridLayout(versterker);
        moduleBox(versterker, g, &zoekversterker, "zoekversterker", QStringLiteral("Zoek een audio module -->"),
                  QStringLiteral("versterker"), {&groepverst, &adresverst, &v_verst},
                  {"groepverst", "adresverst", "v_verst"});
        auto* keys = new QHBoxLayout;
        g->addLayout(keys, 4, 0, 1, 3);
        versiem = button(versterker, "versiem", QStringLiteral("Versie"), keys);
        cold_res = button(versterker, "cold_res", QStringLiteral("Koude reset"), keys);
        // Programmeer stays hidden until oudeClick shows it for an amplifier that is not OXL or
        // UFR.
        prog_muziek = button(versterker, "prog_muziek", QStringLiteral("program"), keys);
        prog_muziek->setVisible(false);
        screenfit::keepRoom(prog_muziek);
        a11y::name(versiem, QStringLiteral("Versie versterker opvragen"));
        a11y::name(cold_res, QStringLiteral("Koude reset versterker"));
        a11y::name(prog_muziek, QStringLiteral("Programmeer versterker"));
        // Hidden buttons whose handlers other methods call: program, load, create, track-bar sync
        // and the old/new layout switch.
        prog1 = hiddenButton(versterker, "prog1");
        Prog2 = hiddenButton(versterker, "Prog2");
        laadadressen = hiddenButton(versterker, "laadadressen");
        ladenversterker = hiddenButton(versterker, "ladenversterker");
        aanmakenversterker = hiddenButton(versterker, "aanmakenversterker");
        ladentrackbar = hiddenButton(versterker, "ladentrackbar");
        oude = hiddenButton(versterker, "oude");
        nieuwe = hiddenButton(versterker, "nieuwe");
        GroupBox1 = new QGroupBox(QStringLiteral("Testknoppen"), versterker);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        // The amplifier's test keys stay hidden until oudeClick shows them.
        GroupBox1->setVisible(false);
        screenfit::keepRoom(GroupBox1);
        g->addWidget(GroupBox1, 5, 0, 1, 3);
        auto* t = new QGridLayout(GroupBox1);
        struct K { QPushButton** b; const char* name; const char* caption; const char* spoken; };
        // Eleven keys in four columns: indexes 0..3 fill row 0, 4..7 fill row 1, and T-, + and -
        // take row 2.
        const K keysTable[] = {
            {&Button18, "Button18", "1", "Versterker kanaal 1"}, {&Button20, "Button20", "2", "Versterker kanaal 2"},
            {&Button21, "Button21", "3", "Versterker kanaal 3"}, {&Button22, "Button22", "4", "Versterker kanaal 4"},
            {&Button23, "Button23", "0", "Versterker uit"},      {&Button1, "Button1", "B+", "Bass op"},
            {&Button2, "Button2", "B-", "Bass af"},              {&Button3, "Button3", "T+", "Treble op"},
            {&Button4, "Button4", "T-", "Treble af"},            {&Button24, "Button24", "+", "Versterker volume op"},
            {&Button25, "Button25", "-", "Versterker volume af"}};
        int i = 0;
        for (const K& k : keysTable) {
            *k.b = button(GroupBox1, k.name, QString::fromLatin1(k.caption));
            a11y::name(*k.b, QString::fromLatin1(k.spoken));
            t->addWidget(*k.b, i / 4, i % 4);
            ++i;
        }
    }

    // ---- channel settings -----------------------------------------------------------------------
    kanaalinstellingen = new QGroupBox(QStringLiteral("Kanaal Instellingen"), this);
    kanaalinstellingen->setObjectName(QStringLiteral("kanaalinstellingen"));
    // Channel selection with its defaults and save keys; hidden until oudeClick, with its room
    // kept.
    kanaalinstellingen->setVisible(false);
    screenfit::keepRoom(kanaalinstellingen);
    amplifierColumn->addWidget(kanaalinstellingen);
    auto* kl = new QGridLayout(kanaalinstellingen);
    kan1 = new QRadioButton(QStringLiteral("Kanaal 1"), kanaalinstellingen);
    kan2 = new QRadioButton(QStringLiteral("Kanaal 2"), kanaalinstellingen);
    kan3 = new QRadioButton(QStringLiteral("Kanaal 3"), kanaalinstellingen);
    kan4 = new QRadioButton(QStringLiteral("Kanaal 4"), kanaalinstellingen);
    int k = 0;
    for (QRadioButton* r : {kan1, kan2, kan3, kan4}) {
        // The radio buttons are named kan1..kan4, matching their members.
        r->setObjectName(QStringLiteral("kan%1").arg(k + 1));
        kl->addWidget(r, 0, k++);
    }
    basis = button(kanaalinstellingen, "basis", QStringLiteral("Basiswaardes"));
    bewaren = button(kanaalinstellingen, "bewaren", QStringLiteral("Bewaren database"));
    kl->addWidget(basis, 1, 0, 1, 2);
    kl->addWidget(bewaren, 1, 2, 1, 2);

    param = new QGroupBox(QStringLiteral("Parameters versterker"), this);
    param->setObjectName(QStringLiteral("param"));
    param->setVisible(false);
    screenfit::keepRoom(param);
    auto* pg = new QGridLayout(param);
    // settings() lists the seven amplifier settings. Their index s is the row in the parameter
    // table and the second index of edits_ and tracks_.
    const auto& set = audio::settings();
    for (int s = 0; s < 7; ++s)
        pg->addWidget(new QLabel(QString::fromLatin1(set[size_t(s)].paramLabel), param), s + 1, 0);
    // One channel shows at a time: the four boxes share one place.
    auto* channels = new QGridLayout;
    amplifierColumn->addLayout(channels);
    amplifierColumn->addStretch(1);
    const char* boxNames[] = {"Kanaal1", "Kanaal2", "kanaal3", "kanaal4"};
    // Indexed by edit number minus one. The slots for Edit17..Edit19 are null, so the edit numbers
    // from settings() must avoid 17, 18 and 19.
    QLineEdit** editMembers[] = {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,
                                 &Edit9,  &Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16,
                                 nullptr, nullptr, nullptr, &Edit20, &Edit21, &Edit22, &Edit23, &Edit24,
                                 &Edit25, &Edit26, &Edit27, &Edit28, &Edit29, &Edit30, &Edit31};
    // trackMembers is indexed [setting][channel], the reverse of tracks_, which is
    // [channel][setting].
    QSlider** trackMembers[7][4] = {{&vi1, &vi2, &vi3, &vi4},     {&vm1, &vm2, &vm3, &vm4},
                                    {&vin1, &vin2, &vin3, &vin4}, {&ul1, &ul2, &ul3, &ul4},
                                    {&ur1, &ur2, &ur3, &ur4},     {&sb1, &sb2, &sb3, &sb4},
                                    {&st1, &st2, &st3, &st4}};
    QGroupBox** boxMembers[] = {&Kanaal1, &Kanaal2, &kanaal3, &kanaal4};
    QLineEdit** relayMembers[4][3] = {{&gk1, &ak1, &vk1}, {&gk2, &ak2, &vk2}, {&gk3, &ak3, &vk3}, {&gk4, &ak4, &vk4}};
    for (int c = 0; c < 4; ++c) {
        pg->addWidget(new QLabel(QStringLiteral("Kanaal %1").arg(c + 1), param), 0, c + 1);
        // All four channel boxes sit in the same cell (0,0) of channels, and channelBox decides
        // which one shows.
        QGroupBox* box = new QGroupBox(QStringLiteral("Kanaal %1").arg(c + 1), this);
        box->setObjectName(QString::fromLatin1(boxNames[c]));
        box->setVisible(false);
        screenfit::keepRoom(box);
        *boxMembers[c] = box;
        boxes_[size_t(c)] = box;
        channels->addWidget(box, 0, 0);
        auto* bl = new QGridLayout(box);
        for (int s = 0; s < 7; ++s) {
            const audio::Setting& st = set[size_t(s)];
            // The edit's number comes from the setting's table, so the Edit numbering need not
            // follow channel order.
            const int n = st.edits[size_t(c)];
            // The edit lives in the parameter box of the expert column, while its track bar lives
            // in the channel box. One value thus has two views, and trackChange and editChange
            // keep them in step.
            QLineEdit* e = edit(param, QStringLiteral("Edit%1").arg(n));
            *editMembers[n - 1] = e;
            edits_[size_t(c)][size_t(s)] = e;
            a11y::name(e, QStringLiteral("Kanaal %1, %2").arg(c + 1).arg(QString::fromLatin1(st.paramLabel)));
            numfield::digits(e, audio::lowest(st.scale), audio::highest(st.scale));
            fieldfit::fitNumberExactly(e, audio::lowest(st.scale), audio::highest(st.scale));
            pg->addWidget(e, s + 1, c + 1);
            auto* tb = new QSlider(Qt::Horizontal, box);
            tb->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(st.track)).arg(c + 1));
            // Track-bar positions run from 0 to trackMax of the scale rather than over the value
            // range; valueAt and positionOf convert between the two.
            tb->setRange(0, audio::trackMax(st.scale));
            *trackMembers[s][c] = tb;
            tracks_[size_t(c)][size_t(s)] = tb;
            bl->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(st.label), box), tb), s, 0);
            bl->addWidget(tb, s, 1);
            // These two connections feed each other: a slider move writes the edit, and the edit's
            // textChanged moves the slider. editChange sets the slider only when positionOf gives
            // a position, and a QSlider emits nothing when its value does not change.
            connect(tb, &QSlider::valueChanged, this, [this, c, s] { trackChange(c, s); });
            connect(e, &QLineEdit::textChanged, this, [this, c, s] { editChange(c, s); });
        }
        auto* rl = new QHBoxLayout;
        bl->addLayout(rl, 7, 0, 1, 2);
        rl->addWidget(new QLabel(QStringLiteral("Set/Reset actie"), box));
        const char* prefixes[] = {"gk", "ak", "vk"};
        const char* spoken[] = {"groep", "adres", "naam"};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* e = edit(box, QStringLiteral("%1%2").arg(QString::fromLatin1(prefixes[i])).arg(c + 1));
            a11y::name(e, QStringLiteral("Kanaal %1, Set/Reset actie %2").arg(c + 1).arg(QString::fromLatin1(spoken[i])));
            *relayMembers[c][i] = e;
            relays_[size_t(c)][size_t(i)] = e;
            screenfit::keepRoom(e);   // a version without relay targets hides them
            // The group and address relay edits accept 0..15 and 0..255. The name edit has no
            // limit and takes the row's stretch.
            if (i == 0) {
                numfield::digits(e, 0, 15);
                fieldfit::fitNumberExactly(e, 0, 15);
            } else if (i == 1) {
                numfield::digits(e, 0, 255);
                fieldfit::fitNumberExactly(e, 0, 255);
            }
            rl->addWidget(e, i == 2 ? 1 : 0);
        }
        // Only the name edit is filtered, so a double-click there opens the output picker for that
        // channel through relayPick.
        relays_[size_t(c)][2]->installEventFilter(this);
    }
    expertColumn->addWidget(param);

    database = new QGroupBox(QStringLiteral("Versterker Database"), this);
    database->setObjectName(QStringLiteral("database"));
    // The amplifier database is hidden until expert mode turns it on; it takes all the spare
    // height of the expert column.
    database->setVisible(false);
    screenfit::keepRoom(database);
    expertColumn->addWidget(database, 1);
    auto* dl = new QVBoxLayout(database);
    DBGrid1 = new QTableView(database);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    screenfit::fitColumns(DBGrid1, 4);   // address, group, name and start volume side by side
    a11y::name(DBGrid1, QStringLiteral("Versterker Database"));
    dl->addWidget(DBGrid1);
    // A click moves Table1 to the record the model maps that row to, since rows and record numbers
    // need not match. ladenversterkerClick then reads the row that was clicked.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (Table1->Active() && i.isValid()) {
            Table1->setRecNo(gridModel->recNoOfRow(i.row()));
            ui::guarded([this] { DBGrid1CellClick(); });
        }
    });

    // ---- wiring ---------------------------------------------------------------------------------
    auto on = [this](QPushButton* b, void (Tdisplay_muziek::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    auto act = [this](QAction* a, void (Tdisplay_muziek::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(versiem, &Tdisplay_muziek::versiemClick);
    on(cold_res, &Tdisplay_muziek::cold_resClick);
    on(prog_muziek, &Tdisplay_muziek::prog_muziekClick);
    on(prog1, &Tdisplay_muziek::prog1Click);
    on(Prog2, &Tdisplay_muziek::Prog2Click);
    on(laadadressen, &Tdisplay_muziek::laadadressenClick);
    on(ladenversterker, &Tdisplay_muziek::ladenversterkerClick);
    on(aanmakenversterker, &Tdisplay_muziek::aanmakenversterkerClick);
    on(ladentrackbar, &Tdisplay_muziek::ladentrackbarClick);
    on(oude, &Tdisplay_muziek::oudeClick);
    on(nieuwe, &Tdisplay_muziek::nieuweClick);
    on(Button18, &Tdisplay_muziek::Button18Click);
    on(Button20, &Tdisplay_muziek::Button20Click);
    on(Button21, &Tdisplay_muziek::Button21Click);
    on(Button22, &Tdisplay_muziek::Button22Click);
    on(Button23, &Tdisplay_muziek::Button23Click);
    on(Button1, &Tdisplay_muziek::Button1Click);
    on(Button2, &Tdisplay_muziek::Button2Click);
    on(Button3, &Tdisplay_muziek::Button3Click);
    on(Button4, &Tdisplay_muziek::Button4Click);
    // The volume keys act separately on press and on release; the other keys act on click.
    connect(Button24, &QPushButton::pressed, this, [this] { ui::guarded([this] { Button24MouseDown(); }); });
    connect(Button24, &QPushButton::released, this, [this] { ui::guarded([this] { Button24MouseUp(); }); });
    connect(Button25, &QPushButton::pressed, this, [this] { ui::guarded([this] { Button25MouseDown(); }); });
    connect(Button25, &QPushButton::released, this, [this] { ui::guarded([this] { Button25MouseUp(); }); });
    on(basis, &Tdisplay_muziek::basisClick);
    // Wired by hand because bewarenClick returns bool and so does not fit the void member pointer
    // the on helper takes.
    connect(bewaren, &QPushButton::clicked, this, [this] { ui::guarded([this] { bewarenClick(); }); });
    // The channel radio buttons call their handlers directly, without ui::guarded.
    connect(kan1, &QRadioButton::clicked, this, [this] { kan1Click(); });
    connect(kan2, &QRadioButton::clicked, this, [this] { kan2Click(); });
    connect(kan3, &QRadioButton::clicked, this, [this] { kan3Click(); });
    connect(kan4, &QRadioButton::clicked, this, [this] { kan4Click(); });
    on(Versie, &Tdisplay_muziek::VersieClick);
    on(Cold_reset, &Tdisplay_muziek::Cold_resetClick);
    on(prog_disp, &Tdisplay_muziek::Prog_dispClick);
    on(progdom, &Tdisplay_muziek::progdomClick);
    on(proginp, &Tdisplay_muziek::proginpClick);
    on(ladendispdom, &Tdisplay_muziek::ladendispdomClick);
    on(ladendispinp, &Tdisplay_muziek::ladendispinpClick);
    on(kanaal_1, &Tdisplay_muziek::kanaal_1Click);
    on(Kanaal_2, &Tdisplay_muziek::Kanaal_2Click);
    on(Kanaal_3, &Tdisplay_muziek::Kanaal_3Click);
    on(Kanaal_4, &Tdisplay_muziek::Kanaal_4Click);
    on(Afzetten, &Tdisplay_muziek::AfzettenClick);
    on(Volume_up, &Tdisplay_muziek::Volume_upClick);
    on(Volume_down, &Tdisplay_muziek::Volume_downClick);
    act(Afsluiten1, &Tdisplay_muziek::Afsluiten1Click);
    act(Wijzigdisplay1, &Tdisplay_muziek::Wijzigdisplay1Click);
    // Wijzigdisplay2 reuses Wijzigdisplay1Click; the other popup entries have handlers of their
    // own.
    act(Wijzigdisplay2, &Tdisplay_muziek::Wijzigdisplay1Click);
    act(Wijzigversterker1, &Tdisplay_muziek::Wijzigversterker1Click);
    act(Wijzigversterker2, &Tdisplay_muziek::Wijzigversterker2Click);
    act(Wisdisplay1, &Tdisplay_muziek::Wisdisplay1Click);
    act(Wisdisplay2, &Tdisplay_muziek::Wisdisplay2Click);
    act(Wisversterker1, &Tdisplay_muziek::Wisversterker1Click);
    act(Wisversterker2, &Tdisplay_muziek::Wisversterker2Click);
    act(help2, &Tdisplay_muziek::help2Click);
    act(expertmode, &Tdisplay_muziek::expertmodeClick);
    act(Kopierendisplayteksten1, &Tdisplay_muziek::Kopierendisplayteksten1Click);
    act(Plakkendisplayteksten1, &Tdisplay_muziek::Plakkendisplayteksten1Click);
    act(Kopierenversterkerparameters1, &Tdisplay_muziek::Kopierenversterkerparameters1Click);
    act(Plakkenversterkerparameters1, &Tdisplay_muziek::Plakkenversterkerparameters1Click);
    act(Adresaamaken1, &Tdisplay_muziek::Adresaamaken1Click);
    act(Nieuwvrijhulpadresaanmaken1, &Tdisplay_muziek::Nieuwvrijhulpadresaanmaken1Click);
    // Typing or picking a name reloads the amplifier unless loading_ is set. Every programmatic
    // change of the selector's text sets loading_ so this handler does not run.
    connect(zoekversterker, &QComboBox::editTextChanged, this, [this] {
        if (!loading_)
            ui::guarded([this] { zoekversterkerChange(); });
    });
    connect(zoekversterker, &QComboBox::activated, this, [this] {});
    connect(zoekprint, &QComboBox::editTextChanged, this, [this] {
        if (!loading_)
            ui::guarded([this] { zoekprintChange(); });
    });
    // The filter catches mouse presses on the selector; see eventFilter.
    zoekversterker->installEventFilter(this);
    // Polishing first lets sizeHint include style metrics. The window then opens at its full hint,
    // bounded by the room screenfit gives.
    ensurePolished();
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

// A double-click on any channel's relay name edit is consumed and opens the picker for that
// channel. A mouse press on the amplifier selector hides the amplifier's keys and boxes, and the
// event is still passed on so the selector reacts as usual.
bool Tdisplay_muziek::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (int c = 0; c < 4; ++c)
            if (o == relays_[size_t(c)][2]) {
                ui::guarded([this, c] { relayPick(c); });
                return true;
            }
    }
    if (o == zoekversterker && e->type() == QEvent::MouseButtonPress)
        zoekversterkerClick();
    return VtlForm::eventFilter(o, e);
}

QString Tdisplay_muziek::shows() const
{
    return zoekversterker->currentText();
}

// True when versie equals one of shared().versienamen entries from to to, both included; an empty
// version is never in range. Example: versionIn(v, 131, 133) checks entries 131, 132 and 133.
bool Tdisplay_muziek::versionIn(const QString& versie, int from, int to) const
{
    if (versie.isEmpty())
        return false;
    const auto& v = shared().versienamen;
    for (int i = from; i <= to; ++i)
        if (v[size_t(i)] == versie)
            return true;
    return false;
}

// ================================================================================================
// Lists, selection, records
// ================================================================================================

void Tdisplay_muziek::FormActivate()
{
    // Refills both name lists each time the window is activated.
    laadadressenClick();
}

void Tdisplay_muziek::FormShow()
{
    TTable* out = outputsTable();
    if (!out->Active())
        return;
    // h hides the outputs grid while the table moves to its last row, and shows it again when h
    // leaves scope.
    Hidden h(forms().proout->DBGrid1);
    out->Last();
}

void Tdisplay_muziek::FormClose()
{
    // Only an open table is closed and reopened; a closed one stays closed.
    if (Table1->Active()) {
        Table1->Close();
        Table1->Open();
    }
}

void Tdisplay_muziek::laadadressenClick()
{
    TTable* out = outputsTable();
    if (!out->Active())
        return;
    Hidden h(forms().proout->DBGrid1);
    // loading_ keeps clear() and setEditText from firing the change handlers, which would
    // otherwise reload the modules at each step.
    loading_ = true;
    // Both typed texts are saved first because clear() also empties the edit text; they are put
    // back after the lists are refilled.
    const QString amp = zoekversterker->currentText(), dsp = zoekprint->currentText();
    zoekversterker->clear();
    zoekprint->clear();
    TField naam = out->FieldByName(QStringLiteral("Naammodule"));
    TField versie = out->FieldByName(QStringLiteral("Versie"));
    QStringList amps, displays;
    // The !IsEmpty test ends the walk at once on an empty table.
    for (out->First(); !out->IsEmpty() && !out->Eof(); out->Next()) {
        // The first three characters of Versie sort the modules: OXL, UFR and vu_ are amplifiers,
        // yo_ are displays, and anything else is skipped. Example: 'vu_1.141' goes to the
        // amplifier list.
        const QString v = versie.AsString().left(3);
        if (v == QLatin1String("OXL") || v == QLatin1String("UFR") || v == QLatin1String("vu_"))
            amps << naam.AsString();
        else if (v == QLatin1String("yo_"))
            displays << naam.AsString();
    }
    zoekversterker->addItems(amps);
    zoekprint->addItems(displays);
    zoekversterker->setEditText(amp);
    zoekprint->setEditText(dsp);
    loading_ = false;
}

// Empties the amplifier fields and marks the amplifier unknown, so amplifierTarget refuses until
// another is picked; it also hides the keys and channel boxes.
void Tdisplay_muziek::clearAmplifier()
{
    groepverst->clear();
    adresverst->clear();
    v_verst->clear();
    amplifierKnown_ = false;
    nieuweClick();
}

void Tdisplay_muziek::zoekversterkerChange()
{
    const QString naam = zoekversterker->currentText();
    if (naam.isEmpty()) {
        clearAmplifier();
        return;
    }
    // The module first: a name that no outputs.dbf row carries selects nothing.
    const std::optional<audio::ModuleRow> row = audio::lastRowNamed(naam);
    const bool found = row.has_value();
    if (!found) {
        clearAmplifier();
        return;
    }
    amplifierKnown_ = true;

    // Its record(s): the last one stays on screen. Printnaam holds 30 characters.
    ensureOpen(Table1);
    int records = 0;
    const QString key = printnaamKey(naam);
    for (Table1->First(); !Table1->IsEmpty() && !Table1->Eof(); Table1->Next())
        if (field(Table1, "Printnaam") == key) {
            ladenversterkerClick();
            ++records;
        }
    // Loading wrote the record's group and address; the module row's hold.
    v_verst->setText(row->versie);
    groepverst->setText(row->groep);
    adresverst->setText(row->adres);
    const QString vv = v_verst->text();
    // OXL and UFR modules get no test keys or settings. Any other version shows them and, if
    // muziek.dbf has no record, offers to create one.
    const bool gateway = vv.left(3) == QLatin1String("OXL") || vv.left(3) == QLatin1String("UFR");
    if (gateway) {
        nieuweClick();
    } else {
        oudeClick();
        if (records == 0 &&
            ui::warning(noRecordMessage() + QStringLiteral("\rMag de software hem aanmaken??"), ui::Yes | ui::No) ==
                ui::Yes)
            aanmakenversterkerClick();
    }
    // Versions 131..132 hide the relay edits and 133..141 show them; any other version leaves them
    // as they were.
    const bool hideRelays = versionIn(vv, 131, 132);
    const bool showRelays = versionIn(vv, 133, 141);
    if (hideRelays || showRelays)
        for (auto& r : relays_)
            for (QLineEdit* e : r)
                e->setVisible(showRelays);
}

void Tdisplay_muziek::zoekversterkerClick()
{
    // A press on the selector hides the amplifier's controls until a name is picked again.
    nieuweClick();
}

void Tdisplay_muziek::ladenversterkerClick()
{
    // Reads from Table1's current record; a closed or empty table leaves every field as it is.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    groepverst->setText(field(Table1, "GR"));
    adresverst->setText(field(Table1, "AD"));
    const QString printnaam = field(Table1, "Printnaam");
    // The selector is rewritten only when the record's name differs from the typed one after the
    // 30-character cut, with loading_ set. This lets a grid click switch the selector to that
    // record's amplifier without a reload.
    if (printnaamKey(zoekversterker->currentText()) != printnaam) {
        loading_ = true;
        zoekversterker->setEditText(printnaam);
        loading_ = false;
    }
    const auto& set = audio::settings();
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s < 7; ++s) {
            // Field names are the setting's field name followed by the channel number 1..4.
            const QString f = QString::fromLatin1(set[size_t(s)].field) + QString::number(c + 1);
            edits_[size_t(c)][size_t(s)]->setText(QString::number(Table1->FieldByName(f).AsInteger()));
        }
        // GV, AV and TV followed by the channel number hold the relay group, address and name of
        // each channel.
        const char* names[] = {"GV", "AV", "TV"};
        for (int i = 0; i < 3; ++i)
            relays_[size_t(c)][size_t(i)]->setText(
                Table1->FieldByName(QString::fromLatin1(names[i]) + QString::number(c + 1)).AsString());
    }
    // Moves the track bars to the values just loaded.
    ladentrackbarClick();
}

void Tdisplay_muziek::DBGrid1CellClick()
{
    ladenversterkerClick();
}

void Tdisplay_muziek::aanmakenversterkerClick()
{
    ensureOpen(Table1);
    creation::Request r;
    r.naam = zoekversterker->currentText();
    // toInt gives 0 for text that is not a number. The record's GR and AD are then overwritten
    // below with the boxes' exact text anyway.
    r.groep = groepverst->text().trimmed().toInt();
    r.adres = adresverst->text().trimmed().toInt();
    // The flag passed is whether the version lies in 134..141, the same range that carries relay
    // targets when saving and programming.
    FieldValues rec = creation::amplifierRecord(r, versionIn(v_verst->text(), 134, 141));
    // Group and address as the box shows them.
    for (auto& [name, value] : rec) {
        if (name == QLatin1String("GR"))
            value = groepverst->text();
        else if (name == QLatin1String("AD"))
            value = adresverst->text();
    }
    Table1->AppendRecords({rec});
    ladenversterkerClick();   // the window shows the record it just made
}

// Checks all 28 settings channel by channel and warns about the first bad one. values is filled
// along the way, so a false return can leave it partly written. Relays are checked only when the
// caller passes a place for them.
bool Tdisplay_muziek::checkedSettings(audio::ChannelValues* values, std::array<audio::Relay, 4>* relays)
{
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 7; ++s) {
            int v = 0;
            // checkSetting and checkRelay take the channel as 1..4.
            const QString msg = audio::checkSetting(c + 1, s, edits_[size_t(c)][size_t(s)]->text(), &v);
            if (!msg.isEmpty()) {
                ui::warning(msg, ui::Ok);
                return false;
            }
            (*values)[size_t(c)][size_t(s)] = v;
        }
    if (relays)
        for (int c = 0; c < 4; ++c) {
            const QString msg = audio::checkRelay(c + 1, relays_[size_t(c)][0]->text(), relays_[size_t(c)][1]->text(),
                                                  &(*relays)[size_t(c)]);
            if (!msg.isEmpty()) {
                ui::warning(msg, ui::Ok);
                return false;
            }
        }
    return true;
}

// Gives the group and address to send to, once a module has been picked. The group is checked
// before the address, so a bad group warns alone even when the address is bad too.
bool Tdisplay_muziek::amplifierTarget(int* groep, int* adres)
{
    if (!amplifierKnown_ || v_verst->text().isEmpty()) {
        ui::warning(chooseFirstMessage(), ui::Ok);
        return false;
    }
    const auto g = number(groepverst->text(), 0, 15);
    const auto a = number(adresverst->text(), 0, 255);
    if (!g) {
        ui::warning(QStringLiteral("De groep van de versterker moet een getal van 0 tot 15 zijn."), ui::Ok);
        return false;
    }
    if (!a) {
        ui::warning(QStringLiteral("Het adres van de versterker moet een getal van 0 tot 255 zijn."), ui::Ok);
        return false;
    }
    *groep = *g;
    *adres = *a;
    return true;
}

bool Tdisplay_muziek::bewarenClick()
{
    int g = 0, a = 0;
    if (!amplifierTarget(&g, &a))
        return false;
    audio::ChannelValues values{};
    std::array<audio::Relay, 4> relays{};
    // Relay group and address are checked only for versions 134..141; for other versions the relay
    // edits' text is stored unchecked.
    if (!checkedSettings(&values, versionIn(v_verst->text(), 134, 141) ? &relays : nullptr))
        return false;
    ensureOpen(Table1);
    const QString naam = zoekversterker->currentText();
    const QString key = printnaamKey(naam);
    int stored = 0;
    const auto& set = audio::settings();
    // Every row of the amplifier is one change: all of them take the settings, or none.
    QList<int> rows;
    {
        bool found = false;
        const int fPrint = Table1->FindField(QStringLiteral("Printnaam"), &found).index();
        // Record numbers run from 1 to PhysicalCount. Deleted records are skipped and both sides
        // are trimmed, so protectRecords covers the rows that the edit loop matches.
        for (int r = 1; found && r <= Table1->PhysicalCount(); ++r)
            if (!Table1->isDeletedRecNo(r) && Table1->valueAtRecNo(r, fPrint).trimmed() == key.trimmed())
                rows << r;
    }
    // A non-empty result is the failure text, shown together with the note that nothing changed or
    // was sent.
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        change.protectRecords(Table1, rows);
        for (Table1->First(); !Table1->IsEmpty() && !Table1->Eof(); Table1->Next()) {
            // Rows are matched on the name cut to 30 characters, and the full name is written back
            // as Printnaam.
            if (field(Table1, "Printnaam") != key)
                continue;
            Table1->Edit();
            setField(Table1, "GR", groepverst->text());
            setField(Table1, "AD", adresverst->text());
            setField(Table1, "Printnaam", naam);
            for (int c = 0; c < 4; ++c)
                for (int s = 0; s < 7; ++s)
                    Table1->FieldByName(QString::fromLatin1(set[size_t(s)].field) + QString::number(c + 1))
                        .setAsInteger(values[size_t(c)][size_t(s)]);
            // The display's group, address and name, and its four channel texts, are stored with
            // every record of the amplifier.
            setField(Table1, "Dgroep", groepmuziek->text());
            setField(Table1, "Dadres", adresmuziek->text());
            setField(Table1, "Dnaam", zoekprint->currentText());
            setField(Table1, "TK1", tk1->text());
            setField(Table1, "TK2", tk2->text());
            setField(Table1, "TK3", tk3->text());
            setField(Table1, "TK4", tk4->text());
            for (int c = 0; c < 4; ++c) {
                const char* names[] = {"GV", "AV", "TV"};
                for (int i = 0; i < 3; ++i)
                    Table1->FieldByName(QString::fromLatin1(names[i]) + QString::number(c + 1))
                        .setAsString(relays_[size_t(c)][size_t(i)]->text());
            }
            // Each matching record is posted on its own inside the one change.
            Table1->Post();
            ++stored;
        }
    });
    if (!failed.isEmpty()) {
        Table1->Cancel();   // an edit the failed write left pending goes with the change
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd of verzonden."), ui::Ok);
        return false;
    }
    ladentrackbarClick();
    // No matching record is not treated as a failure: the warning shows, but true is returned, so
    // program() still sends.
    if (stored == 0)
        ui::warning(noRecordMessage(), ui::Ok);
    return true;
}

void Tdisplay_muziek::basisClick()
{
    // Puts each setting's default in all four channels; each edit's textChanged then moves its
    // track bar.
    const auto& set = audio::settings();
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 7; ++s)
            edits_[size_t(c)][size_t(s)]->setText(QString::number(set[size_t(s)].def));
}

void Tdisplay_muziek::ladentrackbarClick()
{
    // VH, VM, IV, UL of channels 1..4 first, then UR, BS, TS.
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 4; ++s)
            editChange(c, s);
    for (int c = 0; c < 4; ++c)
        for (int s = 4; s < 7; ++s)
            editChange(c, s);
}

void Tdisplay_muziek::trackChange(int c, int s)
{
    // Converts the slider position to a value through the setting's scale. Writing the edit then
    // runs editChange through textChanged.
    const audio::Setting& st = audio::settings()[size_t(s)];
    edits_[size_t(c)][size_t(s)]->setText(QString::number(audio::valueAt(st.scale, tracks_[size_t(c)][size_t(s)]->value())));
}

void Tdisplay_muziek::editChange(int c, int s)
{
    bool ok = false;
    const int v = edits_[size_t(c)][size_t(s)]->text().trimmed().toInt(&ok);
    if (!ok)
        return;   // no number: the track bar stays; saving names the setting
    const auto p = audio::positionOf(audio::settings()[size_t(s)].scale, v);
    if (p)
        tracks_[size_t(c)][size_t(s)]->setValue(*p);   // limited to the track bar's range
}

void Tdisplay_muziek::channelBox(int c)
{
    // Shows only channel c's box; any c outside 0..3 hides all four.
    for (int i = 0; i < 4; ++i)
        boxes_[size_t(i)]->setVisible(i == c);
}

void Tdisplay_muziek::oudeClick()
{
    // The channel boxes are left as they are; a channel choice shows one of them.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, prog_muziek, kanaalinstellingen, kan1, kan2, kan3,
                                                      kan4, basis, bewaren})
        w->setVisible(true);
}

void Tdisplay_muziek::nieuweClick()
{
    // Unlike oudeClick, this also hides all four channel boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, prog_muziek, kanaalinstellingen, kan1, kan2, kan3,
                                                      kan4, basis, bewaren})
        w->setVisible(false);
    for (QGroupBox* b : boxes_)
        b->setVisible(false);
}

// ================================================================================================
// Programming and test keys
// ================================================================================================

void Tdisplay_muziek::prog_muziekClick()
{
    // Versions 131..133 use the older telegrams and 134..141 the newer ones. Version 133 therefore
    // shows relay edits but is programmed without them.
    if (!amplifierKnown_ || v_verst->text().isEmpty()) {
        ui::warning(chooseFirstMessage(), ui::Ok);
        return;
    }
    const QString v = v_verst->text();
    if (versionIn(v, 131, 133))
        prog1Click();
    else if (versionIn(v, 134, 141))
        Prog2Click();
    else
        ui::warning(QStringLiteral("Deze versie kan niet geprogrammeerd worden."), ui::Ok);
}

void Tdisplay_muziek::prog1Click()
{
    program(false);
}

void Tdisplay_muziek::Prog2Click()
{
    program(true);
}

bool Tdisplay_muziek::program(bool newer)
{
    // Checks the target and the settings, saves them, then builds telegrams from the checked
    // values. A failed save stops the send. The telegram builders take the address before the
    // group.
    int g = 0, a = 0;
    if (!amplifierTarget(&g, &a))
        return false;
    audio::ChannelValues values{};
    std::array<audio::Relay, 4> relays{};
    if (!checkedSettings(&values, newer ? &relays : nullptr))
        return false;
    if (!bewarenClick())
        return false;
    const QList<QByteArray> t = newer ? audio::newerAmplifierTelegrams(a, g, values, relays)
                                      : audio::olderAmplifierTelegrams(a, g, values);
    return logic::ProgrammingRun::sendTelegrams(t, false);
}

void Tdisplay_muziek::amplifierKey(int command, int second, bool clearMonitor)
{
    // Sends two 2-byte telegrams: the command with its second byte, then the address with 0xD0
    // plus the group. Example: group 3, address 20 gives a second telegram of 20 and 0xD3.
    int g = 0, a = 0;
    if (!amplifierTarget(&g, &a))
        return;
    QByteArray cmd;
    cmd.append(char(command));
    cmd.append(char(second));
    QByteArray sel;
    sel.append(char(a));
    sel.append(char(0xD0 + g));
    logic::ProgrammingRun::sendTelegrams({cmd, sel}, clearMonitor);
}

void Tdisplay_muziek::Kopierenversterkerparameters1Click()
{
    // Copies 28 texts channel by channel. Paste writes them back in the same order, and each write
    // moves the matching track bar.
    QStringList texts;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 7; ++s)
            texts << edits_[size_t(c)][size_t(s)]->text();
    paramClipboard_ = texts;
}

void Tdisplay_muziek::Plakkenversterkerparameters1Click()
{
    if (!paramClipboard_)
        return;   // nothing copied yet
    int i = 0;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 7; ++s)
            edits_[size_t(c)][size_t(s)]->setText((*paramClipboard_)[i++]);
}

void Tdisplay_muziek::relayPick(int c)
{
    // Asks the output picker for a relay target with request number 113 + c, so 113..116 for
    // channels 0..3.
    forms().kiesuitgang->request(113 + c, QStringLiteral("REL"));
}

void Tdisplay_muziek::expertmodeClick()
{
    // The menu item's check has already toggled when it is triggered by the user.
    const bool on = sender() == expertmode ? expertmode->isChecked() : !expertmode->isChecked();
    expertmode->setChecked(on);
    // Their room was kept from the start: the window keeps its size and nothing moves.
    param->setVisible(on);
    database->setVisible(on);
}

void Tdisplay_muziek::help2Click()
{
    // Opens the chapter 8 page of the manual folder set in shared().
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk8\\8.1_algemeen.htm"));
}

void Tdisplay_muziek::readdress(QComboBox* naam, QLineEdit* adres, QLineEdit* groep, QLineEdit* versie,
                                const QString& terugsoort)
{
    // Hands the module's current name, address, group and version, with the return kind, to the
    // readdress form and shows it modally.
    Treprog_output* r = forms().reprog_output;
    r->oudadres = adres->text();
    r->oudgroep = groep->text();
    r->oudenaam = naam->currentText();
    r->oudeversie = versie->text();
    r->terugsoort = terugsoort;
    r->ShowModal();
}

void Tdisplay_muziek::deleteModule(QComboBox* naam, QLineEdit* adres, QLineEdit* groep)
{
    // Address and group pass through toInt, so ' 07' becomes '7' and text that is not a number
    // becomes '0'. This window hides before the delete form shows.
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = naam->currentText();
    v->wisadres = QString::number(adres->text().trimmed().toInt());
    v->wisgroep = QString::number(groep->text().trimmed().toInt());
    hide();
    v->Show();
}

void Tdisplay_muziek::Wijzigversterker1Click()
{
    readdress(zoekversterker, adresverst, groepverst, v_verst, QStringLiteral("mmod"));
}

void Tdisplay_muziek::Wisversterker1Click()
{
    deleteModule(zoekversterker, adresverst, groepverst);
}

void Tdisplay_muziek::Adresaamaken1Click()
{
    forms().uitgang_soort->Show();
}

void Tdisplay_muziek::Nieuwvrijhulpadresaanmaken1Click()
{
    // Opens the output kind form and at once starts its free helper address choice.
    forms().uitgang_soort->Show();
    forms().uitgang_soort->vrijhulpadresClick();
}

// ================================================================================================
// The display
// ================================================================================================

void Tdisplay_muziek::zoekprintChange()
{
    // An empty name leaves the display fields as they are, while a name with no outputs row clears
    // them.
    const QString naam = zoekprint->currentText();
    if (naam.isEmpty())
        return;
    const std::optional<audio::ModuleRow> row = audio::lastRowNamed(naam);
    const bool found = row.has_value();
    v_disp->setText(found ? row->versie : QString());
    groepmuziek->setText(found ? row->groep : QString());
    adresmuziek->setText(found ? row->adres : QString());
    if (!found)
        return;
    const QString vd = v_disp->text();
    // Versions 142..148 keep their texts in Domo_logica lines, and 159 uses a Proinp line and
    // shows no texts. Any other version only fills the three fields.
    if (versionIn(vd, 142, 148)) {
        dispteksten->setVisible(true);
        const int first = displayBlock(audio::DisplayLayout::kLines);
        if (!first) {
            ui::warning(noLinesMessage(), ui::Ok);
            return;
        }
        TDomo_logica* d = forms().Domo_logica;
        d->Table1->setRecNo(first);
        d->Table1->MoveBy(16);
        d->Table1->MoveBy(-16);
        d->Table1->setRecNo(first);
        // ladendispdomClick reads from the table's current record, which is why first is set just
        // before the call.
        ladendispdomClick();
    } else if (versionIn(vd, 159, 159)) {
        dispteksten->setVisible(false);
        TTable* t = forms().Proinp->Table1;
        ensureOpen(t);
        bool line = false;
        TField n = t->FieldByName(QStringLiteral("naammodule"));
        for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next())
            if (n.AsString() == naam) {
                line = true;
                break;
            }
        if (!line) {
            ui::warning(QStringLiteral("De display heeft geen lijnen in de drukknoppen database."), ui::Ok);
            return;
        }
        ladendispinpClick();
    }
}

// Returns the record number of the display's first logic line, or 0 when the group or address is
// invalid, no block is found, the block has fewer than lines lines, or its first line's actienr is
// not 2. Domo_logica's locator is used when it has one; otherwise the table is scanned.
int Tdisplay_muziek::displayBlock(int lines)
{
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    ensureOpen(t);
    const auto g = number(groepmuziek->text(), 0, 15);
    const auto a = number(adresmuziek->text(), 0, 255);
    if (!g || !a)
        return 0;
    const QString naam = zoekprint->currentText();
    const int first = d->locator ? d->locator->firstLine(*g, *a, &naam)
                                 : logic::BlockLocator::firstLineOf(*t, *g, *a, &naam);
    if (!first)
        return 0;
    const auto run = logic::blockRun(*t, first, lines);
    if (int(run.size()) < lines || run.front().actienr != 2)
        return 0;
    return first;
}

void Tdisplay_muziek::ladendispdomClick()
{
    TTable* t = forms().Domo_logica->Table1;
    if (!t->Active() || t->IsEmpty())
        return;
    const int first = t->RecNo();
    const auto run = logic::blockRun(*t, first, audio::DisplayLayout::kLines);
    if (int(run.size()) < audio::DisplayLayout::kLines)
        return;
    const audio::DisplayCodec codec = audio::DisplayCodec::fromTable(forms().asci->ascii);
    for (size_t i = 0; i < texts_.size(); ++i) {
        std::array<int, 8> codes{};
        const int off = audio::DisplayLayout::kTexts[i];
        // Each text is stored as four lines of two characters. Line j's actadres and actgroep give
        // codes 2j and 2j+1 of the eight the codec decodes.
        for (int j = 0; j < 4; ++j) {
            codes[size_t(2 * j)] = run[size_t(off + j)].actadres;
            codes[size_t(2 * j + 1)] = run[size_t(off + j)].actgroep;
        }
        texts_[i]->setText(codec.decode(codes));
    }
    // The block's first line names the amplifier in actuitgang. That name goes into the selector
    // under loading_ and is then loaded explicitly.
    t->setRecNo(first);
    const QString amp = t->FieldByName(QStringLiteral("actuitgang")).AsString();
    loading_ = true;
    zoekversterker->setEditText(amp);
    loading_ = false;
    zoekversterkerChange();
}

void Tdisplay_muziek::ladendispinpClick()
{
    TTable* t = forms().Proinp->Table1;
    if (!t->Active() || t->IsEmpty())
        return;
    loading_ = true;
    // Takes the amplifier name from the current Proinp record. With loading_ set, the amplifier is
    // not reloaded.
    zoekversterker->setEditText(t->FieldByName(QStringLiteral("uitgang")).AsString());
    loading_ = false;
}

void Tdisplay_muziek::Prog_dispClick()
{
    // Any display version other than 159 and 142..148 makes this a no-op.
    const QString vd = v_disp->text();
    if (versionIn(vd, 159, 159))
        proginpClick();
    else if (versionIn(vd, 142, 148))
        progdomClick();
}

void Tdisplay_muziek::progdomClick()
{
    int g = 0, a = 0;
    if (!amplifierTarget(&g, &a))
        return;
    if (!number(groepmuziek->text(), 0, 15) || !number(adresmuziek->text(), 0, 255)) {
        ui::warning(QStringLiteral("De groep (0 tot 15) of het adres (0 tot 255) van de display is ongeldig."), ui::Ok);
        return;
    }
    // The whole programmed block (98 lines) must be the display's before a line is written.
    const int first = displayBlock(98);
    if (!first) {
        ui::warning(noLinesMessage(), ui::Ok);
        return;
    }
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    const auto run = logic::blockRun(*t, first, audio::DisplayLayout::kLines);
    const audio::DisplayCodec codec = audio::DisplayCodec::fromTable(forms().asci->ascii);
    // The logic grid stays hidden while the change moves the table from line to line.
    Hidden h(d->domodata);
    auto go = [&](int off) { t->setRecNo(run[size_t(off)].recno); };
    // The display's lines are one change, stored before the block is sent.
    QList<int> written{run[size_t(audio::DisplayLayout::kLink)].recno};
    for (int off : audio::DisplayLayout::kCleared)
        written << run[size_t(off)].recno;
    for (size_t i = 0; i < texts_.size(); ++i)
        for (int j = 0; j < 4; ++j)
            written << run[size_t(audio::DisplayLayout::kTexts[i] + j)].recno;
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, written);
        go(audio::DisplayLayout::kLink);
        t->Edit();
        // The link line gets the amplifier's group plus 176 in actGroep (group 2 gives 178), its
        // address and the amplifier name.
        t->FieldByName(QStringLiteral("actGroep")).setAsInteger(g + 176);
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(a);
        t->FieldByName(QStringLiteral("actuitgang")).setAsString(zoekversterker->currentText());
        for (int off : audio::DisplayLayout::kCleared) {
            go(off);
            // Each line listed in kCleared is wiped through Domo_logica's own handler.
            d->veeglnunsafeClick();
        }
        for (size_t i = 0; i < texts_.size(); ++i) {
            // The padded text supplies the two-character actuitgang pieces, and the codes come
            // from the first eight characters. Example: 'Uit' pads to 'Uit' and five blanks,
            // giving pieces 'Ui', 't ', and two pieces of blanks.
            const QString text = texts_[i]->text().left(8).leftJustified(8, QLatin1Char(' '));
            const auto codes = codec.encode(texts_[i]->text().left(8));
            for (int j = 0; j < 4; ++j) {
                go(audio::DisplayLayout::kTexts[i] + j);
                t->Edit();
                t->FieldByName(QStringLiteral("actadres")).setAsInteger(codes[size_t(2 * j)]);
                t->FieldByName(QStringLiteral("actGroep")).setAsInteger(codes[size_t(2 * j + 1)]);
                t->FieldByName(QStringLiteral("actuitgang")).setAsString(text.mid(2 * j, 2));
            }
        }
        t->Post();
    });
    if (!failed.isEmpty()) {
        t->Cancel();   // an edit the failed write left pending goes with the change
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd of verzonden."), ui::Ok);
        return;
    }
    // Sends the block only after the change has been stored.
    d->p_dispClick();
}

void Tdisplay_muziek::proginpClick()
{
    int g = 0, a = 0;
    if (!amplifierTarget(&g, &a))
        return;
    TTable* t = forms().Proinp->Table1;
    ensureOpen(t);
    const QString naam = zoekprint->currentText();
    bool line = false;
    TField n = t->FieldByName(QStringLiteral("naammodule"));
    // Uses the first Proinp line whose naammodule equals the display's name exactly.
    for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next())
        if (n.AsString() == naam) {
            line = true;
            break;
        }
    if (!line) {
        ui::warning(QStringLiteral("De display heeft geen lijnen in de drukknoppen database."), ui::Ok);
        return;
    }
    // Points that line at the amplifier's group, address and name with fixed function, edge and
    // direction values, then has Proinp program it.
    t->Edit();
    setField(t, "groep", QString::number(g));
    setField(t, "adres", QString::number(a));
    setField(t, "uitgang", zoekversterker->currentText());
    setField(t, "Functie", QStringLiteral("Techniek"));
    t->FieldByName(QStringLiteral("fcttext")).setAsInteger(12);
    setField(t, "FLANK", QStringLiteral("Sluiten contact"));
    t->FieldByName(QStringLiteral("flktext")).setAsInteger(1);
    setField(t, "IN_OUT", QStringLiteral("Ingang"));
    t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
    t->FieldByName(QStringLiteral("AAN_AF")).setAsInteger(1);
    t->Post();
    forms().Proinp->Prog_schakClick();
}

void Tdisplay_muziek::displayKey(int code, int times)
{
    const auto g = number(groepmuziek->text(), 0, 15);
    const auto a = number(adresmuziek->text(), 0, 255);
    // The version is checked before group and address, so a display that was never picked gets the
    // choose-first warning.
    if (v_disp->text().isEmpty()) {
        ui::warning(QStringLiteral("Kies eerst een display uit de lijst."), ui::Ok);
        return;
    }
    if (!g || !a) {
        ui::warning(QStringLiteral("De groep (0 tot 15) of het adres (0 tot 255) van de display is ongeldig."), ui::Ok);
        return;
    }
    // The command's first four bytes are split into two 2-byte telegrams, repeated times times; a
    // times of 0 sends an empty list.
    const QByteArray mc = bus::ModuleCommand(code, *a, *g);
    QList<QByteArray> t;
    for (int i = 0; i < times; ++i)
        t << mc.left(2) << mc.mid(2, 2);
    logic::ProgrammingRun::sendTelegrams(t, true);
}

void Tdisplay_muziek::Kopierendisplayteksten1Click()
{
    // Copies the seven texts in texts_ order, which paste uses as well.
    QStringList l;
    for (QLineEdit* e : texts_)
        l << e->text();
    textClipboard_ = l;
}

void Tdisplay_muziek::Plakkendisplayteksten1Click()
{
    // Paste does nothing until something has been copied.
    if (!textClipboard_)
        return;
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i]->setText((*textClipboard_)[qsizetype(i)]);
}

void Tdisplay_muziek::Wijzigdisplay1Click()
{
    // Opens the readdress form for the display, with return kind mdisp.
    readdress(zoekprint, adresmuziek, groepmuziek, v_disp, QStringLiteral("mdisp"));
}

void Tdisplay_muziek::Wisdisplay1Click()
{
    deleteModule(zoekprint, adresmuziek, groepmuziek);
}

} // namespace vtl
