/*
 * Edits and sends the timed actions of a clock module kept in klok.dbf, where each line belongs to
 * an owner given by DOMONAAM, DOMOGROEP and DOMOADRES. FormActivate lists the clocks in the
 * conf_lamp form's table. Choosing one moves Table1 to that owner's first line and looks up its
 * version, which sets the kind ("0" relay, "1" touch screen) in the hidden versiet edit. The
 * action view and the grid change the owner's lines, and programming checks every action through
 * touchklok before sending any byte. Clock read-back asks one question at a time through the
 * shared checkmodus, with a 3 s deadline.
 */
#include "touch/klok_dom.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/recordrun.h"
#include "dbf/tablemodel.h"
#include "displays/asci.h"
#include "displays/charcodes.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/updown.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/touch_layout.h"
#include "touch/touch_send.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace vtl {

using touchklok::Action;
using touchklok::Encoding;
using touchklok::Owner;

namespace {

// The grid: the owner columns and the action number belong to the line's place in the table.
class KlokDomModel : public TableModel {
public:
    using TableModel::TableModel;
    // Columns 11 to 14 (owner name, group, address and action number) are read-only, so a grid
    // edit never moves a line to another owner or number.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TableModel::flags(index);
        if (index.column() >= 11)
            f &= ~Qt::ItemIsEditable;
        return f;
    }
};

// Field name and caption per grid column. flags and DBGrid1DblClick both go by this index, so
// reordering rows here changes which columns are read-only and what a double-click does.
const char* const kColumns[15][2] = {
    {"SEC", "sec"},           {"MIN", "min"},          {"UUR", "hr"},           {"WEEKDAG", "wd"},
    {"DAG", "dd"},            {"MAAND", "mm"},         {"ACTIENAAM", "ACTIENAAM"}, {"ACTIEGROEP", "Gr"},
    {"ACTIEADRES", "Ad"},     {"ACTFCTNAAM", "Functie"}, {"ACTIEAAN_AF", "I/O"}, {"DOMONAAM", "Trivomaxel"},
    {"DOMOGROEP", "Gr"},      {"DOMOADRES", "Ad"},     {"ACTIENR", "Act"}};

// How long a read-back question waits for its answer before leesklokTijdControle stops the
// read-back.
constexpr int kAnswerMs = 3000;

