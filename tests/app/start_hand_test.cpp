// The program's start as the installer meets it when something is wrong: a message box runs its
// own event loop while the windows are created, and nothing may tick into the windows that do
// not exist yet. The box is the real one, answered by hand.
#include "app_fixture.h"

#include "app/grafoutputs.h"
#include "app/uitlees.h"
#include "userinput.h"

#include <QApplication>
#include <QTimer>

namespace apptest {
namespace {

using StartHandTest = AppFixture;

// Every timer of every window that exists while the box is open stays still; once the registry
// is whole, the timers of the bus cycle (the main window's, the overview's) and of the module
// read-out run.
TEST_F(StartHandTest, NoWindowTimerRunsWhileAStartMessageIsOpen)
{
    ASSERT_TRUE(QDir().mkpath(vtlIni()));   // the settings file is a folder: unreadable
    ui::Backend* scripted = ui::setBackend(nullptr);
    QStringList ticking;
    int windowsSeen = 0;
    {
        hand::Answer ok(QStringLiteral("OK"));
        ok.whileOpen = [&](QWidget* box) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == box)
                    continue;
                ++windowsSeen;
                for (QTimer* t : w->findChildren<QTimer*>())
                    if (t->isActive())
                        ticking << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') +
                                       t->objectName();
            }
        };
        start();
        EXPECT_TRUE(ok.answered());
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    ui::setBackend(scripted);
    EXPECT_GT(windowsSeen, 0);
    EXPECT_TRUE(ticking.isEmpty()) << ticking.join(QLatin1String(", ")).toStdString();
    EXPECT_TRUE(forms().mainform->Timer1->isActive());
    EXPECT_TRUE(forms().grafoutputs->Timer1->isActive());
    EXPECT_TRUE(forms().uitlees->Timer1->isActive());
}

} // namespace
} // namespace apptest
