// The register-line builder, the refusal form and the block locator of the module windows.
#include "md_fixture.h"

#include "moduledialogs/fieldcheck.h"
#include "moduledialogs/moduleblock.h"
#include "moduledialogs/registerline.h"

#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// One row of the table below: a register line as braced fields, the six bytes it should produce as
// hex text, and the start of the refusal it should raise. In the accepted rows the fields land in
// byte order: 17 gives 0x11, group 2 gives 0xF2, 40 gives 0x28, and the last field gives the fifth
// byte followed by 00.
struct LineCase {
    const char* what;
    RegisterLine line;
    const char* bytes;     // empty: refused
    const char* refusal;   // the start of the message
};

// The fourth byte packs the target group under the function text. Group 3 with fcttext 4 gives
// 0x33, so the high nibble is fcttext minus one. With fcttext 0 the field is a whole value byte
// from 0 to 255 (254 gives FE), which is why the same 256 is refused with a 0..255 range while a
// group of 16 is refused with 0..15.
TEST(RegisterLineBuilder, BytesAndRefusals)
{
    const LineCase cases[] = {
        {"target line", {17, 2, 40, 3, 4, 9}, "11 F2 28 33 09 00", ""},
        {"value line, byte group", {17, 2, 40, 254, 0, 9}, "11 F2 28 FE 09 00", ""},
        {"fcttext 16 adds 0xF0", {0, 0, 0, 15, 16, 2}, "00 F0 00 FF 02 00", ""},
        {"fcttext 17 adds nothing", {0, 0, 1, 200, 17, 2}, "00 F0 01 C8 02 00", ""},
        {"module address 255", {255, 15, 255, 15, 4, 127}, "FF FF FF 3F 7F 00", ""},
        {"target group 16", {17, 2, 40, 16, 4, 9}, "", "Groep van lijn 3 moet een geheel getal van 0 tot 15 zijn."},
        {"value 256", {17, 2, 40, 256, 0, 9}, "", "Groep van lijn 3 moet een geheel getal van 0 tot 255 zijn."},
        {"target address 256", {17, 2, 256, 3, 4, 9}, "", "Adres van lijn 3 moet een geheel getal van 0 tot 255 zijn."},
        {"module address 256", {256, 2, 40, 3, 4, 9}, "", "Adres van de module moet een geheel getal van 0 tot 255 zijn."},
        {"module group 16", {17, 16, 40, 3, 4, 9}, "", "Groep van de module moet een geheel getal van 0 tot 15 zijn."},
        {"negative", {17, 2, -1, 3, 4, 9}, "", "Adres van lijn 3"},
    };
    // Each case gets a fresh FieldCheck because a check keeps only its first refusal, as the next
    // test shows; a shared one would carry an earlier case's message into later cases.
    for (const LineCase& c : cases) {
        FieldCheck check;
        const QByteArray b = registerLineBytes(c.line, check, QStringLiteral("lijn 3"));
        EXPECT_EQ(b, hx(c.bytes)) << c.what;
        // The check must report ok exactly when bytes are expected, so a refusal and an empty
        // result always come together.
        EXPECT_EQ(check.ok(), QByteArray(c.bytes).isEmpty() == false) << c.what;
        // An empty refusal string marks an accepted row, so the message is compared only for
        // refused rows, and only by its start.
        if (*c.refusal) {
            EXPECT_TRUE(check.message().startsWith(QString::fromLatin1(c.refusal))) << c.what << ": "
                                                                                   << check.message().toStdString();
        }
    }
    // The telegram form splits the same six bytes into three two-byte telegrams in order, which is
    // how a line goes on the bus.
    FieldCheck c;
    EXPECT_EQ(registerLineTelegrams({17, 2, 40, 3, 4, 9}, c, QStringLiteral("lijn 1")),
              (QList<QByteArray>{hx("11 F2"), hx("28 33"), hx("09 00")}));
}

