/*
 * Recognises a module by its version number using a table of version ranges, each with a caption,
 * a short type text and a read-out length. It also splits the collected memory values into
 * parameter and data lines.
 */
#include "app/uitlees_data.h"

namespace vtl::uitlees {

namespace {

struct Range {
    int from, to;
    const char* caption;
    const char* typeText;
    int length;
};

// The wind sensor offers a read-out of unknown length: only its two parameters are shown.
constexpr Range kRanges[] = {
    {11, 20, "Dimmodule HOL5T", "Hol5T", 31},
    {31, 40, "Bewegingsmelder GUX", "GUX", 31},
    {91, 100, "Lichtsensor FEV", "FEV", 180},
    {111, 120, "Windsensor JOQ", "JOQ", 0},
    {151, 160, "Nuvo Comm. OXL", "OXL", 31},
    {171, 180, "Art Sound Comm. UFW", "UFW", 31},
};

} // namespace

// Compares the text with every number of every range written in decimal, so only exact forms
// match: "95" falls in 91..100 and yields the FEV type with length 180.
std::optional<ModuleType> recognise(const QString& text)
{
    for (const Range& r : kRanges)
        for (int v = r.from; v <= r.to; ++v)
            if (text == QString::number(v))
                return ModuleType{QString::fromUtf8(r.caption), QString::fromUtf8(r.typeText), r.length};
    return std::nullopt;
}

std::optional<int> lengthOfType(const QString& typeText)
{
    for (const Range& r : kRanges)
        if (typeText == QLatin1String(r.typeText))
            return r.length;
    return std::nullopt;
}

Translation translate(const QStringList& values, int n)
{
    Translation t;
    t.received = int(values.size());
    // For n = 31 this gives 62, so data takes values 8, 10, … 62 and needed is 63; for n = 0 (JOQ)
    // only the two parameters count and needed is 3.
    const int lastData = 4 * n - 62;   // below 18 no data line
    t.needed = std::max(3, n >= 18 ? lastData + 1 : 3);
    for (int i : {0, 2})
        if (i < values.size())
            t.params << values[i];
    for (int i = 8; i <= lastData && i < values.size(); i += 2)
        t.data << values[i];
    return t;
}

} // namespace vtl::uitlees
