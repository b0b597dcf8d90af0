// A project folder as it can arrive on a stick, in an archive or from a colleague, with files that
// are symbolic links to someone's files outside it (by absolute path, by "..", a link that points
// at nothing yet, a folder). Opening it and working in it as the installer does may read through
// those links, but changes no file outside the project: a small folder beside it stays
// byte for byte as it was, and the installer is told what could not be written.
#include "app_fixture.h"
#include "hand.h"

#include "app/migratie.h"

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTreeWidget>

namespace apptest {
namespace {

class LinksAppTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Someone's files beside the project: a profile, a table of another project, a picture.
        testutil::writeFile(outside("profiel.ini"), "[Tips]\r\nTrics=1\r\n");
        ASSERT_TRUE(writeEmptyTable(schemaGraftree(), outside("adressen.dbf")));
        testutil::writeFile(outside("foto.bmp"), "BM niet aanraken");
        victimBefore = testutil::folderFiles(thuis.path());
        // Standard pictures the migration copies into the project's pictures folder.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(QDir().mkpath(prog.file("picture/afb")));
        ASSERT_TRUE(picture.save(prog.file("picture/afb/fev.bmp"), "BMP"));
    }

    QString outside(const QString& name) const { return thuis.file(name); }
    QString folder(const QString& project) const { return projectsDir() + project; }

    // A link in the project, to `target` as given or relative to the project folder.
    void linkInProject(const QString& project, const QString& name, const QString& target, bool relative)
    {
        const QString at = folder(project) + u'/' + name;
        QFile::remove(at);
        const QString text = relative ? QDir(folder(project)).relativeFilePath(target) : target;
        ASSERT_TRUE(QFile::link(text, at)) << at.toStdString();
    }

    // The project chosen in the open dialog; the settings window that follows is confirmed by a
    // click on OK; every question gets its first button (Yes: create a missing table, migrate
    // the pictures).
    void openAndConfirm(const QString& project)
    {
        namesProject(QStringLiteral("Weg"));   // the first activation asks which project
        Tmainform* m = start();
        TConfig* cfg = forms().Config;
        ui->onModal = [cfg](QWidget* w) {
            if (w != cfg)
                return 0;
            cfg->show();
            EXPECT_TRUE(hand::activate(cfg));
            EXPECT_TRUE(hand::click(cfg->bewaren));
            return 0;
        };
        ui->fileAnswers << folder(project) + QStringLiteral(".vtl");
        // As the window's activation runs it: what it throws is shown as a message.
        ui::guarded([m] { m->FormActivate(); });
        ui->onModal = nullptr;
    }

    ::testing::AssertionResult outsideUnchanged() const
    {
        const auto now = testutil::folderFiles(thuis.path());
        if (now == victimBefore)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "the folder outside the project changed:";
        for (auto it = now.begin(); it != now.end(); ++it)
            if (!victimBefore.contains(it.key()) || victimBefore.value(it.key()) != it.value())
                failure << " " << it.key().toStdString();
        for (auto it = victimBefore.begin(); it != victimBefore.end(); ++it)
            if (!now.contains(it.key()))
                failure << " -" << it.key().toStdString();
        return failure;
    }

    testutil::TempDir thuis;
    QMap<QString, QByteArray> victimBefore;
};

// Opening a project and confirming its settings writes ProjSett.ini, creates a missing table and
// copies standard pictures into the project's pictures folder. Where those are links out of the
// project, nothing outside changes and a message names what was not written.
TEST_F(LinksAppTest, OpeningAProjectWritesNothingThroughItsLinks)
{
    struct Case {
        const char* name;          // the link in the project
        const char* target;        // in the folder outside
        bool relative;             // the link holds "../.." rather than an absolute path
        const char* without;       // a table the project lacks (its creator runs)
        const char* message;       // a part of the message shown (none: nothing was to be written)
    };
    const Case cases[] = {
        {"ProjSett.ini", "profiel.ini", false, "", "ProjSett.ini kan niet geschreven worden"},
        {"ProjSett.ini", "nieuw.ini", true, "", "ProjSett.ini kan niet geschreven worden"},
        {"mail.dbf", "post.dbf", false, "mail.dbf", "mail.dbf"},
        {"mail.dbf", "adressen.dbf", true, "mail.dbf", nullptr},
        {"Schermen", "", false, "", "buiten de projectmap"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" -> ") + c.target);
        const QString project = QStringLiteral("Villa%1").arg(++n);
        makeProject(project, {QLatin1String(c.without)});
        linkInProject(project, QLatin1String(c.name), outside(QLatin1String(c.target)), c.relative);
        ui->messages.clear();
        openAndConfirm(project);
        EXPECT_TRUE(outsideUnchanged());
        if (c.message) {
            EXPECT_GE(countContaining(ui->texts(), QLatin1String(c.message)), 1) << ui->texts().join(u'|').toStdString();
        }
        Forms::destroy();
    }
}

// The overview writes its tree file when it opens and its table and tree file for a new floor,
// typed and confirmed by hand: through links out of the project, nothing is written and the
// installer is told.
TEST_F(LinksAppTest, TheOverviewWritesNothingThroughItsLinks)
{
    struct Case { const char* name; const char* target; bool relative; };
    const Case cases[] = {
        {"tree.txt", "boom.txt", false},
        {"tree.txt", "profiel.ini", true},
        {"graftree.dbf", "adressen.dbf", false},
        {"graftree.dbf", "adressen.dbf", true},
        // A device: the overview shows an empty tree at once instead of reading without end.
        {"tree.txt", "/dev/zero", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" -> ") + c.target);
        const QString project = QStringLiteral("Huis%1").arg(++n);
        makeProject(project);
        testutil::writeFile(folder(project) + QStringLiteral("/ProjSett.ini"),
                            "[Pics]\r\nconvert=1\r\n[Tips]\r\nTrics=1\r\nVernr=3.2 \r\n");
        const QString target = QLatin1String(c.target);
        linkInProject(project, QLatin1String(c.name), target.startsWith(u'/') ? target : outside(target), c.relative);
        openAndConfirm(project);
        ui->messages.clear();

        Tgrafoutputs* g = forms().grafoutputs;
        g->resize(1000, 720);
        ASSERT_TRUE(hand::activate(g));
        g->FormActivate();
        EXPECT_TRUE(outsideUnchanged());
        // The tree shows what the file it reads holds; the new floor is refused whole.
        const int floors = g->TreeView1->topLevelItemCount();
        g->Toevoegenverdiep1Click();
        ASSERT_TRUE(hand::retype(g->verdiep, QStringLiteral("Zolder")));
        ASSERT_TRUE(hand::click(g->verdiepok));
        EXPECT_TRUE(outsideUnchanged());
        EXPECT_GE(countContaining(ui->texts(), QLatin1String(c.name)), 1) << ui->texts().join(u'|').toStdString();
        EXPECT_EQ(g->TreeView1->topLevelItemCount(), floors);
        Forms::destroy();
    }
}

} // namespace
} // namespace apptest
