// Lines of outlogic.dbf: their kinds, the memory word a line stands for, and the checks that
// come before a line is sent. No GUI: the logic window, the module windows and the editors
// all encode through these functions.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vtl {
class TTable;
}

namespace vtl::logic {

// What a line is, by its actienaam (exact compare unless said).
enum class LineKind {
    Input,           // first three letters "inp"
    Unused,          // first three letters "ong"
    AndInput,        // first three letters "AND" (but not an AND output)
    AndOutput,       // "AND Waar", "AND Onwaar"
    OrInput,         // "OR"
    OrOutput,        // "OR Waar", "OR Onwaar"
    Cycle,           // "Start cyclus", "Start Cyclus", "Cyclus1".."Cyclus32", "Cyclus 1".."Cyclus 32", "Cyclus", "cyclus"
    Analogue,        // "Kortdruktijd", "kortdruk tijd", "domo kanaal1".."domo kanaal8"
    ModuleRegister,  // "HOL5T", "FEV", "ArtSnd", "Nuvo"
    NotUsed,         // "Niet gebruikt"
    Other,
};

LineKind lineKind(const QString& actienaam);
bool isCycleName(const QString& actienaam);
bool isCycleStart(const QString& actienaam);      // "Start cyclus" / "Start Cyclus"
bool isOutputName(const QString& actienaam);      // AND/OR Waar/Onwaar
bool isAnalogueName(const QString& actienaam);

// Function bits of a line: (fcttext - 1) * 16 for fcttext 1..16, else 0.
int functionBits(int fcttext);

// The fields of one line that programming reads.
struct Line {
    int recno = 0;
    QString naammodule;
    int groep = 0;
    int adres = 0;
    int actienr = 0;
    QString actienaam;
    int actadres = 0;
    int actgroep = 0;
    int aanaf = 0;
    int fcttext = 0;
    QString functie;
    QString versie;
    bool active() const { return aanaf == 1; }   // any other value counts as inactive
    bool sameHost(const Line& o) const
    {
        return naammodule == o.naammodule && groep == o.groep && adres == o.adres;
    }
};

// The field indices of outlogic.dbf (any case); -1 when a table lacks a field.
struct LineFields {
    int naammodule = -1, groep = -1, adres = -1, actienr = -1, actienaam = -1, actadres = -1,
        actgroep = -1, aanaf = -1, fcttext = -1, functie = -1, versie = -1;
    explicit LineFields(const TTable& t);
};

// A line by record number, as it stands (the current record's pending edit included).
// nullopt when there is no such live record.
std::optional<Line> readLine(const TTable& t, const LineFields& f, int recno);
std::optional<Line> readLine(const TTable& t, int recno);

// How a line is turned into its data word.
enum class Rule {
    Register,     // PregClick, pk_lsensClick: actadres, actGroep + F whatever Aan_Af
    Sensor,       // p_k_sensClick: active as Register, inactive 00 00
    Display,      // pk_dispClick: actadres, actGroep whatever Aan_Af
    Cycle,        // p_kan_cyclClick: active actadres, actGroep + F; inactive 00 00
    Analogue,     // p_kan_analoClick: active actadres, actGroep + 0x80; inactive 00 00
    GateInput,    // AND/OR input: actadres, actGroep + 0x80 when active, actadres, actGroep otherwise
    GateOutput,   // AND/OR output: actadres, actGroep + F whatever Aan_Af
};

struct Word {
    uint8_t d1 = 0, d2 = 0, cell = 0;
    bool operator==(const Word&) const = default;
};

// The word of a line, or a Dutch refusal naming the line. Nothing wraps: a value that does not
// fit is refused (host group 0-15, host address 0-254, target address 0-255, target group 0-15
// where function bits or the active flag are added, 0-255 where it goes out alone, cell 2-255).
struct Encoded {
    std::optional<Word> word;
    QString error;
};
Encoded encode(const Line& line, Rule rule, int cell);

// The three telegrams of a memory word: [a][F0+g], [d1][d2], [cell][00].
QByteArray wordTelegrams(int groep, int adres, const Word& w);

// "actienaam" of record n of host "naam" (g/a): the text refusals use to name a line.
QString describe(const Line& line);

// Host checks of the module commands (version request, cold reset): group 0-15, address 0-254.
QString hostError(const Line& line);

} // namespace vtl::logic
