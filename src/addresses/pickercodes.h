// The caller codes of the address picker, as data: for each code where the chosen address goes
// (a table line or the controls of a window), in which form, and what follow-up dialog value it
// carries. Codes 1..14, 118, 138 and 163..167 are not assigned and write nothing.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace vtl {

// The project tables that receive an address, through their owner window's table component.
enum class OwnerTable { None, Inputs, KnopTouch, Qor, Outlogic, Rc5, Axis, Toets, Klok, Klokdisp, Outputs };

enum class PickVariant {
    // table lines
    OneLine, TwoForward, TwoBackward, ThreeLines, TimerPair, RollerPair, DimStop, Scene,
    DimPercent, DimPercentLogic, Display, Amplifier, Gateway, GatewayBack, TimerBack,
    IrSwitch, IrDim, IrDimPercent, IrRoller, IrDisplay, Position, CycleLine,
    // window controls
    Slot, TimerSlot, DimPair, RollerPairSlots, Fields, Search, OverviewButton
};

enum class FollowUpKind { None, Timer, DimPercent, Music, FunctionButton, Gateway };

// A row of controls on a window: name, group and address edits, optionally a check box and a
// function edit. Empty names are absent controls.
struct PickSlot {
    QString name, group, address, check, function;
    QStringList controls() const;     // the names present
};

struct PickCode {
    int code = 0;
    PickVariant variant = PickVariant::OneLine;
    OwnerTable table = OwnerTable::None;   // table codes
    QString window;                        // window codes: the class name ("TFEV")
    PickSlot slot, next;                   // slot n and, for pairs, slot n+1
    FollowUpKind followUp = FollowUpKind::None;
    // Follow-up values. Dim percentage: first for a HOL5T dimmer, second for the older family.
    // Gateway: first for OXL, second for UFR. Others: first.
    int first = 0, second = 0;

    bool isTableCode() const { return table != OwnerTable::None; }
    bool isWindowCode() const { return !window.isEmpty(); }
    // The dim-level dialog's value for a chosen version.
    int dimValue(bool hol5t) const;
    // Every control of the window that the code writes.
    QStringList controls() const;
};

// The code's entry, or nullptr for an unassigned code.
const PickCode* pickCode(int code);
// Every assigned code, ascending.
QList<int> assignedPickCodes();

struct TableSpec {
    const char* file;                     // for messages
    QString nameField, groupField, addressField;
    bool hasFunctie, hasFcttext;
    QStringList moduleFields;             // the fields that tell one module's lines from another's
};
const TableSpec& tableSpec(OwnerTable t);

} // namespace vtl
