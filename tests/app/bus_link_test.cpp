// The send path and the receive paths over real peers: a loopback TCP gateway and a pty pair.
#include "bus_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace bustest {
namespace {

// The main window over a loopback gateway; no recording link.
class TcpLinkTest : public BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // Clearing testLink makes SendrClick go through the real TCP client instead of the
        // recording link.
        m->testLink = nullptr;
        // Port 0 lets the system pick a free port, which is then written into the settings as the
        // gateway port.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
    }
    void TearDown() override
    {
        // peer is a QPointer, so it is null when no connection was accepted or the socket is gone.
        // Aborting drops the connection at once, before the windows are torn down.
        if (peer)
            peer->abort();
        BusFixture::TearDown();
    }
    void connectGateway()
    {
        cfg->tcpSetup();
        // tcpSetup connects before it returns, so the client is checked right away. Only the
        // server side's accept is awaited.
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kWaitMs));
        // QTcpServer makes the accepted socket its child, so the fixture does not delete it.
        peer = server.nextPendingConnection();
    }
    QByteArray peerReceive(int n) { return testutil::receive(*peer, n); }
    void peerSend(const QByteArray& bytes)
    {
        peer->write(bytes);
        peer->flush();
    }
    bool waitForLines(int n)
    {
        // fct gains one entry per decoded telegram and is emptied when lines are written to the
        // table, so counts above 300 never appear here.
        return QTest::qWaitFor([&] { return int(mon->fct.size()) >= n; }, kWaitMs);
    }

    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

TEST_F(TcpLinkTest, TheWholeBufferGoesOutAsOneWriteAndStaysForTheNextCall)
{
    connectGateway();
    m->zendbuffer = QByteArray("\x01\xF5\x10\x20\x03\x00", 6);
    // The first click sends all six bytes in one write and leaves zendbuffer as it was, so the
    // second click sends the same bytes again.
    m->SendrClick();
    EXPECT_EQ(peerReceive(6), QByteArray("\x01\xF5\x10\x20\x03\x00", 6));
    m->SendrClick();
    EXPECT_EQ(peerReceive(6), QByteArray("\x01\xF5\x10\x20\x03\x00", 6));
    EXPECT_EQ(m->zendbuffer.size(), 6);
}

TEST_F(TcpLinkTest, NothingIsSentWithoutLinkOrPermissionButReceivingGoesOn)
{
    connectGateway();
    const QByteArray marker("\x7E\x20", 2);

    // Sending not allowed: nothing goes out, what the gateway sends is still decoded.
    cfg->Com_on->setChecked(false);
    // This buffer is set while sending is off. The later peerReceive shows it never reached the
    // gateway.
    m->zendbuffer = QByteArray("\x05\x32", 2);
    m->SendrClick();
    // Address 1 with byte 0x55 gives function 0x55 >> 4 = 5 and group 0x55 & 0x0F = 5, which the
    // monitor names "Status".
    peerSend(QByteArray("\x01\x55", 2));
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(mon->fct.first(), QStringLiteral("Status"));

    // "Geen verbinding" overrides the permission: nothing goes out and nothing is decoded.
    cfg->Com_on->setChecked(true);
    cfg->nocom->setChecked(true);
    m->SendrClick();
    peerSend(QByteArray("\x02\x55", 2));
    // The bytes arrive but are not read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->tcpclient->bytesAvailable() == 2; }, kWaitMs));
    EXPECT_EQ(mon->fct.size(), 1);

    // The first bytes the gateway sees are the marker sent once a link is chosen again.
    cfg->tcpip->setChecked(true);
    m->zendbuffer = marker;
    m->SendrClick();
    // Receiving exactly the marker proves that neither earlier click sent the buffer "\x05\x32".
    EXPECT_EQ(peerReceive(2), marker);
    // The bytes held back while "geen verbinding" was chosen are read with the next arrival.
    peerSend(QByteArray("\x03\x55", 2));
    ASSERT_TRUE(waitForLines(3));
    // The new arrival reads the two held-back bytes together with the new ones, giving addresses
    // 1, 2 and 3 in order.
    EXPECT_EQ(mon->adr, (QStringList{"1", "2", "3"}));
}

