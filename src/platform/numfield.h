// Number fields: an edit that takes digits only (a minus sign too where the range is negative,
// a decimal comma where the field holds decimals) and steps from the value it shows, by its
// arrows or the Up and Down keys.
#pragma once
#include <functional>
#include <optional>

class QString;

class QEvent;
class QLineEdit;

namespace vtl::numfield {

// Digits only, at most as many as max (and min) have; typed or pasted letters never stay.
// With `decimals` above 0 the field also takes one decimal comma (a point is taken too) and at
// most that many digits after it ("16,5"). The Up and Down keys step the shown value by one
// whole unit within min..max and keep its decimals ("16,5" steps to "17,5"). When the field
// holds no number, a step starts from min.
void digits(QLineEdit* edit, int min, int max, int decimals = 0);

// As digits(), and the field never holds a number past the range: a key that would take it
// above max (or below a negative min) is not taken. A number between 0 and a positive min may
// stand while it is typed; the caller refuses it where the value is used.
void within(QLineEdit* edit, int min, int max);

// The shown value, or fallback when the field holds no whole number.
int value(const QLineEdit* edit, int fallback = 0);

// A text read as a number of at most `decimals` decimals, in units of the last decimal ("16,5"
// with one decimal is 165, "16" is 160); nullopt when the text is no such number.
std::optional<int> scaled(const QString& text, int decimals);

// A step of delta whole units (+1/-1, or the increment of an up-down) from the shown value,
// kept within min..max; writes the new value into the edit (as typed text, so that textEdited
// handlers do not run; in the field's decimals, with a decimal comma, none when they are 0) and
// returns its whole part. When the field holds no number the step starts from fallback.
int step(QLineEdit* edit, int delta, int min, int max, int fallback = 0);

// The Up and Down keys of a number field step by `units` whole units (1 unless set), as the
// arrows of its up-down do.
void increment(QLineEdit* edit, int units);

// The step a key press asks of a number field: +1 for Up, -1 for Down (without Ctrl or Alt),
// 0 for any other event.
int stepOfKey(const QEvent* e);

} // namespace vtl::numfield
