// The start menu and its sub-panels: every entry lies inside the main window, whatever its
// height and wherever the menu bar stands, also after a resize; a click on an entry opens the
// window it names.
#include "app_fixture.h"
#include "inputs/klavier.h"
#include "moduledialogs/dim_data.h"
#include "userinput.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace apptest {
namespace {

class StartMenuTest : public AppFixture, public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    // A program started on a project, its main window `height` pixels high, the menu bar at
    // the top or the bottom as vtl.ini says.
    Tmainform* startAt(int height, bool barAtTop)
    {
        namesProject(QStringLiteral("Villa"));
        makeProject(QStringLiteral("Villa"));
        IniFile(vtlIni()).writeInteger(QStringLiteral("graphscreens"), QStringLiteral("pos"),
                                       barAtTop ? 1 : 0);
        Tmainform* m = start();
        m->resize(1000, height);
        m->show();
        settle();
        return m;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    static void resizeTo(Tmainform* m, int height)
    {
        m->resize(m->width(), height);
        settle();
    }

    // The user moves the mouse onto a label of the start menu.
    static void hover(QLabel* label)
    {
        const QPointF at(label->width() / 2.0, label->height() / 2.0);
        QEnterEvent e(at, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &e);
    }

    // Where in the client area a label lies, and whether the user can reach it there.
    static ::testing::AssertionResult reachable(Tmainform* m, QLabel* label)
    {
        const QRect client = m->centralWidget()->geometry();
        const QRect r(label->mapTo(m, QPoint(0, 0)), label->size());
        if (!label->isVisible())
            return ::testing::AssertionFailure() << label->text().toStdString() << " is not shown";
        if (!client.contains(r))
            return ::testing::AssertionFailure()
                   << label->text().toStdString() << " lies at y " << r.top() << ".." << r.bottom()
                   << ", outside the client area " << client.top() << ".." << client.bottom();
        if (m->childAt(r.center()) != label)
            return ::testing::AssertionFailure() << label->text().toStdString() << " is covered";
        return ::testing::AssertionSuccess();
    }

    static void expectAllReachable(Tmainform* m, QGroupBox* panel, const std::string& where)
    {
        for (QLabel* l : panel->findChildren<QLabel*>())
            EXPECT_TRUE(reachable(m, l)) << where;
    }

    // A click in the middle of the label, on whatever the window shows there.
    static void clickMiddle(Tmainform* m, QLabel* label)
    {
        const QPoint centre = label->mapTo(m, label->rect().center());
        QWidget* target = m->childAt(centre);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(m, centre));
    }
};

TEST_P(StartMenuTest, EveryEntryOfEveryPanelLiesInsideTheWindow)
{
    const auto [barAtTop, height] = GetParam();
    Tmainform* m = startAt(height, barAtTop);
    ASSERT_EQ(forms().menu1->mb->isChecked(), barAtTop) << "the menu bar reads vtl.ini";
    forms().menu1->start->click();
    ASSERT_TRUE(m->GroupBox7->isVisible());
    const std::string where = (barAtTop ? "bar at the top, " : "bar at the bottom, ") +
                              std::to_string(height) + " pixels";

    // Where it fits, the start menu stands where the menu bar's side puts it.
    const int client = m->centralWidget()->height();
    const int wanted = barAtTop ? 0 : m->height() - m->GroupBox7->height() - 30;
    EXPECT_EQ(m->GroupBox7->y(), std::min(wanted, client - m->GroupBox7->height())) << where;
    EXPECT_EQ(m->GroupBox7->x(), 0);
    expectAllReachable(m, m->GroupBox7, where);

    const struct {
        QLabel* opener;
        QGroupBox* panel;
        int below;
    } subPanels[] = {{m->Label2, m->GroupBox10, 50}, {m->Label3, m->GroupBox9, 100},
                     {m->Label4, m->GroupBox11, 175}};
    for (const auto& s : subPanels) {
        hover(s.opener);
        ASSERT_TRUE(s.panel->isVisible()) << where;
        EXPECT_EQ(s.panel->x(), m->GroupBox7->width());
        EXPECT_EQ(s.panel->y(), std::min(m->GroupBox7->y() + s.below, client - s.panel->height()))
            << where << ": the panel keeps its place where it fits and moves up where it does not";
        expectAllReachable(m, s.panel, where + ", " + s.opener->text().toStdString());
        for (const auto& other : subPanels)
            EXPECT_EQ(other.panel->isVisible(), other.panel == s.panel);
    }
}

