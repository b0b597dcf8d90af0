// Short names for the installer's hand (tests/support/userinput.h) in window tests.
#pragma once
#include "userinput.h"

#include <QWidget>

namespace handtest {

// A click at `local` (in the control's coordinates), for a cell of a grid's viewport.
inline ::testing::AssertionResult clickAtPoint(QWidget* control, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    return hand::clickAt(control, local, button);
}

inline ::testing::AssertionResult clickAt(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
                                          Qt::KeyboardModifiers mods = {})
{
    return hand::click(control, button, mods);
}

// A key pressed and released on the window made active: its focus widget and its shortcuts get it.
inline ::testing::AssertionResult pressKey(QWidget* window, int key, Qt::KeyboardModifiers mods = {})
{
    if (::testing::AssertionResult ok = hand::activate(window); !ok)
        return ok;
    return hand::key(Qt::Key(key), mods);
}

} // namespace handtest
