// Projects: choosing, creating, opening, saving, the recent projects and the project tables.
#include "app/sdimain.h"

#include "addresses/conf_lamp.h"
#include "addresses/zoekadres.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/testadaptor.h"
#include "audio/display_muziek.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf/tablechange.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/qor.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vtl {

namespace {

// Generic text for the error dialog shown when a table file cannot be written; it does not name
// the file.
const QString kFoutTekst = QStringLiteral("Er is een fout voorgekomen!");

// Failures that leave no usable project (an unwritable vtl.ini, a project folder that cannot be
// entered) are thrown as std::runtime_error rather than shown in a dialog, so the calling click
// handler stops at that point.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Stores the projects folder under key "files" and the project name under key "project" in section
// "path" of vtl.ini in the program folder; if the first write fails the second is skipped and the
// call throws.
void writePathEntries(const QString& programmamap, const QString& files, const QString& project)
{
    IniFile ini(programmamap + QStringLiteral("vtl.ini"));
    if (!ini.writeString(QStringLiteral("path"), QStringLiteral("files"), files) ||
        !ini.writeString(QStringLiteral("path"), QStringLiteral("project"), project))
        fail(QStringLiteral("Het bestand %1 kan niet geschreven worden.").arg(ini.fileName()));
}

// A table that cannot be written is only reported; the caller goes on with the next table.
void writeTable(const TableSchema& schema)
{
    if (!writeEmptyTable(schema))
        ui::error(kFoutTekst);
}

} // namespace

QString Tmainform::projectFolder() const
{
    return state.projectFolder();
}

// ---- choosing a project ---------------------------------------------------------------------

void Tmainform::NieuwProject1Click()
{
    // Both menu items share one dialog routine and differ only in the dialog title.
    OpenDialogTitle = QStringLiteral("Maak een nieuw project aan.");
    NewProjectClick();
}

void Tmainform::OpenItemClick()
{
    OpenDialogTitle = QStringLiteral("Open een bestaand project.");
    NewProjectClick();
}

void Tmainform::NewProjectClick()
{
    // A projects folder that is not there (a first start, a folder that was removed) starts
    // the dialog in the user's home folder, so a project can be created or found anyway.
    QString initial = projectenmap;
    // The chosen start folder also becomes the current directory before the dialog opens.
    if (initial.isEmpty() || !dirExists(initial))
        initial = QDir::homePath();
    setCurrentDir(initial);

    ui::FileDialogRequest req;
    req.title = OpenDialogTitle;
    req.filter = OpenDialogFilter;
    req.initialDir = resolveCase(initial);
    req.fileName = OpenDialogFileName;
    const QString chosen = ui::fileDialog(req);
    QString file = toNative(chosen);
    // A name typed without extension gets the project extension.
    if (!file.isEmpty() && QFileInfo(fileNameOf(file)).suffix().isEmpty())
        file += QStringLiteral(".vtl");
    const QString name = fileNameOf(file);
    // The file name includes the four-character ".vtl" extension, so "huis.vtl" (8 characters)
    // passes and gives projectnaam "huis", while an empty name from a cancelled dialog or a bare
    // ".vtl" stops here.
    if (name.size() <= 4) {
        // Cancelled (or a name without project name). Without an open project the program
        // cannot do its work: say so.
        if (eersteactivering == 1)
            ui::warning(QStringLiteral("Je maakte geen geldige keuze.\n"
                                       "De software zal niet naar behoren werken.\n"
                                       "Open een geldig project of sluit de software af."),
                        ui::Yes);
        return;
    }
    OpenDialogFileName = file;
    // Kept so that a failed CreateProject can put the open project back.
    const QString previousName = projectnaam, previousMap = projectenmap;
    projectnaam = name.left(name.size() - 4);
    projectenmap = folderOf(file);

    // A project whose folder does not exist yet is created first; an existing folder is simply
    // opened.
    if (!dirExists(projectFolder())) {
        if (!CreateProject()) {
            // Nothing was opened: the open project (if any) stays the current one.
            projectnaam = previousName;
            projectenmap = previousMap;
            return;
        }
    }

    if (!setCurrentDir(projectFolder()))
        fail(QStringLiteral("De projectmap %1 kan niet geopend worden.").arg(projectFolder()));
    // Opens every project table that exists and runs the create routine for each one that is
    // missing.
    DBladenClick();
    // After the first successful opening, a later cancelled dialog no longer shows the warning.
    eersteactivering = 0;
    TTable* outputs = forms().conf_lamp->Table1;
    // The outputs table is closed and reopened here because the outputs create routine only
    // requests a close and never opens the table.
    outputs->Close();
    tabelopenen(outputs);
    setCurrentDir(projectFolder());

    setWindowTitle(projectCaption());
    // vtl.ini is updated only after the tables were loaded, so a failure above leaves the previous
    // entries in place.
    writePathEntries(programmamap, projectenmap, projectnaam);

    // Creating a project ends the program: the settings window is not shown then.
    if (!closeRequested_)
        forms().Config->ShowModal();
}

