// The module windows as the installer meets them: opened from the start menu or the favourites,
// a module chosen from the list by mouse, values typed, the store and test buttons clicked where
// they are drawn (windows taller than the screen scroll them into view), and the bytes checked at
// a loopback gateway; answers come from the gateway as a module sends them.
#include "md_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/menu1.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/dim_data.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "platform/updown.h"
#include "platform/screenfit.h"
#include "userinput.h"
#include "drawnsizes.h"
#include "dbf/tablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::moduledialogs;
using mdtest::hx;

namespace {

// Replaces a field's text as a person does: click into it, select all, erase, type.
::testing::AssertionResult dlgHandRetype(QWidget* field, const QString& text)
{
    if (auto ok = hand::type(field, QString()); !ok)
        return ok;
    if (auto ok = hand::key(Qt::Key_A, Qt::ControlModifier); !ok)
        return ok;
    if (auto ok = hand::key(Qt::Key_Backspace); !ok)
        return ok;
    return hand::type(field, text);
}

class DlgHand : public mdtest::ModuleDialogFixture {
protected:
    // The window's frame fits the laptop screen less its task bar.
    static ::testing::AssertionResult fitsTheScreen(QWidget* w)
    {
        if (w->isMaximized())
            return ::testing::AssertionSuccess();   // the window manager fits it to the work area
        const QSize room = screenfit::room(w);
        if (w->width() > room.width() || w->height() > room.height())
            return ::testing::AssertionFailure() << "the window is " << w->width() << "x" << w->height()
                                                 << ", the room " << room.width() << "x" << room.height();
        return ::testing::AssertionSuccess();
    }
};

// The motion detector: a line typed and given a function by mouse, its group stored and
// programmed; the AND condition's input state asked and the gateway's answer shown.
TEST_F(DlgHand, MotionDetectorStoresTypedLinesAndShowsTheAnsweredInputState)
{
    outputsRow(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX_31"));
    const int first = block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {{2, {60, 0}}});
    setLine(first + 2, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp hal"}, {"functie", "Set"}, {"fcttext", 4}});
    TGUX* w = forms().GUX;
    ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label16));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Gang")));
    EXPECT_EQ(w->tc_adr->text(), QStringLiteral("17"));
    EXPECT_EQ(w->s1n[1]->text(), QStringLiteral("Lamp hal"));

    ASSERT_TRUE(hand::click(w->s1act[2]));
    EXPECT_TRUE(w->s1act[2]->isChecked());
    ASSERT_TRUE(dlgHandRetype(w->s1g[2], QStringLiteral("2")));
    ASSERT_TRUE(dlgHandRetype(w->s1a[2], QStringLiteral("x9")));   // a letter does not stay
    ASSERT_TRUE(hand::pick(w->s1f[2], QStringLiteral("Toggle")));
    EXPECT_EQ(w->s1g[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(w->s1a[2]->text(), QStringLiteral("9"));
    EXPECT_EQ(w->s1f[2]->currentText(), QStringLiteral("Toggle"));
    EXPECT_TRUE(w->s1act[2]->isChecked());
    ASSERT_TRUE(hand::click(w->bewaaractieadr));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("11 F2 05 31 04 00 11 F2 09 22 05 00 11 F2 00 00 06 00 11 F2 00 00 07 00").toHex(' ').toStdString());
    EXPECT_EQ(lineField(first + 3, "actadres"), QStringLiteral("9"));
    EXPECT_EQ(lineField(first + 3, "functie"), QStringLiteral("Toggle"));

    ASSERT_TRUE(hand::click(w->param0));
    ASSERT_TRUE(hand::click(w->CheckBox1));
    ASSERT_TRUE(hand::click(w->toesting));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("02 E0 11 D2").toHex(' ').toStdString());
    answer(hx("05 B2"));   // inputs 1 and 3 active
    EXPECT_TRUE(w->ai[1]->isVisibleTo(w));
    EXPECT_FALSE(w->ai[2]->isVisibleTo(w));
    EXPECT_TRUE(w->ai[3]->isVisibleTo(w));
    EXPECT_FALSE(w->vraagin->isChecked());
    EXPECT_EQ(messages(), QStringList());
}

