/*
 * Shows the logic lines of outlogic.dbf in a grid and lets the user fill them with functions,
 * program blocks of them into a module over the bus through logic::ProgrammingRun, send test
 * telegrams and find a module's lines through lists built from the address table
 * (forms().conf_lamp->Table1). build() creates the widgets and wires every button, menu item and
 * list to a handler through ui::guarded. The grid and Table1 follow each other through
 * syncGridToTable and gridRowChosen, with syncing_ breaking the echo between them.
 * helplijnladenClick reads the current line and enables only the buttons that fit it, and the
 * programming handlers find a block's first line, collect its lines, check the count and hand them
 * to runBlock. Other windows receive the current line's values through their public fields before
 * they are shown.
 */
#include "logic/domo_logica.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/logic_commentaar.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "logic/and_blok.h"
#include "logic/block_locator.h"
#include "logic/cyclus_info.h"
#include "logic/kies_lijst.h"
#include "logic/or_blok.h"
#include "logic/startcyclusscreen.h"
#include "logic/legedomo.h"
#include "platform/updown.h"
#include "logic/wislogica.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"
#include "platform/fieldfit.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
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
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using logic::Line;
using logic::Rule;

namespace {

// Shown by refuseSearch when a search finds no line; the second text is shown by Button3Click when
// the host is not in the address table.
const QString kNotFoundLogic = QStringLiteral("Deze module werd niet gevonden in de logische database.");
const QString kNotFoundAddresses = QStringLiteral("Deze module werd niet gevonden in de adressendatabase.");

// The position of a name plus one is its fcttext code: fctkeuzeClick stores row + 1, so "Reset" is
// 2, "Toggle" 3, "Set" 4, "Misc" 5, "Analoog" 9, "Select" 14 and "Data" 15, the same pairs that
// fillLine, pairFill and Button1Click write by hand.
const QStringList& functionNames()
{
    // A function-local static, built on the first call and shared by every later call.
    static const QStringList names{
        QStringLiteral("Basis"),   QStringLiteral("Reset"),      QStringLiteral("Toggle"),   QStringLiteral("Set"),
        QStringLiteral("Misc"),    QStringLiteral("Status"),     QStringLiteral("Sturing"),  QStringLiteral("Meetwaarde"),
        QStringLiteral("Analoog"), QStringLiteral("Klok"),       QStringLiteral("Teller"),   QStringLiteral("Techniek"),
        QStringLiteral("Pager"),   QStringLiteral("Select"),     QStringLiteral("Data"),     QStringLiteral("Program")};
    return names;
}

// The grid: sky-blue names, start lines of a cycle in green.
class LogicGridModel : public TableModel {
public:
    using TableModel::TableModel;
    // Only the background role is changed. The cycle-start test runs first, so a start line is
    // green in every column, column 0 included; other lines get sky blue in column 0 only, and
    // every other role comes from TableModel.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            TTable* t = table();
            if (t && t->Active()) {
                bool found = false;
                // Looked up on each call; a table without an "actienaam" field leaves found false
                // and no row turns green.
                const int f = t->FindField(QStringLiteral("actienaam"), &found).index();
                // The row is turned into a record number and the value is read from that record,
                // so the colour follows the row painted and not the table cursor.
                const int recno = recNoOfRow(index.row());
                if (found && logic::isCycleStart(t->valueAtRecNo(recno, f)))
                    return QColor(174, 234, 159);
            }
            if (index.column() == 0)
                return QColor(0xA6, 0xCA, 0xF0);
        }
        return TableModel::data(index, role);
    }
};

// A label that runs onClick when pressed, after QLabel's own handling; it serves as the "Meer
// ...." link that opens the extended search.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        // An unset onClick does nothing; a set one runs inside ui::guarded like every other
        // handler of the window.
        if (onClick)
            ui::guarded(onClick);
    }
};

