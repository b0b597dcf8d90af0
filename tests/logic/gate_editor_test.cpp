// The AND and OR editors: loading a function, saving and programming it, the status question
// and its answer, the test telegrams and the refusals that leave the project untouched.
#include "logic_fixture.h"

#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "logic/and_blok.h"
#include "logic/gate_rows.h"
#include "logic/or_blok.h"
#include "modules/reprog_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace logictest {
namespace {

// a and r are the AND and OR editors; both are driven through the same helpers, which take a
// GateEditor, and each test adds its own hosts.
class GateTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        a = forms().and_blok;
        r = forms().or_blok;
    }
    // Host "Relais" at g/ad with a relay block; the outputs.dbf row carries both functions.
    int host(int g, int ad, const QString& naam = QStringLiteral("Relais"))
    {
        // The outputs row sets both the and and or flags to 1; relayBlock returns the record
        // number of the block's first line, which the tests call first.
        outputsRow(naam, g, ad, QStringLiteral("Y_1.15"), {{"and", 1}, {"or", 1}});
        return relayBlock(naam, g, ad);
    }
    // Shows the editor, types the chooser text and fires the change handler, as picking a function
    // does.
    void load(GateEditor* e, const QString& text)
    {
        e->Show();
        e->kiesfct->setEditText(text);
        e->kiesfctChange();
    }
    // Ticks the row's check box and fills its name, group and address. A function, if given, goes
    // to functwaar for row 5 and to functonwaar for any other row; the tests use the latter only
    // with row 6.
    void fill(GateEditor* e, int row, const QString& naam, const QString& g, const QString& ad,
              const QString& functie = {})
    {
        e->actBox[size_t(row)]->setChecked(true);
        e->naamEdit[size_t(row)]->setText(naam);
        e->groepEdit[size_t(row)]->setText(g);
        e->adresEdit[size_t(row)]->setText(ad);
        if (!functie.isEmpty())
            (row == 5 ? e->functwaar : e->functonwaar)->setCurrentText(functie);
    }
    QString outlogicPath() const { return projectFile(QStringLiteral("outlogic.dbf")); }
    // One flag for each actief label, in label order, true when the label is not hidden.
    std::vector<bool> shown(GateEditor* e) const
    {
        std::vector<bool> s;
        for (QLabel* l : e->actief)
            s.push_back(!l->isHidden());
        return s;
    }

    Tand_blok* a = nullptr;
    Tor_blok* r = nullptr;
};

