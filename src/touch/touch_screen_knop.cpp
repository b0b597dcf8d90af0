/*
 * Lets the installer pick a touch screen module, one of its sixteen screens and a button on that
 * screen's picture, then edit the button's lines in knop_touch.dbf through a grid and send them or
 * test telegrams over the bus. Each stage only appears once the one before it is chosen:
 * zoekprintChange fills the hidden address, group and version fields from toeg_scre_data. grClick
 * sets gekozenscherm and loads the picture, and the pointer over the picture sets knopbox.
 * Image1Click then finds the button's first line and moves the grid there. Every edit or send goes
 * through currentLine, which first posts a pending edit and can insist that the line belongs to
 * the chosen touch screen.
 */
#include "touch/touch_screen_knop.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "logic/tijden.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/klok_dom.h"
#include "touch/schermaanmaak.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_layout.h"
#include "touch/touch_memory.h"
#include "touch/touch_radiogroup.h"
#include "touch/touch_send.h"
#include "platform/combo.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace vtl {

namespace {

// Searches every field on each call, comparing names without case, so "versie" finds a field named
// "Versie". Returns the trimmed value at that record, or an empty string when no field has that
// name.
QString cell(const TTable* t, int recno, const char* name)
{
    for (int i = 0; i < t->FieldCount(); ++i)
        if (t->fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return t->valueAtRecNo(recno, i).trimmed();
    return {};
}

// Turns number text into its plain form so stored values compare equal to the edit fields: " 07"
// becomes "7". Text that is not a whole number, such as "abc", comes back only trimmed.
QString plain(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? QString::number(v) : s.trimmed();
}

// The radio button of graphic screen s: screens 1..8 are gr9..gr16, screens 9..16 gr1..gr8.
int radioOf(int screen)
{
    // The mapping is its own inverse: screen 3 gives radio 11, and radioOf(11) gives screen 3
    // back.
    return screen <= 8 ? screen + 8 : screen - 8;
}

} // namespace

// Builds every widget first and wires the handlers afterwards, because each connection below uses
// a member pointer that must already be set. The menus come first, then the left column's four
// stages and module commands, then the line grid on the right.
Ttouch_screen_knop::Ttouch_screen_knop(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen Knoppen"), parent)
{
    // The grid, the line readers and the programming runs all work on this one table of button
    // lines.
    Table1 = new TTable(QStringLiteral("knop_touch.dbf"), this);
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    QMenu* mBestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = mBestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* mOpties = MainMenu1->addMenu(QStringLiteral("Opties"));
    wijzigen = mOpties->addAction(QStringLiteral("Wijzigen adres"));
    wijzigen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    wijzigenactie = mOpties->addAction(QStringLiteral("Wijzigen actieadres"));
    wijzigenactie->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    nieuwaanmaken = mOpties->addAction(QStringLiteral("Nieuw adres aanmaken"));
    nieuwaanmaken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Wissen = mOpties->addAction(QStringLiteral("Verwijder een module/adres"));
    Wissen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    QMenu* mBewerken = MainMenu1->addMenu(QStringLiteral("Bewerken"));
    ProgrammeerSchakelaar1 = mBewerken->addAction(QStringLiteral("Programmeer Schakelaar"));
    ProgrammeerSchakelaar1->setShortcut(QKeySequence(Qt::Key_F2));
    proglb1 = mBewerken->addAction(QStringLiteral("proglb"));
    progrb1 = mBewerken->addAction(QStringLiteral("progrb"));
    proglo1 = mBewerken->addAction(QStringLiteral("proglo"));
    progro1 = mBewerken->addAction(QStringLiteral("progro"));
    // These four stay hidden; their handlers start the standard display runs at buttons 14, 20, 44
    // and 50.
    for (QAction* a : {proglb1, progrb1, proglo1, progro1})
        a->setVisible(false);
    // ---- standard buttons
    buildStandardControls(mBewerken);
    QMenu* mHelp = MainMenu1->addMenu(QStringLiteral("Help"));
    Help4 = mHelp->addAction(QStringLiteral("Help"));
    Help4->setShortcut(QKeySequence(Qt::Key_F1));
    Expertmodeaan = mHelp->addAction(QStringLiteral("Expertmode aan"));
    Expertmodeaan->setShortcut(QKeySequence(Qt::Key_F12));
    Expertmodeaan->setCheckable(true);
    // This action sits in no menu. It is only reachable through the window's right-click menu,
    // which is set up below.
    Schermaanmaak1 = new QAction(QStringLiteral("Schermaanmaak"), this);
    // Adding the actions to the window itself puts them in its right-click menu (policy set on the
    // next line) as well as in the menu bar.
    for (QAction* a : {Afsluiten1, wijzigen, wijzigenactie, nieuwaanmaken, Wissen, ProgrammeerSchakelaar1, Help4,
                       Expertmodeaan, Schermaanmaak1})
        addAction(a);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // Two columns across the screen's width: on the left the touch screen, its screen and the
    // picture to click a button on, with the module commands below; on the right the button's
    // lines with every operation on them, all in view at once.
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);

    // Stage 1: the touch screen.
    auto* head = new QHBoxLayout;
    zoekprint = new QComboBox(this);
    // Editable so a name can be typed. Each edit calls zoekprintChange, and the later stages only
    // appear when the text exactly matches a module's name.
    makeEditable(zoekprint);
    zoekprint->setEditText(QStringLiteral("Zoek Screen"));
    a11y::name(zoekprint, QStringLiteral("Zoek Screen"));
    touch::nameWide(zoekprint);
    Label1 = new QLabel(QStringLiteral("<-  Selecteer een touchscreen"), this);
    Label2 = new QLabel(QStringLiteral("<-  Selecteer een scherm"), this);
    adres = new QLineEdit(this);
    groep = new QLineEdit(this);
    versie = new QLineEdit(this);
    // These three fields hold the chosen module's address, group and version. owner(), chosen()
    // and the module commands read them, even though they are never shown.
    for (QLineEdit* e : {adres, groep, versie})
        e->setVisible(false);
    a11y::name(adres, QStringLiteral("Adres"));
    a11y::name(groep, QStringLiteral("Groep"));
    a11y::name(versie, QStringLiteral("Versie van het touchscreen"));   // the button "Versie" asks the module
    head->addWidget(zoekprint);
    head->addWidget(Label1);
    head->addWidget(adres);
    head->addWidget(groep);
    head->addWidget(versie);
    head->addStretch(1);
    left->addLayout(head);

    // Stage 2: the screen.
    RadioGroup1 = new QGroupBox(QStringLiteral("Selecteer scherm"), this);
    {
        auto* g = new QGridLayout(RadioGroup1);
        // The buttons are laid out four by four in screen order, so screen 6 lands at row 1,
        // column 1. Each one is stored at index radioOf(s), so the indices used run from 1 to 16.
        for (int s = 1; s <= 16; ++s) {
            const int k = radioOf(s);
            gr[size_t(k)] = new QRadioButton(QString::number(s), RadioGroup1);
            gr[size_t(k)]->setObjectName(QStringLiteral("gr%1").arg(k));
            a11y::name(gr[size_t(k)], QStringLiteral("Scherm %1").arg(s));
            g->addWidget(gr[size_t(k)], (s - 1) / 4, (s - 1) % 4);
            // clicked fires only on the installer's click, not on setChecked, so grClick checking
            // the radio itself does not call grClick again.
            connect(gr[size_t(k)], &QRadioButton::clicked, this, [this, s] { ui::guarded([this, s] { grClick(s); }); });
        }
    }
    auto* stage2 = new QHBoxLayout;
    stage2->addWidget(RadioGroup1);
    stage2->addWidget(Label2);
    stage2->addStretch(1);
    left->addLayout(stage2);

    // Stage 3: the picture and the button numbers.
    auto* stage3 = new QHBoxLayout;
    Image1 = new PictureArea(this);
    Image1->setFixedSize(241, 129);
    a11y::name(Image1, QStringLiteral("Afbeelding van het scherm"));
    // The pointer position becomes a button number in knopbox, and a click on the picture then
    // opens the lines of that number.
    Image1->onMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onClick = [this] { Image1Click(); };
    // knopbox follows the pointer while knopnr keeps the button last clicked. Both start at "0",
    // which Image1Click rejects.
    knopbox = new QLineEdit(QStringLiteral("0"), this);
    knopnr = new QLineEdit(QStringLiteral("0"), this);
    Edit1 = new QLineEdit(this);
    for (QLineEdit* e : {knopbox, knopnr, Edit1})
        e->setReadOnly(true);
    stage3->addWidget(Image1);
    auto* numbers = new QGridLayout;
    const std::pair<const char*, QLineEdit*> nums[] = {{"Knop", knopbox}, {"Gekozen knop", knopnr}, {"Scherm", Edit1}};
    int row = 0;
    for (const auto& [text, e] : nums) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        // Each label becomes its field's buddy, so the field is announced with the label's text.
        a11y::buddy(l, e);
        numbers->addWidget(l, row, 0);
        numbers->addWidget(e, row++, 1);
    }
    // A button number of two digits; the screen field shows the picture's path.
    for (QLineEdit* e : {knopbox, knopnr})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    // The stretch row under the three fields keeps them at the top next to the picture.
    numbers->setRowStretch(row, 1);
    stage3->addLayout(numbers, 1);
    left->addLayout(stage3);

