// Loading and saving the thermostat displays and temperature sensors: every save finds the
// module's block by name, checks that the block is complete and every value fits before the
// first write, then writes the lines and programs them through the owners' routines.
#include "displays/display_mod.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "displays/asci.h"
#include "displays/charcodes.h"
#include "displays/store_util.h"
#include "displays/thermo_lines.h"
#include "inputs/proinp.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

namespace vtl {

using namespace displaystore;

namespace {

// Page captions indexed by the same p that is passed to thermo::Page(p). saveSensor uses them only
// to say which line failed. Pages 0 and 1 are written after the heating parameters, and pages 2
// and 3 after the cooling parameters.
const char* const kPageName[4] = {"Verwarmen aan", "Verwarmen uit", "Koelen aan", "Koelen uit"};

} // namespace

// ---- gi_1.201-204 (inputs.dbf) ------------------------------------------------------------------------

void Tdisplay_mod::ladendispinpClick()
{
    // The two-line run is searched from the record the cursor is on now, not from the first record
    // found by name. run[0] is the linked sensor line and run[1] is the deviation line.
    TTable* t = forms().Proinp->Table1;
    const int first = t->RecNo();
    const QList<int> run = namedRun(t, first, 2, zoekprint->currentText());
    // When no complete run is found, the form fields keep their previous contents and the cursor
    // is not restored here.
    if (run.isEmpty())
        return;
    zoeklink->setEditText(at(t, run[0], "uitgang"));
    linkgrp->setText(at(t, run[0], "Groep"));
    linkadr->setText(at(t, run[0], "adres"));
    // The deviation text shown is derived from both the Groep and the adres of the second line.
    afw->setEditText(thermo::deviationText(intAt(t, run[1], "Groep"), intAt(t, run[1], "adres")));
    t->setRecNo(first);
}

// Saves the display's two inputs.dbf lines, and possibly its outputs.dbf rows, as one transaction.
// It then programs them through the inputs form. Each failed check shows a message and writes
// nothing.
void Tdisplay_mod::proginpClick()
{
    Forms& f = forms();
    TTable* t = f.Proinp->Table1;
    const QString naam = zoekprint->currentText();
    // Every exit path below calls done, so the busy indicator is hidden whether the save succeeds
    // or is refused.
    auto done = [this] { bezig->hide(); };
    // Saving is allowed only for the display whose lines were loaded last. An empty dispLoaded_
    // means nothing was loaded, so it is refused as well.
    if (dispLoaded_.isEmpty() || dispLoaded_ != naam) {
        done();
        refuse(QStringLiteral("Selecteer eerst een display waarvan de lijnen gevonden werden.") + notSaved());
        return;
    }
    const int first = firstByName(t, naam);
    // firstByName yields 0 when the name is absent, and that gives an empty run. Five complete
    // lines are required even though only the first two are written.
    const QList<int> run = first ? namedRun(t, first, 5, naam) : QList<int>{};
    if (run.isEmpty()) {
        done();
        refuse(incompleteBlock(naam, QStringLiteral("inputs.dbf"), 5));
        return;
    }
    // wholeIn yields an empty optional when the text is not a whole number within the range, for
    // example "16" for a group.
    const auto g = wholeIn(linkgrp->text(), 0, 15);
    const auto a = wholeIn(linkadr->text(), 0, 255);
    const auto dev = thermo::inputsDeviation(afw->currentText());
    QString why;
    // The checks are chained, so only the first failing field is reported.
    if (!g)
        why = wholeMessage(QStringLiteral("Groep van de gelinkte sensor"), linkgrp->text(), 0, 15);
    else if (!a)
        why = wholeMessage(QStringLiteral("Adres van de gelinkte sensor"), linkadr->text(), 0, 255);
    else if (!dev)
        why = QStringLiteral("Afwijking display: \"%1\" is geen waarde van -3 tot 3 per 0,5.").arg(afw->currentText()) +
              notSaved();
    // The display's row records the sensor of the sensor half, when one is selected.
    const bool sensor = versionIn(s_versie->text(), 68, 73);
    const auto sa = wholeIn(s_adr->text(), 0, 255), sg = wholeIn(s_grp->text(), 0, 15);
    // why.isEmpty() keeps an earlier message. The sensor's address and group are checked only when
    // the sensor half's version is in range.
    if (why.isEmpty() && sensor && (!sa || !sg))
        why = wholeMessage(QStringLiteral("Adres of groep van de sensor"), s_adr->text() + QLatin1Char('/') + s_grp->text(), 0, 255);
    if (!why.isEmpty()) {
        done();
        refuse(why);
        return;
    }
    // The display's two lines and its row in outputs.dbf are one change, stored before the lines
    // are programmed: nothing is sent unless every table took it.
    TTable* o = f.conf_lamp->Table1;
    // Collects every undeleted outputs.dbf row whose adres and groep text exactly equal the
    // display's address and group. If two rows match, both receive the sensor values.
    QList<int> rows;
    if (sensor && o->Active()) {
        const QString da = d_adr->text(), dg = d_grp->text();
        for (int r = 1; r <= o->PhysicalCount(); ++r)
            if (!o->isDeletedRecNo(r) && at(o, r, "adres") == da && at(o, r, "groep") == dg)
                rows << r;
    }
    // outputs.dbf joins the transaction only when there are rows to change.
    QList<TTable*> written{t};
    if (!rows.isEmpty())
        written << o;
    // runAsOne returns a non-empty message when the change could not be stored. In that case
    // nothing is programmed.
    const QString failed = TableTransaction::runAsOne(written, [&](TableTransaction& change) {
        change.protectRecords(t, {run[0], run[1]});
        if (!rows.isEmpty())
            change.protectRecords(o, rows);
        // The first line takes the linked sensor's group, address and output name, plus fixed
        // codes for function, edge and input direction.
        t->setRecNo(run[0]);
        t->Edit();
        put(t, "Groep", *g);
        put(t, "adres", *a);
        put(t, "uitgang", zoeklink->currentText());
        put(t, "Functie", QStringLiteral("Techniek"));
        put(t, "fcttext", 12);
        put(t, "Flank", QStringLiteral("Sluiten contact"));
        put(t, "flktext", 1);
        put(t, "In_Out", QStringLiteral("Ingang"));
        put(t, "i_otext", 1);
        put(t, "Aan_Af", 1);
        t->setRecNo(run[1]);
        progress_->step();
        t->Edit();
        // The second line holds the deviation split by thermo::inputsDeviation into group, address
        // and output.
        put(t, "Groep", dev->groep);
        put(t, "adres", dev->adres);
        put(t, "uitgang", dev->uitgang);
        // The deviation only reaches the display from an active line.
        put(t, "Aan_Af", 1);
        progress_->step();
        t->Post();
        // rows is non-empty only when the sensor half is selected. The sensor address and group
        // were checked in that case, so *sa and *sg hold values here. They are stored as decimal
        // text.
        for (int r : rows) {
            o->setRecNo(r);
            o->Edit();
            put(o, "rubriek9", QString::number(*sa));
            put(o, "rubriek10", QString::number(*sg));
            o->Post();
        }
    });
    if (!failed.isEmpty()) {
        // Both tables are passed even when outputs.dbf took no part in the transaction.
        refuseFailed(failed, {t, o});
        done();
        return;
    }
    // Programming starts with the cursor on the deviation line.
    t->setRecNo(run[1]);
    f.Proinp->Prog_schakClick();
    done();
}

// ---- values shared by the display saves -----------------------------------------------------------------

std::optional<int> Tdisplay_mod::deviationHalf(QString* why) const
{
    // The text is converted to half-degree steps. The range −6..6 corresponds to −3..3 °C in steps
    // of 0.5. why must point to a string, and it receives the message on failure.
    const auto dev = thermo::halfDegrees(afw->currentText());
    if (dev && *dev >= -6 && *dev <= 6)
        return dev;
    *why = QStringLiteral("Afwijking display: \"%1\" is geen waarde van -3 tot 3 per 0,5.").arg(afw->currentText()) +
           notSaved();
    return std::nullopt;
}

std::optional<int> Tdisplay_mod::setpointHalf(int n, QString* why) const
{
    // Regime 2 accepts up to 100 degrees and the others up to 40. In halves this gives 0..200 for
    // regime 2 and 0..80 for the rest. n indexes rs directly, and the callers use 1..5.
    const int hi = n == 2 ? 100 : 40;
    const auto sp = thermo::halfDegrees(rs[size_t(n)]->text());
    if (sp && *sp >= 0 && *sp <= 2 * hi)
        return sp;
    *why = QStringLiteral("Streefwaarde regime %1: \"%2\" is geen waarde van 0 tot %3 per 0,5.")
               .arg(n)
               .arg(rs[size_t(n)]->text())
               .arg(hi) +
           notSaved();
    return std::nullopt;
}

void Tdisplay_mod::writeDeviationLine(TTable* t, int half) const
{
    // actadres holds the size of the deviation in half degrees. For example, −3 (that is, −1,5 °C)
    // stores 3.
    put(t, "actadres", half == 0 ? 0 : std::abs(half));
    // The sign is read from a leading '-' in the text, not from half. A zero deviation stores
    // group 0, a negative one 2 and a positive one 1.
    put(t, "actGroep", half == 0 ? 0 : afw->currentText().trimmed().startsWith(QLatin1Char('-')) ? 2 : 1);
    put(t, "actuitgang", QStringLiteral("Afwijking ") + afw->currentText() + QStringLiteral(" \u00B0C"));
}

// ---- gi_1.205 (outlogic.dbf) ----------------------------------------------------------------------------

void Tdisplay_mod::ladendispdomClick()
{
    // Fills the form from the 28-line outlogic.dbf run starting at the current record. Run index i
    // corresponds to actienr i+2 in the numbering progdomClick uses.
    TTable* t = forms().Domo_logica->Table1;
    const int first = t->RecNo();
    const QList<int> run = namedRun(t, first, 28, zoekprint->currentText());
    if (run.isEmpty())
        return;
    const chars::CharTable table(forms().asci->ascii);
    zoeklink->setEditText(at(t, run[0], "actuitgang"));
    // The linked group is stored with an offset of 176. For example, a stored 179 shows as 3, and
    // a stored 0 shows as −176.
    linkgrp->setText(QString::number(intAt(t, run[0], "actGroep") - 176));
    linkadr->setText(at(t, run[0], "actadres"));
    afw->setEditText(thermo::deviationText(intAt(t, run[1], "actGroep"), intAt(t, run[1], "actadres")));
    for (int n = 1; n <= 5; ++n) {
        // For n=1 the name lines are run[3..6] and the setpoint is run[7]. For n=5 they are
        // run[23..26] and run[27], the block's last line.
        const int b = 3 + 5 * (n - 1);   // index of the regime's first name line in run
        QList<int> codes;
        for (int j = 0; j < 4; ++j)
            codes << intAt(t, run[b + j], "actadres") << intAt(t, run[b + j], "actGroep");
        rt[size_t(n)]->setText(table.decode(codes));
        const int sp = run[b + 4];
        const int kind = intAt(t, sp, "actGroep");
        // A kind of 0 means heating and 1 means cooling. Any other value leaves both checkboxes as
        // they were.
        if (kind == 0) {
            rverw[size_t(n)]->setChecked(true);
            rkoel[size_t(n)]->setChecked(false);
        } else if (kind == 1) {
            rkoel[size_t(n)]->setChecked(true);
            rverw[size_t(n)]->setChecked(false);
        }
        rs[size_t(n)]->setText(thermo::degreesText(intAt(t, sp, "actadres")));
    }
    t->setRecNo(run[27]);
}

void Tdisplay_mod::progdomClick()
{
    Forms& f = forms();
    TTable* t = f.Domo_logica->Table1;
    const QString naam = zoekprint->currentText();
    auto done = [this] { bezig->hide(); };
    if (dispLoaded_.isEmpty() || dispLoaded_ != naam) {
        done();
        refuse(QStringLiteral("Selecteer eerst een display waarvan de lijnen gevonden werden.") + notSaved());
        return;
    }
    const int first = firstByName(t, naam);
    // Lines 2..99 are sent: all of them must be the display's own, in order.
    const auto block = first ? logic::blockRun(*t, first, 98) : std::vector<logic::Line>{};
    // All 98 lines must be found, and the first must be actienr 2 with the display's name.
    // Otherwise the block is refused as incomplete.
    if (block.size() < 98 || block.front().actienr != 2 || block.front().naammodule != naam) {
        done();
        refuse(incompleteBlock(naam, QStringLiteral("outlogic.dbf"), 98));
        return;
    }
    // Every value is checked before the first write.
    QString why;
    int lg = 0, la = 0;
    // A block as created stores actGroep 0. This loads as 0−176 = −176 and is saved back as
    // −176+176 = 0.
    if (linkgrp->text().trimmed() == QLatin1String("-176")) {
        // A block as created: no sensor linked.
        lg = -176;
        la = 0;
    } else {
        const auto g = wholeIn(linkgrp->text(), 0, 15);
        const auto a = wholeIn(linkadr->text(), 0, 255);
        if (!g)
            why = wholeMessage(QStringLiteral("Groep van de gelinkte sensor"), linkgrp->text(), 0, 15);
        else if (!a)
            why = wholeMessage(QStringLiteral("Adres van de gelinkte sensor"), linkadr->text(), 0, 255);
        else
            lg = *g, la = *a;
    }
    // The deviation is checked only after the sensor fields pass. dev therefore holds a value
    // whenever the writes below run.
    const auto dev = why.isEmpty() ? deviationHalf(&why) : std::nullopt;
    std::array<int, 6> setpoint{};
    // Index 0 stays unused. value_or(0) applies only after a failed check, and the save is then
    // refused.
    for (int n = 1; n <= 5 && why.isEmpty(); ++n)
        setpoint[size_t(n)] = setpointHalf(n, &why).value_or(0);
    std::array<QList<int>, 6> codes;
    if (why.isEmpty()) {
        const chars::CharTable table(f.asci->ascii);
        for (int n = 1; n <= 5 && why.isEmpty(); ++n) {
            QString err;
            // Each name must encode into eight codes, two for each of its four name lines. err
            // carries the reason when it cannot.
            if (!table.encode(rt[size_t(n)]->text(), 8, &codes[size_t(n)], &err))
                why = QStringLiteral("Naam regime %1: ").arg(n) + err + notSaved();
        }
    }
    if (!why.isEmpty()) {
        done();
        refuse(why);
        return;
    }

    // Maps an actienr to its record. For example, actienr 2 → block[0] and actienr 29 → block[27].
    auto line = [&](int actienr) { return block[size_t(actienr - 2)].recno; };
    // Lines 2..29 are one change, stored before the block is sent.
    QList<int> written;
    for (int n = 2; n <= 29; ++n)
        written << line(n);
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, written);
        t->setRecNo(line(2));
        progress_->step();
        t->Edit();
        put(t, "actGroep", lg + 176);
        put(t, "actadres", la);
        put(t, "actuitgang", zoeklink->currentText());
        t->setRecNo(line(3));
        progress_->step();
        t->Edit();
        writeDeviationLine(t, *dev);
        t->setRecNo(line(4));
        f.Domo_logica->veeglnunsafeClick();
        for (int n = 1; n <= 5; ++n) {
            const int b = 5 + 5 * (n - 1);
            const QString name = rt[size_t(n)]->text();
            for (int j = 0; j < 4; ++j) {
                t->setRecNo(line(b + j));
                progress_->step();
                t->Edit();
                put(t, "actadres", codes[size_t(n)][2 * j]);
                put(t, "actGroep", codes[size_t(n)][2 * j + 1]);
                // Each name line stores two codes together with the matching two characters of the
                // name.
                put(t, "actuitgang", name.mid(2 * j, 2));
            }
            t->setRecNo(line(b + 4));
            progress_->step();
            t->Edit();
            put(t, "actadres", setpoint[size_t(n)]);
            // 0 is written for heating and 1 for cooling, the same values ladendispdomClick reads
            // back.
            put(t, "actGroep", rverw[size_t(n)]->isChecked() ? 0 : 1);
            // Only regime 5's setpoint line gets a text. If neither box is checked, its stored
            // text is left unchanged.
            if (n == 5) {
                if (rverw[5]->isChecked())
                    put(t, "actuitgang", QStringLiteral("Verwarmen") + rs[5]->text());
                else if (rkoel[5]->isChecked())
                    put(t, "actuitgang", QStringLiteral("Koelen") + rs[5]->text());
            }
        }
        // One Post ends all the edits of the transaction.
        t->Post();
    });
    if (!failed.isEmpty()) {
        refuseFailed(failed, {t});
        done();
        return;
    }
    t->setRecNo(line(2));
    // The logic form is given the progress bar for the send. progress_ keeps ownership of it.
    f.Domo_logica->displayModBezig = progress_.get();
    f.Domo_logica->p_dispClick();
    done();
}

