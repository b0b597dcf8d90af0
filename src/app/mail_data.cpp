/*
 * Builds the body lines of an action's mail, reads a command from a mailbox subject, checks a From
 * header against a list of allowed senders, and turns a function, group and address into a
 * two-byte telegram. parseSubject returns the group and address as text, and commandTelegram takes
 * such text. Limiter keeps state across calls: the last send time of each action and the times of
 * recent sends, which each allowed mail adds to.
 */
#include "app/mail_data.h"

#include <QRegularExpression>

namespace vtl::maildata {

QStringList bodyLines(const QString& groep, const QString& adres, const QString& naammodule,
                      const QString& extraom)
{
    return {QStringLiteral(" Dit is een automatische e-mail, gegenereerd door het Vantrel Automatisatie pakket."),
            QStringLiteral("U krijgt dit bericht omdat volgende actie zich heeft voorgedaan: "),
            QStringLiteral("PAGER ") + groep + QStringLiteral(", ") + adres + QStringLiteral(", ") + naammodule
                + QStringLiteral(", "),
            extraom};
}

std::optional<SubjectCommand> parseSubject(const QString& subject)
{
    static const QRegularExpression form(QStringLiteral("^\\.([TSR]).([0-9]{2})\\.([0-9]{3})$"));
    // Only the first nine characters are matched, so ".T.03.017 lamp" still counts as a command.
    const auto m = form.match(subject.left(9));
    if (!m.hasMatch())
        return std::nullopt;
    const int group = m.captured(2).toInt();
    const int address = m.captured(3).toInt();
    // The pattern allows up to 99 and 999, so the range is checked here: ".S.16.001" matches but
    // gives nullopt.
    if (group > 15 || address > 255)
        return std::nullopt;
    const QString f = m.captured(1);
    return SubjectCommand{f == QLatin1String("T") ? QStringLiteral("Toggle")
                          : f == QLatin1String("S") ? QStringLiteral("Set")
                                                    : QStringLiteral("Reset"),
                          m.captured(2), m.captured(3)};
}

bool allowedSender(const QString& from, const QString& allowed)
{
    const QString address = mail::addressOf(from);
    // An empty address is never allowed, whatever the list holds.
    if (address.isEmpty())
        return false;
    static const QRegularExpression sep(QStringLiteral("[,;\\s]+"));
    for (const QString& a : allowed.split(sep, Qt::SkipEmptyParts))
        if (a.compare(address, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QByteArray> commandTelegram(const QString& function, const QString& group,
                                          const QString& address, QString* reason)
{
    bool okG = false, okA = false;
    const int g = group.trimmed().toInt(&okG);
    const int a = address.trimmed().toInt(&okA);
    // f stays 0 for any other function text, which the first check below turns into a reason.
    int f = 0;
    if (function == QLatin1String("Reset"))
        f = 16;
    else if (function == QLatin1String("Toggle"))
        f = 32;
    else if (function == QLatin1String("Set"))
        f = 48;
    QString why;
    if (f == 0)
        why = QStringLiteral("de functie \"%1\" is geen Set, Reset of Toggle").arg(function);
    else if (!okG || g < 0 || g > 15)
        why = QStringLiteral("de groep \"%1\" is geen getal van 0 tot 15").arg(group);
    else if (!okA || a < 0 || a > 255)
        why = QStringLiteral("het adres \"%1\" is geen getal van 0 tot 255").arg(address);
    // Only the first failing check gives the reason: function, then group, then address.
    if (!why.isEmpty()) {
        if (reason)
            *reason = why;
        return std::nullopt;
    }
    QByteArray t;
    // Example: Set, group "03", address "017" gives the bytes 17 and 3 + 48 = 51.
    t.append(char(a));
    t.append(char(g + f));
    return t;
}

bool Limiter::allow(const QString& action, const QDateTime& now, int waiting, QString* why)
{
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Drops sends 600 seconds old or older, so recent_ keeps only the last ten minutes; this
    // relies on the times being appended in order.
    while (!recent_.isEmpty() && recent_.first().secsTo(now) >= kWindowSeconds)
        recent_.removeFirst();
    if (waiting >= kWaiting)
        return refuse(QStringLiteral("er wachten al %1 e-mails om verzonden te worden").arg(waiting));
    if (recent_.size() >= kPerWindow)
        return refuse(QStringLiteral("er werden de laatste %1 minuten al %2 e-mails verzonden")
                          .arg(kWindowSeconds / 60).arg(kPerWindow));
    const auto it = lastByAction_.constFind(action);
    // A last time later than now (negative secsTo) does not hold a mail back. Example: last at
    // 10:00:20, now 10:00:50 gives 30 seconds, so it refuses and asks to retry in 30 seconds.
    if (it != lastByAction_.constEnd() && it->secsTo(now) < kPerActionSeconds && it->secsTo(now) >= 0)
        return refuse(QStringLiteral("voor deze actie werd minder dan een minuut geleden al een e-mail verzonden; "
                                     "probeer het over %1 seconden opnieuw").arg(kPerActionSeconds - it->secsTo(now)));
    // Only an allowed mail is recorded, so a refusal does not restart the wait.
    lastByAction_[action] = now;
    recent_.append(now);
    return true;
}

} // namespace vtl::maildata
