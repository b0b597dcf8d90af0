#include "core/vtlform.h"

#include "core/activationorder.h"
#include "core/gridcursor.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <functional>

namespace vtl {

namespace activation {

namespace {

QList<QPointer<QWidget>>& order()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void dropGone()
{
    order().removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
}

} // namespace

bool takesPart(const QWidget* window)
{
    return qobject_cast<const VtlForm*>(window) || qobject_cast<const QMainWindow*>(window);
}

bool bringToFront(QWidget* window)
{
    if (!window || !takesPart(window))
        return false;
    dropGone();
    QList<QPointer<QWidget>>& list = order();
    if (!list.isEmpty() && list.first() == window)
        return false;
    list.removeAll(QPointer<QWidget>(window));
    list.prepend(window);
    return true;
}

QWidget* hidden(QWidget* window)
{
    dropGone();
    QList<QPointer<QWidget>>& list = order();
    // In front: no shown window comes before it. A window that ran through ShowModal and has
    // ended stays listed until the window system activates the one beneath; it does not count.
    bool wasFront = false;
    for (const QPointer<QWidget>& w : list) {
        if (w == window) {
            wasFront = true;
            break;
        }
        if (w->isVisible())
            break;
    }
    list.removeAll(QPointer<QWidget>(window));
    if (!wasFront)
        return nullptr;
    for (const QPointer<QWidget>& w : list)
        if (w->isVisible()) {
            QWidget* beneath = w;
            list.removeAll(w);
            list.prepend(beneath);
            beneath->activateWindow();
            return beneath;
        }
    return nullptr;
}

QWidget* front()
{
    dropGone();
    return order().isEmpty() ? nullptr : order().first().data();
}

namespace {
const QWidget* g_opening = nullptr;
} // namespace

bool opening(const QWidget* window)
{
    return window && window == g_opening;
}

// Runs a window's FormActivate as the program opens it (see opening()).
static void openWith(const QWidget* window, const std::function<void()>& activate)
{
    const QWidget* outer = g_opening;
    g_opening = window;
    ui::guarded(activate);
    g_opening = outer;
}

} // namespace activation

using activation::openWith;

namespace {

// Set while a window opened without waiting is modal because a modal window was open.
const char* const kModalOverModal = "vtlModalOverModal";
// Set while a window runs through ShowModal: the window beneath it is activated by the window
// system when it ends, as for a message box.
const char* const kShownModally = "vtlShownModally";

// A window that comes in front runs FormActivate when it was hidden since its last activation,
// or, unless it is shown modally, when another of the program's windows was in front meanwhile:
// a window shown modally keeps what the installer typed while a window it opened is in front.
void activateInFront(VtlForm* f, bool VtlForm::*pending)
{
    if (!f->isVisible() || !(f->*pending || f->windowModality() == Qt::NonModal))
        return;
    f->*pending = false;
    GridCursor::linkAll(f);
    ui::guarded([f] { f->FormActivate(); });
}

} // namespace

VtlForm::VtlForm(const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption);
    // A button of a window acts on the finished lines of its grids.
    GridCursor::finishEditsBeforeActions();
}

void VtlForm::Show()
{
    activatePending_ = false;
    // A modal window blocks every window shown after it unless that one is modal too: a window
    // opened from a modal window is modal itself for as long as it is shown (its opener still
    // does not wait for it). A window shown while the modal window is closing (from its
    // FormClose) is not opened from it: it outlives it as an ordinary window.
    // Only the program's own windows open others: a window shown while a message box or a file
    // dialog is open (by a timer, the bus or a late activation) is not opened from the box. Made
    // modal, Qt would put it in front of the box in its list of modal windows and count the box
    // as blocked by it: the box's buttons and its close button would do nothing until that window
    // closed. Shown as an ordinary window, it waits behind the box like every other window.
    if (!isVisible() && windowModality() == Qt::NonModal) {
        const auto* opener = qobject_cast<VtlForm*>(QApplication::activeModalWidget());
        if (opener && opener != this && !opener->closing_) {
            setWindowModality(Qt::ApplicationModal);
            setProperty(kModalOverModal, true);
        }
    }
    show();
    raise();
    GridCursor::linkAll(this);
    activation::bringToFront(this);
    openWith(this, [this] { FormActivate(); });
}

int VtlForm::ShowModal()
{
    activatePending_ = false;
    GridCursor::linkAll(this);
    openWith(this, [this] { FormActivate(); });
    setProperty(kShownModally, true);
    const int result = ui::showModal(this);
    setProperty(kShownModally, QVariant());
    return result;
}

void VtlForm::Close()
{
    if (closing_)
        return;
    closing_ = true;
    ui::guarded([this] { FormClose(); });
    hide();
    closing_ = false;
}

void VtlForm::withoutBorderIcons(std::function<void()> finish)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    finishOnClose_ = std::move(finish);
}

void VtlForm::closeEvent(QCloseEvent* e)
{
    // The window's close button: the same as Close(), the window is only hidden.
    e->ignore();
    if (finishOnClose_ && isVisible() && !closing_) {
        // A window that its own button alone ends is not left half-done: the request finishes
        // it as that button does (and it stays open when that refuses what it shows).
        const std::function<void()> finish = finishOnClose_;
        ui::guarded(finish);
        return;
    }
    Close();
}

void VtlForm::showEvent(QShowEvent* e)
{
    // A maximised window fills the work area. It takes that size before it shows, the frame the
    // window system puts around it already off, rather than when the window system answers the
    // maximise later: by then the installer may be typing, and the window's controls would move
    // under the pointer. A resize ends the maximised state, so it is asked for again.
    if (!e->spontaneous() && (windowState() & Qt::WindowMaximized) && screen()) {
        QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (frame.isNull()) {
            // Not framed yet: a window manager frames it as it framed the program's other windows.
            // A window taller than the work area less that frame would reach under the task bar.
            for (QWidget* other : QApplication::topLevelWidgets()) {
                QWindow* h = other != this && other->isVisible() ? other->windowHandle() : nullptr;
                if (h && !h->frameMargins().isNull() && !(other->windowFlags() & Qt::FramelessWindowHint)) {
                    frame = h->frameMargins();
                    break;
                }
            }
        }
        resize(screen()->availableGeometry().size().shrunkBy(frame));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    QWidget::showEvent(e);
}

void VtlForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible())
        return;
    if (!activation::bringToFront(this))
        return;   // already in front: its activation ran when it came there
    activateInFront(this, &VtlForm::activatePending_);
}

void VtlForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    activatePending_ = true;
    if (e->spontaneous())
        return;
    if (property(kModalOverModal).toBool()) {
        setProperty(kModalOverModal, QVariant());
        setWindowModality(Qt::NonModal);
    }
    if (property(kShownModally).toBool())
        return;
    // The window beneath becomes active now, before the handler that hid this one goes on.
    if (auto* beneath = qobject_cast<VtlForm*>(activation::hidden(this)))
        activateInFront(beneath, &VtlForm::activatePending_);
}

} // namespace vtl