TEST_F(TcpLinkTest, TenThousandTelegramsAtOnceAreDecodedInOrderAndStoredFieldForField)
{
    AdresRij keuken;
    keuken.naammodule = QStringLiteral("Keuken");
    keuken.groep = 2;
    keuken.adres = 5;
    // One cache entry, named Keuken, at group 2 and address 5. The test expects its name only for
    // a looked-up function at that address and group.
    m->adresgeheugen[1] = keuken;
    m->adresgeheugenaantal = 1;
    adresgeheugenGewijzigd();
    connectGateway();

    constexpr int kCount = 10000;
    QByteArray burst;
    QList<MonitorRow> expected;
    QStringList expectedLines;
    for (int i = 0; i < kCount; ++i) {
        // Multiplying by 37 and 11 spreads address and byte over 0..255. For example, i = 3 gives
        // address 111 and byte 33 = 0x21, which is function 2, group 1.
        int address = (i * 37) % 256;
        int fg = (i * 11) % 256;
        // Pager telegrams keep their group but are turned into function 2.
        if (fg >> 4 == bus::Pager)
            fg = 0x20 | (fg & 0x0F);   // no mail is sent from a test
        if (i % 100 == 0) {            // now and then the named address
            address = 5;
            // Byte 0x32 is function 3, group 2. At address 5 that matches the Keuken entry.
            fg = 0x32;
        }
        burst.append(char(address));
        burst.append(char(fg));
        const int f = fg >> 4, g = fg & 0x0F;
        // For these functions a name is looked up and is empty when no entry matches. Other
        // functions get " ", which the table stores trimmed as empty and the display line keeps as
        // a space.
        const bool looked = f == 1 || f == 2 || f == 3 || f == 5 || f == 8 || f == 11 || f == 13 || f == 15;
        const QString name = !looked ? QStringLiteral(" ")
                             : (address == 5 && g == 2) ? QStringLiteral("Keuken") : QString();
        expected.append({QStringLiteral("3/3/2024"), bus::functionName(f), QString::number(g),
                         QString::number(address), name.trimmed(), QStringLiteral("9:5:7")});
        expectedLines.append(bus::functionName(f) + "   " + QString::number(g) + "   "
                             + QString::number(address) + "   " + name + "   9:5:7    3/3/2024");
    }
    peerSend(burst);
    // Every telegram reaches the monitor: 33 writes of 301 rows, 67 lines still collected.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // 10000 = 33 × 301 + 67, so 33 table writes store 9933 rows and the last 67 lines stay
        // collected.
        return mon->BusMTable->RecordCount() == 9933 && mon->fct.size() == 67;
    }, kWaitMs)) << mon->BusMTable->RecordCount() << " rows, " << mon->fct.size() << " collected";
    // The display holds only the lines after the last write, that is, expectedLines from index
    // 9933 on.
    EXPECT_EQ(displayed(), expectedLines.mid(9933));
    // schrijfClick stores the 67 collected lines, so the file then holds all 10000 rows in arrival
    // order.
    mon->schrijfClick();
    const QList<MonitorRow> rows = readMonitorRows(projectFile(QStringLiteral("adaptor.dbf")));
    ASSERT_EQ(rows.size(), kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(rows[i], expected[i]) << "telegram " << i;
}

TEST_F(TcpLinkTest, AnOddByteWaitsForTheNextRead)
{
    connectGateway();
    // The first read decodes 01 55 and keeps the lone 02 until the next byte completes it as
    // address 2, group 5.
    peerSend(QByteArray("\x01\x55\x02", 3));
    ASSERT_TRUE(waitForLines(1));
    peerSend(QByteArray("\x55", 1));
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(mon->adr, (QStringList{"1", "2"}));
    EXPECT_EQ(mon->grp, (QStringList{"5", "5"}));
}

TEST_F(TcpLinkTest, ADroppedConnectionIsShownInTheMonitor)
{
    connectGateway();
    peerSend(QByteArray("\x01\x55", 2));
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->tcpclient->connected(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mon->asciicodes->count() == 2; }, kWaitMs));
    // The telegram line comes first. The notice about the lost connection is added as a second
    // display line.
    EXPECT_TRUE(mon->asciicodes->item(0)->text().startsWith(QStringLiteral("Status   5   1")));
    EXPECT_TRUE(mon->asciicodes->item(1)->text().contains(QStringLiteral("verbroken")));
    EXPECT_EQ(mon->fct.size(), 1);   // the notice is no telegram: it does not go into the table
}

