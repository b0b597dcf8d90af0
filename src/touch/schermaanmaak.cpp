/*
 * Runs the touch screen layout window: a touch screen is picked by name from the outputs table,
 * the shared graf_touch table is moved to one of its screen rows, and that screen's bitmap is
 * shown and can be sent as a graphic screen run. Module commands, text and graphic screen
 * activations go out as one-telegram runs built from the group and address fields. The settings
 * pages (start screens, wait times, 16 sensor fields) are read from and stored to the touch
 * screen's register block in the Domo_logica table, then sent through Domo_logica's p_dispClick
 * while this window's progress bar counts the steps. The current row is also handed to the text
 * window and the clock window. FormActivate fills the choosers first, then loads the settings and
 * the picture of the current row.
 */
#include "touch/schermaanmaak.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/transaction.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "modules/reprog_output.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/copytouch.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/toeg_welkom.h"
#include "touch/touch_layout.h"
#include "touch/touch_memory.h"
#include "touch/touch_send.h"
#include "touch/touch_screen_knop.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

// ---- picture area ------------------------------------------------------------------------------

PictureArea::PictureArea(QWidget* parent) : QLabel(parent)
{
    // Mouse tracking reports moves without a held button, so X, Y, the colour and the overlay
    // position follow the pointer live.
    setMouseTracking(true);
}

void PictureArea::mouseMoveEvent(QMouseEvent* e)
{
    if (onMove)
        onMove(int(e->position().x()), int(e->position().y()));
    QLabel::mouseMoveEvent(e);
}

void PictureArea::mousePressEvent(QMouseEvent* e)
{
    // The position is reported on a press too, so the fields the click handler reads hold the
    // clicked point and not the last move.
    if (onMove)
        onMove(int(e->position().x()), int(e->position().y()));
    // Only a left press runs the click handler, and it goes through ui::guarded like the window's
    // other handlers.
    if (onClick && e->button() == Qt::LeftButton)
        ui::guarded(onClick);
    QLabel::mousePressEvent(e);
}

// Lets Domo_logica step and hide this window's progress bar through logic::Progress; it is handed
// to Domo_logica only while bewarensensClick runs p_dispClick, and the destructor takes it back if
// it is still there.
class Tschermaanmaak::WaitingProgress : public logic::Progress {
public:
    explicit WaitingProgress(QProgressBar* bar) : bar_(bar) {}
    void step() override { bar_->setValue(bar_->value() + 1); }
    void hide() override { bar_->setVisible(false); }
private:
    QProgressBar* bar_;
};

