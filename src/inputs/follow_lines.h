// The switch contents of the output-follow and two-output dialogs: five lines from the boxes'
// values, every value checked before the first line is written. No window code here.
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "inputs/proinp_switch.h"

namespace vtl {

class TTable;

namespace proinp {

struct Target {
    QString name, group, address;   // as typed in the boxes
};

struct FilledLine {
    bool clear = false;             // cleared as a line is cleared
    QString uitgang;
    int groep = 0, adres = 0;
    bool output = false;
    const char* functie = "";
    int fcttext = 0;
    const char* flank = "";
    int flktext = 0;
};

// A target's group (0..15) and address (0..255) as numbers; a Dutch message naming the box.
std::optional<QString> checkTarget(const Target& t, const QString& what, int* group, int* address);

// The output-follow lines of code 1 (follow) or 2 (follow after a time), or a message.
// `tijd` 1..255, `unit` "s" or "m", `function` "Vertraagd op" adds 4 to the settings byte.
std::optional<QString> followLines(int volgcode, const Target& followed, const Target& follower,
                                   const QString& tijd, const QString& unit, const QString& function,
                                   QList<FilledLine>* lines);
// The two-output lines: the help address, then Set/Reset of address 1 and of address 2.
std::optional<QString> twoOutputLines(const Target& help, const Target& one, const Target& two,
                                      QList<FilledLine>* lines);

// Writes five lines from record `first` on (each posted before the move on); leaves the table
// on the fifth line.
void writeLines(TTable& t, int first, const QList<FilledLine>& lines);

} // namespace proinp
} // namespace vtl

namespace vtl::proinp {
// The first line of the switch a dialog was bound to, checked: the same project, the line still
// there, five complete lines. Without a binding: the push-button table's current switch, bound
// now. 0 with a Dutch message in `why`.
int boundSwitch(TTable& t, LinePlace* place, const QString& project, QString* why);
} // namespace vtl::proinp
