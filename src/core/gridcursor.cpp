#include "core/gridcursor.h"

#include "dbf/table.h"
#include "dbf/tablemodel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vtl {

namespace {
const char* const kLinked = "vtlGridCursor";
}

void GridCursor::link(QAbstractItemView* grid)
{
    auto* model = grid ? qobject_cast<TableModel*>(grid->model()) : nullptr;
    if (!model || !grid->selectionModel())
        return;
    auto* old = qvariant_cast<GridCursor*>(grid->property(kLinked));
    if (old && old->model_ == model)
        return;
    delete old;
    auto* c = new GridCursor(grid, model);
    grid->setProperty(kLinked, QVariant::fromValue(c));
}

void GridCursor::linkAll(QWidget* window)
{
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        link(grid);
}

GridCursor::GridCursor(QAbstractItemView* grid, TableModel* model) : QObject(grid), grid_(grid), model_(model)
{
    TTable* t = model->table();
    connect(t, &TTable::recordChanged, this, [this] {
        if (!grid_->isVisible()) {
            stale_ = true;
            return;
        }
        gridFollowsTable();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // Only the installer's hand moves the table; a window that sets the grid's row
                // from code moves its table itself.
                if (userActing_ && !following_ && !reshaping_ && now.isValid())
                    tableFollowsGrid(now.row());
            });
    auto begin = [this] { reshaping_ = true; };
    auto end = [this] {
        reshaping_ = false;
        gridFollowsTable();
    };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(model, &QAbstractItemModel::modelReset, this, end);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(model, &QAbstractItemModel::rowsInserted, this, end);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    gridFollowsTable();
}

bool GridCursor::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == grid_ && e->type() == QEvent::Show) {
        if (stale_)
            gridFollowsTable();
        if (pendingReveal_ >= 0)
            revealFollowing();
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // The grid handles the event after this filter; the flag lasts until it is done.
        if (!userActing_) {
            userActing_ = true;
            QMetaObject::invokeMethod(this, [this] { userActing_ = false; }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

void GridCursor::gridFollowsTable()
{
    stale_ = false;
    TTable* t = model_->table();
    if (!t->Active() || t->IsEmpty())
        return;
    const int row = model_->rowOfRecNo(t->RecNo());
    if (row < 0)
        return;
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    following_ = true;
    const QModelIndex to = model_->index(row, current.isValid() ? current.column() : 0);
    grid_->setCurrentIndex(to);
    grid_->scrollTo(to);
    following_ = false;
}

void GridCursor::showFollowing(QAbstractItemView* grid, int following)
{
    if (!grid)
        return;
    link(grid);
    auto* c = qvariant_cast<GridCursor*>(grid->property(kLinked));
    if (!c)
        return;
    // Moves one after the other on the same line: the farthest one decides what the grid shows
    // (the nearer one finds its lines in view already).
    const int recNo = c->model_->table()->Active() ? c->model_->table()->RecNo() : 0;
    const int asked = qMax(0, following);
    if (c->pendingReveal_ >= 0 && c->pendingRecNo_ == recNo)
        c->pendingReveal_ = qMax(c->pendingReveal_, asked);
    else
        c->pendingReveal_ = asked;
    c->pendingRecNo_ = recNo;
    if (grid->isVisible()) {
        c->gridFollowsTable();
        c->revealFollowing();
    }
}

void GridCursor::revealFollowing()
{
    const int following = pendingReveal_;
    pendingReveal_ = -1;
    TTable* t = model_->table();
    if (following < 0 || !t->Active() || t->IsEmpty())
        return;
    const int row = model_->rowOfRecNo(t->RecNo());
    if (row < 0)
        return;
    // Rows that came or went since the last paint are laid out first: the scroll range must
    // know them, or the scroll stops short of the rows asked for.
    grid_->doItemsLayout();
    const QModelIndex current = grid_->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int last = qMin(row + following, model_->rowCount() - 1);
    grid_->scrollTo(model_->index(last, column), QAbstractItemView::EnsureVisible);
    grid_->scrollTo(model_->index(row, column), QAbstractItemView::EnsureVisible);
}

void GridCursor::tableFollowsGrid(int row)
{
    TTable* t = model_->table();
    if (!t->Active() || model_->recNoOfRow(row) == t->RecNo())
        return;
    model_->moveToRow(row);
}

} // namespace vtl
