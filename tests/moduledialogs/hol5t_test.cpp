// The HOL5T dimmer window over a loopback gateway: load, saves of its register cells, parameters,
// tests, factory programming and the refusals that leave table and bus untouched.
#include "md_fixture.h"

#include "addresses/proout.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/moduleblock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// Drives the shared HOL5T dimmer form; as in the GUX tests, row first+k of a block holds cell k+2.
class Hol5tTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        w = forms().HOL5T;
    }
    // "Dimmer living" 2/40: cells 2 20/7, 3 5/0, 8 12/1 "Lamp keuken", 10 30/2 "Relais".
    int living(bool withBlock = true)
    {
        // opstart and master in the outputs row appear as param1 and param2 on load.
        outputsRow(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T_12"), {{"opstart", 1}, {"master", 1}});
        // Without a block the module exists only in the outputs table; the returned 0 is not a row
        // number.
        if (!withBlock)
            return 0;
        const int first = block(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T"),
                                QStringLiteral("HOL5T_12"), {{2, {20, 7}}, {3, {5, 0}}, {8, {12, 1}}, {10, {30, 2}}});
        setLine(first + 6, {{"actuitgang", "Lamp keuken"}});
        setLine(first + 8, {{"actuitgang", "Relais"}});
        return first;
    }
    void select(const QString& naam)
    {
        w->Show();
        w->zoekprint->setEditText(naam);
    }
    THOL5T* w = nullptr;
};

