// Small pieces the older module screens (motion detector, light cell) share: hiding a grid during
// a walk, opening a shared table with a message, reading a typed whole number in a range, the bus
// address of the module a screen shows and its module commands.
#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace vtl {

class TTable;

namespace screen {

// Hides a grid while a walk runs over its table and shows it again afterwards.
class GridHidden {
public:
    explicit GridHidden(QWidget* grid);
    ~GridHidden();
    GridHidden(const GridHidden&) = delete;
    GridHidden& operator=(const GridHidden&) = delete;

private:
    QWidget* grid_;
};

// Opens a shared table that is not open yet; false, with the engine's message shown, when it
// cannot be opened.
bool openTable(TTable* t);

// A typed whole number (blanks around it allowed) within lo..hi, or nothing.
std::optional<int> wholeIn(const QString& text, int lo, int hi);

// The address and group typed or shown for a module: nothing chosen (both empty) shows
// `chooseFirst`; values outside 0..255 and 0..15 a message naming them and `what`.
struct BusAddress {
    int adres = 0, groep = 0;
};
std::optional<BusAddress> moduleAddress(const QString& adres, const QString& groep, const QString& what,
                                        const QString& chooseFirst);

// A module command ([code][E0], [address][D0 + group]) with the monitor list emptied first;
// false when it was refused or the link failed (a message is shown).
bool sendModuleCommand(int code, const BusAddress& a);

} // namespace screen
} // namespace vtl