namespace {

// Column lookup by name, ignoring case, with the value trimmed; an unknown column or blank value
// gives an empty string, which toInt reads as 0, so number compares on it need an extra emptiness
// check.
QString field(const TTable* t, int recno, const char* name)
{
    for (int i = 0; i < t->FieldCount(); ++i)
        if (t->fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return t->valueAtRecNo(recno, i).trimmed();
    return {};
}

// Normalises a number for compares and display: " 007" becomes "7"; text that is not a number
// comes back trimmed and unchanged.
QString plainNumber(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? QString::number(v) : s.trimmed();
}

QLineEdit* readOnly(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setObjectName(name);
    return e;
}

// Narrow editable field for the sensor table, starting at "0" unless told otherwise.
QLineEdit* edit(QWidget* parent, const QString& name, const QString& text = QStringLiteral("0"))
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaximumWidth(44);
    return e;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& name, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

constexpr int kTouchVersions[] = {95, 96, 97, 98, 99, 100, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189};

} // namespace

// ---- construction ------------------------------------------------------------------------------

Tschermaanmaak::Tschermaanmaak(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen"), parent)
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    QMenu* mBestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    dbaseopenen = mBestand->addAction(QStringLiteral("Database openen"));
    Tekstschermenopenen1 = mBestand->addAction(QStringLiteral("Tekstschermen openen"));
    Afsluiten1 = mBestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* mOpties = MainMenu1->addMenu(QStringLiteral("Opties"));
    wijzigen = mOpties->addAction(QStringLiteral("Printnummer wijzigen"));
    ouchscreenkopieren1 = mOpties->addAction(QStringLiteral("Touchscreen kopieren"));
    QMenu* mHelp = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = mHelp->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(Help2);

    // The touch screen and the screen shown.
    auto* head = new QGridLayout;
    zoekprint = new QComboBox(this);
    makeEditable(zoekprint);
    zoekprint->setToolTip(QStringLiteral("Selecteer een touchscreen"));
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    touch::nameWide(zoekprint);
    grnr = readOnly(this, QStringLiteral("grnr"));
    adnr = readOnly(this, QStringLiteral("adnr"));
    versie = readOnly(this, QStringLiteral("versie"));
    schermnr = readOnly(this, QStringLiteral("schermnr"));
    bestand = readOnly(this, QStringLiteral("bestand"));
    dataadr = readOnly(this, QStringLiteral("dataadr"));
    datagr = readOnly(this, QStringLiteral("datagr"));
    // The command group zetschermClick sends with the code; it starts at 0.
    datagr->setText(QStringLiteral("0"));
    Edit1 = readOnly(this, QStringLiteral("Edit1"));
    Xpos = readOnly(this, QStringLiteral("Xpos"));
    Ypos = readOnly(this, QStringLiteral("Ypos"));
    kleur = readOnly(this, QStringLiteral("kleur"));
    tpos = readOnly(this, QStringLiteral("tpos"));
    // Starts as non-numeric text, so Image2Click refuses until the pointer has crossed a valid
    // overlay position and tpos holds a number.
    tpos->setText(QStringLiteral("tpos"));
    int row = 0;
    // Puts the label in column col and its widget in col + 1 of the current row; row is captured
    // by reference, so each ++row below starts a new line of pairs.
    auto labelled = [&](const QString& text, QWidget* w, int col) {
        auto* l = new QLabel(text, this);
        a11y::buddy(l, w);
        head->addWidget(l, row, col);
        head->addWidget(w, row, col + 1);
    };
    labelled(QStringLiteral("Touchscreen"), zoekprint, 0);
    labelled(QStringLiteral("Groep"), grnr, 2);
    labelled(QStringLiteral("Adres"), adnr, 4);
    ++row;
    labelled(QStringLiteral("Versie"), versie, 0);
    a11y::name(versie, QStringLiteral("Versie van het touchscreen"));   // the button "Versie" asks the module
    labelled(QStringLiteral("Scherm"), schermnr, 2);
    labelled(QStringLiteral("Bestand"), bestand, 4);
    ++row;
    labelled(QStringLiteral("Code"), dataadr, 0);
    labelled(QStringLiteral("Commandogroep"), datagr, 2);
    labelled(QStringLiteral("Geladen tekening"), Edit1, 4);
    ++row;
    labelled(QStringLiteral("X"), Xpos, 0);
    labelled(QStringLiteral("Y"), Ypos, 2);
    labelled(QStringLiteral("Kleur"), kleur, 4);
    ++row;
    labelled(QStringLiteral("Tekstpositie"), tpos, 0);
    // Two columns across the screen's width: on the left the touch screen's data, the module
    // commands and the settings pages with their "Bewaren"; on the right the picture with its
    // buttons and the screens to activate. All of it in view at once on a laptop screen.
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    left->addLayout(head);

    // The picture with its overlay: the overlay lies one pixel left of the picture.
    auto* pictureBox = new QWidget(this);
    pictureBox->setFixedSize(242, 129);
    Image1 = new PictureArea(pictureBox);
    Image1->setGeometry(1, 0, 241, 128);
    Image1->setAlignment(Qt::AlignCenter);
    a11y::name(Image1, QStringLiteral("Afbeelding van het scherm"));
    Image2 = new PictureArea(pictureBox);
    Image2->setGeometry(0, 0, 241, 129);
    // The overlay is transparent so the picture stays visible under it while a position is chosen.
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    Image2->setStyleSheet(QStringLiteral("background: transparent"));
    a11y::name(Image2, QStringLiteral("Kies de positie op het scherm"));
    // Hidden until a sensor or setting Pos button shows and raises it; Image2Click hides it again.
    Image2->setVisible(false);
    Image1->onMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onClick = [this] { Image1Click(); };
    Image2->onMove = [this](int x, int y) { Image2MouseMove(x, y); };
    Image2->onClick = [this] { Image2Click(); };
    passend = new QCheckBox(QStringLiteral("Passend in venster"), this);
    waiting = new QProgressBar(this);
    waiting->setVisible(false);
    touch::keepPlace({waiting});   // shown while a screen is programmed
    a11y::name(waiting, QStringLiteral("Voortgang"));

    auto* picRow = new QHBoxLayout;
    picRow->addWidget(pictureBox);
    auto* picButtons = new QVBoxLayout;
    SpeedButton1 = button(this, QStringLiteral("..."), QStringLiteral("SpeedButton1"));
    a11y::picture(SpeedButton1, QStringLiteral("Selecteer een tekening"));
    laadscherm = button(this, QStringLiteral("laadscherm"), QStringLiteral("laadscherm"));
    bewaren = button(this, QStringLiteral("Bewaar in database"), QStringLiteral("bewaren"));
    prog_scherm = button(this, QStringLiteral("Programmeer scherm"), QStringLiteral("prog_scherm"));
    // Stays disabled until showRow finds a row with both an address and a name, through setFound.
    prog_scherm->setEnabled(false);
    plus1 = button(this, QStringLiteral("+1"), QStringLiteral("plus1"), QStringLiteral("Ga een scherm hoger"));
    min1 = button(this, QStringLiteral("-1"), QStringLiteral("min1"), QStringLiteral("ga een scherm lager"));
    a11y::name(plus1, QStringLiteral("Een scherm hoger"));
    a11y::name(min1, QStringLiteral("Een scherm lager"));
    zetscherm = button(this, QStringLiteral("activeren"), QStringLiteral("zetscherm"),
                       QStringLiteral("Activeer het geselecteerde scherm"));
    editor = button(this, QStringLiteral("Editor"), QStringLiteral("editor"), QStringLiteral("Open de editor"));
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, laadscherm, bewaren, prog_scherm, plus1, min1,
                                                      zetscherm, editor, passend, waiting})
        picButtons->addWidget(w);
    picRow->addLayout(picButtons);

    // Module commands.
    GroupBoxTest = new QGroupBox(QStringLiteral("Test de module"), this);
    {
        auto* v = new QVBoxLayout(GroupBoxTest);
        opvrversie = button(GroupBoxTest, QStringLiteral("Versie"), QStringLiteral("opvrversie"),
                            QStringLiteral("Vraag de versie van de module op"));
        opvrkoudereset = button(GroupBoxTest, QStringLiteral("Reboot module"), QStringLiteral("opvrkoudereset"),
                                QStringLiteral("Voer een koude reset van de module uit"));
        v->addWidget(opvrversie);
        v->addWidget(opvrkoudereset);
    }
    GroupBoxActiveer = new QGroupBox(QStringLiteral("Activeer scherm"), this);
    {
        auto* h = new QHBoxLayout(GroupBoxActiveer);
        GroupBoxTxt = new QGroupBox(QStringLiteral("Txt"), GroupBoxActiveer);
        auto* gt = new QGridLayout(GroupBoxTxt);
        for (int s = 1; s <= 8; ++s) {
            // Indexes 1..8 are used; four rows per column, so button 5 goes to row 0, column 1.
            txtKnop[size_t(s)] = button(GroupBoxTxt, QString::number(s), QStringLiteral("txt%1").arg(s),
                                        QStringLiteral("Activeer een tekstscherm"));
            a11y::name(txtKnop[size_t(s)], QStringLiteral("Txt %1").arg(s));
            gt->addWidget(txtKnop[size_t(s)], (s - 1) % 4, (s - 1) / 4);
        }
        GroupBoxGraf = new QGroupBox(QStringLiteral("Graf "), GroupBoxActiveer);
        auto* gg = new QGridLayout(GroupBoxGraf);
        for (int s = 1; s <= 16; ++s) {
            grafKnop[size_t(s)] = button(GroupBoxGraf, QString::number(s), QStringLiteral("graf%1").arg(s),
                                         QStringLiteral("Activeer een grafisch scherm"));
            a11y::name(grafKnop[size_t(s)], QStringLiteral("Graf %1").arg(s));
            // Eight rows per column: button 9 goes to row 0, column 1, beside button 1.
            gg->addWidget(grafKnop[size_t(s)], (s - 1) % 8, (s - 1) / 8);
        }
        h->addWidget(GroupBoxTxt);
        h->addWidget(GroupBoxGraf);
    }
    GroupBoxExtra = new QGroupBox(QStringLiteral("Extra instellingen"), this);
    {
        auto* v = new QVBoxLayout(GroupBoxExtra);
        klokdbf = button(GroupBoxExtra, QStringLiteral("Klok acties"), QStringLiteral("klokdbf"),
                         QStringLiteral("Naar het venster van de klokacties"));
        knoppenscherm = button(GroupBoxExtra, QStringLiteral("Knop scherm"), QStringLiteral("knoppenscherm"),
                               QStringLiteral("Naar het venster van de knop acties"));
        tekstscherm = button(GroupBoxExtra, QStringLiteral("Tekstscherm"), QStringLiteral("tekstscherm"),
                             QStringLiteral("Naar het venster van de tekstschermen"));
        v->addWidget(klokdbf);
        v->addWidget(knoppenscherm);
        v->addWidget(tekstscherm);
    }
    auto* module = new QHBoxLayout;
    module->addWidget(GroupBoxTest);
    module->addWidget(GroupBoxExtra);
    module->addStretch(1);
    left->addLayout(module);
    right->addLayout(picRow);
    right->addWidget(GroupBoxActiveer);
    right->addStretch(1);

    // The settings pages.
    PageControl1 = new QTabWidget(this);
    {
        auto* page = new QWidget(PageControl1);
        auto* g = new QGridLayout(page);
        startgraf = new QComboBox(page);
        makeEditable(startgraf);
        startgraf->setEditText(QStringLiteral("0"));
        startgraf->setToolTip(QStringLiteral("Selecteer het grafische scherm waarmee de module moet opstarten."));
        starttekst = new QComboBox(page);
        makeEditable(starttekst);
        starttekst->setEditText(QStringLiteral("0"));
        starttekst->setToolTip(QStringLiteral("Selecteer het tekstscherm waarmee de module moet opstarten"));
        klokactief = new QCheckBox(QStringLiteral("Klok actief?"), page);
        klokactief->setChecked(true);
        auto* l1 = new QLabel(QStringLiteral("Graf"), page);
        auto* l2 = new QLabel(QStringLiteral("Text"), page);
        a11y::buddy(l1, startgraf);
        a11y::buddy(l2, starttekst);
        g->addWidget(l1, 0, 0);
        g->addWidget(startgraf, 0, 1);
        g->addWidget(l2, 1, 0);
        g->addWidget(starttekst, 1, 1);
        g->addWidget(klokactief, 2, 0, 1, 2);
        PageControl1->addTab(page, QStringLiteral("Startscherm"));
    }
    {
        auto* page = new QWidget(PageControl1);
        auto* g = new QGridLayout(page);
        kortewacht = new QComboBox(page);
        makeEditable(kortewacht);
        kortewacht->setEditText(QStringLiteral("2"));
        kortewacht->setToolTip(QStringLiteral(
            "Selecteer de wachttijd die gebruikt moet worden om een binnengekomen actie te verwerken op een "
            "actief scherm ( standaard = 2)"));
        langewacht = new QComboBox(page);
        makeEditable(langewacht);
        langewacht->setEditText(QStringLiteral("4"));
        langewacht->setToolTip(QStringLiteral(
            "Selecteer de wachttijd die gebruikt moet worden om een binnengekomen actie te verwerken op een "
            "niet-actief scherm ( standaard = 4)"));
        auto* l1 = new QLabel(QStringLiteral("Korte wachttijd"), page);
        auto* l2 = new QLabel(QStringLiteral("Lange wachttijd"), page);
        a11y::buddy(l1, kortewacht);
        a11y::buddy(l2, langewacht);
        g->addWidget(l1, 0, 0);
        g->addWidget(kortewacht, 0, 1);
        g->addWidget(l2, 1, 0);
        g->addWidget(langewacht, 1, 1);
        PageControl1->addTab(page, QStringLiteral("Wachttijd"));
    }
    // Two pages of eight sensors: half 0 holds sensors 1-8 and half 1 holds 9-16, with n = 8 *
    // half + i as the array index.
    for (int half = 0; half < 2; ++half) {
        auto* page = new QWidget(PageControl1);
        auto* g = new QGridLayout(page);
        // Title i sits above grid column i + 1, so "Sensor" heads the group column, "Gemeten
        // waarde" the hoge bit column and "Instelling" the settings' hoge bit column.
        const QStringList titles{QStringLiteral("Sensor"), QString(), QString(), QStringLiteral("Gemeten waarde"),
                                 QString(), QString(), QString(), QString(), QStringLiteral("Instelling")};
        for (int c = 0; c < titles.size(); ++c)
            if (!titles[c].isEmpty())
                g->addWidget(new QLabel(titles[c], page), 0, c + 1);
        for (int i = 1; i <= 8; ++i) {
            const int n = 8 * half + i;
            const size_t k = size_t(n);
            const QString num = QString::number(n);
            L[k] = new QLabel(num, page);
            gs[k] = edit(page, QStringLiteral("gs") + num);
            as[k] = edit(page, QStringLiteral("as") + num);
            // Group and address of sensors 9-16 cannot be typed; they are filled by tsChange from
            // the chosen name or by loaded settings.
            gs[k]->setReadOnly(n > 8);
            as[k]->setReadOnly(n > 8);
            ts[k] = new QComboBox(page);
            makeEditable(ts[k]);
            ts[k]->setObjectName(QStringLiteral("ts") + num);
            ts[k]->setEditText(n <= 8 ? QStringLiteral("sens ") + num : QStringLiteral("sens 16"));
            bs[k] = edit(page, QStringLiteral("bs") + num);
            ps[k] = edit(page, QStringLiteral("ps") + num);
            ss[k] = edit(page, QStringLiteral("ss") + num);
            zs[k] = button(page, QStringLiteral("Pos"), QStringLiteral("zs") + num,
                           QStringLiteral("Stel de positie van de sensor in door vervolgens op de lokatie in het "
                                          "scherm te klikken."));
            // Object names only: the sensor Wis buttons are SpeedButton3..10 for sensors 1-8 and
            // SpeedButton27..34 for 9-16; the setting Wis buttons are SpeedButton11..18 and,
            // counting down, SpeedButton26..19.
            wisSensor[k] = button(page, QStringLiteral("Wis"), QStringLiteral("SpeedButton%1").arg(n <= 8 ? n + 2 : n + 18),
                                  QStringLiteral("Wis de locatie van de sensor op het scherm"));
            bi[k] = edit(page, QStringLiteral("bi") + num);
            pi[k] = edit(page, QStringLiteral("pi") + num);
            si[k] = edit(page, QStringLiteral("si") + num);
            zi[k] = button(page, QStringLiteral("Pos"), QStringLiteral("zi") + num);
            wisInstelling[k] = button(page, QStringLiteral("Wis"),
                                      QStringLiteral("SpeedButton%1").arg(n <= 8 ? n + 10 : 35 - n));
            kt[k] = edit(page, QStringLiteral("kt") + num, QStringLiteral("14"));
            ak[k] = edit(page, QStringLiteral("ak") + num, QStringLiteral("5"));
            // The settings columns are hidden but still read by settingsTexts and written by
            // showSettings, so their values travel with every store and load of the block.
            for (QWidget* w : std::initializer_list<QWidget*>{bi[k], pi[k], si[k], zi[k], wisInstelling[k], kt[k], ak[k]})
                w->setVisible(false);
            for (QLineEdit* e : {bi[k], pi[k], si[k]})
                e->setReadOnly(true);
            a11y::name(gs[k], QStringLiteral("Sensor %1 groep").arg(n));
            a11y::name(as[k], QStringLiteral("Sensor %1 adres").arg(n));
            a11y::name(ts[k], QStringLiteral("Sensor %1 naam").arg(n));
            a11y::name(bs[k], QStringLiteral("Sensor %1 hoge bit").arg(n));
            a11y::name(ps[k], QStringLiteral("Sensor %1 positie").arg(n));
            a11y::name(ss[k], QStringLiteral("Sensor %1 schermcode").arg(n));
            a11y::name(zs[k], QStringLiteral("Pos %1").arg(n));
            a11y::name(wisSensor[k], QStringLiteral("Wis %1").arg(n));
            a11y::name(bi[k], QStringLiteral("Instelling %1 hoge bit").arg(n));
            a11y::name(pi[k], QStringLiteral("Instelling %1 positie").arg(n));
            a11y::name(si[k], QStringLiteral("Instelling %1 schermcode").arg(n));
            a11y::name(zi[k], QStringLiteral("Pos instelling %1").arg(n));
            a11y::name(wisInstelling[k], QStringLiteral("Wis instelling %1").arg(n));
            a11y::name(kt[k], QStringLiteral("Scheidingsteken %1").arg(n));
            a11y::name(ak[k], QStringLiteral("Karakters %1").arg(n));
            int c = 0;
            for (QWidget* w : std::initializer_list<QWidget*>{L[k], gs[k], as[k], ts[k], bs[k], ps[k], ss[k], zs[k],
                                                              wisSensor[k], bi[k], pi[k], si[k], zi[k],
                                                              wisInstelling[k], kt[k], ak[k]})
                g->addWidget(w, i, c++);
            // Only sensors 1-8 get a display link button; sd[k] for 9-16 is never set, and the
            // handlers below are connected for n up to 8 only.
            if (n <= 8) {
                sd[k] = button(page, QStringLiteral("Koppel disp%1").arg(n), QStringLiteral("sd") + num);
                g->addWidget(sd[k], i, c);
            }
        }
        PageControl1->addTab(page, half == 0 ? QStringLiteral("Sens 1-8") : QStringLiteral("Sens 9-16"));
    }
    bewarensens = button(this, QStringLiteral("Bewaren"), QStringLiteral("bewarensens"),
                         QStringLiteral("Bewaar de instellingen en de sensoren"));
    ladensensor = button(this, QStringLiteral("ladensensor"), QStringLiteral("ladensensor"));
    ladensensor->setVisible(false);
    left->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bewarensens);
    bottom->addWidget(ladensensor);
    bottom->addStretch();
    left->addLayout(bottom);
    left->addStretch(1);

    // Owned by this window and deleted in its destructor.
    waitingProgress_ = new WaitingProgress(waiting);

    // Handlers.
    auto on = [this](QPushButton* b, std::function<void()> h) {
        connect(b, &QPushButton::clicked, this, [h] { ui::guarded(h); });
    };
    auto onAct = [this](QAction* a, std::function<void()> h) {
        connect(a, &QAction::triggered, this, [h] { ui::guarded(h); });
    };
    // The chooser runs on the installer's choices and typing only, not when code sets its text.
    connect(zoekprint, &QComboBox::activated, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(zoekprint->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui::guarded([this] { zoekprintChange(); }); });
    on(laadscherm, [this] { laadschermClick(); });
    on(SpeedButton1, [this] { SpeedButton1Click(); });
    on(bewaren, [this] { bewarenClick(); });
    on(plus1, [this] { plus1Click(); });
    on(min1, [this] { min1Click(); });
    on(prog_scherm, [this] { prog_schermClick(); });
    on(zetscherm, [this] { zetschermClick(); });
    on(editor, [this] { editorClick(); });
    on(opvrversie, [this] { opvrversieClick(); });
    on(opvrkoudereset, [this] { opvrkouderesetClick(); });
    on(klokdbf, [this] { klokdbfClick(); });
    on(knoppenscherm, [this] { knoppenschermClick(); });
    on(tekstscherm, [this] { tekstschermClick(); });
    for (int s = 1; s <= 8; ++s)
        on(txtKnop[size_t(s)], [this, s] { activeerTekst(s); });
    for (int s = 1; s <= 16; ++s)
        on(grafKnop[size_t(s)], [this, s] { activeerGraf(s); });
    connect(passend, &QCheckBox::toggled, this, [this] { passendClick(); });
    onAct(dbaseopenen, [this] { dbaseopenenClick(); });
    onAct(Tekstschermenopenen1, [this] { Tekstschermenopenen1Click(); });
    onAct(Afsluiten1, [this] { Afsluiten1Click(); });
    onAct(wijzigen, [this] { wijzigenClick(); });
    onAct(ouchscreenkopieren1, [this] { ouchscreenkopieren1Click(); });
    onAct(Help2, [this] { Help2Click(); });
    on(bewarensens, [this] { bewarensensClick(); });
    on(ladensensor, [this] { ladensensorClick(); });
    // Fires on code changes as well as typing, so clearing and refilling the chooser in
    // FormActivate also runs startgrafChange.
    connect(startgraf, &QComboBox::currentTextChanged, this, [this] { startgrafChange(); });
    connect(starttekst, &QComboBox::currentTextChanged, this, [this] { starttekstChange(); });
    for (int n = 1; n <= 16; ++n) {
        const size_t k = size_t(n);
        // Only the installer's pick or typing fills group and address; setEditText from
        // showSettings raises neither signal, so loading settings leaves the loaded numbers.
        connect(ts[k], &QComboBox::activated, this, [this, n] { ui::guarded([this, n] { tsChange(n); }); });
        connect(ts[k]->lineEdit(), &QLineEdit::textEdited, this,
                [this, n] { ui::guarded([this, n] { tsChange(n); }); });
        on(zs[k], [this, n] { zsClick(n); });
        on(zi[k], [this, n] { ziClick(n); });
        on(wisSensor[k], [this, n] { wisSensorClick(n); });
        on(wisInstelling[k], [this, n] { wisInstellingClick(n); });
        if (n <= 8)
            on(sd[k], [this, n] { sdClick(n); });
    }
    touch::settleSize(this);
}

