// The AND and OR functions of a relay module ("Y_1"): the seven lines of each in the host's
// relay block, the checks a row passes before it is written or sent, and the decoding of the
// module's status answer into the editor's "Actief" labels. No GUI: the two editor windows
// (Tand_blok, Tor_blok) are one implementation over these tables.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl::logic {

// What differs between the AND and the OR editor.
struct GateLayout {
    bool isAnd = true;
    const char* caption;          // window caption
    const char* nameLabel;        // the host name label: "zoekand" / "zoekor"
    const char* kiesHint;         // hint of kiesfct
    const char* flag;             // outputs.dbf flag: "and" / "or"
    const char* rubriek;          // comment field: "rubriek2" / "rubriek3"
    int firstActienr;             // first input line: 6 / 13
    const char* inputName;        // "AND" / "OR"
    const char* trueName;         // "AND Waar" / "OR Waar"
    const char* falseName;        // "AND Onwaar" / "OR Onwaar"
    int pickerBase;               // picker code of input 1: 47 / 54
    int statusCommand;            // ModuleCommand code of the status question: 0x03 / 0x04
    const char* returnTag;        // re-address return step: "andfct" / "orfct"
    const char* helpReboot;
    const char* helpComment;
    const char* helpVersion;
    const char* falseCaption;     // "Niet Waar" / "Niet waar"
    const char* noFunctionText;   // the picker warning of an output row without a function
};

const GateLayout& andLayout();
const GateLayout& orLayout();

// The editor's seven rows: 0..4 inputs, 5 the true output, 6 the false output.
constexpr int kGateRows = 7;
inline bool isOutputRow(int row) { return row >= 5; }

// "Ingang 3", "Uitgang Waar", "Uitgang Niet waar": how messages name a row (0-based).
QString gateRowName(const GateLayout& s, int row);

// The output functions an editor offers and what a line stores for them: Functie, fcttext.
// "Set" 4, "Reset" 2, "Toggle" 3, "Analoog" 9; 0 for any other text.
int gateFunctionCode(const QString& functie);

// One row as the window shows it.
struct GateRow {
    QString naam, groep, adres, functie;
    bool active = false;
};

// A whole number 0..max typed in an edit (blanks around it allowed); nullopt otherwise.
std::optional<int> plainNumber(const QString& text, int max);

// The check of a ticked row before it is stored or sent: group 0..15, address 0..255 and, for an
// output row, one of the four functions. Empty when the row passes (an unticked row always does).
QString gateRowError(const GateLayout& s, int row, const GateRow& r);
// The host's group 0..15 and address 0..254 as the window's labels show them.
QString gateHostError(const QString& groep, const QString& adres);

// The shown state of the labels edit1..edit7 ("Actief" of inputs 1..5, true, false).
using GateLabels = std::array<bool, kGateRows>;

// A status answer v decoded into the labels. AND: for v 0..31 bit k shows input k+1's label
// (other values leave the inputs' labels); then the function is true only when at least one
// input is ticked and every ticked input's label is shown. OR: 0 is false with every input
// label hidden, 1..31 true with the inputs' labels from the bits; other values change nothing.
GateLabels decodeGateStatus(const GateLayout& s, int v, const std::array<bool, 5>& ticked, GateLabels labels);

} // namespace vtl::logic
