/*
 * Lays out a captioned group of radio buttons, one for each item, with an exclusive button group
 * whose button ids are the item indices; user clicks reach onClick.
 */
#include "touch/touch_radiogroup.h"

#include "platform/a11y.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace vtl::touch {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, const QString& name,
                       QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* g = new QGridLayout(this);
    // Rows are the item count divided by columns, rounded up: 64 items in 4 columns give 16 rows,
    // so item 17 lands on row 1, column 1.
    const int rows = columns > 0 ? (int(items.size()) + columns - 1) / columns : int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], this);
        if (items[i].trimmed().isEmpty())
            a11y::name(r, QStringLiteral("%1 %2").arg(name).arg(i));
        // Filled column by column, as a radio group of the platform lays out its items.
        g->addWidget(r, i % qMax(rows, 1), i / qMax(rows, 1));
        group_->addButton(r, i);
        items_.push_back(r);
        connect(r, &QRadioButton::clicked, this, [this, i] {
            if (onClick)
                onClick(i);
        });
    }
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int i)
{
    if (i >= 0 && i < count()) {
        items_[size_t(i)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked, so exclusivity is lifted while all are cleared;
    // setChecked emits no clicked, so onClick is not called.
    group_->setExclusive(false);
    for (QRadioButton* r : items_)
        r->setChecked(false);
    group_->setExclusive(true);
}

} // namespace vtl::touch
