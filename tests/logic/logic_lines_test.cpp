// Line kinds, the memory word of a line per rule and the refusals, and the block locator.
#include "logic_fixture.h"

namespace logictest {
namespace {

using logic::Line;
using logic::Rule;

Line line(int g, int a, int nr, int actadres, int actgroep, int aanaf, int fcttext)
{
    Line l;
    l.naammodule = QStringLiteral("M");
    l.groep = g;
    l.adres = a;
    l.actienr = nr;
    l.actienaam = QStringLiteral("x");
    l.actadres = actadres;
    l.actgroep = actgroep;
    l.aanaf = aanaf;
    l.fcttext = fcttext;
    return l;
}

struct EncodeCase {
    const char* name;
    Line l;
    Rule rule;
    int cell;
    const char* bytes;   // the six bytes, or nullptr for a refusal
};

TEST(LogicEncode, OneWordPerRule)
{
    const EncodeCase cases[] = {
        {"PartExample", line(2, 17, 9, 40, 3, 1, 4), Rule::Register, 9, "11 F2 28 33 09 00"},
        {"RegisterInactiveLikeActive", line(2, 17, 9, 40, 3, 0, 4), Rule::Register, 9, "11 F2 28 33 09 00"},
        {"SensorInactiveZeros", line(1, 5, 3, 40, 3, 0, 4), Rule::Sensor, 3, "05 F1 00 00 03 00"},
        {"SensorActive", line(1, 5, 3, 40, 3, 1, 4), Rule::Sensor, 3, "05 F1 28 33 03 00"},
        {"AnalogueKortdrukActive", line(0, 14, 1, 20, 0, 1, 0), Rule::Analogue, 2, "0E F0 14 80 02 00"},
        {"AnalogueInactiveZeros", line(0, 14, 3, 20, 0, 0, 0), Rule::Analogue, 4, "0E F0 00 00 04 00"},
        {"AndInputInactiveKeepsTarget", line(3, 1, 6, 20, 3, 0, 0), Rule::GateInput, 8, "01 F3 14 03 08 00"},
        {"AndInputActiveFlag", line(3, 1, 6, 20, 3, 1, 0), Rule::GateInput, 8, "01 F3 14 83 08 00"},
        {"OutputNoFunction", line(3, 1, 11, 0, 0, 0, 0), Rule::GateOutput, 13, "01 F3 00 00 0D 00"},
        {"OutputFunctionWhateverAanAf", line(3, 1, 11, 7, 2, 0, 3), Rule::GateOutput, 13, "01 F3 07 22 0D 00"},
        {"CycleStartCell", line(3, 1, 20, 7, 2, 1, 4), Rule::Cycle, 20 + 45, "01 F3 07 32 41 00"},
        {"CycleInactive", line(3, 1, 20, 7, 2, 0, 4), Rule::Cycle, 65, "01 F3 00 00 41 00"},
        {"DisplayGroupAlone", line(4, 60, 5, 254, 49, 1, 4), Rule::Display, 5, "3C F4 FE 31 05 00"},
        {"AanAfTwoIsInactive", line(1, 5, 3, 40, 3, 2, 4), Rule::Sensor, 3, "05 F1 00 00 03 00"},
        {"ProgramFunction", line(15, 254, 127, 255, 15, 1, 16), Rule::Register, 127, "FE FF FF FF 7F 00"},
        // Refusals: nothing wraps.
        {"GroupPlusFunctionWraps", line(2, 17, 9, 40, 16, 1, 16), Rule::Register, 9, nullptr},
        {"HostAddressAllModules", line(2, 255, 9, 40, 3, 1, 4), Rule::Register, 9, nullptr},
        {"HostGroup16", line(16, 17, 9, 40, 3, 1, 4), Rule::Register, 9, nullptr},
        {"CellOneReaddresses", line(2, 17, 1, 40, 3, 1, 4), Rule::Register, 1, nullptr},
        {"CellZeroParameters", line(2, 17, 0, 40, 3, 1, 4), Rule::Register, 0, nullptr},
        {"TargetAddress256", line(2, 17, 9, 256, 3, 1, 4), Rule::Register, 9, nullptr},
        {"AnalogueGroup16", line(2, 17, 9, 40, 16, 1, 0), Rule::Analogue, 10, nullptr},
        {"DisplayGroup256", line(2, 17, 9, 40, 256, 1, 0), Rule::Display, 9, nullptr},
        {"NegativeTarget", line(2, 17, 9, -1, 3, 1, 4), Rule::Register, 9, nullptr},
    };
    for (const EncodeCase& c : cases) {
        const auto e = logic::encode(c.l, c.rule, c.cell);
        if (c.bytes) {
            ASSERT_TRUE(e.word) << c.name << ": " << e.error.toStdString();
            EXPECT_EQ(logic::wordTelegrams(c.l.groep, c.l.adres, *e.word), hex(c.bytes)) << c.name;
        } else {
            EXPECT_FALSE(e.word) << c.name;
            EXPECT_TRUE(e.error.contains(QStringLiteral("\"x\""))) << c.name << ": " << e.error.toStdString();
        }
    }
    // Inactive lines that go out as zeros do not care what their target holds.
    EXPECT_TRUE(logic::encode(line(1, 5, 3, 999, 99, 0, 4), Rule::Sensor, 3).word);
}

TEST(LogicEncode, FunctionBits)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0x00}, {4, 0x30}, {15, 0xE0}, {16, 0xF0}, {17, 0}, {-1, 0}};
    for (const auto& [fct, bits] : cases)
        EXPECT_EQ(logic::functionBits(fct), bits) << fct;
}