int fieldOf(const TTable* t, const char* name)
{
    // Names match regardless of case. A table without the field gives -1, which at() turns into an
    // empty text.
    for (int i = 0; i < t->FieldCount(); ++i)
        if (t->fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString at(const TTable* t, int recno, const char* name)
{
    const int i = fieldOf(t, name);
    // A missing field or a record number below 1 gives an empty text instead of an error; values
    // come back trimmed.
    return i < 0 || recno < 1 ? QString() : t->valueAtRecNo(recno, i).trimmed();
}

// Numbers compared as texts, as the tables write them.
QString plain(const QString& s)
{
    // " 07" becomes "7", so padded or zero-led numbers compare equal to their plain form; a text
    // that is not a number is only trimmed.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? QString::number(v) : s.trimmed();
}

QString ownerKey(const TTable* t, int recno)
{
    // Two lines belong to the same owner when name, group and address match. The numbers go
    // through plain, so group " 03" and "3" give the same key.
    return at(t, recno, "domonaam") + QLatin1Char('|') + plain(at(t, recno, "domogroep")) + QLatin1Char('|') +
           plain(at(t, recno, "domoadres"));
}

std::optional<int> whole(const QString& text)
{
    bool ok = false;
    // After trimming, the whole text must be a base-10 integer; "12a" or an empty text gives
    // nullopt.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

bool inRows(const QString& v, int lo, int hi)
{
    const Shared* m = &shared();
    // An empty version never matches. Any other version must equal one of the version names from
    // row lo to row hi, both included.
    if (!m || v.isEmpty())
        return false;
    for (int i = lo; i <= hi; ++i)
        if (v == m->versienamen[size_t(i)])
            return true;
    return false;
}

bool relayVersion(const QString& v, int first) { return inRows(v, first, 34); }
bool touchVersion(const QString& v) { return inRows(v, 95, 100) || inRows(v, 180, 189); }

void refuse(const QString& text)
{
    // Every refusal is a warning with only an Ok button.
    ui::warning(text, ui::Ok);
}

// Appended to refusals from a save or send that stopped before touching the table or the bus.
const QString kNothing = QStringLiteral("\nEr werd niets opgeslagen of verzonden.");

} // namespace

Tklok_dom::Tklok_dom(QWidget* parent) : VtlForm(QStringLiteral("Klokinstellingen voor touchscreen"), parent)
{
    // The window owns Table1, and build() hands it to the grid model, so the table must exist
    // first.
    Table1 = new TTable(QStringLiteral("klok.dbf"), this);
    build();
    // Every 100 ms the timer checks the read-back deadline; it runs only from ask until the
    // read-back ends.
    readBackTimer_ = new QTimer(this);
    readBackTimer_->setInterval(100);
    connect(readBackTimer_, &QTimer::timeout, this, [this] { ui::guarded([this] { leesklokTijdControle(); }); });
}

Tklok_dom::~Tklok_dom()
{
    // Closing the window while it goes away moves the focus out of the owner chooser, which
    // reports a choice: no handler runs on a window being destroyed.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
}

// ---- building ----------------------------------------------------------------------------------

namespace {

QPushButton* makeButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* makeCombo(QWidget* parent, const char* name, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    makeEditable(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(hint);
    return c;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A field for a number of a few digits is as wide as those digits, not as a text field: the
// window's rows of fields then fit a laptop screen.
void digitsWide(QLineEdit* e, int digits)
{
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 16);
}

void digitsWide(QComboBox* c, int digits)
{
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(digits + 1);
}

} // namespace

void Tklok_dom::build()
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    // Each menu action runs its handler inside ui::guarded and gets a shortcut only when one is
    // given.
    auto act = [this](QMenu* menu, const QString& text, auto fn, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [fn] { ui::guarded(fn); });
        return a;
    };
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = act(bestand, QStringLiteral("Afsluiten"), [this] { Afsluiten1Click(); });
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Wijzigmodule1 = act(opties, QStringLiteral("Wijzig module"), [this] { wijzigenClick(); },
                        QKeySequence(Qt::CTRL | Qt::Key_F1));
    Aanmakennieuwadres1 = act(opties, QStringLiteral("Aanmaken nieuw adres"), [this] { aanmakenClick(); },
                              QKeySequence(Qt::CTRL | Qt::Key_A));
    Verwijdermodule1 = act(opties, QStringLiteral("Verwijder een module/adres"), [this] { wissenClick(); },
                           QKeySequence(Qt::CTRL | Qt::Key_F2));
    Zoekadres1 = act(opties, QStringLiteral("Zoek adres"), [this] { Zoekadres2Click(); });
    QMenu* venster = MainMenu1->addMenu(QStringLiteral("Venster"));
    Databaseweergave1 = act(venster, QStringLiteral("Databaseweergave"), [this] { Databaseweergave1Click(); });
    Actieweergave1 = act(venster, QStringLiteral("Actieweergave"), [this] { Actieweergave1Click(); });
    klassiekeklokinstelling1 = act(venster, QStringLiteral("Klassieke weergave klok instellingen"),
                                   [this] { klassiekeklokinstelling1Click(); });
    Enduserklokinstelling1 = act(venster, QStringLiteral("Enduserklokinstelling"), [this] { Enduserklokinstelling1Click(); });
    // The four view entries act as check marks; the action view and the end-user clock settings
    // start checked.
    for (QAction* a : {Databaseweergave1, Actieweergave1, klassiekeklokinstelling1, Enduserklokinstelling1})
        a->setCheckable(true);
    Actieweergave1->setChecked(true);
    Enduserklokinstelling1->setChecked(true);
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = act(help, QStringLiteral("Help"), [this] { Help2Click(); }, QKeySequence(Qt::Key_F1));
    expertmode = act(help, QStringLiteral("Expertmode aan"), [this] { expertmodeClick(); }, QKeySequence(Qt::Key_F12));
    ui::keyOnly(this, expertmode);   // only its key works
    for (QAction* a : {Afsluiten1, Wijzigmodule1, Aanmakennieuwadres1, Verwijdermodule1, Help2})
        addAction(a);

    PopupMenu1 = new QMenu(this);
    Wijzigprint1 = act(PopupMenu1, QStringLiteral("Wijzig print"), [this] { wijzigenClick(); });
    Nieuwadresaanmaken1 = act(PopupMenu1, QStringLiteral("Nieuw adres aanmaken"), [this] { aanmakenClick(); });
    Nieuwhulpadresaanmaken1 =
        act(PopupMenu1, QStringLiteral("Nieuw hulpadres aanmaken"), [this] { Nieuwhulpadresaanmaken1Click(); });
    Verwijdermodule2 = act(PopupMenu1, QStringLiteral("Verwijder een module/adres"), [this] { wissenClick(); });
    Zoekadres2 = act(PopupMenu1, QStringLiteral("Zoekadres"), [this] { Zoekadres2Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking anywhere in the window opens PopupMenu1 at the clicked point.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Buttons run their handler inside ui::guarded, like the menu actions.
    auto on = [this](QPushButton* b, auto fn) {
        connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); });
    };

    // The owner.
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    zoekklok = new QComboBox(this);
    zoekklok->setObjectName(QStringLiteral("zoekklok"));
    makeEditable(zoekklok);
    zoekklok->setInsertPolicy(QComboBox::NoInsert);
    // This is real edit text, not a placeholder, and stays until the user types or picks a clock.
    zoekklok->setEditText(QStringLiteral("Zoek domo klok"));
    a11y::name(zoekklok, QStringLiteral("Zoek domo klok"));
    touch::nameWide(zoekklok);
    Label11 = new QLabel(QStringLiteral("<-  Selecteer een klok"), this);
    zoekversie = makeEdit(this, "zoekversie", QStringLiteral("Versie"));
    a11y::name(zoekversie, QStringLiteral("Versie van de klok"));   // the button "Versie" asks the module
    zoekversie->setMaximumWidth(zoekversie->fontMetrics().horizontalAdvance(QStringLiteral("XOT_K_1.999 (0)")) + 16);
    // versiet is never shown. It holds the clock kind, "0" relay or "1" touch screen, written by
    // setKind and read by encoding, kindKnown, Prog_klokClick, the grid's on/off cycling and
    // Help2Click.
    versiet = makeEdit(this, "versiet", QStringLiteral("versiet"));
    versiet->hide();
    // Also hidden; buildText writes the action's name into it, padded with sixteen blanks.
    rekennaam = makeEdit(this, "rekennaam");
    rekennaam->hide();
    a11y::name(versiet, QStringLiteral("Soort klok"));
    a11y::name(rekennaam, QStringLiteral("Tekst"));
    head->addWidget(zoekklok);
    head->addWidget(Label11);
    head->addWidget(zoekversie);
    head->addStretch();

    // The views take turns in one place on the left (the action view, or the database view with
    // its grid); the programming, the module's tests and the clock's settings stand on the right.
    // Every part keeps its room while hidden: the window opens at the size of its fullest state,
    // so choosing a clock, a view or F12 resizes nothing and moves nothing.
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* views = new QGridLayout;
    body->addLayout(views, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);

    // Database view.
    GroupBox6 = new QGroupBox(this);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto* dbl = new QVBoxLayout(GroupBox6);
    DBGrid1 = new QTableView(GroupBox6);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid model reads Table1 directly; KlokDomModel only locks the owner and number columns.
    gridModel = new KlokDomModel(Table1, this);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Klokacties"));
    // Key releases on the grid reach eventFilter, which moves the model's row to the grid's
    // current cell.
    DBGrid1->installEventFilter(this);
    // The choice lists of a cell open beside the grid in a column kept for them: nothing moves
    // while a list is open or after the choice.
    auto* gridRow = new QHBoxLayout;
    dbl->addLayout(gridRow);
    gridRow->addWidget(DBGrid1, 1);
    auto* choices = new QVBoxLayout;
    gridRow->addLayout(choices);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The model moves to the clicked row before the handler runs, so the handler works on the
        // clicked line.
        gridModel->moveToRow(i.row());
        ui::guarded([this] { DBGrid1CellClick(); });
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        gridModel->moveToRow(i.row());
        ui::guarded([this] { DBGrid1DblClick(); });
    });
    fctkeuze = new QListWidget(GroupBox6);
    fctkeuze->setObjectName(QStringLiteral("fctkeuze"));
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    fctkeuze->hide();
    weekdagkeuze = new QListWidget(GroupBox6);
    weekdagkeuze->setObjectName(QStringLiteral("weekdagkeuze"));
    a11y::name(weekdagkeuze, QStringLiteral("Weekdag"));
    weekdagkeuze->hide();
    for (QListWidget* list : {fctkeuze, weekdagkeuze}) {
        // The lists keep their room while hidden and share one fixed width taken from a long
        // function caption, so showing either moves nothing.
        QSizePolicy keep = list->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        list->setSizePolicy(keep);
        list->setFixedWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("Uit na tijd (sec)")) + 32);
        choices->addWidget(list);
    }
    connect(fctkeuze, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fctkeuzeClick(); }); });
    connect(weekdagkeuze, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { weekdagkeuzeClick(); }); });
    auto* dbRow = new QHBoxLayout;
    dbl->addLayout(dbRow);
    wislijn = makeButton(GroupBox6, QStringLiteral("Wis lijn"), "wislijn");
    on(wislijn, [this] { wislijnClick(); });
    dbRow->addWidget(wislijn);
    GroupBox7 = new QGroupBox(QStringLiteral("Test"), GroupBox6);
    auto* tl7 = new QHBoxLayout(GroupBox7);
    vptoggle = makeButton(GroupBox7, QStringLiteral("Toggle"), "vptoggle");
    vpset = makeButton(GroupBox7, QStringLiteral("Set"), "vpset");
    vpreset = makeButton(GroupBox7, QStringLiteral("Reset"), "vpreset");
    dbRow->addWidget(GroupBox7);
    // Both views sit in cell 0, 0 of the same grid layout; the database view starts hidden.
    GroupBox6->hide();
    views->addWidget(GroupBox6, 0, 0);

    buildActionView(this);
    views->addWidget(GroupBox2, 0, 0, Qt::AlignTop);

    // Programming and the module's own tests.
    progbox = new QGroupBox(QStringLiteral("Programmeren"), this);
    progbox->setObjectName(QStringLiteral("progbox"));
    auto* pl = new QGridLayout(progbox);
    prog_actie = makeButton(progbox, QStringLiteral("Register"), "prog_actie");
    prog_mod = makeButton(progbox, QStringLiteral("Module"), "prog_mod");
    progactietc2 = makeButton(progbox, QStringLiteral("Register"), "progactietc2");
    progmodtc2 = makeButton(progbox, QStringLiteral("Module"), "progmodtc2");
    pr_text = makeButton(progbox, QStringLiteral("Tekst register"), "pr_text");
    pm_text = makeButton(progbox, QStringLiteral("Tekst module"), "pm_text");
    progactietc = makeButton(progbox, QStringLiteral("Register"), "progactietc");
    progmodtc = makeButton(progbox, QStringLiteral("Module"), "progmodtc");
    const QList<QPushButton*> progButtons{prog_actie, prog_mod, progactietc2, progmodtc2,
                                          pr_text,    pm_text,  progactietc,  progmodtc};
    // Two buttons per row. All start hidden and appear only through setKind or expertmodeClick.
    for (int i = 0; i < progButtons.size(); ++i) {
        pl->addWidget(progButtons[i], i / 2, i % 2);
        progButtons[i]->hide();
    }
    // F12 shows the three pairs side by side with the same captions: a screen reader says which
    // clock and which encoding each one programs.
    a11y::name(prog_actie, QStringLiteral("Register programmeren (relaisklok)"));
    a11y::name(prog_mod, QStringLiteral("Module programmeren (relaisklok)"));
    a11y::name(progactietc2, QStringLiteral("Register programmeren (touchscreenklok)"));
    a11y::name(progmodtc2, QStringLiteral("Module programmeren (touchscreenklok)"));
    a11y::name(progactietc, QStringLiteral("Register programmeren (touchscreenklok, layout A)"));
    a11y::name(progmodtc, QStringLiteral("Module programmeren (touchscreenklok, layout A)"));
    on(prog_actie, [this] { prog_actieClick(); });
    on(prog_mod, [this] { prog_modClick(); });
    on(progactietc2, [this] { progactietc2Click(); });
    on(progmodtc2, [this] { progmodtc2Click(); });
    on(pr_text, [this] { pr_textClick(); });
    on(pm_text, [this] { pm_textClick(); });
    on(progactietc, [this] { progactietcClick(); });
    on(progmodtc, [this] { progmodtcClick(); });
    progbox->hide();
    side->addWidget(progbox);

    GroupBox8 = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* l8 = new QVBoxLayout(GroupBox8);
    Versie = makeButton(GroupBox8, QStringLiteral("Versie"), "Versie");
    koudereset = makeButton(GroupBox8, QStringLiteral("Reboot"), "koudereset");
    l8->addWidget(Versie);
    l8->addWidget(koudereset);
    on(Versie, [this] { versieClick(); });
    on(koudereset, [this] { koudeResetClick(); });
    side->addWidget(GroupBox8);

    buildClockBoxes(this);
    // The classic and the end-user clock settings, one below the other: a touch screen's clock
    // shows both in the classic view.
    side->addWidget(GroupBox1);
    side->addWidget(Klokinst);
    side->addStretch(1);

    // Both "Test" boxes send to the action view's target.
    for (auto [b, hint, fn] : {std::tuple{vptoggle, "Zend toggle", &Tklok_dom::SpeedButton1Click},
                               std::tuple{vpset, "Zend set", &Tklok_dom::SpeedButton2Click},
                               std::tuple{vpreset, "zend reset", &Tklok_dom::SpeedButton3Click},
                               std::tuple{SpeedButton1, "Zend toggle", &Tklok_dom::SpeedButton1Click},
                               std::tuple{SpeedButton2, "Zend set", &Tklok_dom::SpeedButton2Click},
                               std::tuple{SpeedButton3, "zend reset", &Tklok_dom::SpeedButton3Click}}) {
        // Both test boxes share the three handlers, called through a member pointer; each button
        // gets its hint as tooltip and accessible name.
        b->setToolTip(QString::fromLatin1(hint));
        a11y::name(b, QString::fromLatin1(hint));
        connect(b, &QPushButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    }
    for (QPushButton* b : {vptoggle, vpset, vpreset})
        tl7->addWidget(b);

    touch::keepPlace({Label11, GroupBox6, GroupBox2, DBGrid1, progbox, prog_actie, prog_mod, progactietc2, progmodtc2,
                      pr_text, pm_text, progactietc, progmodtc, bewaren, bewaren2, GroupBox1, Klokinst, sec1, min1,
                      uur1, dag1, datum1, maand1, jaar1, Zet_klok, Prog_klok, vraagsec, tijd_en_datum, wislijn});
    // The grid shows the actions of a touch screen's clock (some fifteen lines) where the screen
    // has room, and never fewer than eight.
    touch::settleSize(this, DBGrid1, 15, 8);

    // Any change to the version text, by hand or from zoekversieClick, switches the kind.
    connect(zoekversie, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { zoekversieChange(); }); });
    // Picking a clock and pressing Enter in its edit do the same thing: zoekklokClick shows the
    // views, then zoekklokChange finds the owner's lines.
    connect(zoekklok, &QComboBox::activated, this, [this] {
        ui::guarded([this] {
            zoekklokClick();
            zoekklokChange();
        });
    });
    connect(zoekklok->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        ui::guarded([this] {
            zoekklokClick();
            zoekklokChange();
        });
    });
}

