/*
 * Builds the display chooser window and turns each key press into writes on the caller's current
 * table. The window's muzcode, looked up through muzCode, selects the table, the command set and
 * which keys are shown. A key resolves its command through muzCommand or thermostatStep. Lines
 * then finds the current switch's or module's records around the current record, and the command
 * is written into the fields fieldsOf names, posted, and the window closed. If the current record
 * does not lie inside a complete group of lines, incompleteMessage is shown and nothing is
 * written. After a write the table is left on a fixed record (the same line, the next line,
 * register 2 or register 3) for the caller to continue from.
 */
#include "audio/muz_keuze.h"

#include "core/forms.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "moduledialogs/qor.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "touch/touch_screen_knop.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vtl {

using audio::MuzTable;
using audio::MuzTarget;

namespace {

// The fields a command goes into, and the fields that tell which switch or module a line is of.
struct TableFields {
    const char* name;
    const char* groep;
    const char* adres;
    const char* reg;                 // register number; nullptr when the table has none in use
    QStringList owner;               // fields equal on every line of one switch / module
};

// Maps each table to the names of its command fields. Outlogic and Rc5 have no register field, and
// Rc5 has no owner fields, so for Rc5 every existing line counts as belonging to the current one.
TableFields fieldsOf(MuzTable t)
{
    switch (t) {
    case MuzTable::Inputs:
        return {"uitgang", "Groep", "adres", "Register",
                {QStringLiteral("Naammodule"), QStringLiteral("Printnumme"), QStringLiteral("Printgroep"),
                 QStringLiteral("Schakelaar")}};
    case MuzTable::KnopTouch:
        return {"uitgang", "Groep", "adres", "Register",
                {QStringLiteral("Naammodule"), QStringLiteral("Printnumme"), QStringLiteral("Printgroep"),
                 QStringLiteral("schermnr"), QStringLiteral("Schakelaar")}};
    case MuzTable::Outlogic:
        return {"actuitgang", "actGroep", "actadres", nullptr,
                {QStringLiteral("Naammodule"), QStringLiteral("groep"), QStringLiteral("adres")}};
    case MuzTable::Rc5: return {"Uitgang", "Groep", "Adres", nullptr, {}};
    case MuzTable::Qor:
        return {"uitgang", "Groep", "adres", "Reg",
                {QStringLiteral("Naammodule"), QStringLiteral("Printgr"), QStringLiteral("Printad"),
                 QStringLiteral("Schak")}};
    }
    return {};
}

// Lines by record number around the current one, without moving the table.
class Lines {
public:
    // Owner fields the table lacks are dropped, so only the fields present are compared. An empty
    // table gives current 0, which makes belongs false for every line.
    Lines(TTable* t, const TableFields& f) : t_(t), f_(f)
    {
        for (const QString& o : f.owner) {
            bool found = false;
            TField fld = t->FindField(o, &found);
            if (found)
                owner_ << fld.index();
        }
        cur_ = t->IsEmpty() ? 0 : t->RecNo();
    }
    int current() const { return cur_; }
    // Walks |n| records forward or back by record number. As soon as a lookup gives 0, the walk
    // stops and 0 is returned, which belongs treats as no line.
    int step(int from, int n) const
    {
        int r = from;
        for (int i = 0; r && i < std::abs(n); ++i)
            r = n > 0 ? logic::nextRecNo(*t_, r) : logic::prevRecNo(*t_, r);
        return r;
    }
    // The line exists and lies in the switch / module of the current line.
    bool belongs(int recno) const
    {
        if (!recno || !cur_)
            return false;
        // Trimmed values are compared, so blanks around a value do not split one switch into two.
        for (int i : owner_)
            if (t_->valueAtRecNo(recno, i).trimmed() != t_->valueAtRecNo(cur_, i).trimmed())
                return false;
        return true;
    }
    // Register number of a line. It is 0 when the table has no register field, and 0 never matches
    // register 1.
    int reg(int recno) const
    {
        bool found = false;
        TField r = t_->FindField(QString::fromLatin1(f_.reg), &found);
        return found ? t_->valueAtRecNo(recno, r.index()).trimmed().toInt() : 0;
    }

private:
    TTable* t_;
    TableFields f_;
    QList<int> owner_;
    int cur_ = 0;
};

// Writes a field only when the table has it, so one routine serves tables whose columns differ. An
// int variant is written as an integer, anything else as text.
void setIf(TTable* t, const char* name, const QVariant& v)
{
    bool found = false;
    TField f = t->FindField(QString::fromLatin1(name), &found);
    if (!found)
        return;
    if (v.typeId() == QMetaType::Int)
        f.setAsInteger(v.toInt());
    else
        f.setAsString(v.toString());
}

// Leaves the record in edit state, and every caller posts it. For a knop_touch amplifier the
// program flags become progf0 = 1 and progf1..progf4 = 0, where present.
void writeCommand(TTable* t, const TableFields& f, const audio::MuzCommand& c, bool touchAmplifier)
{
    t->Edit();
    t->FieldByName(QString::fromLatin1(f.name)).setAsString(c.name);
    t->FieldByName(QString::fromLatin1(f.groep)).setAsInteger(c.groep);
    t->FieldByName(QString::fromLatin1(f.adres)).setAsInteger(c.adres);
    if (touchAmplifier) {
        setIf(t, "progf0", 1);
        for (const char* p : {"progf1", "progf2", "progf3", "progf4"})
            setIf(t, p, 0);
    }
}

// The clear routine of the table's owner window, on the current line, stored.
void clearLine(MuzTable table, TTable* t)
{
    Forms& f = forms();
    QObject* owner = nullptr;
    const char* method = nullptr;
    if (table == MuzTable::Inputs) {
        // Inputs has a clear routine that can be called directly, so owner stays null and the
        // fallback below is skipped. The post at the end stores whatever that routine left in
        // edit.
        f.Proinp->veeglijnClick();
    } else if (table == MuzTable::KnopTouch) {
        owner = f.touch_screen_knop, method = "veeglnunsafeClick";
    } else if (table == MuzTable::Qor) {
        owner = f.QOR, method = "veeglnClick";
    }
    // The clear routine is looked up by name at run time and invoked only when the owner window's
    // class declares it.
    if (owner && owner->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0) {
        QMetaObject::invokeMethod(owner, method);
    } else if (owner) {
        // The owner window has no clear routine of its own yet: the line's action is emptied.
        t->Edit();
        setIf(t, "uitgang", QString());
        setIf(t, "Groep", 0);
        setIf(t, "adres", 0);
        setIf(t, "Functie", QString());
        setIf(t, "Flank", QString());
        // Qor lines use On_Off; the other tables use the In_Out text and the three text indexes.
        if (table == MuzTable::Qor) {
            setIf(t, "On_Off", 0);
        } else {
            setIf(t, "In_Out", QString());
            setIf(t, "Aan_Af", 0);
            setIf(t, "fcttext", 0);
            setIf(t, "flktext", 0);
            setIf(t, "i_otext", 0);
        }
    }
    // Posts only if the clear left the record in edit or insert, so a routine that already stored
    // it is not posted twice.
    if (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert)
        t->Post();
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    screenfit::keepRoom(b);
    return b;
}

} // namespace

