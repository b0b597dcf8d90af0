// A register line of a module's block as it goes to the module: three telegrams
// [adres][0xF0 + groep], [actadres][actGroep + 16 x (fcttext - 1)], [actienr][0x00].
//
// With fcttext 1..16 the line names a target: actGroep is a bus group 0-15 and the function
// code is added to it. With any other fcttext nothing is added and actGroep is a plain byte
// 0-255 (a value line: a period, a tolerance, a settings byte). Nothing wraps: a value out of
// range is refused with the refusal form's message.
#pragma once
#include "moduledialogs/fieldcheck.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vtl::moduledialogs {

struct RegisterLine {
    int adres = 0;      // the module
    int groep = 0;
    int actadres = 0;   // target address, or the first data byte
    int actgroep = 0;   // target group, or the second data byte
    int fcttext = 0;    // function code + 1; outside 1..16 for a value line
    int actienr = 0;    // memory cell

    bool namesTarget() const { return fcttext >= 1 && fcttext <= 16; }
};

// The six bytes of the line; empty when a value is out of range, the refusal recorded in
// `check` with `line` naming it ("lijn 3" gives "Groep van lijn 3 ...").
QByteArray registerLineBytes(const RegisterLine& l, FieldCheck& check, const QString& line);

// The same, split into the three two-byte telegrams the send path takes one by one.
QList<QByteArray> registerLineTelegrams(const RegisterLine& l, FieldCheck& check, const QString& line);

// Splits a run of bytes into two-byte telegrams.
QList<QByteArray> telegramsOf(const QByteArray& bytes);

} // namespace vtl::moduledialogs