void Tklok_dom::buildActionView(QWidget* parent)
{
    GroupBox2 = new QGroupBox(parent);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* v = new QVBoxLayout(GroupBox2);
    Label10 = new QLabel(QStringLiteral("KLOKACTIES"), GroupBox2);
    v->addWidget(Label10);
    // The time and the test buttons side by side, the action below them: the rows fit a laptop
    // screen, and the target field lies well inside the window.
    auto* rows = new QGridLayout;
    v->addLayout(rows);

    GroupBox3 = new QGroupBox(QStringLiteral("Tijdstip"), GroupBox2);
    auto* g3 = new QGridLayout(GroupBox3);
    weekdkeuze = makeCombo(GroupBox3, "weekdkeuze", QStringLiteral("Selecteer de weekdag"));
    // Starts on the same weekday name that wisactieClick restores.
    weekdkeuze->setEditText(QStringLiteral("Alle dagen"));
    uur2 = makeCombo(GroupBox3, "uur2", QStringLiteral("Selecteer het uur"));
    min2 = makeCombo(GroupBox3, "min2", QStringLiteral("Selecteer de minuten"));
    sec2 = makeCombo(GroupBox3, "sec2", QStringLiteral("Selecteer de seconden"));
    dag2 = makeCombo(GroupBox3, "dag2",
                     QStringLiteral("Selecteer de dag waarop de actie moet uitgevoerd worden \n Een 0 betekent iedere dag"));
    maand2 = makeCombo(GroupBox3, "maand2", QStringLiteral("Selecteer de maand.\n Een 0 betekent iedere maand"));
    const std::pair<QComboBox*, const char*> timeFields[] = {{weekdkeuze, "Weekdag"}, {uur2, "Uur"}, {min2, "Min"},
                                                             {sec2, "Sec"},           {dag2, "Dag"}, {maand2, "Maand"}};
    int col = 0;
    for (const auto& [c, label] : timeFields) {
        g3->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(label), GroupBox3), c), 0, col);
        g3->addWidget(c, 1, col++);
        // The weekday combo holds names and keeps its width; the number combos are sized for two
        // digits.
        if (c != weekdkeuze)
            digitsWide(c, 2);
    }
    rows->addWidget(GroupBox3, 0, 0);

    GroupBox4 = new QGroupBox(QStringLiteral("Actie"), GroupBox2);
    auto* g4 = new QGridLayout(GroupBox4);
    zoekactie = makeEdit(GroupBox4, "zoekactie", QStringLiteral("1"));
    zoekactie->setToolTip(QStringLiteral("Scroll hier door de acties"));
    // Arrows on the action number, which is the one place that shows it: they step from the
    // number shown; the field takes digits only.
    QLabel* actieLabel = a11y::buddy(new QLabel(QStringLiteral("Actie"), GroupBox4), zoekactie);
    // The arrows start at 1..84; updateActionRange later narrows the upper bound to the owner's
    // number of lines.
    UpDown1 = new UpDown(zoekactie, 1, 84, 1, GroupBox4);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    gr2 = makeEdit(GroupBox4, "gr2", QStringLiteral("0"));
    ad2 = makeEdit(GroupBox4, "ad2", QStringLiteral("0"));
    // Group and address cannot be typed; loadAction and wisactieClick set them.
    gr2->setReadOnly(true);
    ad2->setReadOnly(true);
    uitgang2 = makeEdit(GroupBox4, "uitgang2");
    uitgang2->setToolTip(QStringLiteral("Dubbelklik hier om een actieadres te kiezen"));
    // eventFilter catches a double-click here and opens the address picker.
    uitgang2->installEventFilter(this);
    fct2 = makeCombo(GroupBox4, "fct2", QStringLiteral("Selecteer hier de functie"));
    aan = new QCheckBox(QStringLiteral("Aan"), GroupBox4);
    aan->setObjectName(QStringLiteral("aan"));
    g4->addWidget(actieLabel, 0, 0);
    g4->addWidget(zoekactie, 1, 0);
    g4->addWidget(UpDown1, 1, 1);
    g4->addWidget(a11y::buddy(new QLabel(QStringLiteral("Gr"), GroupBox4), gr2), 0, 2);
    g4->addWidget(gr2, 1, 2);
    g4->addWidget(a11y::buddy(new QLabel(QStringLiteral("Ad"), GroupBox4), ad2), 0, 3);
    g4->addWidget(ad2, 1, 3);
    g4->addWidget(a11y::buddy(new QLabel(QStringLiteral("Actieadres"), GroupBox4), uitgang2), 0, 4);
    g4->addWidget(uitgang2, 1, 4);
    g4->addWidget(a11y::buddy(new QLabel(QStringLiteral("Functie"), GroupBox4), fct2), 0, 5);
    g4->addWidget(fct2, 1, 5);
    g4->addWidget(aan, 1, 6);
    digitsWide(zoekactie, 2);
    digitsWide(gr2, 3);
    digitsWide(ad2, 3);
    g4->setColumnStretch(4, 1);   // the target's name takes the width left
    rows->addWidget(GroupBox4, 1, 0, 1, 2);

    GroupBox5 = new QGroupBox(QStringLiteral("Test"), GroupBox2);
    auto* g5 = new QHBoxLayout(GroupBox5);
    SpeedButton1 = makeButton(GroupBox5, QStringLiteral("Toggle"), "SpeedButton1");
    SpeedButton2 = makeButton(GroupBox5, QStringLiteral("Set"), "SpeedButton2");
    SpeedButton3 = makeButton(GroupBox5, QStringLiteral("Reset"), "SpeedButton3");
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        g5->addWidget(b);
    rows->addWidget(GroupBox5, 0, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    bewaren = makeButton(GroupBox2, QStringLiteral("Bewaar actie"), "bewaren");
    bewaren2 = makeButton(GroupBox2, QStringLiteral("Bewaar tekst"), "bewaren2");
    bewaren2->hide();
    wisactie = makeButton(GroupBox2, QStringLiteral("Wis actie"), "wisactie");
    doorsturen = new QCheckBox(QStringLiteral("Doorsturen naar de module"), GroupBox2);
    doorsturen->setObjectName(QStringLiteral("doorsturen"));
    // Checked by default, so saving an action also sends it to the module.
    doorsturen->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{bewaren, bewaren2, wisactie, doorsturen})
        buttons->addWidget(w);
    connect(bewaren, &QPushButton::clicked, this, [this] { ui::guarded([this] { bewarenClick(); }); });
    connect(bewaren2, &QPushButton::clicked, this, [this] { ui::guarded([this] { bewaren2Click(); }); });
    connect(wisactie, &QPushButton::clicked, this, [this] { ui::guarded([this] { wisactieClick(); }); });
    connect(zoekactie, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { zoekactieChange(); }); });
    GroupBox2->hide();
}

