/*
 * Holds the fixed patterns the input screen applies to a switch's lines, looks one up by handler
 * name and writes it into a table. A pattern gives its lines (function, flank, their codes, and
 * input or output). It also gives the kind, which decides how the lines after the written ones are
 * cleared, the index of the line a line-based pattern leaves the cursor on, and the first register
 * a switch-based pattern clears. applyPattern writes and clears in one transaction.
 */
#include "inputs/patterns.h"

#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/proinp_lines.h"

namespace vtl::proinp {

namespace {

constexpr const char* kClose = "Sluiten contact";
constexpr const char* kOpen = "Openen contact";
constexpr const char* kInactive = "S/R inactief";

// Every line made with in() is an input line; only the "------" lines are outputs.
PatternLine in(const char* f, const char* flank, int fct, int flk) { return {f, flank, fct, flk, false}; }

} // namespace

const QList<Pattern>& patterns()
{
    using K = PatternKind;
    // Built once on first use. The fourth value is the index into the written lines where a
    // line-based pattern leaves the cursor (1 for the timer, 2 for sfeer). The fifth is the first
    // register a switch-based pattern clears (2, 4, or 0 for none).
    static const QList<Pattern> all = {
        {"vptoggleClick", K::LineBased, {in("Toggle", kClose, 3, 1)}, 0, 0, 61, "REL"},
        {"vpschakelaarClick", K::LineBased, {in("Set", kClose, 4, 1), in("Reset", kOpen, 2, 2)}, 0, 0, 64, "REL"},
        {"vptimerClick", K::LineBased, {in("Data", kClose, 15, 1), in("Sturing", kClose, 7, 1)}, 1, 0, 62, "REL"},
        {"vpdimmerClick", K::LineBased, {in("Analoog", kClose, 9, 1), in("Analoog", kOpen, 9, 2)}, 0, 0, 65, "DIM"},
        {"vpuitgangClick", K::SwitchBased, {{"------", kInactive, 0, 4, true}}, 0, 2, 61, "REL"},
        {"vpmasterslaveClick", K::SwitchBased,
         {{"------", kInactive, 3, 1, true}, in("Set", kOpen, 4, 2), in("Reset", kClose, 2, 1)}, 0, 4, 68, "REL"},
        {"vprolluikClick", K::LineBased, {in("Reset", kClose, 2, 1), in("Toggle", kOpen, 3, 2)}, 1, 0, 63, "REL"},
        {"vpmuziekClick", K::SwitchBased,
         {in("Misc", kClose, 5, 1), in("Select", kClose, 14, 1), in("Misc", kOpen, 5, 2), in("Select", kOpen, 14, 2)},
         0, 0, 71, "VERST"},
        {"vpsfeerClick", K::LineBased,
         {in("Data", kClose, 15, 1), in("Select", kClose, 14, 1), in("Analoog", kOpen, 9, 2)}, 2, 0, 66, "SFEER"},
        {"vpdimpercentClick", K::LineBased, {in("Data", kClose, 15, 1), in("Analoog", kClose, 9, 1)}, 0, 0, 67, "DIM"},
        {"vpsetClick", K::LineBased, {in("Set", kClose, 4, 1)}, 0, 0, 61, "REL"},
        {"vpresetClick", K::LineBased, {in("Reset", kClose, 2, 1)}, 0, 0, 61, "REL"},
        {"vpdisptempClick", K::LineBased, {in("Data", kClose, 15, 1), in("Select", kClose, 14, 1)}, 0, 0, 69, "TDISP"},
        {"vpdispmuziekClick", K::LineBased, {in("Data", kClose, 15, 1), in("Select", kClose, 14, 1)}, 0, 0, 70, "MDISP"},
        {"rolgelijkopClick", K::LineBased, {in("Set", kClose, 4, 1), in("Toggle", kOpen, 3, 2)}, 1, 0, 63, "REL"},
        {"rolgelijkafClick", K::LineBased, {in("Reset", kClose, 2, 1), in("Toggle", kOpen, 3, 2)}, 1, 0, 63, "REL"},
        {"SpeedButton1Click", K::LineBased, {in("Analoog", kClose, 9, 1)}, 0, 0, 61, "ANALOOG"},
        {"miscrsClick", K::LineBased, {in("Misc", kClose, 5, 1), in("Select", kClose, 14, 1)}, 0, 0, 208, "MISC"},
    };
    return all;
}

const Pattern* pattern(const QString& handler)
{
    // A linear search by handler name; nullptr when none matches.
    for (const Pattern& p : patterns())
        if (handler == QLatin1String(p.handler))
            return &p;
    return nullptr;
}

void writePatternLine(TTable& t, const PatternLine& l)
{
    t.Edit();
    t.FieldByName(QStringLiteral("In_Out")).setAsString(l.output ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
    t.FieldByName(QStringLiteral("i_otext")).setAsInteger(l.output ? 2 : 1);
    // Aan_Af is always 1 and Ntijd always 0, whatever the pattern.
    t.FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    t.FieldByName(QStringLiteral("Ntijd")).setAsInteger(0);
    t.FieldByName(QStringLiteral("Functie")).setAsString(QLatin1String(l.functie));
    t.FieldByName(QStringLiteral("Flank")).setAsString(QLatin1String(l.flank));
    t.FieldByName(QStringLiteral("fcttext")).setAsInteger(l.fcttext);
    t.FieldByName(QStringLiteral("flktext")).setAsInteger(l.flktext);
    t.Post();
}

int applyPattern(TTable& t, const Pattern& p, int from)
{
    // The lines are one change: all of them stand, or none (also after a crash or a failure).
    TableTransaction change;
    change.add(&t);
    change.begin();
    t.setRecNo(from);
    QList<int> recs;
    for (int i = 0; i < p.lines.size(); ++i) {
        if (i > 0)
            t.Next();
        recs << t.RecNo();
        writePatternLine(t, p.lines[i]);
    }
    if (p.kind == PatternKind::LineBased) {
        // The lines after the last written one, up to register 5.
        while (t.FieldByName(QStringLiteral("Register")).AsInteger() < 5) {
            t.Next();
            if (t.Eof())
                break;
            clearLine(t);
            t.Post();
        }
        t.setRecNo(recs[p.cursor]);
    } else {
        // The four records after from are stepped through as registers 2 to 5. With clearFrom 4
        // (master/slave, three written lines) from+3 and from+4 are cleared; with 0 (music)
        // nothing is.
        if (p.clearFrom > 0) {
            t.setRecNo(from);
            for (int r = 2; r <= 5; ++r) {
                t.Next();
                if (r >= p.clearFrom) {
                    clearLine(t);
                    t.Post();
                }
            }
        }
        t.setRecNo(from);
    }
    change.commit();
    return from;
}

} // namespace vtl::proinp
