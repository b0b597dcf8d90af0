/*
 * Runs the clock-display settings window: a grid over klokdisp.dbf, where each record is one
 * register of a display identified by its name, group and address, plus keys that turn the current
 * record or the clock fields into bus telegrams. Edits made in the grid stay pending in Table1
 * until post() stores them, which happens before a register is programmed and on closing. target()
 * takes the display's address and group from the record. The display's version comes from the
 * conf_lamp table by matching address and group, and that version decides whether the clock's Set
 * key is shown. Programming keys stay hidden until F12 shows them, and several actions hand the
 * current record's fields to other forms reached through forms().
 */
#include "displays/klok_disp.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "displays/store_util.h"
#include "logic/programming_run.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using namespace displaystore;

namespace {

// A field is at least as wide as `digits` digits and the line edit's own frame and margins (and
// never narrower than Qt's own minimum for it).
void fitDigits(QLineEdit* e, int digits)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    const QMargins m = e->textMargins();
    // The line edit keeps 2 px either side of its text and a pixel for the cursor.
    const int text = e->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 2 * 2 + 1 + m.left() + m.right();
    // The style wraps the text width in its frame and padding; for example, two digits of 7 px
    // give 14 + 5 px plus both text margins before the frame is added.
    const QSize need = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, e->sizeHint().height()), e);
    // Taking the larger of the two keeps the field from dropping below Qt's own minimum even when
    // the style reports a smaller frame.
    e->setMinimumWidth(std::max(need.width(), e->minimumSizeHint().width()));
}

// The grid: the owner columns are read-only.
class KlokModel : public TableModel {
public:
    using TableModel::TableModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TableModel::flags(index);
        // Columns 11 to 14 are DOMONAAM, DOMOGROEP, DOMOADRES and ACTIENR in kColumns, so the
        // register number is locked along with the owner; reordering kColumns would shift this
        // limit.
        if (index.column() >= 11)
            f &= ~Qt::ItemIsEditable;
        return f;
    }
};

// Each pair is a field name and its grid header, in grid column order; DBGrid1DblClick maps a
// clicked column back to its field through this table, and KlokModel locks every column from 11
// on.
const char* const kColumns[15][2] = {{"SEC", "sec"},         {"MIN", "min"},          {"UUR", "hr"},
                                     {"WEEKDAG", "wd"},      {"DAG", "dd"},           {"MAAND", "mm"},
                                     {"ACTIENAAM", "ACTIENAAM"}, {"ACTIEGROEP", "Gr"}, {"ACTIEADRES", "Ad"},
                                     {"ACTFCTNAAM", "Functie"}, {"ACTIEAAN_AF", "I/O"}, {"DOMONAAM", "Trivomaxel"},
                                     {"DOMOGROEP", "Gr"},    {"DOMOADRES", "Ad"},     {"ACTIENR", "Act"}};

// Key of the display a record belongs to, for example name, group 3 and address 40 give
// "name|3|40"; prog_modClick keeps only neighbouring records with the same key.
QString ownerOf(TTable* t, int r)
{
    return at(t, r, "domonaam") + QLatin1Char('|') + at(t, r, "domogroep") + QLatin1Char('|') + at(t, r, "domoadres");
}

} // namespace

Tklok_disp::Tklok_disp(QWidget* parent) : VtlForm(QStringLiteral("Klokdisplay instellingen"), parent)
{
    // The table must exist before build(), because the grid's model is created over it there.
    Table1 = new TTable(QStringLiteral("klokdisp.dbf"), this);
    build();
}

