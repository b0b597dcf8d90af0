// The older motion detector's lines: the eleven screen lines (start line, five lines at the start
// and five at the stop of the timer) in the detector's push-button lines of inputs.dbf, the timer
// time in the parameter flags of its Outputs.DBF row, the function code lookup and the checks made
// before anything is written or sent. No window code here.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vtl {

class TTable;

namespace bm {

// Screen line index: 0 = start line, 1..5 = start of timer st1..st5, 6..10 = stop of timer sp1..sp5.
inline constexpr int kLines = 11;
// The board lines the window owns: switch 1 register 1 to switch 3 register 5.
inline constexpr int kBoardLines = 15;

// The board line (1-based, from switch 1 register 1) of a screen line: 1, then 6..15.
inline int boardLineOf(int index) { return index == 0 ? 1 : index + 5; }

// The fcttext code of a function text ("Tijd" and "Sturing" 7, "Select" and "Logic" 14, "Data" 15);
// 0 for any other text, never the code of an earlier lookup.
int functieCode(const QString& text);

// Functions that make no sense on the fifth line of a block (the warning of fcst5/fcsp5).
bool senselessOnFifthLine(const QString& functie);

struct ScreenLine {
    QString naam, groep, adres, functie;
    bool actief = false;
};
using ScreenLines = std::array<ScreenLine, kLines>;

// A short Dutch name of a screen line for messages ("de startlijn", "lijn 2 bij start timer").
QString lineName(int index);

// The numbers of the screen as they will be stored and sent.
struct Checked {
    int tijd = 0;
    std::array<int, kLines> groep{}, adres{};
};

inline const QString kTimeWarning = QStringLiteral("De waarde moet tussen 0 en 255 zijn");

// Checks everything that programming stores or sends: the time a whole number 0..254 (else the
// time warning), the start line's group and address (always stored) and those of every active
// line: whole numbers, address 0..255, group 0..15. One Dutch message naming the line, or nothing.
// `timeOnly` is set when the time is what is wrong.
std::optional<QString> checkScreen(const ScreenLines& lines, const QString& tijd, Checked* out,
                                   bool* timeOnly = nullptr);

// The detector's key in the detector list: its address, a comma and its name, no blanks.
inline QString detectorKey(const QString& adres, const QString& naam) { return adres + QLatin1Char(',') + naam; }

// From the first line of inputs.dbf: the first line whose Printnumme text, "," and Naammodule
// equal `key`, walked back to switch 1 register 1 of its board (40 and 5 lines at most), and
// checked to begin the detector's 15 lines in order. The record number, 0 when not found.
int findBoardByKey(TTable& inputs, const QString& key);
// The same for the first line whose Printgroep, Printnumme and Naammodule texts equal these.
int findBoard(TTable& inputs, const QString& groep, const QString& adres, const QString& naam);
// Whether the 15 lines from `first` are switch 1 register 1 .. switch 3 register 5 of one board.
bool boardComplete(TTable& inputs, int first);

// The first Outputs.DBF row whose groep, adres and naammodule texts equal these; 0 when none.
int findModuleRow(TTable& outputs, const QString& groep, const QString& adres, const QString& naam);

// The timer time from the flags of byte 2 of an Outputs.DBF row (the current one).
int readTime(TTable& outputs);
// Writes bit 0..7 of the time into `and` .. `res3` of the current row (1 or 0), not posted.
void writeTime(TTable& outputs, int tijd);

// Writes a screen line into the current inputs.dbf line as programming stores it (not posted):
// an active line with its texts and codes, the start line's target also when it is off.
// An inactive st or sp line is cleared by the caller with the push-button line clear.
void writeLine(TTable& inputs, int index, const ScreenLine& l, int groep, int adres);

} // namespace bm
} // namespace vtl
