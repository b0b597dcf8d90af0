/*
 * Acts on Qt widgets the way a person would, and reports each refusal as a gtest AssertionResult
 * that names the control through describe(). Every public action wraps a raw one in checked(),
 * which opens a fitcheck::Action and marks it done only when the action succeeded. A raw action
 * first runs deliverable() (window shown, not blocked by a modal window, control visible and
 * enabled, scrolled into view) and then activate(). It then takes a point from aimPoint(), which
 * hitAt() confirms is not covered, and sends mouse or key events to the window's QWindow in window
 * coordinates. Answer polls on a timer for a modal box and clicks one of its buttons.
 */
#include "userinput.h"

#include "fitcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace hand {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// Builds a one-line label from the class, the object name and the first 40 characters of a
// button's, label's or line edit's text. A child also gets its window's title, or the window's
// class when the title is empty. For example: QPushButton 'save' "Save" in Settings.
QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->text();
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QStringLiteral(" '%1'").arg(w->objectName());
    if (!text.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(text.left(40));
    // A top-level window gets no "in" part; only a widget inside a window does.
    if (w->parentWidget() && !w->isWindow())
        s += QStringLiteral(" in ") + (w->window()->windowTitle().isEmpty()
                                          ? QString::fromLatin1(w->window()->metaObject()->className())
                                          : w->window()->windowTitle());
    return s;
}

// QTest::qWaitFor keeps processing events while it polls, so timers and queued signals run during
// the wait.
bool waitFor(const std::function<bool()>& done, int deadlineMs)
{
    return QTest::qWaitFor(done, deadlineMs);
}

namespace {

// The modal window that keeps input from this window, if any.
QWidget* blockerOf(QWidget* window)
{
    // The modal window shown last is blocked by none of the others.
    if (QApplication::activeModalWidget() == window)
        return nullptr;
    // Hidden windows, non-modal windows and the window itself can never block.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || w->windowModality() == Qt::NonModal)
            continue;
        // Walks up the window's parent chain. If any ancestor lives in w, the window was opened
        // from w and w does not block it.
        bool opener = false;   // a window opened from the modal one is not blocked by it
        for (QWidget* p = window->parentWidget(); p && !opener; p = p->parentWidget())
            opener = (p->window() == w);
        if (opener)
            continue;
        // An application-modal window blocks every window. A window-modal one blocks only the
        // window that its parent lives in.
        if (w->windowModality() == Qt::ApplicationModal)
            return w;
        if (w->parentWidget() && w->parentWidget()->window() == window)
            return w;   // window-modal over this window
    }
    return nullptr;
}

// The checks run in a fixed order, and the message names the first one that fails. Scrolling into
// view comes last, once the control is known to be visible.
AssertionResult deliverable(QWidget* control)
{
    if (!control)
        return AssertionFailure() << "no control";
    QWidget* window = control->window();
    if (!window->isVisible())
        return AssertionFailure() << describe(control).toStdString() << ": its window is not shown";
    if (QWidget* b = blockerOf(window))
        return AssertionFailure() << describe(control).toStdString() << ": its window is blocked by the modal window "
                                  << describe(b).toStdString();
    if (!control->isVisible())
        return AssertionFailure() << describe(control).toStdString() << " is not visible";
    if (!control->isEnabled())
        return AssertionFailure() << describe(control).toStdString() << " is disabled";
    // A control in a scroll area (a window taller than the screen) is first scrolled into
    // view, as a person does with the scroll bar before aiming at it.
    for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(control, 0, 0);
    return AssertionSuccess();
}

// local is in the control's coordinates. A hit on a child of the control counts as a hit on the
// control, for example a label inside a button. An empty hit passes only when the control is the
// window itself, meaning its own background is under the point.
AssertionResult hitAt(QWidget* control, QPoint local)
{
    QWidget* window = control->window();
    const QPoint wp = control->mapTo(window, local);
    if (!window->rect().contains(wp))
        return AssertionFailure() << describe(control).toStdString() << ": the point lies outside its window";
    QWidget* hit = window->childAt(wp);
    if (!hit && control == window)
        return AssertionSuccess();
    if (hit != control && !control->isAncestorOf(hit))
        return AssertionFailure() << describe(control).toStdString() << " is covered at its centre by " << describe(hit).toStdString();
    return AssertionSuccess();
}