void Tklok_dom::buildClockBoxes(QWidget* parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Klokinstellingen"), parent);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(GroupBox1);
    const char* labels[7] = {"ss", "mm", "uu", "wd", "dd", "mm", "jj"};
    const char* names[7] = {"sec1", "min1", "uur1", "dag1", "datum1", "maand1", "jaar1"};
    QLineEdit** edits[7] = {&sec1, &min1, &uur1, &dag1, &datum1, &maand1, &jaar1};
    for (int i = 0; i < 7; ++i) {
        *edits[i] = makeEdit(GroupBox1, names[i], i == 6 ? QStringLiteral("2009") : QStringLiteral("0"));
        // Every edit starts at 0 except the year, which starts at 2009. The year field is sized
        // for four digits, the others for two.
        digitsWide(*edits[i], i == 6 ? 4 : 2);
        g->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(labels[i]), GroupBox1), *edits[i]), 0, i);
        g->addWidget(*edits[i], 1, i);
    }
    Zet_klok = makeButton(GroupBox1, QStringLiteral("Start klok"), "Zet_klok");
    Prog_klok = makeButton(GroupBox1, QStringLiteral("Programmeer"), "Prog_klok");
    vraagsec = makeButton(GroupBox1, QStringLiteral("Screen tijd?"), "vraagsec");
    tijd_en_datum = makeButton(GroupBox1, QStringLiteral("PC tijd?"), "tijd_en_datum");
    // The read-back button stays hidden until setKind shows it for a touch-screen clock.
    vraagsec->hide();
    g->addWidget(Zet_klok, 2, 0, 1, 2);
    g->addWidget(Prog_klok, 2, 2, 1, 2);
    g->addWidget(vraagsec, 2, 4, 1, 2);
    g->addWidget(tijd_en_datum, 3, 0, 1, 3);
    GroupBox1->hide();

    Klokinst = new QGroupBox(QStringLiteral("Klokinstellingen"), parent);
    Klokinst->setObjectName(QStringLiteral("Klokinst"));
    auto* k = new QGridLayout(Klokinst);
    auto label = [this](const char* text, const char* name) {
        auto* l = new QLabel(QString::fromLatin1(text), Klokinst);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    uur3 = label("00", "uur3");
    min3 = label(":00", "min3");
    Sec3 = label(":00", "Sec3");
    dag3 = label("-0-", "dag3");
    datum3 = label("00", "datum3");
    maand3 = label("/00", "maand3");
    int col = 0;
    for (QLabel* l : {uur3, min3, Sec3, dag3, datum3, maand3})
        k->addWidget(l, 0, col++);
    tijdnaarmodule = makeButton(Klokinst, QStringLiteral("PC tijd->module"), "tijdnaarmodule");
    Button1 = makeButton(Klokinst, QStringLiteral("Module tijd -> PC"), "Button1");
    k->addWidget(tijdnaarmodule, 1, 0, 1, 3);
    k->addWidget(Button1, 1, 3, 1, 3);

    auto on = [this](QPushButton* b, auto fn) {
        connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); });
    };
    on(Zet_klok, [this] { Zet_klokClick(); });
    on(Prog_klok, [this] { Prog_klokClick(); });
    on(vraagsec, [this] { vraagsecClick(); });
    on(tijd_en_datum, [this] { tijd_en_datumClick(); });
    on(tijdnaarmodule, [this] { tijdnaarmoduleClick(); });
    // Button1 starts the same read-back as vraagsec.
    on(Button1, [this] { vraagsecClick(); });

    // The end-user box shows the edits' values.
    connect(sec1, &QLineEdit::textChanged, this, [this](const QString& t) { Sec3->setText(QStringLiteral(":") + t); });
    // textChanged also fires when code sets the text, so tijd_en_datumClick updates these end-user
    // labels too, each with its separator.
    connect(min1, &QLineEdit::textChanged, this, [this](const QString& t) { min3->setText(QStringLiteral(":") + t); });
    connect(uur1, &QLineEdit::textChanged, this, [this](const QString& t) { uur3->setText(t); });
    connect(dag1, &QLineEdit::textChanged, this, [this](const QString& t) { dag3->setText(QStringLiteral("-%1-").arg(t)); });
    connect(datum1, &QLineEdit::textChanged, this, [this](const QString& t) { datum3->setText(t); });
    connect(maand1, &QLineEdit::textChanged, this, [this](const QString& t) { maand3->setText(QStringLiteral("/") + t); });
}

bool Tklok_dom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == uitgang2 && event->type() == QEvent::MouseButtonDblClick) {
        // Returning true consumes the double-click, so the edit itself does not handle it.
        ui::guarded([this] { uitgang2DblClick(); });
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease) {
        // The key is not consumed: the grid moves its cell first, then the model follows the
        // current cell before DBGrid1KeyUp runs.
        const QModelIndex i = DBGrid1->currentIndex();
        if (i.isValid())
            gridModel->moveToRow(i.row());
        ui::guarded([this] { DBGrid1KeyUp(); });
    }
    return VtlForm::eventFilter(watched, event);
}

// ---- activation, owner and kind ------------------------------------------------------------

void Tklok_dom::FormActivate()
{
    // Columns and choice lists are rebuilt on every activation.
    QList<TableModel::Column> cols;
    for (const auto& c : kColumns)
        cols.append({QString::fromLatin1(c[0]), QString::fromLatin1(c[1])});
    gridModel->setColumns(cols);
    auto refill = [](QComboBox* list, const QStringList& items) {
        // Signals are blocked and the shown text is put back, so refilling neither fires change
        // handlers nor loses what the edit showed.
        const QSignalBlocker block(list);
        const QString text = list->currentText();
        list->clear();
        list->addItems(items);
        list->setEditText(text);
    };
    weekdagkeuze->clear();
    weekdagkeuze->addItems(touchklok::dayNames());
    refill(weekdkeuze, touchklok::dayNames());
    refill(fct2, touchklok::functionNames());
    auto numbers = [](int lo, int hi) {
        QStringList out;
        for (int i = lo; i <= hi; ++i)
            out << QString::number(i);
        return out;
    };
    // The hour, minute and second lists start at 0, the day and month lists at 1. 0 can still be
    // typed, and the tooltips read it as every day or month.
    refill(uur2, numbers(0, 23));
    refill(min2, numbers(0, 59));
    refill(sec2, numbers(0, 59));
    refill(maand2, numbers(1, 12));
    refill(dag2, numbers(1, 31));

    Shared* m = &shared();
    TTable* out = forms().conf_lamp->Table1;
    // A table that fails to open is only reported. The clock list is then built only if the
    // modules table is open, and stays empty otherwise.
    try {
        if (!out->Active())
            m->tabelopenen(out);
        if (!Table1->Active())
            m->tabelopenen(Table1);
    } catch (const DbfError& e) {
        ui::error(e.message());
    }
    QStringList names;
    if (out->Active()) {
        const int n = out->PhysicalCount();
        for (int r = 1; r <= n; ++r) {
            if (out->isDeletedRecNo(r))
                continue;
            const QString v = at(out, r, "Versie");
            // Deleted records are skipped. Relay clocks count from version row 24 and only with
            // klok set to 1; every touch-screen version counts.
            if ((relayVersion(v, 24) && plain(at(out, r, "klok")) == QLatin1String("1")) || touchVersion(v))
                names << at(out, r, "Naammodule");
        }
    }
    {
        // The chooser's own text survives the refill, and no activation signal fires.
        const QSignalBlocker block(zoekklok);
        const QString t = zoekklok->currentText();
        zoekklok->clear();
        zoekklok->addItems(names);
        zoekklok->setEditText(t);
    }
    // Looks up the kind again for the line Table1 already stands on.
    zoekversieClick();
}

void Tklok_dom::FormClose()
{
    // Pending edits are posted before Table1 is closed and opened again.
    post();
    if (Table1->Active()) {
        Table1->Close();
        Table1->Open();
    }
    // The choice lists are hidden so none is still open when the window next shows.
    fctkeuze->hide();
    weekdagkeuze->hide();
}

void Tklok_dom::post()
{
    // Posts only an edit or insert in progress; otherwise nothing happens.
    if (Table1->Active() && (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert))
        Table1->Post();
}

void Tklok_dom::reloadGrid()
{
    gridModel->reload();
    // The grid's selection follows Table1's record, keeping the current column, or column 0 when
    // there is none.
    if (Table1->Active() && !Table1->IsEmpty()) {
        const int row = gridModel->rowOfRecNo(Table1->RecNo());
        if (row >= 0)
            DBGrid1->setCurrentIndex(gridModel->index(row, std::max(0, DBGrid1->currentIndex().column())));
    }
}

void Tklok_dom::zoekklokClick()
{
    // The action view and the programming box appear only in end-user mode; Label11 hides either
    // way.
    if (Enduserklokinstelling1->isChecked()) {
        GroupBox2->show();
        progbox->show();
    }
    Label11->hide();
}

void Tklok_dom::zoekklokChange()
{
    Shared* m = &shared();
    if (!Table1->Active())
        m->tabelopenen(Table1);
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString naam = zoekklok->currentText().trimmed();
    if (naam.isEmpty())
        return;
    // Lines are matched by DOMONAAM alone: the first non-deleted line whose trimmed name equals
    // the typed text is the owner's start.
    const int f = fieldOf(Table1, "domonaam");
    int rec = 0;
    for (int r = 1; r <= Table1->PhysicalCount() && !rec; ++r)
        if (!Table1->isDeletedRecNo(r) && Table1->valueAtRecNo(r, f).trimmed() == naam)
            rec = r;
    // A name without lines is refused and leaves Table1 where it was.
    if (!rec) {
        refuse(QStringLiteral("Er zijn geen klokacties van \"%1\" in klok.dbf.").arg(naam));
        return;
    }
    // The grid is hidden while the record moves and the kind is looked up, then shown again.
    DBGrid1->setVisible(false);
    Table1->setRecNo(rec);
    zoekversieClick();
    // The owner's lines come into view below its first one.
    GridCursor::showFollowing(DBGrid1, 11);
    DBGrid1->setVisible(true);
    reloadGrid();
    updateActionRange();
    // Action 1 must load. Setting the same text would fire no textChanged, so in that case
    // zoekactieChange is called directly.
    if (zoekactie->text() == QLatin1String("1"))
        zoekactieChange();
    else
        zoekactie->setText(QStringLiteral("1"));
}

