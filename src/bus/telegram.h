// Bus telegrams: two bytes, [address][function x 16 + group]. No framing, no checksum.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vtl::bus {

enum Function : uint8_t {
    Basis = 0, Reset = 1, Toggle = 2, Set = 3, Misc = 4, Status = 5, Sturing = 6, Meetwaarde = 7,
    Analoog = 8, Klok = 9, Teller = 10, Techniek = 11, Pager = 12, Select = 13, Data = 14, Program = 15
};

// "Basis" .. "Program".
QString functionName(int code);
// Exact (case-sensitive) name to code; nullopt for an unknown name.
std::optional<int> functionCode(const QString& name);
// The converter: name to code x 16 as the function field's value; unknown names give 0.
int functionValue(const QString& name);
// The 14 names offered in function choosers ("Reset" .. "Data").
const QStringList& functionList();
// Tables store code + 1 in `fcttext`.
inline int fcttextOf(int code) { return code + 1; }
inline int codeOfFcttext(int fcttext) { return fcttext - 1; }

// A value out of its range: the telegram is refused, never wrapped.
class RangeError : public std::invalid_argument {
public:
    explicit RangeError(const QString& what);
    QString message() const { return msg_; }
private:
    QString msg_;
};

struct BusTelegram {
    uint8_t address = 0;   // 0..255 (255 = every module of the group)
    uint8_t fg = 0;        // function x 16 + group

    int function() const { return fg >> 4; }
    int group() const { return fg & 0x0F; }
    QByteArray bytes() const { return QByteArray{reinterpret_cast<const char*>(&address), 1} + char(fg); }

    // Checked construction: address 0..255, function 0..15, group 0..15.
    static BusTelegram make(int address, int function, int group);
    static BusTelegram raw(uint8_t b1, uint8_t b2) { return {b1, b2}; }
};

// Command codes of ModuleCommand. A touch screen's screen activations are 0x03..0x0E and
// 0x12..0x1D; its clock is set with SetClock and read back field by field with 0x29..0x2F.
enum ModuleCommandCode : uint8_t {
    VersionRequest = 0x0F, ColdReset = 0x10, SetClock = 0x11,
    ClockReadBackFirst = 0x29, ClockReadBackLast = 0x2F
};

// [code][0xE0 + command group], [module address][0xD0 + module group]; command group 0..15
QByteArray ModuleCommand(int code, int address, int group, int commandGroup = 0);
// [value][0xE0 + unit], [address][0x60 + group]; unit 0 = percent, 8 = seconds, 9 = minutes
QByteArray DirectControl(int value, int unit, int address, int group);
// [module address][0xF0 + module group], [data1][data2], [location][block]
QByteArray MemoryWordWrite(int address, int group, int data1, int data2, int location, int block = 0);
// The module's parameter word: location 0.
QByteArray ParameterWrite(int address, int group, int data1, int data2);
// Clears locations 2..127 with [0][0]: 126 memory writes.
QByteArray ModuleErase(int address, int group, int block = 0);
// Writes [new address][high + new group] into location 1 of the module at old address/group;
// high is 0xB0 for the newer programming method, 0 for the older ones.
QByteArray Readdress(int oldAddress, int oldGroup, int newAddress, int newGroup, int high = 0xB0);
// Initial addressing: gives a module that listens at group 0, address 0 its address
// (Readdress from 0/0).
QByteArray InitialAddress(int newAddress, int newGroup, int high = 0xB0);
// A module in factory state takes its factory address: [FF][FF], [address][B0], [01][00].
QByteArray FactoryAddress(int address);

} // namespace vtl::bus