void Tklok_disp::build()
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    // Every menu action runs its handler through ui::guarded, and it gets a shortcut only when a
    // non-empty one is passed.
    auto act = [this](QMenu* m, const QString& text, auto fn, const QKeySequence& key = {}) {
        QAction* a = m->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [fn] { ui::guarded(fn); });
        return a;
    };
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Opslaan1 = act(bestand, QStringLiteral("Opslaan"), [this] { Opslaan1Click(); }, QKeySequence(QStringLiteral("Ctrl+S")));
    Afsluiten1 = act(bestand, QStringLiteral("Afsluiten"), [this] { Afsluiten1Click(); });
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Wijzigprint1 = act(opties, QStringLiteral("Wijzig print"), [this] { wijzigenClick(); }, QKeySequence(QStringLiteral("Ctrl+F1")));
    aanmaken = act(opties, QStringLiteral("Aanmaken nieuw adres"), [this] { aanmakenClick(); }, QKeySequence(QStringLiteral("Ctrl+A")));
    Wissenadres1 = act(opties, QStringLiteral("Verwijder een module/adres"), [this] { wissenClick(); },
                       QKeySequence(QStringLiteral("Ctrl+F2")));
    Wisrecord = act(opties, QStringLiteral("Verwijder record"), [this] { WisrecordClick(); });
    // Deleting a single record is offered only after Programmeeropties1Click makes this entry
    // visible.
    Wisrecord->setVisible(false);
    Zoekadres1 = act(opties, QStringLiteral("Zoek adres"), [this] { Zoekadres1Click(); });
    Programmeeropties1 = act(opties, QStringLiteral("Programmeeropties"), [this] { Programmeeropties1Click(); },
                             QKeySequence(Qt::Key_F12));
    ui::keyOnly(this, Programmeeropties1);
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = act(help, QStringLiteral("Help"), [this] { Help2Click(); }, QKeySequence(Qt::Key_F1));

    PopupMenu1 = new QMenu(this);
    wijzigen = act(PopupMenu1, QStringLiteral("Wijzig print"), [this] { wijzigenClick(); });
    Nieuwadresaanmaken1 = act(PopupMenu1, QStringLiteral("Nieuw adres aanmaken"), [this] { aanmakenClick(); });
    Nieuwhulpadresaanmaken1 = act(PopupMenu1, QStringLiteral("Nieuw hulpadres aanmaken"), [this] { Nieuwhulpadresaanmaken1Click(); });
    wissen = act(PopupMenu1, QStringLiteral("Verwijder een module/adres"), [this] { wissenClick(); });
    Zoekadres2 = act(PopupMenu1, QStringLiteral("Zoekadres"), [this] { Zoekadres1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens at the clicked point, mapped from form coordinates to screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    auto button = [this](const QString& caption, const QString& name, QWidget* parent, auto fn) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); });
        return b;
    };
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    zoekklok = new QComboBox(this);
    zoekklok->setObjectName(QStringLiteral("zoekklok"));
    makeEditable(zoekklok);
    // Typed text is only used to search in zoekklokChange; it is never added to the list.
    zoekklok->setInsertPolicy(QComboBox::NoInsert);
    // This starting text fires nothing, because the editTextChanged connection is made at the end
    // of build().
    zoekklok->setEditText(QStringLiteral("Zoek klok"));
    a11y::name(zoekklok, QStringLiteral("Zoek klok"));
    Zoekversie = new QLineEdit(QStringLiteral("Versie"), this);
    Zoekversie->setObjectName(QStringLiteral("Zoekversie"));
    // The user cannot type here: the text is set only by zoekversieClick, and each change reaches
    // ZoekversieChange.
    Zoekversie->setEnabled(false);
    a11y::name(Zoekversie, QStringLiteral("Versie van de klokdisplay"));   // the button "Versie" asks the module
    row->addWidget(zoekklok);
    row->addWidget(Zoekversie);
    // "ESC" closes the function list that takes the grid's place: it sits with the chooser right
    // above that place, so it takes no room from the row of keys below when F12 shows it.
    esc = button(QStringLiteral("ESC"), QStringLiteral("esc"), this, [this] { escClick(); });
    row->addWidget(esc);
    esc->hide();

    DBGrid1 = new QTableView(this);
    gridModel = new KlokModel(Table1, this);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Registers van de klokdisplay"));
    // A register's time, its target and its function side by side, each as wide as it needs.
    screenfit::fitColumns(DBGrid1, 11);
    // The function list takes the grid's place while it is open: both share one place, so
    // opening it moves and resizes nothing.
    auto* place = new QGridLayout;
    // Stretch 1 gives the grid's place all of the window's extra height.
    top->addLayout(place, 1);
    place->addWidget(DBGrid1, 0, 0);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The table's cursor is moved to the clicked row first, so the handler reads and edits
        // that record and not the previous one.
        gridModel->moveToRow(i.row());
        ui::guarded([this] { DBGrid1DblClick(); });
    });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        gridModel->moveToRow(i.row());
        // A single click refreshes the version shown for the display of the clicked row.
        ui::guarded([this] { zoekversieClick(); });
    });
    fctkeuze = new QListWidget(this);
    fctkeuze->setObjectName(QStringLiteral("fctkeuze"));
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    fctkeuze->hide();
    place->addWidget(fctkeuze, 0, 0);
    connect(fctkeuze, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fctkeuzeClick(); }); });

    auto* boxes = new QHBoxLayout;
    top->addLayout(boxes);
    GroupBox1 = new QGroupBox(QStringLiteral("Klokinstellingen"), this);
    auto* g = new QGridLayout(GroupBox1);
    const char* labels[7] = {"sec", "min", "uur", "dag", "dd", "mm", "jj"};
    QLineEdit** edits[7] = {&sec1, &min1, &uur1, &dag1, &datum1, &maand1, &jaar1};
    const char* names[7] = {"sec1", "min1", "uur1", "dag1", "datum1", "maand1", "jaar1"};
    // Each edit is created through a pointer to its member, so sec1 to jaar1 are set by this loop;
    // the year field starts with a four-digit value, the others with 0.
    for (int i = 0; i < 7; ++i) {
        *edits[i] = new QLineEdit(i == 6 ? QStringLiteral("2004") : QStringLiteral("0"), GroupBox1);
        (*edits[i])->setObjectName(QString::fromLatin1(names[i]));
        auto* l = new QLabel(QString::fromLatin1(labels[i]), GroupBox1);
        a11y::buddy(l, *edits[i]);
        g->addWidget(l, 0, i);
        g->addWidget(*edits[i], 1, i);
        // However the row of keys is filled, a field shows its whole value: a year has four digits.
        fitDigits(*edits[i], i == 6 ? 4 : 2);
    }
    Zet_klok = button(QStringLiteral("Set"), QStringLiteral("Zet_klok"), GroupBox1, [this] { Zet_klokClick(); });
    Prog_klok = button(QStringLiteral("Prog"), QStringLiteral("Prog_klok"), GroupBox1, [this] { Prog_klokClick(); });
    tijd_en_datum = button(QStringLiteral("PC tijd?"), QStringLiteral("tijd_en_datum"), GroupBox1, [this] { tijd_en_datumClick(); });
    // Row 2 sits under the fields: the three keys span two, two and three of the seven field
    // columns.
    g->addWidget(Zet_klok, 2, 0, 1, 2);
    g->addWidget(Prog_klok, 2, 2, 1, 2);
    g->addWidget(tijd_en_datum, 2, 4, 1, 3);
    boxes->addWidget(GroupBox1);

    auto* prog = new QGroupBox(QStringLiteral("Programmeren"), this);
    auto* pl = new QVBoxLayout(prog);
    prog_actie = button(QStringLiteral("Register"), QStringLiteral("prog_actie"), prog, [this] { prog_actieClick(); });
    prog_mod = button(QStringLiteral("Module"), QStringLiteral("prog_mod"), prog, [this] { prog_modClick(); });
    pl->addWidget(prog_actie);
    pl->addWidget(prog_mod);
    boxes->addWidget(prog);
    wislijn = button(QStringLiteral("Wis lijn"), QStringLiteral("wislijn"), this, [this] { wislijnClick(); });
    boxes->addWidget(wislijn);
    auto* test = new QGroupBox(QStringLiteral("Test"), this);
    auto* tl = new QVBoxLayout(test);
    vptoggle = button(QStringLiteral("Toggle"), QStringLiteral("vptoggle"), test, [this] { vptoggleClick(); });
    vpset = button(QStringLiteral("Set"), QStringLiteral("vpset"), test, [this] { vpsetClick(); });
    vpreset = button(QStringLiteral("Reset"), QStringLiteral("vpreset"), test, [this] { vpresetClick(); });
    vptoggle->setToolTip(QStringLiteral("Zend toggle"));
    vpset->setToolTip(QStringLiteral("Zend set"));
    vpreset->setToolTip(QStringLiteral("zend reset"));
    a11y::name(vptoggle, QStringLiteral("Zend toggle"));
    a11y::name(vpset, QStringLiteral("Zend set"));
    a11y::name(vpreset, QStringLiteral("zend reset"));
    for (QPushButton* b : {vptoggle, vpset, vpreset})
        tl->addWidget(b);
    boxes->addWidget(test);
    auto* module = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* ml = new QVBoxLayout(module);
    versie = button(QStringLiteral("Versie"), QStringLiteral("versie"), module, [this] { versieClick(); });
    koudereset = button(QStringLiteral("Koude Reset"), QStringLiteral("koudereset"), module, [this] { koudeResetClick(); });
    ml->addWidget(versie);
    ml->addWidget(koudereset);
    boxes->addWidget(module);
    // The keys that program the display or its clock appear with "Programmeeropties" (F12).
    for (QWidget* w : std::initializer_list<QWidget*>{prog_actie, prog_mod, wislijn, Prog_klok, tijd_en_datum})
        w->hide();
    // The keys that F12 reveals, and those whose visibility changes at run time (esc, Zet_klok),
    // are all registered with screenfit::keepRoom.
    for (QWidget* w : std::initializer_list<QWidget*>{prog_actie, prog_mod, wislijn, Prog_klok, tijd_en_datum, esc, Zet_klok})
        screenfit::keepRoom(w);
    // These are connected last, so the texts set while building fire neither handler;
    // ZoekversieChange runs unguarded, zoekklokChange through ui::guarded.
    connect(Zoekversie, &QLineEdit::textChanged, this, [this] { ZoekversieChange(); });
    connect(zoekklok, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekklokChange(); }); });
    // The window opens at the size of its largest state (F12's keys included).
    ensurePolished();
    // sizeHint is clipped to the room screenfit reports, so the window never opens larger than
    // that.
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