// A control that keeps its place in the layout while it is hidden: showing it moves nothing.
void keepPlace(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    // With this flag the layout keeps reserving the widget's size while it is hidden.
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// The width the grid needs for its columns with their longest values (the names and the output
// as long as the table holds them, a group and an address of three digits, the longest
// function), its row numbers and its vertical scroll bar.
int gridWidthForLongestValues(QTableView* grid)
{
    // Row numbers are measured in the grid's own font, the titles in a bold copy of the header
    // font.
    const QFontMetrics fm = grid->fontMetrics();
    // The titles in the header's font (bold where the style makes them so).
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    // Each entry gives a column's title and the number of characters of its longest value, in the
    // column order of the model.
    const struct {
        const char* title;
        int chars;
    } columns[] = {{"Actienaam", 20}, {"GR", 3}, {"AD", 3}, {"Uitgang naam", 35}, {"Functie", 10}, {"1/0", 1}};
    int width = 0;
    // Each column takes the wider of its bold title and its character width, plus 12 pixels; for
    // "GR" the wider of the title and three digits is taken.
    for (const auto& c : columns)
        width += std::max(titles.horizontalAdvance(QLatin1String(c.title)), fieldfit::ofChars(grid, c.chars)) + 12;
    // Five digits are allowed for the row numbers of the vertical header, plus the same 12 pixels.
    width += fm.horizontalAdvance(QStringLiteral("00000")) + 12;   // row numbers
    // The scroll bar, the frame on both sides and 2 more pixels are added so that the widest
    // values show without a horizontal scroll bar.
    return width + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grid->frameWidth() + 2;
}

// The tooltip is set only when a hint is given; the button belongs to parent.
QPushButton* button(const QString& caption, QWidget* parent, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Entry text of a search list: label, three blanks, group, comma, address.
QString entryText(const QString& label, int groep, int adres)
{
    // For example entryText("Keuken", 2, 17) gives "Keuken   2,17"; parseEntry takes the same
    // shape apart again and functionSearch compares against it.
    return label + QStringLiteral("   ") + QString::number(groep) + QLatin1Char(',') + QString::number(adres);
}

// "name   g,a" back into its parts.
bool parseEntry(const QString& text, QString* naam, int* groep, int* adres)
{
    // The last run of three blanks is taken, so a label that itself holds three blanks stays whole
    // in the name.
    const int sep = text.lastIndexOf(QStringLiteral("   "));
    if (sep < 0)
        return false;
    *naam = text.left(sep);
    // From "Keuken   2,17" this gives ["2", "17"]; a missing or extra comma fails the size test.
    const QStringList ga = text.mid(sep + 3).split(QLatin1Char(','));
    if (ga.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    *groep = ga[0].toInt(&ok1);
    *adres = ga[1].toInt(&ok2);
    // The round trip rejects numbers that were not written as entryText writes them: "02" parses
    // to 2, but "2" differs from "02", so the entry is refused.
    return ok1 && ok2 && QString::number(*groep) == ga[0] && QString::number(*adres) == ga[1];
}

// Reads a field of Table1's current record by its name; the name is given in Latin-1.
int intField(TTable* t, const char* name)
{
    return t->FieldByName(QString::fromLatin1(name)).AsInteger();
}

QString strField(TTable* t, const char* name)
{
    return t->FieldByName(QString::fromLatin1(name)).AsString();
}

// Writes into the current record; the callers put the table in Edit first where they need to.
void setField(TTable* t, const char* name, const QString& v)
{
    t->FieldByName(QString::fromLatin1(name)).setAsString(v);
}

void setField(TTable* t, const char* name, int v)
{
    t->FieldByName(QString::fromLatin1(name)).setAsInteger(v);
}

} // namespace

TDomo_logica::TDomo_logica(QWidget* parent) : VtlForm(QStringLiteral("Database Logische functies"), parent)
{
    // Table1 belongs to the window; locator searches the same table for a module's lines.
    Table1 = new TTable(QStringLiteral("outlogic.dbf"), this);
    locator = new logic::BlockLocator(Table1, this);
    build();
    // FormCreate needs lists_, which build() fills, so it runs after it.
    FormCreate();
    // The window is as wide as the grid and the columns of boxes beside it and as tall as the
    // highest column, with every control that a choice, the extended search or the wait time
    // shows already counted: nothing resizes or moves when they appear.
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

TDomo_logica::~TDomo_logica() = default;

void TDomo_logica::build()
{
    // The top layout holds the menu bar and a body: the left column with the grid, and the two
    // columns of boxes.
    auto* top = new QVBoxLayout(this);
    buildMenus(top);
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    // ---- left: host, grid, function chooser ----
    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);
    Label2 = new QLabel(QStringLiteral("Host module:"), this);
    left->addWidget(Label2);
    // These hidden labels hold the host of the current line; helplijnladenClick sets them and
    // Button3Click matches them against the address table.
    groep = new QLabel(this);
    adres = new QLabel(this);
    naam = new QLabel(this);
    for (QLabel* l : {groep, adres, naam})
        l->setVisible(false);
    domodata = new QTableView(this);
    domodata->setObjectName(QStringLiteral("domodata"));
    // DBGrid1 and domodata are the same view.
    DBGrid1 = domodata;
    gridModel = new LogicGridModel(Table1, this);
    // The column order fixes the indices that domodataDblClick tests: 3 is the output, 4 the
    // function and 5 the 1/0 value.
    gridModel->setColumns({{QStringLiteral("ACTIENAAM"), QStringLiteral("Actienaam")},
                           {QStringLiteral("ACTGROEP"), QStringLiteral("GR")},
                           {QStringLiteral("ACTADRES"), QStringLiteral("AD")},
                           {QStringLiteral("ACTUITGANG"), QStringLiteral("Uitgang naam")},
                           {QStringLiteral("FUNCTIE"), QStringLiteral("Functie")},
                           {QStringLiteral("AAN_AF"), QStringLiteral("1/0")}});
    domodata->setModel(gridModel);
    domodata->setSelectionBehavior(QAbstractItemView::SelectItems);
    domodata->setSelectionMode(QAbstractItemView::SingleSelection);
    a11y::menuKeys(domodata);   // Menu key and Shift+F10 open the context menu too
    // Typing or a click on the selected cell starts an edit; a double click is left to
    // domodataDblClick.
    domodata->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                              | QAbstractItemView::SelectedClicked);
    a11y::name(domodata, QStringLiteral("Logische lijnen"));
    // A line's name, group, address, output and function side by side, each as wide as it needs;
    // the grid's column is as wide as they are with their longest values, so that no module's
    // lines widen the window or push the boxes beside it.
    screenfit::fitColumns(domodata, 6, 320, 3);
    left->addWidget(domodata, 1);
    // The strut makes the left column at least as wide as the grid with its longest values.
    left->addStrut(gridWidthForLongestValues(domodata));
    // Hidden while a search finds its module (and while other windows walk the table): its
    // place stays.
    keepPlace(domodata);
    // The table moves only when the row changes; a move to another column of the same row, or a
    // change made by syncGridToTable (syncing_ set), is ignored.
    connect(domodata->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                if (syncing_ || !cur.isValid() || cur.row() == prev.row())
                    return;
                ui::guarded([&] { gridRowChosen(cur.row()); });
            });
    connect(domodata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(domodata->viewport()->mapToGlobal(p)); });
    // A double click edits according to the column; a single click reloads the line so the buttons
    // fit it.
    connect(domodata, &QTableView::doubleClicked, this, [this] { ui::guarded([this] { domodataDblClick(); }); });
    connect(domodata, &QTableView::clicked, this, [this] { ui::guarded([this] { helplijnladenClick(); }); });
    // The filter reloads the line after each key and turns Ctrl+Delete into a record delete.
    domodata->installEventFilter(this);
    // When other code moves the table cursor or the model is reset, the grid's current row
    // follows.
    connect(Table1, &TTable::recordChanged, this, [this] { syncGridToTable(); });
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] { syncGridToTable(); });

    fctkeuze = new QListWidget(this);
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    // The function chooser has its place below the grid whether shown or not: opening it and
    // choosing from it leaves the grid as it is.
    fctkeuze->setFixedHeight(fctkeuze->fontMetrics().height() * 9);
    keepPlace(fctkeuze);
    fctkeuze->setVisible(false);
    left->addWidget(fctkeuze);
    // Filtering the viewport lets a release on an empty spot close the chooser through
    // fctkeuzeClick(-1).
    fctkeuze->viewport()->installEventFilter(this);
    connect(fctkeuze, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { ui::guarded([&] { fctkeuzeClick(fctkeuze->row(it)); }); });

    // ---- right: the boxes, in two columns beside the grid ----
    // The programming, test and new-function boxes in the first; the fill buttons, the wait time
    // and the search in the second.
    auto* firstColumn = new QWidget(this);
    auto* secondColumn = new QWidget(this);
    auto* right = new QVBoxLayout(firstColumn);
    auto* second = new QVBoxLayout(secondColumn);
    for (QVBoxLayout* column : {right, second})
        column->setContentsMargins(0, 0, 0, 0);
    body->addWidget(firstColumn);
    body->addWidget(secondColumn);

    // The same hint goes to each of the first five register buttons.
    const QString hintLijn = QStringLiteral("Programmeer de geselecteerde lijn naar de module");
    GroupBox1 = new QGroupBox(QStringLiteral("Programmeer register"), this);
    {
        auto* g = new QGridLayout(GroupBox1);
        p_kan_cycl = button(QStringLiteral("Cyclus"), GroupBox1, hintLijn);
        p_kan_analo = button(QStringLiteral("Analoog"), GroupBox1, hintLijn);
        pk_sens = button(QStringLiteral("Sensor"), GroupBox1, hintLijn);
        pk_lsens = button(QStringLiteral("Lichtsens"), GroupBox1, hintLijn);
        pk_disp = button(QStringLiteral("Display"), GroupBox1, hintLijn);
        Preg = button(QStringLiteral("Vantrel"), GroupBox1,
                      QStringLiteral("Programmeer de geselecteerde lijn naar de Vantrel module"));
        // Two per row: i / 2 is the row and i % 2 the column, so the six buttons fill three rows.
        int i = 0;
        for (QPushButton* b : {p_kan_cycl, p_kan_analo, pk_sens, pk_lsens, pk_disp, Preg}) {
            g->addWidget(b, i / 2, i % 2);
            // The boxes below have buttons with the same captions: a screen reader hears the box.
            a11y::name(b, GroupBox1->title() + QLatin1Char(' ') + b->text());
            ++i;
        }
    }
    right->addWidget(GroupBox1);
    programmeren = new QGroupBox(QStringLiteral("Programmeer module"), this);
    {
        auto* g = new QGridLayout(programmeren);
        progand = button(QStringLiteral("And"), programmeren);
        progor = button(QStringLiteral("Or"), programmeren);
        progcycl = button(QStringLiteral("Cyclus"), programmeren);
        p_analoog = button(QStringLiteral("Analoog"), programmeren);
        p_disp = button(QStringLiteral("Display"), programmeren);
        p_sens = button(QStringLiteral("Sensor"), programmeren);
        p_lsens = button(QStringLiteral("Lichtsens"), programmeren);
        Pmod = button(QStringLiteral("Vantrel"), programmeren,
                      QStringLiteral("Programmeer de instellingen in de Vantrel module"));
        int i = 0;
        for (QPushButton* b : {progand, progor, progcycl, p_analoog, p_disp, p_sens, p_lsens, Pmod}) {
            g->addWidget(b, i / 2, i % 2);
            a11y::name(b, programmeren->title() + QLatin1Char(' ') + b->text());
            ++i;
        }
    }
    right->addWidget(programmeren);
    // These six stay hidden until the extended search shows them; Uitgebreidzoeken1Click toggles
    // the widgets in extended_.
    for (QPushButton* b : {pk_sens, pk_lsens, pk_disp, p_disp, p_sens, p_lsens}) {
        keepPlace(b);   // the extended search shows them where their place is kept
        b->setVisible(false);
        extended_.append(b);
    }

    GroupBox2 = new QGroupBox(QStringLiteral("Stuur een test"), this);
    {
        auto* h = new QHBoxLayout(GroupBox2);
        setten = button(QStringLiteral("Set"), GroupBox2,
                        QStringLiteral("Stuur de functie set met het adres van de geselecteerde lijn."));
        resetten = button(QStringLiteral("Reset"), GroupBox2,
                          QStringLiteral("Stuur de functie reset met het adres van de geselecteerde lijn."));
        h->addWidget(setten);
        h->addWidget(resetten);
        a11y::name(setten, QStringLiteral("Stuur een test Set"));
        a11y::name(resetten, QStringLiteral("Stuur een test Reset"));
    }
    right->addWidget(GroupBox2);
    GroupBox6 = new QGroupBox(QStringLiteral("Test de module"), this);
    {
        auto* h = new QHBoxLayout(GroupBox6);
        versie = button(QStringLiteral("Versie"), GroupBox6);
        cold_reset = button(QStringLiteral("Reboot module"), GroupBox6);
        h->addWidget(versie);
        h->addWidget(cold_reset);
    }
    right->addWidget(GroupBox6);

    voor_prog_box = new QGroupBox(QStringLiteral("Voorprogramm."), this);
    {
        auto* g = new QGridLayout(voor_prog_box);
        setb = button(QStringLiteral("Set"), voor_prog_box, QStringLiteral("Vul de geselecteerde lijn in met Set"));
        resetb = button(QStringLiteral("Reset"), voor_prog_box, QStringLiteral("Vul de geselcteerde lijn in met Reset"));
        toggleb = button(QStringLiteral("Toggle"), voor_prog_box,
                         QStringLiteral("Vul de geselecteerde lijn in met Toggle"));
        analoogb = button(QStringLiteral("Analoog"), voor_prog_box,
                          QStringLiteral("Vul de geselecteerde lijn in met een dimmerfunctie."));
        dimpct = button(QStringLiteral("Dim %"), voor_prog_box,
                        QStringLiteral("Vul de geselecteerde lijn in met een procentsturing van een dimmer."));
        datab = button(QStringLiteral("Data"), voor_prog_box,
                       QStringLiteral("Zet een datawaarde in het geselecteerde register."));
        logicb = button(QStringLiteral("Logic"), voor_prog_box,
                        QStringLiteral("Zet een logicfunctie in het geselecteerde register."));
        mdispb = button(QStringLiteral("Muziekdisplay"), voor_prog_box,
                        QStringLiteral("Vul de volgende twee registers met een muzieksturing."));
        tdispb = button(QStringLiteral("Temp display"), voor_prog_box,
                        QStringLiteral("Vul de volgende twee registers met een temperatuursturing."));
        vpmuziek = button(QStringLiteral("Versterker"), voor_prog_box,
                          QStringLiteral("Stel een muziekdisplay in om een versterker aan te sturen"));
        SpeedButton1 = button(QStringLiteral("Misc"), voor_prog_box,
                              QStringLiteral("Vul de volgende twee registers met een muzieksturing."));
        cyclijst = button(QStringLiteral("Serie invullen"), voor_prog_box,
                          QStringLiteral("Vul de Cyclus in met een serie adressen met dezelfde functie."));
        tijd = button(QStringLiteral("Wacht tijd"), voor_prog_box,
                      QStringLiteral("Vul de geselecteerde lijn in met een interne wachttijd."));
        veeglijn = button(QStringLiteral("Wis lijn"), voor_prog_box, QStringLiteral("Wis de geselecteerde lijn."));
        // Fourteen buttons, two per row, fill seven rows.
        int i = 0;
        for (QPushButton* b : {setb, resetb, toggleb, analoogb, dimpct, datab, logicb, mdispb, tdispb, vpmuziek,
                               SpeedButton1, cyclijst, tijd, veeglijn}) {
            g->addWidget(b, i / 2, i % 2);
            ++i;
        }
    }
    second->addWidget(voor_prog_box);

    intwacht = new QGroupBox(QStringLiteral("Stel een interne wachttijd samen"), this);
    {
        auto* v = new QVBoxLayout(intwacht);
        intsec = new QRadioButton(QStringLiteral("Selecteer interne wachttijd in seconden"), intwacht);
        intmin = new QRadioButton(QStringLiteral("Selecteer interne wachttijd in minuten"), intwacht);
        intsec->setChecked(true);
        v->addWidget(intsec);
        v->addWidget(intmin);
        auto* h = new QHBoxLayout;
        auto* lbl = new QLabel(QStringLiteral("Wachttijd"), intwacht);
        // The start value 1 and the UpDown range 1..253 are the same limits that Button1Click
        // checks.
        intwaarde = new QLineEdit(QStringLiteral("1"), intwacht);
        a11y::buddy(lbl, intwaarde);
        intupdown = new UpDown(intwaarde, 1, 253, 1, intwacht);
        h->addWidget(lbl);
        h->addWidget(intwaarde);
        h->addWidget(intupdown);
        v->addLayout(h);
        auto* hb = new QHBoxLayout;
        // OK writes the wait time into the line and Annuleren only hides the box.
        Button1 = button(QStringLiteral("OK"), intwacht);
        BitBtn1 = button(QStringLiteral("Annuleren"), intwacht);
        hb->addWidget(Button1);
        hb->addWidget(BitBtn1);
        v->addLayout(hb);
    }
    // Shown by "Wacht tijd" below the fill buttons, in a place kept for it.
    keepPlace(intwacht);
    intwacht->setVisible(false);
    second->addWidget(intwacht);

    GroupBox3 = new QGroupBox(QStringLiteral("Logische functies"), this);
    {
        auto* v = new QVBoxLayout(GroupBox3);
        Button2 = button(QStringLiteral("Maak nieuwe logica functie"), GroupBox3);
        v->addWidget(Button2);
    }
    right->addWidget(GroupBox3);

    GroupBox4 = new QGroupBox(QStringLiteral("Zoek een functie"), this);
    {
        auto* g = new QGridLayout(GroupBox4);
        Radiobutton6 = new QRadioButton(QStringLiteral("Dimmer"), GroupBox4);
        RadioButton1 = new QRadioButton(QStringLiteral("Lichtsensor"), GroupBox4);
        RadioButton2 = new QRadioButton(QStringLiteral("Sensor"), GroupBox4);
        RadioButton3 = new QRadioButton(QStringLiteral("Muziekisplay"), GroupBox4);
        RadioButton4 = new QRadioButton(QStringLiteral("Temp display"), GroupBox4);
        RadioButton5 = new QRadioButton(QStringLiteral("Touchscreen"), GroupBox4);
        RadioButton9 = new QRadioButton(QStringLiteral("Cyclus"), GroupBox4);
        RadioButton8 = new QRadioButton(QStringLiteral("Orfunctie"), GroupBox4);
        RadioButton7 = new QRadioButton(QStringLiteral("Andfunctie"), GroupBox4);
        RadioButton10 = new QRadioButton(QStringLiteral("Windsensor"), GroupBox4);
        miscmodules = new QRadioButton(QStringLiteral("Misc modules"), GroupBox4);
        radiobutton11 = new QRadioButton(QStringLiteral("Bewegingsdetector"), GroupBox4);
        // Checked before the radio handlers are connected, so no toggled signal fires; FormCreate
        // shows the matching cycle list itself.
        RadioButton9->setChecked(true);
        int i = 0;
        for (QRadioButton* r : {Radiobutton6, RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
                                RadioButton9, RadioButton8, RadioButton7, RadioButton10, miscmodules,
                                radiobutton11}) {
            // Three per row: the twelve radio buttons fill four rows and "Meer ...." goes on the
            // fifth, at row i / 3 = 4.
            g->addWidget(r, i / 3, i % 3);
            ++i;
        }
        auto* m = new ClickLabel(QStringLiteral("Meer ...."), GroupBox4);
        // The link and the menu item "Uitgebreid zoeken" run the same toggle.
        m->onClick = [this] { Uitgebreidzoeken1Click(); };
        meer = m;
        g->addWidget(meer, i / 3, 0);
        keepPlace(meer);
        // Eight of the twelve are hidden at start; Dimmer, Cyclus, Orfunctie and Andfunctie always
        // show.
        for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
                                RadioButton10, miscmodules, radiobutton11}) {
            keepPlace(r);
            r->setVisible(false);
            extended_.append(r);
        }
    }
    second->addWidget(GroupBox4);
    andgraf = new QCheckBox(QStringLiteral("Grafisch"), this);
    andgraf->setToolTip(QStringLiteral("Zet checkbox aan om de functie grafisch weer te geven."));
    // On by default: an AND or OR search opens the graphic editor instead of moving the grid.
    andgraf->setChecked(true);
    second->addWidget(andgraf);
    Button3 = button(QStringLiteral("Maak/Wijzig de omschrijving"), this);
    // Enabled only while a list with a description is shown (showList) and after a cycle search.
    Button3->setEnabled(false);
    second->addWidget(Button3);

    // Other windows find a list by its name (the address database's module selection).
    struct ListDef { QComboBox** box; const char* text; const char* name; const char* object; };
    // Each entry names the member that receives the box, its start text, its accessible name and
    // its object name; the order must match the enum in help_ladenClick, which fills lists_ by
    // position.
    const ListDef defs[] = {
        {&zoekand, "And", "Andfunctie", "zoekand"},
        {&zoekor, "Or", "Orfunctie", "zoekor"},
        {&Zoekcyclus, "Cyclus", "Cyclus", "Zoekcyclus"},
        {&zoekdimmer, "Dimmer", "Dimmer", "zoekdimmer"},
        {&zoekdisplay, "TDisplay", "Temp display", "zoekdisplay"},
        {&Zoeklichtsens, "Lichtsensor", "Lichtsensor", "Zoeklichtsens"},
        {&zoektsensor, "TSensor", "Sensor", "zoektsensor"},
        {&zoekmuzdisp, "Mdisplay", "Muziekdisplay", "zoekmuzdisp"},
        {&zoektscreen, "Touchscreen", "Touchscreen", "zoektscreen"},
        {&zoekwsm, "Windsensoren JOQ", "Windsensor", "zoekwsm"},
        {&Zoekmisc, "Misc modules", "Misc modules", "Zoekmisc"},
        {&zoekbdm, "Bewegingsdetectoren GUX", "Bewegingsdetector", "zoekbdm"}};
    for (const ListDef& d : defs) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(d.object));
        // NoInsert stops typed text from being added to the entries.
        makeEditable(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        // Set before the text handlers are connected below, so no search runs at start.
        c->setEditText(QString::fromUtf8(d.text));
        a11y::name(c, QStringLiteral("Zoek ") + QString::fromUtf8(d.name));
        // As wide as its longest entry: a comment of 40 characters, group and address.
        fieldfit::fitBoxExactly(c, fieldfit::ofChars(c, 40) + c->fontMetrics().horizontalAdvance(QStringLiteral("   15,255")));
        // One list shows at a time, all in the same place.
        second->addWidget(c);
        *d.box = c;
        // The position in lists_ is the index of the list in help_ladenClick and FormCreate.
        lists_.append(c);
    }
    right->addStretch(1);
    second->addStretch(1);

    // hidden entry points
    veeglnunsafe = button(QStringLiteral("veeglnunsafe"), this);
    progtcdisp = button(QStringLiteral("progtcdisp"), this);
    pkverberg = button(QStringLiteral("pkverberg"), this);
    rbwis = button(QStringLiteral("rbwis"), this);
    setheight = button(QStringLiteral("setheight"), this);
    help_laden = new QLabel(QStringLiteral("help_laden"), this);
    helplijnladen = new QLabel(QStringLiteral("helplijnladen"), this);
    fctcontrol = new QLabel(QStringLiteral("fctcontrol"), this);
    vpverberg = new QLabel(QStringLiteral("vpverberg"), this);
    // All nine are hidden; only the five buttons get handlers below, the four labels get none.
    for (QWidget* w : std::initializer_list<QWidget*>{veeglnunsafe, progtcdisp, pkverberg, rbwis, setheight,
                                                     help_laden, helplijnladen, fctcontrol, vpverberg})
        w->setVisible(false);

    // The eleven fill buttons and fourteen programming buttons are the ones setEnabledAll
    // switches; vpmuziek, SpeedButton1 and veeglijn are in neither list, so a line load never
    // disables them.
    fillButtons_ = {setb, resetb, toggleb, analoogb, logicb, tijd, datab, dimpct, mdispb, tdispb, cyclijst};
    progButtons_ = {progand, progor,   progcycl, p_analoog, p_kan_cycl, p_kan_analo, pk_disp,
                    p_disp,  pk_sens,  p_sens,   pk_lsens,  p_lsens,    Preg,        Pmod};

    // ---- wiring ----
    auto on = [this](QPushButton* b, void (TDomo_logica::*h)()) {
        // The handler is called through its member pointer inside ui::guarded.
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(Preg, &TDomo_logica::PregClick);
    on(pk_lsens, &TDomo_logica::pk_lsensClick);
    on(pk_sens, &TDomo_logica::p_k_sensClick);
    on(pk_disp, &TDomo_logica::pk_dispClick);
    on(p_kan_cycl, &TDomo_logica::p_kan_cyclClick);
    on(p_kan_analo, &TDomo_logica::p_kan_analoClick);
    on(Pmod, &TDomo_logica::PmodClick);
    on(p_disp, &TDomo_logica::p_dispClick);
    on(p_sens, &TDomo_logica::p_sensClick);
    on(p_lsens, &TDomo_logica::p_lsensClick);
    on(progtcdisp, &TDomo_logica::progtcdispClick);
    on(progand, &TDomo_logica::progandClick);
    on(progor, &TDomo_logica::progorClick);
    on(progcycl, &TDomo_logica::progcycClick);
    on(p_analoog, &TDomo_logica::p_analoogClick);
    on(versie, &TDomo_logica::versieClick);
    on(cold_reset, &TDomo_logica::cold_resetClick);
    on(setten, &TDomo_logica::settenClick);
    on(resetten, &TDomo_logica::resettenClick);
    on(setb, &TDomo_logica::setbClick);
    on(resetb, &TDomo_logica::resetbClick);
    on(toggleb, &TDomo_logica::togglebClick);
    on(analoogb, &TDomo_logica::analoogbClick);
    on(logicb, &TDomo_logica::logicbClick);
    on(datab, &TDomo_logica::databClick);
    on(dimpct, &TDomo_logica::dimpctClick);
    on(mdispb, &TDomo_logica::mdispbClick);
    on(tdispb, &TDomo_logica::tdispbClick);
    on(vpmuziek, &TDomo_logica::vpmuziekClick);
    on(SpeedButton1, &TDomo_logica::SpeedButton1Click);
    on(cyclijst, &TDomo_logica::cyclijstClick);
    on(tijd, &TDomo_logica::tijdClick);
    on(veeglijn, &TDomo_logica::veeglijnClick);
    on(veeglnunsafe, &TDomo_logica::veeglnunsafeClick);
    on(Button1, &TDomo_logica::Button1Click);
    on(BitBtn1, &TDomo_logica::BitBtn1Click);
    on(Button3, &TDomo_logica::Button3Click);
    on(Button2, &TDomo_logica::Button2Click);
    on(pkverberg, &TDomo_logica::pkverbergClick);
    on(rbwis, &TDomo_logica::rbwisClick);
    on(setheight, &TDomo_logica::setheightClick);

    // editTextChanged fires on every typed character as well as on choosing an entry, so each
    // change runs a search.
    auto onText = [this](QComboBox* c, void (TDomo_logica::*h)()) {
        connect(c, &QComboBox::editTextChanged, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    onText(zoekand, &TDomo_logica::zoekandChange);
    onText(zoekor, &TDomo_logica::zoekorChange);
    onText(Zoekcyclus, &TDomo_logica::zoekcyclusChange);
    onText(zoekdimmer, &TDomo_logica::zoekdimmerChange);
    onText(zoekdisplay, &TDomo_logica::zoekdisplayChange);
    onText(Zoeklichtsens, &TDomo_logica::zoeklichtsensChange);
    onText(zoektsensor, &TDomo_logica::zoektsensorChange);
    onText(zoekmuzdisp, &TDomo_logica::zoekmuzdispChange);
    onText(zoektscreen, &TDomo_logica::zoektscreenChange);
    onText(zoekwsm, &TDomo_logica::zoekwsmChange);
    onText(Zoekmisc, &TDomo_logica::ZoekmiscChange);
    onText(zoekbdm, &TDomo_logica::zoekbdmChange);

    // Only the newly checked button acts; the toggled(false) of the one it replaces is ignored.
    auto onRadio = [this](QRadioButton* r, QComboBox* list, bool omschrijving) {
        connect(r, &QRadioButton::toggled, this, [this, r, list, omschrijving](bool checked) {
            if (checked)
                ui::guarded([&] { showList(r, list, omschrijving); });
        });
    };
    onRadio(Radiobutton6, zoekdimmer, false);
    onRadio(RadioButton1, Zoeklichtsens, false);
    onRadio(RadioButton2, zoektsensor, false);
    onRadio(RadioButton3, zoekmuzdisp, false);
    onRadio(RadioButton4, zoekdisplay, false);
    onRadio(RadioButton5, zoektscreen, false);
    // The last argument enables the description button; it is true for Cyclus, Orfunctie,
    // Andfunctie and Windsensor.
    onRadio(RadioButton9, Zoekcyclus, true);
    onRadio(RadioButton8, zoekor, true);
    onRadio(RadioButton7, zoekand, true);
    onRadio(RadioButton10, zoekwsm, true);
    onRadio(miscmodules, Zoekmisc, false);
    onRadio(radiobutton11, zoekbdm, false);
}

void TDomo_logica::buildMenus(QVBoxLayout* top)
{
    MainMenu1 = new QMenuBar(this);
    // setMenuBar puts the bar above everything else in the top layout.
    top->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Moduleleegmaken1 = opties->addAction(QStringLiteral("Module leegmaken"));
    opties->addSeparator();
    Uitgebreidzoeken1 = opties->addAction(QStringLiteral("Uitgebreid zoeken"));
    // Checkable; its check mark is set by Uitgebreidzoeken1Click from extendedOn_.
    Uitgebreidzoeken1->setCheckable(true);
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    help2 = help->addAction(QStringLiteral("Help"));
    help2->setShortcut(QKeySequence(Qt::Key_F1));
    expertmode = help->addAction(QStringLiteral("Expertmode aan"));
    expertmode->setShortcut(QKeySequence(Qt::Key_F12));
    expertmode->setCheckable(true);

    PopupMenu1 = new QMenu(this);
    Wijzigmodule1 = PopupMenu1->addAction(QStringLiteral("Wijzig module"));
    Wijzigmodule1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    Wijzigactieadres1 = PopupMenu1->addAction(QStringLiteral("Wijzig actieadres"));
    Wijzigactieadres1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    Wislijn1 = PopupMenu1->addAction(QStringLiteral("Wis lijn"));
    Wislijn1->setShortcut(QKeySequence(Qt::Key_F2));
    Kopieren1 = PopupMenu1->addAction(QStringLiteral("Kopieren"));
    Kopieren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Plakken1 = PopupMenu1->addAction(QStringLiteral("Plakken"));
    Plakken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    Invoegen1 = PopupMenu1->addAction(QStringLiteral("Invoegen"));
    Invoegen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Aanmakennieuwadres1 = PopupMenu1->addAction(QStringLiteral("Aanmaken nieuw adres"));
    Aanmakennieuwadres1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Nieuwvrijhulpadres1 = PopupMenu1->addAction(QStringLiteral("Nieuw vrij hulpadres aanmaken"));
    Verwijdermodule1 = PopupMenu1->addAction(QStringLiteral("Verwijder een module/adres"));
    Verwijdermodule1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    Zoekadres1 = PopupMenu1->addAction(QStringLiteral("Zoekadres"));
    // The same items in the menu "Opties".
    opties->addSeparator();
    // The same QAction objects are added, so the menu items and the popup items share their
    // shortcuts and their handler.
    for (QAction* a : PopupMenu1->actions())
        opties->addAction(a);
    // With WindowShortcut and the actions added to the window, the shortcuts work anywhere in the
    // window while the popup is closed.
    for (QAction* a : PopupMenu1->actions())
        a->setShortcutContext(Qt::WindowShortcut);
    addActions(PopupMenu1->actions());

    // Qt flips a checkable action's check mark before triggered; flipping it back here lets the
    // handler see the state before the click. Example: expertmode unchecked, user clicks, Qt
    // checks it, this unchecks it, expertmodeClick reads false and checks it itself.
    auto on = [this](QAction* a, void (TDomo_logica::*h)()) {
        connect(a, &QAction::triggered, this, [this, a, h] {
            // Handlers toggle their check marks themselves.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            ui::guarded([this, h] { (this->*h)(); });
        });
    };
    on(Afsluiten1, &TDomo_logica::Afsluiten1Click);
    on(Moduleleegmaken1, &TDomo_logica::Moduleleegmaken1Click);
    on(Uitgebreidzoeken1, &TDomo_logica::Uitgebreidzoeken1Click);
    on(help2, &TDomo_logica::help2Click);
    on(expertmode, &TDomo_logica::expertmodeClick);
    on(Wijzigmodule1, &TDomo_logica::WijzigmoduleClick);
    on(Wijzigactieadres1, &TDomo_logica::WijzigactieadresClick);
    // The popup's "Wis lijn" and the fill button "Wis lijn" run the same handler with its
    // confirmation.
    on(Wislijn1, &TDomo_logica::veeglijnClick);
    on(Kopieren1, &TDomo_logica::KopierenClick);
    on(Plakken1, &TDomo_logica::PlakkenClick);
    on(Invoegen1, &TDomo_logica::InvoegenClick);
    on(Aanmakennieuwadres1, &TDomo_logica::AanmakennieuwadresClick);
    on(Nieuwvrijhulpadres1, &TDomo_logica::NieuwvrijhulpadresClick);
    on(Verwijdermodule1, &TDomo_logica::VerwijdermoduleClick);
    on(Zoekadres1, &TDomo_logica::ZoekadresClick);
    // Added to the window too, so F1 and F12 reach them as window actions.
    addAction(help2);
    addAction(expertmode);
}

// ================================================================================================
// Window
// ================================================================================================

void TDomo_logica::FormCreate()
{
    // Only the cycle list shows at start, matching the Cyclus radio button checked in build().
    for (QComboBox* c : lists_)
        c->setVisible(c == Zoekcyclus);
}

void TDomo_logica::FormActivate()
{
    // The lists are rebuilt on each activation, so modules added to the address table show up;
    // then the buttons are set for the current line.
    help_ladenClick();
    helplijnladenClick();
}

void TDomo_logica::FormClose()
{
    if (!Table1->Active())
        return;
    // A pending edit (a toggled "1/0") is stored before the table is closed and reopened.
    if (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert)
        Table1->Post();
    // Closing and reopening re-reads the table from the file.
    Table1->Close();
    Table1->Open();
}

bool TDomo_logica::eventFilter(QObject* o, QEvent* e)
{
    // Every key release reloads the line, so moving with the arrow keys updates the buttons and
    // the host label.
    if (o == domodata && e->type() == QEvent::KeyRelease)
        ui::guarded([this] { helplijnladenClick(); });
    if (o == domodata && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true keeps the grid itself from acting on Ctrl+Delete.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            ui::guarded([this] { deleteRowClick(); });
            return true;
        }
    }
    if (o == fctkeuze->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A release that hits no item closes the chooser without changing the line.
        if (!fctkeuze->itemAt(me->position().toPoint()))
            ui::guarded([this] { fctkeuzeClick(-1); });
    }
    return VtlForm::eventFilter(o, e);
}

// Deletes the current record after confirmation, then sets the buttons for the line the cursor is
// on.
void TDomo_logica::deleteRowClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    if (ui::messageDlg(QStringLiteral("Record verwijderen?"), ui::Kind::Confirmation, ui::Ok | ui::Cancel) != ui::Ok)
        return;
    Table1->Delete();
    helplijnladenClick();
}