QWindow* handleOf(QWidget* window)
{
    // winId() creates the native window if it does not exist yet, so windowHandle() does not
    // return null afterwards.
    window->winId();   // makes sure the native window exists
    return window->windowHandle();
}

} // namespace

AssertionResult activate(QWidget* window)
{
    // Any widget may be passed; its top-level window is the one that gets activated.
    window = window->window();
    if (!window->isVisible())
        window->show();
    if (QWidget* b = blockerOf(window))
        return AssertionFailure() << describe(window).toStdString() << " cannot be activated: the modal window "
                                  << describe(b).toStdString() << " blocks it";
    if (QApplication::activeWindow() == window)
        return AssertionSuccess();
    // A pop-up (an open drop-down list, a menu) takes the input while it is open without
    // becoming the active window.
    if (window->windowType() == Qt::Popup)
        return AssertionSuccess();
    // Activation on the platform is asynchronous, so the code waits until Qt reports the window as
    // active.
    window->raise();
    window->activateWindow();
    if (!waitFor([window] { return QApplication::activeWindow() == window; }))
        return AssertionFailure() << describe(window).toStdString() << " did not become the active window";
    return AssertionSuccess();
}

namespace {

// A tick box or option button reacts only on its box and caption, not on the rest of the width a
// layout gives it: that drawn part is what a person aims at.
QRegion drawnPart(QWidget* control)
{
    const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
    const bool radio = qobject_cast<QRadioButton*>(control) != nullptr;
    if (!check && !radio)
        return control->rect();
    const auto* button = static_cast<QAbstractButton*>(control);
    QStyleOptionButton opt;
    opt.initFrom(control);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    // The style's click rectangle covers the indicator and the caption, in the control's
    // coordinates.
    return control->style()->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                                            &opt, control);
}

} // namespace

// Callers must test why, not the returned point, because (0,0) is also a valid aim point.
QPoint aimPoint(QWidget* control, QString* why)
{
    // The unobscured region Qt reports for the control, narrowed to the part that reacts to a
    // click.
    const QRegion visible = control->visibleRegion() & drawnPart(control);
    if (visible.isEmpty()) {
        if (why)
            *why = QStringLiteral("nothing of it is visible");
        return {};
    }
    const QPoint centre = visible.boundingRect().center();
    // The bounding-box centre is used when it lies in the region. For an L-shaped region it can
    // fall in the missing corner, and then the fallback below applies.
    if (visible.contains(centre))
        return centre;
    // An irregular visible part: the centre of its largest rectangle.
    QRect best;
    // Iterating a QRegion yields its rectangles. best starts empty, and the strict > keeps the
    // first of several rectangles with equal area.
    for (const QRect& r : visible)
        if (r.width() * r.height() > best.width() * best.height())
            best = r;
    return best.center();
}

AssertionResult onTop(QWidget* control)
{
    QString why;
    const QPoint p = aimPoint(control, &why);
    if (!why.isEmpty())
        return AssertionFailure() << describe(control).toStdString() << ": " << why.toStdString();
    return hitAt(control, p);
}

