// Short names for the installer's hand (tests/support/userinput.h) in window tests.
#pragma once
#include "userinput.h"

#include "app/menu1.h"
#include "app/sdimain.h"
#include "core/forms.h"

#include <QLabel>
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

// The start button of the menu bar window, the pointer onto a sub-menu of the start menu, a click
// on its entry.
inline ::testing::AssertionResult openFromStartMenu(vtl::Tmainform* m, QLabel* subMenu, QLabel* entry)
{
    vtl::Tmenu1* bar = vtl::forms().menu1;
    bar->show();
    if (auto ok = hand::activate(bar); !ok)
        return ok;
    if (auto ok = hand::click(bar->start); !ok)
        return ok;
    if (!m->GroupBox7->isVisible())
        return ::testing::AssertionFailure() << "the start menu did not open";
    if (auto ok = hand::hover(subMenu); !ok)
        return ok;
    if (!hand::waitFor([entry] { return entry->isVisible(); }))
        return ::testing::AssertionFailure() << "the sub-menu of " << subMenu->text().toStdString() << " did not open";
    return hand::click(entry);
}

} // namespace handtest
