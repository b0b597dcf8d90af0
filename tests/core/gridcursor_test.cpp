// A grid over a table, after a walk: the chosen line shows with the lines that follow it, as a
// walk forward and back leaves a data-aware grid, and the table stays where the walk left it.
#include "core/gridcursor.h"
#include "dbf/createdbf.h"
#include "dbf/table.h"
#include "dbf/tablemodel.h"

#include "testutil.h"
#include "userinput.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

// Each test gets a 120-line table whose LIJN field holds the line number, shown in a grid with
// 20-pixel rows inside a 300 by 260 window, so far fewer lines fit than most walks ask for.
class FollowingLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        tCreateDBF c;
        c.FileName = dir.file(QStringLiteral("lijnen.dbf"));
        c.AddField(QStringLiteral("LIJN"), QLatin1Char('N'), 4);
        ASSERT_TRUE(c.WriteTable()) << qPrintable(c.errorText());
        // Table and model are children of the window and are freed with it.
        table = new TTable(QStringLiteral("lijnen"), &window);
        table->DatabaseName = dir.path();
        table->Open();
        QList<FieldValues> rows;
        for (int i = 1; i <= kLines; ++i)
            rows.append({{QStringLiteral("LIJN"), QString::number(i)}});
        table->AppendRecords(rows);
        table->First();
        model = new TableModel(table, &window);
        grid = new QTableView(&window);
        grid->setModel(model);
        grid->verticalHeader()->setDefaultSectionSize(20);
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(grid);
        window.resize(300, 260);
        // The tests expect that from here on the grid's current row follows the table's record.
        GridCursor::link(grid);
    }

    // The first and last rows wholly inside the grid's viewport.
    std::pair<int, int> rowsInView() const
    {
        int first = -1, last = -1;
        const QRect view = grid->viewport()->rect();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect cell = grid->visualRect(model->index(r, 0));
            // contains needs the whole cell inside, so a row cut off at the bottom edge does not
            // count; with no whole row in view both ends stay -1.
            if (view.contains(cell)) {
                if (first < 0)
                    first = r;
                last = r;
            }
        }
        return {first, last};
    }
    int rowsThatFit() const
    {
        const auto [first, last] = rowsInView();
        return last - first + 1;
    }

    static constexpr int kLines = 120;
    testutil::TempDir dir;
    // Declared after dir, so the window, and the table with it, is destroyed before the temporary
    // folder goes.
    QWidget window;
    TTable* table = nullptr;
    TableModel* model = nullptr;
    QTableView* grid = nullptr;
};

struct Walk {
    const char* what;
    int scrolledTo;   // the row the grid shows at its top before the walk
    int recno;        // where the walk leaves the table
    // How many lines after the chosen one showFollowing is asked to bring into view.
    int following;
};

TEST_F(FollowingLines, TheChosenLineShowsWithTheLinesAfterIt)
{
    window.show();
    ASSERT_TRUE(hand::waitFor([this] { return grid->isVisible() && rowsThatFit() > 5; }));
    const int fit = rowsThatFit();
    // Below 40 rows a 40-line block cannot fit whole, which is what the first two walks need.
    ASSERT_LT(fit, 40) << "the grid must be lower than a board for the walk to matter";
    const Walk walks[] = {
        {"a board further down, from the top", 0, 41, 40},
        {"a board further up, from below", 100, 41, 40},
        {"a line that is already in view, a few lines asked", 0, 3, 5},
        {"a block near the end of the table", 0, 115, 40},
        {"the last line", 0, kLines, 18},
        {"no lines after it asked", 0, 60, 0},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.what);
        // Scrolling first gives each walk a known starting view, at the top or well below the
        // target.
        grid->scrollTo(model->index(w.scrolledTo, 0), QAbstractItemView::PositionAtTop);
        table->setRecNo(w.recno);
        GridCursor::showFollowing(grid, w.following);
        // Record numbers start at 1 and grid rows at 0: record 41 is row 40.
        const int row = w.recno - 1;
        const auto [first, last] = rowsInView();
        EXPECT_EQ(table->RecNo(), w.recno) << "only the view moves";
        EXPECT_EQ(grid->currentIndex().row(), row);
        EXPECT_LE(first, row);
        // The lines after the chosen one are capped by the rows that fit and by the table's end:
        // record 3 asking 5 with, say, 12 rows fitting needs row 2+5=7 in view; the last line, row
        // 119, needs only itself.
        EXPECT_GE(last, qMin(row + qMin(w.following, fit - 1), kLines - 1))
            << "the lines after the chosen one are in view";
        if (w.following >= fit - 1 && row + w.following < kLines) {
            EXPECT_EQ(first, row) << "a block longer than the grid starts at its top";
        }
    }
}

TEST_F(FollowingLines, AGridHiddenDuringTheWalkShowsTheLinesAsItComesBack)
{
    window.show();
    ASSERT_TRUE(hand::waitFor([this] { return grid->isVisible() && rowsThatFit() > 5; }));
    // Hidden before the walk, so the view must come right once it shows again: record 81 is row 80
    // at the top.
    grid->setVisible(false);
    table->setRecNo(81);
    GridCursor::showFollowing(grid, 40);
    grid->setVisible(true);
    const auto [first, last] = rowsInView();
    EXPECT_EQ(first, 80);
    EXPECT_EQ(grid->currentIndex().row(), 80);
    EXPECT_EQ(table->RecNo(), 81);

    // A window shown for the first time after the walk shows the same.
    QWidget other;
    auto* lay = new QVBoxLayout(&other);
    auto* second = new QTableView(&other);
    second->setModel(model);
    second->verticalHeader()->setDefaultSectionSize(20);
    lay->addWidget(second);
    other.resize(300, 260);
    table->setRecNo(50);
    GridCursor::showFollowing(second, 40);
    other.show();
    ASSERT_TRUE(hand::waitFor([second] { return second->isVisible(); }));
    // The top-left pixel lies in row 49, the row of record 50.
    EXPECT_EQ(second->indexAt(QPoint(2, 2)).row(), 49);
}

} // namespace
