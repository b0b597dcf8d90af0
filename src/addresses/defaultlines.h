// Default lines of new modules: the register blocks of outlogic.dbf, the display lines of a
// touch screen in disptouch.dbf, help rows of outputs.dbf, clock actions and input lines.
//
// Every creator is a plain function from the module row (and the version list) to the exact
// records it writes; it returns none when the module's version is not its kind. The writer
// appends a whole set in one write, so a failure leaves nothing of it behind.
#pragma once
#include "dbf/table.h"

#include <QList>
#include <QString>
#include <array>

namespace vtl {

class TTable;

namespace defaultlines {

// The versions of the main window's version list (entry 0 = first row of versie.dbf).
using Versions = std::array<QString, 2001>;

// The fields of an outputs.dbf row that the creators read.
struct ModuleRow {
    QString naammodule;
    QString naamkontak;
    QString versie;
    int groep = 0;
    int adres = 0;
};

// The current row of an outputs.dbf table component (empty when the table is empty or closed).
ModuleRow readModuleRow(TTable* outputs);

// Exact comparison, with case, against entries from..to; an empty version never passes.
bool inEntries(const Versions& v, const QString& versie, int from, int to);
// The first `n` characters of the version equal `prefix` (exact, with case).
bool beginsWith(const QString& versie, const QString& prefix);

enum class Block {
    Relay,          // entries 22..48, lines 1..52
    Analog,         // entries 58..64, lines 1..52
    HAZ,
    FEV,
    GUX,
    QYD,
    JOQ,
    Hol5T,
    Nuvo,
    TempSensor,     // entries 71..73
    LightSensor,    // entries 170..179
    TempDisplay1,   // entries 82..87
    TempDisplay2,   // entries 83..86
    MusicDisplay,   // entries 142..148
    TouchScreen,    // entries 95..100, 180..189
};

// The version test of a block kind.
bool accepts(Block kind, const ModuleRow& row, const Versions& versions);
// The block's register lines for the module row; none when its version test fails.
QList<FieldValues> blockLines(Block kind, const ModuleRow& row, const Versions& versions);

// The 128 display lines of a touch screen in disptouch.dbf (actienr 128..255).
QList<FieldValues> dispTouchLines(const QString& name, const QString& groep, const QString& adres,
                                  const QString& versie);

// Help rows of outputs.dbf.
inline constexpr int kHol5tFirstHelp = 220;
QList<FieldValues> hol5tHelpRows(int groep, const QString& picture);
QList<FieldValues> touchHelpRows(const QString& name, int groep, int base, const QString& picture);

// Clock actions in klok.dbf: 12 for a relay module, 96 for a touch screen, none else.
QList<FieldValues> clockActions(const ModuleRow& row, const Versions& versions);
// The 34 lines of a clock display in klokdisp.dbf; none for other versions.
QList<FieldValues> clockDisplayRows(const ModuleRow& row, const Versions& versions);
// The 40 push-button lines of a temperature sensor in inputs.dbf (any version).
QList<FieldValues> tempSensorInputLines(const ModuleRow& row);

// Appends the records; on a failure shows "Er is een fout voorgekomen!" with the table's reason
// and returns false, with none of the records in the file.
bool appendAll(TTable* table, const QList<FieldValues>& rows);
// The text of that message for an engine error.
QString failureText(const QString& reason);

// First line (by walking from the first record) whose Naammodule equals `name`; the cursor stays
// on it. False when there is none (the cursor is then at the end).
bool findByName(TTable* table, const QString& name);

} // namespace defaultlines
} // namespace vtl
