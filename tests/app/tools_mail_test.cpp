// E-mail on Pager telegrams against real peers: aiosmtpd (plain and with STARTTLS), scripted
// SMTP peers that never answer or refuse a recipient, and a small POP3 server.
#include "bus_fixture.h"
#include "hand.h"

#include "app/mail.h"
#include "app/mail_data.h"
#include "platform/sound.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace bustest {
namespace {

// Tests the mail window and its mail and mailbox code against real local peers: pager telegrams
// are fed in through the fixture, and what leaves the program is checked where it lands. That
// means an aiosmtpd Maildir read back by a Python script, hand-written SMTP servers that log or
// refuse, and a scripted POP3 server that logs every command. Every test rests on the fixture's
// fake clock and recorders: settings are written to the project's ProjSett.ini and take effect
// only once the table is reopened. Because a per-action limit refuses a repeat within a minute,
// tests that send twice move the fake clock forward before the second send.
int freePort()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port; the listener closes when s goes out of scope, so
    // the number is free again for the peer to bind. Returns 0 when listening fails.
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

bool waitForPort(int port)
{
    // Polls with a fresh socket each round, each attempt waiting up to 200 ms, until a connect
    // succeeds or kWaitMs runs out; true means something now accepts on the port.
    return QTest::qWaitFor([port] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        return probe.waitForConnected(200);
    }, kWaitMs);
}

// A peer process (aiosmtpd or the POP3 script), stopped with the object.
class PeerProcess {
public:
    ~PeerProcess()
    {
        // Only a process that is still running is killed, and the wait keeps the next test from
        // meeting a half-dead peer on a reused port.
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(hand::kDeadlineMs);
        }
    }
    bool start(const QStringList& args, int port)
    {
        // Peer output goes nowhere, so a chatty server cannot fill a pipe and stall.
        proc.setStandardOutputFile(QProcess::nullDevice());
        proc.setStandardErrorFile(QProcess::nullDevice());
        proc.start(QStringLiteral(VTL_PYTHON), args);
        // Started is not enough: the peer counts as ready only once its port accepts a connection,
        // so a send right after start finds it listening.
        return proc.waitForStarted(hand::kDeadlineMs) && waitForPort(port);
    }
    QProcess proc;
};

// One mail as the Python reader reports it; rcpt and mailFrom come from the X-RcptTo and
// X-MailFrom headers that aiosmtpd's Mailbox handler adds to each stored message.
struct Received {
    QString rcpt, mailFrom, subject, to, priority, importance;
    // The default initialisers let the six header strings be brace-initialised alone, leaving both
    // lists empty until they are filled in.
    QStringList bcc{}, body{};   // read after the header fields
};

