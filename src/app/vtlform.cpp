#include "app/vtlform.h"

#include "platform/ui.h"

#include <QCloseEvent>

namespace vtl {

VtlForm::VtlForm(const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption);
}

void VtlForm::Show()
{
    show();
    raise();
    ui::guarded([this] { FormActivate(); });
}

int VtlForm::ShowModal()
{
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

} // namespace vtl
