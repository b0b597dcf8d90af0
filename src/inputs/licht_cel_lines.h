// The older light cell's settings: the entries of its lists, the approximate repeat time, the
// function codes of its targets, the 34 lines (actienr 2..35) of its outlogic.dbf block that its
// window edits, and the checks made before a line is written or a telegram sent. No window code.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl {

class TTable;
namespace logic {
class BlockLocator;
}

namespace lcel {

inline constexpr int kPoints = 8;
inline constexpr int kFirstLine = 2;     // actienr of "Herhalingsfrequentie"
inline constexpr int kLastEdited = 35;   // actienr of "Opflank 8"
inline constexpr int kProgrammed = 89;   // lines 2..90 go to the module

// A target entry of `uitgangenlijst`: group, "  ,", address, eight blanks and ",", name, ",", version.
QString targetEntry(const QString& groep, const QString& adres, const QString& naam, const QString& versie);
// A module entry of `zoekprint`: name, three blanks, group, ",", address.
QString moduleEntry(const QString& naam, const QString& groep, const QString& adres);

// "Reset" 2, "Toggle" 3, "Set" 4; any other text 0.
int functionCode(const QString& functie);

// The approximate repeat time: "= 1" when both are 1, else "= +/- " + freq x 2.5 x multiple with
// a decimal comma + " sec". nullopt when a text is no whole number.
std::optional<QString> repeatText(const QString& hhfreq, const QString& hhfreqvv);

struct Target {
    QString adres, groep, naam, functie;
};
struct Point {
    QString v, sa, sg;        // delay, set point, set point group
    Target lichter, donkerder; // "Als het lichter wordt", "Als het donkerder wordt"
};
struct Screen {
    QString hhfreq, hhfreqvv, sprong;
    std::array<Point, kPoints> p;
};

// One line of the block as the window writes it (actienr 2..35).
struct LineValues {
    int actienr = 0;
    int actadres = 0;
    std::optional<int> actgroep;       // not written when absent
    bool target = false;               // also actuitgang, Functie and fcttext
    QString actuitgang, functie;
    int fcttext = 0;
};

// Every value whole and in range (values 0..255, second values and target groups 0..15), or one
// Dutch message naming the field; the 34 lines in actienr order.
std::optional<QString> checkScreen(const Screen& s, std::array<LineValues, kLastEdited - 1>* out);

// The first line (actienr 2) of the block of the light cell with this name, group and address,
// with the lines up to actienr 90 complete after it: its record number, 0 when there is none.
// Through the locator when one is given, else by a walk from the first line.
int findBlock(TTable& outlogic, const QString& naam, int groep, int adres, logic::BlockLocator* locator = nullptr);

// Reads the screen from the block that starts at `first` (the table is left on `first`).
Screen readScreen(TTable& outlogic, int first);

// Writes the 34 lines from `first` on (each posted); the table is left on `first`.
void writeLines(TTable& outlogic, int first, const std::array<LineValues, kLastEdited - 1>& lines);

} // namespace lcel
} // namespace vtl
