/*
 * Covers the table of sixteen function names, with conversions between code, name, field value and
 * fcttext. Covers BusTelegram, which puts the function in the high nibble and the group in the low
 * nibble of its second byte. Also covers the builders that produce the byte sequences for module
 * commands, direct control, memory and parameter writes, and addressing. Each builder is compared
 * byte for byte. An out-of-range input must throw RangeError with an exact message instead of
 * being masked into range.
 */
#include "bus/telegram.h"
#include "testutil.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

using namespace vtl::bus;

namespace {

using testutil::hex;
// Prints the bytes as spaced hex, so a failed comparison shows which byte differs.
std::string show(const QByteArray& b) { return b.toHex(' ').toStdString(); }

} // namespace

// functionValue is the code moved into the high nibble; for example, Meetwaarde has code 7 and
// value 112. fcttextOf and codeOfFcttext must round-trip every code, and codes outside 0..15 give
// an empty name.
TEST(FunctionNames, CodesNamesAndFieldValues)
{
    const char* names[] = {"Basis", "Reset", "Toggle", "Set", "Misc", "Status", "Sturing",
                           "Meetwaarde", "Analoog", "Klok", "Teller", "Techniek", "Pager",
                           "Select", "Data", "Program"};
    for (int code = 0; code < 16; ++code) {
        EXPECT_EQ(functionName(code), names[code]);
        EXPECT_EQ(functionCode(names[code]), code);
        EXPECT_EQ(functionValue(names[code]), code * 16) << names[code];
        EXPECT_EQ(codeOfFcttext(fcttextOf(code)), code);
    }
    EXPECT_EQ(fcttextOf(Techniek), 12);
    EXPECT_EQ(functionName(-1), "");
    EXPECT_EQ(functionName(16), "");
}

// Matching is exact: a different case, surrounding spaces or an unknown name all give 0, the same
// value as Basis. Only an empty functionCode result tells an unknown name apart from Basis.
TEST(FunctionNames, TheConverterIsExactAndGivesZeroForUnknownNames)
{
    struct Case { const char* name; int value; };
    const Case cases[] = {
        {"Program", 240}, {"Data", 224}, {"Set", 48}, {"set", 0}, {"SET", 0}, {" Set", 0},
        {"Set ", 0}, {"", 0}, {"Onbekend", 0}, {"Techniek", 176},
    };
    for (const Case& c : cases)
        EXPECT_EQ(functionValue(c.name), c.value) << c.name;
    EXPECT_FALSE(functionCode("set").has_value());
}

// The list leaves out Basis (code 0) and Program (code 15).
TEST(FunctionNames, ChoosersOfferTheFourteenFromResetToData)
{
    EXPECT_EQ(functionList(),
              (QStringList{"Reset", "Toggle", "Set", "Misc", "Status", "Sturing", "Meetwaarde",
                           "Analoog", "Klok", "Teller", "Techniek", "Pager", "Select", "Data"}));
}

TEST(BusTelegram, MakePacksFunctionAndGroupIntoTheSecondByte)
{
    const BusTelegram t = BusTelegram::make(255, Set, 15);
    EXPECT_EQ(t.bytes(), hex("ff3f"));
    EXPECT_EQ(t.function(), Set);
    EXPECT_EQ(t.group(), 15);
    EXPECT_EQ(BusTelegram::make(0, Basis, 0).bytes(), hex("0000"));
    EXPECT_EQ(BusTelegram::make(12, Program, 5).bytes(), hex("0cf5"));
    // raw takes both bytes unchanged; 0xD2 splits into function 13 (Select) and group 2.
    const BusTelegram r = BusTelegram::raw(0x11, 0xD2);
    EXPECT_EQ(r.function(), Select);
    EXPECT_EQ(r.group(), 2);
}

