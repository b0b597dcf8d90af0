// The memory of a touch screen and the telegram runs that write it. No GUI.
//
// A touch screen at bus address A owns A (its module) and A + 1 (graphic screens 9..16). Every
// region is written word by word with MemoryWordWrite: [address][F0 + group], [d1][d2],
// [location][block], without acknowledgement. The builders here return a whole run as bytes and
// refuse (RunError, a Dutch message) before anything is built when a number does not fit; a
// caller builds the run first and sends it afterwards.
#pragma once
#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::touch {

// A run that cannot be built; the message is Dutch and names what is wrong.
class RunError : public std::runtime_error {
public:
    explicit RunError(const QString& message) : std::runtime_error(message.toStdString()), msg_(message) {}
    QString message() const { return msg_; }
private:
    QString msg_;
};

// ---- memory map ------------------------------------------------------------------------------

// Where one memory word lies: address offset from A (0 or 1), block and location.
struct MemLoc {
    int addressOffset = 0;
    int block = 0;
    int location = 0;
    bool operator==(const MemLoc&) const = default;
};

inline constexpr int kGraphicScreens = 16;
inline constexpr int kGraphicWords = 1920;      // 240 x 128 pixels, 16 pixels a word
inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 128;
inline constexpr int kTextScreens = 8;
inline constexpr int kTextLines = 16;
inline constexpr int kTextColumns = 30;

// Word w (0..1919) of graphic screen s (1..16).
MemLoc graphicWord(int screen, int word);
// Word w (0..14) of line k (1..16) of text screen s (1..8).
MemLoc textWord(int screen, int line, int word);
// A register line of the module (actienr 2..127), location = actienr, block 0.
MemLoc registerLine(int actienr);
// The clock setting, cell 0..3: locations 120..123 of block 0.
MemLoc clockCell(int cell);
// Word k (0..11: two header words, two per line) of button b (1..60) of graphic screen s (1..16).
MemLoc buttonWord(int screen, int button, int word);
// Word k (0..2) of clock action n (1..96).
MemLoc clockActionWord(int action, int word);
// Word k (0..7) of the text of clock action n (1..96).
MemLoc clockTextWord(int action, int word);
// Line l (0..127) of the thermostat displays: location 128 + l of block 0x69.
MemLoc thermostatDisplayLine(int line);

// ---- graphic screens -------------------------------------------------------------------------

// The 1920 words of a picture: its top-left 240 x 128 pixels; bit 7 of the high byte is the
// leftmost pixel of the word; a bit is 1 exactly when the pixel's RGB is 0 (alpha and palette
// index do not count); outside a smaller picture the screen is white.
std::vector<uint16_t> encodeBitmap(const QImage& image);
// Reads a picture (BMP, JPEG or any format Qt reads) by its contents; a null image when it
// cannot be decoded.
QImage readPicture(const QString& path);

// The 5760 telegrams of graphic screen s at A/G (A + 1 for screens 9..16).
QByteArray GraphicScreenWrite(int address, int group, int screen, const std::vector<uint16_t>& words);

// ---- text screens ----------------------------------------------------------------------------

// The text-screen character table: 72 characters, each its character code minus 32.
std::optional<int> textCode(QChar c);
// A line padded with blanks to 30 characters (a longer text is cut).
QString padLine(const QString& line);
// The first character of a line that has no code: its column (1-based), or 0 when all have one.
int firstUncodable(const QString& line);
// The 45 telegrams of line k (1..16) of text screen s (1..16; 9..16 write the blocks of s - 8).
QByteArray TextLineWrite(int address, int group, int screen, int line, const QString& text);

// ---- module commands -------------------------------------------------------------------------

// ScreenActivation codes: text screen s (1..8) 2 + s; graphic screen s 10 + s (1..4), 13 + s
// (5..16). 0 for a number outside.
int textActivationCode(int screen);
int graphicActivationCode(int screen);
// [code][E0 + commandGroup], [A][D0 + G], every number checked first.
QByteArray ModuleCommand(int code, int commandGroup, int address, int group);

// ---- text positions --------------------------------------------------------------------------

// A place q (0..479) on a screen with its screen code (0..127) as a line stores it: low byte,
// high bit (0 or 128) and screen code.
struct Position {
    int low = 0;
    int high = 0;
    int screenCode = 0;
    bool operator==(const Position&) const = default;
};
Position positionOf(int q, int screenCode);
// The place q of a stored position; nullopt when the parts do not make one of 0..479.
std::optional<int> placeOf(int low, int high);
// Splits a stored data byte 2 into high bit and screen code.
inline int highBitOf(int byte2) { return byte2 < 128 ? 0 : 128; }
inline int screenCodeOf(int byte2) { return byte2 < 128 ? byte2 : byte2 - 128; }
// The text position p = q + 1 (1..480) under an overlay point, nullopt between cells or beyond.
std::optional<int> overlayPosition(int x, int y);

// ---- ascii.dbf ------------------------------------------------------------------------------

// The `tc` codes of ascii.dbf, read once: the last row whose `teken` matches gives the code,
// 0 without one.
class AsciiTcCoder {
public:
    AsciiTcCoder() = default;
    explicit AsciiTcCoder(const TTable& ascii);
    int code(QChar c) const;
private:
    QHash<char16_t, int> codes_;
};

} // namespace vtl::touch
