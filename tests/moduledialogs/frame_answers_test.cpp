// The frame's module commands and questions over a loopback gateway: the question goes out, one
// telegram answers one question, implausible values are not taken, silence ends after 3 s.
#include "md_fixture.h"

#include "moduledialogs/answerservice.h"
#include "moduledialogs/moduleframe.h"
#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// A minimal frame with a fixed model code, tag and factory address 3; load fills the group and
// address fields that the commands read.
class TestFrame : public ModuleFrame {
public:
    TestFrame() : ModuleFrame(QStringLiteral("Proef")) {}
    QString modelCode() const override { return QStringLiteral("TST"); }
    QString tag() const override { return QStringLiteral("tst"); }
    int factoryAddress() const override { return 3; }
    void load(int g, int a)
    {
        tc_grp->setText(QString::number(g));
        tc_adr->setText(QString::number(a));
    }
};

// Two frames with different addresses, 2/17 and 3/48, share one AnswerService, so tests can watch
// questions from two windows queue behind each other.
class FrameAnswers : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        one = std::make_unique<TestFrame>();
        two = std::make_unique<TestFrame>();
        one->load(2, 17);
        two->load(3, 48);
    }
    void TearDown() override
    {
        // The frames are destroyed before the fixture tears down, while the service and gateway
        // they use still exist.
        one.reset();
        two.reset();
        ModuleDialogFixture::TearDown();
    }
    AnswerService& svc() { return AnswerService::instance(); }
    std::unique_ptr<TestFrame> one, two;
};

TEST_F(FrameAnswers, ModuleCommandsAndFactoryAddress)
{
    one->opvrversieClick();
    one->opvrkouderesetClick();
    one->Button1Click();
    EXPECT_EQ(sent(), hx("0F E0 11 D2 10 E0 11 D2 FF FF 03 B0 01 00"));
}

// The four pairs have group 16, address 300, a non-numeric address and an empty group. Each of the
// two calls adds one message, hence two per pair; no question opens and nothing is sent in any
// case.
TEST_F(FrameAnswers, BadModuleAddressSendsNothing)
{
    for (const auto& [g, a] : {std::pair{"16", "17"}, std::pair{"2", "300"}, std::pair{"2", "abc"}, std::pair{"", "1"}}) {
        one->tc_grp->setText(QString::fromLatin1(g));
        one->tc_adr->setText(QString::fromLatin1(a));
        ui->messages.clear();
        one->opvrversieClick();
        one->askModule(2, one->vraagin, one->antwin);
        ASSERT_EQ(ui->messages.size(), 2) << g << "/" << a;
        EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("moet een geheel getal")));
        EXPECT_FALSE(one->vraagin->isChecked());
    }
    EXPECT_EQ(sent(), QByteArray());
}