class MailTest : public BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // Beeps and notifications go to the recorder for the whole test, so tests can count them.
        sound::setBackend(&sounds);
        // The mail window that every test here drives.
        w = forms().mail;
        // Mail settings as the project keeps them; the table's opening reads them.
        writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("25"));
    }
    void TearDown() override
    {
        // Trust added by the STARTTLS test is dropped, so a later test does not accept that
        // self-signed certificate.
        mail::setExtraCaFile(QString());
        BusFixture::TearDown();
        // The backend is reset only after the fixture is torn down, so anything that sounds during
        // teardown still reaches the recorder.
        sound::setBackend(nullptr);
    }

    void writeSettings(const QString& host, const QString& port, const QString& pasw = QString())
    {
        // Keys as the program reads them: poort is the port, pasw the password, afzenders the
        // allowed senders of incoming commands, and email the sender address that later shows up
        // as mailFrom. Lines end in CRLF.
        testutil::writeFile(projectFile(QStringLiteral("ProjSett.ini")),
                            QStringLiteral("[Email]\r\nserver=%1\r\npoort=%2\r\nemail=vtl@example.org\r\npasw=%3\r\n"
                                           "afzenders=installateur@example.org\r\n")
                                .arg(host, port, pasw).toUtf8());
        // Reopening the table is what makes the window pick up the settings just written; writing
        // the file alone changes nothing.
        m->tabelopenen(w->Table1);
    }

    void addAction(int adres, int groep, const QString& subject, const QString& eadres)
    {
        TTable* t = w->Table1;
        // Append, set fields, Post: the row counts only after Post, and the send tests match
        // telegrams against these rows.
        t->Append();
        t->FieldByName(QStringLiteral("Adres")).setAsInteger(adres);
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(groep);
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Keuken"));
        t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
        t->FieldByName(QStringLiteral("Extraom")).setAsString(QStringLiteral("Deur open"));
        t->FieldByName(QStringLiteral("Subject")).setAsString(subject);
        t->FieldByName(QStringLiteral("Eadres")).setAsString(eadres);
        t->Post();
    }

    // aiosmtpd storing what it accepts in a Maildir; extra options such as a certificate.
    bool startSmtp(const QStringList& extra = {})
    {
        // A new port per start, so a peer left behind by an earlier test cannot answer here.
        smtpPort = freePort();
        maildir = dir.file(QStringLiteral("postvak"));   // aiosmtpd creates it
        // The outgoing server is pointed at the new port before the peer starts, since
        // writeSettings reopens the table.
        writeSettings(QStringLiteral("127.0.0.1"), QString::number(smtpPort));
        // -n, -l and -c are aiosmtpd's command-line options; the Maildir path stays last, after
        // any extra options such as the TLS certificate and key.
        return smtp.start(QStringList{QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                                      QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(smtpPort),
                                      QStringLiteral("-c"), QStringLiteral("aiosmtpd.handlers.Mailbox")}
                              + extra + QStringList{maildir},
                          smtpPort);
    }

    bool waitForMail()
    {
        // The client's pending count drops to zero once a send has finished, whether it succeeded
        // or failed, so tests call this before checking the outcome.
        return QTest::qWaitFor([this] { return w->client->pending() == 0; }, hand::kDeadlineMs);
    }

    QList<Received> received()
    {
        // Each stored message in the Maildir's new folder is read in sorted file order; a missing
        // folder gives an empty list instead of an error. The body is split on newlines and the
        // last element dropped, which is the empty piece after the final newline.
        const QString script = QStringLiteral(
            "import sys, os, json, email\n"
            "from email import policy\n"
            "out = []\n"
            "d = os.path.join(sys.argv[1], 'new')\n"
            "for f in sorted(os.listdir(d)) if os.path.isdir(d) else []:\n"
            "    m = email.message_from_binary_file(open(os.path.join(d, f), 'rb'), policy=policy.default)\n"
            "    out.append({'rcpt': m['X-RcptTo'], 'from': m['X-MailFrom'], 'subject': str(m['Subject']),\n"
            "                'to': str(m['To']), 'prio': m['X-Priority'], 'imp': m['Importance'],\n"
            "                'bcc': [str(b) for b in (m.get_all('Bcc') or [])],\n"
            "                'body': m.get_content().split('\\n')[:-1]})\n"
            "print(json.dumps(out))\n");
        int code = -1;
        const QByteArray json = testutil::runPython(script, {maildir}, &code);
        // A failing script is reported here but still parsed, so the size checks in the test show
        // what went wrong.
        EXPECT_EQ(code, 0);
        QList<Received> out;
        // Bad or empty output parses as an empty array, which reads as no mail received.
        for (const QJsonValue& v : QJsonDocument::fromJson(json).array()) {
            const QJsonObject o = v.toObject();
            Received r{o["rcpt"].toString(), o["from"].toString(), o["subject"].toString(), o["to"].toString(),
                       o["prio"].toString(), o["imp"].toString()};
            for (const QJsonValue& b : o["bcc"].toArray())
                r.bcc << b.toString();
            for (const QJsonValue& b : o["body"].toArray())
                r.body << b.toString();
            out << r;
        }
        return out;
    }

    Tmail* w = nullptr;
    sound::Recorder sounds;
    PeerProcess smtp;
    int smtpPort = 0;
    QString maildir;
};

TEST_F(MailTest, APagerTelegramMailsTheFirstMatchingActionToItsRecipients)
{
    // Both rows share address 12 and the same function, so the single mail checked below shows
    // that only the first matching row is sent.
    ASSERT_TRUE(startSmtp());
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org,tweede@example.org"));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("ander@example.org"));
    // The telegram that matches the two rows added above.
    receive({0x0C, 0xC1});
    // Waiting here keeps the first send apart from the attempts that follow.
    ASSERT_TRUE(waitForMail());
    // No row of address 13; a blocked switch sends nothing either.
    receive({0x0D, 0xC1});
    w->Verzendenblokkeren1->setChecked(true);
    // Moving the clock two minutes on gets past the one-minute limit per action, so only the
    // blocking switch can stop this second telegram.
    clock::setFakeNow(clock::now().addSecs(120));
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());

    const QList<Received> mails = received();
    ASSERT_EQ(mails.size(), 1);
    const Received& r = mails[0];
    // aiosmtpd joins the envelope recipients with ", ", so this shows the first row's two
    // addresses were sent as separate recipients of one mail, and the second row's address was not
    // used.
    EXPECT_EQ(r.rcpt, QStringLiteral("klant@example.org, tweede@example.org"));
    EXPECT_EQ(r.mailFrom, QStringLiteral("vtl@example.org"));
    EXPECT_EQ(r.subject, QStringLiteral("Alarm keuken"));
    EXPECT_EQ(r.priority, QStringLiteral("1"));
    EXPECT_EQ(r.importance, QStringLiteral("High"));
    // The body lines as the Python reader splits them; the leading space of the first line is part
    // of the text the program writes.
    EXPECT_EQ(r.body, (QStringList{
                          QStringLiteral(" Dit is een automatische e-mail, gegenereerd door het Vantrel Automatisatie pakket."),
                          QStringLiteral("U krijgt dit bericht omdat volgende actie zich heeft voorgedaan: "),
                          QStringLiteral("PAGER 1, 12, Keuken, "), QStringLiteral("Deur open")}));
    // A successful send neither beeps nor opens a message box.
    EXPECT_TRUE(sounds.beeps.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(MailTest, ASubjectAddsNoHeaderLineAndNoRecipient)
{
    ASSERT_TRUE(startSmtp());
    // The subject carries CRLF followed by a Bcc header line, to show it cannot add a header or a
    // recipient.
    addAction(12, 1, QStringLiteral("A\r\nBcc: x@evil.example"), QStringLiteral("klant@example.org"));
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());
    const QList<Received> mails = received();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].rcpt, QStringLiteral("klant@example.org"));
    EXPECT_TRUE(mails[0].bcc.isEmpty());
    // The subject arrives as one line, so the CRLF was taken out of the header line.
    EXPECT_FALSE(mails[0].subject.contains(u'\n'));
}

