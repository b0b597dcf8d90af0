// Shared main of the test programs: a headless QApplication before any test runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    // gtest_discover_tests runs this program at build time too: never need a display. The
    // headless screen is a laptop's work area: 1280x800 less a 40 px task bar (the offscreen
    // platform has no task bar, so its screen is the area a window may use).
    // VTL_TEST_SCREEN=<width>x<height> gives another screen (its work area is 40 px lower), as
    // the layout check uses for a desktop's 1280x1024.
    const QString screen = QDir::tempPath() +
                           QStringLiteral("/vtl-test-screen-%1.json").arg(QString::number(::getpid()));
    {
        int width = 1280, height = 800;
        const QStringList asked = qEnvironmentVariable("VTL_TEST_SCREEN").split(QLatin1Char('x'));
        if (asked.size() == 2 && asked[0].toInt() >= 640 && asked[1].toInt() >= 480) {
            width = asked[0].toInt();
            height = asked[1].toInt();
        }
        QFile f(screen);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                        .arg(width)
                        .arg(height - 40)
                        .toUtf8());
    }
    // VTL_TEST_ON_DISPLAY keeps the platform of the environment (an X server, for pictures).
    if (!::getenv("VTL_TEST_ON_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QFile::remove(screen);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
