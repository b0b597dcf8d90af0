/*
 * Converts temperature texts to half-degree bytes and back and words refusals for FieldCheck;
 * halfDegreesValue combines parsing, range check and message, returning loHalf when refused.
 */
#include "moduledialogs/halfdegrees.h"

namespace vtl::moduledialogs {

std::optional<int> halfDegrees(const QString& text, int loHalf, int hiHalf)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool half = false;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Only a fraction of exactly 5 or 0 is accepted: "20,25" and "20," are refused.
        const QString frac = t.mid(comma + 1);
        if (frac == QLatin1String("5"))
            half = true;
        else if (frac != QLatin1String("0"))
            return std::nullopt;
        t.truncate(comma);
    }
    const auto whole = wholeNumber(t);
    // wholeNumber reads "-0" as 0, so a leading minus is refused separately: "-0,5" is refused.
    if (!whole || t.startsWith(QLatin1Char('-')) || *whole < 0 || *whole > 10000)
        return std::nullopt;
    // Example: "20,5" gives 20 × 2 + 1 = 41, and "20.0" gives 40.
    const int v = *whole * 2 + (half ? 1 : 0);
    if (v < loHalf || v > hiHalf)
        return std::nullopt;
    return v;
}

QString halfDegreesText(int half)
{
    return half % 2 ? QStringLiteral("%1,5").arg(half / 2) : QString::number(half / 2);
}

QString halfDegreesMessage(const QString& what, int loHalf, int hiHalf)
{
    return QStringLiteral("%1 moet een waarde van %2 tot %3 in halve graden zijn.")
        .arg(what, halfDegreesText(loHalf), halfDegreesText(hiHalf));
}

int halfDegreesValue(FieldCheck& check, const QString& text, const QString& what, int loHalf, int hiHalf)
{
    const auto v = halfDegrees(text, loHalf, hiHalf);
    if (!v) {
        check.fail(halfDegreesMessage(what, loHalf, hiHalf));
        return loHalf;
    }
    return *v;
}

} // namespace vtl::moduledialogs
