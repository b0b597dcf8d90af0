// Finding records through the file's index, and live rows computed from the deleted records:
// every answer must equal that of a walk over the table, after every kind of write.
#include "dbf/createdbf.h"
#include "dbf/dbffile.h"
#include "dbf/table.h"
#include "dbf/tablechange.h"
#include "platform/codepage.h"
#include "testutil.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <tuple>

using namespace vtl;

namespace {

// NAAMMODULE C12, GROEP N3, ADRES N3, ACTIENR N3: the layout of a logic table, in small.
QString makeLogicTable(const QString& path)
{
    tCreateDBF w;
    w.FileName = path;
    w.AddField("Naammodule", 'C', 12);
    w.AddField("Groep", 'N', 3);
    w.AddField("Adres", 'N', 3);
    w.AddField("Actienr", 'N', 3);
    w.WriteTable();
    return path;
}

struct Host {
    QString name;
    QString groep;   // as typed into the field: blank reads 0
    int adres;
};

// The hosts of the tables below: Windows-1252 names, a blank group, a name that differs only by
// case, by a leading space or by a trailing no-break space, one host name under two addresses.
const QList<Host>& hosts()
{
    static const QList<Host> h = {
        {QStringLiteral("Keuken"), QStringLiteral("1"), 10},
        {QStringLiteral("Café € zaal"), QStringLiteral("1"), 11},
        {QStringLiteral("keuken"), QStringLiteral("1"), 10},
        {QStringLiteral("Blank"), QString(), 12},
        {QStringLiteral(" Keuken"), QStringLiteral("2"), 10},
        {QStringLiteral("Keuken"), QStringLiteral("3"), 200},
        {QStringLiteral("Laatste"), QStringLiteral("15"), 255},
        {QStringLiteral("Hal\u00a0"), QStringLiteral("4"), 20},
    };
    return h;
}

class RecordIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = makeLogicTable(dir.file("outlogic.dbf"));
        t = open();
        // Each host's block of four lines, in order; then a second block of the first host.
        for (const Host& h : hosts())
            appendBlock(*t, h, 4);
        appendBlock(*t, hosts().first(), 2);
        f.name = t->FieldByName("Naammodule").index();
        f.groep = t->FieldByName("Groep").index();
        f.adres = t->FieldByName("Adres").index();
    }

    std::unique_ptr<TTable> open()
    {
        auto table = std::make_unique<TTable>("OUTLOGIC.DBF");
        table->DatabaseName = dir.path();
        table->Open();
        return table;
    }

    static void appendBlock(TTable& table, const Host& h, int lines)
    {
        for (int l = 1; l <= lines; ++l) {
            table.Append();
            table.FieldByName("Naammodule").setAsString(h.name);
            table.FieldByName("Groep").setAsString(h.groep);
            table.FieldByName("Adres").setAsInteger(h.adres);
            table.FieldByName("Actienr").setAsInteger(l);
            table.Post();
        }
    }

    // The keys every check looks for: each host by name and numbers, by numbers only, by the
    // texts of its numbers, and keys that no record holds.
    QList<RecordKey> keys() const
    {
        QList<RecordKey> out;
        for (const Host& h : hosts()) {
            const int g = h.groep.toInt();
            out << RecordKey().text(f.name, h.name).integer(f.groep, g).integer(f.adres, h.adres);
            out << RecordKey().integer(f.groep, g).integer(f.adres, h.adres);
            out << RecordKey().text(f.name, h.name).text(f.groep, h.groep).text(f.adres, QString::number(h.adres));
            out << RecordKey().trimmedText(f.name, h.name.trimmed()).integer(f.groep, g).integer(f.adres, h.adres);
        }
        out << RecordKey().trimmedText(f.name, QStringLiteral(" Keuken"));
        out << RecordKey().text(f.name, QStringLiteral("Keuken ")).integer(f.groep, 1).integer(f.adres, 10);
        out << RecordKey().text(f.name, QStringLiteral("Kamer \u4e2d")).integer(f.groep, 1).integer(f.adres, 10);
        out << RecordKey().text(f.name, QStringLiteral("Veel te lange naam")).integer(f.groep, 1);
        out << RecordKey().text(f.name, QString()).integer(f.groep, 0);
        out << RecordKey().text(f.groep, QStringLiteral(" 1"));
        return out;
    }

    // A walk over the table with the cursor, reading the fields as windows read them.
    static QList<int> walk(TTable& table, const RecordKey& key)
    {
        QList<int> out;
        for (table.First(); !table.Eof(); table.Next()) {
            bool all = true;
            for (const RecordKey::Part& p : key.parts()) {
                const TField fld = table.Fields(p.field);
                switch (p.kind) {
                case RecordKey::Integer: all = all && fld.AsInteger() == p.number; break;
                case RecordKey::Text: all = all && fld.AsString() == p.text; break;
                case RecordKey::Trimmed: all = all && fld.AsString().trimmed() == p.text; break;
                }
            }
            if (all)
                out << table.RecNo();
        }
        return out;
    }

    // Every key, through the index of `table` and by a walk over a separate component. The index
    // is asked first: a file changed behind the program's back is read again from then on.
    void expectIndexEqualsWalk(TTable& table, const char* step)
    {
        auto other = open();
        const QList<RecordKey> all = keys();
        for (qsizetype k = 0; k < all.size(); ++k) {
            const QList<int> found = table.recNosOf(all[k]);
            const int first = table.firstRecNoOf(all[k]);
            const QList<int> expected = walk(*other, all[k]);
            EXPECT_EQ(found, expected) << step << ", key " << k;
            EXPECT_EQ(first, expected.value(0)) << step << ", key " << k;
        }
    }

    testutil::TempDir dir;
    QString path;
    std::unique_ptr<TTable> t;
    struct {
        int name = -1, groep = -1, adres = -1;
    } f;
};

