/*
 * Edits one AND or OR logic function of a relay module, chosen by layout_.isAnd, as seven rows:
 * five inputs, a "true" output and a false output, each held in one line of the logic window's
 * Table1. FormActivate and laadadressenClick fill the chooser from the addresses table with the
 * modules whose flag field is "1" and whose versie starts with "Y_1". Choosing one (kiesfctChange)
 * sets the host labels, functionLines locates the host's seven consecutive lines, and readLines
 * copies them into the rows. bewarenClick checks everything, writes the rows back, has the logic
 * window's programGate send the block, then reboots the module. Image1Click asks for the module's
 * status, and a number put into the hidden info field is decoded into the red "Actief" labels;
 * gekozenlijn, the last row touched, feeds the popup menu's re-address action.
 */
#include "logic/gate_editor.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/and_blok.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/or_blok.h"
#include "logic/programming_run.h"
#include "logic/wislogica.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vtl {

using logic::GateRow;
using logic::GateLayout;
using logic::isOutputRow;

namespace {

// The names offered in the two output combos; readLines matches the stored Functie text against
// them, and gateFunctionCode turns the chosen name into the fcttext code that is saved.
const QStringList kFunctions{QStringLiteral("Set"), QStringLiteral("Reset"), QStringLiteral("Toggle"),
                             QStringLiteral("Analoog")};

// The addresses table of the conf_lamp form; it serves here as the list of modules, with their
// name, group, address, version and description fields.
TTable* outputs()
{
    return forms().conf_lamp->Table1;
}

// Reads a field of a record by record number, without moving the table's cursor; a field name the
// table does not have gives an empty string instead of a read through an invalid field.
QString fieldAt(TTable* t, int recno, const char* name)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? t->valueAtRecNo(recno, f.index()) : QString();
}

// "name   g,a": the chooser's entry of a function.
QString entry(const QString& label, const QString& groep, const QString& adres)
{
    // Group and address are trimmed and rewritten as integers, so the entry is the same however
    // the table pads them: label "Keuken", groep " 2", adres "017" gives "Keuken   2,17". Text
    // that is not a number becomes 0.
    return label + QStringLiteral("   ") + QString::number(groep.trimmed().toInt()) + QLatin1Char(',') +
           QString::number(adres.trimmed().toInt());
}

// The gate drawn with its inputs and output: "&" for AND, ">=1" for OR.
QPixmap gatePicture(bool isAnd)
{
    // A 150 by 120 picture: five input stubs on the left at y = 20, 40, 60, 80 and 100, and one
    // output stub on the right at y = 60, the gate's middle.
    QPixmap pm(150, 120);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    for (int k = 0; k < 5; ++k)
        p.drawLine(10, 20 + k * 20, 45, 20 + k * 20);
    p.drawLine(105, 60, 140, 60);
    // AND: a flat back at x = 45, then a half ellipse from the top at y = 10 to the bottom at y =
    // 110. OR: three quadratic curves, two meeting at the output point and a concave back.
    if (isAnd) {
        QPainterPath path;
        path.moveTo(45, 10);
        path.lineTo(75, 10);
        path.arcTo(45, 10, 60, 100, 90, -180);
        path.lineTo(45, 110);
        path.closeSubpath();
        p.drawPath(path);
        p.drawText(QRect(45, 10, 50, 100), Qt::AlignCenter, QStringLiteral("&"));
    } else {
        QPainterPath path;
        path.moveTo(40, 10);
        path.quadTo(80, 10, 105, 60);
        path.quadTo(80, 110, 40, 110);
        path.quadTo(60, 60, 40, 10);
        p.drawPath(path);
        p.drawText(QRect(50, 10, 50, 100), Qt::AlignCenter, QStringLiteral("\u22651"));
    }
    return pm;
}

} // namespace

// build must run first: buildMenus attaches the menu bar to the layout build creates, and
// bindRowSelection connects to the edits build creates.
GateEditor::GateEditor(const GateLayout& layout, QWidget* parent)
    : VtlForm(QLatin1String(layout.caption), parent), layout_(layout)
{
    build();
    buildMenus();
    bindRowSelection();
    // A single shot of kAnswerMs that vraagTimeout uses to report a module that did not answer the
    // status question.
    vraagTimer = new QTimer(this);
    vraagTimer->setSingleShot(true);
    vraagTimer->setInterval(kAnswerMs);
    connect(vraagTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { vraagTimeout(); }); });
    // Unticking vraag, whether by an answer, by the twin editor taking over the question or by a
    // failed send, stops the pending "no answer" warning.
    connect(vraag, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            vraagTimer->stop();
    });
}

GateEditor::~GateEditor()
{
    // Controls that go down with the window signal nothing to a half-destroyed editor.
    for (QObject* c : findChildren<QObject*>())
        c->blockSignals(true);
}

