/*
 * Plain helpers for the graphical overview and the PC touch panel, with no window state of their
 * own. The tree file is turned into TreeLine lists and back, in Windows-1252 with one tab per
 * level. Node texts and picture names are checked against the dbf field widths. Records of
 * grafout.dbf are read by record number through a Cols map of field indexes looked up by name, so
 * a missing field reads as empty text or 0. The rest turns a button's function, group and address
 * into two-byte bus telegrams and computes the places of new dimmer and touch-panel buttons.
 */
#include "app/graflogic.h"

#include "dbf/dbffile.h"
#include "dbf/fieldmatch.h"
#include "dbf/recordindex.h"
#include "dbf/table.h"
#include "platform/codepage.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace vtl::graf {

QByteArray writeTree(const QList<TreeLine>& lines)
{
    QByteArray out;
    for (const TreeLine& l : lines) {
        // A negative level writes no tabs; {2, "Keuken"} becomes two tabs, "Keuken", CR LF.
        out += QByteArray(qMax(0, l.level), '\t');
        out += toCp1252(l.text);
        out += "\r\n";
    }
    return out;
}

QList<TreeLine> readTree(const QByteArray& bytes)
{
    QList<TreeLine> out;
    int prev = -1;
    // Splitting on LF and then chopping a trailing CR reads both CR LF and LF files.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        int level = 0;
        while (level < line.size() && line.at(level) == '\t')
            ++level;
        const QString text = fromCp1252(line.mid(level));
        // A line of only tabs has empty text and is skipped without changing prev, so it does not
        // affect the next line's depth.
        if (text.isEmpty())
            continue;
        // prev starts at -1, so the first line is always level 0; three tabs after a level-0 line
        // give level 1.
        level = qMin(level, prev + 1);
        out.append({level, text});
        prev = level;
    }
    return out;
}

QString nodeTextProblem(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Geef een tekst voor het verdiep of de kamer.");
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("De tekst mag geen tab of nieuwe regel bevatten.");
    // Length is counted in Windows-1252 bytes against the 30-byte kamer field; a text that is both
    // too long and padded gets the spacing message.
    if (toCp1252(text).size() > kKamerWidth || text != text.trimmed())
        return text != text.trimmed()
                   ? QStringLiteral("De tekst mag niet met een spatie beginnen of eindigen.")
                   : QStringLiteral("De tekst is te lang: hoogstens %1 tekens.").arg(kKamerWidth);
    return {};
}

QString fitPicture(const QString& path, int width)
{
    if (toCp1252(path).size() <= width)
        return path;
    QString p = path;
    // Backslashes become slashes so QFileInfo finds the bare name of a Windows path on any
    // platform.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).fileName();
}

// ---- records -------------------------------------------------------------------------------------

namespace {
// Each index is looked up once per call; a field the table lacks gets -1, which readAt turns into
// empty text or 0.
struct Cols {
    int groep, adres, naam, fct, val, vals, labl, lablz, kamer, width, height, left, top, onoff, type, glyphon,
        glyphoff;
    explicit Cols(TTable* t)
    {
        auto ix = [t](const char* n) {
            bool found = false;
            TField f = t->FindField(QLatin1String(n), &found);
            return found ? f.index() : -1;
        };
        groep = ix("groep"); adres = ix("adres"); naam = ix("naam"); fct = ix("fct"); val = ix("val");
        vals = ix("vals"); labl = ix("labl"); lablz = ix("lablz"); kamer = ix("kamer"); width = ix("width");
        height = ix("height"); left = ix("left"); top = ix("top"); onoff = ix("onoff"); type = ix("type");
        glyphon = ix("glyphon"); glyphoff = ix("glyphoff");
    }
};

GrafRec readAt(TTable* t, const Cols& c, int recno)
{
    // Values are trimmed, and numbers come from toInt, so non-numeric text reads as 0; groepText
    // and adresText keep the trimmed text for newButtonName's comparison.
    auto s = [&](int i) { return i < 0 ? QString() : t->valueAtRecNo(recno, i).trimmed(); };
    auto n = [&](int i) { return s(i).toInt(); };
    GrafRec r;
    r.recno = recno;
    r.groepText = s(c.groep);
    r.adresText = s(c.adres);
    r.groep = r.groepText.toInt();
    r.adres = r.adresText.toInt();
    r.naam = s(c.naam);
    r.fct = s(c.fct);
    r.val = n(c.val);
    r.vals = s(c.vals);
    r.labl = s(c.labl);
    r.lablz = n(c.lablz);
    r.kamer = s(c.kamer);
    r.width = n(c.width);
    r.height = n(c.height);
    r.left = n(c.left);
    r.top = n(c.top);
    r.onoff = n(c.onoff);
    r.type = s(c.type);
    r.glyphon = s(c.glyphon);
    r.glyphoff = s(c.glyphoff);
    return r;
}
} // namespace