// ---- temperature sensors qa_1.177-180 --------------------------------------------------------------------

void Tdisplay_mod::ladensensinpClick() { loadSensor(Variant::A); }
void Tdisplay_mod::ladensensdomClick() { loadSensor(Variant::B); }
void Tdisplay_mod::progsensinpClick() { saveSensor(Variant::A); }
void Tdisplay_mod::progsensdomClick() { saveSensor(Variant::B); }

void Tdisplay_mod::loadSensor(Variant v)
{
    // The current address, group and name are recorded before any lookup.
    dispadres = s_adr->text();
    dispgroep = s_grp->text();
    dispnaam = zoekthermo->currentText();
    // sensLoaded_ is cleared first, so any load that fails leaves saveSensor refusing.
    sensLoaded_.clear();
    Forms& f = forms();
    TTable* t = v == Variant::A ? f.Proinp->Table1 : f.Domo_logica->Table1;
    const QString naam = zoekthermo->currentText();
    if (naam.isEmpty() || !t->Active())
        return;
    const int first = firstByName(t, naam);
    // When the name is not found, geendatabaseClick is run instead.
    if (!first) {
        // Nothing of another module is loaded.
        geendatabaseClick();
        return;
    }
    const int count = v == Variant::A ? 40 : 28;
    const QList<int> run = namedRun(t, first, count, naam);
    if (run.isEmpty()) {
        refuse(QStringLiteral("De lijnen van %1 zijn niet volledig (%2 lijnen nodig); de sensor werd niet geladen.")
                   .arg(naam)
                   .arg(count));
        return;
    }
    const bool a = v == Variant::A;
    // Block line k (variant A) or actienr n (variant B) -> record.
    auto rec = [&](int pos) { return a ? run[pos] : run[pos - 2]; };
    const char* fA = a ? "adres" : "actadres";
    const char* fG = a ? "Groep" : "actGroep";
    const char* fT = a ? "uitgang" : "actuitgang";
    // The sensor's own address and group come from the block's first line. The field names differ
    // between the two tables.
    s_adr->setText(at(t, run[0], a ? "Printnumme" : "adres"));
    s_grp->setText(at(t, run[0], a ? "Printgroep" : "groep"));
    const int heat = rec(a ? thermo::kVariantAHeating : thermo::kVariantBHeating);
    // A stored zero shows the default: 200 for repetition and 1 for delta.
    v_herh->setEditText(intAt(t, heat, fA) == 0 ? QStringLiteral("200") : at(t, heat, fA));
    v_delta->setText(intAt(t, heat, fG) == 0 ? QStringLiteral("1") : at(t, heat, fG));
    for (int p = 0; p < 4; ++p)
        for (int n = 1; n <= 6; ++n) {
            const auto page = thermo::Page(p);
            // Four pages of six lines each are read, 24 lines in all.
            const int r = rec(a ? thermo::variantALine(page, n) : thermo::variantBCell(page, n));
            lgrp[size_t(p)][size_t(n)]->setText(at(t, r, fG));
            ladr[size_t(p)][size_t(n)]->setText(at(t, r, fA));
            ltxt[size_t(p)][size_t(n)]->setText(at(t, r, fT));
            lfct[size_t(p)][size_t(n)]->setEditText(at(t, r, "Functie"));
            QCheckBox* act = lact[size_t(p)][size_t(n)];
            if (a) {
                act->setChecked(intAt(t, r, "Aan_Af") == 1);
            } else {
                // In variant B, an inactive line is stored as group 255 with address 255, as
                // saveSensor writes it.
                const bool inactive = intAt(t, r, fG) == 255 && intAt(t, r, fA) == 255;
                // The checkbox's own signal is blocked, and lineActClick is called once directly
                // for the line.
                const QSignalBlocker block(act);
                act->setChecked(!inactive);
                lineActClick(p, n);
            }
        }
    const int cool = rec(a ? thermo::kVariantACooling : thermo::kVariantBCooling);
    k_herh->setEditText(intAt(t, cool, fA) == 0 ? QStringLiteral("200") : at(t, cool, fA));
    // In variant A, a zero cooling delta shows as 10. In variant B it shows as 1.
    k_delta->setText(intAt(t, cool, fG) == 0 ? (a ? QStringLiteral("10") : QStringLiteral("1")) : at(t, cool, fG));
    // In variant B, rec(29) is run[27], the last line of the run.
    t->setRecNo(a ? run.back() : rec(29));
    // sensLoaded_ is set only after a complete load.
    sensLoaded_ = naam;
}