    // Stage 4: the grid and the operations.
    GroupBox1 = new QGroupBox(this);
    auto* g1 = new QVBoxLayout(GroupBox1);
    DBGrid1 = new QTableView(GroupBox1);
    gridModel = new TableModel(Table1, this);
    // The order of these ten columns must match the fields array in the double-click handler,
    // which turns a column index back into a field name.
    gridModel->setColumns({{QStringLiteral("SCHERMNR"), QStringLiteral("Sche")},
                           {QStringLiteral("SCHAKELAAR"), QStringLiteral("Schak")},
                           {QStringLiteral("REGISTER"), QStringLiteral("Reg")},
                           {QStringLiteral("GROEP"), QStringLiteral("Gr")},
                           {QStringLiteral("ADRES"), QStringLiteral("Ad")},
                           {QStringLiteral("UITGANG"), QStringLiteral("Uitgang")},
                           {QStringLiteral("FUNCTIE"), QStringLiteral("Functie")},
                           {QStringLiteral("FLANK"), QStringLiteral("Flank")},
                           {QStringLiteral("IN_OUT"), QStringLiteral("In/out")},
                           {QStringLiteral("AAN_AF"), QStringLiteral("1/0")}});
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Knoplijnen"));
    g1->addWidget(DBGrid1, 1);
    // The columns are as wide as their longest values (a module name of sixteen letters): the
    // grid asks for their width, whatever lines it shows, so the window never grows with them.
    {
        const QFontMetrics fm = DBGrid1->fontMetrics();
        QString function;
        for (int f = 0; f <= 15; ++f)
            if (fm.horizontalAdvance(bus::functionName(f)) > fm.horizontalAdvance(function))
                function = bus::functionName(f);
        // Listed in column order: "255" sizes ADRES, the sixteen letters size UITGANG, and the
        // widest function name sizes FUNCTIE. Each width gets 16 pixels of margin.
        const QString widest[] = {QStringLiteral("Sche"), QStringLiteral("Schak"), QStringLiteral("Reg"),
                                  QStringLiteral("Gr"),   QStringLiteral("255"),   QString(16, QLatin1Char('n')),
                                  function,               QStringLiteral("Indrukken & loslaten"),
                                  QStringLiteral("Uitgang"), QStringLiteral("1/0")};
        std::vector<int> widths;
        int total = 0;
        for (const QString& w : widest) {
            widths.push_back(fm.horizontalAdvance(w) + 16);
            total += widths.back();
        }
        // A new table (a model reset) starts its columns at the default width.
        auto fit = [this, widths] {
            for (int c = 0; c < int(widths.size()) && c < gridModel->columnCount(); ++c)
                DBGrid1->setColumnWidth(c, widths[size_t(c)]);
        };
        connect(gridModel, &QAbstractItemModel::modelReset, this, fit);
        connect(gridModel, &QAbstractItemModel::layoutChanged, this, fit);
        fit();
        // The current line is marked by its colour; the record numbers say nothing to the installer.
        DBGrid1->verticalHeader()->hide();
        // The minimum width is the sum of the ten columns, both frame edges, a vertical scroll bar
        // and 2 pixels. This lets every column fit without horizontal scrolling.
        DBGrid1->setMinimumWidth(total + 2 * DBGrid1->frameWidth() +
                                 DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    }
    // The choice lists of a cell open over the grid's left part (the line's place), like a
    // drop-down list: the line's function and edge stay in view, and nothing moves while a list
    // is open or after the choice.
    fctkeuze = new QListWidget(GroupBox1);
    uitgangfct = new QListWidget(GroupBox1);
    a11y::name(fctkeuze, QStringLiteral("Functie"));
    a11y::name(uitgangfct, QStringLiteral("Flank"));
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    for (QListWidget* list : {fctkeuze, uitgangfct}) {
        // The width is set by the text measured here plus 32 pixels of margin. Each list is placed
        // over the grid only when it is shown.
        list->setFixedWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("Openen sluiten contact")) + 32);
        list->installEventFilter(this);   // placed over the grid as it shows
    }
    // By the time itemClicked arrives, the clicked item is already current, so currentRow is the
    // chosen index.
    connect(fctkeuze, &QListWidget::itemClicked, this,
            [this] { ui::guarded([this] { fctkeuzeClick(fctkeuze->currentRow()); }); });
    connect(uitgangfct, &QListWidget::itemClicked, this,
            [this] { ui::guarded([this] { uitgangfctClick(uitgangfct->currentRow()); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            if (!i.isValid())
                return;
            // Grid rows map to record numbers through the model; a row index is not itself a
            // record number.
            Table1->setRecNo(gridModel->recNoOfRow(i.row()));
            static const char* fields[] = {"SCHERMNR", "SCHAKELAAR", "REGISTER", "GROEP", "ADRES",
                                           "UITGANG", "FUNCTIE", "FLANK", "IN_OUT", "AAN_AF"};
            // A column beyond the ten mapped fields is ignored.
            if (i.column() >= 0 && i.column() < 10)
                DBGrid1DblClick(QString::fromLatin1(fields[i.column()]));
        });
    });
    auto* ops = new QHBoxLayout;
    GroupBoxTestUitgang = new QGroupBox(QStringLiteral("Test een uitgang in register"), GroupBox1);
    {
        auto* h = new QHBoxLayout(GroupBoxTestUitgang);
        rtoggle = new QPushButton(QStringLiteral("Toggle"), GroupBoxTestUitgang);
        rtoggle->setToolTip(QStringLiteral("Zend toggle"));
        rset = new QPushButton(QStringLiteral("Set"), GroupBoxTestUitgang);
        rset->setToolTip(QStringLiteral("Zend set"));
        rreset = new QPushButton(QStringLiteral("Reset"), GroupBoxTestUitgang);
        rreset->setToolTip(QStringLiteral("zend reset"));
        for (QPushButton* b : {rtoggle, rset, rreset})
            h->addWidget(b);
    }
    progbox = new QGroupBox(QStringLiteral("Programmeren"), GroupBox1);
    {
        auto* h = new QHBoxLayout(progbox);
        pr_schak = new QPushButton(QStringLiteral("Schakelaar"), progbox);
        pr_130 = new QPushButton(QStringLiteral("Schakelaar 1-30"), progbox);
        pr_3160 = new QPushButton(QStringLiteral("Schakelaar 31-60"), progbox);
        // pr_3160 is enabled by helpladenClick only when the current line's switch number is 31 or
        // more. ongedaanmaken starts disabled and programButtons disables it again.
        pr_3160->setEnabled(false);
        ongedaanmaken = new QPushButton(QStringLiteral("Ongedaan maken"), progbox);
        ongedaanmaken->setEnabled(false);
        for (QPushButton* b : {pr_schak, pr_130, pr_3160, ongedaanmaken})
            h->addWidget(b);
    }
    ops->addWidget(GroupBoxTestUitgang);
    ops->addWidget(progbox);
    g1->addLayout(ops);
    // ---- line kinds
    buildKindControls(g1);
    columns->addWidget(GroupBox1, 1);

    auto* bottom = new QHBoxLayout;
    GroupBoxActiveer = new QGroupBox(QStringLiteral("Activeer scherm"), this);
    {
        auto* h = new QHBoxLayout(GroupBoxActiveer);
        auto* txt = new QGroupBox(QStringLiteral("Txt"), GroupBoxActiveer);
        auto* graf = new QGroupBox(QStringLiteral("Graf "), GroupBoxActiveer);
        auto* gt = new QGridLayout(txt);
        auto* gg = new QGridLayout(graf);
        // The 24 buttons cover text screens 1..8 (n 1..8) and graphic screens 1..16 (n 9..24). For
        // example, n = 20 is graphic screen 12, placed at row (12-1)%8 = 3 and column (12-1)/8 =
        // 1.
        for (int n = 1; n <= 24; ++n) {
            const bool text = n <= 8;
            const int s = text ? n : n - 8;
            auto* b = new QPushButton(QString::number(s), text ? txt : graf);
            // n = 13, which is graphic screen 5, gets the object name "actief13" instead of the
            // "activeer%1" pattern.
            b->setObjectName(n == 13 ? QStringLiteral("actief13") : QStringLiteral("activeer%1").arg(n));
            a11y::name(b, (text ? QStringLiteral("Txt %1") : QStringLiteral("Graf %1")).arg(s));
            activeer[size_t(n)] = b;
            (text ? gt : gg)->addWidget(b, (s - 1) % 8, (s - 1) / 8);
            connect(b, &QPushButton::clicked, this, [this, n] { ui::guarded([this, n] { activeerClick(n); }); });
        }
        h->addWidget(txt);
        h->addWidget(graf);
    }
    GroupBoxTest = new QGroupBox(QStringLiteral("Test de module"), this);
    {
        auto* v = new QVBoxLayout(GroupBoxTest);
        ver = new QPushButton(QStringLiteral("Versie"), GroupBoxTest);
        kreset = new QPushButton(QStringLiteral("Reboot module"), GroupBoxTest);
        v->addWidget(ver);
        v->addWidget(kreset);
    }
    GroupBoxExtra = new QGroupBox(QStringLiteral("Extra instellingen"), this);
    {
        auto* v = new QVBoxLayout(GroupBoxExtra);
        schermaanm = new QPushButton(QStringLiteral("Grafisch scherm"), GroupBoxExtra);
        klokdbf = new QPushButton(QStringLiteral("Klok acties"), GroupBoxExtra);
        v->addWidget(schermaanm);
        v->addWidget(klokdbf);
    }
    esc = new QPushButton(QStringLiteral("ESC"), this);
    // Escape runs escClick, which closes both choice lists.
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    bottom->addWidget(GroupBoxActiveer);
    auto* module = new QVBoxLayout;
    module->addWidget(GroupBoxTest);
    module->addWidget(GroupBoxExtra);
    module->addWidget(esc);
    module->addStretch(1);
    bottom->addLayout(module);
    bottom->addStretch(1);
    left->addLayout(bottom);
    left->addStretch(1);

    // Both helpers bind a handler by member pointer, so every button and action runs its handler
    // inside ui::guarded in the same way.
    auto on = [this](QPushButton* b, void (Ttouch_screen_knop::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    auto onAct = [this](QAction* a, void (Ttouch_screen_knop::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(rtoggle, &Ttouch_screen_knop::rtoggleClick);
    on(rset, &Ttouch_screen_knop::rsetClick);
    on(rreset, &Ttouch_screen_knop::rresetClick);
    on(ver, &Ttouch_screen_knop::verClick);
    on(kreset, &Ttouch_screen_knop::kresetClick);
    on(schermaanm, &Ttouch_screen_knop::schermaanmClick);
    on(klokdbf, &Ttouch_screen_knop::klokdbfClick);
    on(esc, &Ttouch_screen_knop::escClick);
    on(pr_schak, &Ttouch_screen_knop::pr_schakClick);
    on(pr_130, &Ttouch_screen_knop::pr_130Click);
    on(pr_3160, &Ttouch_screen_knop::pr_3160Click);
    onAct(Afsluiten1, &Ttouch_screen_knop::Afsluiten1Click);
    onAct(wijzigen, &Ttouch_screen_knop::wijzigenClick);
    onAct(wijzigenactie, &Ttouch_screen_knop::wijzigenactieClick);
    onAct(nieuwaanmaken, &Ttouch_screen_knop::nieuwaanmakenClick);
    onAct(Wissen, &Ttouch_screen_knop::WissenClick);
    onAct(ProgrammeerSchakelaar1, &Ttouch_screen_knop::ProgrammeerSchakelaar1Click);
    onAct(proglb1, &Ttouch_screen_knop::proglb1Click);
    onAct(progrb1, &Ttouch_screen_knop::progrb1Click);
    onAct(proglo1, &Ttouch_screen_knop::proglo1Click);
    onAct(progro1, &Ttouch_screen_knop::progro1Click);
    onAct(Help4, &Ttouch_screen_knop::Help4Click);
    connect(Expertmodeaan, &QAction::triggered, this, [this] {
        // The handler sets the check mark itself.
        Expertmodeaan->setChecked(!Expertmodeaan->isChecked());
        ui::guarded([this] { ExpertmodeaanClick(); });
    });
    onAct(Schermaanmaak1, &Ttouch_screen_knop::Schermaanmaak1Click);
    // activated covers a pick from the list and textEdited covers typing. setEditText fires
    // neither, so FormActivate calls zoekprintChange itself after setting the text.
    connect(zoekprint, &QComboBox::activated, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(zoekprint->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui::guarded([this] { zoekprintChange(); }); });
    // A single click makes the clicked line current, then refreshes the line-kind controls and the
    // 31..60 button for it.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            if (Table1->Active() && i.isValid())
                Table1->setRecNo(gridModel->recNoOfRow(i.row()));
            helpladenClick();
        });
    });
    // The filter catches key releases in the grid, so moving with the arrow keys refreshes the
    // controls as a click does.
    DBGrid1->installEventFilter(this);
    // ---- presets
    buildPresets(GroupBox1);
    // ---- copy and paste
    buildCopyPaste(GroupBox1);
    // What appears as the installer chooses a touch screen, a screen, a button, a line's kind or
    // F12 has its room from the start: the window opens at the size of its fullest state and
    // nothing moves while he works. The grid shows a dozen lines where the screen has room.
    touch::keepPlace({Label1, RadioGroup1, Label2, Image1, knopbox, knopnr, Edit1, GroupBox1, DBGrid1, progbox});
    // At construction the hidden address and group are empty, so chosen() is false and only the
    // first stage is visible.
    showStages();
    touch::settleSize(this, DBGrid1, 12, 6);
}