// Sets the grid's columns and refills the display chooser each time the form is activated.
void Tklok_disp::FormActivate()
{
    QList<TableModel::Column> cols;
    for (const auto& c : kColumns)
        cols.append({QString::fromLatin1(c[0]), QString::fromLatin1(c[1])});
    gridModel->setColumns(cols);
    TTable* o = forms().conf_lamp->Table1;
    QStringList names;
    if (o->Active()) {
        Shared* m = &shared();
        const int n = o->PhysicalCount();
        for (int r = 1; r <= n; ++r) {
            if (o->isDeletedRecNo(r))
                continue;
            const QString v = at(o, r, "Versie");
            // A module is listed only when its Versie equals one of the version names at indexes
            // 149 to 158, the same range ZoekversieChange treats as clock versions; an empty
            // Versie never matches.
            for (int i = 149; i <= 158; ++i)
                if (!v.isEmpty() && v == m->versienamen[size_t(i)]) {
                    names << at(o, r, "Naammodule");
                    break;
                }
        }
    }
    {
        // Signals are blocked so that refilling the list does not run zoekklokChange, and the text
        // that was typed is put back afterwards.
        const QSignalBlocker block(zoekklok);
        const QString t = zoekklok->currentText();
        zoekklok->clear();
        zoekklok->addItems(names);
        zoekklok->setEditText(t);
    }
    // Refreshes the version of the current record's display.
    zoekversieClick();
}

