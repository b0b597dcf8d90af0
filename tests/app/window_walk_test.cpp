// Every window of the program shown on a small project, and every button the installer can press
// on it: nothing else may lie at the point where the button is drawn.
#include "bus_fixture.h"

#include "core/vtlform.h"

#include <QAbstractButton>
#include <QMainWindow>

namespace bustest {
namespace {

class WindowWalk : public BusFixture {};

TEST_F(WindowWalk, NothingLiesOverAButtonOfAnyWindow)
{
    QStringList covered;
    int windows = 0;
    for (QWidget* w : forms().windows) {
        auto* form = qobject_cast<VtlForm*>(w);
        if (form)
            form->Show();
        else
            w->show();
        QCoreApplication::processEvents();
        if (!w->isVisible())
            continue;   // a window that refuses to open without its module
        ++windows;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || !b->isEnabled() || b->window() != w)
                continue;
            if (::testing::AssertionResult ok = hand::onTop(b); !ok)
                covered << QString::fromUtf8(ok.message());
        }
        if (form)
            form->Close();
        else if (!qobject_cast<QMainWindow*>(w))
            w->hide();
    }
    EXPECT_GT(windows, 60);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace bustest
