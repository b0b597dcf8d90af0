// Finding a host's block in outlogic.dbf (and tables of the same layout) without moving the
// table: from a host (group, address, optionally the module name) to the first line of its
// first block in table order, and to line n of that block. "Not found" is 0, never the last row.
//
// The locator keeps an index of the table's rows by host, kept current through the table's
// posted/appended/deleted signals; every hit is checked against its row and a stale index is
// rebuilt, so the answers equal those of a walk from the first row.
#pragma once
#include "logic/logic_lines.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <set>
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

    // Without index, straight over the rows (reference for the tests and benchmarks).
    static int firstLineByWalk(const TTable& t, int groep, int adres, const QString* naam = nullptr);

    void invalidate() { valid_ = false; }

private:
    static quint32 key(int groep, int adres) { return (quint32(groep & 0xFFFF) << 16) | quint32(adres & 0xFFFF); }
    void rebuild();
    void drop(int recno);
    void add(int recno);
    bool hostAt(int recno, int* groep, int* adres) const;

    QPointer<TTable> table_;
    bool valid_ = false;
    int fGroep_ = -1, fAdres_ = -1, fNaam_ = -1;
    QHash<quint32, std::set<int>> byHost_;
    std::vector<quint32> keyOf_;       // by record number - 1; kNone for no entry
    static constexpr quint32 kNone = 0xFFFFFFFFu;
};

// The lines of one host's block that follow `first` in table order, at most `count` of them:
// stops at the first row of another host. Each line's actienr must follow the previous one.
std::vector<Line> blockRun(const TTable& t, int first, int count);

} // namespace vtl::logic
