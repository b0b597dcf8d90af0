// The memory image of a clock display: its clock (locations 2-5) and its 34 registers of three
// words each (locations 6-107). Plain encoders with the checks that come before any telegram.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl::klok {

// Packed BCD of 0..99: tens in the high nibble.
int bcd(int v);

struct Register {
    int actienr = 0;                  // 1..34
    int sec = 0, min = 0, uur = 0, weekdag = 0, dag = 0, maand = 0;
    int actieaan_af = 0;              // 0, 1, 2
    int actieadres = 0, actiegroep = 0, actiefct = 0;   // actiefct = function + 1; 0 = none
};

struct Word {
    int location = 0;
    int b1 = 0, b2 = 0;
};

// A Dutch refusal naming register and field, or empty when every field fits its bits.
QString check(const Register& r);
// The three words of register n (locations 3n+3 .. 3n+5); the register must pass check().
std::array<Word, 3> registerWords(const Register& r);

struct Clock {
    int sec = 0, min = 0, uur = 0, dag = 0, datum = 1, maand = 1, jaar = 0;
};
// A refusal naming the field, or empty. The year is 2000-2099 or 0-99.
QString check(const Clock& c);
// Locations 2..5; the year goes out as BCD of its last two digits.
std::array<Word, 4> clockWords(const Clock& c);

} // namespace vtl::klok
