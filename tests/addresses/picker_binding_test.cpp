// Requests are bound to the caller's line or window when they are made; a choice that cannot be
// written whole is refused before the first write, with every table file left as it was.
#include "picker_fixture.h"

#include "core/pickertarget.h"

#include <QPushButton>

namespace {

using namespace pickertest;

// Each test makes a request to the output picker with a code, an owner table and a line, or a
// window and a kind, then chooses a row with pick or choose. It then checks the table files, the
// messages, the cursor, and whether the picker stays visible with its request kept. Refused
// choices are compared byte for byte against a snapshot taken just before the choice. Loop tests
// rerun TearDown and SetUp between cases so each case starts from a fresh project. kBoundLamp is
// the output row most tests pick.
const Out kBoundLamp{"Lamp", 1, 10, "XOT"};

class PickerBindingTest : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // Every test gets kBoundLamp in the outputs table, so pick(kBoundLamp) finds a row without
        // each test adding one.
        addOutputs({kBoundLamp});
    }
};

TEST_F(PickerBindingTest, TheRequestedLineIsWrittenWhereverTheCursorMovedMeanwhile)
{
    addLines(OwnerTable::Inputs, 30);
    TTable* t = forms().Proinp->Table1;
    requestAt(61, t, 12);
    t->setRecNo(20);
    ASSERT_TRUE(pick(kBoundLamp));
    EXPECT_EQ(field(t, 12, QStringLiteral("uitgang")), QStringLiteral("Lamp"));
    EXPECT_EQ(field(t, 20, QStringLiteral("uitgang")), QStringLiteral("line 20"));
    EXPECT_EQ(t->RecNo(), 12);
}

TEST_F(PickerBindingTest, LaterRequestReplacesTheEarlierOne)
{
    addLines(OwnerTable::Inputs, 5);
    addLines(OwnerTable::Axis, 5);
    requestAt(61, forms().Proinp->Table1, 2);
    // The second request, on the axis table, replaces the first, so kiescode holds 73. Unchanged
    // inputs.dbf bytes after the pick show the earlier inputs request wrote nothing.
    requestAt(73, forms().axis->Table1, 4);
    EXPECT_EQ(picker->kiescode, 73);
    const QByteArray inputs = testutil::readFile(file(QStringLiteral("inputs.dbf")));
    ASSERT_TRUE(pick(kBoundLamp));
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("inputs.dbf"))), inputs);
    EXPECT_EQ(field(forms().axis->Table1, 4, QStringLiteral("Uitgang")), QStringLiteral("Lamp"));
}

// A request that no longer has its target: message, nothing written, request dropped, picker hidden.
TEST_F(PickerBindingTest, LostTargetsAreRefused)
{
    struct Case {
        const char* name;
        // Runs after requestAt and breaks the bound target in one way: the line gone, the table
        // reopened, or the table closed.
        std::function<void(PickerFixture*)> arrange;   // after the request
    };
    const Case cases[] = {
        {"line deleted",
         [](PickerFixture*) {
             TTable* t = forms().Proinp->Table1;
             t->setRecNo(12);
             t->Delete();
         }},
        {"table reopened", [](PickerFixture*) { forms().mainform->tabelopenen(forms().Proinp->Table1); }},
        {"table closed", [](PickerFixture*) { forms().Proinp->Table1->Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addLines(OwnerTable::Inputs, 20);
        requestAt(61, forms().Proinp->Table1, 12);
        c.arrange(this);
        // Snapshot of every table file, taken after the target was broken but before the choice,
        // so only the choice's own writes could differ.
        const auto files = tableFiles();
        picker->alleuitgangenladenClick();
        ASSERT_TRUE(picker->choose(lineOf(kBoundLamp)));
        EXPECT_EQ(tableFiles(), files);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].kind, ui::Kind::Warning);
        // Only the closed-table case is expected to name the file in its warning.
        if (QString::fromLatin1(c.name) == QLatin1String("table closed")) {
            EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("inputs.dbf")));
        }
        EXPECT_FALSE(picker->isVisible());
        EXPECT_FALSE(picker->hasRequest());
        // Resets forms and project files so the next case does not inherit lines or the request
        // from this one.
        TearDown();
        SetUp();
    }
}

