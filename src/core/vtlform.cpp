#include "core/vtlform.h"

#include "platform/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>

namespace vtl {

VtlForm::VtlForm(const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption);
}

void VtlForm::Show()
{
    activatePending_ = false;
    show();
    raise();
    ui::guarded([this] { FormActivate(); });
}

int VtlForm::ShowModal()
{
    activatePending_ = false;
    ui::guarded([this] { FormActivate(); });
    return ui::showModal(this);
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

void VtlForm::closeEvent(QCloseEvent* e)
{
    // The window's close button: the same as Close(), the window is only hidden.
    e->ignore();
    Close();
}

void VtlForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // Another of the program's windows became active; a message box or a file dialog
        // over this window, or another program, does not count.
        // A window shown modally keeps what the installer typed while a window it opened is
        // in front.
        QWidget* now = QApplication::activeWindow();
        if (now && now != this && windowModality() == Qt::NonModal
            && (qobject_cast<VtlForm*>(now) || qobject_cast<QMainWindow*>(now)))
            activatePending_ = true;
        return;
    }
    if (!activatePending_ || !isVisible())
        return;
    activatePending_ = false;
    ui::guarded([this] { FormActivate(); });
}

void VtlForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    activatePending_ = true;
}

} // namespace vtl