// Checks the sensor grid, stores the whole block as one transaction, and then programs it through
// the owner form of the chosen variant.
void Tdisplay_mod::saveSensor(Variant v)
{
    Forms& f = forms();
    const bool a = v == Variant::A;
    TTable* t = a ? f.Proinp->Table1 : f.Domo_logica->Table1;
    const QString naam = zoekthermo->currentText();
    auto done = [this] { bezig->hide(); };
    if (sensLoaded_.isEmpty() || sensLoaded_ != naam) {
        done();
        refuse(QStringLiteral("Selecteer eerst een sensor waarvan de lijnen gevonden werden.") + notSaved());
        return;
    }
    const int count = a ? 40 : 28;
    const int first = firstByName(t, naam);
    const QList<int> run = first ? namedRun(t, first, count, naam) : QList<int>{};
    bool ordered = !run.isEmpty();
    // Variant B also requires the run to be numbered actienr 2..29 in order, with no gap.
    for (int i = 0; ordered && !a && i < run.size(); ++i)
        ordered = intAt(t, run[i], "actienr") == i + 2;
    if (!ordered) {
        done();
        refuse(incompleteBlock(naam, a ? QStringLiteral("inputs.dbf") : QStringLiteral("outlogic.dbf"), count));
        return;
    }
    // Every value is checked before the first write.
    QString why;
    // Once one parameter has failed, the rest are skipped. "0" stands for the default, so "0" for
    // repetition stores 200. Any other text must be a whole number from 1 to hi.
    auto param = [&](const QString& text, const QString& field, int zeroAs, int hi) -> int {
        if (!why.isEmpty())
            return 0;
        if (text.trimmed() == QLatin1String("0"))
            return zeroAs;
        const auto x = wholeIn(text, 1, hi);
        if (!x)
            why = wholeMessage(field, text, 1, hi);
        return x.value_or(0);
    };
    const int vh = param(v_herh->currentText(), QStringLiteral("Herhalingsfrequentie verwarmen"), 200, 255);
    const int vd = param(v_delta->text(), QStringLiteral("Delta temperatuur verwarmen"), 1, a ? 99 : 255);
    const int kh = param(k_herh->currentText(), QStringLiteral("Herhalingsfrequentie koelen"), 200, 255);
    const int kd = param(k_delta->text(), QStringLiteral("Delta temperatuur koelen"), 1, a ? 99 : 255);
    // Index 0 of each page stays unused, because lines are numbered 1..6.
    struct Target { bool active; int g, adr; QString name, fct; std::optional<int> fcttext; };
    std::array<std::array<Target, 7>, 4> lines{};
    for (int p = 0; p < 4 && why.isEmpty(); ++p)
        for (int n = 1; n <= 6 && why.isEmpty(); ++n) {
            Target& x = lines[size_t(p)][size_t(n)];
            x.active = lact[size_t(p)][size_t(n)]->isChecked();
            // Inactive lines are not validated, since their stored values are replaced by the
            // inactive form.
            if (!x.active)
                continue;
            const QString where = QStringLiteral("%1, lijn %2").arg(QString::fromLatin1(kPageName[p])).arg(n);
            const auto g = wholeIn(lgrp[size_t(p)][size_t(n)]->text(), 0, 15);
            const auto ad = wholeIn(ladr[size_t(p)][size_t(n)]->text(), 0, 255);
            if (!g) {
                why = wholeMessage(QStringLiteral("Groep ") + where, lgrp[size_t(p)][size_t(n)]->text(), 0, 15);
                // break leaves only the inner loop. The outer loop stops because why is now set.
                break;
            }
            if (!ad) {
                why = wholeMessage(QStringLiteral("Adres ") + where, ladr[size_t(p)][size_t(n)]->text(), 0, 255);
                break;
            }
            x.g = *g;
            x.adr = *ad;
            x.name = ltxt[size_t(p)][size_t(n)]->text();
            x.fct = lfct[size_t(p)][size_t(n)]->currentText();
            x.fcttext = thermo::sensorFcttext(x.fct);
            // A line that names a target needs its function; only a line as created keeps the stored one.
            if (!x.fcttext && (!x.name.trimmed().isEmpty() || x.g != 0 || x.adr != 0)) {
                why = QStringLiteral("%1: kies de functie \"Set\", \"Reset\" of \"Toggle\".").arg(where) + notSaved();
                break;
            }
        }
    if (!why.isEmpty()) {
        done();
        refuse(why);
        return;
    }

    const char* fA = a ? "adres" : "actadres";
    const char* fG = a ? "Groep" : "actGroep";
    const char* fT = a ? "uitgang" : "actuitgang";
    auto rec = [&](int pos) { return a ? run[pos] : run[pos - 2]; };
    // Writes a parameter line and leaves the record in edit. The single Post comes at the end of
    // the transaction.
    auto writeParams = [&](int pos, int herh, int delta) {
        t->setRecNo(rec(pos));
        progress_->step();
        t->Edit();
        put(t, fA, herh);
        put(t, fG, delta);
        put(t, "Aan_Af", 1);
    };
    auto writeLine = [&](int p, int n) {
        const auto page = thermo::Page(p);
        const Target& x = lines[size_t(p)][size_t(n)];
        t->setRecNo(rec(a ? thermo::variantALine(page, n) : thermo::variantBCell(page, n)));
        progress_->step();
        if (x.active) {
            t->Edit();
            put(t, fG, x.g);
            put(t, fA, x.adr);
            put(t, fT, x.name);
            put(t, "Functie", x.fct);
            if (x.fcttext)
                put(t, "fcttext", *x.fcttext);
            put(t, "Aan_Af", 1);
            put(t, "i_otext", a ? thermo::variantAIo(page, n, true) : thermo::variantBIo(page, n, true));
            return;
        }
        // Variant A marks an inactive line with Aan_Af 0 after veeglijnClick. Variant B writes
        // 255/255, which loadSensor reads back as inactive.
        if (a) {
            f.Proinp->veeglijnClick();
            t->Edit();
            put(t, "Aan_Af", 0);
            put(t, "i_otext", thermo::variantAIo(page, n, false));
        } else {
            f.Domo_logica->veeglnunsafeClick();
            t->Edit();
            put(t, "actGroep", 255);
            put(t, "actadres", 255);
            put(t, "fcttext", 0);
            put(t, "Aan_Af", 1);
            put(t, "i_otext", 1);
        }
    };
    // The sensor's block is one change, stored before it is programmed.
    QList<int> written;
    // Two parameter lines plus 24 grid lines are protected, 26 records in all.
    written << rec(a ? thermo::kVariantAHeating : thermo::kVariantBHeating)
            << rec(a ? thermo::kVariantACooling : thermo::kVariantBCooling);
    for (int p = 0; p < 4; ++p)
        for (int n = 1; n <= 6; ++n)
            written << rec(a ? thermo::variantALine(thermo::Page(p), n) : thermo::variantBCell(thermo::Page(p), n));
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, written);
        // The write order is heating parameters, pages 0 and 1, cooling parameters, then pages 2
        // and 3.
        writeParams(a ? thermo::kVariantAHeating : thermo::kVariantBHeating, vh, vd);
        for (int p = 0; p < 2; ++p)
            for (int n = 1; n <= 6; ++n)
                writeLine(p, n);
        writeParams(a ? thermo::kVariantACooling : thermo::kVariantBCooling, kh, kd);
        for (int p = 2; p < 4; ++p)
            for (int n = 1; n <= 6; ++n)
                writeLine(p, n);
        t->Post();
    });
    if (!failed.isEmpty()) {
        refuseFailed(failed, {t});
        done();
        return;
    }
    progress_->step();
    // Programming starts with the cursor on the block's first line.
    t->setRecNo(run[0]);
    if (a) {
        f.Proinp->Prog_moduleClick();
        done();
    } else {
        // Variant B hands the progress bar to the logic form before p_sensClick. progress_ keeps
        // ownership of it.
        f.Domo_logica->displayModBezig = progress_.get();
        f.Domo_logica->p_sensClick();
        done();
    }
}

} // namespace vtl
