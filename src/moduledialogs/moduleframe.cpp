/*
 * Builds the frame the module windows share: a module picker with disabled address, group and
 * version fields, hidden helper controls, a menu bar and a right-click menu. Each button and
 * action is routed through ui::guarded to a member handler, and subclasses override those
 * handlers. The frame reads module names and rows from the conf_lamp table and turns the address
 * and group edits into a checked ModuleId. It sends version, reset, factory-address and parameter
 * telegrams through ProgrammingRun. Questions to a module go to the AnswerService with this frame
 * as owner and are dropped when the form closes; writeAsOne runs a change to the logic table,
 * together with any other tables, as one transaction.
 */
#include "moduledialogs/moduleframe.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"
#include "modules/verwijderadres.h"
#include "moduledialogs/moduleblock.h"
#include "moduledialogs/registerline.h"
#include "platform/a11y.h"
#include "platform/paths.h"
#include "platform/fieldfit.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

namespace vtl::moduledialogs {

ModuleFrame::ModuleFrame(const QString& caption, QWidget* parent) : VtlForm(caption, parent)
{
    selectBox = new QGroupBox(this);
    auto* g = new QGridLayout(selectBox);
    zoekprint = new QComboBox(selectBox);
    zoekprint->setObjectName(QStringLiteral("zoekprint"));
    // The box is editable so a name can be typed; NoInsert keeps typed text out of the list, which
    // laadadressenClick rebuilds from the table.
    makeEditable(zoekprint);
    zoekprint->setInsertPolicy(QComboBox::NoInsert);
    // Room for any module's name (35 characters), whatever the list holds.
    fieldfit::fitBox(zoekprint, 35);
    g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Module"), selectBox), zoekprint), 0, 0);
    // The box grows with the group; the address, group and version stay together at the left.
    g->addWidget(zoekprint, 0, 1, 1, 6);
    g->setColumnStretch(6, 1);
    // Each edit is disabled, so it shows a value but cannot be typed in, and sits in row 1 with
    // its label as buddy; `col` is the label's column and the edit takes col + 1, giving the pairs
    // 0-1, 2-3 and 4-5.
    auto edit = [&](const char* name, const QString& text, const QString& label, int col) {
        auto* e = new QLineEdit(text, selectBox);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false);
        auto* l = new QLabel(label, selectBox);
        a11y::buddy(l, e);
        g->addWidget(l, 1, col);
        g->addWidget(e, 1, col + 1);
        return e;
    };
    tc_adr = edit("tc_adr", QStringLiteral("0"), QStringLiteral("Adres"), 0);
    tc_grp = edit("tc_grp", QStringLiteral("0"), QStringLiteral("Groep"), 2);
    tc_versie = edit("tc_versie", QStringLiteral("d_versie"), QStringLiteral("Versie"), 4);
    fieldfit::fitWithRoom(tc_adr, QStringLiteral("255"));
    fieldfit::fitWithRoom(tc_grp, QStringLiteral("15"));
    fieldfit::fitWithRoom(tc_versie, QStringLiteral("HOL5T_9999"));   // a version holds 10 characters
    a11y::name(tc_versie, QStringLiteral("Versie van de module"));   // the button "Versie" asks the module

    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Bezig"));