TEST_F(GateTest, LoadingFillsTheRowsFromTheHostsBlockByNameOrComment)
{
    host(1, 5, QStringLiteral("Eerste"));
    // first is the relay block of Relais at 2,17; as the loaded fields show, first+5 is the AND's
    // first input line and first+10 its true output line.
    const int first = host(2, 17);
    set(first + 5, {{"actuitgang", "Lamp"}, {"actGroep", 1}, {"actadres", 12}, {"Aan_Af", 1}});
    set(first + 10, {{"actuitgang", "Licht"}, {"actGroep", 10}, {"actadres", 3}, {"Aan_Af", 1}, {"Functie", "Toggle"}});
    // Row 2 of the outputs table gets the comment Trap in rubriek2, so the same function can be
    // loaded as "Relais   2,17" or as "Trap   2,17".
    o->setRecNo(2);
    o->Edit();
    o->FieldByName(QStringLiteral("rubriek2")).setAsString(QStringLiteral("Trap"));
    o->Post();
    for (const char* text : {"Relais   2,17", "Trap   2,17"}) {
        SCOPED_TRACE(text);
        // ingang1 is cleared before each load, so the second pass has to fill it again rather than
        // keep the first pass's text.
        a->ingang1->clear();
        load(a, QString::fromLatin1(text));
        EXPECT_EQ(a->zoekand->text(), QStringLiteral("Relais"));
        EXPECT_EQ(a->zoekgroep->text(), QStringLiteral("2"));
        EXPECT_EQ(a->zoekadres->text(), QStringLiteral("17"));
        EXPECT_EQ(a->ingang1->text(), QStringLiteral("Lamp"));
        EXPECT_EQ(a->i1g->text(), QStringLiteral("1"));
        EXPECT_EQ(a->i1a->text(), QStringLiteral("12"));
        EXPECT_TRUE(a->i1act->isChecked());
        EXPECT_FALSE(a->i2act->isChecked());
        EXPECT_EQ(a->functwaar->currentText(), QStringLiteral("Toggle"));
        EXPECT_EQ(a->wg->text(), QStringLiteral("10"));
        EXPECT_EQ(t->RecNo(), first + 5);   // the function's first line
        EXPECT_EQ(a->info->text(), QStringLiteral("0"));
    }
    // The chooser lists the function under its comment.
    EXPECT_NE(a->kiesfct->findText(QStringLiteral("Trap   2,17")), -1);
    // Eerste has no comment, so it is listed under its name.
    EXPECT_NE(a->kiesfct->findText(QStringLiteral("Eerste   1,5")), -1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(GateTest, LoadingWithoutAMatchOrWithoutABlockChangesNothing)
{
    host(2, 17);
    outputsRow(QStringLiteral("Zonder blok"), 3, 9, QStringLiteral("Y_1.15"), {{"and", 1}});
    load(a, QStringLiteral("Relais   2,17"));
    fill(a, 0, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("12"));
    // "Niets   4,4" matches no outputs row, and "Zonder blok   3,9" has a row but no logic block.
    // Each gives one message and leaves the loaded function and the filled row as they were.
    for (const char* text : {"Niets   4,4", "Zonder blok   3,9"}) {
        ui->messages.clear();
        load(a, QString::fromLatin1(text));
        EXPECT_EQ(ui->messages.size(), 1) << text;
        EXPECT_EQ(a->zoekand->text(), QStringLiteral("Relais"));
        EXPECT_EQ(a->zoekadres->text(), QStringLiteral("17"));
        EXPECT_EQ(a->ingang1->text(), QStringLiteral("Lamp"));
    }
}

// Saving over a loopback gateway: the seven lines, the warning, then the reboot.
using GateGatewayTest = OverGateway<GateTest>;

TEST_F(GateGatewayTest, AndSaveWritesTheLinesProgramsWarnsAndReboots)
{
    // first+6 starts with an old input, so saving with i2act unchecked must clear it.
    const int first = host(2, 17);
    set(first + 6, {{"actuitgang", "Oud"}, {"actGroep", 4}, {"actadres", 9}, {"Aan_Af", 1}, {"Functie", "------"}});
    load(a, QStringLiteral("Relais   2,17"));
    fill(a, 0, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("12"));
    a->i2act->setChecked(false);
    fill(a, 5, QStringLiteral("Licht"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Toggle"));
    a->bewarenClick();
    // The expected stream is seven lines of six bytes: one line, four built in the loop with fifth
    // byte 9 to 12, two more lines, then four closing bytes, 7 × 6 + 4 = 46 bytes.
    QByteArray want = hex("11 F2 0C 81 08 00");
    for (int n = 9; n <= 12; ++n)
        want += hex("11 F2 00 00") + char(n) + char(0);
    want += hex("11 F2 03 2A 0D 00 11 F2 00 00 0E 00 10 E0 11 D2");
    EXPECT_EQ(testutil::receive(*peer, int(want.size())), want);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("Wacht daarom 20 seconden")));
    // The single message names the wait and the host's group and address, 2 17.
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("met de waarde Techniek 2 17 alvorens")));
    EXPECT_EQ(field(first + 5, "actuitgang"), QStringLiteral("Lamp"));
    EXPECT_EQ(field(first + 5, "i_otext"), QStringLiteral("1"));
    // The unticked second input's line is emptied: no output, Functie "-----", and fcttext and
    // Aan_Af both 0.
    EXPECT_EQ(field(first + 6, "actuitgang"), QString());
    EXPECT_EQ(field(first + 6, "Functie"), QStringLiteral("-----"));
    EXPECT_EQ(field(first + 6, "fcttext"), QStringLiteral("0"));
    EXPECT_EQ(field(first + 6, "Aan_Af"), QStringLiteral("0"));
    EXPECT_EQ(field(first + 10, "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(first + 10, "fcttext"), QStringLiteral("3"));
    EXPECT_FALSE(a->bezig->isVisible());

    // An independent reader sees the stored lines.
    int code = -1;
    // A Python script using dbfread reads outlogic.dbf as cp1252, takes row first+10 counting from
    // 1, and prints four fields. Exit code 0 and the printed text show that the file holds what
    // the editor saved.
    const QByteArray out = testutil::runPython(
        QStringLiteral("import sys, dbfread\n"
                       "rows = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))\n"
                       "r = rows[int(sys.argv[2]) - 1]\n"
                       "print(r['ACTUITGANG'], r['ACTGROEP'], r['ACTADRES'], r['FUNCTIE'])\n"),
        {outlogicPath(), QString::number(first + 10)}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.trimmed(), QByteArray("Licht 10 3 Toggle"));
}

TEST_F(GateGatewayTest, StatusQuestionAndItsAnswerFromTheGateway)
{
    host(2, 17);
    load(a, QStringLiteral("Relais   2,17"));
    a->i1act->setChecked(true);
    a->i2act->setChecked(true);
    // Image1Click sends the status question and checks vraag while it waits; the peer then answers
    // with the value 3.
    a->Image1Click();
    EXPECT_EQ(testutil::receive(*peer, 4), hex("03 E0 11 D2"));
    EXPECT_TRUE(a->vraag->isChecked());
    peer->write(hex("03 B2"));   // Techniek: value 3
    peer->flush();
    // The answer arrives asynchronously, so the test waits up to bustest::kWaitMs for vraag to
    // clear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->vraag->isChecked(); }, bustest::kWaitMs));
    EXPECT_EQ(a->info->text(), QStringLiteral("3"));
    // With inputs 1 and 2 ticked and the value 3, bits 0 and 1 are on, so labels 0 and 1 and the
    // true label 5 show; the answer also stops the timer.
    EXPECT_EQ(shown(a), (std::vector<bool>{true, true, false, false, false, true, false}));
    EXPECT_FALSE(a->vraagTimer->isActive());
}

TEST_F(GateTest, SaveProgramsOutputFunctionsAndWaitsByGroup)
{
    struct Case {
        int g;
        const char* functie;
        const char* word;
        const char* wait;
    };
    // Each case adds a new relay block at address 30 in group g and sets the true output row to a
    // function. In these cases the wait grows with the group: 5 seconds for group 0, 20 for group
    // 2, 40 for group 4.
    const Case cases[] = {{0, "Analoog", "07 81 0D 00", "Wacht daarom 5 seconden"},
                          {4, "Set", "07 31 0D 00", "Wacht daarom 40 seconden"},
                          {2, "Reset", "07 11 0D 00", "Wacht daarom 20 seconden"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.functie);
        host(c.g, 30);
        load(a, QStringLiteral("Relais   %1,30").arg(c.g));
        fill(a, 5, QStringLiteral("Uit"), QStringLiteral("1"), QStringLiteral("7"), QString::fromLatin1(c.functie));
        link.writes.clear();
        ui->messages.clear();
        a->bewarenClick();
        // The expected prefix is the address byte 30 followed by 0xF0 plus the group, so for g = 4
        // it is 1E F4. The stream must end with 10 E0, 30 and 0xD0 plus the group.
        const QByteArray hostBytes = QByteArray(1, char(30)) + char(0xF0 + c.g);
        EXPECT_TRUE(sent().contains(hostBytes + hex(c.word)));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(QLatin1String(c.wait)));
        EXPECT_TRUE(sent().endsWith(hex("10 E0") + char(30) + char(0xD0 + c.g)));
    }
}

TEST_F(GateTest, RefusalsSendNothingAndLeaveTheFilesAsTheyWere)
{
    host(2, 17);
    outputsRow(QStringLiteral("Zonder blok"), 3, 9, QStringLiteral("Y_1.15"), {{"and", 1}});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    // After a fresh load, each case breaks one thing: a non-numeric or too-large group, an address
    // of 256 or a blank one, a false output without a function, or a host with no logic block.
    const Case cases[] = {
        {"abc", [&] { fill(a, 1, QStringLiteral("X"), QStringLiteral("abc"), QStringLiteral("3")); }, "Ingang 2: de groep"},
        {"16", [&] { fill(a, 2, QStringLiteral("X"), QStringLiteral("16"), QStringLiteral("3")); }, "Ingang 3: de groep"},
        {"adres", [&] { fill(a, 0, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("256")); }, "Ingang 1: het adres"},
        {"blank", [&] { fill(a, 4, QStringLiteral("X"), QStringLiteral("1"), QString()); }, "Ingang 5: het adres"},
        {"function", [&] { fill(a, 6, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("3")); },
         "Uitgang Niet Waar: kies eerst een functie"},
        {"no block",
         [&] {
             a->zoekand->setText(QStringLiteral("Zonder blok"));
             a->zoekgroep->setText(QStringLiteral("3"));
             a->zoekadres->setText(QStringLiteral("9"));
         },
         "werden niet gevonden"},
    };
    // Every refusal must send nothing, show exactly one message containing the case's text, and
    // leave outlogic.dbf byte for byte as it was read just before saving.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(a, QStringLiteral("Relais   2,17"));
        c.arrange();
        const QByteArray before = testutil::readFile(outlogicPath());
        link.writes.clear();
        ui->messages.clear();
        a->bewarenClick();
        EXPECT_TRUE(link.writes.isEmpty());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(QLatin1String(c.message))) << qPrintable(ui->messages[0].text);
        EXPECT_EQ(testutil::readFile(outlogicPath()), before);
        // The test buttons check their row the same way.
        if (QLatin1String(c.what) == QLatin1String("abc")) {
            ui->messages.clear();
            a->i2setClick();
            EXPECT_TRUE(link.writes.isEmpty());
            EXPECT_EQ(ui->messages.size(), 1);
        }
    }
}

