/*
 * Runs the keypad window over toets.dbf: a grid of key lines, a keypad search box, two pick lists
 * for function and condition, and buttons that program, test, clear and step through lines. The
 * table's current record is the shared state. Grid double-clicks move it to the clicked row before
 * handlers read it, and the step buttons move it and then call syncGrid so the grid cursor
 * follows. The send buttons check the record through toets::readLine before any telegram leaves.
 * The pick lists remember the record they were opened for, so a later click writes there even if
 * the cursor has moved.
 */
#include "inputs/toetsenpaneel.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "dbf/table.h"
#include "core/shared.h"
#include "dbf/tablemodel.h"
#include "inputs/toets_lines.h"
#include "logic/programming_run.h"
#include "logic/tijden.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

QString field(TTable* t, const char* name) { return t->FieldByName(QLatin1String(name)).AsString(); }

} // namespace

TToetsenpaneel::TToetsenpaneel(QWidget* parent) : VtlForm(QStringLiteral("Toetsenpaneel"), parent)
{
    setWindowState(Qt::WindowMaximized);   // the window fills the work area
    // The table is parented to the form but not opened here; tableReady opens it on first use when
    // a main form exists.
    Table1 = new TTable(QStringLiteral("toets.dbf"), this);
    auto* lay = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = Bestand->addAction(QStringLiteral("Afsluiten"));
    connect(Afsluiten1, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });
    Opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Wislijn1 = Opties->addAction(QStringLiteral("Wis lijn"));
    // Runs the same handler as the Wis button, confirmation included.
    Wislijn1->setVisible(false);
    connect(Wislijn1, &QAction::triggered, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });

    zoekprint = new QComboBox(this);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    makeEditable(zoekprint);
    a11y::name(zoekprint, QStringLiteral("Toetsenpaneel kiezen"));
    // textActivated fires when the user chooses an entry, not on each keystroke, so the search
    // runs once per chosen name.
    connect(zoekprint, &QComboBox::textActivated, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    lay->addWidget(zoekprint);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new TableModel(Table1, this);
    QList<TableModel::Column> cols;
    // Twelve columns, each headed by its own field name.
    for (const char* c : {"PRINTNUMME", "NAAMMODULE", "NAAMKONTAK", "SCHAKELAAR", "REGISTER", "GROEP", "ADRES",
                          "UITGANG", "FUNCTIE", "FLANK", "IN_OUT", "AAN_AF"})
        cols.append({QLatin1String(c), QLatin1String(c)});
    gridModel->setColumns(cols);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Toetslijnen"));
    screenfit::fitColumns(DBGrid1, 4);   // address, keypad, line name and key side by side
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            // The table moves to the clicked row before the handler runs, because the handler
            // reads the current record.
            gridModel->moveToRow(i.row());
            DBGrid1DblClick(i.column());
        });
    });
    screenfit::keepRoom(DBGrid1);   // hidden while the address search walks the table
    lay->addWidget(DBGrid1, 1);

    auto* lists = new QHBoxLayout;
    fctkeuze = new QListWidget(this);
    fctkeuze->setObjectName(QStringLiteral("fctkeuze"));
    uitgangfct = new QListWidget(this);
    uitgangfct->setObjectName(QStringLiteral("uitgangfct"));
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    a11y::name(uitgangfct, QStringLiteral("Moment"));
    // The lists come up below the grid on a double-click: their room is there from the start, so
    // the grid keeps its size and the buttons their places.
    screenfit::keepRoom(fctkeuze);
    screenfit::keepRoom(uitgangfct);
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    connect(fctkeuze, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fctkeuzeClick(); }); });
    connect(uitgangfct, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { uitgangfctClick(); }); });
    lists->addWidget(fctkeuze);
    lists->addWidget(uitgangfct);
    lay->addLayout(lists);

    auto* buttons = new QGridLayout;
    int n = 0;
    // Each button takes the next cell of a grid five cells wide: n / 5 is the row and n % 5 the
    // column. The tenth button (n = 9), for example, lands in row 1, column 4.
    auto button = [&](const QString& caption, const char* name, void (TToetsenpaneel::*fn)(), const QKeySequence& key = {},
                      const QString& a11yName = {}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            b->setShortcut(key);
        if (!a11yName.isEmpty())
            a11y::name(b, a11yName);
        connect(b, &QPushButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        buttons->addWidget(b, n / 5, n % 5);
        ++n;
        return b;
    };
    Zenden = button(QStringLiteral("Test register"), "Zenden", &TToetsenpaneel::ZendenClick);
    Prog_reg = button(QStringLiteral("Programmeer register"), "Prog_reg", &TToetsenpaneel::Prog_regClick);
    Prog_schak = button(QStringLiteral("Programmeer module"), "Prog_schak", &TToetsenpaneel::Prog_schakClick);
    functie = button(QStringLiteral("Functie knop"), "functie", &TToetsenpaneel::functieClick);
    ESCAPEknop = button(QStringLiteral("ESC"), "ESCAPEknop", &TToetsenpaneel::ESCAPEknopClick);
    wislijn = button(QStringLiteral("Wis"), "wislijn", &TToetsenpaneel::SpeedButton1Click);
    // F2 to F5 are real shortcuts, and the accessible names carry the direction that the bare key
    // captions lack.
    vorig_schak = button(QStringLiteral("F2"), "vorig_schak", &TToetsenpaneel::vorig_schakClick, QKeySequence(Qt::Key_F2),
                         QStringLiteral("Vorige toets (F2)"));
    Volg_schakelaar = button(QStringLiteral("F3"), "Volg_schakelaar", &TToetsenpaneel::Volg_schakelaarClick,
                             QKeySequence(Qt::Key_F3), QStringLiteral("Volgende toets (F3)"));
    Vorig_mod = button(QStringLiteral("F4"), "Vorig_mod", &TToetsenpaneel::Vorig_modClick, QKeySequence(Qt::Key_F4),
                       QStringLiteral("Vorig toetsenpaneel (F4)"));
    Volg_module = button(QStringLiteral("F5"), "Volg_module", &TToetsenpaneel::Volg_moduleClick,
                         QKeySequence(Qt::Key_F5), QStringLiteral("Volgend toetsenpaneel (F5)"));
    lay->addLayout(buttons);
}

