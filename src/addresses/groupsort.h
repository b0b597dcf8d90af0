// The group sort of the address table: outputs.dbf rewritten group by group, in an order of
// groups the installer chooses, and by address within each group.
//
// The sort is one change (TableTransaction): the old table is kept as outputs.bak and the sorted
// rows are written over outputs.dbf, which keeps its name and permissions. A table or folder that
// cannot be written is refused before anything changes; a failure or a crash at any step leaves
// outputs.dbf as it was, and no other file behind.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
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

// Copies `source` to the next free backup name, as a change of its own. Returns the backup's path;
// empty when the copy failed (no partial copy is left behind, also after a crash). *attempted
// receives the name that was tried.
QString makeBackup(const QString& source, const QString& folder, QString* attempted);

// The output order of rows by their (group, address): rows whose group is in `order` and whose
// address is 0..255 by the group's position, then address, then old order; every other row
// after them in its old order. `keys` holds, per row, group and address when both are whole
// numbers (blank reads 0), else nullopt. Returns row indices into `keys`.
std::vector<int> sortedRows(const std::vector<std::optional<std::pair<int, int>>>& keys, const Order& order);

// Sorts the table at `outputsPath` in place. On failure returns false with the file that failed
// in *failedFile, the reason in *reason, and every file unchanged. Every component on outputs.dbf
// must be closed by the caller.
bool sortTable(const QString& outputsPath, const Order& order, QString* failedFile, QString* reason = nullptr);

} // namespace vtl::groupsort