Ttouch_screen_knop::~Ttouch_screen_knop()
{
    // Children that go away after this window must not run its handlers.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
}

// ---- state -------------------------------------------------------------------------------------

touch::TouchOwner Ttouch_screen_knop::owner() const
{
    // Empty address or group text gives 0 through toInt.
    return {zoekprint->currentText(), groep->text().toInt(), adres->text().toInt()};
}

bool Ttouch_screen_knop::chosen() const
{
    // zoekprintChange clears the address and group when the typed name matches no module, so a
    // half-typed name makes this false.
    return !adres->text().isEmpty() && !groep->text().isEmpty() && !zoekprint->currentText().isEmpty();
}

void Ttouch_screen_knop::showStages()
{
    // Stage 2 needs a touch screen, and stage 3 also needs a screen of 1 or more. The grid group
    // is only ever hidden here; Image1Click is what shows it.
    const bool touch = chosen();
    RadioGroup1->setVisible(touch);
    Label2->setVisible(touch);
    const bool screen = touch && gekozenscherm >= 1;
    Image1->setVisible(screen);
    for (QLineEdit* e : {knopbox, knopnr, Edit1})
        e->setVisible(screen);
    if (!screen)
        GroupBox1->setVisible(false);
}

void Ttouch_screen_knop::moveTo(int recno)
{
    // The button's lines come into view below the current line, as far as the grid's height
    // allows.
    Table1->setRecNo(recno);
    const int row = gridModel->rowOfRecNo(recno);
    // A record the model does not show (rowOfRecNo gives -1) becomes current in the table without
    // a selected row.
    if (row >= 0)
        DBGrid1->selectRow(row);
    GridCursor::showFollowing(DBGrid1, 6);
}

