// The code keypad window: codes, master code and output lines saved into the keypad's 40 lines
// and programmed by the second method; refusals before the first line; commands, read-back of
// codes and parameter bound to the query asked, with a time-out.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/klavier.h"
#include "logic/tijden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace inputstest {
namespace {

// Keypad board 50/1 with version ZIV_41, plus an ordinary board 60/1 that the keypad list must
// leave out.
class Keypads : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(50, 1, QStringLiteral("Codeslot"), QStringLiteral("ZIV_41"));
        addBoard(60, 1, QStringLiteral("Hal"), QStringLiteral("zu_1.25"));
        // Rows 190.. of the version list name the code keypads.
        m->versienamen[190] = QStringLiteral("ZIV_40");
        m->versienamen[191] = QStringLiteral("ZIV_41");
        k = forms().Klavier;
        k->Timer1->stop();   // the tests tick by hand
        k->FormActivate();
    }
    void choose(const char* key = "50,Codeslot")
    {
        // Setting the text alone loads nothing; zoekprintChange loads the keypad named
        // "address,name".
        k->zoekprint->setEditText(QLatin1String(key));
        k->zoekprintChange();
    }
    // Output 1 line 1 Toggle 1/7; code 1 "1234" on output 1, code 3 "9870" on output 2; master "5555".
    void fill()
    {
        choose();
        k->rc[0][0]->setChecked(true);
        k->rg[0][0]->setText(QStringLiteral("1"));
        k->ra[0][0]->setText(QStringLiteral("7"));
        k->rt[0][0]->setText(QStringLiteral("Lamp"));
        k->rf[0][0]->setEditText(QStringLiteral("Toggle"));
        k->cg[0]->setText(QStringLiteral("1234"));
        k->cn[0]->setText(QStringLiteral("Voordeur"));
        k->cg[2]->setText(QStringLiteral("9870"));
        k->R2[2]->click();
        k->cgmas->setText(QStringLiteral("5555"));
    }
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))); }
    QString keys(int line)
    {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(field(rec(0, (line - 1) / 5 + 1, (line - 1) % 5 + 1), "Aan_Af"))
            .arg(field(rec(0, (line - 1) / 5 + 1, (line - 1) % 5 + 1), "adres"))
            .arg(field(rec(0, (line - 1) / 5 + 1, (line - 1) % 5 + 1), "Groep"))
            .arg(field(rec(0, (line - 1) / 5 + 1, (line - 1) % 5 + 1), "i_otext"))
            .arg(text(rec(0, (line - 1) / 5 + 1, (line - 1) % 5 + 1), "uitgang"));
    }
    // One answer telegram: the value followed by a 0 byte.
    void answer(int value) { receive({value, 0x00}); }

    TKlavier* k = nullptr;
};

TEST_F(Keypads, TheListShowsKeypadsAndChoosingLoadsOne)
{
    // Only the keypad is listed; board 60 with its zu version is not.
    ASSERT_EQ(k->zoekprint->count(), 1);
    EXPECT_EQ(k->zoekprint->itemText(0), QStringLiteral("50,Codeslot"));
    choose();
    EXPECT_EQ(k->loadedKey(), QStringLiteral("50,Codeslot"));
    EXPECT_EQ(k->adres->text(), QStringLiteral("50"));
    EXPECT_EQ(k->groep->text(), QStringLiteral("1"));
    EXPECT_EQ(k->versie->text(), QStringLiteral("ZIV_41"));
    EXPECT_EQ(k->cgmas->text(), QStringLiteral("????"));   // never written: no digits
}

