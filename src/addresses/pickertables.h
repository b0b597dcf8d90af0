// What a table code of the address picker writes into its owner's table: the rows around the
// caller's line k, planned and checked before the first write, then written and stored row by
// row. Plain functions over the table components, without any window.
#pragma once
#include "addresses/pickercodes.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vtl {

class TTable;

// The chosen row of outputs.dbf: name, group, address and version, and its coupled module.
struct PickChoice {
    QString N, G, A, V;
    QString R9, R10;   // rubriek9 (address) and rubriek10 (group) of the coupled module
};

// A number as the program writes it: decimal without leading zeros; other text unchanged.
QString numberText(const QString& stored);
// A text that is a whole number within lo..hi.
bool inRange(const QString& text, int lo, int hi, int* value = nullptr);
bool isHol5t(const QString& version);

struct RowWrite {
    int recno = 0;
    QList<QPair<QString, QString>> fields;
};

struct TablePlan {
    QList<RowWrite> writes;     // in order
    int finalRecNo = 0;         // where the table is left
    int followUpValue = 0;      // the follow-up dialog's value, when the code has one
    bool hideFirst = false;     // the picker hides before the follow-up (dim percentage)
};

struct TablePickInput {
    const PickCode* code = nullptr;
    TTable* table = nullptr;    // the owner's table, open
    int k = 0;                  // record number of the caller's line
    TTable* outputs = nullptr;  // outputs.dbf, for the coupled module and the scene's group row
    int terugkanaal = -1;       // IR switch: the channel the IR window remembered, -1 none
};

// Plans the code's writes. Refuses (returns false with a Dutch reason) when a value is out of
// range, a row the variant touches does not exist or belongs to another module, or the chosen
// row lacks what the variant needs. Moves the owner table's cursor (no writes).
bool planTablePick(const TablePickInput& in, const PickChoice& c, TablePlan* plan, QString* why);

// Writes and stores each planned row as one change, then leaves the table on plan.finalRecNo.
// The Dutch reason when the change did not stand (then no row changed), else an empty text.
QString writeTablePlan(TTable* table, const TablePlan& plan);

// The last row of outputs.dbf with this group and address (as texts); false when none.
bool findOutputRow(TTable* outputs, const QString& group, const QString& address, QString* name);

} // namespace vtl
