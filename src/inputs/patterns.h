// The switch patterns of the push-button window as data: the lines each pattern writes, the lines
// it clears, where the cursor goes and what the address picker is asked. No window code here.
#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace vtl {

class TTable;

namespace proinp {

struct PatternLine {
    const char* functie;
    const char* flank;
    int fcttext;
    int flktext;
    bool output;          // "Uitgang" / i_otext 2, else "Ingang" / 1
};

enum class PatternKind { LineBased, SwitchBased };

struct Pattern {
    const char* handler;  // "vptoggleClick", ...
    PatternKind kind;
    QList<PatternLine> lines;
    int cursor;           // line-based: L + cursor; switch-based: R1 + cursor
    int clearFrom;        // switch-based: registers clearFrom..5 are cleared (0: none)
    int kiescode;
    const char* kiessoort;
};

// Every line- and switch-based pattern, in the order of the window's buttons.
const QList<Pattern>& patterns();
// By handler name, or nullptr.
const Pattern* pattern(const QString& handler);

// Writes the eight fields of a pattern line (Aan_Af 1, Ntijd 0) into the current line and posts.
void writePatternLine(TTable& t, const PatternLine& l);

// A line-based pattern on the current line L (register `reg`) of a complete switch: fits when
// reg <= 6 - lines.
inline bool fits(const Pattern& p, int reg)
{
    return p.kind == PatternKind::SwitchBased || (reg >= 1 && reg <= 6 - int(p.lines.size()));
}

// Applies a pattern from line `from` (L, or R1 for switch-based ones) of a complete switch:
// the lines written and cleared, the cursor left on its line. Returns the record number of L.
int applyPattern(TTable& t, const Pattern& p, int from);

} // namespace proinp
} // namespace vtl