TEST(RefusalForm, WholeNumbersAndFirstRefusalKept)
{
    // wholeNumber trims spaces and accepts a leading minus, but gives no value for an empty
    // string, a plus sign, a decimal comma, hex, a lone minus or a number beyond the int range.
    const std::pair<const char*, std::optional<int>> numbers[] = {
        {"0", 0}, {"15", 15}, {" 7 ", 7}, {"-1", -1}, {"", std::nullopt}, {"abc", std::nullopt},
        {"1,5", std::nullopt}, {"+3", std::nullopt}, {"0x10", std::nullopt}, {"-", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, v] : numbers)
        EXPECT_EQ(wholeNumber(QString::fromLatin1(text)), v) << text;

    // An out-of-range entry yields 0 and records the refusal; here 300 for an address of 0..255.
    FieldCheck c;
    EXPECT_EQ(c.number(QStringLiteral("300"), QStringLiteral("Adres van lijn 2"), 0, 255), 0);
    // A second refusal does not replace the first message.
    c.number(QStringLiteral("16"), QStringLiteral("Groep van lijn 3"), 0, 15);
    // A valid entry after a refusal still returns its own value, so later fields can be read while
    // the first error stays the one shown.
    EXPECT_EQ(c.number(QStringLiteral("12"), QStringLiteral("Groep van lijn 4"), 0, 15), 12);
    EXPECT_EQ(c.message(), QStringLiteral("Adres van lijn 2 moet een geheel getal van 0 tot 255 zijn."));
}

class ModuleBlockTest : public mdtest::ModuleDialogFixture {};

// Two blocks share group 2, address 17; first must give the start of the earlier one, and 0 when
// no block has that group and address. Both the plain table scan (null locator) and the logic
// form's locator must agree.
TEST_F(ModuleBlockTest, FirstLineIsTheModulesOwnNeverTheLastRow)
{
    block(QStringLiteral("Ander"), 1, 7, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    const int gang = block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    block(QStringLiteral("Gang bis"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    for (logic::BlockLocator* loc : {static_cast<logic::BlockLocator*>(nullptr), forms().Domo_logica->locator}) {
        EXPECT_EQ(ModuleBlock::first(*lt, loc, 2, 17), gang);
        EXPECT_EQ(ModuleBlock::first(*lt, loc, 3, 17), 0);
        // find takes a row offset from the block start and a count, and returns the consecutive
        // row numbers; offset 2, count 4 gives gang+2 to gang+5.
        const auto l = ModuleBlock::find(*lt, loc, 2, 17, 2, 4);
        EXPECT_EQ(l, (std::vector<int>{gang + 2, gang + 3, gang + 4, gang + 5}));
        EXPECT_TRUE(ModuleBlock::find(*lt, loc, 3, 17, 0, 2).empty());
    }
}

// find returns every requested row or none: a range that leaves the module's block, or that
// crosses a row holding the wrong cell number, gives an empty list.
TEST_F(ModuleBlockTest, EveryTouchedLineIsChecked)
{
    // A block of ten lines: offsets 10..13 run into the next module.
    const int shortBlock = block(QStringLiteral("Kort"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {}, 10);
    block(QStringLiteral("Volgende"), 2, 18, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    // Offsets 6 to 9 still lie inside the ten-row block.
    EXPECT_EQ(ModuleBlock::find(*lt, nullptr, 2, 17, 6, 4).size(), 4u);
    EXPECT_TRUE(ModuleBlock::find(*lt, nullptr, 2, 17, 10, 4).empty());
    // A line whose cell is not its offset's.
    setLine(shortBlock + 3, {{"actienr", 9}});
    // Offsets 2 to 5 include the altered row at offset 3, so the whole range is refused, while
    // offsets 0 and 1 below are still found.
    EXPECT_TRUE(ModuleBlock::find(*lt, nullptr, 2, 17, 2, 4).empty());
    EXPECT_EQ(ModuleBlock::find(*lt, nullptr, 2, 17, 0, 2).size(), 2u);
}

} // namespace
