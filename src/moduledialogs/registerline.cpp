/*
 * Checks a register line's fields and packs them into the six bytes a module receives, then cuts
 * those into two-byte telegrams; a refused line gives no bytes and so no telegrams.
 */
#include "moduledialogs/registerline.h"

namespace vtl::moduledialogs {

QByteArray registerLineBytes(const RegisterLine& l, FieldCheck& check, const QString& line)
{
    FieldCheck c;
    c.value(l.adres, QStringLiteral("Adres van de module"), 0, 255);
    c.value(l.groep, QStringLiteral("Groep van de module"), 0, 15);
    c.value(l.actadres, QStringLiteral("Adres van %1").arg(line), 0, 255);
    c.value(l.actgroep, QStringLiteral("Groep van %1").arg(line), 0, l.namesTarget() ? 15 : 255);
    c.value(l.actienr, QStringLiteral("Geheugenplaats van %1").arg(line), 0, 255);
    if (!c.ok()) {
        check.fail(c.message());
        return {};
    }
    // Group and function share one byte: group 5 with fcttext 3 gives 5 + 16 x 2 = 37; the limits
    // above keep it at most 15 + 16 x 15 = 255.
    const int d2 = l.namesTarget() ? l.actgroep + 16 * (l.fcttext - 1) : l.actgroep;
    QByteArray b;
    b.reserve(6);
    b.append(char(l.adres));
    b.append(char(0xF0 + l.groep));
    b.append(char(l.actadres));
    b.append(char(d2));
    b.append(char(l.actienr));
    b.append(char(0));
    return b;
}

QList<QByteArray> telegramsOf(const QByteArray& bytes)
{
    QList<QByteArray> out;
    // An odd trailing byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out.append(bytes.mid(i, 2));
    return out;
}

QList<QByteArray> registerLineTelegrams(const RegisterLine& l, FieldCheck& check, const QString& line)
{
    return telegramsOf(registerLineBytes(l, check, line));
}

} // namespace vtl::moduledialogs