namespace {

// The actions themselves; the public ones below add the check of the windows after each.
AssertionResult clickAtRaw(QWidget* control, QPoint point, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
AssertionResult clickRaw(QWidget* control, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
AssertionResult keyRaw(Qt::Key k, Qt::KeyboardModifiers modifiers = {});
AssertionResult typeRaw(QWidget* control, const QString& text);

// point is in the control's coordinates and is chosen by the caller, not by aimPoint. hitAt still
// confirms it. No modifiers are sent.
AssertionResult clickAtRaw(QWidget* control, QPoint point, Qt::MouseButton button, bool twice)
{
    if (AssertionResult ok = deliverable(control); !ok)
        return ok;
    if (AssertionResult ok = activate(control->window()); !ok)
        return ok;
    if (AssertionResult ok = hitAt(control, point); !ok)
        return ok;
    QWidget* window = control->window();
    // Events go to the native window in window coordinates, so Qt itself finds the widget under
    // the point, as it does for real input.
    const QPoint wp = control->mapTo(window, point);
    QWindow* handle = handleOf(window);
    if (twice)
        QTest::mouseDClick(handle, button, {}, wp);
    else
        QTest::mouseClick(handle, button, {}, wp);
    return AssertionSuccess();
}

namespace {

// The control's window shown and active, and the point of the control a person aims at (in the
// window's coordinates), which must show the control.
AssertionResult aimAt(QWidget* control, QPoint* inWindow)
{
    if (AssertionResult ok = deliverable(control); !ok)
        return ok;
    if (AssertionResult ok = activate(control->window()); !ok)
        return ok;
    QString why;
    const QPoint p = aimPoint(control, &why);
    if (!why.isEmpty())
        return AssertionFailure() << describe(control).toStdString() << ": " << why.toStdString();
    if (AssertionResult ok = hitAt(control, p); !ok)
        return ok;
    *inWindow = control->mapTo(control->window(), p);
    return AssertionSuccess();
}

} // namespace

AssertionResult clickRaw(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QPoint at;
    if (AssertionResult ok = aimAt(control, &at); !ok)
        return ok;
    // Unlike clickAtRaw, this carries keyboard modifiers, for example Ctrl for a multiple
    // selection.
    QTest::mouseClick(handleOf(control->window()), button, modifiers, at);
    return AssertionSuccess();
}

// Only menus directly in the bar are searched; an item inside a submenu is not found. The menu is
// opened by clicking its title, and the item is clicked at its centre in the menu's coordinates.
AssertionResult menuItemRaw(QMenuBar* bar, QAction* item)
{
    if (AssertionResult ok = activate(bar->window()); !ok)
        return ok;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu || !menu->actions().contains(item))
            continue;
        if (AssertionResult ok = clickAtRaw(bar, bar->actionGeometry(top).center()); !ok)
            return ok;
        // The menu pops up through the event loop, so its geometry is valid only once it is
        // visible.
        if (!waitFor([menu] { return menu->isVisible(); }))
            return AssertionFailure() << "the menu " << top->text().toStdString() << " did not open";
        return clickAtRaw(menu, menu->actionGeometry(item).center());
    }
    return AssertionFailure() << "no menu holds " << item->text().toStdString();
}

AssertionResult hoverRaw(QWidget* control)
{
    QPoint at;
    if (AssertionResult ok = aimAt(control, &at); !ok)
        return ok;
    // Moves the mouse with no button pressed, so hover effects and tooltips see the pointer.
    QTest::mouseMove(handleOf(control->window()), at);
    return AssertionSuccess();
}

AssertionResult doubleClickRaw(QWidget* control)
{
    // deliverable runs before aimPoint so that a hidden control is reported as hidden and not as
    // "nothing visible". clickAtRaw repeats the checks and does the activation.
    if (AssertionResult ok = deliverable(control); !ok)
        return ok;
    QString why;
    const QPoint p = aimPoint(control, &why);
    if (!why.isEmpty())
        return AssertionFailure() << describe(control).toStdString() << ": " << why.toStdString();
    return clickAtRaw(control, p, Qt::LeftButton, true);
}

AssertionResult rightClickRaw(QWidget* control)
{
    return clickRaw(control, Qt::RightButton);
}

AssertionResult clickCellRaw(QAbstractItemView* view, int row, int column, bool twice)
{
    if (!view || !view->model())
        return AssertionFailure() << "no grid";
    const QModelIndex index = view->model()->index(row, column);
    if (!index.isValid())
        return AssertionFailure() << describe(view).toStdString() << " has no cell " << row << "," << column;
    // The window is brought forward first: activating it may still settle its layout, and the
    // cell's place is the one it has when the click comes.
    if (AssertionResult ok = deliverable(view); !ok)
        return ok;
    if (AssertionResult ok = activate(view->window()); !ok)
        return ok;
    // Scrolling happens after activation, so the rectangle below is the one the cell has when the
    // click arrives.
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    QWidget* port = view->viewport();
    if (r.isEmpty() || !port->rect().intersects(r))
        return AssertionFailure() << describe(view).toStdString() << ": cell " << row << "," << column << " is not on screen";
    // The click goes to the centre of the part of the cell inside the viewport. For example, a
    // cell from x 0 to 200 in a viewport 150 wide is clicked at x 75.
    const QPoint p = (r & port->rect()).center();
    return clickAtRaw(port, p, Qt::LeftButton, twice);
}

AssertionResult wheelRaw(QAbstractItemView* view, int steps)
{
    if (AssertionResult ok = deliverable(view); !ok)
        return ok;
    if (AssertionResult ok = activate(view->window()); !ok)
        return ok;
    QWidget* port = view->viewport();
    const QPoint p = port->rect().center();
    // The viewport's centre must not be covered, as it must be for a click.
    if (AssertionResult ok = hitAt(port, p); !ok)
        return ok;
    QWidget* window = view->window();
    const QPointF wp = port->mapTo(window, p);
    QWindow* handle = handleOf(window);
    // 120 units of angle delta is one notch, so steps = -3 sends -360; positive steps turn the
    // wheel away from the user. The event is sent straight to the viewport, not through the native
    // window.
    QWheelEvent e(wp, handle->mapToGlobal(wp.toPoint()), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &e);
    return AssertionSuccess();
}

// The click gives the field focus, and End puts the cursor after the text. One backspace is sent
// for each character it held before, so "12,5" takes four. typeRaw then clicks again and types.
AssertionResult retypeRaw(QLineEdit* edit, const QString& text)
{
    if (AssertionResult ok = clickRaw(edit); !ok)
        return ok;
    if (AssertionResult ok = keyRaw(Qt::Key_End); !ok)
        return ok;
    for (qsizetype i = edit->text().size(); i > 0; --i)
        if (AssertionResult ok = keyRaw(Qt::Key_Backspace); !ok)
            return ok;
    return typeRaw(edit, text);
}

AssertionResult keyRaw(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    // The key goes to the active window's native handle, and Qt hands it to that window's focus
    // widget.
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return AssertionFailure() << "no window is active to take the key";
    QTest::keyClick(handleOf(window), k, modifiers);
    return AssertionSuccess();
}

AssertionResult typeRaw(QWidget* control, const QString& text)
{
    if (AssertionResult ok = clickRaw(control); !ok)
        return ok;
    // Focus can arrive after the click returns, so the code waits for it. Focus on a child, such
    // as the line edit inside an editable combo box, counts.
    if (!waitFor([control] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == control || control->isAncestorOf(f));
        }))
        return AssertionFailure() << describe(control).toStdString() << " did not take the focus from a click";
    QWindow* handle = handleOf(control->window());
    for (const QChar c : text) {
        // Printable ASCII goes through keyClick, which derives the key code from the character.
        // Any other character, such as é, is sent as Key_unknown carrying that text to the focus
        // widget.
        if (c.unicode() < 0x80 && c.isPrint())
            QTest::keyClick(handle, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    return AssertionSuccess();
}

AssertionResult pickRaw(QComboBox* combo, const QString& text)
{
    // findText compares exactly and case-sensitively by default, so the caption must match in
    // full.
    const int i = combo->findText(text);
    if (i < 0)
        return AssertionFailure() << describe(combo).toStdString() << " does not offer \"" << text.toStdString() << "\"";
    if (AssertionResult ok = deliverable(combo); !ok)
        return ok;
    // An editable box opens its list from the arrow; any other from a click anywhere on it.
    QPoint p;
    // On an editable box a click in the text area places the cursor instead of opening the list,
    // so the arrow's rectangle from the style is the target.
    if (combo->isEditable()) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        p = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo).center();
    } else {
        QString why;
        p = aimPoint(combo, &why);
        if (!why.isEmpty())
            return AssertionFailure() << describe(combo).toStdString() << ": " << why.toStdString();
    }
    if (AssertionResult ok = clickAtRaw(combo, p); !ok)
        return ok;
    QAbstractItemView* list = combo->view();
    // The list lives in a pop-up container, which must also be shown before the code can measure
    // the list's rows.
    if (!waitFor([list] { return list->isVisible() && list->window()->isVisible(); }))
        return AssertionFailure() << describe(combo).toStdString() << ": its list did not open";
    // The same row i, at the box's model column and under the list's root, gives the entry shown
    // in the open list.
    const QModelIndex index = list->model()->index(i, combo->modelColumn(), list->rootIndex());
    list->scrollTo(index);
    const QRect r = list->visualRect(index);
    if (r.isEmpty())
        return AssertionFailure() << describe(combo).toStdString() << ": \"" << text.toStdString() << "\" is not in the open list";
    if (AssertionResult ok = clickAtRaw(list->viewport(), r.center()); !ok)
        return ok;
    // The list closes once the chosen entry is accepted. If it stays open, the click did not
    // select anything.
    if (!waitFor([list] { return !list->isVisible(); }))
        return AssertionFailure() << describe(combo).toStdString() << ": its list stayed open";
    return AssertionSuccess();
}

} // namespace

