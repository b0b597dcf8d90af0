// A program folder with the shipped reference tables, a projects folder, a scripted message
// seam and a recording shell; the window registry is built by start() and destroyed afterwards.
#pragma once
#include "addresses/conf_lamp.h"
#include "testpaths.h"
#include "addresses/zoekadres.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/menu1.h"
#include "app/readme.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "modules/versie_ref.h"
#include "audio/display_muziek.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/asci.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/qor.h"
#include "platform/inifile.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "testutil.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace apptest {

using namespace vtl;

// Each test gets fresh program and projects folders. SetUp puts the reference tables in place,
// points the program folder at the test's folder and routes shell calls to the recorder. TearDown
// undoes these steps, so one test's windows and settings never reach the next.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved here and put back in TearDown, so a change of the current directory during a test
        // does not carry over into later tests.
        cwd_ = QDir::currentPath();
        // A failed ASSERT ends SetUp early. Fixtures derived from this one check HasFatalFailure()
        // before going on. The copy needs the destination not to exist yet, which a fresh folder
        // gives.
        for (const char* name : {"versie.dbf", "ascii.dbf"})
            ASSERT_TRUE(QFile::copy(testpaths::binary("/") + QLatin1String(name),
                                    prog.file(QLatin1String(name))))
                << "the build writes " << name << " into the program folder";
        // Set before start() creates any window, so every window sees the test's folder.
        Tmainform::setProgramFolderOverride(prog.path());
        shell::setBackend(&shellRec);
    }

    void TearDown() override
    {
        // Destroying the windows first lets their teardown still run with the test's program
        // folder and shell recorder in place.
        Forms::destroy();
        Tmainform::setProgramFolderOverride(QString());
        shell::setBackend(nullptr);
        QDir::setCurrent(cwd_);
    }

    // A program start: the windows in their order, the main window's creation included.
    Tmainform* start()
    {
        // Tests must call this before they use forms(). After restart() the registry is rebuilt,
        // so window pointers taken earlier no longer apply.
        Forms::create();
        return forms().mainform;
    }

    void restart()
    {
        Forms::destroy();
        start();
    }

    // Ends in a slash because callers append a project name directly, as in projectsDir() +
    // "Huis".
    QString projectsDir() const { return projects.path() + QStringLiteral("/"); }
    QString vtlIni() const { return prog.file(QStringLiteral("vtl.ini")); }

    // vtl.ini naming a project in the projects folder.
    void namesProject(const QString& name)
    {
        // Writes "files" and "project" into the [path] section of vtl.ini in the program folder,
        // so the first activation opens that project.
        IniFile ini(vtlIni());
        ini.writeString(QStringLiteral("path"), QStringLiteral("files"), projectsDir());
        ini.writeString(QStringLiteral("path"), QStringLiteral("project"), name);
    }

    // A project folder holding every project table (each through our own writer) except
    // the ones named in `without`.
    void makeProject(const QString& name, const QStringList& without = {})
    {
        const QString folder = projectsDir() + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const TableSchema* s : allSchemas()) {
            const QString file = QString::fromLatin1(s->fileName);
            // File names are compared regardless of case, so "MAIL.DBF" in `without` also leaves
            // out mail.dbf. A failed ASSERT returns only from this helper; the calling test
            // carries on.
            if (!without.contains(file, Qt::CaseInsensitive)) {
                ASSERT_TRUE(writeEmptyTable(*s, folder + QStringLiteral("/") + file));
            }
        }
    }

    static QList<const TableSchema*> allSchemas()
    {
        // Twenty schemas, one for each table file that makeProject writes.
        return {&schemaInputs(), &schemaOutlogic(), &schemaDisptouch(), &schemaOutputs(),
                &schemaGraftree(), &schemaMail(), &schemaAxisout(), &schemaInpmod(),
                &schemaAdaptor(), &schemaRc5(), &schemaAxis(), &schemaToets(), &schemaKlok(),
                &schemaGrafTouch(), &schemaKnopTouch(), &schemaMuziek(), &schemaKlokdisp(),
                &schemaZoekadres(), &schemaGrafout(), &schemaQor()};
    }

    // The 18 table components that opening a project opens.
    static QList<TTable*> openedTables()
    {
        // Needs start() first. grafoutputs has two tables, so 17 windows give 18 tables.
        Forms& f = forms();
        return {f.Proinp->Table1,     f.conf_lamp->Table1,       f.QOR->qortable,
                f.Conf_ir->Table1,    f.Toetsenpaneel->Table1,   f.axis->Table1,
                f.klok_dom->Table1,   f.klok_disp->Table1,       f.Testadaptor->BusMTable,
                f.Domo_logica->Table1, f.DispTouch->Table1,      f.toeg_scre_data->Table1,
                f.touch_screen_knop->Table1, f.display_muziek->Table1, f.zoekadres->Table1,
                f.grafoutputs->Table1, f.grafoutputs->Table2,    f.mail->Table1};
    }

    // Counts the texts that contain `part`, not how often it occurs: a text that contains it twice
    // adds only 1.
    static int countContaining(const QStringList& texts, const QString& part)
    {
        int n = 0;
        for (const QString& t : texts)
            n += t.contains(part) ? 1 : 0;
        return n;
    }

    testutil::TempDir prog;
    testutil::TempDir projects;
    ui::ScopedScriptedUi ui;
    shell::Recorder shellRec;

private:
    QString cwd_;
};

} // namespace apptest