void TDomo_logica::syncGridToTable()
{
    if (syncing_ || !Table1->Active() || Table1->IsEmpty())
        return;
    // A hidden grid follows when it is shown again (the grid cursor keeps it in step): walks of
    // other windows over the logic lines cost no grid work per line.
    if (!domodata->isVisible())
        return;
    // -1 means the record has no row in the model; the grid then stays where it is.
    const int row = gridModel->rowOfRecNo(Table1->RecNo());
    if (row < 0)
        return;
    const QModelIndex cur = domodata->currentIndex();
    // Already on the row: setting the index again would only raise currentChanged for nothing.
    if (cur.isValid() && cur.row() == row)
        return;
    // With syncing_ set, the currentChanged handler does not move the table back; the column is
    // kept, or 0 when there is none.
    syncing_ = true;
    domodata->setCurrentIndex(gridModel->index(row, cur.isValid() ? cur.column() : 0));
    syncing_ = false;
}

void TDomo_logica::gridRowChosen(int row)
{
    // moveToRow moves the table cursor, whose recordChanged would call syncGridToTable; syncing_
    // makes that call return at once.
    syncing_ = true;
    gridModel->moveToRow(row);
    syncing_ = false;
    helplijnladenClick();
}

void TDomo_logica::gotoRecNo(int recno)
{
    // Callers pass 0 for "not found", which is ignored along with negative values.
    if (recno > 0 && Table1->Active())
        Table1->setRecNo(recno);
}

