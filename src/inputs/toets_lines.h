// The key lines of a keypad panel in toets.dbf: function and condition values as data, a line's
// three telegrams and its test telegram, the lines of one keypad; every value checked before a
// telegram is built. No window code here.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl {

class TTable;

namespace toets {

// The function's high nibble: "Basis" 0x00 .. "Program" 0xF0, "Tijd" as "Sturing" (0x60).
// Any other text: 0x00 when programming, Toggle (0x20) when testing.
int functionValue(const QString& functie, bool testing);
// The condition's low three bits; 0 for any other text.
int conditionValue(const QString& flank);
const QStringList& functionNames();      // the 16 names of the function list
const QStringList& outputConditions();   // the 8 conditions of an output line
const QStringList& inputConditions();    // "Sluiten contact", "Openen contact", "Indrukken & loslaten"

struct KeyLine {
    int recno = 0;
    int printnumme = 0, schakelaar = 0, reg = 0, groep = 0, adres = 0;
    QString functie, flank, inOut;
};

// Line `recno` with its values checked: the keypad's address 0..255, key 1..14, register 1..3,
// target group 0..15 and address 0..255 (for a test only the target). A Dutch message naming
// the line and the field otherwise.
std::optional<QString> readLine(TTable& t, int recno, KeyLine* line, bool targetOnly = false);

// [Printnumme][F0 + key - 1], [adres][function + Groep], [80 + output bit + condition][F0 + register - 1].
QList<QByteArray> lineTelegrams(const KeyLine& l);
// [adres][function + Groep], an unknown function as Toggle.
QByteArray testTelegram(const KeyLine& l);

// The lines of the keypad of record `recno` (the same name and address, consecutive), from its
// first line on.
QList<int> keypadLines(TTable& t, int recno);

} // namespace toets
} // namespace vtl
