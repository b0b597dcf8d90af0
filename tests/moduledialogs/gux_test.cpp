// The motion detector and the external voltage reader over a loopback gateway: load, group
// saves, timer, parameters, tests, answers and factory programming, and the refusals that leave
// tables and bus untouched.
#include "md_fixture.h"
#include "obstacle.h"
#include "userinput.h"

#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/moduleblock.h"
#include "platform/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// Each test drives the shared GUX form from the fixture's forms, so every test loads its module
// afresh through select.
class GuxTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().GUX;
    }
    // "Gang" 2/17 with the lines of the examples in cells 4-7.
    int gang()
    {
        outputsRow(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX_31"));
        const int first = block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"),
                                {{2, {60, 0}}});
        setLine(first + 2, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp hal"}, {"functie", "Set"}, {"fcttext", 4}});
        setLine(first + 3, {{"actadres", 6}, {"actgroep", 1}, {"actuitgang", "Tuin"}, {"functie", "Misc"}, {"fcttext", 5}});
        setLine(first + 4, {{"actadres", 200}, {"actgroep", 3}, {"actuitgang", "Spots"}, {"functie", "Toggle"}, {"fcttext", 3}});
        return first;
    }
    // Loading happens only when the edit text equals a listed module name, so typing a name loads
    // the module.
    void select(const QString& naam)
    {
        w->Show();
        w->zoekprint->setEditText(naam);
    }
    TGUX* w = nullptr;
};