// All keys of every layout are created and placed once; FormActivate and the two display
// checkboxes only show and hide them.
Tmuz_keuze::Tmuz_keuze(QWidget* parent) : VtlForm(QStringLiteral("Display keuze"), parent)
{
    auto* g = new QGridLayout(this);
    kan1 = makeButton(this, QStringLiteral("kan1"), QStringLiteral("Kanaal 1"));
    kan2 = makeButton(this, QStringLiteral("kan2"), QStringLiteral("Kanaal 2"));
    kan3 = makeButton(this, QStringLiteral("kan3"), QStringLiteral("Kanaal 3"));
    kan4 = makeButton(this, QStringLiteral("kan4"), QStringLiteral("Kanaal 4"));
    uitschak = makeButton(this, QStringLiteral("uitschak"), QStringLiteral("Uitschakelen"));
    volop = makeButton(this, QStringLiteral("volop"), QStringLiteral("Volume op"));
    volaf = makeButton(this, QStringLiteral("volaf"), QStringLiteral("Volume af"));
    annuleer = makeButton(this, QStringLiteral("annuleer"), QStringLiteral("Annuleer"));
    int row = 0;
    for (QPushButton* b : {kan1, kan2, kan3, kan4, uitschak, volop, volaf, annuleer})
        g->addWidget(b, row++, 0);
    // The first keys read "Kanaal 1".."Uitschakelen" or "Regime 1".."Regime 5": their column is
    // as wide as the widest of both, so a change of captions moves nothing.
    int wide = 0;
    for (const char* caption : {"Kanaal 1", "Kanaal 2", "Kanaal 3", "Kanaal 4", "Uitschakelen", "Regime 1", "Regime 2",
                                "Regime 3", "Regime 4", "Regime 5"}) {
        kan1->setText(QString::fromLatin1(caption));
        wide = std::max(wide, kan1->sizeHint().width());
    }
    // The measuring loop left "Regime 5" on the key, so its first caption is put back.
    kan1->setText(QStringLiteral("Kanaal 1"));
    g->setColumnMinimumWidth(0, wide);
    inst = makeButton(this, QStringLiteral("inst"), QStringLiteral("Instelling?"));
    halfop = makeButton(this, QStringLiteral("halfop"), QString::fromUtf8("+0,5\u00B0C"));
    halfaf = makeButton(this, QStringLiteral("halfaf"), QString::fromUtf8("-0,5\u00B0C"));
    eenop = makeButton(this, QStringLiteral("eenop"), QString::fromUtf8("+1\u00B0C"));
    eenaf = makeButton(this, QStringLiteral("eenaf"), QString::fromUtf8("-1\u00B0C"));
    row = 0;
    for (QPushButton* b : {inst, halfop, halfaf, eenop, eenaf})
        g->addWidget(b, row++, 1);
    QPushButton** points[] = {&gr10, &gr11, &gr12, &gr13, &gr14, &gr15, &gr16,
                              &gr17, &gr18, &gr19, &gr20, &gr21, &gr22, &gr23};
    // The fourteen set-point keys 10..23 fill two columns of seven: i%7 is the row and 2+i/7 the
    // column. For example, 17 (i = 7) sits in row 0 of column 3.
    for (int i = 0; i < 14; ++i) {
        const int temp = 10 + i;
        auto* b = makeButton(this, QStringLiteral("gr%1").arg(temp), QString::number(temp));
        a11y::name(b, QString::fromUtf8("Streefwaarde %1\u00B0C").arg(temp));
        *points[i] = b;
        setPoints << b;
        g->addWidget(b, i % 7, 2 + i / 7);
        // Each set-point key passes its own temperature to grClick, run inside ui::guarded like
        // the other keys.
        connect(b, &QPushButton::clicked, this, [this, temp] { ui::guarded([this, temp] { grClick(temp); }); });
    }
    Muziekdisplay = new QCheckBox(QStringLiteral("Muziekdisplay"), this);
    Muziekdisplay->setObjectName(QStringLiteral("Muziekdisplay"));
    Thermostaatdisplay = new QCheckBox(QStringLiteral("Thermostaatdisplay"), this);
    Thermostaatdisplay->setObjectName(QStringLiteral("Thermostaatdisplay"));
    screenfit::keepRoom(Muziekdisplay);
    screenfit::keepRoom(Thermostaatdisplay);
    // The checkboxes go in row 8, below the eight keys that column 0 holds in rows 0..7.
    g->addWidget(Muziekdisplay, 8, 0, 1, 2);
    g->addWidget(Thermostaatdisplay, 8, 2, 1, 2);

    // Connects a key to a member handler and runs the handler through ui::guarded.
    auto on = [this](QPushButton* b, void (Tmuz_keuze::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(kan1, &Tmuz_keuze::kan1Click);
    on(kan2, &Tmuz_keuze::kan2Click);
    on(kan3, &Tmuz_keuze::kan3Click);
    on(kan4, &Tmuz_keuze::kan4Click);
    on(uitschak, &Tmuz_keuze::uitschakClick);
    on(volop, &Tmuz_keuze::volopClick);
    on(volaf, &Tmuz_keuze::volafClick);
    on(inst, &Tmuz_keuze::instClick);
    on(halfop, &Tmuz_keuze::halfopClick);
    on(halfaf, &Tmuz_keuze::halfafClick);
    on(eenop, &Tmuz_keuze::eenopClick);
    on(eenaf, &Tmuz_keuze::eenafClick);
    on(annuleer, &Tmuz_keuze::annuleerClick);
    connect(Muziekdisplay, &QCheckBox::clicked, this, [this] { MuziekdisplayClick(); });
    connect(Thermostaatdisplay, &QCheckBox::clicked, this, [this] { ThermostaatdisplayClick(); });
    ensurePolished();
    // The window is sized to its hint, but never beyond the room screenfit reports for it.
    resize(sizeHint().boundedTo(screenfit::room(this)));
}

void Tmuz_keuze::keyPressEvent(QKeyEvent* e)
{
    // Escape cancels through annuleerClick, so the touch window gets the same follow-up as the
    // Annuleer key.
    if (e->key() == Qt::Key_Escape) {
        ui::guarded([this] { annuleerClick(); });
        return;
    }
    VtlForm::keyPressEvent(e);
}

// Returns the table held by the owner window of the given table, or nullptr when that window does
// not exist; callers report nullptr as incomplete lines.
TTable* Tmuz_keuze::table(MuzTable t) const
{
    Forms& f = forms();
    switch (t) {
    case MuzTable::Inputs: return f.Proinp ? f.Proinp->Table1 : nullptr;
    case MuzTable::KnopTouch: return f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    case MuzTable::Outlogic: return f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    case MuzTable::Rc5: return f.Conf_ir ? f.Conf_ir->Table1 : nullptr;
    case MuzTable::Qor: return f.QOR ? f.QOR->qortable : nullptr;
    }
    return nullptr;
}

// Serves both the fixed codes and the checkbox choices. The thermostat extras hidden here are
// shown again by ThermostaatdisplayClick.
void Tmuz_keuze::smallLayout(bool music, bool volume)
{
    for (QPushButton* b : {kan1, kan2, kan3, kan4, uitschak})
        b->setVisible(true);
    const char* const musicNames[] = {"Kanaal 1", "Kanaal 2", "Kanaal 3", "Kanaal 4", "Uitschakelen"};
    QPushButton* mains[] = {kan1, kan2, kan3, kan4, uitschak};
    for (int i = 0; i < 5; ++i)
        mains[i]->setText(music ? QString::fromLatin1(musicNames[i]) : QStringLiteral("Regime %1").arg(i + 1));
    volop->setVisible(volume);
    volaf->setVisible(volume);
    for (QPushButton* b : {inst, halfop, halfaf, eenop, eenaf})
        b->setVisible(false);
    for (QPushButton* b : setPoints)
        b->setVisible(false);
    Muziekdisplay->setVisible(false);
    Thermostaatdisplay->setVisible(false);
}

void Tmuz_keuze::largeLayout()
{
    // The window keeps its one size (see keepRoom): the large layout only shows its keys.
}

void Tmuz_keuze::FormActivate()
{
    const auto c = audio::muzCode(muzcode);
    // An unknown code leaves the layout as it was.
    if (!c)
        return;
    switch (c->target) {
    // Code 6, the outlogic amplifier, hides the volume keys. This matches buttonActs, which
    // refuses buttons 5 and 6 for that code.
    case MuzTarget::Amplifier: smallLayout(true, muzcode != 6); break;
    case MuzTarget::MusicDisplay: smallLayout(true, true); break;
    case MuzTarget::Thermostat: smallLayout(false, false); break;
    // The choice code shows only the two checkboxes, unchecked. Picking one sets muzcode to 8 or 9
    // and lays out that code's keys.
    case MuzTarget::Choose:
        largeLayout();
        for (QPushButton* b : {kan1, kan2, kan3, kan4, volop, volaf, uitschak, inst, halfop, halfaf, eenop, eenaf})
            b->setVisible(false);
        for (QPushButton* b : setPoints)
            b->setVisible(false);
        Muziekdisplay->setVisible(true);
        Thermostaatdisplay->setVisible(true);
        Muziekdisplay->setChecked(false);
        Thermostaatdisplay->setChecked(false);
        break;
    }
}

// Choosing the music display turns the window into code 8, the knop_touch music display.
// smallLayout hides both checkboxes.
void Tmuz_keuze::MuziekdisplayClick()
{
    smallLayout(true, true);
    muzcode = 8;
    Muziekdisplay->setChecked(false);
    Thermostaatdisplay->setChecked(false);
}

// Code 9 shows regime captions plus the step and set-point keys. The checkboxes stay visible, and
// clicking Muziekdisplay still switches to code 8.
void Tmuz_keuze::ThermostaatdisplayClick()
{
    smallLayout(false, false);   // the regime captions
    largeLayout();
    for (QPushButton* b : {inst, halfop, halfaf, eenop, eenaf})
        b->setVisible(true);
    for (QPushButton* b : setPoints)
        b->setVisible(true);
    Muziekdisplay->setVisible(true);
    Thermostaatdisplay->setVisible(true);
    muzcode = 9;
    Muziekdisplay->setChecked(false);
    Thermostaatdisplay->setChecked(false);
}

void Tmuz_keuze::mainButton(int button)
{
    if (!audio::buttonActs(muzcode, button))
        return;
    // buttonActs has already confirmed that muzCode and muzCommand give values for this code and
    // button, so both dereferences hold.
    const audio::MuzCode c = *audio::muzCode(muzcode);
    const audio::MuzCommand cmd = *audio::muzCommand(c.target, button);
    TTable* t = table(c.table);
    // A missing, closed or empty table is reported as incomplete lines.
    if (!t || !t->Active() || t->IsEmpty()) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    const TableFields f = fieldsOf(c.table);
    const Lines lines(t, f);
    const int cur = lines.current();

    if (c.target == MuzTarget::Amplifier && c.table != MuzTable::Outlogic) {
        // A switch: back to its register 1, then registers 2.. of the same switch.
        const int regs = c.table == MuzTable::Qor ? 4 : 5;
        // Walks back at most regs records from the current line until it reaches register 1; Qor
        // switches have 4 registers, the others 5. For example, with the cursor on register 3 of
        // an inputs switch, two steps back reach register 1.
        int r1 = cur;
        for (int i = 0; i < regs && r1 && lines.reg(r1) != 1; ++i)
            r1 = lines.step(r1, -1);
        QList<int> regLines;
        // The switch counts as whole only if regs consecutive lines from register 1 belong to the
        // current switch and carry registers 1, 2, 3 in order. The first gap stops the loop and
        // refuses the write.
        bool whole = r1 && lines.reg(r1) == 1;
        for (int i = 0; whole && i < regs; ++i) {
            const int r = lines.step(r1, i);
            whole = lines.belongs(r) && lines.reg(r) == i + 1;
            regLines << r;
        }
        if (!whole) {
            ui::warning(incompleteMessage(), ui::Ok);
            return;
        }
        // Only knop_touch lines get their program flags reset in writeCommand.
        const bool touch = c.table == MuzTable::KnopTouch;
        // The switch's lines are written as one change: all of them, or none.
        const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
            change.protectRecords(t, regLines);
            // For channels and off (buttons 0..4), the command goes into register 1 and registers
            // 3 and up are cleared. Register 2 is left untouched and becomes the current line.
            if (button <= 4) {
                t->setRecNo(regLines[0]);
                writeCommand(t, f, cmd, touch);
                t->Post();
                for (int i = 2; i < regs; ++i) {
                    t->setRecNo(regLines[i]);
                    clearLine(c.table, t);
                }
                t->setRecNo(regLines[1]);
            } else {
                // Volume up or down goes into registers 1 and 3; the other registers keep their
                // contents, and the cursor ends on register 3.
                for (int i : {0, 2}) {
                    t->setRecNo(regLines[i]);
                    writeCommand(t, f, cmd, touch);
                    t->Post();
                }
            }
        });
        // A non-empty result is the failure text, and the window then stays open.
        if (!failed.isEmpty()) {
            ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
            return;
        }
        Close();
        return;
    }

    // Rc5 writes into the current line itself, with no neighbour check.
    if (c.table == MuzTable::Rc5) {
        writeCommand(t, f, cmd, false);
        t->Post();   // stored at once: an edit left pending would die with the table
        Close();
        return;
    }

    // Display commands and the logic amplifier: line k before the current one.
    const int k = lines.step(cur, -1);
    // Inputs and Qor leave the cursor on the current line. The other tables also need the
    // following line to belong to the same switch and move onto it. For example, with outlogic
    // code 4 on line r, the command goes to r-1 and the cursor to r+1.
    const bool stays = c.table == MuzTable::Inputs || c.table == MuzTable::Qor;
    const int after = stays ? 0 : lines.step(cur, 1);
    if (!lines.belongs(k) || (!stays && !lines.belongs(after))) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    t->setRecNo(k);
    writeCommand(t, f, cmd, false);
    t->Post();
    if (!stays)
        t->setRecNo(after);
    Close();
}

