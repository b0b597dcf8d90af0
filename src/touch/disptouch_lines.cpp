/*
 * Turns a thermostat display's window texts into the values of its stored lines and back, and
 * builds the bus telegrams that program those lines or test the display. Every parse goes through
 * whole and need, so a bad text throws RunError naming the edit before any line value exists.
 * loadDisplay and storeDisplay share one offset layout: place 1 at offset 0, regime names in pairs
 * at 1..4 and 8..11, set points at 6 and 13, sensors at 7 and 14, place 2 at 5 and 12. The record
 * finders check that an owner's lines run without a gap.
 */
#include "touch/disptouch_lines.h"

#include "dbf/table.h"
#include "logic/block_locator.h"

namespace vtl::touch {

namespace {

void need(bool ok, const QString& what)
{
    if (!ok)
        throw RunError(what);
}

// A whole number in [lo, hi] from an edit's text.
int whole(const QString& text, int lo, int hi, const QString& what)
{
    // Surrounding blanks are dropped first. With lo 1 and hi 40, " 25 " gives 25, "41" throws the
    // range message and "20,5" throws the not-a-number message.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    need(ok, QStringLiteral("%1: \"%2\" is geen geheel getal.").arg(what, text));
    need(v >= lo && v <= hi, QStringLiteral("%1: %2 ligt niet tussen %3 en %4.").arg(what).arg(v).arg(lo).arg(hi));
    return v;
}

QString num(int v)
{
    return QString::number(v);
}

} // namespace

std::optional<DisplayLineRef> displayLineOf(int actienr)
{
    // Valid numbers run from 128 to 128 + 8 × 16 − 1 = 255. For example, 150 gives i = 22, which
    // is display 22 / 16 + 1 = 2 at offset 22 % 16 = 6; 256 gives nullopt.
    if (actienr < kDisplayFirstActienr || actienr >= kDisplayFirstActienr + kDisplays * kDisplayLines)
        return std::nullopt;
    const int i = actienr - kDisplayFirstActienr;
    return DisplayLineRef{i / kDisplayLines + 1, i % kDisplayLines};
}

QByteArray DisplayTest(int code, int touchAdres, int touchGroep, int d)
{
    // The display must exist before its address is computed. A touch screen at address 250 with
    // display 5 gives 256, which the next check refuses.
    need(d >= 1 && d <= kDisplays, QStringLiteral("Display %1 bestaat niet (1 tot 8).").arg(d));
    const int a = displayAddress(touchAdres, d);
    need(a >= 0 && a <= 255,
         QStringLiteral("Display %1 van een touchscreen op adres %2 heeft adres %3: dat ligt buiten 0 tot 255.")
             .arg(d)
             .arg(touchAdres)
             .arg(a));
    return ModuleCommand(code, 0, a, touchGroep);
}

const std::array<StandardLocation, 4>& standardLocations()
{
    // A function-local static, built on the first call; each call returns the same reference.
    // locationOfLow recognises an entry by its low1 value alone.
    static const std::array<StandardLocation, 4> t{{{"Linksboven", 0, 62, 0, 94, 14},
                                                     {"Rechtsboven", 0, 80, 0, 112, 20},
                                                     {"Linksonder", 128, 46, 128, 78, 44},
                                                     {"Rechtsonder", 128, 64, 128, 96, 50}}};
    return t;
}

int locationOfLow(int actadres)
{
    const auto& t = standardLocations();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].low1 == actadres)
            return int(i);
    return -1;
}

std::array<int, 8> nameCodes(const QString& name, const QString& what)
{
    // The length check comes first, so a nine-character name is refused before any character is
    // looked up.
    need(name.size() <= 8, QStringLiteral("%1: \"%2\" is langer dan 8 tekens.").arg(what, name));
    std::array<int, 8> out{};   // past the end of the name: the blank's code 0
    // Each character must have a text-screen code. "Dag" fills out[0..2] and leaves out[3..7] at
    // 0.
    for (int i = 0; i < name.size(); ++i) {
        const auto c = textCode(name.at(i));
        need(c.has_value(), QStringLiteral("%1: het teken \"%2\" in \"%3\" kan het touchscreen niet tonen.")
                                .arg(what, QString(name.at(i)), name));
        out[size_t(i)] = *c;
    }
    return out;
}