Tschermaanmaak::~Tschermaanmaak()
{
    // Children that go away after this window must not run its handlers (a combo box commits
    // its text when it loses the focus).
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
    // Domo_logica keeps a raw pointer to the progress adapter while it sends; clearing it before
    // the delete keeps no dangling pointer behind.
    if (forms().Domo_logica && forms().Domo_logica->schermaanmaakWaiting == waitingProgress_)
        forms().Domo_logica->schermaanmaakWaiting = nullptr;
    delete waitingProgress_;
}

// ---- the shared table ----------------------------------------------------------------------------

TTable* Tschermaanmaak::graf() const
{
    // Null while the data window is not made; every caller checks before using the table.
    return forms().toeg_scre_data ? forms().toeg_scre_data->Table1 : nullptr;
}

// Linear scan in record order skipping deleted rows, returning the first match or 0, since record
// numbers start at 1; the blank adres check keeps a search for address 0 from matching a row whose
// address is empty.
int Tschermaanmaak::findRow(int adres, int groep, int scherm) const
{
    TTable* t = graf();
    if (!t || !t->Active())
        return 0;
    for (int r = 1; r <= t->PhysicalCount(); ++r) {
        if (t->isDeletedRecNo(r))
            continue;
        if (field(t, r, "adres").toInt() == adres && field(t, r, "groep").toInt() == groep &&
            field(t, r, "schermnr").toInt() == scherm && !field(t, r, "adres").isEmpty())
            return r;
    }
    return 0;
}

