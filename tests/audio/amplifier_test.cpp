// The amplifier's scales, checks and memory words, and the display-text codec, without windows.
#include "audio/amplifier.h"
#include "testpaths.h"
#include "audio/displaytext.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace {

using namespace vtl;
using namespace vtl::audio;

// Drops the spaces, then reads the rest as hex digits, so "1EF2 2D0A" gives the four bytes 0x1E
// 0xF2 0x2D 0x0A.
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

TEST(AmplifierScale, TrackPositionsAndTheirInverse)
{
    // Each case pairs a track bar position with the amplifier value it stands for, checked in both
    // directions. Gain, for example, falls by 8 per step: positions 0 to 3 give 24, 16, 8 and 0.
    struct Case { Scale s; int pos; int value; };
    const Case cases[] = {
        {Scale::Volume, 18, 45}, {Scale::Gain, 0, 24}, {Scale::Gain, 1, 16}, {Scale::Gain, 2, 8},
        {Scale::Gain, 3, 0},     {Scale::Left, 0, 159}, {Scale::Right, 31, 160}, {Scale::Bass, 7, 103},
        {Scale::Bass, 8, 111},   {Scale::Bass, 15, 104}, {Scale::Treble, 8, 127}, {Scale::Treble, 15, 120},
        {Scale::Treble, 0, 112},
    };
    for (const Case& c : cases) {
        // The scale is printed as its number, so a failure names the scale, the position or value,
        // and the result.
        EXPECT_EQ(valueAt(c.s, c.pos), c.value) << int(c.s) << " p " << c.pos;
        EXPECT_EQ(positionOf(c.s, c.value), c.pos) << int(c.s) << " v " << c.value;
    }
    // Values with no place on the two-halved or stepped scales leave the track bar alone.
    EXPECT_FALSE(positionOf(Scale::Gain, 12));
    // 95 lies one below the bass span of 96 to 111 that checkSetting reports, so it has no
    // position.
    EXPECT_FALSE(positionOf(Scale::Bass, 95));
    EXPECT_FALSE(positionOf(Scale::Treble, 128));
    // Volume past its range: a position outside the track bar, limited by the bar.
    EXPECT_EQ(positionOf(Scale::Volume, 70), -7);
}

TEST(AmplifierScale, EveryPositionRoundTrips)
{
    // This checks every position from 0 up to trackMax of each scale. It shows that valueAt stays
    // within lowest..highest and that positionOf undoes it, so no two positions share a value.
    for (Scale s : {Scale::Volume, Scale::Gain, Scale::Left, Scale::Right, Scale::Bass, Scale::Treble})
        for (int p = 0; p <= trackMax(s); ++p) {
            const int v = valueAt(s, p);
            EXPECT_GE(v, lowest(s));
            EXPECT_LE(v, highest(s));
            EXPECT_EQ(positionOf(s, v), p);
        }
}

TEST(AmplifierChecks, SettingsOutsideTheirSpanAreRefusedByName)
{
    // v starts at -1, so the 12 and 127 read later can only come from an accepted check.
    int v = -1;
    // The first argument is the channel and the second the setting's number. The refusal names
    // both and the setting's span.
    EXPECT_EQ(checkSetting(2, 1, QStringLiteral("70"), &v), QStringLiteral("Kanaal 2, Max volume: een waarde van 0 tot 63."));
    EXPECT_EQ(checkSetting(1, 3, QStringLiteral("127"), &v), QStringLiteral("Kanaal 1, Uitgang Links: een waarde van 128 tot 159."));
    EXPECT_EQ(checkSetting(4, 4, QStringLiteral(""), &v), QStringLiteral("Kanaal 4, Uitgang rechts: een waarde van 160 tot 191."));
    // Text that is not a whole number is refused the same way as an empty or out-of-range value.
    EXPECT_EQ(checkSetting(3, 5, QStringLiteral("1x"), &v), QStringLiteral("Kanaal 3, Start bass: een waarde van 96 tot 111."));
    EXPECT_TRUE(checkSetting(1, 2, QStringLiteral("12"), &v).isEmpty()) << "IV 12 is kept as it is";
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(checkSetting(1, 6, QStringLiteral(" 127 "), &v).isEmpty());
    EXPECT_EQ(v, 127);
    Relay r;
    // An empty group, group 16 and address 256 are each refused, while group 3 with address 12
    // fills the Relay.
    EXPECT_FALSE(checkRelay(1, QStringLiteral(""), QStringLiteral("0"), &r).isEmpty());
    EXPECT_FALSE(checkRelay(1, QStringLiteral("16"), QStringLiteral("0"), &r).isEmpty());
    EXPECT_FALSE(checkRelay(1, QStringLiteral("3"), QStringLiteral("256"), &r).isEmpty());
    EXPECT_TRUE(checkRelay(1, QStringLiteral("3"), QStringLiteral("12"), &r).isEmpty());
    EXPECT_EQ(r.groep, 3);
    EXPECT_EQ(r.adres, 12);
}