// ---- choosing ------------------------------------------------------------------------------------

void Ttouch_screen_knop::FormActivate()
{
    // Rebuilds the module list on every activation from conf_lamp, keeping only undeleted records
    // whose Versie starts with "ye_1". When toeg_scre_data has a current record, that touch screen
    // is then preselected.
    Forms& f = forms();
    TTable* out = f.conf_lamp ? f.conf_lamp->Table1 : nullptr;
    zoekprint->clear();
    if (out && out->Active()) {
        // Record numbers run from 1 to PhysicalCount and include deleted records, so each one is
        // checked with isDeletedRecNo.
        for (int r = 1; r <= out->PhysicalCount(); ++r)
            if (!out->isDeletedRecNo(r) && cell(out, r, "Versie").left(4) == QLatin1String("ye_1"))
                zoekprint->addItem(cell(out, r, "Naammodule"));
    }
    TTable* graf = f.toeg_scre_data ? f.toeg_scre_data->Table1 : nullptr;
    if (graf && graf->Active() && !graf->IsEmpty()) {
        const int r = graf->RecNo();
        zoekprint->setEditText(cell(graf, r, "Naammodule"));
        groep->setText(plain(cell(graf, r, "groep")));
        adres->setText(plain(cell(graf, r, "adres")));
        zoekprintChange();
    }
    helpladenClick();
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    asci->setVisible(false);
    // Copying knopnr into knopbox lets Image1Click reopen the button last clicked. With the
    // initial "0" it does nothing.
    knopbox->setText(knopnr->text());
    Image1Click();
}

