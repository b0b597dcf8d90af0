// The TCP link against a real gateway stand-in on 127.0.0.1.
#include "bus/link.h"
#include "testutil.h"
#include "userinput.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using namespace vtl::bus;
using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

namespace {

// One wait limit for connecting, accepting and reading on loopback.
constexpr int kTcpWaitMs = hand::kDeadlineMs;

// A QTcpServer on a loopback port plays the gateway. The TcpLink is a fixture member, so one link
// can be connected, dropped and connected again within a test.
class TcpLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the OS pick a free port, which is read back into port.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        port = server.serverPort();
    }

    // Connects the link and returns the gateway's side of the connection.
    QTcpSocket* connectPeer()
    {
        // After connectTo, the helper waits for the server to queue the accepted socket. That
        // socket belongs to the server and is null if none arrived in time.
        link.connectTo(QStringLiteral("127.0.0.1"), port, kTcpWaitMs);
        EXPECT_TRUE(link.connected());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kTcpWaitMs));
        return server.nextPendingConnection();
    }

    // Bytes that reach the gateway until it holds n of them.
    static QByteArray peerReceive(QTcpSocket* peer, int n) { return testutil::receive(*peer, n); }

    QTcpServer server;
    quint16 port = 0;
    TcpLink link;
};

// Two identical six-byte writes must arrive as one twelve-byte stream in order, with no bytes
// added or removed.
TEST_F(TcpLinkTest, BufferGoesOutUnchangedInOneWriteEachTime)
{
    QTcpSocket* peer = connectPeer();
    ASSERT_NE(peer, nullptr);
    const QByteArray three = QByteArray::fromHex("0155025503f5");   // three telegrams
    link.write(three);
    link.write(three);                                              // the same buffer again
    EXPECT_EQ(peerReceive(peer, 12), three + three);
}

// Three bytes arrive first, so the pairer holds 02 until the single 55 completes it. receiveAll
// polls read(bytesAvailable()) inside qWaitFor, feeding each piece to the pairer.
TEST_F(TcpLinkTest, PeerBytesArriveThroughRxCharAndPairAcrossReads)
{
    QTcpSocket* peer = connectPeer();
    ASSERT_NE(peer, nullptr);
    QSignalSpy spy(&link, &Link::rxChar);
    TelegramPairer pairer;
    Pairs got;
    auto receiveAll = [&](int total) {
        // seen restarts at zero on each call, so receiveAll(1) counts only the newly sent byte.
        int seen = 0;
        return QTest::qWaitFor([&] {
            const QByteArray b = link.read(link.bytesAvailable());
            seen += b.size();
            const Pairs p = pairer.feed(b);
            got.insert(got.end(), p.begin(), p.end());
            return seen >= total;
        }, kTcpWaitMs);
    };

    peer->write(QByteArray::fromHex("015502"));
    ASSERT_TRUE(spy.wait(kTcpWaitMs));
    EXPECT_GT(spy.first().first().toInt(), 0);
    ASSERT_TRUE(receiveAll(3));
    EXPECT_EQ(got, (Pairs{{1, 0x55}}));
    EXPECT_TRUE(pairer.hasPending());

    peer->write(QByteArray::fromHex("55"));
    ASSERT_TRUE(receiveAll(1));
    EXPECT_EQ(got, (Pairs{{1, 0x55}, {2, 0x55}}));
    EXPECT_FALSE(pairer.hasPending());
}

// The server writes 0955 inside newConnection, so rxChar may already have fired before connectTo
// returns. That is why count() is checked before wait().
TEST_F(TcpLinkTest, BytesSentTheMomentTheGatewayAcceptsAreAnnounced)
{
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        server.nextPendingConnection()->write(QByteArray::fromHex("0955"));
    });
    QSignalSpy spy(&link, &Link::rxChar);
    link.connectTo(QStringLiteral("127.0.0.1"), port, kTcpWaitMs);
    ASSERT_TRUE(spy.count() > 0 || spy.wait(kTcpWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.bytesAvailable() >= 2; }, kTcpWaitMs));
    EXPECT_EQ(link.read(2), QByteArray::fromHex("0955"));
}

