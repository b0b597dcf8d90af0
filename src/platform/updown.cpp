#include "platform/updown.h"

#include "platform/a11y.h"
#include "platform/numfield.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vtl {

UpDown::UpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent, int decimals)
    : QWidget(parent), Min(min), Max(max), edit_(associate), position_(position), decimals_(decimals)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    upButton = new QToolButton(this);
    upButton->setArrowType(Qt::UpArrow);
    downButton = new QToolButton(this);
    downButton->setArrowType(Qt::DownArrow);
    // Named after the field they step, so that a window's many arrows are told apart.
    const QString field = edit_ ? edit_->accessibleName().trimmed() : QString();
    a11y::picture(upButton, field.isEmpty() ? QStringLiteral("Hoger") : field + QStringLiteral(" hoger"));
    a11y::picture(downButton, field.isEmpty() ? QStringLiteral("Lager") : field + QStringLiteral(" lager"));
    lay->addWidget(upButton);
    lay->addWidget(downButton);
    // The edit is a number field: digits (and its decimals) only, the Up and Down keys step it
    // as the arrows do.
    numberField_ = edit_ && (edit_->text().trimmed().isEmpty() || numfield::scaled(edit_->text(), decimals));
    if (numberField_)
        numfield::digits(edit_, min, max, decimals);
    connect(upButton, &QToolButton::clicked, this, [this] { up(); });
    connect(downButton, &QToolButton::clicked, this, [this] { down(); });
}

void UpDown::setPosition(int p)
{
    position_ = std::clamp(p, Min, Max);
    if (edit_)
        edit_->setText(QString::number(position_));
}

void UpDown::setRange(int min, int max)
{
    Min = min;
    Max = max;
    if (numberField_)
        numfield::digits(edit_, min, max, decimals_);
}

void UpDown::setIncrement(int units)
{
    increment_ = std::max(units, 1);
    if (numberField_)
        numfield::increment(edit_, increment_);
}

void UpDown::step(int d)
{
    if (edit_)
        position_ = numfield::step(edit_, d * increment_, Min, Max, position_);
    else
        setPosition(position_ + d * increment_);
}

} // namespace vtl