void Tklok_disp::post()
{
    // Only a pending edit or insert is stored; a table that is just browsing is left as it is.
    if (Table1->Active() && (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert))
        Table1->Post();
}

void Tklok_disp::FormClose()
{
    // The pending edit (an I/O step) is stored before the table is reopened.
    post();
    // The table is reopened only when it was open; a closed table stays closed.
    if (Table1->Active()) {
        Table1->Close();
        Table1->Open();
    }
    fctkeuze->hide();
}

void Tklok_disp::Opslaan1Click()
{
    // Saving is the same store-and-reopen as FormClose; the window itself is not closed here.
    FormClose();
}

void Tklok_disp::zoekklokChange()
{
    if (!Table1->Active())
        return;
    // The cursor goes to the first record before the name is read, so an empty name leaves it
    // there.
    Table1->First();
    const QString naam = zoekklok->currentText();
    if (naam.isEmpty())
        return;
    // Record by record: the first register of that name, whatever the blocks before it hold.
    const int f = fieldIndex(Table1, "domonaam");
    const int n = Table1->PhysicalCount();
    for (int r = 1; r <= n; ++r)
        if (!Table1->isDeletedRecNo(r) && Table1->valueAtRecNo(r, f).trimmed() == naam) {
            Table1->setRecNo(r);
            // The display's block comes into view below its first line.
            GridCursor::showFollowing(DBGrid1, 30);
            zoekversieClick();
            return;
        }
    // The handler runs on each change of the edit text, so this warning comes for any text that no
    // live record matches.
    ui::warning(QStringLiteral("Er is geen klokdisplay \"%1\" in klokdisp.dbf.").arg(naam), ui::Ok);
}