// Exact match against the trimmed name; a touch screen has one row per screen, so this lands on
// its first row in table order.
int Tschermaanmaak::findRowByName(const QString& naam) const
{
    TTable* t = graf();
    if (!t || !t->Active())
        return 0;
    for (int r = 1; r <= t->PhysicalCount(); ++r)
        if (!t->isDeletedRecNo(r) && field(t, r, "Naammodule") == naam)
            return r;
    return 0;
}

void Tschermaanmaak::setFound(bool found)
{
    prog_scherm->setEnabled(found);
}

// Fills the head fields from the table's current record; the code field is only rewritten when
// graphicActivationCode gives a non-zero value for the screen, otherwise it keeps its earlier
// text.
void Tschermaanmaak::showRow()
{
    TTable* t = graf();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    const int r = t->RecNo();
    grnr->setText(plainNumber(field(t, r, "groep")));
    adnr->setText(plainNumber(field(t, r, "adres")));
    bestand->setText(field(t, r, "tekening"));
    zoekprint->setEditText(field(t, r, "Naammodule"));
    versie->setText(field(t, r, "versie"));
    schermnr->setText(plainNumber(field(t, r, "schermnr")));
    bool ok = false;
    const int s = schermnr->text().toInt(&ok);
    if (ok && touch::graphicActivationCode(s))
        dataadr->setText(QString::number(touch::graphicActivationCode(s)));
    setFound(!adnr->text().isEmpty() && !zoekprint->currentText().isEmpty());
}

// The text window gets only group, address and name; the screen number is passed separately by
// FormActivate for screens 1 to 8.
void Tschermaanmaak::passToTextWindow()
{
    Ttoeg_welkom* w = forms().toeg_welkom;
    if (!w)
        return;
    w->grnr->setText(grnr->text());
    w->adnr->setText(adnr->text());
    w->zoekprint->setEditText(zoekprint->currentText());
}

// ---- activation ----------------------------------------------------------------------------------

