// Switch editing of inputs.dbf: the 13 values of a line that an undo copy or the switch
// clipboard keeps, and the place (project, board, switch, register) a copy is bound to.
// No window code here.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl {

class TTable;

namespace proinp {

// The values of a line that switch and line copies keep; the placing fields are not among them.
struct LineValues {
    QString naamkontak, functie, uitgang, flank, inout;
    int adres = 0, groep = 0, aanaf = 0, fcttext = 0, flktext = 0, iotext = 0, ndata = 0, ntijd = 0;
    bool operator==(const LineValues&) const = default;
};
using SwitchValues = std::array<LineValues, 5>;

LineValues readValues(TTable& t);
// Edit, the 13 values, Post.
void writeValues(TTable& t, const LineValues& v);

// Where a copy was taken: the project folder, the board and the line.
struct LinePlace {
    QString project;
    QString naammodule;
    int printnumme = 0, printgroep = 0, schakelaar = 0, reg = 0;
    int recno = 0;
    bool valid() const { return recno > 0; }
};
LinePlace placeOf(TTable& t, const QString& project);

// Whether record `p.recno` still holds the line of `p` (its board, switch and register).
bool holds(TTable& t, const LinePlace& p);

// From record `first` (register 1), the five lines of one switch of one board: registers 1..5 in
// order. Leaves the table on `first`; a Dutch message when they are not.
std::optional<QString> checkSwitchAt(TTable& t, int first);

// Back to register 1 of the current switch, then the check above; the table ends on that line
// (or where it stood, when the check fails). The first line's record number, 0 on a message.
int switchStart(TTable& t, QString* why);

// The command of the input test of switch n (1..8): 0x06 + n when the contact closes,
// 0x10 + n when it opens.
inline int inputTestCommand(int n, bool closes) { return (closes ? 0x06 : 0x10) + n; }

} // namespace proinp
} // namespace vtl
