/*
 * Runs the push-button database window: a grid over inputs.dbf with one row per line (register) of
 * a switch on a board, and the address table Outputs.DBF as the source of the board list, each
 * board's version and its parameters. Choosing a board (zoekprintChange) or moving through the
 * grid finds the board's lines, and zoekversieClick reads the board's version and connection
 * count. Writing the version sets off versieChange and then versierefChange, which show the
 * programming buttons of method 1 or method 2. The programming handlers check the lines first,
 * then cut each telegram into two-byte pieces for the shared send buffer. terugrecord is the line
 * that ESC and refresh return to, and edits over several lines run inside TableTransaction, so
 * they are stored in full or not at all.
 */
#include "inputs/proinp.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "modules/versie_ref.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "inputs/confbm.h"
#include "inputs/inp_fct.h"
#include "inputs/kort_lang.h"
#include "logic/tijden.h"
#include "logic/wislogica.h"
#include "moduledialogs/qor.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace proinp;

namespace {

// The In_Out texts of an input line and an output line. dbgrid1DblClick and UitgangfctClick
// compare and write them, each paired with its i_otext value: 1 for Ingang, 2 for Uitgang.
const QString kIngang = QStringLiteral("Ingang");
// The board list is as wide as its longest key, and never narrower than a usual one.
constexpr int kBoardKeyChars = 22;
// The lines a board choice, the next board and the returns to a remembered line bring into
// view after the current one.
constexpr int kBoardLines = 40;
// One line fewer than kBoardLines. The F4/F5 board moves pass it to showFollowing after they land
// on a board's line, while a board chosen in the list passes kBoardLines.
constexpr int kNextBoardLines = 39;
constexpr int kEscapeLines = 18;
// The starting count for a refresh. herstel_dbfClick adds one for each line it steps back to
// register 1: a remembered line on register 3 takes two steps, so 16 lines are brought into view
// and the remembered line still has 14 after it.
constexpr int kRefreshLines = 14;
const QString kUitgang = QStringLiteral("Uitgang");

// The grid over inputs.dbf: ten columns, four of them editable, coloured by switch.
class ProinpGridModel : public TableModel {
public:
    // data(), flags() and dbgrid1DblClick compare index.column() with TProinp's Col* constants.
    // The order of this list is therefore the column numbering they rely on, and each entry pairs
    // a field name with its header.
    ProinpGridModel(TTable* t, QObject* parent) : TableModel(t, parent)
    {
        setColumns({{QStringLiteral("NAAMKONTAK"), QStringLiteral("Extra")},
                    {QStringLiteral("SCHAKELAAR"), QStringLiteral("S")},
                    {QStringLiteral("REGISTER"), QStringLiteral("REGISTER")},
                    {QStringLiteral("GROEP"), QStringLiteral("Gr")},
                    {QStringLiteral("ADRES"), QStringLiteral("Ad")},
                    {QStringLiteral("UITGANG"), QStringLiteral("Uitgang")},
                    {QStringLiteral("FUNCTIE"), QStringLiteral("Functie")},
                    {QStringLiteral("FLANK"), QStringLiteral("Moment")},
                    {QStringLiteral("IN_OUT"), QStringLiteral("In/Uit")},
                    {QStringLiteral("AAN_AF"), QStringLiteral("0/1")}});
    }

    // Looks the field up by name on every call. It returns -1 when the table has no such field,
    // and number() turns that into 0 instead of reading at a bad index.
    int fieldIndex(const char* name) const
    {
        bool found = false;
        const TField f = table()->FindField(QLatin1String(name), &found);
        return found ? f.index() : -1;
    }

    // The background comes from the line's switch, register and PROGF1 through lineColour. An
    // invalid colour returns no value for the role, so the view paints its default. The switch
    // column is drawn bold; every other role goes to the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::BackgroundRole) {
            // Each paint of a cell rereads three fields of that row's record, so a new colour
            // shows after an edit without a reset of the model.
            const int recno = recNoOfRow(index.row());
            const int s = number(recno, "SCHAKELAAR");
            const int r = number(recno, "REGISTER");
            const int p = number(recno, "PROGF1");
            const QColor c = lineColour(s, r, p);
            if (c.isValid())
                return c;
            return {};
        }
        if (role == Qt::FontRole && index.column() == TProinp::ColS) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return TableModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Of the ten columns only Extra, Gr, Ad and Uitgang stay editable in place. Functie,
        // Moment, In/Uit and 0/1 change only through the double-click handler and the two choice
        // lists.
        Qt::ItemFlags f = TableModel::flags(index);
        const int c = index.column();
        if (c != TProinp::ColExtra && c != TProinp::ColGr && c != TProinp::ColAd && c != TProinp::ColUitgang)
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Group and address typed into the grid are checked before they are stored: an integer
        // 0..15 for the group and 0..255 for the address, the same ranges testTelegram enforces. A
        // rejected value warns and returns false, so the cell keeps its old content.
        if (role == Qt::EditRole && (index.column() == TProinp::ColGr || index.column() == TProinp::ColAd)) {
            const bool gr = index.column() == TProinp::ColGr;
            bool ok = false;
            // Spaces around the text are dropped, so " 12 " passes and is stored as "12". "16" in
            // Gr is refused, "-1" is refused in either column, and "1a" fails toInt and is refused
            // too.
            const int v = value.toString().trimmed().toInt(&ok);
            const int hi = gr ? 15 : 255;
            if (!ok || v < 0 || v > hi) {
                ui::warning(QStringLiteral("%1 moet een geheel getal van 0 tot %2 zijn; \"%3\" is niet bewaard.")
                                .arg(gr ? QStringLiteral("De groep") : QStringLiteral("Het adres"))
                                .arg(hi)
                                .arg(value.toString()),
                            ui::Ok);
                return false;
            }
            return TableModel::setData(index, QString::number(v), role);
        }
        // Every other column and role goes to the base model unchanged.
        return TableModel::setData(index, value, role);
    }

private:
    int number(int recno, const char* field) const
    {
        const int i = fieldIndex(field);
        // Reads a field of any record by number without moving the table's cursor. A field the
        // table lacks, or text that is not a number, gives 0, which is what lineColour then
        // receives.
        return i < 0 ? 0 : table()->valueAtRecNo(recno, i).trimmed().toInt();
    }
};

// Hidden, but keeping its place: a control that comes and goes with the board's method or a
// choice moves nothing around it.
void keepPlace(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& hint = {})
{
    // The tooltip is set only when a hint is given. The parent takes ownership of the button.
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// The fields of Outputs.DBF that the board scans read, looked up once per scan.
struct OutputsRow {
    // Each field handle is fetched once, so outputsScan does not look up names for every row. The
    // handles read whichever row the table is on at the moment.
    explicit OutputsRow(TTable& t)
        : adres(t.FieldByName(QStringLiteral("adres"))), groep(t.FieldByName(QStringLiteral("groep"))),
          naam(t.FieldByName(QStringLiteral("Naammodule"))), versie(t.FieldByName(QStringLiteral("versie")))
    {
    }
    TField adres, groep, naam, versie;
};

// Walks Outputs.DBF from its first row with the address grid hidden; the table keeps its row.
void outputsScan(const std::function<void(TTable&, const OutputsRow&)>& perRow)
{
    // Returns quietly when the lamp configuration form is absent, its table fails to open, or the
    // table has no rows. The callback then never runs, and callers keep their defaults. A table
    // opened here stays open afterwards.
    Forms& f = forms();
    if (!f.conf_lamp)
        return;
    TTable* out = f.conf_lamp->Table1;
    if (!out->Active()) {
        try {
            out->Open();
        } catch (const DbfError&) {
            return;
        }
    }
    if (out->IsEmpty())
        return;
    // The address window's grid is hidden during the walk, so stepping its table from row to row
    // does not repaint it at each step. It is shown again at the end.
    QWidget* grid = f.proout ? f.proout->DBGrid1 : nullptr;
    if (grid)
        grid->setVisible(false);
    // The cursor is put back afterwards, so a scan leaves the address window on the row it was
    // showing.
    const int keep = out->RecNo();
    const OutputsRow row(*out);
    // The callback sees every row. Callers that store a match overwrite it on each hit, so with
    // duplicate rows the last matching row wins.
    for (out->First(); !out->Eof(); out->Next())
        perRow(*out, row);
    out->setRecNo(keep);
    if (grid)
        grid->setVisible(true);
}

} // namespace