// The light sensor asks the module for its measured value; the gateway's answer shows.
TEST_F(DlgHand, LightSensorShowsTheMeasuredValueTheModuleAnswers)
{
    outputsRow(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV_21"));
    block(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV"), QStringLiteral("FEV_21"), {{2, {50, 0}}});
    TFEV* w = forms().FEV;
    ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label15));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Licht tuin")));
    ASSERT_TRUE(hand::click(w->opvragen));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("02 E0 09 D0").toHex(' ').toStdString());
    answer(hx("7B 72"));
    EXPECT_EQ(w->actueelgroep->text(), QStringLiteral("2"));
    EXPECT_EQ(w->actueeladres->text(), QStringLiteral("123"));
    EXPECT_FALSE(w->vraag->isChecked());
    EXPECT_EQ(messages(), QStringList());
}

// The wind sensor is taller than the screen: it opens within it, its settings are typed and
// stored, and the parameters at its foot are reached by scrolling and programmed.
TEST_F(DlgHand, WindSensorFitsTheScreenAndItsLowestButtonsAreReached)
{
    outputsRow(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ_11"));
    const int first =
        block(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ"), QStringLiteral("JOQ_11"), {{2, {48, 3}}, {3, {10, 2}}});
    TWindsens* w = forms().Windsens;
    ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label18));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Wind dak")));
    ASSERT_TRUE(dlgHandRetype(w->pulsaantal, QStringLiteral("50")));
    ASSERT_TRUE(dlgHandRetype(w->meetperiode, QStringLiteral("4")));
    ASSERT_TRUE(dlgHandRetype(w->opentol, QStringLiteral("12")));
    ASSERT_TRUE(dlgHandRetype(w->dichttol, QStringLiteral("3")));
    ASSERT_TRUE(hand::click(w->bewaaralginst));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("30 F3 32 04 02 00 30 F3 0C 03 03 00").toHex(' ').toStdString());
    EXPECT_EQ(lineField(first, "actadres"), QStringLiteral("50"));

    ASSERT_TRUE(hand::click(w->param0));
    ASSERT_TRUE(hand::click(w->bewaarparameters));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("30 F3 01 00 00 00").toHex(' ').toStdString());
    EXPECT_EQ(mdtest::dbfRows(outputsFile())[0][QStringLiteral("opstart")], QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList());
}

