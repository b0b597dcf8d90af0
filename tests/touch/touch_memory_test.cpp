// The touch screen's memory map, picture and text coding, positions and the settings of the
// register block, without windows.
#include "touch/touch_memory.h"
#include "touch/touch_settings.h"
#include "testutil.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSet>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::touch;

namespace {

using testutil::hex;

// A white 240×128 picture, the size of one graphic screen; pixels left white encode as 0 bits.
QImage white(int w = 240, int h = 128)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The picture after a round trip through a file of a format.
QImage throughFile(const QImage& img, const char* format)
{
    // Saves into memory and loads back with the format taken from the data, so the test gets what
    // a file of that format yields.
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, format));
    QImage back;
    EXPECT_TRUE(back.loadFromData(data));
    return back;
}

} // namespace

// Every word of every region is checked against all others: a repeated offset, block and location
// would let two regions overwrite each other in the module.
TEST(TouchMemoryMap, NoWordOfAnyRegionSharesItsPlace)
{
    QSet<quint32> seen;
    int words = 0;
    auto add = [&](const MemLoc& m) {
        ++words;
        // Block and location are held to 0..255 below, so 8 bits each suffice and the offset takes
        // the bits above them.
        const quint32 key = quint32(m.addressOffset) << 16 | quint32(m.block) << 8 | quint32(m.location);
        EXPECT_FALSE(seen.contains(key)) << "offset " << m.addressOffset << " block " << m.block << " location "
                                         << m.location;
        seen.insert(key);
        EXPECT_GE(m.location, 0);
        EXPECT_LE(m.location, 255);
        EXPECT_GE(m.block, 0);
        EXPECT_LE(m.block, 255);
    };
    // 16 graphic screens of kGraphicWords words each.
    for (int s = 1; s <= 16; ++s)
        for (int w = 0; w < kGraphicWords; ++w)
            add(graphicWord(s, w));
    // Text: 8 screens of 16 lines of 15 words.
    for (int s = 1; s <= 8; ++s)
        for (int k = 1; k <= 16; ++k)
            for (int w = 0; w < 15; ++w)
                add(textWord(s, k, w));
    for (int nr = 2; nr <= 99; ++nr)   // the settings; 120..123 hold the clock
        add(registerLine(nr));
    for (int c = 0; c < 4; ++c)
        add(clockCell(c));
    // 16 screens × 60 buttons × 12 words.
    for (int s = 1; s <= 16; ++s)
        for (int b = 1; b <= 60; ++b)
            for (int w = 0; w < 12; ++w)
                add(buttonWord(s, b, w));
    // 96 clock entries, each with 3 action words and 8 text words.
    for (int n = 1; n <= 96; ++n) {
        for (int w = 0; w < 3; ++w)
            add(clockActionWord(n, w));
        for (int w = 0; w < 8; ++w)
            add(clockTextWord(n, w));
    }
    // 128 thermostat display lines.
    for (int l = 0; l < 128; ++l)
        add(thermostatDisplayLine(l));
    // Holds only if no key repeated, since words counts every call.
    EXPECT_EQ(words, seen.size());
}

TEST(TouchMemoryMap, CornersOfEveryRegion)
{
    // Graphics: screens 1 to 7 take locations 0 to 127 of 15 blocks each from block 17 (screen 7:
    // 107 to 121), screen 8 takes locations 128 to 255 of blocks 112 to 126, and screens 9 to 16
    // move to address offset 1 from block 0.
    struct Case {
        MemLoc got, want;
    } cases[] = {
        {graphicWord(1, 0), {0, 17, 0}},        {graphicWord(1, 1919), {0, 31, 127}},
        {graphicWord(7, 0), {0, 107, 0}},       {graphicWord(7, 1919), {0, 121, 127}},
        {graphicWord(8, 0), {0, 112, 128}},     {graphicWord(8, 1919), {0, 126, 255}},
        {graphicWord(9, 0), {1, 0, 0}},         {graphicWord(16, 1919), {1, 119, 127}},
        {textWord(1, 1, 0), {0, 1, 0}},         {textWord(1, 9, 14), {0, 2, 14}},
        {textWord(8, 16, 14), {0, 16, 119}},    {textWord(8, 16, 0), {0, 16, 105}},
        {registerLine(2), {0, 0, 2}},           {clockCell(3), {0, 0, 123}},
        {buttonWord(1, 1, 0), {0, 0, 128}},     {buttonWord(16, 60, 11), {0, 95, 247}},
        {buttonWord(2, 11, 0), {0, 7, 128}},    {clockActionWord(43, 0), {0, 0x61, 128}},
        {clockActionWord(96, 2), {0, 0x62, 163}}, {clockTextWord(17, 0), {0, 0x64, 128}},
        {clockTextWord(85, 7), {0, 0x68, 167}}, {thermostatDisplayLine(127), {0, 0x69, 255}},
    };
    // Clock actions of 3 words run from 128, entry 43 opening block 0x61 and 96 ending at 163 of
    // 0x62; clock texts of 8 words fit 16 a block, entry 17 opening 0x64 and 85 ending at 167 of
    // 0x68.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.want.addressOffset << "/" << c.want.block << "/" << c.want.location;
    // Graphic screen 17, text screen 9 and button 61 throw RunError instead of returning a place.
    EXPECT_THROW(graphicWord(17, 0), RunError);
    EXPECT_THROW(textWord(9, 1, 0), RunError);
    EXPECT_THROW(buttonWord(1, 61, 0), RunError);
}