TProinp::TProinp(QWidget* parent) : VtlForm(QStringLiteral("Drukknoppendatabase"), parent)
{
    // The window owns this view of inputs.dbf, and every handler below works on its current
    // record.
    Table1 = new TTable(QStringLiteral("inputs.dbf"), this);

    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    // Left: the board search, its list of boards open below it down the window.
    zoekprint = new SimpleComboBox(this);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    zoekprint->setEditText(QStringLiteral("Zoekprint"));
    zoekprint->setToolTip(QStringLiteral("Selecteer de gewenste module"));
    a11y::name(zoekprint, QStringLiteral("Zoekprint"));
    zoekprintlijst = zoekprint->list();
    zoekprintlijst->setObjectName(QStringLiteral("zoekprintlijst"));
    zoekprintlijst->setToolTip(QStringLiteral("Selecteer de gewenste module"));
    a11y::name(zoekprintlijst, QStringLiteral("Printen"));
    zoekprint->fitToEntries(kBoardKeyChars);
    // Left: the board list, and below it the buttons of expert mode in a place kept for them.
    auto* leftColumn = new QVBoxLayout;
    body->addLayout(leftColumn);
    leftColumn->addWidget(zoekprint);
    // The choice lists of the grid's columns open over the foot of the board list.
    auto* listCell = new QGridLayout;
    leftColumn->addLayout(listCell, 1);
    listCell->addWidget(zoekprintlijst, 0, 0);

    // Middle: board info, grid, messages. It takes the width the groups on the right leave.
    auto* middleBox = new QWidget(this);
    auto* middle = new QVBoxLayout(middleBox);
    middle->setContentsMargins(0, 0, 0, 0);
    body->addWidget(middleBox, 1);
    Label9 = new QLabel(QStringLiteral("Host module:"), this);
    middle->addWidget(Label9);
    auto* infoRow = new QHBoxLayout;
    middle->addLayout(infoRow);
    adres = new QLineEdit(this);
    groep = new QLineEdit(this);
    naam = new QLineEdit(this);
    // adres, groep and naam are never shown. zoekprintChange fills them from the chosen address
    // row, and the hand-over to the QOR window builds its key from them.
    for (QLineEdit* e : {adres, groep, naam})
        e->setVisible(false);
    a11y::name(adres, QStringLiteral("Adres"));
    a11y::name(groep, QStringLiteral("Groep"));
    a11y::name(naam, QStringLiteral("Naam"));
    // Holds the board's version name. Every change of its text runs versieChange, which looks up
    // the programming method and writes it into versieref.
    versie = new QLineEdit(this);
    infoRow->addWidget(a11y::buddy(new QLabel(QStringLiteral("Versie"), this), versie));
    a11y::name(versie, QStringLiteral("Versie van de print"));   // "Versie" is the module test's button
    infoRow->addWidget(versie);
    versieref = new QLineEdit(this);
    // Receives "1", "2" or nothing from versieChange. It is disabled so that only the lookup fills
    // it outside expert mode; expertmodeaanClick enables it.
    versieref->setEnabled(false);
    infoRow->addWidget(a11y::buddy(new QLabel(QStringLiteral("Methode"), this), versieref));
    infoRow->addWidget(versieref);

    dbgrid1 = new QTableView(this);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    gridModel = new ProinpGridModel(Table1, this);
    dbgrid1->setModel(gridModel);
    dbgrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only with the edit key or a click on a cell that is already selected. A first
    // click selects the cell and runs dbgrid1CellClick; a double-click runs dbgrid1DblClick.
    dbgrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    a11y::menuKeys(dbgrid1);   // Menu key and Shift+F10 open the context menu too
    a11y::name(dbgrid1, QStringLiteral("Lijnen van de print"));
    // A line from its name to its moment, each column as wide as it needs. The line and the
    // group and address it acts on are always in view; where long names make the grid wider
    // than its column, it scrolls sideways to the rest: the column keeps its width, so the
    // groups beside it never move as names are chosen.
    screenfit::fitColumns(dbgrid1, ColAanAf + 1, 320, ColAd + 1);
    // The grid goes down to the foot of the groups beside it; the messages appear over its foot.
    auto* gridCell = new QGridLayout;
    middle->addLayout(gridCell, 1);
    gridCell->addWidget(dbgrid1, 0, 0);

    fctkeuze = new QListWidget(this);
    Uitgangfct = new QListWidget(this);
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    a11y::name(Uitgangfct, QStringLiteral("Moment"));
    // The two choice lists open over the foot of the board list, as wide as it, beside the
    // grid: opening one and picking from it leaves the grid and every button where they were.
    for (QListWidget* l : {fctkeuze, Uitgangfct}) {
        l->setStyleSheet(QStringLiteral("background-color: rgb(166, 202, 240);"));
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Each list is nine text lines high. Its width is ignored so that it takes the width of
        // the cell it shares with the board list.
        l->setFixedHeight(l->fontMetrics().height() * 9);
        l->setVisible(false);
        listCell->addWidget(l, 0, 0, Qt::AlignBottom);
    }

    messageBand = new QWidget(this);
    fout = new QGroupBox(QStringLiteral("FOUTBOODSCHAP !"), this);
    fout->setStyleSheet(QStringLiteral("QGroupBox { background-color: red; }"));
    {
        auto* l = new QVBoxLayout(fout);
        foutTekst = new QLabel(fout);
        foutTekst->setText(QStringLiteral(
            "We hebben een fout ontdekt in de database. De print die je zoekt is niet aanwezig.\n"
            "De database laat nu de configuratie van een andere module zien.\n"
            "In de database adressen staat een lijn met een verkeerde versie.\n"
            "Wijzig de versie in de adressendatabase of maak een correcte module aan."));
        // Button1 and Button2 only hide their own box; eventFilter then hides the band once
        // neither box shows.
        Button1 = button(fout, QStringLiteral("OK"));
        l->addWidget(foutTekst);
        l->addWidget(Button1);
    }
    fout->setVisible(false);
    polenfout = new QGroupBox(QStringLiteral("FOUTBOODSCHAP !"), this);
    polenfout->setStyleSheet(QStringLiteral("QGroupBox { background-color: yellow; }"));
    {
        auto* l = new QVBoxLayout(polenfout);
        polenfoutTekst = new QLabel(polenfout);
        polenfoutTekst->setText(QStringLiteral(
            "Het aantal aansluitingen voor de geselecteerde print staat verkeerd ingesteld.\n"
            "De database laat nu de configuratie van een andere module zien.\n"
            "Gebruik de box 'Aansluitingen' om het correcte aantal in te voeren.\n"
            "Bevestig met de knop 'Wijzig'."));
        Button2 = button(polenfout, QStringLiteral("OK"));
        l->addWidget(polenfoutTekst);
        l->addWidget(Button2);
    }
    polenfout->setVisible(false);
    // The two messages side by side over the foot of the grid, each in a place kept for it:
    // a message that appears moves nothing. The band is there only while a message shows.
    auto* messages = new QHBoxLayout(messageBand);
    messages->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* box : {fout, polenfout}) {
        for (QLabel* l : box->findChildren<QLabel*>())
            l->setWordWrap(true);
        keepPlace(box);
        messages->addWidget(box, 1, Qt::AlignBottom);
        // The filter sees each box show or hide, and eventFilter keeps messageBand visible exactly
        // while one of the two boxes is visible.
        box->installEventFilter(this);
    }
    messageBand->setVisible(false);
    gridCell->addWidget(messageBand, 0, 0, Qt::AlignBottom);

    // Right: the groups, as wide as they need in every method and mode, so that they stay at
    // their place whatever the grid shows.
    auto* rightBox = new QWidget(this);
    // A fixed width for the right column, so the groups do not move when the grid's content
    // changes.
    rightBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* right = new QVBoxLayout(rightBox);
    right->setContentsMargins(0, 0, 0, 0);
    body->addWidget(rightBox);

    GroupBox3 = new QGroupBox(QStringLiteral("Aansluitingen"), this);
    {
        auto* l = new QHBoxLayout(GroupBox3);
        p2 = new QCheckBox(QStringLiteral("2"), GroupBox3);
        p4 = new QCheckBox(QStringLiteral("4"), GroupBox3);
        p6 = new QCheckBox(QStringLiteral("6"), GroupBox3);
        p8 = new QCheckBox(QStringLiteral("8"), GroupBox3);
        wijzig = button(GroupBox3, QStringLiteral("Wijzig"), QStringLiteral("Wijzig het aantal aansluitingen van de print"));
        for (auto [box, n] : {std::pair{p2, 2}, std::pair{p4, 4}, std::pair{p6, 6}, std::pair{p8, 8}})
            a11y::name(box, QStringLiteral("%1 aansluitingen").arg(n));
        for (QWidget* w : std::initializer_list<QWidget*>{p2, p4, p6, p8, wijzig})
            l->addWidget(w);
    }
    right->addWidget(GroupBox3);

    GroupBox4 = new QGroupBox(QStringLiteral("Programmeer"), this);
    {
        auto* l = new QGridLayout(GroupBox4);
        // The Prog_* buttons program with method 1 and prd/psd/pmd with method 2. versierefChange
        // shows one set, or both in expert mode.
        Prog_reg = button(GroupBox4, QStringLiteral("Enkele lijn"), QStringLiteral("Programmeer de geselecteerde lijn."));
        Prog_schak = button(GroupBox4, QStringLiteral("Knop"), QStringLiteral("Programmeer de geselecteerde knop. (5 lijnen)"));
        Prog_module = button(GroupBox4, QStringLiteral("Ganse Module"), QStringLiteral("Programmeer de geselecteerde module. (40 lijnen)"));
        prd = button(GroupBox4, QStringLiteral("Enkele lijn"), QStringLiteral("Programmeer de geselecteerde lijn."));
        psd = button(GroupBox4, QStringLiteral("Knop"), QStringLiteral("Programmeer de geselecteerde knop. (5 lijnen)"));
        pmd = button(GroupBox4, QStringLiteral("Ganse Module"), QStringLiteral("Programmeer de geselecteerde module. (40 lijnen)"));
        // Both sets carry the same captions: a screen reader hears which method a button uses.
        a11y::name(Prog_reg, QStringLiteral("Enkele lijn programmeren"));
        a11y::name(Prog_schak, QStringLiteral("Knop programmeren"));
        a11y::name(Prog_module, QStringLiteral("Ganse module programmeren"));
        a11y::name(prd, QStringLiteral("Enkele lijn programmeren (methode 2)"));
        a11y::name(psd, QStringLiteral("Knop programmeren (methode 2)"));
        a11y::name(pmd, QStringLiteral("Ganse module programmeren (methode 2)"));
        l->addWidget(Prog_reg, 0, 0);
        l->addWidget(Prog_schak, 1, 0);
        l->addWidget(Prog_module, 2, 0);
        l->addWidget(prd, 0, 1);
        l->addWidget(psd, 1, 1);
        l->addWidget(pmd, 2, 1);
    }
    auto* programRow = new QHBoxLayout;
    right->addLayout(programRow);
    programRow->addWidget(GroupBox4);

    Panel1 = new QFrame(this);
    {
        auto* l = new QVBoxLayout(Panel1);
        // zoekversieClick ticks these from the address row's opstart and master fields. ppClick
        // sends them as parameter boxes 1 and 2.
        pherh = new QCheckBox(QStringLiteral("Herhaling"), Panel1);
        pteller = new QCheckBox(QStringLiteral("Teller"), Panel1);
        pp = button(Panel1, QStringLiteral("Program parameters"));
        l->addWidget(pherh);
        l->addWidget(pteller);
        l->addWidget(pp);
        l->addStretch(1);
    }
    programRow->addWidget(Panel1, 1);

    GroupBox5 = new QGroupBox(QStringLiteral("Test adres"), this);
    {
        auto* l = new QHBoxLayout(GroupBox5);
        reset = button(GroupBox5, QStringLiteral("Reset"), QStringLiteral("Zend de functie Reset met het adres van de geselecteerde lijn."));
        set1 = button(GroupBox5, QStringLiteral("Set"), QStringLiteral("Zend de functie Set met het adres van de geselecteerde lijn."));
        toggle = button(GroupBox5, QStringLiteral("Toggle"), QStringLiteral("Zend de functie toggle met het adres van de geselecteerde lijn"));
        l->addWidget(reset);
        l->addWidget(set1);
        l->addWidget(toggle);
    }
    auto* testRow = new QHBoxLayout;
    right->addLayout(testRow);
    testRow->addWidget(GroupBox5);
    GroupBox6 = new QGroupBox(QStringLiteral("Test De Module"), this);
    {
        auto* l = new QHBoxLayout(GroupBox6);
        ver = button(GroupBox6, QStringLiteral("Versie"));
        kreset = button(GroupBox6, QStringLiteral("Reboot module"));
        l->addWidget(ver);
        l->addWidget(kreset);
    }
    testRow->addWidget(GroupBox6);

    GroupBox2 = new QGroupBox(QStringLiteral("Wissen"), this);
    {
        auto* l = new QHBoxLayout(GroupBox2);
        wisregister = button(GroupBox2, QStringLiteral("Lijn"), QStringLiteral("Wis de geselecteerde lijn."));
        wisschakelaar = button(GroupBox2, QStringLiteral("Knop"), QStringLiteral("Wis de knop (5lijnen)"));
        a11y::name(wisregister, QStringLiteral("Lijn wissen"));
        a11y::name(wisschakelaar, QStringLiteral("Knop wissen"));
        ongedaanregister = new QToolButton(GroupBox2);
        ongedaanmaken = new QToolButton(GroupBox2);
        a11y::caption(ongedaanregister, QStringLiteral("Lijn terug"), QStringLiteral("Lijn ongedaan maken"));
        a11y::caption(ongedaanmaken, QStringLiteral("Knop terug"), QStringLiteral("Knop ongedaan maken"));
        ongedaanregister->setEnabled(false);
        ongedaanmaken->setEnabled(false);
        onthoud = button(GroupBox2, QStringLiteral("onthoud"));
        onthoud->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{wisregister, wisschakelaar, ongedaanregister, ongedaanmaken})
            l->addWidget(w);
    }
    auto* wisRow = new QHBoxLayout;
    right->addLayout(wisRow);
    wisRow->addWidget(GroupBox2);

    voor_prog_box = new QGroupBox(QStringLiteral("Voorprogramm."), this);
    {
        auto* l = new QGridLayout(voor_prog_box);
        // The 21 pattern buttons in the order of the window: a short caption, and a hint that
        // says what the preset makes of the selected button.
        struct Pattern {
            QToolButton** button;
            const char* caption;
            const char* hint;
        };
        const Pattern pats[] = {
            {&vptoggle, "Toggle", "Stel drukknop in met functie Toggle"},
            {&vpschakelaar, "Schakelaar", "Stel schakelaar in"},
            {&vptimer, "Timer", "Stel drukknop in met timer functie"},
            {&vpdimmer, "Dimmer", "Stel een drukknop in als dimmer"},
            {&vpuitgang, "Uitgang", "Stel een contact in als uitgang (voor aansturing van een LED)"},
            {&vpmasterslave, "Master/Slave", "Stel een Master/Slave in voor een hulpadres"},
            {&vprolluik, "Rolluik", "Stel een drukknop in als rolluiksturing  voor openen of sluiten, MET mogelijkheid tot stoppen."},
            {&vpmuziek, "Muziek", "Stel een muziekdisplay in om een versterker aan te sturen"},
            {&vpsfeer, "Sfeer", "Stel een drukknop in als sfeerknop met recordfunctie"},
            {&vpdimpercent, "Dim %", "Stel een drukknop in voor de aansturing van een dimmer met een specifiek percentage."},
            {&vpset, "Set", "Stel drukknop in met functie Set"},
            {&vpreset, "Reset", "Stel drukknop in met functie Reset"},
            {&vpdisptemp, "Temp. display", "Stel een drukknop in om een temperatuurdisplay te bedienen"},
            {&vpdispmuziek, "Muz. display", "Stel een drukknop in om een muziekdisplay aan te sturen"},
            {&vpuit4, "2 uitgangen", "2 uitgangen samen met 1 hulpadres"},
            {&vpvolguitgang, "Volgen", "Uitgang een andere uitgang laten volgen"},
            {&vptimervolguitgang, "Volgen timer", "Uitgang volgt een uitgang met timerfunctie"},
            {&rolgelijkop, "Rol DC op", "Stel een drukknop in als rolluiksturing met gelijkspanning, als op"},
            {&rolgelijkaf, "Rol DC neer", "Stel een drukknop in als rolluiksturing met gelijkspanning, als neer"},
            {&SpeedButton1, "Dimfunctie", "Stel een drukknop in met een specifieke dimmerfunctie"},
            {&miscrs, "Misc", "Stel een drukknop in om een temperatuurdisplay te bedienen"}};
        // Four buttons to a row: the button at position i goes to row i / 4, column i % 4. The 21
        // buttons fill rows 0 to 4, and the last, at i = 20, sits alone at row 5, column 0.
        int i = 0;
        for (const auto& [ptr, caption, text] : pats) {
            *ptr = new QToolButton(voor_prog_box);
            // A screen reader says the caption the installer sees (and the test buttons of
            // "Test adres" carry some of the same captions), then what the preset does.
            (*ptr)->setText(QString::fromUtf8(caption));
            (*ptr)->setToolTip(QString::fromUtf8(text));
            (*ptr)->setAccessibleName(QStringLiteral("%1 (voorprogrammatie)").arg(QString::fromUtf8(caption)));
            (*ptr)->setAccessibleDescription(QString::fromUtf8(text));
            (*ptr)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            l->addWidget(*ptr, i / 4, i % 4);
            ++i;
        }
        // The same hint as vpdisptemp; a description of its own tells them apart.
        miscrs->setAccessibleDescription(QStringLiteral("Stel een drukknop in om een display of gateway met een Misc-commando te bedienen"));
    }
    right->addWidget(voor_prog_box);

    testbox = new QGroupBox(QStringLiteral("Test ingang"), this);
    {
        auto* l = new QGridLayout(testbox);
        // Buttons as wide as their one letter needs: the eight switches side by side.
        const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("OO")) + 24;
        for (int k = 0; k < 8; ++k) {
            l->addWidget(new QLabel(QString::number(k + 1), testbox), 0, k);
            // sd and so hold eight buttons each, and index k is switch k + 1, which the object
            // names s1d to s8o carry.
            sd[size_t(k)] = button(testbox, QStringLiteral("I"), QStringLiteral("Simuleer het sluiten van de drukknop"));
            so[size_t(k)] = button(testbox, QStringLiteral("O"), QStringLiteral("Simuleer het sluiten van de drukknop"));
            sd[size_t(k)]->setObjectName(QStringLiteral("s%1d").arg(k + 1));
            so[size_t(k)]->setObjectName(QStringLiteral("s%1o").arg(k + 1));
            a11y::name(sd[size_t(k)], QStringLiteral("I schakelaar %1").arg(k + 1));
            a11y::name(so[size_t(k)], QStringLiteral("O schakelaar %1").arg(k + 1));
            for (QPushButton* b : {sd[size_t(k)], so[size_t(k)]})
                b->setFixedWidth(narrow);
            l->addWidget(sd[size_t(k)], 1, k);
            l->addWidget(so[size_t(k)], 2, k);
        }
        l->setRowStretch(3, 1);
    }
    // The last group reaches down to the foot of the grid beside it.
    right->addWidget(testbox, 1);

    // The buttons of expert mode, below the board list, two to a row.
    auto* hidden = new QGridLayout;
    leftColumn->addLayout(hidden);
    Vorig_schakelaar = button(this, QStringLiteral("F2"));
    Volg_schakelaar = button(this, QStringLiteral("F3"));
    Vorig_module = button(this, QStringLiteral("F4"));
    Volg_module = button(this, QStringLiteral("F5"));
    ESCAPEknop = button(this, QStringLiteral("ESC"));
    functieknop = button(this, QStringLiteral("Functie knop"));
    herstel_dbf = button(this, QStringLiteral("Verfrissen"));
    zoekversie = button(this, QStringLiteral("zoekversie"));
    fabprog = button(this, QStringLiteral("FabrieksProgrammatie"));
    // Buttons fill two columns in order of place. fabprog is the ninth, at place 8, so it takes
    // row 4 across both columns.
    int place = 0;
    for (QPushButton* b : {Vorig_schakelaar, Volg_schakelaar, Vorig_module, Volg_module, ESCAPEknop,
                           functieknop, herstel_dbf, zoekversie, fabprog}) {
        keepPlace(b);
        b->setVisible(false);
        if (b == fabprog)
            hidden->addWidget(b, place / 2, 0, 1, 2);
        else
            hidden->addWidget(b, place / 2, place % 2);
        ++place;
    }
    Image5 = new QToolButton(this);
    a11y::caption(Image5, QStringLiteral("Handleiding"), QStringLiteral("Open de inhoudstabel van de handleiding"));
    wisRow->addWidget(Image5, 0, Qt::AlignBottom);

    // Method 1 until a board says otherwise; the buttons of either method keep their places.
    for (QWidget* w : std::initializer_list<QWidget*>{prd, psd, pmd, pherh, pteller, pp, Prog_reg, Prog_schak,
                                                      Prog_module})
        keepPlace(w);
    // The method 2 controls start hidden, so a window with no board shown has only the method 1
    // buttons until versierefChange decides.
    for (QWidget* w : std::initializer_list<QWidget*>{prd, psd, pmd, pherh, pteller, pp})
        w->setVisible(false);

    // ---- menus ----------------------------------------------------------------------------------
    auto act = [this](QMenu* menu, const QString& text, const QKeySequence& key, void (TProinp::*fn)()) {
        // Each handler runs through ui::guarded. Many of these items sit in Opties, which is
        // hidden until expert mode, and the window-level shortcut keeps their keys working
        // meanwhile.
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);   // the keys work while the menu is hidden too
        }
        connect(a, &QAction::triggered, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        return a;
    };
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Sluiten1 = act(Bestand, QStringLiteral("Sluiten"), {}, &TProinp::Sluiten1Click);
    Opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Kopieren1 = act(Opties, QStringLiteral("Register kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), &TProinp::Kopieren1Click);
    Plakken1 = act(Opties, QStringLiteral("Register plakken"), QKeySequence(Qt::CTRL | Qt::Key_V), &TProinp::Plakken1Click);
    Schakelaarkopiren1 = Opties->addAction(QStringLiteral("Schakelaar kopiëren"));
    Schakelaarkopiren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Schakelaarplakken1 = Opties->addAction(QStringLiteral("Schakelaar plakken"));
    Schakelaarplakken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Vorigeprint1 = act(Opties, QStringLiteral("Vorige print"), QKeySequence(Qt::Key_F4), &TProinp::Vorig_moduleClick);
    Volgendeprint1 = act(Opties, QStringLiteral("Volgende print"), QKeySequence(Qt::Key_F5), &TProinp::Volg_moduleClick);
    Vorigeschakelaar1 = act(Opties, QStringLiteral("Vorige schakelaar"), QKeySequence(Qt::Key_F2), &TProinp::Vorig_schakelaarClick);
    Volgendeschakelaar1 = act(Opties, QStringLiteral("Volgende schakelaar"), QKeySequence(Qt::Key_F3), &TProinp::Volg_schakelaarClick);
    Versie1 = act(Opties, QStringLiteral("Versie"), QKeySequence(Qt::Key_F6), &TProinp::verClick);
    p_p1 = act(Opties, QStringLiteral("p_p"), QKeySequence(Qt::Key_F7), &TProinp::ppClick);
    // Kept as an action so expertmodeaanClick can make the separator visible with the other items.
    N1 = Opties->addSeparator();
    Wijzigenprintnr1 = act(Opties, QStringLiteral("Wijzig adres"), QKeySequence(Qt::CTRL | Qt::Key_F1), &TProinp::Wijzigenprintnr1Click);
    Wijzigactieadres2 = act(Opties, QStringLiteral("Wijzig actieadres"), {}, &TProinp::Wijzigactieadres2Click);
    wis1 = act(Opties, QStringLiteral("Verwijder een module/adres"), {}, &TProinp::wis1Click);
    Wissenvaneenmodule1 = act(Opties, QStringLiteral("Wissen van een module"), {}, &TProinp::Wissenvaneenmodule1Click);
    Printleegprogrammeren1 = act(Opties, QStringLiteral("Print leeg programmeren"), {}, &TProinp::prog_leegClick);
    Wislijn2 = act(Opties, QStringLiteral("Wis lijn"), {}, &TProinp::veeglijnClick);
    Helpmenu = MainMenu1->addMenu(QStringLiteral("Help"));
    helpme1 = act(Helpmenu, QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &TProinp::helpme1Click);
    expertmodeaan = act(Helpmenu, QStringLiteral("Expertmode aan"), QKeySequence(Qt::Key_F12), &TProinp::expertmodeaanClick);
    Fabrieksprogrammatie1 = act(Helpmenu, QStringLiteral("Fabrieksprogrammatie"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                                &TProinp::Fabrieksprogrammatie1Click);
    // Shown in expert mode.
    Opties->menuAction()->setVisible(false);
    Helpmenu->menuAction()->setVisible(false);

    PopupMenu2 = new QMenu(this);
    auto pop = [this](const QString& text, const QKeySequence& key, void (TProinp::*fn)()) {
        // The popup's own shortcuts are bound only to the popup widget. Its F2 and Ctrl+F1
        // therefore do not compete with the menu bar's F2 (previous switch) and Ctrl+F1 (change
        // address).
        QAction* a = PopupMenu2->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);   // the menu bar's items take the keys
        }
        connect(a, &QAction::triggered, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        return a;
    };
    Wijzigmodule1 = pop(QStringLiteral("Wijzig module"), QKeySequence(Qt::CTRL | Qt::Key_F1), &TProinp::Wijzigmodule1Click);
    Wijzigactieadres1 = pop(QStringLiteral("Wijzigactieadres"), QKeySequence(Qt::SHIFT | Qt::Key_F1), &TProinp::Wijzigactieadres1Click);
    Wissendrukknopprint1 = pop(QStringLiteral("Verwijder een module/adres"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                               &TProinp::Wissendrukknopprint1Click);
    Nieuwadresaanmaken1 = pop(QStringLiteral("Nieuw adres aanmaken"), QKeySequence(Qt::CTRL | Qt::Key_A),
                              &TProinp::Nieuwadresaanmaken1Click);
    Nieuwvrijhulpadresaanmaken1 = pop(QStringLiteral("Nieuw vrij hulpadres aanmaken"), {},
                                      &TProinp::Nieuwvrijhulpadresaanmaken1Click);
    Zoekadres1 = pop(QStringLiteral("Zoek adres"), {}, &TProinp::Zoekadres1Click);
    Wislijn1 = pop(QStringLiteral("Wis lijn"), QKeySequence(Qt::Key_F2), &TProinp::Wislijn1Click);
    // Shift+F1 and Ctrl+F2 work on the grid as well.
    for (QAction* a : {Wijzigactieadres1, Wissendrukknopprint1, Nieuwadresaanmaken1}) {
        // These three actions are added to the grid with a widget-and-children context, so their
        // keys work while the grid has focus even though the popup is closed.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        dbgrid1->addAction(a);
    }
    // The popup opens at the clicked point, mapped from the grid's viewport to screen coordinates.
    connect(dbgrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(dbgrid1->viewport()->mapToGlobal(p)); });

    // ---- signals ----------------------------------------------------------------------------
    auto on = [this](QAbstractButton* b, void (TProinp::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    on(Prog_reg, &TProinp::Prog_regClick);
    on(Prog_schak, &TProinp::Prog_schakClick);
    on(Prog_module, &TProinp::Prog_moduleClick);
    on(prd, &TProinp::prdClick);
    on(psd, &TProinp::psdClick);
    on(pmd, &TProinp::pmdClick);
    on(pp, &TProinp::ppClick);
    on(ver, &TProinp::verClick);
    on(kreset, &TProinp::kresetClick);
    on(toggle, &TProinp::toggleClick);
    on(set1, &TProinp::set1Click);
    on(reset, &TProinp::resetClick);
    on(fabprog, &TProinp::fabprogClick);
    on(wijzig, &TProinp::wijzigClick);
    on(Button1, &TProinp::Button1Click);
    on(Button2, &TProinp::Button2Click);
    on(Vorig_module, &TProinp::Vorig_moduleClick);
    on(Volg_module, &TProinp::Volg_moduleClick);
    on(Vorig_schakelaar, &TProinp::Vorig_schakelaarClick);
    on(Volg_schakelaar, &TProinp::Volg_schakelaarClick);
    on(ESCAPEknop, &TProinp::ESCAPEknopClick);
    on(functieknop, &TProinp::functieknopClick);
    on(herstel_dbf, &TProinp::herstel_dbfClick);
    on(zoekversie, &TProinp::zoekversieClick);
    on(wisregister, &TProinp::wisregisterClick);
    on(wisschakelaar, &TProinp::wisschakelaarClick);
    on(Image5, &TProinp::Image5Click);
    connect(p2, &QCheckBox::toggled, this, [this] { ui::guarded([this] { p2Click(); }); });
    connect(p4, &QCheckBox::toggled, this, [this] { ui::guarded([this] { p4Click(); }); });
    connect(p6, &QCheckBox::toggled, this, [this] { ui::guarded([this] { p6Click(); }); });
    connect(p8, &QCheckBox::toggled, this, [this] { ui::guarded([this] { p8Click(); }); });
    connect(versie, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { versieChange(); }); });
    connect(versieref, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { versierefChange(); }); });
    connect(zoekprint, &QComboBox::currentTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(fctkeuze, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { fctkeuzeClick(); }); });
    connect(Uitgangfct, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { UitgangfctClick(); }); });
    // The model moves to the clicked row before the handler runs, so the current record of Table1
    // is the clicked line when dbgrid1CellClick reads it.
    connect(dbgrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            dbgrid1CellClick();
        });
    });
    // The double-click passes its column, which picks the branch in dbgrid1DblClick.
    connect(dbgrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            dbgrid1DblClick(i.column());
        });
    });
    // Key releases on the grid reach eventFilter, which reruns the board lookup for the line the
    // arrow keys moved to.
    dbgrid1->installEventFilter(this);
    connectSwitchEditing();
    connectPatterns();
    // The window takes the room of the screen: the grid gets what the groups leave, in width
    // and in lines. Every control that a board, a choice list, a message or expert mode shows
    // has its place from the start, so nothing moves and the window keeps its size.
    resize(screenfit::room(this));
}