namespace {

// The action, and when it was delivered, the check of every shown window of the program after it.
template <class Body>
AssertionResult checked(const QString& what, Body&& body)
{
    // The Action is created before the body runs. A failed body never marks it done, and the
    // body's result is returned unchanged either way.
    fitcheck::Action action(what);
    AssertionResult result = body();
    if (result)
        action.done();
    return result;
}

QString keyName(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    // For example, Key_S with Ctrl gives "Ctrl+S".
    return QKeySequence(QKeyCombination(modifiers, k)).toString();
}

} // namespace

AssertionResult clickAt(QWidget* control, QPoint point, Qt::MouseButton button, bool twice)
{
    // The caption is built before the action runs, so it describes the control as it was before
    // the click.
    return checked(QStringLiteral("klik op ") + describe(control), [&] { return clickAtRaw(control, point, button, twice); });
}

AssertionResult click(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return checked(QStringLiteral("klik op ") + describe(control), [&] { return clickRaw(control, button, modifiers); });
}

AssertionResult menuItem(QMenuBar* bar, QAction* item)
{
    return checked(QStringLiteral("menu ") + item->text(), [&] { return menuItemRaw(bar, item); });
}

AssertionResult hover(QWidget* control)
{
    return checked(QStringLiteral("muis op ") + describe(control), [&] { return hoverRaw(control); });
}