TEST_F(MailTest, MailGoesOverStartTlsWithTheServerVerified)
{
    const QString cert = dir.file(QStringLiteral("cert.pem"));
    const QString key = dir.file(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                   "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    ASSERT_TRUE(openssl.waitForFinished(hand::kDeadlineMs) && openssl.exitCode() == 0);
    // The server refuses MAIL before STARTTLS: a mail that arrives went over TLS.
    ASSERT_TRUE(startSmtp({QStringLiteral("--tlscert"), cert, QStringLiteral("--tlskey"), key}));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));

    // Not trusted: nothing goes out.
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());
    EXPECT_TRUE(received().isEmpty());
    EXPECT_TRUE(displayed().last().startsWith(QStringLiteral("Mail niet verzonden: ")));

    // Trusting the certificate as an extra CA is enough for the same server to be accepted.
    mail::setExtraCaFile(cert);
    // Past the one-minute limit, so this second send of the same action is not held back.
    clock::setFakeNow(clock::now().addSecs(120));
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());
    ASSERT_EQ(received().size(), 1);
    // received() runs the Python reader again on each call; both calls see the same single mail.
    EXPECT_EQ(received()[0].subject, QStringLiteral("Alarm keuken"));
}

TEST_F(MailTest, ASilentServerHoldsNothingUpAndTheLimitPassesRepeatsOver)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    // Each accepted socket is left open and never answered, so the mail client stays waiting in
    // its conversation with the server.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.hasPendingConnections()) {
            silent.nextPendingConnection();
            ++connections;
        }
    });
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(silent.serverPort()));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    // A row in the graphical outputs table, so the last telegram of the burst has something to
    // switch.
    TTable* graf = forms().grafoutputs->Table1;
    graf->Append();
    graf->FieldByName(QStringLiteral("adres")).setAsInteger(5);
    graf->FieldByName(QStringLiteral("groep")).setAsInteger(2);
    graf->Post();

    QByteArray burst;
    // Thirty identical telegrams for the mail action, then one for the output row, all delivered
    // in one read.
    for (int i = 0; i < 30; ++i)
        burst += QByteArray("\x0C\xC1", 2);
    burst += QByteArray("\x05\x32", 2);
    receive(burst);
    // Decoded at once, while the mail waits for the server.
    EXPECT_EQ(displayed().last().left(5), QStringLiteral("Set  "));
    graf->First();
    EXPECT_EQ(graf->FieldByName(QStringLiteral("onoff")).AsInteger(), 1);
    // Only the first of the thirty gets through the limiter; each of the other 29 is shown as
    // refused by the limit, not queued.
    EXPECT_EQ(displayed().filter(QStringLiteral("Mail niet verzonden (limiet): PAGER 1, 12")).size(), 29);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connections >= 1; }, kWaitMs));
    // The extra wait gives any second connection time to appear; exactly one shows that only one
    // mail was started.
    QTest::qWait(200);
    EXPECT_EQ(connections, 1);
    // The one mail is still under way, since the server never answers.
    EXPECT_EQ(w->client->pending(), 1);
}

// An SMTP peer that refuses every recipient.
class RefusingPeer : public QTcpServer {
public:
    RefusingPeer()
    {
        // Every connection gets the greeting; EHLO, HELO and MAIL are accepted, every RCPT is
        // refused with a fixed 550 line, QUIT closes, and anything else gets 503, so a client can
        // never get past the recipients.
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Sockets from nextPendingConnection are children of the server, so they are freed
            // with it.
            while (QTcpSocket* s = nextPendingConnection()) {
                s->write("220 test ESMTP\r\n");
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    while (s->canReadLine()) {
                        const QByteArray cmd = s->readLine().trimmed().toUpper();
                        if (cmd.startsWith("EHLO") || cmd.startsWith("HELO") || cmd.startsWith("MAIL"))
                            s->write("250 OK\r\n");
                        else if (cmd.startsWith("RCPT"))
                            s->write("550 5.1.1 Mailbox onbekend\r\n");
                        else if (cmd.startsWith("QUIT")) {
                            s->write("221 Tot ziens\r\n");
                            s->disconnectFromHost();
                        } else
                            s->write("503 Foute volgorde\r\n");
                    }
                });
            }
        });
    }
};