TEST_F(Hol5tTest, LoadShowsCellsParametersAndGroups)
{
    // Another module's block before this one's: the load takes the dimmer's own lines.
    block(QStringLiteral("Ander"), 2, 41, QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"), {{2, {99, 99}}});
    living();
    select(QStringLiteral("Dimmer living"));
    EXPECT_EQ(w->adnr->text(), QStringLiteral("40"));
    EXPECT_EQ(w->grnr->text(), QStringLiteral("2"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("HOL5T_12"));
    EXPECT_EQ(w->kdt->text(), QStringLiteral("20"));
    EXPECT_EQ(w->dsnel->text(), QStringLiteral("7"));
    EXPECT_EQ(w->recsnel->text(), QStringLiteral("5"));
    EXPECT_EQ(w->ad1->text(), QStringLiteral("12"));
    EXPECT_EQ(w->gr1->text(), QStringLiteral("1"));
    EXPECT_EQ(w->tekst1->text(), QStringLiteral("Lamp keuken"));
    EXPECT_EQ(w->reladr->text(), QStringLiteral("30"));
    EXPECT_EQ(w->relgrp->text(), QStringLiteral("2"));
    EXPECT_EQ(w->relnm->text(), QStringLiteral("Relais"));
    EXPECT_TRUE(w->param1->isChecked());
    EXPECT_TRUE(w->param2->isChecked());
    EXPECT_FALSE(w->param5->isChecked());
    // With the block loaded, the relay group and the scene settings are shown and the scene action
    // addresses are hidden.
    EXPECT_TRUE(w->relstuur->isVisibleTo(w));
    EXPECT_TRUE(w->sfeerinstellingen->isVisibleTo(w));
    EXPECT_FALSE(w->sfeeractieadressen->isVisibleTo(w));
    EXPECT_TRUE(ui->messages.isEmpty());

    // A name that matches no row changes nothing.
    select(QStringLiteral("Dimmer liv"));
    EXPECT_EQ(w->adnr->text(), QStringLiteral("40"));
    EXPECT_EQ(w->kdt->text(), QStringLiteral("20"));
}

TEST_F(Hol5tTest, ScenesOffParameterHidesBothSceneGroupsAndUnticksSceneBoxes)
{
    outputsRow(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T_12"),
               {{"refresh", 1}, {"reser1", 1}, {"reser2", 1}});
    block(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"));
    select(QStringLiteral("Dimmer living"));
    // param5 on hides both scene groups. Turning it off shows the scene settings, and the scene
    // action addresses appear only when param6 is also ticked.
    EXPECT_TRUE(w->param5->isChecked());
    EXPECT_FALSE(w->param3->isChecked());
    EXPECT_FALSE(w->sfeerinstellingen->isVisibleTo(w));
    EXPECT_FALSE(w->sfeeractieadressen->isVisibleTo(w));
    w->param5->setChecked(false);
    EXPECT_TRUE(w->sfeerinstellingen->isVisibleTo(w));
    w->param6->setChecked(true);
    EXPECT_TRUE(w->sfeeractieadressen->isVisibleTo(w));
}

TEST_F(Hol5tTest, FactoryProgrammingSendsAddressOneThenTheSettingsToTheModule)
{
    const int first = living();
    select(QStringLiteral("Dimmer living"));
    // The factory button and production box stay hidden until the menu action is triggered;
    // triggering it again hides them and unchecks the action.
    EXPECT_TRUE(w->Progalles->isHidden());
    w->Fabrieksprogrammatie1->trigger();
    EXPECT_FALSE(w->Progalles->isHidden());
    EXPECT_FALSE(w->productiebox->isHidden());
    EXPECT_TRUE(w->ProductieTestinstellingen1->isChecked());
    w->Progalles->click();
    // Telegram order: the address telegram first, then general cells 2 and 3, action cells 8 and
    // 9, relay cell 10, and last the parameter byte 03 (opstart and master). The scene cells 4 to
    // 7 are skipped.
    EXPECT_EQ(sent(), hx("FF FF 01 B0 01 00"
                         "28 F2 14 07 02 00 28 F2 05 00 03 00"
                         "28 F2 0C 01 08 00 28 F2 00 00 09 00"
                         "28 F2 1E 02 0A 00"
                         "28 F2 03 00 00 00"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    const auto rows = mdtest::dbfRows(logicFile());
    // Offsets 0, 1, 6, 7 and 8 are cells 2, 3, 8, 9 and 10, the cells that were sent; offset 2
    // (cell 4, a scene) keeps aan_af 0.
    for (int off : {0, 1, 6, 7, 8})
        EXPECT_EQ(rows[first - 1 + off].value(QStringLiteral("aan_af")), QStringLiteral("1")) << off;
    EXPECT_EQ(rows[first - 1 + 2].value(QStringLiteral("aan_af")), QStringLiteral("0"));   // scenes not sent
    EXPECT_EQ(rows[first - 1 + 1].value(QStringLiteral("actgroep")), QStringLiteral("0"));
    EXPECT_EQ(rows[first - 1 + 6].value(QStringLiteral("actuitgang")), QStringLiteral("Lamp keuken"));

    w->Fabrieksprogrammatie1->trigger();
    EXPECT_TRUE(w->Progalles->isHidden());
    EXPECT_FALSE(w->Fabrieksprogrammatie1->isChecked());
}

TEST_F(Hol5tTest, SceneLevelsAreSavedAndCheckedFirst)
{
    const int first = living();
    select(QStringLiteral("Dimmer living"));
    w->Sferenmanueelinstellen1->trigger();
    EXPECT_FALSE(w->sf[1]->isHidden());
    EXPECT_FALSE(w->bewaarsfeerinst->isHidden());
    for (int n = 1; n <= 8; ++n)
        w->sf[size_t(n)]->setText(QString::number(10 * n));
    w->bewaarsfeerinst->click();
    EXPECT_EQ(sent(), hx("28 F2 0A 14 04 00 28 F2 1E 28 05 00 28 F2 32 3C 06 00 28 F2 46 50 07 00"));
    EXPECT_EQ(lineField(first + 3, "actadres"), QStringLiteral("30"));
    EXPECT_EQ(lineField(first + 3, "actgroep"), QStringLiteral("40"));

    const QByteArray before = mdtest::fileBytes(logicFile());
    // Scene levels are percentages, so 101 is refused before anything is written or sent.
    w->sf[1]->setText(QStringLiteral("101"));
    w->bewaarsfeerinstClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Sfeer 1 moet een geheel getal van 0 tot 100 zijn.")));
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);
}

TEST_F(Hol5tTest, RangeRefusalsSendAndWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(THOL5T*)> act;
        const char* message;
    };
    // Each case pairs one field edit with the action that reads that field; the action may be a
    // save, factory programming, direct control or an action test. Each must raise exactly one
    // message.
    const Case cases[] = {
        {"kdt 256", [](THOL5T* w) { w->kdt->setText(QStringLiteral("256")); w->bewaaralginstClick(); },
         "Kortdruktijd moet een geheel getal van 0 tot 255 zijn."},
        {"recsnel abc", [](THOL5T* w) { w->recsnel->setText(QStringLiteral("abc")); w->bewaaralginstClick(); },
         "Recordsnelheid moet een geheel getal van 0 tot 255 zijn."},
        {"gr2 16", [](THOL5T* w) { w->gr2->setText(QStringLiteral("16")); w->bewaaractieadrClick(); },
         "Groep van sfeeractie 2 moet een geheel getal van 0 tot 15 zijn."},
        {"reladr 300", [](THOL5T* w) { w->reladr->setText(QStringLiteral("300")); w->bewaarrelstuurClick(); },
         "Adres van het relais stuuradres moet een geheel getal van 0 tot 255 zijn."},
        {"factory with relgrp 16", [](THOL5T* w) { w->relgrp->setText(QStringLiteral("16")); w->ProgallesClick(); },
         "Groep van het relais stuuradres moet een geheel getal van 0 tot 15 zijn."},
        {"rst 101", [](THOL5T* w) { w->rst->setText(QStringLiteral("101")); w->rechtstuurClick(); },
         "Directe sturing moet een geheel getal van 0 tot 100 zijn."},
        {"test gr1 16", [](THOL5T* w) { w->gr1->setText(QStringLiteral("16")); w->vpsetClick(); },
         "Groep van sfeeractie 1 moet een geheel getal van 0 tot 15 zijn."},
    };
    living();
    const QByteArray logic = mdtest::fileBytes(logicFile());
    const QByteArray outputs = mdtest::fileBytes(outputsFile());
    for (const Case& c : cases) {
        // Reloading through an unknown name restores the table's values, so one case's bad entry
        // does not reach the next case.
        select(QStringLiteral("X"));
        select(QStringLiteral("Dimmer living"));
        ui->messages.clear();
        c.act(w);
        ASSERT_EQ(ui->messages.size(), 1) << c.what;
        EXPECT_TRUE(ui->messages[0].text.startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << ui->messages[0].text.toStdString();
    }
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), logic);
    EXPECT_EQ(mdtest::fileBytes(outputsFile()), outputs);
}

TEST_F(Hol5tTest, DimSpeedAboveTwentyAsksFirst)
{
    const int first = living();
    select(QStringLiteral("Dimmer living"));
    // 20 is the highest dim speed saved without a question; 0x14 goes as the second byte of cell
    // 2.
    w->dsnel->setText(QStringLiteral("20"));
    w->bewaaralginstClick();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(sent(), hx("28 F2 14 14 02 00 28 F2 05 00 03 00"));

    const QByteArray before = mdtest::fileBytes(logicFile());
    w->dsnel->setText(QStringLiteral("21"));
    // Each queued answer is consumed by the question the next action asks.
    ui->answers << ui::No;
    // 21 asks first; answering No must leave both table and bus as they were.
    w->bewaaralginstClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, THOL5T::dimSpeedQuestion());
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);

    ui->answers << ui::Yes;
    w->bewaaralginstClick();
    // With Yes, 21 (0x15) is sent and stored as actgroep of the block's first row, cell 2.
    EXPECT_EQ(sent(), hx("28 F2 14 15 02 00 28 F2 05 00 03 00"));
    EXPECT_EQ(lineField(first, "actgroep"), QStringLiteral("21"));

    // In factory programming the No skips the general settings only.
    ui->answers << ui::No;
    w->ProgallesClick();
    // The No drops only cells 2 and 3; the address telegram, the action and relay cells and the
    // parameter byte still go out.
    EXPECT_EQ(sent(), hx("FF FF 01 B0 01 00 28 F2 0C 01 08 00 28 F2 00 00 09 00 28 F2 1E 02 0A 00 28 F2 03 00 00 00"));

    // Button2 puts 20, 7 and 5 back in the three general fields without sending anything.
    w->Button2Click();
    EXPECT_EQ(w->kdt->text(), QStringLiteral("20"));
    EXPECT_EQ(w->dsnel->text(), QStringLiteral("7"));
    EXPECT_EQ(w->recsnel->text(), QStringLiteral("5"));
    EXPECT_EQ(sent(), QByteArray());
}