TEST_F(TcpLinkTest, ReleaseAndShutdownDisconnect)
{
    connectGateway();
    cfg->tcpRelease();
    EXPECT_FALSE(m->tcpclient && m->tcpclient->connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    // No notice line appears after a deliberate release.
    EXPECT_EQ(mon->asciicodes->count(), 0);   // a release is no lost connection

    // A new listening port is used for the second connection, since the first server was closed.
    server.close();
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    cfg->tcpport->setText(QString::number(server.serverPort()));
    connectGateway();
    m->shutdownTcp();
    // After shutdownTcp, tcpbezig is 1 and no client object remains, while the gateway side sees
    // the disconnect.
    EXPECT_EQ(m->tcpbezig, 1);
    EXPECT_FALSE(m->tcpclient);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
}

struct BadPort {
    const char* name;
    const char* text;
};

class TcpPortText : public TcpLinkTest, public ::testing::WithParamInterface<BadPort> {};

TEST_P(TcpPortText, IsRefusedWithADutchMessageBeforeConnecting)
{
    // Each text is refused inside tcpSetup. No connection reaches the server and no client is
    // created.
    cfg->tcpport->setText(QString::fromLatin1(GetParam().text));
    try {
        cfg->tcpSetup();
        FAIL() << "no error";
    } catch (const bus::LinkError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("poortnummer"))) << e.message().toStdString();
    }
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(m->tcpclient);
}

// The generator uses each name as the test name suffix, for example
// Settings/TcpPortText.IsRefusedWithADutchMessageBeforeConnecting/Zero.
INSTANTIATE_TEST_SUITE_P(Settings, TcpPortText,
                         ::testing::Values(BadPort{"NoNumber", "tien"}, BadPort{"Empty", ""},
                                           BadPort{"Zero", "0"}, BadPort{"TooHigh", "65536"},
                                           BadPort{"Negative", "-5"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(TcpLinkTest, ARefusedConnectionIsALinkErrorAndSendingThenFailsClearly)
{
    server.close();   // nothing listens on the port any more
    // With nothing listening the connect fails, tcpSetup throws LinkError and leaves no client
    // behind.
    EXPECT_THROW(cfg->tcpSetup(), bus::LinkError);
    EXPECT_FALSE(m->tcpclient);
    m->zendbuffer = QByteArray("\x01\x20", 2);
    EXPECT_THROW(m->SendrClick(), bus::LinkError);
    // Through the handler's guard the installer sees the message.
    EXPECT_FALSE(ui::guarded([&] { m->SendrClick(); }));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("bus-gateway")));
}

// ---- serial over a pty pair ------------------------------------------------------------------

class SerialLinkTest : public BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        m->testLink = nullptr;
        // The pty pair is built with socat; without it every serial test is skipped rather than
        // failed.
        if (!testutil::PtyPair::available())
            GTEST_SKIP() << "socat is not installed";
        QString why;
        // The two pty ends are made in the temporary folder. The test talks on endB, and the
        // program is given endA through the cb edit text.
        ASSERT_TRUE(pty.start(dir.path(), QStringLiteral("ttyA"), QStringLiteral("ttyB"), &why)) << why.toStdString();
        endA = pty.endA;
        endB = pty.endB;
        peer.setPortName(endB);
        peer.setBaudRate(9600);
        ASSERT_TRUE(peer.open(QIODevice::ReadWrite)) << peer.errorString().toStdString();
        cfg->cb->setEditText(endA);
        // rsnieuw is checked again here, after BusFixture::SetUp, since
        // WithNoLinkChosenWaitingBytesAreNotRead re-checks it to resume reading.
        cfg->rsnieuw->setChecked(true);
    }
    void TearDown() override
    {
        BusFixture::TearDown();   // the port is released before its pty goes
        if (peer.isOpen())
            peer.close();
        pty.stop();
    }
    void peerSend(const QByteArray& bytes)
    {
        peer.write(bytes);
        peer.flush();
    }
    bool waitForLines(int n)
    {
        return QTest::qWaitFor([&] { return int(mon->fct.size()) >= n; }, kWaitMs);
    }

    testutil::PtyPair pty;
    QString endA, endB;
    QSerialPort peer;
};

