// The display format of gi_1.206-208 (five regimes of twelve lines each), the editing tools of
// the regime pages, the re-address requests and the two-line sensors qa_1.175-176.
#include "displays/display_mod.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "core/shared.h"
#include "displays/asci.h"
#include "displays/charcodes.h"
#include "dbf/transaction.h"
#include "displays/store_util.h"
#include "displays/thermo_lines.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "modules/reprog_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace vtl {

using namespace displaystore;

namespace {

// First line of regime k (1..5) in the display format.
int regimeBase(int k) { return 5 + 12 * (k - 1); }

// The code of a one-character format edit: empty, a blank or a character without a row is the
// display's blank; more than one character is refused.
bool formatCode(const chars::CharTable& table, const QString& text, const QString& field, int* code, QString* why)
{
    // A format cell holds one character, so any longer text is refused here with the field name in
    // the message, before a table lookup is tried.
    if (text.size() > 1) {
        *why = QStringLiteral("%1: \"%2\" is meer dan een teken.").arg(field, text) + notSaved();
        return false;
    }
    *code = chars::kBlank;
    if (text.trimmed().isEmpty())
        return true;
    // A lookup error refuses the edit; a lookup without error but also without a code falls back
    // to the blank.
    const chars::CodeLookup c = table.code(text);
    if (!c.error.isEmpty()) {
        *why = field + QStringLiteral(": ") + c.error + notSaved();
        return false;
    }
    *code = c.code.value_or(chars::kBlank);
    return true;
}

// Turns one stored code back into one character for a format field. An unknown code or an empty
// entry shows a space, and only the first character of a longer entry is kept.
QString decodeOne(const chars::CharTable& table, int code, bool blankFor185 = true)
{
    const auto ch = table.character(code);
    if (!ch || ch->isEmpty())
        return QStringLiteral(" ");
    if (blankFor185 && *ch == QStringLiteral("\u00B9"))
        return QStringLiteral(" ");
    return ch->left(1);
}

} // namespace

// ---- gi_1.206-208 ---------------------------------------------------------------------------------------

void Tdisplay_mod::ladendispdom2Click()
{
    TTable* t = forms().Domo_logica->Table1;
    // The run starts at the current record of the logic table, not at a name search, so the caller
    // must have moved to the display's first line.
    const int first = t->RecNo();
    const QList<int> run = namedRun(t, first, 63, zoekprint->currentText());
    if (run.isEmpty())
        return;
    // Lines are numbered by actienr from 2, so line(n) is run[n - 2]; line(64) is the last of the
    // 63 lines.
    auto line = [&](int actienr) { return run[actienr - 2]; };
    const chars::CharTable table(forms().asci->ascii);
    zoeklink->setEditText(at(t, line(2), "actuitgang"));
    // Stored groups carry an offset of 176, which progdom2Click adds back: a stored 179 shows as
    // group 3.
    linkgrp->setText(QString::number(intAt(t, line(2), "actGroep") - 176));
    linkadr->setText(at(t, line(2), "actadres"));
    afw->setEditText(thermo::deviationText(intAt(t, line(3), "actGroep"), intAt(t, line(3), "actadres")));
    for (int k = 1; k <= 5; ++k) {
        // Each regime takes twelve lines from regimeBase(k), for example 5..16 for regime 1 and
        // 53..64 for regime 5; the loader reads the first ten of them.
        const int b = regimeBase(k);
        QList<int> codes;
        // The name is spread over four lines with two codes each, address first and then group,
        // which gives eight characters for table.decode.
        for (int j = 0; j < 4; ++j)
            codes << intAt(t, line(b + j), "actadres") << intAt(t, line(b + j), "actGroep");
        rt[size_t(k)]->setText(table.decode(codes));
        const int mode = intAt(t, line(b + 4), "actGroep");
        // Mode 0..3 carries two flags: odd means cooling, even heating; 2 and 3 mean the 2d box, 0
        // and 1 the 4d box. A value outside 0..3 leaves the check boxes as they were.
        if (mode >= 0 && mode <= 3) {
            (mode % 2 ? rkoel : rverw)[size_t(k)]->setChecked(true);
            (mode >= 2 ? r2d : r4d)[size_t(k)]->setChecked(true);
            showInfo2(k);
        }
        rs[size_t(k)]->setText(thermo::degreesText(intAt(t, line(b + 4), "actadres")));
        rl[size_t(k)]->setEditText(at(t, line(b + 5), "actuitgang"));
        rg[size_t(k)]->setText(QString::number(intAt(t, line(b + 5), "actGroep") - 176));
        ra[size_t(k)]->setText(at(t, line(b + 5), "actadres"));
        rdec[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 6), "actadres"), false));
        rinfo2[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 6), "actGroep")));
        rinfo[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 7), "actadres")) +
                                  decodeOne(table, intAt(t, line(b + 7), "actGroep")));
        raan[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 8), "actadres")));
        ruit[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 8), "actGroep")));
        rsetp[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 9), "actadres")));
        rsch[size_t(k)]->setText(decodeOne(table, intAt(t, line(b + 9), "actGroep")));
    }
    // Ends on the display's last line.
    t->setRecNo(line(64));
}

