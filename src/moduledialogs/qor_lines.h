// Lines of qor.dbf, the input modules' register lines, and everything about them that is no
// window: the memory words a line stands for, the bytes a read-back expects, the checks that
// come before a telegram or a write, the choosers' item lists, the decoding of the module's
// answers and the walks over one module's block of 56 lines.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vtl {
class TTable;
}

namespace vtl::qor {

// Switches the window offers (1..6 connections, 7 and 8 the auxiliary buttons), lines per switch
// and lines per module in the table.
constexpr int kSwitches = 8;
constexpr int kRegisters = 4;
constexpr int kModuleLines = 56;
constexpr int kTimerCell = 2;
constexpr int kBlockCell = 0x43;   // 67

// One record of qor.dbf as the window reads it. Numbers are kept as their texts too, so that a
// damaged field ("***", "x") is refused instead of read as 0.
struct Line {
    int recno = 0;
    QString naam;
    QString printgr, printad, schak, reg, groep, adres, onOff, volgnum, pins, led, t1, t2;
    QString uitgang, functie, flank;

    int num(const QString& f) const { return f.trimmed().toInt(); }
    int Printgr() const { return num(printgr); }
    int Printad() const { return num(printad); }
    int Schak() const { return num(schak); }
    int Reg() const { return num(reg); }
    int Groep() const { return num(groep); }
    int Adres() const { return num(adres); }
    int OnOff() const { return num(onOff); }
    int Volgnum() const { return num(volgnum); }
    int Pins() const { return num(pins); }
    int Led() const { return num(led); }
    bool active() const { return OnOff() != 0; }
    // "Printad,Naammodule": the key zoekprint shows.
    QString key() const { return printad.trimmed() + QLatin1Char(',') + naam; }
};

Line readLine(TTable& t);              // the current record
Line lineAt(TTable& t, int recno);     // any record, the cursor kept

// The module a window has loaded: the lines it may touch carry these three.
struct Module {
    QString naam;
    int printad = -1;
    int printgr = -1;
    bool valid() const { return printad >= 0; }
    bool owns(const Line& l) const
    {
        return valid() && l.naam == naam && l.Printad() == printad && l.Printgr() == printgr;
    }
};

// ---- codes ---------------------------------------------------------------------------------

// 0x00 .. 0xF0 by the exact function name; any other text 0.
int functionCode(const QString& functie);
// By the exact flank text; "Uitgang" gives 0x44 with "Invers volgen", 0x40 otherwise.
int flankCode(const QString& flank, const QString& functie);
// The pulse count a line programs: the window's count for a "Pulsteller" line, else 0.
int pulseCount(const Line& l, int pulsen);

// ---- checks ----------------------------------------------------------------------------------

// A strict whole number in lo..hi (blanks around it allowed); nullopt otherwise.
std::optional<int> number(const QString& text, int lo, int hi);
// A whole number for a table field: an empty field reads 0 as the table reads it.
std::optional<int> fieldNumber(const QString& text, int lo, int hi);
// Checks what programming a line reads; empty when it is sound, else the Dutch message.
QString checkLine(const Line& l);

// ---- telegrams ----------------------------------------------------------------------------

// The two memory words of a line (12 bytes; a checked line): [ad][F0+gr] [adres][fct+groep]
// [volgnum][00] [ad][F0+gr] [80+flank][pulses] [volgnum+1][00]; an inactive line writes 00 00.
QByteArray lineTelegrams(const Line& l, int pulsen);
// The 16 bytes a read-back of a switch expects, in the module's order (r = 1..4 x 4 values).
std::array<int, 4> expectedBytes(const Line& l, int pulsen);
// Cell 2: [ad][F0+gr] [t1][t2] [02][00].
QByteArray timerTelegrams(int printad, int printgr, int t1, int t2);
// Cell 67: [ad][F0+gr] [blokadr][blokgrp] [43][00].
QByteArray blockTelegrams(int printad, int printgr, int blokadr, int blokgrp);
// A module in factory state gets address 2 in group 0 and its timer word 3/3.
QByteArray factoryHead();

// ---- choosers ----------------------------------------------------------------------------

QStringList flankItems(int reg, int schak, int led);
// The flank text an item stands for; empty when the index names no item.
QString flankChoice(int reg, int schak, int led, int index);
QStringList functionItems(const QString& flank);
QString functionChoice(const QString& flank, int index);
// The role marker register line 1's flank gives the switch.
int ledOfFlank(const QString& flank);

// ---- answers -----------------------------------------------------------------------------

// "Check IO": which of the six connections are inputs.
std::array<bool, 6> inputsOf(int v);
// "Check OC": the captions of the six buttons; `output` tells which connections are outputs.
std::array<QString, 6> contactCaptions(int v, const std::array<bool, 6>& output);

// ---- the module's block ------------------------------------------------------------------

// The first line whose "Printad,Naammodule" equals the key; 0 when there is none (never the
// last line).
int findModule(TTable& t, const QString& key);
// The four lines of the switch the line at `recno` belongs to (register 1 first), all of the
// module and of that one switch; empty when the table does not hold them so.
std::vector<int> switchLines(TTable& t, const Module& m, int recno);
// Register line 1 of switch `schak` of the module whose first line is `first`; 0 when the
// block does not hold it where it should.
int switchStart(TTable& t, const Module& m, int first, int schak);
// The message for a line that is not where the window expected it.
QString outsideModuleMessage();

} // namespace vtl::qor
