// The settings a touch screen keeps in its register block (outlogic.dbf lines 2..99): start
// screens, clock flag, waiting times and sixteen sensor fields. Loading turns the block's lines
// into the texts the designer shows; storing checks every text first and only then gives the
// new values of the lines. No GUI.
#pragma once
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::touch {

inline constexpr int kSensorFields = 16;
inline constexpr int kBlockFirst = 2;     // actienr of the block's first line
inline constexpr int kBlockLast = 99;     // the last line the settings program

// actienr of the lines of sensor field n (1..16).
inline int sensorLine(int n) { return 4 + 6 * (n - 1); }
inline int measuredLine(int n) { return 5 + 6 * (n - 1); }
inline int settingLine(int n) { return 6 + 6 * (n - 1); }
inline int formatLine(int n) { return 7 + 6 * (n - 1); }

struct FieldTexts {
    QString gs, as, ts;          // sensor group, address, name
    QString bs, ps, ss;          // measured value: high bit, low byte, screen code
    QString bi, pi, si;          // setting: the same
    QString kt, ak;              // separator character code, character count
    bool operator==(const FieldTexts&) const = default;
};

struct SettingsTexts {
    QString startgraf, starttekst;
    bool klokactief = false;
    QString kortewacht, langewacht;
    std::array<FieldTexts, kSensorFields> fields;
};

// The stored part of a block line.
struct BlockLine {
    int actadres = 0;
    int actgroep = 0;
    QString actuitgang;
    bool operator==(const BlockLine&) const = default;
};

// "0".."15" -> "Gr 1".."Gr 16"; any other text unchanged.
QString startGrafText(const QString& text);
// "16".."31" -> "Tx 1".."Tx 16"; any other text unchanged.
QString startTekstText(const QString& text);
// "Gr n" -> n - 1, "Tx n" -> n + 15; nullopt for a text that is none of the list's entries.
std::optional<int> startGrafCode(const QString& text);
std::optional<int> startTekstCode(const QString& text);

// The texts of a block, line k at lines[k] (k = 2..99; other entries unused).
SettingsTexts loadSettings(const std::map<int, BlockLine>& lines);

// The new values of lines 2..97 (by actienr), or a Dutch refusal naming the first bad value.
// The sensor lines carry their name; every other line keeps its actuitgang (not in the result's
// actuitgang: the caller writes only actadres/actGroep of those).
using StoreResult = std::variant<std::map<int, BlockLine>, QString>;
StoreResult storeSettings(const SettingsTexts& texts);

// The record numbers of lines 2..99 of the block of the touch screen at groep/adres in
// outlogic.dbf: the first line of the host in table order must be its line 2, and the lines
// must follow one another as one module's lines 2..99. nullopt otherwise.
std::optional<std::vector<int>> touchBlock(const TTable& outlogic, int groep, int adres);

// The block's lines as they stand, by actienr.
std::map<int, BlockLine> readBlock(const TTable& outlogic, const std::vector<int>& recnos);

} // namespace vtl::touch