// Black sets a bit, taken from the high bit down: pixel x of a row lands in word x/16, bit 15 −
// x%16, with 15 words to a 240-pixel row.
TEST(TouchBitmap, PixelsToWords)
{
    // All black, all white, 8 black + 8 white per word.
    QImage black = white();
    black.fill(Qt::black);
    for (uint16_t w : encodeBitmap(black))
        ASSERT_EQ(w, 0xFFFF);
    for (uint16_t w : encodeBitmap(white()))
        ASSERT_EQ(w, 0x0000);
    // The black left half of every 16-pixel group gives 0xFF00 in each word.
    QImage halves = white();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 240; ++x)
            if (x % 16 < 8)
                halves.setPixel(x, y, qRgb(0, 0, 0));
    for (uint16_t w : encodeBitmap(halves))
        ASSERT_EQ(w, 0xFF00);

    // Single pixels.
    QImage dots = white();
    // (0,0) and (15,0) make word 0 0x8000|0x0001 = 0x8001, (16,0) the high bit of word 1,
    // (239,127) the low bit of the last word, 1919; the other 1917 stay 0.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {16, 0}, {239, 127}})
        dots.setPixel(x, y, qRgb(0, 0, 0));
    const auto words = encodeBitmap(dots);
    EXPECT_EQ(words[0], 0x8001);
    EXPECT_EQ(words[1], 0x8000);
    EXPECT_EQ(words[1919], 0x0001);
    EXPECT_EQ(std::count(words.begin(), words.end(), 0), 1917);

    // Dark grey is not black; alpha does not count.
    QImage grey = white();
    // Even rgb(1,1,1) encodes as white.
    grey.fill(qRgb(1, 1, 1));
    for (uint16_t w : encodeBitmap(grey))
        ASSERT_EQ(w, 0x0000);
    // Fully transparent black still sets every bit.
    QImage transparentBlack(240, 128, QImage::Format_ARGB32);
    transparentBlack.fill(qRgba(0, 0, 0, 0));
    EXPECT_EQ(encodeBitmap(transparentBlack)[5], 0xFFFF);
}

TEST(TouchBitmap, PaletteSmallPictureAndFileFormats)
{
    // A 1-bit picture whose palette puts black at index 1: the colour counts, not the index.
    QImage mono(240, 128, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    // Index 1 is black by the palette, so after the BMP round trip only the high bit of word 0 is
    // set.
    mono.setPixel(0, 0, 1);
    const auto m = encodeBitmap(throughFile(mono, "BMP"));
    EXPECT_EQ(m[0], 0x8000);
    EXPECT_EQ(std::count(m.begin(), m.end(), 0), 1919);

    // A smaller picture: white outside.
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::black);
    // The same words must come from the BMP round trip and from the QImage itself (nullptr
    // format).
    for (const char* format : std::initializer_list<const char*>{"BMP", nullptr}) {
        const auto w = encodeBitmap(format ? throughFile(small, format) : small);
        EXPECT_EQ(w[6], 0xF000);        // pixels 96..99 of row 0
        // Pixels 80 to 95, all inside the 100-pixel width.
        EXPECT_EQ(w[5], 0xFFFF);
        // Pixels 112 to 127 lie outside the picture and count as white.
        EXPECT_EQ(w[7], 0x0000);
        // Row 49, the picture's last row, is still black at word 0.
        EXPECT_EQ(w[15 * 49], 0xFFFF);
        // Row 50 lies below the picture: all 15 of its words are 0.
        for (int l = 0; l < 15; ++l)
            EXPECT_EQ(w[size_t(15 * 50 + l)], 0) << l;
    }
    // A JPEG of black and white decodes to the same words.
    QImage bw = white();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 120; ++x)
            bw.setPixel(x, y, qRgb(0, 0, 0));
    // Left 120 columns black; word 7 spans pixels 112 to 127 across the edge and is left
    // unchecked.
    QImage jpeg = throughFile(bw, "JPEG");
    // JPEG is lossy: black stays exactly 0 only in flat areas; the words far from the edge agree.
    const auto j = encodeBitmap(jpeg);
    // Row 64: word 2 covers pixels 32 to 47, deep in the black half, and word 12 covers 192 to 207
    // in the white half.
    EXPECT_EQ(j[15 * 64 + 2], 0xFFFF);
    EXPECT_EQ(j[15 * 64 + 12], 0x0000);
}

