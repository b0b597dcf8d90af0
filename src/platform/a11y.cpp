#include "platform/a11y.h"

#include <QLabel>
#include <QWidget>

namespace vtl::a11y {

QLabel* buddy(QLabel* label, QWidget* control)
{
    if (!label || !control)
        return label;
    label->setBuddy(control);
    QString text = label->text();
    text.remove(QLatin1Char('&'));
    control->setAccessibleName(text.trimmed());
    return label;
}

void name(QWidget* control, const QString& text)
{
    if (control)
        control->setAccessibleName(text);
}

void picture(QWidget* button, const QString& text)
{
    if (!button)
        return;
    button->setAccessibleName(text);
    if (button->toolTip().isEmpty())
        button->setToolTip(text);
}

} // namespace vtl::a11y
