// Names for controls, so that screen readers and GUI test drivers find every control a user
// operates: a caption, a label beside it (as buddy), or a Dutch name that says what it holds.
#pragma once
#include <QString>

class QLabel;
class QWidget;

namespace vtl::a11y {

// The label names the control: label->setBuddy(control) and the control's accessible name
// becomes the label's text (without '&' mnemonics). Returns the label.
QLabel* buddy(QLabel* label, QWidget* control);

// A control without a label of its own: its accessible name.
void name(QWidget* control, const QString& text);

// A picture-only button: accessible name and tooltip.
void picture(QWidget* button, const QString& text);

} // namespace vtl::a11y
