// Plain logic of the overview: tree file, names, telegrams, dimmer places, panel layout.
#include "app/graflogic.h"
#include "dbf/createdbf.h"
#include "dbf/fieldmatch.h"
#include "dbf/schemas.h"
#include "dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::graf;

namespace {

TEST(GrafTree, WritesTabsPerLevelWithCrLfInWindows1252)
{
    // Each level becomes one leading tab and each line ends in CRLF. "é" is written as the single
    // byte 0xE9, its Windows-1252 code.
    EXPECT_EQ(writeTree({{0, "Gelijkvloers"}, {1, "Keuken"}, {0, "Verdieping"}}),
              QByteArray("Gelijkvloers\r\n\tKeuken\r\nVerdieping\r\n"));
    EXPECT_EQ(writeTree({{1, QStringLiteral("Bureau \u00e9")}}), QByteArray("\tBureau \xE9\r\n"));
}

TEST(GrafTree, ReadingLosesNoLine)
{
    // A two-level jump hangs under the line before; LF-only endings load; blank lines are skipped.
    const QList<TreeLine> got = readTree(QByteArray("Kelder\n\t\tWasplaats\n\t\t\tHoek\nZolder\n\n\tBureau \xE9\r\n"));
    const QList<TreeLine> want{{0, "Kelder"}, {1, "Wasplaats"}, {2, "Hoek"}, {0, "Zolder"},
                               {1, QStringLiteral("Bureau \u00e9")}};
    EXPECT_EQ(got, want);
    // Writing and then reading the list gives the same list, so nothing is lost on a save.
    EXPECT_EQ(readTree(writeTree(want)), want);
}

TEST(GrafTree, NodeTextsThatWouldCorruptTheFileOrTheKeyAreRefused)
{
    // An empty result means the text is accepted.
    EXPECT_TRUE(nodeTextProblem("Keuken").isEmpty());
    // 30 characters pass and 31 fail, so 30 is the longest accepted node text. Empty and blank
    // texts, tabs, LF and CR are refused as well.
    EXPECT_TRUE(nodeTextProblem(QString(30, 'a')).isEmpty());
    for (const QString& bad : {QString(), QStringLiteral("  "), QStringLiteral("a\tb"), QStringLiteral("a\nb"),
                               QStringLiteral("a\rb"), QString(31, 'a')})
        EXPECT_FALSE(nodeTextProblem(bad).isEmpty()) << bad.toStdString();
}

TEST(GrafTree, PicturePathsTooLongForTheirFieldKeepTheirFileName)
{
    EXPECT_EQ(fitPicture("c:\\a\\b.bmp", 50), QStringLiteral("c:\\a\\b.bmp"));
    // "c:\\" (3 characters) plus 60 'd' plus "\\lampaan.bmp" (12 characters) makes 75, more than
    // 50, so only the file name is kept.
    const QString longPath = QStringLiteral("c:\\") + QString(60, 'd') + QStringLiteral("\\lampaan.bmp");
    EXPECT_EQ(fitPicture(longPath, 50), QStringLiteral("lampaan.bmp"));
}

// The walks behind the Set/Reset route and the shown buttons: a field matches when its text,
// trimmed, is exactly the one asked for, whatever else holds the same bytes.
TEST(GrafRecords, RecordsAreFoundByTheirTrimmedTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeEmptyTable(schemaGrafout(), dir.filePath(QStringLiteral("grafout.dbf"))));
    TTable t(QStringLiteral("grafout.dbf"));
    t.DatabaseName = dir.path();
    t.Open();
    // In table order these are records 1 to 6. Record 3 has leading spaces, record 5 an empty
    // room, and record 6 a different address. onoff is 1 only for address 15, which is record 2.
    const QList<std::pair<QString, int>> rows{{"Kamer 1", 5},  {"Kamer 10", 15}, {"  Kamer 1", 5},
                                              {"Bureau é", 5}, {"", 5},          {"Kamer 1", 55}};
    int n = 0;
    for (const auto& [kamer, adres] : rows) {
        t.Append();
        t.FieldByName("kamer").setAsString(kamer);
        t.FieldByName("adres").setAsInteger(adres);
        t.FieldByName("naam").setAsString(QStringLiteral("n%1").arg(++n));
        t.FieldByName("onoff").setAsInteger(adres == 15);
        t.Post();
    }
    const int kamer = t.FieldByName("kamer").index();
    const int adres = t.FieldByName("adres").index();
    struct Case {
        QString kamer, adres;
        QList<int> want;
    };
    // Row 3 matches because its leading spaces are trimmed. Row 2 does not match, because "Kamer
    // 10" only begins with "Kamer 1".
    const Case cases[] = {
        {"Kamer 1", "5", {1, 3}},    // not "Kamer 10", not address 15 or 55
        {"Kamer 1", "55", {6}},
        {"Bureau é", "5", {4}},      // Windows-1252 in the file
        {"", "5", {5}},              // a blank room
        {"Kamer 1", "", {}},
        {QString(31, QLatin1Char('x')), "5", {}},   // longer than the field
    };
    for (const Case& c : cases)
        EXPECT_EQ(recNosWhere(&t, {{kamer, c.kamer}, {adres, c.adres}}), c.want) << c.kamer.toStdString();
    // A field index of -1 matches no record rather than every record.
    EXPECT_EQ(recNosWhere(&t, {{-1, "Kamer 1"}}), QList<int>{});

