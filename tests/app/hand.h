// The installer's hand in window tests: a click at the point where a control is drawn on its
// shown window, refused when something else lies over that point.
#pragma once
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace handtest {

// A click at `local` (in the control's coordinates), for a cell of a grid's viewport.
inline ::testing::AssertionResult clickAtPoint(QWidget* control, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                                               Qt::KeyboardModifiers mods = {})
{
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    QWidget* window = control->window();
    if (!control->isVisible() || !QTest::qWaitForWindowExposed(window))
        return ::testing::AssertionFailure() << control->objectName().toStdString() << " is not shown";
    const QPoint at = control->mapTo(window, local);
    QWidget* hit = window->childAt(at);
    if (hit != control && !control->isAncestorOf(hit))
        return ::testing::AssertionFailure()
               << "at that point of " << control->objectName().toStdString() << " lies "
               << (hit ? hit->metaObject()->className() : "nothing") << ' '
               << (hit ? hit->objectName().toStdString() : std::string());
    QTest::mouseClick(window, button, mods, at);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult clickAt(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
                                          Qt::KeyboardModifiers mods = {})
{
    return clickAtPoint(control, control ? control->rect().center() : QPoint(), button, mods);
}

// A key pressed and released as the keyboard does it: the window is made active and the key goes
// to its focus widget, so shortcuts answer only where they would for the installer.
inline ::testing::AssertionResult pressKey(QWidget* window, int key, Qt::KeyboardModifiers mods = {})
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "the window does not become active";
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), mods);
    return ::testing::AssertionSuccess();
}

} // namespace handtest
