// The field lists of every project table.
#pragma once
#include <QList>
#include <QString>

namespace vtl {

struct FieldDef {
    const char* name;  // as the creators spell it
    char type;         // 'C' or 'N' (the creators also pass 'c')
    int length;
};

struct TableSchema {
    const char* fileName;        // "outputs.dbf"
    QList<FieldDef> fields;
};

// Layouts written by the new-project routine.
const TableSchema& schemaInputs();
const TableSchema& schemaOutlogic();
const TableSchema& schemaDisptouch();
const TableSchema& schemaOutputs();
const TableSchema& schemaOutputs1();
const TableSchema& schemaAxisout();
const TableSchema& schemaGraftree();
const TableSchema& schemaMail();
const TableSchema& schemaInpmod();
const TableSchema& schemaAdaptor();
const TableSchema& schemaRc5();
const TableSchema& schemaAxis();
const TableSchema& schemaToets();
const TableSchema& schemaKlok();
const TableSchema& schemaKlokdisp();
const TableSchema& schemaGrafTouch();
const TableSchema& schemaKnopTouch();
const TableSchema& schemaMuziek();
const TableSchema& schemaZoekadres();
const TableSchema& schemaGrafout();
const TableSchema& schemaQor();
// The variants that the per-table creators write.
const TableSchema& schemaAxisCreator();     // Groep N2
const TableSchema& schemaKlokCreator();     // without the final rubriek1
const TableSchema& schemaGrafoutCreator();  // type before onoff

// Writes `schema` through tCreateDBF to `fileName` (default: the schema's own file name,
// relative to the current folder). Returns WriteTable's result.
bool writeEmptyTable(const TableSchema& schema, const QString& fileName = {});

} // namespace vtl
