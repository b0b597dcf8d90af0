// A project with every table, the shipped version list and the creation window; what the
// window writes is read back with Debian's python3-dbfread.
#pragma once
#include "addresses/aanm_ana.h"
#include "testpaths.h"
#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "audio/artsnd.h"
#include "audio/display_muziek.h"
#include "audio/nuvoconfig.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/output4_scr.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/qor.h"
#include "modules/uitgang_soort.h"
#include "platform/ui.h"
#include "testutil.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <functional>
#include <unistd.h>

namespace creationtest {

using namespace vtl;

class CreationFixture : public ::testing::Test {
protected:
    // Returns the file names of the twelve schemas in the order schemas() lists them, so
    // snapshot() keys and the files SetUp writes are the same set.
    static QStringList tableFiles()
    {
        QStringList out;
        for (const TableSchema* s : schemas())
            out << QString::fromLatin1(s->fileName);
        return out;
    }
    // Lists the twelve tables a project holds here; SetUp writes an empty file for each, and
    // tableFiles() derives its names from this list.
    static QList<const TableSchema*> schemas()
    {
        return {&schemaInputs(), &schemaOutlogic(), &schemaDisptouch(), &schemaOutputs(), &schemaRc5(),
                &schemaToets(),  &schemaKlok(),     &schemaGrafTouch(), &schemaKnopTouch(), &schemaMuziek(),
                &schemaKlokdisp(), &schemaQor()};
    }

    // Forms::create() comes first because every field below points into the new forms. The project
    // paths are set before the empty tables are written and opened, so each table is opened from
    // proj/ in the temporary directory. Subclasses check HasFatalFailure() after calling this,
    // since a failed ASSERT here only returns from SetUp.
    void SetUp() override
    {
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        m->programmamap = testpaths::binary("/");
        m->tekeningenmap = dir.file(QStringLiteral("proj/tekeningen"));
        ASSERT_TRUE(QDir().mkpath(m->tekeningenmap));
        for (const TableSchema* s : schemas())
            ASSERT_TRUE(writeEmptyTable(*s, file(QString::fromLatin1(s->fileName))));
        Forms& f = forms();
        for (TTable* t : {f.Proinp->Table1, f.conf_lamp->Table1, f.Conf_ir->Table1, f.Toetsenpaneel->Table1,
                          f.klok_dom->Table1, f.klok_disp->Table1, f.Domo_logica->Table1, f.DispTouch->Table1,
                          f.toeg_scre_data->Table1, f.touch_screen_knop->Table1, f.display_muziek->Table1,
                          f.QOR->qortable})
            m->tabelopenen(t);
        // Reads versie.dbf from the build directory in file order, so ver(n) is the name on record
        // n, counted from 0.
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        // Copies 306 records, entries 0 to 305; each pass reads the field and then moves to the
        // next record.
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        // w is the creation window that every test drives. Rows appended through outputs are the
        // ones read back from outputs.dbf. FormActivate runs once here, before any test sets a
        // field.
        w = f.uitgang_soort;
        outputs = f.conf_lamp->Table1;
        w->FormActivate();
    }
    // Paired with Forms::create() in SetUp; FreeAddresses calls TearDown and then SetUp directly
    // to start a case on a new set of forms and freshly written empty tables.
    void TearDown() override { Forms::destroy(); }

    // Indexes versienamen unchecked, so only entries 0 to 305, as loaded by SetUp, hold names.
    QString ver(int entry) const { return m->versienamen[size_t(entry)]; }
    QString file(const QString& name) const { return dir.file(QStringLiteral("proj/") + name); }

    // The creation request for a typed name, group, address and version.
    void create(const QString& name, const QString& groep, const QString& adres, const QString& versie)
    {
        // Fills the three fields and the version text, then runs the same handler as the
        // "Aanmaken" button, so the window's checks see exactly these texts.
        w->naammodule->setText(name);
        w->groep_veld->setText(groep);
        w->adres_veld->setText(adres);
        w->versiebox->setCurrentText(versie);
        w->aanmakenClick();
    }

    // Appends one outputs row with only name, group, address and version set; the version defaults
    // to "Y_1.133".
    void addRow(const QString& name, int groep, int adres, const QString& versie = QStringLiteral("Y_1.133"))
    {
        outputs->Append();
        outputs->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
        outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(groep);
        outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(adres);
        outputs->FieldByName(QStringLiteral("Versie")).setAsString(versie);
        outputs->Post();
    }

    // Decodes the file as cp1252 with strict errors, so any byte that does not decode makes the
    // script fail and rc non-zero. Each record becomes a JSON object keyed by the upper-case field
    // names. Output that is not a JSON array yields an empty array.
    QJsonArray read(const QString& name) const
    {
        const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps([dict(r) for r in t]))
)";
        int rc = 0;
        const QByteArray out = testutil::runPython(script, {file(name)}, &rc);
        EXPECT_EQ(rc, 0) << out.constData();
        return QJsonDocument::fromJson(out).array();
    }

    // The bytes of every project table.
    QMap<QString, QByteArray> snapshot() const
    {
        // Maps each table's file name to its raw bytes; two snapshots compare equal only if no
        // table file changed at all.
        QMap<QString, QByteArray> out;
        for (const QString& f : tableFiles())
            out.insert(f, testutil::readFile(file(f)));
        return out;
    }

    // Runs fn in a forked child whose files may grow to `limit` bytes; returns the child's
    // exit code (fn's result).
    static int withFileLimit(qint64 limit, const std::function<int()>& fn)
    {
        // In the child, SIGXFSZ is ignored, so a write past the limit fails with an error instead
        // of killing the process. The soft and hard limits are both set. _exit hands fn's result
        // straight to the parent as the exit code.
        const pid_t pid = testutil::forkAlone();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            ::_exit(fn());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal, rather than by _exit, is reported as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Both dir and ui are fixture members, so the project files and the scripted message log and
    // answers live for the whole test.
    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tuitgang_soort* w = nullptr;
    TTable* outputs = nullptr;
};

} // namespace creationtest