void Tschermaanmaak::FormActivate()
{
    Forms& f = forms();
    Shared* m = &shared();
    TTable* out = f.conf_lamp ? f.conf_lamp->Table1 : nullptr;
    // The typed or chosen name survives the clear and is put back below; setEditText raises
    // neither activated nor textEdited, so zoekprintChange does not run then.
    const QString keep = zoekprint->currentText();
    zoekprint->clear();
    for (int n = 1; n <= 16; ++n)
        ts[size_t(n)]->clear();
    if (out && out->Active()) {
        QStringList sensorVersions;
        // The non-empty version names at indexes 68 to 73 select which outputs rows fill the
        // sensor choosers; rows whose version starts with "ye_1" fill the touch screen chooser.
        for (int i = 68; i <= 73; ++i)
            if (m && !m->versienamen[size_t(i)].isEmpty())
                sensorVersions << m->versienamen[size_t(i)];
        QStringList touch, sensors;
        for (int r = 1; r <= out->PhysicalCount(); ++r) {
            if (out->isDeletedRecNo(r))
                continue;
            const QString v = field(out, r, "Versie");
            const QString naam = field(out, r, "Naammodule");
            if (v.left(4) == QLatin1String("ye_1"))
                touch << naam;
            if (sensorVersions.contains(v))
                sensors << naam;
        }
        zoekprint->addItems(touch);
        for (int n = 1; n <= 16; ++n)
            ts[size_t(n)]->addItems(sensors);
    }
    zoekprint->setEditText(keep);
    TTable* t = graf();
    if (t && t->Active() && !t->IsEmpty()) {
        showRow();
        // The text window follows the row; a graphic screen above 8 has no text screen, so it
        // gets the touch screen only and the shared table stays where it is.
        passToTextWindow();
        if (Ttoeg_welkom* w = f.toeg_welkom) {
            const int s = schermnr->text().toInt();
            if (s >= 1 && s <= 8) {
                w->schermnr->setText(schermnr->text());
                w->laadtekstClick();
            }
        }
    }
    Image2->setVisible(false);
    // Refilled with "Gr 1".."Gr 16" and "Tx 1".."Tx 16"; each change passes through
    // startgrafChange and starttekstChange.
    startgraf->clear();
    starttekst->clear();
    for (int i = 1; i <= 16; ++i) {
        startgraf->addItem(QStringLiteral("Gr %1").arg(i));
        starttekst->addItem(QStringLiteral("Tx %1").arg(i));
    }
    // Settings load before the picture; ladensensorClick returns early when no name is chosen or
    // group and address are not numbers.
    ladensensorClick();
    if (t && t->Active() && !t->IsEmpty())
        laadschermClick();
}

void Tschermaanmaak::zoekprintChange()
{
    TTable* t = graf();
    if (!t || !t->Active())
        return;
    const QString naam = zoekprint->currentText();
    // An empty name skips the search and clears the fields like an unknown one.
    const int r = naam.isEmpty() ? 0 : findRowByName(naam);
    if (!r) {
        // A name that no row carries shows nothing of another module and programs nothing.
        for (QLineEdit* e : {grnr, adnr, versie, schermnr, bestand, dataadr})
            e->clear();
        setFound(false);
        return;
    }
    // The shared table moves to the touch screen's first row, which the data and text windows see
    // as well.
    t->setRecNo(r);
    // showRow rewrites the chooser's text with the stored name, so the installer's text is put
    // back to keep typing undisturbed.
    const QString typed = zoekprint->currentText();
    showRow();
    zoekprint->setEditText(typed);
    passToTextWindow();
    ladensensorClick();
    laadschermClick();
}

// ---- pictures ----------------------------------------------------------------------------------

void Tschermaanmaak::laadschermClick()
{
    // Uses the current row's drawing from the drawings folder, matching the file name's case; with
    // no name, a missing file or a folder, it falls back to Scherm1.bmp in the program folder.
    TTable* t = graf();
    Shared* m = &shared();
    QString name;
    if (t && t->Active() && !t->IsEmpty())
        name = field(t, t->RecNo(), "tekening");
    QString path;
    if (!name.isEmpty() && m) {
        const QString own = resolveCase(withTrailingSep(m->tekeningenmap) + toNative(name));
        if (fileExists(own) && !QFileInfo(own).isDir())
            path = own;
    }
    if (path.isEmpty() && m)
        path = resolveCase(m->programmamap + QStringLiteral("Picture/Schermen/Scherm1.bmp"));
    picturePath = path;
    // An unreadable file leaves a null picture, which showPicture shows as "(geen tekening)" and
    // prog_schermClick refuses.
    picture = touch::readPicture(path);
    Edit1->setText(path);
    showPicture();
}

void Tschermaanmaak::showPicture()
{
    if (picture.isNull()) {
        Image1->setPixmap(QPixmap());
        Image1->setText(QStringLiteral("(geen tekening)"));
    } else {
        const QPixmap pm = QPixmap::fromImage(picture);
        // With "Passend in venster" the picture is stretched to the label's size without keeping
        // its aspect ratio; otherwise it is shown at its own size.
        Image1->setPixmap(passend->isChecked() ? pm.scaled(Image1->size()) : pm);
    }
    // A screen reader hears the note shown in place of a picture as well as what the area is.
    a11y::value(Image1, QStringLiteral("Afbeelding van het scherm"));
}

void Tschermaanmaak::passendClick()
{
    showPicture();
}

void Tschermaanmaak::SpeedButton1Click()
{
    Shared* m = &shared();
    ui::FileDialogRequest req;
    req.title = QStringLiteral("Selecteer een tekening");
    req.filter = QStringLiteral("Tekeningen|*.bmp");
    req.initialDir = m ? m->tekeningenmap : QString();
    req.fileName = QStringLiteral("*.bmp");
    req.mustExist = true;
    const QString chosen = ui::fileDialog(req);
    if (chosen.isEmpty())
        return;
    // Only the file name is kept, as bewarenClick stores it; the picture is loaded only when a
    // file of that name exists in the drawings folder, so a file picked elsewhere sets the name
    // but leaves the shown picture.
    const QString name = fileNameOf(toNative(chosen));
    bestand->setText(name);
    if (m) {
        const QString inFolder = resolveCase(withTrailingSep(m->tekeningenmap) + name);
        if (fileExists(inFolder)) {
            picturePath = inFolder;
            picture = touch::readPicture(inFolder);
            Edit1->setText(inFolder);
            showPicture();
        }
    }
}

void Tschermaanmaak::Image1MouseMove(int x, int y)
{
    Xpos->setText(QString::number(x));
    Ypos->setText(QString::number(y));
    if (picture.isNull())
        return;
    // The picture lies centred in the area unless it is stretched.
    int px = x, py = y;
    if (passend->isChecked()) {
        // Stretched: a 240-pixel-wide picture in a 241-pixel label maps x = 120 to 120 * 240 / 241
        // = 119; max(1, …) keeps a zero-sized label from dividing by zero.
        px = x * picture.width() / std::max(1, Image1->width());
        py = y * picture.height() / std::max(1, Image1->height());
    } else {
        // Centred: a 200 x 100 picture in a 241 x 128 label has offsets 20 and 14, so mouse 30, 20
        // reads pixel 10, 6.
        px = x - (Image1->width() - picture.width()) / 2;
        py = y - (Image1->height() - picture.height()) / 2;
    }
    // Points outside the picture leave the colour field as it was.
    if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height())
        return;
    const QRgb c = picture.pixel(px, py);
    // Black means red, green and blue all zero, ignoring alpha; every other colour is called
    // "Wit".
    const bool black = (c & 0x00FFFFFFu) == 0;
    kleur->setText(black ? QStringLiteral("zwart") : QStringLiteral("Wit"));
    QPalette pal = kleur->palette();
    // The colour word is drawn in the pixel's own colour.
    pal.setColor(QPalette::Text, QColor::fromRgb(c));
    kleur->setPalette(pal);
}

// Shows an error naming the field and its text and returns nothing, so callers stop before
// anything is built or sent.
std::optional<int> Tschermaanmaak::numberIn(QLineEdit* e, const QString& what) const
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::error(QStringLiteral("%1 \"%2\" is geen getal.\nEr werd niets verzonden.").arg(what, e->text()));
        return std::nullopt;
    }
    return v;
}

