// Number fields as an installer uses them: typed keys, the Up and Down keys and the arrows of the
// up-down beside the field, on a shown window.
#include "platform/numfield.h"
#include "platform/updown.h"
#include "userinput.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What the installer does after selecting the field's text: types, then presses keys.
struct NumberCase {
    const char* what;
    int min, max;
    const char* start;     // the field's text before
    const char* typed;     // replaces the text
    std::vector<Qt::Key> keys;
    const char* expected;
};

class NumberFieldTest : public ::testing::TestWithParam<NumberCase> {
protected:
    void SetUp() override
    {
        auto* lay = new QHBoxLayout(&window);
        edit = new QLineEdit(&window);
        edit->setAccessibleName(QStringLiteral("Adres"));
        updown = new vtl::UpDown(edit, 0, 255, 0, &window);
        lay->addWidget(edit);
        lay->addWidget(updown);
        window.show();
        ASSERT_TRUE(hand::activate(&window));
    }

    // A field with its up-down beside it, as the windows pair them.
    void pair(int min, int max, const QString& start, int increment = 1)
    {
        edit->setText(start);
        updown->setRange(min, max);
        updown->setIncrement(increment);
    }

    // Clears the field by keys and types text.
    ::testing::AssertionResult retype(const QString& text)
    {
        if (auto ok = hand::type(edit, QString()); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_A, Qt::ControlModifier); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_Delete); !ok)
            return ok;
        return hand::type(edit, text);
    }

    // A click on the up-down's up or down arrow, where it is drawn.
    ::testing::AssertionResult arrow(bool up) { return hand::click(up ? updown->upButton : updown->downButton); }

    QWidget window;
    QLineEdit* edit = nullptr;
    vtl::UpDown* updown = nullptr;
};

TEST_P(NumberFieldTest, TypedKeysAndArrowKeys)
{
    const NumberCase& c = GetParam();
    pair(c.min, c.max, QString::fromLatin1(c.start));
    ASSERT_TRUE(retype(QString::fromLatin1(c.typed)));
    for (Qt::Key k : c.keys)
        ASSERT_TRUE(hand::key(k));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFieldTest,
    ::testing::Values(
        NumberCase{"up steps from the typed value", 0, 255, "0", "10", {Qt::Key_Up}, "11"},
        NumberCase{"down steps from the typed value", 0, 255, "1", "10", {Qt::Key_Down, Qt::Key_Down}, "8"},
        NumberCase{"letters never stay", 0, 15, "0", "abc", {}, ""},
        NumberCase{"letters between digits are dropped", 0, 255, "0", "1a2", {}, "12"},
        NumberCase{"no more digits than the largest value has", 0, 255, "0", "2555", {}, "255"},
        NumberCase{"up stops at the largest value", 0, 255, "0", "255", {Qt::Key_Up}, "255"},
        NumberCase{"down stops at the smallest value", 1, 219, "5", "1", {Qt::Key_Down}, "1"},
        NumberCase{"a minus sign where the range is negative", -30, 40, "0", "-5", {Qt::Key_Down}, "-6"},
        NumberCase{"no minus sign where it is not", 0, 15, "0", "-5", {}, "5"},
        NumberCase{"an empty field steps from the smallest value", 0, 15, "3", "", {Qt::Key_Up}, "1"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return "case" + std::to_string(info.index); });

// The arrows start from what was typed in the field, not from their last value.
TEST_F(NumberFieldTest, ArrowsStepFromTheTypedValue)
{
    pair(0, 255, QStringLiteral("0"));
    ASSERT_TRUE(arrow(true));
    ASSERT_EQ(edit->text(), QStringLiteral("1"));
    ASSERT_TRUE(retype(QStringLiteral("10")));
    ASSERT_TRUE(arrow(true));
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
    ASSERT_TRUE(arrow(false));
    ASSERT_TRUE(arrow(false));
    EXPECT_EQ(edit->text(), QStringLiteral("9"));
}

// An up-down with an increment (the address of a pair of modules, 1 to 219 in steps of 2): the
// arrows and the Up and Down keys step by it from the number shown, also from a typed number
// between two steps or past the range, and stop at the range's ends.
TEST_F(NumberFieldTest, AnIncrementStepsArrowsAndKeysAlike)
{
    enum Hand { Up, Down, KeyUp, KeyDown };
    struct Case {
        const char* typed;
        std::vector<Hand> steps;
        std::vector<const char*> shown;   // the field after each step
    };
    const Case cases[] = {
        {"1", {Up, Up, KeyUp}, {"3", "5", "7"}},
        {"215", {Up, Up, Up, KeyUp}, {"217", "219", "219", "219"}},
        {"4", {Up, Down, KeyDown}, {"6", "4", "2"}},
        {"3", {Down, Down, KeyDown}, {"1", "1", "1"}},
        {"300", {Down, Down}, {"219", "217"}},
        {"256", {KeyUp}, {"219"}},
    };
    pair(1, 219, QStringLiteral("1"), 2);
    for (const Case& c : cases) {
        ASSERT_TRUE(retype(QString::fromLatin1(c.typed)));
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "a typed number stays as typed";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Hand h = c.steps[i];
            if (h == Up || h == Down) {
                ASSERT_TRUE(arrow(h == Up));
            } else {
                ASSERT_TRUE(hand::click(edit));
                ASSERT_TRUE(hand::key(h == KeyUp ? Qt::Key_Up : Qt::Key_Down));
            }
            EXPECT_EQ(edit->text().toStdString(), c.shown[i]) << "from " << c.typed << ", step " << i + 1;
        }
    }
}

