// The lines of an infrared receiver in rc5.dbf: a line's three telegrams, the press and release
// line of a channel, the lines of one receiver; every value checked before a telegram is built.
// No window code here.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vtl {

class TTable;

namespace ir {

constexpr int kChannels = 63;
constexpr int kLinesPerReceiver = 2 * kChannels;

// A press line: KanNr 3..65; a release line: 67..129 (the press line's + 64).
inline bool isPress(int kannr) { return kannr >= 3 && kannr <= 65; }
inline bool isRelease(int kannr) { return kannr >= 67 && kannr <= 129; }

// The function name's code x 16; 0 for a name that is none of the sixteen.
int functionByte(const QString& functie);

struct IrLine {
    int recno = 0;
    QString naammodule;
    int printnumme = 0, printgroep = 0;
    int kannr = 0, groep = 0, adres = 0;
    QString functie;
};

// Line `recno`, every value checked: the receiver's address 0..255 (its text too) and group
// 0..15, KanNr 3..65 or 67..129, the target's group 0..15 and address 0..255. A Dutch message
// naming the line and the field otherwise.
// `Scope::Module` checks the receiver's address and group only (module commands),
// `Scope::Target` the target's too (target tests); `Scope::Line` every value.
enum class Scope { Module, Target, Line };
std::optional<QString> readLine(TTable& t, int recno, IrLine* line, Scope scope = Scope::Line);

// [Printnumme][F0 + Printgroep], [Adres][function byte + Groep], [KanNr][00], one telegram each.
QList<QByteArray> lineTelegrams(const IrLine& l);
// "Prog kan op groep 15": [Printnumme][F0][Adres] and [function byte + Groep][KanNr][F0].
QList<QByteArray> group15Writes(const IrLine& l);

// Whether two records belong to the same receiver (name, address and group).
bool sameReceiver(TTable& t, int a, int b);

// The release line of the press line `recno`: 63 rows on, the same receiver, KanNr + 64.
// 0 when there is none.
int releaseOf(TTable& t, int recno);
// The press line of the release line `recno`: 63 rows back, the same receiver, KanNr - 64.
int pressOf(TTable& t, int recno);

// The receiver's lines around `recno`, in table order (walking back while it is the same
// receiver, then forward).
QList<int> receiverLines(TTable& t, int recno);

} // namespace ir
} // namespace vtl