void GateEditor::build()
{
    // The head holds the editable chooser and the host's name, group and address labels; the body
    // holds the seven rows and a side column with the picture and the buttons.
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    auto* lk = new QLabel(QStringLiteral("Functie"), this);
    kiesfct = new QComboBox(this);
    kiesfct->setObjectName(QStringLiteral("kiesfct"));
    makeEditable(kiesfct);
    kiesfct->setToolTip(QLatin1String(layout_.kiesHint));
    kiesfct->setMinimumWidth(260);
    a11y::buddy(lk, kiesfct);
    head->addWidget(lk, 0, 0);
    head->addWidget(kiesfct, 0, 1, 1, 3);
    zoeklabel = new QLabel(this);
    zoeklabel->setObjectName(QLatin1String(layout_.nameLabel));
    zoekadres = new QLabel(this);
    zoekadres->setObjectName(QStringLiteral("zoekadres"));
    zoekgroep = new QLabel(this);
    zoekgroep->setObjectName(QStringLiteral("zoekgroep"));
    // A mouse press on the module name reloads the function's lines (eventFilter calls
    // loadLinesClick).
    zoeklabel->installEventFilter(this);
    head->addWidget(new QLabel(QStringLiteral("Module:"), this), 1, 0);
    head->addWidget(zoeklabel, 1, 1);
    head->addWidget(zoekgroep, 1, 2);
    head->addWidget(zoekadres, 1, 3);
    top->addLayout(head);

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    // Columns 1 to 4 get a heading; columns 5 to 7 (output function, Set, Reset) and 8 (the Actief
    // label) stay without one, and column 0 holds the row caption.
    const QStringList headers{QStringLiteral("Naam"), QStringLiteral("Groep"), QStringLiteral("Adres"),
                              QStringLiteral("Gebruikt"), QStringLiteral("Functie"), QString(), QString(), QString()};
    for (int c = 0; c < headers.size(); ++c)
        if (!headers[c].isEmpty())
            grid->addWidget(new QLabel(headers[c], this), 0, c + 1);
    // Parallel tables indexed by row r: 0 to 4 are the inputs, 5 the true output and 6 the false
    // output; each gives the fixed object name of that row's widget.
    const char* rowNames[7] = {"ingang1", "ingang2", "ingang3", "ingang4", "ingang5", "waar", "onwaar"};
    const char* groepNames[7] = {"i1g", "i2g", "i3g", "i4g", "i5g", "wg", "og"};
    const char* adresNames[7] = {"i1a", "i2a", "i3a", "i4a", "i5a", "wa", "oa"};
    const char* actNames[7] = {"i1act", "i2act", "i3act", "i4act", "i5act", "uwact", "uoact"};
    for (int r = 0; r < 7; ++r) {
        const QString rowName = logic::gateRowName(layout_, r);
        QLabel* caption = nullptr;
        if (r < 5) {
            caption = new QLabel(QStringLiteral("Ingang %1").arg(r + 1), this);
        } else if (r == 5) {
            Twaar = new QLabel(QStringLiteral("Waar"), this);
            Twaar->setObjectName(QStringLiteral("Twaar"));
            caption = Twaar;
        } else {
            Tonwaar = new QLabel(QLatin1String(layout_.falseCaption), this);
            Tonwaar->setObjectName(QStringLiteral("Tonwaar"));
            caption = Tonwaar;
        }
        // Only the AND editor wraps each caption in a framed panel that is filtered, so a press on
        // it selects its row; for OR the panel entries stay unset and are never read
        // (bindRowSelection reads them only for AND).
        if (layout_.isAnd) {
            auto* f = new QFrame(this);
            f->setObjectName(QStringLiteral("Panel%1").arg(r + 1));
            f->setFrameShape(QFrame::StyledPanel);
            auto* h = new QHBoxLayout(f);
            h->setContentsMargins(2, 2, 2, 2);
            caption->setParent(f);
            h->addWidget(caption);
            f->installEventFilter(this);
            panel[size_t(r)] = f;
            grid->addWidget(f, r + 1, 0);
        } else {
            grid->addWidget(caption, r + 1, 0);
        }
        // Every name edit is filtered: a double-click on it opens the address picker for its row,
        // and a press can select its row.
        auto* n = new QLineEdit(this);
        n->setObjectName(QLatin1String(rowNames[r]));
        n->setToolTip(QStringLiteral("Dubbelklik om een adres te selecteren"));
        a11y::buddy(caption, n);
        n->installEventFilter(this);
        auto* g = new QLineEdit(this);
        g->setObjectName(QLatin1String(groepNames[r]));
        a11y::name(g, QStringLiteral("Groep %1").arg(rowName));
        g->setMaximumWidth(50);
        g->installEventFilter(this);
        auto* a = new QLineEdit(this);
        a->setObjectName(QLatin1String(adresNames[r]));
        a11y::name(a, QStringLiteral("Adres %1").arg(rowName));
        a->setMaximumWidth(50);
        a->installEventFilter(this);
        auto* b = new QCheckBox(this);
        b->setObjectName(QLatin1String(actNames[r]));
        b->setToolTip(QStringLiteral("Uitvinken =  adres wissen"));
        a11y::name(b, QStringLiteral("Gebruikt %1").arg(rowName));
        // The red "Actief" label of the row, shown or hidden by showLabels from the decoded module
        // status.
        auto* lab = new QLabel(QStringLiteral("Actief"), this);
        lab->setObjectName(QStringLiteral("edit%1").arg(r + 1));
        lab->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        naamEdit[size_t(r)] = n;
        groepEdit[size_t(r)] = g;
        adresEdit[size_t(r)] = a;
        actBox[size_t(r)] = b;
        actief[size_t(r)] = lab;
        grid->addWidget(n, r + 1, 1);
        grid->addWidget(g, r + 1, 2);
        grid->addWidget(a, r + 1, 3);
        // A tick box without a caption reacts on its box only: kept at its own size (not stretched
        // over its column), so that a click on what is drawn is a click on the box.
        grid->addWidget(b, r + 1, 4, Qt::AlignCenter);
        // Input rows get Set and Reset buttons that send a test telegram to the row's own address;
        // the output rows get a function combo instead.
        if (r < 5) {
            auto* s = new QPushButton(QStringLiteral("Set"), this);
            s->setObjectName(QStringLiteral("i%1set").arg(r + 1));
            s->setToolTip(QStringLiteral("Forceer/test de functie door een set naar dit adres te zenden"));
            a11y::name(s, QStringLiteral("Set %1").arg(rowName));
            auto* rs = new QPushButton(QStringLiteral("Reset"), this);
            rs->setObjectName(QStringLiteral("i%1reset").arg(r + 1));
            rs->setToolTip(QStringLiteral("Forceer/test de functie door een reset naar dit adres te zenden"));
            a11y::name(rs, QStringLiteral("Reset %1").arg(rowName));
            setButton[size_t(r)] = s;
            resetButton[size_t(r)] = rs;
            grid->addWidget(s, r + 1, 6);
            grid->addWidget(rs, r + 1, 7);
            // r is captured by value, so each button reports its own 1-based input number: the
            // button of row r = 2 calls setClick(3).
            connect(s, &QPushButton::clicked, this, [this, r] { ui::guarded([this, r] { setClick(r + 1); }); });
            connect(rs, &QPushButton::clicked, this, [this, r] { ui::guarded([this, r] { resetClick(r + 1); }); });
        } else {
            auto* fc = new QComboBox(this);
            fc->setObjectName(r == 5 ? QStringLiteral("functwaar") : QStringLiteral("functonwaar"));
            a11y::name(fc, QStringLiteral("Functie %1").arg(rowName));
            (r == 5 ? functwaar : functonwaar) = fc;
            grid->addWidget(fc, r + 1, 5);
        }
        grid->addWidget(lab, r + 1, 8);
        // Every toggle reaches actClick, which acts only when the box is unticked.
        connect(b, &QCheckBox::toggled, this, [this, r] { ui::guarded([this, r] { actClick(r); }); });
    }
    // Named aliases of the same widgets the arrays hold; both refer to one set of controls.
    ingang1 = naamEdit[0], ingang2 = naamEdit[1], ingang3 = naamEdit[2], ingang4 = naamEdit[3], ingang5 = naamEdit[4];
    waar = naamEdit[5], onwaar = naamEdit[6];
    i1g = groepEdit[0], i2g = groepEdit[1], i3g = groepEdit[2], i4g = groepEdit[3], i5g = groepEdit[4];
    wg = groepEdit[5], og = groepEdit[6];
    i1a = adresEdit[0], i2a = adresEdit[1], i3a = adresEdit[2], i4a = adresEdit[3], i5a = adresEdit[4];
    wa = adresEdit[5], oa = adresEdit[6];
    i1act = actBox[0], i2act = actBox[1], i3act = actBox[2], i4act = actBox[3], i5act = actBox[4];
    uwact = actBox[5], uoact = actBox[6];
    edit1 = actief[0], edit2 = actief[1], edit3 = actief[2], edit4 = actief[3], edit5 = actief[4];
    edit6 = actief[5], edit7 = actief[6];
    body->addLayout(grid);

    auto* side = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(gatePicture(layout_.isAnd));
    Image1->setToolTip(QStringLiteral("Klik op de tekening voor een update van de functie"));
    a11y::picture(Image1, QStringLiteral("Klik op de tekening voor een update van de functie"));
    Image1->installEventFilter(this);
    side->addWidget(Image1);
    // Three hidden state holders: vraag is ticked while a status question waits for its answer,
    // info carries the status number to decode, and bezig shows progress while saving.
    vraag = new QCheckBox(QStringLiteral("vraag"), this);
    vraag->setObjectName(QStringLiteral("vraag"));
    vraag->setVisible(false);
    // info starts at "100"; any text that reads as an integer is decoded by infoChange through the
    // connection below.
    info = new QLineEdit(QStringLiteral("100"), this);
    info->setObjectName(QStringLiteral("info"));
    info->setVisible(false);
    a11y::name(info, QStringLiteral("Status"));
    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    bezig->setVisible(false);
    side->addWidget(vraag);
    side->addWidget(info);
    side->addWidget(bezig);
    auto button = [this, side](QPushButton*& b, const QString& caption, const QString& hint) {
        b = new QPushButton(caption, this);
        b->setToolTip(hint);
        side->addWidget(b);
    };
    button(bewaren, QStringLiteral("Bewaren"), QStringLiteral("Bewaar de functie"));
    bewaren->setObjectName(QStringLiteral("bewaren"));
    button(coldreset, QStringLiteral("Reboot module"), QLatin1String(layout_.helpReboot));
    coldreset->setObjectName(QStringLiteral("coldreset"));
    button(versie, QStringLiteral("Versie"), QLatin1String(layout_.helpVersion));
    versie->setObjectName(QStringLiteral("versie"));
    button(Commentaar, QStringLiteral("Commentaar"), QLatin1String(layout_.helpComment));
    Commentaar->setObjectName(QStringLiteral("Commentaar"));
    side->addStretch(1);
    body->addLayout(side);
    top->addLayout(body);

    // Connects a button to a member handler given by a pointer to member, each run through
    // ui::guarded like the other handlers here.
    auto on = [this](QPushButton* b, void (GateEditor::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(bewaren, &GateEditor::bewarenClick);
    on(coldreset, &GateEditor::coldresetClick);
    on(versie, &GateEditor::versieClick);
    on(Commentaar, &GateEditor::CommentaarClick);
    // A choice from the list or a typed text confirmed with Enter loads the function; texts set by
    // other windows are followed by their own call.
    connect(kiesfct, &QComboBox::activated, this, [this] { ui::guarded([this] { kiesfctChange(); }); });
    connect(kiesfct->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { kiesfctChange(); }); });
    // Every change of the info text, whether typed or set by code, decodes the status again.
    connect(info, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { infoChange(); }); });
}