TEST_F(RecordIndexTest, FindsWhatAWalkFindsForFirstMiddleAndLastModule)
{
    expectIndexEqualsWalk(*t, "fresh");
    // Spot checks that the walk itself is what the table holds.
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Keuken")).integer(f.groep, 1).integer(f.adres, 10)), 1);
    EXPECT_EQ(t->recNosOf(RecordKey().text(f.name, QStringLiteral("Keuken")).integer(f.groep, 1).integer(f.adres, 10)),
              (QList<int>{1, 2, 3, 4, 33, 34}));
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Laatste")).integer(f.groep, 15).integer(f.adres, 255)), 25);
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Café € zaal")).integer(f.groep, 1).integer(f.adres, 11)), 5);
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Blank")).integer(f.groep, 0).integer(f.adres, 12)), 13);
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Blank")).text(f.groep, QStringLiteral("0"))), 0);
    EXPECT_EQ(t->recNosOf(RecordKey().trimmedText(f.name, QStringLiteral("Hal")).integer(f.groep, 4)),
              (QList<int>{29, 30, 31, 32}));
    EXPECT_EQ(t->firstRecNoOf(RecordKey().text(f.name, QStringLiteral("Hal")).integer(f.groep, 4)), 0);
    EXPECT_EQ(t->firstRecNoOf(RecordKey().integer(-1, 0)), 0);
    EXPECT_EQ(t->firstRecNoOf(RecordKey()), 0);
}

// Each kind of write the program makes, through this component or another one on the file;
// the index was built before the writes and must follow every one of them.
TEST_F(RecordIndexTest, EveryWriteKeepsTheIndexRight)
{
    auto other = open();
    ASSERT_GT(t->firstRecNoOf(RecordKey().integer(f.groep, 1)), 0);   // builds the index

    using Write = std::function<void()>;
    const QList<std::pair<const char*, Write>> writes = {
        {"first module renamed", [&] {
             for (int r = 1; r <= 4; ++r) {
                 t->setRecNo(r);
                 t->FieldByName("Naammodule").setAsString(QStringLiteral("Hal"));
                 t->Post();
             }
         }},
        {"last module re-addressed by the other component", [&] {
             for (int r = 25; r <= 28; ++r) {
                 other->setRecNo(r);
                 other->FieldByName("Adres").setAsInteger(10);
                 other->FieldByName("Groep").setAsInteger(1);
                 other->Post();
             }
         }},
        {"middle module deleted", [&] {
             t->setRecNo(13);
             for (int k = 0; k < 4; ++k)
                 t->Delete();
         }},
        {"first line of a block deleted", [&] {
             t->setRecNo(33);
             t->Delete();
         }},
        {"a line renamed to another host", [&] {
             other->setRecNo(12);
             other->FieldByName("Naammodule").setAsString(QStringLiteral("Blank"));
             other->Post();
         }},
        {"module appended", [&] { appendBlock(*t, {QStringLiteral("Nieuw"), QStringLiteral("4"), 4}, 3); }},
        {"batch appended", [&] {
             QList<FieldValues> rows;
             for (int l = 1; l <= 3; ++l)
                 rows << FieldValues{{QStringLiteral("Naammodule"), QStringLiteral("Keuken")},
                                     {QStringLiteral("Groep"), 1},
                                     {QStringLiteral("Adres"), 10},
                                     {QStringLiteral("Actienr"), l}};
             other->AppendRecords(rows);
         }},
        {"appends cut back", [&] { t->CutBack(35); }},
        {"table closed and opened", [&] {
             t->Close();
             t->Open();
         }},
    };
    for (const auto& [step, write] : writes) {
        write();
        expectIndexEqualsWalk(*t, step);
    }
}