// The temperature sensor, opened from the favourites: it fits the screen, and the buttons that
// lay below it (the negative-temperature line, the alarms, "Reset alarmen") are clicked.
TEST_F(DlgHand, TemperatureSensorStoresEveryGroupByMouseOnALaptopScreen)
{
    outputsRow(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD_1"), {{"opstart", 1}, {"invers", 1}});
    const int first = block(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD"), QStringLiteral("QYD_1"),
                            {{2, {41, 15}}, {3, {0, 3}}, {4, {2, 5}}, {5, {10, 61}}});
    setLine(first + 38, {{"actadres", 9}, {"actgroep", 2}, {"actuitgang", "Sirene"}});
    TQYD* w = forms().QYD;
    ASSERT_TRUE(hand::activate(m));
    ui->messages.clear();   // what the program said while it started
    ASSERT_TRUE(hand::click(m->Button18));   // "Vantrel QYD"
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Temp bureau")));
    EXPECT_EQ(w->setp->text(), QStringLiteral("20,5"));

    ASSERT_TRUE(dlgHandRetype(w->setp, QStringLiteral("21,5")));
    ASSERT_TRUE(hand::click(w->bewaaralginst));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("1E F4 2B 0F 02 00 1E F4 00 03 03 00 1E F4 02 05 04 00").toHex(' ').toStdString());
    EXPECT_EQ(lineField(first, "actadres"), QStringLiteral("43"));
    // The Up key and the arrow step whole degrees from the half degree shown.
    ASSERT_TRUE(hand::click(w->setp));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(w->setp->text(), QStringLiteral("22,5"));
    ASSERT_TRUE(hand::click(w->UpDown2->upButton));
    EXPECT_EQ(w->setp->text(), QStringLiteral("23,5"));
    ASSERT_TRUE(hand::click(w->bewaaralginst));
    EXPECT_EQ(sent().left(6).toHex(' ').toStdString(), hx("1E F4 2F 0F 02 00").toHex(' ').toStdString());

    ASSERT_TRUE(dlgHandRetype(w->maxal, QStringLiteral("35")));
    ASSERT_TRUE(hand::click(w->SpeedButton3));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("1E F4 0A 46 05 00").toHex(' ').toStdString());

    ASSERT_TRUE(dlgHandRetype(w->negadr, QStringLiteral("1a1")));
    EXPECT_EQ(w->negadr->text(), QStringLiteral("11"));
    ASSERT_TRUE(hand::click(w->SpeedButton7));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("1E F4 0B 02 28 00").toHex(' ').toStdString());
    EXPECT_EQ(lineField(first + 38, "actadres"), QStringLiteral("11"));

    ASSERT_TRUE(hand::click(w->SpeedButton5));   // "Reset alarmen"
    ASSERT_TRUE(hand::click(w->bewaarparameters));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("1E 14 1E F4 09 00 00 00").toHex(' ').toStdString());
    EXPECT_EQ(messages(), QStringList());
}

// The external voltage reader: its timer typed and stored, the second group of lines stored.
TEST_F(DlgHand, VoltageReaderStoresItsTimerAndSecondGroupByMouse)
{
    outputsRow(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ_191"));
    const int first = block(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ"), QStringLiteral("HAZ_191"), {{2, {60, 0}}});
    setLine(first + 6, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Reset"}, {"fcttext", 2}});
    THAZ* w = forms().HAZ;
    ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label17));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Poort")));
    ASSERT_TRUE(dlgHandRetype(w->pulsaantal, QStringLiteral("90")));
    ASSERT_TRUE(hand::click(w->bewaaralginst));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("08 F1 5A 00 02 00 08 F1 00 00 03 00").toHex(' ').toStdString());
    ASSERT_TRUE(hand::click(w->SpeedButton4));
    EXPECT_EQ(sent().toHex(' ').toStdString(),
              hx("08 F1 05 11 08 00 08 F1 00 00 09 00 08 F1 00 00 0A 00 08 F1 00 00 0B 00").toHex(' ').toStdString());
    EXPECT_EQ(messages(), QStringList());
}

// The dimmer: its dim speed typed and the general settings stored.
TEST_F(DlgHand, DimmerStoresItsGeneralSettingsByMouse)
{
    outputsRow(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T_12"), {{"opstart", 1}, {"master", 1}});
    const int first = block(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"),
                            {{2, {20, 7}}, {3, {5, 0}}});
    THOL5T* w = forms().HOL5T;
    ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label14));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Dimmer living")));
    EXPECT_EQ(w->kdt->text(), QStringLiteral("20"));
    ASSERT_TRUE(dlgHandRetype(w->dsnel, QStringLiteral("12")));
    ASSERT_TRUE(hand::click(w->bewaaralginst));
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("28 F2 14 0C 02 00 28 F2 05 00 03 00").toHex(' ').toStdString());
    EXPECT_EQ(lineField(first, "actgroep"), QStringLiteral("12"));
    EXPECT_EQ(messages(), QStringList());
}