// Steps run in order: make the folder, write the .vtl file, enter the folder, record vtl.ini, then
// write the tables. Only the first three steps make it return false; a table that fails only shows
// a dialog.
bool Tmainform::CreateProject()
{
    const QString folder = projectFolder();
    if (!makeDir(folder)) {
        ui::error(QStringLiteral("De projectmap %1 kan niet aangemaakt worden.").arg(folder));
        return false;
    }

    // The project file sits in the projects folder next to the project folder, and its only
    // content is the projects folder path in code page 1252.
    const QString projectFile = projectenmap + projectnaam + QStringLiteral(".vtl");
    {
        QFile f(projectFile);
        const QByteArray content = toCp1252(projectenmap);
        // A short write or a failed flush counts as a failure just like a failed open.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size() ||
            !f.flush()) {
            ui::error(QStringLiteral("Het projectbestand %1 kan niet geschreven worden.").arg(projectFile));
            return false;
        }
    }

    if (!setCurrentDir(folder)) {
        ui::error(QStringLiteral("De projectmap %1 kan niet geopend worden.").arg(folder));
        return false;
    }
    writePathEntries(programmamap, projectenmap, projectnaam);

    writeTable(schemaInputs());
    // qor.dbf goes through the create routine, which asks the user and then opens the QOR table,
    // unlike the tables written without a question below.
    qor1Click();
    // Entered again before the remaining eighteen tables are written into the project folder.
    setCurrentDir(folder);
    for (const TableSchema* s :
         {&schemaOutlogic(), &schemaDisptouch(), &schemaOutputs(), &schemaGraftree(), &schemaMail(),
          &schemaAxisout(), &schemaInpmod(), &schemaAdaptor(), &schemaRc5(), &schemaAxis(),
          &schemaToets(), &schemaKlok(), &schemaGrafTouch(), &schemaKnopTouch(), &schemaMuziek(),
          &schemaKlokdisp(), &schemaZoekadres(), &schemaGrafout()})
        writeTable(*s);

    Dbases = folder;
    setWindowTitle(QStringLiteral("Vantrel Configuratie ") + programmaversie + QStringLiteral(" - ") +
                   projectenmap + kSep);
    // A new project ends the program; NewProjectClick still loads the tables and writes vtl.ini
    // before returning, but skips the settings window.
    requestClose();
    return true;
}

// ---- saving and the recent projects ---------------------------------------------------------

void Tmainform::SaveItemClick()
{
    // Saving is done by closing every table and loading them again; a table file that is missing
    // by then triggers its create routine.
    DBsluitenClick();
    DBladenClick();
}

void Tmainform::DossierClick(int k)
{
    // k counts from 1: the menu actions sit at Dossier[k - 1], while recentproject and recentmap
    // are read at index k.
    if (k < 1 || k > 5)
        return;
    QAction* item = Dossier[k - 1];
    TConfig* config = forms().Config;
    // A menu item that still shows its placeholder caption "Dossier<k>" names no recent project.
    if (item->text() == QStringLiteral("Dossier%1").arg(k))
        return;
    // An empty place of the list names no project.
    if (config->recentproject[k].isEmpty())
        return;
    // An empty recent folder leaves map empty, so the project folder is looked up relative to the
    // current directory.
    const QString map = config->recentmap[k].isEmpty() ? QString() : withTrailingSep(toNative(config->recentmap[k]));
    if (!dirExists(map + config->recentproject[k])) {
        ui::messageDlg(QStringLiteral("Het geselecteerde project wordt niet teruggevonden.\n"
                                      "Selecteer een project via \"Openen project\"."),
                       ui::Kind::Warning, ui::Ok);
        return;
    }
    // The old tables are closed while projectnaam still names the old project.
    DBsluitenClick();
    projectnaam = config->recentproject[k];
    projectenmap = map;
    if (!setCurrentDir(projectFolder()))
        fail(QStringLiteral("De projectmap %1 kan niet geopend worden.").arg(projectFolder()));
    DBladenClick();
    config->ShowModal();
    setWindowTitle(projectCaption());
}

