/*
 * The light-cell window picks a light-cell module from the module table and loads its block from
 * the logic table into eight measuring points and three repeat settings. It lets the user choose
 * an output for each point and side, then stores and programs the edited lines. FormActivate fills
 * the module combo and the output list. Choosing a module records the block's key in block_ and
 * shows it through readScreen and showScreen. Double-clicking an output name sets doelkeuze and
 * opens the list, and a choice from it writes that output back. Storing checks screen(), writes
 * the lines and hands programming to the logic window, while busy_ blocks the other handlers and
 * closing.
 */
#include "inputs/licht_cel.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/module_screen.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "platform/updown.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"
#include "platform/fieldfit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Shown by every path that looks up the block with findBlock and gets 0 back: choosing a module,
// loading, storing and storing the repeat settings.
const QString kNoBlock = QStringLiteral("De lijnen van deze lichtcel staan niet in de logische database.");
const QString kChooseFirst = QStringLiteral("Kies eerst een lichtcel.");
// Used as the tooltip of both Veelvoud and Sprong.
const QString kSameHint = QStringLiteral("Veelvoud te vermenigvuldigen met de herhalingsfrequentie.");

// The window's progress bar as the block programmer steps it.
class BarProgress : public logic::Progress {
public:
    // The bar belongs to the window as its child; this object only points at it and must not
    // outlive it.
    explicit BarProgress(QProgressBar* b) : bar_(b) {}
    // Clamped, so the bar stays full however many steps arrive after it reaches its maximum.
    void step() override { bar_->setValue(std::min(bar_->maximum(), bar_->value() + 1)); }
    void hide() override { bar_->setVisible(false); }

private:
    QProgressBar* bar_;
};

using screen::GridHidden;
using screen::openTable;

// The longest values the fields hold: a group, an address, a setpoint, a name as long as the
// address table keeps it, a version, a function.
const QString kGroup = QStringLiteral("15");
// The widest address and the widest setpoint text, used only to size fields.
const QString kNumber = QStringLiteral("255");
// Widths in characters for the name fields and the version field.
constexpr int kNameChars = 35;
constexpr int kVersionChars = 10;

