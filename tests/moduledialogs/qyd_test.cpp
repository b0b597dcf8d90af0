// The half-degree codec and the temperature sensor window over a loopback gateway.
#include "md_fixture.h"

#include "moduledialogs/halfdegrees.h"
#include "moduledialogs/moduleblock.h"
#include "moduledialogs/temp_qyd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

TEST(HalfDegrees, TextsAndBytes)
{
    // Each pair is typed text and the expected count of half degrees, nullopt meaning refused. A
    // whole number doubles and a ,5 or .5 adds one, so "20,5" gives 41 and "127,5" gives the bound
    // 255; spaces around the number are trimmed. A fraction other than ,0 or ,5, a second decimal,
    // a missing whole part, a sign, an empty text or a value past 255 ("128" would be 256) is
    // refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"20", 40},          {"20,5", 41},          {"20.5", 41},         {"0", 0},          {"127,5", 255},
        {" 7 ", 14},         {"20,0", 40},          {"127,6", std::nullopt}, {"21,3", std::nullopt},
        {"128", std::nullopt}, {"-1", std::nullopt}, {"-0,5", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {",5", std::nullopt}, {"20,50", std::nullopt},
    };
    for (const auto& [text, v] : cases)
        EXPECT_EQ(halfDegrees(QString::fromLatin1(text), 0, 255), v) << text;
    EXPECT_EQ(halfDegreesText(41), QStringLiteral("20,5"));
    // A whole degree is written without a fraction, so 40 gives "20" and not "20,0".
    EXPECT_EQ(halfDegreesText(40), QStringLiteral("20"));
    EXPECT_EQ(halfDegreesText(255), QStringLiteral("127,5"));
    // The message shows the bounds halved in the same notation, so 255 reads 127,5.
    EXPECT_EQ(halfDegreesMessage(QStringLiteral("Setpunt"), 0, 255),
              QStringLiteral("Setpunt moet een waarde van 0 tot 127,5 in halve graden zijn."));
}

class QydTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().QYD;
    }
    // Writes the outputs row and register block of "Temp bureau" at group 4, address 30, and
    // returns the record number of the block's first row. Record first + n holds register n + 2,
    // as the frames show: first carries the setpoint 43 once register 02 is saved, first + 6 goes
    // out as register 08 and first + 38 as 28 hex. The seeded pairs are what the load test reads
    // back, such as 41 and 15 for setpoint 20,5 and the interval, and 10 and 61 for alarms 5 and
    // 30,5.
    int bureau(const Values& params = {})
    {
        outputsRow(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD_1"), params);
        const int first = block(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD"), QStringLiteral("QYD_1"),
                                {{2, {41, 15}}, {3, {0, 3}}, {4, {2, 5}}, {5, {10, 61}}});
        setLine(first + 6, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Radiator"}, {"functie", "Set"}, {"fcttext", 4}});
        setLine(first + 38, {{"actadres", 9}, {"actgroep", 2}, {"actuitgang", "Sirene"}});
        return first;
    }
    void select(const QString& naam)
    {
        w->Show();
        w->zoekprint->setEditText(naam);
    }
    TQYD* w = nullptr;
};

TEST_F(QydTest, LoadShowsStartValuesBankAndNegativeLine)
{
    EXPECT_FALSE(w->bewaaractieadr->isEnabled());   // no bank yet
    bureau();
    select(QStringLiteral("Temp bureau"));
    EXPECT_EQ(w->setp->text(), QStringLiteral("20,5"));
    EXPECT_EQ(w->meetvertr->text(), QStringLiteral("15"));
    EXPECT_EQ(w->afwpos->text(), QStringLiteral("3"));
    EXPECT_EQ(w->afwneg->text(), QStringLiteral("2"));
    EXPECT_EQ(w->overtime->text(), QStringLiteral("5"));
    EXPECT_EQ(w->minal->text(), QStringLiteral("5"));
    EXPECT_EQ(w->maxal->text(), QStringLiteral("30,5"));
    EXPECT_TRUE(w->vw->isChecked());
    EXPECT_EQ(w->waarbox->text(), QStringLiteral("Acties bij verwarmen aan."));
    EXPECT_EQ(w->s1n[1]->text(), QStringLiteral("Radiator"));
    EXPECT_EQ(w->negtxt->text(), QStringLiteral("Sirene"));
    EXPECT_TRUE(w->negact->isChecked());
    EXPECT_TRUE(w->bewaaractieadr->isEnabled());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(QydTest, SavesProgramTheirCells)
{
    const int first = bureau({{"opstart", 1}, {"master", 1}});
    select(QStringLiteral("Temp bureau"));
    w->setp->setText(QStringLiteral("21,5"));
    w->bewaaralginstClick();
    // Each frame is six bytes: the address 1E (30), a second byte, two data bytes, the register
    // and 00. The setpoint 21,5 goes out as 43 (2B) beside the interval 15 on register 02, and
    // registers 03 and 04 follow unchanged.
    EXPECT_EQ(sent(), hx("1E F4 2B 0F 02 00 1E F4 00 03 03 00 1E F4 02 05 04 00"));
    EXPECT_EQ(lineField(first, "actadres"), QStringLiteral("43"));
    w->overtime->setText(QStringLiteral("7"));
    w->SpeedButton6Click();
    // Only register 04 is sent, with the stored 2 kept beside the new overtime 7.
    EXPECT_EQ(sent(), hx("1E F4 02 07 04 00"));
    w->SpeedButton3Click();
    EXPECT_EQ(sent(), hx("1E F4 0A 3D 05 00"));
    w->SpeedButton7Click();
    // The negative address goes to register 28 hex (40) as address 9 and 02 for group 2.
    EXPECT_EQ(sent(), hx("1E F4 09 02 28 00"));
    EXPECT_EQ(lineField(first + 38, "actuitgang"), QStringLiteral("Sirene"));
    w->bewaaractieadrClick();
    EXPECT_EQ(sent(), hx("1E F4 05 31 08 00 1E F4 00 00 09 00 1E F4 00 00 0A 00 1E F4 00 00 0B 00"
                         "1E F4 00 00 0C 00 1E F4 00 00 0D 00 1E F4 00 00 0E 00 1E F4 00 00 0F 00"));
    ASSERT_TRUE(w->ev->isEnabled());
    w->ev->setChecked(true);
    EXPECT_EQ(w->nwaarbox->text(), QStringLiteral("Acties bij extra vermogen uit."));
    EXPECT_FALSE(w->s1act[1]->isChecked());
    w->s1act[1]->setChecked(true);
    w->s1g[1]->setText(QStringLiteral("2"));
    w->s1a[1]->setText(QStringLiteral("6"));
    w->s1f[1]->setEditText(QStringLiteral("Toggle"));
    w->bewaaractieadrClick();
    const QByteArray b = sent();
    ASSERT_EQ(b.size(), 48);
    EXPECT_EQ(b.left(6), hx("1E F4 06 22 10 00"));
    EXPECT_EQ(b.mid(42, 6), hx("1E F4 00 00 17 00"));

    w->param2->setChecked(true);
    w->param3->setChecked(true);
    w->bewaarparametersClick();
    EXPECT_EQ(sent(), hx("1E F4 0F 00 00 00"));
    w->SpeedButton1Click();
    w->SpeedButton2Click();
    w->SpeedButton5Click();
    EXPECT_EQ(sent(), hx("02 E0 1E D4 04 E0 1E D4 1E 14"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(QydTest, StatusLineKeepsItsRecordsCode)
{
    const int first = bureau();
    setLine(first + 8, {{"actadres", 7}, {"actgroep", 3}, {"actuitgang", "Toestand"}, {"functie", "Status"}, {"fcttext", 6}});
    select(QStringLiteral("Temp bureau"));
    EXPECT_EQ(w->s1f[3]->currentText(), QStringLiteral("Status"));
    w->bewaaractieadrClick();
    // The third frame starts at byte 12, after two frames of six; 53 puts Status's digit above
    // group 3.
    EXPECT_EQ(sent().mid(12, 6), hx("1E F4 07 53 0A 00"));
    EXPECT_EQ(lineField(first + 8, "fcttext"), QStringLiteral("6"));
}

TEST_F(QydTest, RefusalsLeaveTablesAndBusUntouched)
{
    struct Case {
        const char* what;
        std::function<void(TQYD*)> act;
        const char* message;
    };
    // Each case types one out-of-range value and presses the save that checks that field; the
    // message must start with the field's name and its range.
    const Case cases[] = {
        {"128", [](TQYD* w) { w->setp->setText(QStringLiteral("128")); w->bewaaralginstClick(); },
         "Setpunt moet een waarde van 0 tot 127,5 in halve graden zijn."},
        {"-1", [](TQYD* w) { w->setp->setText(QStringLiteral("-1")); w->bewaaralginstClick(); },
         "Setpunt moet een waarde van 0 tot 127,5 in halve graden zijn."},
        {"21,3", [](TQYD* w) { w->setp->setText(QStringLiteral("21,3")); w->bewaaralginstClick(); },
         "Setpunt moet een waarde van 0 tot 127,5 in halve graden zijn."},
        {"meetvertr 256", [](TQYD* w) { w->meetvertr->setText(QStringLiteral("256")); w->bewaaralginstClick(); },
         "Meetinterval moet een geheel getal van 0 tot 255 zijn."},
        {"alarm 128", [](TQYD* w) { w->maxal->setText(QStringLiteral("128")); w->SpeedButton3Click(); },
         "Maximum alarm moet een waarde van 0 tot 127,5 in halve graden zijn."},
        {"group 16", [](TQYD* w) { w->s1g[1]->setText(QStringLiteral("16")); w->bewaaractieadrClick(); },
         "Groep van lijn 1 moet een geheel getal van 0 tot 15 zijn."},
        {"negative group 16", [](TQYD* w) { w->neggrp->setText(QStringLiteral("16")); w->SpeedButton7Click(); },
         "Groep van het negatief adres moet een geheel getal van 0 tot 15 zijn."},
    };
    bureau();
    // The logic file is read before any case, so the last check can show that no refusal wrote it.
    const QByteArray before = mdtest::fileBytes(logicFile());
    for (const Case& c : cases) {
        // Changing the name away and back makes the window select the module afresh before each
        // case.
        select(QStringLiteral("X"));
        select(QStringLiteral("Temp bureau"));
        ui->messages.clear();
        c.act(w);
        ASSERT_EQ(ui->messages.size(), 1) << c.what;
        EXPECT_TRUE(ui->messages[0].text.startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << ui->messages[0].text.toStdString();
    }
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);
}

TEST_F(QydTest, PresetsAndNegativeLine)
{
    bureau();
    select(QStringLiteral("Temp bureau"));
    w->s1gClick(7);
    w->vptimerClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 313);
    w->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 295);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("DIM"));
    w->vpresetClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 287);
    // Double-clicking the negative line's text opens the chooser for that line, and the set and
    // timer presets are disabled there.
    w->negtxtDblClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 289);
    EXPECT_FALSE(w->vpset->isEnabled());
    EXPECT_FALSE(w->vptimer->isEnabled());
    w->negact->setChecked(false);
    EXPECT_EQ(w->negtxt->text(), QString());
    EXPECT_EQ(w->negadr->text(), QStringLiteral("0"));
}

} // namespace