AssertionResult doubleClick(QWidget* control)
{
    return checked(QStringLiteral("dubbelklik op ") + describe(control), [&] { return doubleClickRaw(control); });
}

AssertionResult rightClick(QWidget* control)
{
    return checked(QStringLiteral("rechtsklik op ") + describe(control), [&] { return rightClickRaw(control); });
}

AssertionResult clickCell(QAbstractItemView* view, int row, int column, bool twice)
{
    return checked(QStringLiteral("klik op cel %1,%2 van ").arg(row).arg(column) + describe(view),
                   [&] { return clickCellRaw(view, row, column, twice); });
}

AssertionResult wheel(QAbstractItemView* view, int steps)
{
    return checked(QStringLiteral("muiswiel over ") + describe(view), [&] { return wheelRaw(view, steps); });
}

AssertionResult linesInView(QAbstractItemView* view, int first, int count)
{
    if (!view->isVisible())
        return AssertionFailure() << describe(view).toStdString() << " is not shown";
    QAbstractItemModel* model = view->model();
    const QRect port = view->viewport()->rect();
    // Only the vertical extent is tested, using a one-pixel column at the viewport's left edge. A
    // row cut off at the top or bottom fails, while one wider than the viewport passes.
    auto whole = [&](int row) {
        const QRect r = view->visualRect(model->index(row, 0));
        return r.isValid() && port.contains(QRect(port.left(), r.top(), 1, r.height()));
    };
    // The range is clipped to the model. For example, first 5 and count 10 with 8 rows checks rows
    // 5 to 7.
    const int last = qMin(first + count, model->rowCount()) - 1;
    for (int row = first; row <= last; ++row) {
        if (whole(row))
            continue;
        // The first failing row triggers a scan for the range of rows wholly shown, which goes
        // into the message. It reads -1..-1 when no row is shown whole.
        int from = -1, to = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (whole(r)) {
                if (from < 0)
                    from = r;
                to = r;
            }
        return AssertionFailure() << describe(view).toStdString() << ": row " << row << " of rows " << first << ".."
                                  << last << " is not wholly in view; the grid shows rows " << from << ".." << to;
    }
    return AssertionSuccess();
}