void Tklok_dom::zoekversieClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    TTable* out = forms().conf_lamp->Table1;
    if (!out->Active())
        return;
    // The module is found in the conf_lamp table by the current line's address, name and group.
    // With several matches, the last one's version is used.
    const int rec = Table1->RecNo();
    const QString a = plain(at(Table1, rec, "domoadres"));
    const QString g = plain(at(Table1, rec, "domogroep"));
    const QString n = at(Table1, rec, "domonaam");
    // The proout form's grid, when one exists, is hidden during the scan and shown again only if
    // it was visible before.
    QWidget* grid = forms().proout ? forms().proout->DBGrid1 : nullptr;
    const bool shown = grid && !grid->isHidden();
    if (grid)
        grid->hide();
    QString found;
    bool any = false;
    const int count = out->PhysicalCount();
    for (int r = 1; r <= count; ++r)
        if (!out->isDeletedRecNo(r) && plain(at(out, r, "Adres")) == a && at(out, r, "Naammodule") == n &&
            plain(at(out, r, "Groep")) == g) {
            found = at(out, r, "Versie");
            any = true;
        }
    if (grid && shown)
        grid->show();
    // kindOwner_ records which owner the version belongs to. Without a match it is cleared, so
    // kindKnown fails even though versiet keeps its previous kind.
    if (any) {
        kindOwner_ = ownerKey(Table1, rec);
        // Setting the version fires zoekversieChange, which sets the kind.
        zoekversie->setText(found);
    } else {
        kindOwner_.clear();
    }
    updateActionRange();
}

void Tklok_dom::zoekversieChange()
{
    const QString v = zoekversie->text();
    // Version rows 23..34 count as relay and touch versions as touch screen. Any other version
    // leaves the kind and the buttons as they were.
    if (relayVersion(v, 23))
        setKind(QStringLiteral("0"));
    else if (touchVersion(v))
        setKind(QStringLiteral("1"));
    else
        return;
    // The lines after the current one come into the grid's view.
    GridCursor::showFollowing(DBGrid1, 30);
}

void Tklok_dom::setKind(const QString& kind)
{
    // A relay clock shows only the two relay buttons. A touch screen shows the layout B pair, the
    // text pair, read-back and the end-user box. Both kinds hide the layout A pair, which only
    // expertmodeClick shows.
    const bool relay = kind == QLatin1String("0");
    for (QWidget* w : std::initializer_list<QWidget*>{prog_actie, prog_mod})
        w->setVisible(relay);
    for (QWidget* w : std::initializer_list<QWidget*>{progmodtc2, progactietc2, pr_text, pm_text, vraagsec, Klokinst})
        w->setVisible(!relay);
    for (QWidget* w : std::initializer_list<QWidget*>{progmodtc, progactietc})
        w->hide();
    bewaren->show();
    Zet_klok->setEnabled(true);
    Zet_klok->show();
    Prog_klok->setEnabled(true);
    versiet->setText(kind);
}

bool Tklok_dom::kindKnown() const
{
    // The kind counts only for the owner it was looked up for. Moving Table1 to another owner's
    // line makes this false until zoekversieClick runs again.
    return Table1->Active() && !Table1->IsEmpty() && !kindOwner_.isEmpty() &&
           kindOwner_ == ownerKey(Table1, Table1->RecNo()) &&
           (versiet->text() == QLatin1String("0") || versiet->text() == QLatin1String("1"));
}

std::optional<Encoding> Tklok_dom::encoding() const
{
    // LayoutA is never returned here; only the layout A buttons ask for it.
    if (versiet->text() == QLatin1String("0"))
        return Encoding::Relay;
    if (versiet->text() == QLatin1String("1"))
        return Encoding::LayoutB;
    return std::nullopt;
}

QList<int> Tklok_dom::ownerLines() const
{
    QList<int> out;
    if (!Table1->Active() || Table1->IsEmpty())
        return out;
    const QString key = ownerKey(Table1, Table1->RecNo());
    const QList<int> run =
        recordRunAround(*Table1, Table1->RecNo(), [this, &key](int r) { return ownerKey(Table1, r) == key; });
    bool from = false;
    for (int r : run) {
        // Example: a run numbered 0, 1, 2, 3 gives its last three lines.
        from = from || plain(at(Table1, r, "actienr")) == QLatin1String("1");
        if (from)
            out << r;
    }
    return out;
}

int Tklok_dom::findAction(int n) const
{
    if (!Table1->Active() || Table1->IsEmpty())
        return 0;
    const QString key = ownerKey(Table1, Table1->RecNo());
    const QString want = QString::number(n);
    // Unlike ownerLines, this searches the whole run, so a line before action 1 can still be found
    // by its number; the first match wins.
    for (int r : recordRunAround(*Table1, Table1->RecNo(), [this, &key](int r) { return ownerKey(Table1, r) == key; }))
        if (plain(at(Table1, r, "actienr")) == want)
            return r;
    return 0;
}

void Tklok_dom::updateActionRange()
{
    const int n = int(ownerLines().size());
    // The arrows' upper bound is the owner's line count, and at least 1 even for an owner without
    // lines.
    UpDown1->setRange(1, std::max(1, n));
}

bool Tklok_dom::ownerOf(Owner* o, bool quiet) const
{
    if (!Table1->Active() || Table1->IsEmpty()) {
        if (!quiet)
            refuse(QStringLiteral("Kies eerst een klok.") + kNothing);
        return false;
    }
    const int rec = Table1->RecNo();
    // A non-numeric address or group becomes -1 and goes to checkOwner like any other value.
    const auto a = whole(at(Table1, rec, "domoadres"));
    const auto g = whole(at(Table1, rec, "domogroep"));
    o->adres = a.value_or(-1);
    o->groep = g.value_or(-1);
    // checkOwner returns an empty text for an accepted owner. quiet suppresses only the message,
    // not the false result.
    if (const QString why = touchklok::checkOwner(*o); !why.isEmpty()) {
        if (!quiet)
            refuse(why + kNothing);
        return false;
    }
    return true;
}

std::optional<Action> Tklok_dom::actionAt(int recno, QString* error) const
{
    Action a;
    struct F {
        const char* name;
        int* v;
    };
    const F fields[] = {{"actienr", &a.actienr},       {"sec", &a.sec},         {"min", &a.min},
                        {"uur", &a.uur},               {"dag", &a.dag},         {"maand", &a.maand},
                        {"actieadres", &a.actieadres}, {"actiegroep", &a.actiegroep},
                        {"actiefct", &a.actiefct},     {"actieaan_af", &a.actieaan_af}};
    for (const F& f : fields) {
        const QString text = at(Table1, recno, f.name);
        // An empty field counts as 0; any other non-number stops with a message naming the action,
        // the field and the text.
        const auto v = text.isEmpty() ? std::optional<int>(0) : whole(text);
        if (!v) {
            *error = QStringLiteral("Klokactie %1: %2 (\"%3\") is geen geheel getal.")
                         .arg(at(Table1, recno, "actienr"), QString::fromLatin1(f.name), text);
            return std::nullopt;
        }
        *f.v = *v;
    }
    a.weekdag = at(Table1, recno, "weekdag");
    if (a.weekdag.isEmpty())
        a.weekdag = QStringLiteral("0");
    return a;
}

// ---- action view -------------------------------------------------------------------------------

std::optional<int> Tklok_dom::actionNumber(QString* error) const
{
    const auto n = whole(zoekactie->text());
    if (!n) {
        *error = QStringLiteral("Actie: \"%1\" is geen geheel getal.").arg(zoekactie->text());
        return std::nullopt;
    }
    return n;
}

void Tklok_dom::zoekactieChange()
{
    // An empty action number is ignored, so clearing the field while typing raises no message.
    if (!Table1->Active() || Table1->IsEmpty() || zoekactie->text().trimmed().isEmpty())
        return;
    QString why;
    const auto n = actionNumber(&why);
    if (!n) {
        refuse(why);
        return;
    }
    const int rec = findAction(*n);
    if (!rec) {
        // The message gives the owner's valid range, from 1 to the number of its lines.
        refuse(QStringLiteral("Actie %1 bestaat niet bij de klok van %2 (acties 1 tot %3).")
                   .arg(*n)
                   .arg(at(Table1, Table1->RecNo(), "domonaam"))
                   .arg(ownerLines().size()));
        return;
    }
    // Table1 moves to the action's line before loading, so programming and the grid then work on
    // that line.
    Table1->setRecNo(rec);
    loadAction(rec);
    reloadGrid();
}

void Tklok_dom::loadAction(int rec)
{
    // An address picked for the action view belongs to this action of this owner.
    setProperty("pickerShows", ownerKey(Table1, rec) + QLatin1Char('|') + plain(at(Table1, rec, "actienr")));
    ad2->setText(plain(at(Table1, rec, "actieadres")));
    gr2->setText(plain(at(Table1, rec, "actiegroep")));
    uitgang2->setText(at(Table1, rec, "actienaam"));
    uur2->setEditText(plain(at(Table1, rec, "uur")));
    min2->setEditText(plain(at(Table1, rec, "min")));
    sec2->setEditText(plain(at(Table1, rec, "sec")));
    dag2->setEditText(plain(at(Table1, rec, "dag")));
    maand2->setEditText(plain(at(Table1, rec, "maand")));
    fct2->setEditText(at(Table1, rec, "actfctnaam"));
    aan->setChecked(plain(at(Table1, rec, "actieaan_af")) == QLatin1String("1"));
    // An unknown weekday code leaves the combo showing the previous action's weekday.
    if (const QString day = touchklok::dayNameOf(at(Table1, rec, "weekdag")); !day.isEmpty())
        weekdkeuze->setEditText(day);
}