TEST_F(MailTest, ARefusalShowsTheServersLineAndOtherFailuresOnlyBeep)
{
    RefusingPeer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(peer.serverPort()));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());
    // A refusal by the server is the case that opens a box, and its text is the server's reply
    // line, trimmed.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("550 5.1.1 Mailbox onbekend"));
    ASSERT_EQ(sounds.beeps.size(), 1);
    // A refusal gives a 300 Hz beep of 500 ms; the case without a server below gives a 1000 ms
    // beep.
    EXPECT_EQ(sounds.beeps[0].hz, 300);
    EXPECT_EQ(sounds.beeps[0].ms, 500);
    EXPECT_EQ(displayed().last(), QStringLiteral("Mail niet verzonden: de server weigert: 550 5.1.1 Mailbox onbekend"));

    // No server at all: a line and a long beep, no box.
    peer.close();
    // A port from freePort with nothing behind it: the connection itself fails.
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(freePort()));
    clock::setFakeNow(clock::now().addSecs(120));
    receive({0x0C, 0xC1});
    ASSERT_TRUE(waitForMail());
    // Still one box: the failed connection adds a beep and a monitor line but no message box.
    EXPECT_EQ(ui->messages.size(), 1);
    ASSERT_EQ(sounds.beeps.size(), 2);
    EXPECT_EQ(sounds.beeps[1].ms, 1000);
    EXPECT_TRUE(displayed().last().startsWith(QStringLiteral("Mail niet verzonden: ")));
}

TEST_F(MailTest, ABadPortOrNoSettingsSendNothing)
{
    QTcpServer listener;
    // The listener shows whether anything tries to connect while the settings are unusable.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("abc"));
    w->leesgegClick();
    // leesgegClick reloads the settings from the file, so the test send sees the port "abc".
    w->testzendClick();
    ASSERT_EQ(ui->messages.size(), 1);
    // The box quotes the value that is not a valid port.
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("\"abc\"")));
    EXPECT_EQ(w->client->pending(), 0);
    QTest::qWait(100);
    // After a short wait nothing has connected, so no send was started.
    EXPECT_FALSE(listener.hasPendingConnections());

    // A project without mail settings: nothing built in is used.
    testutil::writeFile(projectFile(QStringLiteral("ProjSett.ini")), "[Email]\r\npoort=25\r\n");
    m->tabelopenen(w->Table1);
    EXPECT_TRUE(w->smtpserver->text().isEmpty());
    EXPECT_TRUE(w->smtppasw->text().isEmpty());
    receive({0x0C, 0xC1});
    EXPECT_EQ(w->client->pending(), 0);
    EXPECT_EQ(displayed().last(), QStringLiteral("Mail niet verzonden: er is geen uitgaande server ingesteld"));
}

// The test button pressed when no mail can go out: the window says why (a box), besides the
// monitor's line, for each reason that holds a mail back before a server is asked.
TEST_F(MailTest, TheTestButtonSaysWhyNoMailWentOut)
{
    // Cases that hold a mail back before any server is asked; the silent server is there for the
    // cases that do name a server, so a press that does reach the network waits instead of
    // failing.
    QTcpServer silent;   // takes the connection and never answers: a mail stays under way
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(silent.serverPort());
    struct Case {
        const char* what;
        const char* server;
        const char* recipient;
        bool blocked;
        int presses;   // the last press is the one that is answered
        const char* says;
    };
    // One case per reason, the box text to match for each: no server, a line break in the
    // recipient field, blocked sending, and a second test inside a minute, the last needing two
    // presses.
    const Case cases[] = {
        {"no server", "", "klant@example.org", false, 1, "er is geen uitgaande server ingesteld"},
        {"a line break in the recipient", "127.0.0.1", "klant@example.org\r\nBcc: x@example.org", false, 1,
         "de ontvanger is niet bruikbaar"},
        {"sending blocked", "127.0.0.1", "klant@example.org", true, 1, "het verzenden is geblokkeerd"},
        {"a second test within the minute", "127.0.0.1", "klant@example.org", false, 2,
         "minder dan een minuut geleden al een e-mail verzonden"},
    };
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // F12 switches the window to expert mode, where the test button can be clicked.
    ASSERT_TRUE(handtest::pressKey(w, Qt::Key_F12));   // expert mode: the test button
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(QLatin1String(c.server), port);
        w->leesgegClick();
        w->eadres->setText(QString::fromLatin1(c.recipient));
        w->Verzendenblokkeren1->setChecked(c.blocked);
        // An hour on before each case, so an earlier case's send does not trip the one-minute
        // rule; only the two-press case hits it, by design.
        clock::setFakeNow(clock::now().addSecs(3600));   // no earlier test holds this one back
        for (int i = 0; i < c.presses; ++i) {
            // Boxes are cleared before each press, so only the answer to the last press is
            // checked.
            ui->messages.clear();
            ASSERT_TRUE(handtest::clickAt(w->testknop));
        }
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Mail niet verzonden: ")))
            << ui->messages[0].text.toStdString();
        EXPECT_TRUE(ui->messages[0].text.contains(QLatin1String(c.says))) << ui->messages[0].text.toStdString();
    }
}

TEST_F(MailTest, SavingANewActionRefusesBadFieldsAndDuplicates)
{
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    // FormActivate prepares the input fields before the saves below.
    w->FormActivate();
    struct Case {
        const char* groep;
        const char* adres;
        const char* eadres;
        bool stored;
    };
    // Refused in turn: an empty recipient, group 16, address 256, a recipient with a line break,
    // and address 12 in group 1 with function Set again, which duplicates the row added above.
    // Only the last case is stored.
    const Case cases[] = {{"1", "13", "", false},       {"16", "13", "a@b.org", false},
                          {"1", "256", "a@b.org", false}, {"1", "13", "a@b.org\nb@c.org", false},
                          {"1", "12", "a@b.org", false},  // the same address with the same function
                          {"1", "13", "a@b.org", true}};
    int rows = w->Table1->RecordCount();
    for (const Case& c : cases) {
        ui->messages.clear();
        w->groep->setText(QLatin1String(c.groep));
        w->adres->setText(QLatin1String(c.adres));
        w->eadres->setText(QLatin1String(c.eadres));
        w->functie->setCurrentText(QStringLiteral("Set"));
        w->bewaarnieuwClick();
        // The expected count goes up only for a stored case, and each refused case must leave
        // exactly one box.
        rows += c.stored ? 1 : 0;
        EXPECT_EQ(w->Table1->RecordCount(), rows) << c.adres << " " << c.eadres;
        EXPECT_EQ(ui->messages.size(), c.stored ? 0 : 1) << c.adres << " " << c.eadres;
    }
}