// ---- the project tables -------------------------------------------------------------------

void Tmainform::tabelopenen(TTable* table)
{
    state.tabelopenen(table);
}

void Tmainform::tabelsluiten(TTable* table)
{
    state.tabelsluiten(table);
}

void Tmainform::DBladenClick()
{
    Forms& f = forms();
    const QString base = projectFolder() + kSep;
    // A change of several tables that was cut off while swapping its copies in is finished first.
    // A journal or list that names files outside the project is not carried out: the installer
    // is told, and the tables open as they are.
    QString refused;
    // Runs before any table is opened, so the tables open with the result of the completed change.
    TableChangeSet::completePending(projectFolder(), &refused);
    if (!refused.isEmpty())
        ui::warning(refused, ui::Ok);
    struct Entry {
        const char* file;
        TTable* table;
        // Called when the file is missing; nullptr means a missing file is skipped without asking.
        void (Tmainform::*creator)();
    };
    const Entry entries[] = {
        {"inputs.dbf", f.Proinp->Table1, nullptr},
        {"outputs.dbf", f.conf_lamp->Table1, &Tmainform::outputs1Click},
        {"qor.dbf", f.QOR->qortable, &Tmainform::qor1Click},
        {"RC5.dbf", f.Conf_ir->Table1, &Tmainform::infrarood1Click},
        {"toets.dbf", f.Toetsenpaneel->Table1, &Tmainform::toetspanel1Click},
        {"axis.dbf", f.axis->Table1, &Tmainform::axis1Click},
        {"Klok.dbf", f.klok_dom->Table1, &Tmainform::klok1Click},
        {"Klokdisp.dbf", f.klok_disp->Table1, &Tmainform::klokdisp1Click},
        {"adaptor.dbf", f.Testadaptor->BusMTable, &Tmainform::adaptor1Click},
        {"outlogic.dbf", f.Domo_logica->Table1, &Tmainform::outlogic1Click},
        {"disptouch.dbf", f.DispTouch->Table1, &Tmainform::disptouch1Click},
        {"graf_touch.dbf", f.toeg_scre_data->Table1, &Tmainform::grafischTClick},
        {"knop_touch.dbf", f.touch_screen_knop->Table1, &Tmainform::knopTClick},
        {"muziek.dbf", f.display_muziek->Table1, &Tmainform::muziekClick},
        {"zoekadres.dbf", f.zoekadres->Table1, &Tmainform::zoekadres1Click},
        {"grafout.dbf", f.grafoutputs->Table1, &Tmainform::grafdbaanmakenClick},
        {"graftree.dbf", f.grafoutputs->Table2, &Tmainform::graftreeaanmakenClick},
        {"mail.dbf", f.mail->Table1, &Tmainform::mail1Click},
    };
    // Each existing file is opened; for a missing one the create routine asks whether to create
    // it, e.g. a missing RC5.dbf starts infrarood1Click.
    for (const Entry& e : entries) {
        if (fileExists(base + QString::fromLatin1(e.file)))
            tabelopenen(e.table);
        else if (e.creator)
            (this->*e.creator)();
    }
}

// Closes each form table that the shown code opens, so the project folder can be switched or
// reloaded.
void Tmainform::DBsluitenClick()
{
    Forms& f = forms();
    for (TTable* t : {f.Proinp->Table1, f.Domo_logica->Table1, f.conf_lamp->Table1,
                      f.Testadaptor->BusMTable, f.Conf_ir->Table1, f.axis->Table1,
                      f.Toetsenpaneel->Table1, f.klok_dom->Table1, f.toeg_scre_data->Table1,
                      f.touch_screen_knop->Table1, f.display_muziek->Table1, f.klok_disp->Table1,
                      f.DispTouch->Table1, f.zoekadres->Table1, f.grafoutputs->Table1,
                      f.mail->Table1, f.QOR->qortable})
        t->Close();
}

