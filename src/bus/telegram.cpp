/*
 * Encodes bus telegrams and multi-telegram sequences as byte arrays, and maps function codes to
 * their names and back. Each builder checks every argument first and throws RangeError when one is
 * out of range, so no value is ever masked into a wrong byte; only then does it append byte pairs.
 * MemoryWordWrite is the core that ParameterWrite, ModuleErase and Readdress reuse, and
 * InitialAddress goes through Readdress.
 */
#include "bus/telegram.h"

#include <array>

namespace vtl::bus {

namespace {

const std::array<QString, 16>& names()
{
    // The index is the function code 0..15, in the order of the Function enum; the static is built
    // on first use.
    static const std::array<QString, 16> n = {
        QStringLiteral("Basis"),   QStringLiteral("Reset"),      QStringLiteral("Toggle"),
        QStringLiteral("Set"),     QStringLiteral("Misc"),       QStringLiteral("Status"),
        QStringLiteral("Sturing"), QStringLiteral("Meetwaarde"), QStringLiteral("Analoog"),
        QStringLiteral("Klok"),    QStringLiteral("Teller"),     QStringLiteral("Techniek"),
        QStringLiteral("Pager"),   QStringLiteral("Select"),     QStringLiteral("Data"),
        QStringLiteral("Program"),
    };
    return n;
}

void check(const char* what, int value, int lo, int hi)
{
    // The range is inclusive; for example group 16 throws "Groep 16 ligt buiten 0..15".
    if (value < lo || value > hi)
        throw RangeError(QStringLiteral("%1 %2 ligt buiten %3..%4")
                             .arg(QString::fromLatin1(what)).arg(value).arg(lo).arg(hi));
}

void checkAddress(int v) { check("Adres", v, 0, 255); }
void checkGroup(int v) { check("Groep", v, 0, 15); }
void checkByte(const char* what, int v) { check(what, v, 0, 255); }

// The high part added to a group: a function nibble, 0x00, 0x10 .. 0xF0.
void checkHigh(int high)
{
    // Accepts 0x00, 0x10 .. 0xF0: 0xB0 passes, 0xB1 fails the low-nibble test and 0x100 exceeds
    // 0xF0.
    if (high < 0 || high > 0xF0 || (high & 0x0F) != 0)
        throw RangeError(QStringLiteral("Hoog deel %1 is geen veelvoud van 16 tussen 0 en 240").arg(high));
}

void appendPair(QByteArray& out, int b1, int b2)
{
    // The values are already checked to 0..255, so the uint8_t cast keeps them unchanged.
    out.append(char(uint8_t(b1)));
    out.append(char(uint8_t(b2)));
}

} // namespace

QString functionName(int code)
{
    // An out-of-range code gives an empty name instead of throwing.
    if (code < 0 || code > 15)
        return {};
    return names()[size_t(code)];
}

std::optional<int> functionCode(const QString& name)
{
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name)
            return int(i);
    return std::nullopt;
}

int functionValue(const QString& name)
{
    // "Set" gives 3 x 16 = 48, while an unknown name gives 0, the same value as "Basis".
    return functionCode(name).value_or(0) * 16;
}

const QStringList& functionList()
{
    static const QStringList list = [] {
        QStringList l;
        // Runs from Reset (1) to Data (14), which leaves out Basis and Program.
        for (int c = Reset; c <= Data; ++c)
            l << functionName(c);
        return l;
    }();
    return list;
}

RangeError::RangeError(const QString& what)
    : std::invalid_argument(what.toStdString()), msg_(what)
{
}

BusTelegram BusTelegram::make(int address, int function, int group)
{
    checkAddress(address);
    check("Functie", function, 0, 15);
    checkGroup(group);
    // Example: make(12, 3, 4) gives address 12 and fg 3 x 16 + 4 = 0x34.
    return {uint8_t(address), uint8_t(function * 16 + group)};
}

QByteArray ModuleCommand(int code, int address, int group, int commandGroup)
{
    checkByte("Commando", code);
    checkAddress(address);
    checkGroup(group);
    checkGroup(commandGroup);
    QByteArray out;
    // Two telegrams: the command code with the command group in the 0xE0 slot, then the module's
    // address with its group in the 0xD0 slot.
    appendPair(out, code, 0xE0 + commandGroup);
    appendPair(out, address, 0xD0 + group);
    return out;
}

QByteArray DirectControl(int value, int unit, int address, int group)
{
    checkByte("Waarde", value);
    check("Eenheid", unit, 0, 15);
    checkAddress(address);
    checkGroup(group);
    QByteArray out;
    appendPair(out, value, 0xE0 + unit);
    appendPair(out, address, 0x60 + group);
    return out;
}

QByteArray MemoryWordWrite(int address, int group, int data1, int data2, int location, int block)
{
    checkAddress(address);
    checkGroup(group);
    checkByte("Waarde", data1);
    checkByte("Waarde", data2);
    checkByte("Locatie", location);
    checkByte("Blok", block);
    QByteArray out;
    appendPair(out, address, 0xF0 + group);
    appendPair(out, data1, data2);
    appendPair(out, location, block);
    return out;
}

QByteArray ParameterWrite(int address, int group, int data1, int data2)
{
    return MemoryWordWrite(address, group, data1, data2, 0, 0);
}

QByteArray ModuleErase(int address, int group, int block)
{
    checkAddress(address);
    checkGroup(group);
    checkByte("Blok", block);
    QByteArray out;
    // 126 locations (2..127) of 6 bytes each.
    out.reserve(126 * 6);
    for (int location = 2; location <= 127; ++location)
        out += MemoryWordWrite(address, group, 0, 0, location, block);
    return out;
}

QByteArray Readdress(int oldAddress, int oldGroup, int newAddress, int newGroup, int high)
{
    checkAddress(oldAddress);
    checkGroup(oldGroup);
    checkAddress(newAddress);
    checkGroup(newGroup);
    checkHigh(high);
    // Writes location 1, block 0, of the old module; for example high 0xB0 with new group 3 gives
    // the second data byte 0xB3.
    return MemoryWordWrite(oldAddress, oldGroup, newAddress, high + newGroup, 1, 0);
}

QByteArray InitialAddress(int newAddress, int newGroup, int high)
{
    // Readdress checks the new address, group and high part.
    return Readdress(0, 0, newAddress, newGroup, high);
}

QByteArray FactoryAddress(int address)
{
    checkAddress(address);
    QByteArray out;
    // The address is checked to 0..255, so char(address) keeps its value; the other bytes are
    // fixed.
    out.append(char(0xFF)).append(char(0xFF));
    out.append(char(address)).append(char(0xB0));
    out.append(char(0x01)).append(char(0x00));
    return out;
}

} // namespace vtl::bus