ChannelValues defaults()
{
    // Every channel gets each of its seven settings at that setting's default.
    ChannelValues v{};
    for (auto& c : v)
        for (int s = 0; s < 7; ++s)
            c[size_t(s)] = settings()[size_t(s)].def;
    return v;
}

TEST(AmplifierWords, OlderAndNewerLayouts)
{
    const QList<QByteArray> older = olderAmplifierTelegrams(30, 2, defaults());
    // Forty-eight telegrams join to 96 bytes: four channels of 24 bytes, each holding four 6-byte
    // words.
    ASSERT_EQ(older.size(), 48);
    QByteArray all = older.join();
    EXPECT_EQ(all.size(), 96);
    for (int n = 0; n < 4; ++n) {
        // Channel n's words go to locations 2 + 4n to 5 + 4n, starting from the 2 passed in. The
        // leading byte 0x1E is the module 30.
        const int l = 2 + 4 * n;
        const QByteArray ch = all.mid(24 * n, 24);
        QByteArray want = hex("1EF2 2D0A") + char(l) + '\0' + hex("1EF2 1880") + char(l + 1) + '\0' +
                          hex("1EF2 A067") + char(l + 2) + '\0' + hex("1EF2 7700") + char(l + 3) + '\0';
        EXPECT_EQ(ch.toHex(' '), want.toHex(' ')) << "channel " << n + 1;
    }
    std::array<Relay, 4> relays{};
    relays[0] = {3, 12};
    const QByteArray newer = newerAmplifierTelegrams(31, 2, defaults(), relays).join();
    // The newer layout gives 36 bytes per channel, six words. Channel 1's fifth and sixth words
    // carry the relay (address 12 = 0x0C, group 3) at locations 6 and 7. Channel 2, with no relay,
    // has zeros at locations 12 and 13.
    ASSERT_EQ(newer.size(), 144);
    EXPECT_EQ(newer.mid(24, 12).toHex(' '), hex("1FF2 0C03 0600 1FF2 0000 0700").toHex(' '));
    EXPECT_EQ(newer.mid(36 + 24, 12).toHex(' '), hex("1FF2 0000 0C00 1FF2 0000 0D00").toHex(' '));
}

TEST(DisplayCodec, LastMatchWinsAndBlanks)
{
    const DisplayCodec c({{QStringLiteral("A"), QStringLiteral("65")},
                          {QStringLiteral("B"), QStringLiteral("66")},
                          {QStringLiteral("A"), QStringLiteral("70")},
                          {QStringLiteral("C"), QStringLiteral("66")},
                          {QString(QChar(0xB9)), QStringLiteral("254")}});
    // Rows are read in order, so the later "A" row (70) replaces the earlier one.
    EXPECT_EQ(c.code(QLatin1Char('A')), 70);
    EXPECT_EQ(c.code(QLatin1Char('Z')), 254) << "no row: the display's blank";
    // Code 66 appears in two rows, and the later row, "C", wins.
    EXPECT_EQ(c.character(66), QLatin1Char('C'));
    EXPECT_EQ(c.character(254), QLatin1Char(' ')) << "the table's blank reads as a space";
    EXPECT_EQ(c.character(200), QLatin1Char(' ')) << "an unknown code reads as a blank";
    const auto codes = c.encode(QStringLiteral("AB"));
    // Text shorter than eight characters is padded with 254, the blank.
    EXPECT_EQ(codes, (std::array<int, 8>{70, 66, 254, 254, 254, 254, 254, 254}));
    // The B written as 66 reads back as C, since C owns code 66.
    EXPECT_EQ(c.decode(codes), QStringLiteral("AC      "));
}

TEST(DisplayCodec, ShippedTableCodesAndReadsBack)
{
    TTable ascii(testpaths::binary("/ascii.dbf"));
    const DisplayCodec c = DisplayCodec::fromTable(&ascii);
    EXPECT_EQ(c.encode(QStringLiteral("Uit")), (std::array<int, 8>{85, 105, 116, 254, 254, 254, 254, 254}));
    for (const QString& t : {QStringLiteral("Kanaal 1"), QStringLiteral("Vol op"), QStringLiteral("Muz  uit")})
        EXPECT_EQ(c.decode(c.encode(t)), t.leftJustified(8, QLatin1Char(' ')));
    // Two 254 codes in the middle read back as two spaces.
    EXPECT_EQ(c.decode({77, 117, 122, 254, 254, 117, 105, 116}), QStringLiteral("Muz  uit"));
}

} // namespace
