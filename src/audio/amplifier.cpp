/*
 * Holds the amplifier's seven settings per channel and maps each setting's scale between track-bar
 * positions and the values a module accepts. valueAt produces exactly the values lowest..highest,
 * and positionOf inverts it. Typed values and relay addresses are checked against these bounds.
 * The 28 channel values are packed into memory-word telegrams, in one layout for older amplifiers
 * and another for newer ones.
 */
#include "audio/amplifier.h"

#include "bus/telegram.h"

namespace vtl::audio {

const std::array<Setting, 7>& settings()
{
    // Field order is code, channel-box label, parameter label, track-bar name, edit numbers for
    // channels 1..4, scale and default. A default of 45 on the volume scale sits at position 18,
    // and UL's 128 sits at position 31.
    static const std::array<Setting, 7> s{{
        {"VH", "Volume bij inschakelen", "Start volume", "vi", {1, 5, 9, 13}, Scale::Volume, 45},
        {"VM", "Maximum volume", "Max volume", "vm", {2, 6, 10, 14}, Scale::Volume, 10},
        {"IV", "Versterking ingang", "Ingang versterking", "vin", {3, 7, 11, 15}, Scale::Gain, 24},
        {"UL", "Uitgang links", "Uitgang Links", "ul", {4, 8, 12, 16}, Scale::Left, 128},
        {"UR", "Uitgang rechts", "Uirgang rechts", "ur", {20, 23, 26, 29}, Scale::Right, 160},
        {"BS", "Startwaarde bass", "Start bass", "sb", {21, 24, 27, 30}, Scale::Bass, 103},
        {"TS", "Startwaarde treble", "Start treble", "st", {22, 25, 28, 31}, Scale::Treble, 119},
    }};
    return s;
}

int trackMax(Scale s)
{
    // The track bar's maximum position; valueAt over 0..trackMax covers exactly lowest..highest of
    // the same scale.
    switch (s) {
    case Scale::Volume: return 63;
    case Scale::Gain: return 3;
    case Scale::Left:
    case Scale::Right: return 31;
    case Scale::Bass:
    case Scale::Treble: return 15;
    }
    return 0;
}

int valueAt(Scale s, int p)
{
    switch (s) {
    case Scale::Volume: return 63 - p;
    case Scale::Gain: return 24 - 8 * p;
    case Scale::Left: return 159 - p;
    case Scale::Right: return 191 - p;
    // Bass rises from 96 at position 0 to 103 at 7, then runs from 111 at position 8 down to 104
    // at 15; position 10 gives 109.
    case Scale::Bass: return p <= 7 ? 96 + p : 119 - p;
    case Scale::Treble: return p <= 7 ? 112 + p : 135 - p;
    }
    return 0;
}

// Volume and outputs are inverted without a range check, so Left 100 gives 59, beyond trackMax 31.
// Gain accepts only its four step values (16 gives 1), and Bass 109 gives 10, matching valueAt.
std::optional<int> positionOf(Scale s, int v)
{
    switch (s) {
    case Scale::Volume: return 63 - v;
    case Scale::Left: return 159 - v;
    case Scale::Right: return 191 - v;
    case Scale::Gain:
        if (v == 24 || v == 16 || v == 8 || v == 0)
            return (24 - v) / 8;
        return std::nullopt;
    case Scale::Bass:
        if (v >= 96 && v <= 103)
            return v - 96;
        if (v >= 104 && v <= 111)
            return 119 - v;
        return std::nullopt;
    case Scale::Treble:
        if (v >= 112 && v <= 119)
            return v - 112;
        if (v >= 120 && v <= 127)
            return 135 - v;
        return std::nullopt;
    }
    return std::nullopt;
}

int lowest(Scale s)
{
    switch (s) {
    case Scale::Volume:
    case Scale::Gain: return 0;
    case Scale::Left: return 128;
    case Scale::Right: return 160;
    case Scale::Bass: return 96;
    case Scale::Treble: return 112;
    }
    return 0;
}

int highest(Scale s)
{
    switch (s) {
    case Scale::Volume: return 63;
    case Scale::Gain: return 24;
    case Scale::Left: return 159;
    case Scale::Right: return 191;
    case Scale::Bass: return 111;
    case Scale::Treble: return 127;
    }
    return 0;
}

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// Stores into *value and returns an empty string only when the trimmed text is a whole number
// within the scale's lowest..highest; otherwise *value is left unchanged. setting must be 0..6,
// since it indexes settings() directly.
QString checkSetting(int channel, int setting, const QString& text, int* value)
{
    const Setting& s = settings()[size_t(setting)];
    QString label = QString::fromLatin1(s.paramLabel);
    // Only the message uses the corrected spelling; the table entry stays as it is.
    if (label == QLatin1String("Uirgang rechts"))
        label = QStringLiteral("Uitgang rechts");
    const auto v = wholeNumber(text);
    if (!v || *v < lowest(s.scale) || *v > highest(s.scale))
        return QStringLiteral("Kanaal %1, %2: een waarde van %3 tot %4.")
            .arg(channel)
            .arg(label)
            .arg(lowest(s.scale))
            .arg(highest(s.scale));
    *value = *v;
    return {};
}

// The group must be 0..15 and the address 0..255, and *out is written only when both pass.
QString checkRelay(int channel, const QString& groep, const QString& adres, Relay* out)
{
    const auto g = wholeNumber(groep);
    if (!g || *g < 0 || *g > 15)
        return QStringLiteral("Kanaal %1, Set/Reset actie: de groep moet een getal van 0 tot 15 zijn.").arg(channel);
    const auto a = wholeNumber(adres);
    if (!a || *a < 0 || *a > 255)
        return QStringLiteral("Kanaal %1, Set/Reset actie: het adres moet een getal van 0 tot 255 zijn.").arg(channel);
    out->groep = *g;
    out->adres = *a;
    return {};
}

namespace {

// Masks both data values to 0..255, builds one memory-word write, and appends its bytes 0-1, 2-3
// and 4-5 as three two-byte telegrams.
void word(QList<QByteArray>& out, int adres, int groep, int d1, int d2, int loc)
{
    const QByteArray w = bus::MemoryWordWrite(adres, groep, d1 & 0xFF, d2 & 0xFF, loc);
    for (int i = 0; i < 3; ++i)
        out.append(w.mid(2 * i, 2));
}

} // namespace

// Four words per channel at locations 4n-2..4n+1 (channel 1 uses 2..5, channel 4 uses 14..17),
// with the seventh value paired with 0. This gives 16 words, or 48 telegrams.
QList<QByteArray> olderAmplifierTelegrams(int adres, int groep, const ChannelValues& v)
{
    QList<QByteArray> out;
    for (int n = 1; n <= 4; ++n) {
        const auto& c = v[size_t(n - 1)];
        word(out, adres, groep, c[0], c[1], 4 * n - 2);
        word(out, adres, groep, c[2], c[3], 4 * n - 1);
        word(out, adres, groep, c[4], c[5], 4 * n);
        word(out, adres, groep, c[6], 0, 4 * n + 1);
    }
    return out;
}

// Six words per channel at locations 6n-4..6n+1 (channel 1 uses 2..7, channel 4 uses 20..25). The
// fifth word carries the relay's address, then its group, and the sixth is all zero, giving 24
// words or 72 telegrams.
QList<QByteArray> newerAmplifierTelegrams(int adres, int groep, const ChannelValues& v,
                                          const std::array<Relay, 4>& relays)
{
    QList<QByteArray> out;
    for (int n = 1; n <= 4; ++n) {
        const auto& c = v[size_t(n - 1)];
        word(out, adres, groep, c[0], c[1], 6 * n - 4);
        word(out, adres, groep, c[2], c[3], 6 * n - 3);
        word(out, adres, groep, c[4], c[5], 6 * n - 2);
        word(out, adres, groep, c[6], 0, 6 * n - 1);
        word(out, adres, groep, relays[size_t(n - 1)].adres, relays[size_t(n - 1)].groep, 6 * n);
        word(out, adres, groep, 0, 0, 6 * n + 1);
    }
    return out;
}

// Each key gives its handler name, caption and the two bytes of its command telegram. The list is
// built once, on the first call.
const QList<TestKey>& testKeys()
{
    static const QList<TestKey> keys{
        {"versiemClick", "Versie", 0x0F, 0xE0},  {"cold_resClick", "Koude reset", 0x10, 0xE0},
        {"Button18Click", "1", 0x3F, 0x40},      {"Button20Click", "2", 0xFF, 0x44},
        {"Button21Click", "3", 0x3F, 0x45},      {"Button22Click", "4", 0xBF, 0x44},
        {"Button23Click", "0", 0x0C, 0x44},      {"Button1Click", "B+", 0x16, 0x44},
        {"Button2Click", "B-", 0x17, 0x44},      {"Button3Click", "T+", 0x19, 0x44},
        {"Button4Click", "T-", 0x18, 0x44},      {"Button24", "+", 0x10, 0x44},
        {"Button25", "-", 0x11, 0x44},
    };
    return keys;
}

} // namespace vtl::audio
