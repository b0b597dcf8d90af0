/*
 * Maps touch-screen memory (graphic screens, text screens, buttons, clock actions and texts,
 * thermostat display lines) to MemLoc block/location pairs, and turns bitmaps and text into the
 * 6-byte word telegrams the module receives. Every writer validates its input through need(),
 * which throws RunError with a Dutch message, so a caller gets either the whole byte array or an
 * exception. The MemLoc functions feed appendWord, which lays out each word. The file also
 * converts text positions to low/high byte pairs and overlay pixel coordinates to cells, and reads
 * a character-to-code table from ascii.dbf.
 */
#include "touch/touch_memory.h"

#include "bus/telegram.h"
#include "dbf/table.h"

#include <QFile>
#include <QImageReader>

namespace vtl::touch {

namespace {

void need(bool ok, const QString& what)
{
    if (!ok)
        throw RunError(what);
}

void checkHost(int address, int group)
{
    need(address >= 0 && address <= 255, QStringLiteral("Het adres %1 ligt niet tussen 0 en 255.").arg(address));
    need(group >= 0 && group <= 15, QStringLiteral("De groep %1 ligt niet tussen 0 en 15.").arg(group));
}

void appendWord(QByteArray& out, int address, int group, int d1, int d2, int location, int block)
{
    // Byte order of one word: target address, 0xF0 plus group (group 3 gives 0xF3), high data
    // byte, low data byte, location, block.
    const char t[6] = {char(address), char(0xF0 + group), char(d1), char(d2), char(location), char(block)};
    out.append(t, 6);
}

} // namespace

// ---- memory map ------------------------------------------------------------------------------

MemLoc graphicWord(int screen, int word)
{
    if (screen < 1 || screen > kGraphicScreens || word < 0 || word >= kGraphicWords)
        throw RunError(QStringLiteral("Grafisch scherm %1, woord %2 bestaat niet.").arg(screen).arg(word));
    MemLoc m;
    int first = 0;
    int base = 0;
    // Each screen spans consecutive blocks of 128 words. Screen 2, word 300 gives block 32 + 2 =
    // 34, location 300 % 128 = 44. Screen 8 starts at location 128 of block 112. Screens 9 to 16
    // sit on the next address from block 0.
    if (screen <= 7) {
        first = 17 + 15 * (screen - 1);
    } else if (screen == 8) {
        first = 112;
        base = 128;
    } else {
        m.addressOffset = 1;
        first = 15 * (screen - 9);
    }
    m.block = first + word / 128;
    m.location = base + word % 128;
    return m;
}

MemLoc textWord(int screen, int line, int word)
{
    if (screen < 1 || screen > kTextScreens || line < 1 || line > kTextLines || word < 0 || word > 14)
        throw RunError(QStringLiteral("Tekstscherm %1, lijn %2, woord %3 bestaat niet.").arg(screen).arg(line).arg(word));
    return {0, 2 * screen - (line <= 8 ? 1 : 0), 15 * ((line - 1) % 8) + word};
}

MemLoc registerLine(int actienr)
{
    if (actienr < 2 || actienr > 127)
        throw RunError(QStringLiteral("Registerlijn %1 bestaat niet.").arg(actienr));
    return {0, 0, actienr};
}

MemLoc clockCell(int cell)
{
    if (cell < 0 || cell > 3)
        throw RunError(QStringLiteral("Klokcel %1 bestaat niet.").arg(cell));
    // The four clock cells are locations 120 to 123 of block 0.
    return {0, 0, 120 + cell};
}

MemLoc buttonWord(int screen, int button, int word)
{
    if (screen < 1 || screen > kGraphicScreens || button < 1 || button > 60 || word < 0 || word > 11)
        throw RunError(QStringLiteral("Scherm %1, knop %2, woord %3 bestaat niet.").arg(screen).arg(button).arg(word));
    // Ten buttons per row, each row in its own block, 12 words per button from location 128.
    // Screen 2, button 23 gives row 2, column 3: block 8, location 152 + word.
    const int row = (button - 1) / 10;
    const int column = (button - 1) % 10 + 1;
    return {0, 6 * (screen - 1) + row, 128 + 12 * (column - 1) + word};
}

MemLoc clockActionWord(int action, int word)
{
    if (action < 1 || action > 96 || word < 0 || word > 2)
        throw RunError(QStringLiteral("Klokactie %1, woord %2 bestaat niet.").arg(action).arg(word));
    // 42 actions of 3 words per block, from block 0x60. Action 50 gives block 0x61, location 149 +
    // word.
    return {0, 0x60 + (action - 1) / 42, 128 + 3 * ((action - 1) % 42) + word};
}

MemLoc clockTextWord(int action, int word)
{
    if (action < 1 || action > 96 || word < 0 || word > 7)
        throw RunError(QStringLiteral("Tekst van klokactie %1, woord %2 bestaat niet.").arg(action).arg(word));
    // 16 texts of 8 words per block, from block 0x63. Action 20 gives block 0x64, location 152 +
    // word.
    return {0, 0x63 + (action - 1) / 16, 128 + 8 * ((action - 1) % 16) + word};
}

MemLoc thermostatDisplayLine(int line)
{
    if (line < 0 || line > 127)
        throw RunError(QStringLiteral("Displaylijn %1 bestaat niet.").arg(line));
    return {0, 0x69, 128 + line};
}

// ---- graphic screens -------------------------------------------------------------------------

std::vector<uint16_t> encodeBitmap(const QImage& image)
{
    // A row is 15 words of 16 pixels each, leftmost pixel in the top bit. A pixel whose RGB is all
    // zero sets its bit, whatever its alpha. A null image gives all zeros, and a larger image is
    // cropped.
    std::vector<uint16_t> words(kGraphicWords, 0);
    if (image.isNull())
        return words;
    // One format to read from: 32-bit RGB keeps every pixel's colour (a palette is resolved).
    const QImage img = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(img.width(), kScreenWidth);
    const int h = std::min(img.height(), kScreenHeight);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uint16_t* row = words.data() + 15 * y;
        for (int x = 0; x < w; ++x) {
            // For x = 17: word 1, mask 0x8000 >> 1 = 0x4000.
            if ((line[x] & 0x00FFFFFFu) == 0)
                row[x / 16] |= uint16_t(0x8000u >> (x % 16));
        }
    }
    return words;
}

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    // The format comes from the file's content rather than its extension. A failed read returns a
    // null image, which encodeBitmap turns into an all-zero screen.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    return img;
}