// The row is looked up from the group, address and screen fields rather than the table's current
// record, and only its drawing name is written.
void Tschermaanmaak::bewarenClick()
{
    TTable* t = graf();
    if (!t || !t->Active())
        return;
    bool okA = false, okG = false, okS = false;
    const int a = adnr->text().toInt(&okA), g = grnr->text().toInt(&okG), s = schermnr->text().toInt(&okS);
    const int r = okA && okG && okS ? findRow(a, g, s) : 0;
    if (!r) {
        ui::error(QStringLiteral("Er is geen scherm %1 van een touchscreen op adres %2, groep %3 in graf_touch.dbf.\n"
                                 "Er werd niets bewaard.")
                      .arg(schermnr->text(), adnr->text(), grnr->text()));
        return;
    }
    t->setRecNo(r);
    t->Edit();
    t->FieldByName(QStringLiteral("tekening")).setAsString(bestand->text());
    t->Post();
}

// Order matters: the button state, the three numbers and the picture are checked, the whole run is
// built (it can throw), the row must exist, and only then is anything stored or asked.
void Tschermaanmaak::prog_schermClick()
{
    if (!prog_scherm->isEnabled())
        return;
    const auto a = numberIn(adnr, QStringLiteral("Het adres"));
    if (!a)
        return;
    const auto g = numberIn(grnr, QStringLiteral("De groep"));
    if (!g)
        return;
    const auto s = numberIn(schermnr, QStringLiteral("Het schermnummer"));
    if (!s)
        return;
    if (picture.isNull()) {
        ui::error(QStringLiteral("De tekening \"%1\" kan niet gelezen worden.\nEr werd niets verzonden.")
                      .arg(picturePath));
        return;
    }
    QByteArray run;
    try {
        run = touch::GraphicScreenWrite(*a, *g, *s, touch::encodeBitmap(picture));
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return;
    }
    if (!findRow(*a, *g, *s)) {
        bewarenClick();   // names the missing row
        return;
    }
    // The drawing name is stored before the question, so answering No still keeps the new name in
    // the table.
    bewarenClick();
    Shared* m = &shared();
    if (ui::warning(QStringLiteral("Program ??"), ui::Yes | ui::No) == ui::Yes) {
        // One bar step per graphic word; afterUnit advances it after every three telegrams, the
        // size of one word.
        waiting->setRange(0, touch::kGraphicWords);
        waiting->setValue(0);
        waiting->setVisible(true);
        touch::SendOptions o;
        o.telegramsPerUnit = 3;
        o.unitName = QStringLiteral("woorden");
        o.afterUnit = [this] { waiting->setValue(waiting->value() + 1); };
        const bool sent = touch::sendRun(run, o);
        waiting->setVisible(false);
        // A completed send stores the name once more; a failed or cancelled send leaves the
        // earlier store as it is.
        if (sent)
            bewarenClick();
    }
    // Runs on every path past the checks, also when the question is answered No.
    m->MonleegClick();
}

// Steps to screen s + 1 of the same group and address, up to 16; screen 3 looks for row 4, and a
// missing row or empty address changes nothing, since an empty field reads as 0.
void Tschermaanmaak::plus1Click()
{
    bool ok = false;
    const int s = schermnr->text().toInt(&ok);
    if (!ok || s >= 16)
        return;
    const int r = findRow(adnr->text().toInt(), grnr->text().toInt(), s + 1);
    if (!r || adnr->text().isEmpty())
        return;
    graf()->setRecNo(r);
    showRow();
    laadschermClick();
}

// Steps to screen s - 1, down to 1, under the same rules as plus1Click.
void Tschermaanmaak::min1Click()
{
    bool ok = false;
    const int s = schermnr->text().toInt(&ok);
    if (!ok || s <= 1)
        return;
    const int r = findRow(adnr->text().toInt(), grnr->text().toInt(), s - 1);
    if (!r || adnr->text().isEmpty())
        return;
    graf()->setRecNo(r);
    showRow();
    laadschermClick();
}

void Tschermaanmaak::editorClick()
{
    Shared* m = &shared();
    shell::open(toNative(m->programmamap + QStringLiteral("editor\\imagedit.exe")), shell::Show::Normal);
}

void Tschermaanmaak::Help2Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("\\Hoofdstuk9\\9.2_Lay_out_v_h__touchscreen.htm"));
}

// Hands the current address, group, name and version to the reprogramming window and marks the
// return with "schermaanm".
void Tschermaanmaak::wijzigenClick()
{
    Treprog_output* r = forms().reprog_output;
    r->oudadres = adnr->text();
    r->oudgroep = grnr->text();
    r->oudenaam = zoekprint->currentText();
    r->terugsoort = QStringLiteral("schermaanm");
    r->oudeversie = versie->text();
    r->Show();
}

void Tschermaanmaak::ouchscreenkopieren1Click()
{
    forms().copytouch->Show();
}

void Tschermaanmaak::dbaseopenenClick()
{
    forms().toeg_scre_data->Show();
}

void Tschermaanmaak::Tekstschermenopenen1Click()
{
    forms().toeg_welkom->Show();
}

void Tschermaanmaak::tekstschermClick()
{
    forms().toeg_welkom->Show();
}

void Tschermaanmaak::knoppenschermClick()
{
    forms().touch_screen_knop->Show();
}

// Finds the first klok.dbf line whose domonaam is the chosen touch screen and lets the clock
// window load that owner; the grid is hidden while it is moved so it is repainted once.
void Tschermaanmaak::klokdbfClick()
{
    Tklok_dom* k = forms().klok_dom;
    TTable* t = k->Table1;
    if (!t->Active())
        return;
    t->First();
    const QString naam = zoekprint->currentText();
    if (naam.isEmpty())
        return;
    int rec = 0;
    for (int r = 1; r <= t->PhysicalCount() && !rec; ++r)
        if (!t->isDeletedRecNo(r) && field(t, r, "domonaam") == naam)
            rec = r;
    if (!rec) {
        ui::error(QStringLiteral("Er zijn geen klokacties van \"%1\" in klok.dbf.").arg(naam));
        return;
    }
    k->DBGrid1->setVisible(false);
    t->setRecNo(rec);
    k->zoekversieClick();
    // The clock window's grid shows the touch screen's lines from its first one on.
    GridCursor::showFollowing(k->DBGrid1, 11);
    k->DBGrid1->setVisible(true);
    k->Show();
}

// ---- module commands ---------------------------------------------------------------------------

bool Tschermaanmaak::sendCommand(int code, int commandGroup, bool clearMonitor)
{
    const auto a = numberIn(adnr, QStringLiteral("Het adres"));
    if (!a)
        return false;
    const auto g = numberIn(grnr, QStringLiteral("De groep"));
    if (!g)
        return false;
    QByteArray run;
    try {
        run = touch::ModuleCommand(code, commandGroup, *a, *g);
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return false;
    }
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    // Version and cold reset clear the monitor first so their answer stands alone; screen
    // activations keep what it shows.
    o.clearMonitorFirst = clearMonitor;
    return touch::sendRun(run, o);
}

void Tschermaanmaak::opvrversieClick()
{
    sendCommand(bus::VersionRequest, 0, true);
}

void Tschermaanmaak::opvrkouderesetClick()
{
    sendCommand(bus::ColdReset, 0, true);
}

// Sends the code shown in the code field, which showRow sets from the graphic screen number, with
// the typed command group.
void Tschermaanmaak::zetschermClick()
{
    const auto code = numberIn(dataadr, QStringLiteral("De code"));
    if (!code)
        return;
    const auto cg = numberIn(datagr, QStringLiteral("De commandogroep"));
    if (!cg)
        return;
    sendCommand(*code, *cg, false);
}

