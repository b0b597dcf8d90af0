// The module families of the address database window: which parameter boxes and buttons a
// record's version offers, with their captions and hints, and which module window a double click
// on the record selects. Plain data and functions, no window.
#pragma once
#include <QList>
#include <QStringList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vtl::families {

// The controls a family row enables or disables. Boxes are parameter1 .. parameter16.
enum Control : int {
    P = 0,   // prog_param15
    I,       // init
    H,       // initial
    V,       // versie
    R,       // cold_reset
    C,       // coment
    Tg,      // toggleknop
    S,       // setknop
    Rs,      // resetknop
    Ti,      // tijdknop
    St,      // statusknop
    A,       // analoogknop
    kButtons // boxes follow: box k is kButtons + k - 1
};
constexpr int kControls = kButtons + 16;
constexpr int box(int k) { return kButtons + k - 1; }

// What the family table makes of a record: enabled state of every control, captions and hints
// of the boxes ("." and none in the neutral state), and the boxes whose state it forces.
struct FamilyView {
    std::array<bool, kControls> enabled{};
    std::array<QString, 17> caption;     // 1..16
    std::array<QString, 17> hint;        // 1..16, "\n" separates lines
    std::array<std::optional<bool>, 17> forced;  // 1..16
    QList<int> matchedRows;              // numbers of the rows that matched (1..37)
};

// checked[k] (k = 1..16): the boxes as loaded from the record, before anything is forced.
FamilyView applyFamilies(const QString& versie, const std::array<bool, 17>& checked);

// Every caption a box can take, over all families (for a box as wide as the widest).
QStringList allCaptions();

// ---- module selection ------------------------------------------------------------------------

enum class Target { FEV, QOR, ARTSND, Nuvo, Windsens, GUX, HAZ, QYD, DomoLogica, HOL5T, Proinp, Confbm };

// One selection: the selector control of the target window receives the text; the window is
// shown before (showFirst) or after its change handler runs.
struct Selection {
    Target target;
    QString selector;       // the control's name: "zoekprint", "zoekand", "zoekor", "Zoekcyclus"
    QString changeHandler;  // "zoekprintChange", "zoekandChange", ...
    QString text;
    bool showFirst = true;
};

struct ModuleRecord {
    QString versie, naam;
    QString adres, groep;   // as stored, trimmed
    bool andOn = false, orOn = false, cyclusOn = false;
    QString rubriek2, rubriek3, rubriek4;
};

QList<Selection> moduleSelections(const ModuleRecord& r);

} // namespace vtl::families
