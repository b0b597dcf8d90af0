// A module's register block in outlogic.dbf as the module windows use it: its first line is the
// first record, in table order, whose groep and adres equal the module's; the line at offset i is
// memory cell i + 2. "Not found" is an answer (0 / empty), never the table's last row, and every
// record a load or a save touches is checked: it exists, belongs to the module and holds the
// cell its offset stands for.
#pragma once
#include <QString>
#include <vector>

namespace vtl {
class TTable;
}
namespace vtl::logic {
class BlockLocator;
}

namespace vtl::moduledialogs {

// The index of the field called `name` (any case); -1 when the table has none.
int fieldIndex(const TTable& t, const char* name);

// "De module die u tracht te programmeren is niet teruggevonden!\rLaad de sensor opnieuw, of kijk
// de adressering na."
QString notFoundMessage();
// Shows notFoundMessage() as a warning with one button (Yes).
void warnNotFound();

class ModuleBlock {
public:
    // The first line of the module's block; 0 when the table holds no line of it. With a locator
    // the table's index answers; without one the table is walked from its first record.
    static int first(const TTable& t, logic::BlockLocator* locator, int groep, int adres);

    // The record numbers of the lines at offsets offset .. offset + count - 1 of the block that
    // starts at `first`; empty when one of them is missing, belongs to another module or does
    // not hold cell offset + 2.
    static std::vector<int> lines(const TTable& t, int first, int groep, int adres, int offset, int count);

    // Both steps: the lines, or empty when the block or one of its lines is not there.
    static std::vector<int> find(const TTable& t, logic::BlockLocator* locator, int groep, int adres,
                                 int offset, int count);
};

} // namespace vtl::moduledialogs
