// Fields as wide as the longest value they hold: a set point "22,5", an address "255", a group
// "15", a time "23:59", measured in the field's own font with its frame and margins. The width
// is a minimum that a layout never squeezes, and it follows the field's font when that changes.
#pragma once
#include <QStringList>

class QLineEdit;

namespace vtl::fieldfit {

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

} // namespace vtl::fieldfit
