#include "core/gridcursor.h"

#include "dbf/table.h"
#include "dbf/tablemodel.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QValidator>
#include <QVariant>
#include <QWidget>

namespace vtl {

namespace {
const char* const kLinked = "vtlGridCursor";

bool inside(const QWidget* w, const QWidget* outer)
{
    for (; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

// Finishes the grids' editors before a button, menu bar, menu or shortcut of their window acts.
class EditFinisher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The press comes before the button's click and before the focus moves.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isEnabled() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QMenuBar*>(w)))
                GridCursor::finishEditingIn(w->window(), w);
            break;
        }
        case QEvent::Show: {
            // A menu opening over a window (its menu bar's, a context menu) leaves the focus in
            // the editor; the item chosen in it acts on the window's lines.
            auto* menu = qobject_cast<QMenu*>(watched);
            if (menu && menu->parentWidget())
                GridCursor::finishEditingIn(menu->parentWidget()->window(), menu->parentWidget());
            break;
        }
        case QEvent::Shortcut: {
            // A key of a menu item, a button or the window goes to its action while the focus
            // stays in the editor.
            QWidget* focus = QApplication::focusWidget();
            QWidget* window = focus ? focus->window() : QApplication::activeWindow();
            if (window)
                GridCursor::finishEditingIn(window, qobject_cast<QWidget*>(watched));
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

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

namespace {

// The grid's cell editor that still holds its window's focus, and its cell. An editor the focus
// has left was finished by the grid's delegate as the focus left it.
QWidget* openEditor(QAbstractItemView* grid, QModelIndex* at)
{
    QWidget* port = grid->viewport();
    QWidget* editor = grid->window()->focusWidget();
    while (editor && editor->parentWidget() != port)
        editor = editor->parentWidget();
    if (!editor)
        return nullptr;
    const QModelIndex current = grid->currentIndex();
    const QModelIndex cell =
        grid->indexWidget(current) == editor ? current : grid->indexAt(editor->geometry().center());
    if (!cell.isValid() || grid->indexWidget(cell) != editor)
        return nullptr;
    *at = cell;
    return editor;
}

} // namespace

bool GridCursor::finishEditing(QAbstractItemView* grid)
{
    if (!grid)
        return false;
    QModelIndex at;
    QPointer<QWidget> editor = openEditor(grid, &at);
    QAbstractItemDelegate* delegate = editor ? grid->itemDelegateForIndex(at) : nullptr;
    if (!editor || !delegate)
        return false;
    const QPersistentModelIndex cell(at);
    // As the delegate does when its editor loses the focus: a line edit's text its validator
    // refuses is fixed up where it can be, and stored only when it is then accepted.
    bool store = true;
    if (auto* edit = qobject_cast<QLineEdit*>(editor.data()); edit && !edit->hasAcceptableInput()) {
        if (const QValidator* v = edit->validator()) {
            QString text = edit->text();
            v->fixup(text);
            edit->setText(text);
        }
        store = edit->hasAcceptableInput();
    }
    if (store)
        emit delegate->commitData(editor);
    // Storing may have asked the installer something (a value out of range); the grid may have
    // closed the editor meanwhile.
    if (editor && cell.isValid() && grid->indexWidget(cell) == editor)
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void GridCursor::finishEditingIn(QWidget* window, const QWidget* except)
{
    if (!window)
        return;
    QList<QPointer<QAbstractItemView>> grids;
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        if (!inside(except, grid))
            grids.append(grid);
    for (const QPointer<QAbstractItemView>& grid : grids)
        finishEditing(grid);
}

void GridCursor::finishEditsBeforeActions()
{
    static QPointer<EditFinisher> finisher;
    if (finisher || !qApp)
        return;
    finisher = new EditFinisher(qApp);
    qApp->installEventFilter(finisher);
}

void GridCursor::tableFollowsGrid(int row)
{
    TTable* t = model_->table();
    if (!t->Active() || model_->recNoOfRow(row) == t->RecNo())
        return;
    model_->moveToRow(row);
}

} // namespace vtl
