// The wind sensor window over a loopback gateway: settings with their figures, lines with the
// fourteen function names, the control address, parameters, presets and shared questions.
#include "md_fixture.h"

#include "moduledialogs/gux.h"
#include "moduledialogs/moduleblock.h"
#include "moduledialogs/wind_sens.h"
#include "addresses/proout.h"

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

class WindTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().Windsens;
    }
    // Writes the outputs row and register block of "Wind dak" at group 3, address 48, seeds
    // registers 2 and 3, and returns the first record number.
    int dak()
    {
        outputsRow(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ_11"));
        return block(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ"), QStringLiteral("JOQ_11"),
                     {{2, {48, 3}}, {3, {10, 2}}});
    }
    void select(const QString& naam)
    {
        w->Show();
        w->zoekprint->setEditText(naam);
    }
    TWindsens* w = nullptr;
};

TEST_F(WindTest, SettingsLoadSaveAndFigures)
{
    const int first = dak();
    setLine(first, {{"actadres", 0}, {"actgroep", 0}});
    setLine(first + 1, {{"actadres", 0}, {"actgroep", 0}});
    select(QStringLiteral("Wind dak"));
    EXPECT_EQ(w->pulsaantal->text(), QStringLiteral("48"));
    EXPECT_EQ(w->meetperiode->text(), QStringLiteral("3"));
    EXPECT_EQ(w->opentol->text(), QStringLiteral("15"));
    EXPECT_EQ(w->dichttol->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->Label9->text().contains(QStringLiteral(" 7 min")));
    // Button2 sets the opening tolerance to 10 and the labels are worked out again: 48 pulses over
    // 3 s read as 8 revolutions per second, and the closing figure is 6 sec.
    w->Button2Click();
    EXPECT_EQ(w->opentol->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("De windmeter wordt nu voorzien op inschakelen bij 8 omwentelingen/sec."));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("Dit komt overeen met een windsnelheid van ongeveer 30 Km/uur."));
    EXPECT_EQ(w->Label10->text(), QStringLiteral("De windmeter zal automatisch sluiten bij 6 sec meer wind dan voorzien."));
    EXPECT_EQ(w->Label9->text(),
              QStringLiteral("Indien ingesteld, zal de sensor automatisch open sturen na meer dan 5 min minder wind dan voorzien."));
    w->bewaaralginstClick();
    // Register 02 carries 30 (48 pulses) and period 3, and register 03 carries the opening
    // tolerance 0A (10) and the closing 2; the leading 30 is the address 48.
    EXPECT_EQ(sent(), hx("30 F3 30 03 02 00 30 F3 0A 02 03 00"));
    // 50 pulses in 4 s: 6,25 revolutions, a decimal comma.
    w->pulsaantal->setText(QStringLiteral("50"));
    w->meetperiode->setText(QStringLiteral("4"));
    EXPECT_TRUE(w->Label8->text().contains(QStringLiteral(" 6,25 ")));

    // A period of 0 divides nothing: the figures keep their text and the save refuses it.
    const QString before = w->Label8->text();
    const QByteArray file = mdtest::fileBytes(logicFile());
    w->meetperiode->setText(QStringLiteral("0"));
    EXPECT_EQ(w->Label8->text(), before);
    ui->messages.clear();
    w->bewaaralginstClick();
    ASSERT_EQ(ui->messages.size(), 1);
    // The period's range starts at 1, so 0 is refused at save as well as skipped by the figures.
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Meetperiode moet een geheel getal van 1 tot 255 zijn.")));
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), file);
}

TEST_F(WindTest, LinesControlAddressAndParameters)
{
    const int first = dak();
    // Record first + 14 is the control address line, register 10 hex, as the later save shows.
    setLine(first + 14, {{"actadres", 9}, {"actgroep", 1}, {"actuitgang", "Dicht"}});
    select(QStringLiteral("Wind dak"));
    EXPECT_EQ(w->ct->text(), QStringLiteral("Dicht"));
    EXPECT_TRUE(w->cact->isChecked());
    EXPECT_EQ(w->s1f[1]->count(), 14);

    w->s1act[1]->setChecked(true);
    w->s1n[1]->setText(QStringLiteral("Scherm"));
    w->s1g[1]->setText(QStringLiteral("2"));
    w->s1a[1]->setText(QStringLiteral("7"));
    w->s1f[1]->setEditText(QStringLiteral("Misc"));
    w->s1act[2]->setChecked(true);
    w->s1g[2]->setText(QStringLiteral("1"));
    w->s1a[2]->setText(QStringLiteral("9"));
    w->s1f[2]->setEditText(QStringLiteral("Techniek"));
    w->bewaaractieadrClick();
    EXPECT_EQ(sent(), hx("30 F3 07 42 04 00 30 F3 09 B1 05 00 30 F3 00 00 06 00 30 F3 00 00 07 00"));
    const auto rows = mdtest::dbfRows(logicFile());
    EXPECT_EQ(rows[first + 1][QStringLiteral("fcttext")], QStringLiteral("5"));
    EXPECT_EQ(rows[first + 2][QStringLiteral("fcttext")], QStringLiteral("12"));

    w->ct->setText(QStringLiteral("Dak dicht"));
    w->cg->setText(QStringLiteral("2"));
    w->ca->setText(QStringLiteral("7"));
    w->SpeedButton11Click();
    // The control address is sent alone on register 10, and its name lands on record first + 14.
    EXPECT_EQ(sent(), hx("30 F3 07 02 10 00"));
    EXPECT_EQ(mdtest::dbfRows(logicFile())[first + 13][QStringLiteral("actuitgang")], QStringLiteral("Dak dicht"));

    w->param0->setChecked(true);
    EXPECT_TRUE(w->GroupBox1->isVisibleTo(w));
    EXPECT_TRUE(w->GroupBox2->isVisibleTo(w));
    w->param1->setChecked(true);
    EXPECT_TRUE(w->GroupBox5->isVisibleTo(w));
    w->param7->setChecked(true);
    EXPECT_FALSE(w->volgmeet->isVisibleTo(w));
    w->bewaarparametersClick();
    // param0, param1 and param7 set bits 0, 1 and 7: 1 + 2 + 128 = 131, or 83 hex.
    EXPECT_EQ(sent(), hx("30 F3 83 00 00 00"));
    EXPECT_EQ(mdtest::dbfRows(outputsFile())[0][QStringLiteral("reser4")], QStringLiteral("1"));

    w->volgmeetClick();
    w->toeststuurClick();
    // Two queries to address 30 (48), with the command bytes 04 and 05.
    EXPECT_EQ(sent(), hx("04 E0 30 D3 05 E0 30 D3"));
    w->Fabrieksprogrammatie1Click();
    w->Button1Click();
    // Factory programming goes out when Button1 follows the menu choice, as one frame starting FF
    // FF.
    EXPECT_EQ(sent(), hx("FF FF 0B B0 01 00"));
}

