// The program's windows (every VtlForm and the main window) in the order they were last active,
// the active one first. The described toolkit activated the window beneath at once when a window
// was hidden, before the next statement of the handler that hid it; Qt does so later, from the
// event queue. The base window keeps the described order with this list: hiding the window in
// front activates the window beneath at once, and the activation event Qt delivers later finds
// that window already in front and runs nothing a second time.
#pragma once

class QWidget;

namespace vtl::activation {

// The window became the active one. False when it already was in front (nothing to run).
bool bringToFront(QWidget* window);
// The window was hidden. When it was in front, the visible window beneath comes in front (and the
// window system is asked to activate it); that window is returned, else null.
QWidget* hidden(QWidget* window);
// The window in front, or null.
QWidget* front();
// Whether the window's FormActivate runs because the program opens it (Show, ShowModal) rather
// than because the installer came back to it: a window bound to a line on opening stays bound
// when the installer returns to it from another window.
bool opening(const QWidget* window);
// Whether the window takes part: a message box, file dialog or pop-up over a window does not
// count as leaving it.
bool takesPart(const QWidget* window);

} // namespace vtl::activation