// A snapshot of the record under the cursor, or nullopt when the table is closed or empty; changes
// made to the table afterwards do not reach it.
std::optional<Line> TDomo_logica::current() const
{
    if (!Table1->Active() || Table1->IsEmpty())
        return std::nullopt;
    return logic::readLine(*Table1, Table1->RecNo());
}

void TDomo_logica::setEnabledAll(bool on)
{
    for (QPushButton* b : fillButtons_)
        b->setEnabled(on);
    for (QPushButton* b : progButtons_)
        b->setEnabled(on);
}

// Disables every fill and programming button.
void TDomo_logica::pkverbergClick()
{
    setEnabledAll(false);
}

// Disables the fill buttons only; the programming buttons keep their state.
void TDomo_logica::vpverbergClick()
{
    for (QPushButton* b : fillButtons_)
        b->setEnabled(false);
}

// The tests are separate ifs, not else-ifs: each match first disables all the buttons and then
// enables its own set, so the last test that matches wins. For "AND Waar" the "AND" prefix enables
// progand, then the exact name enables progand, setb, resetb and toggleb, and that set stays. The
// version tests run last and override every name test.
void TDomo_logica::helplijnladenClick()
{
    const auto l = current();
    if (l) {
        const QString& n = l->actienaam;
        auto only = [this](std::initializer_list<QPushButton*> enable) {
            setEnabledAll(false);
            for (QPushButton* b : enable)
                b->setEnabled(true);
        };
        // Lines whose name starts with "inp" or "ong" leave every listed button disabled.
        if (n.left(3) == QLatin1String("inp") || n.left(3) == QLatin1String("ong"))
            only({});
        if (n.left(3) == QLatin1String("AND"))
            only({progand});
        if (n == QLatin1String("AND Waar") || n == QLatin1String("AND Onwaar"))
            only({progand, setb, resetb, toggleb});
        if (n == QLatin1String("OR"))
            only({progor});
        if (n == QLatin1String("OR Waar") || n == QLatin1String("OR Onwaar"))
            only({progor, setb, resetb, toggleb});
        if (logic::isCycleName(n))
            only({progcycl, p_kan_cycl, setb, resetb, toggleb, cyclijst, analoogb, dimpct, logicb, tijd, tdispb,
                  mdispb, datab});
        if (logic::isAnalogueName(n))
            only({p_analoog, p_kan_analo});
        if (logic::lineKind(n) == logic::LineKind::ModuleRegister)
            only({Preg, Pmod});
        if (n == QLatin1String("Niet gebruikt"))
            only({});
        // True when the line's version equals a non-empty entry of versienamen at any index in the
        // given inclusive ranges; empty entries are skipped, so an empty version never matches
        // one. {82, 88} checks indices 82 to 88.
        const auto& names = shared().versienamen;
        auto inRows = [&](std::initializer_list<std::pair<int, int>> ranges) {
            for (const auto& [from, to] : ranges)
                for (int i = from; i <= to; ++i)
                    if (!names[size_t(i)].isEmpty() && names[size_t(i)] == l->versie)
                        return true;
            return false;
        };
        if (inRows({{82, 88}, {95, 100}, {142, 148}, {180, 189}}))
            only({pk_disp, p_disp});
        if (inRows({{170, 179}}))
            only({pk_lsens, p_lsens});
        if (inRows({{71, 73}}))
            only({pk_sens, p_sens});
    }
    // The grid is shown even without a current line, undoing the hiding done by moduleSearch.
    domodata->setVisible(true);
    if (l) {
        // Without a line, the labels keep the previous host; with one, Label2 reads "Host Module:
        // " followed by group, address and name separated by two blanks.
        groep->setText(QString::number(l->groep));
        adres->setText(QString::number(l->adres));
        naam->setText(l->naammodule);
        Label2->setText(QStringLiteral("Host Module: ") + groep->text() + QStringLiteral("  ") + adres->text()
                        + QStringLiteral("  ") + naam->text());
    }
}

void TDomo_logica::setheightClick()
{
    // The grid keeps the height the window gave it as it opened: a search moves the table, it
    // does not resize the grid or move the function chooser below it. (A requested height is
    // kept in gewensthoogte; the grid already fills its column.)
}

void TDomo_logica::expertmodeClick()
{
    // Turned on, all programming buttons are enabled (their visibility stays); turned off, only
    // the check mark goes: the next line load sets the buttons again.
    const bool nowOn = !expertmode->isChecked();
    expertmode->setChecked(nowOn);
    if (nowOn)
        for (QPushButton* b : progButtons_)
            b->setEnabled(true);
}

void TDomo_logica::Uitgebreidzoeken1Click()
{
    // extendedOn_ is the single state: the widgets, the menu check and the "Meer ...." link all
    // follow it, and the link shows only while the extended search is off.
    extendedOn_ = !extendedOn_;
    for (QWidget* w : extended_)
        w->setVisible(extendedOn_);
    Uitgebreidzoeken1->setChecked(extendedOn_);
    meer->setVisible(!extendedOn_);
}

