// The clock of a touch screen or of a relay module with the clock option: its timed actions
// (klok.dbf lines), their texts and the clock setting, as the module's memory words, and the
// module commands that start the clock and read it back. No GUI.
//
// Every builder checks its numbers first and refuses (a Dutch text naming the action and the
// field) instead of letting a value wrap into a neighbouring bit field or memory cell; a caller
// checks the whole run before it sends the first telegram.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl::chars {
class CharTable;
}

namespace vtl::touchklok {

// ---- day codes and functions ---------------------------------------------------------------

// The 11 day names of the choosers, in list order, and their codes ("1".."7", "8", "9", "A", "0").
const QStringList& dayNames();
const QStringList& dayCodes();
// The name of a day code; empty for a code outside the table.
QString dayNameOf(const QString& code);
// The code of a day name; nullopt for another text.
std::optional<QString> dayCodeOf(const QString& name);
// A day code as a number: "0".."9" give 0..9, "A" gives 10; nullopt for anything else.
std::optional<int> dayCodeValue(const QString& code);

// The 16 function names "Basis" .. "Program"; `actiefct` stores index + 1.
const QStringList& functionNames();
// (actiefct - 1) x 16 for actiefct 1..16, 0 for any other value.
int functionByte(int actiefct);

// ---- clock actions ---------------------------------------------------------------------------

enum class Encoding {
    Relay,     // relay-module clock: actions 1..12 at locations 25..60 of block 0
    LayoutA,   // touch screen, expert: the relay's data bytes at the touch screen's places
    LayoutB,   // touch screen: on/off and the combined day codes in the spare bits
};

inline constexpr int kRelayActions = 12;
inline constexpr int kTouchActions = 96;
inline constexpr int kTextActions = 85;
inline constexpr int kTextLength = 16;

// The highest action number an encoding can write.
int maxAction(Encoding e);

// The clock owner: the module whose clock runs the actions.
struct Owner {
    int adres = 0;
    int groep = 0;
};

// One klok.dbf line as numbers.
struct Action {
    int actienr = 0;
    int sec = 0, min = 0, uur = 0;
    QString weekdag = QStringLiteral("0");
    int dag = 0, maand = 0;
    int actieadres = 0, actiegroep = 0, actiefct = 0, actieaan_af = 0;
};

// A refusal that names the owner, or empty when address 0-255 and group 0-15.
QString checkOwner(const Owner& o);
// A refusal that names the action and the field, or empty when the action fits the encoding.
QString check(const Action& a, Encoding e);

// Location and block of word k (0..2) of action n.
struct Place {
    int location = 0;
    int block = 0;
};
Place actionPlace(int actienr, int word, Encoding e);

// The three memory words of an action (nine telegrams); owner and action must pass their checks.
QByteArray actionWords(const Owner& o, const Action& a, Encoding e);

// ---- action texts ----------------------------------------------------------------------------

// A refusal when no text place exists for action n (texts exist for actions 1..85).
QString checkTextAction(int actienr);
// The 16 codes of a name through the `tc` column: cut to 16 characters and padded with spaces; a
// character without a row (the space among them) is 0. False with *error when a matching row's
// code is no whole number 0-255 (the error names the character).
bool textCodes(const chars::CharTable& tc, const QString& name, QList<int>* codes, QString* error);
// The eight memory words of the text of action n (24 telegrams): two codes a word.
QByteArray textWords(const Owner& o, int actienr, const QList<int>& codes);

// ---- the module clock ------------------------------------------------------------------------

// Packed BCD of 0..99 (tens in the high nibble).
int bcd(int v);

struct ClockSetting {
    int sec = 0, min = 0, uur = 0;
    int dag = 1;      // weekday, 1 = Monday .. 7 = Sunday
    int datum = 1, maand = 1;
    int jaar = 2009;  // four digits
};
// A refusal that names the field, or empty.
QString check(const ClockSetting& c);
// The four clock cells (relay: 61..64, touch screen: 120..123 of block 0), twelve telegrams;
// the year goes out as the BCD of its last two digits.
QByteArray clockSettingWords(const Owner& o, const ClockSetting& c, bool relay);

// SetClock (0x11): starts the clock.
QByteArray setClock(const Owner& o);
// ClockReadBack of value k: 1 seconds, 2 minutes, 3 hours, 4 weekday, 5 date, 6 month, 7 year
// (code 0x28 + k).
QByteArray clockReadBack(const Owner& o, int k);

} // namespace vtl::touchklok
