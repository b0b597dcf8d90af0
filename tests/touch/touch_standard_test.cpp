// The standard buttons as data: the display sets' places and the clock screen's keypad, checked
// against the layout on the screen's 10 x 6 grid.
#include "touch/touch_standard.h"

#include <gtest/gtest.h>

#include <map>

using namespace vtl::touch;

TEST(TouchStandard, DisplaySetsLieInTheRowBelowTheirSaveKey)
{
    struct Case {
        int save;
        std::array<int, 4> keys;
    } cases[] = {{14, {21, 22, 23, 24}}, {20, {27, 28, 29, 30}}, {44, {51, 52, 53, 54}}, {50, {57, 58, 59, 60}}};
    for (const Case& c : cases) {
        const DisplaySet s = displaySet(c.save);
        EXPECT_EQ(s.save, c.save);
        EXPECT_EQ(s.keys, c.keys) << c.save;
    }
    for (auto [n, flank] : std::map<int, const char*>{{0, ""}, {3, ""}, {4, "Display1"}, {6, "Display3"},
                                                       {11, "Display8"}, {12, ""}})
        EXPECT_EQ(displayFlank(n), QLatin1String(flank)) << n;
}

TEST(TouchStandard, ClockKeysFormTheKeypadOfTheClockScreen)
{
    // (row, column) -> key code, as the clock screen shows them.
    const std::map<std::pair<int, int>, int> grid{
        {{3, 1}, 1},  {{3, 2}, 2},  {{3, 3}, 3},  {{4, 1}, 4},  {{4, 2}, 5},  {{4, 3}, 6},  {{5, 1}, 7},
        {{5, 2}, 8},  {{5, 3}, 9},  {{6, 1}, 10}, {{6, 2}, 0},  {{4, 6}, 57}, {{4, 7}, 54}, {{4, 8}, 55},
        {{4, 9}, 58}, {{5, 6}, 50}, {{5, 7}, 51}, {{5, 8}, 52}, {{5, 9}, 59}, {{6, 6}, 49}, {{6, 9}, 56}};
    ASSERT_EQ(clockKeys().size(), grid.size());
    for (const ClockKey& k : clockKeys()) {
        const std::pair<int, int> at{(k.button - 1) / 10 + 1, (k.button - 1) % 10 + 1};
        ASSERT_TRUE(grid.count(at)) << k.button;
        EXPECT_EQ(k.code, grid.at(at)) << k.button;
        EXPECT_TRUE(QString::fromLatin1(k.uitgang).startsWith(QStringLiteral("asci waarde %1").arg(k.code)));
        EXPECT_NE(k.button, kClockKeptButton);
    }
}