TEST_F(MailTest, NavigationStopsAtTheEnds)
{
    addAction(12, 1, QStringLiteral("Een"), QStringLiteral("a@b.org"));
    addAction(13, 1, QStringLiteral("Twee"), QStringLiteral("a@b.org"));
    // With rows Een and Twee, the first two clicks end on Een with the first-address message;
    // Image4 then reaches Twee, and Image3 gives the last-address message while staying on Twee.
    w->Image1Click();
    w->Image2Click();
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Eerste adres is bereikt.")});
    EXPECT_EQ(w->subject->text(), QStringLiteral("Een"));
    w->Image4Click();
    EXPECT_EQ(w->subject->text(), QStringLiteral("Twee"));
    w->Image3Click();
    EXPECT_EQ(ui->texts().last(), QStringLiteral("Laatste adres is bereikt."));
    EXPECT_EQ(w->subject->text(), QStringLiteral("Twee"));
}

// A POP3 server: logs every command, answers CAPA, USER, PASS, LIST, TOP and QUIT.
const char* kPop3Server = R"PY(
import sys, json, socketserver
port, log, msgs = int(sys.argv[1]), sys.argv[2], json.load(open(sys.argv[3]))
class H(socketserver.StreamRequestHandler):
    def handle(self):
        self.wfile.write(b'+OK pop3 klaar\r\n')
        while True:
            line = self.rfile.readline()
            if not line:
                return
            cmd = line.decode().strip()
            with open(log, 'a') as f:
                f.write(cmd + '\n')
            w = cmd.upper().split()
            if not w:
                self.wfile.write(b'-ERR\r\n')
            elif w[0] == 'CAPA':
                self.wfile.write(b'+OK\r\nUSER\r\nTOP\r\n.\r\n')
            elif w[0] in ('USER', 'PASS', 'NOOP'):
                self.wfile.write(b'+OK\r\n')
            elif w[0] == 'LIST':
                self.wfile.write(('+OK %d\r\n' % len(msgs) + ''.join('%d 100\r\n' % (i + 1) for i in range(len(msgs))) + '.\r\n').encode())
            elif w[0] == 'TOP' and len(w) == 3 and 1 <= int(w[1]) <= len(msgs):
                m = msgs[int(w[1]) - 1]
                self.wfile.write(('+OK\r\nFrom: %s\r\nSubject: %s\r\nTo: vtl@example.org\r\n\r\n.\r\n' % (m[0], m[1])).encode())
            elif w[0] == 'QUIT':
                self.wfile.write(b'+OK\r\n')
                return
            else:
                self.wfile.write(b'-ERR onbekend\r\n')
socketserver.TCPServer.allow_reuse_address = True
socketserver.TCPServer(('127.0.0.1', port), H).serve_forever()
)PY";

// The POP3 server above, holding `messages` ([[from, subject], ...]), set as the window's incoming
// server; returns the file that logs its commands (empty when it did not start).
QString startPop3(PeerProcess& pop3, const testutil::TempDir& dir, Tmail* w, const char* messages)
{
    const int port = freePort();
    const QString log = dir.file(QStringLiteral("pop3.log"));
    const QString msgs = dir.file(QStringLiteral("msgs.json"));
    testutil::writeFile(msgs, messages);
    const QString script = dir.file(QStringLiteral("pop3.py"));
    testutil::writeFile(script, kPop3Server);
    if (!pop3.start({script, QString::number(port), log, msgs}, port))
        return QString();
    // Only the server and port are set on the window; the user name and password fields are left
    // as they are, for the caller to set or clear.
    w->pop3server->setText(QStringLiteral("127.0.0.1"));
    w->pop3poort->setText(QString::number(port));
    return log;
}