QList<GrafRec> readRecords(TTable* t)
{
    QList<GrafRec> out;
    if (!t || !t->Active())
        return out;
    const Cols c(t);
    const int n = t->PhysicalCount();
    // Record numbers run from 1 to PhysicalCount; deleted records are skipped, and a null or
    // inactive table gives an empty list.
    for (int r = 1; r <= n; ++r)
        if (!t->isDeletedRecNo(r))
            out.append(readAt(t, c, r));
    return out;
}

namespace {
bool validField(TTable* t, int field)
{
    // Rejects the -1 that Cols gives for a missing field.
    return field >= 0 && field < t->FieldCount();
}
} // namespace

QList<GrafRec> roomRecords(TTable* t, const QString& kamer)
{
    QList<GrafRec> out;
    if (!t || !t->Active())
        return out;
    const Cols c(t);
    for (int r : recNosWhere(t, {{c.kamer, kamer}}))
        out.append(readAt(t, c, r));
    return out;
}

QList<QList<GrafState>> roomStates(TTable* t, const QStringList& kamers)
{
    // The result always holds one list per requested room, even when the table is null, inactive
    // or lacks a kamer field, so callers can index it by room.
    QList<QList<GrafState>> out(kamers.size());
    if (!t || !t->Active())
        return out;
    const Cols c(t);
    if (!validField(t, c.kamer))
        return out;
    // In browse state the kamer index is used; otherwise scanRecords reads the raw record buffers,
    // so an edit not yet posted is seen.
    if (t->state() == TTable::dsBrowse) {
        // Through the table's index on the room: the decoder asks after every Set or Reset, and
        // a room's few records cost the same in an overview of any size.
        auto text = [&](int recno, int i) { return validField(t, i) ? t->valueAtRecNo(recno, i).trimmed() : QString(); };
        for (qsizetype i = 0; i < kamers.size(); ++i)
            for (int recno : t->recNosOf(RecordKey().trimmedText(c.kamer, kamers[i])))
                out[i].append({recno, text(recno, c.naam), text(recno, c.onoff).toInt()});
        return out;
    }
    // An edit under way is read as it stands: one walk over the records.
    std::vector<TrimmedTextTest> rooms;
    for (const QString& k : kamers)
        rooms.emplace_back(t, c.kamer, k);
    auto text = [&](const char* rec, int i) {
        // Decodes the field straight from the record buffer at its offset, length and type.
        return validField(t, i) ? dbfvalue::decode(rec + t->fieldOffset(i), t->fieldLength(i), t->fieldType(i)).trimmed()
                                : QString();
    };
    t->scanRecords([&](int recno, const char* rec) {
        for (size_t i = 0; i < rooms.size(); ++i)
            if (rooms[i](rec))
                out[qsizetype(i)].append({recno, text(rec, c.naam), text(rec, c.onoff).toInt()});
    });
    return out;
}

QList<GrafState> roomStates(TTable* t, const QString& kamer)
{
    return roomStates(t, QStringList{kamer}).value(0);
}

GrafRec findRecord(TTable* t, const QString& naam, const QString& kamer)
{
    for (const GrafRec& r : roomRecords(t, kamer))
        if (r.naam == naam)
            return r;
    // A default GrafRec has recno 0, which marks "not found".
    return {};
}

QString newButtonName(const QList<GrafRec>& roomRecs, const QString& groep, const QString& adres)
{
    const QString ga = groep.trimmed() + adres.trimmed();
    // k starts as the number of room records with the same trimmed group and address: "2"/"15"
    // with none gives "x215", and with two gives "x2_215", then "x3_215" if that is taken.
    int k = 0;
    QStringList taken;
    for (const GrafRec& r : roomRecs) {
        taken << r.naam;
        if (r.groepText == groep.trimmed() && r.adresText == adres.trimmed())
            ++k;
    }
    for (;; ++k) {
        const QString name = k == 0 ? QStringLiteral("x") + ga : QStringLiteral("x%1_%2").arg(k).arg(ga);
        if (!taken.contains(name))
            return name;
    }
}

// ---- telegrams -----------------------------------------------------------------------------------

