#include "inputs/licht_cel_lines.h"

#include "dbf/table.h"
#include "dbf/transaction.h"
#include "logic/block_locator.h"

namespace vtl::lcel {

namespace {

// Blanks around the text are allowed and a sign is accepted, so "-3" gives -3; range checks are
// left to the callers.
std::optional<int> whole(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QString targetEntry(const QString& groep, const QString& adres, const QString& naam, const QString& versie)
{
    return groep + QStringLiteral("  ,") + adres + QStringLiteral("        ,") + naam + QLatin1Char(',') + versie;
}

QString moduleEntry(const QString& naam, const QString& groep, const QString& adres)
{
    return naam + QStringLiteral("   ") + groep + QLatin1Char(',') + adres;
}

int functionCode(const QString& f)
{
    if (f == QLatin1String("Reset"))
        return 2;
    if (f == QLatin1String("Toggle"))
        return 3;
    if (f == QLatin1String("Set"))
        return 4;
    return 0;
}

std::optional<QString> repeatText(const QString& hhfreq, const QString& hhfreqvv)
{
    const auto f = whole(hhfreq);
    const auto v = whole(hhfreqvv);
    if (!f || !v)
        return std::nullopt;
    if (*f == 1 && *v == 1)
        return QStringLiteral("= 1");
    // The Dutch decimal comma, whatever the locale the program runs in.
    QString n = QString::number(double(*f) * 2.5 * double(*v), 'g', 15);
    n.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("= +/- ") + n + QStringLiteral(" sec");
}

std::optional<QString> checkScreen(const Screen& s, std::array<LineValues, kLastEdited - 1>* out)
{
    std::array<LineValues, kLastEdited - 1> lines;
    std::optional<QString> why;
    // Only the first failing field sets the message. After that every call returns 0 at once, so
    // the message names the first bad field in actienr order. A bad value also yields 0, so its
    // line is still filled.
    auto number = [&why](const QString& text, int hi, const QString& what) -> int {
        if (why)
            return 0;
        const auto v = whole(text);
        if (!v || *v < 0 || *v > hi)
            why = QStringLiteral("%1 (\"%2\") moet een geheel getal van 0 tot %3 zijn.\n"
                                 "Er is niets bewaard of verzonden.")
                      .arg(what, text)
                      .arg(hi);
        return v.value_or(0);
    };
    auto at = [&lines](int actienr) -> LineValues& { return lines[size_t(actienr - kFirstLine)]; };
    LineValues& l2 = at(2);
    l2.actienr = 2;
    l2.actadres = number(s.hhfreq, 255, QStringLiteral("De frequentie"));
    l2.actgroep = number(s.hhfreqvv, 15, QStringLiteral("Het veelvoud"));
    LineValues& l3 = at(3);
    l3.actienr = 3;
    l3.actadres = number(s.sprong, 255, QStringLiteral("De sprong"));
    for (int k = 1; k <= kPoints; ++k) {
        const Point& p = s.p[size_t(k - 1)];
        const QString mp = QStringLiteral("meetpunt %1").arg(k);
        LineValues& v = at(4 * k);
        v.actienr = 4 * k;
        v.actadres = number(p.v, 255, QStringLiteral("De vertraging van ") + mp);
        LineValues& sp = at(4 * k + 1);
        sp.actienr = 4 * k + 1;
        sp.actadres = number(p.sa, 255, QStringLiteral("Het setpunt van ") + mp);
        sp.actgroep = number(p.sg, 15, QStringLiteral("De groep van het setpunt van ") + mp);
        auto target = [&](const Target& t, int actienr, const QString& row) {
            LineValues& l = at(actienr);
            l.actienr = actienr;
            l.target = true;
            l.actadres = number(t.adres, 255, QStringLiteral("Het adres van \"%1\" bij ").arg(row) + mp);
            l.actgroep = number(t.groep, 15, QStringLiteral("De groep van \"%1\" bij ").arg(row) + mp);
            l.actuitgang = t.naam;
            l.functie = t.functie;
            // An unknown function text is stored as given, with code 0.
            l.fcttext = functionCode(t.functie);
        };
        target(p.lichter, 4 * k + 2, QStringLiteral("Als het lichter wordt"));
        target(p.donkerder, 4 * k + 3, QStringLiteral("Als het donkerder wordt"));
    }
    if (why)
        return why;
    // out is filled only when every field passed, so a failed check leaves it untouched.
    if (out)
        *out = lines;
    return std::nullopt;
}

int findBlock(TTable& t, const QString& naam, int groep, int adres, logic::BlockLocator* locator)
{
    if (!t.Active() || t.IsEmpty())
        return 0;
    const int first = locator ? locator->firstLine(groep, adres, &naam)
                              : logic::BlockLocator::firstLineOf(t, groep, adres, &naam);
    if (!first)
        return 0;
    // The block counts only when the run blockRun returns from first holds at least 89 lines and
    // its first line has actienr 2. Otherwise the result is 0, as it is for a closed or empty
    // table.
    const auto lines = logic::blockRun(t, first, kProgrammed);
    if (int(lines.size()) < kProgrammed || lines.front().actienr != kFirstLine)
        return 0;
    return first;
}

Screen readScreen(TTable& t, int first)
{
    Screen s;
    t.setRecNo(first);
    TField adres = t.FieldByName(QStringLiteral("actadres"));
    TField groep = t.FieldByName(QStringLiteral("actGroep"));
    TField uit = t.FieldByName(QStringLiteral("actuitgang"));
    TField fn = t.FieldByName(QStringLiteral("Functie"));
    auto num = [](const TField& f) { return QString::number(f.AsInteger()); };
    s.hhfreq = num(adres);
    s.hhfreqvv = num(groep);
    t.Next();
    s.sprong = num(adres);
    for (int k = 0; k < kPoints; ++k) {
        Point& p = s.p[size_t(k)];
        t.Next();
        p.v = num(adres);
        t.Next();
        p.sa = num(adres);
        p.sg = num(groep);
        for (Target* target : {&p.lichter, &p.donkerder}) {
            t.Next();
            target->adres = num(adres);
            target->groep = num(groep);
            target->naam = uit.AsString();
            target->functie = fn.AsString();
        }
    }
    t.setRecNo(first);
    return s;
}

void writeLines(TTable& t, int first, const std::array<LineValues, kLastEdited - 1>& lines)
{
    // The lines are one change: all of them stand, or none (also after a crash or a failure).
    TableTransaction change;
    change.add(&t);
    change.begin();
    t.setRecNo(first);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            t.Next();
        const LineValues& l = lines[i];
        t.Edit();
        t.FieldByName(QStringLiteral("actadres")).setAsInteger(l.actadres);
        if (l.actgroep)
            t.FieldByName(QStringLiteral("actGroep")).setAsInteger(*l.actgroep);
        if (l.target) {
            t.FieldByName(QStringLiteral("actuitgang")).setAsString(l.actuitgang);
            t.FieldByName(QStringLiteral("Functie")).setAsString(l.functie);
            t.FieldByName(QStringLiteral("fcttext")).setAsInteger(l.fcttext);
        }
        t.Post();
    }
    t.setRecNo(first);
    change.commit();
}

} // namespace vtl::lcel
