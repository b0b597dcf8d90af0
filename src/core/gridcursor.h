// A grid and its table are one cursor: a row the installer clicks or reaches with the keys moves
// the table to that record, and whatever moves the table (a search, a walk, a handler) moves the
// grid's current row with it. Every window links its table grids when it is first shown.
#pragma once
#include <QObject>

class QAbstractItemView;

namespace vtl {

class TableModel;

class GridCursor : public QObject {
    Q_OBJECT
public:
    // Links the grid to the table of its model (a TableModel; other grids are left alone). Linking
    // the same grid and model again does nothing; a grid that got another model is linked anew.
    static void link(QAbstractItemView* grid);
    // Links every table grid inside the window.
    static void linkAll(QWidget* window);

    // After a walk: scrolls the grid as moving the table `following` lines forward and as many
    // back would, so that the table's current line is in view with up to `following` lines after
    // it (at the table's end, its last line). Only the view moves; the table stays on its line.
    // A grid that is hidden (a walk hides it so that it does not repaint for every record) gets
    // this view as it is shown again; of several such walks on the same line while it is hidden,
    // the one that reaches farthest counts, as the moves one after the other would have left it.
    // Grids over no table are left alone.
    static void showFollowing(QAbstractItemView* grid, int following);

    // Finishes the grid's cell editor that still holds the focus, as the grid does when the
    // installer leaves the cell: what the editor holds is stored through the grid's delegate into
    // the line the editor was opened on (a line edit whose validator refuses its text stores
    // nothing), and the editor closes. False when no editor was open.
    static bool finishEditing(QAbstractItemView* grid);
    // Finishes the open editors of every grid of the window but the one `except` lies in (the
    // control acted on may be part of a grid, or of its editor).
    static void finishEditingIn(QWidget* window, const QWidget* except = nullptr);
    // From now on, a button or menu bar of any window pressed, a shortcut or a menu of it used,
    // first finishes the open editors of the window's grids: a button that takes no focus (a
    // speed button) or a key would otherwise act while the editor still holds the installer's
    // text, and the editor's late store would land after the handler walked or wrote the table.
    // Installed once; later calls do nothing.
    static void finishEditsBeforeActions();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    GridCursor(QAbstractItemView* grid, TableModel* model);
    void gridFollowsTable();
    void tableFollowsGrid(int row);
    void revealFollowing();

    QAbstractItemView* grid_;
    TableModel* model_;
    bool following_ = false;   // the grid is being moved to the table's record
    bool reshaping_ = false;   // rows come or go: the grid's row moves without the installer
    bool stale_ = false;       // the table moved while the grid was hidden
    bool userActing_ = false;  // a mouse button or key of the installer is being handled
    int pendingReveal_ = -1;  // a view asked by showFollowing, waiting for the grid to show
    int pendingRecNo_ = 0;    // the table's record when that view was asked
};

} // namespace vtl