TEST_F(MailTest, MailboxSubjectsOfAllowedSendersBecomeTelegrams)
{
    PeerProcess pop3;
    // Five messages: a command from an allowed sender written with a display name, a command from
    // a sender not on the list, an ordinary subject, group 16 from the allowed sender in capitals,
    // and address 256.
    const QString log = startPop3(pop3, dir, w, R"([["Installateur <installateur@example.org>", ".T.03.017"],
                                                   ["vreemde@example.org", ".S.01.005"],
                                                   ["installateur@example.org", "Re: offerte"],
                                                   ["INSTALLATEUR@example.org", ".T.16.001"],
                                                   ["installateur@example.org", ".R.03.256"]])");
    ASSERT_FALSE(log.isEmpty());
    // A plain server: no login (a login goes over TLS only).
    w->pop3gebruiker->clear();
    w->pop3pasw->clear();

    w->Button2Click();
    ASSERT_TRUE(waitForMail());
    // The list shows all five subjects, whether or not they are valid commands.
    ASSERT_EQ(w->listbox1->count(), 5) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(w->listbox1->item(0)->text(), QStringLiteral(".T.03.017"));
    EXPECT_EQ(w->listbox1->item(2)->text(), QStringLiteral("Re: offerte"));
    // Reading the mailbox sounds one notification, not one per message.
    EXPECT_EQ(sounds.notifications, 1);

    // Cleared so that only what Button3Click writes is compared.
    link.writes.clear();
    w->Button3Click();
    // Only one telegram goes out of the five subjects: the other four fail the sender check or the
    // subject form.
    EXPECT_EQ(link.writes, QList<QByteArray>{QByteArray("\x11\x23", 2)});

    const QStringList commands = QString::fromUtf8(testutil::readFile(log)).split(u'\n', Qt::SkipEmptyParts);
    // Each message is fetched as headers only, and no command ever deletes one: the mailbox on the
    // server is left as it was.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(commands.contains(QStringLiteral("TOP %1 0").arg(n))) << commands.join(u'|').toStdString();
    for (const QString& c : commands)
        EXPECT_FALSE(c.toUpper().startsWith(QLatin1String("DELE")));
}

// A plain SMTP peer that offers a login but no STARTTLS, logs every line it receives and takes
// every mail.
class PlainLoginSmtp : public QTcpServer {
public:
    PlainLoginSmtp()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                ++connections;
                s->write("220 test ESMTP\r\n");
                // A flag per connection, shared by every call of the lambda, that marks the DATA
                // phase: there every line is only logged, and just a lone "." ends the message
                // with 250.
                auto inData = std::make_shared<bool>(false);
                connect(s, &QTcpSocket::readyRead, s, [this, s, inData] {
                    while (s->canReadLine()) {
                        const QByteArray line = s->readLine().trimmed();
                        lines << line;
                        const QByteArray cmd = line.toUpper();
                        if (*inData) {
                            if (line == ".") {
                                *inData = false;
                                s->write("250 OK\r\n");
                            }
                        } else if (cmd.startsWith("EHLO")) {
                            // The EHLO reply offers AUTH PLAIN and LOGIN but never STARTTLS, so a
                            // client that wants TLS before logging in has no way to get it.
                            s->write("250-test\r\n250 AUTH PLAIN LOGIN\r\n");
                        } else if (cmd.startsWith("AUTH")) {
                            // Any AUTH is accepted at once, so a login attempt would show up in
                            // lines instead of failing.
                            s->write("235 OK\r\n");
                        } else if (cmd.startsWith("MAIL") || cmd.startsWith("RCPT")) {
                            s->write("250 OK\r\n");
                        } else if (cmd == "DATA") {
                            *inData = true;
                            s->write("354 Ga verder\r\n");
                        } else if (cmd.startsWith("QUIT")) {
                            s->write("221 Tot ziens\r\n");
                            s->disconnectFromHost();
                        } else {
                            s->write("502 Onbekend\r\n");
                        }
                    }
                });
            }
        });
    }
    QByteArrayList lines;
    int connections = 0;
};

// The test mail sent with the window's button: with a password, a server without TLS gets no
// login and no mail; without one, the mail goes out plainly.
TEST_F(MailTest, APasswordIsNeverSentOverAPlainConnection)
{
    PlainLoginSmtp peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(peer.serverPort()), QStringLiteral("geheim"));
    addAction(12, 1, QStringLiteral("Alarm keuken"), QStringLiteral("klant@example.org"));
    w->leesgegClick();
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(handtest::pressKey(w, Qt::Key_F12));   // expert mode: the test button

    ASSERT_TRUE(handtest::clickAt(w->testknop));
    ASSERT_TRUE(waitForMail());
    // The client did connect, so the refusal happens after the server's greeting and EHLO, not
    // before.
    ASSERT_EQ(peer.connections, 1);
    // The account and password as AUTH PLAIN joins them, base64-encoded; with the plain and base64
    // forms of the password, a credential sent in any of these shapes would show in a logged line.
    const QByteArray login = QByteArray("\0vtl@example.org\0geheim", 24).toBase64();
    for (const QByteArray& l : peer.lines) {
        EXPECT_FALSE(l.toUpper().startsWith("AUTH")) << l.constData();
        EXPECT_FALSE(l.contains(login) || l.contains("geheim") || l.contains(QByteArray("geheim").toBase64()))
            << l.constData();
        // No DATA either: with a password set and no TLS, the mail is not sent at all.
        EXPECT_NE(l.toUpper(), "DATA");
    }
    ASSERT_EQ(ui->messages.size(), 1);
    // The box names the missing TLS as the reason.
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("geen beveiligde verbinding (TLS)")))
        << ui->messages[0].text.toStdString();

    // No password: no login, and the plain server takes the mail.
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(peer.serverPort()));
    w->leesgegClick();
    // Past the one-minute limit on test mails, so the second press is not held back.
    clock::setFakeNow(clock::now().addSecs(120));
    peer.lines.clear();
    ui->messages.clear();
    ASSERT_TRUE(handtest::clickAt(w->testknop));
    ASSERT_TRUE(waitForMail());
    EXPECT_TRUE(peer.lines.contains("DATA")) << peer.lines.join('|').constData();
    for (const QByteArray& l : peer.lines)
        EXPECT_FALSE(l.toUpper().startsWith("AUTH")) << l.constData();
    // One box only, saying the test mail went out.
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("De test-e-mail is verzonden.")});
}