TEST_F(PickerBindingTest, WindowShowingAnotherModuleIsRefused)
{
    QWidget* w = forms().FEV;
    // The window's "pickerShows" property is read when the request is made. Changing it before the
    // choice makes the picker refuse with one message and leave s1n1 empty.
    w->setProperty("pickerShows", QStringLiteral("Sensor keuken"));
    picker->request(175, QStringLiteral("REL"));
    w->setProperty("pickerShows", QStringLiteral("Sensor salon"));
    ASSERT_TRUE(pick(kBoundLamp));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("s1n1"))->text().isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerBindingTest, WindowWithoutTheNamedControlsIsToldNotWritten)
{
    // A wind sensor window whose name edit of line 1 is not there.
    forms().Windsens->findChild<QLineEdit*>(QStringLiteral("s1n1"))->setObjectName(QStringLiteral("weg"));
    picker->request(189, QStringLiteral("REL"));
    ASSERT_TRUE(pick(kBoundLamp));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("s1n1"))) << qPrintable(ui->messages[0].text);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerBindingTest, ClosingThePickerDropsTheRequest)
{
    addLines(OwnerTable::Inputs, 4);
    requestAt(61, forms().Proinp->Table1, 2);
    // Close drops the request. Showing the picker again and choosing then writes no file.
    picker->Close();
    EXPECT_FALSE(picker->hasRequest());
    const auto files = tableFiles();
    picker->show();
    ASSERT_TRUE(pick(kBoundLamp));
    EXPECT_EQ(tableFiles(), files);
}

TEST_F(PickerBindingTest, ChosenRowGoneFromTheDatabaseWritesNothing)
{
    addLines(OwnerTable::Inputs, 4);
    addOutputs({{"Oud", 2, 3, "XOT", "9", "1"}});
    // Preset to "77" so the test can show a refused choice leaves gekozenrubriek9 untouched.
    picker->gekozenrubriek9 = QStringLiteral("77");
    requestAt(61, forms().Proinp->Table1, 2);
    picker->alleuitgangenladenClick();
    const QString line = lineOf({"Oud", 2, 3, "XOT"});
    ASSERT_TRUE(picker->lines().contains(line));
    // Deletes the "Oud" row just appended, after the list was loaded. The choice is refused with
    // the address-gone message, the line leaves the list, and the picker stays open with its
    // request.
    outputs->Last();
    outputs->Delete();
    const auto files = tableFiles();
    ASSERT_TRUE(picker->choose(line));
    EXPECT_EQ(tableFiles(), files);
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Dit adres staat niet meer in de adressendatabase.")});
    EXPECT_FALSE(picker->lines().contains(line));
    EXPECT_EQ(picker->gekozenrubriek9, QStringLiteral("77"));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->hasRequest());
}

TEST_F(PickerBindingTest, TheLastOfEqualLinesDecidesIncludingItsPartner)
{
    addLines(OwnerTable::Inputs, 4);
    addOutputs({{"Rol", 2, 20, "XOT", "21", "2"}, {"Rol", 2, 20, "XOT", "22", "2"}, {"Rol b", 2, 22, "XOT"}});
    requestAt(63, forms().Proinp->Table1, 3);
    ASSERT_TRUE(pick({"Rol", 2, 20, "XOT"}));
    EXPECT_EQ(picker->gekozenrubriek9, QStringLiteral("22"));
    EXPECT_EQ(field(forms().Proinp->Table1, 2, QStringLiteral("uitgang")), QStringLiteral("Rol b"));
    EXPECT_EQ(outputs->RecNo(), outputs->PhysicalCount());   // left on the last row
}

// One refusal case: request code, owner table, number of lines added, requested line k, chosen
// output row, and the kind passed to requestAt.
struct Refusal {
    const char* name;
    int code;
    OwnerTable table;
    int lines;
    int k;
    Out chosen;
    const char* soort = "ALL";
};