// The dimmer data settings: one box of a group ticked by mouse, the three settings sent.
TEST_F(DlgHand, DimmerDataSendsTheSettingsTickedByMouse)
{
    outputsRow(QStringLiteral("Dimmer hal"), 3, 15, QStringLiteral("ulo_160"));
    Tdimdata* w = forms().dimdata;
    ASSERT_TRUE(openFromStartMenu(m->Label4, m->Label22));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Dimmer hal")));
    EXPECT_EQ(w->adnr->text(), QStringLiteral("15"));
    ASSERT_TRUE(hand::click(w->CheckBox3));
    EXPECT_FALSE(w->CheckBox4->isChecked());
    ASSERT_TRUE(hand::click(w->Button3));   // "Zend naar de module"
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("03 E0 0F D3 07 E0 0F D3 09 E0 0F D3").toHex(' ').toStdString());
    EXPECT_EQ(messages(), QStringList());
}

// The Axis table, opened from the start menu: a line chosen in the grid, its function chosen
// from the list, the line programmed.
TEST_F(DlgHand, AxisLineChosenGivenAFunctionAndProgrammed)
{
    ASSERT_TRUE(writeEmptyTable(schemaAxis(), projectFile(QStringLiteral("axis.dbf"))));
    Taxis* w = forms().axis;
    TTable* t = w->Table1;
    m->tabelopenen(t);
    ASSERT_TRUE(t->Active());
    for (int kan : {3, 130}) {
        t->Append();
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Axis"));
        t->FieldByName(QStringLiteral("Printnumme")).setAsString(QStringLiteral("20"));
        t->FieldByName(QStringLiteral("EVENT")).setAsString(QStringLiteral("Inbraak zone %1").arg(kan));
        t->FieldByName(QStringLiteral("Uitgang")).setAsString(QStringLiteral("Sirene"));
        t->FieldByName(QStringLiteral("KanNr")).setAsInteger(kan);
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
        t->FieldByName(QStringLiteral("Adres")).setAsInteger(5);
        t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Reset"));
        t->FieldByName(QStringLiteral("actief")).setAsString(QStringLiteral("1"));
        t->Post();
    }
    t->First();
    ASSERT_TRUE(openFromStartMenu(m->Label4, m->Label20));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(fitsTheScreen(w));
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 1, Taxis::ColFunctie, true));
    ASSERT_TRUE(w->fct_box->isVisible());
    const auto items = w->fct_box->findItems(QStringLiteral("Set"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    ASSERT_TRUE(hand::clickCell(w->fct_box, w->fct_box->row(items[0])));
    EXPECT_FALSE(w->fct_box->isVisible());
    ASSERT_TRUE(hand::click(w->b441));   // "PR"
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("14 F0 05 31 02 F1").toHex(' ').toStdString());
    EXPECT_EQ(mdtest::dbfRows(projectFile(QStringLiteral("axis.dbf")))[1][QStringLiteral("functie")], QStringLiteral("Set"));
    ASSERT_TRUE(hand::click(w->b448));   // "Axis on"
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("01 E0 FE DF").toHex(' ').toStdString());
    EXPECT_EQ(messages(), QStringList());
}

// Axis fills the work area from the first time it is drawn: it never shows at its layout's size
// first, to grow under the installer's hand when the window system answers the maximise.
TEST_F(DlgHand, AxisOpensAtItsMaximisedSize)
{
    ASSERT_TRUE(writeEmptyTable(schemaAxis(), projectFile(QStringLiteral("axis.dbf"))));
    Taxis* w = forms().axis;
    m->tabelopenen(w->Table1);
    testutil::DrawnSizes drawn(w);
    ASSERT_TRUE(openFromStartMenu(m->Label4, m->Label20));
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::waitFor([&drawn] { return !drawn.sizes().isEmpty(); }));
    EXPECT_TRUE(drawn.onlyMaximised());
}

} // namespace

#include "qor_fixture.h"

