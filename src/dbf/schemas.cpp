/*
 * Describes the field layout of each table file: its file name and its ordered fields, each with a
 * name, a type letter and a length. Each schema is built once, on the first call of its function,
 * and returned by reference. Shared helpers give the same field lists to related tables. The
 * creator variants keep the same file names with slightly different layouts. writeEmptyTable turns
 * a schema into a table file with no records through tCreateDBF.
 */
#include "dbf/schemas.h"

#include "dbf/createdbf.h"

namespace vtl {

namespace {

using Fields = QList<FieldDef>;

// The fields shared by outputs.dbf, outputs1.dbf and (the first twelve) axisout.dbf.
Fields outputsHead()
{
    // Twelve fields. Their widths add up to 35+35+2+3 plus eight one-byte flags, or 83 bytes.
    return {{"Naammodule", 'C', 35}, {"Naamkontak", 'C', 35}, {"Groep", 'N', 2}, {"Adres", 'N', 3},
            {"opstart", 'N', 1},     {"master", 'N', 1},      {"refresh", 'N', 1}, {"invers", 'N', 1},
            {"reser1", 'N', 1},      {"reser2", 'N', 1},      {"reser3", 'N', 1},  {"reser4", 'N', 1}};
}

// 32 fields in all: the twelve of the head, soort and Versie, ten rubriek texts of 40 bytes each,
// and eight one-byte flags. The record width is 83+3+10+400+8 = 504 bytes.
Fields outputsFields()
{
    Fields f = outputsHead();
    f += Fields{{"soort", 'N', 3}, {"Versie", 'C', 10}};
    for (int i = 1; i <= 10; ++i) {
        // These names are string literals and already live in static storage, unlike the names
        // schemaMuziek builds at run time.
        static const char* names[] = {"rubriek1", "rubriek2", "rubriek3", "rubriek4", "rubriek5",
                                      "rubriek6", "rubriek7", "rubriek8", "rubriek9", "rubriek10"};
        f.append({names[i - 1], 'C', 40});
    }
    f += Fields{{"and", 'N', 1}, {"or", 'N', 1},   {"inp", 'N', 1},  {"cyclus", 'N', 1},
                {"klok", 'N', 1}, {"res1", 'N', 1}, {"res2", 'N', 1}, {"res3", 'N', 1}};
    return f;
}

Fields logicFields()
{
    // Twenty fields, shared unchanged by outlogic.dbf and disptouch.dbf.
    return {{"Naammodule", 'C', 35}, {"Naamkontak", 'C', 35}, {"groep", 'N', 3},
            {"adres", 'N', 3},       {"actienr", 'N', 4},     {"actienaam", 'C', 20},
            {"Register", 'N', 1},    {"Functie", 'C', 10},    {"actadres", 'N', 3},
            {"actGroep", 'N', 3},    {"actuitgang", 'C', 35}, {"Flank", 'C', 30},
            {"In_Out", 'C', 8},      {"Aan_Af", 'N', 1},      {"volgnum", 'N', 4},
            {"fcttext", 'N', 2},     {"flktext", 'N', 2},     {"i_otext", 'N', 1},
            {"versie", 'C', 10},     {"reserve20", 'C', 10}};
}

Fields axisFields(int groepWidth)
{
    // Only Groep's width varies: schemaAxis passes 3 and schemaAxisCreator passes 2, both for
    // axis.dbf.
    return {{"Naammodule", 'C', 35}, {"Printnumme", 'C', 3}, {"Printgroep", 'N', 3},
            {"EVENT", 'C', 35},      {"Uitgang", 'C', 35},   {"KanNr", 'N', 3},
            {"Groep", 'N', groepWidth}, {"Adres", 'N', 3},   {"Functie", 'C', 10},
            {"versie", 'C', 10},     {"actief", 'C', 1},     {"fcttext", 'C', 2}};
}

Fields klokFields()
{
    // 25 fields. schemaKlokCreator keeps the first 24 and leaves out rubriek1.
    return {{"sec", 'N', 2},         {"secteller", 'N', 8},  {"min", 'N', 2},
            {"minteller", 'N', 6},   {"uur", 'N', 2},        {"weekdag", 'C', 2},
            {"dag", 'N', 2},         {"dagteller", 'N', 3},  {"maand", 'N', 2},
            {"jaar", 'N', 4},        {"weeknr", 'N', 2},     {"domoadres", 'N', 3},
            {"domogroep", 'N', 2},   {"domonaam", 'C', 35},  {"actienr", 'N', 3},
            {"actieadres", 'N', 3},  {"actiegroep", 'N', 2}, {"actiefct", 'N', 2},
            {"actfctnaam", 'C', 20}, {"actieaan_af", 'N', 1}, {"actienaam", 'C', 35},
            {"reserve1", 'N', 6},    {"reserve2", 'N', 6},   {"reserve3", 'N', 6},
            {"rubriek1", 'N', 6}};
}

Fields grafoutFields(bool typeBeforeOnoff)
{
    Fields f{{"groep", 'N', 4},  {"adres", 'N', 4},  {"naam", 'C', 10},  {"fct", 'C', 15},
             {"val", 'N', 5},    {"vals", 'C', 10},  {"labl", 'C', 40},  {"lablz", 'N', 5},
             {"kamer", 'C', 30}, {"width", 'N', 4},  {"height", 'N', 4}, {"left", 'N', 4},
             {"top", 'N', 4}};
    // The two fields trade places: schemaGrafout passes false (onoff before type) and
    // schemaGrafoutCreator passes true.
    if (typeBeforeOnoff)
        f += Fields{{"type", 'C', 10}, {"onoff", 'N', 4}};
    else
        f += Fields{{"onoff", 'N', 4}, {"type", 'C', 10}};
    f += Fields{{"glyphon", 'C', 50}, {"glyphoff", 'C', 50}};
    return f;
}

} // namespace

const TableSchema& schemaInputs()
{
    // A function-local static is built on the first call, and the same object is returned after
    // that. Its 29 fields are listed directly rather than through a helper.
    static const TableSchema s{
        "inputs.dbf",
        {{"Naammodule", 'C', 35}, {"Naamkontak", 'C', 35}, {"Printnumme", 'N', 3},
         {"Printgroep", 'N', 3},  {"Schakelaar", 'N', 2},  {"Register", 'N', 1},
         {"Functie", 'C', 10},    {"adres", 'N', 3},       {"Groep", 'N', 2},
         {"uitgang", 'C', 35},    {"Flank", 'C', 30},      {"In_Out", 'C', 8},
         {"Aan_Af", 'N', 1},      {"volgnum", 'N', 6},     {"fcttext", 'N', 2},
         {"flktext", 'N', 2},     {"i_otext", 'N', 1},     {"Ndata", 'N', 4},
         {"Ntijd", 'N', 4},       {"progf1", 'N', 1},      {"progf2", 'N', 1},
         {"progf3", 'N', 1},      {"progf4", 'N', 1},      {"progf5", 'N', 1},
         {"afbeelding", 'C', 99}, {"xp1", 'N', 6},         {"yp1", 'N', 6},
         {"xp2", 'N', 6},         {"yp2", 'N', 6}}};
    return s;
}

const TableSchema& schemaOutlogic()
{
    // The same twenty fields as disptouch.dbf, under another file name.
    static const TableSchema s{"outlogic.dbf", logicFields()};
    return s;
}

const TableSchema& schemaDisptouch()
{
    static const TableSchema s{"disptouch.dbf", logicFields()};
    return s;
}

const TableSchema& schemaOutputs()
{
    // outputs.dbf and outputs1.dbf share one layout, so their records are the same 504 bytes.
    static const TableSchema s{"outputs.dbf", outputsFields()};
    return s;
}

const TableSchema& schemaOutputs1()
{
    static const TableSchema s{"outputs1.dbf", outputsFields()};
    return s;
}

const TableSchema& schemaAxisout()
{
    // Thirteen fields: the shared head followed at once by Versie, without the soort field that
    // outputs.dbf places between them.
    static const TableSchema s{"axisout.dbf", outputsHead() + Fields{{"Versie", 'C', 10}}};
    return s;
}

const TableSchema& schemaGraftree()
{
    // Two text fields of 35 and 90 bytes.
    static const TableSchema s{"graftree.dbf", {{"Verdiep", 'C', 35}, {"Tekening", 'C', 90}}};
    return s;
}

const TableSchema& schemaMail()
{
    static const TableSchema s{
        "mail.dbf",
        {{"Adres", 'N', 4}, {"Groep", 'N', 5}, {"Naammodule", 'C', 35}, {"Functie", 'C', 15},
         {"Extraom", 'C', 70}, {"Subject", 'C', 70}, {"Eadres", 'C', 70}, {"Reserve1", 'C', 70},
         {"Reserve2", 'C', 70}}};
    return s;
}

const TableSchema& schemaInpmod()
{
    static const TableSchema s{
        "Inpmod.dbf",
        {{"Naammodule", 'C', 35}, {"PrintNr", 'N', 3}, {"Printgr", 'N', 3}, {"Type", 'N', 2},
         {"Referentie", 'C', 10}, {"Versie", 'C', 10}}};
    return s;
}

const TableSchema& schemaAdaptor()
{
    // Every field here is text, including groep and adres. This is the log table the bus monitor
    // appends to.
    static const TableSchema s{
        "adaptor.dbf",
        {{"waarde", 'C', 10}, {"functie", 'C', 10}, {"groep", 'C', 4}, {"adres", 'C', 4},
         {"uitgang", 'C', 35}, {"Klok", 'C', 15}}};
    return s;
}

const TableSchema& schemaRc5()
{
    // Like axis.dbf, but with Naamkontak after Printgroep and with ten fields in all.
    static const TableSchema s{
        "rc5.dbf",
        {{"Naammodule", 'C', 35}, {"Printnumme", 'C', 3}, {"Printgroep", 'N', 3},
         {"Naamkontak", 'C', 35}, {"Uitgang", 'C', 35},   {"KanNr", 'N', 3},
         {"Groep", 'N', 2},       {"Adres", 'N', 3},      {"Functie", 'C', 10},
         {"versie", 'C', 10}}};
    return s;
}

const TableSchema& schemaAxis()
{
    // This axis.dbf layout uses a three-digit Groep. The creator variant for the same file uses
    // two digits.
    static const TableSchema s{"axis.dbf", axisFields(3)};
    return s;
}

const TableSchema& schemaToets()
{
    // The first thirteen fields match inputs.dbf in name, type and width. After them comes versie.
    static const TableSchema s{
        "toets.dbf",
        {{"Naammodule", 'C', 35}, {"Naamkontak", 'C', 35}, {"Printnumme", 'N', 3},
         {"Printgroep", 'N', 3},  {"Schakelaar", 'N', 2},  {"Register", 'N', 1},
         {"Functie", 'C', 10},    {"adres", 'N', 3},       {"Groep", 'N', 2},
         {"uitgang", 'C', 35},    {"Flank", 'C', 30},      {"In_Out", 'C', 8},
         {"Aan_Af", 'N', 1},      {"versie", 'C', 10}}};
    return s;
}

const TableSchema& schemaKlok()
{
    // All 25 fields of klokFields, including rubriek1.
    static const TableSchema s{"klok.dbf", klokFields()};
    return s;
}

const TableSchema& schemaKlokdisp()
{
    // 31 fields, differing from klok.dbf: weekdag is numeric with width 1, actfctnaam and
    // actienaam are 30 bytes wide, and ten 6-byte text reserves replace klok's numeric reserves
    // and rubriek1.
    static const TableSchema s{
        "klokdisp.dbf",
        {{"sec", 'N', 2},         {"secteller", 'N', 8},  {"min", 'N', 2},
         {"minteller", 'N', 6},   {"uur", 'N', 2},        {"weekdag", 'N', 1},
         {"dag", 'N', 2},         {"dagteller", 'N', 3},  {"maand", 'N', 2},
         {"jaar", 'N', 4},        {"weeknr", 'N', 2},     {"domoadres", 'N', 3},
         {"domogroep", 'N', 2},   {"domonaam", 'C', 35},  {"actienr", 'N', 3},
         {"actieadres", 'N', 3},  {"actiegroep", 'N', 2}, {"actiefct", 'N', 2},
         {"actfctnaam", 'C', 30}, {"actieaan_af", 'N', 1}, {"actienaam", 'C', 30},
         {"res1", 'C', 6},        {"res2", 'C', 6},       {"res3", 'C', 6},
         {"res4", 'C', 6},        {"res5", 'C', 6},       {"res6", 'C', 6},
         {"res7", 'C', 6},        {"res8", 'C', 6},       {"res9", 'C', 6},
         {"res10", 'C', 6}}};
    return s;
}

const TableSchema& schemaGrafTouch()
{
    // Built in a lambda so that the loop can run once, inside the static's initialization.
    static const TableSchema s = [] {
        Fields f{{"Naammodule", 'C', 35}, {"groep", 'N', 3}, {"adres", 'N', 3},
                 {"schermnr", 'N', 3},    {"res1", 'N', 3},  {"res2", 'N', 3},
                 {"tekening", 'C', 60},   {"versie", 'C', 10}};
        static const char* lines[] = {"lijn_1",  "lijn_2",  "lijn_3",  "lijn_4",
                                      "lijn_5",  "lijn_6",  "lijn_7",  "lijn_8",
                                      "lijn_9",  "lijn_10", "lijn_11", "lijn_12",
                                      "lijn_13", "lijn_14", "lijn_15", "lijn_16"};
        // Sixteen 30-byte text lines follow the first eight fields; six door fields then bring the
        // total to 30.
        for (const char* n : lines)
            f.append({n, 'C', 30});
        f += Fields{{"deurcode", 'C', 30},   {"deuradres", 'C', 3}, {"deurgroep", 'C', 2},
                    {"deurfunctie", 'C', 12}, {"deurfctnr", 'C', 2}, {"deuractienr", 'C', 1}};
        return TableSchema{"graf_touch.dbf", f};
    }();
    return s;
}

const TableSchema& schemaKnopTouch()
{
    static const TableSchema s{
        "knop_touch.dbf",
        {{"Printnumme", 'N', 3}, {"Printgroep", 'N', 3}, {"Naammodule", 'C', 35},
         {"schermnr", 'N', 2},   {"Schakelaar", 'N', 3}, {"Register", 'N', 1},
         {"Groep", 'N', 2},      {"adres", 'N', 3},      {"uitgang", 'C', 35},
         {"Functie", 'C', 10},   {"Flank", 'C', 30},     {"In_Out", 'C', 8},
         {"Aan_Af", 'N', 1},     {"volgnum", 'N', 6},    {"fcttext", 'N', 2},
         {"flktext", 'N', 2},    {"i_otext", 'N', 1},    {"Naamkontak", 'C', 35},
         {"progf1", 'N', 1},     {"progf2", 'N', 1},     {"progf3", 'N', 1},
         {"progf4", 'N', 1},     {"progf5", 'N', 1},     {"progf6", 'N', 1},
         {"progf7", 'N', 1},     {"progf8", 'N', 1},     {"progf9", 'N', 1},
         {"progf0", 'N', 1},     {"blokw", 'N', 3},      {"blokx", 'N', 3},
         {"bloky", 'N', 3},      {"blokz", 'N', 3}}};
    return s;
}

const TableSchema& schemaMuziek()
{
    // Here field names are made at run time, so each one is stored in the static list, and the
    // schema points into those stored bytes.
    static const TableSchema s = [] {
        Fields f{{"AD", 'C', 4}, {"GR", 'C', 4}, {"Printnaam", 'C', 30}};
        // Field names must outlive the schema: keep them in static storage.
        static QList<QByteArray> names;
        auto keep = [](const QByteArray& n) {
            names.append(n);
            return names.last().constData();
        };
        // 28 + 12 + 10 = 50 names are kept, which stays within the 64 reserved, so the list is
        // never regrown while names are added.
        names.reserve(64);
        // Numbers vary slowest: VH1, VM1, IV1, UL1, UR1, BS1, TS1, then VH2 and so on. That gives
        // 28 numeric fields of width 4.
        for (int k = 1; k <= 4; ++k)
            for (const char* p : {"VH", "VM", "IV", "UL", "UR", "BS", "TS"})
                f.append({keep(QByteArray(p) + QByteArray::number(k)), 'N', 4});
        f += Fields{{"Dadres", 'C', 4}, {"Dgroep", 'C', 4}, {"Dnaam", 'C', 30}, {"TK1", 'C', 8},
                    {"TK2", 'C', 8},    {"TK3", 'C', 8},    {"TK4", 'C', 8}};
        for (int k = 1; k <= 4; ++k) {
            // Per number, a triple GV, AV, TV: 3, 3 and 30 bytes wide.
            f.append({keep("GV" + QByteArray::number(k)), 'C', 3});
            f.append({keep("AV" + QByteArray::number(k)), 'C', 3});
            f.append({keep("TV" + QByteArray::number(k)), 'C', 30});
        }
        for (int k = 1; k <= 10; ++k)
            f.append({keep("rubriek" + QByteArray::number(k)), 'C', 10});
        return TableSchema{"muziek.dbf", f};
    }();
    return s;
}

const TableSchema& schemaZoekadres()
{
    static const TableSchema s{
        "zoekadres.dbf",
        {{"Groep", 'C', 3},   {"Adres", 'C', 3},   {"Naam", 'C', 30},     {"G", 'C', 3},
         {"A", 'C', 3},       {"Module", 'C', 30}, {"Functie", 'C', 8},   {"Flank", 'C', 15},
         {"Oorsprong", 'C', 10}, {"Loc1", 'C', 11}, {"loc2", 'C', 8},     {"Recno", 'C', 9}}};
    return s;
}

const TableSchema& schemaGrafout()
{
    static const TableSchema s{"grafout.dbf", grafoutFields(false)};
    return s;
}

const TableSchema& schemaQor()
{
    static const TableSchema s{
        "qor.dbf",
        {{"Naammodule", 'C', 35}, {"Contact", 'C', 35}, {"Printgr", 'N', 3}, {"Printad", 'N', 3},
         {"Schak", 'N', 2},       {"Reg", 'N', 1},      {"Groep", 'N', 2},   {"adres", 'N', 3},
         {"uitgang", 'C', 35},    {"Functie", 'C', 20}, {"Flank", 'C', 30},  {"On_Off", 'N', 1},
         {"volgnum", 'N', 6},     {"Pins", 'N', 3},     {"LED", 'N', 2},     {"T1", 'N', 3},
         {"T2", 'N', 3}}};
    return s;
}

const TableSchema& schemaAxisCreator()
{
    static const TableSchema s{"axis.dbf", axisFields(2)};
    return s;
}

const TableSchema& schemaKlokCreator()
{
    // mid(0, 24) takes the first 24 fields of klokFields and leaves out only rubriek1.
    static const TableSchema s{"klok.dbf", klokFields().mid(0, 24)};
    return s;
}

const TableSchema& schemaGrafoutCreator()
{
    static const TableSchema s{"grafout.dbf", grafoutFields(true)};
    return s;
}

bool writeEmptyTable(const TableSchema& schema, const QString& fileName)
{
    tCreateDBF w;
    // An empty fileName falls back to the schema's own plain file name.
    w.FileName = fileName.isEmpty() ? QString::fromLatin1(schema.fileName) : fileName;
    // Fields are added in schema order, each with zero decimals. The name and type are widened
    // from Latin-1.
    for (const FieldDef& f : schema.fields)
        w.AddField(QString::fromLatin1(f.name), QChar::fromLatin1(f.type), f.length, 0);
    // The result is whatever tCreateDBF::WriteTable reports.
    return w.WriteTable();
}

} // namespace vtl
