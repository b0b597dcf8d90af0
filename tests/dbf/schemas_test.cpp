// The project tables: every layout's lengths, the creator variants, and what other tools read.
#include "dbf/createdbf.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

// One row of expectations per project table: a label for traces and file names, the accessor that
// returns the layout, the file name it must carry, its field count and its record length, which
// counts the one flag byte in front of every record.
struct SchemaCase {
    const char* label;
    const TableSchema& (*schema)();
    const char* fileName;
    int fieldCount;
    int recordLength;
};

// The creator variants reuse the file name of their main layout but not always its length: axis
// loses one byte (144 to 143), klok loses its 25th field and 6 bytes (166 to 160), and grafout
// keeps 254 because only the order of two fields changes.
const SchemaCase kSchemas[] = {
    {"inputs", schemaInputs, "inputs.dbf", 29, 316},
    {"outlogic", schemaOutlogic, "outlogic.dbf", 20, 221},
    {"disptouch", schemaDisptouch, "disptouch.dbf", 20, 221},
    {"outputs", schemaOutputs, "outputs.dbf", 32, 505},
    {"outputs1", schemaOutputs1, "outputs1.dbf", 32, 505},
    {"axisout", schemaAxisout, "axisout.dbf", 13, 94},
    {"graftree", schemaGraftree, "graftree.dbf", 2, 126},
    {"mail", schemaMail, "mail.dbf", 9, 410},
    {"inpmod", schemaInpmod, "Inpmod.dbf", 6, 64},
    {"adaptor", schemaAdaptor, "adaptor.dbf", 6, 79},
    {"rc5", schemaRc5, "rc5.dbf", 10, 140},
    {"axis", schemaAxis, "axis.dbf", 12, 144},
    {"toets", schemaToets, "toets.dbf", 14, 179},
    {"klok", schemaKlok, "klok.dbf", 25, 166},
    {"klokdisp", schemaKlokdisp, "klokdisp.dbf", 31, 206},
    {"graf_touch", schemaGrafTouch, "graf_touch.dbf", 30, 651},
    {"knop_touch", schemaKnopTouch, "knop_touch.dbf", 32, 205},
    {"muziek", schemaMuziek, "muziek.dbf", 60, 465},
    {"zoekadres", schemaZoekadres, "zoekadres.dbf", 12, 134},
    {"grafout", schemaGrafout, "grafout.dbf", 17, 254},
    {"qor", schemaQor, "qor.dbf", 17, 188},
    {"axis (creator)", schemaAxisCreator, "axis.dbf", 12, 143},
    {"klok (creator)", schemaKlokCreator, "klok.dbf", 24, 160},
    {"grafout (creator)", schemaGrafoutCreator, "grafout.dbf", 17, 254},
};

// Collects the field names in layout order so that whole layouts, or windows of them, can be
// compared as lists.
QStringList names(const TableSchema& s)
{
    QStringList out;
    for (const FieldDef& f : s.fields)
        out << QString::fromLatin1(f.name);
    return out;
}

} // namespace

TEST(Schemas, EveryTableHasItsHeaderAndRecordLength)
{
    testutil::TempDir dir;
    for (const SchemaCase& c : kSchemas) {
        SCOPED_TRACE(c.label);
        const TableSchema& s = c.schema();
        EXPECT_STREQ(s.fileName, c.fileName);
        EXPECT_EQ(s.fields.size(), c.fieldCount);
        // The sum starts at 1 for the flag byte that precedes the fields; graftree's two fields
        // thus make 125 bytes plus 1, which gives 126.
        int sum = 1;
        for (const FieldDef& f : s.fields) {
            // A lowercase 'c' is accepted here; the reader test below expects every type
            // upper-cased.
            EXPECT_TRUE(f.type == 'C' || f.type == 'N' || f.type == 'c') << f.name;
            sum += f.length;
        }
        EXPECT_EQ(sum, c.recordLength);

        // Spaces are dropped from the label, so "axis (creator)" writes "axis(creator).dbf" and
        // does not overwrite the main axis file.
        const QString path = dir.file(QString::fromLatin1(c.label).remove(' ') + ".dbf");
        ASSERT_TRUE(writeEmptyTable(s, path));
        const QByteArray b = testutil::readFile(path);
        // The header is 32 bytes, plus 32 per field descriptor, plus one closing byte; inputs with
        // 29 fields gives 32 * 29 + 33 = 961. An empty table is that header and nothing more.
        const int headerLength = 32 * c.fieldCount + 33;
        EXPECT_EQ(b.size(), headerLength);
        // Little-endian 16-bit header length at offset 8 and record length at offset 10.
        EXPECT_EQ(dbftest::u16(b, 8), headerLength);
        EXPECT_EQ(dbftest::u16(b, 10), c.recordLength);
    }
}

