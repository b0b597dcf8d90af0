// The words of touch-screen buttons and the runs over knop_touch.dbf, without windows.
#include "touch/touch_buttons.h"

#include "dbf/schemas.h"
#include "dbf/table.h"
#include "modules/creation.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::touch;

namespace {

using testutil::hex;

// Builds a button line that is switched on (Aan_Af 1) with the given target and texts and every
// program flag and i_otext left at their default, so each case below only sets what it tests.
ButtonLine active(int adres, int groep, int fcttext, int flktext)
{
    ButtonLine l;
    l.aanaf = 1;
    l.adres = adres;
    l.groep = groep;
    l.fcttext = fcttext;
    l.flktext = flktext;
    return l;
}

// Gives each test an empty knop_touch.dbf of its own in a temporary directory, opened through the
// same table class the program uses, so the runs read real dBASE records and not a mock.
class ButtonTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeEmptyTable(schemaKnopTouch(), dir.file(QStringLiteral("knop_touch.dbf"))));
        t.DatabaseName = dir.path();
        t.Open();
    }
    // Appends the button lines that module creation makes for one touch screen; the positions
    // checked below (4801 as the second screen's first line, 9600 as its last) show 4800 lines per
    // touch screen.
    void addTouch(const QString& naam, int g, int a)
    {
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        r.versie = QStringLiteral("ye_1.40");
        t.AppendRecords(creation::touchButtons(r));
    }
    // Edits one record in place by number; each field is set as an integer, so text fields cannot
    // be reached through this helper.
    void set(int recno, std::initializer_list<std::pair<const char*, int>> values)
    {
        t.setRecNo(recno);
        t.Edit();
        for (auto [f, v] : values)
            t.FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        t.Post();
    }
    testutil::TempDir dir;
    TTable t{QStringLiteral("knop_touch.dbf")};
};

TEST(TouchButtonWords, LinesByTheTable)
{
    // Sets progf0 to progf3 and i_otext on a copy of the line, so one table row can spell out
    // every flag next to its expected words.
    auto flags = [](ButtonLine l, int p0, int p1, int p2, int p3, int io) {
        l.progf0 = p0, l.progf1 = p1, l.progf2 = p2, l.progf3 = p3, l.i_otext = io;
        return l;
    };
    struct Case {
        const char* what;
        ButtonLine line;
        LineWords want;
    } cases[] = {
        {"Toggle Sluiten contact 5/12 progf0", flags(active(12, 5, 3, 1), 1, 0, 0, 0, 1), {0x0C25, 0x4200}},
        {"Set actief, Uitgang", flags(active(12, 5, 3, 5), 1, 0, 0, 0, 2), {0x0C25, 0x4140}},
        {"screen button to screen 3", flags(active(2, 1, 0, 0), 0, 1, 0, 0, 0), {0x0201, 0x8000}},
        {"code #", flags(active(12, 7, 0, 0), 0, 0, 1, 0, 0), {0x0C07, 0x2000}},
        {"Disp laag Display3", flags(active(60, 0, 0, 6), 0, 0, 0, 1, 0), {0x3C00, 0x1200}},
        {"fcttext 16 group 15", active(1, 15, 16, 0), {0x01FF, 0x0000}},
        {"a flag of 2 does not count", flags(active(1, 0, 0, 0), 2, 2, 2, 2, 0), {0x0100, 0x0000}},
        {"inactive", [] { ButtonLine l = active(200, 9, 3, 1); l.aanaf = 0; return l; }(), {0, 0}},
    };
    // lineWords gives no value when it refuses a line and then fills `why`, so a failed case
    // prints the reason next to its label.
    for (const Case& c : cases) {
        QString why;
        const auto w = lineWords(c.line, &why);
        ASSERT_TRUE(w) << c.what << ": " << why.toStdString();
        EXPECT_EQ(*w, c.want) << c.what;
    }
    // Expected edgeOf results for flank texts 0 through 12, pinned one by one; index 12 maps back
    // to 0.
    const int edges[] = {0, 2, 1, 3, 0, 1, 2, 3, 4, 5, 6, 7, 0};
    for (int f = 0; f <= 12; ++f)
        EXPECT_EQ(edgeOf(f), edges[f]) << f;
}

