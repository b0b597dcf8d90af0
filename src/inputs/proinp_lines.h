// Push-button board lines of inputs.dbf: codes, line encoders of the two programming methods,
// range checks, walks over a board and the register clipboard. No window code here.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl {

class TTable;

namespace proinp {

// ---- codes --------------------------------------------------------------------------------------

enum class LineKind { None, Input, Output, InputMethod2 };

struct EdgeCode {
    int flktext;
    const char* text;     // the Flank text; nullptr where no text belongs to the code
    LineKind kind;
    int bits1;            // edge bits of method 1
    int bits2;            // edge bits of method 2
};
// Codes 0..17 in order.
const QList<EdgeCode>& edgeTable();
// Edge bits of a flktext for method 1 or 2; 0 for any code outside the table.
int edgeBits(int flktext, int method);

// The sixteen function names in fcttext order ("Basis" = 1 .. "Program" = 16).
const QStringList& functionNames();
// (fcttext - 1) x 16 for fcttext 1..16, else 0.
int functionByteOfFcttext(int fcttext);

// ---- one line -----------------------------------------------------------------------------------

struct InputLine {
    int recno = 0;
    QString naammodule;
    int printnumme = 0, printgroep = 0, schakelaar = 0, reg = 0;
    QString functie;
    int fcttext = 0, adres = 0, groep = 0, aanaf = 0, flktext = 0, iotext = 0, ndata = 0, ntijd = 0;
    QString boardKey() const { return QString::number(printnumme) + QLatin1Char(',') + naammodule; }
};

// The current record of an inputs.dbf table (the pending edit included).
InputLine readLine(TTable& t);
// The board key of the current record as the table stores it: Printnumme text, ",", Naammodule.
QString boardKeyOf(TTable& t);

enum class FunctionSource { Text, Fcttext };
int functionByte(const InputLine& l, FunctionSource src);

// Method 1: [board][F0 + switch - 1], [adres][function + group], [80 + io + edge][register - 1 + group x 16].
QByteArray InputRegisterWrite1(const InputLine& l, FunctionSource src);
// Method 2: two memory words at cell (switch - 1) x 10 + 2 x register and the cell after.
QByteArray InputRegisterWrite2(const InputLine& l);
// Method 1 clearing of a line: [board][F0 + switch - 1], [0][0], [0][register - 1 + group x 16].
QByteArray InputRegisterClear(const InputLine& l);

// What a line would send is checked before anything is sent: a Dutch message naming switch,
// register and field, or nothing when the line fits its telegrams.
// A whole number typed in a field (blanks around it allowed); nothing for any other text.
std::optional<int> wholeNumber(const QString& s);

std::optional<QString> checkLine(const InputLine& l, FunctionSource src, int method);
// Only the board fields (a line that is cleared on the board).
std::optional<QString> checkBoardFields(const InputLine& l);

// ---- walks --------------------------------------------------------------------------------------

// Back to register 1 of the current switch (5 steps at most).
void switchStartWalk(TTable& t);
// Back to switch 1 register 1 of the current board (40 + 5 steps at most).
void boardStartWalk(TTable& t);

// The 5 lines of the current switch (count 5) or the 40 lines of the current board (count 40),
// read from where the walk ends; the table is left on the first of them. When they are not
// complete (a line missing, out of order, or of another board), a Dutch message is returned in
// `why` and the table is back where it was.
bool collectLines(TTable& t, int count, QList<InputLine>* lines, QString* why);

// ---- clearing and the register clipboard --------------------------------------------------------

// Clears the target of the current line (not posted).
void clearLine(TTable& t);

struct RegisterBuffer {
    QString naammodule, naamkontak, printnumme, schakelaar, reg, functie, adres, groep, uitgang,
        flank, inout, aanaf, volgnum;
    int fcttext = 0, flktext = 0, iotext = 0, ndata = 0, ntijd = 0;
};
RegisterBuffer copyLine(TTable& t);
// Writes the copied values into the current line and posts; the line keeps its board, switch,
// register, sequence number and option flags.
void pasteLine(TTable& t, const RegisterBuffer& b);

// ---- grid colours -------------------------------------------------------------------------------

// The background of a cell of a line: sky blue for switches 1, 3, 5, 7; red for a switch the
// board does not have (beyond progf1); yellow for switch 8 register 5; invalid for plain white.
QColor lineColour(int schakelaar, int reg, int progf1);

} // namespace proinp
} // namespace vtl