// A screen run is 1920 words at 6 bytes each (5760 × 2); the first byte is the address plus the
// word's address offset, then come the data word, the location and the block.
TEST(TouchGraphicRun, AddressesBlocksAndRefusals)
{
    std::vector<uint16_t> words(kGraphicWords, 0);
    // A marked first word shows where the data sits in a telegram.
    words[0] = 0xB1B2;
    const QByteArray s1 = GraphicScreenWrite(40, 3, 1, words);
    ASSERT_EQ(s1.size(), 5760 * 2);
    // Word 0 goes to location 0 of block 17 and word 1 to location 1 of block 17.
    EXPECT_EQ(s1.left(12), hex("28F3 B1B2 0011 28F3 0000 0111"));
    // Word 128 opens block 18 at location 0.
    EXPECT_EQ(s1.mid(128 * 6, 6), hex("28F3 0000 0012"));
    // Word 1919 of screen 1 ends at location 127 of block 31.
    EXPECT_EQ(s1.right(2), hex("7F1F"));
    const QByteArray s8 = GraphicScreenWrite(40, 3, 8, words);
    // Screen 8 starts at location 128 of block 112.
    EXPECT_EQ(s8.mid(4, 2), hex("8070"));
    EXPECT_EQ(s8.right(2), hex("FF7E"));
    const QByteArray s9 = GraphicScreenWrite(40, 3, 9, words);
    // Screen 9: first byte 0x29 (40 + offset 1), block 0.
    EXPECT_EQ(s9.left(6), hex("29F3 B1B2 0000"));
    EXPECT_EQ(GraphicScreenWrite(40, 3, 16, words).right(6), hex("29F3 0000 7F77"));
    // Screens 9..16 of a touch screen at 255 would go to module 0: refused; screens 1..8 go.
    EXPECT_THROW(GraphicScreenWrite(255, 3, 9, words), RunError);
    EXPECT_NO_THROW(GraphicScreenWrite(255, 3, 8, words));
    // A second argument of 16, address 256 and screen 0 are refused as well.
    EXPECT_THROW(GraphicScreenWrite(40, 16, 1, words), RunError);
    EXPECT_THROW(GraphicScreenWrite(256, 3, 1, words), RunError);
    EXPECT_THROW(GraphicScreenWrite(40, 3, 0, words), RunError);
}

// Over all 65536 UTF-16 units exactly 72 have a code; each listed code is the ASCII value minus
// 32, e.g. 'A' 65 − 32 = 33 and 'a' 97 − 32 = 65.
TEST(TouchText, CharacterTable)
{
    int coded = 0;
    for (int u = 0; u < 0x10000; ++u)
        if (textCode(QChar(char16_t(u))))
            ++coded;
    EXPECT_EQ(coded, 72);
    struct Case {
        char c;
        int code;
    } cases[] = {{' ', 0}, {'"', 2}, {'#', 3}, {'*', 10}, {'-', 13}, {'/', 15}, {'0', 16}, {'9', 25},
                 {':', 26}, {';', 27}, {'=', 29}, {'A', 33}, {'Z', 58}, {'_', 63}, {'a', 65}, {'z', 90}};
    for (const Case& c : cases)
        EXPECT_EQ(textCode(QLatin1Char(c.c)), c.code) << c.c;
    for (char c : {'!', '$', '%', '&', '\'', '(', ')', '+', ',', '.', '<', '>', '?', '@', '[', '\\', ']', '^', '`', '{'})
        EXPECT_FALSE(textCode(QLatin1Char(c))) << c;
    // é (0xE9) has no code either.
    EXPECT_FALSE(textCode(QChar(0xE9)));
}