// A control that keeps its place in the layout while it is hidden: showing it moves nothing.
void keepPlace(QWidget* w)
{
    // Only the size policy changes; the widget's visibility is left as it is.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

// build() runs first because the progress object needs the bar it creates. The logic window then
// gets that object as lichtCelBezig, so its programming run can step this window's bar.
Tlicht_cel::Tlicht_cel(QWidget* parent) : VtlForm(QStringLiteral("Lichtcel"), parent)
{
    build();
    progress_ = std::make_unique<BarProgress>(bezig);
    if (TDomo_logica* d = forms().Domo_logica)
        d->lichtCelBezig = progress_.get();
    // The measuring points and, beside them, the settings, requests, list and commands: the
    // window opens at their size, with the list of outputs and the progress already counted.
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

Tlicht_cel::~Tlicht_cel()
{
    // Cleared only while it still points at this window's progress, so a pointer that another
    // owner set later is left alone.
    if (TDomo_logica* d = forms().Domo_logica; d && d->lichtCelBezig == progress_.get())
        d->lichtCelBezig = nullptr;
}

// Creates every widget, names it for the accessibility layer and wires each handler through
// ui::guarded, so an exception in a handler goes to ui::guarded.
void Tlicht_cel::build()
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    Programmeuropties1 = MainMenu1->addAction(QStringLiteral("Programmeuropties"));
    Programmeuropties1->setShortcut(QKeySequence(Qt::Key_F12));
    QMenu* helpMenu = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = helpMenu->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    // Added to the window as well, so F1 is a shortcut of this window itself.
    addAction(Help2);
    connect(Help2, &QAction::triggered, this, [this] { ui::guarded([this] { Help2Click(); }); });

    // Each line edit gets its object name and accessible name in one call; the text is its
    // starting value.
    auto edit = [this](QWidget* parent, const QString& name, const QString& text, const QString& access) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(name);
        a11y::name(e, access);
        return e;
    };
    // Connects a signal to a member handler through a member pointer, wrapped in ui::guarded like
    // every other handler here.
    auto guardedOn = [this](auto* sender, auto signal, void (Tlicht_cel::*h)()) {
        connect(sender, signal, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };

    // Module.
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    zoekprint = new QComboBox(this);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    auto* zl = new QLabel(QStringLiteral("Lichtcel"), this);
    a11y::buddy(zl, zoekprint);
    head->addWidget(zl);
    head->addWidget(zoekprint);
    // An entry: the name, group and address.
    fieldfit::fitBoxExactly(zoekprint, fieldfit::ofChars(zoekprint, kNameChars) +
                            zoekprint->fontMetrics().horizontalAdvance(QStringLiteral("   15,255")));
    adres = edit(this, QStringLiteral("adres"), {}, QStringLiteral("Adres"));
    groep = edit(this, QStringLiteral("groep"), {}, QStringLiteral("Groep"));
    versie = edit(this, QStringLiteral("versie"), {}, QStringLiteral("Versie van de lichtcel"));
    fieldfit::fitWithRoom(adres, kNumber);
    fieldfit::fitWithRoom(groep, kGroup);
    fieldfit::fitCharsWithRoom(versie, kVersionChars);
    // Shows the name of the block that was last loaded; it stays empty until a block is loaded.
    sensor = new QLabel(this);
    sensor->setObjectName(QStringLiteral("sensor"));
    sensor->setMinimumWidth(fieldfit::ofChars(sensor, kNameChars));
    // Its text (the loaded light cell) is what a screen reader says: a name would hide it.
    for (QWidget* w : std::initializer_list<QWidget*>{adres, groep, versie, sensor})
        head->addWidget(w);
    head->addStretch(1);
    // laadadressenClick blocks this signal while it refills the combo, so only a choice by the
    // user, or a programmatic change outside that refill, loads a module.
    connect(zoekprint, &QComboBox::currentTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });

    // Measuring points.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // Points 1-4 go on the first page and 5-8 on the second. i / 4 picks the page, (i % 4) / 2 the
    // row and i % 2 the column, so point 6 (i = 5) lands on page 1, row 0, column 1.
    QWidget* pages[2] = {new QWidget(tabs), new QWidget(tabs)};
    tabs->addTab(pages[0], QStringLiteral("Meetpunt 1-4"));
    tabs->addTab(pages[1], QStringLiteral("Meetpunt 5-8"));
    QGridLayout* pageLay[2] = {new QGridLayout(pages[0]), new QGridLayout(pages[1])};
    const QString lighter = QStringLiteral("Als het lichter wordt");
    const QString darker = QStringLiteral("Als het donkerder wordt");
    for (int i = 0; i < lcel::kPoints; ++i) {
        const int k = i + 1;
        const QString s = QString::number(k);
        auto* box = new QGroupBox(QStringLiteral("Meetpunt ") + s, pages[i / 4]);
        meetpunt[size_t(i)] = box;
        pageLay[i / 4]->addWidget(box, (i % 4) / 2, i % 2);
        // The set point and the delay on one line, each target on a line of its own below its
        // caption: a group, an address, the output's name and its function.
        auto* g = new QVBoxLayout(box);
        auto* settings = new QHBoxLayout;
        g->addLayout(settings);
        auto* lsp = new QLabel(QStringLiteral("Setpunt"), box);
        // Setpoint group starts at 1 with steps 1 to 5; setpoint starts at 40 with a range of 40
        // to 240.
        sg[size_t(i)] = edit(box, QStringLiteral("sg") + s, QStringLiteral("1"), QStringLiteral("Setpunt groep ") + s);
        sa[size_t(i)] = edit(box, QStringLiteral("sa") + s, QStringLiteral("40"), QStringLiteral("Setpunt ") + s);
        fieldfit::fitWithRoom(sg[size_t(i)], QStringLiteral("5"));
        fieldfit::fitWithRoom(sa[size_t(i)], QStringLiteral("240"));
        sgUpDown[size_t(i)] = new UpDown(sg[size_t(i)], 1, 5, 1, box);
        saUpDown[size_t(i)] = new UpDown(sa[size_t(i)], 40, 240, 40, box);
        lsp->setBuddy(sa[size_t(i)]);
        for (QWidget* w : std::initializer_list<QWidget*>{lsp, sg[size_t(i)], sgUpDown[size_t(i)], sa[size_t(i)],
                                                          saUpDown[size_t(i)]})
            settings->addWidget(w);
        settings->addSpacing(box->fontMetrics().averageCharWidth() * 2);
        auto* lv = new QLabel(QStringLiteral("Vertraging"), box);
        v[size_t(i)] = edit(box, QStringLiteral("v") + s, QStringLiteral("1"), QStringLiteral("Vertraging ") + s);
        fieldfit::fitWithRoom(v[size_t(i)], QStringLiteral("100"));
        a11y::buddy(lv, v[size_t(i)]);
        a11y::name(v[size_t(i)], QStringLiteral("Vertraging ") + s);
        // The delay runs from 1 to 100, with 1 as its starting value.
        vUpDown[size_t(i)] = new UpDown(v[size_t(i)], 1, 100, 1, box);
        settings->addWidget(lv);
        settings->addWidget(v[size_t(i)]);
        settings->addWidget(vUpDown[size_t(i)]);
        // "Afwijking" is never shown: it takes no place.
        auto* la = new QLabel(QStringLiteral("Afwijking"), box);
        afw[size_t(i)] = edit(box, QStringLiteral("afw") + s, QStringLiteral("0"), QStringLiteral("Afwijking ") + s);
        // Its value still reaches no store: screen() never reads afw.
        afwUpDown[size_t(i)] = new UpDown(afw[size_t(i)], 0, 100, 0, box);
        for (QWidget* w : std::initializer_list<QWidget*>{la, afw[size_t(i)], afwUpDown[size_t(i)]})
            w->setVisible(false);
        settings->addStretch(1);
        // Builds one target line under its caption. The field names use the prefix p ("n" for
        // lighter, "o" for darker), so point 3's lighter target has the fields gn3, an3, n3 and
        // fn3.
        auto row = [&](const QString& caption, const QString& p, std::array<QLineEdit*, lcel::kPoints>& gr,
                       std::array<QLineEdit*, lcel::kPoints>& ad, std::array<QLineEdit*, lcel::kPoints>& nm,
                       std::array<QComboBox*, lcel::kPoints>& fc) {
            g->addWidget(new QLabel(caption, box));
            gr[size_t(i)] = edit(box, QStringLiteral("g") + p + s, QStringLiteral("0"),
                                 QStringLiteral("Groep %1 (meetpunt %2)").arg(caption.toLower(), s));
            ad[size_t(i)] = edit(box, QStringLiteral("a") + p + s, QStringLiteral("0"),
                                 QStringLiteral("Adres %1 (meetpunt %2)").arg(caption.toLower(), s));
            nm[size_t(i)] = edit(box, p + s, {}, QStringLiteral("Uitgang %1 (meetpunt %2)").arg(caption.toLower(), s));
            // The name can only come from the output list. The event filter catches a double click
            // here to open that list for this point and side.
            nm[size_t(i)]->setReadOnly(true);
            nm[size_t(i)]->setToolTip(QStringLiteral("Dubbelklik om een uitgang te kiezen"));
            nm[size_t(i)]->installEventFilter(this);
            fc[size_t(i)] = new QComboBox(box);
            fc[size_t(i)]->setObjectName(QStringLiteral("f") + p + s);
            makeEditable(fc[size_t(i)]);
            // Typed text never adds an item; the function is whatever the edit text holds, which
            // is what screen() reads.
            fc[size_t(i)]->setInsertPolicy(QComboBox::NoInsert);
            a11y::name(fc[size_t(i)], QStringLiteral("Functie %1 (meetpunt %2)").arg(caption.toLower(), s));
            fieldfit::fitWithRoom(gr[size_t(i)], kGroup);
            fieldfit::fitWithRoom(ad[size_t(i)], kNumber);
            fieldfit::fitCharsWithRoom(nm[size_t(i)], kNameChars);
            // Sized to fit the widest of the three function words.
            fieldfit::fitBoxExactly(fc[size_t(i)], fc[size_t(i)]->fontMetrics().horizontalAdvance(QStringLiteral("Toggle")));
            auto* target = new QHBoxLayout;
            g->addLayout(target);
            for (QWidget* w : std::initializer_list<QWidget*>{gr[size_t(i)], ad[size_t(i)], nm[size_t(i)], fc[size_t(i)]})
                target->addWidget(w);
            target->addStretch(1);
        };
        row(lighter, QStringLiteral("n"), gn, an, n, fn);
        row(darker, QStringLiteral("o"), go, ao, o, fo);
        // A changed delay runs the same integer check as the repeat settings, because
        // omrekeningClick checks all eight delays too.
        connect(v[size_t(i)], &QLineEdit::textChanged, this, [this] { ui::guarded([this] { omrekeningClick(); }); });
    }
    // The measuring points on the left; beside them, in a column, the repeat settings, the
    // requests, the list of outputs and the commands.
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    body->addWidget(tabs, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    body->addLayout(side, 1);

    // Repeat settings.
    auto* rep = new QGridLayout;
    side->addLayout(rep);
    // Adds one labelled field with its up-down control as a new row of the repeat grid and returns
    // the field. Any change recomputes the time shown in hhfsec.
    auto setting = [&](const QString& caption, const QString& name, const QString& hint, int lo, int hi, int def,
                       UpDown*& ud) {
        auto* l = new QLabel(caption, this);
        auto* e = edit(this, name, QString::number(def), caption);
        fieldfit::fitWithRoom(e, QString::number(hi));
        a11y::buddy(l, e);
        l->setToolTip(hint);
        e->setToolTip(hint);
        ud = new UpDown(e, lo, hi, def, this);
        const int r = rep->rowCount();
        rep->addWidget(l, r, 0);
        rep->addWidget(e, r, 1);
        rep->addWidget(ud, r, 2, Qt::AlignLeft);
        connect(e, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { omrekeningClick(); }); });
        return e;
    };
    hhfreq = setting(QStringLiteral("Frequentie"), QStringLiteral("hhfreq"),
                     QStringLiteral("Herhalingsfrequentie per 1,5 seconden. Te vermenigvuldigen met het veelvoud."),
                     1, 255, 1, hhfreqUpDown);
    hhfreqvv = setting(QStringLiteral("Veelvoud"), QStringLiteral("hhfreqvv"), kSameHint, 1, 15, 1, hhfreqvvUpDown);
    // Sprong starts at 15, the top of its range; frequency and multiple start at 1.
    sprong = setting(QStringLiteral("Sprong"), QStringLiteral("sprong"), kSameHint, 1, 15, 15, sprongUpDown);
    sprongUpDown->setToolTip(QStringLiteral("Maximale sprong bij plotse afwijking"));
    GroupBox12 = new QGroupBox(this);
    GroupBox12->setObjectName(QStringLiteral("GroupBox12"));
    GroupBox12->setToolTip(QStringLiteral("Waarde van frequentie en veelvoud bij benadering, in seconden en minuten."));
    // A press on this box or on its label stores only the repeat settings (see eventFilter and
    // GroupBox12Click).
    GroupBox12->installEventFilter(this);
    auto* g12 = new QHBoxLayout(GroupBox12);
    hhfsec = new QLabel(QStringLiteral("= 1"), GroupBox12);
    hhfsec->setObjectName(QStringLiteral("hhfsec"));
    hhfsec->installEventFilter(this);
    // As wide as the longest time the steps allow: a new frequency moves none of the fields.
    hhfsec->setText(lcel::repeatText(QStringLiteral("255"), QStringLiteral("15")).value_or(QString()));
    hhfsec->setMinimumWidth(hhfsec->sizeHint().width());
    // Back to the starting text once the width is fixed.
    hhfsec->setText(QStringLiteral("= 1"));
    g12->addWidget(hhfsec);
    rep->addWidget(GroupBox12, rep->rowCount(), 0, 1, 3, Qt::AlignLeft);
    // The empty fourth column takes the spare width, so the three real columns keep their own
    // size.
    rep->setColumnStretch(3, 1);

    // Actual value and parameter.
    auto* act = new QGroupBox(QStringLiteral("Actuele gegevens opvragen"), this);
    auto* al = new QHBoxLayout(act);
    actueeladres = edit(act, QStringLiteral("actueeladres"), {}, QStringLiteral("Actuele waarde"));
    actueelgroep = edit(act, QStringLiteral("actueelgroep"), {}, QStringLiteral("Actuele groep"));
    fieldfit::fitWithRoom(actueeladres, kNumber);
    fieldfit::fitWithRoom(actueelgroep, kGroup);
    opvragen = new QPushButton(QStringLiteral("Opvragen ?"), act);
    vraag = new QCheckBox(QStringLiteral("vraag"), act);
    vraag->setObjectName(QStringLiteral("vraag"));
    vraag->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{actueeladres, actueelgroep, opvragen, vraag})
        al->addWidget(w);
    al->addStretch(1);
    side->addWidget(act);
    vraagTimer = new QTimer(this);
    // One wait per question: opvragenClick restarts the timer and dropQuestion stops it.
    vraagTimer->setSingleShot(true);
    // How long a question to the module waits for its answer before vraagTimeout warns.
    vraagTimer->setInterval(kAnswerMs);
    connect(vraagTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { vraagTimeout(); }); });

    auto* par = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* pl = new QHBoxLayout(par);
    Metenuit = new QCheckBox(QStringLiteral("Continu meten uitschakelen"), par);
    Metenuit->setObjectName(QStringLiteral("Metenuit"));
    p_p = new QPushButton(QStringLiteral("p_p"), par);
    a11y::name(p_p, QStringLiteral("Parameters verzenden (p_p)"));
    pl->addWidget(Metenuit);
    pl->addWidget(p_p);
    pl->addStretch(1);
    side->addWidget(par);

    // The list of outputs has its place below the requests whether shown or not: opening it
    // for a measuring point and choosing from it moves nothing.
    uitgangenlijst = new QListWidget(this);
    uitgangenlijst->setObjectName(QStringLiteral("uitgangenlijst"));
    a11y::name(uitgangenlijst, QStringLiteral("Mogelijke uitgangen"));
    // It takes the height the column leaves (at least six entries): it makes the window no taller.
    uitgangenlijst->setMinimumHeight(uitgangenlijst->fontMetrics().height() * 6);
    {
        // Ignored vertically, so the list's own size hint never makes the column or the window
        // taller; it only fills what the layout leaves.
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Ignored);
        p.setRetainSizeWhenHidden(true);
        uitgangenlijst->setSizePolicy(p);
    }
    // Stays hidden until a target name is double-clicked; a choice or ESC hides it again.
    uitgangenlijst->setVisible(false);
    side->addWidget(uitgangenlijst, 1);

    auto* cmds = new QGridLayout;
    side->addLayout(cmds);
    koudereset = new QPushButton(QStringLiteral("K_reset"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Versie"), this);
    bewaren = new QPushButton(QStringLiteral("Bewaren"), this);
    verlaten = new QPushButton(QStringLiteral("Verlaten"), this);
    escape = new QPushButton(QStringLiteral("ESC"), this);
    // Storing and leaving first, the module commands below them.
    cmds->addWidget(bewaren, 0, 0);
    cmds->addWidget(verlaten, 0, 1);
    cmds->addWidget(escape, 0, 2);
    cmds->addWidget(koudereset, 1, 0);
    cmds->addWidget(SpeedButton1, 1, 1);
    // Object names for all seven buttons in one pass.
    for (auto [b, name] : {std::pair{opvragen, "opvragen"}, std::pair{p_p, "p_p"}, std::pair{koudereset, "koudereset"},
                           std::pair{SpeedButton1, "SpeedButton1"}, std::pair{bewaren, "bewaren"},
                           std::pair{verlaten, "verlaten"}, std::pair{escape, "escape"}})
        b->setObjectName(QLatin1String(name));
    guardedOn(opvragen, &QPushButton::clicked, &Tlicht_cel::opvragenClick);
    guardedOn(p_p, &QPushButton::clicked, &Tlicht_cel::p_pClick);
    guardedOn(koudereset, &QPushButton::clicked, &Tlicht_cel::kouderesetClick);
    guardedOn(SpeedButton1, &QPushButton::clicked, &Tlicht_cel::SpeedButton1Click);
    guardedOn(bewaren, &QPushButton::clicked, &Tlicht_cel::bewarenClick);
    guardedOn(verlaten, &QPushButton::clicked, &Tlicht_cel::verlatenClick);
    guardedOn(escape, &QPushButton::clicked, &Tlicht_cel::escapeClick);
    // The progress of "Bewaren" shows in a place kept for it.
    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    // Keeps its place while hidden, so showing it during Bewaren moves nothing.
    keepPlace(bezig);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Voortgang"));
    side->addWidget(bezig);

    // The chosen text goes to uitgangenlijstChange, which does nothing unless a target was picked
    // by a double click.
    connect(uitgangenlijst, &QListWidget::currentTextChanged, this,
            [this](const QString& t) { ui::guarded([this, t] { uitgangenlijstChange(t); }); });

    // Invisible labels that carry only their object names.
    auto hiddenLabel = [this](const QString& name) {
        auto* l = new QLabel(name, this);
        l->setObjectName(name);
        l->setVisible(false);
        return l;
    };
    laadadressen = hiddenLabel(QStringLiteral("laadadressen"));
    ladensensor = hiddenLabel(QStringLiteral("ladensensor"));
    omrekening = hiddenLabel(QStringLiteral("omrekening"));
    zoekfct = hiddenLabel(QStringLiteral("zoekfct"));
}

// ---- lists --------------------------------------------------------------------------------------

void Tlicht_cel::FormActivate()
{
    // Each activation rebuilds both lists, so modules added to the module table since the last
    // activation appear.
    laadadressenClick();
}

// One pass over the module table fills both lists. A row whose version is among the output
// versions goes into the output list, and a row whose version is a light-cell version goes into
// the module combo. The table position is restored afterwards, and the combo's earlier choice is
// kept by its text.
void Tlicht_cel::laadadressenClick()
{
    Forms& f = forms();
    TTable* out = f.conf_lamp->Table1;
    const QString keep = zoekprint->currentText();
    {
        // Blocked while clearing and refilling, so neither zoekprintChange nor
        // uitgangenlijstChange fires for the transient texts.
        const QSignalBlocker quiet(zoekprint), quietList(uitgangenlijst);
        zoekprint->clear();
        uitgangenlijst->clear();
        if (openTable(out) && !out->IsEmpty()) {
            GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
            // The version names at these positions of shared().versienamen decide which rows are
            // outputs and which are light cells.
            const auto& names = shared().versienamen;
            QSet<QString> targets, cells;
            for (int i : {0, 1, 3})
                targets.insert(names[size_t(i)]);
            for (int i = 9; i <= 48; ++i)
                targets.insert(names[size_t(i)]);
            for (int i = 170; i <= 179; ++i)
                cells.insert(names[size_t(i)]);
            // Unused slots in the name table are empty, and removing them keeps rows with an empty
            // version out of both lists.
            targets.remove(QString());
            cells.remove(QString());
            const int here = out->RecNo();
            TField ver = out->FieldByName(QStringLiteral("versie"));
            TField nm = out->FieldByName(QStringLiteral("naammodule"));
            TField gr = out->FieldByName(QStringLiteral("groep"));
            TField ad = out->FieldByName(QStringLiteral("adres"));
            for (out->First(); !out->Eof(); out->Next()) {
                const QString v = ver.AsString();
                if (targets.contains(v))
                    uitgangenlijst->addItem(lcel::targetEntry(QString::number(gr.AsInteger()),
                                                              QString::number(ad.AsInteger()), nm.AsString(), v));
                if (cells.contains(v))
                    zoekprint->addItem(lcel::moduleEntry(nm.AsString(), gr.AsString(), ad.AsString()));
            }
            out->setRecNo(here);
        }
        // findText returns -1 when the earlier module is gone, which leaves the combo with no
        // current item.
        zoekprint->setCurrentIndex(zoekprint->findText(keep));
    }
    // The three functions are put back into every function combo, with the text each one held
    // before restored as its edit text.
    const QStringList items{QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set")};
    for (int i = 0; i < lcel::kPoints; ++i) {
        for (QComboBox* c : {fn[size_t(i)], fo[size_t(i)]}) {
            const QString text = c->currentText();
            c->clear();
            c->addItems(items);
            c->setEditText(text);
        }
    }
}

// ---- selecting and loading ------------------------------------------------------------------------

void Tlicht_cel::zoekprintChange()
{
    Forms& f = forms();
    const QString key = zoekprint->currentText();
    // An empty key comes from a cleared combo. While storing, the module cannot change.
    if (key.isEmpty() || busy_)
        return;
    TTable* out = f.conf_lamp->Table1;
    TTable* logicTable = f.Domo_logica->Table1;
    if (!openTable(out) || !openTable(logicTable))
        return;
    QString naam, g, a, ver;
    int opstart = 0;
    bool any = false;
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        // An empty table gives 0 here, and then the scan is skipped.
        const int here = out->IsEmpty() ? 0 : out->RecNo();
        if (here) {
            TField nm = out->FieldByName(QStringLiteral("naammodule"));
            TField gr = out->FieldByName(QStringLiteral("groep"));
            TField ad = out->FieldByName(QStringLiteral("adres"));
            TField vr = out->FieldByName(QStringLiteral("versie"));
            TField op = out->FieldByName(QStringLiteral("opstart"));
            // The scan does not stop at a match, so when several rows build the same entry, the
            // last one supplies name, group, address, version and start flag.
            for (out->First(); !out->Eof(); out->Next()) {
                if (lcel::moduleEntry(nm.AsString(), gr.AsString(), ad.AsString()) != key)
                    continue;
                naam = nm.AsString();
                g = gr.AsString();
                a = ad.AsString();
                ver = vr.AsString();
                opstart = op.AsInteger();
                any = true;
            }
            out->setRecNo(here);
        }
    }
    if (!any)
        return;
    // The block by name, group and address, as the entry names it.
    int first = 0;
    {
        GridHidden hidden(f.Domo_logica->domodata);
        // findBlock returns the block's first record number, or 0 when the logic table holds no
        // block for that name, group and address.
        first = lcel::findBlock(*logicTable, naam, g.toInt(), a.toInt(), f.Domo_logica->locator);
    }
    if (!first) {
        ui::warning(kNoBlock, ui::Yes);
        return;
    }
    // An open question belongs to the module shown before; its answer must not be written onto the
    // one about to be shown.
    dropQuestion();
    adres->setText(a);
    groep->setText(g);
    versie->setText(ver);
    // The start value 1 is what ticks "Continu meten uitschakelen".
    Metenuit->setChecked(opstart == 1);
    // The block is kept by its key rather than its record number, and locateBlock finds it again
    // before every later read or write.
    block_ = {naam, g.toInt(), a.toInt(), true};
    logicTable->setRecNo(first);
    ladensensorClick();
}

// Returns the block's first record number, or 0 when no block was chosen, the logic table does not
// open or the block is no longer there.
int Tlicht_cel::locateBlock()
{
    TDomo_logica* d = forms().Domo_logica;
    if (!block_.valid || !openTable(d->Table1))
        return 0;
    GridHidden hidden(d->domodata);
    return lcel::findBlock(*d->Table1, block_.naam, block_.groep, block_.adres, d->locator);
}

void Tlicht_cel::ladensensorClick()
{
    const int first = locateBlock();
    if (!first) {
        ui::warning(kNoBlock, ui::Yes);
        return;
    }
    TTable* t = forms().Domo_logica->Table1;
    // readScreen takes the whole block from its first record.
    showScreen(lcel::readScreen(*t, first));
    sensor->setText(block_.naam);
}

// Only the widgets are filled here; nothing is checked or stored.
void Tlicht_cel::showScreen(const lcel::Screen& s)
{
    hhfreq->setText(s.hhfreq);
    hhfreqvv->setText(s.hhfreqvv);
    sprong->setText(s.sprong);
    for (int i = 0; i < lcel::kPoints; ++i) {
        const lcel::Point& p = s.p[size_t(i)];
        // The second tab is current while points 5-8 are filled, and the first tab is current
        // again at the end, so loading always leaves the window on points 1-4.
        if (i == 4)
            tabs->setCurrentIndex(1);
        v[size_t(i)]->setText(p.v);
        sa[size_t(i)]->setText(p.sa);
        sg[size_t(i)]->setText(p.sg);
        an[size_t(i)]->setText(p.lichter.adres);
        gn[size_t(i)]->setText(p.lichter.groep);
        n[size_t(i)]->setText(p.lichter.naam);
        fn[size_t(i)]->setEditText(p.lichter.functie);
        ao[size_t(i)]->setText(p.donkerder.adres);
        go[size_t(i)]->setText(p.donkerder.groep);
        o[size_t(i)]->setText(p.donkerder.naam);
        fo[size_t(i)]->setEditText(p.donkerder.functie);
    }
    tabs->setCurrentIndex(0);
}

// Reads every field as raw text for checkScreen. The function comes from the combo's current
// (edit) text, so a typed function counts as well.
lcel::Screen Tlicht_cel::screen() const
{
    lcel::Screen s;
    s.hhfreq = hhfreq->text();
    s.hhfreqvv = hhfreqvv->text();
    s.sprong = sprong->text();
    for (int i = 0; i < lcel::kPoints; ++i) {
        lcel::Point& p = s.p[size_t(i)];
        p.v = v[size_t(i)]->text();
        p.sa = sa[size_t(i)]->text();
        p.sg = sg[size_t(i)]->text();
        p.lichter = {an[size_t(i)]->text(), gn[size_t(i)]->text(), n[size_t(i)]->text(), fn[size_t(i)]->currentText()};
        p.donkerder = {ao[size_t(i)]->text(), go[size_t(i)]->text(), o[size_t(i)]->text(), fo[size_t(i)]->currentText()};
    }
    return s;
}

// ---- targets --------------------------------------------------------------------------------------

bool Tlicht_cel::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a target name opens the output list for that point, numbered from 1; the
    // event is consumed.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < lcel::kPoints; ++i) {
            if (watched == n[size_t(i)]) {
                ui::guarded([this, i] { nDblClick(i + 1); });
                return true;
            }
            if (watched == o[size_t(i)]) {
                ui::guarded([this, i] { oDblClick(i + 1); });
                return true;
            }
        }
    }
    // A press on the repeat box or its time label stores the repeat settings; the event is
    // consumed.
    if (event->type() == QEvent::MouseButtonPress && (watched == GroupBox12 || watched == hhfsec)) {
        ui::guarded([this] { GroupBox12Click(); });
        return true;
    }
    return VtlForm::eventFilter(watched, event);
}

