// Fields as wide as the longest value they hold: a set point "22,5", an address "255", a group
// "15", a time "23:59", a name as long as the table keeps it, measured in the field's own font
// with its frame and margins. An edit's width follows its font when that changes; a drop-down
// box's width includes its arrow.
#pragma once
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vtl::fieldfit {

// The width of `chars` average characters of the widget's font: room for a name of that many
// characters, whichever letters it has.
int ofChars(const QWidget* w, int chars);

// The width the edit needs to show `text` whole: the text in its font, the 2 px the line edit
// keeps either side of it and a pixel for the cursor, its text margins and its frame.
int needed(const QLineEdit* edit, const QString& text);

// The longest texts a number field of min..max with `decimals` decimals after a comma holds:
// as many digits as the wider end has, a minus sign where min is negative, in each digit
// ("00,0" .. "99,9" for 5..35 with one decimal), so that the widest digit of any font counts.
QStringList numberTexts(int min, int max, int decimals = 0);

// The edit is at least as wide as the widest of `longest` needs (and never narrower than Qt's
// own minimum for it), now and after a change of its font or style.
void fit(QLineEdit* edit, const QStringList& longest);

// fit() for a number field of min..max with `decimals` decimals: its widest digits count.
void fitNumber(QLineEdit* edit, int min, int max, int decimals = 0);

// A short field that needs no more room than its longest value: fit() and no wider, so that a
// group of such fields takes the room of its values and nothing more.
void fitExactly(QLineEdit* edit, const QStringList& longest);
void fitNumberExactly(QLineEdit* edit, int min, int max, int decimals = 0);

// A field whose width is fixed to its longest value with room to spare beside it, so that a
// longer value never widens it and moves its neighbours: what needed() says, and never less
// than the text with 6 px either side. It follows a change of its font or style.
void fitWithRoom(QLineEdit* edit, const QString& longest);
// fitWithRoom() for a text of `chars` average characters (a name as long as a table keeps it).
void fitCharsWithRoom(QLineEdit* edit, int chars);

// The width a drop-down box needs for a text `text` pixels wide, with its frame and its arrow.
int boxNeeded(const QComboBox* box, int text);

// Fixes a box's width to a text `text` pixels wide; its width no longer follows its entries.
void fitBoxExactly(QComboBox* box, int text);

// A box with room for a text of `chars` characters (as Qt counts them for a box: of its widest
// letter), whatever its list holds: it keeps that width as its list is filled again, and a
// layout may give it more.
void fitBox(QComboBox* box, int chars);

} // namespace vtl::fieldfit