void Ttouch_screen_knop::FormClose()
{
    // A line left in editing is kept.
    if (Table1->Active() && Table1->state() != TTable::dsBrowse)
        Table1->Post();
}

void Ttouch_screen_knop::zoekprintClick()
{
    Label1->setVisible(false);
    RadioGroup1->setVisible(true);
    Label2->setVisible(true);
}

void Ttouch_screen_knop::zoekprintChange()
{
    if (!forms().toeg_scre_data)
        return;   // the windows are going away
    TTable* graf = forms().toeg_scre_data->Table1;
    const QString naam = zoekprint->currentText();
    int rec = 0;
    // Takes the first undeleted record whose Naammodule equals the combo text exactly. Deleted
    // records and near matches are skipped.
    if (graf->Active() && !naam.isEmpty())
        for (int r = 1; r <= graf->PhysicalCount() && !rec; ++r)
            if (!graf->isDeletedRecNo(r) && cell(graf, r, "Naammodule") == naam)
                rec = r;
    if (!rec) {
        // Nothing of another touch screen is shown or edited.
        adres->clear();
        groep->clear();
        versie->clear();
        showStages();
        return;
    }
    adres->setText(plain(cell(graf, rec, "adres")));
    groep->setText(plain(cell(graf, rec, "groep")));
    versie->setText(cell(graf, rec, "versie"));
    showStages();
    // Reloads the screen already chosen, so the picture follows the new touch screen.
    if (gekozenscherm >= 1)
        grClick(gekozenscherm);
}

void Ttouch_screen_knop::grClick(int screen)
{
    // Screens outside 1..16, or no chosen touch screen, leave everything unchanged.
    if (screen < 1 || screen > 16 || !chosen())
        return;
    gekozenscherm = screen;
    // Checking the radio here matters when the call comes from activeerClick or zoekprintChange
    // rather than from the radio itself.
    gr[size_t(radioOf(screen))]->setChecked(true);
    showStages();
    laadschermClick();
}

void Ttouch_screen_knop::laadschermClick()
{
    TTable* graf = forms().toeg_scre_data->Table1;
    Shared* m = &shared();
    QString name;
    // Uses the first undeleted toeg_scre_data record that matches this module's name, group,
    // address and the chosen screen number. Its "tekening" field names the picture.
    if (graf->Active()) {
        for (int r = 1; r <= graf->PhysicalCount(); ++r) {
            if (graf->isDeletedRecNo(r) || cell(graf, r, "Naammodule") != zoekprint->currentText() ||
                plain(cell(graf, r, "groep")) != groep->text() || plain(cell(graf, r, "adres")) != adres->text() ||
                plain(cell(graf, r, "schermnr")) != QString::number(gekozenscherm))
                continue;
            name = cell(graf, r, "tekening");
            break;
        }
    }
    const QString own = resolveCase(withTrailingSep(m->tekeningenmap) + toNative(name));
    // Falls back to the default Scherm1.bmp under programmamap when no record matched, its name is
    // empty, or the file does not exist.
    QString path = !name.isEmpty() && fileExists(own) ? own : QString();
    if (path.isEmpty())
        path = resolveCase(m->programmamap + QStringLiteral("Picture/Schermen/Scherm1.bmp"));
    picture = touch::readPicture(path);
    // A picture that cannot be read leaves the image area empty.
    Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    // Shows the drawings folder plus the record's name even when the default picture was used;
    // with no matching record only the folder is shown.
    Edit1->setText(withTrailingSep(m->tekeningenmap) + name);
}

void Ttouch_screen_knop::Image1MouseMove(int x, int y)
{
    // Positions over no button leave knopbox unchanged, so the last button passed over stays in
    // it.
    if (const auto b = touch::buttonAt(x, y))
        knopbox->setText(QString::number(*b));
}

void Ttouch_screen_knop::Image1Click()
{
    bool ok = false;
    const int n = knopbox->text().toInt(&ok);
    // Only button numbers 1..60 are accepted, and only with a chosen touch screen and screen and
    // an open table.
    if (!ok || n < 1 || n > 60 || !chosen() || gekozenscherm < 1 || !Table1->Active())
        return;
    const touch::TouchOwner o = owner();
    const int first = touch::firstLineOf(*Table1, o);
    const int rec = touch::lineRecNo(*Table1, first, o, gekozenscherm, n, 1);
    if (!rec) {
        ui::error(QStringLiteral("Knop %1 van scherm %2 van touchscreen \"%3\" staat niet op haar plaats in "
                                 "knop_touch.dbf.")
                      .arg(n)
                      .arg(gekozenscherm)
                      .arg(o.naam));
        return;
    }
    DBGrid1->setVisible(false);
    GroupBox1->setVisible(true);
    knopnr->setText(knopbox->text());
    moveTo(rec);
    DBGrid1->setVisible(true);
    // Replaces the picture path set by laadschermClick with the line's screen number.
    Edit1->setText(plain(cell(Table1, rec, "schermnr")));
}

void Ttouch_screen_knop::helpladenClick()
{
    // Resets the line-kind controls to state 0 on every refresh.
    setKindControls(0);
    bool high = false;
    if (Table1->Active() && !Table1->IsEmpty())
        high = plain(cell(Table1, Table1->RecNo(), "Schakelaar")).toInt() >= 31;
    pr_3160->setEnabled(high);
}

