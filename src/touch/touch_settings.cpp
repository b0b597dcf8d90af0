/*
 * Converts between a touch screen's register block in outlogic.dbf and the designer's texts.
 * touchBlock finds the block's record numbers, and readBlock reads those records into BlockLines
 * keyed by actienr. loadSettings turns the BlockLines into texts. storeSettings turns texts back
 * into line values through Reader, which keeps only the first error.
 */
#include "touch/touch_settings.h"

#include "dbf/table.h"
#include "logic/block_locator.h"
#include "logic/logic_lines.h"
#include "touch/touch_memory.h"

namespace vtl::touch {

namespace {

// Accepts only the prefix followed by a canonical decimal 1..16. "Gr 01" and "Gr 1 " fail because
// the rest must equal QString::number(n).
std::optional<int> listNumber(const QString& text, const QString& prefix)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const QString rest = text.mid(prefix.size());
    const int n = rest.toInt(&ok, 10);
    if (!ok || n < 1 || n > 16 || rest != QString::number(n))
        return std::nullopt;
    return n;
}

// The field is found by case-insensitive name; -1 means the table lacks it.
int fieldIndex(const TTable& t, const char* name)
{
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void loadPosition(const BlockLine& l, QString& b, QString& p, QString& s)
{
    p = QString::number(l.actadres);
    b = QString::number(highBitOf(l.actgroep));
    s = QString::number(screenCodeOf(l.actgroep));
}

// Reads the edits of a store: every text a whole decimal number in its range.
class Reader {
public:
    // Once error is set, later calls return 0 without checking, so the message always names the
    // first bad value.
    std::optional<QString> error;
    int number(const QString& text, int lo, int hi, const QString& what)
    {
        if (error)
            return 0;
        bool ok = false;
        const QString t = text.trimmed();
        // The text is trimmed, so surrounding spaces pass here, unlike in the list entries. A
        // value out of range still returns v, but error is set.
        const int v = t.toInt(&ok, 10);
        if (!ok)
            error = QStringLiteral("%1: \"%2\" is geen geheel getal.").arg(what, text);
        else if (v < lo || v > hi)
            error = QStringLiteral("%1: %2 ligt niet tussen %3 en %4.").arg(what).arg(v).arg(lo).arg(hi);
        return ok ? v : 0;
    }
    // high bit, low byte, screen code of a position.
    std::pair<int, int> position(const QString& b, const QString& p, const QString& s, const QString& what)
    {
        // The high bit must be exactly 0 or 128, and with 128 the low byte is capped at 223. The
        // second value is high plus code: "128", "10", "5" give {10, 133}.
        const int high = number(b, 0, 128, what + QStringLiteral(", hoge bit"));
        if (!error && high != 0 && high != 128)
            error = QStringLiteral("%1, hoge bit: %2 moet 0 of 128 zijn.").arg(what).arg(high);
        const int low = number(p, 0, high == 128 ? 223 : 255, what + QStringLiteral(", positie"));
        const int code = number(s, 0, 127, what + QStringLiteral(", schermcode"));
        return {low, high + code};
    }
};

} // namespace

QString startGrafText(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // Only canonical 0..15 maps, e.g. "0" to "Gr 1". "07" stays unchanged.
    if (ok && v >= 0 && v <= 15 && text == QString::number(v))
        return QStringLiteral("Gr %1").arg(v + 1);
    return text;
}

QString startTekstText(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok && v >= 16 && v <= 31 && text == QString::number(v))
        return QStringLiteral("Tx %1").arg(v - 15);
    return text;
}

std::optional<int> startGrafCode(const QString& text)
{
    const auto n = listNumber(text, QStringLiteral("Gr "));
    // "Gr 1" gives code 0; "Tx 1" below gives 16.
    return n ? std::optional<int>(*n - 1) : std::nullopt;
}

std::optional<int> startTekstCode(const QString& text)
{
    const auto n = listNumber(text, QStringLiteral("Tx "));
    return n ? std::optional<int>(*n + 15) : std::nullopt;
}

