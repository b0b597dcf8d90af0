// Names for controls, so that screen readers and GUI test drivers find every control a user
// operates: a caption, a label beside it (as buddy), or a Dutch name that says what it holds.
#pragma once
#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QLabel;
class QToolButton;
class QWidget;

namespace vtl::a11y {

// The label names the control: label->setBuddy(control) and the control's accessible name
// becomes the label's text (without '&' mnemonics). Returns the label.
QLabel* buddy(QLabel* label, QWidget* control);

// A control without a label of its own: its accessible name (a drop-down box also gets a label
// that is not drawn, which Qt's bridge on Linux needs to say what the box is).
void name(QWidget* control, const QString& text);

// A picture-only button: accessible name and tooltip.
void picture(QWidget* button, const QString& text);

// A speed button of a window whose buttons elsewhere showed pictures: its face says in a word or
// two what it does, its hint is the tool tip and what a screen reader says, so that a sighted
// installer and a screen-reader user meet the same button. The object name is the control's
// own and never its face.
QToolButton* speedButton(QWidget* parent, const QString& objectName, const QString& face, const QString& hint);

// A button with a short caption that a longer text explains: the caption shows, the text is
// its tooltip and what a screen reader says.
void caption(QAbstractButton* button, const QString& caption, const QString& text);

// A label that shows a value (a group, an address, a name): a screen reader says what the value
// is and the value itself ("Groep 3"). Call again whenever the value changes.
void value(QLabel* label, const QString& what);

// Qt's bridge announces a group box inside another group box by the outer box's title: every
// inner group box of the window gets its own title as its name.
void nameInnerGroups(QWidget* window);

// The context menu of a grid or list opens from the keyboard as well (Qt's accessibility bridge
// does not show pop-up menus to a screen reader): the Menu key and Shift+F10 ask for it at the
// current line, in the grid's viewport coordinates as a right click there does.
void menuKeys(QAbstractItemView* view);

} // namespace vtl::a11y