bool Ttouch_screen_knop::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == fctkeuze || watched == uitgangfct) && event->type() == QEvent::Show) {
        auto* list = static_cast<QListWidget*>(watched);
        // The grid and both lists are children of GroupBox1, so the grid's geometry is in the
        // lists' own coordinates. Each list covers the grid's inner left part at full inner height
        // and is raised above it.
        const QRect grid = DBGrid1->geometry();
        const int f = DBGrid1->frameWidth();
        list->setGeometry(grid.x() + f, grid.y() + f, list->width(), grid.height() - 2 * f);
        list->raise();
    }
    // A key released in the grid (the arrow keys move the line) refreshes as a click does.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease) {
        ui::guarded([this] {
            const QModelIndex i = DBGrid1->currentIndex();
            if (Table1->Active() && i.isValid())
                Table1->setRecNo(gridModel->recNoOfRow(i.row()));
            helpladenClick();
        });
    }
    // Every event goes on to the base filter, so nothing is swallowed here.
    return VtlForm::eventFilter(watched, event);
}

void Ttouch_screen_knop::escClick()
{
    fctkeuze->setVisible(false);
    uitgangfct->setVisible(false);
    // Closing the lists without a choice leaves the line as it was and refreshes the controls.
    helpladenClick();
}

namespace {

const QStringList& uitgangEdges()
{
    // An output edge at index i is stored as flktext 4 + i, so "Reset actief" at index 2 becomes
    // 6.
    static const QStringList e{QStringLiteral("S/R inactief"),        QStringLiteral("Set actief"),
                               QStringLiteral("Reset actief"),        QStringLiteral("Set/Reset actief"),
                               QStringLiteral("S/R inactief invers"), QStringLiteral("Set actief invers"),
                               QStringLiteral("Reset actief invers"), QStringLiteral("S/R actief invers")};
    return e;
}

const QStringList& ingangEdges()
{
    // An input edge at index i is stored as flktext i + 1, giving 1..3.
    static const QStringList e{QStringLiteral("Sluiten contact"), QStringLiteral("Openen contact"),
                               QStringLiteral("Indrukken & loslaten")};
    return e;
}

} // namespace

void Ttouch_screen_knop::DBGrid1DblClick(const QString& field)
{
    // Only lines of the chosen touch screen can be changed. currentLine also posts any pending
    // edit first.
    const auto l = currentLine(true);
    if (!l)
        return;
    const QString f = field.toUpper();
    if (f == QLatin1String("UITGANG")) {
        // A line whose function is not "Data" asks kiesuitgang for an output; a "Data" line opens
        // the times window with timercode 10 instead.
        if (Table1->FieldByName(QStringLiteral("Functie")).AsString() != QLatin1String("Data")) {
            forms().kiesuitgang->request(146, QStringLiteral("REL"));
        } else if (TTijden* t = forms().Tijden) {
            t->timercode = 10;
            t->ShowModal();
        }
    }
    fctkeuze->clear();
    uitgangfct->clear();
    if (f == QLatin1String("FUNCTIE")) {
        for (int c = 0; c <= 15; ++c)
            fctkeuze->addItem(bus::functionName(c));
        fctkeuze->setVisible(true);
    } else if (f == QLatin1String("IN_OUT")) {
        // Toggles the kind: an input line (i_otext 1) becomes "Uitgang" with 2, and any other
        // value becomes "Ingang" with 1. The change stays in edit state until a later post.
        const bool toOut = l->i_otext == 1;
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("In_Out")).setAsString(toOut ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
        Table1->FieldByName(QStringLiteral("i_otext")).setAsInteger(toOut ? 2 : 1);
    } else if (f == QLatin1String("AAN_AF")) {
        Table1->Edit();
        // Flips 0 to 1 and any other value to 0.
        Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(l->aanaf == 0 ? 1 : 0);
    } else if (f == QLatin1String("FLANK")) {
        // Input lines offer the three input edges. A display line (progf3 = 1) offers Display1..8,
        // and an output line offers the eight output edges. An empty list stays hidden.
        if (l->i_otext == 1)
            uitgangfct->addItems(ingangEdges());
        if (l->progf3 == 1) {
            for (int d = 1; d <= 8; ++d)
                uitgangfct->addItem(QStringLiteral("Display%1").arg(d));
        } else if (l->i_otext == 2) {
            uitgangfct->addItems(uitgangEdges());
        }
        uitgangfct->setVisible(uitgangfct->count() > 0);
    }
}

void Ttouch_screen_knop::fctkeuzeClick(int item)
{
    fctkeuze->setVisible(false);
    // The row is the function code 0..15, stored in fcttext as code + 1 and posted at once.
    if (item < 0 || item > 15 || !currentLine(true))
        return;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(bus::functionName(item));
    Table1->FieldByName(QStringLiteral("fcttext")).setAsInteger(item + 1);
    Table1->Post();
}

void Ttouch_screen_knop::uitgangfctClick(int item)
{
    uitgangfct->setVisible(false);
    const auto l = currentLine(true);
    if (!l)
        return;
    // In_Out is read before editing, because the display branch below overwrites it with "----".
    const QString inOut = Table1->FieldByName(QStringLiteral("In_Out")).AsString();
    Table1->Edit();
    if (inOut == QLatin1String("Uitgang")) {
        if (item < 0 || item > 7)
            return;
        Table1->FieldByName(QStringLiteral("Flank")).setAsString(uitgangEdges().at(item));
        Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(4 + item);
    }
    if (l->progf3 == 1) {
        if (item < 0 || item > 7)
            return;
        // For example, item 3 stores "Display4" with flktext 7.
        Table1->FieldByName(QStringLiteral("Flank")).setAsString(QStringLiteral("Display%1").arg(item + 1));
        Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(4 + item);
        Table1->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("----"));
    }
    // Every choice here sets the function to the dashes, and the line stays in edit state until a
    // later post.
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("---------"));
    // For example, an input line's item 2 stores "Indrukken & loslaten" with flktext 3.
    if (inOut == QLatin1String("Ingang") && item >= 0 && item <= 2) {
        Table1->FieldByName(QStringLiteral("Flank")).setAsString(ingangEdges().at(item));
        Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(item + 1);
    }
}

void Ttouch_screen_knop::veeglnunsafeClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Empties the current line's kind, function, edge and output text, and zeroes its codes, flags
    // and target address and group in one post. Owner is not checked here.
    Table1->Edit();
    for (const char* f : {"In_Out", "Functie", "Flank", "uitgang"})
        Table1->FieldByName(QString::fromLatin1(f)).setAsString(QString());
    for (const char* f : {"i_otext", "flktext", "fcttext", "progf0", "progf1", "progf2", "progf3", "progf4", "Aan_Af",
                          "adres", "Groep"})
        Table1->FieldByName(QString::fromLatin1(f)).setAsInteger(0);
    Table1->Post();
}