TEST_F(GateTest, TestButtonsSendSetAndResetToTheirRow)
{
    host(2, 17);
    load(a, QStringLiteral("Relais   2,17"));
    fill(a, 2, QStringLiteral("X"), QStringLiteral("3"), QStringLiteral("20"));
    // Set and reset of the third row are each clicked once; each sends its own telegram, four
    // bytes in all.
    a->i3setClick();
    a->i3resetClick();
    EXPECT_EQ(sent(), hex("14 33 14 13"));
}

TEST_F(GateTest, OrTwinUsesItsCellsAndStatusCommand)
{
    const int first = host(2, 17);
    load(r, QStringLiteral("Relais   2,17"));
    // The OR function's lines start at first+12, whereas the AND's start at first+5.
    EXPECT_EQ(t->RecNo(), first + 12);
    fill(r, 0, QStringLiteral("Lamp"), QStringLiteral("3"), QStringLiteral("20"));
    fill(r, 6, QStringLiteral("Uit"), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("Set"));
    r->bewarenClick();
    // Again seven lines: one line, five from the loop with fifth byte 0x10 to 0x14, one more line,
    // then the same four closing bytes as the AND save.
    QByteArray want = hex("11 F2 14 83 0F 00");
    for (int n = 0x10; n <= 0x14; ++n)
        want += hex("11 F2 00 00") + char(n) + char(0);
    want += hex("11 F2 07 31 15 00 10 E0 11 D2");
    EXPECT_EQ(sent(), want);
    // Editor row 6 is line first+12+6 = first+18, stored with actienaam "OR Onwaar" and fcttext 4.
    EXPECT_EQ(field(first + 18, "actienaam"), QStringLiteral("OR Onwaar"));
    EXPECT_EQ(field(first + 18, "fcttext"), QStringLiteral("4"));
    link.writes.clear();
    r->Image1Click();
    // The OR's status question differs from the AND's only in its first byte.
    EXPECT_EQ(sent(), hex("04 E0 11 D2"));
}

