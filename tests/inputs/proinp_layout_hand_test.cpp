// The push-button database stays put while the installer works in it: the groups on the right
// keep their place while a choice list is open and after a choice, the "Test ingang" buttons
// lie in view and are clicked where they are drawn, and the buttons of expert mode appear
// without pushing anything out of the window. Opened from the main window's start screen, with
// the desktop's usual font.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/sdimain.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

#include "userinput.h"
#include "windowfit.h"

namespace inputstest {
namespace {

class ProinpPlaces : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        setToggleLine(rec(0, 2, 1));
        setLine(rec(0, 3, 1), {{"In_Out", "Uitgang"}, {"i_otext", 2}});
    }
    void openBoard()
    {
        m->show();
        ASSERT_TRUE(hand::activate(m));
        ASSERT_TRUE(hand::click(m->Button10));   // "Ingangen database"
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(pickBoard(QStringLiteral("10,Hal")));
    }

    // Where the groups on the right and the window are, in the window's coordinates.
    std::string places() const
    {
        const QPoint at = w->GroupBox3->mapTo(w, QPoint(0, 0));
        return QStringLiteral("groups at %1,%2 in %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height()).toStdString();
    }

    // The control lies whole in the part of the window that shows without scrolling.
    ::testing::AssertionResult inView(QWidget* control) const
    {
        const auto* area = w->findChild<QScrollArea*>();
        QWidget* port = area ? area->viewport() : w;
        const QRect seen(port->mapTo(w, QPoint(0, 0)), port->size());
        const QRect at(control->mapTo(w, QPoint(0, 0)), control->size());
        if (control->isVisible() && seen.contains(at))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << hand::describe(control).toStdString() << " at (" << at.x() << ","
                                             << at.y() << " " << at.width() << "x" << at.height()
                                             << ") outside the shown part " << seen.width() << "x" << seen.height();
    }

    testutil::DesktopFont font_;   // before SetUp, until after TearDown
};

int longestItem(const QListWidget* list)
{
    int best = 0;
    for (int i = 1; i < list->count(); ++i)
        if (list->item(i)->text().size() > list->item(best)->text().size())
            best = i;
    return best;
}

TEST_F(ProinpPlaces, NothingMovesWhileAChoiceListIsOpenOrAfterItsChoice)
{
    openBoard();
    const std::string before = places();

    struct Case {
        int recno;
        int column;
        QListWidget* TProinp::*list;
        const char* field;
    };
    const Case cases[] = {{rec(0, 2, 1), TProinp::ColFunctie, &TProinp::fctkeuze, "Functie"},
                          {rec(0, 3, 1), TProinp::ColMoment, &TProinp::Uitgangfct, "Flank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QListWidget* list = w->*c.list;
        const QRect cell = w->dbgrid1->visualRect(w->gridModel->index(c.recno - 1, c.column));
        ASSERT_TRUE(hand::clickCell(w->dbgrid1, c.recno - 1, c.column, true));
        ASSERT_TRUE(hand::waitFor([list] { return list->isVisible(); }));
        QApplication::processEvents();
        EXPECT_EQ(places(), before) << "with the list open";
        EXPECT_EQ(w->dbgrid1->visualRect(w->gridModel->index(c.recno - 1, c.column)), cell);

        const int pick = longestItem(list);
        const QString chosen = list->item(pick)->text();
        ASSERT_TRUE(hand::clickCell(list, pick));
        ASSERT_TRUE(hand::waitFor([list] { return !list->isVisible(); }));
        QApplication::processEvents();   // the grid fits its columns to the new text
        EXPECT_EQ(text(c.recno, c.field), chosen);
        EXPECT_EQ(places(), before) << "after the choice";
    }
}

// A target with a name as long as the address table holds, picked for a line's output from the
// address list: the grid's column keeps its width (the grid scrolls sideways to the name), so the
// groups on the right stay where they were, the window keeps its size and scrolls nowhere, and
// the line with the group and address it acts on stays in the grid's view.
TEST_F(ProinpPlaces, ALongTargetNamePickedForAnOutputMovesNothing)
{
    const QString name = QStringLiteral("Wandverlichting woonkamer WWWWWWWWW");   // 35 characters
    ASSERT_EQ(name.size(), 35);
    addOutputsRow(17, 2, name, QStringLiteral("Y_1.133"));
    openBoard();
    const std::string before = places();
    const QSize size = w->size();
    EXPECT_TRUE(windowfit::noSidewaysBar(w));

    ASSERT_TRUE(hand::clickCell(w->dbgrid1, 0, TProinp::ColUitgang, true));
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([picker] { return picker->isVisible(); }));
    const auto rows = picker->uitgangenlijst->findItems(name, Qt::MatchContains);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst, picker->uitgangenlijst->row(rows.front())));
    ASSERT_TRUE(hand::waitFor([picker] { return !picker->isVisible(); }));
    ASSERT_TRUE(hand::activate(w));
    EXPECT_EQ(text(1, "uitgang").trimmed(), name);

    // The grid fits its columns to the name, then the window lays itself out anew.
    QHeaderView* h = w->dbgrid1->horizontalHeader();
    const int nameWidth = w->dbgrid1->fontMetrics().horizontalAdvance(name);
    ASSERT_TRUE(hand::waitFor([&] { return h->sectionSize(TProinp::ColUitgang) >= nameWidth; }));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_EQ(places(), before);
    EXPECT_EQ(w->size(), size);
    EXPECT_TRUE(windowfit::noSidewaysBar(w));
    QWidget* column = w->dbgrid1->parentWidget();
    EXPECT_TRUE(column->rect().contains(w->dbgrid1->geometry()))
        << "grid at " << w->dbgrid1->x() << " " << w->dbgrid1->width() << " wide in a column " << column->width();
    EXPECT_LE(h->sectionViewportPosition(TProinp::ColAd) + h->sectionSize(TProinp::ColAd),
              w->dbgrid1->viewport()->width());
}