void Ttouch_screen_knop::functieknopClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Only a line whose fcttext is 15 opens the times window, which is function row 14 in
    // fctkeuzeClick.
    if (Table1->FieldByName(QStringLiteral("fcttext")).AsInteger() != 15)
        return;
    escClick();
    TTijden* t = forms().Tijden;
    if (!t)
        return;
    t->timercode = 10;
    t->ShowModal();
}

// ---- the bus ---------------------------------------------------------------------------------------

bool Ttouch_screen_knop::sendRun(const QByteArray& run, bool clearMonitor)
{
    // Programming runs are sent in groups of three telegrams, with "woorden" as the unit name.
    touch::SendOptions o;
    o.telegramsPerUnit = 3;
    o.unitName = QStringLiteral("woorden");
    o.clearMonitorFirst = clearMonitor;
    return touch::sendRun(run, o);
}

std::optional<touch::ButtonLine> Ttouch_screen_knop::currentLine(bool mustBeMine)
{
    if (!Table1->Active() || Table1->IsEmpty())
        return std::nullopt;
    // Posts a pending edit first, so readButtonLine reads the stored values.
    if (Table1->state() != TTable::dsBrowse)
        Table1->Post();
    const auto l = touch::readButtonLine(*Table1, Table1->RecNo());
    if (!l)
        return std::nullopt;
    const touch::TouchOwner o = owner();
    // With mustBeMine, the line's module name, group and address must equal the chosen touch
    // screen's. A missing choice also fails, and the installer is told nothing was sent.
    if (mustBeMine && (!chosen() || l->naammodule != o.naam || l->printgroep != o.groep || l->printnumme != o.adres)) {
        ui::error(QStringLiteral("De huidige lijn hoort niet bij touchscreen \"%1\".\nEr werd niets verzonden.")
                      .arg(o.naam));
        return std::nullopt;
    }
    return l;
}

void Ttouch_screen_knop::testTelegram(int function)
{
    // Any line can be tested, even one of another touch screen. Only its target must be a valid
    // output.
    const auto l = currentLine(false);
    if (!l)
        return;
    // The target must have address 0..255 and group 0..15; otherwise nothing is built or sent.
    if (l->adres < 0 || l->adres > 255 || l->groep < 0 || l->groep > 15) {
        ui::error(QStringLiteral("Het doel van deze lijn (groep %1, adres %2) is geen geldige uitgang.\n"
                                 "Er werd niets verzonden.")
                      .arg(l->groep)
                      .arg(l->adres));
        return;
    }
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = true;
    touch::sendRun(bus::BusTelegram::make(l->adres, function, l->groep).bytes(), o);
}

void Ttouch_screen_knop::rtoggleClick()
{
    testTelegram(bus::Toggle);
}

void Ttouch_screen_knop::rsetClick()
{
    testTelegram(bus::Set);
}

void Ttouch_screen_knop::rresetClick()
{
    testTelegram(bus::Reset);
}

void Ttouch_screen_knop::activeerClick(int n)
{
    // n 1..8 is text screen n, and n 9..24 is graphic screen n - 8.
    const bool text = n <= 8;
    const int s = text ? n : n - 8;
    const int code = text ? touch::textActivationCode(s) : touch::graphicActivationCode(s);
    QByteArray run;
    try {
        // The command is built before the touch screen check, so a RunError message shows first.
        run = touch::ModuleCommand(code, 0, adres->text().toInt(), groep->text().toInt());
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return;
    }
    if (!chosen()) {
        ui::error(QStringLiteral("Er is geen touchscreen gekozen.\nEr werd niets verzonden."));
        return;
    }
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = true;
    // After a successful send to graphic screen s, that screen is also shown here. For example, n
    // = 20 ends in grClick(12).
    if (touch::sendRun(run, o) && !text)
        grClick(s);
}

void Ttouch_screen_knop::verClick()
{
    if (!chosen()) {
        ui::error(QStringLiteral("Er is geen touchscreen gekozen.\nEr werd niets verzonden."));
        return;
    }
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = true;
    touch::sendRun(touch::ModuleCommand(bus::VersionRequest, 0, adres->text().toInt(), groep->text().toInt()), o);
}

void Ttouch_screen_knop::kresetClick()
{
    if (!chosen()) {
        ui::error(QStringLiteral("Er is geen touchscreen gekozen.\nEr werd niets verzonden."));
        return;
    }
    touch::SendOptions o;
    o.telegramsPerUnit = 1;
    o.clearMonitorFirst = true;
    touch::sendRun(touch::ModuleCommand(bus::ColdReset, 0, adres->text().toInt(), groep->text().toInt()), o);
}

// ---- programming ------------------------------------------------------------------------------------

void Ttouch_screen_knop::programButtons(const std::vector<int>& buttons, const touch::ButtonLine& current,
                                        int afterButton, int afterReg)
{
    // Builds the run for the given buttons on the current line's screen and sends it. It then
    // makes line afterReg of afterButton current; an afterButton beyond kButtons means the line
    // after the screen's last one.
    const touch::TouchOwner o = owner();
    // The touch screen's first line from the current line's position: no scan of the table.
    const int first = touch::firstLineFrom(*Table1, o, current);
    QByteArray run;
    try {
        run = touch::ButtonsRun(*Table1, o, current.schermnr, buttons, first);
    } catch (const touch::RunError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets verzonden."));
        return;
    }
    sendRun(run, false);
    int after = 0;
    if (afterButton <= touch::kButtons) {
        after = touch::lineRecNo(*Table1, first, o, current.schermnr, afterButton, afterReg);
    } else {
        // The line after the screen's last button.
        const int last = touch::lineRecNo(*Table1, first, o, current.schermnr, touch::kButtons, touch::kButtonLines);
        // For example, with last = 480 of 500 records the cursor goes to 481. With last = 500 it
        // stays on 500, and with 0 nothing moves.
        after = last && last < Table1->PhysicalCount() ? last + 1 : last;
    }
    if (after)
        Table1->setRecNo(after);
    ongedaanmaken->setEnabled(false);
}

void Ttouch_screen_knop::pr_schakClick()
{
    // Resets the line-kind controls before the send.
    setKindControls(0);
    const auto l = currentLine(true);
    if (!l)
        return;
    // Line 1 of the next button becomes current (the line after the screen's last button for 60).
    programButtons({l->schakelaar}, *l, l->schakelaar + 1, 1);
}