// A text line is 15 words of two character codes each, at 6 bytes a word (45 × 2).
TEST(TouchText, LineRuns)
{
    const QByteArray l1 = TextLineWrite(40, 3, 1, 1, QStringLiteral("AB"));
    ASSERT_EQ(l1.size(), 45 * 2);
    // "AB" packs 'A' 0x21 high and 'B' 0x22 low into word 0, at location 0 of block 1.
    EXPECT_EQ(l1.left(6), hex("28F3 2122 0001"));
    // The rest is padded with code 0, the space, at locations 1 to 14 of block 1.
    for (int w = 1; w < 15; ++w)
        EXPECT_EQ(l1.mid(6 * w, 6), hex("28F3 0000") + QByteArray(1, char(w)) + QByteArray(1, 1)) << w;
    const QByteArray l9 = TextLineWrite(40, 3, 1, 9, QString());
    EXPECT_EQ(l9.mid(4, 2), hex("0002"));
    EXPECT_EQ(l9.right(2), hex("0E02"));
    const QByteArray l16 = TextLineWrite(40, 3, 8, 16, QString());
    EXPECT_EQ(l16.mid(4, 2), hex("6910"));
    EXPECT_EQ(l16.right(2), hex("7710"));
    // Screen 9 writes the blocks of screen 1.
    EXPECT_EQ(TextLineWrite(40, 3, 9, 1, QStringLiteral("AB")), l1);
    EXPECT_EQ(TextLineWrite(40, 3, 1, 1, QStringLiteral("ab")).mid(2, 2), hex("4142"));
    EXPECT_EQ(TextLineWrite(40, 3, 1, 1, QStringLiteral("Z9")).mid(2, 2), hex("3A19"));
    EXPECT_EQ(TextLineWrite(40, 3, 1, 1, QStringLiteral("_=")).mid(2, 2), hex("3F1D"));
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCD");
    // Word 14 carries characters 29 and 30, 'C' 35 and 'D' 36, so 30 characters fill all 15 words.
    EXPECT_EQ(TextLineWrite(40, 3, 1, 1, thirty).mid(14 * 6 + 2, 2), hex("2324"));
    try {
        TextLineWrite(40, 3, 1, 5, QStringLiteral("Hal!"));
        FAIL() << "an uncodable character is refused";
    } catch (const RunError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"!\""))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("lijn 5, kolom 4"))) << e.message().toStdString();
    }
    EXPECT_THROW(TextLineWrite(40, 3, 17, 1, QString()), RunError);
    EXPECT_THROW(TextLineWrite(40, 3, 1, 0, QString()), RunError);
}

TEST(TouchCommands, CodesAndGroups)
{
    EXPECT_EQ(graphicActivationCode(5), 0x12);
    EXPECT_EQ(graphicActivationCode(4), 0x0E);
    EXPECT_EQ(graphicActivationCode(16), 0x1D);
    EXPECT_EQ(textActivationCode(8), 0x0A);
    // Text screen 9 gets activation code 0.
    EXPECT_EQ(textActivationCode(9), 0);
    // The second argument lands in the low nibble of the second byte, 0 giving E0 and 1 giving E1;
    // 0x28 is address 40.
    EXPECT_EQ(touch::ModuleCommand(0x12, 0, 40, 3), hex("12E0 28D3"));
    EXPECT_EQ(touch::ModuleCommand(0x03, 1, 40, 3), hex("03E1 28D3"));
    // 16 would make [code][F0], a memory-write header.
    EXPECT_THROW(touch::ModuleCommand(0x03, 16, 40, 3), RunError);
    // A code above one byte and a last argument of 16 are refused.
    EXPECT_THROW(touch::ModuleCommand(256, 0, 40, 3), RunError);
    EXPECT_THROW(touch::ModuleCommand(3, 0, 40, 16), RunError);
}

