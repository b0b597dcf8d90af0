// Re-addressing a module: the telegrams, the checks of the typed values and the reorganisation of
// every project table that names the module, built as one all-or-nothing change.
#pragma once
#include "dbf/tablechange.h"
#include "dbf/table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vtl {

// The project tables, each through its owner's component (nullptr or closed = not in the project).
struct ProjectTables {
    TTable* inputs = nullptr;
    TTable* qor = nullptr;
    TTable* outlogic = nullptr;
    TTable* disptouch = nullptr;
    TTable* rc5 = nullptr;
    TTable* klok = nullptr;
    TTable* knopTouch = nullptr;
    TTable* grafTouch = nullptr;
    TTable* grafout = nullptr;
    TTable* klokdisp = nullptr;
    TTable* muziek = nullptr;
    TTable* axis = nullptr;
    TTable* outputs = nullptr;
    TTable* toets = nullptr;

    static ProjectTables fromForms();
};

namespace readdress {

// A number as the tables compare it: decimal without leading zeros or blanks; other text trimmed.
QString plain(const QString& text);
// A typed whole number, or nothing.
std::optional<int> wholeNumber(const QString& text);

// The fields that name a module in one table: its name, group and address (nullptr: the group is
// neither compared nor written).
struct NameFields {
    const char* naam;
    const char* groep;
    const char* adres;
};

// The record numbers of the live rows of `t` named by each set of fields: the name field reads
// `naam` (cut to the field's width), group and address read `groep`/`adres` as plain decimal
// numbers. One walk over the file for all sets, comparing bytes. A closed table, or a set whose
// fields the table lacks, gives no rows.
QList<QList<int>> rowsNaming(TTable* t, const QList<NameFields>& sets, const QString& naam, const QString& groep,
                             const QString& adres);

// The telegram sequences (two bytes each).
QList<QByteArray> readdressSeq(int oldAdres, int oldGroep, int newAdres, int newGroep, int high);
QList<QByteArray> readdressInputPrintSeq(int oldAdres, int oldGroep, int newAdres, int newGroep, int high);
QList<QByteArray> coldResetSeq(int oldAdres, int oldGroep);
QList<QByteArray> multiIoSeq(const QString& versie, int oldAdres, int oldGroep);

// One pass of the reorganisation: which rows, matched on which fields, get which new values.
struct Pass {
    int nr;
    TTable* ProjectTables::*table;
    const char* file;
    const char* naam;
    const char* groep;     // nullptr: the group is neither compared nor written
    const char* adres;
    bool versie;           // the version field "versie"/"Versie" is written too
};
const QList<Pass>& passes();

struct Request {
    QString oudenaam, oudgroep, oudadres;     // old values as compared (request name, old edits)
    QString naam, groep, adres, versie;       // new values
    bool touchscreen = false;                 // old or new version is a touch screen
    QString tdispVersie = QStringLiteral("ye_TDisp");   // row 199 of the version table
    QString tscreenVersie = QStringLiteral("Tscreen");  // row 200
};

// Adds the reorganisation's record patches to `change`. Rows are matched on the values as they
// stand before any pass (each row is written with its new values once).
void plan(const ProjectTables& t, const Request& r, TableChangeSet& change);

// The rows of outputs.dbf that hold the new place but are not the module's own, for the refusal
// "Adres reeds in gebruik". Own rows: name/group/address of the request, and for a touch screen
// its display rows at old address + 1..9.
bool placeTaken(TTable* outputs, const QString& reqNaam, int reqGroep, int reqAdres, int newGroep,
                int newAdres, bool touchscreen);

} // namespace readdress
} // namespace vtl
