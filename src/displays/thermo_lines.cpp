/*
 * Converts thermostat values between their stored form and the text the window shows. halfDegrees
 * reads a temperature as a count of half degrees, and degreesText turns that count back into text.
 * inputsDeviation builds on halfDegrees: it accepts only the 13 listed texts and turns one into a
 * sign, a size and a description. The remaining functions are fixed tables that map a page and
 * line to a block position or an i_otext value.
 */
#include "displays/thermo_lines.h"

#include <QRegularExpression>

namespace vtl::thermo {

std::optional<int> halfDegrees(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,3})(?:[,.](\\d{1,2}))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int half = m.captured(2).toInt() * 2;
    const QString frac = m.captured(3);
    if (!frac.isEmpty()) {
        // A single decimal counts as tenths, so "16,5" gives 50 and adds one half degree (33 in
        // all); "16,50" also gives 50, while "16,25" or "16,05" returns nullopt.
        const int f = frac.size() == 1 ? frac.toInt() * 10 : frac.toInt();
        if (f == 50)
            half += 1;
        else if (f != 0)
            return std::nullopt;
    }
    return m.captured(1) == QLatin1String("-") ? -half : half;
}

QString degreesText(int half)
{
    const int whole = std::abs(half) / 2;
    QString t = QString::number(whole);
    if (std::abs(half) % 2)
        t += QStringLiteral(",5");
    return half < 0 ? QLatin1Char('-') + t : t;
}

std::optional<InputsDeviation> inputsDeviation(const QString& afw)
{
    static const char* const kTexts[] = {"-3", "-2,5", "-2", "-1,5", "-1", "-0,5", "0",
                                         "0,5", "1", "1,5", "2", "2,5", "3"};
    QString t = afw;
    // "+1,5" loses its plus and codes like "1,5"; "+0" keeps its plus, matches no listed text and
    // returns nullopt.
    if (t.startsWith(QLatin1Char('+')) && t != QLatin1String("+0"))
        t = t.mid(1);
    bool listed = false;
    for (const char* k : kTexts)
        listed = listed || t == QLatin1String(k);
    if (!listed)
        return std::nullopt;
    // Every listed text matches the pattern, so the dereference has a value: "-2,5" gives -5,
    // which makes groep 2, adres 5 and uitgang "afwijking -2.5".
    const int half = *halfDegrees(t);
    InputsDeviation d;
    d.groep = half == 0 ? 0 : half > 0 ? 1 : 2;
    d.adres = std::abs(half);
    QString desc = t;
    desc.replace(QLatin1Char(','), QLatin1Char('.'));
    d.uitgang = QStringLiteral("afwijking ") + desc;
    return d;
}

QString deviationText(int sign, int half)
{
    if (sign == 0)
        return QStringLiteral("0");
    const QString size = degreesText(half);
    if (sign == 1)
        return QLatin1Char('+') + size;
    if (sign == 2)
        return QLatin1Char('-') + size;
    // A sign other than 0, 1 or 2 shows the size with no sign.
    return size;
}

int variantALine(Page page, int line)
{
    switch (page) {
    case VerwarmenAan: return 2 + line;
    case VerwarmenUit: return 8 + line;
    case KoelenAan: return 16 + line;
    case KoelenUit: return 22 + line;
    }
    return 0;
}

int variantBCell(Page page, int line)
{
    switch (page) {
    case VerwarmenAan: return 3 + line;
    case VerwarmenUit: return 9 + line;
    case KoelenAan: return 17 + line;
    case KoelenUit: return 23 + line;
    }
    return 0;
}

int variantAIo(Page page, int line, bool active)
{
    if (line == 4 && (page == VerwarmenUit || (active && page == KoelenUit)))
        return 1;
    return 0;
}

int variantBIo(Page page, int line, bool active)
{
    return active && page == VerwarmenAan && line == 6 ? 0 : 1;
}

std::optional<int> sensorFcttext(const QString& functie)
{
    if (functie == QLatin1String("Set"))
        return 4;
    if (functie == QLatin1String("Reset"))
        return 2;
    if (functie == QLatin1String("Toggle"))
        return 3;
    return std::nullopt;
}

} // namespace vtl::thermo
