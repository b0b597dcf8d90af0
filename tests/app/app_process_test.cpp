// The built program as a process: "Afsluiten" and closing the main window end it (issue 7: the
// process kept running while the bus monitor or the start menu was open).
#include "app_fixture.h"
#include "testpaths.h"
#include "userinput.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace apptest {
namespace {

class ProcessTest : public AppFixture {
protected:
    // The program copied into a program folder of its own (it finds vtl.ini and the reference
    // tables beside itself), with vtl.ini naming a project that exists.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QFile::copy(testpaths::binary("/vtlsoft"), prog.file("vtlsoft")));
        QFile::setPermissions(prog.file("vtlsoft"), QFile::permissions(testpaths::binary("/vtlsoft")));
        makeProject(QStringLiteral("Villa"));
        namesProject(QStringLiteral("Villa"));
        iniBefore = testutil::readFile(vtlIni());
    }

    // Runs the program with the given test steps; returns whether it ended. The deadline only
    // guards against a hang: a sanitizer build on a busy machine stays far below it.
    bool run(const QString& steps, int ms = hand::kDeadlineMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("VTL_TEST_STEPS"), steps);
        proc.setProcessEnvironment(env);
        proc.setWorkingDirectory(home.path());
        proc.start(prog.file("vtlsoft"), {});
        if (!proc.waitForStarted(hand::kDeadlineMs))
            return false;
        const bool ended = proc.waitForFinished(ms);
        if (!ended) {
            proc.kill();
            proc.waitForFinished(hand::kDeadlineMs);
        }
        return ended;
    }

    void TearDown() override
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(hand::kDeadlineMs);
        }
        AppFixture::TearDown();
    }

    QProcess proc;
    testutil::TempDir home;
    QByteArray iniBefore;
};

TEST_F(ProcessTest, AfsluitenEndsTheProgramWithOtherWindowsOpen)
{
    ASSERT_TRUE(run(QStringLiteral("Testadaptor1,Configuratiescherm,ExitItem")))
        << "the program still ran after Afsluiten\n" << proc.readAllStandardError().toStdString();
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << proc.readAllStandardError().toStdString();
    EXPECT_EQ(proc.exitCode(), 0);
    // The settings are still those of the project.
    EXPECT_EQ(IniFile(vtlIni()).readString("path", "project"), QStringLiteral("Villa"));
    EXPECT_TRUE(QFile::exists(projectsDir() + QStringLiteral("Villa/adaptor.dbf")));
}

TEST_F(ProcessTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen)
{
    ASSERT_TRUE(run(QStringLiteral("Testadaptor1,Configuratiescherm,close")))
        << "the program still ran after its main window was closed\n"
        << proc.readAllStandardError().toStdString();
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.exitCode(), 0);
    EXPECT_EQ(IniFile(vtlIni()).readString("path", "project"), QStringLiteral("Villa"));
}

} // namespace
} // namespace apptest