QByteArray GraphicScreenWrite(int address, int group, int screen, const std::vector<uint16_t>& words)
{
    need(screen >= 1 && screen <= kGraphicScreens,
         QStringLiteral("Grafisch scherm %1 bestaat niet (1 tot 16).").arg(screen));
    need(words.size() == size_t(kGraphicWords), QStringLiteral("Het beeld heeft niet 1920 woorden."));
    checkHost(address, group);
    // Screens 9 to 16 are written to address + 1, so address 255 cannot receive them.
    const int target = address + graphicWord(screen, 0).addressOffset;
    need(target <= 255, QStringLiteral("Grafisch scherm %1 ligt op adres %2 + 1, dat niet bestaat: een touchscreen "
                                       "op adres 255 kan de schermen 9 tot 16 niet ontvangen.")
                            .arg(screen)
                            .arg(address));
    QByteArray out;
    out.reserve(kGraphicWords * 6);
    for (int w = 0; w < kGraphicWords; ++w) {
        const MemLoc m = graphicWord(screen, w);
        appendWord(out, target, group, words[size_t(w)] >> 8, words[size_t(w)] & 0xFF, m.location, m.block);
    }
    return out;
}

// ---- text screens ----------------------------------------------------------------------------

std::optional<int> textCode(QChar c)
{
    const char16_t u = c.unicode();
    // Each accepted character's code is its Unicode value minus 32 ('A' gives 33). Any other
    // character has no code.
    if (u == ' ' || u == '"' || u == '#' || u == '*' || u == '-' || u == '/' || (u >= '0' && u <= ';') ||
        u == '=' || (u >= 'A' && u <= 'Z') || u == '_' || (u >= 'a' && u <= 'z'))
        return int(u) - 32;
    return std::nullopt;
}

QString padLine(const QString& line)
{
    // The line is cut to kTextColumns and padded with spaces, so indexing below stays inside it.
    return line.left(kTextColumns).leftJustified(kTextColumns, QLatin1Char(' '));
}

// Returns the 1-based column of the first character without a code, or 0 when every character has
// one.
int firstUncodable(const QString& line)
{
    for (int i = 0; i < line.size(); ++i)
        if (!textCode(line.at(i)))
            return i + 1;
    return 0;
}

QByteArray TextLineWrite(int address, int group, int screen, int line, const QString& text)
{
    need(screen >= 1 && screen <= 16, QStringLiteral("Tekstscherm %1 bestaat niet.").arg(screen));
    need(line >= 1 && line <= kTextLines, QStringLiteral("Lijn %1 bestaat niet (1 tot 16).").arg(line));
    checkHost(address, group);
    const QString padded = padLine(text);
    if (const int col = firstUncodable(padded))
        throw RunError(QStringLiteral("Het teken \"%1\" op lijn %2, kolom %3 heeft geen code op het touchscreen.")
                           .arg(padded.at(col - 1))
                           .arg(line)
                           .arg(col));
    // Screens above kTextScreens but up to 16 fold onto screen minus kTextScreens, so both numbers
    // write the same memory.
    const int s = screen > kTextScreens ? screen - kTextScreens : screen;
    QByteArray out;
    out.reserve(15 * 6);
    // Each word packs two characters, the left one as the high byte.
    for (int w = 0; w < 15; ++w) {
        const MemLoc m = textWord(s, line, w);
        appendWord(out, address, group, *textCode(padded.at(2 * w)), *textCode(padded.at(2 * w + 1)), m.location,
                   m.block);
    }
    return out;
}