TEST_F(Keypads, SavingWritesTheLinesAndProgramsTheWholeKeypad)
{
    fill();
    k->SpeedButton1Click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(text(rec(0, 1, 1), "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(rec(0, 1, 1), "fcttext"), 3);
    EXPECT_EQ(text(rec(0, 1, 1), "Flank"), QStringLiteral("Sluiten contact"));
    EXPECT_EQ(keys(1), QStringLiteral("1/7/1/1/Lamp"));
    EXPECT_EQ(keys(2), QStringLiteral("0/0/0/0/"));
    EXPECT_EQ(keys(11), QStringLiteral("1/18/18/0/Mastercode"));
    EXPECT_EQ(keys(12), QStringLiteral("1/18/18/0/"));
    EXPECT_EQ(keys(13), QStringLiteral("1/9/10/0/Voordeur"));
    EXPECT_EQ(keys(14), QStringLiteral("1/12/17/1/"));
    EXPECT_EQ(keys(15), QStringLiteral("0/0/0/0/"));
    EXPECT_EQ(keys(17), QStringLiteral("1/36/34/0/"));
    EXPECT_EQ(keys(18), QStringLiteral("1/33/66/2/"));
    EXPECT_EQ(text(rec(0, 4, 3), "In_Out"), QStringLiteral("Uitgang"));
    const QByteArray all = sent();
    // 480 bytes is 40 lines of 12 bytes each: the whole keypad is programmed.
    ASSERT_EQ(all.size(), 480);
    EXPECT_EQ(all.left(12), hex("32 F1 07 21 02 00 32 F1 82 00 03 00"));
    EXPECT_TRUE(all.contains(hex("32 F1 12 12 16 00")));
    EXPECT_TRUE(all.contains(hex("09 0A 1A 00")));
    EXPECT_TRUE(all.contains(hex("0C 11 1C 00")));
    EXPECT_TRUE(all.contains(hex("24 22 22 00")));
    EXPECT_TRUE(all.contains(hex("21 42 24 00 32 F1 C0 00 25 00")));
    EXPECT_FALSE(all.contains(hex("3C F1")));
    // The window still shows the keypad, not the board behind it.
    EXPECT_EQ(k->loadedKey(), QStringLiteral("50,Codeslot"));
    EXPECT_EQ(k->cg[2]->text(), QStringLiteral("9870"));
    EXPECT_TRUE(k->R2[2]->isChecked());
    EXPECT_EQ(k->naammodule->text(), QStringLiteral("Codeslot"));

    link.writes.clear();
    k->progcode->setChecked(false);
    k->SpeedButton1Click();
    // With progcode unticked only 120 bytes go out, a quarter of the full run.
    EXPECT_EQ(sent().size(), 120);
}

TEST_F(Keypads, ABadValueIsRefusedBeforeTheFirstLine)
{
    struct Bad {
        const char* what;
        std::function<void(TKlavier*)> set;
    };
    const Bad cases[] = {
        {"empty master", [](TKlavier* w) { w->cgmas->clear(); }},
        {"master 12a4", [](TKlavier* w) { w->cgmas->setText(QStringLiteral("12a4")); }},
        {"code 123", [](TKlavier* w) { w->cg[0]->setText(QStringLiteral("123")); }},
        {"empty checked code", [](TKlavier* w) { w->cg[1]->clear(); w->cb[1]->setChecked(true); }},
        {"group 16", [](TKlavier* w) { w->rg[0][0]->setText(QStringLiteral("16")); }},
        {"function Sett", [](TKlavier* w) { w->rf[0][0]->setEditText(QStringLiteral("Sett")); }},
    };
    // Each case refills the form and breaks one box; the file and the link stay unchanged and
    // exactly one message appears.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        c.set(k);
        const QByteArray before = file();
        link.writes.clear();
        ui->messages.clear();
        k->SpeedButton1Click();
        EXPECT_EQ(file(), before);
        EXPECT_TRUE(link.writes.isEmpty());
        ASSERT_EQ(ui->messages.size(), 1);
    }
    fill();
    k->cgmas->clear();
    ui->messages.clear();
    k->SpeedButton1Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Mastercode mag niet leeg zijn! \rDe bewerking wordt geannuleerd."));
    // The empty-master refusal is asked with the Yes button only.
    EXPECT_EQ(ui->messages.first().buttons, int(ui::Yes));
}

TEST_F(Keypads, AKeypadWithoutItsFortyLinesIsNeitherLoadedNorSaved)
{
    addBoard(70, 1, QStringLiteral("Poort"), QStringLiteral("ZIV_41"), 8, true, 39);
    fill();
    ui->messages.clear();
    // A keypad lacking some of its lines is reported once and the loaded keypad stays.
    choose("70,Poort");
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(k->loadedKey(), QStringLiteral("50,Codeslot"));
    // A line of the loaded keypad goes missing before the save.
    go(rec(0, 8, 5));
    t->Delete();
    const QByteArray before = file();
    k->SpeedButton1Click();
    // The save is refused with a second message, and no file change or telegram.
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(Keypads, CommandsGoToTheLoadedKeypadOrAreRefused)
{
    // With no keypad loaded a command sends nothing and asks to choose one first.
    k->verClick();
    EXPECT_TRUE(link.writes.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Kies eerst een klavier."));
    choose();
    const struct {
        void (TKlavier::*fn)();
        const char* bytes;
    } cases[] = {{&TKlavier::verClick, "0F E0 32 D1"},      {&TKlavier::kresetClick, "10 E0 32 D1"},
                 {&TKlavier::testsch1Click, "0C E0 32 D1"}, {&TKlavier::testsch2Click, "0D E0 32 D1"},
                 {&TKlavier::leescodemasClick, "01 E0 32 D1"}, {&TKlavier::Button1Click, "00 E0 32 D1"}};
    // Each command sends a single 4-byte query to the loaded keypad.
    for (const auto& c : cases) {
        link.writes.clear();
        (k->*c.fn)();
        EXPECT_EQ(sent(), hex(c.bytes)) << c.bytes;
    }
    // The parameter goes to the loaded keypad, wherever the push-button window went.
    go(rec(1, 3, 2));
    k->p1->setChecked(true);
    k->p2->setChecked(false);
    link.writes.clear();
    k->ppClick();
    EXPECT_EQ(sent(), hex("32 F1 01 00 00 00"));
}

TEST_F(Keypads, ACodeIsReadBackFromTheAnswersOfItsQuery)
{
    choose();
    answer(0x09);   // before any query: nothing
    EXPECT_EQ(k->cg[1]->text(), QString());
    EXPECT_EQ(m->klavierteller, 255);
    k->p1->setChecked(false);
    // Asking code 2 sets klavierteller to 5 and gevraagdecode to 2; the five answers fill cg[1]
    // and R2[1] and return the counter to 255.
    k->leescodeClick(2);
    EXPECT_EQ(sent(), hex("03 E0 32 D1"));
    EXPECT_EQ(m->klavierteller, 5);
    EXPECT_EQ(k->gevraagdecode, 2);
    for (int v : {0x09, 0x0A, 0x0C, 0x11, 0xC0})
        answer(v);
    EXPECT_EQ(k->cg[1]->text(), QStringLiteral("1234"));
    EXPECT_TRUE(k->R2[1]->isChecked());
    EXPECT_FALSE(k->R1[1]->isChecked());
    EXPECT_FALSE(k->p1->isChecked());   // only the parameter answer sets it
    EXPECT_EQ(m->klavierteller, 255);

    // The master code is read back the same way, from five answers.
    k->leescodemasClick();
    for (int v : {0x12, 0x42, 0x09, 0x24, 0x80})
        answer(v);
    EXPECT_EQ(k->cgmas->text(), QStringLiteral("5019"));

    // The parameter query is the only one that changes p1: answer 1 ticks it, 0 clears it.
    k->Button1Click();
    answer(1);
    EXPECT_TRUE(k->p1->isChecked());
    k->Button1Click();
    answer(0);
    EXPECT_FALSE(k->p1->isChecked());
}

TEST_F(Keypads, AnIncompleteAnswerTimesOutAndLateAnswersAreIgnored)
{
    choose();
    k->cg[3]->setText(QStringLiteral("4444"));
    k->leescodeClick(4);
    for (int v : {0x09, 0x0A, 0x0C})
        answer(v);
    // The first two unanswered ticks are silent; the third reports how many of the five values
    // arrived.
    k->Timer1Timer();
    k->Timer1Timer();
    EXPECT_TRUE(ui->messages.isEmpty());
    k->Timer1Timer();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text,
              QStringLiteral("Geen volledig antwoord van het klavier: 3 van 5 waarden ontvangen."));
    // Answers after the time-out are dropped: cg[3] keeps "4444" and nothing is awaited.
    answer(0x11);
    answer(0xC0);
    EXPECT_EQ(k->cg[3]->text(), QStringLiteral("4444"));
    EXPECT_FALSE(k->waiting());

    ui->messages.clear();
    k->Button1Click();
    // With no answer at all the same three ticks give the shorter message.
    for (int i = 0; i < 3; ++i)
        k->Timer1Timer();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Geen antwoord van het klavier."));
}

TEST_F(Keypads, AnotherKeypadDropsTheQuestion)
{
    addBoard(51, 1, QStringLiteral("Achterdeur"), QStringLiteral("ZIV_41"));
    choose();
    k->cg[0]->setText(QStringLiteral("7777"));
    k->leescodeClick(1);
    answer(0x09);
    // Choosing another keypad drops the pending question, so the remaining answers fill nothing.
    choose("51,Achterdeur");
    EXPECT_FALSE(k->waiting());
    for (int v : {0x0A, 0x0C, 0x11, 0x80, 0x09})
        answer(v);
    EXPECT_EQ(k->cg[0]->text(), QString());   // the new keypad's code 1, as loaded
}

TEST_F(Keypads, ReadingAllCodesAsksEachAfterThePreviousAnswered)
{
    choose();
    // Each tick sends the next query, two writes, only after the previous one was fully answered:
    // codes 2 to 11, then 1, after which leesalcode is cleared and ticks send nothing.
    k->leesalcodesClick();
    QList<QByteArray> queries;
    for (int step = 1; step <= 11; ++step) {
        link.writes.clear();
        k->Timer1Timer();
        ASSERT_EQ(link.writes.size(), 2) << step;
        queries << link.writes.first();
        for (int v : {0x09, 0x0A, 0x0C, 0x11, 0x80})
            answer(v);
    }
    QList<QByteArray> expected;
    for (int c : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1})
        expected << QByteArray(1, char(c)) + char(0xE0);
    EXPECT_EQ(queries, expected);
    EXPECT_FALSE(k->leesalcode->isChecked());
    link.writes.clear();
    k->Timer1Timer();
    EXPECT_TRUE(link.writes.isEmpty());

    // A time-out at code 3 ends the run: no query for code 4.
    k->leesalcodesClick();
    for (int step = 1; step <= 2; ++step) {
        k->Timer1Timer();
        for (int v : {0x09, 0x0A, 0x0C, 0x11, 0x80})
            answer(v);
    }
    link.writes.clear();
    k->Timer1Timer();
    // After codes 2 and 3 are answered, the next tick asks code 4.
    EXPECT_EQ(sent(), hex("04 E0 32 D1"));
    // Three unanswered ticks time the query out with one message; later ticks ask for no further
    // code.
    for (int i = 0; i < 3; ++i)
        k->Timer1Timer();
    EXPECT_EQ(ui->messages.size(), 1);
    link.writes.clear();
    for (int i = 0; i < 3; ++i)
        k->Timer1Timer();
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(Keypads, CheckBoxRulesAndLineRequests)
{
    // Typing a code ticks cb; R2 unticks R1; unticking cb empties code and name and puts the code
    // back on R1.
    k->cg[8]->setText(QStringLiteral("1111"));
    EXPECT_TRUE(k->cb[8]->isChecked());
    k->cn[8]->setText(QStringLiteral("Garage"));
    k->R2[8]->click();
    EXPECT_FALSE(k->R1[8]->isChecked());
    k->cb[8]->click();
    EXPECT_EQ(k->cg[8]->text(), QString());
    EXPECT_EQ(k->cn[8]->text(), QString());
    EXPECT_TRUE(k->R1[8]->isChecked());
    EXPECT_FALSE(k->R2[8]->isChecked());

    k->rc[1][3]->setChecked(true);
    k->rt[1][3]->setText(QStringLiteral("X"));
    k->rg[1][3]->setText(QStringLiteral("3"));
    // Unticking an output line zeroes group and address and empties its name and function.
    k->rc[1][3]->click();
    EXPECT_EQ(k->rg[1][3]->text(), QStringLiteral("0"));
    EXPECT_EQ(k->ra[1][3]->text(), QStringLiteral("0"));
    EXPECT_EQ(k->rt[1][3]->text(), QString());
    EXPECT_EQ(k->rf[1][3]->currentText(), QString());

    Tkiesuitgang* p = forms().kiesuitgang;
    k->rf[1][2]->setEditText(QStringLiteral("Toggle"));
    k->rtDblClick(2, 3);
    EXPECT_EQ(p->kiescode, 131);
    EXPECT_EQ(k->lijnkeuze, 9);
    int timercode = -1;
    ui->onModal = [&](QWidget* win) {
        if (win == forms().Tijden)
            timercode = forms().Tijden->timercode;
        return 0;
    };
    k->rf[1][2]->setEditText(QStringLiteral("Data"));
    // With Data the double-click opens the timer dialog instead, seen through onModal.
    k->rtDblClick(2, 3);
    EXPECT_EQ(timercode, 43);

    k->selectLine(3);
    k->vptimerClick();
    EXPECT_EQ(k->rf[0][2]->currentText(), QStringLiteral("Sturing"));
    EXPECT_EQ(p->kiescode, 135);
    k->selectLine(6);
    p->kiescode = 0;
    k->vptimerClick();
    EXPECT_EQ(p->kiescode, 0);
    k->FormMouseMove();
    EXPECT_FALSE(k->vptimer->isEnabled());
    k->selectLine(7);
    k->vpsetClick();
    EXPECT_EQ(k->rf[1][0]->currentText(), QStringLiteral("Set"));
    EXPECT_EQ(p->kiescode, 129);
}

} // namespace
} // namespace inputstest