void Tlicht_cel::nDblClick(int k)
{
    if (k < 1 || k > lcel::kPoints || busy_)
        return;
    // doelkeuze holds point and side in one number: lighter is odd, darker even. Point 3 gives 5
    // for lighter and 6 for darker.
    doelkeuze = 2 * k - 1;
    uitgangenlijst->setVisible(true);
}

void Tlicht_cel::oDblClick(int k)
{
    if (k < 1 || k > lcel::kPoints || busy_)
        return;
    doelkeuze = 2 * k;
    uitgangenlijst->setVisible(true);
}

// Finds the first module row whose output entry equals the chosen text, then writes its name,
// group and address into the target that doelkeuze names.
void Tlicht_cel::uitgangenlijstChange(const QString& text)
{
    // Without a double click first, doelkeuze is out of range and a change in the list writes
    // nothing.
    if (text.isEmpty() || doelkeuze < 1 || doelkeuze > 2 * lcel::kPoints || busy_)
        return;
    Forms& f = forms();
    TTable* out = f.conf_lamp->Table1;
    if (!openTable(out) || out->IsEmpty())
        return;
    QString naam, g, a;
    bool found = false;
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        const int here = out->RecNo();
        TField ver = out->FieldByName(QStringLiteral("versie"));
        TField nm = out->FieldByName(QStringLiteral("naammodule"));
        TField gr = out->FieldByName(QStringLiteral("groep"));
        TField ad = out->FieldByName(QStringLiteral("adres"));
        // Unlike the module scan, this one stops at the first matching row.
        for (out->First(); !out->Eof() && !found; out->Next()) {
            if (lcel::targetEntry(QString::number(gr.AsInteger()), QString::number(ad.AsInteger()), nm.AsString(),
                                  ver.AsString())
                == text) {
                naam = nm.AsString();
                g = gr.AsString();
                a = ad.AsString();
                found = true;
            }
        }
        out->setRecNo(here);
    }
    // A text that names no row chooses nothing.
    if (!found)
        return;
    // Decodes doelkeuze: 6 gives i = (6 - 1) / 2 = 2 and an even number, so the darker target of
    // point 3.
    const size_t i = size_t((doelkeuze - 1) / 2);
    const bool lighter = doelkeuze % 2 == 1;
    (lighter ? n : o)[i]->setText(naam);
    (lighter ? gn : go)[i]->setText(g);
    (lighter ? an : ao)[i]->setText(a);
    // Hidden only after a real choice; a text that matched no row leaves the list open.
    uitgangenlijst->setVisible(false);
}

