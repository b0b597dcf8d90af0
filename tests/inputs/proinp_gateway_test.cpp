// Both programming methods at a loopback TCP gateway, byte for byte, through the settings'
// TCP link; refusals reach nothing there.
#include "proinp_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace inputstest {
namespace {

// Runs the programming buttons against a QTcpServer on the loopback address. SetUp points the
// settings at the server's port, waits for the client to connect and keeps the server-side socket
// as peer, and each test reads from it exactly the number of bytes it expects.
class Gateway : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        // With testLink cleared, the bytes read below are the ones that reach the TCP peer.
        m->testLink = nullptr;
        // Port 0 lets the system choose a free port, which is then written into tcpport.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->rsnieuw->setChecked(false);
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, bustest::kWaitMs));
        peer = server.nextPendingConnection();

        // Hal takes records 1 to 40 and Living takes 41 to 80, so the toggle line is rec(0, 2, 1)
        // = 6.
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        setToggleLine(rec(0, 2, 1));
    }
    void TearDown() override
    {
        if (peer)
            peer->abort();
        ProinpFixture::TearDown();
    }
    QByteArray atGateway(int n) { return testutil::receive(*peer, n); }
    // Nothing more arrives: a marker telegram sent afterwards is the next thing the gateway reads.
    void expectNothingBefore()
    {
        // The marker is sent last, so any bytes queued earlier would arrive first and the two
        // bytes read would differ.
        m->zendbuffer = hex("EE EE");
        m->SendrClick();
        EXPECT_EQ(atGateway(2), hex("EE EE"));
    }

    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

TEST_F(Gateway, MethodOneSwitchAndBoard)
{
    go(rec(0, 2, 3));
    w->Prog_schakClick();
    // Five telegrams of six bytes, one for each register of switch 2, each starting with 0x0A =
    // 10, Hal's address; afterwards the cursor stands on the first line of switch 3.
    EXPECT_EQ(atGateway(30), hex("0A F1 05 21 82 00 0A F1 00 00 80 01 0A F1 00 00 80 02 0A F1 00 00 80 03 "
                                 "0A F1 00 00 80 04"));
    EXPECT_EQ(t->RecNo(), rec(0, 3, 1));

    go(rec(0, 5, 4));
    w->Prog_moduleClick();
    // A whole board by method 1 is 40 lines of six bytes, and the toggle line is the board's
    // sixth, so it starts at byte 5 × 6 = 30.
    const QByteArray board = atGateway(240);
    ASSERT_EQ(board.size(), 240);
    EXPECT_EQ(board.left(6), hex("0A F0 00 00 80 00"));
    EXPECT_EQ(board.mid(30, 6), hex("0A F1 05 21 82 00"));
    EXPECT_EQ(t->RecNo(), rec(0, 1, 1));
    expectNothingBefore();
}

TEST_F(Gateway, MethodTwoBoardEndsOnTheNextBoard)
{
    go(rec(0, 7, 2));
    w->pmdClick();
    // Method 2 takes twelve bytes a line, 40 × 12 = 480, and puts the toggle line at 5 × 12 = 60;
    // the cursor ends on the next board's first line, record 41.
    const QByteArray board = atGateway(480);
    ASSERT_EQ(board.size(), 480);
    EXPECT_EQ(board.mid(60, 12), hex("0A F0 05 21 0C 00 0A F0 82 00 0D 00"));
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    expectNothingBefore();
}

TEST_F(Gateway, FactoryAddressParametersVersionRebootAndToggle)
{
    go(rec(1, 3, 3));
    w->fabprogClick();
    // Twelve bytes come first, then ten six-byte telegrams that start with 0x14 = 20, Living's
    // address; the cursor ends on register 1 of the switch it started on.
    const QByteArray fab = atGateway(72);
    EXPECT_EQ(fab.left(12), hex("FF FF 0A B0 01 00 0A B0 00 00 00 00"));
    EXPECT_EQ(fab.mid(12), hex("14 F1 00 00 16 00 14 F1 00 00 17 00 14 F1 00 00 18 00 14 F1 00 00 19 00 "
                               "14 F1 00 00 1A 00 14 F1 00 00 1B 00 14 F1 00 00 1C 00 14 F1 00 00 1D 00 "
                               "14 F1 00 00 1E 00 14 F1 00 00 1F 00"));
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));

    w->pherh->setChecked(true);
    w->pteller->setChecked(false);
    w->ppClick();
    EXPECT_EQ(atGateway(6), hex("14 F1 01 00 00 00"));
    w->verClick();
    EXPECT_EQ(atGateway(4), hex("0F E0 14 D1"));
    w->kresetClick();
    EXPECT_EQ(atGateway(4), hex("10 E0 14 D1"));
    go(rec(0, 2, 1));
    w->toggleClick();
    EXPECT_EQ(atGateway(2), hex("05 21"));
    expectNothingBefore();
}

TEST_F(Gateway, ARefusedBoardSendsNothing)
{
    // The line check refuses group 16, so the board is stopped before any byte is sent: one
    // message, inputs.dbf unchanged, and nothing at the gateway ahead of the marker.
    setLine(rec(1, 4, 4), {{"Groep", 16}, {"Functie", "Set"}, {"fcttext", 4}, {"Aan_Af", 1}});
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("inputs.dbf")));
    go(rec(1, 1, 1));
    w->pmdClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))), before);
    expectNothingBefore();
}

} // namespace
} // namespace inputstest
