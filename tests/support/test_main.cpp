// Shared main of the test programs: a headless QApplication before any test runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    // gtest_discover_tests runs this program at build time too: never need a display. The
    // headless screen is a laptop's work area: 1280x800 less a 40 px task bar (the offscreen
    // platform has no task bar, so its screen is the area a window may use).
    const QString screen = QDir::tempPath() +
                           QStringLiteral("/vtl-test-screen-%1.json").arg(QString::number(::getpid()));
    {
        QFile f(screen);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1280,"height":760,"logicalDpi":96}]})");
    }
    // VTL_TEST_ON_DISPLAY keeps the platform of the environment (an X server, for pictures).
    if (!::getenv("VTL_TEST_ON_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QFile::remove(screen);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