// ---- module commands -------------------------------------------------------------------------

int textActivationCode(int screen)
{
    // Text screens 1 to 8 give codes 3 to 10; any other screen gives 0.
    return screen >= 1 && screen <= 8 ? 2 + screen : 0;
}

int graphicActivationCode(int screen)
{
    // Screens 1 to 4 give 11 to 14 and screens 5 to 16 give 18 to 29; any other screen gives 0.
    if (screen >= 1 && screen <= 4)
        return 10 + screen;
    if (screen >= 5 && screen <= 16)
        return 13 + screen;
    return 0;
}

QByteArray ModuleCommand(int code, int commandGroup, int address, int group)
{
    need(code >= 0 && code <= 255, QStringLiteral("De code %1 ligt niet tussen 0 en 255.").arg(code));
    need(commandGroup >= 0 && commandGroup <= 15,
         QStringLiteral("De commandogroep %1 ligt niet tussen 0 en 15.").arg(commandGroup));
    checkHost(address, group);
    // bus::ModuleCommand takes the command group last, after address and group.
    return bus::ModuleCommand(code, address, group, commandGroup);
}

// ---- text positions --------------------------------------------------------------------------

Position positionOf(int q, int screenCode)
{
    need(q >= 0 && q <= 479, QStringLiteral("Positie %1 ligt niet tussen 1 en 480.").arg(q + 1));
    need(screenCode >= 0 && screenCode <= 127, QStringLiteral("Schermcode %1 ligt niet tussen 0 en 127.").arg(screenCode));
    // q is zero-based. q = 300 gives low byte 44 and high 128, with the screen code passed
    // through.
    return {q % 256, q >= 256 ? 128 : 0, screenCode};
}

std::optional<int> placeOf(int low, int high)
{
    // The inverse of positionOf: any high byte other than 0 or 128, or a place beyond 479, gives
    // nullopt.
    if (low < 0 || low > 255 || (high != 0 && high != 128))
        return std::nullopt;
    const int q = low + (high ? 256 : 0);
    if (q > 479)
        return std::nullopt;
    return q;
}

namespace {

// Values up to firstLast fall in cell 0. Beyond that a value lies in cell v/8, but an exact
// multiple of 8 is a border and gives nullopt. So x = 5 gives 0, x = 20 gives 2 and x = 16 gives
// nullopt.
std::optional<int> cell(int v, int firstLast, int count)
{
    if (v < 0)
        return std::nullopt;
    if (v <= firstLast)
        return 0;
    const int k = v / 8;
    if (k >= 1 && k < count && v % 8 != 0)
        return k;
    return std::nullopt;
}

} // namespace

std::optional<int> overlayPosition(int x, int y)
{
    const auto c = cell(x, 7, 30);
    const auto r = cell(y, 6, 16);
    if (!c || !r)
        return std::nullopt;
    // 30 columns per row, numbered from 1: x = 20, y = 10 gives column 2, row 1, position 33.
    return 30 * *r + *c + 1;
}

// ---- ascii.dbf ------------------------------------------------------------------------------

AsciiTcCoder::AsciiTcCoder(const TTable& ascii)
{
    // Without both fields or an active table the map stays empty, and every character codes as 0.
    bool hasTeken = ascii.hasField(QStringLiteral("teken")), hasTc = ascii.hasField(QStringLiteral("tc"));
    if (!hasTeken || !hasTc || !ascii.Active())
        return;
    int fTeken = -1, fTc = -1;
    for (int i = 0; i < ascii.FieldCount(); ++i) {
        if (ascii.fieldName(i).compare(QLatin1String("teken"), Qt::CaseInsensitive) == 0)
            fTeken = i;
        else if (ascii.fieldName(i).compare(QLatin1String("tc"), Qt::CaseInsensitive) == 0)
            fTc = i;
    }
    for (int r = 1; r <= ascii.PhysicalCount(); ++r) {
        // Deleted records and empty teken values are skipped, and only the first character of
        // teken counts. A later record for the same character overwrites an earlier one.
        if (ascii.isDeletedRecNo(r))
            continue;
        const QString t = ascii.valueAtRecNo(r, fTeken);
        if (t.isEmpty())
            continue;
        codes_[t.at(0).unicode()] = ascii.valueAtRecNo(r, fTc).trimmed().toInt();
    }
}

int AsciiTcCoder::code(QChar c) const
{
    // A character missing from ascii.dbf codes as 0.
    return codes_.value(c.unicode(), 0);
}

} // namespace vtl::touch