void Tdisplay_mod::progdom2Click()
{
    Forms& f = forms();
    TTable* t = f.Domo_logica->Table1;
    const QString naam = zoekprint->currentText();
    auto done = [this] { bezig->hide(); };
    // Saving needs a display whose lines were found by the last selection, and that display must
    // still be the selected one.
    if (dispLoaded_.isEmpty() || dispLoaded_ != naam) {
        done();
        refuse(QStringLiteral("Selecteer eerst een display waarvan de lijnen gevonden werden.") + notSaved());
        return;
    }
    const int first = firstByName(t, naam);
    const auto block = first ? logic::blockRun(*t, first, 98) : std::vector<logic::Line>{};
    // The block must be complete (98 lines), start at actienr 2 and belong to this display;
    // otherwise nothing is written.
    if (block.size() < 98 || block.front().actienr != 2 || block.front().naammodule != naam) {
        done();
        refuse(incompleteBlock(naam, QStringLiteral("outlogic.dbf"), 98));
        return;
    }
    // Every value and character is checked before the first write.
    QString why;
    // A failed deviation fills why, so the regime loop below does not run and the save is refused.
    const auto dev = deviationHalf(&why);
    struct Regime {
        QList<int> name;
        int setpoint = 0, g = 0, a = 0, dec = 0, info2 = 0, info1 = 0, info1b = 0, aan = 0, uit = 0, setp = 0, sch = 0;
        std::optional<int> mode;
    };
    std::array<Regime, 6> r{};
    const chars::CharTable table(f.asci->ascii);
    for (int k = 1; k <= 5 && why.isEmpty(); ++k) {
        Regime& x = r[size_t(k)];
        const QString nr = QString::number(k);
        // The set point is read before the group and address, but it is checked first, so its
        // message wins when several fields are wrong.
        const auto sp = setpointHalf(k, &why);
        const auto g = wholeIn(rg[size_t(k)]->text(), 0, 15);
        const auto a = wholeIn(ra[size_t(k)]->text(), 0, 255);
        if (!sp)
            break;
        if (!g) {
            why = wholeMessage(QStringLiteral("Groep sensor regime ") + nr, rg[size_t(k)]->text(), 0, 15);
            break;
        }
        if (!a) {
            why = wholeMessage(QStringLiteral("Adres sensor regime ") + nr, ra[size_t(k)]->text(), 0, 255);
            break;
        }
        x.setpoint = *sp;
        x.g = *g;
        x.a = *a;
        // Regime 1 codes a blank of its name as the display's blank; the others through the table.
        QString name = rt[size_t(k)]->text();
        if (k == 1)
            name.replace(QLatin1Char(' '), QStringLiteral("\u00B9"));
        QString err;
        // encode fills x.name with eight codes (two per name line) or fails with err; the loop
        // stops at the first refused regime.
        if (!table.encode(name, 8, &x.name, &err)) {
            why = QStringLiteral("Naam regime %1: ").arg(k) + err + notSaved();
            break;
        }
        const QString info = rinfo[size_t(k)]->text();
        if (info.size() > 2) {
            why = QStringLiteral("Info regime %1: \"%2\" is meer dan twee tekens.").arg(nr, info) + notSaved();
            break;
        }
        // The checks run in field order and stop at the first refusal; the two-character Info is
        // split into two codes, one per character.
        const bool ok = formatCode(table, rdec[size_t(k)]->text(), QStringLiteral("Dec regime ") + nr, &x.dec, &why) &&
                        formatCode(table, rinfo2[size_t(k)]->text(), QStringLiteral("Info(2) regime ") + nr, &x.info2, &why) &&
                        formatCode(table, info.left(1), QStringLiteral("Info regime ") + nr, &x.info1, &why) &&
                        formatCode(table, info.mid(1, 1), QStringLiteral("Info regime ") + nr, &x.info1b, &why) &&
                        formatCode(table, raan[size_t(k)]->text(), QStringLiteral("Aan regime ") + nr, &x.aan, &why) &&
                        formatCode(table, ruit[size_t(k)]->text(), QStringLiteral("Uit regime ") + nr, &x.uit, &why) &&
                        formatCode(table, rsetp[size_t(k)]->text(), QStringLiteral("Setp regime ") + nr, &x.setp, &why) &&
                        formatCode(table, rsch[size_t(k)]->text(), QStringLiteral("Sch regime ") + nr, &x.sch, &why);
        if (!ok)
            break;
        const bool heat = rverw[size_t(k)]->isChecked() && !rkoel[size_t(k)]->isChecked();
        const bool cool = rkoel[size_t(k)]->isChecked() && !rverw[size_t(k)]->isChecked();
        const bool four = r4d[size_t(k)]->isChecked() && !r2d[size_t(k)]->isChecked();
        const bool two = r2d[size_t(k)]->isChecked() && !r4d[size_t(k)]->isChecked();
        // A mode is only set when exactly one of heating/cooling and exactly one of 2d/4d is
        // ticked, for example cooling with 2d gives 1 + 2 = 3. Otherwise x.mode stays empty and
        // the stored mode is left unchanged.
        if ((heat || cool) && (four || two))
            x.mode = (cool ? 1 : 0) + (two ? 2 : 0);
    }
    if (!why.isEmpty()) {
        done();
        refuse(why);
        return;
    }

    // The block is indexed like the loader's run: block[n - 2] holds actienr n.
    auto line = [&](int actienr) { return block[size_t(actienr - 2)].recno; };
    auto edit = [&](int actienr) {
        t->setRecNo(line(actienr));
        progress_->step();
        t->Edit();
    };
    // Lines 3..65 are one change, stored before the block is sent.
    QList<int> written;
    for (int n = 3; n <= 65; ++n)
        written << line(n);
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, written);
        edit(3);
        // dev is known to be set here, because any refusal has already returned.
        writeDeviationLine(t, *dev);
        t->setRecNo(line(4));
        f.Domo_logica->veeglnunsafeClick();
        for (int k = 1; k <= 5; ++k) {
            const Regime& x = r[size_t(k)];
            const int b = regimeBase(k);
            const QString name = rt[size_t(k)]->text();
            for (int j = 0; j < 4; ++j) {
                edit(b + j);
                put(t, "actadres", x.name[2 * j]);
                put(t, "actGroep", x.name[2 * j + 1]);
                // The display text itself is stored two characters per line alongside its codes; a
                // name shorter than eight characters gives shorter or empty pieces.
                put(t, "actuitgang", name.mid(2 * j, 2));
            }
            edit(b + 4);
            put(t, "actadres", x.setpoint);
            if (x.mode)
                put(t, "actGroep", *x.mode);
            edit(b + 5);
            // Adds the group offset back, matching the 176 that the loader subtracts.
            put(t, "actGroep", 176 + x.g);
            put(t, "actadres", x.a);
            put(t, "actuitgang", rl[size_t(k)]->currentText());
            // Lines b+6..b+9 each hold a pair of one-character codes, in the same order the loader
            // decodes them.
            const int pairs[4][2] = {{x.dec, x.info2}, {x.info1, x.info1b}, {x.aan, x.uit}, {x.setp, x.sch}};
            for (int j = 0; j < 4; ++j) {
                edit(b + 6 + j);
                put(t, "actadres", pairs[j][0]);
                put(t, "actGroep", pairs[j][1]);
                put(t, "actuitgang", QStringLiteral(" "));
            }
            for (int j = 1; j <= 2; ++j) {
                t->setRecNo(line(b + 9 + j));
                progress_->step();
                f.Domo_logica->veeglnunsafeClick();
                // The two spare lines of each regime get a fixed label, for example "Res 2.1 " and
                // "Res 2.2 " for regime 2.
                put(t, "actuitgang", QStringLiteral("Res %1.%2 ").arg(k).arg(j));
            }
        }
        t->setRecNo(line(65));
        t->Post();
    });
    // When the change fails, nothing is sent and the tables are handed to refuseFailed.
    if (!failed.isEmpty()) {
        refuseFailed(failed, {t});
        done();
        return;
    }
    // The progress object is handed over before p_dispClick sends the stored block.
    f.Domo_logica->displayModBezig = progress_.get();
    f.Domo_logica->p_dispClick();
    done();
}