TEST_F(WindTest, PresetsAndControlAddressSelection)
{
    dak();
    select(QStringLiteral("Wind dak"));
    w->s1gClick(7);
    EXPECT_TRUE(w->vprolluik->isEnabled());
    w->vprolluikClick();
    EXPECT_EQ(w->s1f[7]->currentText(), QStringLiteral("Reset"));
    EXPECT_EQ(w->s1f[8]->currentText(), QStringLiteral("Toggle"));
    EXPECT_EQ(forms().kiesuitgang->kiescode, 207);
    EXPECT_FALSE(w->voorprog->isVisibleTo(w));
    w->s1gClick(8);
    EXPECT_FALSE(w->vprolluik->isEnabled());
    EXPECT_FALSE(w->vptimer->isEnabled());
    w->s1gClick(1);
    w->vptimerClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 326);
    w->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 320);
    w->ctDblClick();
    EXPECT_EQ(w->gekozenlijn, 13);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 201);
    EXPECT_FALSE(w->vprolluik->isEnabled());
    EXPECT_FALSE(w->vpset->isEnabled());
    w->cact->setChecked(false);
    EXPECT_EQ(w->ca->text(), QStringLiteral("0"));
}

TEST_F(WindTest, TwoWindowsAskingTogetherAreAnsweredInTurn)
{
    dak();
    outputsRow(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX_31"));
    block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"));
    select(QStringLiteral("Wind dak"));
    TGUX* g = forms().GUX;
    g->Show();
    g->zoekprint->setEditText(QStringLiteral("Gang"));
    // Both windows ask for the state together, but only the first request goes out until its
    // answer comes.
    g->toestingClick();
    w->toestingClick();
    EXPECT_EQ(sent(), hx("02 E0 11 D2"));
    // The answer goes to the window that asked first; the wind window keeps its antwin text until
    // its own request is sent and answered.
    answer(hx("03 B0"));
    EXPECT_EQ(g->antwin->text(), QStringLiteral("3"));
    EXPECT_EQ(w->antwin->text(), QStringLiteral("antwin"));
    EXPECT_EQ(sent(), hx("02 E0 30 D3"));
    answer(hx("0A B3"));
    EXPECT_EQ(w->antwin->text(), QStringLiteral("10"));
    // The answer 10 is 1010 in binary: bits 1 and 3 show ai2 and ai4, while bits 0 and 2 leave ai1
    // and ai3 hidden.
    EXPECT_TRUE(w->ai1->isHidden());
    EXPECT_FALSE(w->ai2->isHidden());
    EXPECT_TRUE(w->ai3->isHidden());
    EXPECT_FALSE(w->ai4->isHidden());
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace

namespace {

class SelectionHooks : public mdtest::ModuleDialogFixture {};

// The address database's grid and the re-address dialog open the windows on their module.
TEST_F(SelectionHooks, AddressDatabaseAndReaddressReturnSelectTheModule)
{
    outputsRow(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX_31"));
    block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {{2, {90, 0}}});
    const int joq = outputsRow(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ_11"));
    block(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ"), QStringLiteral("JOQ_11"), {{2, {40, 4}}});
    // Record 1 is the Gang row, the first one written; double-clicking the grid opens the GUX
    // window on it, with address 17 and the 90 pulses from its block.
    ot->setRecNo(1);
    forms().proout->DBGrid1DblClick();
    EXPECT_TRUE(forms().GUX->isVisible());
    EXPECT_EQ(forms().GUX->tc_adr->text(), QStringLiteral("17"));
    EXPECT_EQ(forms().GUX->pulsaantal->text(), QStringLiteral("90"));
    // outputsRow returned the wind row's record number, so the same double-click now opens the
    // wind window.
    ot->setRecNo(joq);
    forms().proout->DBGrid1DblClick();
    EXPECT_TRUE(forms().Windsens->isVisible());
    EXPECT_EQ(forms().Windsens->pulsaantal->text(), QStringLiteral("40"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
