// The thermostat displays of a touch screen: the 128 lines of disptouch.dbf (16 per display,
// memory locations 128..255 of block 0x69), what the window's edits become in them and back, the
// sensor field a display writes into the touch screen's register block, and the display's own
// address for its test commands. No GUI.
//
// Storing goes texts -> checked values -> line values; a text that does not fit is refused with a
// Dutch message (RunError) naming the edit, before anything is written or sent.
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

inline constexpr int kDisplays = 8;
inline constexpr int kDisplayLines = 16;            // lines of one display
inline constexpr int kDisplayFirstActienr = 128;    // display 1, offset 0
inline constexpr int kDisplayWritten = 15;          // offsets 0..14 are stored and programmed
inline constexpr int kDisplayBlock = 0x69;

// actienr of offset k (0..15) of display d (1..8).
inline int displayActienr(int d, int k) { return kDisplayFirstActienr + kDisplayLines * (d - 1) + k; }
// Display and offset of a line; nullopt outside 128..255.
struct DisplayLineRef {
    int display = 0;
    int offset = 0;
    bool operator==(const DisplayLineRef&) const = default;
};
std::optional<DisplayLineRef> displayLineOf(int actienr);

// The bus address of display d of a touch screen at address A: A + 1 + d.
inline int displayAddress(int touchAdres, int d) { return touchAdres + 1 + d; }

// Test commands of a display.
enum DisplayCommand : int { PlusHalf = 0x01, MinHalf = 0x02, Instelling = 0x03, Regime1 = 0x08, Regime2 = 0x09 };
// [code][E0], [A + 1 + d][D0 + G]; RunError when the display's address passes 255.
QByteArray DisplayTest(int code, int touchAdres, int touchGroep, int d);

// ---- standard locations ------------------------------------------------------------------------

struct StandardLocation {
    const char* caption;
    int high1, low1, high2, low2;   // d1l1, d1l2, d1l4, d1l5
    int firstButton;                // of the standard control buttons
};
const std::array<StandardLocation, 4>& standardLocations();
// The standard location recognised from offset 0's actadres (62, 80, 46, 64); -1 for any other.
int locationOfLow(int actadres);

// ---- characters and set points -----------------------------------------------------------------

// The eight codes of a regime name through the text-screen character table; missing characters
// are the blank's code 0. RunError for a character without code (named) or a name past eight.
std::array<int, 8> nameCodes(const QString& name, const QString& what);
// A set point in whole degrees 1..40 as its stored byte (x 2); RunError otherwise.
int setPointByte(const QString& text, const QString& what);
// A stored byte as degrees with a decimal comma for an odd value ("20,5").
QString setPointText(int byte);

// ---- one display ---------------------------------------------------------------------------------

struct RegimeTexts {
    QString name;          // d1r1t
    QString setPoint;      // d1r1s
    bool heating = true;   // d1r1v (else d1r1k)
    QString adres, groep;  // d1r1a, d1r1g (empty: no sensor linked)
    QString sensor;        // d1r1st
    bool operator==(const RegimeTexts&) const = default;
};

// What the window's display controls hold.
struct DisplayTexts {
    bool active = false;               // d1
    QString l1, l2, l6;                // place 1: high flag, low part, screen code
    QString l4, l5, l7;                // place 2
    int location = -1;                 // d1loc item
    QString knop;                      // d1knop text
    std::array<RegimeTexts, 2> regime;
    bool operator==(const DisplayTexts&) const = default;
};

// A line as stored.
struct StoredLine {
    QString naamkontak;
    int actadres = 0;
    int actgroep = 0;
    QString actuitgang;
    bool operator==(const StoredLine&) const = default;
};

// The values storing writes into a line: the two data bytes always, the texts where set.
struct DisplayLineWrite {
    int actadres = 0;
    int actgroep = 0;
    std::optional<QString> naamkontak;
    std::optional<QString> actuitgang;
    bool operator==(const DisplayLineWrite&) const = default;
};

// The controls of a display from its 16 lines.
DisplayTexts loadDisplay(const std::array<StoredLine, kDisplayLines>& lines);
// The writes of offsets 0..14; an inactive display is fifteen zero lines. Throws RunError.
std::array<DisplayLineWrite, kDisplayWritten> storeDisplay(const DisplayTexts& texts);
// A place from its three texts: high 0/128, low 0..255, screen code 16..23, q at most 479.
Position placeOf(const QString& high, const QString& low, const QString& screen, const QString& what);

// The text-screen item (0..7) of a screen code 16..23, else -1.
inline int textScreenItem(int screenCode) { return screenCode >= 16 && screenCode <= 23 ? screenCode - 16 : -1; }

// ---- the sensor field of a display -----------------------------------------------------------

struct SensorFieldTexts {
    bool active = false;     // sact
    QString adres, groep;    // the regime-1 sensor
    QString naam;            // its name
    QString bs, ps, ss;      // where the measured value shows
};
// The four lines of the field (sensor, measured value, setting, characters). Throws RunError.
std::array<DisplayLineWrite, 4> sensorFieldLines(const SensorFieldTexts& texts);
// "Sensor op standaardlocatie": the place one row (30 positions) below place 2, carried into the
// high flag; RunError when it falls off the screen.
Position sensorBelow(const QString& high, const QString& low, const QString& screen);

// ---- finding the lines ------------------------------------------------------------------------

// The touch screen's first line of a table of the register-line layout: Naammodule, groep and
// adres equal; 0 when there is none.
int firstOwnerLine(const TTable& t, const QString& naam, int groep, int adres);
// The 16 records of display d, from the owner's first line: the owner's lines must run on from
// actienr 128 without a gap. nullopt otherwise.
std::optional<std::vector<int>> displayRecords(const TTable& disptouch, int first, int d);
// The four records of sensor field d in outlogic.dbf (actienr 4 + 6(d - 1) ..), from the owner's
// first line, which must be its line 2, the lines following one another. nullopt otherwise.
std::optional<std::vector<int>> sensorFieldRecords(const TTable& outlogic, int first, int d);

// The 45 telegrams of offsets 0..14: [A][F0 + G], [actadres][actGroep], [actienr][69].
QByteArray DisplayWrite(int touchAdres, int touchGroep, int d, const std::array<DisplayLineWrite, kDisplayWritten>& lines);

} // namespace vtl::touch