TEST_F(GateTest, StatusDecodeCountsWhichInputsAreOn)
{
    using logic::decodeGateStatus;
    const logic::GateLabels none{};
    struct Case {
        bool isAnd;
        std::array<bool, 5> ticked;
        int v;
        bool isTrue, isFalse;
    };
    // In these cases the AND's true label is set when at least one input is ticked and every
    // ticked input's bit is on: ticks 1 and 3 with 7 is true, ticks 1 and 2 with 1 or 12 is false,
    // and no ticks is false. The OR's true label is set when any bit of a value up to 31 is on.
    // Labels 0 to 4 mirror bits 0 to 4, and label 6 is the opposite of label 5.
    const Case cases[] = {
        {true, {true, true}, 3, true, false},   {true, {true, true}, 12, false, true},
        {true, {true, true}, 1, false, true},   {true, {}, 3, false, true},
        {true, {}, 0, false, true},             {true, {true, false, true}, 7, true, false},
        {false, {}, 0, false, true},            {false, {}, 5, true, false},
        {false, {}, 31, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isAnd << " " << c.v);
        const auto l = decodeGateStatus(c.isAnd ? logic::andLayout() : logic::orLayout(), c.v, c.ticked, none);
        EXPECT_EQ(l[5], c.isTrue);
        EXPECT_EQ(l[6], c.isFalse);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(l[size_t(k)], bool((c.v >> k) & 1));
    }
    // OR: 100 (and anything above 31) changes nothing.
    logic::GateLabels some{true, false, true, false, false, true, false};
    // For the OR, a value of 32 or 100 returns the given labels unchanged.
    EXPECT_EQ(decodeGateStatus(logic::orLayout(), 100, {}, some), some);
    EXPECT_EQ(decodeGateStatus(logic::orLayout(), 32, {}, some), some);
}