void Tlicht_cel::escapeClick()
{
    // Closes the output list without touching any target.
    uitgangenlijst->setVisible(false);
}

// Recomputes the time shown beside the repeat settings, after checking that frequency, multiple
// and all eight delays are whole numbers.
void Tlicht_cel::omrekeningClick()
{
    QStringList texts{hhfreq->text(), hhfreqvv->text()};
    for (QLineEdit* e : v)
        texts << e->text();
    for (const QString& t : texts) {
        // An empty field counts as still being typed: nothing is shown and the label keeps its
        // text.
        if (t.trimmed().isEmpty())
            return;   // being typed
        bool ok = false;
        t.trimmed().toInt(&ok);
        if (!ok) {
            ui::error(QStringLiteral("'%1' is geen geldig geheel getal.").arg(t));
            return;
        }
    }
    // When repeatText gives no text, the label keeps the last one.
    if (const auto text = lcel::repeatText(hhfreq->text(), hhfreqvv->text()))
        hhfsec->setText(*text);
}

void Tlicht_cel::zoekfctClick()
{
    // functiecode follows from functietekst through lcel::functionCode.
    functiecode = lcel::functionCode(functietekst);
}

// ---- storing and programming -----------------------------------------------------------------------

bool Tlicht_cel::blockChosen()
{
    // Storing needs a block loaded by choosing a module; the fields alone are not enough.
    if (!block_.valid) {
        ui::warning(kChooseFirst, ui::Yes);
        return false;
    }
    return true;
}

