// The serial link on a pty pair made by socat: what one end writes the other end reads.
#include "bus/link.h"
#include "testutil.h"
#include "userinput.h"

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vtl::bus;
using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

namespace {

// One wait limit for every blocking wait on the pty in this file.
constexpr int kSerialWaitMs = hand::kDeadlineMs;

// Each test gets a fresh socat pty pair in its own temp dir. The link under test opens endA and
// the raw QSerialPort peer opens endB. The test is skipped where socat is missing.
class SerialPtyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testutil::PtyPair::available())
            GTEST_SKIP() << "socat is not installed";
        QString why;
        ASSERT_TRUE(pty.start(dir.path(), QStringLiteral("a"), QStringLiteral("b"), &why)) << why.toStdString();
        endA = pty.endA;
        endB = pty.endB;
    }

    // The peer is closed while its pty end still exists, and only then is the pty pair stopped.
    void TearDown() override
    {
        if (peer.isOpen())
            peer.close();
        pty.stop();
    }

    // The far end, opened raw with the same settings as the interface.
    void openPeer()
    {
        peer.setPortName(endB);
        peer.setBaudRate(9600);
        ASSERT_TRUE(peer.open(QIODevice::ReadWrite)) << peer.errorString().toStdString();
    }

    // Collects n bytes arriving at the far end through testutil::receive.
    QByteArray peerReceive(int n) { return testutil::receive(peer, n); }

    testutil::TempDir dir;
    testutil::PtyPair pty;
    QString endA, endB;
    QSerialPort peer;
};

class SerialProfiles : public SerialPtyTest,
                       public ::testing::WithParamInterface<SerialLink::Profile> {};

// A pty has no real modem lines, so open must succeed but leave warnings. Each warning must name
// the port, and exactly one must mention the profile's handshake line: CTS for NinePin, DSR for
// TwentyFivePin. All 256 byte values are then written, so any translated or dropped byte shows up
// in the comparison.
TEST_P(SerialProfiles, OpensOnAPtyWithWarningsAndWritesEveryByteValue)
{
    SerialLink link(endA, GetParam());
    ASSERT_NO_THROW(link.open());
    EXPECT_TRUE(link.isOpen());
    EXPECT_FALSE(link.warnings().isEmpty());
    for (const QString& w : link.warnings())
        EXPECT_TRUE(w.contains(endA)) << w.toStdString();
    const QString line = GetParam() == SerialLink::NinePin ? "CTS" : "DSR";
    EXPECT_TRUE(link.warnings().filter(line).size() == 1) << link.warnings().join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(openPeer());

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    link.write(all);
    EXPECT_EQ(peerReceive(all.size()), all);
    link.close();
    EXPECT_FALSE(link.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Both, SerialProfiles,
                         ::testing::Values(SerialLink::NinePin, SerialLink::TwentyFivePin),
                         [](const ::testing::TestParamInfo<SerialLink::Profile>& i) {
                             return i.param == SerialLink::NinePin ? std::string("NinePin")
                                                                   : std::string("TwentyFivePin");
                         });

// Both splits carry the same four bytes. In the second, the bytes arrive as three and then one, so
// a telegram straddles two rxChar signals. The signalled count must equal bytesAvailable, and the
// handler reads all of it.
TEST_F(SerialPtyTest, BatchesFromTheFarEndPairTheSameWhateverTheirSplit)
{
    const std::vector<std::vector<QByteArray>> splits{
        {QByteArray::fromHex("01550255")},
        {QByteArray::fromHex("015502"), QByteArray::fromHex("55")},
    };
    // A new link and a newly opened peer for each split, so bytes left from the first run cannot
    // reach the second pairer.
    for (const auto& chunks : splits) {
        SerialLink link(endA, SerialLink::NinePin);
        link.open();
        ASSERT_NO_FATAL_FAILURE(openPeer());
        TelegramPairer pairer;
        Pairs got;
        int received = 0;
        QObject::connect(&link, &Link::rxChar, &link, [&](int count) {
            EXPECT_EQ(count, link.bytesAvailable());
            const QByteArray b = link.read(count);
            received += b.size();
            const Pairs p = pairer.feed(b);
            got.insert(got.end(), p.begin(), p.end());
        });
        int sent = 0;
        for (const QByteArray& c : chunks) {
            peer.write(c);
            sent += c.size();
            // Waits until the handler has consumed every byte sent so far before writing the next
            // chunk, which keeps the chunks apart on the receiving side.
            ASSERT_TRUE(QTest::qWaitFor([&] { return received >= sent; }, kSerialWaitMs));
        }
        EXPECT_EQ(got, (Pairs{{1, 0x55}, {2, 0x55}})) << chunks.size() << " chunk(s)";
        EXPECT_FALSE(pairer.hasPending());
        peer.close();
    }
}

// Both a name with no device behind it and a temp-dir path with no file must fail to open, with a
// message that starts with the port name. The link must stay closed, so a later write throws.
TEST_F(SerialPtyTest, UnknownOrBusyPortIsRefusedWithItsName)
{
    for (const QString& name : {QStringLiteral("COM3"), dir.file(QStringLiteral("geen-poort"))}) {
        SerialLink link(name, SerialLink::NinePin);
        try {
            link.open();
            FAIL() << "opened " << name.toStdString();
        } catch (const LinkError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Poort %1 kan niet geopend worden: ").arg(name)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(link.isOpen());
        EXPECT_THROW(link.write(QByteArray::fromHex("0155")), LinkError);
    }

    // A second link on the same pty end must be refused while the first one still holds it open.
    SerialLink first(endA, SerialLink::NinePin);
    first.open();
    SerialLink second(endA, SerialLink::TwentyFivePin);
    try {
        second.open();
        FAIL() << "a port in use was opened twice";
    } catch (const LinkError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Poort %1 kan niet geopend worden: ").arg(endA)))
            << e.message().toStdString();
    }
    EXPECT_TRUE(first.isOpen());
}

// Stopping socat removes the pty under an open link. linkLost must fire with the port name, the
// link must end up closed, and the signal must come exactly once.
TEST_F(SerialPtyTest, ThePortVanishingIsReportedOnce)
{
    SerialLink link(endA, SerialLink::NinePin);
    link.open();
    QSignalSpy lost(&link, &Link::linkLost);
    pty.stop();   // the pty pair goes away as when a USB adapter is pulled
    ASSERT_TRUE(lost.wait(kSerialWaitMs));
    EXPECT_TRUE(lost.first().first().toString().contains(endA));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link.isOpen(); }, kSerialWaitMs));
    EXPECT_EQ(lost.count(), 1);
    EXPECT_THROW(link.write(QByteArray::fromHex("0155")), LinkError);
}