// Telegram i is (low byte of i, high byte of i), giving 20000 bytes in one write. The ordered
// comparison therefore catches lost, duplicated or reordered telegrams.
TEST_F(TcpLinkTest, TenThousandTelegramsAtOnceArriveComplete)
{
    QTcpSocket* peer = connectPeer();
    ASSERT_NE(peer, nullptr);
    constexpr int kCount = 10000;
    QByteArray burst;
    Pairs sent;
    for (int i = 0; i < kCount; ++i) {
        const auto a = uint8_t(i & 0xFF), b = uint8_t(i >> 8);
        sent.emplace_back(a, b);
        burst.append(char(a)).append(char(b));
    }

    // The receiver reads in pieces of 7 bytes, so nearly every piece splits a telegram.
    TelegramPairer pairer;
    Pairs got;
    int signalled = 0;
    QObject::connect(&link, &Link::rxChar, &link, [&](int count) {
        EXPECT_EQ(count, link.bytesAvailable());
        ++signalled;
        // Drains the whole buffer on each signal, so the count carried by the next rxChar again
        // equals bytesAvailable.
        while (link.bytesAvailable() > 0) {
            const Pairs p = pairer.feed(link.read(7));
            got.insert(got.end(), p.begin(), p.end());
        }
    });
    peer->write(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= sent.size(); }, kTcpWaitMs));
    EXPECT_GT(signalled, 0);
    EXPECT_EQ(got, sent);
    EXPECT_FALSE(pairer.hasPending());
}

// After the server closes, nothing listens on the port and the connection is refused. The message
// must contain host:port and "geweigerd", and the link must stay unconnected.
TEST_F(TcpLinkTest, RefusedConnectionNamesHostAndPort)
{
    server.close();   // nothing listens on this loopback port any more
    try {
        link.connectTo(QStringLiteral("127.0.0.1"), port, kTcpWaitMs);
        FAIL() << "connecting to a closed port succeeded";
    } catch (const LinkError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(port))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("geweigerd"))) << e.message().toStdString();
    }
    EXPECT_FALSE(link.connected());
    EXPECT_THROW(link.write(QByteArray::fromHex("0155")), LinkError);
}

// Both handlers drain the buffer, so 0155 is collected whether rxChar announces it or it is still
// waiting when linkLost fires. A later own disconnect and close must not emit linkLost a second
// time.
TEST_F(TcpLinkTest, PeerClosingReportsTheLossOnceAfterItsLastBytes)
{
    QTcpSocket* peer = connectPeer();
    ASSERT_NE(peer, nullptr);
    QSignalSpy lost(&link, &Link::linkLost);
    QByteArray beforeLoss;
    QObject::connect(&link, &Link::rxChar, &link, [&] { beforeLoss += link.read(link.bytesAvailable()); });
    QObject::connect(&link, &Link::linkLost, &link, [&] { beforeLoss += link.read(link.bytesAvailable()); });

    peer->write(QByteArray::fromHex("0155"));
    peer->disconnectFromHost();
    ASSERT_TRUE(lost.wait(kTcpWaitMs));
    EXPECT_EQ(beforeLoss, QByteArray::fromHex("0155"));
    EXPECT_EQ(lost.first().first().toString(),
              QStringLiteral("Verbinding met de bus-gateway 127.0.0.1:%1 verbroken").arg(port));
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(link.isOpen());
    EXPECT_THROW(link.write(QByteArray::fromHex("0155")), LinkError);

    link.disconnectFromHost();
    link.close();
    // Lets queued signals run before counting, so a late second linkLost would be caught.
    QCoreApplication::processEvents();
    EXPECT_EQ(lost.count(), 1);
}

// Disconnect and close on a link that never connected must not throw. An own disconnect, even done
// twice, emits no linkLost, yet the peer still receives the bytes written just before it.
TEST_F(TcpLinkTest, OwnDisconnectClosesQuietlyAndCanBeRepeated)
{
    TcpLink never;
    never.disconnectFromHost();   // never connected
    never.close();
    EXPECT_FALSE(never.connected());
    EXPECT_THROW(never.write(QByteArray::fromHex("0155")), LinkError);

    QTcpSocket* peer = connectPeer();
    ASSERT_NE(peer, nullptr);
    QSignalSpy lost(&link, &Link::linkLost);
    QSignalSpy peerGone(peer, &QTcpSocket::disconnected);
    link.write(QByteArray::fromHex("0155"));
    link.disconnectFromHost();
    link.disconnectFromHost();
    link.close();
    EXPECT_FALSE(link.connected());
    ASSERT_TRUE(peerGone.count() > 0 || peerGone.wait(kTcpWaitMs));
    EXPECT_EQ(peer->readAll(), QByteArray::fromHex("0155"));   // buffered bytes still went out
    EXPECT_EQ(lost.count(), 0);

    // The same link connects again.
    QTcpSocket* again = connectPeer();
    ASSERT_NE(again, nullptr);
    link.write(QByteArray::fromHex("0255"));
    EXPECT_EQ(peerReceive(again, 2), QByteArray::fromHex("0255"));
}

} // namespace