#include "moduledialogs/dim_data.h"

namespace {

class DimdataTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().dimdata;
        // Two modules exist, but only the ulo_160 dimmer is offered in zoekprint, as the first
        // check counts; the Y_1.15 row is left out.
        outputsRow(QStringLiteral("Dimmer hal"), 3, 15, QStringLiteral("ulo_160"));
        outputsRow(QStringLiteral("Relais"), 3, 16, QStringLiteral("Y_1.15"));
        w->Show();
    }
    Tdimdata* w = nullptr;
};

TEST_F(DimdataTest, SendsTheThreeSettingsOfTheChosenModule)
{
    EXPECT_EQ(w->zoekprint->count(), 1);
    w->zoekprint->setEditText(QStringLiteral("Dimmer hal"));
    EXPECT_EQ(w->adnr->text(), QStringLiteral("15"));
    EXPECT_EQ(w->grnr->text(), QStringLiteral("3"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("ulo_160"));
    w->Button3Click();
    // One request is sent for each chosen setting, all to address 0F (15); the defaults 4, 7 and 9
    // lead their frames.
    EXPECT_EQ(sent(), hx("04 E0 0F D3 07 E0 0F D3 09 E0 0F D3"));
    w->CheckBox3->click();
    // Boxes 3 and 4 exclude each other, so ticking 3 clears 4.
    EXPECT_FALSE(w->CheckBox4->isChecked());
    w->CheckBox7->click();   // the ticked box stays ticked
    EXPECT_TRUE(w->CheckBox7->isChecked());
    w->CheckBox10->click();
    // settings lists the ticked numbers in rising order, and the next send starts with 03.
    EXPECT_EQ(w->settings(), (QList<int>{3, 7, 10}));
    w->Button3Click();
    EXPECT_EQ(sent().left(2), hx("03 E0"));
    w->Button1Click();
    EXPECT_EQ(w->settings(), (QList<int>{4, 7, 9}));
    EXPECT_EQ(sent(), QByteArray());
    w->opvrversieClick();
    w->opvrkouderesetClick();
    EXPECT_EQ(sent(), hx("0F E0 0F D3 10 E0 0F D3"));
}

TEST_F(DimdataTest, UnknownNameOrBadAddressSendsNothing)
{
    w->zoekprint->setEditText(QStringLiteral("Dimmer hal"));
    w->zoekprint->setEditText(QStringLiteral("Dimmer ha"));   // names no row: the shown module stays
    ui->messages.clear();
    w->Button3Click();
    ASSERT_EQ(ui->messages.size(), 1);
    // The save is refused by name, even though the fields still show the last module.
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    w->zoekprint->setEditText(QStringLiteral("Dimmer hal"));
    w->grnr->setText(QStringLiteral("16"));
    w->Button3Click();
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(sent(), QByteArray());
}

} // namespace
