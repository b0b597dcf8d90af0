// A loopback TCP gateway for the module screens' tests: the settings point the TCP link at it,
// it collects what the program sends and sends scripted answers back.
#pragma once
#include "../app/bus_fixture.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace inputstest {

struct LoopbackGateway {
    ~LoopbackGateway()
    {
        if (peer)
            peer->abort();
    }

    // Sending goes to the gateway from here on.
    void connect(vtl::Tmainform* m, vtl::TConfig* cfg)
    {
        m->testLink = nullptr;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->rsnieuw->setChecked(false);
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, bustest::kWaitMs));
        peer = server.nextPendingConnection();
    }

    // Everything received since the last call: a marker telegram is sent last and cut off.
    QByteArray received(vtl::Tmainform* m)
    {
        const QByteArray marker("\xA5\x4F", 2);
        m->zendbuffer = marker;
        m->SendrClick();
        QByteArray got;
        (void)QTest::qWaitFor([&] {
            got += peer->readAll();
            return got.endsWith(marker) && got.size() % 2 == 0;
        }, bustest::kWaitMs);
        EXPECT_TRUE(got.endsWith(marker));
        got.chop(2);
        return got;
    }

    // The gateway sends telegrams; returns when the bus monitor has listed them.
    void answer(vtl::TTestadaptor* mon, const QByteArray& bytes)
    {
        auto listed = [mon] { return mon->fct.size() + mon->BusMTable->RecordCount(); };
        const qsizetype before = listed();
        peer->write(bytes);
        peer->flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return listed() >= before + bytes.size() / 2; }, bustest::kWaitMs));
    }

    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

} // namespace inputstest