void TDomo_logica::help2Click()
{
    // The page is a fixed path below the manual folder held in shared().
    shell::open(shared().handleidingmap + QStringLiteral("\\logische functies\\algemeen.htm"));
}

// ================================================================================================
// Register line programming
// ================================================================================================

int TDomo_logica::fctcontrolClick()
{
    const auto l = current();
    return l ? logic::functionBits(l->fcttext) : 0;
}

void TDomo_logica::programLine(Rule rule, int cellOffset)
{
    const auto l = current();
    if (!l) {
        ui::warning(QStringLiteral("Er is geen lijn geselecteerd."), ui::Ok);
        return;
    }
    logic::RunPlan plan;
    plan.bursts = {{logic::RunItem{*l, rule, l->actienr + cellOffset}}};
    logic::ProgrammingRun::execute(plan);
}

// The register buttons send the line to a cell equal to its actienr; only the cycle and analogue
// buttons add an offset.
void TDomo_logica::PregClick() { programLine(Rule::Register, 0); }
void TDomo_logica::pk_lsensClick() { programLine(Rule::Register, 0); }
void TDomo_logica::p_k_sensClick() { programLine(Rule::Sensor, 0); }
void TDomo_logica::pk_dispClick() { programLine(Rule::Display, 0); }
void TDomo_logica::p_kan_cyclClick() { programLine(Rule::Cycle, 45); }
void TDomo_logica::p_kan_analoClick() { programLine(Rule::Analogue, 1); }

// Reads backwards from the current record and checks at most maxSteps + 1 lines (steps
// 0..maxSteps). It returns the first record that isStart accepts and 0 when it reaches a line of
// another host, an unreadable line, record 0 or the step limit. The field positions are looked up
// once for all reads.
int TDomo_logica::walkBackTo(const std::function<bool(const Line&)>& isStart, int maxSteps)
{
    const auto cur = current();
    if (!cur)
        return 0;
    const logic::LineFields f(*Table1);
    int r = cur->recno;
    for (int step = 0; r && step <= maxSteps; ++step) {
        const auto l = logic::readLine(*Table1, f, r);
        if (!l || !l->sameHost(*cur))
            return 0;
        if (isStart(*l))
            return r;
        r = logic::prevRecNo(*Table1, r);
    }
    return 0;
}

// Shows the text with the note that nothing was sent, and returns false so a caller can return its
// result.
bool TDomo_logica::refuseMissing(const QString& what)
{
    ui::error(what + QStringLiteral("\nEr werd niets verzonden."));
    return false;
}

bool TDomo_logica::runBlock(const std::vector<Line>& lines, Rule rule, int firstCell,
                            const std::vector<int>& burstSizes, bool monitorPerLine,
                            const std::function<void(int, int)>& afterLine)
{
    logic::RunPlan plan;
    size_t k = 0;
    for (int size : burstSizes) {
        std::vector<logic::RunItem> burst;
        // With fewer lines than the sizes add up to, the last bursts come out shorter or empty;
        // the callers check the count first.
        for (int i = 0; i < size && k < lines.size(); ++i, ++k)
            burst.push_back({lines[k], rule, firstCell + int(k)});
        plan.bursts.push_back(std::move(burst));
    }
    // The monitor is cleared once before the run, or before each line when monitorPerLine is set,
    // never both.
    plan.clearMonitorFirst = !monitorPerLine;
    plan.clearMonitorPerLine = monitorPerLine;
    plan.afterLine = afterLine;
    return logic::ProgrammingRun::execute(plan);
}

namespace {

// Names the host, its group and address, the first record of the block and how many of the needed
// lines were found.
QString incomplete(const Line& first, int found, int needed)
{
    return QStringLiteral("Het blok van %1 (%2.%3) is onvolledig: vanaf record %4 werden %5 van de %6 lijnen "
                          "gevonden.")
        .arg(first.naammodule)
        .arg(first.groep)
        .arg(first.adres)
        .arg(first.recno)
        .arg(found)
        .arg(needed);
}

} // namespace

void TDomo_logica::PmodClick()
{
    if (!current())
        return;
    // The block starts at the line with actienr 2, at most 128 lines back within the same host.
    const int first = walkBackTo([](const Line& l) { return l.actienr == 2; }, 128);
    if (!first) {
        refuseMissing(QStringLiteral("De eerste lijn (lijn 2) van het blok van deze module werd niet gevonden."));
        return;
    }
    const auto start = logic::readLine(*Table1, first);
    // The line count depends on the first line's actienaam: "HOL5T" 8, "FEV" 88, "ArtSnd" 17,
    // "Nuvo" 41; any other name sends nothing and only moves the cursor to the block's first line.
    int count = 0;
    if (start->actienaam == QLatin1String("HOL5T"))
        count = 8;
    else if (start->actienaam == QLatin1String("FEV"))
        count = 88;
    else if (start->actienaam == QLatin1String("ArtSnd"))
        count = 17;
    else if (start->actienaam == QLatin1String("Nuvo"))
        count = 41;
    if (count == 0) {
        gotoRecNo(first);
        return;
    }
    const auto lines = logic::blockRun(*Table1, first, count);
    // A shorter block is refused whole, so a module never receives part of its registers.
    if (int(lines.size()) < count) {
        refuseMissing(incomplete(*start, int(lines.size()), count));
        return;
    }
    // One burst of the whole block, cells 2 upward, the monitor cleared once before.
    runBlock(lines, Rule::Register, 2, {count}, false, {});
    // The cursor goes back to the block's first line.
    gotoRecNo(first);
}

void TDomo_logica::p_dispClick()
{
    if (!current())
        return;
    const int first = walkBackTo([](const Line& l) { return l.actienr == 2; }, 128);
    if (!first) {
        refuseMissing(QStringLiteral("De eerste lijn (lijn 2) van het blok van deze module werd niet gevonden."));
        return;
    }
    // A display block is 98 lines from actienr 2, sent in bursts of 31, 33 and 34.
    const auto lines = logic::blockRun(*Table1, first, 98);
    if (lines.size() < 98) {
        refuseMissing(incomplete(lines.front(), int(lines.size()), 98));
        return;
    }
    // The first argument is the burst index: the screen bar steps on every line and the display
    // bar only from the second burst on; either bar may be absent.
    runBlock(lines, Rule::Display, 2, {31, 33, 34}, false, [this](int burst, int) {
        if (schermaanmaakWaiting)
            schermaanmaakWaiting->step();
        if (burst > 0 && displayModBezig)
            displayModBezig->step();
    });
    if (displayModBezig)
        displayModBezig->hide();
    if (schermaanmaakWaiting)
        schermaanmaakWaiting->hide();
    gotoRecNo(first);
}

void TDomo_logica::p_sensClick()
{
    if (!current())
        return;
    const int first = walkBackTo([](const Line& l) { return l.actienr == 2; }, 128);
    if (!first) {
        refuseMissing(QStringLiteral("De eerste lijn (lijn 2) van het blok van deze module werd niet gevonden."));
        return;
    }
    // 28 lines in one burst, the monitor cleared before each line.
    const auto lines = logic::blockRun(*Table1, first, 28);
    if (lines.size() < 28) {
        refuseMissing(incomplete(lines.front(), int(lines.size()), 28));
        return;
    }
    runBlock(lines, Rule::Sensor, 2, {28}, true, [this](int, int) {
        if (displayModBezig)
            displayModBezig->step();
    });
    if (displayModBezig)
        displayModBezig->hide();
    gotoRecNo(first);
}

void TDomo_logica::p_lsensClick()
{
    if (!current())
        return;
    const int first = walkBackTo([](const Line& l) { return l.actienr == 2; }, 128);
    if (!first) {
        refuseMissing(QStringLiteral("De eerste lijn (lijn 2) van het blok van deze module werd niet gevonden."));
        return;
    }
    // 89 lines from actienr 2 in bursts of 31 and 58, with the register rule.
    const auto lines = logic::blockRun(*Table1, first, 89);
    if (lines.size() < 89) {
        refuseMissing(incomplete(lines.front(), int(lines.size()), 89));
        return;
    }
    runBlock(lines, Rule::Register, 2, {31, 58}, false, [this](int, int) {
        if (lichtCelBezig)
            lichtCelBezig->step();
    });
    if (lichtCelBezig)
        lichtCelBezig->hide();
    gotoRecNo(first);
}

void TDomo_logica::progtcdispClick()
{
    const auto cur = current();
    if (!cur)
        return;
    // The block is the current line and the three records before it.
    int first = cur->recno;
    for (int i = 0; i < 3 && first; ++i)
        first = logic::prevRecNo(*Table1, first);
    const auto lines = first ? logic::blockRun(*Table1, first, 4) : std::vector<Line>{};
    // The last of the four lines read must be the current record, otherwise the four are not one
    // run ending at the chosen line.
    if (lines.size() < 4 || lines.back().recno != cur->recno) {
        refuseMissing(QStringLiteral("Voor %1 zijn drie voorgaande lijnen van dezelfde module nodig.")
                          .arg(logic::describe(*cur)));
        return;
    }
    std::vector<logic::RunItem> items;
    // Each line goes to the cell equal to its own actienr.
    for (const Line& l : lines)
        items.push_back({l, Rule::Display, l.actienr});
    logic::RunPlan plan;
    plan.bursts = {items};
    plan.clearMonitorFirst = true;
    // Only after a successful run does the cursor move to the line after the chosen one.
    if (logic::ProgrammingRun::execute(plan)) {
        gotoRecNo(cur->recno);
        Table1->Next();
    }
}

namespace {

// falseName is the name of the seventh and last line of a gate's block; firstCell is the cell its
// first line goes to.
struct GateDef {
    const char* falseName;
    int firstCell;
};

} // namespace

// Looks forward from the current line, within its host and at most seven lines (steps 0..6), for
// the line named falseName, then steps six records back from it to the block's first line. The
// seven lines must end at that named line; the first five go out as gate inputs and the last two
// as outputs, to cells firstCell..firstCell + 6: 8..14 for AND and 15..21 for OR.
static bool programGateRun(TDomo_logica* w, const GateDef& g, logic::Progress* bar)
{
    TTable* t = w->Table1;
    if (!t->Active() || t->IsEmpty())
        return false;
    const auto cur = logic::readLine(*t, t->RecNo());
    const logic::LineFields f(*t);
    // falseLine stays 0 when the named line is not found.
    int r = cur->recno, falseLine = 0;
    for (int step = 0; r && step <= 6; ++step) {
        const auto l = logic::readLine(*t, f, r);
        if (!l || !l->sameHost(*cur))
            break;
        if (l->actienaam == QLatin1String(g.falseName)) {
            falseLine = r;
            break;
        }
        r = logic::nextRecNo(*t, r);
    }
    int first = falseLine;
    for (int i = 0; i < 6 && first; ++i)
        first = logic::prevRecNo(*t, first);
    const auto lines = first ? logic::blockRun(*t, first, 7) : std::vector<Line>{};
    if (!falseLine || lines.size() < 7 || lines.back().recno != falseLine) {
        ui::error(QStringLiteral("De lijn \"%1\" van deze functie werd niet gevonden binnen de zeven lijnen van %2.\n"
                                 "Er werd niets verzonden.")
                      .arg(QLatin1String(g.falseName), logic::describe(*cur)));
        return false;
    }
    std::vector<logic::RunItem> items;
    for (int i = 0; i < 7; ++i)
        items.push_back({lines[size_t(i)], i < 5 ? Rule::GateInput : Rule::GateOutput, g.firstCell + i});
    logic::RunPlan plan;
    plan.bursts = {items};
    const bool sent = logic::ProgrammingRun::execute(plan);
    // The cursor goes to the block's first line whether the run succeeded or not, and the bar,
    // when given, is hidden.
    t->setRecNo(first);
    if (bar)
        bar->hide();
    return sent;
}

