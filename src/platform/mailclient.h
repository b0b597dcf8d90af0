// E-mail over libcurl: sending one message over SMTP and reading the headers of a mailbox over
// POP3. TLS is used wherever the server offers it (smtps:// on 465 and pop3s:// on 995, else
// STARTTLS / STLS when offered), with the peer verified; a login (a password set) is never sent
// over a plain connection. The blocking calls run on the
// MailClient's one worker thread; results come back to the GUI thread by queued signal.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

namespace vtl::mail {

struct Server {
    QString host;
    int port = 0;
    QString user;       // login name; no login when the password is empty
    QString password;
};

struct Message {
    QString from;
    QStringList to;
    QString subject;
    QStringList bodyLines;
};

struct Result {
    bool ok = false;
    bool refused = false;   // the server answered with an error reply
    QString serverLine;     // that reply, as the server wrote it
    QString reason;         // Dutch, for the installer
};

struct Header {
    QString subject;
    QString from;
};

struct MailboxResult {
    bool ok = false;
    QString reason;
    int count = 0;
    QList<Header> headers;   // messages 1..count
};

// Splits a recipient list ("a@x.org, b@y.org") into addresses; false (with a Dutch reason)
// when one is empty, holds a line break or a space, or has no "@".
bool parseRecipients(const QString& list, QStringList* out, QString* reason);

// The message as it goes on the wire: headers (From, To, Subject, Date, Message-ID, high
// priority, MIME) and the body lines as quoted-printable UTF-8, CR LF line ends. Line breaks
// in the subject become spaces, so a subject never adds a header line. A sender or recipient
// address with a line break, another control character, a blank or an angle bracket is refused:
// an empty result, with a Dutch reason.
QByteArray compose(const Message& m, const QDateTime& date, QString* reason = nullptr);

// The address part of a From header ("Naam <a@b.org>" -> "a@b.org").
QString addressOf(const QString& from);

// Blocking calls; `abort` stops a transfer that is under way.
Result sendBlocking(const Server& s, const Message& m, const std::atomic<bool>* abort = nullptr);
MailboxResult readHeadersBlocking(const Server& s, const std::atomic<bool>* abort = nullptr);

// Tests: a certificate file to trust besides the system's (an empty text: none).
void setExtraCaFile(const QString& path);

class MailClient : public QObject {
    Q_OBJECT
public:
    explicit MailClient(QObject* parent = nullptr);
    ~MailClient() override;   // stops a transfer under way and waits for the worker

    // Queues a send; `sent(id, result)` follows in the caller's thread.
    void send(int id, const Server& s, const Message& m);
    void readHeaders(int id, const Server& s);
    int pending() const { return pending_; }   // queued or running

signals:
    void sent(int id, const vtl::mail::Result& result);
    void headersRead(int id, const vtl::mail::MailboxResult& result);

private:
    void startWorker();   // the worker's thread starts with the first transfer

    QThread* thread_;
    QObject* worker_;
    std::shared_ptr<std::atomic<bool>> abort_;
    int pending_ = 0;
};

} // namespace vtl::mail

Q_DECLARE_METATYPE(vtl::mail::Result)
Q_DECLARE_METATYPE(vtl::mail::MailboxResult)