void Tschermaanmaak::activeerTekst(int s)
{
    sendCommand(touch::textActivationCode(s), 0, false);
}

void Tschermaanmaak::activeerGraf(int s)
{
    // Only a sent activation moves the shared table to that screen's row and shows its picture;
    // without such a row the view stays where it was.
    if (!sendCommand(touch::graphicActivationCode(s), 0, false))
        return;
    const int r = findRow(adnr->text().toInt(), grnr->text().toInt(), s);
    if (!r)
        return;
    graf()->setRecNo(r);
    showRow();
    laadschermClick();
}

// ---- settings -------------------------------------------------------------------------------------

touch::SettingsTexts Tschermaanmaak::settingsTexts() const
{
    // Collects the raw texts without checking them; storeSettings validates them later.
    // fields[0..15] hold sensors 1 to 16.
    touch::SettingsTexts s;
    s.startgraf = startgraf->currentText();
    s.starttekst = starttekst->currentText();
    s.klokactief = klokactief->isChecked();
    s.kortewacht = kortewacht->currentText();
    s.langewacht = langewacht->currentText();
    for (int n = 1; n <= 16; ++n) {
        const size_t k = size_t(n);
        touch::FieldTexts& f = s.fields[k - 1];
        f = {gs[k]->text(), as[k]->text(), ts[k]->currentText(), bs[k]->text(), ps[k]->text(), ss[k]->text(),
             bi[k]->text(), pi[k]->text(), si[k]->text(), kt[k]->text(), ak[k]->text()};
    }
    return s;
}

// setText and setEditText raise no activated or textEdited signal, so tsChange does not overwrite
// the loaded group and address, while the start choosers still pass through their normalising
// handlers.
void Tschermaanmaak::showSettings(const touch::SettingsTexts& s)
{
    startgraf->setEditText(s.startgraf);
    starttekst->setEditText(s.starttekst);
    klokactief->setChecked(s.klokactief);
    kortewacht->setEditText(s.kortewacht);
    langewacht->setEditText(s.langewacht);
    for (int n = 1; n <= 16; ++n) {
        const size_t k = size_t(n);
        const touch::FieldTexts& f = s.fields[k - 1];
        gs[k]->setText(f.gs);
        as[k]->setText(f.as);
        ts[k]->setEditText(f.ts);
        bs[k]->setText(f.bs);
        ps[k]->setText(f.ps);
        ss[k]->setText(f.ss);
        bi[k]->setText(f.bi);
        pi[k]->setText(f.pi);
        si[k]->setText(f.si);
        kt[k]->setText(f.kt);
        ak[k]->setText(f.ak);
    }
}

// Nothing is shown when no register block of this group and address exists, so fields of another
// module are not mixed in.
void Tschermaanmaak::ladensensorClick()
{
    TDomo_logica* d = forms().Domo_logica;
    if (!d || !d->Table1->Active() || zoekprint->currentText().isEmpty())
        return;
    bool okG = false, okA = false;
    const int g = grnr->text().toInt(&okG), a = adnr->text().toInt(&okA);
    if (!okG || !okA)
        return;
    const auto block = touch::touchBlock(*d->Table1, g, a);
    if (!block)
        return;   // no register block of this touch screen: nothing of another module is shown
    showSettings(touch::loadSettings(touch::readBlock(*d->Table1, *block)));
}

// Rewrites only on a difference, so the currentTextChanged that the rewrite raises does not set
// the same text again.
void Tschermaanmaak::startgrafChange()
{
    const QString t = startgraf->currentText();
    const QString shown = touch::startGrafText(t);
    if (shown != t)
        startgraf->setEditText(shown);
}

void Tschermaanmaak::starttekstChange()
{
    const QString t = starttekst->currentText();
    const QString shown = touch::startTekstText(t);
    if (shown != t)
        starttekst->setEditText(shown);
}

// Every outputs row with this name writes group and address, so with repeated names the last one
// in table order wins; an unknown name changes nothing.
void Tschermaanmaak::tsChange(int n)
{
    const QString naam = ts[size_t(n)]->currentText();
    if (naam.isEmpty() || !forms().conf_lamp)
        return;
    TTable* out = forms().conf_lamp->Table1;
    if (!out->Active())
        return;
    for (int r = 1; r <= out->PhysicalCount(); ++r) {
        if (out->isDeletedRecNo(r) || field(out, r, "Naammodule") != naam)
            continue;
        as[size_t(n)]->setText(plainNumber(field(out, r, "Adres")));
        gs[size_t(n)]->setText(plainNumber(field(out, r, "Groep")));
    }
}

void Tschermaanmaak::bewarensensClick()
{
    // Asked before any check, so an answer of No leaves everything untouched.
    if (ui::warning(QStringLiteral("Program ??"), ui::Yes | ui::No) != ui::Yes)
        return;
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    if (zoekprint->currentText().isEmpty() || !t->Active())
        return;
    bool okG = false, okA = false;
    const int g = grnr->text().toInt(&okG), a = adnr->text().toInt(&okA);
    const auto block = okG && okA ? touch::touchBlock(*t, g, a) : std::nullopt;
    if (!block) {
        ui::error(QStringLiteral("Het registerblok (lijnen 2 tot 99) van touchscreen \"%1\" (%2.%3) werd niet gevonden "
                                 "in outlogic.dbf.\nEr werd niets bewaard of verzonden.")
                      .arg(zoekprint->currentText(), grnr->text(), adnr->text()));
        return;
    }
    // storeSettings gives either an error text or a map from block line number to the values for
    // that line; nothing is written while an error remains.
    const auto result = touch::storeSettings(settingsTexts());
    if (const QString* err = std::get_if<QString>(&result)) {
        ui::error(*err + QStringLiteral("\nEr werd niets bewaard of verzonden."));
        return;
    }
    // The address is checked after the settings, so a settings error is reported first.
    if (a > 254) {
        ui::error(QStringLiteral("Het adres van het touchscreen (%1) moet tussen 0 en 254 liggen.\n"
                                 "Er werd niets bewaard of verzonden.").arg(a));
        return;
    }
    const auto& lines = std::get<std::map<int, touch::BlockLine>>(result);
    // Range of 98 steps for the send that follows.
    waiting->setRange(0, 98);
    waiting->setValue(0);
    waiting->setVisible(true);
    // The data grid is hidden during the writes and shown again only if it was visible before.
    const bool gridShown = d->domodata && d->domodata->isVisible();
    if (d->domodata)
        d->domodata->setVisible(false);
    // The settings' lines are one change, stored before the block is sent.
    QList<int> written;
    for (const auto& entry : lines)
        written << (*block)[size_t(entry.first - touch::kBlockFirst)];
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, written);
        for (const auto& [nr, line] : lines) {
            t->setRecNo((*block)[size_t(nr - touch::kBlockFirst)]);
            t->Edit();
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(line.actadres);
            t->FieldByName(QStringLiteral("actGroep")).setAsInteger(line.actgroep);
            if ((nr - 4) % 6 == 0 && nr >= 4)
                t->FieldByName(QStringLiteral("actuitgang")).setAsString(line.actuitgang);
            t->Post();
        }
    });
    // On success the table is left on the block's last record.
    if (!failed.isEmpty())
        t->Cancel();   // an edit the failed write left pending goes with the change
    else
        t->setRecNo(block->back());
    if (d->domodata && gridShown)
        d->domodata->setVisible(true);
    if (!failed.isEmpty()) {
        waiting->setVisible(false);
        ui::error(failed + QStringLiteral("\nEr werd niets bewaard of verzonden."));
        return;
    }
    // Domo_logica steps this window's bar only for the length of p_dispClick and loses the pointer
    // right after.
    d->schermaanmaakWaiting = waitingProgress_;
    waiting->setValue(0);
    d->p_dispClick();
    d->schermaanmaakWaiting = nullptr;
    waiting->setVisible(false);
}