namespace {
bool number(const QString& text, int lo, int hi, const QString& what, int* out, QString* error)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The range is inclusive, and the message quotes the trimmed text.
    if (!ok || v < lo || v > hi) {
        *error = QStringLiteral("%1 \"%2\" is ongeldig: geef een getal van %3 tot %4. Er is niets verzonden.")
                     .arg(what, text.trimmed())
                     .arg(lo)
                     .arg(hi);
        return false;
    }
    *out = v;
    return true;
}
QByteArray tg(int a, int b)
{
    QByteArray t;
    // Each byte keeps only the low 8 bits of its value.
    t.append(char(a & 0xFF));
    t.append(char(b & 0xFF));
    return t;
}
} // namespace

bool pressTelegrams(const Press& p, QList<QByteArray>* out, QString* error)
{
    // out is cleared first, and every failing check comes before any append, so a false return
    // leaves it empty.
    out->clear();
    int code = -1;
    if (p.fct == QLatin1String("Analoog"))
        code = 0x80;
    else if (p.fct == QLatin1String("Reset"))
        code = 0x10;
    else if (p.fct == QLatin1String("Toggle"))
        code = 0x20;
    else if (p.fct == QLatin1String("Set"))
        code = 0x30;
    else if (p.fct == QLatin1String("Timer"))
        code = 0x60;
    if (code < 0)
        return true;   // any other function sends nothing
    int a = 0, g = 0, v = 0;
    if (!number(p.adres, 0, 255, QStringLiteral("Adres"), &a, error) ||
        !number(p.groep, 0, 15, QStringLiteral("Groep"), &g, error))
        return false;
    if (code == 0x60) {
        if (!number(p.val, 1, 254, QStringLiteral("Tijdwaarde"), &v, error))
            return false;
        // A timer press first sends the time: val 10 with "min" gives {10, 0xE9}, and any other
        // unit gives 0xE8.
        out->append(tg(v, p.vals == QLatin1String("min") ? 0xE9 : 0xE8));
    }
    // The group is added to the function code: Set, group 3, address 12 gives {12, 0x33}.
    out->append(tg(a, code + g));
    return true;
}

QList<QByteArray> releaseTelegrams(const QString& typ, const QString& adres, const QString& groep)
{
    QList<QByteArray> out;
    bool ok = false;
    const int g = groep.trimmed().toInt(&ok);
    // An invalid group gives no telegram at all.
    if (!ok || g < 0 || g > 15)
        return out;
    const QString a = adres.trimmed();
    // The two prefixes cannot both match, so at most one stop telegram is sent.
    if (typ.startsWith(QLatin1String("Ulo")) &&
        (a == QLatin1String("14") || a == QLatin1String("15") || a == QLatin1String("16") ||
         a == QLatin1String("17") || a == QLatin1String("18")))
        out.append(tg(0x16, 0x80 + g));
    if (typ.startsWith(QLatin1String("HOL5T")))
        out.append(tg(0xDC, 0x80 + g));
    return out;
}

bool isDimmerVersion(const QString& v)
{
    // The prefixes are case-sensitive; "Hol" does not match "HOL5T", which is listed on its own.
    return v.startsWith(QLatin1String("HOL5T")) || v.startsWith(QLatin1String("Hol")) ||
           v.startsWith(QLatin1String("Ulo")) || v.startsWith(QLatin1String("ulo"));
}

void dimmerPosition(int n, int drawWidth, int* x, int* y)
{
    int px = 50, py = 50;
    for (int i = 0; i < n; ++i) {
        px += 60;
        // With drawWidth 300, buttons 0 to 3 sit at x 50, 110, 170 and 230 on y 50, and button 4
        // wraps to (50, 110).
        if (px >= drawWidth - 50) {
            py += 60;
            px = 50;
        }
    }
    *x = px;
    *y = py;
}

QList<Place> navPlaces(int count, const PanelSizes& s, int height, int* controlStart)
{
    QList<Place> out;
    int x = 1, offset = 1, row = 1;
    for (int n = 0; n < count; ++n) {
        // The test uses the previous button's offset, so a new column starts only after a button
        // has passed height - 500.
        if (offset > height - 500) {
            x += s.navw + 5;
            row = 1;
        }
        offset = (row - 1) * s.navh + 5;
        out.append({x, 100 + offset});
        ++row;
    }
    *controlStart = x + 120;
    return out;
}

QList<Place> controlPlaces(int count, const PanelSizes& s, int width, int controlStart)
{
    QList<Place> out;
    int offset = 1, prevLeft = 1, column = 1;
    for (int n = 0; n < count; ++n) {
        // Rows fill left to right from controlStart in steps of stuurw; the first row's top is
        // 101, while the first navigation button's top is 105.
        if (prevLeft > width - 300) {
            offset += s.stuurh + 5;
            column = 1;
        }
        prevLeft = controlStart + (column - 1) * s.stuurw + 5;
        out.append({prevLeft, 100 + offset});
        ++column;
    }
    return out;
}

} // namespace vtl::graf