int setPointByte(const QString& text, const QString& what)
{
    // Only whole degrees are accepted: "21" stores 42, and "20,5" fails to parse. The stored byte
    // therefore lies in 2..80.
    return 2 * whole(text, 1, 40, what);
}

QString setPointText(int byte)
{
    // Even bytes print as whole degrees (42 → "21"). Odd bytes, which setPointByte never produces
    // but a stored line may hold, print with one decimal and a comma (41 → "20,5").
    if (byte % 2 == 0)
        return num(byte / 2);
    return QString::number(byte / 2.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

Position placeOf(const QString& high, const QString& low, const QString& screen, const QString& what)
{
    const int h = whole(high, 0, 128, what + QStringLiteral(", hoog"));
    need(h == 0 || h == 128, QStringLiteral("%1, hoog: %2 moet 0 of 128 zijn.").arg(what).arg(h));
    const int l = whole(low, 0, 255, what + QStringLiteral(", laag"));
    const int s = whole(screen, 16, 23, what + QStringLiteral(", schermcode"));
    // q is the 0-based screen position, and high 128 adds 256. For example, high 128 and low 230
    // give 486, which is refused with position 487 in the message.
    const int q = l + (h ? 256 : 0);
    need(q <= 479, QStringLiteral("%1: positie %2 valt buiten het scherm (hoogstens 480).").arg(what).arg(q + 1));
    return {l, h, s};
}

DisplayTexts loadDisplay(const std::array<StoredLine, kDisplayLines>& l)
{
    DisplayTexts t;
    // highBitOf and screenCodeOf split one group byte into the place's high flag and screen code,
    // the reverse of high + screenCode in storeDisplay.
    auto split = [](int byte2, QString& high, QString& screen) {
        high = num(highBitOf(byte2));
        screen = num(screenCodeOf(byte2));
    };
    t.active = l[0].naamkontak == QLatin1String("1");
    t.l2 = num(l[0].actadres);
    t.location = locationOfLow(l[0].actadres);
    split(l[0].actgroep, t.l1, t.l6);
    t.knop = l[1].naamkontak;
    // Place 2 is read from offset 12; storeDisplay writes the same place to offsets 5 and 12.
    t.l5 = num(l[12].actadres);
    split(l[12].actgroep, t.l4, t.l7);
    // Regime 1 keeps its name at offset 1, its set point at 6 and its sensor at 7; regime 2 uses
    // 8, 13 and 14.
    const int nameLine[2] = {1, 8}, pointLine[2] = {6, 13};
    for (int r = 0; r < 2; ++r) {
        RegimeTexts& g = t.regime[size_t(r)];
        g.name = l[size_t(nameLine[r])].actuitgang;
        const StoredLine& p = l[size_t(pointLine[r])];
        const StoredLine& s = l[size_t(pointLine[r] + 1)];
        g.setPoint = setPointText(p.actadres);
        g.heating = p.actgroep == 224;
        // A group byte below 176 carries no sensor (a line as created): nothing linked.
        if (s.actgroep >= 176) {
            g.adres = num(s.actadres);
            // A stored group byte of 179, for example, shows as sensor group 3.
            g.groep = num(s.actgroep - 176);
        }
        g.sensor = s.actuitgang;
    }
    return t;
}

std::array<DisplayLineWrite, kDisplayWritten> storeDisplay(const DisplayTexts& t)
{
    std::array<DisplayLineWrite, kDisplayWritten> out{};
    // An inactive display stores fifteen zero lines with "0" in both texts, and its edits are not
    // parsed at all.
    if (!t.active) {
        for (DisplayLineWrite& w : out)
            w = {0, 0, QStringLiteral("0"), QStringLiteral("0")};
        return out;
    }
    // All parsing happens before any output line is built, so a RunError leaves nothing half
    // filled.
    const Position p1 = placeOf(t.l1, t.l2, t.l6, QStringLiteral("Plaats 1"));
    const Position p2 = placeOf(t.l4, t.l5, t.l7, QStringLiteral("Plaats 2"));
    struct Regime {
        std::array<int, 8> codes;
        int point, sensorAdres, sensorGroep;
    } r[2];
    for (int i = 0; i < 2; ++i) {
        const RegimeTexts& g = t.regime[size_t(i)];
        const QString what = QStringLiteral("Regime %1").arg(i + 1);
        r[i].codes = nameCodes(g.name, what + QStringLiteral(", naam"));
        r[i].point = setPointByte(g.setPoint, what + QStringLiteral(", streefwaarde"));
        // This gives the clearer message only when both fields are empty; a single empty field
        // still fails in whole below.
        need(!g.adres.trimmed().isEmpty() || !g.groep.trimmed().isEmpty(),
             QStringLiteral("%1: er is geen temperatuursensor gekozen.").arg(what));
        r[i].sensorGroep = whole(g.groep, 0, 15, what + QStringLiteral(", groep sensor"));
        r[i].sensorAdres = whole(g.adres, 0, 255, what + QStringLiteral(", adres sensor"));
    }
    out[0] = {p1.low, p1.high + p1.screenCode, QStringLiteral("1"), std::nullopt};
    for (int i = 0; i < 2; ++i) {
        const RegimeTexts& g = t.regime[size_t(i)];
        // Name codes go two per line: characters 2j and 2j + 1 land on line base + j. Regime 1
        // fills offsets 1..4 and regime 2 fills 8..11.
        const int base = i == 0 ? 1 : 8;
        for (int j = 0; j < 4; ++j)
            out[size_t(base + j)] = {r[i].codes[size_t(2 * j)], r[i].codes[size_t(2 * j + 1)], std::nullopt,
                                     std::nullopt};
        out[size_t(base)].actuitgang = g.name;
        const int point = i == 0 ? 6 : 13;
        // 224 marks heating and 225 cooling; loadDisplay reads only 224 back as heating.
        out[size_t(point)] = {r[i].point, g.heating ? 224 : 225, std::nullopt, std::nullopt};
        // The sensor group is stored plus 176, so group 3 becomes 179; loadDisplay reads a byte
        // below 176 as no sensor.
        out[size_t(point + 1)] = {r[i].sensorAdres, r[i].sensorGroep + 176, std::nullopt, g.sensor};
    }
    // Set after the regime loop, because that loop replaced offset 1 whole and cleared its
    // naamkontak.
    out[1].naamkontak = t.knop;
    // Offset 5 carries place 2 and, as text, the standard location index (-1 for none).
    out[5] = {p2.low, p2.high + p2.screenCode, std::nullopt, num(t.location)};
    out[12] = {p2.low, p2.high + p2.screenCode, std::nullopt, std::nullopt};
    return out;
}

std::array<DisplayLineWrite, 4> sensorFieldLines(const SensorFieldTexts& t)
{
    if (!t.active) {
        std::array<DisplayLineWrite, 4> out{};
        out[0] = {0, 0, QString(), QString()};
        for (int i = 1; i < 4; ++i)
            out[size_t(i)] = {0, 0, std::nullopt, QString()};
        return out;
    }
    need(!t.adres.trimmed().isEmpty() || !t.groep.trimmed().isEmpty(),
         QStringLiteral("Sensor actief: er is geen temperatuursensor gekozen bij regime 1."));
    const int g = whole(t.groep, 0, 15, QStringLiteral("Groep van de sensor"));
    const int a = whole(t.adres, 0, 255, QStringLiteral("Adres van de sensor"));
    const Position p = placeOf(t.bs, t.ps, t.ss, QStringLiteral("Positie van de sensor"));
    // The first line links the sensor with group + 176, as storeDisplay does, and gets "1" and the
    // sensor's name as its texts. The second line holds the place of the measured value.
    return {{{a, 176 + g, QStringLiteral("1"), t.naam},
             {p.low, p.high + p.screenCode, std::nullopt, std::nullopt},
             {0, 0, std::nullopt, std::nullopt},
             {5, 14, std::nullopt, std::nullopt}}};
}

Position sensorBelow(const QString& high, const QString& low, const QString& screen)
{
    const Position p2 = placeOf(high, low, screen, QStringLiteral("Plaats 2"));
    // One row is 30 positions. Place 2 at high 0, low 240 gives 270, which is still on the screen.
    const int q = p2.low + (p2.high ? 256 : 0) + 30;
    need(q <= 479, QStringLiteral("Eén rij onder plaats 2 (positie %1) valt buiten het scherm.").arg(q + 1));
    return positionOf(q, p2.screenCode);
}

int firstOwnerLine(const TTable& t, const QString& naam, int groep, int adres)
{
    return logic::BlockLocator::firstLineOf(t, groep, adres, &naam);
}

std::optional<std::vector<int>> displayRecords(const TTable& t, int first, int d)
{
    if (!first || d < 1 || d > kDisplays)
        return std::nullopt;
    // The display's 16 lines are the last of a run of 16 × d lines that must start at actienr 128.
    // For d = 3 the run has 48 lines and indexes 32..47 are returned.
    const auto run = logic::blockRun(t, first, kDisplayLines * d);
    if (int(run.size()) != kDisplayLines * d || run.front().actienr != kDisplayFirstActienr)
        return std::nullopt;
    std::vector<int> out;
    for (size_t i = run.size() - kDisplayLines; i < run.size(); ++i)
        out.push_back(run[i].recno);
    return out;
}

std::optional<std::vector<int>> sensorFieldRecords(const TTable& t, int first, int d)
{
    if (!first || d < 1 || d > kDisplays)
        return std::nullopt;
    // Lines 2 .. 7 + 6(d - 1) of the block: the field is its last four.
    const int count = 6 * d;
    // For d = 2 the run is 12 lines starting at actienr 2, and indexes 8..11 form the field.
    const auto run = logic::blockRun(t, first, count);
    if (int(run.size()) != count || run.front().actienr != 2)
        return std::nullopt;
    std::vector<int> out;
    for (int i = count - 4; i < count; ++i)
        out.push_back(run[size_t(i)].recno);
    return out;
}

QByteArray DisplayWrite(int touchAdres, int touchGroep, int d, const std::array<DisplayLineWrite, kDisplayWritten>& lines)
{
    // The touch screen's address, group and display are checked before the loop. Each line's bytes
    // are checked inside it, and a RunError there discards the partly built buffer.
    need(touchAdres >= 0 && touchAdres <= 255, QStringLiteral("Het adres %1 ligt niet tussen 0 en 255.").arg(touchAdres));
    need(touchGroep >= 0 && touchGroep <= 15, QStringLiteral("De groep %1 ligt niet tussen 0 en 15.").arg(touchGroep));
    need(d >= 1 && d <= kDisplays, QStringLiteral("Display %1 bestaat niet (1 tot 8).").arg(d));
    QByteArray out;
    out.reserve(kDisplayWritten * 6);
    for (int k = 0; k < kDisplayWritten; ++k) {
        const DisplayLineWrite& w = lines[size_t(k)];
        need(w.actadres >= 0 && w.actadres <= 255 && w.actgroep >= 0 && w.actgroep <= 255,
             QStringLiteral("Lijn %1 van display %2 heeft een waarde buiten 0 tot 255.").arg(displayActienr(d, k)).arg(d));
        // Six bytes per line over fifteen lines gives 90 bytes. For display 2, offset 0 carries
        // actienr 144.
        const char t[6] = {char(touchAdres), char(0xF0 + touchGroep), char(w.actadres), char(w.actgroep),
                           char(displayActienr(d, k)), char(kDisplayBlock)};
        out.append(t, 6);
    }
    return out;
}

} // namespace vtl::touch