// Spaces in the expected strings only group the bytes for reading and are removed before fromHex.
// For example, DirectControl(5, 8, 40, 1) gives 05, then 0xE0 plus 8, then 40 (0x28), then 0x60
// plus 1. Readdress puts 0xB0 plus the new group in its fourth byte unless a high part is passed,
// so 0 gives 02. FactoryAddress(10) equals Readdress(255, 15, 10, 0).
TEST(Builders, ByteForByte)
{
    struct Case { const char* what; QByteArray got; const char* expected; };
    const Case cases[] = {
        {"version request", ModuleCommand(VersionRequest, 17, 2), "0fe0 11d2"},
        {"cold reset of a whole group", ModuleCommand(ColdReset, 255, 3), "10e0 ffd3"},
        {"5-second timer", DirectControl(5, 8, 40, 1), "05e8 2861"},
        {"minutes timer", DirectControl(30, 9, 7, 0), "1ee9 0760"},
        {"dim level 100 %", DirectControl(100, 0, 9, 15), "64e0 096f"},
        {"memory word", MemoryWordWrite(200, 4, 0xAB, 0xCD, 0x7F, 1), "c8f4 abcd 7f01"},
        {"parameters, boxes 1, 3 and 9", ParameterWrite(17, 2, 0x05, 0x01), "11f2 0501 0000"},
        {"readdress, newer modules", Readdress(20, 1, 30, 2), "14f1 1eb2 0100"},
        {"readdress, older modules", Readdress(20, 1, 30, 2, 0), "14f1 1e02 0100"},
        {"initial addressing", InitialAddress(12, 5), "00f0 0cb5 0100"},
        {"push-button factory address", Readdress(255, 15, 10, 0), "ffff 0ab0 0100"},
        {"factory address", FactoryAddress(10), "ffff 0ab0 0100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(c.got), show(QByteArray::fromHex(QByteArray(c.expected).replace(' ', ""))))
            << c.what;
}

// Each six-byte record is a memory word write with data 0,0 for locations 2 to 127 in turn, with
// block 0 by default. Passing 2 as the block makes the first record's location and block bytes 02
// 02.
TEST(Builders, ModuleEraseClearsLocations2To127InOrder)
{
    const QByteArray b = ModuleErase(33, 6);
    ASSERT_EQ(b.size(), 126 * 6);
    for (int i = 0; i < 126; ++i)
        EXPECT_EQ(show(b.mid(i * 6, 6)), show(MemoryWordWrite(33, 6, 0, 0, 2 + i, 0))) << i;
    EXPECT_EQ(ModuleErase(33, 6, 2).mid(4, 2), hex("0202"));
}

// Each case must throw instead of returning bytes, and the message from both message() and what()
// must match exactly. A build that returns counts as a failure and prints the bytes it gave.
TEST(Builders, OutOfRangeValuesAreRefusedNeverWrapped)
{
    struct Case { const char* what; std::function<QByteArray()> build; QString message; };
    const Case cases[] = {
        {"address 300", [] { return BusTelegram::make(300, Set, 0).bytes(); },
         "Adres 300 ligt buiten 0..255"},
        {"group 16", [] { return BusTelegram::make(1, Set, 16).bytes(); },
         "Groep 16 ligt buiten 0..15"},
        {"function 16", [] { return BusTelegram::make(1, 16, 0).bytes(); },
         "Functie 16 ligt buiten 0..15"},
        {"negative address", [] { return ModuleCommand(ColdReset, -1, 0); },
         "Adres -1 ligt buiten 0..255"},
        {"command 256", [] { return ModuleCommand(256, 1, 0); }, "Commando 256 ligt buiten 0..255"},
        {"direct control value", [] { return DirectControl(256, 0, 1, 0); },
         "Waarde 256 ligt buiten 0..255"},
        {"direct control unit", [] { return DirectControl(5, 16, 1, 0); },
         "Eenheid 16 ligt buiten 0..15"},
        {"direct control group", [] { return DirectControl(5, 8, 1, 16); },
         "Groep 16 ligt buiten 0..15"},
        {"memory data", [] { return MemoryWordWrite(1, 0, 0, 300, 2); },
         "Waarde 300 ligt buiten 0..255"},
        {"memory location", [] { return MemoryWordWrite(1, 0, 0, 0, 256); },
         "Locatie 256 ligt buiten 0..255"},
        {"memory block", [] { return MemoryWordWrite(1, 0, 0, 0, 2, -1); },
         "Blok -1 ligt buiten 0..255"},
        {"parameter group", [] { return ParameterWrite(1, 16, 0, 0); }, "Groep 16 ligt buiten 0..15"},
        {"erase address", [] { return ModuleErase(256, 0); }, "Adres 256 ligt buiten 0..255"},
        {"readdress new address", [] { return Readdress(1, 0, 300, 0); },
         "Adres 300 ligt buiten 0..255"},
        {"readdress new group", [] { return Readdress(1, 0, 3, 16); }, "Groep 16 ligt buiten 0..15"},
        {"readdress old group", [] { return Readdress(1, 16, 3, 0); }, "Groep 16 ligt buiten 0..15"},
        {"readdress high 177", [] { return Readdress(1, 0, 3, 0, 177); },
         "Hoog deel 177 is geen veelvoud van 16 tussen 0 en 240"},
        {"readdress high 256", [] { return Readdress(1, 0, 3, 0, 256); },
         "Hoog deel 256 is geen veelvoud van 16 tussen 0 en 240"},
        {"initial group", [] { return InitialAddress(12, 16); }, "Groep 16 ligt buiten 0..15"},
        {"factory address 256", [] { return FactoryAddress(256); }, "Adres 256 ligt buiten 0..255"},
    };
    for (const Case& c : cases) {
        try {
            const QByteArray b = c.build();
            ADD_FAILURE() << c.what << " gave " << show(b);
        } catch (const RangeError& e) {
            EXPECT_EQ(e.message().toStdString(), c.message.toStdString()) << c.what;
            EXPECT_EQ(std::string(e.what()), c.message.toStdString()) << c.what;
        }
    }
}

// The fourth byte is the high part plus the new group, for example 0x30 plus 7 gives 0x37. This is
// checked for all sixteen multiples of 16 from 0 to 0xF0.
TEST(Builders, EveryHighPartOfAReaddressIsAccepted)
{
    for (int high = 0; high <= 0xF0; high += 0x10)
        EXPECT_EQ(uint8_t(Readdress(1, 0, 3, 7, high).at(3)), high + 7) << high;
}