// The take function accepts only values up to 15, so the answer carrying 200 is passed over and
// the question stays open. 5 is taken, and only then does the second frame's question go out.
TEST_F(FrameAnswers, OneTelegramAnswersOneQuestionAndImplausibleValuesWait)
{
    auto upTo15 = [](int a, int) { return a <= 15; };
    ASSERT_NE(one->askModule(2, one->vraagin, one->antwin, upTo15), 0);
    EXPECT_TRUE(one->vraagin->isChecked());
    EXPECT_EQ(sent(), hx("02 E0 11 D2"));
    // The other window asks the same function: it waits for the first answer.
    ASSERT_NE(two->askModule(3, two->vraagand, two->antwand), 0);
    EXPECT_TRUE(two->vraagand->isChecked());
    EXPECT_EQ(sent(), QByteArray());

    answer(hx("C8 B0"));   // 200 cannot be an inputs state
    EXPECT_EQ(one->antwin->text(), QStringLiteral("antwin"));
    EXPECT_TRUE(one->vraagin->isChecked());
    answer(hx("05 B0"));
    EXPECT_EQ(one->antwin->text(), QStringLiteral("5"));
    EXPECT_FALSE(one->vraagin->isChecked());
    // Only now the waiting question goes out, and the same telegram did not answer it.
    EXPECT_EQ(two->antwand->text(), QStringLiteral("antwand"));
    EXPECT_EQ(sent(), hx("03 E0 30 D3"));
    answer(hx("30 B3"));
    EXPECT_EQ(two->antwand->text(), QStringLiteral("48"));
    EXPECT_FALSE(two->vraagand->isChecked());
    EXPECT_EQ(svc().openCount(), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// 2900 ms is still within the 3 s, and 200 ms more passes it. By the late answer, 3100 ms after
// the second question went out, that one has timed out as well, so neither field changes and there
// are two messages.
TEST_F(FrameAnswers, SilenceEndsAfterThreeSecondsAndALateAnswerChangesNothing)
{
    ASSERT_NE(one->askModule(2, one->vraagin, one->antwin), 0);
    ASSERT_NE(two->askModule(2, two->vraagin, two->antwin), 0);
    EXPECT_EQ(sent(), hx("02 E0 11 D2"));
    advance(2900);
    svc().checkTimeouts();
    EXPECT_TRUE(ui->messages.isEmpty());
    advance(200);
    svc().checkTimeouts();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Geen antwoord van de module (groep 2, adres 17).")});
    EXPECT_FALSE(one->vraagin->isChecked());
    // The waiting question went out when the first ended; its own 3 s start now.
    EXPECT_EQ(sent(), hx("02 E0 30 D3"));
    advance(3100);
    answer(hx("07 B0"));   // too late for the second as well
    EXPECT_EQ(one->antwin->text(), QStringLiteral("antwin"));
    EXPECT_EQ(two->antwin->text(), QStringLiteral("antwin"));
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last(), QStringLiteral("Geen antwoord van de module (groep 3, adres 48)."));
}

// Dropping frees the function at once, so the waiting question of the other frame is sent and
// takes the next answer. Destroying a frame while it asks leaves no open question and no message.
TEST_F(FrameAnswers, DroppedQuestionTakesNoAnswerAndFreesTheFunction)
{
    ASSERT_NE(one->askModule(2, one->vraagin, one->antwin), 0);
    ASSERT_NE(two->askModule(2, two->vraagin, two->antwin), 0);
    EXPECT_EQ(sent(), hx("02 E0 11 D2"));
    one->dropQuestions();   // another module is loaded
    EXPECT_FALSE(one->vraagin->isChecked());
    EXPECT_EQ(sent(), hx("02 E0 30 D3"));
    answer(hx("09 B0"));
    EXPECT_EQ(one->antwin->text(), QStringLiteral("antwin"));
    EXPECT_EQ(two->antwin->text(), QStringLiteral("9"));
    // A window that goes away while asking leaves nothing behind.
    ASSERT_NE(two->askModule(2, two->vraagin, two->antwin), 0);
    two.reset();
    EXPECT_EQ(svc().openCount(), 0);
    answer(hx("01 B0"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The first telegram carries two values and both are kept. The second carries two more, but take
// returns Done after the third, so 4 is never collected.
TEST_F(FrameAnswers, MultiTelegramReadBackKeepsTheQuestionOpen)
{
    QList<int> got;
    Question q;
    q.function = bus::Klok;
    q.groep = 2;
    q.adres = 17;
    q.owner = one.get();
    q.telegrams = {hx("05 E0"), hx("11 D2")};
    q.flag = one->vraagin;
    q.take = [&](int a, int) {
        got.append(a);
        return got.size() < 3 ? Take::Keep : Take::Done;
    };
    ASSERT_NE(svc().ask(q), 0);
    EXPECT_EQ(sent(), hx("05 E0 11 D2"));
    answer(hx("01 90 02 90"));
    advance(2500);   // each telegram taken gives the next one its own time
    answer(hx("03 90 04 90"));
    EXPECT_EQ(got, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(one->vraagin->isChecked());
    EXPECT_TRUE(ui->messages.isEmpty());
}

// onModal returning 0 closes every modal dialog at once, so each menu item only hands its values
// to the other form. Button1 stays hidden until the factory item is chosen.
TEST_F(FrameAnswers, MenuHandOvers)
{
    one->zoekprint->setEditText(QStringLiteral("Gang"));
    one->tc_versie->setText(QStringLiteral("GUX_31"));
    ui->onModal = [](QWidget*) { return 0; };
    one->Wijzigmodule1Click();
    EXPECT_EQ(forms().reprog_output->oudenaam, QStringLiteral("Gang"));
    EXPECT_EQ(forms().reprog_output->oudadres, QStringLiteral("17"));
    EXPECT_EQ(forms().reprog_output->oudgroep, QStringLiteral("2"));
    EXPECT_EQ(forms().reprog_output->terugsoort, QStringLiteral("tst"));
    EXPECT_EQ(forms().reprog_output->oudeversie, QStringLiteral("GUX_31"));
    one->Wissendrukknopprint1Click();
    EXPECT_EQ(forms().verwijderadres->wisnaam, QStringLiteral("Gang"));
    EXPECT_EQ(forms().verwijderadres->wisadres, QStringLiteral("17"));
    EXPECT_FALSE(one->Button1->isVisibleTo(one.get()));
    one->Fabrieksprogrammatie1Click();
    EXPECT_TRUE(one->Button1->isVisibleTo(one.get()));
}

} // namespace