// Runs the same AND or OR block as progandClick and progorClick and returns whether it was sent.
bool TDomo_logica::programGate(bool isAnd)
{
    return isAnd ? programGateRun(this, {"AND Onwaar", 8}, andBlokBezig)
                 : programGateRun(this, {"OR Onwaar", 15}, orBlokBezig);
}

void TDomo_logica::progandClick()
{
    programGateRun(this, {"AND Onwaar", 8}, andBlokBezig);
}

void TDomo_logica::progorClick()
{
    programGateRun(this, {"OR Onwaar", 15}, orBlokBezig);
}

void TDomo_logica::progcycClick()
{
    if (!current())
        return;
    // The cycle's start line is looked for up to 33 records back (34 lines checked); the run is 33
    // lines to cells 65..97.
    const int start = walkBackTo([](const Line& l) { return logic::isCycleStart(l.actienaam); }, 33);
    if (!start) {
        refuseMissing(QStringLiteral("De startlijn van de cyclus werd niet gevonden binnen 33 lijnen terug."));
        return;
    }
    const auto lines = logic::blockRun(*Table1, start, 33);
    if (lines.size() < 33) {
        refuseMissing(incomplete(lines.front(), int(lines.size()), 33));
        return;
    }
    runBlock(lines, Rule::Cycle, 65, {33}, false, {});
    gotoRecNo(start);
}

void TDomo_logica::p_analoogClick()
{
    if (!current())
        return;
    // The analogue block starts at its "kortdruk tijd" line, at most 8 back, and is 9 lines to
    // cells 2..10.
    const int start = walkBackTo([](const Line& l) { return l.actienaam == QLatin1String("kortdruk tijd"); }, 8);
    if (!start) {
        refuseMissing(QStringLiteral("De lijn \"kortdruk tijd\" van dit blok werd niet gevonden."));
        return;
    }
    const auto lines = logic::blockRun(*Table1, start, 9);
    if (lines.size() < 9) {
        refuseMissing(incomplete(lines.front(), int(lines.size()), 9));
        return;
    }
    runBlock(lines, Rule::Analogue, 2, {9}, false, {});
    gotoRecNo(start);
}

// ---- module tests --------------------------------------------------------------------------------

void TDomo_logica::versieClick()
{
    const auto l = current();
    if (!l)
        return;
    // hostError returns an empty text when the host can be addressed; any other text is shown and
    // nothing is sent.
    const QString err = logic::hostError(*l);
    if (!err.isEmpty()) {
        ui::error(err);
        return;
    }
    const QByteArray mc = bus::ModuleCommand(bus::VersionRequest, l->adres, l->groep);
    // The four-byte command goes out as two telegrams of two bytes each: bytes 0..1, then bytes
    // 2..3.
    logic::ProgrammingRun::sendTelegrams({mc.left(2), mc.mid(2, 2)}, true);
}

void TDomo_logica::cold_resetClick()
{
    const auto l = current();
    if (!l)
        return;
    const QString err = logic::hostError(*l);
    if (!err.isEmpty()) {
        ui::error(err);
        return;
    }
    const QByteArray mc = bus::ModuleCommand(bus::ColdReset, l->adres, l->groep);
    // The same request as versieClick, with the cold-reset command.
    logic::ProgrammingRun::sendTelegrams({mc.left(2), mc.mid(2, 2)}, true);
}

namespace {

// Keeps the target within one byte for the address and 0..15 for the group, so the group byte that
// settenClick and resettenClick add to 0x30 or 0x10 stays within one byte; the error names the
// line.
bool targetOk(const Line& l)
{
    if (l.actadres < 0 || l.actadres > 255) {
        ui::error(QStringLiteral("Het doeladres (%1) moet tussen 0 en 255 liggen: %2.").arg(l.actadres).arg(logic::describe(l)));
        return false;
    }
    if (l.actgroep < 0 || l.actgroep > 15) {
        ui::error(QStringLiteral("De doelgroep (%1) moet tussen 0 en 15 liggen: %2.").arg(l.actgroep).arg(logic::describe(l)));
        return false;
    }
    return true;
}

} // namespace

void TDomo_logica::settenClick()
{
    const auto l = current();
    if (!l || !targetOk(*l))
        return;
    // Two bytes: the target address, then 0x30 plus the target group; group 5 gives 0x35.
    QByteArray t;
    t.append(char(uint8_t(l->actadres)));
    t.append(char(uint8_t(0x30 + l->actgroep)));
    logic::ProgrammingRun::sendTelegrams({t}, true);
}

void TDomo_logica::resettenClick()
{
    const auto l = current();
    if (!l || !targetOk(*l))
        return;
    // The same shape as settenClick with 0x10 plus the group; group 5 gives 0x15.
    QByteArray t;
    t.append(char(uint8_t(l->actadres)));
    t.append(char(uint8_t(0x10 + l->actgroep)));
    logic::ProgrammingRun::sendTelegrams({t}, true);
}

// ================================================================================================
// Search
// ================================================================================================

void TDomo_logica::help_ladenClick()
{
    // Opens the address table if needed and walks it from the first row, leaving its cursor at the
    // end.
    TTable* t = forms().conf_lamp->Table1;
    QList<QStringList> items(lists_.size());
    // The enum's order is the order of lists_, so items[i] fills lists_[i].
    enum { And, Or, Cyc, Dim, Disp, Licht, TSens, Muz, Screen, Wsm, Misc, Bdm };
    if (!t->Active())
        t->Open();
    // ok is not checked after these lookups; the indices are used as returned.
    bool ok = false;
    const int fNaam = t->FindField(QStringLiteral("naammodule"), &ok).index();
    const int fGroep = t->FindField(QStringLiteral("groep"), &ok).index();
    const int fAdres = t->FindField(QStringLiteral("adres"), &ok).index();
    const int fVersie = t->FindField(QStringLiteral("versie"), &ok).index();
    const int fAnd = t->FindField(QStringLiteral("and"), &ok).index();
    const int fOr = t->FindField(QStringLiteral("or"), &ok).index();
    const int fCyc = t->FindField(QStringLiteral("cyclus"), &ok).index();
    const int fR2 = t->FindField(QStringLiteral("rubriek2"), &ok).index();
    const int fR3 = t->FindField(QStringLiteral("rubriek3"), &ok).index();
    const int fR4 = t->FindField(QStringLiteral("rubriek4"), &ok).index();
    // Group, address and flag fields are read as trimmed text turned into numbers.
    auto num = [&](int f) { return t->valueAt(f).trimmed().toInt(); };
    t->First();
    while (!t->IsEmpty() && !t->Eof()) {
        const QString naamm = t->valueAt(fNaam);
        const QString v = t->valueAt(fVersie);
        const int g = num(fGroep), a = num(fAdres);
        const QString plain = entryText(naamm, g, a);
        // The And, Or and Cyclus lists label a module with its description from rubriek2, 3 or 4
        // when that is not empty, otherwise with its name.
        auto commented = [&](int f) {
            const QString c = t->valueAt(f);
            return c.isEmpty() ? plain : entryText(c, g, a);
        };
        // Only modules whose version starts with "Y_1" can appear in the And, Or and Cyclus lists,
        // and only where the matching flag is 1.
        if (v.left(3) == QLatin1String("Y_1")) {
            if (num(fAnd) == 1)
                items[And] << commented(fR2);
            if (num(fOr) == 1)
                items[Or] << commented(fR3);
            if (num(fCyc) == 1)
                items[Cyc] << commented(fR4);
        }
        // The other lists take modules by version prefix, under their plain name; a module can
        // match more than one prefix and appear in more than one list.
        if (v.startsWith(QLatin1String("HOL")) || v.startsWith(QLatin1String("ulo_")))
            items[Dim] << plain;
        if (v.startsWith(QLatin1String("gi_")))
            items[Disp] << plain;
        if (v.startsWith(QLatin1String("FEV")) || v.startsWith(QLatin1String("oq_")))
            items[Licht] << plain;
        if (v.startsWith(QLatin1String("qa_")))
            items[TSens] << plain;
        if (v.startsWith(QLatin1String("yo_")))
            items[Muz] << plain;
        if (v.startsWith(QLatin1String("ye_1")))
            items[Screen] << plain;
        if (v.startsWith(QLatin1String("JOQ")))
            items[Wsm] << plain;
        if (v.startsWith(QLatin1String("OXL_")) || v.startsWith(QLatin1String("UFR_")))
            items[Misc] << plain;
        if (v.startsWith(QLatin1String("GUX")))
            items[Bdm] << plain;
        t->Next();
    }
    // Refilling a list keeps its text and runs no search.
    for (int i = 0; i < lists_.size(); ++i) {
        QComboBox* c = lists_[i];
        // The blocker keeps the refill from raising editTextChanged, which would run a search.
        const QSignalBlocker block(c);
        const QString text = c->currentText();
        c->clear();
        c->addItems(items[i]);
        // No entry is selected and the typed text is put back as it was.
        c->setCurrentIndex(-1);
        c->setEditText(text);
    }
}

// Hides every search list and disables the description button.
void TDomo_logica::rbwisClick()
{
    for (QComboBox* c : lists_)
        c->setVisible(false);
    Button3->setEnabled(false);
}

void TDomo_logica::showList(QRadioButton*, QComboBox* list, bool omschrijving)
{
    // Hides all lists first, so only the chosen one shows; the description button is enabled only
    // for lists with descriptions.
    rbwisClick();
    list->setVisible(true);
    if (omschrijving)
        Button3->setEnabled(true);
}

void TDomo_logica::functionSearch(QComboBox* list, const char* flag, int rubriek, int actienr, bool graphic)
{
    // The wanted grid height is 600 for a cycle search (actienr 20) and 150 for the gates.
    gewensthoogte = actienr == 20 ? 600 : 150;
    // With "Grafisch" on, an AND or OR search goes to the graphic editor and the grid does not
    // move; the cycle search passes graphic as false and never takes this path.
    if (graphic && andgraf->isChecked()) {
        setheightClick();
        // The editor's activation rebuilds its chooser (the OR editor empties it), so the text
        // goes in after it is shown.
        GateEditor* e = QLatin1String(flag) == QLatin1String("and") ? static_cast<GateEditor*>(forms().and_blok)
                                                                     : static_cast<GateEditor*>(forms().or_blok);
        const QString text = list->currentText();
        e->Show();
        e->kiesfct->setEditText(text);
        e->kiesfctChange();
        return;
    }
    // The entry back into its module: the last outputs.dbf row with the flag whose entry matches.
    TTable* o = forms().conf_lamp->Table1;
    if (!o->Active())
        o->Open();
    bool ok = false;
    const int fNaam = o->FindField(QStringLiteral("naammodule"), &ok).index();
    const int fGroep = o->FindField(QStringLiteral("groep"), &ok).index();
    const int fAdres = o->FindField(QStringLiteral("adres"), &ok).index();
    const int fFlag = o->FindField(QString::fromLatin1(flag), &ok).index();
    const int fRub = o->FindField(QStringLiteral("rubriek%1").arg(rubriek), &ok).index();
    const QString wanted = list->currentText();
    QString keyNaam;
    int keyGroep = -1, keyAdres = -1;
    // Walks the address table by physical record number, skipping deleted records, without moving
    // its cursor; there is no break, so when several rows give the wanted entry the last one wins.
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        if (o->isDeletedRecNo(r) || o->valueAtRecNo(r, fFlag).trimmed() != QLatin1String("1"))
            continue;
        const QString n = o->valueAtRecNo(r, fNaam);
        const int g = o->valueAtRecNo(r, fGroep).trimmed().toInt();
        const int a = o->valueAtRecNo(r, fAdres).trimmed().toInt();
        const QString c = o->valueAtRecNo(r, fRub);
        // The entry is rebuilt exactly as help_ladenClick built it, description or name, so it
        // matches the text chosen from the list.
        if (entryText(c.isEmpty() ? n : c, g, a) == wanted) {
            keyNaam = n;
            keyGroep = g;
            keyAdres = a;
        }
    }
    // keyGroep -1 means no row matched; otherwise the locator finds the host's line with the given
    // actienr, or 0.
    const int recno = keyGroep < 0 ? 0 : locator->line(keyGroep, keyAdres, &keyNaam, actienr);
    if (!Table1->Active())
        Table1->Open();
    if (!recno) {
        refuseSearch();
        return;
    }
    setheightClick();
    domodata->setVisible(true);
    gotoRecNo(recno);
    // The function's lines show below its first line: the six AND or OR lines after the first
    // input, the 32 cycle lines after the cycle's start.
    GridCursor::showFollowing(domodata, actienr == 20 ? 32 : 6);
    helplijnladenClick();
}

