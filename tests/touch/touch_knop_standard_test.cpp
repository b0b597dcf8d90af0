// Standard buttons of the button window: the thermostat display's five keys at the four places
// and the keys of the clock screen, as they land in knop_touch.dbf and go out to the gateway.
#include "knop_lines_fixture.h"

#include "touch/touch_standard.h"

#include <QAction>
#include <QRadioButton>

using namespace touchtest;

class KnopStandardTest : public KnopLinesFixture {};

TEST_F(KnopStandardTest, DisplayKeysFillLineOneOfFiveButtonsOfTheCurrentScreen)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    for (int b : {20, 27, 30})
        for (int r : {1, 2})
            fill(line(1, 2, b, r), b * 10 + r);
    chooseButton(QStringLiteral("Scherm"), 2, 5, 5);
    const QList<FileLine> before = fileLines();
    // 4800 records, 16 screens of 60 buttons of 5 lines, for the one touch screen.
    ASSERT_EQ(before.size(), 4800);
    // dispnummer goes into FLKTEXT as it is and picks the FLANK name: 6 gives Display3 here, and
    // the next test pairs 4 with Display1, 11 with Display8 and 0 with an empty name.
    k->dispnummer = 6;
    k->standdisprbClick();
    const QList<FileLine> after = fileLines();
    QList<FileLine> want = before;
    auto key = [&](int b, const char* adres, const char* uitgang) {
        const int i = line(1, 2, b, 1) - 1;
        want[i] = with(cleared(before[i]), {{"ADRES", adres},
                                            {"UITGANG", QString::fromLatin1(uitgang)},
                                            {"PROGF3", "1"},
                                            {"AAN_AF", "1"},
                                            {"FUNCTIE", "----"},
                                            {"IN_OUT", "----"},
                                            {"FLKTEXT", "6"},
                                            {"FLANK", "Display3"}});
    };
    // Button 20 is the save key with address 17; buttons 27 to 30 take addresses 60 to 63 in
    // order.
    key(20, "17", "Dispk: save");
    key(27, "60", "Dispk:1");
    key(28, "61", "Dispk:2");
    key(29, "62", "Dispk:3");
    key(30, "63", "Dispk:4");
    // Record by record, so a mismatch names the first differing record.
    for (int i = 0; i < want.size(); ++i)
        ASSERT_EQ(after[i], want[i]) << "record " << i + 1;
    EXPECT_EQ(knop->RecNo(), line(1, 2, 30, 1));

    // The keys as the standard display run writes them into the module: button 20 of screen 2
    // lies in block 7 at 236.
    knop->setRecNo(line(1, 2, 1, 1));
    k->progrb1Click();
    const QByteArray run = sent();
    // Five buttons of 12 words of 6 bytes each: 5 × 72 bytes.
    ASSERT_EQ(run.size(), 5 * 72);
    // The first four words go to locations 236 to 239 of block 7; the last two bytes of each
    // six-byte telegram are location and block.
    EXPECT_EQ(run.left(24), hex("28F3 02AF EC07 28F3 030A ED07 28F3 1100 EE07 28F3 1200 EF07"));
}