void GateEditor::buildMenus()
{
    // layout() is the top layout made in build, so this must run after build.
    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Logischefunctiewissen1 = opties->addAction(QStringLiteral("Logische functie wissen"));
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = help->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    // Added to the window too, so F1 opens the help from anywhere in it, not only through the
    // menu.
    addAction(Help2);
    PopupMenu1 = new QMenu(this);
    Wijzigactieadres1 = PopupMenu1->addAction(QStringLiteral("Wijzig actieadres"));
    Nieuwvrijhulpadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw vrij hulpadres aanmaken"));
    auto on = [this](QAction* a, void (GateEditor::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(Logischefunctiewissen1, &GateEditor::Logischefunctiewissen1Click);
    on(Help2, &GateEditor::Help2Click);
    on(Wijzigactieadres1, &GateEditor::Wijzigactieadres1Click);
    on(Nieuwvrijhulpadresaanmaken1, &GateEditor::Nieuwvrijhulpadresaanmaken1Click);
    // The popup itself is opened by eventFilter when a filtered child gets a context-menu event.
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void GateEditor::bindRowSelection()
{
    // setText in readLines fires textChanged as well, so after a function is loaded gekozenlijn
    // can point at the last row whose loaded text differed from what was shown.
    auto onChange = [this](QLineEdit* e, int row) {
        connect(e, &QLineEdit::textChanged, this, [this, row] { gekozenlijn = row; });
    };
    if (layout_.isAnd) {
        // Row 1: ingang1Click, i1aClick, i1gChange; row 2: ingang2Click, i2aChange, i2gChange;
        // rows 3..7: the Change of all three edits; every row: its panel's click.
        clickRows_ = {{ingang1, 1}, {i1a, 1}, {ingang2, 2}};
        onChange(i1g, 1);
        onChange(i2a, 2);
        onChange(i2g, 2);
        for (int r = 2; r < 7; ++r) {
            onChange(naamEdit[size_t(r)], r + 1);
            onChange(adresEdit[size_t(r)], r + 1);
            onChange(groepEdit[size_t(r)], r + 1);
        }
        for (int r = 0; r < 7; ++r)
            clickRows_.append({panel[size_t(r)], r + 1});
    } else {
        // For OR, a press on any of the three edits of a row selects that row.
        for (int r = 0; r < 7; ++r)
            for (QObject* o : {static_cast<QObject*>(naamEdit[size_t(r)]), static_cast<QObject*>(adresEdit[size_t(r)]),
                               static_cast<QObject*>(groepEdit[size_t(r)])})
                clickRows_.append({o, r + 1});
    }
}

bool GateEditor::eventFilter(QObject* o, QEvent* e)
{
    // A press selects the row of every matching clickRows_ entry and is not consumed, so the
    // widget still takes the press and the focus.
    if (e->type() == QEvent::MouseButtonPress) {
        for (const auto& [obj, row] : clickRows_)
            if (obj == o)
                gekozenlijn = row;
        if (o == Image1)
            ui::guarded([this] { Image1Click(); });
        if (o == zoeklabel)
            ui::guarded([this] { loadLinesClick(); });
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // A double-click on a name edit is consumed after opening the picker, so the edit does not
        // also select a word.
        for (int r = 0; r < 7; ++r)
            if (o == naamEdit[size_t(r)]) {
                ui::guarded([this, r] { rowDblClick(r); });
                return true;
            }
    } else if (e->type() == QEvent::ContextMenu) {
        // Any filtered child shows the same popup, which holds the re-address action that uses
        // gekozenlijn.
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return VtlForm::eventFilter(o, e);
}

// The other gate editor: the OR editor for AND and the AND editor for OR; Image1Click uses it so
// that only one editor waits for a status answer.
GateEditor* GateEditor::twin() const
{
    return layout_.isAnd ? static_cast<GateEditor*>(forms().or_blok) : static_cast<GateEditor*>(forms().and_blok);
}

// ---- window ----------------------------------------------------------------------------------

void GateEditor::fillFunctionCombos()
{
    // The list is refilled with the signals blocked and the earlier choice kept; a text that is
    // not among kFunctions gives index -1, so no function is selected.
    for (QComboBox* c : {functwaar, functonwaar}) {
        const QString keep = c->currentText();
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(kFunctions);
        c->setCurrentIndex(c->findText(keep));
    }
}

void GateEditor::FormActivate()
{
    // AND only shows the proout grid again; OR clears the chooser's text and puts the addresses
    // table on its first row before the list is rebuilt.
    resize(1014, 654);
    fillFunctionCombos();
    if (layout_.isAnd) {
        forms().proout->DBGrid1->setVisible(true);
    } else {
        const QSignalBlocker block(kiesfct);
        kiesfct->setEditText(QString());
        TTable* o = outputs();
        if (!o->Active())
            o->Open();
        o->First();
    }
    laadadressenClick();
}

void GateEditor::laadadressenClick()
{
    Tproout* p = forms().proout;
    TTable* o = outputs();
    // The proout grid is hidden while the addresses table is scanned by record number and shown
    // again at the end.
    p->DBGrid1->setVisible(false);
    QStringList items;
    if (!o->Active())
        o->Open();
    bool ok = false;
    const int fNaam = o->FindField(QStringLiteral("naammodule"), &ok).index();
    const int fGroep = o->FindField(QStringLiteral("groep"), &ok).index();
    const int fAdres = o->FindField(QStringLiteral("adres"), &ok).index();
    const int fVersie = o->FindField(QStringLiteral("versie"), &ok).index();
    const int fFlag = o->FindField(QLatin1String(layout_.flag), &ok).index();
    const int fRub = o->FindField(QLatin1String(layout_.rubriek), &ok).index();
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        // Only records that are not deleted, whose flag field (named by layout_.flag) is "1" and
        // whose version starts with "Y_1" enter the list.
        if (o->isDeletedRecNo(r) || o->valueAtRecNo(r, fFlag).trimmed() != QLatin1String("1") ||
            !o->valueAtRecNo(r, fVersie).startsWith(QLatin1String("Y_1")))
            continue;
        const QString c = o->valueAtRecNo(r, fRub);
        // The label is the description field named by layout_.rubriek, and the module's name when
        // that field is empty.
        items << entry(c.isEmpty() ? o->valueAtRecNo(r, fNaam) : c, o->valueAtRecNo(r, fGroep),
                       o->valueAtRecNo(r, fAdres));
    }
    {
        const QSignalBlocker block(kiesfct);
        const QString text = kiesfct->currentText();
        kiesfct->clear();
        kiesfct->addItems(items);
        // The text shown before the reload is kept, as the current entry when it still names one.
        markChooser(text);
    }
    p->DBGrid1->setVisible(true);
}

void GateEditor::markChooser(const QString& text)
{
    // An editable box takes a typed text that names one of its entries as a choice when it loses
    // the focus (Qt's combo box emits activated then), unless that entry is already the current
    // one. The text shown is therefore always the current entry when it is one: leaving the box
    // (a click on a row, a message box taking the focus) never loads the function a second time.
    const QSignalBlocker block(kiesfct);
    // For a text that is not in the list, findText gives -1 and the box has no current item; the
    // edit text is then put back so the typed text is not lost.
    kiesfct->setCurrentIndex(kiesfct->findText(text));
    if (kiesfct->currentText() != text)
        kiesfct->setEditText(text);
}

std::vector<int> GateEditor::functionLines(bool tell)
{
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    // Group and address must be plain numbers with the bounds 15 and 254 passed to plainNumber;
    // otherwise nothing is looked up.
    const auto g = logic::plainNumber(zoekgroep->text(), 15);
    const auto a = logic::plainNumber(zoekadres->text(), 254);
    if (!g || !a) {
        if (tell)
            ui::warning(logic::gateHostError(zoekgroep->text(), zoekadres->text()), ui::Ok);
        return {};
    }
    if (!t->Active())
        t->Open();
    const QString naam = zoeklabel->text();
    // The host's first line of this kind of function (layout_.firstActienr), found by group,
    // address and module name; 0 means none, and the run is then empty.
    const int first = d->locator->line(*g, *a, &naam, layout_.firstActienr);
    const auto run = first ? logic::blockRun(*t, first, 7) : std::vector<logic::Line>{};
    bool whole = run.size() == 7;
    for (size_t i = 0; whole && i < 7; ++i) {
        const char* want = i < 5 ? layout_.inputName : i == 5 ? layout_.trueName : layout_.falseName;
        whole = run[i].actienaam == QLatin1String(want) && run[i].actienr == layout_.firstActienr + int(i);
    }
    if (!whole) {
        if (tell)
            ui::warning(QStringLiteral("De lijnen van de %1-functie van %2 (%3.%4) werden niet gevonden in de logische "
                                       "database.\nEr werd niets bewaard of verzonden.")
                            .arg(QLatin1String(layout_.inputName), naam)
                            .arg(*g)
                            .arg(*a),
                        ui::Ok);
        return {};
    }
    // On success the record numbers of the seven lines come back, row 0 first; tell = false
    // returns an empty result without any message.
    std::vector<int> out;
    for (const auto& l : run)
        out.push_back(l.recno);
    return out;
}

void GateEditor::readLines(const std::vector<int>& lines)
{
    TTable* t = forms().Domo_logica->Table1;
    // Expects the seven record numbers of functionLines. A line whose Aan_Af is not "1" shows as
    // an empty, unticked row; unticking also runs actClick, which clears the row again.
    for (int r = 0; r < 7; ++r) {
        const int rec = lines[size_t(r)];
        const bool active = fieldAt(t, rec, "Aan_Af").trimmed() == QLatin1String("1");
        naamEdit[size_t(r)]->setText(active ? fieldAt(t, rec, "actuitgang") : QString());
        groepEdit[size_t(r)]->setText(active ? fieldAt(t, rec, "actGroep").trimmed() : QString());
        adresEdit[size_t(r)]->setText(active ? fieldAt(t, rec, "actadres").trimmed() : QString());
        actBox[size_t(r)]->setChecked(active);
        if (isOutputRow(r)) {
            QComboBox* c = r == 5 ? functwaar : functonwaar;
            if (c->count() == 0)
                c->addItems(kFunctions);
            // An output's stored Functie is looked up in the combo; a name not in the list, or an
            // inactive line, leaves no function selected.
            c->setCurrentIndex(active ? c->findText(fieldAt(t, rec, "Functie")) : -1);
        }
    }
}

void GateEditor::kiesfctChange()
{
    // The AND editor first resets info to "0", which triggers infoChange and so redraws the Actief
    // labels for status 0.
    if (layout_.isAnd)
        info->setText(QStringLiteral("0"));
    const QString text = kiesfct->currentText();
    if (text.isEmpty())
        return;
    markChooser(text);
    TDomo_logica* d = forms().Domo_logica;
    Tproout* p = forms().proout;
    TTable* o = outputs();
    if (!o->Active())
        o->Open();
    // The last row whose entry (by name or by comment) equals the text.
    int found = 0;
    p->DBGrid1->setVisible(false);
    bool ok = false;
    const int fNaam = o->FindField(QStringLiteral("naammodule"), &ok).index();
    const int fGroep = o->FindField(QStringLiteral("groep"), &ok).index();
    const int fAdres = o->FindField(QStringLiteral("adres"), &ok).index();
    const int fRub = o->FindField(QLatin1String(layout_.rubriek), &ok).index();
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        const QString g = o->valueAtRecNo(r, fGroep), a = o->valueAtRecNo(r, fAdres);
        if (entry(o->valueAtRecNo(r, fNaam), g, a) == text || entry(o->valueAtRecNo(r, fRub), g, a) == text)
            found = r;
    }
    p->DBGrid1->setVisible(true);
    if (!found) {
        ui::warning(QStringLiteral("De functie \"%1\" werd niet gevonden in de adressendatabase.").arg(text), ui::Ok);
        return;
    }
    // The host's lines first; only a complete function changes what the window shows.
    const QString keepNaam = zoeklabel->text(), keepG = zoekgroep->text(), keepA = zoekadres->text();
    zoeklabel->setText(o->valueAtRecNo(found, fNaam));
    zoekgroep->setText(QString::number(o->valueAtRecNo(found, fGroep).trimmed().toInt()));
    zoekadres->setText(QString::number(o->valueAtRecNo(found, fAdres).trimmed().toInt()));
    d->domodata->setVisible(false);
    const std::vector<int> lines = functionLines(true);
    if (lines.empty()) {
        zoeklabel->setText(keepNaam);
        zoekgroep->setText(keepG);
        zoekadres->setText(keepA);
        d->domodata->setVisible(true);
        return;
    }
    readLines(lines);
    // The logic window's current row moves to the function's first line; its programming handlers
    // work on that row.
    d->Table1->setRecNo(lines[0]);
    d->domodata->setVisible(true);
    // Only the labels of the five inputs are hidden; the two output labels keep their state.
    for (int k = 0; k < 5; ++k)
        actief[size_t(k)]->setVisible(false);
    // A dynamic property holding "name|group|address" of the loaded host, e.g. "Keuken|2|17".
    setProperty("pickerShows", zoeklabel->text() + QLatin1Char('|') + zoekgroep->text() + QLatin1Char('|') +
                                   zoekadres->text());
}

void GateEditor::loadLinesClick()
{
    // The seven lines of the loaded function, from the host's block.
    const std::vector<int> lines = functionLines(true);
    if (lines.empty())
        return;
    readLines(lines);
    forms().Domo_logica->Table1->setRecNo(lines[0]);
}

GateRow GateEditor::row(int r) const
{
    // A snapshot of row r as shown; functie is filled only for the two output rows.
    GateRow g;
    g.naam = naamEdit[size_t(r)]->text();
    g.groep = groepEdit[size_t(r)]->text();
    g.adres = adresEdit[size_t(r)]->text();
    g.active = actBox[size_t(r)]->isChecked();
    if (isOutputRow(r))
        g.functie = (r == 5 ? functwaar : functonwaar)->currentText();
    return g;
}

void GateEditor::rowDblClick(int r)
{
    // An output row must have a function before an address is picked: a combo with no selection
    // gives code 0 and a warning, with layout_.noFunctionText for the true output.
    if (isOutputRow(r) && logic::gateFunctionCode(row(r).functie) == 0) {
        ui::warning(QLatin1String(r == 5 ? layout_.noFunctionText : "Gelieve eerst een functie te selecteren"), ui::Ok);
        return;
    }
    // Each row asks the picker under its own code, layout_.pickerBase + r, so the answer can be
    // told apart per row: pickerBase + 6 is the false output.
    forms().kiesuitgang->request(layout_.pickerBase + r, QStringLiteral("REL"));
}

void GateEditor::actClick(int r)
{
    // Ticking changes nothing; unticking clears the row's name, group and address and, for an
    // output, its function.
    if (actBox[size_t(r)]->isChecked())
        return;
    naamEdit[size_t(r)]->clear();
    groepEdit[size_t(r)]->clear();
    adresEdit[size_t(r)]->clear();
    if (isOutputRow(r))
        (r == 5 ? functwaar : functonwaar)->setCurrentIndex(-1);
}

// ---- saving and programming ------------------------------------------------------------------

void GateEditor::bewarenClick()
{
    // Every check before the first write or telegram.
    const QString hostErr = logic::gateHostError(zoekgroep->text(), zoekadres->text());
    // The order is host, then each row, then the function's lines, then a programming run already
    // busy; only after all of them does anything get written.
    if (!hostErr.isEmpty()) {
        ui::warning(hostErr, ui::Ok);
        return;
    }
    for (int r = 0; r < 7; ++r) {
        const QString err = logic::gateRowError(layout_, r, row(r));
        if (!err.isEmpty()) {
            ui::warning(err + QStringLiteral("\nEr werd niets bewaard of verzonden."), ui::Ok);
            return;
        }
    }
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    d->domodata->setVisible(false);
    const std::vector<int> lines = functionLines(true);
    if (lines.empty()) {
        d->domodata->setVisible(true);
        return;
    }
    if (logic::ProgrammingRun::busy()) {
        d->domodata->setVisible(true);
        ui::warning(logic::ProgrammingRun::busyMessage(), ui::Ok);
        return;
    }
    shared().MonleegClick();
    // The bar gets the range 0 to 64 before the writes; the seven writes below move it from 0 to
    // 7.
    bezig->setRange(0, 64);
    bezig->setValue(0);
    bezig->setVisible(true);
    for (int r = 0; r < 7; ++r) {
        // Each row is written to its own line by moving the cursor onto that line first.
        t->setRecNo(lines[size_t(r)]);
        const GateRow g = row(r);
        if (g.active) {
            t->Edit();
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(g.naam);
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(g.adres.trimmed().toInt());
            t->FieldByName(QStringLiteral("actGroep")).setAsInteger(g.groep.trimmed().toInt());
            t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
            // An active row also sets i_otext to 1; an output row stores the function's name and
            // its code.
            t->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
            if (isOutputRow(r)) {
                t->FieldByName(QStringLiteral("Functie")).setAsString(g.functie);
                t->FieldByName(QStringLiteral("fcttext")).setAsInteger(logic::gateFunctionCode(g.functie));
            }
        } else {
            // An unticked row is handled by the logic window's veeglnunsafeClick, which acts on
            // its current row, the line just selected.
            d->veeglnunsafeClick();
        }
        // Both branches end in Post, one line after another.
        t->Post();
        bezig->setValue(bezig->value() + 1);
    }
    // The cursor goes back to the first line, because programGate works from the logic window's
    // current row; it says whether every line went out, and only then do the reboot message and
    // the reboot follow.
    t->setRecNo(lines[0]);
    d->domodata->setVisible(true);
    const bool sent = d->programGate(layout_.isAnd);
    bezig->setVisible(false);
    if (!sent)
        return;
    const int g = zoekgroep->text().toInt(), a = zoekadres->text().toInt();
    // The wait in seconds: group 0 gives 5, any other group 10 times its number, so group 3 gives
    // 30.
    const int n = g == 0 ? 5 : 10 * g;
    ui::warning(QStringLiteral("Voor het activeren van de functie moet een Reboot van de module uitgevoerd worden.\n"
                               "Wacht daarom %1 seconden tot de relaismodule terug opstart\n"
                               "met de waarde Techniek %2 %3 alvorens de functie te gebruiken of te testen")
                    .arg(n)
                    .arg(g)
                    .arg(a),
                ui::Ok);
    coldresetClick();
}

// ---- status -----------------------------------------------------------------------------------

void GateEditor::Image1Click()
{
    // The same host check as for loading; no question is sent for an invalid host.
    const auto g = logic::plainNumber(zoekgroep->text(), 15);
    const auto a = logic::plainNumber(zoekadres->text(), 254);
    if (!g || !a) {
        ui::warning(logic::gateHostError(zoekgroep->text(), zoekadres->text()), ui::Ok);
        return;
    }
    // One question at a time: the answer names no module, so the other editor stops waiting.
    if (GateEditor* other = twin(); other && other->vraag->isChecked())
        other->vraag->setChecked(false);
    vraag->setChecked(true);
    // The status command for this module, split into two telegrams of two bytes each and sent in
    // one call.
    const QByteArray mc = bus::ModuleCommand(layout_.statusCommand, *a, *g);
    // When the send fails vraag is unticked at once and no timer is started.
    if (!logic::ProgrammingRun::sendTelegrams({mc.left(2), mc.mid(2, 2)}, true)) {
        vraag->setChecked(false);
        return;
    }
    vraagTimer->start();
}

void GateEditor::vraagTimeout()
{
    // A timeout only warns while the question is still open; an answer that already unticked vraag
    // also stopped the timer.
    if (!vraag->isChecked())
        return;
    vraag->setChecked(false);
    ui::warning(QStringLiteral("De module heeft niet geantwoord."), ui::Ok);
}

logic::GateLabels GateEditor::labels() const
{
    // One flag per row, true where that row's Actief label is shown. isHidden is used, so the
    // result does not depend on whether the window itself is visible.
    logic::GateLabels l{};
    for (int k = 0; k < 7; ++k)
        l[size_t(k)] = !actief[size_t(k)]->isHidden();
    return l;
}

void GateEditor::showLabels(const logic::GateLabels& l)
{
    for (int k = 0; k < 7; ++k)
        actief[size_t(k)]->setVisible(l[size_t(k)]);
}

void GateEditor::infoChange()
{
    bool ok = false;
    // Text that is not an integer, such as an empty field, is ignored and the labels stay as they
    // are.
    const int v = info->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    std::array<bool, 5> ticked{};
    for (int k = 0; k < 5; ++k)
        ticked[size_t(k)] = actBox[size_t(k)]->isChecked();
    // The decoder gets the status value, which of the five inputs are ticked and the labels shown
    // now, and returns the new visibility of all seven labels.
    showLabels(logic::decodeGateStatus(layout_, v, ticked, labels()));
}

// ---- tests, module commands ----------------------------------------------------------------------

static void testTelegram(const GateEditor& w, int input, int function)
{
    // Works on the row of 1-based input, so input 1 is row 0. Unlike a host, an input address may
    // be up to 255.
    const GateRow r = w.row(input - 1);
    const auto g = logic::plainNumber(r.groep, 15);
    const auto a = logic::plainNumber(r.adres, 255);
    if (!g || !a) {
        // On a bad number the error text comes from gateRowError with the row taken as active, so
        // the check covers an unticked row too.
        GateRow checked = r;
        checked.active = true;
        ui::warning(logic::gateRowError(w.gateLayout(), input - 1, checked) + QStringLiteral("\nEr werd niets verzonden."),
                    ui::Ok);
        return;
    }
    // One bus telegram to the input's own address, carrying the Set or Reset function.
    logic::ProgrammingRun::sendTelegrams({bus::BusTelegram::make(*a, function, *g).bytes()}, true);
}

void GateEditor::setClick(int input)
{
    testTelegram(*this, input, bus::Set);
}

void GateEditor::resetClick(int input)
{
    testTelegram(*this, input, bus::Reset);
}

void GateEditor::coldresetClick()
{
    // Both module commands run MonleegClick first and then use the logic window's handler.
    shared().MonleegClick();
    forms().Domo_logica->cold_resetClick();
}

void GateEditor::versieClick()
{
    shared().MonleegClick();
    forms().Domo_logica->versieClick();
}

// ---- comment, wipe, help, re-address --------------------------------------------------------------

void GateEditor::CommentaarClick()
{
    Tproout* p = forms().proout;
    TTable* o = outputs();
    if (!o->Active())
        o->Open();
    int found = 0;
    p->DBGrid1->setVisible(false);
    // The first address record that is not deleted and matches the loaded host by trimmed group,
    // trimmed address and exact name; the loop stops at it.
    for (int r = 1; r <= o->PhysicalCount() && !found; ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        if (fieldAt(o, r, "groep").trimmed() == zoekgroep->text() && fieldAt(o, r, "adres").trimmed() == zoekadres->text()
            && fieldAt(o, r, "naammodule") == zoeklabel->text())
            found = r;
    }
    p->DBGrid1->setVisible(true);
    // An empty group means no function is loaded, and it is refused even if a record happened to
    // match.
    if (!found || zoekgroep->text().isEmpty()) {
        ui::warning(QStringLiteral("Er is geen functie geladen, of de module van deze functie staat niet meer in de "
                                   "adressendatabase."),
                    ui::Ok);
        return;
    }
    // The addresses table is moved onto the module's record before proout loads its line and opens
    // the comment.
    o->setRecNo(found);
    p->helplijnladenClick();
    p->comentClick();
}

void GateEditor::Logischefunctiewissen1Click()
{
    Twislogica* w = forms().wislogica;
    // The wipe window is shown first and then given the host of the loaded function.
    w->Show();
    w->groep->setText(zoekgroep->text());
    w->adres->setText(zoekadres->text());
    w->naam->setText(zoeklabel->text());
}

void GateEditor::Help2Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("\\logische functies\\and_en_or.htm"));
}

