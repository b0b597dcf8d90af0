// What the address database window puts on the bus, seen at a loopback TCP gateway: address
// tests, version and reboot, parameter programming, initial addressing, and the refusals.
#include "proout_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace proouttest {
namespace {

// Every test here starts with the loopback gateway connected, so each telegram the window sends
// can be read back with atGateway and checked to be the only one with expectNothingSent.
class SendTest : public ProoutFixture {
protected:
    void SetUp() override
    {
        ProoutFixture::SetUp();
        connectGateway();
    }
};

// One row of the button table: a test-name suffix, a function that picks the button out of a
// window, and the expected telegram written as spaced hex text for hex().
struct ButtonCase {
    const char* name;
    // A plain function pointer lets members of differing declared button types share one field;
    // as<> supplies one per member.
    QAbstractButton* (*button)(Tproout*);
    const char* bytes;
};

class TestButtons : public SendTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TestButtons, SendTheirTelegramsToTheSelectedAddress)
{
    // A record is given as name, group, address, version text and the list of ticked box numbers;
    // Y_1.20 is a version whose family enables these buttons.
    fill({{"Keuken", "2", "17", "Y_1.20", {}}});
    select(1);
    QAbstractButton* b = GetParam().button(p);
    // Asserted first because clicking a disabled button sends nothing, which would otherwise only
    // show up as a bare byte mismatch.
    ASSERT_TRUE(b->isEnabled());
    b->click();
    const QByteArray expected = hex(GetParam().bytes);
    // Exactly as many bytes as expected are read; comparing hex text makes a failure print both
    // byte lists readably.
    EXPECT_EQ(atGateway(int(expected.size())).toHex(' '), expected.toHex(' '));
    expectNothingSent();   // nothing more followed
    // A sent telegram must not also raise a message box.
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Turns a pointer to a widget member into a function of the window. The member is read when the
// test calls it, so the case table can be built before any window exists.
template <auto M>
QAbstractButton* as(Tproout* w)
{
    return w->*M;
}

// Each case's name becomes the test suffix, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TestButtons,
    ::testing::Values(ButtonCase{"Toggle", &as<&Tproout::toggleknop>, "11 22"},
                      ButtonCase{"Set", &as<&Tproout::setknop>, "11 32"},
                      ButtonCase{"Reset", &as<&Tproout::resetknop>, "11 12"},
                      ButtonCase{"Status", &as<&Tproout::statusknop>, "11 52"},
                      ButtonCase{"Analg", &as<&Tproout::analoogknop>, "11 82"},
                      ButtonCase{"Reboot", &as<&Tproout::cold_reset>, "10 E0 11 D2"},
                      ButtonCase{"Versie", &as<&Tproout::versie>, "0F E0 11 D2"},
                      ButtonCase{"NoBoxesProgrammed", &as<&Tproout::prog_param15>, "11 F2 00 00 00 00"},
                      ButtonCase{"Initial", &as<&Tproout::init>, "00 F0 11 B2 01 00"}),
    [](const auto& i) { return std::string(i.param.name); });

struct KeyCase {
    const char* name;
    // A pointer to member, read from the fixture window p only when the test runs.
    QAction* Tproout::*action;
    QKeySequence key;
    const char* bytes;
};

class FunctionKeys : public SendTest, public ::testing::WithParamInterface<KeyCase> {};

// Shows that the menu actions send their telegrams even though every button of the record is
// disabled.
TEST_P(FunctionKeys, SendEvenWhereTheFamilyDisablesTheButton)
{
    // A version of no family: every button of the record is disabled.
    fill({{"Keuken", "2", "17", "XYZ", {}}});
    select(1);
    QAction* a = p->*GetParam().action;
    // Also pins each action to its function key.
    EXPECT_EQ(a->shortcut(), GetParam().key);
    // trigger() runs the action directly; no key event passes through the window.
    a->trigger();
    const QByteArray expected = hex(GetParam().bytes);
    EXPECT_EQ(atGateway(int(expected.size())).toHex(' '), expected.toHex(' '));
    expectNothingSent();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FunctionKeys,
    ::testing::Values(KeyCase{"F6Versie", &Tproout::versie1, QKeySequence(Qt::Key_F6), "0F E0 11 D2"},
                      KeyCase{"F7Parameters", &Tproout::pp1, QKeySequence(Qt::Key_F7), "11 F2 00 00 00 00"},
                      KeyCase{"F8Toggle", &Tproout::toggle1, QKeySequence(Qt::Key_F8), "11 22"},
                      KeyCase{"F9Set", &Tproout::s1, QKeySequence(Qt::Key_F9), "11 32"},
                      KeyCase{"F10Reset", &Tproout::reset1, QKeySequence(Qt::Key_F10), "11 12"}),
    [](const auto& i) { return std::string(i.param.name); });