// ---- format tools -------------------------------------------------------------------------------------

int Tdisplay_mod::currentRegime() const
{
    const int page = dispparam->currentIndex();
    // The pages are Sturing (0), Link (1) and R1..R5 (2..6), so page 3 gives regime 2.
    return page >= 2 && page <= 6 ? page - 1 : 0;
}

void Tdisplay_mod::KopieClick()
{
    const int n = currentRegime();
    if (!n)
        return;
    // Copies the format, link and 2d/4d state of the regime on display; the name, set point and
    // heating/cooling are left out.
    kopiedec = rdec[size_t(n)]->text();
    kopiesetp = rsetp[size_t(n)]->text();
    kopieaan = raan[size_t(n)]->text();
    kopieuit = ruit[size_t(n)]->text();
    kopiesch = rsch[size_t(n)]->text();
    kopieinfo = rinfo[size_t(n)]->text();
    kopieinfo2 = rinfo2[size_t(n)]->text();
    kopiegroep = rg[size_t(n)]->text();
    kopieadres = ra[size_t(n)]->text();
    kopielink = rl[size_t(n)]->currentText();
    kopie4d = r4d[size_t(n)]->isChecked() ? 1 : 0;
    kopie2d = r2d[size_t(n)]->isChecked() ? 1 : 0;
}

