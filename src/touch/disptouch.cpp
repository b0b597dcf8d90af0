/*
 * Edits one display of a touch screen. Choosing a name in zoektc fills the hidden owner edits and
 * sets chosen_. Clicking a display number loads that display's lines from disptouch.dbf and its
 * sensor field from the logic table into the edits, and sets loaded_ to that display. bewarenClick
 * converts the edits back and checks every value, then writes both tables, and only after that
 * sends the resulting telegrams and reloads the display. owner() refuses while no touch screen is
 * chosen, and storing and the tests need a loaded display. Expert mode shows the table grid, the
 * text-screen picture and the create button, and unlocks the position edits.
 */
#include "touch/disptouch.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/tablemodel.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/schermaanmaak.h"
#include "touch/touch_buttons.h"
#include "touch/touch_layout.h"
#include "touch/touch_screen_knop.h"
#include "touch/touch_send.h"
#include "touch/touch_settings.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Case-insensitive search for a column; the first match wins, and -1 means that no such column
// exists.
int fieldIndex(const TTable& t, const char* name)
{
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Looks the column up again on every call and trims the value, so padded texts and names compare
// by their content.
QString cell(const TTable& t, int recno, const char* name)
{
    return t.valueAtRecNo(recno, fieldIndex(t, name)).trimmed();
}

// Reads one display line as Naamkontak, actadres, actGroep and actuitgang, in that order; an
// address or group that is not a number becomes 0 through toInt.
touch::StoredLine storedLine(const TTable& t, int recno)
{
    return {cell(t, recno, "Naamkontak"), cell(t, recno, "actadres").toInt(), cell(t, recno, "actGroep").toInt(),
            cell(t, recno, "actuitgang")};
}

// Writes one line at record recno. The address and the group are always written; the name and the
// output only when w carries them, so a field that w leaves unset keeps its stored value. A
// DbfError from these calls reaches the caller; bewarenClick catches it around its loops.
void writeLine(TTable* t, int recno, const touch::DisplayLineWrite& w)
{
    t->setRecNo(recno);
    t->Edit();
    t->FieldByName("actadres").setAsInteger(w.actadres);
    t->FieldByName("actGroep").setAsInteger(w.actgroep);
    if (w.naamkontak)
        t->FieldByName("Naamkontak").setAsString(*w.naamkontak);
    if (w.actuitgang)
        t->FieldByName("actuitgang").setAsString(*w.actuitgang);
    t->Post();
}

// A grid hidden while a routine walks its table, shown again afterwards when it was shown.
class HiddenWhile {
public:
    // Remembers whether the widget was shown, so the destructor shows only a widget that this
    // guard actually hid; a null widget makes the guard do nothing.
    explicit HiddenWhile(QWidget* w) : w_(w), shown_(w && !w->isHidden())
    {
        if (w_)
            w_->setVisible(false);
    }
    ~HiddenWhile()
    {
        if (w_ && shown_)
            w_->setVisible(true);
    }
private:
    QWidget* w_;
    bool shown_;
};

// Warning that bewarenClick shows when a display is stored with "Display actief" unchecked.
const char* const kClearWarning =
    "De volledige display wordt gewist.\nDit doen we omdat het vinkje \"Display actief\" uitgeschakeld is.\n"
    "Regimeteksten, ingestelde en gemeten waarden worden gewist.\n\nDe knoppen kunnen we uit "
    "voorzorgsmaatregel NIET automatisch wissen!\nDeze moet u zelf verwijderen en leeg doorsturen naar de module.";

} // namespace

