// The thermostat displays' lines: line plan, name and set-point coding, what the edits become in
// the 15 lines and back, the sensor field and the display's own address. No GUI.
#include "touch/disptouch_lines.h"
#include "testutil.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace vtl::touch;

namespace {

using testutil::hex;

// Display 1 at "Linksonder" on text screen 2, "Nacht" 16 heating, "Dag" 21 cooling, both on the
// sensor 2/45.
DisplayTexts example()
{
    // The place fields match the stored lines. l1/l2 are place 1's high flag and low byte, and 128
    // + 46 = 302 is the first place of standard location 2. l4/l5 are place 2's, and 128 + 78 =
    // 334 is its second place. Offset 0 then gets actadres 46 and actgroep 128 + l6 17 = 145.
    DisplayTexts t;
    t.active = true;
    t.l1 = "128";
    t.l2 = "46";
    t.l6 = "17";
    t.l4 = "128";
    t.l5 = "78";
    t.l7 = "17";
    t.location = 2;
    t.knop = "Grafisch scherm 3";
    // Each regime gives its name, its set point in whole degrees, the heating flag, the sensor
    // address and group, and the sensor name. The set points land doubled at offsets 6 and 13, so
    // 16 becomes 32 and 21 becomes 42.
    t.regime[0] = {"Nacht", "16", true, "45", "2", "Sensor"};
    t.regime[1] = {"Dag", "21", false, "45", "2", "Sensor"};
    return t;
}

// Runs f and returns the message of the RunError it throws. Returns an empty string when f returns
// normally, which the tests read as acceptance. Other exceptions pass through.
QString refusal(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RunError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Each display owns sixteen action numbers from 128. Display d, offset o is 128 + 16·(d − 1) + o,
// so (3, 7) gives 128 + 32 + 7 = 167 and (8, 15) gives 255.
TEST(DisplayLinePlan, OffsetsMapToLocationsAndBack)
{
    EXPECT_EQ(displayActienr(1, 0), 128);
    EXPECT_EQ(displayActienr(3, 7), 167);
    EXPECT_EQ(displayActienr(8, 15), 255);
    // Every number from 128 to 255 round-trips through displayLineOf; 127 and 256 belong to no
    // display.
    for (int n = 128; n <= 255; ++n) {
        const auto r = displayLineOf(n);
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(displayActienr(r->display, r->offset), n);
    }
    EXPECT_FALSE(displayLineOf(127));
    EXPECT_FALSE(displayLineOf(256));
}

TEST(DisplayLinePlan, TestCommandsGoToTheDisplaysOwnAddress)
{
    // The command goes to address A + 1 + d, with the group in the low bits of the byte after it.
    // 40 + 1 + 3 = 44 = 0x2C with D2 for group 2; 246 + 1 + 8 = 255 = 0xFF with DF for group 15.
    EXPECT_EQ(DisplayTest(Regime2, 40, 2, 3), hex("09E0 2CD2"));
    EXPECT_EQ(DisplayTest(PlusHalf, 40, 3, 1), hex("01E0 2AD3"));
    EXPECT_EQ(DisplayTest(Instelling, 246, 15, 8), hex("03E0 FFDF"));
    // A + 1 + d past 255 has no address on the bus.
    EXPECT_TRUE(refusal([] { DisplayTest(Regime1, 250, 0, 5); }).contains(QStringLiteral("256")));
}

TEST(DisplayNames, CodedThroughTheTextScreenTableAndPaddedWithBlanks)
{
    // Each character becomes one code and the array is padded with zeros to eight, so an empty
    // name is eight zeros. The second argument is the label that heads a refusal.
    EXPECT_EQ(nameCodes("Nacht1", "Regime 1"), (std::array<int, 8>{46, 65, 67, 72, 84, 17, 0, 0}));
    EXPECT_EQ(nameCodes("", "Regime 1"), (std::array<int, 8>{}));
    EXPECT_EQ(nameCodes("Za_-9 /x", "Regime 1"), (std::array<int, 8>{58, 65, 63, 13, 25, 0, 15, 88}));
    // A character the screen cannot show is refused by name, not replaced by the one before it.
    const QString why = refusal([] { nameCodes("Nacht!", "Regime 2, naam"); });
    EXPECT_TRUE(why.contains(QStringLiteral("\"!\""))) << why.toStdString();
    EXPECT_TRUE(why.startsWith(QStringLiteral("Regime 2, naam")));
    // A character outside the table is refused, and so is a ninth character ("Negentien" has
    // nine).
    EXPECT_FALSE(refusal([] { nameCodes(QString::fromUtf8("café"), "x"); }).isEmpty());
    EXPECT_FALSE(refusal([] { nameCodes("Negentien", "x"); }).isEmpty());
}

TEST(DisplaySetPoints, WholeDegreesOneToFortyAreStoredDoubled)
{
    // The text is trimmed, must be a whole number from 1 to 40, and is stored doubled.
    // setPointText halves it back and writes an odd byte with a comma half: 41 gives "20,5".
    EXPECT_EQ(setPointByte("1", "x"), 2);
    EXPECT_EQ(setPointByte("40", "x"), 80);
    EXPECT_EQ(setPointByte(" 21 ", "x"), 42);
    for (const char* bad : {"0", "41", "20,5", "", "abc", "-3"})
        EXPECT_FALSE(refusal([bad] { setPointByte(QString::fromLatin1(bad), "x"); }).isEmpty()) << bad;
    EXPECT_EQ(setPointText(41), QStringLiteral("20,5"));
    EXPECT_EQ(setPointText(42), QStringLiteral("21"));
    EXPECT_EQ(setPointText(0), QStringLiteral("0"));
}

TEST(DisplayLines, AnActiveDisplayFillsOffsetsZeroToFourteen)
{
    // Rows are offsets 0 to 14 as {actadres, actgroep}. Offsets 0 and 12 hold place 1 and place 2
    // at 145 = 128 + 17. Offsets 6 and 13 hold the doubled set points 32 and 42. Offsets 7 and 14
    // hold the sensor address 45.
    const auto lines = storeDisplay(example());
    const int want[15][2] = {{46, 145}, {46, 65}, {67, 72}, {84, 0},   {0, 0},  {78, 145}, {32, 224}, {45, 178},
                             {36, 65},  {71, 0},  {0, 0},   {0, 0},    {78, 145}, {42, 225}, {45, 178}};
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(lines[size_t(k)].actadres, want[k][0]) << "offset " << k;
        EXPECT_EQ(lines[size_t(k)].actgroep, want[k][1]) << "offset " << k;
    }
    EXPECT_EQ(lines[0].naamkontak, QStringLiteral("1"));
    EXPECT_EQ(lines[1].naamkontak, QStringLiteral("Grafisch scherm 3"));
    EXPECT_EQ(lines[1].actuitgang, QStringLiteral("Nacht"));
    EXPECT_EQ(lines[5].actuitgang, QStringLiteral("2"));
    EXPECT_EQ(lines[7].actuitgang, QStringLiteral("Sensor"));
    EXPECT_EQ(lines[8].actuitgang, QStringLiteral("Dag"));
    EXPECT_EQ(lines[14].actuitgang, QStringLiteral("Sensor"));
    // Lines that carry no text keep theirs.
    for (int k : {2, 3, 4, 6, 9, 10, 11, 12, 13}) {
        EXPECT_FALSE(lines[size_t(k)].naamkontak) << k;
        EXPECT_FALSE(lines[size_t(k)].actuitgang) << k;
    }
    // DisplayWrite makes one six-byte telegram per line: 28F3, actadres, actgroep, actienr, 69.
    // The actienr byte is 0x80 = 128 for display 1 offset 0, 0x8E = 142 for offset 14, and 0xFE =
    // 254 for display 8 offset 14.
    const QByteArray run = DisplayWrite(40, 3, 1, lines);
    ASSERT_EQ(run.size(), 90);
    EXPECT_EQ(run.left(6), hex("28F3 2E91 8069"));
    EXPECT_EQ(run.right(6), hex("28F3 2DB2 8E69"));
    EXPECT_EQ(DisplayWrite(40, 3, 8, lines).mid(84, 6), hex("28F3 2DB2 FE69"));
}

TEST(DisplayLines, AnInactiveDisplayIsFifteenZeroLines)
{
    DisplayTexts t = example();
    t.active = false;
    t.regime[0].name = "Nacht!";   // nothing of an inactive display is coded
    // With active false, each of the fifteen lines is zeros with both texts "0", whatever the
    // other fields hold.
    for (const DisplayLineWrite& w : storeDisplay(t))
        EXPECT_EQ(w, (DisplayLineWrite{0, 0, QStringLiteral("0"), QStringLiteral("0")}));
}

TEST(DisplayLines, EveryValueIsCheckedBeforeALineIsGiven)
{
    struct Case {
        const char* what;
        std::function<void(DisplayTexts&)> change;
        const char* says;
    } cases[] = {
        {"set point 41", [](DisplayTexts& t) { t.regime[0].setPoint = "41"; }, "Regime 1, streefwaarde"},
        {"set point half", [](DisplayTexts& t) { t.regime[1].setPoint = "20,5"; }, "Regime 2, streefwaarde"},
        {"high flag 64", [](DisplayTexts& t) { t.l1 = "64"; }, "Plaats 1, hoog"},
        {"low 256", [](DisplayTexts& t) { t.l5 = "256"; }, "Plaats 2, laag"},
        {"screen code 24", [](DisplayTexts& t) { t.l6 = "24"; }, "Plaats 1, schermcode"},
        {"off the screen", [](DisplayTexts& t) { t.l2 = "224"; }, "480"},
        {"sensor group 16", [](DisplayTexts& t) { t.regime[0].groep = "16"; }, "groep sensor"},
        {"sensor address 256", [](DisplayTexts& t) { t.regime[1].adres = "256"; }, "adres sensor"},
        {"no sensor", [](DisplayTexts& t) { t.regime[1].adres.clear(); t.regime[1].groep.clear(); }, "geen temperatuursensor"},
        {"uncodable name", [](DisplayTexts& t) { t.regime[1].name = "Dag?"; }, "\"?\""},
    };
    // Each case breaks one field of the valid example, and the refusal must name it. For l2 = 224
    // under high flag 128 it names the position 256 + 224 = 480 instead.
    for (const Case& c : cases) {
        DisplayTexts t = example();
        c.change(t);
        const QString why = refusal([&] { storeDisplay(t); });
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << c.what << ": " << why.toStdString();
    }
}

TEST(DisplayLines, LoadingGivesBackWhatStoringWrote)
{
    const auto writes = storeDisplay(example());
    // kDisplayLines has room for a sixteenth line, which storeDisplay does not write. Texts
    // storeDisplay leaves out (nullopt) are stored as "0".
    std::array<StoredLine, kDisplayLines> stored;
    for (int k = 0; k < 15; ++k)
        stored[size_t(k)] = {writes[size_t(k)].naamkontak.value_or("0"), writes[size_t(k)].actadres,
                             writes[size_t(k)].actgroep, writes[size_t(k)].actuitgang.value_or("0")};
    stored[15] = {"0", 0, 0, "0"};
    DisplayTexts want = example();
    EXPECT_EQ(loadDisplay(stored), want);

    // An odd set point shows as half degrees; a place that is no standard location shows none.
    stored[6].actadres = 41;
    stored[0].actadres = 50;
    const DisplayTexts t = loadDisplay(stored);
    EXPECT_EQ(t.regime[0].setPoint, QStringLiteral("20,5"));
    EXPECT_EQ(t.location, -1);
    EXPECT_EQ(t.l2, QStringLiteral("50"));
    EXPECT_EQ(t.l1, QStringLiteral("128"));
    EXPECT_EQ(t.l6, QStringLiteral("17"));

    // Lines as created: inactive, no sensor linked.
    std::array<StoredLine, kDisplayLines> fresh;
    fresh.fill({"0", 0, 0, "0"});
    const DisplayTexts f = loadDisplay(fresh);
    EXPECT_FALSE(f.active);
    EXPECT_TRUE(f.regime[0].adres.isEmpty());
    EXPECT_TRUE(f.regime[0].groep.isEmpty());
    EXPECT_FALSE(f.regime[0].heating);
    EXPECT_EQ(f.l1, QStringLiteral("0"));
}

TEST(DisplayLines, StandardLocationsAndTheirPlaces)
{
    // Each pair is place 1 and place 2, as low + 256 when the high flag is set. In each of the
    // four, place 2 lies 32 above place 1. locationOfLow matches low1 only, so 94 (place 2 of
    // location 0) finds none.
    const int q[4][2] = {{62, 94}, {80, 112}, {302, 334}, {320, 352}};
    for (int i = 0; i < 4; ++i) {
        const StandardLocation& l = standardLocations()[size_t(i)];
        EXPECT_EQ(l.low1 + (l.high1 ? 256 : 0), q[i][0]);
        EXPECT_EQ(l.low2 + (l.high2 ? 256 : 0), q[i][1]);
        EXPECT_EQ(locationOfLow(l.low1), i);
    }
    EXPECT_EQ(locationOfLow(94), -1);
}

TEST(DisplaySensorField, MeasuredValueOneRowBelowPlaceTwoCarriesIntoTheHighFlag)
{
    // The sensor goes 30 above place 2, as {low, high, screen}. 112 + 30 = 142 fits without the
    // flag. 240 + 30 = 270 carries to low 14 with flag 128. 256 + 78 + 30 = 364 keeps the flag
    // with low 108. 256 + 200 + 30 = 486 is refused.
    EXPECT_EQ(sensorBelow("0", "112", "17"), (Position{142, 0, 17}));
    EXPECT_EQ(sensorBelow("0", "240", "18"), (Position{14, 128, 18}));
    EXPECT_EQ(sensorBelow("128", "78", "17"), (Position{108, 128, 17}));
    EXPECT_TRUE(refusal([] { sensorBelow("128", "200", "17"); }).contains(QStringLiteral("buiten het scherm")));
}

TEST(DisplaySensorField, FourLinesActiveOrCleared)
{
    const auto on = sensorFieldLines({true, "45", "2", "Sensor", "128", "108", "17"});
    EXPECT_EQ(on[0], (DisplayLineWrite{45, 178, QStringLiteral("1"), QStringLiteral("Sensor")}));
    EXPECT_EQ(on[1], (DisplayLineWrite{108, 145, std::nullopt, std::nullopt}));
    EXPECT_EQ(on[2], (DisplayLineWrite{0, 0, std::nullopt, std::nullopt}));
    EXPECT_EQ(on[3], (DisplayLineWrite{5, 14, std::nullopt, std::nullopt}));
    const auto off = sensorFieldLines({false, "45", "2", "Sensor", "x", "y", "z"});
    EXPECT_EQ(off[0], (DisplayLineWrite{0, 0, QString(), QString()}));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(off[size_t(i)], (DisplayLineWrite{0, 0, std::nullopt, QString()}));
    // Refused inputs are group 16, address 256, a position off the screen, high flag "1", and
    // screen code 15 under flag 0.
    for (const SensorFieldTexts& bad : {SensorFieldTexts{true, "45", "16", "S", "128", "108", "17"},
                                        SensorFieldTexts{true, "256", "2", "S", "128", "108", "17"},
                                        SensorFieldTexts{true, "45", "2", "S", "128", "240", "17"},
                                        SensorFieldTexts{true, "45", "2", "S", "1", "108", "17"},
                                        SensorFieldTexts{true, "45", "2", "S", "0", "108", "15"}})
        EXPECT_FALSE(refusal([&] { sensorFieldLines(bad); }).isEmpty()) << bad.groep.toStdString();
}