// Control lines replaced by a recording fake, so the handshake can be followed on a pty.
struct FakeLines {
    // Every call on the fake lines in order, as DTR+/DTR-, RTS+/RTS-, CTS? and DSR?.
    QStringList log;
    // The value returned by both the CTS and DSR reads. A test sets it to false to hold a write
    // back and to true to release it.
    bool handshake = true;
    // All four callbacks capture this, so the FakeLines object must outlive the link that uses
    // them. Each setter reports success.
    SerialLink::ControlLines lines()
    {
        return {[this](bool on) { log << (on ? "DTR+" : "DTR-"); return true; },
                [this](bool on) { log << (on ? "RTS+" : "RTS-"); return true; },
                [this]() -> std::optional<bool> { log << "CTS?"; return handshake; },
                [this]() -> std::optional<bool> { log << "DSR?"; return handshake; }};
    }
};

// NinePin lowers DTR and RTS and reads CTS on open, then reads CTS again for the write.
// TwentyFivePin lowers both lines and reads DSR on open, then for the write raises RTS, reads DSR
// and lowers RTS. With the lines faked, open must leave no warnings.
TEST_F(SerialPtyTest, EachProfileDrivesItsOwnControlLines)
{
    struct Case {
        SerialLink::Profile profile;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {SerialLink::NinePin, {"DTR-", "RTS-", "CTS?", "CTS?"}},
        {SerialLink::TwentyFivePin, {"DTR-", "RTS-", "DSR?", "RTS+", "DSR?", "RTS-"}},
    };
    ASSERT_NO_FATAL_FAILURE(openPeer());
    for (const Case& c : cases) {
        FakeLines fake;
        SerialLink link(endA, c.profile);
        link.setControlLines(fake.lines());
        link.open();
        EXPECT_TRUE(link.warnings().isEmpty());
        link.write(QByteArray::fromHex("0155"));
        EXPECT_EQ(fake.log, c.expected);
        EXPECT_EQ(peerReceive(2), QByteArray::fromHex("0155"));
    }
}