TDispTouch::TDispTouch(QWidget* parent) : VtlForm(QStringLiteral("DispTouch"), parent)
{
    // Only created here; ladenClick opens it when it is needed, and FormClose closes it and opens
    // it again.
    Table1 = new TTable(QStringLiteral("disptouch.dbf"), this);
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    QMenu* mBestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = mBestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* mHelp = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1 = mHelp->addAction(QStringLiteral("Help"));
    Expertmodeaan = mHelp->addAction(QStringLiteral("Expertmode aan"));
    Expertmodeaan->setCheckable(true);
    for (QAction* a : {Afsluiten1, Help1, Expertmodeaan})
        addAction(a);

    // ---- the touch screen and display ----------------------------------------------------------
    auto* head = new QHBoxLayout;
    zoektc = new QComboBox(this);
    makeEditable(zoektc);
    // Placeholder text; the signals are connected at the end of the constructor, so setting it
    // starts no lookup.
    zoektc->setEditText(QStringLiteral("Zoek module(654)"));
    a11y::name(zoektc, QStringLiteral("Touchscreen"));
    touch::nameWide(zoektc);
    // The four hidden edits hold the owner of the chosen touch screen; owner() and the creation
    // calls read their texts.
    tc = new QLineEdit(QStringLiteral("tc"), this);
    tc_grp = new QLineEdit(QStringLiteral("0"), this);
    tc_adr = new QLineEdit(QStringLiteral("0"), this);
    tc_versie = new QLineEdit(QStringLiteral("d_versie"), this);
    for (QLineEdit* e : {tc, tc_grp, tc_adr, tc_versie})
        e->setVisible(false);
    a11y::name(tc, QStringLiteral("Naam touchscreen"));
    a11y::name(tc_grp, QStringLiteral("Groep touchscreen"));
    a11y::name(tc_adr, QStringLiteral("Adres touchscreen"));
    a11y::name(tc_versie, QStringLiteral("Versie touchscreen"));
    head->addWidget(zoektc);
    for (QLineEdit* e : {tc, tc_grp, tc_adr, tc_versie})
        head->addWidget(e);
    auto* eigen = new QGroupBox(QStringLiteral("Eigen adres"), this);
    {
        auto* h = new QHBoxLayout(eigen);
        Label2 = new QLabel(eigen);
        Label1 = new QLabel(eigen);
        h->addWidget(Label2);
        h->addWidget(Label1);
        // As wide as their longest values (group 15, address 255): nothing beside them moves.
        Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QStringLiteral("Adres Display: 15.")));
        Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral("255")));
    }
    head->addWidget(eigen);
    head->addStretch(1);
    top->addLayout(head);
    // Two columns across the screen's width: the display's settings on the left, the screens to
    // activate and the expert's tools on the right. What appears as the installer
    // chooses a touch screen, a display or expert mode has its room from the start.
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);

    GroupBox6 = new QGroupBox(QStringLiteral("Displaykeuze"), this);
    {
        auto* h = new QHBoxLayout(GroupBox6);
        // The radio buttons are stored at indexes 1..kDisplays, so disp[d] is display d;
        // chosenDisplay and dispClick use the same numbering.
        for (int d = 1; d <= touch::kDisplays; ++d) {
            disp[size_t(d)] = new QRadioButton(QStringLiteral("Display%1").arg(d), GroupBox6);
            disp[size_t(d)]->setObjectName(QStringLiteral("disp%1").arg(d));
            h->addWidget(disp[size_t(d)]);
        }
    }
    // Hidden until zoektcChange accepts a touch screen.
    GroupBox6->setVisible(false);
    left->addWidget(GroupBox6);

    // ---- one display ---------------------------------------------------------------------------
    GroupBox1 = new QGroupBox(QStringLiteral("Instellingen"), this);
    auto* g = new QGridLayout(GroupBox1);
    d1 = new QCheckBox(QStringLiteral("Display actief?"), GroupBox1);
    g->addWidget(d1, 0, 0, 1, 2);
    // Each row names a regime's widgets by the addresses of their members, so one loop builds both
    // regimes: regime 1 "Nacht" with setpoint 16 in grid rows 1-3, and regime 2 "Dag" with
    // setpoint 20 in rows 4-6. The setpoint arrows step 1..40.
    struct RegimeRow {
        QLineEdit** name;
        QLineEdit** point;
        UpDown** updown;
        QRadioButton **v, **k;
        QComboBox** st;
        QLineEdit **a, **gr;
        const char* defName;
        int defPoint;
    } regimes[2] = {{&d1r1t, &d1r1s, &UpDown1, &d1r1v, &d1r1k, &d1r1st, &d1r1a, &d1r1g, "Nacht", 16},
                    {&d1r2t, &d1r2s, &UpDown2, &d1r2v, &d1r2k, &d1r2st, &d1r2a, &d1r2g, "Dag", 20}};
    for (int i = 0; i < 2; ++i) {
        const RegimeRow& r = regimes[i];
        const int row = 1 + 3 * i;
        const QString nr = QString::number(i + 1);
        auto* lt = new QLabel(QStringLiteral("Regime %1").arg(nr), GroupBox1);
        *r.name = new QLineEdit(QString::fromLatin1(r.defName), GroupBox1);
        (*r.name)->setMaxLength(8);
        a11y::buddy(lt, *r.name);
        auto* ls = new QLabel(QStringLiteral("Streefwaarde"), GroupBox1);
        *r.point = new QLineEdit(QString::number(r.defPoint), GroupBox1);
        (*r.point)->setMaxLength(5);
        a11y::buddy(ls, *r.point);
        a11y::name(*r.point, QStringLiteral("Streefwaarde regime %1").arg(nr));
        *r.updown = new UpDown(*r.point, 1, 40, r.defPoint, GroupBox1);
        *r.v = new QRadioButton(QStringLiteral("Verwarmen"), GroupBox1);
        *r.k = new QRadioButton(QStringLiteral("Koelen"), GroupBox1);
        (*r.v)->setAutoExclusive(false);
        (*r.k)->setAutoExclusive(false);
        (*r.v)->setChecked(true);
        auto* lst = new QLabel(QStringLiteral("Maak de link met de sensor"), GroupBox1);
        *r.st = new QComboBox(GroupBox1);
        makeEditable(*r.st);
        (*r.st)->setEditText(QStringLiteral("zoeklink"));
        a11y::buddy(lst, *r.st);
        a11y::name(*r.st, QStringLiteral("Sensor regime %1").arg(nr));
        *r.a = new QLineEdit(GroupBox1);
        *r.gr = new QLineEdit(GroupBox1);
        (*r.a)->setReadOnly(true);
        (*r.gr)->setReadOnly(true);
        a11y::name(*r.a, QStringLiteral("Adres sensor regime %1").arg(nr));
        a11y::name(*r.gr, QStringLiteral("Groep sensor regime %1").arg(nr));
        g->addWidget(lt, row, 0);
        g->addWidget(*r.name, row, 1);
        g->addWidget(ls, row, 2);
        g->addWidget(*r.point, row, 3);
        g->addWidget(*r.updown, row, 4);
        g->addWidget(*r.v, row + 1, 0);
        g->addWidget(*r.k, row + 1, 1);
        g->addWidget(lst, row + 1, 2);
        g->addWidget(*r.st, row + 1, 3, 1, 2);
        g->addWidget(*r.gr, row + 2, 2);
        g->addWidget(*r.a, row + 2, 3);
    }
    d1r1t->setObjectName(QStringLiteral("d1r1t"));
    d1r2t->setObjectName(QStringLiteral("d1r2t"));

    auto* locBox = new QGroupBox(QStringLiteral("Plaats op het tekstscherm"), GroupBox1);
    auto* lg = new QGridLayout(locBox);
    d1s1 = new QCheckBox(QStringLiteral("Standaardlocatie gebruiken"), locBox);
    d1s1->setChecked(true);
    d1loc = new QComboBox(locBox);
    for (const auto& l : touch::standardLocations())
        d1loc->addItem(QString::fromLatin1(l.caption));
    // No location is chosen at first (-1). With -1, bewarenClick writes no button lines and
    // Button2Click does nothing.
    d1loc->setCurrentIndex(-1);
    a11y::name(d1loc, QStringLiteral("Standaardlocatie"));
    d1l3 = new QComboBox(locBox);
    for (int s = 1; s <= 8; ++s)
        d1l3->addItem(s == 7 ? QStringLiteral("Tekst scherm 7 ") : QStringLiteral("Tekst scherm %1").arg(s));
    d1l3->setCurrentIndex(-1);
    a11y::name(d1l3, QStringLiteral("Tekstscherm"));
    lg->addWidget(d1s1, 0, 0, 1, 2);
    lg->addWidget(d1loc, 0, 2, 1, 2);
    lg->addWidget(d1l3, 0, 4, 1, 2);
    // Two places of three edits each (high, low, screen), laid out as two rows of three: c / 3
    // gives the row below the checkbox row, and c % 3 the column.
    const std::pair<QLineEdit**, const char*> places[] = {
        {&d1l1, "Plaats 1 hoog"}, {&d1l2, "Plaats 1 laag"}, {&d1l6, "Plaats 1 scherm"},
        {&d1l4, "Plaats 2 hoog"}, {&d1l5, "Plaats 2 laag"}, {&d1l7, "Plaats 2 scherm"}};
    int c = 0;
    // All six edits start hidden and disabled; d1s1Click and ExpertmodeaanClick decide later
    // whether they are shown and editable.
    for (const auto& [e, text] : places) {
        *e = new QLineEdit(locBox);
        a11y::name(*e, QString::fromLatin1(text));
        (*e)->setVisible(false);
        (*e)->setEnabled(false);
        lg->addWidget(*e, 1 + c / 3, c % 3);
        ++c;
    }
    g->addWidget(locBox, 7, 0, 1, 5);

    auto* sensBox = new QGroupBox(QStringLiteral("Positie van de sensor"), GroupBox1);
    auto* sg = new QHBoxLayout(sensBox);
    bs1 = new QLineEdit(sensBox);
    ps1 = new QLineEdit(sensBox);
    ss1 = new QLineEdit(sensBox);
    a11y::name(bs1, QStringLiteral("Sensor hoog"));
    a11y::name(ps1, QStringLiteral("Sensor laag"));
    a11y::name(ss1, QStringLiteral("Sensor scherm"));
    sact = new QCheckBox(QStringLiteral("Sensor actief?"), sensBox);
    Button1 = new QPushButton(QStringLiteral("Sensor op standaardlocatie"), sensBox);
    for (QWidget* w : {static_cast<QWidget*>(bs1), static_cast<QWidget*>(ps1), static_cast<QWidget*>(ss1),
                       static_cast<QWidget*>(sact), static_cast<QWidget*>(Button1)})
        sg->addWidget(w);
    g->addWidget(sensBox, 8, 0, 1, 5);

    auto* knopRow = new QHBoxLayout;
    auto* lk = new QLabel(QStringLiteral("Scherm met de bedieningsknoppen"), GroupBox1);
    d1knop = new QComboBox(GroupBox1);
    for (int s = 1; s <= touch::kGraphicScreens; ++s)
        d1knop->addItem(QStringLiteral("Grafisch scherm %1").arg(s));
    // The index -1 leaves the button screen unchosen. The screen number is index + 1 = 0 then,
    // which bewarenClick refuses when a standard location is set.
    d1knop->setCurrentIndex(-1);
    a11y::buddy(lk, d1knop);
    Button2 = new QPushButton(QStringLiteral("Drukkpn op standaardlokatie"), GroupBox1);
    // Only expert mode shows this button.
    Button2->setVisible(false);
    bewaren = new QPushButton(QStringLiteral("Bewaren"), GroupBox1);
    laden = new QPushButton(QStringLiteral("laden"), GroupBox1);
    omrekening = new QPushButton(QStringLiteral("omrekening"), GroupBox1);
    // These two stay hidden; a display is loaded when its radio button is clicked, through
    // dispClick.
    laden->setVisible(false);
    omrekening->setVisible(false);
    knopRow->addWidget(lk);
    knopRow->addWidget(d1knop);
    knopRow->addWidget(Button2);
    knopRow->addWidget(bewaren);
    knopRow->addWidget(laden);
    knopRow->addWidget(omrekening);
    g->addLayout(knopRow, 9, 0, 1, 5);
    GroupBox1->setVisible(false);
    left->addWidget(GroupBox1);

    // ---- tests and screen activation -----------------------------------------------------------
    auto* tests = new QHBoxLayout;
    GroupBoxTest = new QGroupBox(QStringLiteral("Testknoppen"), this);
    {
        auto* h = new QHBoxLayout(GroupBoxTest);
        d1plus = new QPushButton(QStringLiteral("+0,5°C"), GroupBoxTest);
        d1min = new QPushButton(QStringLiteral("-0,5°C"), GroupBoxTest);
        d1rec = new QPushButton(QStringLiteral("Instelling"), GroupBoxTest);
        d1r1 = new QPushButton(QStringLiteral("Regime 1"), GroupBoxTest);
        d1r2 = new QPushButton(QStringLiteral("Regime 2"), GroupBoxTest);
        for (QPushButton* b : {d1plus, d1min, d1rec, d1r1, d1r2})
            h->addWidget(b);
    }
    GroupBoxActiveer = new QGroupBox(QStringLiteral("Activeer scherm"), this);
    {
        auto* h = new QGridLayout(GroupBoxActiveer);
        // Buttons 1..8 activate text screens and 9..24 activate graphic screens 1..16, four to a
        // row: n = 13 reads "Graf 5" and sits in row 3, column 0. Like disp, activeer is indexed
        // from 1.
        for (int n = 1; n <= 24; ++n) {
            const QString caption = n <= 8 ? QStringLiteral("Txt %1").arg(n) : QStringLiteral("Graf %1").arg(n - 8);
            auto* b = new QPushButton(caption, GroupBoxActiveer);
            b->setObjectName(n == 13 ? QStringLiteral("actief13")
                                     : (n == 3 ? QStringLiteral("Activeer3") : QStringLiteral("activeer%1").arg(n)));
            a11y::name(b, n <= 8 ? QStringLiteral("Activeer tekstscherm %1").arg(n)
                                 : QStringLiteral("Activeer grafisch scherm %1").arg(n - 8));
            activeer[size_t(n)] = b;
            h->addWidget(b, (n - 1) / 4, (n - 1) % 4);
        }
    }
    // The display's tests stand in the head, beside its address.
    head->insertWidget(head->count() - 1, GroupBoxTest);
    tests->addWidget(GroupBoxActiveer);
    tests->addStretch(1);
    right->addLayout(tests);
    bezig = new QProgressBar(this);
    // The bar's range of 0..20 is the scale that bewarenClick uses for its progress.
    bezig->setRange(0, 20);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Voortgang"));
    left->addWidget(bezig);
    left->addStretch(1);

    // ---- expert mode -----------------------------------------------------------------------------
    auto* expert = new QHBoxLayout;
    Image2 = new PictureArea(this);
    {
        // A fixed picture of a text screen: 30 columns and 16 rows of 8 x 8 pixels.
        QPixmap pm(241, 129);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setPen(QColor(210, 210, 210));
        // One grid line every 8 pixels from 0 to 240 and from 0 to 128, both ends included, so the
        // pixmap is one pixel wider and one pixel taller than 240 x 128.
        for (int x = 0; x <= 240; x += 8)
            p.drawLine(x, 0, x, 128);
        for (int y = 0; y <= 128; y += 8)
            p.drawLine(0, y, 240, y);
        p.end();
        Image2->setPixmap(pm);
        Image2->setFixedSize(241, 129);
    }
    a11y::name(Image2, QStringLiteral("Tekstscherm: positie onder de muis"));
    // Mouse moves over the picture go to Image2MouseMove, which puts the position under the
    // pointer in tpos.
    Image2->onMove = [this](int x, int y) { Image2MouseMove(x, y); };
    tpos = new QLineEdit(this);
    a11y::name(tpos, QStringLiteral("Positie"));
    schermnr = new QComboBox(this);
    for (int s = 1; s <= 8; ++s)
        schermnr->addItem(QString::number(s));
    a11y::name(schermnr, QStringLiteral("Schermnummer"));
    aanmaken = new QPushButton(QStringLiteral("aanmaken"), this);
    expert->addWidget(Image2);
    auto* make = new QVBoxLayout;
    make->addWidget(tpos);
    make->addWidget(schermnr);
    make->addWidget(aanmaken);
    make->addStretch(1);
    expert->addLayout(make);
    expert->addStretch(1);
    right->addLayout(expert);
    domodata = new QTableView(this);
    domodata->setObjectName(QStringLiteral("domodata"));
    // The model shows ten columns of disptouch.dbf under short headers; the grid itself is only
    // visible in expert mode.
    gridModel = new TableModel(Table1, this);
    gridModel->setColumns({{QStringLiteral("GROEP"), QStringLiteral("d_gr")},
                           {QStringLiteral("ADRES"), QStringLiteral("d_adr")},
                           {QStringLiteral("NAAMMODULE"), QStringLiteral("TRIVOMAXEL")},
                           {QStringLiteral("ACTIENAAM"), QStringLiteral("Nr")},
                           {QStringLiteral("ACTGROEP"), QStringLiteral("gr")},
                           {QStringLiteral("ACTADRES"), QStringLiteral("adr")},
                           {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTUITGANG")},
                           {QStringLiteral("FUNCTIE"), QStringLiteral("FUNCTIE")},
                           {QStringLiteral("FLANK"), QStringLiteral("FLANK")},
                           {QStringLiteral("AAN_AF"), QStringLiteral("AAN_AF")}});
    domodata->setModel(gridModel);
    a11y::name(domodata, QStringLiteral("Displaylijnen"));
    right->addWidget(domodata, 1);
    // The expert tools start hidden; ExpertmodeaanClick shows and hides them together.
    for (QWidget* w : {static_cast<QWidget*>(domodata), static_cast<QWidget*>(Image2), static_cast<QWidget*>(tpos),
                       static_cast<QWidget*>(schermnr), static_cast<QWidget*>(aanmaken)})
        w->setVisible(false);

    // ---- handlers ----------------------------------------------------------------------------------
    auto on = [this](QPushButton* b, auto h) {
        // Every button handler runs inside ui::guarded and receives the window, so each connection
        // below needs only one short lambda naming a member function.
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { h(this); }); });
    };
    on(bewaren, [](TDispTouch* w) { w->bewarenClick(); });
    on(laden, [](TDispTouch* w) { w->ladenClick(); });
    on(omrekening, [](TDispTouch* w) { w->omrekeningClick(); });
    on(aanmaken, [](TDispTouch* w) { w->aanmakenButtonClick(); });
    on(Button1, [](TDispTouch* w) { w->Button1Click(); });
    on(Button2, [](TDispTouch* w) { w->Button2Click(); });
    on(d1plus, [](TDispTouch* w) { w->d1plusClick(); });
    on(d1min, [](TDispTouch* w) { w->d1minClick(); });
    on(d1rec, [](TDispTouch* w) { w->d1recClick(); });
    on(d1r1, [](TDispTouch* w) { w->d1r1Click(); });
    on(d1r2, [](TDispTouch* w) { w->d1r2Click(); });
    // n is captured by value, so each activation button passes its own number.
    for (int n = 1; n <= 24; ++n)
        on(activeer[size_t(n)], [n](TDispTouch* w) { w->activeerClick(n); });
    for (int d = 1; d <= touch::kDisplays; ++d)
        connect(disp[size_t(d)], &QRadioButton::clicked, this, [this, d] { ui::guarded([this, d] { dispClick(d); }); });
    // The close action is connected without ui::guarded, unlike the other handlers.
    connect(Afsluiten1, &QAction::triggered, this, [this] { Afsluiten1Click(); });
    connect(Expertmodeaan, &QAction::triggered, this, [this] { ui::guarded([this] { ExpertmodeaanClick(); }); });
    auto onText = [this](QComboBox* c, void (TDispTouch::*h)()) {
        // Text changes from typing, as well as from picking, run the handler, so a typed name is
        // looked up at once; FormActivate and showDisplay block these signals while they set the
        // texts.
        connect(c, &QComboBox::currentTextChanged, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    onText(zoektc, &TDispTouch::zoektcChange);
    onText(d1r1st, &TDispTouch::d1r1stChange);
    onText(d1r2st, &TDispTouch::d1r2stChange);
    auto onIndex = [this](QComboBox* c, void (TDispTouch::*h)()) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    onIndex(d1loc, &TDispTouch::d1locChange);
    onIndex(d1l3, &TDispTouch::d1l3Change);
    onIndex(d1knop, &TDispTouch::d1l3Change);
    // A regime's heating and cooling buttons are not auto-exclusive, because all four buttons
    // share GroupBox1; each toggle sets its partner to the opposite state. The partner's own
    // toggle then sets the first button to the state it already has, which emits nothing more, so
    // the pair settles after one round.
    connect(d1r1v, &QRadioButton::toggled, this, [this](bool on) { heatingToggled(d1r1v, d1r1k, on); });
    connect(d1r1k, &QRadioButton::toggled, this, [this](bool on) { heatingToggled(d1r1k, d1r1v, on); });
    connect(d1r2v, &QRadioButton::toggled, this, [this](bool on) { heatingToggled(d1r2v, d1r2k, on); });
    connect(d1r2k, &QRadioButton::toggled, this, [this](bool on) { heatingToggled(d1r2k, d1r2v, on); });
    connect(d1, &QCheckBox::toggled, this, [this] { d1Click(); });
    connect(d1s1, &QCheckBox::toggled, this, [this] { d1s1Click(); });

    // The widgets that appear later get their room now, so the window keeps its size when they are
    // shown.
    touch::keepPlace({GroupBox6, GroupBox1, bewaren, Button2, bezig, d1loc, d1l1, d1l2, d1l6, d1l4, d1l5, d1l7, domodata,
                      Image2, tpos, schermnr, aanmaken});
    touch::settleSize(this, domodata, 6, 4);
}

TDispTouch::~TDispTouch()
{
    // Children that go away after this window must not run its handlers.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// ---- the chosen touch screen and display ----------------------------------------------------------

int TDispTouch::chosenDisplay() const
{
    // Returns the number of the first checked display button, or 0 when none is checked.
    for (int d = 1; d <= touch::kDisplays; ++d)
        if (disp[size_t(d)]->isChecked())
            return d;
    return 0;
}

std::optional<TDispTouch::Owner> TDispTouch::owner(bool quiet) const
{
    // Accepts the owner only after zoektcChange has chosen a touch screen and when the hidden
    // edits hold a group 0..15 and an address 0..255; quiet suppresses the message for callers
    // that show their own.
    bool okG = false, okA = false;
    const int g = tc_grp->text().trimmed().toInt(&okG), a = tc_adr->text().trimmed().toInt(&okA);
    if (!chosen_ || !okG || !okA || g < 0 || g > 15 || a < 0 || a > 255) {
        if (!quiet)
            ui::error(QStringLiteral("Kies eerst een touchscreen.\nEr werd niets gewijzigd of verzonden."));
        return std::nullopt;
    }
    return Owner{tc->text(), g, a};
}

void TDispTouch::FormActivate()
{
    // Refills the touch-screen list and both sensor lists on each activation and keeps the texts
    // that were typed or chosen before.
    Forms& f = forms();
    TTable* out = f.conf_lamp ? f.conf_lamp->Table1 : nullptr;
    // Blocks the signals of the three lists, so clearing and refilling them runs no lookup and
    // leaves the current choice and the loaded display alone.
    const QSignalBlocker b1(zoektc), b2(d1r1st), b3(d1r2st);
    const QString keep[3] = {zoektc->currentText(), d1r1st->currentText(), d1r2st->currentText()};
    zoektc->clear();
    d1r1st->clear();
    d1r2st->clear();
    if (out && out->Active() && f.mainform) {
        QSet<QString> sensors, touches;
        // A row is a sensor when its version is one of the names at indexes 68..73 of
        // shared().versienamen, and a touch screen for the indexes in the next loop. Empty names
        // are skipped, so a row with an empty version matches neither set.
        for (int i = 68; i <= 73; ++i)
            if (!shared().versienamen[size_t(i)].isEmpty())
                sensors.insert(shared().versienamen[size_t(i)]);
        for (int i : {95, 96, 97, 98, 99, 100, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189})
            if (!shared().versienamen[size_t(i)].isEmpty())
                touches.insert(shared().versienamen[size_t(i)]);
        const int fn = fieldIndex(*out, "naammodule"), fv = fieldIndex(*out, "versie");
        for (int r = 1; r <= out->PhysicalCount(); ++r) {
            if (out->isDeletedRecNo(r))
                continue;
            const QString v = out->valueAtRecNo(r, fv).trimmed();
            if (sensors.contains(v)) {
                // A sensor row goes into both regime lists, so either regime can link to any
                // sensor.
                d1r1st->addItem(out->valueAtRecNo(r, fn).trimmed());
                d1r2st->addItem(out->valueAtRecNo(r, fn).trimmed());
            }
            if (touches.contains(v))
                zoektc->addItem(out->valueAtRecNo(r, fn).trimmed());
        }
    }
    zoektc->setEditText(keep[0]);
    d1r1st->setEditText(keep[1]);
    d1r2st->setEditText(keep[2]);
}

void TDispTouch::FormClose()
{
    // An open Table1 is closed and opened again; an error while reopening is shown to the
    // installer.
    if (Table1->Active()) {
        Table1->Close();
        try {
            Table1->Open();
        } catch (const DbfError& e) {
            ui::error(e.message());
        }
    }
}

void TDispTouch::zoektcChange()
{
    // The last undeleted outputs row whose trimmed module name equals the text wins; the text
    // itself is not trimmed.
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    const QString naam = zoektc->currentText();
    std::optional<int> found;
    if (out && out->Active()) {
        HiddenWhile hidden(forms().proout ? forms().proout->DBGrid1 : nullptr);
        const int fn = fieldIndex(*out, "naammodule");
        for (int r = 1; r <= out->PhysicalCount(); ++r)
            if (!out->isDeletedRecNo(r) && out->valueAtRecNo(r, fn).trimmed() == naam)
                found = r;
    }
    // Whatever was loaded belonged to the touch screen chosen before.
    loaded_ = 0;
    Label1->clear();
    // The settings stay hidden until a display of this touch screen is loaded.
    GroupBox1->setVisible(false);
    // An empty name, or one that matches no row, unchooses the touch screen and hides everything
    // that needs one.
    if (!found || naam.isEmpty()) {
        chosen_ = false;
        bewaren->setVisible(false);
        GroupBox6->setVisible(false);
        Label2->clear();
        return;
    }
    tc->setText(naam);
    // Group and address pass through toInt, so a stored "007" shows as "7" and a non-number as
    // "0"; owner() later reads these texts.
    tc_adr->setText(QString::number(cell(*out, *found, "adres").toInt()));
    tc_grp->setText(QString::number(cell(*out, *found, "groep").toInt()));
    tc_versie->setText(cell(*out, *found, "versie"));
    chosen_ = true;
    bewaren->setVisible(true);
    GroupBox6->setVisible(true);
    // Label2 shows the group; Label1 shows the display address once ladenClick has loaded a
    // display.
    Label2->setText(QStringLiteral("Adres Display: ") + tc_grp->text() + QStringLiteral("."));
}

void TDispTouch::dispClick(int d)
{
    // Clicking a display loads it at once. The settings appear only when loaded_ was set, which
    // ladenClick does once the display lines are shown, even when the sensor field turns out to be
    // missing afterwards.
    if (d < 1 || d > touch::kDisplays)
        return;
    disp[size_t(d)]->setChecked(true);
    ladenClick();
    if (loaded_)
        GroupBox1->setVisible(true);
}

// ---- loading ---------------------------------------------------------------------------------------

void TDispTouch::showDisplay(const touch::DisplayTexts& t)
{
    // Blocks the lists whose handlers write into other edits. Without the block, setting the
    // location or the screen would overwrite the loaded positions with standard ones, and setting
    // a sensor text would refill that sensor's address and group.
    const QSignalBlocker b1(d1loc), b2(d1l3), b3(d1knop), b4(d1r1st), b5(d1r2st);
    d1->setChecked(t.active);
    d1l1->setText(t.l1);
    d1l2->setText(t.l2);
    d1l6->setText(t.l6);
    d1l4->setText(t.l4);
    d1l5->setText(t.l5);
    d1l7->setText(t.l7);
    d1loc->setCurrentIndex(t.location);
    // The text-screen item follows from the first place's screen code in l6, not from a stored
    // item.
    d1l3->setCurrentIndex(touch::textScreenItem(t.l6.toInt()));
    // findText gives -1 for a stored name that is not in the list, which leaves no graphic screen
    // chosen.
    d1knop->setCurrentIndex(d1knop->findText(t.knop));
    QLineEdit* names[2] = {d1r1t, d1r2t};
    QLineEdit* points[2] = {d1r1s, d1r2s};
    QRadioButton* v[2] = {d1r1v, d1r2v};
    QRadioButton* k[2] = {d1r1k, d1r2k};
    QLineEdit* a[2] = {d1r1a, d1r2a};
    QLineEdit* gr[2] = {d1r1g, d1r2g};
    QComboBox* st[2] = {d1r1st, d1r2st};
    for (int i = 0; i < 2; ++i) {
        const touch::RegimeTexts& r = t.regime[size_t(i)];
        names[i]->setText(r.name);
        points[i]->setText(r.setPoint);
        v[i]->setChecked(r.heating);
        // The cooling button always takes the opposite state of the heating button.
        k[i]->setChecked(!r.heating);
        a[i]->setText(r.adres);
        gr[i]->setText(r.groep);
        st[i]->setEditText(r.sensor);
    }
}

touch::DisplayTexts TDispTouch::displayTexts() const
{
    // The reverse of showDisplay: collects the edits into the texts that storeDisplay converts.
    // Only the heating button is read, because the pair is kept opposite.
    touch::DisplayTexts t;
    t.active = d1->isChecked();
    t.l1 = d1l1->text();
    t.l2 = d1l2->text();
    t.l6 = d1l6->text();
    t.l4 = d1l4->text();
    t.l5 = d1l5->text();
    t.l7 = d1l7->text();
    t.location = d1loc->currentIndex();
    t.knop = d1knop->currentText();
    t.regime[0] = {d1r1t->text(), d1r1s->text(), d1r1v->isChecked(), d1r1a->text(), d1r1g->text(),
                   d1r1st->currentText()};
    t.regime[1] = {d1r2t->text(), d1r2s->text(), d1r2v->isChecked(), d1r2a->text(), d1r2g->text(),
                   d1r2st->currentText()};
    return t;
}

void TDispTouch::ladenClick()
{
    // Opens disptouch.dbf when needed and creates the touch screen's lines when it has none. It
    // then shows the display's 16 lines, and after them the sensor field from the logic table.
    const auto o = owner();
    if (!o)
        return;
    const int d = chosenDisplay();
    if (!d) {
        ui::error(QStringLiteral("Kies eerst een display."));
        return;
    }
    // Cleared first, so a load that fails part-way leaves no display counted as loaded, and
    // bewarenClick then refuses to store.
    loaded_ = 0;
    Label1->clear();
    try {
        if (!Table1->Active())
            Table1->Open();
    } catch (const DbfError& e) {
        ui::error(e.message());
        return;
    }
    HiddenWhile hidden(domodata);
    int first = touch::firstOwnerLine(*Table1, o->naam, o->groep, o->adres);
    if (!first) {
        // When this owner has no lines, the creation runs right after the warning; if a second
        // search still finds none, the load stops.
        ui::warning(QStringLiteral("Er is nog geen database voor deze functies aangemaakt.\n"
                                   "We maken deze database nu voor u aan."),
                    ui::Yes);
        // The creation gets the raw texts of the hidden edits, the same owner that owner()
        // checked.
        if (!aanmakenClick(tc->text(), tc_grp->text(), tc_adr->text(), tc_versie->text()))
            return;
        first = touch::firstOwnerLine(*Table1, o->naam, o->groep, o->adres);
        if (!first)
            return;   // lines of that name elsewhere: the warning of the creation said so
    }
    // displayRecords gives the record numbers of display d's lines, counted from the owner's first
    // line, or nothing when they are incomplete or out of order.
    const auto recs = touch::displayRecords(*Table1, first, d);
    if (!recs) {
        ui::error(QStringLiteral("De 16 lijnen van display %1 van touchscreen \"%2\" staan niet volledig en op volgorde "
                                 "in disptouch.dbf.\nEr werd niets geladen.")
                      .arg(d)
                      .arg(o->naam));
        return;
    }
    std::array<touch::StoredLine, touch::kDisplayLines> lines;
    for (int k = 0; k < touch::kDisplayLines; ++k)
        lines[size_t(k)] = storedLine(*Table1, (*recs)[size_t(k)]);
    showDisplay(touch::loadDisplay(lines));
    // Leaves the table's cursor on the display's first line.
    Table1->setRecNo(recs->front());
    loaded_ = d;
    // The shown display address follows from the touch screen's address and the display number.
    Label1->setText(QString::number(touch::displayAddress(o->adres, d)));

    // The sensor field of the display in the touch screen's register block.
    TTable* lg = forms().Domo_logica->Table1;
    const int lfirst = lg->Active() ? touch::firstOwnerLine(*lg, o->naam, o->groep, o->adres) : 0;
    const auto srecs = touch::sensorFieldRecords(*lg, lfirst, d);
    if (!srecs) {
        sact->setChecked(false);
        for (QLineEdit* e : {bs1, ps1, ss1})
            e->clear();
        ui::error(QStringLiteral("Sensorveld %1 van touchscreen \"%2\" staat niet in outlogic.dbf.")
                      .arg(d)
                      .arg(o->naam));
        return;
    }
    // In the sensor field, a Naamkontak of "1" on the first line means the sensor is active. The
    // second line holds the low position in actadres, and the high bit and the screen code packed
    // into actGroep.
    sact->setChecked(cell(*lg, (*srecs)[0], "Naamkontak") == QLatin1String("1"));
    const int pos2 = cell(*lg, (*srecs)[1], "actGroep").toInt();
    ps1->setText(QString::number(cell(*lg, (*srecs)[1], "actadres").toInt()));
    bs1->setText(QString::number(touch::highBitOf(pos2)));
    ss1->setText(QString::number(touch::screenCodeOf(pos2)));
    // Leaves the logic table on the second sensor line.
    lg->setRecNo((*srecs)[1]);
}

// ---- creating the lines -------------------------------------------------------------------------------

void TDispTouch::aanmakenButtonClick()
{
    // The creation runs only when a touch screen is chosen; otherwise owner() shows its message.
    if (!owner())
        return;
    aanmakenClick(tc->text(), tc_grp->text(), tc_adr->text(), tc_versie->text());
}

// ---- storing -----------------------------------------------------------------------------------------

void TDispTouch::bewarenClick()
{
    // Checks and converts everything first, then writes disptouch.dbf and the sensor field, then
    // sends the telegrams and reloads the display.
    const auto o = owner();
    if (!o)
        return;
    const int d = chosenDisplay();
    // The edits must belong to the chosen display. Only a load sets loaded_, so a display that was
    // never loaded cannot be stored.
    if (!d || loaded_ != d) {
        ui::error(QStringLiteral("Laad eerst het display dat u wilt bewaren.\nEr werd niets bewaard of verzonden."));
        return;
    }
    shared().MonleegClick();
    // An inactive display takes its sensor with it. This happens before the sensor lines are
    // built, so those lines carry the inactive state.
    if (!d1->isChecked()) {
        sact->setChecked(false);
        ui::warning(QString::fromLatin1(kClearWarning), ui::Ok);
    }
    const QString nothing = QStringLiteral("\nEr werd niets bewaard of verzonden.");
    TTable* lg = forms().Domo_logica->Table1;
    TTable* knop = forms().touch_screen_knop ? forms().touch_screen_knop->Table1 : nullptr;
    HiddenWhile hidden(domodata);

    // Every line and every value first: a refusal leaves the tables and the bus untouched.
    const int first = Table1->Active() ? touch::firstOwnerLine(*Table1, o->naam, o->groep, o->adres) : 0;
    const auto recs = touch::displayRecords(*Table1, first, d);
    if (!recs) {
        ui::error(QStringLiteral("De lijnen van display %1 van touchscreen \"%2\" staan niet volledig en op volgorde in "
                                 "disptouch.dbf.")
                      .arg(d)
                      .arg(o->naam) +
                  nothing);
        return;
    }
    const int lfirst = lg->Active() ? touch::firstOwnerLine(*lg, o->naam, o->groep, o->adres) : 0;
    const auto srecs = touch::sensorFieldRecords(*lg, lfirst, d);
    if (!srecs) {
        ui::error(QStringLiteral("Sensorveld %1 van touchscreen \"%2\" staat niet in outlogic.dbf.").arg(d).arg(o->naam) +
                  nothing);
        return;
    }
    // location -1 means no standard location; screen is the graphic screen's number, and 0 when
    // none is chosen.
    const int location = d1loc->currentIndex();
    const int screen = d1knop->currentIndex() + 1;
    std::array<touch::DisplayLineWrite, touch::kDisplayWritten> lines;
    std::array<touch::DisplayLineWrite, 4> field;
    QByteArray run;
    int knopFirst = 0;
    try {
        lines = touch::storeDisplay(displayTexts());
        field = touch::sensorFieldLines(
            {sact->isChecked(), d1r1a->text(), d1r1g->text(), d1r1st->currentText(), bs1->text(), ps1->text(),
             ss1->text()});
        // An address of 255 passes owner() but is refused here before any telegram is built.
        if (o->adres > 254)
            throw touch::RunError(QStringLiteral("Het adres van het touchscreen (%1) moet tussen 0 en 254 liggen.")
                                      .arg(o->adres));
        run = touch::DisplayWrite(o->adres, o->groep, d, lines);
        for (int i = 0; i < 4; ++i) {
            const touch::DisplayLineWrite& w = field[size_t(i)];
            // Each sensor-field line becomes one 6-byte telegram: the touch-screen address, 0xF0
            // plus the group, the line's address and group bytes, the line number sensorLine(d) +
            // i, and a 0. For group 3 the second byte is 0xF3.
            const char t[6] = {char(o->adres), char(0xF0 + o->groep), char(w.actadres), char(w.actgroep),
                               char(touch::sensorLine(d) + i), 0};
            run.append(t, 6);
        }
        // Button lines for the display are added only with a standard location. They then need a
        // chosen screen, an open knop_touch table and lines for this touch screen in that table.
        if (location >= 0) {
            if (screen < 1)
                throw touch::RunError(QStringLiteral("Kies het grafisch scherm met de bedieningsknoppen van het display."));
            if (!knop || !knop->Active())
                throw touch::RunError(QStringLiteral("De knoppendatabase knop_touch.dbf is niet geopend."));
            const touch::TouchOwner to{o->naam, o->groep, o->adres};
            knopFirst = touch::firstLineOf(*knop, to);
            if (!knopFirst)
                throw touch::RunError(
                    QStringLiteral("Touchscreen \"%1\" heeft geen knoppen in knop_touch.dbf.").arg(o->naam));
            // The location picks the first of the standard display buttons that ButtonsRun writes
            // on the chosen screen.
            const int firstButton = touch::standardLocations()[size_t(location)].firstButton;
            run += touch::ButtonsRun(*knop, to, screen, touch::standardDisplayButtons(firstButton), knopFirst);
        }
    } catch (const touch::RunError& e) {
        ui::error(e.message() + nothing);
        return;
    }

    bezig->setRange(0, 20);
    bezig->setValue(0);
    bezig->setVisible(true);
    // The table writes come first; a DbfError there stops everything before a single telegram is
    // sent.
    try {
        for (int k = 0; k < touch::kDisplayWritten; ++k)
            writeLine(Table1, (*recs)[size_t(k)], lines[size_t(k)]);
        for (int i = 0; i < 4; ++i)
            writeLine(lg, (*srecs)[size_t(i)], field[size_t(i)]);
    } catch (const DbfError& e) {
        bezig->setVisible(false);
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return;
    }
    // The logic table stands after the sensor field, the button table on the screen's first line,
    // as programming them leaves them.
    const int after = logic::nextRecNo(*lg, srecs->back());
    lg->setRecNo(after ? after : srecs->back());
    if (knopFirst) {
        const touch::TouchOwner to{o->naam, o->groep, o->adres};
        if (const int r = touch::lineRecNo(*knop, knopFirst, to, screen, 1, 1))
            knop->setRecNo(r);
    }
    touch::SendOptions opts;
    opts.telegramsPerUnit = 3;
    opts.unitName = QStringLiteral("woorden");
    // run holds 6-byte telegrams and words counts them. std::max keeps the division defined for an
    // empty run, and std::min caps the bar at 20.
    const int words = int(run.size() / 6);
    int done = 0;
    opts.afterUnit = [this, &done, words] { bezig->setValue(std::min(20, 20 * ++done / std::max(1, words))); };
    touch::sendRun(run, opts);
    bezig->setVisible(false);
    // Loads the display again, so the edits show what was written.
    ladenClick();
}

// ---- the character converter ---------------------------------------------------------------------

void TDispTouch::omrekeningClick()
{
    // A character without a code keeps the last code; storing refuses such a name before this.
    if (const auto c = touch::textCode(omrekenteken))
        omrekencode = *c;
}

// ---- the edits of a display ------------------------------------------------------------------------

void TDispTouch::fillFromOutputs(QComboBox* list, QLineEdit* adres, QLineEdit* groep)
{
    // Fills the sensor's address and group from the outputs rows whose trimmed module name equals
    // the list's text. The last such row wins, and when nothing matches, both edits keep their
    // texts.
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (!out || !out->Active())
        return;
    HiddenWhile hidden(forms().proout ? forms().proout->DBGrid1 : nullptr);
    const QString naam = list->currentText();
    const int fn = fieldIndex(*out, "naammodule");
    for (int r = 1; r <= out->PhysicalCount(); ++r) {
        if (out->isDeletedRecNo(r) || out->valueAtRecNo(r, fn).trimmed() != naam)
            continue;
        adres->setText(QString::number(cell(*out, r, "adres").toInt()));
        groep->setText(QString::number(cell(*out, r, "groep").toInt()));
    }
}

void TDispTouch::d1r1stChange()
{
    fillFromOutputs(d1r1st, d1r1a, d1r1g);
}

void TDispTouch::d1r2stChange()
{
    fillFromOutputs(d1r2st, d1r2a, d1r2g);
}

void TDispTouch::heatingToggled(QRadioButton* self, QRadioButton* other, bool checked)
{
    // Keeps a regime's heating and cooling buttons opposite; self is passed but not used.
    Q_UNUSED(self);
    other->setChecked(!checked);
}

void TDispTouch::d1r1vClick()
{
    // Sets regime 1's cooling button to the opposite of its heating button; the three methods
    // after it do the same for the other buttons.
    d1r1k->setChecked(!d1r1v->isChecked());
}

void TDispTouch::d1r1kClick()
{
    d1r1v->setChecked(!d1r1k->isChecked());
}

void TDispTouch::d1r2vClick()
{
    d1r2k->setChecked(!d1r2v->isChecked());
}

void TDispTouch::d1r2kClick()
{
    d1r2v->setChecked(!d1r2k->isChecked());
}

void TDispTouch::d1Click()
{
    // Unchecking the display unchecks its sensor; checking it leaves the sensor as it is.
    if (!d1->isChecked())
        sact->setChecked(false);
}

void TDispTouch::d1locChange()
{
    // Copies the high and low values of both places from the chosen standard location; d1l3Change
    // sets the screen edits. Indexes outside 0..3 change nothing.
    const int i = d1loc->currentIndex();
    if (i < 0 || i >= 4)
        return;
    const touch::StandardLocation& l = touch::standardLocations()[size_t(i)];
    d1l1->setText(QString::number(l.high1));
    d1l2->setText(QString::number(l.low1));
    d1l4->setText(QString::number(l.high2));
    d1l5->setText(QString::number(l.low2));
}

void TDispTouch::d1l3Change()
{
    // The screen code is 16 plus the item index, for both places: "Tekst scherm 3" has index 2 and
    // gives 18.
    const int k = d1l3->currentIndex();
    if (k < 0)
        return;
    d1l6->setText(QString::number(16 + k));
    d1l7->setText(QString::number(16 + k));
}

void TDispTouch::d1s1Click()
{
    // With the standard location on, the list is shown and the six edits are hidden; with it off,
    // the edits are shown. They are editable whenever the location is not the standard one or
    // expert mode is on.
    const bool standard = d1s1->isChecked();
    d1loc->setVisible(standard);
    for (QLineEdit* e : {d1l1, d1l2, d1l6, d1l4, d1l5, d1l7}) {
        e->setVisible(!standard);
        e->setEnabled(!standard || expert_);
    }
}

void TDispTouch::Button1Click()
{
    // Places the sensor below the second place, from that place's high, low and screen texts; a
    // RunError leaves the three sensor edits unchanged.
    try {
        const touch::Position p = touch::sensorBelow(d1l4->text(), d1l5->text(), d1l7->text());
        bs1->setText(QString::number(p.high));
        ps1->setText(QString::number(p.low));
        ss1->setText(QString::number(p.screenCode));
    } catch (const touch::RunError& e) {
        ui::error(e.message());
    }
}

void TDispTouch::Button2Click()
{
    // Places the standard display buttons on the chosen graphic screen through the button form's
    // own handlers.
    const auto o = owner();
    if (!o)
        return;
    const int d = chosenDisplay();
    const int location = d1loc->currentIndex();
    if (!d || location < 0)
        return;   // no standard location: nothing to write
    const int screen = d1knop->currentIndex() + 1;
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    TTable* knop = k ? k->Table1 : nullptr;
    if (screen < 1) {
        ui::error(QStringLiteral("Kies eerst het grafisch scherm met de bedieningsknoppen.\nEr werd niets gewijzigd."));
        return;
    }
    const touch::TouchOwner to{o->naam, o->groep, o->adres};
    const int first = knop && knop->Active() ? touch::firstLineOf(*knop, to) : 0;
    const int rec = first ? touch::lineRecNo(*knop, first, to, screen, 1, 1) : 0;
    if (!rec) {
        ui::error(QStringLiteral("Grafisch scherm %1 van touchscreen \"%2\" staat niet in knop_touch.dbf.\n"
                                 "Er werd niets gewijzigd.")
                      .arg(screen)
                      .arg(o->naam));
        return;
    }
    knop->setRecNo(rec);
    // The button form numbers displays from 4: display 1 sets 4, and display 2 sets 5.
    k->dispnummer = 3 + d;
    using Handler = void (Ttouch_screen_knop::*)();
    // The location index picks a handler in list order, 0 to 3, which is the range that
    // d1locChange accepts.
    static constexpr Handler handlers[4] = {&Ttouch_screen_knop::standdisplbClick,
                                            &Ttouch_screen_knop::standdisprbClick,
                                            &Ttouch_screen_knop::standdisploClick,
                                            &Ttouch_screen_knop::standdisproClick};
    (k->*handlers[location])();
}

// ---- bus commands ------------------------------------------------------------------------------------

bool TDispTouch::sendCommand(const QByteArray& telegrams)
{
    // Sends each telegram as its own unit after clearing the monitor, and returns whether sendRun
    // succeeded.
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = true;
    return touch::sendRun(telegrams, o);
}

void TDispTouch::testClick(int code)
{
    // A test needs a loaded display whose address already shows in Label1. owner is asked quietly,
    // so only this message appears.
    const auto o = owner(true);
    if (!o || !loaded_ || Label1->text().isEmpty()) {
        ui::error(QStringLiteral("Laad eerst een display: het adres van het display is nog niet bekend.\n"
                                 "Er werd niets verzonden."));
        return;
    }
    try {
        sendCommand(touch::DisplayTest(code, o->adres, o->groep, loaded_));
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
    }
}

void TDispTouch::activeerClick(int n)
{
    // Numbers 1..8 give a text screen's activation code and 9..24 a graphic screen's: n = 10 asks
    // for graphic screen 2.
    const auto o = owner();
    if (!o || n < 1 || n > 24)
        return;
    const int code = n <= 8 ? touch::textActivationCode(n) : touch::graphicActivationCode(n - 8);
    try {
        sendCommand(touch::ModuleCommand(code, 0, o->adres, o->groep));
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
    }
}

// ---- expert mode ---------------------------------------------------------------------------------------

void TDispTouch::ExpertmodeaanClick()
{
    // Toggles expert mode and keeps the menu check in step; the grid, the picture, the position,
    // the screen number, Button2 and the create button are shown or hidden together.
    expert_ = !expert_;
    Expertmodeaan->setChecked(expert_);
    for (QWidget* w : {static_cast<QWidget*>(domodata), static_cast<QWidget*>(Image2), static_cast<QWidget*>(tpos),
                       static_cast<QWidget*>(schermnr), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(aanmaken)})
        w->setVisible(expert_);
    // Same rule as in d1s1Click: the position edits are editable in expert mode or when the
    // location is not the standard one.
    for (QLineEdit* e : {d1l1, d1l2, d1l6, d1l4, d1l5, d1l7})
        e->setEnabled(expert_ || !d1s1->isChecked());
}

void TDispTouch::Image2MouseMove(int x, int y)
{
    // overlayPosition gives nothing outside the text grid, and tpos then keeps its last value.
    if (const auto p = touch::overlayPosition(x, y))
        tpos->setText(QString::number(*p));
}

} // namespace vtl
