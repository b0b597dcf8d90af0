// Standard buttons of a touch screen's graphic screen, as data and as line edits: the keys of
// the clock screen, the five keys that operate a thermostat display, and the display key line.
// No GUI: the button window applies the edits these functions plan.
//
// Every plan finds its lines by their position from the touch screen's first line and checks
// each one (owner, screen, button, register) before the first edit; a line that is not where it
// should be refuses the whole plan (RunError), so nothing is half written.
#pragma once
#include "touch/touch_buttons.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

namespace vtl::touch {

// One line to change: cleared first (the clear-line operation) when `clear`, then the fields
// set (an int into a numeric field, a text into a character field).
struct LineEdit {
    int recno = 0;
    bool clear = false;
    std::vector<std::pair<QString, QVariant>> fields;
};

// ---- the display key line --------------------------------------------------------------------

// "Display1".."Display8" for display number 4..11; empty for any other number.
QString displayFlank(int dispnummer);
// The fields of a display key line after the line was cleared.
std::vector<std::pair<QString, QVariant>> displayKeyFields(int dispnummer);

// The module button kind: the fields it writes after clearing the line (key code in adres).
std::vector<std::pair<QString, QVariant>> moduleKeyFields(int keyCode);

// ---- standard display buttons ------------------------------------------------------------------

// A set at one of the four places: the "Dispk: save" key and the four numbered keys.
struct DisplaySet {
    int save = 0;
    std::array<int, 4> keys{};
};
// The set whose save key is button 14, 20, 44 or 50.
DisplaySet displaySet(int saveButton);
inline constexpr int kDispSaveCode = 17;        // key "save"
inline constexpr int kDispFirstKeyCode = 60;    // "Disp laag" .. "Disp +" are 60..63

// Line 1 of the set's five buttons on `screen`, in the order the keys are written.
std::vector<LineEdit> standardDisplayPlan(const TTable& t, const TouchOwner& owner, int first, int screen,
                                          int saveButton, int dispnummer);

// ---- standard clock buttons --------------------------------------------------------------------

struct ClockKey {
    int button;
    int code;               // key code (adres)
    const char* uitgang;
    int blokw = -1;         // -1: header words left as they are
    int blokx = -1;
};
// The keys of the clock screen, by button.
const std::vector<ClockKey>& clockKeys();
// Buttons of the clock screen that keep all their lines.
inline constexpr int kClockKeptButton = 44;

// The 300 lines of `screen`: emptied, keys written (lines 2..4 emptied, line 5 kept), button 44
// kept. Lines that stay as they are have no edit.
std::vector<LineEdit> standardClockPlan(const TTable& t, const TouchOwner& owner, int first, int screen);

// The owner the line itself names, and its touch screen's first line found by position (0 when
// the line is not a line of a complete touch screen).
TouchOwner ownerOf(const ButtonLine& l);
int firstLineChecked(const TTable& t, const ButtonLine& l);

} // namespace vtl::touch

namespace vtl::touch {
// The captions of the 64 module keys (the radio group `asci`); keys without a caption are empty.
const QStringList& asciCaptions();
} // namespace vtl::touch