void Tdisplay_mod::plakClick()
{
    const int n = currentRegime();
    if (!n)
        return;
    rdec[size_t(n)]->setText(kopiedec);
    rsetp[size_t(n)]->setText(kopiesetp);
    raan[size_t(n)]->setText(kopieaan);
    ruit[size_t(n)]->setText(kopieuit);
    rsch[size_t(n)]->setText(kopiesch);
    rinfo[size_t(n)]->setText(kopieinfo);
    rinfo2[size_t(n)]->setText(kopieinfo2);
    rl[size_t(n)]->setEditText(kopielink);
    rg[size_t(n)]->setText(kopiegroep);
    ra[size_t(n)]->setText(kopieadres);
    // A box is only ticked when it was ticked at copy time; nothing is unticked here.
    if (kopie4d == 1)
        r4d[size_t(n)]->setChecked(true);
    if (kopie2d == 1)
        r2d[size_t(n)]->setChecked(true);
}

void Tdisplay_mod::basisClick()
{
    const int n = currentRegime();
    if (!n)
        return;
    // Sets the regime on display to the base format characters, clears Info(2) and selects 4d.
    rdec[size_t(n)]->setText(QStringLiteral("."));
    rsetp[size_t(n)]->setText(QStringLiteral("I"));
    raan[size_t(n)]->setText(QStringLiteral("A"));
    ruit[size_t(n)]->setText(QStringLiteral("U"));
    rsch[size_t(n)]->setText(QStringLiteral(":"));
    rinfo[size_t(n)]->setText(QStringLiteral("\u00B0C"));
    rinfo2[size_t(n)]->clear();
    r4d[size_t(n)]->setChecked(true);
}