TEST(Schemas, KnownFileSizes)
{
    testutil::TempDir dir;
    // The sizes follow the header formula: outputs 32 * 32 + 33 = 1057, muziek 32 * 60 + 33 =
    // 1953, graftree 32 * 2 + 33 = 97.
    const struct { const TableSchema& (*schema)(); int size; } cases[] = {
        {schemaOutputs, 1057}, {schemaMuziek, 1953}, {schemaGraftree, 97}};
    for (const auto& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.schema().fileName));
        ASSERT_TRUE(writeEmptyTable(c.schema(), path));
        EXPECT_EQ(testutil::readFile(path).size(), c.size) << c.schema().fileName;
    }
}

TEST(Schemas, CreatorVariantsDifferOnlyWhereTheyShould)
{
    // axis: Groep N2 instead of N3.
    const TableSchema& axis = schemaAxis();
    const TableSchema& axisC = schemaAxisCreator();
    // Names and order must match before lengths are compared position by position.
    ASSERT_EQ(names(axis), names(axisC));
    for (int i = 0; i < axis.fields.size(); ++i) {
        const bool groep = QLatin1String(axis.fields[i].name) == QLatin1String("Groep");
        // Groep is 3 wide in axis and 2 in the creator variant; every other field has the same
        // width in both, checked in both directions.
        EXPECT_EQ(axis.fields[i].length, groep ? 3 : axisC.fields[i].length);
        EXPECT_EQ(axisC.fields[i].length, groep ? 2 : axis.fields[i].length);
    }
    // klok: the first 24 fields, no final rubriek1.
    EXPECT_EQ(names(schemaKlokCreator()), names(schemaKlok()).mid(0, 24));
    // The one field the creator variant lacks is the final rubriek1.
    EXPECT_EQ(names(schemaKlok()).last(), "rubriek1");
    // grafout: the 14th and 15th fields change places.
    QStringList g = names(schemaGrafout());
    // Zero-based positions 13 and 14 are the 14th and 15th fields.
    EXPECT_EQ(g.mid(13, 2), (QStringList{"onoff", "type"}));
    // Swapping them in the main order must give exactly the creator order.
    g.swapItemsAt(13, 14);
    EXPECT_EQ(names(schemaGrafoutCreator()), g);
}

TEST(Schemas, Outputs1HeaderEqualsOutputsHeader)
{
    testutil::TempDir dir;
    ASSERT_TRUE(writeEmptyTable(schemaOutputs(), dir.file("outputs.dbf")));
    ASSERT_TRUE(writeEmptyTable(schemaOutputs1(), dir.file("outputs1.dbf")));
    // Byte-identical files show that the two tables differ only in their file name, which the
    // header does not hold.
    EXPECT_EQ(testutil::readFile(dir.file("outputs.dbf")), testutil::readFile(dir.file("outputs1.dbf")));
}

