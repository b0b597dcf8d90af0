#include "app/menu1.h"

#include "app/forms.h"
#include "app/sdimain.h"
#include "platform/ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace vtl {

Tmenu1::Tmenu1(QWidget* parent) : VtlForm(QStringLiteral("Menu"), parent)
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    start = new QToolButton(this);
    start->setText(QStringLiteral("Start"));
    start->setToolTip(QStringLiteral("Zoek een venster"));
    Label1 = new QLabel(QStringLiteral("Vantrel"), this);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(start);
    lay->addWidget(Label1, 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background_);
    pal.setColor(QPalette::WindowText, text_);
    setPalette(pal);
    setAutoFillBackground(true);
    connect(start, &QToolButton::clicked, this, [this] { ui::guarded([this] { startClick(); }); });
}

void Tmenu1::startClick()
{
    Tmainform* m = forms().mainform;
    if (!m)
        return;
    m->show();
    m->raise();
    m->GroupBox7->move(0, m->height() - m->GroupBox7->height() - 30);
    m->GroupBox7->setVisible(true);
    m->GroupBox7->raise();
}

} // namespace vtl