void Tklok_dom::bewarenClick()
{
    if (!Table1->Active() || Table1->IsEmpty()) {
        refuse(QStringLiteral("Kies eerst een klok.") + kNothing);
        return;
    }
    QString why;
    const auto n = actionNumber(&why);
    if (!n) {
        refuse(why + kNothing);
        return;
    }
    const int rec = findAction(*n);
    if (!rec) {
        refuse(QStringLiteral("Actie %1 bestaat niet bij de klok van %2.").arg(*n).arg(at(Table1, Table1->RecNo(), "domonaam")) +
               kNothing);
        return;
    }
    // The stored line is the starting point: fields the view has no edit for, such as the action
    // number, keep their table values.
    auto line = actionAt(rec, &why);
    if (!line) {
        refuse(why + kNothing);
        return;
    }
    Action a = *line;
    struct E {
        QString text;
        const char* name;
        int* v;
    };
    const E edits[] = {{ad2->text(), "Ad", &a.actieadres},     {gr2->text(), "Gr", &a.actiegroep},
                       {uur2->currentText(), "Uur", &a.uur},   {min2->currentText(), "Min", &a.min},
                       {sec2->currentText(), "Sec", &a.sec},   {dag2->currentText(), "Dag", &a.dag},
                       {maand2->currentText(), "Maand", &a.maand}};
    for (const E& e : edits) {
        const auto v = whole(e.text);
        if (!v) {
            refuse(QStringLiteral("Actie %1: %2 (\"%3\") is geen geheel getal.").arg(*n).arg(QString::fromLatin1(e.name), e.text) +
                   kNothing);
            return;
        }
        *e.v = *v;
    }
    a.actieaan_af = aan->isChecked() ? 1 : 0;
    // The function changes only when the combo's text is one of the listed names; its number is
    // the 1-based list index.
    const qsizetype fi = touchklok::functionNames().indexOf(fct2->currentText());
    if (fi >= 0)
        a.actiefct = int(fi) + 1;
    // The weekday likewise changes only for a recognised name.
    if (const auto code = touchklok::dayCodeOf(weekdkeuze->currentText()))
        a.weekdag = *code;

    // The line is checked as the module would receive it.
    const bool send = doorsturen->isChecked();
    // Sending needs the kind of this very owner; saving without sending does not.
    if (send && !kindKnown()) {
        refuse(QStringLiteral("Van de klok van %1 staat geen module in outputs.dbf: het soort klok is niet bekend.")
                   .arg(at(Table1, rec, "domonaam")) +
               kNothing);
        return;
    }
    // encoding() is empty only when versiet holds no kind, and the check then uses layout B.
    const Encoding e = encoding().value_or(Encoding::LayoutB);
    if (const QString bad = touchklok::check(a, e); !bad.isEmpty()) {
        refuse(bad + kNothing);
        return;
    }
    QByteArray bytes;
    bool textLater = false;
    if (send) {
        Owner o;
        if (!ownerOf(&o))
            return;
        bytes = touchklok::actionWords(o, a, e);
        // In layout B the action's text goes along for actions up to kTextActions. Beyond that the
        // text is left out, and a note says so after sending.
        if (e == Encoding::LayoutB) {
            if (a.actienr <= touchklok::kTextActions) {
                try {
                    const chars::CharTable tc(forms().asci->ascii, QStringLiteral("tc"));
                    QList<int> codes;
                    if (!touchklok::textCodes(tc, uitgang2->text(), &codes, &why)) {
                        refuse(QStringLiteral("Actie %1: %2").arg(*n).arg(why) + kNothing);
                        return;
                    }
                    bytes += touchklok::textWords(o, a.actienr, codes);
                } catch (const DbfError& err) {
                    refuse(err.message() + kNothing);
                    return;
                }
            } else {
                textLater = true;
            }
        }
    }

    // The table is written only after every check and the encoding have passed. A send that fails
    // afterwards still leaves the saved line.
    Table1->setRecNo(rec);
    Table1->Edit();
    auto put = [this](const char* f, const QString& v) { Table1->FieldByName(QString::fromLatin1(f)).setAsString(v); };
    put("actieadres", QString::number(a.actieadres));
    put("actiegroep", QString::number(a.actiegroep));
    put("actienaam", uitgang2->text());
    put("uur", QString::number(a.uur));
    put("min", QString::number(a.min));
    put("sec", QString::number(a.sec));
    put("dag", QString::number(a.dag));
    put("maand", QString::number(a.maand));
    put("actfctnaam", fct2->currentText());
    put("actieaan_af", QString::number(a.actieaan_af));
    put("actiefct", QString::number(a.actiefct));
    put("weekdag", a.weekdag);
    Table1->Post();

    if (!send)
        return;
    // The note about the missing text appears only when the send succeeded.
    if (sendBytes(bytes, true) && textLater)
        ui::showMessage(QStringLiteral("De actie %1 werd verzonden. Teksten bestaan enkel voor de acties 1 tot %2; "
                                       "de tekst van deze actie werd niet verzonden.")
                            .arg(a.actienr)
                            .arg(touchklok::kTextActions));
}

void Tklok_dom::wisactieClick()
{
    // Clears only the view; the table line changes when bewarenClick saves.
    gr2->setText(QStringLiteral("0"));
    ad2->setText(QStringLiteral("0"));
    uitgang2->clear();
    fct2->setEditText(QString());
    weekdkeuze->setEditText(QStringLiteral("Alle dagen"));
    for (QComboBox* c : {uur2, min2, sec2, dag2, maand2})
        c->setEditText(QStringLiteral("0"));
    aan->setChecked(false);
}

void Tklok_dom::uitgang2DblClick()
{
    // Asks the address picker for a target, with a different request number from the grid's (145).
    forms().kiesuitgang->request(144, QStringLiteral("REL"));
}

// ---- database view -----------------------------------------------------------------------------

void Tklok_dom::DBGrid1DblClick()
{
    fctkeuze->clear();
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QModelIndex i = DBGrid1->currentIndex();
    // The column's field name comes from kColumns; a column past 14, or no current cell, matches
    // nothing.
    const QString field = i.isValid() && i.column() < 15 ? QString::fromLatin1(kColumns[i.column()][0]) : QString();
    if (field == QLatin1String("ACTIENAAM")) {
        forms().kiesuitgang->request(145, QStringLiteral("REL"));
    } else if (field == QLatin1String("ACTIEAAN_AF")) {
        // On/off cycles 0 → 1 → 2 → 0 for a relay clock and 0 → 1 → 0 otherwise. A 2 on a
        // non-relay clock, or any other value, stays as it is.
        const QString v = plain(at(Table1, Table1->RecNo(), "actieaan_af"));
        const bool relay = versiet->text() == QLatin1String("0");
        QString next = v;
        if (v == QLatin1String("0"))
            next = QStringLiteral("1");
        else if (v == QLatin1String("1"))
            next = relay ? QStringLiteral("2") : QStringLiteral("0");
        else if (v == QLatin1String("2") && relay)
            next = QStringLiteral("0");
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("actieaan_af")).setAsString(next);
        Table1->Post();
    } else if (field == QLatin1String("ACTFCTNAAM")) {
        fctkeuze->addItems(touchklok::functionNames());
        fctkeuze->show();
    } else if (field == QLatin1String("WEEKDAG") && versiet->text() == QLatin1String("1")) {
        weekdagkeuze->show();
    }
}

void Tklok_dom::fctkeuzeClick()
{
    // The list hides first, even when no row is chosen.
    fctkeuze->hide();
    const int row = fctkeuze->currentRow();
    if (row < 0 || !Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("actfctnaam")).setAsString(fctkeuze->item(row)->text());
    // The function number is the row plus one, the same numbering bewarenClick uses for
    // functionNames.
    Table1->FieldByName(QStringLiteral("actiefct")).setAsInteger(row + 1);
    Table1->Post();
}

void Tklok_dom::weekdagkeuzeClick()
{
    const int row = weekdagkeuze->currentRow();
    // Rows past the day codes are ignored, and the list then stays open.
    if (row < 0 || row >= touchklok::dayCodes().size() || !Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("weekdag")).setAsString(touchklok::dayCodes().at(row));
    Table1->Post();
    weekdagkeuze->hide();
}

void Tklok_dom::veeglnunsafeClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Clearing is left to wissen::veeglnunsafeClickKlok, which is handed the whole table.
    wissen::veeglnunsafeClickKlok(*Table1);
}

void Tklok_dom::wislijnClick()
{
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) == ui::Yes)
        veeglnunsafeClick();
}

void Tklok_dom::testTarget(int function)
{
    const auto a = whole(ad2->text());
    const auto g = whole(gr2->text());
    // The target comes from the view's group and address edits, which must form a bus address:
    // group 0..15, address 0..255.
    if (!a || !g || *a < 0 || *a > 255 || *g < 0 || *g > 15) {
        refuse(QStringLiteral("Het actieadres (groep \"%1\", adres \"%2\") is geen geldig busadres: groep 0 tot 15, adres 0 "
                              "tot 255.\nEr werd niets verzonden.")
                   .arg(gr2->text(), ad2->text()));
        return;
    }
    // A single telegram, so the sender counts progress per telegram.
    sendBytes(bus::BusTelegram::make(*a, function, *g).bytes(), true, 1);
}

