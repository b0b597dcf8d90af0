// Our tables against Debian's dBASE readers and writers (python3-dbfread, python3-dbf).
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

// Runs a Python script that reads the table with dbfread, decoding text as cp1252 and failing on
// any byte it cannot decode, and returns the rows as JSON objects. With includeDeleted set it
// returns only the deleted rows. A nonzero exit is reported with the script's output, and output
// that is not a JSON array gives an empty array.
QJsonArray readWithDbfread(const QString& path, bool includeDeleted = false)
{
    const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
rows = list(t.deleted) if sys.argv[2] == '1' else list(t)
print(json.dumps([dict(r) for r in rows]))
)";
    int rc = 0;
    const QByteArray out = testutil::runPython(script, {path, includeDeleted ? "1" : "0"}, &rc);
    EXPECT_EQ(rc, 0) << out.constData();
    return QJsonDocument::fromJson(out).array();
}

} // namespace

TEST(Interop, DbfreadReadsWhatWeWrite)
{
    testutil::TempDir dir;
    ASSERT_TRUE(writeEmptyTable(schemaKlok(), dir.file("klok.dbf")));
    // The table is opened as Klok.dbf although it was written as klok.dbf, so the name must match
    // regardless of case.
    TTable t("Klok.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    struct Row { int sec; const char* weekdag; QString naam; int aanAf; };
    // The names hold °, € and an en dash, all of which exist in cp1252, so dbfread's strict
    // decoding fails if the text is stored in another encoding.
    const Row rows[] = {
        {5, "A", QString::fromUtf8("Temp 15,5°C"), 1},
        {59, "0", QStringLiteral("weg"), 0},
        {0, "9", QString::fromUtf8("Keuken – spot (€)"), 1},
    };
    for (const Row& r : rows) {
        t.Append();
        t.FieldByName("SEC").setAsInteger(r.sec);
        t.FieldByName("weekdag").setAsString(r.weekdag);
        t.FieldByName("domonaam").setAsString(r.naam);
        t.FieldByName("actieaan_af").setAsInteger(r.aanAf);
        t.FieldByName("secteller").setAsInteger(12345678);
        t.Post();
    }
    // This deletes the second row, so dbfread's live rows are rows[0] and rows[2].
    t.setRecNo(2);
    t.Delete();

    const QJsonArray got = readWithDbfread(dir.file("klok.dbf"));
    ASSERT_EQ(got.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const Row& r = rows[i == 0 ? 0 : 2];
        const QJsonObject o = got[i].toObject();
        SCOPED_TRACE(r.naam.toStdString());
        EXPECT_EQ(o["SEC"].toInt(), r.sec);
        EXPECT_EQ(o["WEEKDAG"].toString(), r.weekdag);
        EXPECT_EQ(o["DOMONAAM"].toString(), r.naam);
        EXPECT_EQ(o["ACTIEAAN_AF"].toInt(), r.aanAf);   // the eleven-character name, whole
        EXPECT_EQ(o["SECTELLER"].toInt(), 12345678);
        EXPECT_TRUE(o["MIN"].isNull());                  // never set: blank
        // Every field of the klok schema comes back, 25 of them.
        EXPECT_EQ(o.size(), 25);
    }
    const QJsonArray deleted = readWithDbfread(dir.file("klok.dbf"), true);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].toObject()["DOMONAAM"].toString(), "weg");
}

TEST(Interop, WeReadWhatPythonDbfWrites)
{
    testutil::TempDir dir;
    // python3-dbf refuses some eleven-character names; this layout has none.
    const char* script = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'Naammodule C(35); Groep N(2,0); Adres N(3,0); Versie C(10)',
              dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Keuken', 1, 12, 'REL8'))
t.append(('Gang', 2, 200, 'DIM4'))
t.append(('Badkamer 21\xb0C', 3, 7, ''))
t.append(('Zolder', None, None, 'X'))
dbf.delete(t[1])
t.close()
)";
    // The script writes four rows, deletes the second one (t[1] is zero-based), and leaves both
    // numbers of the last row as None.
    int rc = 0;
    const QByteArray out = testutil::runPython(script, {dir.file("outputs.dbf")}, &rc);
    ASSERT_EQ(rc, 0) << out.constData();

    TTable t("OUTPUTS.DBF");
    t.DatabaseName = dir.path();
    t.Open();
    // The deleted row is not counted, but record numbers keep their places: 1, 3 and 4.
    EXPECT_EQ(t.RecordCount(), 3);
    QStringList seen;
    for (t.First(); !t.Eof(); t.Next())
        seen << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(t.RecNo())
                    .arg(t.FieldByName("naammodule").AsString())
                    .arg(t.FieldByName("groep").AsInteger())
                    .arg(t.FieldByName("Adres").AsInteger())
                    .arg(t.FieldByName("versie").AsString());
    // Empty numbers read as 0 and an empty text field as "".
    EXPECT_EQ(seen, (QStringList{"1|Keuken|1|12|REL8", QString::fromUtf8("3|Badkamer 21°C|3|7|"),
                                 "4|Zolder|0|0|X"}));

    // And what we add to their file, they read back.
    t.Append();
    t.FieldByName("naammodule").setAsString(QString::fromUtf8("Nieuw °"));
    t.FieldByName("groep").setAsInteger(15);
    // A number set through its string form is stored as that number.
    t.FieldByName("adres").setAsString("255");
    t.Post();
    t.Close();
    // len(t) counts the deleted row too, so it is 5 after the append. Stdout is switched to UTF-8
    // so that ° arrives in the form fromUtf8 expects.
    const char* check = R"(
import sys, dbf
sys.stdout.reconfigure(encoding='utf-8')
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
r = t[-1]
print('%s|%d|%d|%d' % (r.naammodule.strip(), r.groep, r.adres, len(t)))
t.close()
)";
    const QByteArray back = testutil::runPython(check, {dir.file("outputs.dbf")}, &rc);
    ASSERT_EQ(rc, 0) << back.constData();
    EXPECT_EQ(QString::fromUtf8(back).trimmed(), QString::fromUtf8("Nieuw °|15|255|5"));
}