TEST_F(ProinpPlaces, TheInputTestButtonsAreInViewAndWorkWhereTheyAreDrawn)
{
    openBoard();
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(inView(w->sd[size_t(k)]));
        EXPECT_TRUE(inView(w->so[size_t(k)]));
    }
    link.writes.clear();
    ASSERT_TRUE(hand::click(w->so[7]));
    EXPECT_FALSE(sent().isEmpty());
    EXPECT_EQ(t->RecNo(), rec(0, 8, 1));

    // Expert mode brings its buttons below the board list; the groups stay, everything in view.
    const std::string before = places();
    ASSERT_TRUE(hand::key(Qt::Key_F12));
    ASSERT_TRUE(hand::waitFor([this] { return w->fabprog->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(places(), before);
    for (QWidget* b : std::initializer_list<QWidget*>{w->fabprog, w->Vorig_schakelaar, w->ESCAPEknop, w->so[0],
                                                      w->so[7], w->pmd, w->Prog_module, w->pp, w->Image5})
        EXPECT_TRUE(inView(b));
}

// A screen reader says a preset button by the caption the installer sees, apart from the test
// buttons of "Test adres" that carry some of the same captions.
TEST_F(ProinpPlaces, ThePresetButtonsAreNamedByTheirCaptions)
{
    openBoard();
    QStringList names;
    for (QToolButton* b : w->voor_prog_box->findChildren<QToolButton*>()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(spoken, nullptr);
        const QString name = spoken->text(QAccessible::Name);
        EXPECT_TRUE(name.startsWith(b->text())) << name.toStdString() << " for " << b->text().toStdString();
        EXPECT_FALSE(spoken->text(QAccessible::Description).isEmpty()) << b->text().toStdString();
        names << name;
    }
    EXPECT_EQ(names.size(), 21);
    for (QPushButton* b : {w->reset, w->set1, w->toggle})
        EXPECT_FALSE(names.contains(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name)));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 21);
}

} // namespace
} // namespace inputstest