void Tklok_dom::SpeedButton1Click() { testTarget(bus::Toggle); }
void Tklok_dom::SpeedButton2Click() { testTarget(bus::Set); }
void Tklok_dom::SpeedButton3Click() { testTarget(bus::Reset); }

void Tklok_dom::Actieweergave1Click()
{
    if (Table1->Active() && !Table1->IsEmpty()) {
        // The range is updated first so that setPosition can reach the line's number.
        updateActionRange();
        // The line's action number goes into the arrows, which hold the owner's range.
        const QString n = plain(at(Table1, Table1->RecNo(), "actienr"));
        const QString shown = zoekactie->text();
        if (const auto nr = whole(n))
            UpDown1->setPosition(*nr);
        else
            zoekactie->setText(n);
        // When the text did not change, no textChanged fires, so the view is loaded directly.
        if (zoekactie->text() == shown)
            zoekactieChange();
    }
    // One view at a time: both shown for a moment would widen the window for good.
    GroupBox6->hide();
    GroupBox2->show();
    Enduserklokinstelling1Click();
    Actieweergave1->setChecked(true);
    Databaseweergave1->setChecked(false);
}

void Tklok_dom::Databaseweergave1Click()
{
    GroupBox2->hide();
    GroupBox6->show();
    // The database view always switches to the classic clock settings, and the action view to the
    // end-user ones.
    klassiekeklokinstelling1Click();
    Databaseweergave1->setChecked(true);
    Actieweergave1->setChecked(false);
}

// ---- programming -------------------------------------------------------------------------------

bool Tklok_dom::sendBytes(const QByteArray& bytes, bool clearMonitor, int perUnit)
{
    touch::SendOptions o;
    // perUnit 3 counts progress in words and anything else in telegrams; clearMonitor asks the
    // sender to clear its monitor first.
    o.telegramsPerUnit = perUnit;
    o.unitName = perUnit == 3 ? QStringLiteral("woorden") : QStringLiteral("telegrammen");
    o.clearMonitorFirst = clearMonitor;
    return touch::sendRun(bytes, o);
}

bool Tklok_dom::programLine(Encoding e)
{
    // Posting first makes actionAt read values still being edited in the grid.
    post();
    Owner o;
    if (!ownerOf(&o))
        return false;
    QString why;
    const auto a = actionAt(Table1->RecNo(), &why);
    if (!a) {
        refuse(why + QStringLiteral("\nEr werd niets verzonden."));
        return false;
    }
    if (const QString bad = touchklok::check(*a, e); !bad.isEmpty()) {
        refuse(bad + QStringLiteral("\nEr werd niets verzonden."));
        return false;
    }
    return sendBytes(touchklok::actionWords(o, *a, e), true);
}

bool Tklok_dom::programModule(Encoding e)
{
    post();
    Owner o;
    if (!ownerOf(&o))
        return false;
    // A relay module takes kRelayActions actions and a touch screen 84. The owner's first lines
    // must be numbered 1 to that count in order; lines numbered 1, 2, 4 fail at the third.
    const int count = e == Encoding::Relay ? touchklok::kRelayActions : 84;
    const QList<int> lines = ownerLines();
    bool complete = lines.size() >= count;
    for (int i = 0; complete && i < count; ++i)
        complete = plain(at(Table1, lines[i], "actienr")) == QString::number(i + 1);
    if (!complete) {
        refuse(QStringLiteral("De klok van %1 heeft geen %2 acties op volgorde in klok.dbf (vanaf actie 1).\nEr werd niets "
                              "verzonden.")
                   .arg(at(Table1, Table1->RecNo(), "domonaam"))
                   .arg(count));
        return false;
    }
    QByteArray bytes;
    bytes.reserve(count * 18);
    // Every action is checked and encoded before the single send, so one bad line means nothing is
    // sent.
    for (int i = 0; i < count; ++i) {
        QString why;
        const auto a = actionAt(lines[i], &why);
        if (!a) {
            refuse(why + QStringLiteral("\nEr werd niets verzonden."));
            return false;
        }
        if (const QString bad = touchklok::check(*a, e); !bad.isEmpty()) {
            refuse(bad + QStringLiteral("\nEr werd niets verzonden."));
            return false;
        }
        bytes += touchklok::actionWords(o, *a, e);
    }
    // Table1 returns to the owner's first line before sending.
    Table1->setRecNo(lines.first());
    return sendBytes(bytes, true);
}

bool Tklok_dom::buildText(const Owner& o, int recno, const chars::CharTable& tc, QByteArray* out)
{
    // A non-numeric action number becomes 0 here and is left to checkTextAction.
    const int n = plain(at(Table1, recno, "actienr")).toInt();
    if (const QString why = touchklok::checkTextAction(n); !why.isEmpty()) {
        refuse(why + QStringLiteral("\nEr werd niets verzonden."));
        return false;
    }
    const QString name = at(Table1, recno, "actienaam");
    // The padded name goes into the hidden rekennaam edit; the codes come from the unpadded name.
    rekennaam->setText(name + QString(16, QLatin1Char(' ')));
    QList<int> codes;
    QString why;
    if (!touchklok::textCodes(tc, name, &codes, &why)) {
        refuse(QStringLiteral("Actie %1: %2\nEr werd niets verzonden.").arg(n).arg(why));
        return false;
    }
    *out += touchklok::textWords(o, n, codes);
    return true;
}

void Tklok_dom::prog_actieClick() { programLine(Encoding::Relay); }
void Tklok_dom::prog_modClick() { programModule(Encoding::Relay); }
void Tklok_dom::progactietc2Click() { programLine(Encoding::LayoutB); }
void Tklok_dom::progmodtc2Click() { programModule(Encoding::LayoutB); }
void Tklok_dom::progactietcClick() { programLine(Encoding::LayoutA); }
void Tklok_dom::progmodtcClick() { programModule(Encoding::LayoutA); }

void Tklok_dom::pr_textClick()
{
    post();
    Owner o;
    if (!ownerOf(&o))
        return;
    try {
        const chars::CharTable tc(forms().asci->ascii, QStringLiteral("tc"));
        QByteArray bytes;
        // Sends the current line's text alone, without clearing the monitor.
        if (buildText(o, Table1->RecNo(), tc, &bytes))
            sendBytes(bytes, false);
    } catch (const DbfError& e) {
        refuse(e.message() + QStringLiteral("\nEr werd niets verzonden."));
    }
}

void Tklok_dom::pm_textClick()
{
    // Asks first; any answer but Yes ends without posting.
    if (ui::warning(QStringLiteral("Program ??"), ui::Yes | ui::No) != ui::Yes)
        return;
    post();
    Owner o;
    if (!ownerOf(&o))
        return;
    const QList<int> lines = ownerLines();
    // All 84 text lines must be present and numbered 1 to 84 in order before any text is built.
    bool complete = lines.size() >= 84;
    for (int i = 0; complete && i < 84; ++i)
        complete = plain(at(Table1, lines[i], "actienr")) == QString::number(i + 1);
    if (!complete) {
        refuse(QStringLiteral("De klok van %1 heeft geen 84 acties op volgorde in klok.dbf (vanaf actie 1).\nEr werd niets "
                              "verzonden.")
                   .arg(at(Table1, Table1->RecNo(), "domonaam")));
        return;
    }
    try {
        // ascii.dbf is read once for the whole run.
        const chars::CharTable tc(forms().asci->ascii, QStringLiteral("tc"));
        QByteArray bytes;
        bytes.reserve(84 * 48);
        // One failing line returns before anything is sent; buildText has already shown why.
        for (int i = 0; i < 84; ++i)
            if (!buildText(o, lines[i], tc, &bytes))
                return;
        Table1->setRecNo(lines.first());
        sendBytes(bytes, true);
    } catch (const DbfError& e) {
        refuse(e.message() + QStringLiteral("\nEr werd niets verzonden."));
    }
}

int Tklok_dom::fctcontrolClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return 0;
    // The function byte of the current line, or 0 with no open table or no line.
    return touchklok::functionByte(plain(at(Table1, Table1->RecNo(), "actiefct")).toInt());
}

// ---- module, requests --------------------------------------------------------------------------

void Tklok_dom::versieClick()
{
    Owner o;
    // One module command, sent only when the owner's address and group pass checkOwner.
    if (ownerOf(&o))
        sendBytes(bus::ModuleCommand(bus::VersionRequest, o.adres, o.groep), true, 1);
}

void Tklok_dom::koudeResetClick()
{
    Owner o;
    if (ownerOf(&o))
        sendBytes(bus::ModuleCommand(bus::ColdReset, o.adres, o.groep), true, 1);
}

void Tklok_dom::wijzigenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const int rec = Table1->RecNo();
    Treprog_output* r = forms().reprog_output;
    // The owner's name, group and address and the shown version are handed over as the old values
    // before the modal form opens.
    r->oudadres = plain(at(Table1, rec, "domoadres"));
    r->oudgroep = plain(at(Table1, rec, "domogroep"));
    r->oudenaam = at(Table1, rec, "domonaam");
    r->oudeversie = zoekversie->text();
    r->terugsoort = QStringLiteral("kdom");
    r->ShowModal();
}

void Tklok_dom::aanmakenClick()
{
    forms().uitgang_soort->Show();
}

void Tklok_dom::Nieuwhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // Opens the same form as aanmakenClick and runs its free helper-address step right after
    // showing it.
    forms().uitgang_soort->vrijhulpadresClick();
}