void Tklok_disp::zoekversieClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    TTable* o = forms().conf_lamp->Table1;
    if (!o->Active())
        return;
    // The address and group are compared as text with conf_lamp's Adres and Groep.
    const QString a = Table1->FieldByName(QStringLiteral("domoadres")).AsString();
    const QString g = Table1->FieldByName(QStringLiteral("domogroep")).AsString();
    // The proout grid is hidden during the scan and shown again only if it was visible before;
    // when that form does not exist this step is skipped.
    QWidget* grid = forms().proout ? forms().proout->DBGrid1 : nullptr;
    const bool shown = grid && !grid->isHidden();
    if (grid)
        grid->hide();
    const int n = o->PhysicalCount();
    // The loop does not stop at a match, so the last matching module's version wins; with no
    // match, Zoekversie keeps its previous text.
    for (int r = 1; r <= n; ++r)
        if (!o->isDeletedRecNo(r) && at(o, r, "Adres") == a && at(o, r, "Groep") == g)
            Zoekversie->setText(at(o, r, "Versie"));
    if (grid && shown)
        grid->show();
}

void Tklok_disp::ZoekversieChange()
{
    Shared* m = &shared();
    bool clock = false;
    // Zet_klok is shown only when the version text equals a non-empty name at indexes 149 to 158;
    // a missing shared() object leaves it hidden.
    for (int i = 149; i <= 158 && m; ++i)
        clock = clock || (!m->versienamen[size_t(i)].isEmpty() && Zoekversie->text() == m->versienamen[size_t(i)]);
    Zet_klok->setVisible(clock);
}

void Tklok_disp::DBGrid1DblClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QModelIndex i = DBGrid1->currentIndex();
    // The current column is mapped back to a field name through kColumns; an invalid index or a
    // column past 14 gives an empty name, and then none of the branches run.
    const QString field = i.isValid() && i.column() < 15 ? QString::fromLatin1(kColumns[i.column()][0]) : QString();
    if (field == QLatin1String("ACTIENAAM"))
        forms().kiesuitgang->request(143, QStringLiteral("REL"));
    fctkeuze->clear();
    if (field == QLatin1String("ACTIEAAN_AF")) {
        const int v = Table1->FieldByName(QStringLiteral("actieaan_af")).AsInteger();
        // The I/O value cycles 0 → 1 → 2 → 0, and any other stored value is left alone; the edit
        // is not posted here, so it stays pending until post().
        if (v >= 0 && v <= 2) {
            Table1->Edit();
            put(Table1, "actieaan_af", (v + 1) % 3);
        }
        gridModel->reload();
    }
    if (field == QLatin1String("ACTFCTNAAM")) {
        // The list offers the 16 function names for codes 0 to 15; fctkeuzeClick stores the picked
        // row plus one.
        for (int c = 0; c < 16; ++c)
            fctkeuze->addItem(bus::functionName(c));
        fctkeuze->show();
    }
}