int linesRoom(const QAbstractItemView* view)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    // For example, a 400 px viewport with 30 px rows has room for 13 whole lines. A line height of
    // 0 or less, as sizeHintForRow gives with no rows, yields 0.
    const int line = table ? table->verticalHeader()->defaultSectionSize() : view->sizeHintForRow(0);
    return line > 0 ? view->viewport()->height() / line : 0;
}

AssertionResult retype(QLineEdit* edit, const QString& text)
{
    return checked(QStringLiteral("\"%1\" getypt in ").arg(text) + describe(edit), [&] { return retypeRaw(edit, text); });
}

AssertionResult key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    return checked(QStringLiteral("toets ") + keyName(k, modifiers), [&] { return keyRaw(k, modifiers); });
}

AssertionResult type(QWidget* control, const QString& text)
{
    return checked(QStringLiteral("\"%1\" getypt in ").arg(text) + describe(control), [&] { return typeRaw(control, text); });
}

AssertionResult pick(QComboBox* combo, const QString& text)
{
    return checked(QStringLiteral("keuze \"%1\" in ").arg(text) + describe(combo), [&] { return pickRaw(combo, text); });
}

AssertionResult closeRequest(QWidget* window)
{
    return checked(QStringLiteral("sluitverzoek aan ") + describe(window), [&]() -> AssertionResult {
        if (!window->isVisible() || !window->windowHandle())
            return AssertionFailure() << describe(window).toStdString() << " is not shown";
        // The window system's close message, as the platform delivers it (QPlatformWindow::close).
        window->windowHandle()->close();
        return AssertionSuccess();
    });
}

// The timer has no parent; Answer owns and deletes it. It fires every 5 ms from whichever event
// loop runs, including the nested loop of a modal box's exec().
Answer::Answer(const QString& buttonCaption) : caption_(buttonCaption), timer_(new QTimer)
{
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
    timer_->start();
}

Answer::~Answer()
{
    delete timer_;
}

void Answer::poll()
{
    if (answered_)
        return;
    QWidget* box = QApplication::activeModalWidget();
    // The code waits until the box is shown and active, so that click() on its button passes
    // activate() without a wait.
    if (!box || !box->isVisible() || QApplication::activeWindow() != box)
        return;
    QAbstractButton* target = nullptr;
    // The & of a mnemonic is dropped before comparing, so "&Save" matches "Save". If several
    // visible buttons match, the last one found is used.
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t == caption_ && b->isVisible())
            target = b;
    }
    if (auto* mb = qobject_cast<QMessageBox*>(box))
        text_ = mb->text();
    // The answer is marked and the timer stopped before whileOpen and the click. The click's waits
    // process events and would otherwise run poll again on the same box.
    answered_ = true;
    timer_->stop();
    // whileOpen sees the open box before any button is pressed.
    if (whileOpen)
        whileOpen(box);
    if (!target) {
        failure_ = QStringLiteral("the box \"%1\" has no button \"%2\"").arg(text_, caption_);
        // Close it all the same, so that the test does not hang in its event loop.
        box->close();
        return;
    }
    // The failure is stored instead of returned, because poll runs from a timer with no caller to
    // receive it.
    if (AssertionResult ok = click(target); !ok)
        failure_ = QString::fromStdString(ok.message());
}

} // namespace hand