// busy_ also turns away the handlers themselves; disabling only makes that visible. The module
// combo and the output list are among the widgets disabled, so the block and the targets cannot
// change mid-store.
void Tlicht_cel::setBusy(bool on)
{
    busy_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{bewaren, GroupBox12, p_p, opvragen, SpeedButton1, koudereset,
                                                      zoekprint, verlaten, escape, uitgangenlijst})
        w->setEnabled(!on);
}

void Tlicht_cel::closeEvent(QCloseEvent* e)
{
    // A store in progress keeps the window open until it ends.
    if (busy_) {
        e->ignore();
        return;
    }
    VtlForm::closeEvent(e);
}

// Checks in order: not busy, block chosen, screen valid (checkScreen fills lines), no programming
// run active, block still present. Then it writes the lines and starts the logic window's
// programming of the block.
void Tlicht_cel::bewarenClick()
{
    if (busy_ || !blockChosen())
        return;
    // checkScreen leaves the checked values here, one per line that is written.
    std::array<lcel::LineValues, lcel::kLastEdited - 1> lines;
    if (auto why = lcel::checkScreen(screen(), &lines)) {
        ui::warning(*why, ui::Yes);
        return;
    }
    if (logic::ProgrammingRun::busy()) {
        ui::warning(logic::ProgrammingRun::busyMessage(), ui::Yes);
        return;
    }
    TDomo_logica* d = forms().Domo_logica;
    const int first = locateBlock();
    if (!first) {
        ui::warning(kNoBlock, ui::Yes);
        return;
    }
    // Two steps belong to this window, one before writing and one after. The other kProgrammed
    // steps are room for the logic window's run, which holds this bar as lichtCelBezig.
    bezig->setRange(0, lcel::kProgrammed + 2);
    bezig->setValue(0);
    bezig->setVisible(true);
    progress_->step();
    setBusy(true);
    // Runs on every way out of the rest of this method, an exception included, so the window is
    // never left busy with the bar showing.
    struct Done {
        Tlicht_cel* w;
        ~Done()
        {
            w->setBusy(false);
            w->bezig->setVisible(false);
        }
    } done{this};
    {
        GridHidden hidden(d->domodata);
        lcel::writeLines(*d->Table1, first, lines);
    }
    progress_->step();
    d->Table1->setRecNo(first);
    // The logic window programs from its current record, so it is moved to the block's first
    // record first.
    d->p_lsensClick();
}

