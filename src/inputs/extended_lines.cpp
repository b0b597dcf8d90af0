/*
 * Converts between the extended-function dialog's text boxes and five consecutive rows of a switch
 * table. extendedLines checks every box and builds all five ExtendedLine values, returning the
 * first error message instead; writeExtendedLines posts them row by row from a start record;
 * readExtendedLines fills the boxes back from the same rows. The fixed text lists give the kinds
 * and conditions, and the code helpers map those texts to the numbers stored in Ndata and flktext.
 */
#include "inputs/extended_lines.h"

#include "bus/telegram.h"
#include "dbf/table.h"
#include "inputs/proinp_lines.h"

#include <QStringList>

namespace vtl::proinp {

namespace {

// Index 0 is the start line; indexes 1..4 are named "reactieadres 1".."reactieadres 4" in the
// messages.
QString lineName(int i)
{
    return i == 0 ? QStringLiteral("het startadres") : QStringLiteral("reactieadres %1").arg(i);
}

} // namespace

const QStringList& extendedKinds()
{
    // extendedKindData depends on this order, because it derives the code from the index.
    static const QStringList k = {QStringLiteral("Tijdsturing"), QStringLiteral("Pulsteller"),
                                  QStringLiteral("Herhaling")};
    return k;
}

const QStringList& extendedConditions()
{
    static const QStringList c = {QStringLiteral("Uitgang waar"), QStringLiteral("Uitgang onwaar"),
                                  QStringLiteral("Altijd")};
    return c;
}

int extendedKindData(const QString& kind)
{
    const int i = int(extendedKinds().indexOf(kind));
    // 8 shifted by the index: Tijdsturing 8, Pulsteller 16, Herhaling 32; an unknown text gives 0.
    return i < 0 ? 0 : 8 << i;
}

int extendedConditionCode(const QString& text)
{
    // The codes do not follow the list order: "Uitgang waar" is listed first but is coded 2.
    if (text == QLatin1String("Uitgang onwaar"))
        return 1;
    if (text == QLatin1String("Uitgang waar"))
        return 2;
    if (text == QLatin1String("Altijd"))
        return 3;
    return 0;
}

QString extendedConditionText(int flktext)
{
    switch (flktext) {
    case 1: return QStringLiteral("Uitgang onwaar");
    case 2: return QStringLiteral("Uitgang waar");
    case 3: return QStringLiteral("Altijd");
    default: return {};
    }
}

std::optional<QString> extendedLines(const ExtendedForm& form, std::array<ExtendedLine, 5>* lines)
{
    const int ndata = extendedKindData(form.kind);
    const bool pulses = form.kind == QLatin1String("Pulsteller");
    int value = 0;
    // Tijdsturing does not use the value box, so its value stays 0 and every line gets Ntijd 0.
    if (form.kind != QLatin1String("Tijdsturing")) {
        const auto v = wholeNumber(form.tijd);
        if (!v || *v < 0 || *v > 255)
            return QStringLiteral("De waarde (\"%1\") moet een geheel getal tussen 0 en 255 zijn. Er is niets "
                                  "gewijzigd.").arg(form.tijd);
        value = *v;
    }
    // The loop stops at the first bad box, so lines before it may already have been filled in the
    // output array; the table is not touched here.
    for (int i = 0; i < 5; ++i) {
        const ExtendedBoxes& b = form.lines[size_t(i)];
        const auto g = wholeNumber(b.group);
        if (!g || *g < 0 || *g > 15)
            return QStringLiteral("De groep van %1 (\"%2\") moet een geheel getal van 0 tot 15 zijn. Er is niets "
                                  "gewijzigd.").arg(lineName(i), b.group);
        const auto a = wholeNumber(b.address);
        if (!a || *a < 0 || *a > 255)
            return QStringLiteral("Het adres van %1 (\"%2\") moet een geheel getal van 0 tot 255 zijn. Er is niets "
                                  "gewijzigd.").arg(lineName(i), b.address);
        ExtendedLine& l = (*lines)[size_t(i)];
        // Each line is reset so nothing from an earlier call remains in it.
        l = {};
        l.uitgang = b.name;
        l.groep = *g;
        l.adres = *a;
        l.ndata = ndata;
        l.ntijd = value;
        if (i == 0) {
            l.output = true;
            l.functie = QStringLiteral("------");
            l.fcttext = 0;   // written as 0 below: the start line has no function
            l.flank = form.kind;
            // The start line always gets flktext 4 and the kind as its flank, and is always on.
            l.flktext = 4;
            l.aanaf = 1;
            continue;
        }
        const auto code = bus::functionCode(b.functie);
        l.functie = b.functie;
        // An unknown function text gives fcttext 0, which writeExtendedLines takes as "keep the
        // stored value".
        l.fcttext = code ? bus::fcttextOf(*code) : 0;
        // With Pulsteller the reaction lines carry the kind as their flank; flktext still comes
        // from the condition box.
        l.flank = pulses ? form.kind : b.conditie;
        l.flktext = extendedConditionCode(b.conditie);
        l.aanaf = b.active ? 1 : 0;
    }
    return std::nullopt;
}

void writeExtendedLines(TTable& t, int first, const std::array<ExtendedLine, 5>& lines)
{
    t.setRecNo(first);
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            t.Next();
        const ExtendedLine& l = lines[size_t(i)];
        t.Edit();
        t.FieldByName(QStringLiteral("Groep")).setAsInteger(l.groep);
        t.FieldByName(QStringLiteral("adres")).setAsInteger(l.adres);
        t.FieldByName(QStringLiteral("uitgang")).setAsString(l.uitgang);
        t.FieldByName(QStringLiteral("In_Out")).setAsString(l.output ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
        t.FieldByName(QStringLiteral("i_otext")).setAsInteger(l.output ? 2 : 1);
        t.FieldByName(QStringLiteral("Functie")).setAsString(l.functie);
        if (i == 0 || l.fcttext != 0)
            t.FieldByName(QStringLiteral("fcttext")).setAsInteger(l.fcttext);
        t.FieldByName(QStringLiteral("Flank")).setAsString(l.flank);
        if (l.flktext != 0)
            t.FieldByName(QStringLiteral("flktext")).setAsInteger(l.flktext);
        t.FieldByName(QStringLiteral("Aan_Af")).setAsInteger(l.aanaf);
        t.FieldByName(QStringLiteral("Ndata")).setAsInteger(l.ndata);
        t.FieldByName(QStringLiteral("Ntijd")).setAsInteger(l.ntijd);
        t.Post();
    }
    t.setRecNo(first);
}

void readExtendedLines(TTable& t, int first, ExtendedForm* form)
{
    t.setRecNo(first);
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            t.Next();
        ExtendedBoxes& b = form->lines[size_t(i)];
        b.group = QString::number(t.FieldByName(QStringLiteral("Groep")).AsInteger());
        b.address = QString::number(t.FieldByName(QStringLiteral("adres")).AsInteger());
        b.name = t.FieldByName(QStringLiteral("uitgang")).AsString();
        if (i == 0) {
            // The value is read from the start row only; the reaction rows were written with the
            // same Ntijd.
            form->tijd = QString::number(t.FieldByName(QStringLiteral("Ntijd")).AsInteger());
            continue;
        }
        b.functie = t.FieldByName(QStringLiteral("Functie")).AsString();
        const QString c = extendedConditionText(t.FieldByName(QStringLiteral("flktext")).AsInteger());
        if (!c.isEmpty())
            b.conditie = c;
        b.active = t.FieldByName(QStringLiteral("Aan_Af")).AsInteger() == 1;
    }
    t.setRecNo(first);
}

} // namespace vtl::proinp