    // This button stays hidden until Fabrieksprogrammatie1Click makes it visible.
    Button1 = new QPushButton(QStringLiteral("Fabrieksprogrammatie"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setVisible(false);
    opvrversie = new QPushButton(QStringLiteral("Versie"), this);
    opvrversie->setObjectName(QStringLiteral("opvrversie"));
    opvrkoudereset = new QPushButton(QStringLiteral("Reboot module"), this);
    opvrkoudereset->setObjectName(QStringLiteral("opvrkoudereset"));

    // Hidden helpers: entry points and the question flags and answers.
    hiddenBox = new QWidget(this);
    hiddenBox->setVisible(false);
    laadadressen = new QPushButton(QStringLiteral("laadadressen"), hiddenBox);
    laadadressen->setObjectName(QStringLiteral("laadadressen"));
    vraagin = new QCheckBox(QStringLiteral("vraagin"), hiddenBox);
    vraagin->setObjectName(QStringLiteral("vraagin"));
    vraagand = new QCheckBox(QStringLiteral("vraagand"), hiddenBox);
    vraagand->setObjectName(QStringLiteral("vraagand"));
    antwin = new QLineEdit(QStringLiteral("antwin"), hiddenBox);
    antwin->setObjectName(QStringLiteral("antwin"));
    a11y::name(antwin, QStringLiteral("Antwoord ingangen"));
    antwand = new QLineEdit(QStringLiteral("antwand"), hiddenBox);
    antwand->setObjectName(QStringLiteral("antwand"));
    a11y::name(antwand, QStringLiteral("Antwoord and functie"));

    menuBar = new QMenuBar(this);
    Bestand1 = menuBar->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = Bestand1->addAction(QStringLiteral("Afsluiten"));
    Help1 = menuBar->addMenu(QStringLiteral("Help"));
    Help2 = Help1->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    Fabrieksprogrammatie1 = Help1->addAction(QStringLiteral("Fabrieks programmatie"));
    Fabrieksprogrammatie1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    PopupMenu1 = new QMenu(this);
    Wijzigmodule1 = PopupMenu1->addAction(QStringLiteral("Wijzig module"));
    Wijzigmodule1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    Nieuwadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw adres aanmaken"));
    Nieuwadresaanmaken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Nieuwvrijhulpadresaanmaken1 = PopupMenu1->addAction(QStringLiteral("Nieuw vrij hulpadres aanmaken"));
    Wissendrukknopprint1 = PopupMenu1->addAction(QStringLiteral("Verwijder een module/adres"));
    Wissendrukknopprint1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    for (QAction* a : PopupMenu1->actions()) {
        // WindowShortcut lets the keys work anywhere in this window without the menu being open.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);   // the short-cuts work without the menu open
    }
    // A right-click anywhere on the frame opens PopupMenu1 at the pointer; mapToGlobal turns the
    // widget position into screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Each handler is a member pointer called through `this`, so where a subclass overrides a
    // handler (THOL5T overrides laadadressenClick), the override runs; every call goes through
    // ui::guarded.
    auto on = [this](auto* sender, auto signal, void (ModuleFrame::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    on(laadadressen, &QPushButton::clicked, &ModuleFrame::laadadressenClick);
    on(opvrversie, &QPushButton::clicked, &ModuleFrame::opvrversieClick);
    on(opvrkoudereset, &QPushButton::clicked, &ModuleFrame::opvrkouderesetClick);
    on(Button1, &QPushButton::clicked, &ModuleFrame::Button1Click);
    on(Afsluiten1, &QAction::triggered, &ModuleFrame::Afsluiten1Click);
    on(Help2, &QAction::triggered, &ModuleFrame::Help2Click);
    on(Fabrieksprogrammatie1, &QAction::triggered, &ModuleFrame::Fabrieksprogrammatie1Click);
    on(Wijzigmodule1, &QAction::triggered, &ModuleFrame::Wijzigmodule1Click);
    on(Nieuwadresaanmaken1, &QAction::triggered, &ModuleFrame::Nieuwadresaanmaken1Click);
    on(Nieuwvrijhulpadresaanmaken1, &QAction::triggered, &ModuleFrame::Nieuwvrijhulpadresaanmaken1Click);
    on(Wissendrukknopprint1, &QAction::triggered, &ModuleFrame::Wissendrukknopprint1Click);
}

ModuleFrame::~ModuleFrame() = default;

// Hidden controls keep their space in the layout, so showing or hiding one does not move the
// others.
void ModuleFrame::keepRoom(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

// Each inner list becomes a vertical column ending in a stretch, which keeps short columns at the
// top; the columns sit side by side in one new row added to `lay`.
void ModuleFrame::columns(QBoxLayout* lay, std::initializer_list<std::initializer_list<QWidget*>> cols)
{
    auto* row = new QHBoxLayout;
    for (const auto& col : cols) {
        auto* c = new QVBoxLayout;
        for (QWidget* w : col)
            c->addWidget(w);
        c->addStretch(1);
        row->addLayout(c);
    }
    lay->addLayout(row);
}

void ModuleFrame::FormActivate()
{
    // The list is refilled on every activation, so module names added in other windows appear
    // here.
    laadadressenClick();
}

void ModuleFrame::FormClose()
{
    // Closing drops this frame's pending questions, so no answer is delivered to a closed window.
    dropQuestions();
}

QStringList ModuleFrame::moduleNames() const
{
    QStringList names;
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        return names;
    const int fn = fieldIndex(*t, "Naammodule"), fv = fieldIndex(*t, "versie");
    if (fn < 0 || fv < 0)
        return names;
    const QString code = modelCode();
    // Record numbers run from 1 to PhysicalCount and deleted records are skipped; only rows whose
    // versie starts with this window's model code are offered, e.g. "HOL" for THOL5T.
    const int n = t->PhysicalCount();
    for (int r = 1; r <= n; ++r) {
        if (t->isDeletedRecNo(r))
            continue;
        if (t->valueAtRecNo(r, fv).left(code.size()) == code)
            names.append(t->valueAtRecNo(r, fn).trimmed());
    }
    return names;
}

void ModuleFrame::laadadressenClick()
{
    // The list is refilled; the text the installer typed or chose stays.
    const QString text = zoekprint->currentText();
    // While the blocker lives no signals reach connected handlers, so clear() and addItems() do
    // not trigger zoekprintChange on a half-built list.
    const QSignalBlocker block(zoekprint);
    zoekprint->clear();
    zoekprint->addItems(moduleNames());
    zoekprint->setEditText(text);
}

std::optional<ModuleId> ModuleFrame::module(FieldCheck& check) const
{
    // Both fields are checked in a local FieldCheck, so both get tested; on failure only the
    // combined message goes into the caller's check and the id is empty. Adres must be 0-255 and
    // groep 0-15, so groep 16 fails.
    FieldCheck c;
    ModuleId id;
    id.adres = c.number(tc_adr->text(), QStringLiteral("Adres van de module"), 0, 255);
    id.groep = c.number(tc_grp->text(), QStringLiteral("Groep van de module"), 0, 15);
    if (!c.ok()) {
        check.fail(c.message());
        return std::nullopt;
    }
    return id;
}

std::optional<ModuleId> ModuleFrame::moduleOrShow() const
{
    FieldCheck c;
    auto id = module(c);
    // passOrShow shows the message of a failed check, and the caller then gets no id.
    if (!c.passOrShow())
        return std::nullopt;
    return id;
}

bool ModuleFrame::sendTelegrams(const QList<QByteArray>& telegrams, bool clearMonitor)
{
    return logic::ProgrammingRun::sendTelegrams(telegrams, clearMonitor);
}

bool ModuleFrame::sendModuleCommand(int code)
{
    const auto id = moduleOrShow();
    if (!id)
        return false;
    const QByteArray b = bus::ModuleCommand(code, id->adres, id->groep);
    // The command's bytes are sent as two telegrams of two bytes each: bytes 0-1 and bytes 2-3.
    return sendTelegrams({b.left(2), b.mid(2, 2)});
}

void ModuleFrame::opvrversieClick()
{
    sendModuleCommand(bus::VersionRequest);
}

void ModuleFrame::opvrkouderesetClick()
{
    sendModuleCommand(bus::ColdReset);
}

int ModuleFrame::askModule(int code, QCheckBox* flag, QLineEdit* answer, std::function<bool(int, int)> plausible,
                           int function)
{
    // Returns 0 without asking when the module fields fail the check. Otherwise the question
    // carries the module's group and address, this frame as owner so dropQuestions can remove it,
    // the two command telegrams, the flag and answer widgets and the plausibility test, and the
    // service's result is returned.
    const auto id = moduleOrShow();
    if (!id)
        return 0;
    const QByteArray b = bus::ModuleCommand(code, id->adres, id->groep);
    Question q;
    q.function = function;
    q.groep = id->groep;
    q.adres = id->adres;
    q.owner = this;
    q.telegrams = {b.left(2), b.mid(2, 2)};
    q.flag = flag;
    q.answer = answer;
    q.plausible = std::move(plausible);
    return AnswerService::instance().ask(std::move(q));
}

void ModuleFrame::dropQuestions()
{
    AnswerService::instance().drop(this);
}

bool ModuleFrame::sendFactoryAddress()
{
    // False as the second argument, so the monitor is not cleared before sending.
    return sendTelegrams(telegramsOf(bus::FactoryAddress(factoryAddress())), false);
}

void ModuleFrame::factoryProgramming()
{
    sendFactoryAddress();
}

void ModuleFrame::Button1Click()
{
    // A window whose factoryAddress() is zero or negative does nothing here; THOL5T returns 1, and
    // its factoryProgramming override runs ProgallesClick.
    if (factoryAddress() <= 0)
        return;
    factoryProgramming();
}

void ModuleFrame::Fabrieksprogrammatie1Click()
{
    Button1->setVisible(true);
}

void ModuleFrame::Help2Click()
{
    const QString page = helpPage();
    if (page.isEmpty())
        return;
    // The page is appended to the manual folder and converted with toNative before it is opened;
    // an empty page opens nothing.
    shell::open(toNative(shared().handleidingmap + page));
}

void ModuleFrame::Wijzigmodule1Click()
{
    // Hands the current address, group, name, version and this window's tag to the reprogram
    // dialog, then shows that dialog modally.
    Treprog_output* r = forms().reprog_output;
    r->oudadres = tc_adr->text();
    r->oudgroep = tc_grp->text();
    r->oudenaam = zoekprint->currentText();
    r->terugsoort = tag();
    r->oudeversie = tc_versie->text();
    r->ShowModal();
}

void ModuleFrame::Nieuwadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
}

void ModuleFrame::Nieuwvrijhulpadresaanmaken1Click()
{
    forms().uitgang_soort->Show();
    forms().uitgang_soort->vrijhulpadresClick();
}

void ModuleFrame::Wissendrukknopprint1Click()
{
    // The delete dialog takes whole numbers: a module that is not loaded is not offered.
    const auto id = moduleOrShow();
    if (!id)
        return;
    Tverwijderadres* v = forms().verwijderadres;
    v->wisnaam = zoekprint->currentText();
    // The address and group are written from the checked numbers, not copied from the edits.
    v->wisadres = QString::number(id->adres);
    v->wisgroep = QString::number(id->groep);
    v->Show();
}

void ModuleFrame::Afsluiten1Click()
{
    Close();
}

int ModuleFrame::moduleRowByName(const QString& naam)
{
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        return 0;
    const int fn = fieldIndex(*t, "Naammodule");
    if (fn < 0)
        return 0;
    int found = 0;
    const int n = t->PhysicalCount();
    // Every live row is scanned and the last match is kept, so when two rows share a name the
    // higher record number wins; the result is 0 when there is no match.
    for (int r = 1; r <= n; ++r)
        if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, fn).trimmed() == naam)
            found = r;
    return found;
}

int ModuleFrame::moduleRowByAddress(int groep, int adres)
{
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        return 0;
    const int fa = fieldIndex(*t, "adres"), fg = fieldIndex(*t, "groep");
    if (fa < 0 || fg < 0)
        return 0;
    const QString a = QString::number(adres), g = QString::number(groep);
    const int n = t->PhysicalCount();
    // Unlike moduleRowByName, this returns the first live row whose trimmed adres and groep texts
    // both match, e.g. " 5" matches adres 5.
    for (int r = 1; r <= n; ++r)
        if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, fa).trimmed() == a && t->valueAtRecNo(r, fg).trimmed() == g)
            return r;
    return 0;
}