SettingsTexts loadSettings(const std::map<int, BlockLine>& lines)
{
    // A missing line reads as a zero BlockLine, so its texts load as "0".
    auto at = [&](int k) {
        const auto it = lines.find(k);
        return it == lines.end() ? BlockLine{} : it->second;
    };
    SettingsTexts s;
    const BlockLine l2 = at(2);
    s.startgraf = startGrafText(QString::number(l2.actadres));
    // An actgroep above 31 means the clock flag with 128 added: 145 gives klokactief and 17, shown
    // as "Tx 2".
    if (l2.actgroep <= 31) {
        s.starttekst = QString::number(l2.actgroep);
        s.klokactief = false;
    } else {
        s.klokactief = true;
        s.starttekst = QString::number(l2.actgroep - 128);
    }
    // A value outside 16..31 stays a bare number, which storeSettings then refuses as not being a
    // list entry.
    s.starttekst = startTekstText(s.starttekst);
    const BlockLine l3 = at(3);
    s.kortewacht = QString::number(l3.actgroep);
    s.langewacht = QString::number(l3.actadres);
    for (int n = 1; n <= kSensorFields; ++n) {
        FieldTexts& f = s.fields[size_t(n - 1)];
        const BlockLine sens = at(sensorLine(n));
        // The sensor group is stored offset by 176. Below that the field loads as group and
        // address "0" with no name; 179 gives group 3.
        if (sens.actgroep - 176 < 0) {
            f.as = f.gs = QStringLiteral("0");
            f.ts.clear();
        } else {
            f.as = QString::number(sens.actadres);
            f.gs = QString::number(sens.actgroep - 176);
            f.ts = sens.actuitgang;
        }
        loadPosition(at(measuredLine(n)), f.bs, f.ps, f.ss);
        loadPosition(at(settingLine(n)), f.bi, f.pi, f.si);
        const BlockLine fmt = at(formatLine(n));
        f.kt = QString::number(fmt.actgroep);
        f.ak = QString::number(fmt.actadres);
    }
    return s;
}

StoreResult storeSettings(const SettingsTexts& s)
{
    const auto graf = startGrafCode(s.startgraf);
    if (!graf)
        return QStringLiteral("Het grafische startscherm \"%1\" is geen keuze uit de lijst (Gr 1 tot Gr 16).")
            .arg(s.startgraf);
    const auto tekst = startTekstCode(s.starttekst);
    if (!tekst)
        return QStringLiteral("Het tekst-startscherm \"%1\" is geen keuze uit de lijst (Tx 1 tot Tx 16).")
            .arg(s.starttekst);
    Reader r;
    std::map<int, BlockLine> out;
    out[2] = {*graf, *tekst + (s.klokactief ? 128 : 0), {}};
    const int kort = r.number(s.kortewacht, 0, 255, QStringLiteral("Korte wachttijd"));
    const int lang = r.number(s.langewacht, 0, 255, QStringLiteral("Lange wachttijd"));
    out[3] = {lang, kort, {}};
    // The loop stops at the first error. The two wait times are checked before it.
    for (int n = 1; n <= kSensorFields && !r.error; ++n) {
        const FieldTexts& f = s.fields[size_t(n - 1)];
        const QString what = QStringLiteral("Sensor %1").arg(n);
        const int g = r.number(f.gs, 0, 15, what + QStringLiteral(", groep"));
        const int a = r.number(f.as, 0, 255, what + QStringLiteral(", adres"));
        // Groups 0..15 are stored as 176..191.
        out[sensorLine(n)] = {a, g + 176, f.ts};
        const auto [mLow, mHigh] = r.position(f.bs, f.ps, f.ss, what + QStringLiteral(", gemeten waarde"));
        out[measuredLine(n)] = {mLow, mHigh, {}};
        const auto [iLow, iHigh] = r.position(f.bi, f.pi, f.si, what + QStringLiteral(", instelling"));
        out[settingLine(n)] = {iLow, iHigh, {}};
        const int kt = r.number(f.kt, 0, 255, what + QStringLiteral(", scheidingsteken"));
        const int ak = r.number(f.ak, 0, 255, what + QStringLiteral(", aantal karakters"));
        // The character count goes in actadres and the separator code in actgroep.
        out[formatLine(n)] = {ak, kt, {}};
    }
    if (r.error)
        return *r.error;
    return out;
}

std::optional<std::vector<int>> touchBlock(const TTable& t, int groep, int adres)
{
    if (!t.Active())
        return std::nullopt;
    // 0 means no line for this groep/adres, and so no block.
    const int first = logic::BlockLocator::firstLineOf(t, groep, adres);
    if (!first)
        return std::nullopt;
    const auto run = logic::blockRun(t, first, kBlockLast - kBlockFirst + 1);
    // The run must hold exactly 98 lines starting at actienr 2, and every line must carry the same
    // groep and adres.
    if (int(run.size()) != kBlockLast - kBlockFirst + 1 || run.front().actienr != kBlockFirst)
        return std::nullopt;
    std::vector<int> recnos;
    recnos.reserve(run.size());
    for (const auto& l : run) {
        if (l.groep != groep || l.adres != adres)
            return std::nullopt;
        recnos.push_back(l.recno);
    }
    return recnos;
}

std::map<int, BlockLine> readBlock(const TTable& t, const std::vector<int>& recnos)
{
    const logic::LineFields f(t);
    // The actuitgang field is looked up once; when the table lacks it, every name is empty.
    const int fu = fieldIndex(t, "actuitgang");
    std::map<int, BlockLine> out;
    for (int r : recnos) {
        // Unreadable records are skipped, so loadSettings sees their lines as zero.
        const auto l = logic::readLine(t, f, r);
        if (!l)
            continue;
        out[l->actienr] = {l->actadres, l->actgroep, fu >= 0 ? t.valueAtRecNo(r, fu).trimmed() : QString()};
    }
    return out;
}

} // namespace vtl::touch
