// What the button window writes into the lines of a touch-screen button, as data: the four line
// kinds of "Typeknoppen", the gateway button, the 23 presets of the group "voor_prog_box", and the
// 15 values of a line that the switch and register buffers hold. No GUI.
#pragma once
#include "touch/touch_buttons.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::touch {

// Field values written into one line; a field without a value is not touched.
struct LineWrite {
    std::optional<QString> inOut, functie, flank, uitgang;
    std::optional<int> i_otext, fcttext, flktext, aanAf, adres, groep;
    std::array<std::optional<int>, 5> progf{};   // progf0 .. progf4
};

// Writes the values into the table's current line, which is put in editing (not stored).
void applyLineWrite(TTable& t, const LineWrite& w);

// ---- line kinds ("Typeknoppen") -------------------------------------------------------------------

enum class LineKind { Drukknop, Schermknop, Codegetal, Moduleknop };

struct LineKindRow {
    LineKind kind;
    const char* control;    // "drukknop"
    const char* caption;    // "Drukknop"
    bool clearFirst;        // the line is cleared before the values are written
};
const std::array<LineKindRow, 4>& lineKinds();
// What a kind writes; `index` is the item index of its choice group (-1: nothing picked).
LineWrite lineKindWrite(LineKind kind, int index);

// The module keys of `asci` (64 items, most without a caption), the codes and the screens.
const QStringList& asciItems();
const QStringList& codeItems();
const QStringList& screenItems();

// ---- presets ---------------------------------------------------------------------------------------------

// One line a preset writes, `offset` lines after its start line.
struct PresetLine {
    int offset;
    LineWrite write;
};

enum class PresetFollowUp { None, Picker, Music, ModuleButton };

struct Preset {
    const char* control;        // "vptoggle"
    const char* caption;        // what the button shows
    const char* hint;           // what it does, for the tooltip and screen readers
    bool undoCopy;              // the button goes into the switch buffer first
    bool fromLineOne;           // writes from line 1 of the button, whatever line is current
    bool store;                 // each written line is stored (else changed in place, left in editing)
    bool keepOpen;              // the last line is put in editing again after it was stored
    std::vector<PresetLine> lines;
    int clearFrom;              // lines from this offset to the button's end are cleared; 0: none
    int current;                // offset of the line left current
    PresetFollowUp followUp;
    int code;                   // picker or music chooser code
    const char* soort;          // picker kind
};

// The 23 presets, in the order of their buttons.
const std::vector<Preset>& presets();
const Preset* presetByControl(const QString& control);
// "Stel een drukknop in om een temperatuurdisplay te bedienen" (`miscrs`): the gateway button.
const Preset& gatewayButton();

// What a preset does on a button, by register number (1..5).
struct PresetPlan {
    struct Write {
        int reg;
        LineWrite write;
    };
    std::vector<Write> writes;   // in order
    std::vector<int> clears;     // in order
    int current = 0;
};
// The plan for a preset started on line `reg`, or a Dutch refusal when its lines do not fit in the
// button (a two-line preset on line 5, `vpsfeer` on line 4 or 5): it never writes into the next
// button.
std::optional<PresetPlan> planPreset(const Preset& p, int reg, QString* why);

// ---- the lines of a button, and the buffers ------------------------------------------------------

// The record numbers of the five lines of the button of line `l`, by position around it, each
// checked against the owner and the screen, button and register it must carry; nullopt (and a
// Dutch message) when one is missing or foreign.
std::optional<std::array<int, kButtonLines>> buttonRecords(const TTable& t, const TouchOwner& owner,
                                                           const ButtonLine& l, QString* why);

// The 15 values of a line that copy and paste carry.
struct LineValues {
    int groep = 0, adres = 0;
    QString uitgang, functie, flank, inOut;
    int aanAf = 0, fcttext = 0, flktext = 0, i_otext = 0;
    QString naamkontak;
    int progf0 = 0, progf1 = 0, progf2 = 0, progf3 = 0;
    bool operator==(const LineValues&) const = default;
};
LineValues readLineValues(const TTable& t, int recno);
// Writes the 15 values into the table's current line, which is put in editing (not stored).
void writeLineValues(TTable& t, const LineValues& v);

} // namespace vtl::touch