std::optional<QList<QByteArray>> ModuleFrame::prepareParameters(const std::array<bool, 16>& bits)
{
    const auto id = moduleOrShow();
    if (!id)
        return std::nullopt;
    const int row = moduleRowByAddress(id->groep, id->adres);
    if (!row) {
        warnNotFound();
        return std::nullopt;
    }
    TTable* t = forms().conf_lamp->Table1;
    Tproout* po = forms().proout;
    // The table is placed on the module's row before proout loads it, so the load reads that
    // module.
    t->setRecNo(row);
    // The row is loaded first, so the boxes start from its own fields and every box that
    // changes stores its state into this row.
    po->helplijnladenClick();
    // Box k takes bits[k - 1]: parameter[1] gets bit 0 and parameter[16] gets bit 15; parameter[0]
    // is not used.
    for (int k = 1; k <= 16; ++k)
        po->parameter[size_t(k)]->setChecked(bits[size_t(k - 1)]);
    const auto bytes = po->parameterTelegrams();
    // An edit the boxes started is posted before returning, even when building the telegrams
    // failed.
    if (t->state() == TTable::dsEdit)
        t->Post();
    if (!bytes)
        return std::nullopt;
    return telegramsOf(*bytes);
}

bool ModuleFrame::programParameters(const std::array<bool, 16>& bits)
{
    const auto telegrams = prepareParameters(bits);
    // Short-circuit: nothing is sent when preparation returned no telegrams.
    return telegrams && sendTelegrams(*telegrams);
}

TTable* ModuleFrame::logicTable()
{
    return forms().Domo_logica->Table1;
}

bool ModuleFrame::writeAsOne(const std::vector<int>& recnos, const std::function<void()>& work,
                             const QList<TTable*>& others)
{
    TTable* t = logicTable();
    // The logic table comes first in the transaction's table list, followed by `others`; the given
    // record numbers of the logic table are protected before `work` runs.
    const QString failed = TableTransaction::runAsOne(QList<TTable*>{t} + others, [&](TableTransaction& change) {
        change.protectRecords(t, QList<int>(recnos.begin(), recnos.end()));
        work();
    });
    // An empty text means the transaction succeeded; any other text is shown with the note that
    // nothing was changed, and the result is false.
    if (failed.isEmpty())
        return true;
    ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
    return false;
}

} // namespace vtl::moduledialogs