TEST_F(SerialLinkTest, ABatchOfTwoStatusTelegramsDecodesInOrder)
{
    // ComprtVTClick opens endA with the NinePin profile; comprtoldClick below chooses
    // TwentyFivePin.
    cfg->ComprtVTClick();
    ASSERT_TRUE(m->ComPort1 && m->ComPort1->isOpen());
    EXPECT_EQ(m->ComPort1->profile(), bus::SerialLink::NinePin);
    EXPECT_EQ(m->ComPort1->objectName(), QStringLiteral("ComPort1"));
    // Two telegrams in one write, address 1 and address 2, both byte 0x55, decode as two Status
    // lines in order.
    peerSend(QByteArray("\x01\x55\x02\x55", 4));
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(mon->fct, (QStringList{"Status", "Status"}));
    EXPECT_EQ(mon->grp, (QStringList{"5", "5"}));
    EXPECT_EQ(mon->adr, (QStringList{"1", "2"}));
}

TEST_F(SerialLinkTest, TheSameBytesSplitThreeAndOneDecodeTheSame)
{
    cfg->comprtoldClick();
    ASSERT_TRUE(m->ComPort1 && m->ComPort1->isOpen());
    EXPECT_EQ(m->ComPort1->profile(), bus::SerialLink::TwentyFivePin);
    peerSend(QByteArray("\x01\x55\x02", 3));
    ASSERT_TRUE(waitForLines(1));
    // serialPairer holds the odd byte 02 between the two arrivals.
    EXPECT_TRUE(m->serialPairer.hasPending());
    peerSend(QByteArray("\x55", 1));
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(mon->adr, (QStringList{"1", "2"}));
    EXPECT_EQ(mon->grp, (QStringList{"5", "5"}));
}

TEST_F(SerialLinkTest, WithNoLinkChosenWaitingBytesAreNotRead)
{
    cfg->ComprtVTClick();
    cfg->nocom->setChecked(true);
    peerSend(QByteArray("\x01\x55", 2));
    // With nocom checked the two bytes stay in the port's buffer and nothing is decoded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->ComPort1->bytesAvailable() == 2; }, kWaitMs));
    EXPECT_TRUE(mon->fct.isEmpty());
    cfg->rsnieuw->setChecked(true);
    peerSend(QByteArray("\x02\x55", 2));
    // Once rsnieuw is checked again, the next arrival reads all four bytes, giving addresses 1 and
    // 2.
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(mon->adr, (QStringList{"1", "2"}));
}

TEST_F(SerialLinkTest, ANewSetUpReleasesThePortAndOpensItAgain)
{
    cfg->ComprtVTClick();
    cfg->ComprtVTClick();   // the port was closed first, or it could not be opened again
    ASSERT_TRUE(m->ComPort1 && m->ComPort1->isOpen());
    peerSend(QByteArray("\x03\x55", 2));
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(mon->adr, QStringList{"3"});

    // The TCP set-up frees the serial port for other programs.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
    cfg->tcpport->setText(QString::number(server.serverPort()));
    // Setting up TCP releases ComPort1, and the second QSerialPort can then open endA.
    cfg->tcpSetup();
    EXPECT_FALSE(m->ComPort1);
    QSerialPort other;
    other.setPortName(endA);
    EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
}

TEST_F(SerialLinkTest, APortThatCannotBeOpenedIsALinkError)
{
    // A path in the temporary folder that does not exist, so opening the port fails and
    // ComprtVTClick throws LinkError.
    cfg->cb->setEditText(dir.file(QStringLiteral("no-such-port")));
    EXPECT_THROW(cfg->ComprtVTClick(), bus::LinkError);
    m->zendbuffer = QByteArray("\x01\x20", 2);
    // Without an open port, sending also ends in a LinkError.
    EXPECT_THROW(m->SendrClick(), bus::LinkError);
}

} // namespace
} // namespace bustest
