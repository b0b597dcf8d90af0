// The input module window on the wire: programming, timers, read-back, tests, block address
// and factory programming through a loopback TCP gateway; refusals reach nothing there.
#include "qor_fixture.h"

#include "moduledialogs/answerservice.h"

#include <QProgressBar>

namespace qortest {
namespace {

using moduledialogs::AnswerService;

// Runs the input module window on "Ingang hal" against the loopback gateway; each test sends by
// calling the window's click handlers directly, reads the telegrams with sent() and plays the
// module's replies with answer().
class QorBus : public QorFixture {
protected:
    // Moves the fake clock 3100 ms on and lets the answer service check its time limits, which
    // ends a question still waiting, as the incomplete read-back test relies on.
    void expire()
    {
        advance(3100);
        AnswerService::instance().checkTimeouts();
    }
    // The texts of the window's m edits in order, so index 9 is the tenth value read back.
    QStringList mTexts() const
    {
        QStringList out;
        for (QLineEdit* e : q->m)
            out << e->text();
        return out;
    }
    // Switch 1's sixteen values as the table holds them; the line-by-line program sends them in
    // pairs, e.g. bytes 14 32 are 20 and 50, the first two.
    static QList<int> switch1() { return {20, 50, 130, 0, 0, 0, 0, 0, 200, 35, 129, 0, 7, 115, 132, 0}; }
};

// Started on register 3, the switch program still sends all eight telegrams of the switch, cells 3
// to 10, and leaves the table on register 1.
TEST_F(QorBus, ProgramsTheSwitchLineByLine)
{
    open();
    t->setRecNo(rec(hal, 1, 3));
    q->progschakClick();
    EXPECT_EQ(sent(), hx("09 F1 14 32 03 00 09 F1 82 00 04 00 09 F1 00 00 05 00 09 F1 00 00 06 00 "
                         "09 F1 C8 23 07 00 09 F1 81 00 08 00 09 F1 07 73 09 00 09 F1 84 00 0A 00"));
    EXPECT_EQ(t->RecNo(), rec(hal, 1, 1));

    // A single register sends only its own two telegrams, the same as the last two of the switch
    // program.
    t->setRecNo(rec(hal, 1, 4));
    q->progregClick();
    EXPECT_EQ(sent(), hx("09 F1 07 73 09 00 09 F1 84 00 0A 00"));
}

// A bad value in register 4 stops the program started from register 1: the message names register
// 4, nothing is sent and the file is untouched.
TEST_F(QorBus, ALineOutOfRangeIsRefusedBeforeTheFirstByte)
{
    open();
    const QByteArray before = mdtest::fileBytes(qorFile());
    struct Case { const char* field; const char* value; const char* message; };
    const Case cases[] = {
        {"Groep", "20", "Groep van schakelaar 1, register 4 moet een geheel getal van 0 tot 15 zijn."},
        {"adres", "300", "Adres van schakelaar 1, register 4 moet een geheel getal van 0 tot 255 zijn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        setQor(rec(hal, 1, 4), {{c.field, c.value}});
        // Taken after setQor, so only what the click itself does to the file is compared.
        const QByteArray table = mdtest::fileBytes(qorFile());
        t->setRecNo(rec(hal, 1, 1));
        q->progschakClick();
        EXPECT_EQ(messages().last(), QString::fromUtf8(c.message));
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_EQ(mdtest::fileBytes(qorFile()), table);
        // Puts register 4 back in range so the next case fails on its own field alone.
        setQor(rec(hal, 1, 4), {{"Groep", 3}, {"adres", 7}});
    }
    // The restored values give back the file byte for byte.
    EXPECT_EQ(mdtest::fileBytes(qorFile()), before);
}

// One telegram carries both timers to cell 2; in the table only the module's own 56 lines take
// them, the other module's 56 keep 3 and 0.
TEST_F(QorBus, TimersGoIntoEveryLineOfTheModuleAndCellTwo)
{
    open();
    q->T1->setText(QStringLiteral("10"));
    q->T2->setText(QStringLiteral("4"));
    q->SpeedButton3Click();
    EXPECT_EQ(sent(), hx("09 F1 0A 04 02 00"));
    const auto rows = mdtest::dbfRows(qorFile());
    ASSERT_EQ(rows.size(), 112);
    for (int i = 0; i < 112; ++i) {
        const bool own = i < 56;
        EXPECT_EQ(rows[i]["t1"], own ? "10" : "3") << i;
        EXPECT_EQ(rows[i]["t2"], own ? "4" : "0") << i;
    }
    EXPECT_EQ(t->RecNo(), hal);

    const QByteArray table = mdtest::fileBytes(qorFile());
    // 256 is one past the range, so the save is refused before any telegram or write.
    q->T1->setText(QStringLiteral("256"));
    q->SpeedButton3Click();
    EXPECT_EQ(messages().last(), QStringLiteral("Druktijd moet een geheel getal van 0 tot 255 zijn."));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(mdtest::fileBytes(qorFile()), table);
}

// A read-back checks leesknop until the answer; sixteen matching values give OK, one changed value
// (35 to 36) gives Niet OK.
TEST_F(QorBus, ReadBackComparesTheSixteenValues)
{
    open();
    q->leesClick(1);
    EXPECT_EQ(sent(), hx("18 E0 09 D1"));
    EXPECT_TRUE(q->leesknop->isChecked());
    answer(klok(switch1()));
    EXPECT_EQ(q->w[0]->text(), QStringLiteral("OK"));
    EXPECT_FALSE(q->w[0]->isHidden());
    EXPECT_FALSE(q->leesknop->isChecked());
    EXPECT_TRUE(q->bezig->isHidden());
    EXPECT_EQ(mTexts()[9], QStringLiteral("35"));

    QList<int> wrong = switch1();
    wrong[9] = 36;
    q->leesClick(1);
    EXPECT_EQ(sent(), hx("18 E0 09 D1"));
    answer(klok(wrong));
    EXPECT_EQ(q->w[0]->text(), QStringLiteral("Niet OK"));

    // Switch 8 answers on its own label.
    q->leesClick(8);
    EXPECT_EQ(sent(), hx("1F E0 09 D1"));
    answer(klok(QList<int>(16, 0)));
    EXPECT_EQ(q->w[7]->text(), QStringLiteral("OK"));
    EXPECT_TRUE(messages().isEmpty());
}

// An answer cut off after ten values is reported only when the time limit passes, and the switch's
// label keeps its earlier text.
TEST_F(QorBus, AnIncompleteReadBackSaysHowManyValuesCame)
{
    open();
    q->w[0]->setText(QStringLiteral("Dk1"));
    q->leesClick(1);
    EXPECT_EQ(sent(), hx("18 E0 09 D1"));
    answer(klok(switch1().mid(0, 10)));   // 20 telegrams
    expire();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Onvolledig antwoord van de module: 10 van de 16 waarden ontvangen.")});
    EXPECT_EQ(q->w[0]->text(), QStringLiteral("Dk1"));
    EXPECT_TRUE(q->bezig->isHidden());
    EXPECT_FALSE(q->leesknop->isChecked());
    // Telegrams after the limit belong to no question.
    const QStringList before = mTexts();
    answer(klok({99, 98}));
    EXPECT_EQ(mTexts(), before);
}

// The sixteenth value already completes the read-back, so the missing closing telegram brings no
// message after the time limit.
TEST_F(QorBus, AReadBackWithoutItsClosingTelegramIsCompleteAndSilent)
{
    open();
    q->leesClick(1);
    sent();
    answer(klok(switch1(), 1, false));   // 31 telegrams
    EXPECT_EQ(q->w[0]->text(), QStringLiteral("OK"));
    expire();
    EXPECT_TRUE(messages().isEmpty());
    // The function is free again: the next read-back goes out at once.
    q->leesClick(2);
    EXPECT_EQ(sent(), hx("19 E0 09 D1"));
}

// The block question asked while the switch read-back is open is held and goes out only once the
// switch's answer is complete.
TEST_F(QorBus, ABlockReadBackAskedMeanwhileGoesOutAfterTheSwitch)
{
    open();
    q->blokadr->setText(QStringLiteral("50"));
    q->blokgrp->setText(QStringLiteral("3"));
    q->leesClick(1);
    q->blokuitlezenClick();
    EXPECT_EQ(sent(), hx("18 E0 09 D1"));
    answer(klok(switch1()));
    EXPECT_EQ(q->w[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(sent(), hx("01 E0 09 D1"));
    // The block answer gives address 50 (0x32) and group 3, the same as the edits, hence OK and no
    // button to take the module's values.
    answer(hx("32 91 09 91 03 91"));
    EXPECT_EQ(q->leesblokadr->text(), QStringLiteral("50"));
    EXPECT_EQ(q->leesblokgrp->text(), QStringLiteral("3"));
    EXPECT_EQ(q->blokuitl->text(), QStringLiteral("OK"));
    EXPECT_TRUE(q->modulepc->isHidden());
}

// Each test question is answered by a techniek telegram; the expectations show how a value spreads
// over the six io or oc labels.
TEST_F(QorBus, ModuleTestsAndTheirAnswers)
{
    open();
    q->checkioClick();
    EXPECT_EQ(sent(), hx("12 E0 09 D1"));
    answer(techniek(5));
    QStringList io;
    for (QLabel* l : q->io)
        io << l->text();
    EXPECT_EQ(io, (QStringList{"Ingang", "Uitgang", "Ingang", "Uitgang", "Uitgang", "Uitgang"}));

    q->checkocClick();
    EXPECT_EQ(sent(), hx("13 E0 09 D1"));
    answer(techniek(0));
    EXPECT_EQ(q->oc[0]->text(), QStringLiteral("Open"));
    EXPECT_EQ(q->oc[1]->text(), QStringLiteral("Led aan"));
    q->checkocClick();
    answer(techniek(33));
    EXPECT_EQ(q->oc[0]->text(), QStringLiteral("Gesloten"));
    EXPECT_EQ(q->oc[5]->text(), QStringLiteral("Led uit"));
    EXPECT_EQ(q->oc[2]->text(), QStringLiteral("Open"));
    sent();

    // Commands that wait for no answer go out one after another in a single batch.
    q->ocDown(1);
    q->ocUp(1);
    q->idaanClick();
    q->iduitClick();
    q->versieknopClick();
    q->rebootClick();
    EXPECT_EQ(sent(), hx("03 E0 09 D1 04 E0 09 D1 14 E0 FF D1 15 E0 FF D1 0F E0 09 D1 10 E0 09 D1"));

    // Both asked at once: each gets its own answer, in turn.
    q->checkioClick();
    q->checkocClick();
    EXPECT_EQ(sent(), hx("12 E0 09 D1"));
    answer(techniek(1));
    EXPECT_EQ(q->vraagiot->text(), QStringLiteral("1"));
    EXPECT_EQ(sent(), hx("13 E0 09 D1"));
    answer(techniek(2));
    EXPECT_EQ(q->vraagoct->text(), QStringLiteral("2"));
    EXPECT_EQ(q->vraagiot->text(), QStringLiteral("1"));
    EXPECT_TRUE(messages().isEmpty());
}

// Answer 4 matches the checked p4, so only the confirmation comes; answer 6 against p2 is
// corrected on Yes: own lines' pins become 6, the other module's keep 2.
TEST_F(QorBus, ConnectionCheckCorrectsThePinsOnYes)
{
    open();
    ASSERT_TRUE(q->p4->isChecked());
    q->Button1Click();
    EXPECT_EQ(sent(), hx("17 E0 09 D1"));
    answer(techniek(4));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("De instellingen zijn correct.")});
    EXPECT_EQ(q->vraagaan->text(), QStringLiteral("v"));

    q->p2->setChecked(true);
    q->Button1Click();
    sent();
    ui->answers = {ui::Yes};
    answer(techniek(6));
    EXPECT_EQ(messages().last(), QStringLiteral("De instellingen zijn niet correct.\rWe passen dit voor u aan."));
    const auto rows = mdtest::dbfRows(qorFile());
    for (int i = 0; i < 112; ++i)
        EXPECT_EQ(rows[i]["pins"], i < 56 ? "6" : "2") << i;
    EXPECT_TRUE(q->p6->isChecked());
}

// The answer has arrived: the question its handler shows waits for the installer as long as
// they take, and the asked question's own time limit does not end it on top.
TEST_F(QorBus, AQuestionShownForAnAnswerGetsNoTimeOutOnTop)
{
    // The time limit runs out while the question is on screen, yet only the question's text is
    // said and no question stays open.
    open();
    ASSERT_TRUE(q->p4->isChecked());
    q->Button1Click();
    EXPECT_EQ(sent(), hx("17 E0 09 D1"));
    ui->answers = {ui::No};
    ui->onMessage = [this](const QString&) {
        // The installer reads the question for a while; the message's event loop runs the timers.
        advance(3100);
        AnswerService::instance().checkTimeouts();
    };
    answer(techniek(2));
    ui->onMessage = nullptr;
    EXPECT_EQ(messages(), QStringList{QStringLiteral("De instellingen zijn niet correct.\rWe passen dit voor u aan.")});
    EXPECT_EQ(AnswerService::instance().openCount(), 0);
    EXPECT_EQ(q->vraagaan->text(), QStringLiteral("v"));
}

// Saving the block address sends one telegram and writes group, address and text into the first
// outputs row.
TEST_F(QorBus, BlockAddressSavedReadBackAndTaken)
{
    open();
    q->blokgrp->setText(QStringLiteral("3"));
    q->blokadr->setText(QStringLiteral("50"));
    q->bloktxt->setText(QStringLiteral("Blok"));
    q->blokbewClick();
    EXPECT_EQ(sent(), hx("09 F1 32 03 43 00"));
    const auto rows = mdtest::dbfRows(outputsFile());
    EXPECT_EQ(rows[0]["rubriek1"], "3");
    EXPECT_EQ(rows[0]["rubriek2"], "50");
    EXPECT_EQ(rows[0]["rubriek3"], "Blok");

    q->blokuitlezenClick();
    EXPECT_EQ(sent(), hx("01 E0 09 D1"));
    EXPECT_EQ(q->blokuitl->text(), QStringLiteral("Niet OK"));
    // Address 51 (0x33) differs from the saved 50, so the result stays Niet OK and the installer
    // may take the module's values.
    answer(hx("33 91 00 91 03 91 00 91"));
    EXPECT_EQ(q->blokuitl->text(), QStringLiteral("Niet OK"));
    ASSERT_FALSE(q->modulepc->isHidden());
    q->modulepcClick();
    // No module is known at address 51 of group 3, so the text says so; a known address brings its
    // name instead.
    EXPECT_EQ(q->bloktxt->text(), QStringLiteral("Module/adres niet herkend"));
    EXPECT_EQ(q->blokadr->text(), QStringLiteral("51"));
    EXPECT_EQ(q->blokgrp->text(), QStringLiteral("3"));

    // A known address is taken with its name.
    q->blokuitlezenClick();
    sent();
    answer(hx("0A 91 00 91 01 91 00 91"));
    q->modulepcClick();
    EXPECT_EQ(q->bloktxt->text(), QStringLiteral("Ingang keuken"));

    q->blokactiefClick();
    EXPECT_EQ(sent(), hx("02 E0 09 D1"));
    // techniek(16) gives Niet Actief, techniek(48) Actief.
    answer(techniek(16));
    EXPECT_EQ(q->blokact->text(), QStringLiteral("Niet Actief"));
    q->blokactiefClick();
    sent();
    answer(techniek(48));
    EXPECT_EQ(q->blokact->text(), QStringLiteral("Actief"));
    q->bloksClick();
    q->blokrClick();
    EXPECT_EQ(sent(), hx("0A 31 0A 11"));
}

// Without open(): with no module chosen only the twelve bytes of factory address and setup go out.
TEST_F(QorBus, FactoryProgramming)
{
    q->Show();
    q->Fabrieksprogrammatie1->setChecked(true);
    EXPECT_FALSE(q->fabprog->isHidden());
    q->selectModule(QString());
    q->fabprogClick();
    EXPECT_EQ(sent(), hx("FF FF 02 B0 01 00 02 F0 03 03 02 00"));

    // A module absent from the database is refused with a message before any byte.
    q->selectModule(QStringLiteral("30,Leeg"));
    ui->messages.clear();
    q->fabprogClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "We hebben een fout ontdekt in de database. De print die je zoekt is niet aanwezig.")});
    EXPECT_TRUE(sent().isEmpty());

    q->selectModule(QStringLiteral("9,Ingang hal"));
    q->fabprogClick();
    const QByteArray all = sent();
    // 12 setup bytes plus 64 line telegrams of 6 bytes, cells 3 to 66 (0x42), make 396.
    ASSERT_EQ(all.size(), 396);
    EXPECT_EQ(all.left(12), hx("FF FF 02 B0 01 00 02 F0 03 03 02 00"));
    EXPECT_EQ(all.mid(12, 12), hx("09 F1 14 32 03 00 09 F1 82 00 04 00"));
    EXPECT_EQ(all.right(12), hx("09 F1 00 00 41 00 09 F1 00 00 42 00"));
}

// Each test telegram begins with C8, 200, the first of register 3's values in switch1().
TEST_F(QorBus, TestsOfTheCurrentLineTarget)
{
    open();
    t->setRecNo(rec(hal, 1, 3));
    q->testresetClick();
    q->testsetClick();
    q->testtoggleClick();
    EXPECT_EQ(sent(), hx("C8 13 C8 33 C8 23"));
}

} // namespace
} // namespace qortest