// Group 15 and address 255 are the largest values that still send; the Refusals cases show group
// 16 and address 300 refused.
TEST_F(SendTest, TimerTestAndVersionAtTheEndsOfTheRanges)
{
    fill({{"Tuin", "3", "40", "Y_1.20", {}}, {"Alle", "15", "255", "Y_1.20", {}}});
    select(1);
    p->tijdknop->click();
    EXPECT_EQ(atGateway(4).toHex(' '), hex("05 E8 28 63").toHex(' '));
    select(2);
    // The version telegram goes to the second record, which is selected at this point.
    p->versie->click();
    EXPECT_EQ(atGateway(4).toHex(' '), hex("0F E0 FF DF").toHex(' '));
    // Enter presses the default button "Versie".
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the window, Return must reach the default button and repeat the same
    // version telegram for record 2.
    QCoreApplication::sendEvent(p, &enter);
    EXPECT_EQ(atGateway(4).toHex(' '), hex("0F E0 FF DF").toHex(' '));
}

// ---- parameter programming -----------------------------------------------------------------

TEST_F(SendTest, ParameterWriteSendsTheBoxesAndTheRecordKeepsThemAfterClosing)
{
    fill({{"Keuken", "2", "17", "Y_1.20", {}}});
    select(1);
    // Ticks three boxes by clicking them, as the installer would, before programming.
    for (QCheckBox* b : {p->parameter1, p->parameter3, p->parameter9})
        b->click();
    p->prog_param15->click();
    EXPECT_EQ(atGateway(6).toHex(' '), hex("11 F2 05 01 00 00").toHex(' '));
    // Closing writes the ticks into the record: the three ticks read back as 1 in OPSTART, REFRESH
    // and AND, and MASTER, not ticked, stays 0.
    p->Close();
    EXPECT_EQ(fileField(0, "OPSTART").toInt(), 1);
    EXPECT_EQ(fileField(0, "REFRESH").toInt(), 1);
    EXPECT_EQ(fileField(0, "AND").toInt(), 1);
    EXPECT_EQ(fileField(0, "MASTER").toInt(), 0);
}

TEST_F(SendTest, AllSixteenBoxesGiveFFFF)
{
    fill({{"Keuken", "2", "17", "Y_1.20", {}}});
    select(1);
    // As a module window does: it sets the boxes and calls the routine.
    for (int k = 1; k <= 16; ++k)
        p->parameter[size_t(k)]->setChecked(true);
    // The slot is called directly, as a module window would, rather than through the button.
    p->prog_param15Click();
    EXPECT_EQ(atGateway(6).toHex(' '), hex("11 F2 FF FF 00 00").toHex(' '));
}

// Only programmed ticks are kept: without prog_param15 the tick never reaches the file, and the
// table still holds just the one record.
TEST_F(SendTest, ATickThatWasNeverProgrammedIsDroppedOnClosing)
{
    fill({{"Keuken", "2", "17", "Y_1.20", {}}});
    select(1);
    p->parameter3->click();
    p->Close();
    EXPECT_EQ(fileField(0, "REFRESH").toInt(), 0);
    EXPECT_EQ(t->RecordCount(), 1);
}