TEST_F(RecordIndexTest, FileChangedBehindTheProgramsBack)
{
    const RecordKey keuken = RecordKey().text(f.name, QStringLiteral("Keuken")).integer(f.groep, 1).integer(f.adres, 10);
    ASSERT_EQ(t->firstRecNoOf(keuken), 1);
    // Another program renames the first line in place (the same size) and deletes the second.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 header = 32 * 4 + 33, rec = 1 + 12 + 3 + 3 + 3;
        file.seek(header + 1);
        file.write("Zolder      ");
        file.seek(header + rec);
        file.write("*");
        file.close();
    }
    // Its clock may not have ticked since the index was built: the time is moved on by hand.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    expectIndexEqualsWalk(*t, "changed in place");
    EXPECT_EQ(t->firstRecNoOf(keuken), 3);

    // The whole file replaced by an all-or-nothing change: the components open again on it.
    TableChangeSet change;
    change.set(t.get(), 3, QStringLiteral("Naammodule"), QStringLiteral("Zolder"));
    change.remove(t.get(), 4);
    change.apply();
    expectIndexEqualsWalk(*t, "replaced");
    EXPECT_EQ(t->firstRecNoOf(keuken), 33);
}

// Live rows computed from the deleted records equal the rows of a walk.
TEST_F(RecordIndexTest, LiveRowsAreComputedAroundDeletedRecords)
{
    auto expectRows = [&](const char* step) {
        auto other = open();
        QList<int> live;
        for (other->First(); !other->Eof(); other->Next())
            live << other->RecNo();
        for (qsizetype row = 0; row < live.size(); ++row)
            EXPECT_EQ(t->liveRecNo(int(row)), live[row]) << step << ", row " << row;
        EXPECT_EQ(t->liveRecNo(int(live.size())), 0) << step;
        EXPECT_EQ(t->liveRecNo(-1), 0) << step;
        for (int r = 0; r <= t->PhysicalCount() + 1; ++r)
            EXPECT_EQ(t->liveRowOf(r), int(live.indexOf(r))) << step << ", record " << r;
    };
    expectRows("none deleted");
    for (int r : {1, 2, 7, 8, 9, 34}) {
        t->setRecNo(r);
        t->Delete();
    }
    expectRows("deleted at the start, in runs and at the end");
    appendBlock(*t, hosts().last(), 2);
    expectRows("appended");
    t->CutBack(26);
    expectRows("cut back");
}

} // namespace

