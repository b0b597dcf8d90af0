// A project with the tables that the default-line creators write, the shipped version list,
// and an independent reader (Debian's python3-dbfread) for what ends up in the files.
#pragma once
#include "addresses/conf_lamp.h"
#include "testpaths.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/klok_disp.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "platform/ui.h"
#include "testutil.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

namespace linestest {

using namespace vtl;

struct Module {
    QString name;
    QString kontakt;
    int groep = 0;
    int adres = 0;
    QString versie;
    QString picture;
};

class LinesFixture : public ::testing::Test {
public:
    QString verPublic(int entry) const { return ver(entry); }

protected:
    void SetUp() override
    {
        Forms::create();
        m = forms().mainform;
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("proj"))));
        for (const TableSchema* s : {&schemaOutputs(), &schemaOutlogic(), &schemaDisptouch(), &schemaKlok(),
                                     &schemaKlokdisp(), &schemaInputs()})
            ASSERT_TRUE(writeEmptyTable(*s, file(QString::fromLatin1(s->fileName))));
        outputs = forms().conf_lamp->Table1;
        logic = forms().Domo_logica->Table1;
        for (TTable* t : {outputs, logic, forms().DispTouch->Table1, forms().klok_dom->Table1,
                          forms().klok_disp->Table1, forms().Proinp->Table1})
            m->tabelopenen(t);
        loadVersions();
        p = forms().proout;
    }
    void TearDown() override { Forms::destroy(); }

    // The version list as the main window loads it from the shipped versie.dbf.
    void loadVersions()
    {
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
    }
    QString ver(int entry) const { return m->versienamen[size_t(entry)]; }

    QString file(const QString& name) const { return dir.file(QStringLiteral("proj/") + name); }

    // Appends a module row to outputs.dbf and leaves it current; returns its record number.
    int addModule(const Module& mod)
    {
        outputs->Append();
        outputs->FieldByName(QStringLiteral("Naammodule")).setAsString(mod.name);
        outputs->FieldByName(QStringLiteral("Naamkontak")).setAsString(mod.kontakt);
        outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(mod.groep);
        outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(mod.adres);
        outputs->FieldByName(QStringLiteral("Versie")).setAsString(mod.versie);
        outputs->FieldByName(QStringLiteral("rubriek8")).setAsString(mod.picture);
        outputs->Post();
        return outputs->RecNo();
    }

    // Every record of a project table as dbfread reads it (blank numbers read null).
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

    // Runs `fn` in a forked child whose files may grow to `limit` bytes at most (a write past it
    // fails as on a full disk). The child exits 0 when fn returned false and the failure message
    // was shown; 1 otherwise.
    static int withFileLimit(qint64 limit, const std::function<bool()>& fn)
    {
        const pid_t pid = testutil::forkAlone();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            ui::ScopedScriptedUi childUi;
            const bool ok = fn();
            bool shown = false;
            for (const QString& t : childUi->texts())
                shown = shown || t.startsWith(QStringLiteral("Er is een fout voorgekomen!\n"));
            ::_exit(!ok && shown ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }

    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tproout* p = nullptr;
    TTable* outputs = nullptr;
    TTable* logic = nullptr;
};

} // namespace linestest
