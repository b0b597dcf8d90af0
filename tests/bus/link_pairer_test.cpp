// Pairing received bytes into telegrams, and the recording link used by encoder tests.
#include "bus/link.h"
#include "testutil.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vtl::bus;
using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

namespace {

// One table row: the chunks fed to a single pairer in successive calls, every telegram those calls
// must yield together, and whether one byte is still held at the end.
struct PairCase {
    const char* name;
    std::vector<QByteArray> feeds;
    Pairs expected;   // all telegrams, in order, over all feeds
    bool pendingAfter;
};

using testutil::hex;

class PairerCases : public ::testing::TestWithParam<PairCase> {};

// What each feed returns is appended in order, so a telegram completed by a later feed counts the
// same as one completed inside a single feed.
TEST_P(PairerCases, FeedsGiveWholeTelegramsInOrder)
{
    const PairCase& c = GetParam();
    TelegramPairer pairer;
    Pairs got;
    for (const QByteArray& f : c.feeds) {
        const Pairs part = pairer.feed(f);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(pairer.hasPending(), c.pendingAfter);
}

// In odd_carried_twice, "015502" gives (1,0x55) and holds 02. Then "5503aa" pairs 02 with 55,
// holds 03 and pairs it with aa, leaving nothing pending. Empty feeds neither complete nor drop a
// held byte. high_bytes_unsigned checks that bytes above 0x7F come out as 0xFF and 0xF0, not as
// negative values.
INSTANTIATE_TEST_SUITE_P(
    Table, PairerCases,
    ::testing::Values(
        PairCase{"even", {hex("01550255")}, {{1, 0x55}, {2, 0x55}}, false},
        PairCase{"split_3_1", {hex("015502"), hex("55")}, {{1, 0x55}, {2, 0x55}}, false},
        PairCase{"odd_carried_twice", {hex("015502"), hex("5503aa")}, {{1, 0x55}, {2, 0x55}, {3, 0xAA}}, false},
        PairCase{"odd_left_pending", {hex("015502")}, {{1, 0x55}}, true},
        PairCase{"empty_feeds_keep_the_odd_byte", {QByteArray(), hex("01"), QByteArray(), hex("55"), QByteArray()},
                 {{1, 0x55}}, false},
        PairCase{"only_empty", {QByteArray(), QByteArray()}, {}, false},
        PairCase{"one_byte_at_a_time", {hex("01"), hex("55"), hex("02"), hex("55"), hex("03")},
                 {{1, 0x55}, {2, 0x55}}, true},
        PairCase{"high_bytes_unsigned", {hex("fff0"), hex("80")}, {{0xFF, 0xF0}}, true}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// Without the reset, the held 07 would pair with the next 01, giving (7,1) instead of (1,0x55).
TEST(Pairer, ResetDropsTheWaitingByte)
{
    TelegramPairer pairer;
    EXPECT_TRUE(pairer.feed(hex("07")).empty());
    pairer.reset();
    EXPECT_FALSE(pairer.hasPending());
    EXPECT_EQ(pairer.feed(hex("0155")), (Pairs{{1, 0x55}}));
}

TEST(Pairer, EachFeedReturnsTheTelegramsItCompletes)
{
    TelegramPairer pairer;
    EXPECT_EQ(pairer.feed(hex("01")), Pairs{});
    EXPECT_EQ(pairer.feed(hex("550203")), (Pairs{{1, 0x55}, {2, 0x03}}));
}

// The write after close throws and is not appended, so writes still holds exactly the two earlier
// entries.
TEST(RecordingLink, RecordsEachWriteAndRefusesWhenClosed)
{
    RecordingLink link;
    link.write(hex("0155"));
    link.write(hex("0155"));
    EXPECT_EQ(link.writes, (QList<QByteArray>{hex("0155"), hex("0155")}));
    link.close();
    EXPECT_FALSE(link.isOpen());
    EXPECT_THROW(link.write(hex("0255")), LinkError);
    EXPECT_EQ(link.writes.size(), 2);
}

// Each rxChar carries the number of bytes buffered so far: 3 after the first receive and 4 after
// the second, because nothing was read in between. read(n) returns at most what is buffered, and
// an empty buffer gives an empty array.
TEST(RecordingLink, ReceivedBytesAreSignalledAndReadInOrder)
{
    RecordingLink link;
    QSignalSpy spy(&link, &Link::rxChar);
    link.receive(hex("015502"));
    link.receive(hex("55"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 4);
    EXPECT_EQ(link.read(3), hex("015502"));
    EXPECT_EQ(link.bytesAvailable(), 1);
    EXPECT_EQ(link.read(10), hex("55"));
    EXPECT_EQ(link.read(10), QByteArray());
}

} // namespace
