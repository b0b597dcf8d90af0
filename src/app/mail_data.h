// The plain logic of the e-mail window: the mail of an action, the commands in mailbox
// subjects, and the limits on how often a Pager telegram may send mail.
#pragma once
#include "platform/mailclient.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl::maildata {

// The four body lines of a Pager mail.
QStringList bodyLines(const QString& groep, const QString& adres, const QString& naammodule,
                      const QString& extraom);

// A command in a subject: ".T.03.017" toggles address 17 of group 3. Only the first nine
// characters count: ".", T/S/R, any character, two digits, ".", three digits, group 0..15,
// address 0..255.
struct SubjectCommand {
    QString function;   // "Toggle", "Set", "Reset"
    QString group;      // as in the subject: "03"
    QString address;    // "017"
};
std::optional<SubjectCommand> parseSubject(const QString& subject);

// Is `from` (a From header) one of the allowed senders (a list split at commas, semicolons or
// spaces, compared without regard to case)? An empty list allows nobody.
bool allowedSender(const QString& from, const QString& allowed);

// The telegram of one command: [address][group + 16 Reset / 32 Toggle / 48 Set]; nullopt with a
// Dutch reason for anything out of range.
std::optional<QByteArray> commandTelegram(const QString& function, const QString& group,
                                          const QString& address, QString* reason);

// How often mail may go out: per action one mail per minute, ten per ten minutes in all, and at
// most five waiting to be sent.
class Limiter {
public:
    static constexpr int kPerActionSeconds = 60;
    static constexpr int kWindowSeconds = 600;
    static constexpr int kPerWindow = 10;
    static constexpr int kWaiting = 5;
    // True (and counted) when a mail of `action` may start at `now` with `waiting` not done;
    // otherwise *why (when given) says which limit holds it back.
    bool allow(const QString& action, const QDateTime& now, int waiting, QString* why = nullptr);
private:
    QHash<QString, QDateTime> lastByAction_;
    QList<QDateTime> recent_;
};

} // namespace vtl::maildata