// For each of three corners the handler writes on screen 3, the screen of the current line, and
// changes exactly five records: the save button and its four keys.
TEST_F(KnopStandardTest, DisplayKeysStayOnTheScreenOfTheCurrentLine)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    struct Case {
        void (Ttouch_screen_knop::*handler)();
        int save;
        std::array<int, 4> keys;
        int startButton;   // where the current line stands, on screen 3
        int dispnummer;
        const char* flank;
    } cases[] = {
        {&Ttouch_screen_knop::standdisplbClick, 14, {21, 22, 23, 24}, 1, 4, "Display1"},
        {&Ttouch_screen_knop::standdisploClick, 44, {51, 52, 53, 54}, 60, 11, "Display8"},
        // Started after the first button: still this screen's set, never the next screen's.
        {&Ttouch_screen_knop::standdisproClick, 50, {57, 58, 59, 60}, 55, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // Taken anew for each case, so a case counts only its own changes while the earlier cases'
        // writes stay in the table.
        const QList<FileLine> before = fileLines();
        knop->setRecNo(line(1, 3, c.startButton, 2));
        k->dispnummer = c.dispnummer;
        (k->*c.handler)();
        const QList<FileLine> after = fileLines();
        int changed = 0;
        for (int i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) {
                ++changed;
                // Every changed record belongs to screen 3 and has REGISTER 1.
                EXPECT_EQ(after[i][QStringLiteral("SCHERMNR")], QStringLiteral("3")) << i + 1;
                EXPECT_EQ(after[i][QStringLiteral("REGISTER")], QStringLiteral("1")) << i + 1;
            }
        // Save plus four keys; a write on any other screen would raise the count.
        EXPECT_EQ(changed, 5);
        const FileLine& save = after[line(1, 3, c.save, 1) - 1];
        EXPECT_EQ(save[QStringLiteral("UITGANG")], QStringLiteral("Dispk: save"));
        EXPECT_EQ(save[QStringLiteral("FLKTEXT")], QString::number(c.dispnummer));
        EXPECT_EQ(save[QStringLiteral("FLANK")], QLatin1String(c.flank));
        // Whatever the corner, the four keys get addresses 60 to 63 in the order of c.keys.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[line(1, 3, c.keys[size_t(i)], 1) - 1][QStringLiteral("ADRES")], QString::number(60 + i));
    }
}

// Clock keys on screen 2: answering No leaves the file byte for byte; Yes clears every button but
// 44 and writes the keys from touch::clockKeys().
TEST_F(KnopStandardTest, ClockKeysByTheTableOnTheCurrentScreenOnly)
{
    addTouchWithButtons(QStringLiteral("Klok"), 3, 40);
    // Every line of screens 1 to 3 is filled, so a write outside screen 2 would show as a change.
    for (int s = 1; s <= 3; ++s)
        for (int b = 1; b <= 60; ++b)
            for (int r = 1; r <= 5; ++r)
                fill(line(1, s, b, r), b * 10 + r);
    chooseButton(QStringLiteral("Klok"), 2, 30, 30);   // button 12
    knop->setRecNo(line(1, 2, 12, 3));
    // The raw bytes of the file, so the No answer is proven to write nothing, not even an
    // unchanged record.
    const QByteArray file = testutil::readFile(projectFile(QStringLiteral("knop_touch.dbf")));
    const QList<FileLine> before = fileLines();

    // Answers are queued for the coming questions: No first, Yes further down.
    ui->answers << ui::No;
    k->Standaardklokknoppen1->trigger();
    // The question names the screen of the current line, 2 here.
    EXPECT_EQ(messages().last(), QStringLiteral("Wil u standaardknoppen voor het klokscherm\nprogrammeren op het "
                                                "huidige schermn. Dit is 2"));
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("knop_touch.dbf"))), file);
    EXPECT_EQ(knop->RecNo(), line(1, 2, 12, 3));

    ui->answers << ui::Yes;
    k->standaardklokknoppenClick();
    const QList<FileLine> after = fileLines();
    QList<FileLine> want = before;
    for (int b = 1; b <= 60; ++b) {
        // If the table listed a button twice, the last entry would win.
        const touch::ClockKey* key = nullptr;
        for (const touch::ClockKey& c : touch::clockKeys())
            if (c.button == b)
                key = &c;
        // Button 44 keeps all five filled lines.
        if (b == 44)
            continue;
        for (int r = 1; r <= 5; ++r) {
            const int i = line(1, 2, b, r) - 1;
            if (key && r == 5)
                continue;   // line 5 of a key keeps its content
            // Every other line of screen 2 is cleared, whether its button is a key or not.
            want[i] = cleared(before[i]);
            if (key && r == 1) {
                want[i] = with(want[i], {{"ADRES", QString::number(key->code)},
                                         {"UITGANG", QString::fromLatin1(key->uitgang)},
                                         {"PROGF3", "1"},
                                         {"AAN_AF", "1"}});
                // A negative blokw marks a key without block fields; BLOKW and BLOKX then stay
                // cleared.
                if (key->blokw >= 0)
                    want[i] = with(want[i], {{"BLOKW", QString::number(key->blokw)},
                                             {"BLOKX", QString::number(key->blokx)}});
            }
        }
    }
    for (int i = 0; i < want.size(); ++i)
        ASSERT_EQ(after[i], want[i]) << "record " << i + 1;
    // A few keys by hand, against the table above.
    EXPECT_EQ(after[line(1, 2, 36, 1) - 1][QStringLiteral("UITGANG")], QStringLiteral("asci waarde 57 _ ACT"));
    EXPECT_EQ(after[line(1, 2, 36, 1) - 1][QStringLiteral("BLOKX")], QStringLiteral("4"));
    // Code 0 is still a key: ADRES 0, yet AAN_AF 1 like the others.
    EXPECT_EQ(after[line(1, 2, 52, 1) - 1][QStringLiteral("ADRES")], QStringLiteral("0"));
    EXPECT_EQ(after[line(1, 2, 52, 1) - 1][QStringLiteral("AAN_AF")], QStringLiteral("1"));
    EXPECT_EQ(after[line(1, 2, 44, 1) - 1], before[line(1, 2, 44, 1) - 1]);
    EXPECT_EQ(knop->RecNo(), line(1, 2, 1, 1));
    EXPECT_TRUE(k->moduleknop->isChecked());
}

