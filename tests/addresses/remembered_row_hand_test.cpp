// The address database comes back to the row it remembered, after a comment is stored and when
// the window is opened again: the row is the grid's current line and the rows after it are in
// view, not cut off below the grid's bottom edge.
#include "proout_fixture.h"

#include "addresses/logic_commentaar.h"
#include "dbf/tablemodel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace proouttest {
namespace {

class RememberedRow : public ProoutFixture {
protected:
    void SetUp() override
    {
        ProoutFixture::SetUp();
        QList<Rec> rows;
        for (int i = 1; i <= kRows; ++i)
            rows.append({QStringLiteral("Module %1").arg(i), QStringLiteral("2"), QString::number(i),
                         QStringLiteral("Y_1.124"), i == kRelay ? QList<int>{9} : QList<int>{}});
        fill(rows);
        t->First();
    }
    // The installer scrolls the row to the grid's bottom edge and clicks it.
    void chooseAtTheBottomEdge(int recno)
    {
        auto* model = qobject_cast<TableModel*>(p->DBGrid1->model());
        ASSERT_NE(model, nullptr);
        const int row = model->rowOfRecNo(recno);
        ASSERT_TRUE(hand::activate(p));
        p->DBGrid1->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtBottom);
        ASSERT_TRUE(hand::clickCell(p->DBGrid1, row, 0));
        ASSERT_EQ(t->RecNo(), recno);
        ASSERT_FALSE(hand::linesInView(p->DBGrid1, row, 2))
            << "the row after it starts out of view; " << hand::linesInView(p->DBGrid1, 0, kRows).message();
    }
    // The table and the grid's current line on the row, and it with the ten rows after it in view.
    void expectBackOn(int recno)
    {
        auto* model = qobject_cast<TableModel*>(p->DBGrid1->model());
        ASSERT_NE(model, nullptr);
        const int row = model->rowOfRecNo(recno);
        EXPECT_EQ(t->RecNo(), recno);
        EXPECT_EQ(p->DBGrid1->currentIndex().row(), row);
        EXPECT_TRUE(hand::linesInView(p->DBGrid1, row, 11));
    }

    static constexpr int kRows = 90;
    static constexpr int kRelay = 61;
};

TEST_F(RememberedRow, StoringACommentBringsTheRowBackWithTheRowsAfterIt)
{
    p->Show();
    ASSERT_TRUE(hand::waitFor([this] { return p->DBGrid1->isVisible(); }));
    chooseAtTheBottomEdge(kRelay);
    ASSERT_TRUE(p->coment->isEnabled());
    ASSERT_TRUE(hand::click(p->coment));
    Tlogic_commentaar* w = forms().logic_commentaar;
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    ASSERT_TRUE(hand::type(w->and_comment, QStringLiteral(" trap")));
    ASSERT_TRUE(hand::click(w->bewaren));
    ASSERT_TRUE(hand::waitFor([w] { return !w->isVisible(); }));
    QCoreApplication::processEvents();
    expectBackOn(kRelay);
}

TEST_F(RememberedRow, OpeningTheWindowAgainShowsTheRowWithTheRowsAfterIt)
{
    p->Show();
    ASSERT_TRUE(hand::waitFor([this] { return p->DBGrid1->isVisible(); }));
    chooseAtTheBottomEdge(40);
    p->Close();
    t->First();   // another window walked the table meanwhile
    p->Show();
    ASSERT_TRUE(hand::waitFor([this] { return p->DBGrid1->isVisible(); }));
    expectBackOn(40);
}

} // namespace
} // namespace proouttest
