// The address database window's creators of default lines: register blocks, display lines,
// help addresses, clock actions and input lines of a new module (the lines themselves come from
// defaultlines.h).
#include "addresses/conf_lamp.h"
#include "addresses/defaultlines.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "displays/klok_disp.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"

#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableView>

namespace vtl {

using namespace defaultlines;

namespace {

// Returns the table behind Tconf_lamp.Table1, opening it first when it is not active. Every caller
// in this file calls it inside reading, so that an engine error while opening is reported there.
TTable* outputs()
{
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        t->Open();
    return t;
}

// Same as outputs, for the logic table of the Domo_logica window (Domo_logica->Table1).
TTable* outlogic()
{
    TTable* t = forms().Domo_logica->Table1;
    if (!t->Active())
        t->Open();
    return t;
}

const Versions& versions()
{
    return shared().versienamen;
}

// Resizes the Domo_logica window's domodata grid to height h and keeps its current width.
void setGridHeight(int h)
{
    QTableView* grid = forms().Domo_logica->domodata;
    grid->resize(grid->width(), h);
}

// Runs a step that reads tables; an engine error is shown in our words and ends the routine.
template <typename Fn>
bool reading(Fn fn)
{
    // Only DbfError is caught; any other exception leaves the routine. The warning is shown here,
    // so callers only return false and show nothing more.
    try {
        fn();
        return true;
    } catch (const DbfError& e) {
        ui::warning(failureText(e.message()));
        return false;
    }
}

// The block of the current row of outputs.dbf, when its version is of that kind.
bool writeBlock(Block kind, const ModuleRow& row)
{
    const QList<FieldValues> lines = blockLines(kind, row, versions());
    if (lines.isEmpty())
        return true;
    TTable* logic = nullptr;
    if (!reading([&] { logic = outlogic(); }))
        return false;
    return appendAll(logic, lines);
}

// Reads the current row of outputs.dbf first. A read error ends with false before any write is
// tried.
bool writeBlock(Block kind)
{
    ModuleRow row;
    if (!reading([&] { row = readModuleRow(outputs()); }))
        return false;
    return writeBlock(kind, row);
}

// Both touch-screen help-address routines use this test to accept or refuse the current row: its
// version must lie among version entries 186 to 189.
bool isTouchWithHelp(const QString& versie)
{
    return inEntries(versions(), versie, 186, 189);
}

} // namespace

// Wires the creators to their menu actions. It must run before the creators are used, because the
// help-address routines write the picture name into afbeelding, which is created here.
void Tproout::buildAanmaakMenus()
{
    afbeelding = new QLineEdit(this);
    afbeelding->setVisible(false);

    // Each handler runs through ui::guarded and its bool result is dropped. The failure has
    // already been reported inside the creator.
    auto connectTo = [this](QAction* a, bool (Tproout::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { ui::guarded([&] { (this->*handler)(); }); });
        return a;
    };
    // These four creators also have actions in the visible main menu. The others are reached only
    // through the hidden Aanmaak menu or from code.
    connectTo(Viroruzudaaanvullen1, &Tproout::dlogicaanvullenClick);
    connectTo(HulpadressenTouchscreenaanvullen1, &Tproout::HulpadressenTouchscreenaanvullen1Click);
    connectTo(Hulpadressentouchscreenwissen1, &Tproout::hulpadressentouchscreenwissen1Click);
    connectTo(Hulpadressendimmeraanmaken1, &Tproout::Hulpadressendimmeraanmaken1Click);

    // The creators are called by code only; their menu is never shown.
    Aanmaak = MainMenu1->addMenu(QStringLiteral("Aanmaak"));
    // Hiding the menu's own action keeps the submenu out of the menu bar, while its actions can
    // still be triggered.
    Aanmaak->menuAction()->setVisible(false);
    auto item = [&](const QString& caption, bool (Tproout::*handler)()) {
        connectTo(Aanmaak->addAction(caption), handler);
    };
    item(QStringLiteral("Aanmaken Domologica"), &Tproout::Aanmakendomologica1Click);
    item(QStringLiteral("Aanmaken Analooglogica"), &Tproout::Aanmakenanalooglogica1Click);
    item(QStringLiteral("Aanmaken HAZ"), &Tproout::AanmakenHAZ1Click);
    item(QStringLiteral("Aanmaken FEV"), &Tproout::AanmakenFEV1Click);
    item(QStringLiteral("Aanmaken GUX"), &Tproout::AanmakenGUX1Click);
    item(QStringLiteral("Aanmaken QYD"), &Tproout::AanmakenQYD1Click);
    item(QStringLiteral("Aanmaken JOQ"), &Tproout::AanmakenJOQ1Click);
    item(QStringLiteral("Aanmaken Hol5T"), &Tproout::AanmakenHol5T1Click);
    item(QStringLiteral("Aanmaken Nuvo"), &Tproout::AanmakenNuvo1Click);
    item(QStringLiteral("Aanmaken Temperatuursensor"), &Tproout::aanmakentsensor1Click);
    item(QStringLiteral("Aanmaken Lichtsensor"), &Tproout::aanmakenlichtsensor1Click);
    item(QStringLiteral("Aanmaken Temperatuurdisplay 1"), &Tproout::aanmakentempdisplay1Click);
    item(QStringLiteral("Aanmaken Temperatuurdisplay 2"), &Tproout::aanmakentempdisplay2Click);
    item(QStringLiteral("Aanmaken Muziekdisplay"), &Tproout::aanmakenmuziekdisplay1Click);
    item(QStringLiteral("Aanmaken Touchscreen"), &Tproout::aanmakentscreen1Click);
    item(QStringLiteral("Aanmaken Touchscreenklok"), &Tproout::aanmakendomoklok1Click);
    item(QStringLiteral("Aanmaken Klok Display"), &Tproout::aanmakendispklok1Click);
    item(QStringLiteral("Aanmaken Temperatuur Sensor 1"), &Tproout::aanmakentsensorinpClick);
}

// Each of these creators appends its block for the current row of outputs.dbf, or writes nothing
// when the row's version is not of that block's kind.
bool Tproout::Aanmakendomologica1Click() { return writeBlock(Block::Relay); }
bool Tproout::Aanmakenanalooglogica1Click() { return writeBlock(Block::Analog); }
bool Tproout::AanmakenHAZ1Click() { return writeBlock(Block::HAZ); }
bool Tproout::AanmakenFEV1Click() { return writeBlock(Block::FEV); }
bool Tproout::AanmakenGUX1Click() { return writeBlock(Block::GUX); }
bool Tproout::AanmakenQYD1Click() { return writeBlock(Block::QYD); }
bool Tproout::AanmakenJOQ1Click() { return writeBlock(Block::JOQ); }
bool Tproout::AanmakenHol5T1Click() { return writeBlock(Block::Hol5T); }
bool Tproout::AanmakenNuvo1Click() { return writeBlock(Block::Nuvo); }
bool Tproout::aanmakentsensor1Click() { return writeBlock(Block::TempSensor); }
bool Tproout::aanmakenlichtsensor1Click() { return writeBlock(Block::LightSensor); }
bool Tproout::aanmakentempdisplay1Click() { return writeBlock(Block::TempDisplay1); }
bool Tproout::aanmakentempdisplay2Click() { return writeBlock(Block::TempDisplay2); }
bool Tproout::aanmakenmuziekdisplay1Click() { return writeBlock(Block::MusicDisplay); }
bool Tproout::aanmakentscreen1Click() { return writeBlock(Block::TouchScreen); }

// help_ladenClick runs before the row is read. If lines under the module's name already exist, or
// the version lies outside entries 71 to 73, the result is true with nothing written.
bool Tproout::tsensunsafeClick()
{
    setGridHeight(300);
    ModuleRow row;
    bool present = false;
    if (!reading([&] {
            forms().Domo_logica->help_ladenClick();
            row = readModuleRow(outputs());   // the last row of outputs.dbf
            present = findByName(outlogic(), row.naammodule);
        }))
        return false;
    // The row read here is used only for the checks. aanmakentsensor1Click reads the current row
    // again through writeBlock.
    if (present || !inEntries(versions(), row.versie, 71, 73))
        return true;
    return aanmakentsensor1Click();
}

// The analog block is written only when the logic table has no line yet under the module's name.
// The row already read is passed on, so it is not read a second time.
bool Tproout::analoogunsafeClick()
{
    setGridHeight(200);
    forms().Domo_logica->domodata->setVisible(false);
    ModuleRow row;
    bool present = false;
    if (!reading([&] {
            row = readModuleRow(outputs());
            present = findByName(outlogic(), row.naammodule);
        }))
        return false;
    if (present)
        return true;
    return writeBlock(Block::Analog, row);
}

// Walks all of outputs.dbf and adds relay and analog lines for every module whose version lies in
// entries 22 to 48 or 62 to 64 and that has no lines yet. Everything is collected first and
// appended in one appendAll call.
bool Tproout::dlogicaanvullenClick()
{
    QTableView* grid = forms().Domo_logica->domodata;
    grid->setVisible(false);
    QList<FieldValues> lines;
    const bool ok = reading([&] {
        // The keys of every module that has lines, read once: group, address and name as texts.
        TTable* logic = outlogic();
        const int gi = logic->FieldByName(QStringLiteral("groep")).index();
        const int ai = logic->FieldByName(QStringLiteral("adres")).index();
        const int ni = logic->FieldByName(QStringLiteral("Naammodule")).index();
        // The 0x1F separator keeps keys apart when fields are joined. For example, group "1" with
        // address "23" gives "1␟23␟n", while group "12" with address "3" gives "12␟3␟n".
        auto key = [](const QString& g, const QString& a, const QString& n) {
            return g + QChar(0x1F) + a + QChar(0x1F) + n;
        };
        QSet<QString> present;
        const int count = logic->PhysicalCount();
        // Record numbers run from 1 to PhysicalCount, and deleted records are skipped. Lines of
        // deleted records therefore do not count as present.
        for (int r = 1; r <= count; ++r)
            if (!logic->isDeletedRecNo(r))
                present.insert(key(logic->valueAtRecNo(r, gi), logic->valueAtRecNo(r, ai), logic->valueAtRecNo(r, ni)));

        TTable* o = outputs();
        TField naam = o->FieldByName(QStringLiteral("Naammodule"));
        TField groep = o->FieldByName(QStringLiteral("Groep"));
        TField adres = o->FieldByName(QStringLiteral("Adres"));
        TField versie = o->FieldByName(QStringLiteral("Versie"));
        const Versions& v = versions();
        // The IsEmpty test stops the loop at once on an empty table.
        for (o->First(); !o->IsEmpty() && !o->Eof(); o->Next()) {
            const QString ver = versie.AsString();
            if (!inEntries(v, ver, 22, 48) && !inEntries(v, ver, 62, 64))
                continue;
            const QString k = key(groep.AsString(), adres.AsString(), naam.AsString());
            if (present.contains(k))
                continue;
            // The key is added now, so a second row in outputs.dbf with the same group, address
            // and name does not get its block twice.
            present.insert(k);
            const ModuleRow row = readModuleRow(o);
            lines += blockLines(Block::Relay, row, v);
            lines += blockLines(Block::Analog, row, v);
        }
    });
    bool written = ok;
    if (ok && !lines.isEmpty())
        written = appendAll(outlogic(), lines);
    // The grid is shown again whether reading or writing failed or not.
    grid->setVisible(true);
    return written;
}

// If the name already has lines, the result is true. The version then picks the block, checked in
// this order: entries 83 to 86 give temperature display 2, 142 to 148 give the music display, and
// 82 gives temperature display 1. Any other version writes nothing and returns true.
bool Tproout::displayunsafeClick()
{
    setGridHeight(300);
    ModuleRow row;
    bool present = false;
    if (!reading([&] {
            forms().Domo_logica->help_ladenClick();
            row = readModuleRow(outputs());
            present = findByName(outlogic(), row.naammodule);
        }))
        return false;
    if (present)
        return true;
    const Versions& v = versions();
    if (inEntries(v, row.versie, 83, 86))
        return writeBlock(Block::TempDisplay2, row);
    if (inEntries(v, row.versie, 142, 148))
        return writeBlock(Block::MusicDisplay, row);
    if (inEntries(v, row.versie, 82, 82))
        return writeBlock(Block::TempDisplay1, row);
    return true;
}

// Uses the main row of the touch screen whose ten rows end the table. The logic table's physical
// count is taken before anything is written, so a failed display step can be undone.
bool Tproout::tscreenunsafeClick()
{
    setGridHeight(300);
    ModuleRow row;
    bool present = false;
    int logicBefore = 0;
    if (!reading([&] {
            forms().Domo_logica->help_ladenClick();
            TTable* o = outputs();
            o->MoveBy(-9);   // the main row of a touch screen whose ten rows end the table
            row = readModuleRow(o);
            present = findByName(outlogic(), row.naammodule);
            logicBefore = outlogic()->PhysicalCount();
        }))
        return false;
    // The accepts test is made before writing, so a refused version leaves both tables untouched
    // and counts as success.
    if (present || !accepts(Block::TouchScreen, row, versions()))
        return true;
    if (!writeBlock(Block::TouchScreen, row))
        return false;
    // The display lines are made for this touch screen, not for the one the display window shows.
    if (forms().DispTouch->aanmakenClick(row.naammodule, QString::number(row.groep), QString::number(row.adres),
                                         row.versie))
        return true;
    // If the display window's step fails, the logic table is cut back to its count from before.
    // For example, with 120 rows before and 15 touch lines added, it is cut back to 120, so
    // nothing of the set stays.
    reading([&] { outlogic()->CutBack(logicBefore); });
    return false;
}

// Stores the current record in terugrecord and its rubriek8 in afbeelding, so the help rows carry
// the same picture name. A non-HOL5T version gets a warning and returns true, because nothing
// failed to write.
bool Tproout::Hulpadressendimmeraanmaken1Click()
{
    TTable* o = nullptr;
    ModuleRow row;
    if (!reading([&] {
            o = outputs();
            row = readModuleRow(o);
            terugrecord = o->RecNo();
            if (!o->IsEmpty())
                afbeelding->setText(o->FieldByName(QStringLiteral("rubriek8")).AsString());
        }))
        return false;
    if (!beginsWith(row.versie, QStringLiteral("HOL5T"))) {
        ui::warning(QStringLiteral("Geen dimmer versie geselecteerd"));
        retourClick();
        return true;
    }
    const int g = row.groep;
    DBGrid1->setVisible(false);
    bool detected = false, taken = false;
    if (!reading([&] {
            TField groep = o->FieldByName(QStringLiteral("Groep"));
            TField adres = o->FieldByName(QStringLiteral("Adres"));
            TField versie = o->FieldByName(QStringLiteral("Versie"));
            // Checks every row of group g with an address from kHol5tFirstHelp to
            // kHol5tFirstHelp+9, which is ten addresses. A row at the first address with version
            // "Hol" means the help rows already exist; any other row in the range means an address
            // is taken. The loop does not stop early, so "detected" can be set together with
            // "taken".
            for (o->First(); !o->IsEmpty() && !o->Eof(); o->Next()) {
                const int a = adres.AsInteger();
                if (groep.AsInteger() != g || a < kHol5tFirstHelp || a > kHol5tFirstHelp + 9)
                    continue;
                if (a == kHol5tFirstHelp && versie.AsString() == QStringLiteral("Hol"))
                    detected = true;
                else
                    taken = true;
            }
        })) {
        retourClick();
        return false;
    }
    bool ok = true;
    // "Detected" is checked first, so its message wins when both flags are set.
    if (detected)
        ui::warning(QStringLiteral("Hulpadressen zijn reeds gedetecteerd."));
    else if (taken)
        ui::warning(QStringLiteral("Een of meer van de adressen 220 tot 229 van groep %1 zijn reeds in gebruik.\n"
                                   "Deze bewerking wordt afgebroken.")
                        .arg(g));
    else
        ok = appendAll(o, hol5tHelpRows(g, afbeelding->text()));
    // The address cache is reloaded and the window returns to terugrecord after every outcome of
    // the scan. The result is false only when appendAll fails.
    adresgeheugenBijwerken();
    retourClick();
    return ok;
}

bool Tproout::HulpadressenTouchscreenaanvullen1Click()
{
    TTable* o = nullptr;
    ModuleRow row;
    if (!reading([&] {
            o = outputs();
            row = readModuleRow(o);
            terugrecord = o->RecNo();
            if (!o->IsEmpty())
                afbeelding->setText(o->FieldByName(QStringLiteral("rubriek8")).AsString());
        }))
        return false;
    if (!isTouchWithHelp(row.versie)) {
        ui::warning(QStringLiteral("Geen touchscreen versie geselecteerd"));
        retourClick();
        return true;
    }
    const int a = row.adres, g = row.groep;
    // The touch screen needs its base address plus nine help addresses, all at most 255. Base 246
    // reaches exactly 255 and passes; base 250 would need 259 and is refused.
    if (a + 9 > 255) {
        ui::warning(QStringLiteral("Voor het touchscreen hebben we 10 adressen nodig.\n"
                                   "Na basisadres %1 is er geen plaats voor 9 hulpadressen (hoogste adres 255).\n"
                                   "Wijzig eerst het basisadres van het touchscreen.")
                        .arg(a));
        retourClick();
        return true;
    }
    DBGrid1->setVisible(false);
    enum { None, Detected, Taken } found = None;
    if (!reading([&] {
            TField groep = o->FieldByName(QStringLiteral("Groep"));
            TField adres = o->FieldByName(QStringLiteral("Adres"));
            TField versie = o->FieldByName(QStringLiteral("Versie"));
            // The loop stops at the first row of group g with an address from a+1 to a+9. It
            // counts as detected only when that row is a+1 with version "Tscreen", so which row
            // comes first in table order decides the message.
            for (o->First(); found == None && !o->IsEmpty() && !o->Eof(); o->Next()) {
                const int ad = adres.AsInteger();
                if (groep.AsInteger() != g || ad < a + 1 || ad > a + 9)
                    continue;
                found = ad == a + 1 && versie.AsString() == QStringLiteral("Tscreen") ? Detected : Taken;
            }
        })) {
        retourClick();
        return false;
    }
    bool ok = true;
    if (found == Detected)
        ui::warning(QStringLiteral("Hulpadressen zijn reeds gedetecteerd."));
    else if (found == Taken)
        ui::warning(QStringLiteral("Voor het touchscreen hebben we 10 adressen nodig.\n"
                                   "Een of meer adressen binnen de reeks, volgend op %1.%2 zijn reeds in gebruik.\n"
                                   "Wijzig eerst het basisadres van het touchscreen.\n"
                                   "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit")
                        .arg(a)
                        .arg(g));
    else
        ok = appendAll(o, touchHelpRows(row.naammodule, g, a, afbeelding->text()));
    adresgeheugenBijwerken();
    retourClick();
    return ok;
}

// Collects rows of group g that belong to the touch screen's range. The row at a+1 is taken
// without a question only when its version is "Tscreen"; with any other version it is left alone.
// Rows from a+2 to a+9 are asked about unless their version is "ye_TDisp".
bool Tproout::hulpadressentouchscreenwissen1Click()
{
    TTable* o = nullptr;
    ModuleRow row;
    if (!reading([&] {
            o = outputs();
            row = readModuleRow(o);
            terugrecord = o->RecNo();
        }))
        return false;
    if (!isTouchWithHelp(row.versie)) {
        ui::warning(QStringLiteral("Geen touchscreen versie geselecteerd"));
        retourClick();
        return true;
    }
    const int a = row.adres, g = row.groep;
    DBGrid1->setVisible(false);
    struct Doomed {
        int recno;
        bool ask;
        int adres;
        QString name;
    };
    QList<Doomed> doomed;
    const bool ok = reading([&] {
        TField naam = o->FieldByName(QStringLiteral("Naammodule"));
        TField groep = o->FieldByName(QStringLiteral("Groep"));
        TField adres = o->FieldByName(QStringLiteral("Adres"));
        TField versie = o->FieldByName(QStringLiteral("Versie"));
        for (o->First(); !o->IsEmpty() && !o->Eof(); o->Next()) {
            const int ad = adres.AsInteger();
            if (groep.AsInteger() != g)
                continue;
            const QString v = versie.AsString();
            if (ad == a + 1 && v == QStringLiteral("Tscreen"))
                doomed.append({o->RecNo(), false, ad, naam.AsString()});
            else if (ad >= a + 2 && ad <= a + 9)
                doomed.append({o->RecNo(), v != QStringLiteral("ye_TDisp"), ad, naam.AsString()});
        }
    });
    if (!ok) {
        retourClick();
        return false;
    }
    // Rows that are no help rows of this touch screen go only when the installer says so; all
    // questions come before the first deletion.
    QList<int> wiped;
    // Answering anything but Yes keeps that row. Rows without a question are always kept in wiped.
    for (const Doomed& d : doomed) {
        if (d.ask && ui::warning(QStringLiteral("Adres %1 van groep %2 (%3) is geen hulpadres van dit touchscreen.\n"
                                                "Toch verwijderen?")
                                     .arg(d.adres)
                                     .arg(g)
                                     .arg(d.name),
                                 ui::Yes | ui::No) != ui::Yes)
            continue;
        wiped.append(d.recno);
    }
    // Every chosen row goes, or none of them (also after a crash).
    QString failed;
    if (!wiped.isEmpty()) {
        // runAsOne returns an error text, which is empty on success. protectRecords covers exactly
        // the chosen records, so a failed run deletes none of them.
        failed = TableTransaction::runAsOne({o}, [&](TableTransaction& change) {
            change.protectRecords(o, wiped);
            for (int recno : wiped) {
                if (o->isDeletedRecNo(recno))   // gone while a question was open
                    continue;
                o->setRecNo(recno);
                o->Delete();
            }
        });
    }
    // The cache reload and the return to terugrecord happen before the failure warning, so the
    // window already shows the table as it is left.
    adresgeheugenBijwerken();
    retourClick();
    if (!failed.isEmpty()) {
        ui::warning(failureText(failed) + QStringLiteral("\nEr werd niets gewist."));
        return false;
    }
    return true;
}

// Appends the clock actions for the current row of outputs.dbf to the table of the klok_dom
// window. The row's version is passed on to clockActions.
bool Tproout::aanmakendomoklok1Click()
{
    ModuleRow row;
    if (!reading([&] { row = readModuleRow(outputs()); }))
        return false;
    return appendAll(forms().klok_dom->Table1, clockActions(row, versions()));
}

// Appends the clock-display rows built from the current row to the table of the klok_disp window.
bool Tproout::aanmakendispklok1Click()
{
    ModuleRow row;
    if (!reading([&] { row = readModuleRow(outputs()); }))
        return false;
    return appendAll(forms().klok_disp->Table1, clockDisplayRows(row, versions()));
}

// Appends temperature-sensor input lines built from the current row to the Proinp table. Unlike
// the other creators, no version table is passed.
bool Tproout::aanmakentsensorinpClick()
{
    ModuleRow row;
    if (!reading([&] { row = readModuleRow(outputs()); }))
        return false;
    return appendAll(forms().Proinp->Table1, tempSensorInputLines(row));
}

} // namespace vtl