// ---- helpers ----------------------------------------------------------------------------------

bool TProinp::tableReady()
{
    // This is the gate for every action that reads or writes lines. A closed or empty inputs.dbf
    // gives a warning and false, so callers stop before they touch the cursor or send anything.
    if (!Table1->Active()) {
        ui::warning(QStringLiteral("De drukknoppendatabase (inputs.dbf) is niet geopend. Er is niets "
                                   "verzonden of gewijzigd."),
                    ui::Ok);
        return false;
    }
    if (Table1->IsEmpty()) {
        ui::warning(QStringLiteral("De drukknoppendatabase (inputs.dbf) bevat geen lijnen."), ui::Ok);
        return false;
    }
    return true;
}

void TProinp::sendTelegrams(const QByteArray& bytes)
{
    Shared* m = &shared();
    // Telegrams go out two bytes per send: each pair is put in the shared send buffer and sent.
    // Six bytes make three sends. With five bytes the loop stops at i = 4 because i + 1 < 5 fails,
    // so the fifth byte is not sent.
    for (int i = 0; i + 1 < bytes.size(); i += 2) {
        m->zendbuffer = bytes.mid(i, 2);
        m->SendrClick();
    }
}

void TProinp::programmed(int endRecNo)
{
    // After a programming run, the line reached becomes terugrecord for ESC and refresh, both undo
    // buttons are disabled, and the grid follows the cursor.
    terugrecord = endRecNo;
    ongedaanmaken->setEnabled(false);
    ongedaanregister->setEnabled(false);
    syncGrid();
}