void TDomo_logica::refuseSearch()
{
    // A search that finds nothing changes nothing: the grid keeps its height and shows the
    // line that was current, marked where it was.
    domodata->setVisible(true);
    // The current row is scrolled into view again before the warning.
    domodata->scrollTo(domodata->currentIndex());
    ui::warning(kNotFoundLogic, ui::Ok);
}

void TDomo_logica::zoekandChange()
{
    // The flag field, the rubriek holding the description and the actienr of the line to find: 6
    // for AND, 13 for OR, 20 for the cycle.
    functionSearch(zoekand, "and", 2, 6, true);
}

void TDomo_logica::zoekorChange()
{
    functionSearch(zoekor, "or", 3, 13, true);
}

void TDomo_logica::zoekcyclusChange()
{
    functionSearch(Zoekcyclus, "cyclus", 4, 20, false);
    // Enabled after every cycle search, also one that found nothing.
    Button3->setEnabled(true);
}

void TDomo_logica::moduleSearch(QComboBox* list, int height, int following)
{
    gewensthoogte = height;
    if (!Table1->Active())
        Table1->Open();
    const QString text = list->currentText();
    // An empty text hides the grid; nothing is searched and no warning is shown.
    if (text.isEmpty()) {
        // No module chosen: the grid stays hidden until the next line load.
        domodata->setVisible(false);
        setheightClick();
        return;
    }
    QString n;
    int g = 0, a = 0;
    // Text not in the "name   g,a" shape gives 0 and the not-found warning, just as a module
    // without lines does.
    const int recno = parseEntry(text, &n, &g, &a) ? locator->firstLine(g, a, &n) : 0;
    if (!recno) {
        refuseSearch();
        return;
    }
    setheightClick();
    domodata->setVisible(true);
    gotoRecNo(recno);
    // The module's block comes into view below its first line, which stays the current line.
    GridCursor::showFollowing(domodata, following);
    helplijnladenClick();
}

// The dimmer search asks for height 600 and shows 16 following lines; all the others ask for 2000
// and 45.
void TDomo_logica::zoekdimmerChange() { moduleSearch(zoekdimmer, 600, 16); }
void TDomo_logica::zoekdisplayChange() { moduleSearch(zoekdisplay, 2000, 45); }
void TDomo_logica::zoeklichtsensChange() { moduleSearch(Zoeklichtsens, 2000, 45); }
void TDomo_logica::zoektsensorChange() { moduleSearch(zoektsensor, 2000, 45); }
void TDomo_logica::zoekmuzdispChange() { moduleSearch(zoekmuzdisp, 2000, 45); }
void TDomo_logica::zoektscreenChange() { moduleSearch(zoektscreen, 2000, 45); }
void TDomo_logica::zoekwsmChange() { moduleSearch(zoekwsm, 2000, 45); }
void TDomo_logica::ZoekmiscChange() { moduleSearch(Zoekmisc, 2000, 45); }
void TDomo_logica::zoekbdmChange() { moduleSearch(zoekbdm, 2000, 45); }

void TDomo_logica::Button3Click()
{
    TTable* o = forms().conf_lamp->Table1;
    Tproout* p = forms().proout;
    if (!o->Active())
        o->Open();
    bool ok = false;
    const int fNaam = o->FindField(QStringLiteral("naammodule"), &ok).index();
    const int fGroep = o->FindField(QStringLiteral("groep"), &ok).index();
    const int fAdres = o->FindField(QStringLiteral("adres"), &ok).index();
    int found = 0;
    // The loop stops at the first address-table row matching the hidden host labels.
    for (int r = 1; r <= o->PhysicalCount() && !found; ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        // Group and address are compared as trimmed text with the labels' numbers; the name must
        // match as stored.
        if (o->valueAtRecNo(r, fGroep).trimmed() == groep->text() && o->valueAtRecNo(r, fAdres).trimmed() == adres->text()
            && o->valueAtRecNo(r, fNaam) == naam->text())
            found = r;
    }
    // An empty group label means no line has been loaded yet.
    if (!found || groep->text().isEmpty()) {
        ui::warning(kNotFoundAddresses, ui::Ok);
        return;
    }
    // proout's grid is hidden while its table moves to the row, then shown; its line is reloaded
    // before comentClick runs.
    p->DBGrid1->setVisible(false);
    o->setRecNo(found);
    p->DBGrid1->setVisible(true);
    p->helplijnladenClick();
    p->comentClick();
}

// ================================================================================================
// Line editing
// ================================================================================================

bool TDomo_logica::isCycleOrOutputLine()
{
    // progcycl is enabled by helplijnladenClick only for cycle names, or by expert mode, so its
    // state stands for "cycle line" here.
    return progcycl->isEnabled() || logic::isOutputName(strField(Table1, "actienaam"));
}

void TDomo_logica::domodataDblClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    const QModelIndex idx = domodata->currentIndex();
    const int col = idx.isValid() ? idx.column() : -1;
    if (col == 3) {
        // On the output column: a cycle start opens the start-cycle screen bound to this line, a
        // "Data" line opens Cyclus_info, and any other line opens the output chooser with code 158
        // and kind "REL".
        if (logic::isCycleStart(strField(Table1, "actienaam"))) {
            forms().startcyclusscreen->bindCurrentLine();
            forms().startcyclusscreen->ShowModal();
        }
        else if (strField(Table1, "Functie") != QLatin1String("Data"))
            forms().kiesuitgang->request(158, QStringLiteral("REL"));
        else
            forms().Cyclus_info->Show();
    } else if (col == 4) {
        // The chooser is refilled each time and shown below the grid in its kept place.
        fctkeuze->clear();
        fctkeuze->addItems(functionNames());
        fctkeuze->setVisible(true);
    } else if (col == 5) {
        // Non-zero becomes 0 and 0 becomes 1; FormClose posts a pending edit such as this one.
        setField(Table1, "Aan_Af", intField(Table1, "Aan_Af") != 0 ? 0 : 1);
    }
}

void TDomo_logica::fctkeuzeClick(int item)
{
    // Hidden on every click, also on an empty spot (-1) or an out-of-range row, which then change
    // nothing.
    fctkeuze->setVisible(false);
    if (item < 0 || item >= functionNames().size() || !Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    // Name and code are written and posted at once: row 3 stores "Set" with fcttext 4.
    setField(Table1, "Functie", functionNames()[item]);
    setField(Table1, "fcttext", item + 1);
    Table1->Post();
}

void TDomo_logica::fillLine(const QString& functie, int fcttext, int kiescode, const QString& soort)
{
    // Aan_Af is always set to 1; Functie and fcttext are written only on cycle or output lines,
    // and the edit is left for the next cursor move or post.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    setField(Table1, "Aan_Af", QStringLiteral("1"));
    if (isCycleOrOutputLine()) {
        setField(Table1, "Functie", functie);
        setField(Table1, "fcttext", fcttext);
    }
    // A kiescode of 0 opens no output chooser.
    if (kiescode)
        forms().kiesuitgang->request(kiescode, soort);
}

// All five single-line fills use chooser code 158; they differ in function, code and the kind of
// output offered.
void TDomo_logica::setbClick() { fillLine(QStringLiteral("Set"), 4, 158, QStringLiteral("REL")); }
void TDomo_logica::resetbClick() { fillLine(QStringLiteral("Reset"), 2, 158, QStringLiteral("REL")); }
void TDomo_logica::togglebClick() { fillLine(QStringLiteral("Toggle"), 3, 158, QStringLiteral("REL")); }
void TDomo_logica::analoogbClick() { fillLine(QStringLiteral("Analoog"), 9, 158, QStringLiteral("ANALOOG")); }
void TDomo_logica::logicbClick() { fillLine(QStringLiteral("Select"), 14, 158, QStringLiteral("TDISP")); }

void TDomo_logica::databClick()
{
    // A data line needs no output: Cyclus_info is opened instead, after the fill, so it loads the
    // line as just filled.
    fillLine(QStringLiteral("Data"), 15, 0, {});
    if (Table1->Active() && !Table1->IsEmpty())
        forms().Cyclus_info->Show();
}

// Fills the current line and the next line of the same host as one change: both are written or
// neither. When the next record belongs to another host, or there is none, nothing is written.
bool TDomo_logica::pairFill(const QString& functieK, int fcttextK, const QString& functieK1, int fcttextK1,
                            int kiescode, const QString& soort, bool stayOnK1)
{
    const auto cur = current();
    if (!cur)
        return false;
    const int next = logic::nextRecNo(*Table1, cur->recno);
    const auto l1 = next ? logic::readLine(*Table1, next) : std::nullopt;
    if (!l1 || !l1->sameHost(*cur)) {
        ui::warning(QStringLiteral("Deze invulling gebruikt twee lijnen, maar %1 is de laatste lijn van de module. "
                                   "Er werd niets gewijzigd.")
                        .arg(logic::describe(*cur)),
                    ui::Ok);
        return false;
    }
    // Code 159 is the dimmer fill; it also marks both lines as "Ingang" with i_otext 1.
    const bool dim = kiescode == 159;
    // Both lines are one change.
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        // Only the two records written are protected by the change.
        change.protectRecords(Table1, {cur->recno, next});
        auto writeLine = [&](int recno, const QString& functie, int fcttext) {
            Table1->setRecNo(recno);
            Table1->Edit();
            if (dim)
                setField(Table1, "In_Out", QStringLiteral("Ingang"));
            setField(Table1, "Aan_Af", 1);
            setField(Table1, "Functie", functie);
            if (dim)
                setField(Table1, "i_otext", 1);
            setField(Table1, "fcttext", fcttext);
            Table1->Post();
        };
        writeLine(cur->recno, functieK, fcttextK);
        writeLine(next, functieK1, fcttextK1);
    });
    if (!failed.isEmpty()) {
        // A failed write can leave an edit pending; it is cancelled and the cursor returns to the
        // first line.
        Table1->Cancel();   // an edit the failed write left pending goes with the change
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        gotoRecNo(cur->recno);
        return false;
    }
    // After writing, the cursor is on the second line; with stayOnK1 false it goes back to the
    // first.
    if (!stayOnK1)
        Table1->setRecNo(cur->recno);
    forms().kiesuitgang->request(kiescode, soort);
    return true;
}

