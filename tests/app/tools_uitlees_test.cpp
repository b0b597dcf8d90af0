// Module read-out: scan, version query and memory read-out against a gateway that answers like
// a module; the recognition and translation tables without a window.
#include "gateway_fixture.h"

#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/uitlees.h"
#include "app/uitlees_data.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace bustest {
namespace {

// Copies the row texts of a list widget in row order, so that a whole list can be compared in one
// expectation.
QStringList items(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

class UitleesTest : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        w = forms().uitlees;
        w->Timer1->stop();   // the tests tick themselves
    }
    // Calls the timer handler directly n times; with Timer1 stopped in SetUp, these are the only
    // ticks, so every tick count in the tests is exact.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            w->Timer1Timer();
    }
    Tuitlees* w = nullptr;
};

TEST_F(UitleesTest, ScanOfAGroupSendsAColdResetAndListsTheModulesOfThatGroup)
{
    // The scan button shows only once a group is chosen; index 3 gives group 3, as the message
    // text confirms.
    EXPECT_FALSE(w->Opvragenmodules->isVisibleTo(w));
    w->Groepselectie->setCurrentIndex(3);
    EXPECT_TRUE(w->Opvragenmodules->isVisibleTo(w));
    w->OpvragenmodulesClick();
    EXPECT_EQ(sent(), hex("10E0FFD3"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("De installatie wordt nu onderzocht op modules uit groep 3\nDit duurt ongeveer 40 sec."));
    EXPECT_EQ(ui->messages[0].buttons, int(ui::Yes));
    // scanloopt is 1 while the scan runs; the ScanWindow cases show it drop to 0 after (group + 1)
    // * 10 ticks.
    EXPECT_EQ(w->scanloopt, 1);

    // Two modules of group 3, one of group 4, and module 7 twice.
    answer(hex("05B3" "07B3" "09B4" "07B3"));
    // Each answer of the chosen group adds a row to all four lists, duplicates included, while the
    // group-4 answer adds none; the caption joins function, group and address.
    EXPECT_EQ(items(w->modulelijst), (QStringList{"Techniek 3 5", "Techniek 3 7", "Techniek 3 7"}));
    EXPECT_EQ(items(w->adresh), (QStringList{"5", "7", "7"}));
    EXPECT_EQ(items(w->groeph), (QStringList{"3", "3", "3"}));
    EXPECT_EQ(items(w->functieh), (QStringList{"Techniek", "Techniek", "Techniek"}));

    // Taking the second module.
    w->modulelijst->setCurrentRow(1);
    // Selecting row 1 copies its address and group into softad and softgr and shows zoekmodules.
    w->modulelijstClick();
    EXPECT_EQ(w->softad->text(), QStringLiteral("7"));
    EXPECT_EQ(w->softgr->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->zoekmodules->isVisibleTo(w));
}

TEST_F(UitleesTest, AClickInAnEmptyListDoesNothing)
{
    w->softad->setText(QStringLiteral("4"));
    w->zoekmodules->setVisible(false);
    // With no row in modulelijst, the click must leave softad and the hidden zoekmodules as they
    // were.
    w->modulelijstClick();
    EXPECT_EQ(w->softad->text(), QStringLiteral("4"));
    EXPECT_FALSE(w->zoekmodules->isVisibleTo(w));
}

struct ScanLength {
    int group;
    bool readOutBetween;
};

class ScanWindow : public UitleesTest, public ::testing::WithParamInterface<ScanLength> {};

TEST_P(ScanWindow, EndsAfterTenTicksPerGroupStep)
{
    const ScanLength p = GetParam();
    w->Groepselectie->setCurrentIndex(p.group);
    w->OpvragenmodulesClick();
    // The message announces (group + 1) * 10 seconds, so group 0 gives 10 and group 15 gives 160,
    // and the scan ends after that many ticks.
    const int window = (p.group + 1) * 10;
    EXPECT_TRUE(ui->messages[0].text.endsWith(QStringLiteral("Dit duurt ongeveer %1 sec.").arg(window)));
    if (p.readOutBetween) {
        ticks(2);
        w->versiemodule->setText(QStringLiteral("95"));   // a light sensor
        w->leesmoduitClick();
        ticks(1);
        // A second read-out restarts its own count only.
        w->leesmoduitClick();
        ticks(2);
        // The group choice may change meanwhile: the scan keeps its own.
        w->Groepselectie->setCurrentIndex(p.group == 0 ? 15 : 0);
        // 2 + 1 + 2 + (window - 6) = window - 1 ticks, the same as the plain branch, so the checks
        // below see the scan one tick before its end; for group 0 that is 9 ticks.
        ticks(window - 6);
    } else {
        ticks(window - 1);
    }
    EXPECT_EQ(w->scanloopt, 1);
    EXPECT_TRUE(w->bezig->isVisibleTo(w));
    // The last tick of the window ends the scan and clears scanloopt.
    ticks(1);
    EXPECT_EQ(w->scanloopt, 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, ScanWindow,
                         ::testing::Values(ScanLength{0, false}, ScanLength{15, false}, ScanLength{0, true},
                                           ScanLength{15, true}),
                         [](const auto& i) {
                             // Gives test names such as Group15WithReadOut.
                             return "Group" + std::to_string(i.param.group) + (i.param.readOutBetween ? "WithReadOut" : "");
                         });

TEST_F(UitleesTest, ScanListsOnlyItsOwnGroupEvenWhenTheChoiceChanges)
{
    w->Groepselectie->setCurrentIndex(2);
    w->OpvragenmodulesClick();
    w->Groepselectie->setCurrentIndex(5);
    // Answers of group 2 and of group 5 arrive after the choice moved to 5, yet only module 1 of
    // group 2 is listed: the scan filters by the group it started with.
    answer(hex("01B2" "02B5"));
    EXPECT_EQ(items(w->modulelijst), (QStringList{"Techniek 2 1"}));
}

TEST_F(UitleesTest, SoftwareCheckListsTheDatabaseRowsOfTheModuleAndEndsTheScan)
{
    TTable* t = forms().conf_lamp->Table1;
    // Two rows match group 3 address 7, Hal differs in address and Tuin in group, so the expected
    // lists keep table order: Keuken, then Berging.
    for (auto [name, g, a] : {std::tuple{"Keuken", 3, 7}, {"Hal", 3, 8}, {"Berging", 3, 7}, {"Tuin", 4, 7}}) {
        t->Append();
        t->FieldByName(QStringLiteral("naammodule")).setAsString(QLatin1String(name));
        t->FieldByName(QStringLiteral("groep")).setAsInteger(g);
        t->FieldByName(QStringLiteral("adres")).setAsInteger(a);
        t->Post();
    }
    w->Groepselectie->setCurrentIndex(3);
    w->OpvragenmodulesClick();
    w->softad->setText(QStringLiteral("7"));
    w->softgr->setText(QStringLiteral("3"));
    w->checksoftClick();
    // The software check ends the scan that OpvragenmodulesClick started.
    EXPECT_EQ(w->scanloopt, 0);
    EXPECT_EQ(items(w->naamb), (QStringList{"Keuken", "Berging"}));
    EXPECT_EQ(items(w->adresb), (QStringList{"7", "7"}));
    EXPECT_EQ(items(w->groepb), (QStringList{"3", "3"}));
    EXPECT_TRUE(forms().proout->DBGrid1->isVisibleTo(forms().proout));
    // Texts are compared: a typed 07 finds nothing.
    w->softad->setText(QStringLiteral("07"));
    w->checksoftClick();
    EXPECT_EQ(w->naamb->count(), 0);
}

TEST_F(UitleesTest, VersionQueryRecognisesTheLightSensor)
{
    // A type left from an earlier query; the click resets typemodule to the not-recognised text
    // until an answer comes.
    w->versiemodule->setText(QStringLiteral("Hol5T"));   // an earlier query's type
    w->softad->setText(QStringLiteral("7"));
    w->softgr->setText(QStringLiteral("3"));
    w->versiecheckClick();
    EXPECT_EQ(sent(), hex("0FE007D3"));
    // versievraag 1 marks the query as open; a fitting answer clears it and fills typemodule and
    // versiemodule.
    EXPECT_EQ(w->versievraag, 1);
    EXPECT_TRUE(w->typemodule->text().startsWith(QStringLiteral("Versie wordt niet herkend")));
    // A Techniek telegram of another group is no answer; one of group 0 is.
    answer(hex("64B5"));
    EXPECT_EQ(w->versievraag, 1);
    answer(hex("64B0"));
    EXPECT_EQ(w->versievraag, 0);
    EXPECT_EQ(w->typemodule->text(), QStringLiteral("Lichtsensor FEV"));
    EXPECT_EQ(w->versiemodule->text(), QStringLiteral("FEV"));
    EXPECT_TRUE(w->leesmodules->isVisibleTo(w));
}

TEST_F(UitleesTest, AVersionQueryIsGivenUpAtTheThirdTick)
{
    // Ticks 1 and 2 keep the query open and tick 3 gives it up; a matching answer after that
    // changes nothing, so versiemodule keeps its placeholder.
    w->versiecheckClick();
    ticks(2);
    EXPECT_EQ(w->versievraag, 1);
    ticks(1);
    EXPECT_EQ(w->versievraag, 0);
    answer(hex("64B0"));
    EXPECT_EQ(w->versiemodule->text(), QStringLiteral("-- Versie --"));
}

struct Module {
    const char* name;
    const char* softad;
    const char* softgr;
};

class UitleesRefusal : public UitleesTest, public ::testing::WithParamInterface<Module> {};

TEST_P(UitleesRefusal, AModuleOutOfRangeSendsNothingAndRaisesNoFlag)
{
    // Each case puts one field out of range or makes it unreadable; the version query and the
    // read-out must both refuse without sending or raising a flag, each with its own message,
    // hence two messages.
    w->softad->setText(QLatin1String(GetParam().softad));
    w->softgr->setText(QLatin1String(GetParam().softgr));
    w->versiecheckClick();
    w->versiemodule->setText(QStringLiteral("15"));
    w->leesmoduitClick();
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(w->versievraag, 0);
    EXPECT_EQ(w->eepromlezen, 0);
    EXPECT_EQ(ui->messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fields, UitleesRefusal,
                         ::testing::Values(Module{"Group16", "1", "16"}, Module{"Address256", "256", "0"},
                                           Module{"Text", "abc", "0"}, Module{"Negative", "1", "-1"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(UitleesTest, ReadOutOfALightSensorCollectsFifteenTicksAndTranslates)
{
    w->softad->setText(QStringLiteral("7"));
    w->softgr->setText(QStringLiteral("3"));
    // Version 100 is the light sensor, whose type length is 180 in the recognition table.
    w->versiemodule->setText(QStringLiteral("100"));
    w->leesmoduitClick();
    EXPECT_EQ(sent(), hex("11E007D3"));
    EXPECT_EQ(w->eepromlengte, 180);
    EXPECT_EQ(w->sectimer->text(), QStringLiteral("15"));
    // 659 two-byte telegrams, each a value i % 256 followed by 0x93; eepromdata gets one row per
    // telegram.
    QByteArray values;
    for (int i = 0; i < 659; ++i) {
        values.append(char(i % 256));
        values.append(char(0x93));
    }
    answer(values);
    ASSERT_EQ(w->eepromdata->count(), 659);
    // sectimer counts down from 15 by one per tick: after 14 ticks it shows 1 and nothing is
    // translated yet, and the 15th tick ends the read-out and translates.
    ticks(14);
    EXPECT_EQ(w->eepromlezen, 1);
    EXPECT_EQ(w->sectimer->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Databox->count(), 0);
    ticks(1);
    EXPECT_EQ(w->eepromlezen, 0);
    EXPECT_EQ(items(w->parambox), (QStringList{"0", "2"}));
    // Params come from values 0 and 2 and data from index 8 in steps of 2: 326 items, the last at
    // index 8 + 2 * 325 = 658, whose value is 658 % 256 = 146.
    ASSERT_EQ(w->Databox->count(), 326);
    EXPECT_EQ(w->Databox->item(0)->text(), QStringLiteral("8"));
    EXPECT_EQ(w->Databox->item(325)->text(), QStringLiteral("146"));
    EXPECT_TRUE(ui->messages.isEmpty());
    // Klok telegrams after the read-out are not collected; translating again appends.
    answer(hex("0193"));
    EXPECT_EQ(w->eepromdata->count(), 659);
    // Translating again appends rather than replaces: 2 + 2 params and 326 * 2 = 652 data items.
    w->vertaaldataClick();
    EXPECT_EQ(w->parambox->count(), 4);
    EXPECT_EQ(w->Databox->count(), 652);
}

TEST_F(UitleesTest, AShortReadOutShowsWhatCameAndWarnsWithBothCounts)
{
    w->versiemodule->setText(QStringLiteral("91"));
    w->leesmoduitClick();
    QByteArray values;
    for (int i = 0; i < 100; ++i) {
        values.append(char(i));
        values.append(char(0x90));
    }
    answer(values);
    ticks(15);
    // 100 values where 659 are needed: the data runs 8, 10 .. 98, which is (98 - 8) / 2 + 1 = 46
    // items, and the warning carries both counts.
    EXPECT_EQ(w->Databox->count(), 46);   // values 8, 10 .. 98
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("100")));
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("659")));
}

TEST_F(UitleesTest, WindSensorReadsOnlyItsTwoParameters)
{
    // A length left at 180 must be reset, because the wind sensor's type length is 0.
    w->eepromlengte = 180;   // left from an earlier read-out
    w->versiemodule->setText(QStringLiteral("115"));
    EXPECT_EQ(w->typemodule->text(), QStringLiteral("Windsensor JOQ"));
    w->leesmoduitClick();
    EXPECT_EQ(w->eepromlengte, 0);
    // Four values 9, 1, 2 and 3; with length 0 only the params at positions 0 and 2 are taken,
    // giving 9 and 2, and no data.
    answer(hex("0990" "0190" "0290" "0390"));
    ticks(15);
    EXPECT_EQ(items(w->parambox), (QStringList{"9", "2"}));
    EXPECT_EQ(w->Databox->count(), 0);
}

TEST_F(UitleesTest, PickerRequestIsBoundToCode211)
{
    // The picker request records code 211 and the kind ALL on the picker form.
    w->zoekmoduleClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 211);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("ALL"));
}