// Stores and programs only the frequency, multiple and jump, which go into the first two lines of
// the block.
void Tlicht_cel::GroupBox12Click()
{
    if (busy_ || !blockChosen())
        return;
    // Only the repeat settings are stored here: the points are not checked.
    lcel::Screen s;
    s.hhfreq = hhfreq->text();
    s.hhfreqvv = hhfreqvv->text();
    s.sprong = sprong->text();
    // Filler values, so checkScreen can only fail on the repeat settings.
    for (lcel::Point& p : s.p) {
        p.v = p.sa = p.sg = QStringLiteral("0");
        p.lichter = p.donkerder = {QStringLiteral("0"), QStringLiteral("0"), {}, {}};
    }
    std::array<lcel::LineValues, lcel::kLastEdited - 1> lines;
    if (auto why = lcel::checkScreen(s, &lines)) {
        ui::warning(*why, ui::Yes);
        return;
    }
    if (logic::ProgrammingRun::busy()) {
        ui::warning(logic::ProgrammingRun::busyMessage(), ui::Yes);
        return;
    }
    const int first = locateBlock();
    if (!first) {
        ui::warning(kNoBlock, ui::Yes);
        return;
    }
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    shared().MonleegClick();
    // Both lines are stored as one change before either is programmed: the module gets nothing
    // that the table does not hold.
    int second = 0;
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        t->setRecNo(first);
        t->Next();
        second = t->RecNo();
        // Only these two records are protected for the change; together with runAsOne, a failure
        // leaves both as they were.
        change.protectRecords(t, {first, second});
        t->setRecNo(first);
        t->Edit();
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(lines[0].actadres);
        // The first line takes both an address and a group value, the second only an address.
        t->FieldByName(QStringLiteral("actGroep")).setAsInteger(*lines[0].actgroep);
        t->Post();
        t->setRecNo(second);
        t->Edit();
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(lines[1].actadres);
        t->Post();
    });
    // runAsOne returns an empty text on success and the reason otherwise. The record is put back
    // on the block before the warning.
    if (!failed.isEmpty()) {
        t->setRecNo(first);
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Yes);
        return;
    }
    t->setRecNo(first);
    // Each of the two stored lines is programmed from its own record.
    d->pk_lsensClick();
    t->setRecNo(second);
    d->pk_lsensClick();
}