void Tklok_dom::wissenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const int rec = Table1->RecNo();
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = at(Table1, rec, "domonaam");
    v->wisadres = plain(at(Table1, rec, "domoadres"));
    v->wisgroep = plain(at(Table1, rec, "domogroep"));
    v->wisversie = zoekversie->text();
    // This window hides before the delete form shows.
    hide();
    v->Show();
}

void Tklok_dom::Zoekadres2Click()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const int rec = Table1->RecNo();
    Tzoekadres* z = forms().zoekadres;
    // The search list is cleared and filled with the current action's target before the search
    // runs.
    z->wislijstClick();
    z->zadres->setText(plain(at(Table1, rec, "actieadres")));
    z->zgroep->setText(plain(at(Table1, rec, "actiegroep")));
    z->znaam->setText(at(Table1, rec, "actienaam"));
    z->Show();
    z->zoekClick();
}

void Tklok_dom::Help2Click()
{
    // Kind "0" opens the relay clock chapter. Any other kind, including none, opens the
    // touch-screen chapter.
    const QString page = versiet->text() == QLatin1String("0") ? QStringLiteral("\\Hoofdstuk12\\12.1_De kloktrivomaxel.htm")
                                                               : QStringLiteral("\\Hoofdstuk12\\12.3_De touchscreenklok.htm");
    shell::open(shared().handleidingmap + page);
}

void Tklok_dom::expertmodeClick()
{
    // Shows every programming, test and clock control whatever the kind, including the layout A
    // pair; the next setKind hides the kind-specific ones again.
    expert_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{prog_actie, prog_mod, zoekklok, wislijn, Prog_klok, Zet_klok,
                                                      tijd_en_datum, progactietc, progmodtc, zoekversie, Versie,
                                                      koudereset, vptoggle, vpset, vpreset, pr_text, progactietc2,
                                                      progmodtc2, pm_text})
        w->show();
}

// ---- module clock ------------------------------------------------------------------------------

void Tklok_dom::tijd_en_datumClick()
{
    // Each setText also updates the end-user labels through their textChanged connections.
    const QDateTime now = clock::now();
    const QDate d = now.date();
    const QTime t = now.time();
    sec1->setText(QString::number(t.second()));
    min1->setText(QString::number(t.minute()));
    uur1->setText(QString::number(t.hour()));
    datum1->setText(QString::number(d.day()));
    maand1->setText(QString::number(d.month()));
    jaar1->setText(QString::number(d.year()));
    dag1->setText(QString::number(d.dayOfWeek()));   // Monday 1 .. Sunday 7
}

void Tklok_dom::Prog_klokClick()
{
    const QString kind = versiet->text();
    // Only a kind that is known for the current owner may be programmed.
    if (kind != QLatin1String("0") && kind != QLatin1String("1")) {
        refuse(QStringLiteral("Kies eerst een klok.\nEr werd niets verzonden."));
        return;
    }
    if (!kindKnown()) {
        refuse(QStringLiteral("Van de klok van deze lijn staat geen module in outputs.dbf: het soort klok is niet "
                              "bekend.\nEr werd niets verzonden."));
        return;
    }
    touchklok::ClockSetting c;
    struct E {
        QLineEdit* e;
        int* v;
        const char* name;
    };
    // All seven edits must be whole numbers; their ranges are left to touchklok::check.
    const E edits[] = {{sec1, &c.sec, "ss"},     {min1, &c.min, "mm"},     {uur1, &c.uur, "uu"}, {dag1, &c.dag, "wd"},
                       {datum1, &c.datum, "dd"}, {maand1, &c.maand, "mm"}, {jaar1, &c.jaar, "jj"}};
    for (const E& x : edits) {
        const auto v = whole(x.e->text());
        if (!v) {
            refuse(QStringLiteral("Klokinstellingen: %1 (\"%2\") is geen geheel getal.\nEr werd niets verzonden.")
                       .arg(QString::fromLatin1(x.name), x.e->text()));
            return;
        }
        *x.v = *v;
    }
    if (const QString why = touchklok::check(c); !why.isEmpty()) {
        refuse(why + QStringLiteral("\nEr werd niets verzonden."));
        return;
    }
    Owner o;
    if (!ownerOf(&o))
        return;
    // The relay flag follows the kind: "0" sends the relay form of the setting.
    sendBytes(touchklok::clockSettingWords(o, c, kind == QLatin1String("0")), true);
}

void Tklok_dom::Zet_klokClick()
{
    Owner o;
    if (ownerOf(&o))
        sendBytes(touchklok::setClock(o), true, 1);
}

void Tklok_dom::tijdnaarmoduleClick()
{
    // Fills the edits from the PC clock, then programs them with all of Prog_klokClick's checks.
    tijd_en_datumClick();
    Prog_klokClick();
}

void Tklok_dom::klassiekeklokinstelling1Click()
{
    // The classic box shows the edits and hides the end-user box; Enduserklokinstelling1Click does
    // the reverse.
    klassiekeklokinstelling1->setChecked(true);
    Enduserklokinstelling1->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{tijd_en_datum, datum1, maand1, jaar1, dag1, uur1, min1, sec1, GroupBox1})
        w->show();
    Klokinst->hide();
}

void Tklok_dom::Enduserklokinstelling1Click()
{
    Enduserklokinstelling1->setChecked(true);
    klassiekeklokinstelling1->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{tijd_en_datum, datum1, maand1, jaar1, dag1, uur1, min1, sec1, GroupBox1})
        w->hide();
    Klokinst->show();
}

// ---- read-back -----------------------------------------------------------------------------------

void Tklok_dom::vraagsecClick()
{
    Shared* m = &shared();
    // Mode 8 belongs to the installation status list, and a read-back would overwrite the shared
    // checkmodus it uses.
    if (m->checkfuncties->isChecked() && m->checkmodus == 8) {
        refuse(QStringLiteral("De installatiestatuslijst loopt: de klok kan nu niet uitgelezen worden."));
        return;
    }
    if (readBack_.running) {
        refuse(QStringLiteral("De klok wordt al uitgelezen."));
        return;
    }
    Owner o;
    if (!ownerOf(&o))
        return;
    // The owner stays fixed for the whole read-back, so moving to another line meanwhile does not
    // change where questions go.
    readBack_.owner = o;
    readBack_.running = true;
    ask(1);
}

void Tklok_dom::ask(int k)
{
    // Steps 2 to 6 can also start a read-back on their own, with the same checks; step 1 comes
    // from vraagsecClick.
    Shared* m = &shared();
    if (!readBack_.running) {
        // A question asked on its own continues a read-back of the current line's owner.
        if (m->checkfuncties->isChecked() && m->checkmodus == 8) {
            refuse(QStringLiteral("De installatiestatuslijst loopt: de klok kan nu niet uitgelezen worden."));
            return;
        }
        Owner o;
        if (!ownerOf(&o))
            return;
        readBack_.owner = o;
        readBack_.running = true;
    }
    // checkmodus tells the shared check which answer is awaited; leesklokVerwacht compares it with
    // step.
    readBack_.step = k;
    m->checkmodus = k;
    m->StartcheckClick();
    // Each question gets its own deadline, 3000 ms from now, and start() restarts the timer with
    // it.
    readBack_.deadline = clock::now().addMSecs(kAnswerMs);
    readBackTimer_->start();
    // A failed send ends the read-back without a message of its own.
    if (!sendBytes(touchklok::clockReadBack(readBack_.owner, k), false, 1))
        stopReadBack(QString());
}

// The later steps: minute 2, hour 3, weekday 4, date 5, month 6.
void Tklok_dom::vraagminClick() { ask(2); }
void Tklok_dom::vraaguurClick() { ask(3); }
void Tklok_dom::vraagdagClick() { ask(4); }
void Tklok_dom::vraagdatumClick() { ask(5); }
void Tklok_dom::vraagmaandClick() { ask(6); }

bool Tklok_dom::leesklokVerwacht(int groep) const
{
    const Shared* m = &shared();
    // An answer counts only while a read-back runs, the check is on, checkmodus still equals this
    // step and the answer's group equals the owner's group.
    return readBack_.running && m->checkfuncties->isChecked() && m->checkmodus == readBack_.step &&
           groep == readBack_.owner.groep;
}

void Tklok_dom::leesklokKlaar()
{
    // A normal end: checkmodus goes back to 0 only when it holds a read-back step, and the check
    // stays switched on.
    readBack_.running = false;
    readBackTimer_->stop();
    Shared* m = &shared();
    if (m->checkmodus >= 1 && m->checkmodus <= 6)
        m->checkmodus = 0;
}

void Tklok_dom::stopReadBack(const QString& message)
{
    readBack_.running = false;
    readBackTimer_->stop();
    Shared* m = &shared();
    // Unlike leesklokKlaar, a stop also switches the check off, but only while checkmodus holds a
    // read-back step, so another mode keeps running.
    if (m->checkmodus >= 1 && m->checkmodus <= 6) {
        m->checkfuncties->setChecked(false);
        m->checkmodus = 0;
    }
    if (!message.isEmpty())
        ui::warning(message, ui::Ok);
}

void Tklok_dom::leesklokTijdControle()
{
    // Runs on each timer tick; once the deadline has passed, the read-back stops with a message.
    if (readBack_.running && clock::now() >= readBack_.deadline)
        stopReadBack(QStringLiteral("De klok van de module antwoordt niet."));
}

} // namespace vtl