// Asks Yes/No with the full path of the file. Only Yes writes an empty table. Whatever the answer,
// openAfter is then opened, or, when it is nullptr, the program is asked to close.
void Tmainform::createTable(const QString& questionName, const TableSchema& schema, TTable* openAfter)
{
    setCurrentDir(projectFolder());
    const int answer = ui::warning(projectenmap + projectnaam + kSep + questionName +
                                       QStringLiteral("   Aanmaken nieuwe database?"),
                                   ui::Yes | ui::No);
    // A failed write is reported, but the open or close request below still runs.
    if (answer == ui::Yes && !writeEmptyTable(schema))
        ui::error(kFoutTekst);
    if (openAfter)
        tabelopenen(openAfter);
    else
        requestClose();
}

// Outputs, axis and outlogic pass no table, so creating one of them requests the program to close
// instead of opening a table.
void Tmainform::outputs1Click() { createTable(QStringLiteral("outputs.dbf"), schemaOutputs(), nullptr); }
void Tmainform::qor1Click() { createTable(QStringLiteral("qor.dbf"), schemaQor(), forms().QOR->qortable); }
void Tmainform::infrarood1Click() { createTable(QStringLiteral("rc5.dbf"), schemaRc5(), forms().Conf_ir->Table1); }
void Tmainform::toetspanel1Click()
{
    createTable(QStringLiteral("toets.dbf"), schemaToets(), forms().Toetsenpaneel->Table1);
}
void Tmainform::axis1Click() { createTable(QStringLiteral("axis.dbf"), schemaAxisCreator(), nullptr); }
void Tmainform::klok1Click() { createTable(QStringLiteral("Klok.dbf"), schemaKlokCreator(), forms().klok_dom->Table1); }
void Tmainform::klokdisp1Click()
{
    createTable(QStringLiteral("klokdisp.dbf"), schemaKlokdisp(), forms().klok_disp->Table1);
}
void Tmainform::adaptor1Click()
{
    createTable(QStringLiteral("adaptor.dbf"), schemaAdaptor(), forms().Testadaptor->BusMTable);
}
void Tmainform::outlogic1Click() { createTable(QStringLiteral("outlogic.dbf"), schemaOutlogic(), nullptr); }
void Tmainform::disptouch1Click()
{
    createTable(QStringLiteral("disptouch.dbf"), schemaDisptouch(), forms().DispTouch->Table1);
}
void Tmainform::grafischTClick()
{
    createTable(QStringLiteral("graf_touch.dbf"), schemaGrafTouch(), forms().toeg_scre_data->Table1);
}
void Tmainform::knopTClick()
{
    createTable(QStringLiteral("knop_touch.dbf"), schemaKnopTouch(), forms().touch_screen_knop->Table1);
}
void Tmainform::muziekClick()
{
    createTable(QStringLiteral("muziek.dbf"), schemaMuziek(), forms().display_muziek->Table1);
}
void Tmainform::zoekadres1Click()
{
    createTable(QStringLiteral("zoekadres.dbf"), schemaZoekadres(), forms().zoekadres->Table1);
}
void Tmainform::grafdbaanmakenClick()
{
    createTable(QStringLiteral("grafout.dbf"), schemaGrafoutCreator(), forms().grafoutputs->Table1);
}
void Tmainform::graftreeaanmakenClick()
{
    createTable(QStringLiteral("graftree.dbf"), schemaGraftree(), forms().grafoutputs->Table2);
}
void Tmainform::mail1Click() { createTable(QStringLiteral("mail.dbf"), schemaMail(), forms().mail->Table1); }
void Tmainform::outputs2Click()
{
    // The group sort's target: full path, no question, an existing file is replaced.
    if (!writeEmptyTable(schemaOutputs1(), projectFolder() + kSep + QStringLiteral("outputs1.dbf")))
        ui::error(kFoutTekst);
}

} // namespace vtl
