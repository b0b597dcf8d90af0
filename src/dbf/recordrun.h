#pragma once
#include "dbf/table.h"

#include <QList>

namespace vtl {

// The live records next to `recno` that belong with it (`same(r)` true), in table order: the
// lines of one module that the table keeps together. Deleted records are passed over; the run
// ends at the first live record that does not belong. Empty when `recno` is outside the table.
template <typename Same>
QList<int> recordRunAround(const TTable& t, int recno, Same same)
{
    QList<int> out;
    const int n = t.PhysicalCount();
    if (recno < 1 || recno > n)
        return out;
    int first = recno;
    for (int r = recno - 1; r >= 1; --r) {
        if (t.isDeletedRecNo(r))
            continue;
        if (!same(r))
            break;
        first = r;
    }
    for (int r = first; r <= n; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        if (!same(r))
            break;
        out << r;
    }
    return out;
}

} // namespace vtl
