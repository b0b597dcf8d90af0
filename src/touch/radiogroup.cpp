/*
 * Builds a group box of radio buttons in a grid and registers each in a QButtonGroup under its
 * item index, so the group's checked id is the selected item and its idClicked signal is passed on
 * as itemClicked with that index; a group with nothing checked reports -1.
 */
#include "touch/radiogroup.h"

#include "platform/a11y.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace vtl {

ItemRadioGroup::ItemRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent,
                               const QStringList& names)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* g = new QGridLayout(this);
    g->setSpacing(2);
    // Rows per column, rounded up so every item gets a cell: 7 items in 3 columns give (7 + 2) / 3
    // = 3 rows, and item 4 lands at row 1, column 1; columns must be above zero.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        const QString name = i < names.size() && !names.at(i).isEmpty() ? names.at(i) : items.at(i);
        a11y::name(b, name);
        // Items fill the columns top to bottom, as a radio group does.
        g->addWidget(b, i % rows, i / rows);
        group_->addButton(b, i);
        buttons_ << b;
    }
    connect(group_, &QButtonGroup::idClicked, this, &ItemRadioGroup::itemClicked);
}

int ItemRadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void ItemRadioGroup::setItemIndex(int i)
{
    if (i >= 0 && i < buttons_.size()) {
        buttons_.at(i)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked, so exclusivity is lifted while every button is
    // unchecked and put back afterwards; any index outside 0..count-1, -1 included, takes this
    // path.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

QString ItemRadioGroup::item(int i) const
{
    return i >= 0 && i < buttons_.size() ? buttons_.at(i)->text() : QString();
}

QRadioButton* ItemRadioGroup::button(int i) const
{
    return i >= 0 && i < buttons_.size() ? buttons_.at(i) : nullptr;
}

} // namespace vtl