void Tmuz_keuze::stepButton(int button)
{
    // Only the knop_touch thermostat display (code 9) has step keys. Like the display commands,
    // they write the line before the current one and leave the cursor on the line after.
    if (muzcode != 9)
        return;
    TTable* t = table(MuzTable::KnopTouch);
    if (!t || !t->Active() || t->IsEmpty()) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    const TableFields f = fieldsOf(MuzTable::KnopTouch);
    const Lines lines(t, f);
    const int k = lines.step(lines.current(), -1);
    const int after = lines.step(lines.current(), 1);
    if (!lines.belongs(k) || !lines.belongs(after)) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    t->setRecNo(k);
    // button 0..4 selects the matching entry of thermostatStep's tables.
    writeCommand(t, f, audio::thermostatStep(button), false);
    t->Post();
    t->setRecNo(after);
    Close();
}

void Tmuz_keuze::grClick(int temperature)
{
    // Set points outside 10..23, or any code other than 9, do nothing.
    if (muzcode != 9 || temperature < 10 || temperature > 23)
        return;
    TTable* t = table(MuzTable::KnopTouch);
    if (!t || !t->Active() || t->IsEmpty()) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    const TableFields f = fieldsOf(MuzTable::KnopTouch);
    const Lines lines(t, f);
    const int cur = lines.current();
    const int k = lines.step(cur, -1);
    const int after = lines.step(cur, 1);
    if (!lines.belongs(k) || !lines.belongs(after)) {
        ui::warning(incompleteMessage(), ui::Ok);
        return;
    }
    // Writes one complete input action and posts it. Unlike writeCommand, it also fills direction,
    // edge, function and their text indexes, and sets progf0 while clearing progf1..progf3.
    auto line = [&](const QString& name, int adres, const QString& functie, int fcttext) {
        t->Edit();
        setIf(t, "uitgang", name);
        setIf(t, "Groep", 0);
        setIf(t, "adres", adres);
        setIf(t, "In_Out", QStringLiteral("Ingang"));
        setIf(t, "Aan_Af", 1);
        setIf(t, "Functie", functie);
        setIf(t, "Flank", QStringLiteral("Sluiten contact"));
        setIf(t, "i_otext", 1);
        setIf(t, "flktext", 1);
        setIf(t, "fcttext", fcttext);
        setIf(t, "progf0", 1);
        for (const char* p : {"progf1", "progf2", "progf3"})
            setIf(t, p, 0);
        t->Post();
    };
    // The line before gets the measured value at an address of twice the temperature; for example,
    // 21 gives "Temp = 21°C" at address 42. The current line then gets the set-point data command
    // at address 12.
    t->setRecNo(k);
    line(QString::fromUtf8("Temp = %1\u00B0C").arg(temperature), 2 * temperature, QStringLiteral("Meetwaarde"), 8);
    t->setRecNo(cur);
    line(QStringLiteral("Streefwaarde"), 12, QStringLiteral("Data"), 15);
    // The cursor ends on the line after, which was checked to belong to the same switch.
    t->setRecNo(after);
    Close();
}

void Tmuz_keuze::annuleerClick()
{
    // muzcode is read before Close. Codes 1, 8, 9 and 10 are the knop_touch codes, and for them
    // the touch window's paste routine is called when its class declares one.
    const int code = muzcode;
    Close();
    if (code == 1 || code == 8 || code == 9 || code == 10) {
        QObject* knop = forms().touch_screen_knop;
        if (knop && knop->metaObject()->indexOfMethod("Plakkenschakelaar1Click()") >= 0)
            QMetaObject::invokeMethod(knop, "Plakkenschakelaar1Click");
    }
}

} // namespace vtl