namespace {

// The input module's connection check: the answer arrives from the gateway and its handler asks
// the installer a question in a real message box. While the installer reads it, the asked
// question's time limit passes: no "Geen antwoord van de module" comes on top, and nothing more
// goes out when they answer "Nee".
class DlgHandQor : public qortest::QorFixture {};

TEST_F(DlgHandQor, AQuestionOpenedByAnAnswerGetsNoTimeOutOnTop)
{
    ASSERT_TRUE(hand::activate(m));
    ui->messages.clear();   // what the program said while it started
    ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
    ASSERT_TRUE(q->isVisible());
    EXPECT_GE(q->zoekprint->maxVisibleItems(), 10) << "the module list shows more than a line before one is loaded";
    ASSERT_TRUE(hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")));
    ASSERT_TRUE(q->p4->isChecked());
    ASSERT_TRUE(hand::click(q->Button1));   // "Check"
    EXPECT_EQ(sent().toHex(' ').toStdString(), hx("17 E0 09 D1").toHex(' ').toStdString());

    ui::Backend* scripted = ui::setBackend(nullptr);
    bool timeOutOnTop = false;
    QString said;
    {
        hand::Answer nee(QStringLiteral("Nee"));
        nee.whileOpen = [&](QWidget*) {
            // The installer reads for longer than the question's limit; a time-out message
            // would open on top of this box and be answered here.
            hand::Answer ok(QStringLiteral("OK"));
            advance(3100);
            AnswerService::instance().checkTimeouts();
            timeOutOnTop = ok.answered();
        };
        answer(techniek(2));
        ASSERT_TRUE(hand::waitFor([&] { return nee.answered(); }));
        said = nee.text();
        EXPECT_TRUE(nee.failure().isEmpty()) << nee.failure().toStdString();
    }
    ui::setBackend(scripted);
    EXPECT_TRUE(said.contains(QStringLiteral("De instellingen zijn niet correct."))) << said.toStdString();
    EXPECT_FALSE(timeOutOnTop);
    EXPECT_EQ(AnswerService::instance().openCount(), 0);
    EXPECT_TRUE(q->p4->isChecked());
    EXPECT_FALSE(q->p2->isChecked());
    EXPECT_EQ(sent(), QByteArray());
}

// The input module's main path: a switch's line clicked in the grid, the whole switch programmed.
TEST_F(DlgHandQor, ALineClickedInTheGridProgramsItsSwitch)
{
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
    ASSERT_TRUE(hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")));
    auto* model = qobject_cast<TableModel*>(q->grid->model());
    ASSERT_NE(model, nullptr);
    const int row3 = model->rowOfRecNo(rec(hal, 1, 3));
    ASSERT_GE(row3, 0);
    ASSERT_TRUE(hand::clickCell(q->grid, row3, 0));
    EXPECT_EQ(t->RecNo(), rec(hal, 1, 3));
    ASSERT_TRUE(hand::click(q->progschak));
    EXPECT_EQ(sent().toHex(' ').toStdString(),
              hx("09 F1 14 32 03 00 09 F1 82 00 04 00 09 F1 00 00 05 00 09 F1 00 00 06 00 "
                 "09 F1 C8 23 07 00 09 F1 81 00 08 00 09 F1 07 73 09 00 09 F1 84 00 0A 00")
                  .toHex(' ')
                  .toStdString());
}

// Each guided fill-in button says in words what it fills in: its face is never the control's own
// name, its hint is the tool tip and what a screen reader says. With a switch chosen by its
// button ("Drukknop1", "Hulpknop7" for the auxiliary buttons' group), a click where the fill-in
// button is drawn writes the pattern's function into the switch's first line and asks the address
// picker for its target, or opens the panel that completes the switch; the panel's close button
// hides it again.
TEST_F(DlgHandQor, EachFillInButtonSaysWhatItDoesAndFillsTheSwitch)
{
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
    ASSERT_TRUE(hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")));
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // the switch buttons
    struct Case {
        QToolButton* TQOR::*button;
        const char* face;
        int schak;
        const char* functie;      // of the switch's first line afterwards; none: left as it was
        QGroupBox* TQOR::*panel;  // the panel it opens; none: the address picker
    };
    const Case cases[] = {
        {&TQOR::vptoggle, "Toggle", 1, "Toggle", nullptr},
        {&TQOR::vpset, "Set", 1, "Set", nullptr},
        {&TQOR::vpreset, "Reset", 1, "Reset", nullptr},
        {&TQOR::vpuitgang, "Uitgang", 1, "Volgen", nullptr},
        {&TQOR::SpeedButton1, "Dimfunctie", 1, "Analoog", nullptr},
        {&TQOR::vpschakelaar, "Schakelaar", 1, "Set", nullptr},
        {&TQOR::vptimer, "Timer", 1, "Data", nullptr},
        {&TQOR::vpdimmer, "Dimmer", 1, "Analoog", nullptr},
        {&TQOR::vpdimpercent, "Dim %", 1, "Data", nullptr},
        {&TQOR::rolgelijkop, "Rol DC op", 1, "Set", nullptr},
        {&TQOR::rolgelijkaf, "Rol DC neer", 1, "Reset", nullptr},
        {&TQOR::vprolluik, "Rolluik", 1, "Reset", nullptr},
        {&TQOR::miscrs, "Misc", 1, "Misc", nullptr},
        {&TQOR::vpdisptemp, "Temp. display", 1, "Data", nullptr},
        {&TQOR::vpdispmuziek, "Muz. display", 1, "Data", nullptr},
        {&TQOR::vpmuziek, "Muziek", 1, "Misc", nullptr},
        {&TQOR::vpsfeer, "Sfeer", 1, "Data", nullptr},
        {&TQOR::SpeedButton4, "Pulsteller", 1, "---", &TQOR::pulsbox},
        {&TQOR::SpeedButton6, "Kort drukken", 1, nullptr, &TQOR::klbox},
        {&TQOR::SpeedButton7, "Lang drukken", 1, nullptr, &TQOR::klbox},
        {&TQOR::vptimeruit, "Timer", 7, "Data", nullptr},
        {&TQOR::vpmasterslave, "Master/Slave", 7, "Volgen", nullptr},
        {&TQOR::vpvolguitgang, "Volgen", 7, nullptr, &TQOR::volgbox},
        {&TQOR::vptimervolguitgang, "Volgen timer", 7, nullptr, &TQOR::vtbox},
        {&TQOR::SpeedButton5, "Volgen timer (Reset)", 7, nullptr, &TQOR::vtbox},
        {&TQOR::SpeedButton8, "Dim %", 7, "Data", nullptr},
        {&TQOR::SpeedButton9, "Dimfunctie", 7, "Analoog", nullptr},
    };
    Tkiesuitgang* picker = forms().kiesuitgang;
    for (const Case& c : cases) {
        QToolButton* b = q->*c.button;
        SCOPED_TRACE(b->objectName().toStdString());
        const int first = rec(hal, c.schak, 1);
        setQor(first, {{"Functie", "Basis"}});
        ASSERT_TRUE(hand::click(c.schak == 7 ? q->hs7 : q->sch1));   // to the switch's first line
        ASSERT_EQ(t->RecNo(), first);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.face));
        EXPECT_NE(b->text(), b->objectName());
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_EQ(b->accessibleName(), b->toolTip());
        ASSERT_TRUE(hand::click(b));
        EXPECT_EQ(qf(first, "Functie"), QString::fromUtf8(c.functie ? c.functie : "Basis"));
        if (!c.panel) {
            EXPECT_TRUE(picker->isVisible());
            picker->Close();
            continue;
        }
        QGroupBox* panel = q->*c.panel;
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(picker->isVisible());
        QToolButton* close = nullptr;
        for (QToolButton* x : panel->findChildren<QToolButton*>())
            if (x->toolTip() == QLatin1String("Klik hier om het venster Tips_Tricks af te sluiten."))
                close = x;
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(hand::click(close));
        EXPECT_FALSE(panel->isVisible());
    }
}

// The installer opens the editor of a line's "Uitgang" cell as they do (a click on the cell, a
// second click on it), types a name and presses a fill-in button, which takes no focus: the
// button fills the switch as it does from the finished line, the name stays in the line it was
// typed in, and no warning says the lines are not the module's.
TEST_F(DlgHandQor, AFillInButtonPressedWhileACellIsEditedActsOnTheFinishedLine)
{
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
    ASSERT_TRUE(hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")));
    if (!q->sch1->isVisible()) {
        ASSERT_TRUE(hand::key(Qt::Key_F12));   // the switch buttons
    }
    struct Case {
        QToolButton* TQOR::*button;
        int reg;                  // the register line whose cell is edited
        const char* functie;      // of that line afterwards
    };
    const Case cases[] = {
        {&TQOR::vptoggle, 1, "Toggle"},
        {&TQOR::vpreset, 1, "Reset"},
        {&TQOR::vpset, 2, "Set"},
    };
    Tkiesuitgang* picker = forms().kiesuitgang;
    for (const Case& c : cases) {
        SCOPED_TRACE((q->*c.button)->objectName().toStdString());
        const int line = rec(hal, 1, c.reg);
        const QString typed = QStringLiteral("Plafond ") + (q->*c.button)->text();
        ASSERT_TRUE(hand::click(q->sch1));
        const int row = q->gridModel->rowOfRecNo(line);
        ASSERT_TRUE(hand::clickCell(q->grid, row, TQOR::ColUitgang));
        ASSERT_EQ(t->RecNo(), line);
        ASSERT_TRUE(hand::clickCell(q->grid, row, TQOR::ColUitgang));
        const QModelIndex cell = q->gridModel->index(row, TQOR::ColUitgang);
        ASSERT_TRUE(hand::waitFor([&] { return q->grid->indexWidget(cell) != nullptr; })) << "no editor opened";
        QWidget* editor = q->grid->indexWidget(cell);
        ASSERT_TRUE(dlgHandRetype(editor, typed));
        ui->messages.clear();
        ASSERT_TRUE(hand::click(q->*c.button));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(q->grid->indexWidget(cell), nullptr) << "the editor is still open";
        EXPECT_EQ(qf(line, "Functie"), QString::fromUtf8(c.functie));
        EXPECT_EQ(qf(line, "uitgang"), typed);
        EXPECT_EQ(qf(line, "On_Off"), QStringLiteral("1"));
        // The lines after it in the switch are cleared by the pattern; the name went into none.
        for (int r = c.reg + 1; r <= 4; ++r)
            EXPECT_EQ(qf(rec(hal, 1, r), "uitgang"), QString()) << "register " << r;
        EXPECT_EQ(t->RecNo(), line);
        EXPECT_TRUE(picker->isVisible());
        picker->Close();
    }
}

// On a laptop's screen (1280x800 less a task bar) and on a larger one, the module's grid shows
// its eight columns whole side by side, a long output name too, with no sideways scroll bar,
// and three switches' lines (twelve) at once.
TEST_F(DlgHandQor, TheGridShowsItsEightColumnsWholeAndThreeSwitches)
{
    setQor(rec(hal, 2, 1), {{"Functie", "Toggle"}, {"Flank", "Kort drukken"}, {"Groep", 15}, {"adres", 255},
                            {"uitgang", "Verlichting keuken en eetplaats"}, {"On_Off", 1}});
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
    ASSERT_TRUE(hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")));
    QTableView* g = q->grid;
    ASSERT_EQ(g->model()->columnCount(), 8);
    const QHeaderView* h = g->horizontalHeader();
    const QAbstractItemView* view = g;
    for (int c = 0; c < 8; ++c) {
        const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(g->columnViewportPosition(c), 0) << title.toStdString();
        EXPECT_LE(g->columnViewportPosition(c) + h->sectionSize(c), g->viewport()->width()) << title.toStdString();
        EXPECT_GE(h->sectionSize(c), std::max(h->sectionSizeHint(c), view->sizeHintForColumn(c))) << title.toStdString();
    }
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_GE(hand::linesRoom(g), 12) << "the grid is " << g->height() << " px high, its header " << g->horizontalHeader()->height() << ", its view " << g->viewport()->height();
}

} // namespace
