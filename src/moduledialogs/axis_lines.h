// The event lines of the Axis alarm panel in axis.dbf: a line's memory word (three telegrams)
// into the module that holds it, its target telegram, and the gateway's commands. Every value is
// checked before a telegram is built; a refusal names the row. No window code here.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl {

class TTable;

namespace axis {

// The gateway of the Axis panel: address 254 in group 15.
constexpr int kGatewayAddress = 254;
constexpr int kGatewayGroup = 15;
// "PM" programs at most this many lines, from the table's first row.
constexpr int kModuleLines = 945;

// The value a function name adds to the target's group: "Basis" 0 .. "Program" 240, "Tijd" and
// "Sturing" 96; any other text (the empty one included) 0. Exact and case-sensitive.
int functionValue(const QString& functie);
// The sixteen names of the function list, "Basis" .. "Program".
const QStringList& functionNames();

struct Line {
    int printnumme = 0;   // address of the holding module (group 0)
    int groep = 0, adres = 0;
    int kannr = 0;        // 0..999: the line's place in the module's memory
    bool actief = false;
    QString functie;
};

// What a telegram needs of the line: the whole line ("PR", "PM") or only its target ("Zend").
enum class Scope { Line, Target };

// Record `recno` of axis.dbf read and checked. `row` is the row's number as the grid shows it
// (1-based), used in the message: "Rij 3: Groep moet een geheel getal van 0 tot 15 zijn."
// `Printnumme` digits 0-255, `Groep` 0-15, `Adres` 0-255, `KanNr` 0-999; `actief` "0" or blank
// is inactive, any other digit active, other text refused. An inactive line's target is not
// checked, since it does not reach the module.
std::optional<Line> readLine(const TTable& t, int recno, int row, QString* message, Scope scope = Scope::Line);

// [Printnumme][F0], [Adres][function + Groep] or [00][00] when inactive, [KanNr mod 128][F0 + KanNr div 128].
QList<QByteArray> lineTelegrams(const Line& l);
// [Adres][function + Groep], whatever `actief` holds.
QByteArray targetTelegram(const Line& l);
// [code][E0], [FE][DF]: a module command to the gateway.
QList<QByteArray> gatewayCommand(int code);

// The telegrams of "PM": the first kModuleLines live rows in table order, every one checked
// first; nullopt with the message of the first refused row, or "Er zijn geen lijnen om te
// programmeren." for an empty table.
std::optional<QList<QByteArray>> moduleTelegrams(const TTable& t, QString* message);

// The text of a field of record `recno` (trimmed), empty when there is no such field.
QString field(const TTable& t, int recno, const char* name);

} // namespace axis
} // namespace vtl