bool TProinp::runChecked(int count, FunctionSource src, int method, QList<InputLine>* lines)
{
    if (!tableReady())
        return false;
    // On a failed check, start is the line the cursor goes back to.
    const int start = Table1->RecNo();
    QString why;
    // Collects count lines from the current record, then checks each one for the given function
    // source and method. A failed collection warns with its reason. The first line that fails its
    // check warns with its message and puts the cursor back on start. True means lines holds all
    // count lines, and every one of them passed.
    if (!collectLines(*Table1, count, lines, &why)) {
        ui::warning(why, ui::Ok);
        return false;
    }
    for (const InputLine& l : *lines) {
        if (auto m = checkLine(l, src, method)) {
            Table1->setRecNo(start);
            ui::warning(*m, ui::Ok);
            return false;
        }
    }
    return true;
}

void TProinp::returnTo(int recno)
{
    // Moves only to a record that exists and is not deleted. A stale number such as 0, one past
    // the end, or a line deleted since then leaves the cursor where it is.
    if (recno >= 1 && recno <= Table1->PhysicalCount() && !Table1->isDeletedRecNo(recno))
        Table1->setRecNo(recno);
}

void TProinp::syncGrid()
{
    if (!Table1->Active())
        return;
    // Points the grid's current cell at the table's current record and keeps the column already
    // selected, or column 0 when none is. A record the model does not show (row -1) leaves the
    // grid as it is.
    const int row = gridModel->rowOfRecNo(Table1->RecNo());
    if (row < 0)
        return;
    const QModelIndex i = gridModel->index(row, dbgrid1->currentIndex().isValid() ? dbgrid1->currentIndex().column() : 0);
    dbgrid1->setCurrentIndex(i);
    dbgrid1->scrollTo(i);
}

void TProinp::showFollowing(int following)
{
    // Syncs first, then GridCursor scrolls so that the given number of lines after the current one
    // are in view.
    syncGrid();
    GridCursor::showFollowing(dbgrid1, following);
}

