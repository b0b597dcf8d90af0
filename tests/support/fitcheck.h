// How the program's windows meet the installer after each action of the hand: every shown window
// lies within the work area of its screen (with a window manager's frame), shows no scroll bar of
// its own (grids and lists scroll inside themselves), shows every caption and value whole (a
// list's own lines, and a grid's cells while it has blank room beside its last column), and
// keeps its size and its controls' places through the action. The hand (userinput.h) runs this
// after every click and key, so every state any test reaches is checked; the layout check uses
// the same rules on its walk through all windows.
#pragma once
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace fitcheck {

// A window of the program (its own windows, its message boxes and dialogs), not a pop-up, a
// tool tip or a window a test builds for itself.
bool isProgramWindow(const QWidget* w);

// The program's shown windows.
QList<QWidget*> shownWindows();

// The frame a window manager draws around the window: what it reports, or a usual title bar and
// borders where there is none (the headless platform).
QSize frameOf(const QWidget* window);

// The window with its frame lies within the work area of its screen (under a window manager: where
// it is placed too).
QStringList workArea(const QWidget* window);

// No scroll area of the window (grids, lists and text boxes excepted) shows a scroll bar on a
// screen with a work area of at least 1280x760.
QStringList scrollBars(const QWidget* window);

// The caption or value a control shows is cut off: a button's caption, a label's text (every
// line), a field's value (as its frame and margins leave room for it), a drop-down box's choice.
// Empty when it shows whole, else the reason.
QString clippedText(const QWidget* control);

// A list of the window's own lines (a text to read, the choices it offers) with a line wider
// than the list's view: the line is cut off or scrolled sideways. Empty when every line shows
// whole, else the reason.
QString cutLines(const QWidget* list);

// A grid that cuts the text of a cell in view (the text it shows, in its font, with the margins
// the style leaves in a cell) while blank room stands to the right of its last column: its
// columns could take that room. Empty when not, else the reason.
QString cutCells(const QWidget* grid);

// Every shown control of the window whose text is cut off (clippedText, cutLines, cutCells).
QStringList clippedTexts(const QWidget* window);

// Every shown control of the window whose face (a button's caption, a group's title, a label's
// text) is the control's internal name (vptoggle, SpeedButton4) instead of words for the
// installer. Captions the program gives such a control itself ("Button3", "veegln") are words of
// the window and pass.
QStringList internalNames(const QWidget* window);

// All of the above for one window.
QStringList faultsOf(const QWidget* window);

// Where a window lay and how large it was, and where its operable controls lay (as if no scroll
// area were scrolled: scrolling is no move), to compare with a later state.
struct Snapshot {
    QPointer<QWidget> window;
    QRect geometry;
    std::vector<std::pair<QPointer<QWidget>, QRect>> places;
};
std::vector<Snapshot> snapshot();

// The windows shown in both states that changed size, and the controls shown in both states that
// moved. (Where a window lies is the window manager's to say: the headless platform too reports a
// shown window's place a moment late.)
QStringList changedSince(const std::vector<Snapshot>& before);

// The window's class without its namespace (Tproout).
QString classOf(const QWidget* window);

// The line that names a window in a fault: class, title, size, screen.
QString windowLine(const QWidget* window);

// For the hand: the state before an action, and the check after it. Faults become failures of the
// running test (each once per test), naming the action.
class Action {
public:
    explicit Action(QString what);
    void done();   // the action was delivered: check every shown window now
private:
    QString what_;
    std::vector<Snapshot> before_;
};

} // namespace fitcheck
