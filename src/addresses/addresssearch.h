// The address search over the eight tables that hold action lines: every line that sends to a
// target (name, group, address) becomes a row of the hit list zoekadres.dbf, with the module
// that holds it and where it lies, so that the installer can return to it.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vtl::addresssearch {

// The twelve fields of a row of zoekadres.dbf, in the table's order.
enum Column { Groep, Adres, Naam, G, A, Module, Functie, Flank, Oorsprong, Loc1, Loc2, Recno, ColumnCount };
using Row = std::array<QString, ColumnCount>;

// Field names of zoekadres.dbf for the columns above.
const std::array<const char*, ColumnCount>& fieldNames();

// The separator row that follows every hit or block: 21 hyphens in every field.
Row separator();
bool isSeparator(const Row& row);

struct Target {
    QString naam;
    QString groep;    // decimal text, as typed
    QString adres;
};

// How lines of one table are taken: one line, a register block of a switch, a logic block.
enum class Blocks { Single, Switch, Logic };

// One source table of the search, in search order.
struct Source {
    const char* file;          // "inputs.dbf"
    const char* tag;           // "drukknop"
    Blocks blocks;
};
const std::vector<Source>& sources();

// What a listed line's tag says about its source table: the fields of the target and of the
// module, the line-number field and the fields that tell one module's block from the next.
struct TagInfo {
    const char* file;
    Blocks blocks;
    const char *naam, *groep, *adres;
    const char* module;
    const char* number;        // nullptr for single lines
    std::vector<const char*> identity;
};
// nullptr for a tag of no table (a separator row).
const TagInfo* tagInfo(const QString& tag);

struct Result {
    std::vector<Row> rows;     // hit rows and separators, in order
    QStringList damaged;       // a Dutch message per table that could not be read
};

// Searches the tables in `folder`. A table file that is missing is passed over; a damaged one is
// named in `damaged` and the others are searched. `progress` runs after every block and table.
Result search(const QString& folder, const Target& target, const std::function<void()>& progress = {});

// The range of line numbers of a logic block holding line `actienr`: {1,5}, {6,12}, {13,19},
// {20,52}; {0,0} for a number outside every block.
std::pair<int, int> logicRange(int actienr);

} // namespace vtl::addresssearch