// ---- register table ---------------------------------------------------------------------------

void TProinp::veeglijnClick()
{
    if (!tableReady())
        return;
    // Clears the current line without asking; wisregisterClick asks first and then calls this.
    clearLine(*Table1);
}

void TProinp::Kopieren1Click()
{
    if (!tableReady())
        return;
    // registerbuffer keeps one copied line. Plakken1Click pastes it into whatever line is current,
    // and dbgrid1DblClick fills it before each edit.
    registerbuffer = copyLine(*Table1);
}

void TProinp::Plakken1Click()
{
    if (!tableReady())
        return;
    pasteLine(*Table1, registerbuffer);
}

// ---- programming ------------------------------------------------------------------------------

void TProinp::Prog_regClick()
{
    if (!tableReady())
        return;
    // Method 1 for the current line only, with the function taken from its text. MonleegClick runs
    // once before the telegrams.
    const InputLine l = readLine(*Table1);
    if (auto m = checkLine(l, FunctionSource::Text, 1)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    shared().MonleegClick();
    sendTelegrams(InputRegisterWrite1(l, FunctionSource::Text));
    programmed(Table1->RecNo());
}

void TProinp::Prog_schakClick()
{
    QList<InputLine> lines;
    // All five lines of the switch are checked before anything is sent, so one bad line means
    // nothing goes out.
    if (!runChecked(5, FunctionSource::Fcttext, 1, &lines))
        return;
    shared().MonleegClick();
    for (const InputLine& l : lines)
        sendTelegrams(InputRegisterWrite1(l, FunctionSource::Fcttext));
    // The cursor moves five lines on to the next switch, and that line becomes terugrecord.
    Table1->MoveBy(5);
    programmed(Table1->RecNo());
}

void TProinp::Prog_moduleClick()
{
    QList<InputLine> lines;
    // Forty lines make up a board. MonleegClick runs before and after the sends, and no MoveBy
    // follows, so terugrecord is the line runChecked left the cursor on.
    if (!runChecked(40, FunctionSource::Fcttext, 1, &lines))
        return;
    Shared* m = &shared();
    m->MonleegClick();
    for (const InputLine& l : lines)
        sendTelegrams(InputRegisterWrite1(l, FunctionSource::Fcttext));
    m->MonleegClick();
    programmed(Table1->RecNo());
}

void TProinp::prdClick()
{
    if (!tableReady())
        return;
    // Method 2 for one line through InputRegisterWrite2. When the confbm form exists, its progress
    // is advanced with stepBezig before the line is marked as programmed.
    const InputLine l = readLine(*Table1);
    if (auto m = checkLine(l, FunctionSource::Text, 2)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    shared().MonleegClick();
    sendTelegrams(InputRegisterWrite2(l));
    if (Tconfbm* bm = forms().confbm)
        bm->stepBezig();
    programmed(Table1->RecNo());
}

void TProinp::psdClick()
{
    // The button is disabled during the run, and the Enable guard turns it on again when the
    // function leaves by any path: an early return, the end, or an exception. fabprogClick calls
    // this handler directly as well.
    psd->setEnabled(false);
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enableAgain{psd};
    QList<InputLine> lines;
    if (!runChecked(5, FunctionSource::Text, 2, &lines))
        return;
    Shared* m = &shared();
    m->MonleegClick();
    // Under method 2, MonleegClick runs before each line's telegrams as well as once before the
    // loop.
    for (const InputLine& l : lines) {
        m->MonleegClick();
        sendTelegrams(InputRegisterWrite2(l));
    }
    Table1->MoveBy(5);
    programmed(Table1->RecNo());
}

void TProinp::pmdClick()
{
    QList<InputLine> lines;
    // The board's forty lines are checked as a whole before any telegram is sent.
    if (!runChecked(40, FunctionSource::Text, 2, &lines))
        return;
    Shared* m = &shared();
    m->MonleegClick();
    for (const InputLine& l : lines) {
        m->MonleegClick();
        sendTelegrams(InputRegisterWrite2(l));
    }
    // The cursor moves forty lines on to the next board, which becomes terugrecord.
    Table1->MoveBy(40);
    m->MonleegClick();
    programmed(Table1->RecNo());
}

void TProinp::prog_leegClick()
{
    if (!tableReady())
        return;
    const int start = Table1->RecNo();
    QList<InputLine> lines;
    QString why;
    // Sends a clear for each of the board's forty lines. Only checkBoardFields is applied to each
    // line, and a failure sends nothing and puts the cursor back on start. Unlike the programming
    // runs, terugrecord and the undo buttons are left as they are.
    if (!collectLines(*Table1, 40, &lines, &why)) {
        ui::warning(why, ui::Ok);
        return;
    }
    for (const InputLine& l : lines) {
        if (auto m = checkBoardFields(l)) {
            Table1->setRecNo(start);
            ui::warning(*m, ui::Ok);
            return;
        }
    }
    for (const InputLine& l : lines)
        sendTelegrams(InputRegisterClear(l));
    // Afterwards the cursor stands forty lines on, at the next board.
    Table1->MoveBy(40);
    syncGrid();
}

void TProinp::fabprogClick()
{
    if (!tableReady())
        return;
    const int start = Table1->RecNo();
    QList<InputLine> lines;
    // The switch is checked for method 2 first, so a bad line sends neither the factory telegrams
    // nor the lines.
    if (!runChecked(5, FunctionSource::Text, 2, &lines))
        return;
    // Back to the switch's first line, because psdClick collects its five lines from the current
    // record.
    Table1->setRecNo(start);
    sendTelegrams(bus::FactoryAddress(10));
    // The length is given explicitly because the literal contains zero bytes. sendTelegrams sends
    // it as three pairs.
    sendTelegrams(QByteArray("\x0A\xB0\x00\x00\x00\x00", 6));
    // psdClick checks and programs the five lines and moves five on. Vorig_schakelaarClick then
    // steps back from there, and MonleegClick ends the run.
    psdClick();
    Vorig_schakelaarClick();
    shared().MonleegClick();
}

void TProinp::ppClick()
{
    if (!tableReady())
        return;
    // The box states are read before anything moves. The board is identified by the current line's
    // Printnumme and Printgroep, matched against adres and groep of the address rows.
    const bool herh = pherh->isChecked();
    const bool teller = pteller->isChecked();
    const InputLine l = readLine(*Table1);
    const QString nummer = Table1->FieldByName(QStringLiteral("Printnumme")).AsString();
    const QString printgroep = Table1->FieldByName(QStringLiteral("Printgroep")).AsString();
    if (auto msg = checkBoardFields(l)) {
        ui::warning(*msg, ui::Ok);
        return;
    }
    shared().MonleegClick();
    QList<int> rows;
    // Every address row of this board is collected by record number, since a board can have
    // several rows.
    outputsScan([&](TTable& out, const OutputsRow& row) {
        if (row.adres.AsString() == nummer && row.groep.AsString() == printgroep)
            rows << out.RecNo();
    });
    if (rows.isEmpty()) {
        ui::warning(QStringLiteral("Opgepast! Er zit een fout in de naam,\rhet adres, of het printnummer."), ui::Yes);
        return;
    }
    // The parameter programming request of the address window: the row loaded, box 1 =
    // Herhaling, box 2 = Teller, boxes 3..16 unticked; each box that changes stores its field,
    // so the row keeps the bits that are sent. The rows are one change; the telegrams go out
    // once it stands, in the order of the rows.
    Tproout* po = forms().proout;
    TTable* out = forms().conf_lamp->Table1;
    const int keep = out->RecNo();
    QList<QByteArray> telegrams;
    QWidget* grid = po->DBGrid1;
    grid->setVisible(false);
    // Inside the transaction, each row is loaded into the address window, its sixteen parameter
    // boxes are set, and any pending edit is posted. Telegrams are only collected here. A failure
    // returns a message, the rows are kept from changing, and nothing is sent.
    const QString failed = TableTransaction::runAsOne({out}, [&](TableTransaction& change) {
        change.protectRecords(out, rows);
        for (int r : rows) {
            out->setRecNo(r);
            // The address window loads the row the cursor is on; parameterTelegrams then builds
            // from the boxes set next.
            po->helplijnladenClick();
            for (int k = 1; k <= 16; ++k)
                po->parameter[size_t(k)]->setChecked(k == 1 ? herh : k == 2 ? teller : false);
            const auto bytes = po->parameterTelegrams();
            // A changed box leaves the row in edit. It is posted here, before the cursor moves to
            // the next row.
            if (out->state() == TTable::dsEdit)
                out->Post();
            // parameterTelegrams may give nothing for a row, and then that row adds no telegram.
            if (bytes)
                telegrams << *bytes;
        }
    });
    out->setRecNo(keep);
    grid->setVisible(true);
    if (!failed.isEmpty()) {
        // After a failure, the address window reloads the row the cursor went back to, so it shows
        // the stored values and not the boxes just ticked.
        po->helplijnladenClick();
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return;
    }
    // Sent only after all rows are stored, in row order, each one preceded by MonleegClick.
    for (const QByteArray& b : telegrams) {
        shared().MonleegClick();
        sendTelegrams(b);
    }
}

namespace {
// A module command to the board of the current line.
QByteArray moduleCommandOf(const InputLine& l, int code, QString* why)
{
    // An empty result means the board fields were refused, and why holds the message for the
    // caller to show.
    if (auto m = checkBoardFields(l)) {
        *why = *m;
        return {};
    }
    return bus::ModuleCommand(code, l.printnumme, l.printgroep);
}
} // namespace

void TProinp::verClick()
{
    if (!tableReady())
        return;
    QString why;
    // Asks the board of the current line for its version; a refused line warns and sends nothing.
    const QByteArray t = moduleCommandOf(readLine(*Table1), bus::VersionRequest, &why);
    if (t.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    shared().MonleegClick();
    sendTelegrams(t);
}

void TProinp::kresetClick()
{
    if (!tableReady())
        return;
    QString why;
    // The same path as verClick, with the cold reset command.
    const QByteArray t = moduleCommandOf(readLine(*Table1), bus::ColdReset, &why);
    if (t.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    shared().MonleegClick();
    sendTelegrams(t);
}

namespace {
void testTelegram(TProinp& w, int function)
{
    InputLine l = readLine(*w.Table1);
    // The test sends the line's own group and address, so they must fall in 0..15 and 0..255.
    // Address 300 or group 16, for example, is refused with a message and nothing is sent.
    if (l.adres < 0 || l.adres > 255 || l.groep < 0 || l.groep > 15) {
        ui::warning(QStringLiteral("Schakelaar %1, register %2: adres %3 / groep %4 liggen buiten 0..255 / 0..15. "
                                   "Er is niets verzonden.")
                        .arg(l.schakelaar).arg(l.reg).arg(l.adres).arg(l.groep),
                    ui::Ok);
        return;
    }
    Shared* m = &shared();
    m->MonleegClick();
    // One telegram, put straight into the send buffer, without the pair splitting of
    // sendTelegrams.
    m->zendbuffer = bus::BusTelegram::make(l.adres, function, l.groep).bytes();
    m->SendrClick();
}
} // namespace

void TProinp::toggleClick()
{
    if (tableReady())
        testTelegram(*this, bus::Toggle);
}

void TProinp::set1Click()
{
    if (tableReady())
        testTelegram(*this, bus::Set);
}

void TProinp::resetClick()
{
    if (tableReady())
        testTelegram(*this, bus::Reset);
}

void TProinp::versieChange()
{
    Forms& f = forms();
    // Without the version form there is nothing to look up, and the method stays as it was.
    TTable* v = f.versie_ref ? f.versie_ref->Table1 : nullptr;
    if (!v)
        return;
    const QString name = versie->text();
    bool opened = false;
    // The version table is opened from the program folder only when it is closed, and it is closed
    // again afterwards. An open table gets its cursor back instead.
    if (!v->Active()) {
        v->DatabaseName = programFolder();
        try {
            v->Open();
        } catch (const DbfError& e) {
            ui::warning(e.message(), ui::Ok);
            versieref->setText(QString());
            return;
        }
        opened = true;
    }
    QString found;
    bool any = false;
    const int keep = v->RecNo();
    if (!v->IsEmpty()) {
        TField naamF = v->FieldByName(QStringLiteral("versienaam"));
        TField reprogF = v->FieldByName(QStringLiteral("reprog"));
        // Every row is read. A name on several rows takes the reprog value of the last one.
        for (v->First(); !v->Eof(); v->Next()) {
            if (naamF.AsString() == name) {
                found = reprogF.AsString();
                any = true;
            }
        }
    }
    if (opened)
        v->Close();
    else if (keep > 0)
        v->setRecNo(keep);
    // A version in no row gives no method: the previous board's would program this one wrongly.
    const QString next = any ? found : QString();
    if (versieref->text() == next)
        versierefChange();   // the same text: the buttons and the warning still follow it
    else
        versieref->setText(next);
}

void TProinp::versierefChange()
{
    const QString m = versieref->text();
    auto set = [this](bool two) {
        for (QWidget* w : std::initializer_list<QWidget*>{prd, psd, pmd, pherh, pteller, pp})
            w->setVisible(two || expertmode);
        for (QWidget* w : std::initializer_list<QWidget*>{Prog_reg, Prog_schak, Prog_module})
            w->setVisible(!two || expertmode);
    };
    // "2" shows method 2 and "1" shows method 1. The set function keeps both sets visible in
    // expert mode.
    if (m == QLatin1String("2")) {
        set(true);
        return;
    }
    if (m == QLatin1String("1")) {
        set(false);
        return;
    }
    // Any other text warns, the empty text included. An empty method outside expert mode also
    // hides both sets; a value such as "3" warns and leaves the buttons as they were.
    if (m.isEmpty() && !expertmode) {
        for (QWidget* w : std::initializer_list<QWidget*>{prd, psd, pmd, pherh, pteller, pp, Prog_reg, Prog_schak,
                                                          Prog_module})
            w->setVisible(false);
    }
    ui::warning(QStringLiteral("De versienaam die U gebruikt kan niet worden gebruikt voor deze module."
                               "Pas de versie aan via wijzigen printnummer(ctrl+F1)."
                               "Bevestig de aanpassing met reorg dbf."),
                ui::Ok);
}

// ---- board list and selection -----------------------------------------------------------------

void TProinp::FormActivate()
{
    // Runs on each activation. The list is rebuilt from address rows whose version starts with
    // "zu_" or "QOR", each as an "adres,naam" key, and the text the user had is put back.
    const QString keep = zoekprint->currentText();
    // The busy flag and the blocker together keep the refill from running zoekprintChange.
    zoekprintBusy_ = true;
    // Refilling the list is no change of the chosen board.
    const QSignalBlocker quiet(zoekprint);
    zoekprint->clear();
    outputsScan([this](TTable&, const OutputsRow& row) {
        const QString v = row.versie.AsString().left(3);
        if (v == QLatin1String("zu_") || v == QLatin1String("QOR"))
            zoekprint->addItem(row.adres.AsString() + QLatin1Char(',') + row.naam.AsString());
    });
    // The board shown stays the one marked in the list, the keys going on from it.
    zoekprint->setCurrentIndex(zoekprint->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive));
    zoekprint->setEditText(keep);
    zoekprint->markTextInList();
    zoekprint->fitToEntries(kBoardKeyChars);
    zoekprintBusy_ = false;
    // Refreshes the board info for the current line, then brings the grid onto it.
    if (Table1->Active() && !Table1->IsEmpty())
        zoekversieClick();
    syncGrid();
}

void TProinp::selectBoard(const QString& key)
{
    // While busy, the text change runs no lookup, so the explicit call below is the only one.
    zoekprintBusy_ = true;
    zoekprint->setEditText(key);
    zoekprintBusy_ = false;
    zoekprintChange();
}

void TProinp::zoekprintChange()
{
    if (zoekprintBusy_)
        return;
    const QString key = zoekprint->currentText();
    QString a, g, n, v;
    bool any = false;
    // The key is matched against the same "adres,naam" form the list is built from. The last
    // matching row wins.
    outputsScan([&](TTable&, const OutputsRow& row) {
        const QString ra = row.adres.AsString();
        const QString rn = row.naam.AsString();
        if (ra + QLatin1Char(',') + rn == key) {
            a = ra;
            g = row.groep.AsString();
            n = rn;
            v = row.versie.AsString();
            any = true;
        }
    });
    // The hidden address fields are overwritten only when a row matched, so a text that matches
    // nothing keeps the previous board's.
    if (any) {
        adres->setText(a);
        groep->setText(g);
        naam->setText(n);
    }
    // An input module has its own window; this one keeps the board it shows. Only a listed
    // module goes there, never a text that matched nothing after one was chosen.
    if (any && v.left(3) == QLatin1String("QOR")) {
        TQOR* qor = forms().QOR;
        qor->Show();
        qor->selectModule(adres->text() + QLatin1Char(',') + naam->text());
        return;
    }
    if (any)
        versie->setText(v);
    if (!tableReady())
        return;
    // before is the line to return to when the board has no lines in inputs.dbf.
    const int before = Table1->RecNo();
    dbgrid1->setVisible(false);
    Table1->First();
    // An empty key stops here with the cursor on the first line.
    if (key.isEmpty())
        return;
    TField nr = Table1->FieldByName(QStringLiteral("Printnumme"));
    TField nm = Table1->FieldByName(QStringLiteral("Naammodule"));
    bool found = false;
    // Searches from the first line for Printnumme,Naammodule equal to the key; the address row's
    // adres is the board's Printnumme. The loop ends on a match or at the end of the table.
    for (;;) {
        if (nr.AsString() + QLatin1Char(',') + nm.AsString() == key) {
            found = true;
            break;
        }
        Table1->Next();
        if (Table1->Eof())
            break;
    }
    if (!found) {
        // The board is not in inputs.dbf: stay on the line shown before, with its own board info.
        returnTo(before);
        showFout();
    }
    // Whether found or not, the line now shown becomes the return point, and its board info is
    // read.
    terugrecord = Table1->RecNo();
    zoekversieClick();
    dbgrid1->setVisible(true);
    if (found)
        showFollowing(kBoardLines);
    else
        syncGrid();
}

void TProinp::showFout()
{
    // Its place over the foot of the grid is kept for it.
    fout->setVisible(true);
}

void TProinp::zoekversieClick()
{
    if (!tableReady())
        return;
    // Board info comes from the current line: its Printnumme and Printgroep are matched against
    // adres and groep of the address rows.
    const InputLine l = readLine(*Table1);
    const QString nr = Table1->FieldByName(QStringLiteral("Printnumme")).AsString();
    const QString gr = Table1->FieldByName(QStringLiteral("Printgroep")).AsString();
    QString v;
    bool any = false, herh = false, teller = false;
    // The last matching row wins. opstart and master each tick their box only when they equal 1.
    outputsScan([&](TTable& out, const OutputsRow& row) {
        if (row.adres.AsString() == nr && row.groep.AsString() == gr) {
            v = row.versie.AsString();
            herh = out.FieldByName(QStringLiteral("opstart")).AsInteger() == 1;
            teller = out.FieldByName(QStringLiteral("master")).AsInteger() == 1;
            any = true;
        }
    });
    // Without a match the two boxes keep their state.
    if (any) {
        pherh->setChecked(herh);
        pteller->setChecked(teller);
    }
    // Without an address row the board has no version: never the previous board's.
    versie->setText(any ? v : QString());

    const int progf1 = Table1->FieldByName(QStringLiteral("progf1")).AsInteger();
    // A progf1 of 2, 4, 6 or 8 ticks that box, and its toggled signal runs setCount, which unticks
    // the other three. Any other value unticks all four. Only 0 also shows the yellow count
    // message, so a value of 5, for example, ticks nothing and shows no warning.
    QCheckBox* box = progf1 == 2 ? p2 : progf1 == 4 ? p4 : progf1 == 6 ? p6 : progf1 == 8 ? p8 : nullptr;
    if (box) {
        box->setChecked(true);
    } else {
        // A board without a count shows none, not the previous board's.
        for (QCheckBox* b : {p2, p4, p6, p8})
            b->setChecked(false);
    }
    if (progf1 == 0) {
        polenfout->setVisible(true);
        GroupBox3->setStyleSheet(QStringLiteral("QGroupBox { background-color: yellow; }"));
    }
    // The header reads group, number and module name, separated by two spaces.
    Label9->setText(gr + QStringLiteral("  ") + nr + QStringLiteral("  ") + l.naammodule);
}

// ---- moves ------------------------------------------------------------------------------------

void TProinp::Vorig_moduleClick()
{
    if (!tableReady())
        return;
    TField nm = Table1->FieldByName(QStringLiteral("Naammodule"));
    const QString name = nm.AsString();
    // Walks back past every line with the same module name and stops on the last line of the
    // previous board.
    while (nm.AsString() == name && !Table1->Bof())
        Table1->Prior();
    // Another 39 lines back: for a board of 40 lines, that is its first line.
    Table1->MoveBy(-39);
    terugrecord = Table1->RecNo();
    zoekversieClick();
    showFollowing(kNextBoardLines);
}

void TProinp::Volg_moduleClick()
{
    if (!tableReady())
        return;
    TField nm = Table1->FieldByName(QStringLiteral("Naammodule"));
    const QString name = nm.AsString();
    // Walks to the first line with another name, which is the first line of the next board.
    while (nm.AsString() == name && !Table1->Eof())
        Table1->Next();
    // Past the last board the cursor ends at the end of the table and is brought back 39 lines,
    // which for a 40-line board is its first line.
    if (Table1->Eof())
        Table1->MoveBy(-39);
    terugrecord = Table1->RecNo();
    zoekversieClick();
    showFollowing(kNextBoardLines);
}

void TProinp::Vorig_schakelaarClick()
{
    if (!tableReady())
        return;
    TField s = Table1->FieldByName(QStringLiteral("Schakelaar"));
    const int start = s.AsInteger();
    // At most five steps back while the switch number stays the same; switchStartWalk then
    // continues from where the steps stopped.
    for (int i = 0; i < 5 && s.AsInteger() == start; ++i)
        Table1->Prior();
    switchStartWalk(*Table1);
    terugrecord = Table1->RecNo();
    zoekversieClick();
    syncGrid();
}

void TProinp::Volg_schakelaarClick()
{
    if (!tableReady())
        return;
    TField s = Table1->FieldByName(QStringLiteral("Schakelaar"));
    const int start = s.AsInteger();
    // At most five steps on while the switch number stays the same, so the cursor lands on the
    // next switch's first line when a switch has five lines.
    for (int i = 0; i < 5 && s.AsInteger() == start; ++i)
        Table1->Next();
    terugrecord = Table1->RecNo();
    zoekversieClick();
    syncGrid();
}

void TProinp::dbgrid1CellClick()
{
    if (!tableReady())
        return;
    // A click makes the clicked line the return point and refreshes the board info for it.
    terugrecord = Table1->RecNo();
    zoekversieClick();
}

void TProinp::dbgrid1KeyUp()
{
    // Called from eventFilter on each key release in the grid. It stays silent on a closed or
    // empty table, where zoekversieClick would warn.
    if (Table1->Active() && !Table1->IsEmpty())
        zoekversieClick();
}

void TProinp::ESCAPEknopClick()
{
    // The grid is hidden while the choice lists close and the cursor moves back to terugrecord,
    // which returnTo ignores when the line is gone.
    dbgrid1->setVisible(false);
    fctkeuze->setVisible(false);
    Uitgangfct->setVisible(false);
    if (Table1->Active() && !Table1->IsEmpty())
        returnTo(terugrecord);
    dbgrid1->setVisible(true);
    showFollowing(kEscapeLines);
}

void TProinp::herstel_dbfClick()
{
    if (!tableReady())
        return;
    terugrecord = Table1->RecNo();
    dbgrid1->setVisible(false);
    // A pending edit or insert is posted before the table is closed and reopened.
    if (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert)
        Table1->Post();
    Table1->Close();
    Table1->Open();
    Forms& f = forms();
    // The address window's start-up runs again, but only when the address table is open.
    if (f.proout && f.conf_lamp && f.conf_lamp->Table1->Active())
        f.proout->opstart1Click();
    // The lines after the remembered one come into view, from the first line of its switch.
    int following = kRefreshLines;
    if (!Table1->IsEmpty()) {
        returnTo(terugrecord);
        TField r = Table1->FieldByName(QStringLiteral("Register"));
        // Steps back to register 1 of the remembered line's switch, adding one to the count of
        // lines to show for each step.
        while (r.AsInteger() != 1 && !Table1->Bof()) {
            Table1->Prior();
            ++following;
        }
    }
    dbgrid1->setVisible(true);
    showFollowing(following);
}

void TProinp::FormClose()
{
    if (!Table1->Active())
        return;
    // On close the current line is remembered, a pending edit or insert is posted, and the table
    // is closed and reopened.
    terugrecord = Table1->RecNo();
    if (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert)
        Table1->Post();
    Table1->Close();
    Table1->Open();
}

// ---- connections ------------------------------------------------------------------------------

void TProinp::setCount(QCheckBox* box)
{
    // Keeps at most one count box ticked; unticking a box leaves none ticked. The
    // setChecked(false) calls raise toggled on the other boxes, and for them this function returns
    // at once.
    if (!box->isChecked())
        return;
    for (QCheckBox* b : {p2, p4, p6, p8})
        if (b != box)
            b->setChecked(false);
}

void TProinp::p2Click() { setCount(p2); }
void TProinp::p4Click() { setCount(p4); }
void TProinp::p6Click() { setCount(p6); }
void TProinp::p8Click() { setCount(p8); }

void TProinp::wijzigClick()
{
    if (!tableReady())
        return;
    // The count comes from the ticked box, and none ticked gives 0. A progf1 of 0 makes
    // zoekversieClick show the yellow count message afterwards.
    int count = 0;
    if (p2->isChecked())
        count = 2;
    if (p4->isChecked())
        count = 4;
    if (p6->isChecked())
        count = 6;
    if (p8->isChecked())
        count = 8;
    QList<InputLine> lines;
    QString why;
    // The forty lines are collected from the current record first; a failed collection changes
    // nothing.
    if (!collectLines(*Table1, 40, &lines, &why)) {
        ui::warning(why, ui::Ok);
        return;
    }
    dbgrid1->setVisible(false);
    const int first = Table1->RecNo();
    // The 40 lines of the board are one change: all of them, or none.
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        QList<int> recnos;
        for (const InputLine& l : lines)
            recnos << l.recno;
        change.protectRecords(Table1, recnos);
        TField f = Table1->FieldByName(QStringLiteral("progf1"));
        // Writes the count into progf1 of forty lines, starting from the record collectLines left
        // the cursor on, and posts each line.
        for (int i = 0; i < 40; ++i) {
            Table1->Edit();
            f.setAsInteger(count);
            Table1->Post();
            Table1->Next();
        }
    });
    // After a failure, the cursor goes back to the first line before the warning.
    if (!failed.isEmpty())
        Table1->setRecNo(first);
    dbgrid1->setVisible(true);
    syncGrid();
    if (!failed.isEmpty())
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
}

void TProinp::Button1Click()
{
    fout->setVisible(false);
}

void TProinp::Button2Click()
{
    polenfout->setVisible(false);
    // Clears the yellow background that zoekversieClick sets along with the count message.
    GroupBox3->setStyleSheet(QString());
}

void TProinp::expertmodeaanClick()
{
    // expertmode is read by versierefChange, which then keeps both programming sets visible.
    expertmode = true;
    for (QWidget* w : std::initializer_list<QWidget*>{
             fabprog, dbgrid1, Vorig_module, Volg_module, Vorig_schakelaar, Volg_schakelaar, Prog_reg, Prog_schak,
             Prog_module, prd, psd, pmd, zoekprint, ESCAPEknop, functieknop, herstel_dbf, zoekversie, kreset, Panel1,
             pherh, pteller, pp, versie, versieref, wisschakelaar, voor_prog_box, vptoggle, vpschakelaar, vptimer,
             vpdimmer, vpuitgang, vpmasterslave, vprolluik, vpmuziek, vpsfeer, vpdimpercent, vpset, vpreset,
             vpdisptemp, vpdispmuziek}) {
        w->setVisible(true);
        w->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{fctkeuze, Uitgangfct, versieref, ongedaanmaken, ongedaanregister})
        w->setEnabled(true);
    Opties->menuAction()->setVisible(true);
    Helpmenu->menuAction()->setVisible(true);
    for (QAction* a : {Kopieren1, Plakken1, Vorigeprint1, Volgendeschakelaar1, Vorigeschakelaar1, Volgendeprint1, N1,
                       helpme1, Wijzigenprintnr1, Printleegprogrammeren1, Wislijn2})
        a->setVisible(true);
}

void TProinp::Fabrieksprogrammatie1Click()
{
    // Shows only the factory button, without the rest of expert mode.
    fabprog->setVisible(true);
}

// ---- hand-overs -------------------------------------------------------------------------------

void TProinp::reprogRequest(const QString& naamText, const QString& adresText, const QString& groepText,
                            const QString& terugsoort, int offset)
{
    // Hands the old name, address and group, the return kind and an offset to the reprogramming
    // window, then opens it modally.
    Treprog_output* r = forms().reprog_output;
    r->oudenaam = naamText;
    r->oudadres = adresText;
    r->oudgroep = groepText;
    r->terugsoort = terugsoort;
    r->terugoffset = offset;
    // The version of the address row; none when the row is not there (never a previous one).
    QString v;
    // The version is taken only from a row where all three fields match, and the last such row
    // wins.
    outputsScan([&](TTable&, const OutputsRow& row) {
        if (row.naam.AsString() == naamText && row.groep.AsString() == groepText &&
            row.adres.AsString() == adresText)
            v = row.versie.AsString();
    });
    r->oudeversie = v;
    r->ShowModal();
}

void TProinp::Wijzigenprintnr1Click()
{
    if (!tableReady())
        return;
    // The board's own fields with kind "inputs". The window's own terugoffset is passed back, so
    // it stays as it was.
    reprogRequest(Table1->FieldByName(QStringLiteral("Naammodule")).AsString(),
                  Table1->FieldByName(QStringLiteral("Printnumme")).AsString(),
                  Table1->FieldByName(QStringLiteral("Printgroep")).AsString(), QStringLiteral("inputs"),
                  forms().reprog_output->terugoffset);
}

void TProinp::Wijzigactieadres2Click()
{
    if (!tableReady())
        return;
    // The action address of the line (uitgang, adres, groep) with kind "inputsactie" and the
    // line's record number as offset.
    reprogRequest(Table1->FieldByName(QStringLiteral("uitgang")).AsString(),
                  Table1->FieldByName(QStringLiteral("adres")).AsString(),
                  Table1->FieldByName(QStringLiteral("groep")).AsString(), QStringLiteral("inputsactie"),
                  Table1->RecNo());
}

void TProinp::wis1Click()
{
    if (!tableReady())
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = Table1->FieldByName(QStringLiteral("Naammodule")).AsString();
    v->wisadres = Table1->FieldByName(QStringLiteral("Printnumme")).AsString();
    v->wisgroep = Table1->FieldByName(QStringLiteral("Printgroep")).AsString();
    // This window is hidden before the remove window opens, with the board's name, number and
    // group passed over.
    hide();
    v->Show();
}

void TProinp::Wissenvaneenmodule1Click()
{
    forms().wislogica->Show();
}

void TProinp::Nieuwadresaanmaken1Click()
{
    // Both creation items open the same output-kind window.
    forms().uitgang_soort->Show();
}

void TProinp::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void TProinp::Zoekadres1Click()
{
    if (!tableReady())
        return;
    // Fields are trimmed before they go to the address search.
    auto text = [this](const char* f) { return Table1->FieldByName(QLatin1String(f)).AsString().trimmed(); };
    forms().zoekadres->request(text("adres"), text("Groep"), text("uitgang"));
}

void TProinp::helpme1Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("/oude drukknoppen/de_ingangen_database.htm"));
}