TEST_F(Hol5tTest, TestButtonsSendTheirTelegrams)
{
    living();
    select(QStringLiteral("Dimmer living"));
    w->test[3]->click();
    EXPECT_EQ(sent(), hx("DF 82"));
    // Pressing and releasing the dim test button send separate telegrams; the rec8 button sends
    // nothing.
    QTest::mousePress(w->testdim, Qt::LeftButton);
    EXPECT_EQ(sent(), hx("28 82"));
    QTest::mouseRelease(w->testdim, Qt::LeftButton);
    EXPECT_EQ(sent(), hx("DC 82"));
    w->rec1->click();
    EXPECT_EQ(sent(), hx("E5 82"));
    w->rec8->click();
    EXPECT_EQ(sent(), QByteArray());
    w->rechtstuur->click();
    EXPECT_EQ(sent(), hx("32 E0 28 62"));
    w->Button5->click();
    w->Button7->click();
    w->Button1->click();
    EXPECT_EQ(sent(), hx("4B E0 28 62 00 E0 28 62 0F E0 28 62"));
    // The action and relay tests send what they always sent, whatever their hints say.
    w->vpset->click();
    w->vpreset->click();
    w->SpeedButton3->click();
    w->SpeedButton4->click();
    EXPECT_EQ(sent(), hx("0C 11 0C 31 1E 32 1E 12"));
    w->opvrversie->click();
    w->opvrkoudereset->click();
    EXPECT_EQ(sent(), hx("0F E0 28 D2 10 E0 28 D2"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Hol5tTest, ParameterByteTwoIsTheModuleRowsOwn)
{
    living();
    // klok is set on the dimmer's own outputs row, record 1.
    ot->setRecNo(1);
    ot->FieldByName(QStringLiteral("klok")).setAsInteger(1);
    ot->Post();
    // The address database last showed another record with every box ticked.
    const int other = outputsRow(QStringLiteral("Alles"), 5, 5, QStringLiteral("Y_1.15"),
                                 {{"opstart", 1}, {"master", 1}, {"refresh", 1}, {"invers", 1}, {"reser1", 1},
                                  {"reser2", 1}, {"reser3", 1}, {"reser4", 1}, {"and", 1}, {"or", 1}, {"inp", 1},
                                  {"cyclus", 1}, {"klok", 1}, {"res1", 1}, {"res2", 1}, {"res3", 1}});
    // The address form last loaded a record with every box ticked. The parameter save must build
    // its second byte from the dimmer's own row: only klok, giving 0x10, with byte one 03 from
    // opstart and master.
    ot->setRecNo(other);
    forms().proout->helplijnladenClick();
    select(QStringLiteral("Dimmer living"));
    w->param7->setChecked(true);
    w->bewaarparametersClick();
    EXPECT_EQ(sent(), hx("28 F2 03 10 00 00"));
    // The save leaves param7 unticked, since the byte it sent does not carry that box.
    EXPECT_FALSE(w->param7->isChecked());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Hol5tTest, WithoutBlockEveryActionWarnsAndSendsNothing)
{
    // Another module's block last in the table: never taken for the dimmer's.
    living(false);
    // The other module's block is the only block in the table, so taking the last block would pick
    // it.
    block(QStringLiteral("Ander"), 2, 41, QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"), {{2, {99, 99}}});
    const QByteArray before = mdtest::fileBytes(logicFile());
    select(QStringLiteral("Dimmer living"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    EXPECT_EQ(w->kdt->text(), QStringLiteral("0"));
    EXPECT_EQ(w->tekst1->text(), QString());
    // Every save and factory programming must give the same single warning while the module has no
    // block.
    for (auto act : {&THOL5T::bewaaralginstClick, &THOL5T::bewaarsfeerinstClick, &THOL5T::bewaaractieadrClick,
                     &THOL5T::bewaarrelstuurClick, &THOL5T::ProgallesClick}) {
        ui->messages.clear();
        (w->*act)();
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    }
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(mdtest::fileBytes(logicFile()), before);

    // Parameters without a row of the module's address: the same warning.
    w->adnr->setText(QStringLiteral("41"));
    ui->messages.clear();
    w->bewaarparametersClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, notFoundMessage());
    EXPECT_EQ(sent(), QByteArray());
}

TEST_F(Hol5tTest, ListHoldsUloAndHolVersionsAndThePickerCodesAreBound)
{
    // Lowercase ulo_ and HOL5T_ rows are listed, but Ulo_160 is not, so the version prefix match
    // is case-sensitive.
    outputsRow(QStringLiteral("Oud"), 1, 14, QStringLiteral("ulo_160"));
    outputsRow(QStringLiteral("Nieuw"), 2, 40, QStringLiteral("HOL5T_12"));
    outputsRow(QStringLiteral("Hoofdletter"), 3, 14, QStringLiteral("Ulo_160"));
    w->Show();
    QStringList items;
    for (int i = 0; i < w->zoekprint->count(); ++i)
        items << w->zoekprint->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Oud"), QStringLiteral("Nieuw")}));

    // Each name field opens the output picker with its own code, always for relay outputs (REL).
    for (const auto& [fn, code] : {std::pair{&THOL5T::tekst1DblClick, 111}, std::pair{&THOL5T::tekst2DblClick, 112},
                                   std::pair{&THOL5T::relnmDblClick, 168}}) {
        (w->*fn)();
        EXPECT_EQ(forms().kiesuitgang->kiescode, code);
        EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("REL"));
    }
}

} // namespace
