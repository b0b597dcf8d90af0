// The extended functions of a switch ("Tijdsturing", "Pulsteller", "Herhaling"): the five lines
// from the dialog's boxes, every box checked before the first line is written, and the switch
// read back into boxes. No window code here.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl {

class TTable;

namespace proinp {

// The boxes of one line as typed: the start line uses name, group and address only.
struct ExtendedBoxes {
    QString name, group, address;
    QString functie;     // reaction lines: "Basis" .. "Program"
    QString conditie;    // reaction lines: "Uitgang waar", "Uitgang onwaar", "Altijd"
    bool active = false;
};

struct ExtendedForm {
    QString kind;                          // "Tijdsturing", "Pulsteller", "Herhaling"
    std::array<ExtendedBoxes, 5> lines;    // the start line, then reaction lines 1..4
    QString tijd;                          // the count or value, 0..255
};

// The kind's `Ndata`: 8, 16, 32; 0 for a text that is no kind.
int extendedKindData(const QString& kind);
// "Uitgang onwaar" 1, "Uitgang waar" 2, "Altijd" 3; 0 for any other text.
int extendedConditionCode(const QString& text);
QString extendedConditionText(int flktext);   // empty outside 1..3
const QStringList& extendedConditions();      // in the order the lists show them
const QStringList& extendedKinds();

// One line as it goes into the table. A code of 0 leaves the line's `fcttext` / `flktext` as it is.
struct ExtendedLine {
    QString uitgang, functie, flank;
    int groep = 0, adres = 0, fcttext = 0, flktext = 0, aanaf = 0, ndata = 0, ntijd = 0;
    bool output = false;
};

// The five lines of the form, or a Dutch message naming the box that is wrong (groups 0..15,
// addresses 0..255, the value 0..255 where the kind uses it).
std::optional<QString> extendedLines(const ExtendedForm& form, std::array<ExtendedLine, 5>* lines);

// Writes the five lines from record `first` on, each posted; the table ends on `first`.
void writeExtendedLines(TTable& t, int first, const std::array<ExtendedLine, 5>& lines);

// The switch from record `first` on into the boxes (the kind is not read). Condition boxes keep
// their text for a `flktext` outside 1..3. The table ends on `first`.
void readExtendedLines(TTable& t, int first, ExtendedForm* form);

} // namespace proinp
} // namespace vtl