// ---- line editing -----------------------------------------------------------------------------

void TProinp::dbgrid1DblClick(int column)
{
    if (!tableReady())
        return;
    // Before any change, the line is copied into registerbuffer, its record number is kept, and an
    // undo copy is taken, which enables line undo.
    Kopieren1Click();
    registerrecord = Table1->RecNo();
    takeLineUndo();
    ongedaanregister->setEnabled(true);
    const QString functie = Table1->FieldByName(QStringLiteral("Functie")).AsString();
    const QString inOut = Table1->FieldByName(QStringLiteral("In_Out")).AsString();
    const int io = Table1->FieldByName(QStringLiteral("i_otext")).AsInteger();
    switch (column) {
    case ColUitgang:
        // A Data line opens the timer window with timercode 0; any other function opens the
        // address picker.
        if (functie != QLatin1String("Data")) {
            forms().kiesuitgang->request(61, QStringLiteral("REL"));
        } else {
            forms().Tijden->timercode = 0;
            forms().Tijden->ShowModal();
        }
        break;
    case ColFunctie:
        // Functions are offered only on an input line. The record is kept, so a choice made later
        // is written into this line.
        if (inOut == kIngang) {
            fctkeuze->clear();
            fctkeuze->addItems(functionNames());
            fctkeuzeRecord = Table1->RecNo();
            fctkeuze->setVisible(true);
        }
        break;
    case ColInUit:
        // Switches between input and output, text and i_otext together: 1 becomes Uitgang/2, and
        // any other value becomes Ingang/1. No Post follows here.
        Table1->Edit();
        if (io == 1) {
            Table1->FieldByName(QStringLiteral("In_Out")).setAsString(kUitgang);
            Table1->FieldByName(QStringLiteral("i_otext")).setAsInteger(2);
        } else {
            Table1->FieldByName(QStringLiteral("In_Out")).setAsString(kIngang);
            Table1->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
        }
        break;
    case ColAanAf: {
        Table1->Edit();
        // 0 becomes 1, and any other value becomes 0.
        const int on = Table1->FieldByName(QStringLiteral("Aan_Af")).AsInteger();
        Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(on == 0 ? 1 : 0);
        break;
    }
    case ColMoment: {
        // The choices depend on i_otext, and method 2 adds more of them. An input offers three, or
        // five with method 2; an output offers the eight edge texts 4 to 11, or eleven with method
        // 2. Any other i_otext opens no list.
        const bool two = versieref->text() == QLatin1String("2");
        QStringList items;
        if (io == 1) {
            items = {QStringLiteral("Sluiten"), QStringLiteral("Openen"), QStringLiteral("Indrukken & loslaten")};
            if (two)
                items << QStringLiteral("Kort drukken") << QStringLiteral("Lang drukken");
        } else if (io == 2) {
            for (int c = 4; c <= 11; ++c)
                items << QString::fromUtf8(edgeTable()[c].text);
            if (two)
                items << QStringLiteral("Tijdsturing") << QStringLiteral("Pulsteller") << QStringLiteral("Herhaling");
        } else {
            break;
        }
        Uitgangfct->clear();
        Uitgangfct->addItems(items);
        uitgangfctRecord = Table1->RecNo();
        Uitgangfct->setVisible(true);
        break;
    }
    default:
        break;
    }
    syncGrid();
}