void Ttouch_screen_knop::pr_130Click()
{
    // Asks for confirmation with Yes and No, and anything other than Yes stops here.
    if (ui::warning(QStringLiteral("Program ??"), ui::Yes | ui::No) != ui::Yes)
        return;
    const auto l = currentLine(true);
    if (!l)
        return;
    std::vector<int> buttons;
    for (int b = 1; b <= 30; ++b)
        buttons.push_back(b);
    programButtons(buttons, *l, 31, 1);
    helpladenClick();
}

void Ttouch_screen_knop::pr_3160Click()
{
    if (ui::warning(QStringLiteral("Program ??"), ui::Yes | ui::No) != ui::Yes)
        return;
    const auto l = currentLine(true);
    if (!l)
        return;
    std::vector<int> buttons;
    for (int b = 31; b <= 60; ++b)
        buttons.push_back(b);
    // kButtons + 1 sends the cursor to the line after the screen's last button.
    programButtons(buttons, *l, touch::kButtons + 1, 1);
}

void Ttouch_screen_knop::standardRun(int firstButton)
{
    const auto l = currentLine(true);
    if (!l)
        return;
    // The current screen only: a run started after its first button does not go on to the next screen.
    programButtons(touch::standardDisplayButtons(firstButton), *l, firstButton + 11, 1);
}

void Ttouch_screen_knop::proglb1Click()
{
    standardRun(14);
}

void Ttouch_screen_knop::progrb1Click()
{
    standardRun(20);
}

void Ttouch_screen_knop::proglo1Click()
{
    standardRun(44);
}

void Ttouch_screen_knop::progro1Click()
{
    standardRun(50);
}

// ---- menus ----------------------------------------------------------------------------------------

void Ttouch_screen_knop::wijzigenClick()
{
    const auto l = currentLine(false);
    if (!l)
        return;
    Treprog_output* r = forms().reprog_output;
    // Hands reprog_output the line's own module: its address, group and name. The version comes
    // from conf_lamp, where the last matching undeleted record wins and none leaves it empty.
    r->oudadres = QString::number(l->printnumme);
    r->oudgroep = QString::number(l->printgroep);
    r->oudenaam = l->naammodule;
    r->terugsoort = QStringLiteral("tsknop");
    TTable* out = forms().conf_lamp->Table1;
    QString v;
    if (out->Active())
        for (int rr = 1; rr <= out->PhysicalCount(); ++rr)
            if (!out->isDeletedRecNo(rr) && cell(out, rr, "Naammodule") == l->naammodule &&
                plain(cell(out, rr, "Groep")) == r->oudgroep && plain(cell(out, rr, "Adres")) == r->oudadres)
                v = cell(out, rr, "Versie");
    r->oudeversie = v;
    r->Show();
}

void Ttouch_screen_knop::wijzigenactieClick()
{
    const auto l = currentLine(false);
    if (!l)
        return;
    Treprog_output* r = forms().reprog_output;
    // Uses the line's target address and group, and the target's name from its "uitgang" field.
    r->oudadres = QString::number(l->adres);
    r->oudgroep = QString::number(l->groep);
    r->oudenaam = cell(Table1, l->recno, "uitgang");
    r->terugsoort = QStringLiteral("tsknop");
    // The request carries the target's own version, not one left by an earlier request.
    TTable* out = forms().conf_lamp->Table1;
    QString v;
    if (out->Active())
        for (int rr = 1; rr <= out->PhysicalCount(); ++rr)
            if (!out->isDeletedRecNo(rr) && cell(out, rr, "Naammodule") == r->oudenaam &&
                plain(cell(out, rr, "Groep")) == r->oudgroep && plain(cell(out, rr, "Adres")) == r->oudadres)
                v = cell(out, rr, "Versie");
    r->oudeversie = v;
    r->Show();
}

void Ttouch_screen_knop::nieuwaanmakenClick()
{
    forms().uitgang_soort->Show();
}

void Ttouch_screen_knop::WissenClick()
{
    const auto l = currentLine(false);
    if (!l)
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = l->naammodule;
    v->wisadres = QString::number(l->printnumme);
    v->wisgroep = QString::number(l->printgroep);
    // This window is hidden before the delete window opens.
    hide();
    v->Show();
}

void Ttouch_screen_knop::schermaanmClick()
{
    forms().schermaanmaak->Show();
}

void Ttouch_screen_knop::klokdbfClick()
{
    // Clears the monitor before anything else, even when no clock record is found.
    shared().MonleegClick();
    Tklok_dom* k = forms().klok_dom;
    TTable* t = k->Table1;
    if (!t->Active())
        return;
    const QString naam = zoekprint->currentText();
    if (naam.isEmpty())
        return;
    int rec = 0;
    // Uses the first undeleted clock record whose domonaam equals the chosen name.
    for (int r = 1; r <= t->PhysicalCount() && !rec; ++r)
        if (!t->isDeletedRecNo(r) && cell(t, r, "domonaam") == naam)
            rec = r;
    if (!rec) {
        ui::error(QStringLiteral("Er zijn geen klokacties van \"%1\" in klok.dbf.").arg(naam));
        return;
    }
    // The clock grid stays hidden while its current record is set and zoekversieClick runs on it,
    // and is shown again afterwards.
    k->DBGrid1->setVisible(false);
    t->setRecNo(rec);
    k->zoekversieClick();
    // The clock window's grid shows the touch screen's lines from its first one on.
    GridCursor::showFollowing(k->DBGrid1, 11);
    k->DBGrid1->setVisible(true);
    k->Show();
}

void Ttouch_screen_knop::Help4Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk9\\9.3_knoppen_op_het_scherm.htm"));
}

void Ttouch_screen_knop::ExpertmodeaanClick()
{
    // Reads the state from before the click, since the triggered handler flipped the mark back.
    const bool turnOn = !Expertmodeaan->isChecked();
    for (QAction* a : {standdisplb, standdisprb, standdisplo, standdispro})
        a->setVisible(turnOn);
    Expertmodeaan->setChecked(turnOn);
    modulbox->setVisible(turnOn);
    // Turning expert mode off hides the four standard actions and modulbox but leaves progbox as
    // it is.
    if (turnOn)
        progbox->setVisible(true);
}

} // namespace vtl