    // The walk sees a pending edit, as the table's own reading does.
    t.setRecNo(2);
    // Record 2's unposted edit moves it to Kamer 1 with its address 15, and the walk finds it.
    // Cancel then restores the posted row.
    t.Edit();
    t.FieldByName("kamer").setAsString("Kamer 1");
    EXPECT_EQ(recNosWhere(&t, {{kamer, "Kamer 1"}, {adres, "15"}}), QList<int>{2});
    t.Cancel();

    // Several rooms in one walk, each in table order with its names and states.
    const QList<QList<GrafState>> states = roomStates(&t, QStringList{"Kamer 10", "Kamer 1"});
    ASSERT_EQ(states.size(), 2);
    ASSERT_EQ(states[0].size(), 1);
    EXPECT_EQ(states[0][0].recno, 2);
    EXPECT_EQ(states[0][0].naam, "n2");
    EXPECT_EQ(states[0][0].onoff, 1);
    auto recnos = [](const QList<GrafState>& room) {
        QList<int> out;
        for (const GrafState& s : room)
            out << s.recno;
        return out;
    };
    // No address is asked for here: record 3 matches through trimming and record 6 despite address
    // 55.
    EXPECT_EQ(recnos(states[1]), (QList<int>{1, 3, 6}));
    // A room in Windows-1252, a blank room and one longer than the field, through the index.
    const QList<QList<GrafState>> others = roomStates(&t, QStringList{"Bureau é", "", QString(31, QLatin1Char('x'))});
    EXPECT_EQ(recnos(others[0]), QList<int>{4});
    EXPECT_EQ(recnos(others[1]), QList<int>{5});
    EXPECT_EQ(recnos(others[2]), QList<int>{});
    // With an edit under way the rooms are read as the edit stands.
    t.setRecNo(2);
    t.Edit();
    t.FieldByName("kamer").setAsString("Kamer 1");
    t.FieldByName("onoff").setAsInteger(0);
    const QList<QList<GrafState>> editing = roomStates(&t, QStringList{"Kamer 10", "Kamer 1"});
    // Record 2 leaves Kamer 10 and lands between 1 and 3 in Kamer 1, in table order, with the
    // edited onoff of 0.
    EXPECT_EQ(recnos(editing[0]), QList<int>{});
    ASSERT_EQ(recnos(editing[1]), (QList<int>{1, 2, 3, 6}));
    EXPECT_EQ(editing[1][1].onoff, 0);
    t.Cancel();
}

