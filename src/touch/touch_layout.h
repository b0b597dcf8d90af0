// How the touch-screen windows keep their size and their controls' places while the installer
// chooses a touch screen, a screen, a button, a module or a view: every control that appears
// later has its room from the start, and a grid takes the height the screen has left.
#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

#include "platform/screenfit.h"

namespace vtl::touch {

// The controls keep their room in their layout while hidden: nothing beside or below them moves
// when they show or hide, and the window is as large as it is with all of them shown.
inline void keepPlace(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

// A chooser of module names is as wide as the longest name a module can have (35 characters).
inline void nameWide(QComboBox* chooser)
{
    // Its width does not follow the names in its list: nothing beside it moves as they change.
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(0);
    QStyleOptionComboBox option;
    option.initFrom(chooser);
    option.editable = chooser->isEditable();
    const QFontMetrics fm = chooser->fontMetrics();
    const QSize text(fm.averageCharWidth() * 35, fm.height());
    chooser->setMinimumWidth(chooser->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, chooser).width());
}

// The height of a grid showing `rows` lines below its header.
inline int gridHeight(const QTableView* grid, int rows)
{
    const int header = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    return header + rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
}

namespace detail {

inline void settle(QWidget* window, QTableView* grid, int rows, int fewest)
{
    QLayout* lay = window->layout();
    if (!lay)
        return;
    window->ensurePolished();
    const QSize room = screenfit::room(window);
    // The layouts between the grid and the window measure themselves anew, inside out.
    const auto measure = [window, grid] {
        for (QWidget* w = grid ? grid->parentWidget() : window; w; w = w->parentWidget()) {
            if (QLayout* l = w->layout()) {
                l->invalidate();
                l->activate();
            }
            if (w == window)
                break;
        }
    };
    if (grid) {
        grid->setMinimumHeight(gridHeight(grid, rows));
        measure();
        const int over = lay->totalMinimumSize().height() - room.height();
        if (over > 0)
            grid->setMinimumHeight(std::max(gridHeight(grid, fewest), grid->minimumHeight() - over));
    }
    measure();
    const QSize least = lay->totalMinimumSize();
    window->resize(lay->totalSizeHint().expandedTo(least).boundedTo(room).expandedTo(least));
}

// Runs once, as the window is first shown: its fonts and style are final then.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, QTableView* grid, int rows, int fewest)
        : QObject(window), grid_(grid), rows_(rows), fewest_(fewest)
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o == parent()) {
            auto* window = static_cast<QWidget*>(parent());
            window->removeEventFilter(this);
            // A maximised window is the window manager's to size.
            if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                settle(window, grid_, rows_, fewest_);
            deleteLater();
        }
        return false;
    }

private:
    QTableView* grid_;
    int rows_, fewest_;
};

} // namespace detail

// Sizes the window for its largest state, now and once more as it is first shown: `grid`
// shows `rows` lines, or as many as the room of the screen leaves (never fewer than `fewest`),
// and the window takes the size its layout asks for. Controls shown later keep their room
// (keepPlace), so the size holds whatever the installer chooses.
inline void settleSize(QWidget* window, QTableView* grid = nullptr, int rows = 0, int fewest = 0)
{
    detail::settle(window, grid, rows, fewest);
    window->installEventFilter(new detail::FirstShow(window, grid, rows, fewest));
}

} // namespace vtl::touch
