// Test telegrams: the checked lines reach the gateway in order, a bad line stops them all.
#include "gateway_fixture.h"

#include "app/testlijnen.h"

#include <QCheckBox>
#include <QComboBox>

namespace bustest {
namespace {

using TestlijnenTest = GatewayFixture;

TEST_F(TestlijnenTest, StartValuesAskModuleOneItsVersion)
{
    Ttestlijnen* w = forms().testlijnen;
    EXPECT_EQ(w->l1->currentText(), QStringLiteral("Toggle"));
    EXPECT_EQ(w->fct5->text(), QStringLiteral("224"));
    w->ZendClick();
    EXPECT_EQ(sent(), hex("0FE001D0"));
}

TEST_F(TestlijnenTest, AllLinesCheckedGoOutInLineOrder)
{
    Ttestlijnen* w = forms().testlijnen;
    // Ticking every box through zend() makes each line send, so the expected bytes are the lines'
    // telegrams joined in line order.
    for (QCheckBox* c : w->zend())
        c->setChecked(true);
    w->ZendClick();
    EXPECT_EQ(sent(), hex("0120011001300110" "0FE001D010E001D0"));
}

TEST_F(TestlijnenTest, ChoosingAFunctionConvertsItThroughTheMainWindow)
{
    Ttestlijnen* w = forms().testlijnen;
    // Choosing Pager fills fct1 and the main window's functieref with 192, so the conversion goes
    // through the main window; with group 7 and address 255 the two bytes match 255 and 192 + 7 =
    // 199.
    w->l1->setCurrentText(QStringLiteral("Pager"));
    EXPECT_EQ(w->fct1->text(), QStringLiteral("192"));
    EXPECT_EQ(m->functieref->text(), QStringLiteral("192"));
    w->zend5->setChecked(false);
    w->zend6->setChecked(false);
    w->zend1->setChecked(true);
    w->gr1->setText(QStringLiteral("7"));
    w->ad1->setText(QStringLiteral("255"));
    w->ZendClick();
    EXPECT_EQ(sent(), hex("FFC7"));
}

struct BadLine {
    const char* name;
    int line;        // 1-based
    const char* group;
    const char* address;
};

class TestlijnenRefusal : public GatewayFixture, public ::testing::WithParamInterface<BadLine> {};

TEST_P(TestlijnenRefusal, NothingIsSentAndTheLineIsNamed)
{
    const BadLine& b = GetParam();
    Ttestlijnen* w = forms().testlijnen;
    for (QCheckBox* c : w->zend())
        c->setChecked(true);
    // The 1-based line becomes an index into the gr() and ad() lists; every other line stays
    // valid, yet nothing at all may be sent and exactly one message must name this line.
    w->gr()[size_t(b.line - 1)]->setText(QLatin1String(b.group));
    w->ad()[size_t(b.line - 1)]->setText(QLatin1String(b.address));
    w->ZendClick();
    EXPECT_EQ(sent(), QByteArray());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Lijn %1:").arg(b.line)))
        << ui->messages[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TestlijnenRefusal,
    ::testing::Values(BadLine{"Group16", 1, "16", "1"}, BadLine{"Address256", 8, "0", "256"},
                      BadLine{"NotANumber", 4, "x", "1"}, BadLine{"NegativeAddress", 3, "0", "-1"},
                      BadLine{"EmptyGroup", 6, "", "1"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(TestlijnenTest, NoLineCheckedSendsNothingButEmptiesTheMonitor)
{
    // With Autoclear on, the send click empties the monitor's list even when no line is ticked;
    // one received telegram is put there first so that the emptying shows.
    mon->Autoclear->setChecked(true);
    answer(hex("0155"));
    ASSERT_EQ(mon->asciicodes->count(), 1);
    Ttestlijnen* w = forms().testlijnen;
    for (QCheckBox* c : w->zend())
        c->setChecked(false);
    w->ZendClick();
    EXPECT_EQ(mon->asciicodes->count(), 0);
    EXPECT_EQ(sent(), QByteArray());
}

} // namespace
} // namespace bustest
