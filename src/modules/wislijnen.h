// Clearing lines that target a module and deleting a module's own rows.
//
// The owners' clear routines are kept here as "the values a cleared line gets", so that the owner
// window's handler (clearing its current line) and the deletion of a module (clearing many lines
// as one all-or-nothing change) share them.
#pragma once
#include "dbf/tablechange.h"
#include "modules/readdress.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vtl {

namespace wissen {

using ClearValues = QList<QPair<QString, QString>>;

// Cleared values of one line, per owner.
ClearValues proinpVeeglijn();                                          // inputs.dbf
ClearValues domoVeegln(const QString& actienaam, bool cyclusKnop);     // outlogic.dbf
ClearValues irLeegmaken();                                             // rc5.dbf (each of the two lines)
ClearValues klokVeegln();                                              // klok.dbf and klokdisp.dbf
ClearValues touchKnopVeegln();                                         // knop_touch.dbf
ClearValues axisVeegln();                                              // axis.dbf
ClearValues toetsVeeglijn(const QString& inOut, int registerNr);       // toets.dbf

// The infrared line cleared together with `recno` (KanNr 64 higher, when KanNr is 66 or less);
// 0 when there is none.
int irPartner(TTable& rc5, int recno);

// Writes values into the current line of an open table (fields the table lacks are passed over).
void setValues(TTable& t, const ClearValues& values);
// Adds values for record `recno` to a change (fields the table lacks are passed over).
void setValues(TableChangeSet& change, TTable* t, int recno, const ClearValues& values);

// The owners' handlers on the current line of their table.
void veeglijnClick(TTable& inputs);                               // TProinp: stored when it moves on
void veeglnunsafeClickLogic(TTable& outlogic, bool cyclusKnop);   // TDomo_logica
bool leegmakenClick(TTable& rc5);                                 // TConf_ir: asks first; true when cleared
void veeglnunsafeClickKlok(TTable& klokOrKlokdisp);               // Tklok_dom, Tklok_disp: stored
void veeglnunsafeClickKnop(TTable& knopTouch);                    // Ttouch_screen_knop: stored
void veeglnClickAxis(TTable& axis);                               // Taxis: stored
void veeglijnClickToets(TTable& toets);                           // TToetsenpaneel: stored

// The module to delete, as the installer typed it (group and address plain decimal).
struct Module {
    QString naam, groep, adres;
};

// Tables with lines that can target a module, in the order of the questions.
struct TargetTable {
    TTable* ProjectTables::*table;
    const char* naam;
    const char* groep;
    const char* adres;
    const char* woord;   // word in the question
};
const QList<TargetTable>& targetTables();

// Record numbers of the lines of `t` that target the module.
QList<int> targetLines(TTable* t, const TargetTable& def, const Module& m);

// Adds the cleared values of the target lines of table `index` of targetTables(), except the
// records in `keep` (infrared lines the installer chose to keep).
void planClear(const ProjectTables& tables, int index, const Module& m, const QList<int>& lines,
               TableChangeSet& change);

// Marks every own row of the module deleted in every table; returns how many.
int planDeleteOwn(const ProjectTables& tables, const Module& m, TableChangeSet& change);

} // namespace wissen
} // namespace vtl