// ---- parameter and commands ------------------------------------------------------------------------

bool Tlicht_cel::moduleTarget(int* a, int* g)
{
    // Parses the module's address and group from the header fields and returns false when
    // moduleAddress gives nothing.
    const auto t = screen::moduleAddress(adres->text(), groep->text(), QStringLiteral("De lichtcel"), kChooseFirst);
    if (!t)
        return false;
    *a = t->adres;
    *g = t->groep;
    return true;
}

void Tlicht_cel::p_pClick()
{
    // A and G only check that a valid module is shown; the rows are matched on the header texts.
    int A = 0, G = 0;
    if (busy_ || !moduleTarget(&A, &G))
        return;
    Forms& f = forms();
    shared().MonleegClick();
    const bool uit = Metenuit->isChecked();
    TTable* out = f.conf_lamp->Table1;
    if (!openTable(out))
        return;
    QList<int> rows;
    {
        GridHidden hidden(f.proout ? f.proout->DBGrid1 : nullptr);
        if (!out->IsEmpty()) {
            const int here = out->RecNo();
            TField ad = out->FieldByName(QStringLiteral("adres"));
            TField gr = out->FieldByName(QStringLiteral("groep"));
            // Every row whose address and group text equal the trimmed header fields is taken, so
            // one module can have several rows.
            for (out->First(); !out->Eof(); out->Next())
                if (ad.AsString() == adres->text().trimmed() && gr.AsString() == groep->text().trimmed())
                    rows << out->RecNo();
            out->setRecNo(here);
        }
    }
    if (rows.isEmpty()) {
        ui::warning(QStringLiteral("Opgepast! Er zit een fout in de naam\nadres of printnummer"), ui::Yes);
        return;
    }
    Tproout* p = f.proout;
    // For each row, the proout window's 16 parameter boxes are set with their signals blocked.
    // Only box 1 is ticked, and only when "Continu meten uitschakelen" is checked, before
    // prog_param15Click sends them.
    for (int r : rows) {
        out->setRecNo(r);
        // The boxes are set for sending only: the row keeps its stored flags.
        for (int k = 1; k <= 16; ++k) {
            const QSignalBlocker quiet(p->parameter[size_t(k)]);
            p->parameter[size_t(k)]->setChecked(k == 1 && uit);
        }
        p->prog_param15Click();
    }
}