void Tklok_disp::fctkeuzeClick()
{
    fctkeuze->hide();
    // With no selection (row −1) nothing is stored, but the list is hidden either way.
    const int row = fctkeuze->currentRow();
    if (row < 0 || !Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    put(Table1, "actfctnaam", fctkeuze->item(row)->text());
    // Row 0 to 15 becomes actiefct 1 to 16; for example, the third name stores 3, which
    // registerWords later packs as 0x20 into the group byte.
    put(Table1, "actiefct", row + 1);
    // Unlike the I/O cycle, a function choice is posted at once.
    Table1->Post();
    gridModel->reload();
}

void Tklok_disp::escClick()
{
    fctkeuze->hide();
    DBGrid1->show();
}

int Tklok_disp::fctcontrolClick()
{
    const int f = Table1->FieldByName(QStringLiteral("actiefct")).AsInteger();
    // Puts the function in the high nibble: actiefct 3 gives 32 (0x20), and values outside 1–16
    // give 0, the same as in registerWords.
    return f >= 1 && f <= 16 ? 16 * (f - 1) : 0;
}

std::optional<klok::Register> Tklok_disp::currentRegister()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return std::nullopt;
    // Every register field is read from the current record as an integer.
    auto v = [this](const char* f) { return Table1->FieldByName(QString::fromLatin1(f)).AsInteger(); };
    klok::Register r;
    r.actienr = v("actienr");
    r.sec = v("sec");
    r.min = v("min");
    r.uur = v("uur");
    r.weekdag = v("weekdag");
    r.dag = v("dag");
    r.maand = v("maand");
    r.actieaan_af = v("actieaan_af");
    r.actieadres = v("actieadres");
    r.actiegroep = v("actiegroep");
    r.actiefct = v("actiefct");
    return r;
}

void Tklok_disp::sendWords(int adres, int groep, const QList<klok::Word>& words)
{
    QList<QByteArray> t;
    for (const klok::Word& w : words)
        for (const QByteArray& b : {bus::BusTelegram::raw(uint8_t(adres), uint8_t(0xF0 + groep)).bytes(),
                                    bus::BusTelegram::raw(uint8_t(w.b1), uint8_t(w.b2)).bytes(),
                                    bus::BusTelegram::raw(uint8_t(w.location), 0).bytes()})
            t.append(b);
    // The whole list is built first and handed over in one call.
    logic::ProgrammingRun::sendTelegrams(t, true);
}

bool Tklok_disp::target(int* a, int* g)
{
    if (!Table1->Active() || Table1->IsEmpty())
        return false;
    // The display's own address must be a whole number in 0–254 and its group in 0–15; on failure
    // the outputs are left untouched and nothing is sent.
    const auto aa = wholeIn(Table1->FieldByName(QStringLiteral("domoadres")).AsString(), 0, 254);
    const auto gg = wholeIn(Table1->FieldByName(QStringLiteral("domogroep")).AsString(), 0, 15);
    if (!aa || !gg) {
        ui::warning(QStringLiteral("Het adres of de groep van de klokdisplay van dit record is ongeldig.\nEr werd niets "
                                   "verzonden."),
                    ui::Ok);
        return false;
    }
    *a = *aa;
    *g = *gg;
    return true;
}