// Copies display n's position and its sensor's group, address and name from disptouch.dbf into
// sensor n's fields; every return, refusals included, shows the display grid again through
// Restore.
void Tschermaanmaak::sdClick(int n)
{
    TDispTouch* dt = forms().DispTouch;
    TTable* t = dt->Table1;
    if (dt->domodata)
        dt->domodata->setVisible(false);
    struct Restore {
        TDispTouch* dt;
        ~Restore()
        {
            if (dt->domodata)
                dt->domodata->setVisible(true);
        }
    } restore{dt};
    if (!t->Active())
        return;
    const QString naam = zoekprint->currentText(), g = plainNumber(grnr->text()), a = plainNumber(adnr->text());
    // Group and address are compared as plain numbers, so "07" in the table matches "7" in the
    // field.
    auto mine = [&](int r) {
        return !t->isDeletedRecNo(r) && field(t, r, "Naammodule") == naam && plainNumber(field(t, r, "groep")) == g &&
               plainNumber(field(t, r, "adres")) == a;
    };
    int first = 0;
    for (int r = 1; r <= t->PhysicalCount() && !first; ++r)
        if (mine(r))
            first = r;
    auto refuse = [&] {
        ui::error(QStringLiteral("Display %1 van touchscreen \"%2\" werd niet gevonden in disptouch.dbf.\n"
                                 "De sensorvelden blijven ongewijzigd.")
                      .arg(n)
                      .arg(naam));
    };
    if (!first || naam.isEmpty())
        return refuse();
    int line = first;
    // Display 1 is the screen's first line; display n from 2 is the line whose actienr is 128 + 16
    // * (n - 1), so display 2 looks for 144 and display 8 for 240.
    if (n >= 2) {
        line = 0;
        const QString want = QString::number(128 + 16 * (n - 1));
        for (int r = first; r <= t->PhysicalCount() && !line; ++r) {
            if (t->isDeletedRecNo(r))
                continue;
            // The search stays within the unbroken run of this screen's lines and stops at the
            // first live line of another one.
            if (!mine(r))
                break;
            if (plainNumber(field(t, r, "actienr")) == want)
                line = r;
        }
    }
    if (!line)
        return refuse();
    int sensor = line;
    // The sensor line is the seventh live record after the display line and must still belong to
    // this touch screen; running past the end gives 0 and a refusal.
    for (int i = 0; i < 7 && sensor; ++i) {
        sensor = sensor < t->PhysicalCount() ? sensor + 1 : 0;
        while (sensor && t->isDeletedRecNo(sensor))
            sensor = sensor < t->PhysicalCount() ? sensor + 1 : 0;
    }
    if (!sensor || !mine(sensor))
        return refuse();
    const int low = field(t, line, "actadres").toInt();
    const int g2 = field(t, line, "actGroep").toInt();
    // A line group of 128 or more adds 256 to the low byte, and 62 is added: low 100 with group
    // 130 gives 100 + 256 + 62 = 418, and low 200 with that group gives 518, which is refused.
    const int q = low + (g2 >= 128 ? 256 : 0) + 62;
    if (q > 479 || low < 0 || low > 255) {
        ui::error(QStringLiteral("De positie van display %1 (%2 + 62) valt buiten het scherm.\n"
                                 "De sensorvelden blijven ongewijzigd.")
                      .arg(n)
                      .arg(low + (g2 >= 128 ? 256 : 0)));
        return;
    }
    const size_t k = size_t(n);
    // Position 418 gives high bit 128 and low byte 418 % 256 = 162; positions under 256 get high
    // bit 0.
    bs[k]->setText(QString::number(q >= 256 ? 128 : 0));
    ps[k]->setText(QString::number(q % 256));
    ss[k]->setText(QString::number(touch::screenCodeOf(g2)));
    // The sensor's group is its line's actGroep minus 176.
    gs[k]->setText(QString::number(field(t, sensor, "actGroep").toInt() - 176));
    as[k]->setText(plainNumber(field(t, sensor, "actadres")));
    ts[k]->setEditText(field(t, sensor, "actuitgang"));
}

// Resets sensor n to zeros, name "sens n", separator 14 and 5 characters.
void Tschermaanmaak::wisSensorClick(int n)
{
    const size_t k = size_t(n);
    for (QLineEdit* e : {gs[k], as[k], bs[k], ps[k], ss[k]})
        e->setText(QStringLiteral("0"));
    ts[k]->setEditText(QStringLiteral("sens %1").arg(n));
    kt[k]->setText(QStringLiteral("14"));
    ak[k]->setText(QStringLiteral("5"));
}

void Tschermaanmaak::wisInstellingClick(int n)
{
    const size_t k = size_t(n);
    for (QLineEdit* e : {bi[k], pi[k], si[k]})
        e->setText(QStringLiteral("0"));
    kt[k]->setText(QStringLiteral("14"));
    ak[k]->setText(QStringLiteral("5"));
}

// poscode 1..16 marks a sensor position; ziClick uses 21..36 for a setting, and Image2Click tells
// them apart by range.
void Tschermaanmaak::zsClick(int n)
{
    Image2->setVisible(true);
    Image2->raise();
    poscode = n;
    kt[size_t(n)]->setText(QStringLiteral("14"));
    ak[size_t(n)]->setText(QStringLiteral("5"));
}

void Tschermaanmaak::ziClick(int n)
{
    Image2->setVisible(true);
    Image2->raise();
    poscode = 20 + n;
    kt[size_t(n)]->setText(QStringLiteral("14"));
    ak[size_t(n)]->setText(QStringLiteral("5"));
}

void Tschermaanmaak::Image2MouseMove(int x, int y)
{
    // Positions outside the grid leave tpos at its last value.
    if (const auto p = touch::overlayPosition(x, y))
        tpos->setText(QString::number(*p));
}

void Tschermaanmaak::Image2Click()
{
    Image2->setVisible(false);
    int n = 0;
    bool setting = false;
    // Any other poscode, such as one left from before, only hides the overlay.
    if (poscode >= 1 && poscode <= 16) {
        n = poscode;
    } else if (poscode >= 21 && poscode <= 36) {
        n = poscode - 20;
        setting = true;
    } else {
        return;
    }
    bool okP = false, okS = false;
    const int p = tpos->text().toInt(&okP);
    const int s = schermnr->text().toInt(&okS);
    // Valid overlay positions run from 1 to 480; the screen must be a graphic screen from 1 to 16.
    if (!okP || p < 1 || p > 480) {
        ui::error(QStringLiteral("Er is nog geen positie gekozen: beweeg over het scherm en klik op een vak."));
        return;
    }
    if (!okS || s < 1 || s > 16) {
        ui::error(QStringLiteral("Er is geen grafisch scherm gekozen."));
        return;
    }
    // Passes the zero-based position and the screen number plus 15: position 1 on screen 1 gives
    // positionOf(0, 16).
    const touch::Position pos = touch::positionOf(p - 1, s + 15);
    const size_t k = size_t(n);
    (setting ? bi : bs)[k]->setText(QString::number(pos.high));
    (setting ? pi : ps)[k]->setText(QString::number(pos.low));
    (setting ? si : ss)[k]->setText(QString::number(pos.screenCode));
}

} // namespace vtl