// Asks the module for its actual value. The question stays open while vraag is checked, until an
// answer, the timeout or a change of module closes it.
void Tlicht_cel::opvragenClick()
{
    int A = 0, G = 0;
    if (busy_ || !moduleTarget(&A, &G))
        return;
    // Saved so that meetwaardeAnswer can tell whether the module on screen is still the one that
    // was asked.
    asked_ = {A, G, zoekprint->currentText()};
    vraag->setChecked(true);
    vraagTimer->start();
    // When the command cannot be sent, the question is closed at once, so no timeout warning
    // follows.
    if (!screen::sendModuleCommand(0x06, {A, G}))
        dropQuestion();
}

// Returns true when the answer was taken by this window. With no open question it returns false
// and leaves the fields alone.
bool Tlicht_cel::meetwaardeAnswer(int value, int group)
{
    if (!vraag->isChecked())
        return false;
    // The answer carries no sender: it counts for the module asked while that one is still shown.
    if (zoekprint->currentText() != asked_.module || adres->text().trimmed() != QString::number(asked_.adres)
        || groep->text().trimmed() != QString::number(asked_.groep)) {
        dropQuestion();
        return false;
    }
    // Value and group land in the "Actuele gegevens" fields.
    actueeladres->setText(QString::number(value));
    actueelgroep->setText(QString::number(group));
    dropQuestion();
    return true;
}

// Closes the open question; called on an answer, a timeout, a failed send and a change of module.
void Tlicht_cel::dropQuestion()
{
    vraagTimer->stop();
    vraag->setChecked(false);
}

void Tlicht_cel::vraagTimeout()
{
    // A question already closed by an answer or a module change gives no warning.
    if (!vraag->isChecked())
        return;
    dropQuestion();
    ui::warning(QStringLiteral("Geen antwoord van de lichtcel."), ui::Ok);
}

void Tlicht_cel::SpeedButton1Click()
{
    int A = 0, G = 0;
    // Nothing is sent while storing or when the header holds no valid module.
    if (!busy_ && moduleTarget(&A, &G))
        screen::sendModuleCommand(bus::VersionRequest, {A, G});
}

void Tlicht_cel::kouderesetClick()
{
    int A = 0, G = 0;
    if (!busy_ && moduleTarget(&A, &G))
        screen::sendModuleCommand(bus::ColdReset, {A, G});
}

void Tlicht_cel::verlatenClick()
{
    // closeEvent refuses while busy as well; this check only skips the call.
    if (!busy_)
        Close();
}

void Tlicht_cel::Help2Click()
{
    // The manual's chapter page, under the manual folder kept in shared().
    shell::open(shared().handleidingmap + QStringLiteral("/hoofdstuk14/14.1_algemeen.htm"));
}

} // namespace vtl
