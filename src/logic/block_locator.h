// Finding a host's block in outlogic.dbf (and tables of the same layout) without moving the
// table: from a host (group, address, optionally the module name) to the first line of its
// first block in table order, and to line n of that block. "Not found" is 0, never the last row.
//
// The locator asks the table's own index (TTable::firstRecNoOf), which is built once per open
// file and kept current by every write, so the answers equal those of a walk from the first row
// over the posted records, for the first and the last host alike.
#pragma once
#include "logic/logic_lines.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::logic {

// The next and previous live record numbers (0 when none).
int nextRecNo(const TTable& t, int recno);
int prevRecNo(const TTable& t, int recno);

class BlockLocator : public QObject {
    Q_OBJECT
public:
    explicit BlockLocator(TTable* table, QObject* parent = nullptr);

    // First line of the host's first block; 0 when the host has no line.
    int firstLine(int groep, int adres, const QString* naam = nullptr);
    // The line with actienr n in the run of rows of that block; 0 when none.
    int line(int groep, int adres, const QString* naam, int actienr);

    // Every live line of the host (all its blocks), in table order: group and address as text
    // equal to the plain numbers, the module name equal to `naam`.
    std::vector<int> hostLines(int groep, int adres, const QString& naam);

    // The same without a locator object, through the table's index.
    static int firstLineOf(const TTable& t, int groep, int adres, const QString* naam = nullptr);
    // Without index, straight over the rows (reference for the tests and benchmarks).
    static int firstLineByWalk(const TTable& t, int groep, int adres, const QString* naam = nullptr);

    // Kept for callers that changed the table behind the engine: the table's index notices that
    // by itself.
    void invalidate() {}

private:
    QPointer<TTable> table_;
};

// The lines of one host's block that follow `first` in table order, at most `count` of them:
// stops at the first row of another host. Each line's actienr must follow the previous one.
std::vector<Line> blockRun(const TTable& t, int first, int count);

} // namespace vtl::logic