// A button line whose Schakelaar does not match its place stops both runs with a message naming
// that place, before any record is written or any question is asked.
TEST_F(KnopStandardTest, LinesOutOfPlaceAreRefusedBeforeAnythingIsWritten)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 2, 5, 5);
    // Button 29's first line of screen 2 carries another button number.
    knop->setRecNo(line(1, 2, 29, 1));
    knop->Edit();
    knop->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(31);
    knop->Post();
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    const QByteArray file = testutil::readFile(path);
    // Starting from button 1, the check still covers the whole screen and finds button 29.
    knop->setRecNo(line(1, 2, 1, 1));
    k->dispnummer = 5;
    k->standdisprbClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("knop 29 op scherm 2"))) << messages().last().toStdString();
    // Counted after the first refusal: the clock run may add only its own refusal, not the Yes/No
    // question as well.
    const qsizetype shown = messages().size();
    ui->answers << ui::Yes;
    k->standaardklokknoppenClick();
    EXPECT_EQ(messages().size(), shown + 1);   // refused before the question
    EXPECT_TRUE(messages().last().contains(QStringLiteral("knop 29 op scherm 2")));
    // Byte for byte the same file after both refused runs.
    EXPECT_EQ(testutil::readFile(path), file);

    // An empty table: a message, nothing else.
    knop->Close();
    ASSERT_TRUE(writeEmptyTable(schemaKnopTouch(), path));
    m->tabelopenen(knop);
    k->standdisplbClick();
    k->standaardklokknoppenClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("geen knoplijn"))) << messages().last().toStdString();
}

// Expert mode toggles: the first trigger shows the four display actions and the module box, the
// second hides them again.
TEST_F(KnopStandardTest, ExpertModeShowsTheDisplayItemsAndTheKinds)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    EXPECT_FALSE(k->standdisplb->isVisible());
    // isVisibleTo(k) asks whether the box would show together with the window, whether or not the
    // window itself is on screen.
    EXPECT_FALSE(k->modulbox->isVisibleTo(k));
    k->Expertmodeaan->trigger();
    for (QAction* a : {k->standdisplb, k->standdisprb, k->standdisplo, k->standdispro})
        EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(k->modulbox->isVisibleTo(k));
    k->Expertmodeaan->trigger();
    EXPECT_FALSE(k->standdispro->isVisible());
    EXPECT_FALSE(k->modulbox->isVisibleTo(k));
}