void GateEditor::Wijzigactieadres1Click()
{
    // gekozenlijn is 1-based; 0, the value when no row has been touched, is refused.
    if (gekozenlijn < 1 || gekozenlijn > 7) {
        ui::warning(QStringLiteral("Klik eerst op een rij van de functie."), ui::Ok);
        return;
    }
    Treprog_output* r = forms().reprog_output;
    const int k = gekozenlijn - 1;
    // The chosen row's address, group and name go to the re-address window, together with the tag
    // naming this editor as the one to report back to.
    r->oudadres = adresEdit[size_t(k)]->text();
    r->oudgroep = groepEdit[size_t(k)]->text();
    r->oudenaam = naamEdit[size_t(k)]->text();
    r->terugsoort = QLatin1String(layout_.returnTag);
    r->oudeversie.clear();
    TTable* o = outputs();
    // The old version is looked up only when the addresses table is already open; the last
    // matching record wins, and with no match it stays empty.
    if (o->Active()) {
        forms().proout->DBGrid1->setVisible(false);
        for (int rec = 1; rec <= o->PhysicalCount(); ++rec) {
            if (o->isDeletedRecNo(rec))
                continue;
            if (fieldAt(o, rec, "naammodule") == r->oudenaam && fieldAt(o, rec, "groep").trimmed() == r->oudgroep.trimmed()
                && fieldAt(o, rec, "adres").trimmed() == r->oudadres.trimmed())
                r->oudeversie = fieldAt(o, rec, "versie");
        }
        forms().proout->DBGrid1->setVisible(true);
    }
    // Opened modally, so this window waits until the re-addressing is finished.
    r->ShowModal();
}

void GateEditor::Nieuwvrijhulpadresaanmaken1Click()
{
    // Shown first, then asked to create a new free auxiliary address.
    forms().uitgang_soort->Show();
    forms().uitgang_soort->vrijhulpadresClick();
}

} // namespace vtl