void Tdisplay_mod::r2dClick(int n)
{
    // Keeps the 2d and 4d boxes opposite to each other; r4dClick does the same the other way
    // round.
    r4d[size_t(n)]->setChecked(!r2d[size_t(n)]->isChecked());
    showInfo2(n);
}

void Tdisplay_mod::r4dClick(int n)
{
    r2d[size_t(n)]->setChecked(!r4d[size_t(n)]->isChecked());
    showInfo2(n);
}

void Tdisplay_mod::rlChange(int n)
{
    TTable* o = forms().conf_lamp->Table1;
    // With the lamp table closed, the group and address are left as typed.
    if (!o->Active())
        return;
    const QString naam = rl[size_t(n)]->currentText();
    const int f = fieldIndex(o, "Naammodule");
    const int count = o->PhysicalCount();
    // Every non-deleted record is scanned without stopping, so when a name occurs more than once
    // the last match sets the address and group.
    for (int r = 1; r <= count; ++r)
        if (!o->isDeletedRecNo(r) && o->valueAtRecNo(r, f).trimmed() == naam) {
            ra[size_t(n)]->setText(at(o, r, "Adres"));
            rg[size_t(n)]->setText(at(o, r, "Groep"));
        }
}

// ---- re-address requests ----------------------------------------------------------------------------

void Tdisplay_mod::WijzigdispClick()
{
    // Only a display with a version in 78..88 can be re-addressed; the old address, group, name
    // and version go to the re-address form, tagged "t_disp".
    if (!versionIn(d_versie->text(), 78, 88)) {
        ui::warning(QStringLiteral("Selecteer eerst een display."), ui::Ok);
        return;
    }
    Treprog_output* r = forms().reprog_output;
    r->oudadres = d_adr->text();
    r->oudgroep = d_grp->text();
    r->oudenaam = zoekprint->currentText();
    r->oudeversie = d_versie->text();
    r->terugsoort = QStringLiteral("t_disp");
    r->ShowModal();
}

void Tdisplay_mod::WijzigsensClick()
{
    // Same as for the display, for sensor versions 68..73 and tagged "t_sens".
    if (!versionIn(s_versie->text(), 68, 73)) {
        ui::warning(QStringLiteral("Selecteer eerst een sensor."), ui::Ok);
        return;
    }
    Treprog_output* r = forms().reprog_output;
    r->oudadres = s_adr->text();
    r->oudgroep = s_grp->text();
    r->oudenaam = zoekthermo->currentText();
    r->oudeversie = s_versie->text();
    r->terugsoort = QStringLiteral("t_sens");
    r->ShowModal();
}

// ---- two-line sensors qa_1.175-176 --------------------------------------------------------------------