TEST(Schemas, MuziekFieldOrder)
{
    const QStringList n = names(schemaMuziek());
    // Windows of the 60-field order; the last ten fields, from position 50 on, are rubriek1 to
    // rubriek10.
    EXPECT_EQ(n.mid(0, 5), (QStringList{"AD", "GR", "Printnaam", "VH1", "VM1"}));
    EXPECT_EQ(n.mid(9, 3), (QStringList{"TS1", "VH2", "VM2"}));
    EXPECT_EQ(n.mid(31, 7), (QStringList{"Dadres", "Dgroep", "Dnaam", "TK1", "TK2", "TK3", "TK4"}));
    EXPECT_EQ(n.mid(38, 4), (QStringList{"GV1", "AV1", "TV1", "GV2"}));
    EXPECT_EQ(n.mid(50), (QStringList{"rubriek1", "rubriek2", "rubriek3", "rubriek4", "rubriek5",
                                      "rubriek6", "rubriek7", "rubriek8", "rubriek9", "rubriek10"}));
}

// Every table as another dBASE reader sees it: names in upper case (eleven characters whole),
// types and widths as listed.
TEST(Schemas, OtherReadersSeeTheLayouts)
{
    testutil::TempDir dir;
    QJsonObject want;
    for (const SchemaCase& c : kSchemas) {
        // Parentheses are stripped as well, giving "axiscreator.dbf", so every case has its own
        // file in the folder the script lists.
        const QString file = QString::fromLatin1(c.label).remove(' ').remove('(').remove(')') + ".dbf";
        ASSERT_TRUE(writeEmptyTable(c.schema(), dir.file(file)));
        QJsonArray fields;
        // Each field is expected as "NAME TYPE LENGTH" in upper case, the form the script prints
        // from dbfread.
        for (const FieldDef& f : c.schema().fields)
            fields.append(QStringLiteral("%1 %2 %3")
                              .arg(QString::fromLatin1(f.name).toUpper())
                              .arg(QChar::fromLatin1(f.type).toUpper())
                              .arg(f.length));
        // Keyed by file name; comparing JSON objects ignores key order, so the script's sorted
        // listing need not match the insertion order here.
        want.insert(file, fields);
    }
    // The script loads every file in the folder, lists its fields, asserts that it holds no
    // records and prints one JSON object.
    const char* script = R"(
import sys, os, json, dbfread
out = {}
for name in sorted(os.listdir(sys.argv[1])):
    t = dbfread.DBF(os.path.join(sys.argv[1], name), load=True)
    out[name] = ['%s %s %d' % (f.name, f.type, f.length) for f in t.fields]
    assert len(t.records) == 0
print(json.dumps(out))
)";
    int rc = 0;
    const QByteArray got = testutil::runPython(script, {dir.path()}, &rc);
    // On a nonzero exit the script's output, such as a Python traceback, is shown with the
    // failure.
    ASSERT_EQ(rc, 0) << got.constData();
    EXPECT_EQ(QJsonDocument::fromJson(got).object(), want);
}

TEST(Schemas, FieldsAreFoundWithoutRegardToCase)
{
    testutil::TempDir dir;
    ASSERT_TRUE(writeEmptyTable(schemaKlok(), dir.file("klok.dbf")));
    TTable t("klok.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    // Whatever spelling is asked for, FieldName returns the name as stored, in upper case.
    EXPECT_EQ(t.FieldByName("actieaan_af").FieldName(), "ACTIEAAN_AF");
    EXPECT_EQ(t.FieldByName("ACTIEAAN_AF").index(), t.FieldByName("ActieAan_Af").index());

    ASSERT_TRUE(writeEmptyTable(schemaOutputs(), dir.file("outputs.dbf")));
    TTable o("outputs.dbf");
    o.DatabaseName = dir.path();
    o.Open();
    // index is zero-based: NAAMKONTAK is the second field of outputs.
    EXPECT_EQ(o.FieldByName("NAAMKONTAK").index(), 1);
    EXPECT_EQ(o.FieldByName("naamkontak").index(), 1);
    EXPECT_EQ(o.FieldByName("Naamkontak").FieldName(), "NAAMKONTAK");
}