namespace {

// The fields read straight from the records of scanRecords equal those read through the cursor,
// for every row of a table of cases: deleted records, Windows-1252 text, blank, negative, padded
// and overlong numbers, text with leading blanks, a field the table does not have.
TEST(FieldViewTest, ReadsWhatTheCursorReads)
{
    testutil::TempDir dir;
    tCreateDBF w;
    w.FileName = dir.file("cases.dbf");
    w.AddField("Naam", 'C', 12);
    w.AddField("Num", 'N', 5);
    w.AddField("Bedrag", 'N', 8, 2);
    w.WriteTable();
    TTable t("cases.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    struct Case {
        QString naam, num, bedrag;
        bool deleted;
    };
    const QList<Case> cases = {
        {QStringLiteral("Keuken"), QStringLiteral("12"), QStringLiteral("3.25"), false},
        {QStringLiteral("Café € zaal"), QString(), QString(), false},
        {QStringLiteral("  voor"), QStringLiteral("-7"), QStringLiteral("-0.5"), false},
        {QStringLiteral("weg"), QStringLiteral("99"), QStringLiteral("1"), true},
        {QString(), QStringLiteral("00042"), QStringLiteral("2.5"), false},
        {QStringLiteral("Œuvre ‘x’ ™"), QStringLiteral("abc"), QStringLiteral("99999.99"), false},
        {QStringLiteral("laatste weg"), QStringLiteral("1"), QString(), true},
    };
    for (const Case& c : cases) {
        t.Append();
        t.FieldByName("Naam").setAsString(c.naam);
        t.FieldByName("Num").setAsString(c.num);
        t.FieldByName("Bedrag").setAsString(c.bedrag);
        t.Post();
        if (c.deleted)
            t.Delete();
    }

    struct Row {
        int recno;
        QString naam, num;
        int integer, bedragInt;
        bool blank;
        bool operator==(const Row&) const = default;
    };
    QList<Row> byCursor, byBytes;
    for (t.First(); !t.Eof(); t.Next())
        byCursor.append({t.RecNo(), t.FieldByName("Naam").AsString(), t.FieldByName("Num").AsString(),
                         t.FieldByName("Num").AsInteger(), t.FieldByName("Bedrag").AsInteger(),
                         t.FieldByName("Num").isNull()});
    const FieldView naam = t.fieldView("Naam"), num = t.fieldView("Num"), bedrag = t.fieldView("Bedrag");
    t.scanRecords([&](int recno, const char* rec) {
        // The bytes are the text's own: decoded they give the text.
        EXPECT_EQ(fromCp1252(naam.bytes(rec).data(), naam.bytes(rec).size()), naam.text(rec));
        byBytes.append({recno, naam.text(rec), num.text(rec), num.integer(rec), bedrag.integer(rec), num.isBlank(rec)});
    });
    ASSERT_EQ(byCursor.size(), 5);
    EXPECT_TRUE(byBytes == byCursor);
    EXPECT_EQ(byBytes[1].naam, QStringLiteral("Café € zaal"));
    EXPECT_TRUE(byBytes[1].blank);
    EXPECT_EQ(byBytes[2].naam, QStringLiteral("  voor"));

    // A view of a field the table does not have reads blank; by name it is refused.
    const FieldView none = t.fieldView(99);
    t.scanRecords([&](int, const char* rec) {
        EXPECT_EQ(none.integer(rec), 0);
        EXPECT_TRUE(none.text(rec).isEmpty());
        EXPECT_TRUE(none.bytes(rec).isEmpty());
    });
    EXPECT_THROW(t.fieldView("Bestaatniet"), DbfError);
}

// Numbers as other tools leave them in a record (left-aligned, zero bytes, signs, decimals,
// stray characters) read from the bytes as the cursor reads them from the same bytes.
TEST(FieldViewTest, ReadsNumbersAsOtherToolsWroteThemAsTheCursorDoes)
{
    testutil::TempDir dir;
    tCreateDBF w;
    w.FileName = dir.file("numbers.dbf");
    w.AddField("Num", 'N', 5);
    w.AddField("Lang", 'N', 12);
    w.WriteTable();
    TTable t("numbers.dbf");
    t.DatabaseName = dir.path();
    t.Open();
    const FieldView num = t.fieldView("Num"), lang = t.fieldView("Lang");
    const int numAt = t.fieldOffset(0), langAt = t.fieldOffset(1);
    const QList<QByteArray> fields = {
        "   42", "42   ", "  -42", "+  42", "  4.5", "  4,4", "     ", QByteArray(5, '\0'), "12345",
        "99999", " 1 2 ", "0x1  ", "  12\0", "00007", "-    ", "   .5",
    };
    for (const QByteArray& f : fields) {
        SCOPED_TRACE(f.toStdString());
        QByteArray rec(langAt + 12, ' ');
        rec.replace(numAt, 5, f);
        rec.replace(langAt, 12, QByteArray(7, ' ') + f);
        const auto expected = [](const char* p, int n) {
            return int(std::clamp<qint64>(dbfvalue::toInteger(p, n), INT_MIN, INT_MAX));
        };
        EXPECT_EQ(num.integer(rec.constData()), expected(rec.constData() + numAt, 5));
        EXPECT_EQ(lang.integer(rec.constData()), expected(rec.constData() + langAt, 12));
    }
    QByteArray rec(langAt + 12, ' ');
    rec.replace(numAt, 5, "  123");
    EXPECT_EQ(num.integer(rec.constData()), 123);
}

} // namespace
