// Dim level requests as data: the level of each scale position and, per request code, where the
// value of a dimmer's data line goes (an owner table's row or a window's line of boxes).
// No window code here.
#pragma once
#include <QString>

namespace vtl::dimlevels {

inline constexpr int kPositions = 21;   // scale positions 0..20

// The analogue level (0..63) of a scale position; position 16 gives 51. Out of range: clamped.
int levelAt(int position);
// The percentage of a scale position: position x 5.
inline int percentAt(int position) { return position * 5; }

enum class Family { Analogue, Hol5t };
enum class Owner { None, Proinp, DomoLogica, TouchKnop, Qor, ConfIr, Confbm, Fev, Gux, Haz, Qyd, Windsens };

struct DimCode {
    int code;
    Owner owner;
    Family family;
    bool rowBefore;          // table codes: the data row is the one before where the picker stands
    const char* adresField;  // table codes: the field that takes the value
    const char* groepField;  // table codes: written "0", or nullptr to keep the group
    const char* nameField;   // table codes: the name field, or nullptr
    const char* name;        // the name written, or nullptr
    bool window() const { return owner >= Owner::Confbm; }
};

// The row of a request code, or nullptr for a code without a branch (3, 6, 12, ...).
const DimCode* dimCode(int code);

// The lowest and highest level an analogue dimmer takes.
inline constexpr int kMaxLevel = 63;

// The picker codes of a window family: Tconfbm 102..109, the module dialogs six codes from their
// first (TFEV 183, TGUX 272, THAZ 314, TQYD 290, TWindsens 320).
int firstPickerCode(Owner owner);

// The suffix of a window's line boxes for the picker code of the request: Tconfbm "st1".."st4"
// (102..105) and "sp1".."sp4" (106..109); module dialogs "1", "2", "3", "5", "6", "7" for the
// family's first code +0..+5. Empty when the picker code is not one of the owner's.
QString lineSuffix(Owner owner, int pickerCode);

// The box names of a window's line: address, group, function, name, active.
struct LineBoxes {
    QString address, group, function, name, active;
};
LineBoxes lineBoxes(Owner owner, const QString& suffix);

// The class name of an owner window ("Tconfbm", "TFEV", ...), empty for table owners.
QString ownerClass(Owner owner);

} // namespace vtl::dimlevels
