// The code keypad's 40 lines in inputs.dbf: key values, the window's data read from the lines
// and written back into them, every value checked before the first line is written.
// No window code here.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl {

class TTable;

namespace klavier {

// The key value of a digit (a column bit plus a row bit): "1" 9 .. "9" 36, "0" 66; -1 for any
// other character.
int keyValue(QChar digit);
// The digit of a key value; "?" for a value that is no key value.
QString digitOf(int keyValue);
// "1234" from four key values; "?" in the place of a value that is no key value.
QString codeOf(int k1, int k2, int k3, int k4);

constexpr int kLines = 40;
constexpr int kNameWidth = 35;   // `uitgang` and the descriptions

struct OutputLine {
    bool used = false;
    QString group = QStringLiteral("0"), address = QStringLiteral("0"), name, functie;
};
struct Code {
    bool used = false;
    QString code, name;
    int output = 1;   // 1 or 2
};
struct Data {
    std::array<OutputLine, 10> lines;   // output 1 lines 1..5, output 2 lines 1..5
    QString master;
    std::array<Code, 10> codes;
};

// The first line of the keypad "address,name" (the chooser's text), searched from the first
// row; 0 when there is none.
int findKeypad(TTable& t, const QString& key);
// Whether the 40 lines from `first` are keys 1..8, registers 1..5 of one keypad. A message when not.
std::optional<QString> checkLines(TTable& t, int first);

// The window's data from the keypad's lines (first = line 1). A code line whose values are no
// key values shows "?" for them. `previous` gives the outputs of codes whose `i_otext` is no
// output; as the loader keeps what the window shows.
Data load(TTable& t, int first, const Data& previous = {});

// Every value the save writes, checked: the lines present, the master code and every used code
// exactly four digits, a used output line's group 0..15, address 0..255 and function one of the
// sixteen names. A Dutch message naming the field, nothing written.
std::optional<QString> check(TTable& t, int first, const Data& d);

// Writes lines 1..32 of the keypad from `first` (call check() first); the table ends on `first`.
void save(TTable& t, int first, const Data& d);

} // namespace klavier
} // namespace vtl