void TDomo_logica::dimpctClick()
{
    // Dim %: "Data" 15 then "Analoog" 9, chooser 159 "DIM", cursor back on the first line.
    pairFill(QStringLiteral("Data"), 15, QStringLiteral("Analoog"), 9, 159, QStringLiteral("DIM"), false);
}

void TDomo_logica::mdispbClick()
{
    // The display and amplifier fills below keep the cursor on the second line and pass codes 160,
    // 161, 162 and 209 with their kinds.
    pairFill(QStringLiteral("Data"), 15, QStringLiteral("Select"), 14, 160, QStringLiteral("MDISP"), true);
}

void TDomo_logica::tdispbClick()
{
    pairFill(QStringLiteral("Data"), 15, QStringLiteral("Select"), 14, 161, QStringLiteral("TDISP"), true);
}

void TDomo_logica::vpmuziekClick()
{
    pairFill(QStringLiteral("Misc"), 5, QStringLiteral("Select"), 14, 162, QStringLiteral("VERST"), true);
}

void TDomo_logica::SpeedButton1Click()
{
    pairFill(QStringLiteral("Misc"), 5, QStringLiteral("Select"), 14, 209, QStringLiteral("MISC"), true);
}

void TDomo_logica::Moduleleegmaken1Click()
{
    // The host is read first: showing the wipe window closes this window, and its table then
    // stands on its first row.
    if (!Table1->Active() || Table1->IsEmpty()) {
        ui::warning(QStringLiteral("Kies eerst een lijn van de module die gewist moet worden."), ui::Ok);
        return;
    }
    const QString g = strField(Table1, "groep"), a = strField(Table1, "adres"), n = strField(Table1, "Naammodule");
    Twislogica* w = forms().wislogica;
    w->Show();
    w->groep->setText(g);
    w->adres->setText(a);
    w->naam->setText(n);
    // The wipe starts only after the host fields are filled in.
    w->StartClick();
}

void TDomo_logica::Button2Click()
{
    forms().legedomo->ShowModal();
}

void TDomo_logica::cyclijstClick()
{
    Tkies_lijst* k = forms().kies_lijst;
    // kiescode 1 and the visible box set up the list window for a series of cycle addresses.
    k->kiescode = 1;
    k->GroupBox1->setVisible(true);
    k->Show();
}

void TDomo_logica::tijdClick()
{
    intwacht->setVisible(true);
}

void TDomo_logica::Button1Click()
{
    bool ok = false;
    // The value must be an integer from 1 to 253, the same range as the UpDown.
    const int v = intwaarde->text().trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 253) {
        ui::warning(QStringLiteral("De wachttijd moet een geheel getal van 1 tot 253 zijn."), ui::Ok);
        return;
    }
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    setField(Table1, "Aan_Af", QStringLiteral("1"));
    setField(Table1, "Functie", QStringLiteral("Data"));
    setField(Table1, "fcttext", 15);
    // Group 8 marks seconds and 9 minutes; the value goes in actadres, so 30 minutes gives
    // actGroep 9 and actadres 30.
    setField(Table1, "actGroep", intsec->isChecked() ? 8 : 9);
    setField(Table1, "actadres", v);
    setField(Table1, "actuitgang", QStringLiteral("Interne wachttijd"));
    intwacht->setVisible(false);
    // Moving on lets the next wait time go into the following line without another click.
    Table1->Next();
}

void TDomo_logica::BitBtn1Click()
{
    intwacht->setVisible(false);
}

void TDomo_logica::veeglijnClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Only a "Yes" clears the line.
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    // The target fields are emptied and fcttext set to 1; the edit stays pending until the cursor
    // moves or a post.
    Table1->Edit();
    setField(Table1, "actuitgang", QStringLiteral(" "));
    setField(Table1, "actadres", QStringLiteral("0"));
    setField(Table1, "actGroep", QStringLiteral("0"));
    setField(Table1, "Aan_Af", QStringLiteral("0"));
    setField(Table1, "In_Out", QStringLiteral(" "));
    setField(Table1, "fcttext", 1);
    const QString n = strField(Table1, "actienaam");
    // Cycle and output lines get an empty function, AND and OR lines "-----"; other lines keep
    // their function text.
    if (isCycleOrOutputLine()) {
        setField(Table1, "Functie", QString());
        setField(Table1, "fcttext", 1);
    }
    if (n == QLatin1String("AND") || n == QLatin1String("OR")) {
        setField(Table1, "Functie", QStringLiteral("-----"));
        setField(Table1, "fcttext", 1);
    }
}

// Clears without asking, for InvoegenClick; the function is always emptied, and fcttext becomes 0
// on cycle, output, AND and OR lines and 1 on the rest.
void TDomo_logica::veeglnunsafeClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Edit();
    setField(Table1, "actuitgang", QString());
    setField(Table1, "actadres", QStringLiteral("0"));
    setField(Table1, "actGroep", QStringLiteral("0"));
    setField(Table1, "Aan_Af", QStringLiteral("0"));
    setField(Table1, "In_Out", QString());
    setField(Table1, "fcttext", 1);
    setField(Table1, "Functie", QString());
    const QString n = strField(Table1, "actienaam");
    if (isCycleOrOutputLine()) {
        setField(Table1, "Functie", QString());
        setField(Table1, "fcttext", 0);
    }
    if (n == QLatin1String("AND") || n == QLatin1String("OR")) {
        setField(Table1, "Functie", QStringLiteral("-----"));
        setField(Table1, "fcttext", 0);
    }
}

void TDomo_logica::KopierenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Only the nine fields that say what a line does are copied; name, host and actienr stay with
    // the line, so a paste changes what a line does, not which line it is.
    lijnbuffer.actadres = intField(Table1, "actadres");
    lijnbuffer.actgroep = intField(Table1, "actGroep");
    lijnbuffer.Aan_Af = intField(Table1, "Aan_Af");
    lijnbuffer.fcttext = intField(Table1, "fcttext");
    lijnbuffer.flktext = intField(Table1, "flktext");
    lijnbuffer.i_otext = intField(Table1, "i_otext");
    lijnbuffer.actuitgang = strField(Table1, "actuitgang");
    lijnbuffer.Functie = strField(Table1, "Functie");
    lijnbuffer.Flank = strField(Table1, "Flank");
}

void TDomo_logica::PlakkenClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Writes the buffer into the current line in edit mode; the buffer holds what KopierenClick
    // stored last.
    Table1->Edit();
    setField(Table1, "actadres", lijnbuffer.actadres);
    setField(Table1, "actGroep", lijnbuffer.actgroep);
    setField(Table1, "Aan_Af", lijnbuffer.Aan_Af);
    setField(Table1, "fcttext", lijnbuffer.fcttext);
    setField(Table1, "flktext", lijnbuffer.flktext);
    setField(Table1, "i_otext", lijnbuffer.i_otext);
    setField(Table1, "actuitgang", lijnbuffer.actuitgang);
    setField(Table1, "Functie", lijnbuffer.Functie);
    setField(Table1, "Flank", lijnbuffer.Flank);
}

void TDomo_logica::InvoegenClick()
{
    const auto cur = current();
    if (!cur)
        return;
    const int a = cur->actienr;
    // Only the cycle steps of a relay block: lines 20..51, line 51 of the same module.
    const auto run = logic::blockRun(*Table1, cur->recno, 52 - a);
    const int prev = logic::prevRecNo(*Table1, cur->recno);
    const auto before = prev ? logic::readLine(*Table1, prev) : std::nullopt;
    if (a < 20 || a > 51 || !logic::isCycleName(cur->actienaam) || run.empty() || run.back().actienr != 51
        || !before || !before->sameHost(*cur) || before->actienr != a - 1) {
        ui::warning(QStringLiteral("Invoegen kan alleen op de lijnen 20 tot 51 van een cyclus van een relaismodule."),
                    ui::Ok);
        return;
    }
    if (run.back().aanaf == 1
        && ui::warning(QStringLiteral("de laatste lijn is niet leeg, wenst U deze te wissen??"), ui::Yes | ui::No)
               != ui::Yes) {
        gotoRecNo(cur->recno);
        return;
    }
    // From line 51 down to line a: each line takes the one before it. The shifted lines are one
    // change: all of them move, or none (also after a crash).
    std::vector<int> recs{prev};
    for (const Line& l : run)
        recs.push_back(l.recno);
    const QList<int> written(recs.begin() + 1, recs.end());
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        change.protectRecords(Table1, written);
        for (size_t i = recs.size() - 1; i >= 1; --i) {
            Table1->setRecNo(recs[i - 1]);
            KopierenClick();
            Table1->setRecNo(recs[i]);
            PlakkenClick();
        }
        // The cursor stands on line a after the last paste, so this clears that line.
        veeglnunsafeClick();
        // The cleared line reaches the file now, not when the cursor next moves.
        Table1->Post();
    });
    if (!failed.isEmpty()) {
        Table1->Cancel();   // an edit the failed write left pending goes with the change
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        gotoRecNo(cur->recno);
    }
}

// ---- hand-over to other windows -------------------------------------------------------------------

void TDomo_logica::WijzigmoduleClick()
{
    // The host's address, group, name and version go to reprog_output; terugsoort "logic" tells it
    // where it was called from.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Treprog_output* r = forms().reprog_output;
    r->oudadres = strField(Table1, "adres");
    r->oudgroep = strField(Table1, "groep");
    r->oudenaam = strField(Table1, "Naammodule");
    r->oudeversie = strField(Table1, "versie");
    r->terugsoort = QStringLiteral("logic");
    r->ShowModal();
}

void TDomo_logica::WijzigactieadresClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Treprog_output* r = forms().reprog_output;
    r->oudadres = strField(Table1, "actadres");
    r->oudgroep = strField(Table1, "actGroep");
    r->oudenaam = strField(Table1, "actuitgang");
    r->terugsoort = QStringLiteral("logicactie");
    // terugoffset carries the record of the line being changed.
    r->terugoffset = Table1->RecNo();
    // The target's version; none found leaves it empty, so no earlier module's method is used.
    r->oudeversie.clear();
    TTable* o = forms().conf_lamp->Table1;
    if (o->Active()) {
        bool ok = false;
        const int fNaam = o->FindField(QStringLiteral("naammodule"), &ok).index();
        const int fGroep = o->FindField(QStringLiteral("groep"), &ok).index();
        const int fAdres = o->FindField(QStringLiteral("adres"), &ok).index();
        const int fVersie = o->FindField(QStringLiteral("versie"), &ok).index();
        // The version is taken from the address-table row matching the target's name, group and
        // address; the last match wins, and nothing is read when that table is closed.
        for (int rec = 1; rec <= o->PhysicalCount(); ++rec) {
            if (o->isDeletedRecNo(rec))
                continue;
            if (o->valueAtRecNo(rec, fNaam) == r->oudenaam && o->valueAtRecNo(rec, fGroep).trimmed() == r->oudgroep
                && o->valueAtRecNo(rec, fAdres).trimmed() == r->oudadres)
                r->oudeversie = o->valueAtRecNo(rec, fVersie);
        }
    }
    r->ShowModal();
}

void TDomo_logica::AanmakennieuwadresClick()
{
    forms().uitgang_soort->Show();
}

void TDomo_logica::NieuwvrijhulpadresClick()
{
    // Both menu items open the same output-kind window.
    forms().uitgang_soort->Show();
}

void TDomo_logica::VerwijdermoduleClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = strField(Table1, "Naammodule");
    v->wisadres = strField(Table1, "adres");
    v->wisgroep = strField(Table1, "groep");
    // This window is hidden before the delete window opens.
    hide();
    v->Show();
}

void TDomo_logica::ZoekadresClick()
{
    forms().zoekadres->Show();
}

} // namespace vtl