// A new range holds for the arrows and the keys alike (a clock owner with 12 actions after one
// with 84), and the arrows are named after their field.
TEST_F(NumberFieldTest, ANewRangeHoldsForArrowsAndKeys)
{
    EXPECT_EQ(updown->upButton->accessibleName(), QStringLiteral("Adres hoger"));
    EXPECT_EQ(updown->downButton->accessibleName(), QStringLiteral("Adres lager"));
    pair(1, 84, QStringLiteral("80"));
    ASSERT_TRUE(arrow(true));
    EXPECT_EQ(edit->text(), QStringLiteral("81"));
    updown->setRange(1, 12);
    ASSERT_TRUE(retype(QStringLiteral("11")));
    ASSERT_TRUE(arrow(true));
    ASSERT_TRUE(arrow(true));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    ASSERT_TRUE(retype(QStringLiteral("12")));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    updown->setPosition(40);
    EXPECT_EQ(edit->text(), QStringLiteral("12")) << "a position past the range shows as its end";
}

// A field without an up-down steps by itself.
TEST_F(NumberFieldTest, AFieldWithoutArrowsStepsByTheKeys)
{
    updown->hide();
    edit->setText(QStringLiteral("7"));
    vtl::numfield::digits(edit, 0, 15);
    ASSERT_TRUE(retype(QStringLiteral("14x")));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    EXPECT_EQ(vtl::numfield::value(edit), 15);
}

// A field kept within its range: a key that would take the number past the range is not taken.
TEST_F(NumberFieldTest, AFieldWithinItsRangeRefusesKeysPastIt)
{
    updown->hide();
    struct Case {
        int min, max;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {0, 15, "x5y", "5"},      {0, 15, "16", "1"},         {0, 23, "25", "2"},
        {0, 23, "230", "23"},     {1, 65535, "70000", "7000"}, {1, 65535, "65535", "65535"},
        {1, 65535, "0", "0"},     // below the range while typing: the caller refuses it
        {-30, 40, "-35", "-3"},   {-30, 40, "45", "4"},       {-30, 40, "-30", "-30"},
    };
    for (const Case& c : cases) {
        vtl::numfield::within(edit, c.min, c.max);
        ASSERT_TRUE(retype(QString::fromLatin1(c.typed)));
        EXPECT_EQ(edit->text().toStdString(), c.expected) << c.typed << " in " << c.min << ".." << c.max;
    }
    // The Up key steps within the range as in any number field.
    vtl::numfield::within(edit, 0, 23);
    ASSERT_TRUE(retype(QStringLiteral("23")));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(edit->text(), QStringLiteral("23"));
}

} // namespace
