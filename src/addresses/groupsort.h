// The group sort of the address table: outputs.dbf rewritten group by group, in an order of
// groups the installer chooses, and by address within each group.
//
// The live table is never changed in place: the sorted rows are written whole into
// outputs1.dbf, checked and flushed, the old table is kept as outputs.bak and outputs1.dbf then
// replaces outputs.dbf with one rename. A failure at any step leaves outputs.dbf as it was.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vtl::groupsort {

using Order = std::array<int, 16>;

// The sixteen box texts as an order of groups: each of 0..15 exactly once, else nullopt.
std::optional<Order> parseOrder(const QStringList& boxes);

// The boxes' texts of the fill buttons "0", "1", "2": start, start+1, ... wrapping after 15.
QStringList fillOrder(int start);

// The next free backup name in the folder: outputsold1.dbf, outputsold2.dbf, ... (the first
// whose name no file has, without regard to case).
QString nextBackupPath(const QString& folder);

// Copies `source` to the next free backup name. Returns the backup's path; empty when the copy
// failed (no partial copy is left behind). *attempted receives the name that was tried.
QString makeBackup(const QString& source, const QString& folder, QString* attempted);

// The output order of rows by their (group, address): rows whose group is in `order` and whose
// address is 0..255 by the group's position, then address, then old order; every other row
// after them in its old order. `keys` holds, per row, group and address when both are whole
// numbers (blank reads 0), else nullopt. Returns row indices into `keys`.
std::vector<int> sortedRows(const std::vector<std::optional<std::pair<int, int>>>& keys, const Order& order);

// Sorts `outputsPath` into outputs1.dbf of its folder and swaps the files. On failure returns
// false with the file that failed in *failedFile and outputs.dbf unchanged.
// Every component on outputs.dbf must be closed by the caller.
bool sortTable(const QString& outputsPath, const Order& order, QString* failedFile);

// Steps of sortTable at which a test can stop the process (after the step has run).
enum Step {
    TargetWritten = 1,   // outputs1.dbf holds all rows
    TargetFlushed,       // ... and is on disk
    SpareKept,           // outputs.bak holds the old table
    OldBatDeleted,       // an old outputs.bat is gone
    Swapped,             // outputs.dbf is the sorted table
};
void setStepHook(std::function<void(int step)> hook);

} // namespace vtl::groupsort