// The mailbox read with a login refuses a POP3 server that offers no STLS: no user name and no
// password reach it.
TEST_F(MailTest, AMailboxLoginIsNeverSentOverAPlainConnection)
{
    // Shown before the POP3 fields are filled in, so the settings read on opening the window do
    // not overwrite them.
    w->Show();   // opening the window reads the stored settings; the installer types over them
    PeerProcess pop3;
    const QString log = startPop3(pop3, dir, w, R"([["installateur@example.org", ".T.03.017"]])");
    ASSERT_FALSE(log.isEmpty());
    w->pop3gebruiker->setText(QStringLiteral("tester"));
    w->pop3pasw->setText(QStringLiteral("geheim"));
    ASSERT_TRUE(handtest::clickAt(w->Button2));
    ASSERT_TRUE(waitForMail());
    // Nothing is listed, since the mailbox was not read.
    EXPECT_EQ(w->listbox1->count(), 0);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Het postvak kon niet gelezen worden: de server biedt "
                                                               "geen beveiligde verbinding (TLS)")))
        << ui->messages[0].text.toStdString();
    const QString commands = QString::fromUtf8(testutil::readFile(log));
    // The log holds every command the server received, and none carries the user name command, the
    // password command or the password itself.
    EXPECT_FALSE(commands.contains(QStringLiteral("USER"))) << commands.toStdString();
    EXPECT_FALSE(commands.contains(QStringLiteral("PASS"))) << commands.toStdString();
    EXPECT_FALSE(commands.contains(QStringLiteral("geheim"))) << commands.toStdString();
}

// What the allowed-sender list can and cannot do is said under it, in the window.
TEST_F(MailTest, TheAllowedSenderListSaysItIsNoProofOfTheSender)
{
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(handtest::pressKey(w, Qt::Key_F12));   // expert mode: the server settings
    // The note only shows in expert mode, which F12 switched on above.
    ASSERT_TRUE(w->afzendersNoot->isVisible());
    EXPECT_TRUE(w->afzendersNoot->text().contains(QStringLiteral("geen bewijs van de afzender")));
    EXPECT_TRUE(w->afzendersNoot->text().contains(QStringLiteral("Toegelaten afzenders")));
    // Directly under the field it speaks of.
    const QRect field = w->afzenders->geometry(), note = w->afzendersNoot->geometry();
    EXPECT_EQ(w->afzenders->parentWidget(), w->afzendersNoot->parentWidget());
    // The note starts below the field and within three field heights of it, in the same parent
    // widget.
    EXPECT_GE(note.top(), field.bottom());
    EXPECT_LT(note.top() - field.bottom(), 3 * field.height());
    // The field's accessible description repeats the note, so a screen reader gives the same
    // warning.
    EXPECT_EQ(w->afzenders->accessibleDescription(), w->afzendersNoot->text());
}

// One subject for parseSubject and the command it should give; a null function means no command is
// expected, and group and address are then null too.
struct SubjectCase {
    const char* subject;
    const char* function;   // nullptr: no command
    const char* group;
    const char* address;
};

class Subjects : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(Subjects, OnlyTheFixedFormOfTheFirstNineCharacters)
{
    const SubjectCase& c = GetParam();
    // parseSubject returns an empty optional when the subject is not a command.
    const auto cmd = maildata::parseSubject(QString::fromUtf8(c.subject));
    if (!c.function) {
        EXPECT_FALSE(cmd.has_value()) << c.subject;
        return;
    }
    ASSERT_TRUE(cmd.has_value()) << c.subject;
    EXPECT_EQ(cmd->function, QLatin1String(c.function));
    EXPECT_EQ(cmd->group, QLatin1String(c.group));
    EXPECT_EQ(cmd->address, QLatin1String(c.address));
}

// Accepted: T, S and R with any single character after the letter and between group and address,
// and text after the ninth character ignored. Refused: group 16, address 256, the letter X, too
// few digits, an empty subject and a subject that does not begin with the command.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, Subjects,
    ::testing::Values(SubjectCase{".T.03.017", "Toggle", "03", "017"}, SubjectCase{".SX15.255 rest", "Set", "15", "255"},
                      SubjectCase{".R 00.000", "Reset", "00", "000"}, SubjectCase{".T.16.001", nullptr, nullptr, nullptr},
                      SubjectCase{".R.03.256", nullptr, nullptr, nullptr}, SubjectCase{".X.03.017", nullptr, nullptr, nullptr},
                      SubjectCase{".T.03.01", nullptr, nullptr, nullptr}, SubjectCase{".T.3.017", nullptr, nullptr, nullptr},
                      SubjectCase{"", nullptr, nullptr, nullptr}, SubjectCase{"Re: .T.03.017", nullptr, nullptr, nullptr}));

