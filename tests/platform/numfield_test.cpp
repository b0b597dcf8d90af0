// Number fields as an installer uses them: typed keys, the Up and Down keys and the arrows of a
// spin box beside the field, on a shown window.
#include "platform/numfield.h"
#include "userinput.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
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
        spin = new QSpinBox(&window);
        lay->addWidget(edit);
        lay->addWidget(spin);
        window.show();
        ASSERT_TRUE(hand::activate(&window));
    }

    // A field with a spin box beside it whose value follows the field, as the windows pair them.
    void pair(int min, int max, const QString& start)
    {
        spin->setRange(min, max);
        edit->setText(start);
        QObject::connect(spin, &QSpinBox::valueChanged, edit, [this](int v) { edit->setText(QString::number(v)); });
        vtl::numfield::arrows(edit, spin);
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

    // A click on the spin box's up or down arrow, where the style draws it.
    ::testing::AssertionResult arrow(bool up)
    {
        QStyleOptionSpinBox opt;
        opt.initFrom(spin);
        opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect r = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                                      up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
        return hand::clickAt(spin, r.center());
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QSpinBox* spin = nullptr;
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

// The spin box's own arrows start from what was typed in the field, not from their last value.
TEST_F(NumberFieldTest, SpinArrowsStepFromTheTypedValue)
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

// A field without a spin box steps by itself.
TEST_F(NumberFieldTest, AFieldWithoutArrowsStepsByTheKeys)
{
    spin->hide();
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
    spin->hide();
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