void Tklok_disp::prog_actieClick()
{
    int a = 0, g = 0;
    const auto r = currentRegister();
    // Nothing is sent when the table is empty or the display's address or group is invalid.
    if (!r || !target(&a, &g))
        return;
    if (const QString why = klok::check(*r); !why.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    // The record is stored only after its values pass klok::check, and before the three words go
    // out.
    post();
    const auto w = klok::registerWords(*r);
    sendWords(a, g, {w[0], w[1], w[2]});
}

void Tklok_disp::prog_modClick()
{
    int a = 0, g = 0;
    if (!currentRegister() || !target(&a, &g))
        return;
    post();
    // From the current record back to register 1 of its display; the 34 registers must follow in
    // order, all of that display.
    const QString owner = ownerOf(Table1, Table1->RecNo());
    int first = Table1->RecNo();
    for (int step = 0; step < 34 && intAt(Table1, first, "actienr") != 1; ++step) {
        const int p = logic::prevRecNo(*Table1, first);
        if (!p || ownerOf(Table1, p) != owner)
            break;
        first = p;
    }
    QList<int> recs;
    // Collects records forward from there while the owner matches and actienr runs 1, 2, 3 and so
    // on; any gap, repeat or record of another display ends the list early.
    for (int r = first; r && recs.size() < 34; r = logic::nextRecNo(*Table1, r)) {
        if (ownerOf(Table1, r) != owner || intAt(Table1, r, "actienr") != recs.size() + 1)
            break;
        recs.append(r);
    }
    if (recs.size() < 34) {
        ui::warning(QStringLiteral("De 34 registers van %1 staan niet volledig en in volgorde in klokdisp.dbf.\nEr werd "
                                   "niets verzonden.")
                        .arg(at(Table1, Table1->RecNo(), "domonaam")),
                    ui::Ok);
        return;
    }
    QList<klok::Word> words;
    for (int r : recs) {
        Table1->setRecNo(r);
        const klok::Register reg = *currentRegister();
        // One failing register stops the run before sendWords, leaving the cursor on that record.
        if (const QString why = klok::check(reg); !why.isEmpty()) {
            ui::warning(why, ui::Ok);
            return;
        }
        const auto w = klok::registerWords(reg);
        words << w[0] << w[1] << w[2];
    }
    // 34 registers of three words each make 102 words, that is 306 telegrams in one send.
    sendWords(a, g, words);
    // The cursor ends on the record after register 34, so the next press starts from the record
    // that follows this display's block.
    Table1->setRecNo(recs.back());
    Table1->Next();
}

void Tklok_disp::Prog_klokClick()
{
    int a = 0, g = 0;
    if (!target(&a, &g))
        return;
    klok::Clock c;
    struct E { QLineEdit* e; int* v; const char* name; };
    const E edits[] = {{sec1, &c.sec, "sec"},   {min1, &c.min, "min"},     {uur1, &c.uur, "uur"}, {dag1, &c.dag, "dag"},
                       {datum1, &c.datum, "dd"}, {maand1, &c.maand, "mm"}, {jaar1, &c.jaar, "jj"}};
    for (const E& x : edits) {
        bool ok = false;
        *x.v = x.e->text().trimmed().toInt(&ok);
        if (!ok) {
            ui::warning(QStringLiteral("Klokinstellingen: %1 (\"%2\") is geen geheel getal.\nEr werd niets verzonden.")
                            .arg(QString::fromLatin1(x.name), x.e->text()),
                        ui::Ok);
            return;
        }
    }
    // Ranges are checked only after every field has parsed, so a send always carries all four
    // clock words.
    if (const QString why = klok::check(c); !why.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    const auto w = klok::clockWords(c);
    sendWords(a, g, {w[0], w[1], w[2], w[3]});
}

void Tklok_disp::Zet_klokClick()
{
    int a = 0, g = 0;
    if (target(&a, &g))
        logic::ProgrammingRun::sendTelegrams({QByteArray("\x11\xE0", 2), bus::ModuleCommand(0x11, a, g).mid(2, 2)}, true);
}

void Tklok_disp::versieClick()
{
    int a = 0, g = 0;
    if (target(&a, &g)) {
        const QByteArray b = bus::ModuleCommand(bus::VersionRequest, a, g);
        // The module command is split into two 2-byte telegrams: its first two bytes and the next
        // two.
        logic::ProgrammingRun::sendTelegrams({b.left(2), b.mid(2, 2)}, true);
    }
}

void Tklok_disp::koudeResetClick()
{
    int a = 0, g = 0;
    if (target(&a, &g)) {
        const QByteArray b = bus::ModuleCommand(bus::ColdReset, a, g);
        // Split the same way as in versieClick: bytes 0–1, then bytes 2–3.
        logic::ProgrammingRun::sendTelegrams({b.left(2), b.mid(2, 2)}, true);
    }
}

void Tklok_disp::tijd_en_datumClick()
{
    // The PC's date and time fill the clock fields and the key's caption, without leading zeros;
    // the weekday field dag1 is left as it is.
    const QDateTime now = clock::now();
    const QDate d = now.date();
    const QTime t = now.time();
    tijd_en_datum->setText(QStringLiteral("%1/%2/%3      %4:%5:%6")
                               .arg(d.day())
                               .arg(d.month())
                               .arg(d.year())
                               .arg(t.hour())
                               .arg(t.minute())
                               .arg(t.second()));
    sec1->setText(QString::number(t.second()));
    min1->setText(QString::number(t.minute()));
    uur1->setText(QString::number(t.hour()));
    datum1->setText(QString::number(d.day()));
    maand1->setText(QString::number(d.month()));
    jaar1->setText(QString::number(d.year()));
}

void Tklok_disp::testTarget(int function)
{
    const auto r = currentRegister();
    if (!r)
        return;
    // The register's own target is tested, not the display: its address must be in 0–255 and its
    // group in 0–15 before the single telegram is built.
    if (r->actieadres < 0 || r->actieadres > 255 || r->actiegroep < 0 || r->actiegroep > 15) {
        ui::warning(QStringLiteral("Register %1: het doel (%2/%3) valt buiten 0-255 / 0-15.\nEr werd niets verzonden.")
                        .arg(r->actienr)
                        .arg(r->actieadres)
                        .arg(r->actiegroep),
                    ui::Ok);
        return;
    }
    logic::ProgrammingRun::sendTelegrams({bus::BusTelegram::make(r->actieadres, function, r->actiegroep).bytes()}, true);
}

// The three test keys differ only in the function they pass to testTarget.
void Tklok_disp::vptoggleClick() { testTarget(bus::Toggle); }
void Tklok_disp::vpsetClick() { testTarget(bus::Set); }
void Tklok_disp::vpresetClick() { testTarget(bus::Reset); }

void Tklok_disp::veeglnunsafeClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // The lines are cleared by wissen::veeglnunsafeClickKlok on the table, and the grid is then
    // reloaded to show the result.
    wissen::veeglnunsafeClickKlok(*Table1);
    gridModel->reload();
}

void Tklok_disp::wislijnClick()
{
    // Clears only after a Yes to the confirmation.
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) == ui::Yes)
        veeglnunsafeClick();
}