void Tdisplay_mod::ladensensinp1Click()
{
    // These values are taken even when the load fails below.
    dispadres = s_adr->text();
    dispgroep = s_grp->text();
    dispnaam = zoekthermo->currentText();
    // Cleared first, so a failed load also blocks progsensinp1Click until a later load succeeds.
    sensLoaded_.clear();
    TTable* t = forms().Proinp->Table1;
    const QString naam = zoekthermo->currentText();
    if (naam.isEmpty() || !t->Active())
        return;
    const int first = firstByName(t, naam);
    if (!first) {
        // A name without any inputs line goes to the "Geen database" handler instead of a refusal.
        geendatabaseClick();
        return;
    }
    const QList<int> run = namedRun(t, first, 2, naam);
    if (run.isEmpty()) {
        refuse(QStringLiteral("De lijnen van %1 zijn niet volledig (2 lijnen nodig); de sensor werd niet geladen.").arg(naam));
        return;
    }
    s_adr->setText(at(t, run[0], "Printnumme"));
    s_grp->setText(at(t, run[0], "Printgroep"));
    lgrp[0][1]->setText(at(t, run[0], "Groep"));
    ladr[0][1]->setText(at(t, run[0], "adres"));
    ltxt[0][1]->setText(at(t, run[0], "uitgang"));
    v_herh->setEditText(at(t, run[1], "adres"));
    v_delta->setText(at(t, run[1], "Groep"));
    t->setRecNo(run[0]);
    // Set only after both lines were read, which is the condition progsensinp1Click checks.
    sensLoaded_ = naam;
}

void Tdisplay_mod::progsensinp1Click()
{
    Forms& f = forms();
    TTable* t = f.Proinp->Table1;
    const QString naam = zoekthermo->currentText();
    if (sensLoaded_.isEmpty() || sensLoaded_ != naam) {
        refuse(QStringLiteral("Selecteer eerst een sensor waarvan de lijnen gevonden werden.") + notSaved());
        return;
    }
    const int first = firstByName(t, naam);
    const QList<int> run = first ? namedRun(t, first, 2, naam) : QList<int>{};
    if (run.isEmpty()) {
        refuse(incompleteBlock(naam, QStringLiteral("inputs.dbf"), 2));
        return;
    }
    QString why;
    const auto g = wholeIn(lgrp[0][1]->text(), 0, 15);
    const auto a = wholeIn(ladr[0][1]->text(), 0, 255);
    const QString herhText = v_herh->currentText().trimmed(), deltaText = v_delta->text().trimmed();
    // "0" is accepted and stored as the defaults, 200 for the repeat rate and 1 for the delta; any
    // other text must be a whole number in range.
    const auto herh = herhText == QLatin1String("0") ? std::optional<int>(200) : wholeIn(herhText, 1, 255);
    const auto delta = deltaText == QLatin1String("0") ? std::optional<int>(1) : wholeIn(deltaText, 1, 99);
    if (!g)
        why = wholeMessage(QStringLiteral("Groep Verwarmen aan, lijn 1"), lgrp[0][1]->text(), 0, 15);
    else if (!a)
        why = wholeMessage(QStringLiteral("Adres Verwarmen aan, lijn 1"), ladr[0][1]->text(), 0, 255);
    else if (!herh)
        why = wholeMessage(QStringLiteral("Herhalingsfrequentie verwarmen"), herhText, 1, 255);
    else if (!delta)
        why = wholeMessage(QStringLiteral("Delta temperatuur verwarmen"), deltaText, 1, 99);
    if (!why.isEmpty()) {
        refuse(why);
        return;
    }
    // Both lines are one change, stored before either is programmed.
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        // Both lines are protected and written inside one change, each with Aan_Af set to 1.
        change.protectRecords(t, {run[0], run[1]});
        t->setRecNo(run[0]);
        progress_->step();
        t->Edit();
        put(t, "Groep", *g);
        put(t, "adres", *a);
        put(t, "uitgang", ltxt[0][1]->text());
        put(t, "Aan_Af", 1);
        t->Post();
        t->setRecNo(run[1]);
        progress_->step();
        t->Edit();
        put(t, "adres", *herh);
        put(t, "Groep", *delta);
        put(t, "Aan_Af", 1);
        t->Post();
    });
    if (!failed.isEmpty()) {
        refuseFailed(failed, {t});
        return;
    }
    t->setRecNo(run[0]);
    f.Proinp->Prog_regClick();
    t->setRecNo(run[1]);
    f.Proinp->Prog_regClick();
    t->setRecNo(run[0]);
}

} // namespace vtl