bool TToetsenpaneel::tableReady()
{
    // The table is opened only when a main form exists. A closed or empty table shows a warning
    // and stops every caller that uses this check.
    if (!Table1->Active() && forms().mainform)
        shared().tabelopenen(Table1);
    if (!Table1->Active()) {
        ui::warning(QStringLiteral("De toetsenpaneeltabel (toets.dbf) is niet geopend. Er is niets verzonden of "
                                   "gewijzigd."),
                    ui::Ok);
        return false;
    }
    if (Table1->IsEmpty()) {
        ui::warning(QStringLiteral("De toetsenpaneeltabel (toets.dbf) bevat geen lijnen."), ui::Ok);
        return false;
    }
    return true;
}

void TToetsenpaneel::syncGrid(bool toTop)
{
    if (!Table1->Active())
        return;
    // A record the model does not show gives row -1 and leaves the grid as it was.
    const int row = gridModel->rowOfRecNo(Table1->RecNo());
    if (row < 0)
        return;
    // Keeps the user's column and moves only the row. With toTop the line is scrolled to the top
    // instead of just into view.
    const QModelIndex i = gridModel->index(row, DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0);
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void TToetsenpaneel::showWithFollowing()
{
    // The keypad's lines after the found one come into view below it; the cursor stays on it.
    const int recno = Table1->RecNo();
    // For example, with a keypad on records 20 to 25 and the cursor on 22, at is 2 and 6 - 1 - 2 =
    // 3 following lines are shown. A record not in the list shows none.
    const QList<int> lines = toets::keypadLines(*Table1, recno);
    const int at = int(lines.indexOf(recno));
    GridCursor::showFollowing(DBGrid1, at < 0 ? 0 : int(lines.size()) - 1 - at);
}

void TToetsenpaneel::FormActivate()
{
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    const QString keep = zoekprint->currentText();
    // Signals are blocked so that clearing and refilling the box does not run the search.
    const QSignalBlocker block(zoekprint);
    zoekprint->clear();
    Shared* m = &shared();
    // Keypad names come from the conf_lamp table. Without that form the list stays empty, but the
    // typed text is still put back.
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (out && !out->Active() && m)
        m->tabelopenen(out);
    if (out && out->Active() && m) {
        QStringList versions;
        // Collects the non-empty entries 74 to 77 of versienamen; only modules whose versie equals
        // one of them are listed.
        for (int row = 74; row <= 77; ++row)
            if (!m->versienamen[size_t(row)].isEmpty())
                versions << m->versienamen[size_t(row)];
        bool a = false, b = false;
        const TField fn = out->FindField(QStringLiteral("Naammodule"), &a);
        const TField fv = out->FindField(QStringLiteral("versie"), &b);
        // Both fields must exist. Deleted records are skipped, and each matching record adds its
        // trimmed name.
        if (a && b)
            for (int r = 1; r <= out->PhysicalCount(); ++r)
                if (!out->isDeletedRecNo(r) && versions.contains(out->valueAtRecNo(r, fv.index()).trimmed()))
                    zoekprint->addItem(out->valueAtRecNo(r, fn.index()).trimmed());
    }
    zoekprint->setEditText(keep);
}

void TToetsenpaneel::FormClose()
{
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    if (Table1->Active()) {
        // Posts any pending edit, then closes and reopens the table and returns to the same record
        // number if the table still has lines.
        Table1->Post();
        const int at = Table1->RecNo();
        Table1->Close();
        Table1->Open();
        if (at > 0 && !Table1->IsEmpty())
            Table1->setRecNo(at);
    }
}

void TToetsenpaneel::zoekprintChange()
{
    if (!tableReady())
        return;
    const QString name = zoekprint->currentText().trimmed();
    // An empty search goes back to the first line and scrolls it to the top.
    if (name.isEmpty()) {
        Table1->First();
        syncGrid(true);
        return;
    }
    bool found = false;
    const TField f = Table1->FindField(QStringLiteral("Naammodule"), &found);
    // Scans physical records in order and stops on the first non-deleted one with this name. If
    // the field is missing, the loop never runs and the warning follows.
    for (int r = 1; found && r <= Table1->PhysicalCount(); ++r) {
        if (Table1->isDeletedRecNo(r) || Table1->valueAtRecNo(r, f.index()).trimmed() != name)
            continue;
        Table1->setRecNo(r);
        showWithFollowing();
        return;
    }
    ui::warning(QStringLiteral("Toetsenpaneel \"%1\" heeft geen lijnen in toets.dbf.").arg(name), ui::Ok);
}

void TToetsenpaneel::DBGrid1DblClick(int column)
{
    if (!tableReady())
        return;
    if (column == ColUitgang)
        forms().kiesuitgang->request(156, QStringLiteral("REL"));
    // Both lists are emptied on every double-click, so only a list this column calls for shows
    // items.
    fctkeuze->clear();
    uitgangfct->clear();
    if (column == ColFunctie) {
        fctkeuze->addItems(toets::functionNames());
        // The record is remembered so the later list click writes to it even if the cursor has
        // moved.
        fctkeuzeRecord_ = Table1->RecNo();
        fctkeuze->setVisible(true);
    }
    if (column == ColInOut) {
        // Toggles In_Out: Ingang becomes Uitgang, and any other text, empty included, becomes
        // Ingang.
        Table1->Edit();
        const bool input = field(Table1, "In_Out") == QLatin1String("Ingang");
        Table1->FieldByName(QStringLiteral("In_Out")).setAsString(input ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
        Table1->Post();
    }
    if (column == ColAanAf) {
        Table1->Edit();
        // An Aan_Af of 0 becomes 1, and any other value becomes 0.
        const bool off = Table1->FieldByName(QStringLiteral("Aan_Af")).AsInteger() == 0;
        Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(off ? 1 : 0);
        Table1->Post();
    }
    // Read after the toggle above, so a line just switched to Uitgang shows the output conditions
    // at once. An output line shows them on a double-click in any column, an input line only on
    // the Flank column.
    const QString inOut = field(Table1, "In_Out");
    // Output lines get their eight conditions; input lines their three.
    if (inOut == QLatin1String("Uitgang") || (column == ColFlank && inOut == QLatin1String("Ingang"))) {
        uitgangfct->addItems(inOut == QLatin1String("Uitgang") ? toets::outputConditions() : toets::inputConditions());
        uitgangfctRecord_ = Table1->RecNo();
        uitgangfct->setVisible(true);
    }
    syncGrid();
}

void TToetsenpaneel::fctkeuzeClick()
{
    // The list is hidden first, so a click that is refused below still closes it.
    fctkeuze->setVisible(false);
    const int row = fctkeuze->currentRow();
    // Row -1 means no item was chosen, and the remembered record must still lie within the table.
    if (row < 0 || !Table1->Active() || fctkeuzeRecord_ < 1 || fctkeuzeRecord_ > Table1->PhysicalCount())
        return;
    Table1->setRecNo(fctkeuzeRecord_);
    Table1->Edit();
    // Row r of the list is function name r, because the list was filled from the same
    // functionNames.
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(toets::functionNames().value(row));
    Table1->Post();
    syncGrid();
}

void TToetsenpaneel::uitgangfctClick()
{
    uitgangfct->setVisible(false);
    const int row = uitgangfct->currentRow();
    if (row < 0 || !Table1->Active() || uitgangfctRecord_ < 1 || uitgangfctRecord_ > Table1->PhysicalCount())
        return;
    Table1->setRecNo(uitgangfctRecord_);
    Table1->Edit();
    // The choice follows the record's In_Out now, not when the list was filled. An output line
    // also gets its Functie set to the dash text.
    if (field(Table1, "In_Out") == QLatin1String("Uitgang")) {
        if (row < toets::outputConditions().size()) {
            Table1->FieldByName(QStringLiteral("Flank")).setAsString(toets::outputConditions()[row]);
            Table1->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("---------"));
        }
    } else if (row < toets::inputConditions().size()) {
        Table1->FieldByName(QStringLiteral("Flank")).setAsString(toets::inputConditions()[row]);
    }
    // Edit and Post run even when the row lies past the end of the chosen list; the record is then
    // left unchanged.
    Table1->Post();
    syncGrid();
}

void TToetsenpaneel::functieClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString f = field(Table1, "Functie");
    // Data hides the lists and opens Tijden modally with timercode 7. Analoog and Misc only hide
    // the lists, and any other function does nothing.
    if (f == QLatin1String("Data")) {
        ESCAPEknopClick();
        forms().Tijden->timercode = 7;
        forms().Tijden->ShowModal();
    } else if (f == QLatin1String("Analoog") || f == QLatin1String("Misc")) {
        ESCAPEknopClick();
    }
}