void Tklok_disp::WisrecordClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) == ui::Yes) {
        // Deletes just the current record, and only after a Yes.
        Table1->Delete();
        gridModel->reload();
    }
}

void Tklok_disp::wijzigenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Treprog_output* r = forms().reprog_output;
    // The reprogramming form receives the display's current address, group, name and shown version
    // as its old values, with "kdisp" as the kind to return to; it runs modally.
    r->oudadres = Table1->FieldByName(QStringLiteral("domoadres")).AsString();
    r->oudgroep = Table1->FieldByName(QStringLiteral("domogroep")).AsString();
    r->oudenaam = Table1->FieldByName(QStringLiteral("domonaam")).AsString();
    r->oudeversie = Zoekversie->text();
    r->terugsoort = QStringLiteral("kdisp");
    r->ShowModal();
}

void Tklok_disp::wissenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = Table1->FieldByName(QStringLiteral("domonaam")).AsString();
    v->wisadres = Table1->FieldByName(QStringLiteral("domoadres")).AsString();
    v->wisgroep = Table1->FieldByName(QStringLiteral("domogroep")).AsString();
    v->wisversie = Zoekversie->text();
    // This form hides while the delete form is shown without blocking.
    hide();
    v->Show();
}

void Tklok_disp::aanmakenClick()
{
    forms().uitgang_soort->Show();
}

void Tklok_disp::Nieuwhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    // The output-kind form is shown first, then switched straight to picking a free auxiliary
    // address.
    forms().uitgang_soort->vrijhulpadresClick();
}

void Tklok_disp::Zoekadres1Click()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Tzoekadres* z = forms().zoekadres;
    // The search form's list is cleared and then filled with the register's target address, group
    // and name (the actie fields, not the display's own); the search runs at once.
    z->wislijstClick();
    z->zadres->setText(Table1->FieldByName(QStringLiteral("actieadres")).AsString());
    z->zgroep->setText(Table1->FieldByName(QStringLiteral("actiegroep")).AsString());
    z->znaam->setText(Table1->FieldByName(QStringLiteral("actienaam")).AsString());
    z->Show();
    z->zoekClick();
}

void Tklok_disp::Programmeeropties1Click()
{
    // Shows the programming keys and ESC, and nothing in this class hides them again;
    // ZoekversieChange then decides Zet_klok anew for the current version.
    for (QWidget* w : std::initializer_list<QWidget*>{zoekklok, prog_actie, prog_mod, wislijn, Prog_klok, tijd_en_datum,
                                                     Zoekversie, esc})
        w->show();
    ZoekversieChange();
    Wisrecord->setVisible(true);
}

void Tklok_disp::Help2Click()
{
    // Opens the manual page found under the folder in shared().handleidingmap, joined with a
    // backslash path.
    shell::open(shared().handleidingmap + QStringLiteral("\\Hoofdstuk12\\12.2_de_klokdisplay.htm"));
}

} // namespace vtl