struct Recognition {
    const char* text;
    const char* caption;   // nullptr: not recognised
    const char* typeText;
    int length;
};

class RecognitionTable : public ::testing::TestWithParam<Recognition> {};

TEST_P(RecognitionTable, WholeTextsOfTheRanges)
{
    const Recognition& r = GetParam();
    // recognise() judges the whole text: 011, a leading space and a type name are refused, as are
    // 10, 101 and 181, while 11, 20, 100, 111 and 171 are accepted.
    const auto t = uitlees::recognise(QLatin1String(r.text));
    if (!r.caption) {
        EXPECT_FALSE(t.has_value()) << r.text;
        return;
    }
    ASSERT_TRUE(t.has_value()) << r.text;
    EXPECT_EQ(t->caption, QLatin1String(r.caption));
    EXPECT_EQ(t->typeText, QLatin1String(r.typeText));
    EXPECT_EQ(t->length, r.length);
    // lengthOfType must agree with the length that recognise() reports for each recognised type.
    EXPECT_EQ(uitlees::lengthOfType(t->typeText), r.length);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, RecognitionTable,
    ::testing::Values(Recognition{"11", "Dimmodule HOL5T", "Hol5T", 31}, Recognition{"20", "Dimmodule HOL5T", "Hol5T", 31},
                      Recognition{"31", "Bewegingsmelder GUX", "GUX", 31}, Recognition{"100", "Lichtsensor FEV", "FEV", 180},
                      Recognition{"111", "Windsensor JOQ", "JOQ", 0}, Recognition{"160", "Nuvo Comm. OXL", "OXL", 31},
                      Recognition{"171", "Art Sound Comm. UFW", "UFW", 31}, Recognition{"10", nullptr, nullptr, 0},
                      Recognition{"101", nullptr, nullptr, 0}, Recognition{"011", nullptr, nullptr, 0},
                      Recognition{" 95", nullptr, nullptr, 0}, Recognition{"FEV", nullptr, nullptr, 0},
                      Recognition{"181", nullptr, nullptr, 0}));

TEST(UitleesTranslation, PositionsForTheTwoLengths)
{
    QStringList values;
    for (int i = 0; i < 63; ++i)
        values << QString::number(i);
    // 63 values 0..62 with length 31: the params are values 0 and 2, and the data are the values
    // at 8, 10 .. 62, which is (62 - 8) / 2 + 1 = 28 items.
    const uitlees::Translation t31 = uitlees::translate(values, 31);
    EXPECT_EQ(t31.params, (QStringList{"0", "2"}));
    ASSERT_EQ(t31.data.size(), 28);
    EXPECT_EQ(t31.data.first(), QStringLiteral("8"));
    EXPECT_EQ(t31.data.last(), QStringLiteral("62"));
    EXPECT_TRUE(t31.complete());
    // An empty list gives no params, is incomplete, and reports that 63 values are needed for
    // length 31.
    const uitlees::Translation empty = uitlees::translate({}, 31);
    EXPECT_TRUE(empty.params.isEmpty());
    EXPECT_FALSE(empty.complete());
    EXPECT_EQ(empty.needed, 63);
}

} // namespace
} // namespace bustest
