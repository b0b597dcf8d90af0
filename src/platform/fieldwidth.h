// Fields as wide as the longest value they hold in their font: a group "15", an address "255",
// a name as long as the table keeps it. A field sized so keeps its width whatever it shows, so
// loading a value moves nothing beside it.
#pragma once
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vtl::fieldwidth {

// The width of a text of `chars` characters of the widget's font (its average character).
int ofChars(const QWidget* w, int chars);

// The width an edit needs for a text `text` pixels wide, with its frame and margins (and never
// less than the text with a few pixels either side).
int forEdit(const QLineEdit* e, int text);
// The width a drop-down box needs for a text `text` pixels wide, with its frame and arrow.
int forBox(const QComboBox* box, int text);

// Fixes an edit's width to its longest value, or to `chars` average characters.
void fit(QLineEdit* e, const QString& longest);
void fitChars(QLineEdit* e, int chars);
// Fixes a box's width to a text `text` pixels wide; its size no longer follows its entries.
void fit(QComboBox* box, int text);

} // namespace vtl::fieldwidth
