// A person's hand on the windows: every action goes to the shown, active window at the point
// where the control is drawn, as real mouse and key events, so that Qt's own hit testing,
// focus, shortcuts and modality decide what happens. A click fails, naming the widget on top,
// when something else lies at the control's centre; it fails when a modal window blocks the
// control's window. A control inside a scroll area is scrolled into view first, as a person
// does with the scroll bar. Calling a handler or QAbstractButton::click() skips all of this.
#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <gtest/gtest.h>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QTimer;
class QWidget;

class QMenuBar;
class QAction;

namespace hand {

// The deadline of every wait: it only guards against a hang, a busy machine never reaches it.
inline constexpr int kDeadlineMs = 120000;

// Waits (processing events) until done() holds; false at the deadline.
bool waitFor(const std::function<bool()>& done, int deadlineMs = kDeadlineMs);

// Shows the window when it is hidden and makes it the active window, as a window manager does
// when the installer clicks its title bar.
::testing::AssertionResult activate(QWidget* window);

// The point (in the control's coordinates) a person aims at: the centre of its visible part.
// An empty result (and the reason in *why) when nothing of it can be seen.
QPoint aimPoint(QWidget* control, QString* why = nullptr);

// Whether the control is what lies at its aim point on its window (or a child of it); otherwise
// the failure names the widget that lies on top.
::testing::AssertionResult onTop(QWidget* control);

::testing::AssertionResult click(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
                                 Qt::KeyboardModifiers modifiers = {});
::testing::AssertionResult doubleClick(QWidget* control);
::testing::AssertionResult rightClick(QWidget* control);
// Moves the pointer onto the control's aim point, as a person does before a click: the widgets
// left and entered get their leave and enter events from Qt's own dispatch.
::testing::AssertionResult hover(QWidget* control);
// A menu bar's item: a click on the menu that holds it, then on the item in the menu that opened.
::testing::AssertionResult menuItem(QMenuBar* bar, QAction* item);
// A click at a point of the control (its own coordinates); the point must show the control.
::testing::AssertionResult clickAt(QWidget* control, QPoint point, Qt::MouseButton button = Qt::LeftButton,
                                   bool twice = false);
// A click on a cell of a grid or list; the cell is scrolled into view first, as a person does
// with the scroll bar, and must then be on screen.
::testing::AssertionResult clickCell(QAbstractItemView* view, int row, int column = 0, bool twice = false);
// Turns the mouse wheel over a grid: positive steps scroll up.
::testing::AssertionResult wheel(QAbstractItemView* view, int steps);
// What the installer sees of a grid after a choice: the rows first .. first + count - 1 (those
// of them the model has) wholly inside the grid's viewport, and the grid shown. The failure names
// the rows the grid does show.
::testing::AssertionResult linesInView(QAbstractItemView* view, int first, int count);
// How many whole lines of the grid's usual height its view has room for.
int linesRoom(const QAbstractItemView* view);

// Focus by a click, then the text as key presses (the control's old text is kept; select it
// first with key(Qt::Key_A, Qt::ControlModifier) to replace it).
::testing::AssertionResult type(QWidget* control, const QString& text);
// Replaces an edit's text as a person does: a click puts the cursor in it, End and Backspace
// empty it, and the new text is typed.
::testing::AssertionResult retype(QLineEdit* edit, const QString& text);
// A key press and release on the active window (its focus widget and shortcuts get it).
::testing::AssertionResult key(Qt::Key k, Qt::KeyboardModifiers modifiers = {});
// The window manager's close request for a shown window (the close button it draws on the frame,
// or Alt+F4): the window system's close message to the window.
::testing::AssertionResult closeRequest(QWidget* window);
// Opens the drop-down list by a click and clicks the item with that text.
::testing::AssertionResult pick(QComboBox* combo, const QString& text);

// Answers the next message box or dialog that is shown modally through its real event loop:
// while it is open, the button with that caption is clicked by hand. What the box said is kept.
class Answer {
public:
    explicit Answer(const QString& buttonCaption);
    ~Answer();
    bool answered() const { return answered_; }
    QString text() const { return text_; }     // the box's message
    QString failure() const { return failure_; }
    // Runs once the box is found on screen, before its button is pressed: a look at the rest of
    // the program while the box's event loop runs.
    std::function<void(QWidget* box)> whileOpen;

private:
    void poll();
    QString caption_;
    QTimer* timer_;
    bool answered_ = false;
    QString text_;
    QString failure_;
};

// The name a test failure uses for a widget: its class, object name and text.
QString describe(const QWidget* w);

} // namespace hand