// overlayPosition maps a point of the 240×128 picture to a position from 1 to 480: (9,9) gives 32,
// (100,50) 193 and (239,127) 480; the other listed points give nothing.
TEST(TouchPositions, OverlayPointsAndStoredParts)
{
    struct Case {
        int x, y;
        std::optional<int> p;
    } cases[] = {{0, 0, 1},       {7, 6, 1},          {9, 9, 32},         {15, 15, 32},       {100, 50, 193},
                 {233, 121, 480}, {239, 127, 480},    {7, 7, std::nullopt}, {8, 0, std::nullopt},
                 {16, 16, std::nullopt}, {232, 120, std::nullopt}, {240, 127, std::nullopt},
                 {0, 128, std::nullopt}, {-1, 0, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(overlayPosition(c.x, c.y), c.p) << c.x << "," << c.y;
    // positionOf splits a position below 480 into a part below 256 and 0 or 128: 192 stays 192
    // with 0, 256 becomes 0 with 128, 479 becomes 223 with 128; the second argument comes back
    // unchanged.
    EXPECT_EQ(positionOf(192, 16), (Position{192, 0, 16}));
    EXPECT_EQ(positionOf(256, 31), (Position{0, 128, 31}));
    EXPECT_EQ(positionOf(479, 18), (Position{223, 128, 18}));
    EXPECT_EQ(positionOf(299, 17), (Position{43, 128, 17}));
    EXPECT_THROW(positionOf(480, 16), RunError);
    // placeOf reverses the split; 224 with 128 would make 480, and 64 is neither 0 nor 128, so
    // both give nothing.
    EXPECT_EQ(placeOf(223, 128), 479);
    EXPECT_FALSE(placeOf(224, 128));
    EXPECT_FALSE(placeOf(5, 64));
}

// ---- register block settings ----------------------------------------------------------------

namespace {

// The lines the touch screen's creator writes.
std::map<int, BlockLine> creatorBlock()
{
    std::map<int, BlockLine> b;
    for (int k = 2; k <= 99; ++k)
        b[k] = {};
    b[2] = {1, 1, {}};
    b[3] = {3, 2, {}};
    for (int n = 1; n <= 16; ++n)
        b[formatLine(n)] = {5, 14, {}};
    return b;
}

} // namespace

TEST(TouchSettings, NeverStoredBlockLoadsTheCreatorsValues)
{
    const SettingsTexts s = loadSettings(creatorBlock());
    EXPECT_EQ(s.startgraf, QStringLiteral("Gr 2"));
    EXPECT_EQ(s.starttekst, QStringLiteral("1"));
    EXPECT_FALSE(s.klokactief);
    EXPECT_EQ(s.kortewacht, QStringLiteral("2"));
    EXPECT_EQ(s.langewacht, QStringLiteral("3"));
    for (const FieldTexts& f : s.fields) {
        EXPECT_EQ(f, (FieldTexts{"0", "0", "", "0", "0", "0", "0", "0", "0", "14", "5"}));
    }
    auto b = creatorBlock();
    // Code 20 shows as Tx 5 (20 − 15).
    b[2].actgroep = 20;
    EXPECT_EQ(loadSettings(b).starttekst, QStringLiteral("Tx 5"));
    // 32 turns the clock on and leaves -96 as the text start screen, shown as a plain number.
    b[2].actgroep = 32;
    EXPECT_EQ(loadSettings(b).starttekst, QStringLiteral("-96"));
    EXPECT_TRUE(loadSettings(b).klokactief);
}

TEST(TouchSettings, StoreAndLoadBack)
{
    SettingsTexts s = loadSettings(creatorBlock());
    s.startgraf = QStringLiteral("Gr 16");
    s.starttekst = QStringLiteral("Tx 8");
    s.klokactief = true;
    s.fields[2].gs = QStringLiteral("2");
    s.fields[2].as = QStringLiteral("45");
    s.fields[2].ts = QStringLiteral("Keuken");
    s.fields[0].bs = QStringLiteral("128");
    s.fields[0].ps = QStringLiteral("43");
    s.fields[0].ss = QStringLiteral("17");
    auto r = storeSettings(s);
    using Lines = std::map<int, BlockLine>;
    ASSERT_TRUE(std::holds_alternative<Lines>(r)) << std::get<QString>(r).toStdString();
    auto lines = std::get<Lines>(r);
    EXPECT_EQ(lines[2], (BlockLine{15, 151, {}}));
    EXPECT_EQ(lines[16], (BlockLine{45, 178, QStringLiteral("Keuken")}));
    EXPECT_EQ(lines[5], (BlockLine{43, 145, {}}));
    // 2 general lines plus 4 per sensor, the highest key being 97.
    EXPECT_EQ(lines.size(), size_t(2 + 16 * 4));
    EXPECT_EQ(lines.rbegin()->first, 97);
    // Loading the stored lines gives the texts back.
    auto block = creatorBlock();
    for (const auto& [k, l] : lines)
        block[k] = l;
    const SettingsTexts back = loadSettings(block);
    EXPECT_EQ(back.startgraf, s.startgraf);
    EXPECT_EQ(back.starttekst, s.starttekst);
    EXPECT_TRUE(back.klokactief);
    EXPECT_EQ(back.fields, s.fields);
    // The clock flag is taken from the box.
    s.klokactief = false;
    EXPECT_EQ(std::get<Lines>(storeSettings(s))[2], (BlockLine{15, 23, {}}));
}

// Each bad text makes storeSettings return a message instead of lines, naming the 1-based sensor
// and the field.
TEST(TouchSettings, RefusalsNameTheValue)
{
    struct Case {
        std::function<void(SettingsTexts&)> edit;
        const char* mentions;
    } cases[] = {
        {[](SettingsTexts& s) { s.fields[0].gs = QStringLiteral("16"); }, "Sensor 1, groep"},
        {[](SettingsTexts& s) { s.fields[4].as = QStringLiteral("300"); }, "Sensor 5, adres"},
        {[](SettingsTexts& s) { s.fields[15].ps = QStringLiteral("abc"); }, "Sensor 16, gemeten waarde, positie"},
        {[](SettingsTexts& s) { s.fields[1].bs = QStringLiteral("64"); }, "Sensor 2, gemeten waarde, hoge bit"},
        {[](SettingsTexts& s) { s.fields[1].bs = QStringLiteral("128"); s.fields[1].ps = QStringLiteral("224"); },
         "Sensor 2, gemeten waarde, positie"},
        {[](SettingsTexts& s) { s.fields[3].ss = QStringLiteral("128"); }, "schermcode"},
        {[](SettingsTexts& s) { s.fields[3].si = QStringLiteral("-1"); }, "Sensor 4, instelling"},
        {[](SettingsTexts& s) { s.fields[6].kt = QStringLiteral("256"); }, "scheidingsteken"},
        {[](SettingsTexts& s) { s.kortewacht = QStringLiteral("2.5"); }, "Korte wachttijd"},
        {[](SettingsTexts& s) { s.startgraf = QStringLiteral("7"); }, "grafische startscherm"},
        {[](SettingsTexts& s) { s.starttekst = QStringLiteral("1"); }, "tekst-startscherm"},
        {[](SettingsTexts& s) { s.starttekst = QStringLiteral("Tx 17"); }, "tekst-startscherm"},
    };
    for (const Case& c : cases) {
        SettingsTexts s = loadSettings(creatorBlock());
        // Valid start screens first, since the creator's plain "1" as text start screen is itself
        // refused by one of the cases.
        s.startgraf = QStringLiteral("Gr 1");
        s.starttekst = QStringLiteral("Tx 1");
        c.edit(s);
        const auto r = storeSettings(s);
        ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.mentions;
        EXPECT_TRUE(std::get<QString>(r).contains(QLatin1String(c.mentions))) << std::get<QString>(r).toStdString();
    }
}

// Codes 0 to 15 print as Gr 1 to 16 and 16 to 31 as Tx 1 to 16; other values come back as the bare
// number, and parsing wants the exact form, so "Gr 016" fails.
TEST(TouchSettings, StartScreenTexts)
{
    EXPECT_EQ(startGrafText(QStringLiteral("0")), QStringLiteral("Gr 1"));
    EXPECT_EQ(startGrafText(QStringLiteral("15")), QStringLiteral("Gr 16"));
    EXPECT_EQ(startGrafText(QStringLiteral("16")), QStringLiteral("16"));
    EXPECT_EQ(startTekstText(QStringLiteral("31")), QStringLiteral("Tx 16"));
    EXPECT_EQ(startTekstText(QStringLiteral("15")), QStringLiteral("15"));
    EXPECT_EQ(startGrafCode(QStringLiteral("Gr 16")), 15);
    EXPECT_FALSE(startGrafCode(QStringLiteral("Gr 016")));
    EXPECT_EQ(startTekstCode(QStringLiteral("Tx 8")), 23);
}
