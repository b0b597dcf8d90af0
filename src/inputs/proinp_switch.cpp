/*
 * Reads and writes the thirteen copied values of a line, records where a line sits, and checks
 * that five consecutive records form registers 1 to 5 of one switch. Every access is a TTable
 * field lookup by name, and the position helpers move the shared table cursor: holds puts it back
 * where it stood, checkSwitchAt ends on the first record, and switchStart ends on the first record
 * or, on failure, where it started. Callers take a place with placeOf while the table stands on a
 * line. Before writing values back, they use holds to confirm the record still carries that board,
 * switch and register.
 */
#include "inputs/proinp_switch.h"

#include "dbf/table.h"

namespace vtl::proinp {

namespace {

QString text(TTable& t, const char* f) { return t.FieldByName(QLatin1String(f)).AsString(); }
int number(TTable& t, const char* f) { return t.FieldByName(QLatin1String(f)).AsInteger(); }
void setText(TTable& t, const char* f, const QString& v) { t.FieldByName(QLatin1String(f)).setAsString(v); }
void setNumber(TTable& t, const char* f, int v) { t.FieldByName(QLatin1String(f)).setAsInteger(v); }

// A record counts only when the table is open, its number lies in 1..PhysicalCount and it is not
// deleted; each place check passes through this first.
bool live(TTable& t, int recno)
{
    return t.Active() && recno >= 1 && recno <= t.PhysicalCount() && !t.isDeletedRecNo(recno);
}

} // namespace

LineValues readValues(TTable& t)
{
    LineValues v;
    v.naamkontak = text(t, "Naamkontak");
    v.functie = text(t, "Functie");
    v.adres = number(t, "adres");
    v.groep = number(t, "Groep");
    v.uitgang = text(t, "uitgang");
    v.flank = text(t, "Flank");
    v.inout = text(t, "In_Out");
    v.aanaf = number(t, "Aan_Af");
    v.fcttext = number(t, "fcttext");
    v.flktext = number(t, "flktext");
    v.iotext = number(t, "i_otext");
    v.ndata = number(t, "Ndata");
    v.ntijd = number(t, "Ntijd");
    return v;
}

// All thirteen fields are set inside one Edit/Post pair, so the record is posted once.
void writeValues(TTable& t, const LineValues& v)
{
    t.Edit();
    setText(t, "Naamkontak", v.naamkontak);
    setText(t, "Functie", v.functie);
    setNumber(t, "adres", v.adres);
    setNumber(t, "Groep", v.groep);
    setText(t, "uitgang", v.uitgang);
    setText(t, "Flank", v.flank);
    setText(t, "In_Out", v.inout);
    setNumber(t, "Aan_Af", v.aanaf);
    setNumber(t, "fcttext", v.fcttext);
    setNumber(t, "flktext", v.flktext);
    setNumber(t, "i_otext", v.iotext);
    setNumber(t, "Ndata", v.ndata);
    setNumber(t, "Ntijd", v.ntijd);
    t.Post();
}

// recno is the current record, so the table must stand on the line first. project is stored as
// given, and holds does not compare it; callers compare it themselves.
LinePlace placeOf(TTable& t, const QString& project)
{
    LinePlace p;
    p.project = project;
    p.naammodule = text(t, "Naammodule");
    p.printnumme = number(t, "Printnumme");
    p.printgroep = number(t, "Printgroep");
    p.schakelaar = number(t, "Schakelaar");
    p.reg = number(t, "Register");
    p.recno = t.RecNo();
    return p;
}

bool holds(TTable& t, const LinePlace& p)
{
    // An empty place (recno 0) or a record that is gone or deleted is never held.
    if (!p.valid() || !live(t, p.recno))
        return false;
    // The cursor moves to read the stored record and is put back, so callers keep their position.
    const int keep = t.RecNo();
    t.setRecNo(p.recno);
    const LinePlace now = placeOf(t, p.project);
    t.setRecNo(keep);
    return now.naammodule == p.naammodule && now.printnumme == p.printnumme && now.printgroep == p.printgroep
        && now.schakelaar == p.schakelaar && now.reg == p.reg;
}

std::optional<QString> checkSwitchAt(TTable& t, int first)
{
    if (!live(t, first))
        return QStringLiteral("Deze schakelaar bestaat niet meer in de tabel. Er is niets gewijzigd.");
    t.setRecNo(first);
    const LinePlace head = placeOf(t, {});
    std::optional<QString> why;
    // Walks records first to first+4 and expects Register r on the r-th, with the same board and
    // switch as the first. For example, first = 10 needs registers 1 to 5 on records 10 to 14. The
    // first mismatch ends the walk with its message.
    for (int r = 1; r <= 5 && !why; ++r) {
        if (r > 1) {
            t.Next();
            // If the table runs out after register 3, r is 4 and the message names register r - 1
            // = 3.
            if (t.Eof()) {
                why = QStringLiteral("Schakelaar %1 van print %2 heeft geen vijf lijnen: de tabel eindigt na "
                                     "register %3. Er is niets gewijzigd.")
                          .arg(head.schakelaar).arg(head.printnumme).arg(r - 1);
                break;
            }
        }
        const LinePlace p = placeOf(t, {});
        if (p.reg != r || p.schakelaar != head.schakelaar || p.printnumme != head.printnumme
            || p.printgroep != head.printgroep || p.naammodule != head.naammodule)
            why = QStringLiteral("De lijnen vanaf record %1 zijn niet de registers 1 tot 5 van één schakelaar van "
                                 "één print (record %2 is schakelaar %3, register %4). Er is niets gewijzigd.")
                      .arg(first).arg(p.recno).arg(p.schakelaar).arg(p.reg);
    }
    // Every path after the live check leaves the table on first, whether or not there is a
    // message.
    t.setRecNo(first);
    return why;
}

int switchStart(TTable& t, QString* why)
{
    const int start = t.RecNo();
    // Steps back at most five times, stopping on Register 1 or at the start of the table. For
    // example, register 4 at record 13 stops on record 10. Whatever line it stops on is then
    // checked as a switch start.
    for (int i = 0; i < 5 && number(t, "Register") != 1; ++i) {
        t.Prior();
        if (t.Bof())
            break;
    }
    const int first = t.RecNo();
    if (auto m = checkSwitchAt(t, first)) {
        *why = *m;
        // On failure the cursor returns to where the user stood, and 0 tells the caller that why
        // holds a message.
        t.setRecNo(start);
        return 0;
    }
    return first;
}

} // namespace vtl::proinp