TEST_F(PickerBindingTest, RefusalsLeaveEveryTableFileByteIdentical)
{
    // Each case pairs a code with a choice its target cannot take whole. Examples are group 20,
    // address 300, a partner line past either end of the block, or a gateway row for codes
    // 208/209.
    const Refusal cases[] = {
        {"group out of range", 61, OwnerTable::Inputs, 5, 2, {"Groep 20", 20, 5, "XOT"}},
        {"address out of range", 61, OwnerTable::Inputs, 5, 2, {"Adres 300", 1, 300, "XOT"}},
        {"dim channel", 67, OwnerTable::Inputs, 5, 2, {"Stuur 40", 3, 40, "Ulo"}},
        {"dim channel qor", 257, OwnerTable::Qor, 5, 2, {"Stuur 13", 3, 13, "Ulo"}},
        {"dim channel IR", 77, OwnerTable::Rc5, 100, 2, {"Stuur 40", 3, 40, "Ulo"}},
        {"no partner", 63, OwnerTable::Inputs, 5, 2, {"Los", 2, 30, "XOT"}},
        {"no partner IR", 78, OwnerTable::Rc5, 100, 2, {"Los", 2, 30, "XOT"}},
        {"no partner touch", 155, OwnerTable::KnopTouch, 5, 2, {"Los", 2, 30, "XOT"}},
        {"scene on record 1", 66, OwnerTable::Inputs, 5, 1, {"Sfeer", 4, 221, "Hol"}},
        {"scene on record 2", 150, OwnerTable::KnopTouch, 5, 2, {"Sfeer", 4, 221, "Hol"}},
        {"stop line on the last record", 65, OwnerTable::Inputs, 5, 5, {"Dim", 3, 30, "HOL5T"}},
        {"amplifier past the end", 71, OwnerTable::Inputs, 5, 3, {"Vu", 7, 3, "vu_1"}},
        {"k+63 past the end", 75, OwnerTable::Rc5, 70, 10, {"Lamp", 1, 10, "XOT"}},
        {"timer line before the first", 62, OwnerTable::Inputs, 5, 1, {"Lamp", 1, 10, "XOT"}},
        {"gateway neither", 208, OwnerTable::Inputs, 5, 2, {"Pronto", 6, 3, "GEZ"}},
        {"gateway neither logic", 209, OwnerTable::Outlogic, 5, 2, {"Pronto", 6, 3, "GEZ"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        addLines(c.table, c.lines);
        addOutputs({c.chosen});
        // Maps the case's owner enum to the form table the lines were added to, so the cursor can
        // be checked afterwards.
        TTable* t = Tkiesuitgang::ownerTable(c.table);
        requestAt(c.code, t, c.k, QString::fromLatin1(c.soort));
        const auto files = tableFiles();
        ASSERT_TRUE(pick(c.chosen));
        EXPECT_EQ(tableFiles(), files);
        EXPECT_EQ(ui->messages.size(), 1);
        // A value refusal shows no modal window and leaves the fixture's recorded list empty.
        EXPECT_TRUE(ui->modalShown.isEmpty());
        EXPECT_TRUE(recorded.isEmpty());
        // A value refusal keeps the picker open for another choice, on the same line.
        EXPECT_TRUE(picker->isVisible());
        EXPECT_TRUE(picker->hasRequest());
        EXPECT_EQ(t->RecNo(), c.k);
        TearDown();
        SetUp();
    }
}

TEST_F(PickerBindingTest, LinesOfAnotherModuleAreNotTouched)
{
    addLines(OwnerTable::Inputs, 3, QStringLiteral("Eerste"));
    addLines(OwnerTable::Inputs, 3, QStringLiteral("Tweede"));
    const auto files = tableFiles();
    requestAt(64, forms().Proinp->Table1, 3);   // two lines forward from the block's last line
    ASSERT_TRUE(pick(kBoundLamp));
    EXPECT_EQ(tableFiles(), files);
    ASSERT_EQ(ui->messages.size(), 1);
}

TEST_F(PickerBindingTest, DimPercentageWindowRefusalChangesNoControl)
{
    QWidget* w = forms().FEV;
    NamedControlsTarget t(w);
    const QStringList names{"s1n1", "s1g1", "s1a1", "s1f1", "s1n2", "s1g2", "s1a2", "s1f2"};
    QStringList before;
    for (const QString& n : names)
        before << t.text(n);
    addOutputs({{"Stuur 40", 3, 40, "Ulo"}});
    picker->request(183, QStringLiteral("DIM"));
    ASSERT_TRUE(pick({"Stuur 40", 3, 40, "Ulo"}));
    QStringList after;
    for (const QString& n : names)
        after << t.text(n);
    EXPECT_EQ(after, before);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(PickerBindingTest, RegistryHoldsExactlyTheAssignedCodes)
{
    QList<int> want;
    // Codes 15 to 331 minus 118, 138 and 163 to 167: 317 minus 7 leaves 310.
    for (int c = 15; c <= 331; ++c)
        if (c != 118 && c != 138 && (c < 163 || c > 167))
            want << c;
    EXPECT_EQ(assignedPickCodes(), want);
    EXPECT_EQ(want.size(), 310);
}

TEST_F(PickerBindingTest, UnassignedCodesWriteNothingAndClose)
{
    addLines(OwnerTable::Inputs, 5);
    QList<int> codes;
    for (int c = 1; c <= 14; ++c)
        codes << c;
    // Exactly the codes left out of the registry. Each writes nothing, hides the picker and shows
    // no message.
    codes << 118 << 138 << 163 << 164 << 165 << 166 << 167;
    for (int code : codes) {
        SCOPED_TRACE(code);
        requestAt(code, forms().Proinp->Table1, 3);
        const auto files = tableFiles();
        ASSERT_TRUE(pick(kBoundLamp));
        EXPECT_EQ(tableFiles(), files);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

// ---- The gateway-button picker ----

TEST_F(PickerBindingTest, GatewayPickerEnabledStatesPerGateway)
{
    Tkiesmisc* misc = forms().kiesmisc;
    // Before FormActivate every one of the 16 buttons still carries the label "Button1".
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(misc->Button[i]->text(), QStringLiteral("Button1"));
    // misccode 1 sets the labels and disables "Bron 7" and "Bron 8". misccode 6 below disables a
    // different four.
    misc->misccode = 1;
    misc->FormActivate();
    QStringList disabled;
    for (int i = 0; i < 16; ++i)
        if (!misc->Button[i]->isEnabled())
            disabled << misc->Button[i]->text();
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("Bron 7"), QStringLiteral("Bron 8")}));
    misc->misccode = 6;
    misc->FormActivate();
    disabled.clear();
    for (int i = 0; i < 16; ++i)
        if (!misc->Button[i]->isEnabled())
            disabled << misc->Button[i]->text();
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("Mute"), QStringLiteral("Vorige (Previous)"),
                                     QStringLiteral("Volgende (Next)"), QStringLiteral("Bron +")}));
    EXPECT_EQ(misc->Button[0]->text(), QStringLiteral("Bron uit"));
    EXPECT_EQ(misc->Button[9]->text(), QStringLiteral("Volume +"));
    // Any other value leaves them as they are.
    misc->misccode = 0;
    misc->FormActivate();
    EXPECT_FALSE(misc->Button[11]->isEnabled());
}