// Each case must be refused, and the reason must name the field and its value, so a message that
// names the wrong field fails.
TEST(TouchButtonWords, OutOfRangeValuesAreRefused)
{
    struct Case {
        ButtonLine line;
        const char* says;
    } cases[] = {
        {active(17, 16, 3, 1), "groep 16"},
        {active(256, 2, 3, 1), "adres 256"},
        {active(17, 256, 0, 0), "groep 256"},
        {[] { ButtonLine l = active(1, 1, 3, 1); l.aanaf = 2; return l; }(), "Aan_Af 2"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(lineWords(c.line, &why)) << c.says;
        EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
    }
    // 255 as a group where no function nibble is added is a byte of its own.
    EXPECT_TRUE(lineWords(active(1, 255, 0, 0), nullptr));
}

// The cases pin a grid of ten buttons across and six rows down (button 51 at y 125, 60 at the far
// corner), with gap pixels such as x 24, y 21, y 42 and y 126 that hit no button.
TEST(TouchButtonGrid, PointsToButtons)
{
    struct Case {
        int x, y;
        std::optional<int> b;
    } cases[] = {{0, 0, 1},          {23, 20, 1},         {24, 0, std::nullopt}, {25, 0, 2},
                 {239, 0, 10},       {0, 21, std::nullopt}, {0, 22, 11},        {0, 42, std::nullopt},
                 {0, 125, 51},       {0, 126, std::nullopt}, {239, 125, 60},    {216, 50, std::nullopt},
                 {100, 70, 35}};
    for (const Case& c : cases)
        EXPECT_EQ(buttonAt(c.x, c.y), c.b) << c.x << "," << c.y;
}

TEST_F(ButtonTable, LinesByPositionBelongToTheirTouchScreen)
{
    addTouch(QStringLiteral("Eerste"), 3, 40);
    addTouch(QStringLiteral("Tweede"), 3, 41);
    const TouchOwner second{QStringLiteral("Tweede"), 3, 41};
    const int first = firstLineOf(t, second);
    EXPECT_EQ(first, 4801);
    EXPECT_EQ(lineRecNo(t, first, second, 16, 60, 5), 9600);
    EXPECT_EQ(lineRecNo(t, first, second, 2, 11, 1), 4801 + 300 + 50);
    // A touch screen whose lines are incomplete: nothing of the next rows is taken.
    addTouch(QStringLiteral("Derde"), 3, 42);
    t.setRecNo(9601 + 11);
    t.Delete();
    const TouchOwner third{QStringLiteral("Derde"), 3, 42};
    EXPECT_EQ(lineRecNo(t, firstLineOf(t, third), third, 1, 3, 1), 9611);
    EXPECT_EQ(lineRecNo(t, firstLineOf(t, third), third, 1, 3, 2), 0);
    // A name, group and address that own no lines give 0 as the first line.
    EXPECT_EQ(firstLineOf(t, TouchOwner{QStringLiteral("Geen"), 3, 40}), 0);
}

TEST_F(ButtonTable, RunsOverTheTable)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    const TouchOwner o{QStringLiteral("Scherm"), 3, 40};
    // Button 1 of screen 1: line 1 Toggle to 2/17 as an input.
    set(1, {{"Aan_Af", 1}, {"adres", 17}, {"Groep", 2}, {"fcttext", 3}, {"flktext", 1}, {"i_otext", 1}, {"progf0", 1}});
    const QByteArray one = ButtonsRun(t, o, 1, {1});
    // One button gives twelve 6-byte records: four for its five lines as written here, then eight
    // fillers whose fifth byte counts from 0x84 to 0x8B and whose sixth byte is zero.
    QByteArray want = hex("28F3 0000 8000 28F3 0279 8100 28F3 1122 8200 28F3 4200 8300");
    for (int loc = 0x84; loc <= 0x8B; ++loc)
        want += hex("28F3 0000") + QByteArray(1, char(loc)) + QByteArray(1, 0);
    EXPECT_EQ(one, want);

    const QByteArray run = ButtonsRun(t, o, 1, [] {
        std::vector<int> b;
        for (int i = 1; i <= 30; ++i)
            b.push_back(i);
        return b;
    }());
    // Thirty buttons at twelve 6-byte records each: 30 · 72 = 2160 bytes, written as 1080 words.
    EXPECT_EQ(run.size(), 1080 * 2);
    // Byte 72 is where the second button's records begin.
    EXPECT_EQ(run.mid(36 * 2, 6), hex("28F3 0003 8C00"));
    EXPECT_EQ(run.right(6), hex("28F3 0000 F702"));

    const QByteArray disp = ButtonsRun(t, o, 1, standardDisplayButtons(20));
    // The standard display buttons come out as five buttons of 72 bytes each.
    EXPECT_EQ(disp.size(), 5 * 72);
    EXPECT_EQ(disp.left(6), hex("28F3 02AF EC01"));

    // Screen 16, button 60: the last lines of the table.
    EXPECT_EQ(ButtonsRun(t, o, 16, {60}).right(2), hex("F75F"));
}

TEST_F(ButtonTable, RefusedRunsNameTheLine)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    const TouchOwner o{QStringLiteral("Scherm"), 3, 40};
    set(300 + 5 * 6 + 3, {{"Aan_Af", 1}, {"Groep", 16}, {"fcttext", 3}});   // screen 2, button 7, line 3
    try {
        ButtonsRun(t, o, 2, {1, 2, 3, 4, 5, 6, 7});
        FAIL() << "group 16 on a Toggle line is refused";
    } catch (const RunError& e) {
        // The error has to name the screen, button and line in the same words the program shows.
        EXPECT_TRUE(e.message().contains(QStringLiteral("scherm 2, knop 7, lijn 3"))) << e.message().toStdString();
    }
    // A touch screen with no lines in the table cannot be run.
    EXPECT_THROW(ButtonsRun(t, TouchOwner{QStringLiteral("Zonder"), 1, 1}, 1, {1}), RunError);
}

} // namespace