void TProinp::fctkeuzeClick()
{
    fctkeuze->setVisible(false);
    // Nothing is written when no item is current or the table is not ready; the list is hidden
    // either way.
    const int row = fctkeuze->currentRow();
    if (row < 0 || !tableReady())
        return;
    // The list writes into the line it was opened for, wherever the table went since.
    returnTo(fctkeuzeRecord);
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(fctkeuze->item(row)->text());
    // fcttext is the item's position plus one, so the third item of functionNames() stores 3.
    Table1->FieldByName(QStringLiteral("fcttext")).setAsInteger(row + 1);
    Table1->Post();
    syncGrid();
}

void TProinp::UitgangfctClick()
{
    Uitgangfct->setVisible(false);
    const int row = Uitgangfct->currentRow();
    if (row < 0 || !tableReady())
        return;
    returnTo(uitgangfctRecord);
    const QString item = Uitgangfct->item(row)->text();
    const QString inOut = Table1->FieldByName(QStringLiteral("In_Out")).AsString();
    if (inOut == kUitgang) {
        // The three items that only method 2 offers; they leave flktext alone and open a function
        // window after the write.
        const bool extended = item == QLatin1String("Tijdsturing") || item == QLatin1String("Pulsteller") ||
                              item == QLatin1String("Herhaling");
        // The switch is checked before anything is written: its five lines get their data and
        // time bytes in the same change as the chosen edge.
        const int at = Table1->RecNo();
        QList<InputLine> lines;
        QString why;
        // Collecting the switch's five lines checks it. A failure warns and writes nothing.
        if (!collectLines(*Table1, 5, &lines, &why)) {
            ui::warning(why, ui::Ok);
            syncGrid();
            return;
        }
        // first is the switch's first line, where the later zeroing starts; at is the chosen line,
        // written first.
        const int first = Table1->RecNo();
        Table1->setRecNo(at);
        const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
            QList<int> recnos;
            for (const InputLine& l : lines)
                recnos << l.recno;
            change.protectRecords(Table1, recnos);
            Table1->Edit();
            Table1->FieldByName(QStringLiteral("Flank")).setAsString(item);
            if (!extended) {
                // For a plain edge, flktext is the code of the edge table entry with the same
                // text.
                for (const EdgeCode& e : edgeTable())
                    if (e.text && item == QString::fromUtf8(e.text))
                        Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(e.flktext);
            }
            Table1->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("---------"));
            Table1->Post();
            if (extended) {
                // The hook, when set, takes the place of the inp_fct window. Either runs after the
                // chosen line is posted and before the switch is zeroed.
                if (extendedFunctionHook)
                    extendedFunctionHook(item);
                else
                    forms().inp_fct->openFor(item);
            }
            // The output step: the switch's data and time bytes start at 0, the cursor on register 1.
            Table1->setRecNo(first);
            TField nd = Table1->FieldByName(QStringLiteral("Ndata"));
            TField nt = Table1->FieldByName(QStringLiteral("Ntijd"));
            // Ndata and Ntijd of all five lines are set to 0. The cursor ends on the fifth line
            // and MoveBy(-4) brings it back to the first.
            for (int i = 0; i < 5; ++i) {
                Table1->Edit();
                nd.setAsInteger(0);
                nt.setAsInteger(0);
                Table1->Post();
                if (i < 4)
                    Table1->Next();
            }
            Table1->MoveBy(-4);
        });
        // On failure the cursor goes back to the chosen line and nothing is stored.
        if (!failed.isEmpty()) {
            Table1->setRecNo(at);
            syncGrid();
            ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
            return;
        }
    } else {
        Table1->Edit();
        static const QStringList inputs = {QStringLiteral("Sluiten"), QStringLiteral("Openen"),
                                           QStringLiteral("Indrukken & loslaten"), QStringLiteral("Kort drukken"),
                                           QStringLiteral("Lang drukken")};
        // codes gives the edge table index for each input item: "Kort drukken" is item 3, so Flank
        // takes the text of entry 12 and flktext becomes 12. An unknown item (k = -1) posts the
        // line unchanged.
        static const int codes[] = {1, 2, 3, 12, 13};
        const int k = int(inputs.indexOf(item));
        if (k >= 0) {
            Table1->FieldByName(QStringLiteral("Flank")).setAsString(QString::fromUtf8(edgeTable()[codes[k]].text));
            Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(codes[k]);
        }
        Table1->Post();
        // Short and long press (k = 3 or 4) then ask for the press time, through the hook when set
        // and otherwise through the kort_lang window.
        if (k >= 3) {
            if (pressTimeHook)
                pressTimeHook();
            else
                forms().kort_lang->ShowModal();
        }
    }
    syncGrid();
}

