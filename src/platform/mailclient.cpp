/*
 * Sends one mail over SMTP and reads the headers of a POP3 mailbox through libcurl, away from the
 * caller's thread. compose builds the message text, with header values as encoded words and the
 * body quoted-printable line by line, and sendBlocking uploads it through readCallback;
 * readHeadersBlocking lists the mailbox and then asks for each message's header on the same
 * handle. Both blocking calls take their timeouts, TLS policy, optional extra CA file, login and
 * abort check from commonOptions. MailClient queues either call on a worker object in a lazily
 * started thread and posts the result back as sent or headersRead; its destructor raises the
 * shared abort flag, so queued and running jobs end without a signal.
 */
#include "platform/mailclient.h"

#include <algorithm>

#include <QLocale>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>
#include <QUuid>
#include <curl/curl.h>
#include <mutex>

namespace vtl::mail {

namespace {

// The CA bundle set by setExtraCaFile, used by every handle commonOptions configures; empty leaves
// libcurl's default certificate store.
QString& extraCa()
{
    static QString path;
    return path;
}

std::once_flag g_curlInit;

// curl_global_init must run once before any easy handle exists; call_once holds that even when the
// constructor and a worker job both get here.
void initCurl()
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr long kConnectTimeout = 10;   // seconds
constexpr long kTransferTimeout = 60;  // seconds per mail

// Quoted-printable of one line (RFC 2045), soft breaks at 76 characters.
QByteArray quotedPrintable(const QByteArray& line)
{
    QByteArray out;
    int col = 0;
    // A piece is never split, so an escape stays whole; it moves to a new line when it would pass
    // column 75, keeping room for the "=" of the soft break. Example: "=C3" at column 74 would
    // reach 77, so "=\r\n" comes first and the piece starts at column 0.
    auto put = [&](const QByteArray& piece) {
        if (col + piece.size() > 75) {
            out += "=\r\n";
            col = 0;
        }
        out += piece;
        col += int(piece.size());
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const uchar c = uchar(line[i]);
        const bool last = i == line.size() - 1;
        // Printable ASCII other than "=" goes as is, a blank or tab only when not the line's last
        // character; anything else becomes "=" and two uppercase hex digits, e.g. 0xE9 gives
        // "=E9".
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
            put(QByteArray(1, char(c)));
        else
            put("=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
    }
    return out;
}

QByteArray encodedWord(const QString& text)
{
    // Line breaks and tabs become one blank so a value cannot start a header line of its own. Text
    // whose characters all lie in 32..126 is written as is; anything else becomes one B-encoded
    // word of its UTF-8 bytes, e.g. "Café" gives "=?UTF-8?B?Q2Fmw6k=?=".
    const QString flat = QString(text).replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    bool ascii = true;
    for (QChar c : flat)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return flat.toLatin1();
    return "=?UTF-8?B?" + flat.toUtf8().toBase64() + "?=";
}

// The composed message and how much of it libcurl has taken; once pos reaches the end,
// readCallback returns 0, which ends the upload.
struct Upload {
    QByteArray data;
    qsizetype pos = 0;
};

size_t readCallback(char* buffer, size_t size, size_t nitems, void* userdata)
{
    auto* u = static_cast<Upload*>(userdata);
    const size_t n = std::min(size * nitems, size_t(u->data.size() - u->pos));
    memcpy(buffer, u->data.constData() + u->pos, n);
    u->pos += qsizetype(n);
    return n;
}

// Returning fewer bytes than given would make libcurl fail the transfer, so every byte is kept.
size_t writeCallback(char* data, size_t size, size_t nmemb, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(data, qsizetype(size * nmemb));
    return size * nmemb;
}

// What the server wrote, line by line (never what we sent: that holds the login).
int debugCallback(CURL*, curl_infotype type, char* data, size_t size, void* userdata)
{
    if (type == CURLINFO_HEADER_IN)
        static_cast<QByteArray*>(userdata)->append(data, qsizetype(size));
    return 0;
}

// libcurl calls this throughout a transfer because commonOptions turns progress on; a non-zero
// return stops it with CURLE_ABORTED_BY_CALLBACK. A null flag never stops anything.
int progressCallback(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(clientp);
    return abort && abort->load() ? 1 : 0;
}

// The last error reply (4xx or 5xx, or POP3's -ERR) among the server's lines.
QString lastErrorLine(const QByteArray& serverLines)
{
    QString found;
    for (const QByteArray& raw : serverLines.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // A later error line replaces an earlier one: "250 OK" followed by "550 unknown user"
        // yields the 550 line.
        if (line.size() >= 3 && (line[0] == u'4' || line[0] == u'5') && line[1].isDigit() && line[2].isDigit())
            found = line;
        else if (line.startsWith(QLatin1String("-ERR")))
            found = line;
    }
    return found;
}

// Owns one handle and its recipient list for the length of one blocking call and frees both on
// every return; h is null when curl_easy_init fails, which each caller checks first. serverLines
// is filled by debugCallback, so the Easy must outlive the transfer.
struct Easy {
    CURL* h;
    curl_slist* rcpt = nullptr;
    QByteArray serverLines;
    Easy() : h(curl_easy_init()) {}
    ~Easy()
    {
        if (rcpt)
            curl_slist_free_all(rcpt);
        if (h)
            curl_easy_cleanup(h);
    }
};

void commonOptions(Easy& e, const QByteArray& url, const Server& s, const std::atomic<bool>* abort)
{
    curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(e.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e.h, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(e.h, CURLOPT_TIMEOUT, kTransferTimeout);
    // A login goes over TLS only: with a password the server must offer STARTTLS / STLS (or the
    // port is the implicit-TLS one); without one, a plain server is accepted.
    curl_easy_setopt(e.h, CURLOPT_USE_SSL, long(s.password.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(e.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e.h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCa().isEmpty())
        curl_easy_setopt(e.h, CURLOPT_CAINFO, extraCa().toLocal8Bit().constData());
    // Only a set password brings a login; without one the server is used anonymously.
    if (!s.password.isEmpty()) {
        curl_easy_setopt(e.h, CURLOPT_USERNAME, s.user.toUtf8().constData());
        curl_easy_setopt(e.h, CURLOPT_PASSWORD, s.password.toUtf8().constData());
    }
    // Verbose output is what makes libcurl call the debug callback at all.
    curl_easy_setopt(e.h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e.h, CURLOPT_DEBUGFUNCTION, debugCallback);
    curl_easy_setopt(e.h, CURLOPT_DEBUGDATA, &e.serverLines);
    curl_easy_setopt(e.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e.h, CURLOPT_XFERINFOFUNCTION, progressCallback);
    // libcurl takes its data pointer as void*; progressCallback only reads the flag through it.
    curl_easy_setopt(e.h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
}

// Dutch texts for failures a user can act on; every other code falls back to libcurl's own
// message.
QString curlReason(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("de server antwoordt niet (tijdslimiet)");
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("de server is onbekend");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("geen verbinding met de server");
    case CURLE_LOGIN_DENIED: return QStringLiteral("aanmelden geweigerd");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("de server biedt geen beveiligde verbinding (TLS) aan, en het paswoord wordt niet "
                              "onbeveiligd verzonden");
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("afgebroken");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("de beveiligde verbinding mislukte (%1)").arg(QString::fromUtf8(curl_easy_strerror(code)));
    default: return QString::fromUtf8(curl_easy_strerror(code));
    }
}

QByteArray serverUrl(const char* plain, const char* secure, int securePort, const Server& s)
{
    QString host = s.host.trimmed();
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';   // an IPv6 address
    return QStringLiteral("%1://%2:%3/").arg(QLatin1String(s.port == securePort ? secure : plain), host).arg(s.port).toUtf8();
}

// Unfolded header value of `name` in a block of header lines.
QString headerValue(const QByteArray& block, const QByteArray& name)
{
    // Scanning stops at the first blank line once a value was found; continuation lines are
    // appended as they are, and a later line of the same name replaces an earlier value.
    const QList<QByteArray> lines = block.split('\n');
    QString value;
    bool in = false;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (in && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            value += QString::fromUtf8(line);
            continue;
        }
        in = false;
        if (line.isEmpty() && !value.isNull())
            break;
        // The name matches without regard to case and needs its colon right after it, so
        // "subject:" matches but "Subject :" does not.
        if (line.size() > name.size() && line.left(name.size() + 1).toLower() == name.toLower() + ":") {
            value = QString::fromUtf8(line.mid(name.size() + 1)).trimmed();
            in = true;
        }
    }
    // Encoded words (RFC 2047), B and Q.
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?="));
    QString out;
    qsizetype last = 0;
    auto it = word.globalMatch(value);
    while (it.hasNext()) {
        const auto m = it.next();
        QString between = value.mid(last, m.capturedStart() - last);
        // Blanks between two encoded words are dropped while text before the first word stays, so
        // "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" reads "ab".
        if (!(last > 0 && between.trimmed().isEmpty()))
            out += between;
        QByteArray bytes;
        if (m.captured(2).toUpper() == QLatin1String("B")) {
            bytes = QByteArray::fromBase64(m.captured(3).toLatin1());
        } else {
            // In Q encoding "_" is a blank and "=XX" an escape; turning "=" into "%" lets
            // fromPercentEncoding decode it, so "Caf=C3=A9_x" gives the UTF-8 bytes of "Café x".
            QByteArray q = m.captured(3).toLatin1().replace('_', ' ');
            bytes = QByteArray::fromPercentEncoding(q.replace('=', '%'));
        }
        // The charset named in the word picks the decoder; a name Qt does not know decodes as
        // Latin-1.
        QStringDecoder dec(m.captured(1).toLatin1().constData());
        out += dec.isValid() ? QString(dec.decode(bytes)) : QString::fromLatin1(bytes);
        last = m.capturedEnd();
    }
    out += value.mid(last);
    return out.trimmed();
}

} // namespace

void setExtraCaFile(const QString& path)
{
    extraCa() = path;
}

// The first part that fails stops the check and sets reason; *out is set only when every part
// passes. An empty list is one empty part, so it fails with "er is geen e-mailadres ingevuld", as
// does "a@b,,c@d".
bool parseRecipients(const QString& list, QStringList* out, QString* reason)
{
    QStringList result;
    for (const QString& part : list.split(u',')) {
        const QString a = part.trimmed();
        if (a.isEmpty() || a.contains(u'\r') || a.contains(u'\n') || a.contains(u' ') || a.contains(u'<')
            || a.contains(u'>') || !a.contains(u'@') || a.startsWith(u'@') || a.endsWith(u'@')) {
            if (reason)
                *reason = a.isEmpty() ? QStringLiteral("er is geen e-mailadres ingevuld")
                                      : QStringLiteral("\"%1\" is geen geldig e-mailadres").arg(a.simplified());
            return false;
        }
        result << a;
    }
    if (out)
        *out = result;
    return true;
}

// "Name <a@b>" gives "a@b"; text without a closing bracket after the last "<" is returned whole,
// trimmed.
QString addressOf(const QString& from)
{
    const qsizetype lt = from.lastIndexOf(u'<');
    const qsizetype gt = from.lastIndexOf(u'>');
    if (lt >= 0 && gt > lt)
        return from.mid(lt + 1, gt - lt - 1).trimmed();
    return from.trimmed();
}

namespace {

// An address that can stand in a header line and an SMTP command: no line break, no other
// control character, no blank, no angle bracket.
bool plainAddress(const QString& a)
{
    if (a.isEmpty())
        return false;
    for (QChar c : a)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || c == u'<' || c == u'>')
            return false;
    return true;
}

} // namespace

QByteArray compose(const Message& m, const QDateTime& date, QString* reason)
{
    const QString fromAddr = addressOf(m.from);
    auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return QByteArray();
    };
    // The whole From text is checked for control characters, display name included, even though
    // only the address is written.
    const bool fromHasControl = std::any_of(m.from.cbegin(), m.from.cend(),
                                            [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (fromHasControl || !plainAddress(fromAddr))
        return refuse(QStringLiteral("het afzenderadres \"%1\" is geen geldig e-mailadres").arg(fromAddr.simplified()));
    for (const QString& to : m.to)
        if (!plainAddress(to))
            return refuse(QStringLiteral("\"%1\" is geen geldig e-mailadres").arg(to.simplified()));
    // The domain only completes the Message-ID; an address without "@" gets the fixed fallback.
    const QString domain = fromAddr.contains(u'@') ? fromAddr.section(u'@', 1) : QStringLiteral("vtlsoft.invalid");
    QByteArray out;
    auto header = [&out](const char* name, const QByteArray& value) { out += QByteArray(name) + ": " + value + "\r\n"; };
    header("From", encodedWord(fromAddr));
    header("To", encodedWord(m.to.join(QStringLiteral(", "))));
    header("Subject", encodedWord(m.subject));
    {
        // The zone comes from the date's UTC offset in minutes: 7200 s gives "+0200", -5400 s
        // gives "-0130". The C locale keeps day and month names English whatever the user's
        // locale.
        const int offset = date.offsetFromUtc() / 60;
        const QByteArray zone = QByteArray(offset < 0 ? "-" : "+")
                                + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0')
                                + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
        header("Date", QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() + zone);
    }
    header("Message-ID", "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toLatin1() + ">");
    header("X-Priority", "1");
    header("Importance", "High");
    header("MIME-Version", "1.0");
    header("Content-Type", "text/plain; charset=UTF-8");
    header("Content-Transfer-Encoding", "quoted-printable");
    out += "\r\n";
    for (const QString& line : m.bodyLines) {
        // A body line keeps to one line: CR is removed and LF becomes a blank before the line is
        // encoded and ended with CR LF.
        const QString flat = QString(line).remove(u'\r').replace(u'\n', u' ');
        out += quotedPrintable(flat.toUtf8()) + "\r\n";
    }
    return out;
}

Result sendBlocking(const Server& s, const Message& m, const std::atomic<bool>* abort)
{
    initCurl();
    Result r;
    QStringList to = m.to;
    if (to.isEmpty()) {
        r.reason = QStringLiteral("er is geen ontvanger");
        return r;
    }
    Easy e;
    if (!e.h) {
        r.reason = QStringLiteral("de e-mailbibliotheek kon niet gestart worden");
        return r;
    }
    Upload up{compose(m, QDateTime::currentDateTime(), &r.reason)};
    // An empty result means compose refused the message and has already set r.reason.
    if (up.data.isEmpty())
        return r;
    commonOptions(e, serverUrl("smtp", "smtps", 465, s), s, abort);
    // The envelope sender and recipients are bare addresses in angle brackets, never display
    // names.
    const QByteArray from = "<" + addressOf(m.from).toUtf8() + ">";
    curl_easy_setopt(e.h, CURLOPT_MAIL_FROM, from.constData());
    for (const QString& a : to)
        e.rcpt = curl_slist_append(e.rcpt, ("<" + a.toUtf8() + ">").constData());
    curl_easy_setopt(e.h, CURLOPT_MAIL_RCPT, e.rcpt);
    curl_easy_setopt(e.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e.h, CURLOPT_READFUNCTION, readCallback);
    curl_easy_setopt(e.h, CURLOPT_READDATA, &up);
    curl_easy_setopt(e.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(up.data.size()));
    const CURLcode code = curl_easy_perform(e.h);
    if (code == CURLE_OK) {
        r.ok = true;
        return r;
    }
    r.serverLine = lastErrorLine(e.serverLines);
    // A refusal is only a failure where the server sent an error line and the cause was not a
    // timeout or an abort; then the reason quotes that line, otherwise curlReason explains the
    // code.
    r.refused = !r.serverLine.isEmpty() && code != CURLE_OPERATION_TIMEDOUT && code != CURLE_ABORTED_BY_CALLBACK;
    r.reason = r.refused ? QStringLiteral("de server weigert: %1").arg(r.serverLine) : curlReason(code);
    return r;
}

MailboxResult readHeadersBlocking(const Server& s, const std::atomic<bool>* abort)
{
    initCurl();
    MailboxResult r;
    Easy e;
    if (!e.h) {
        r.reason = QStringLiteral("de e-mailbibliotheek kon niet gestart worden");
        return r;
    }
    commonOptions(e, serverUrl("pop3", "pop3s", 995, s), s, abort);
    QByteArray body;
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, writeCallback);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &body);
    // The mailbox URL without a message number lists the messages.
    CURLcode code = curl_easy_perform(e.h);
    if (code != CURLE_OK) {
        const QString line = lastErrorLine(e.serverLines);
        r.reason = line.isEmpty() ? curlReason(code) : QStringLiteral("de server weigert: %1").arg(line);
        return r;
    }
    // The listing has one non-blank line per message, so messages are numbered 1 to count.
    for (const QByteArray& line : body.split('\n'))
        if (!line.trimmed().isEmpty())
            ++r.count;
    // Each message's header only, on the same connection; nothing is deleted.
    for (int n = 1; n <= r.count; ++n) {
        body.clear();
        // TOP with 0 lines returns the header alone; the custom request replaces the listing on
        // the same handle, so the connection and login are reused.
        const QByteArray top = "TOP " + QByteArray::number(n) + " 0";
        curl_easy_setopt(e.h, CURLOPT_CUSTOMREQUEST, top.constData());
        code = curl_easy_perform(e.h);
        if (code != CURLE_OK) {
            const QString line = lastErrorLine(e.serverLines);
            r.reason = line.isEmpty() ? curlReason(code) : QStringLiteral("de server weigert: %1").arg(line);
            return r;
        }
        r.headers.append({headerValue(body, "Subject"), headerValue(body, "From")});
    }
    r.ok = true;
    return r;
}

MailClient::MailClient(QObject* parent)
    : QObject(parent), thread_(new QThread), worker_(new QObject), abort_(std::make_shared<std::atomic<bool>>(false))
{
    // Registration lets both result types travel through queued signals.
    qRegisterMetaType<vtl::mail::Result>();
    qRegisterMetaType<vtl::mail::MailboxResult>();
    initCurl();
    thread_->setObjectName(QStringLiteral("mail"));
    // worker_ has no parent so it can move; the thread itself starts only in startWorker.
    worker_->moveToThread(thread_);
}

// The thread runs only once there is mail to move: a session that never mails has no second
// thread, so a fork of the process never copies a thread of ours in the middle of its work.
void MailClient::startWorker()
{
    if (!thread_->isRunning())
        thread_->start();
}

MailClient::~MailClient()
{
    // The flag comes first so a running transfer stops at its next progress call and queued jobs
    // return at once; quit and wait then end the thread before worker_ is deleted.
    abort_->store(true);
    thread_->quit();
    thread_->wait();
    delete worker_;   // its thread has ended
    delete thread_;
}

void MailClient::send(int id, const Server& s, const Message& m)
{
    startWorker();
    // Counts jobs until their result is delivered here; a job dropped by the abort flag never
    // counts down, which happens only once the destructor has run.
    ++pending_;
    auto abort = abort_;
    // Server and message are copied into the job, and the shared flag stays alive as long as any
    // job holds it; the result is posted back to this object's thread.
    QMetaObject::invokeMethod(worker_, [this, id, s, m, abort] {
        if (abort->load())
            return;
        const Result r = sendBlocking(s, m, abort.get());
        if (abort->load())
            return;
        QMetaObject::invokeMethod(this, [this, id, r] {
            --pending_;
            emit sent(id, r);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void MailClient::readHeaders(int id, const Server& s)
{
    startWorker();
    ++pending_;
    auto abort = abort_;
    // The same queue-and-post pattern as send, for reading the mailbox headers.
    QMetaObject::invokeMethod(worker_, [this, id, s, abort] {
        if (abort->load())
            return;
        const MailboxResult r = readHeadersBlocking(s, abort.get());
        if (abort->load())
            return;
        QMetaObject::invokeMethod(this, [this, id, r] {
            --pending_;
            emit headersRead(id, r);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

} // namespace vtl::mail