TEST(MailLimiter, PerActionPerTenMinutesAndWaiting)
{
    // Traced with the checks below: t0 passes for key 1/12, 59 s later the same key is refused and
    // at 60 s passes again; 1/13 with a third argument of 5 is refused; eight new keys at 70 s
    // pass, making ten passed, so 3/1 at 80 s is refused. At 600 s, t0 has left the ten-minute
    // window and 3/1 passes.
    maildata::Limiter l;
    const QDateTime t0(QDate(2024, 3, 3), QTime(9, 0, 0));
    EXPECT_TRUE(l.allow("1/12", t0, 0));
    EXPECT_FALSE(l.allow("1/12", t0.addSecs(59), 0));
    EXPECT_TRUE(l.allow("1/12", t0.addSecs(60), 0));
    // A fresh key is still refused when the third argument is 5, not 0, so that argument can hold
    // back an action that has never sent.
    EXPECT_FALSE(l.allow("1/13", t0.addSecs(61), 5));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(l.allow(QStringLiteral("2/%1").arg(i), t0.addSecs(70), 0));
    EXPECT_FALSE(l.allow("3/1", t0.addSecs(80), 0));   // ten in ten minutes
    EXPECT_TRUE(l.allow("3/1", t0.addSecs(600), 0));    // the first one has left the window
}

// The composer refuses an address that would break a header line or an SMTP command, whatever
// the window let through; sending such a message opens no connection.
TEST(MailCompose, AddressesWithLineBreaksOrControlsAreRefused)
{
    struct Case {
        const char* from;
        const char* to;
    };
    // A Bcc line carried in From, a closing bracket followed by an RCPT command, a bare LF, a
    // trailing tab, an empty sender, and a Bcc line carried in the recipient.
    const Case cases[] = {{"vtl@example.org\r\nBcc: x@evil.example", "a@b.org"},
                          {"vtl@example.org>\r\nRCPT TO:<x@evil.example", "a@b.org"},
                          {"vtl@exa\nmple.org", "a@b.org"},
                          {"vtl@example.org\t", "a@b.org"},
                          {"", "a@b.org"},
                          {"vtl@example.org", "a@b.org\r\nBcc: x@evil.example"}};
    const QDateTime date(QDate(2024, 3, 3), QTime(9, 5, 7), QTimeZone::utc());
    PlainLoginSmtp peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const mail::Message msg{QString::fromLatin1(c.from), {QString::fromLatin1(c.to)}, QStringLiteral("Alarm"), {}};
        QString why;
        // compose gives empty bytes for each bad address and puts the reason in why.
        EXPECT_TRUE(mail::compose(msg, date, &why).isEmpty());
        EXPECT_TRUE(why.contains(QStringLiteral("geen geldig e-mailadres"))) << why.toStdString();
        // sendBlocking returns the same reason that compose gave, and no connection is made.
        const mail::Result r = mail::sendBlocking({QStringLiteral("127.0.0.1"), peer.serverPort(), {}, {}}, msg);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, why);
    }
    // Queued newConnection signals are delivered first, so a connection that had been made would
    // be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(peer.connections, 0);
    // A plain address still composes, its domain in the Message-ID.
    const QByteArray ok = mail::compose({QStringLiteral("Vtl <vtl@example.org>"), {QStringLiteral("a@b.org")}, {}, {}}, date);
    // A sender with a display name still composes, and its domain shows up at the end of a header
    // line in the output.
    EXPECT_TRUE(ok.contains("@example.org>\r\n")) << ok.constData();
}

TEST(MailCompose, HeadersAndBody)
{
    const mail::Message msg{QStringLiteral("vtl@example.org"), {QStringLiteral("a@b.org"), QStringLiteral("c@d.org")},
                            QStringLiteral("Alarm\r\nBcc: x@evil.example"), {QStringLiteral("één "), QStringLiteral(".")}};
    // A fixed UTC date, so the Date header can be compared to the byte.
    const QByteArray wire = mail::compose(msg, QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7), QTimeZone::utc()));
    const QList<QByteArray> lines = wire.split('\n');
    for (const QByteArray& l : lines)
        EXPECT_FALSE(l.startsWith("Bcc:")) << l.constData();
    EXPECT_TRUE(wire.contains("To: a@b.org, c@d.org\r\n"));
    EXPECT_TRUE(wire.contains("Date: Sun, 03 Mar 2024 09:05:07 +0000\r\n"));
    EXPECT_TRUE(wire.contains("X-Priority: 1\r\nImportance: High\r\n"));
    // The body follows the blank line after the headers; "één " is sent as UTF-8 in
    // quoted-printable, the trailing space written as =20.
    EXPECT_TRUE(wire.endsWith("\r\n\r\n=C3=A9=C3=A9n=20\r\n.\r\n"));
    QStringList out;
    QString why;
    // A trailing comma and a line break are both refused; spaces around the commas are trimmed
    // away.
    EXPECT_FALSE(mail::parseRecipients(QStringLiteral("a@b.org,"), &out, &why));
    EXPECT_FALSE(mail::parseRecipients(QStringLiteral("a@b.org\r\nRCPT TO:<x@y>"), &out, &why));
    EXPECT_TRUE(mail::parseRecipients(QStringLiteral(" a@b.org , c@d.org"), &out, &why));
    EXPECT_EQ(out, (QStringList{"a@b.org", "c@d.org"}));
}

} // namespace
} // namespace bustest