void TProinp::functieknopClick()
{
    if (!tableReady())
        return;
    const int at = Table1->RecNo();
    // fcttext 15 runs ESC, then goes back to this line and opens the timer window with timercode
    // 0. Functions 1, 2, 3, 4, 5 and 9 run ESC only, and any other function does nothing.
    const int fct = Table1->FieldByName(QStringLiteral("fcttext")).AsInteger();
    if (fct == 15) {
        ESCAPEknopClick();
        // The timer belongs to the line the picker wrote, not to a line remembered since.
        returnTo(at);
        forms().Tijden->timercode = 0;
        forms().Tijden->ShowModal();
    } else if (fct == 1 || fct == 2 || fct == 3 || fct == 4 || fct == 5 || fct == 9) {
        ESCAPEknopClick();
    }
}

void TProinp::wisregisterClick()
{
    if (!tableReady())
        return;
    // Asks for confirmation before clearing the current line.
    if (ui::messageDlg(QStringLiteral("Bent u zker om te wissen?"), ui::Kind::Warning, ui::Yes | ui::No) != ui::Yes)
        return;
    veeglijnClick();
}

void TProinp::wisschakelaarClick()
{
    if (!tableReady())
        return;
    if (ui::messageDlg(QStringLiteral("Bent u zeker om te wissen?"), ui::Kind::Warning, ui::Yes | ui::No) != ui::Yes)
        return;
    QList<InputLine> lines;
    QString why;
    // Collecting the switch's lines checks it before anything is cleared; a failure warns and
    // changes nothing.
    if (!collectLines(*Table1, 5, &lines, &why)) {
        ui::warning(why, ui::Ok);
        return;
    }
    // Clears the five lines from the record collectLines left the cursor on. MoveBy(-4) then
    // brings the cursor back to the first of them.
    for (int i = 0; i < 5; ++i) {
        clearLine(*Table1);
        if (i < 4)
            Table1->Next();
    }
    Table1->MoveBy(-4);
    syncGrid();
}

} // namespace vtl

namespace vtl {

bool TProinp::eventFilter(QObject* watched, QEvent* event)
{
    // Each key release in the grid reruns the board lookup for the line the keys moved to.
    if (watched == dbgrid1 && event->type() == QEvent::KeyRelease)
        ui::guarded([this] { dbgrid1KeyUp(); });
    // The band shows while either message box is visible and hides once both are; each box keeps
    // its own place within it.
    if ((watched == fout || watched == polenfout)
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        messageBand->setVisible(!fout->isHidden() || !polenfout->isHidden());
    return VtlForm::eventFilter(watched, event);
}

} // namespace vtl