// Only hides the two lists and leaves the table as it is; functieClick uses it for that.
void TToetsenpaneel::ESCAPEknopClick()
{
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
}

void TToetsenpaneel::Prog_regClick()
{
    if (!tableReady())
        return;
    toets::KeyLine l;
    // All five fields are checked; a failing field shows its message and nothing is sent.
    if (auto m = toets::readLine(*Table1, Table1->RecNo(), &l)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    logic::ProgrammingRun::sendTelegrams(toets::lineTelegrams(l), false);
}

void TToetsenpaneel::Prog_schakClick()
{
    if (!tableReady())
        return;
    // Every line is checked and its telegrams gathered before any is sent, so one bad line stops
    // the whole keypad. Six lines give eighteen telegrams.
    const QList<int> recs = toets::keypadLines(*Table1, Table1->RecNo());
    QList<QByteArray> telegrams;
    for (int r : recs) {
        toets::KeyLine l;
        if (auto m = toets::readLine(*Table1, r, &l)) {
            ui::warning(*m, ui::Ok);
            return;
        }
        telegrams += toets::lineTelegrams(l);
    }
    // The cursor goes to the keypad's first line before sending.
    Table1->setRecNo(recs.first());
    syncGrid();
    logic::ProgrammingRun::sendTelegrams(telegrams, false);
}

void TToetsenpaneel::ZendenClick()
{
    if (!tableReady())
        return;
    toets::KeyLine l;
    // With targetOnly only Groep and adres are checked, so a line with a bad key or register can
    // still be tested.
    if (auto m = toets::readLine(*Table1, Table1->RecNo(), &l, true)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    logic::ProgrammingRun::sendTelegrams({toets::testTelegram(l)}, false);
}

void TToetsenpaneel::SpeedButton1Click()
{
    if (!tableReady())
        return;
    // Only an explicit Yes clears the line.
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    veeglijnClick();
}

void TToetsenpaneel::veeglijnClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // The record is put into edit before wissen::veeglijnClickToets runs on it.
    Table1->Edit();
    wissen::veeglijnClickToets(*Table1);
    syncGrid();
}

void TToetsenpaneel::Volg_schakelaarClick()
{
    // A closed or empty table leaves the step buttons silent, without the warning tableReady would
    // give.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const int key = Table1->FieldByName(QStringLiteral("Schakelaar")).AsInteger();
    // At most three steps forward while the key number stays the same, and the loop stops at the
    // end of the table. With registers 1 to 3 in order, it goes from register 1 of a key to
    // register 1 of the next key, and from register 2 in two steps.
    for (int i = 0; i < 3 && !Table1->Eof(); ++i) {
        if (Table1->FieldByName(QStringLiteral("Schakelaar")).AsInteger() != key)
            break;
        Table1->Next();
    }
    syncGrid();
}

void TToetsenpaneel::vorig_schakClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const int key = Table1->FieldByName(QStringLiteral("Schakelaar")).AsInteger();
    // First backs out of the current key onto the last line of the one before, then goes back to
    // that key's register 1. For example, key 4 register 1 at record 13 goes to 12 (key 3,
    // register 3) and on to 10 (register 1).
    for (int i = 0; i < 3 && !Table1->Bof(); ++i) {
        if (Table1->FieldByName(QStringLiteral("Schakelaar")).AsInteger() != key)
            break;
        Table1->Prior();
    }
    for (int i = 0; i < 3 && !Table1->Bof(); ++i) {
        if (Table1->FieldByName(QStringLiteral("Register")).AsInteger() == 1)
            break;
        Table1->Prior();
    }
    syncGrid();
}

