// Windows that fit the screen they open on. A laptop's screen (1280x800 less a task bar) is
// smaller than some of the module windows; their content scrolls inside the window while the
// buttons that store, program or close stay in view below it.
#pragma once
#include <QList>
#include <QSize>

class QLayout;
class QListWidget;
class QScrollArea;
class QString;
class QTableView;
class QWidget;

namespace vtl::screenfit {

// The room a window's client area has: the work area of its screen (without task bar) less
// the frame a window manager draws (title bar and borders).
QSize room(const QWidget* window);

// How large a scrolling window opens: at its content's size (or the room when that is smaller),
// or at the whole room (a window whose content appears in stages as the installer chooses).
enum class Open { AtContent, AtRoom };

// Moves the window's layout (its menu bar excepted) into a scroll area that fills the window;
// the widgets in keepInView leave the scrolling part and sit in a row below it. The content is
// never squeezed: it scrolls, and only where it does not fit. Where the content is taller than
// the room of the screen, the vertical scroll bar is there from the start and the width allows
// for it, so the content scrolls sideways only where it is wider than the room, and keeps its
// width when it grows taller; where it fits, no scroll bar shows (a content that grows past the
// view later gets its bar then, and the window widens by the bar where the screen has room). A
// window without a layout keeps its controls' places; its content is as large as its shown
// controls' extents. The window opens as `open` says, sized again when it is first shown.
// Returns the scroll area.
QScrollArea* scrollable(QWidget* window, const QList<QWidget*>& keepInView = {}, Open open = Open::AtContent);

// Sizes a window without a scroll area to its content (its layout's size hint, or the room
// where that is smaller), now and again when it is first shown, rather than at the two thirds of
// the screen Qt gives a window by default, which squeezes a wide window's controls.
void fitToContent(QWidget* window);

// The control keeps its room in its layout while it is hidden: a state that shows it later moves
// nothing and does not resize the window.
void keepRoom(QWidget* control);

// Limits a window's size to the room (a window without a scroll area: a grid or a drawing that
// scrolls by itself).
void limit(QWidget* window);

// A grid whose first `columns` columns (those an installer reads first: a name, a group, an
// address, a version) are as wide as their contents and headers and always side by side in
// view: the grid keeps them fitted as its rows change and asks for their width as its minimum.
// A column is never made wider than maxColumnWidth. With `inView` set, only the first `inView`
// of the fitted columns make the grid's minimum width; the others are fitted too, and the grid
// scrolls sideways to them where its place is narrower (a grid beside controls that must not
// move as its texts grow).
// The grid's columns also take the blank room to the right of its last column (fillRoom).
void fitColumns(QTableView* grid, int columns, int maxColumnWidth = 320, int inView = -1);

// A grid never cuts a cell's text while blank room stands to the right of its last column: the
// columns whose texts (or captions) are wider than they are take that room, each what it needs
// or, where the room is smaller, a share of it by what it lacks. They give it back as the grid
// narrows, down to the width the program or the installer gave them, so the grid never scrolls
// sideways for it; a column the installer sized by hand keeps that width.
void fillRoom(QTableView* grid);

// A list of the window's own lines (a text for the installer to read) shows every line whole: it
// is as wide as its widest line and as high as all its lines, and never scrolls.
void showAllLines(QListWidget* list);

// Takes the widget out of whichever layout under `layout` holds it (the widget stays where it
// is in the widget tree, to be placed in another layout). False when no layout held it.
bool takeOut(QLayout* layout, QWidget* w);

} // namespace vtl::screenfit