// handshake starts false, so write keeps polling CTS. The single-shot timer can only fire if write
// processes events while it waits; the timer sets the flag, and the write then goes ahead. A wait
// that blocked the event loop would never see the flag change.
TEST_F(SerialPtyTest, WriteWaitsForTheHandshakeWhileEventsRun)
{
    ASSERT_NO_FATAL_FAILURE(openPeer());
    FakeLines fake;
    fake.handshake = false;
    SerialLink link(endA, SerialLink::NinePin);
    link.setControlLines(fake.lines());
    link.open();
    // The interface raises CTS from an event: the write must keep the event loop running.
    QTimer::singleShot(0, &link, [&] { fake.handshake = true; });
    link.write(QByteArray::fromHex("0355"));
    EXPECT_TRUE(fake.handshake);
    // One read comes from open, at least one read returns false, and one final read returns true.
    EXPECT_GE(fake.log.count("CTS?"), 3);   // open, then at least one refusal and the go-ahead
    EXPECT_EQ(peerReceive(2), QByteArray::fromHex("0355"));
}

// A 30 ms handshake timeout keeps the refusal quick. The error must name both the port and the
// missing line.
TEST_F(SerialPtyTest, MissingHandshakeFailsWithoutSendingAnything)
{
    ASSERT_NO_FATAL_FAILURE(openPeer());
    for (SerialLink::Profile profile : {SerialLink::NinePin, SerialLink::TwentyFivePin}) {
        FakeLines fake;
        fake.handshake = false;
        SerialLink link(endA, profile);
        link.setControlLines(fake.lines());
        link.setHandshakeTimeout(30);
        link.open();
        try {
            link.write(QByteArray::fromHex("0455"));
            FAIL() << "write without handshake succeeded";
        } catch (const LinkError& e) {
            EXPECT_TRUE(e.message().contains(endA)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(profile == SerialLink::NinePin ? "CTS" : "DSR"))
                << e.message().toStdString();
        }
        if (profile == SerialLink::TwentyFivePin) {
            EXPECT_EQ(fake.log.last(), "RTS-");   // RTS is not left raised
        }
        // The refused bytes never went out: the next telegram is the first the far end sees.
        fake.handshake = true;
        link.write(QByteArray::fromHex("0555"));
        EXPECT_EQ(peerReceive(2), QByteArray::fromHex("0555"));
    }
}

// While the first write waits, the timer tries a second write. That write must throw an error
// naming the port rather than go out ahead of 0655, and only 0655 then reaches the peer.
TEST_F(SerialPtyTest, AWriteDuringAWaitingWriteIsRefusedSoOrderHolds)
{
    ASSERT_NO_FATAL_FAILURE(openPeer());
    FakeLines fake;
    fake.handshake = false;
    SerialLink link(endA, SerialLink::NinePin);
    link.setControlLines(fake.lines());
    link.open();
    bool refused = false;
    QTimer::singleShot(0, &link, [&] {
        try {
            link.write(QByteArray::fromHex("0755"));
        } catch (const LinkError& e) {
            refused = e.message().contains(endA);
        }
        fake.handshake = true;
    });
    link.write(QByteArray::fromHex("0655"));
    EXPECT_TRUE(refused);
    EXPECT_EQ(peerReceive(2), QByteArray::fromHex("0655"));
}

// Runs once with the link closed and once with it deleted, each from an event during the handshake
// wait; either way the waiting write must throw LinkError. On deletion the lambda nulls the
// pointer, so the follow-up checks and the final delete are skipped.
TEST_F(SerialPtyTest, ClosingOrDeletingTheLinkDuringAWaitEndsTheWrite)
{
    for (bool destroy : {false, true}) {
        FakeLines fake;
        fake.handshake = false;
        auto* link = new SerialLink(endA, SerialLink::NinePin);
        link->setControlLines(fake.lines());
        link->open();
        QTimer::singleShot(0, [&] {
            if (destroy) {
                delete link;
                link = nullptr;
            } else {
                link->close();
            }
        });
        EXPECT_THROW(link->write(QByteArray::fromHex("0855")), LinkError);
        if (link) {
            EXPECT_FALSE(link->isOpen());
            delete link;
        }
    }
}

} // namespace
