// Copying a touch screen to a new name, group and address, on the project tables only.
//
// The copy appends the new module's ten outputs.dbf rows, 84 empty clock actions in klok.dbf, and
// the old touch screen's own lines of outlogic.dbf (126), disptouch.dbf (128), graf_touch.dbf (16)
// and knop_touch.dbf (4800) under the new name, group and address, in table order. Everything is
// checked and planned before the first row is written (one scan of each table); the rows are
// written as one change (TableTransaction), so a copy is there whole or not at all, also after a
// failed write or a crash.
#pragma once
#include "dbf/table.h"

#include <QList>
#include <QString>
#include <functional>

namespace vtl::touchcopy {

inline constexpr int kLogicLines = 126;
inline constexpr int kDisplayLines = 128;
inline constexpr int kScreens = 16;
inline constexpr int kButtonLines = 4800;
inline constexpr int kClockActions = 84;
inline constexpr int kClockYear = 2011;
inline constexpr int kMaxName = 27;       // "- Disp 8" still fits the 35 characters of a name
inline constexpr int kMaxAddress = 246;   // the displays end at A + 9 <= 255

// The six tables the copy writes, each the table component of its owner window.
struct Tables {
    TTable* outputs = nullptr;
    TTable* klok = nullptr;
    TTable* outlogic = nullptr;
    TTable* disptouch = nullptr;
    TTable* graf = nullptr;
    TTable* knop = nullptr;
    QList<TTable*> all() const { return {outputs, klok, outlogic, disptouch, graf, knop}; }
};

// The old touch screen: its outputs.dbf row.
struct Source {
    QString naam;
    int groep = 0;
    int adres = 0;
    QString versie;
};

// The new touch screen as typed.
struct Target {
    QString naam;
    int groep = 0;
    int adres = 0;
};

// The rows the copy appends, table by table.
struct Plan {
    QList<FieldValues> outputs, klok, outlogic, disptouch, graf, knop;
    // The old touch screen has no display lines yet: the new one gets the default lines.
    bool displayDefaults = false;
};

// The typed name, group and address of the new module: empty and *target filled when they can be
// used, else the refusal shown to the installer.
QString checkTyped(const QString& naam, const QString& groep, const QString& adres, Target* target);

// The ten outputs.dbf rows and the 84 clock actions of the new module.
QList<FieldValues> outputsRows(const Target& t, const QString& versie);
QList<FieldValues> clockActions(const Target& t);

// The records (1-based, table order) of a table whose group and address fields hold `groep` and
// `adres`; deleted records are passed over.
QList<int> ownRecords(const TTable& table, const char* groepField, const char* adresField, int groep, int adres);

// Checks the old and the new module against the tables and plans every row: empty and *plan
// filled, or the refusal. Reads the tables without moving their cursors.
QString plan(const Tables& tables, const Source& source, const Target& target, Plan* plan);

// Writes the plan in the order outputs, klok, outlogic, disptouch, graf_touch, knop_touch.
// `displayDefaults` makes the default display lines when the plan asks for them (false when it
// could not). `progress` gets the steps done so far after each table. Empty when every table was
// written; else every table is back as it was and the text names the table that failed.
QString write(const Tables& tables, const Plan& plan, const std::function<bool()>& displayDefaults,
              const std::function<void(int)>& progress = {});

// The steps a whole copy advances the progress bar: one for the outputs rows, one per clock
// action and one per copied line.
int progressSteps(const Plan& plan);

} // namespace vtl::touchcopy
