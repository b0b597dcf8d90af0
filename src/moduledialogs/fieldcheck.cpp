/*
 * Parses strict whole numbers and collects refusals for FieldCheck: number and value check a
 * range, record the first failure's message and return lo so callers keep going, and passOrShow
 * shows that one message, adding that nothing was stored or sent.
 */
#include "moduledialogs/fieldcheck.h"

#include "platform/ui.h"

namespace vtl::moduledialogs {

std::optional<int> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // More than ten characters cannot fit an int; a ten-character text that still overflows, such
    // as 9999999999, is caught by toInt's ok flag.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    int i = 0;
    if (t[0] == QLatin1Char('-'))
        i = 1;
    if (i == t.size())
        return std::nullopt;
    for (int k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString rangeMessage(const QString& what, int lo, int hi)
{
    return QStringLiteral("%1 moet een geheel getal van %2 tot %3 zijn.").arg(what).arg(lo).arg(hi);
}

int FieldCheck::number(const QString& text, const QString& what, int lo, int hi)
{
    const auto v = wholeNumber(text);
    if (!v || *v < lo || *v > hi) {
        fail(rangeMessage(what, lo, hi));
        return lo;
    }
    return *v;
}

int FieldCheck::value(int v, const QString& what, int lo, int hi)
{
    if (v < lo || v > hi) {
        fail(rangeMessage(what, lo, hi));
        return lo;
    }
    return v;
}

void FieldCheck::fail(const QString& message)
{
    // Later refusals are ignored, so the message names the earliest bad field.
    if (message_.isEmpty())
        message_ = message;
}

bool FieldCheck::passOrShow() const
{
    if (ok())
        return true;
    ui::warning(message_ + QStringLiteral("\nEr werd niets bewaard of verzonden."), ui::Ok);
    return false;
}

} // namespace vtl::moduledialogs