TEST_F(SendTest, NextLineFromTheMenuLoadsTheNextRecordsOwnBits)
{
    // Record X carries box 5 and record Y box 2, so the loaded boxes show which record is current.
    fill({{"X", "2", "17", "Y_1.20", {5}}, {"Y", "2", "18", "Y_1.20", {2}}});
    select(1);
    EXPECT_EQ(checkedBoxes(), QList<int>{5});
    // Moving by menu must reload the boxes; the next check would fail if X's ticks stayed on
    // screen.
    p->Volgendelijn1->trigger();
    EXPECT_EQ(p->Volgendelijn1->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(checkedBoxes(), QList<int>{2});
    p->pp1->trigger();
    // The parameter telegram follows the loaded record's address and bits; going back with
    // Vorigelijn1 sends X's again.
    EXPECT_EQ(atGateway(6).toHex(' '), hex("12 F2 02 00 00 00").toHex(' '));
    p->Vorigelijn1->trigger();
    EXPECT_EQ(p->Vorigelijn1->shortcut(), QKeySequence(Qt::Key_F4));
    p->pp1->trigger();
    EXPECT_EQ(atGateway(6).toHex(' '), hex("11 F2 10 00 00 00").toHex(' '));
}

// ---- initial addressing ------------------------------------------------------------------------

struct FlagCase {
    const char* name;
    QString vlag;
    bool expert;            // the second "Initial" button, which ignores the flag
    const char* bytes;      // empty: refused
};

// Each case sets the flag text in expert mode and presses one of the two initial buttons.
class InitialAddressing : public SendTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(InitialAddressing, GivesTheModuleAtZeroTheRecordsAddress)
{
    const FlagCase& c = GetParam();
    fill({{"Nieuw", "5", "12", "Y_1.20", {}}});
    select(1);
    // Expert mode comes first, since progvlag and the initial button are hidden until it is
    // switched on.
    p->ExpertmodeaanClick();
    p->progvlag->setText(c.vlag);
    (c.expert ? p->initial : p->init)->click();
    // A refusal must leave exactly one message, and that message quotes the rejected flag text.
    if (*c.bytes) {
        EXPECT_EQ(atGateway(6).toHex(' '), hex(c.bytes).toHex(' '));
        EXPECT_TRUE(ui->messages.isEmpty());
    } else {
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(c.vlag));
    }
    // Both branches must leave the bus quiet after the expected telegram or the refusal.
    expectNothingSent();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, InitialAddressing,
    ::testing::Values(FlagCase{"Default176", QStringLiteral("176"), false, "00 F0 0C B5 01 00"},
                      FlagCase{"Zero", QStringLiteral("0"), false, "00 F0 0C 05 01 00"},
                      FlagCase{"ExpertButtonIgnoresTheFlag", QStringLiteral("0"), true, "00 F0 0C B5 01 00"},
                      FlagCase{"NotANumber", QStringLiteral("abc"), false, ""},
                      FlagCase{"NotAMultipleOf16", QStringLiteral("177"), false, ""},
                      FlagCase{"Beyond240", QStringLiteral("256"), false, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- refusals ------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    QList<Rec> rows;    // the first is selected; none: empty table
};

class Refusals : public SendTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each of the thirteen senders must show one warning and send nothing, and the outputs file must
// be byte for byte what it was before.
TEST_P(Refusals, NothingReachesTheBusAndTheFileStaysAsItWas)
{
    fill(GetParam().rows);
    const bool empty = GetParam().rows.isEmpty();
    if (!empty)
        select(1);
    else
        p->helplijnladenClick();
    // Snapshot of the file bytes, compared after the table is closed at the end.
    const QByteArray before = testutil::readFile(outputsPath());
    const QList<std::function<void()>> senders = {
        [&] { p->toggleknopClick(); }, [&] { p->SetknopClick(); },      [&] { p->ResetknopClick(); },
        [&] { p->statusknopClick(); }, [&] { p->analoogknopClick(); },  [&] { p->tijdknopClick(); },
        [&] { p->versieClick(); },     [&] { p->cold_resetClick(); },   [&] { p->prog_param15Click(); },
        [&] { p->initClick(); },       [&] { p->initialClick(); },      [&] { p->pp1->trigger(); },
        [&] { p->toggle1->trigger(); }};
    for (const auto& send : senders) {
        const qsizetype shown = ui->messages.size();
        // Exactly one new message per attempt, so a sender that warns twice or not at all fails
        // here.
        send();
        ASSERT_EQ(ui->messages.size(), shown + 1);
        EXPECT_EQ(ui->messages.last().kind, ui::Kind::Warning);
        if (!empty) {
            // The warning must name the record that was refused.
            EXPECT_TRUE(ui->messages.last().text.contains(GetParam().rows[0].naam));
        }
    }
    // The status list checks every module it will ask before its first telegram.
    const qsizetype shown = ui->messages.size();
    p->statuslijstClick();
    // The status list warns once for a bad record and says nothing for an empty table; in both
    // cases it ends with checkmodus at 0.
    EXPECT_EQ(ui->messages.size(), shown + (empty ? 0 : 1));
    EXPECT_EQ(m->checkmodus, 0);
    // Ticking a box of an empty table adds no record.
    if (empty)
        p->parameter3->setChecked(!p->parameter3->isChecked());
    expectNothingSent();
    // Closing the table writes any pending change, so the comparison below catches records added
    // or altered.
    t->Close();
    EXPECT_EQ(testutil::readFile(outputsPath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Refusals,
    ::testing::Values(RefusalCase{"Group16", {{"Zestien", "16", "17", "Y_1.20", {}}}},
                      RefusalCase{"Address300", {{"Driehonderd", "2", "300", "Y_1.20", {}}}},
                      RefusalCase{"BlankAddress", {{"Leeg", "2", "", "Y_1.20", {}}}},
                      RefusalCase{"EmptyTable", {}}),
    [](const auto& i) { return std::string(i.param.name); });

// With the table closed and the database name pointing to a file the test never creates,
// activating and closing the window must raise no message, while a send raises one and puts
// nothing on the bus.
TEST_F(SendTest, WithoutProjectNothingIsSentAndActivatingShowsNoError)
{
    t->Close();
    t->DatabaseName = dir.file(QStringLiteral("geen-project"));
    p->FormActivate();
    p->FormClose();
    EXPECT_TRUE(ui->messages.isEmpty());
    p->toggleknopClick();
    EXPECT_EQ(ui->messages.size(), 1);
    expectNothingSent();
}

} // namespace
} // namespace proouttest