TEST_F(GateTest, OneQuestionAtATimeAndAnUnansweredQuestionEnds)
{
    host(2, 17);
    load(a, QStringLiteral("Relais   2,17"));
    load(r, QStringLiteral("Relais   2,17"));
    a->i1act->setChecked(true);
    a->Image1Click();
    // Starting the OR's question drops the AND's pending one, so the answer 5 goes only to the OR.
    r->Image1Click();
    EXPECT_FALSE(a->vraag->isChecked());
    EXPECT_TRUE(r->vraag->isChecked());
    const QString andInfo = a->info->text();
    receive({5, 0xB2});
    EXPECT_EQ(r->info->text(), QStringLiteral("5"));
    EXPECT_EQ(a->info->text(), andInfo);
    EXPECT_FALSE(r->vraag->isChecked());

    // No answer: the limit ends the question with a message; a late answer changes nothing.
    ui->messages.clear();
    a->Image1Click();
    ASSERT_TRUE(a->vraagTimer->isActive());
    EXPECT_EQ(a->vraagTimer->interval(), 3000);
    // The timer's timeout signal is invoked directly instead of waiting 3000 ms. It ends the
    // question with a message, and an answer that arrives afterwards leaves info unchanged.
    ASSERT_TRUE(QMetaObject::invokeMethod(a->vraagTimer, "timeout", Qt::DirectConnection));
    EXPECT_FALSE(a->vraag->isChecked());
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("De module heeft niet geantwoord.")});
    receive({9, 0xB2});
    EXPECT_EQ(a->info->text(), andInfo);
}

TEST_F(GateTest, ReaddressNeedsAClickedRowAndReturnsToTheEditor)
{
    host(2, 17);
    outputsRow(QStringLiteral("Lamp"), 1, 12, QStringLiteral("XOT2"));
    load(r, QStringLiteral("Relais   2,17"));
    // With gekozenlijn 0 the editor gives a message, leaves the reprogram form's fields untouched
    // and opens no modal.
    r->gekozenlijn = 0;
    Treprog_output* rp = forms().reprog_output;
    rp->oudenaam = QStringLiteral("ouder");
    r->Wijzigactieadres1Click();
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Klik eerst op een rij van de functie.")});
    EXPECT_EQ(rp->oudenaam, QStringLiteral("ouder"));
    EXPECT_TRUE(ui->modalShown.isEmpty());

    fill(r, 0, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("12"));
    // gekozenlijn 1 selects the row filled with Lamp 1,12. Its version XOT2 comes from the outputs
    // row at 1,12, terugsoort is set to orfct, and one modal opens.
    r->gekozenlijn = 1;
    rp->oudeversie = QStringLiteral("oud");
    r->Wijzigactieadres1Click();
    EXPECT_EQ(rp->oudenaam, QStringLiteral("Lamp"));
    EXPECT_EQ(rp->oudgroep, QStringLiteral("1"));
    EXPECT_EQ(rp->oudadres, QStringLiteral("12"));
    EXPECT_EQ(rp->oudeversie, QStringLiteral("XOT2"));
    EXPECT_EQ(rp->terugsoort, QStringLiteral("orfct"));
    ASSERT_EQ(ui->modalShown.size(), 1);
    // A row that matches nothing leaves no version of an earlier request.
    r->naamEdit[0]->setText(QStringLiteral("Onbekend"));
    r->gekozenlijn = 1;
    r->Wijzigactieadres1Click();
    EXPECT_EQ(rp->oudeversie, QString());
}

TEST_F(GateTest, OutputPickerNeedsAFunctionFirst)
{
    host(2, 17);
    load(a, QStringLiteral("Relais   2,17"));
    // With no function selected, double-clicking the true output gives a message. After Set it
    // opens the picker with kiescode 52, and the third input opens it with 49.
    a->functwaar->setCurrentIndex(-1);
    a->waarDblClick();
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Gelieve eerst een functie te selecteren.")});
    a->functwaar->setCurrentText(QStringLiteral("Set"));
    a->waarDblClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 52);
    a->ingang3DblClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 49);
    // The OR's false output makes the same check; its message has no final full stop.
    r->onwaarDblClick();
    EXPECT_EQ(ui->texts().last(), QStringLiteral("Gelieve eerst een functie te selecteren"));
}

TEST_F(GateTest, LogicWindowGraphicBranchOpensTheEditorsOnTheFunction)
{
    host(2, 17);
    d->Show();
    // After help_ladenClick, choosing the function in zoekor and in zoekand opens the OR and AND
    // editors, loaded on Relais 2,17.
    d->help_ladenClick();
    d->zoekor->setEditText(QStringLiteral("Relais   2,17"));
    d->zoekorChange();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->zoekor->text(), QStringLiteral("Relais"));
    d->zoekand->setEditText(QStringLiteral("Relais   2,17"));
    d->zoekandChange();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->zoekadres->text(), QStringLiteral("17"));
}

} // namespace
} // namespace logictest