void TToetsenpaneel::Volg_moduleClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString name = field(Table1, "Naammodule");
    // Steps forward past every line with this keypad name. The record-number check ends the loop
    // if Next does not move.
    while (field(Table1, "Naammodule") == name) {
        const int at = Table1->RecNo();
        Table1->Next();
        if (Table1->Eof() || Table1->RecNo() == at)
            break;
    }
    // Shows the remaining lines of the new keypad below the cursor.
    showWithFollowing();
}

void TToetsenpaneel::Vorig_modClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QString name = field(Table1, "Naammodule");
    // Backs out of the current keypad, then goes further back to the nearest line with key 1 and
    // register 1. Both loops end at the table start or when Prior does not move.
    while (field(Table1, "Naammodule") == name) {
        const int at = Table1->RecNo();
        Table1->Prior();
        if (Table1->Bof() || Table1->RecNo() == at)
            break;
    }
    while (!(Table1->FieldByName(QStringLiteral("Schakelaar")).AsInteger() == 1
             && Table1->FieldByName(QStringLiteral("Register")).AsInteger() == 1)) {
        const int at = Table1->RecNo();
        Table1->Prior();
        if (Table1->Bof() || Table1->RecNo() == at)
            break;
    }
    syncGrid();
}

} // namespace vtl
