// The bus fixture over a loopback TCP gateway: what the windows send arrives at a real peer,
// and what the peer sends is decoded as a module's answer.
#pragma once
#include "bus_fixture.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace bustest {

class GatewayFixture : public BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        m->testLink = nullptr;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kWaitMs));
        peer = server.nextPendingConnection();
    }
    void TearDown() override
    {
        if (peer)
            peer->abort();
        BusFixture::TearDown();
    }

    // Everything the gateway received up to now: a marker telegram is sent last and cut off,
    // so bytes that were not sent are not waited for.
    QByteArray sent()
    {
        const QByteArray marker("\xA5\x4F", 2);
        m->zendbuffer = marker;
        m->SendrClick();
        QByteArray got;
        (void)QTest::qWaitFor([&] {
            got += peer->readAll();
            return got.endsWith(marker) && got.size() % 2 == 0;
        }, kWaitMs);
        EXPECT_TRUE(got.endsWith(marker));
        got.chop(2);
        return got;
    }

    // The gateway sends telegrams; returns when the decoder has listed them all.
    void answer(const QByteArray& bytes)
    {
        // Lines beyond 300 go into adaptor.dbf: both count.
        auto listed = [this] { return mon->fct.size() + mon->BusMTable->RecordCount(); };
        const qsizetype before = listed();
        peer->write(bytes);
        peer->flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return listed() >= before + bytes.size() / 2; }, kWaitMs));
    }

    static QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

} // namespace bustest