TEST_F(PickerBindingTest, GatewayPickerWithoutRequestOrClosedWritesNothing)
{
    addLines(OwnerTable::Inputs, 5);
    Tkiesmisc* misc = forms().kiesmisc;
    const auto files = tableFiles();
    // Before any request: "Button1" everywhere, a click writes nothing and closes.
    misc->Show();
    misc->Button[1]->click();
    EXPECT_FALSE(misc->isVisible());
    EXPECT_EQ(tableFiles(), files);
    // Closed without a click: the gateway's line is written, the command line is not.
    ui->onModal = [](QWidget* w) {
        static_cast<VtlForm*>(w)->Close();
        return 0;
    };
    requestAt(208, forms().Proinp->Table1, 2, QStringLiteral("MISC"));
    addOutputs({{"Nuvo", 6, 1, "OXL"}});
    ASSERT_TRUE(pick({"Nuvo", 6, 1, "OXL"}));
    EXPECT_EQ(field(forms().Proinp->Table1, 3, QStringLiteral("uitgang")), QStringLiteral("Nuvo"));
    EXPECT_EQ(field(forms().Proinp->Table1, 2, QStringLiteral("uitgang")), QStringLiteral("line 2"));
    // A later click without a new request writes nothing either.
    misc->Show();
    misc->Button[3]->click();
    EXPECT_EQ(field(forms().Proinp->Table1, 2, QStringLiteral("uitgang")), QStringLiteral("line 2"));
}

} // namespace
