// The buttons of a touch screen's graphic screens: the lines of knop_touch.dbf found by their
// position, the words a button becomes in the module's memory, and the runs that program one
// button, buttons 1..30, 31..60 or a standard display set. No GUI.
//
// Every line a run takes must belong to the touch screen (name, address, group) and carry the
// screen, button and register its position says; every value is checked before the first
// telegram. A run is built whole or refused with a Dutch message naming screen, button and line.
#pragma once
#include "touch/touch_memory.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::touch {

inline constexpr int kButtons = 60;
inline constexpr int kButtonLines = 5;
inline constexpr int kLinesPerScreen = kButtons * kButtonLines;             // 300
inline constexpr int kLinesPerTouchScreen = kGraphicScreens * kLinesPerScreen;   // 4800

// The fields of a knop_touch.dbf line that programming reads.
struct ButtonLine {
    int recno = 0;
    QString naammodule;
    int printnumme = 0, printgroep = 0;
    int schermnr = 0, schakelaar = 0, reg = 0;
    int groep = 0, adres = 0, aanaf = 0, fcttext = 0, flktext = 0, i_otext = 0;
    int progf0 = 0, progf1 = 0, progf2 = 0, progf3 = 0;
    int blokw = 0, blokx = 0, bloky = 0, blokz = 0;
};

// The owner of the lines a run may take.
struct TouchOwner {
    QString naam;
    int groep = 0;
    int adres = 0;
};

// The edge part of a line's second word, from flktext (0 for any other value).
int edgeOf(int flktext);
// The two words of a line, or a refusal (the line's values out of range).
struct LineWords {
    uint16_t word1 = 0, word2 = 0;
    bool operator==(const LineWords&) const = default;
};
std::optional<LineWords> lineWords(const ButtonLine& l, QString* error);

// The button under a point of the screen picture (the 10 x 6 grid with one-pixel separators);
// nullopt on a separator or below the last row.
std::optional<int> buttonAt(int x, int y);

// A line of the table by record number, as it stands (a pending edit included).
std::optional<ButtonLine> readButtonLine(const TTable& t, int recno);
// The first line of the touch screen in table order (name, group, address equal); 0 when none.
int firstLineOf(const TTable& t, const TouchOwner& owner);
// The record of line r of button b on screen s, found by position from the first line and
// checked against the owner and the numbers it must carry; 0 when the line is not there.
int lineRecNo(const TTable& t, int first, const TouchOwner& owner, int screen, int button, int reg);

// The 36 telegrams of one button from its five lines (line 1 first); throws RunError.
QByteArray ButtonWrite(const std::array<ButtonLine, kButtonLines>& lines);

// The first line of the touch screen whose line `line` is, found by its position (no scan of the
// table); falls back to firstLineOf when the position does not lead to the owner's first line.
int firstLineFrom(const TTable& t, const TouchOwner& owner, const ButtonLine& line);

// The telegrams of buttons of one screen in the given order; throws RunError naming the first
// line that is missing, foreign or out of range. `first` is the touch screen's first line
// (0: looked up).
QByteArray ButtonsRun(const TTable& t, const TouchOwner& owner, int screen, const std::vector<int>& buttons,
                      int first = 0);

// The five buttons of a standard display position (first button 14, 20, 44 or 50).
std::vector<int> standardDisplayButtons(int first);

} // namespace vtl::touch