TEST(GrafNames, NamesStayUniqueInTheirRoom)
{
    auto rec = [](const char* naam, const char* g, const char* a) {
        GrafRec r;
        r.naam = naam;
        r.groepText = g;
        r.adresText = a;
        return r;
    };
    // The name is "x" followed by the group text and the address text, so the test works on the
    // joined text and not on the numbers.
    EXPECT_EQ(newButtonName({}, "3", "17"), QStringLiteral("x317"));
    EXPECT_EQ(newButtonName({rec("x317", "3", "17")}, "3", "17"), QStringLiteral("x1_317"));
    EXPECT_EQ(newButtonName({rec("x317", "3", "17"), rec("x1_317", "3", "17")}, "3", "17"), QStringLiteral("x2_317"));
    // After x1_317 was deleted two records remain, and x2_317 is taken: the next free one.
    EXPECT_EQ(newButtonName({rec("x317", "3", "17"), rec("x2_317", "3", "17")}, "3", "17"), QStringLiteral("x3_317"));
    // Group 1 address 17 and group 11 address 7 read alike.
    EXPECT_EQ(newButtonName({rec("x117", "1", "17")}, "11", "7"), QStringLiteral("x1_117"));
}

struct PressCase {
    const char *fct, *a, *g, *v, *vals;
    // An empty want means the press is accepted but sends nothing.
    QByteArray want{};   // a refused press has none
};

TEST(GrafTelegrams, PressOfEachFunction)
{
    // "uur" expects the same four bytes as "sec", and "Misc" is accepted with no telegram at all.
    const PressCase cases[] = {
        {"Toggle", "5", "3", "0", "", QByteArray("\x05\x23", 2)},
        {"Reset", "200", "15", "0", "", QByteArray("\xC8\x1F", 2)},
        {"Set", "5", "2", "0", "", QByteArray("\x05\x32", 2)},
        {"Analoog", "16", "4", "0", "", QByteArray("\x10\x84", 2)},
        {"Timer", "12", "2", "30", "sec", QByteArray("\x1E\xE8\x0C\x62", 4)},
        {"Timer", "12", "2", "30", "min", QByteArray("\x1E\xE9\x0C\x62", 4)},
        {"Timer", "12", "2", "30", "uur", QByteArray("\x1E\xE8\x0C\x62", 4)},
        {"Misc", "12", "2", "30", "", QByteArray()},
    };
    for (const PressCase& c : cases) {
        QList<QByteArray> out;
        QString error;
        ASSERT_TRUE(pressTelegrams({c.fct, c.a, c.g, c.v, c.vals}, &out, &error)) << c.fct;
        EXPECT_EQ(out.join(), c.want) << c.fct << " " << c.vals;
    }
}

