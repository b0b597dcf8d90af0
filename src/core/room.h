// Room in a window for what its states show: a window is sized as it opens for the largest state
// it can take, so that a menu item, F12 or a button that shows a control never resizes the window
// or moves a control already shown; and a field is as wide as the longest value it holds.
#pragma once
#include <QString>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace vtl::room {

// The controls keep their room in the layout while they are hidden.
void keep(std::initializer_list<QWidget*> controls);

// The width a field needs to show `sample` whole in its font (frame, margins and cursor included).
int widthFor(const QLineEdit* field, const QString& sample);

// The field is at least as wide as `sample` needs.
void fits(QLineEdit* field, const QString& sample);

} // namespace vtl::room