TEST_P(StartMenuTest, ClickingAnEntryOpensTheWindowItNames)
{
    const auto [barAtTop, height] = GetParam();
    Tmainform* m = startAt(height, barAtTop);

    // By hand: the start button, the pointer onto "Aanvullende Modules ...", a click on the entry.
    ASSERT_TRUE(hand::click(forms().menu1->start));
    ASSERT_TRUE(hand::hover(m->Label4));
    ASSERT_TRUE(m->GroupBox11->isVisible()) << "the pointer on the label opens its panel";
    ASSERT_TRUE(hand::click(m->Label22));   // "Datawaardes Dimmodules"
    EXPECT_TRUE(forms().dimdata->isVisible());
    EXPECT_FALSE(m->GroupBox7->isVisible()) << "a choice hides the start menu";
    EXPECT_FALSE(m->GroupBox11->isVisible());

    ASSERT_TRUE(hand::click(forms().menu1->start));
    ASSERT_TRUE(hand::hover(m->Label3));
    ASSERT_TRUE(hand::click(m->Label34));   // "Code Klavier - ZIV"
    EXPECT_TRUE(forms().Klavier->isVisible());
    EXPECT_FALSE(m->GroupBox9->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BarPositionsAndHeights, StartMenuTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(600, 700, 724)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Top" : "Bottom") +
                                    std::to_string(std::get<1>(info.param));
                         });

using StartMenuResizeTest = StartMenuTest;

TEST_F(StartMenuResizeTest, OpenPanelsFollowTheWindowAndItsSmallestSize)
{
    Tmainform* m = startAt(1000, false);
    forms().menu1->start->click();
    hover(m->Label4);
    for (int height : {600, 420, 100}) {
        resizeTo(m, height);
        const std::string where = "resized to " + std::to_string(height);
        ASSERT_TRUE(m->GroupBox11->isVisible()) << where;
        expectAllReachable(m, m->GroupBox7, where);
        expectAllReachable(m, m->GroupBox11, where);
    }
    // Too small for the tallest panel: the window keeps the panels' height.
    EXPECT_GE(m->centralWidget()->height(), m->GroupBox11->height());

    resizeTo(m, 1000);
    EXPECT_EQ(m->GroupBox7->y(), m->height() - m->GroupBox7->height() - 30)
        << "with room again the start menu returns to its place above the bottom edge";
}

TEST_F(StartMenuResizeTest, ChoosingTheBarPositionMovesTheStartMenuAndIsKept)
{
    Tmainform* m = startAt(700, false);
    forms().menu1->mb->trigger();
    EXPECT_EQ(IniFile(vtlIni()).readInteger(QStringLiteral("graphscreens"), QStringLiteral("pos"), -1), 1);
    EXPECT_FALSE(forms().menu1->mo->isChecked());
    forms().menu1->start->click();
    EXPECT_EQ(m->GroupBox7->y(), 0);

    forms().menu1->mo->trigger();
    EXPECT_EQ(IniFile(vtlIni()).readInteger(QStringLiteral("graphscreens"), QStringLiteral("pos"), -1), 0);
    forms().menu1->start->click();
    EXPECT_GT(m->GroupBox7->y(), 0);
    expectAllReachable(m, m->GroupBox7, "bar back at the bottom");

    // Any other value than 1 keeps the bar at the bottom.
    IniFile(vtlIni()).writeInteger(QStringLiteral("graphscreens"), QStringLiteral("pos"), 2);
    forms().menu1->FormActivate();
    EXPECT_TRUE(forms().menu1->mo->isChecked());
    EXPECT_FALSE(forms().menu1->mb->isChecked());
}

} // namespace
} // namespace apptest