TEST(GrafTelegrams, OutOfRangeNumbersAreRefusedBeforeAnyTelegram)
{
    // Refused: group 16, address 256, a non-numeric address, timer values 0 and 255, and an empty
    // group. Each case must leave out empty and set an error text.
    const PressCase bad[] = {{"Toggle", "5", "16", "0", ""},   {"Toggle", "256", "1", "0", ""},
                             {"Set", "abc", "1", "0", ""},     {"Timer", "5", "1", "0", "sec"},
                             {"Timer", "5", "1", "255", "sec"}, {"Reset", "5", "", "0", ""}};
    for (const PressCase& c : bad) {
        QList<QByteArray> out;
        QString error;
        EXPECT_FALSE(pressTelegrams({c.fct, c.a, c.g, c.v, c.vals}, &out, &error)) << c.a << "/" << c.g;
        EXPECT_TRUE(out.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

// Ulo1 gives the same stop telegram at addresses 14, 16 and 18 but none at 13 or 19. HOL5T gives
// one at address 7, REL8 none. The lower-case "ulo1" type also gets none.
TEST(GrafTelegrams, ReleaseStopsOnlyDimmers)
{
    struct R {
        const char *typ, *a;
        QByteArray want;
    } cases[] = {
        {"Ulo1", "13", {}},
        {"Ulo1", "14", QByteArray("\x16\x84", 2)},
        {"Ulo1", "16", QByteArray("\x16\x84", 2)},
        {"Ulo1", "18", QByteArray("\x16\x84", 2)},
        {"Ulo1", "19", {}},
        {"HOL5T", "7", QByteArray("\xDC\x84", 2)},
        {"REL8", "15", {}},
        {"ulo1", "15", {}},
    };
    for (const R& c : cases)
        EXPECT_EQ(releaseTelegrams(c.typ, c.a, "4").join(), c.want) << c.typ << " " << c.a;
}

TEST(GrafDimmers, VersionsAndPlaces)
{
    // Case is matched per name: "ulo1" passes alongside "Ulo1", but "hol5t" does not.
    for (const char* v : {"HOL5T", "Hol2", "Ulo1", "ulo1"})
        EXPECT_TRUE(isDimmerVersion(v)) << v;
    for (const char* v : {"hol5t", "Y_1R4", "REL8", ""})
        EXPECT_FALSE(isDimmerVersion(v)) << v;
    int x = 0, y = 0;
    // x grows by 60 from 50 while y stays at 50, so the eleventh dimmer (index 10) is at 50 + 10 ×
    // 60 = 650.
    const int want[][2] = {{50, 50}, {110, 50}, {170, 50}};
    for (int i = 0; i < 3; ++i) {
        dimmerPosition(i, 753, &x, &y);
        EXPECT_EQ(x, want[i][0]);
        EXPECT_EQ(y, want[i][1]);
    }
    dimmerPosition(10, 753, &x, &y);
    EXPECT_EQ(x, 650);
    // With width 753, 50 + 11 × 60 = 710 is past the last place used, so the row wraps to x 50 and
    // y 50 + 60.
    dimmerPosition(11, 753, &x, &y);   // the twelfth starts a second row
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 110);
}

TEST(GrafPanel, NavigationColumnsAndControlRows)
{
    int start = 0;
    // With no navigation buttons the control area still starts at 121.
    EXPECT_TRUE(navPlaces(0, {}, 1024, &start).isEmpty());
    EXPECT_EQ(start, 121);
    PanelSizes s;
    s.stuurw = 75;
    const QList<Place> controls = controlPlaces(3, s, 1280, 121);
    // The control buttons start at 121 + 5 = 126 and step by stuurw 75: 126, 201, 276, all at y
    // 101.
    EXPECT_EQ(controls, (QList<Place>{{126, 101}, {201, 101}, {276, 101}}));

    const QList<Place> nav = navPlaces(13, {}, 1024, &start);
    ASSERT_EQ(nav.size(), 13);
    // The navigation column is at x 1 and steps 50 down from 105, so the twelfth button is at 105
    // + 11 × 50 = 655.
    EXPECT_EQ(nav[0], (Place{1, 105}));
    EXPECT_EQ(nav[11], (Place{1, 655}));
    // The thirteenth opens a second column at x 56, and the control area moves 55 further, from
    // 121 to 176.
    EXPECT_EQ(nav[12], (Place{56, 105}));
    EXPECT_EQ(start, 176);

    // A narrow window wraps control buttons into rows stuurh + 5 apart.
    const QList<Place> wrapped = controlPlaces(4, {}, 480, 121);
    // With the default sizes the step is 50. Three buttons fit at 126, 176 and 226, and the fourth
    // wraps to y 156.
    EXPECT_EQ(wrapped, (QList<Place>{{126, 101}, {176, 101}, {226, 101}, {126, 156}}));
}

} // namespace