TEST(LogicKinds, ByNameExactly)
{
    using K = logic::LineKind;
    const std::pair<const char*, K> cases[] = {
        {"inp sluiten", K::Input},         {"ongebruikt", K::Unused},         {"Ongebruikt", K::Other},
        {"AND", K::AndInput},              {"ANDx", K::AndInput},             {"AND Waar", K::AndOutput},
        {"AND Onwaar", K::AndOutput},      {"OR", K::OrInput},                {"OR Waar", K::OrOutput},
        {"Or", K::Other},                  {"Start Cyclus", K::Cycle},        {"Start cyclus", K::Cycle},
        {"Cyclus1", K::Cycle},             {"Cyclus32", K::Cycle},            {"Cyclus33", K::Other},
        {"Cyclus 7", K::Cycle},            {"Cyclus01", K::Other},            {"cyclus", K::Cycle},
        {"CYCLUS", K::Other},              {"kortdruk tijd", K::Analogue},    {"Kortdruktijd", K::Analogue},
        {"domo kanaal8", K::Analogue},     {"domo kanaal9", K::Other},        {"Kanaal 3", K::Other},
        {"HOL5T", K::ModuleRegister},      {"NUVO", K::Other},                {"Nuvo", K::ModuleRegister},
        {"Niet gebruikt", K::NotUsed},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(logic::lineKind(QString::fromLatin1(name)), kind) << name;
}

using LocatorTest = LogicFixture;

TEST_F(LocatorTest, FirstBlockInTableOrderAndLineN)
{
    relayBlock(QStringLiteral("A"), 1, 5);
    const int second = relayBlock(QStringLiteral("B"), 2, 17);
    const int dup = relayBlock(QStringLiteral("B2"), 2, 17);
    const QString b2 = QStringLiteral("B2");
    logic::BlockLocator loc(t);
    EXPECT_EQ(loc.firstLine(2, 17), second);
    EXPECT_EQ(loc.firstLine(2, 17, &b2), dup);
    EXPECT_EQ(loc.line(2, 17, nullptr, 6), second + 5);
    EXPECT_EQ(loc.line(2, 17, nullptr, 53), 0);
    EXPECT_EQ(loc.firstLine(3, 17), 0) << "not found is 0, never the last row";
    const QString other = QStringLiteral("C");
    EXPECT_EQ(loc.firstLine(2, 17, &other), 0);
    EXPECT_EQ(t->RecNo(), t->PhysicalCount()) << "the locator does not move the table";
}

TEST_F(LocatorTest, FollowsPostsAppendsAndDeletesLikeAWalk)
{
    relayBlock(QStringLiteral("A"), 1, 5);
    const int b = relayBlock(QStringLiteral("B"), 2, 17);
    logic::BlockLocator loc(t);
    EXPECT_EQ(loc.firstLine(2, 17), b);
    // Re-addressed line by line (another component on the same file): the index follows.
    TTable other(QStringLiteral("outlogic.dbf"));
    other.DatabaseName = projectFolder();
    other.Open();
    other.setRecNo(b);
    other.Edit();
    other.FieldByName(QStringLiteral("adres")).setAsInteger(18);
    other.Post();
    for (const auto& [g, a] : {std::pair{2, 17}, {2, 18}, {1, 5}, {9, 9}})
        EXPECT_EQ(loc.firstLine(g, a), logic::BlockLocator::firstLineByWalk(*t, g, a)) << g << "." << a;
    const int c = registerBlock(QStringLiteral("H"), 9, 9, QStringLiteral("HOL5T"), 8);
    EXPECT_EQ(loc.firstLine(9, 9), c);
    t->setRecNo(c);
    t->Delete();
    EXPECT_EQ(loc.firstLine(9, 9), c + 1);
    EXPECT_EQ(loc.firstLine(9, 9), logic::BlockLocator::firstLineByWalk(*t, 9, 9));
}

} // namespace
} // namespace logictest