TEST_F(GuxTest, LoadShowsTheModulesLinesAndListsItsKind)
{
    gang();
    // GUX_32 is another GUX version and is listed; the HAZ row is not, which gives the count of 2
    // checked below.
    outputsRow(QStringLiteral("Hal"), 1, 3, QStringLiteral("GUX_32"));
    outputsRow(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ_191"));
    w->Show();
    EXPECT_EQ(w->zoekprint->count(), 2);
    EXPECT_EQ(w->zoekprint->itemText(1), QStringLiteral("Hal"));
    w->zoekprint->setEditText(QStringLiteral("Gan"));   // still typing: nothing changes
    EXPECT_EQ(w->tc_adr->text(), QStringLiteral("0"));
    w->zoekprint->setEditText(QStringLiteral("Gang"));
    EXPECT_EQ(w->tc_adr->text(), QStringLiteral("17"));
    EXPECT_EQ(w->tc_grp->text(), QStringLiteral("2"));
    EXPECT_EQ(w->tc_versie->text(), QStringLiteral("GUX_31"));
    EXPECT_EQ(w->pulsaantal->text(), QStringLiteral("60"));
    EXPECT_EQ(w->s1n[1]->text(), QStringLiteral("Lamp hal"));
    EXPECT_EQ(w->s1g[3]->text(), QStringLiteral("3"));
    EXPECT_EQ(w->s1a[3]->text(), QStringLiteral("200"));
    EXPECT_EQ(w->s1f[2]->currentText(), QStringLiteral("Misc"));
    EXPECT_TRUE(w->s1act[3]->isChecked());
    EXPECT_FALSE(w->s1act[4]->isChecked());
    EXPECT_EQ(w->s1f[4]->currentText(), QString());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(GuxTest, SaveOfLinesOneToFourWritesAndProgramsThem)
{
    const int first = gang();
    select(QStringLiteral("Gang"));
    w->bewaaractieadrClick();
    EXPECT_EQ(sent(), hx("11 F2 05 31 04 00 11 F2 06 41 05 00 11 F2 C8 23 06 00 11 F2 00 00 07 00"));
    const auto rows = mdtest::dbfRows(logicFile());
    // dbfRows is zero-based and block row numbers start at 1, so first - 1 is the block's first
    // row in the list.
    const int i = first - 1;
    EXPECT_EQ(rows[i + 2][QStringLiteral("aan_af")], QStringLiteral("1"));
    EXPECT_EQ(rows[i + 3][QStringLiteral("aan_af")], QStringLiteral("1"));
    EXPECT_EQ(rows[i + 3][QStringLiteral("fcttext")], QStringLiteral("5"));
    EXPECT_EQ(rows[i + 4][QStringLiteral("aan_af")], QStringLiteral("1"));
    EXPECT_EQ(rows[i + 5][QStringLiteral("aan_af")], QStringLiteral("0"));
    EXPECT_EQ(rows[i + 2][QStringLiteral("actuitgang")], QStringLiteral("Lamp hal"));
    EXPECT_EQ(rows[i + 2][QStringLiteral("i_otext")], QStringLiteral("1"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(GuxTest, TimerParametersAndModuleTests)
{
    gang();
    select(QStringLiteral("Gang"));
    w->bewaaralginstClick();
    // The timer save writes 60 (0x3C) to cell 2 and zeros to cell 3.
    EXPECT_EQ(sent(), hx("11 F2 3C 00 02 00 11 F2 00 00 03 00"));

    w->param0->setChecked(true);
    EXPECT_TRUE(w->andBox->isVisibleTo(w));
    w->param2->setChecked(true);
    EXPECT_EQ(w->Label7->text(), QStringLiteral("(min)"));
    w->bewaarparametersClick();
    // Params 0 and 2 set bits 0 and 2, so the parameter byte 05 goes to cell 0. The same bits show
    // in the outputs row as opstart and refresh, with master left 0.
    EXPECT_EQ(sent(), hx("11 F2 05 00 00 00"));
    const auto out = mdtest::dbfRows(outputsFile());
    EXPECT_EQ(out[0][QStringLiteral("opstart")], QStringLiteral("1"));
    EXPECT_EQ(out[0][QStringLiteral("master")], QStringLiteral("0"));
    EXPECT_EQ(out[0][QStringLiteral("refresh")], QStringLiteral("1"));

    w->opvrversieClick();
    EXPECT_EQ(sent(), hx("0F E0 11 D2"));
    w->SpeedButton1Click();
    w->SpeedButton2Click();
    EXPECT_EQ(sent(), hx("11 32 11 12"));
    w->ag[2]->setText(QStringLiteral("3"));
    w->aa[2]->setText(QStringLiteral("12"));
    w->Button3->click();
    w->Button4->click();
    // The condition tests send the condition's address 12 followed by a byte whose low nibble is
    // group 3.
    EXPECT_EQ(sent(), hx("0C 33 0C 13"));
    w->Fabrieksprogrammatie1Click();
    w->Button1->click();
    // Factory programming needs the menu choice and then the Button1 confirmation, and sends one
    // telegram to FF FF.
    EXPECT_EQ(sent(), hx("FF FF 03 B0 01 00"));
}

// Every case must raise exactly one message and leave both tables and the bus untouched; this
// covers line saves, the module address on a command, the timer and a condition line.
TEST_F(GuxTest, RefusalsLeaveTablesAndBusUntouched)
{
    struct Case {
        const char* what;
        std::function<void(TGUX*)> edit;
        std::function<void(TGUX*)> save;
        const char* message;
    };
    const Case cases[] = {
        {"group 16", [](TGUX* w) { w->s1g[3]->setText(QStringLiteral("16")); }, [](TGUX* w) { w->bewaaractieadrClick(); },
         "Groep van lijn 3 moet een geheel getal van 0 tot 15 zijn."},
        {"address 300", [](TGUX* w) { w->s1a[2]->setText(QStringLiteral("300")); }, [](TGUX* w) { w->bewaaractieadrClick(); },
         "Adres van lijn 2 moet een geheel getal van 0 tot 255 zijn."},
        {"address abc", [](TGUX* w) { w->s1a[1]->setText(QStringLiteral("abc")); }, [](TGUX* w) { w->bewaaractieadrClick(); },
         "Adres van lijn 1 moet een geheel getal van 0 tot 255 zijn."},
        {"empty function", [](TGUX* w) { w->s1f[3]->setEditText(QString()); }, [](TGUX* w) { w->bewaaractieadrClick(); },
         "Selecteer eerst een functie voor lijn 3."},
        {"unknown function", [](TGUX* w) { w->s1f[1]->setEditText(QStringLiteral("Sett")); },
         [](TGUX* w) { w->bewaaractieadrClick(); }, "Selecteer eerst een functie voor lijn 1."},
        {"module address 300", [](TGUX* w) { w->tc_adr->setText(QStringLiteral("300")); },
         [](TGUX* w) { w->bewaaractieadrClick(); }, "Adres van de module moet een geheel getal van 0 tot 255 zijn."},
        {"module address 300, command", [](TGUX* w) { w->tc_adr->setText(QStringLiteral("300")); },
         [](TGUX* w) { w->opvrversieClick(); }, "Adres van de module moet een geheel getal van 0 tot 255 zijn."},
        {"timer 256", [](TGUX* w) { w->pulsaantal->setText(QStringLiteral("256")); }, [](TGUX* w) { w->bewaaralginstClick(); },
         "Timer waarde moet een geheel getal van 0 tot 255 zijn."},
        {"condition group 16", [](TGUX* w) { w->ag[4]->setText(QStringLiteral("16")); w->aact[4]->setChecked(true);
                                             // The condition line is ticked and given a valid
                                             // function so that its group is the field that gets
                                             // checked.
                                             w->af[4]->setEditText(QStringLiteral("Set")); },
         [](TGUX* w) { w->SpeedButton3Click(); }, "Groep van voorwaarde 4 moet een geheel getal van 0 tot 15 zijn."},
    };
    gang();
    const QByteArray logicBefore = mdtest::fileBytes(logicFile());
    const QByteArray outputsBefore = mdtest::fileBytes(outputsFile());
    for (const Case& c : cases) {
        // Selecting an unknown name and then Gang reloads the module, so each case starts from the
        // table's values and not from the previous case's edit.
        select(QStringLiteral("X"));
        select(QStringLiteral("Gang"));
        ui->messages.clear();
        c.edit(w);
        c.save(w);
        ASSERT_EQ(ui->messages.size(), 1) << c.what;
        EXPECT_TRUE(ui->messages[0].text.startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << ui->messages[0].text.toStdString();
        w->tc_adr->setText(QStringLiteral("17"));
    }
    // sent() collects everything the loop could have put on the bus, so a single empty result
    // covers all nine cases.
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), logicBefore);
    EXPECT_EQ(mdtest::fileBytes(outputsFile()), outputsBefore);
}

// Zonder has an outputs row but no block. Ander's block at 2/21 must not be taken for it: loading
// must warn once and clear all eight lines instead of showing Ander's data.
TEST_F(GuxTest, ModuleWithoutBlockOrWithAShortBlock)
{
    outputsRow(QStringLiteral("Zonder"), 2, 20, QStringLiteral("GUX_31"));
    block(QStringLiteral("Ander"), 2, 21, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {{4, {9, 1}}});
    gang();
    select(QStringLiteral("Gang"));
    ASSERT_TRUE(w->s1act[1]->isChecked());
    ui->messages.clear();
    select(QStringLiteral("Zonder"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(w->s1act[n]->isChecked()) << n;
        EXPECT_EQ(w->s1a[n]->text(), QStringLiteral("0")) << n;
        EXPECT_EQ(w->s1n[n]->text(), QString()) << n;
    }
    const QByteArray before = mdtest::fileBytes(logicFile());
    w->s1act[1]->setChecked(true);
    w->s1a[1]->setText(QStringLiteral("4"));
    w->s1f[1]->setEditText(QStringLiteral("Set"));
    w->bewaaractieadrClick();
    w->bewaaralginstClick();
    // The load warning plus one warning from each of the two saves make three messages, with
    // nothing sent or written.
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(ui->messages.last().text, notFoundMessage());
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);

    // A block of ten records: the condition lines at offsets 10-13 are not the module's.
    outputsRow(QStringLiteral("Kort"), 4, 4, QStringLiteral("GUX_31"));
    // This block has only ten rows, so the following Na block would supply offsets 10 to 13 if
    // rows were not checked; both loading and the condition save must refuse.
    block(QStringLiteral("Kort"), 4, 4, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {}, 10);
    block(QStringLiteral("Na"), 4, 5, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    ui->messages.clear();
    select(QStringLiteral("Kort"));
    EXPECT_EQ(ui->messages.size(), 1);   // loading needs all fourteen cells
    ui->messages.clear();
    w->SpeedButton3Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    EXPECT_EQ(sent(), QByteArray());
}

TEST_F(GuxTest, StateAnswersAreDecodedForTheAskedModule)
{
    gang();
    select(QStringLiteral("Gang"));
    w->param0->setChecked(true);   // shows the AND group with its test panel
    w->CheckBox1->setChecked(true);
    EXPECT_TRUE(w->toesting->isVisibleTo(w));
    // The state question goes to module 0x11 (address 17). The answer C8 B0 is not taken as a
    // reply, so the inputs stay hidden and vraagin shows the question still open.
    w->toestingClick();
    EXPECT_EQ(sent(), hx("02 E0 11 D2"));
    answer(hx("C8 B0"));
    EXPECT_FALSE(w->ai1->isVisibleTo(w));
    EXPECT_TRUE(w->vraagin->isChecked());
    // 05 sets bits 0 and 2, which show inputs 1 and 3 and hide inputs 2 and 4.
    answer(hx("05 B0"));
    EXPECT_TRUE(w->ai1->isVisibleTo(w));
    EXPECT_FALSE(w->ai2->isVisibleTo(w));
    EXPECT_TRUE(w->ai3->isVisibleTo(w));
    EXPECT_FALSE(w->ai4->isVisibleTo(w));

    w->toestandClick();
    answer(hx("30 B0"));
    EXPECT_TRUE(w->au->isVisibleTo(w));
    w->toestandClick();
    answer(hx("20 B0"));   // 32 is not an AND state: the question waits on
    EXPECT_TRUE(w->au->isVisibleTo(w));
    answer(hx("10 B0"));
    EXPECT_FALSE(w->au->isVisibleTo(w));

    // Silence: the message after 3 s, and a late answer changes nothing.
    w->toestandClick();
    // After 3000 ms without a reply, checkTimeouts drops the question and shows one message naming
    // the asked module's group and address. The answer that arrives afterwards no longer changes
    // the display.
    advance(3000);
    AnswerService::instance().checkTimeouts();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Geen antwoord van de module (groep 2, adres 17).")});
    answer(hx("30 B0"));
    EXPECT_FALSE(w->au->isVisibleTo(w));
    // Loading another module drops the question.
    outputsRow(QStringLiteral("Hal"), 1, 3, QStringLiteral("GUX_32"));
    block(QStringLiteral("Hal"), 1, 3, QStringLiteral("GUX"), QStringLiteral("GUX_32"));
    // A question left open while another module is loaded is dropped: vraagin clears and the later
    // 0F answer shows nothing.
    w->toestingClick();
    select(QStringLiteral("Hal"));
    EXPECT_FALSE(w->vraagin->isChecked());
    answer(hx("0F B0"));
    EXPECT_FALSE(w->ai2->isVisibleTo(w));
    w->CheckBox1->setChecked(false);
    EXPECT_FALSE(w->ai1->isVisibleTo(w));
    EXPECT_FALSE(w->au->isVisibleTo(w));
}

TEST_F(GuxTest, LineSelectionAndPresets)
{
    gang();
    select(QStringLiteral("Gang"));
    EXPECT_FALSE(w->voorprog->isVisibleTo(w));
    EXPECT_FALSE(w->vptoggle->isEnabled());   // no line selected: no caller code
    w->s1gClick(4);
    EXPECT_TRUE(w->voorprog->isVisibleTo(w));
    EXPECT_TRUE(w->vpset->isEnabled());
    EXPECT_FALSE(w->vptimer->isEnabled());
    EXPECT_FALSE(w->vpdimpercent->isEnabled());
    w->s1gClick(7);
    EXPECT_TRUE(w->vptimer->isEnabled());
    w->vptimerClick();
    // Each preset fills in the line's function and hands the picker a fixed code and output kind;
    // the numbers checked here are the codes the form binds.
    EXPECT_EQ(w->s1f[8]->currentText(), QStringLiteral("Sturing"));
    EXPECT_EQ(forms().kiesuitgang->kiescode, 301);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("REL"));
    w->s1gClick(2);
    w->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 273);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("DIM"));
    w->vpsetClick();
    EXPECT_EQ(w->s1f[2]->currentText(), QStringLiteral("Set"));
    EXPECT_EQ(forms().kiesuitgang->kiescode, 245);
    EXPECT_FALSE(w->voorprog->isVisibleTo(w));
    w->s1nDblClick(6);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 217);
    w->atDblClick(3);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 222);
    EXPECT_FALSE(w->vptoggle->isEnabled());
    // Unticking clears the line at once.
    w->s1act[1]->setChecked(false);
    EXPECT_EQ(w->s1a[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->s1n[1]->text(), QString());
    EXPECT_EQ(w->s1f[1]->currentText(), QString());
}

class HazTest : public mdtest::ModuleDialogFixture {
protected:
    int poort()
    {
        outputsRow(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ_191"), {{"master", 1}, {"invers", 1}});
        const int first = block(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ"), QStringLiteral("HAZ_191"),
                                {{2, {60, 0}}});
        setLine(first + 2, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Set"}, {"fcttext", 4}});
        setLine(first + 6, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Reset"}, {"fcttext", 2}});
        return first;
    }
};

TEST_F(HazTest, FactoryProgrammingSendsAddressParametersTimerAndLines)
{
    poort();
    THAZ* w = forms().HAZ;
    w->Show();
    w->zoekprint->setEditText(QStringLiteral("Poort"));
    EXPECT_TRUE(w->param1->isChecked());
    EXPECT_TRUE(w->param3->isChecked());
    // The module address spinner of this form starts at 1, not 0.
    EXPECT_EQ(w->UpDown1->Min, 1);
    w->Fabrieksprogrammatie1Click();
    w->Button1->click();
    EXPECT_EQ(sent(), hx("FF FF 2C B0 01 00"
                         "08 F1 0A 00 00 00"
                         "08 F1 3C 00 02 00 08 F1 00 00 03 00"
                         "08 F1 05 31 04 00 08 F1 00 00 05 00 08 F1 00 00 06 00 08 F1 00 00 07 00"
                         "08 F1 05 11 08 00 08 F1 00 00 09 00 08 F1 00 00 0A 00 08 F1 00 00 0B 00"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Factory programming writes the module's parameters, its timer and both groups of lines: a
// read-only table, or a line of the second group that cannot be sent, refuses all of it with one
// message; nothing of the first parts stays written and nothing goes on the bus.
TEST_F(HazTest, FactoryProgrammingIsRefusedWhole)
{
    const int first = poort();
    THAZ* w = forms().HAZ;
    w->Show();
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Poort")));
    // Takes a snapshot of both tables and drains earlier telegrams, then runs factory programming
    // through the menu and the confirm button. Exactly one message must follow, with the tables
    // unchanged byte for byte and nothing sent.
    auto refusedWhole = [&](const char* why) {
        SCOPED_TRACE(why);
        const QByteArray before = mdtest::fileBytes(outputsFile()) + mdtest::fileBytes(logicFile());
        sent();
        ui->messages.clear();
        ASSERT_TRUE(hand::menuItem(w->menuBar, w->Fabrieksprogrammatie1));
        ASSERT_TRUE(hand::click(w->Button1));
        EXPECT_EQ(ui->messages.size(), 1) << messages().join(u'|').toStdString();
        EXPECT_EQ(mdtest::fileBytes(outputsFile()) + mdtest::fileBytes(logicFile()), before);
        EXPECT_EQ(sent(), QByteArray());
    };
    {
        // The read-only state lasts only for this scope, so the second scenario below runs with a
        // writable table.
        testutil::Obstacle readOnly(testutil::Block::ReadOnly, logicFile());
        refusedWhole("read-only outlogic.dbf");
    }
    setLine(first + 6, {{"actadres", 300}});
    w->zoekprint->setEditText(QString());
    w->zoekprint->setEditText(QStringLiteral("Poort"));   // the lines read again
    refusedWhole("a line of the second group out of range");
}

// A link that keeps the project's tables as they stand when the first telegram leaves.
class SnapshotLink : public bus::RecordingLink {
public:
    // Paths of the tables to snapshot; filled by the test before the link is installed.
    QStringList files;
    // One byte copy per entry of files, taken in the same order.
    QList<QByteArray> atFirstTelegram;
    void write(const QByteArray& bytes) override
    {
        // writes is still empty only on the first call, so the snapshot records the tables exactly
        // as the first telegram leaves.
        if (writes.isEmpty())
            for (const QString& f : files)
                atFirstTelegram.append(mdtest::fileBytes(f));
        // Forwarding to the recording link keeps writes filled, which the telegram counts below
        // rely on.
        bus::RecordingLink::write(bytes);
    }
};

// Every save must have finished writing its tables before any telegram goes out. A snapshot taken
// at the first telegram is compared with the files after the run, so a write that happened after
// sending would show as a difference.
TEST_F(HazTest, SavesWriteTheirTablesBeforeTheFirstTelegram)
{
    poort();
    THAZ* w = forms().HAZ;
    w->Show();
    w->zoekprint->setEditText(QStringLiteral("Poort"));
    w->pulsaantal->setText(QStringLiteral("90"));
    w->param2->setChecked(true);
    w->s1act[2]->setChecked(true);
    w->s1g[2]->setText(QStringLiteral("3"));
    w->s1a[2]->setText(QStringLiteral("7"));
    w->s1f[2]->setEditText(QStringLiteral("Toggle"));
    w->s1act[6]->setChecked(true);
    w->s1g[6]->setText(QStringLiteral("3"));
    w->s1a[6]->setText(QStringLiteral("8"));
    w->s1f[6]->setEditText(QStringLiteral("Set"));
    struct Case {
        const char* what;
        std::function<void()> click;
        int telegrams;
    } cases[] = {
        {"factory programming", [&] { w->Fabrieksprogrammatie1Click(); w->Button1Click(); }, 3 + 3 + 6 + 12 + 12},
        {"lines 1-4", [&] { w->bewaaractieadrClick(); }, 12},
        {"lines 5-8", [&] { w->SpeedButton4Click(); }, 12},
        {"timer", [&] { w->bewaaralginstClick(); }, 6},
        {"parameters", [&] { w->bewaarparametersClick(); }, 3},
    };
    for (const Case& c : cases) {
        SnapshotLink link;
        link.files = {projectFile(QStringLiteral("outlogic.dbf")), projectFile(QStringLiteral("outputs.dbf"))};
        // The save goes out through this case's link, and the hook is cleared before the link goes
        // out of scope.
        m->testLink = &link;
        c.click();
        m->testLink = nullptr;
        ASSERT_EQ(link.writes.size(), c.telegrams) << c.what;
        for (int i = 0; i < link.files.size(); ++i)
            EXPECT_EQ(link.atFirstTelegram[i], mdtest::fileBytes(link.files[i])) << c.what << " " << i;
    }
    // What the run wrote is what it sent.
    const auto rows = mdtest::dbfRows(projectFile(QStringLiteral("outlogic.dbf")));
    EXPECT_EQ(rows[0].value("actadres"), QStringLiteral("90"));
    EXPECT_EQ(rows[3].value("actadres"), QStringLiteral("7"));
    EXPECT_EQ(rows[7].value("actadres"), QStringLiteral("8"));
    EXPECT_EQ(mdtest::dbfRows(projectFile(QStringLiteral("outputs.dbf")))[0].value("refresh"), QStringLiteral("1"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(HazTest, FactoryProgrammingWithoutBlockWarnsOnceAndSendsNothing)
{
    // Only an outputs row, no block. Factory programming must warn once and send nothing, not even
    // the address telegram.
    outputsRow(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ_191"));
    THAZ* w = forms().HAZ;
    w->Show();
    w->zoekprint->setEditText(QStringLiteral("Poort"));
    ui->messages.clear();
    w->Fabrieksprogrammatie1Click();
    w->Button1->click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    EXPECT_EQ(sent(), QByteArray());
}

} // namespace
