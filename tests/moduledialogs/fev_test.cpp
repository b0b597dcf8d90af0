// The light sensor window over a loopback gateway: set points, their bar, delay, parameter,
// measured value and factory address.
#include "md_fixture.h"

#include "moduledialogs/fev_licht.h"
#include "moduledialogs/moduleblock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// The table pairs a bar position with its expected (group, address). Both 256 and 257 give (1, 0),
// and both 767 and 768 give (2, 255), so a pair can have more than one position.
TEST(FevBar, PositionsAndPairs)
{
    const std::tuple<int, int, int> cases[] = {
        {0, 0, 0},   {255, 0, 255}, {256, 1, 0},   {257, 1, 0},   {300, 1, 43},  {512, 1, 255},
        {513, 2, 1}, {767, 2, 255}, {768, 2, 255}, {769, 3, 0},   {1024, 3, 255},
    };
    for (const auto& [p, g, a] : cases)
        EXPECT_EQ(TFEV::pairOfPosition(p), std::make_pair(g, a)) << p;
    // Inverse direction: (1, 43) gives 300, the same as pairOfPosition(300), and (3, 0) gives 769.
    // Group 4 has no position and yields -1.
    EXPECT_EQ(TFEV::positionOfPair(0, 100), 100);
    EXPECT_EQ(TFEV::positionOfPair(3, 0), 769);
    EXPECT_EQ(TFEV::positionOfPair(1, 43), 300);
    EXPECT_EQ(TFEV::positionOfPair(4, 0), -1);
    // The shown delay is 2.5 s per unit with a decimal comma: 50 gives 125 sec. and 51 gives 127,5
    // sec.
    EXPECT_EQ(TFEV::delayText(50), QStringLiteral("Meting om de 125 sec."));
    EXPECT_EQ(TFEV::delayText(51), QStringLiteral("Meting om de 127,5 sec."));
}

class FevTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().FEV;
    }
    // Adds one sensor with a block in which two entries are set (one holding 50, one holding 43
    // and 1), then fills two lines with the same target but different functions. Returns the
    // block's first row so tests can address its cells.
    int tuin()
    {
        outputsRow(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV_21"));
        const int first = block(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV"), QStringLiteral("FEV_21"),
                                {{2, {50, 0}}, {26, {43, 1}}});
        // Cell 27 = line 5 (lighter), cell 31 = line 1 (darker).
        setLine(first + 25, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Reset"}, {"fcttext", 2}});
        setLine(first + 29, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Set"}, {"fcttext", 4}});
        return first;
    }
    // The window is shown before the name is set, so choosing the module happens on a visible
    // window.
    void select(const QString& naam)
    {
        w->Show();
        w->zoekprint->setEditText(naam);
    }
    TFEV* w = nullptr;
};

TEST_F(FevTest, SetPointLoadsAndSavesItsNineCells)
{
    const int first = tuin();
    EXPECT_FALSE(w->Panel1->isEnabled());
    select(QStringLiteral("Licht tuin"));
    EXPECT_TRUE(w->Panel1->isEnabled());
    EXPECT_EQ(w->vertr->text(), QStringLiteral("50"));
    EXPECT_EQ(w->vertraagtijd->text(), QStringLiteral("Meting om de 125 sec."));
    w->set3->setChecked(true);
    EXPECT_EQ(w->setpunt1->title(), QStringLiteral("Setpunt3"));
    EXPECT_EQ(w->setp1grp->text(), QStringLiteral("1"));
    EXPECT_EQ(w->setp1adr->text(), QStringLiteral("43"));
    EXPECT_EQ(w->Setp1->value(), 300);
    EXPECT_EQ(w->s1f[1]->currentText(), QStringLiteral("Set"));
    EXPECT_EQ(w->s1f[5]->currentText(), QStringLiteral("Reset"));
    EXPECT_FALSE(w->s1act[2]->isChecked());
    w->bewarenClick();
    // Saving sends nine telegrams, one per cell of the set point, in a single sequence.
    EXPECT_EQ(sent(), hx("09 F0 2B 01 1A 00 09 F0 05 11 1B 00 09 F0 00 00 1C 00 09 F0 00 00 1D 00 09 F0 00 00 1E 00"
                         "09 F0 05 31 1F 00 09 F0 00 00 20 00 09 F0 00 00 21 00 09 F0 00 00 22 00"));
    const auto rows = mdtest::dbfRows(logicFile());
    EXPECT_EQ(rows[first + 23][QStringLiteral("actuitgang")], QStringLiteral("setp"));
    EXPECT_EQ(rows[first + 23][QStringLiteral("fcttext")], QStringLiteral("1"));
    EXPECT_EQ(rows[first + 28][QStringLiteral("aan_af")], QStringLiteral("1"));
    EXPECT_TRUE(ui->messages.isEmpty());

    // Moving the bar writes the new pair.
    w->Setp1->setValue(768);
    EXPECT_EQ(w->setp1grp->text(), QStringLiteral("2"));
    EXPECT_EQ(w->setp1adr->text(), QStringLiteral("255"));
}

// Group 5 is beyond what the bar can show (positionOfPair(4, 0) is already -1), yet it is
// displayed and saved as stored, both in the telegram and in the line.
TEST_F(FevTest, StoredGroupAboveThreeIsWrittenBackUnchanged)
{
    const int first = tuin();
    setLine(first + 35, {{"actadres", 17}, {"actgroep", 5}});   // cell 37: set point 4
    select(QStringLiteral("Licht tuin"));
    w->set4->setChecked(true);
    EXPECT_EQ(w->setp1grp->text(), QStringLiteral("5"));
    EXPECT_EQ(w->setp1adr->text(), QStringLiteral("17"));
    w->bewarenClick();
    EXPECT_EQ(sent().left(6), hx("09 F0 11 05 25 00"));
    EXPECT_EQ(lineField(first + 35, "actgroep"), QStringLiteral("5"));
}

TEST_F(FevTest, AnotherSensorShowsItsOwnLinesForTheChosenSetPoint)
{
    tuin();
    outputsRow(QStringLiteral("Licht poort"), 0, 10, QStringLiteral("FEV_21"));
    const int other = block(QStringLiteral("Licht poort"), 0, 10, QStringLiteral("FEV"), QStringLiteral("FEV_21"));
    select(QStringLiteral("Licht tuin"));
    w->set3->setChecked(true);
    ASSERT_EQ(w->s1n[1]->text(), QStringLiteral("Lamp"));
    select(QStringLiteral("Licht poort"));
    EXPECT_EQ(w->s1n[1]->text(), QString());
    EXPECT_FALSE(w->s1act[1]->isChecked());
    const QByteArray before = mdtest::fileBytes(logicFile());
    w->bewarenClick();
    EXPECT_EQ(sent().left(2), hx("0A F0"));
    EXPECT_EQ(lineField(other + 29, "actuitgang"), QString());
    (void)before;
}

// A delay of 256 is refused with one message and sends nothing, while 51 is accepted.
TEST_F(FevTest, DelayParameterQuestionAndFactoryAddress)
{
    tuin();
    select(QStringLiteral("Licht tuin"));
    w->vertr->setText(QStringLiteral("51"));
    EXPECT_EQ(w->vertraagtijd->text(), QStringLiteral("Meting om de 127,5 sec."));
    w->progvertrClick();
    EXPECT_EQ(sent(), hx("09 F0 33 00 02 00"));
    EXPECT_EQ(mdtest::dbfRows(logicFile())[0][QStringLiteral("actuitgang")], QStringLiteral("vertaging"));
    w->vertr->setText(QStringLiteral("256"));
    w->progvertrClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(sent(), QByteArray());
    ui->messages.clear();

    w->Metenuit->setChecked(true);
    w->p_pClick();
    EXPECT_EQ(sent(), hx("09 F0 01 00 00 00"));
    // The factory item makes Progalles visible, and only then is it clicked.
    w->Fabrieksprogrammatie1Click();
    EXPECT_TRUE(w->Progalles->isVisibleTo(w));
    w->ProgallesClick();
    EXPECT_EQ(sent(), hx("FF FF 05 B0 01 00"));

    // The question stays open through an answer it does not take; only the second answer fills the
    // address and group and clears vraag.
    w->opvragenClick();
    EXPECT_TRUE(w->vraag->isChecked());
    EXPECT_EQ(sent(), hx("02 E0 09 D0"));
    answer(hx("7B 75"));   // group 5 is no measured value
    EXPECT_EQ(w->actueeladres->text(), QString());
    answer(hx("7B 72"));
    EXPECT_EQ(w->actueeladres->text(), QStringLiteral("123"));
    EXPECT_EQ(w->actueelgroep->text(), QStringLiteral("2"));
    EXPECT_FALSE(w->vraag->isChecked());
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Message count at the end: selecting "Zonder" gives one, then saving and programming the delay
// add one each, making three. Nothing is sent and the logic file keeps the bytes it had before the
// first save.
TEST_F(FevTest, RefusalsAndMissingBlock)
{
    tuin();
    outputsRow(QStringLiteral("Zonder"), 0, 11, QStringLiteral("FEV_21"));
    select(QStringLiteral("Licht tuin"));
    const QByteArray before = mdtest::fileBytes(logicFile());
    w->bewarenClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Selecteer een instelpunt alvorens te programmeren."));
    w->set3->setChecked(true);
    w->s1f[1]->setEditText(QString());
    w->s1nDblClick(1);
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Selecteer eerst een functie!"));
    w->bewarenClick();
    EXPECT_TRUE(ui->messages.last().text.startsWith(QStringLiteral("Selecteer eerst een functie voor lijn 1.")));
    ui->messages.clear();
    select(QStringLiteral("Zonder"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    EXPECT_EQ(w->s1n[1]->text(), QString());
    w->bewarenClick();
    w->progvertrClick();
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);
}

TEST_F(FevTest, PresetsUseTheSensorsCodes)
{
    tuin();
    select(QStringLiteral("Licht tuin"));
    EXPECT_TRUE(w->voorprog->isVisibleTo(w));
    EXPECT_FALSE(w->vpdimpercent->isEnabled());
    w->s1gClick(3);
    w->vptimerClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 171);
    EXPECT_EQ(w->s1f[4]->currentText(), QStringLiteral("Sturing"));
    w->s1gClick(5);
    w->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 186);
    w->vptoggleClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 179);
}

} // namespace
