// What the installer sees of the push-button database after a choice or a move: the chosen board,
// the next or previous one, the line returned to, each shows in the grid with the lines that
// follow it, not on the grid's bottom row under another board's lines. And the window uses its
// room: the board list open down the left column, the grid's ten columns side by side, the grid
// reaching down to the foot of the groups beside it.
#include "proinp_fixture.h"

#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "app/sdimain.h"
#include "dbf/tablemodel.h"
#include "moduledialogs/qor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include "userinput.h"
#include "windowfit.h"

namespace inputstest {
namespace {

constexpr int kBoards = 5;

class ProinpView : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        const char* names[kBoards] = {"Drukknoppen hal", "Keuken", "Living zithoek", "Bureau", "Zolder"};
        for (int b = 0; b < kBoards; ++b)
            addBoard(10 * (b + 1), b % 2, QString::fromLatin1(names[b]), QStringLiteral("zu_1.5"));
        // Lines as a project holds them: a name, a target, a function and an edge.
        const char* targets[] = {"Plafond", "Wandlamp links", "Spots keuken", "Rolluik salon", "Stopcontact"};
        for (int b = 0; b < kBoards; ++b)
            for (int s = 1; s <= 8; ++s) {
                setToggleLine(rec(b, s, 1), 5 + s, 1);
                setLine(rec(b, s, 1), {{"uitgang", targets[(b + s) % 5]}, {"Naamkontak", QStringLiteral("Knop %1").arg(s)}});
            }
    }

    static QString key(int b) { return forms().Proinp->zoekprint->itemText(b); }

    void openWindow()
    {
        m->show();
        ASSERT_TRUE(hand::activate(m));
        ASSERT_TRUE(hand::click(m->Button10));   // "Ingangen database"
        ASSERT_TRUE(hand::activate(w));
        ASSERT_EQ(w->zoekprint->count(), kBoards);
    }

    // Whole lines the grid has room for.
    int room() const
    {
        const int line = w->dbgrid1->verticalHeader()->defaultSectionSize();
        return w->dbgrid1->viewport()->height() / line;
    }

    // The current line is `recno`, and it and up to `following` lines after it (as many as the
    // grid has room for) lie wholly in the grid's view.
    ::testing::AssertionResult showsWithFollowing(int recno, int following)
    {
        QApplication::processEvents();
        if (t->RecNo() != recno)
            return ::testing::AssertionFailure() << "the table is on line " << t->RecNo() << ", not " << recno;
        if (w->dbgrid1->currentIndex().row() != recno - 1)
            return ::testing::AssertionFailure() << "the grid marks row " << w->dbgrid1->currentIndex().row();
        const int count = std::min(following + 1, room());
        if (count < 9)
            return ::testing::AssertionFailure() << "the grid has room for " << room() << " lines only";
        return hand::linesInView(w->dbgrid1, recno - 1, count);
    }
};

// A board chosen in the list, by a click, by the arrow keys in the list or in the search field,
// or by typing its key: the first, a middle and the last board, each after another was shown.
TEST_F(ProinpView, AChosenBoardShowsFromItsFirstLineWithTheLinesThatFollow)
{
    openWindow();
    enum Way { Click, KeysInList, KeysInField, Typing };
    struct Case {
        const char* what;
        Way way;
        int board;
    };
    const Case cases[] = {
        {"click, last board", Click, 4},       {"click, first board", Click, 0},
        {"click, middle board", Click, 2},     {"Down in the list, last board", KeysInList, 4},
        {"Up in the list, first board", KeysInList, 0}, {"Down in the field, middle board", KeysInField, 2},
        {"Up in the field, first board", KeysInField, 0}, {"typed, last board", Typing, 4},
        {"typed, middle board", Typing, 2},   {"typed, first board", Typing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another board first, its last switch clicked: the grid stands elsewhere.
        const int from = c.board == 0 ? 1 : c.board - 1;
        ASSERT_TRUE(pickBoard(key(from)));
        ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(from, 8, 5) - 1, 1));
        switch (c.way) {
        case Click:
            ASSERT_TRUE(pickBoard(key(c.board)));
            break;
        case KeysInList:
            ASSERT_TRUE(hand::clickCell(w->zoekprintlijst, from));
            ASSERT_TRUE(hand::key(c.board > from ? Qt::Key_Down : Qt::Key_Up));
            break;
        case KeysInField:
            ASSERT_TRUE(hand::click(w->zoekprint));
            ASSERT_TRUE(hand::key(c.board > from ? Qt::Key_Down : Qt::Key_Up));
            break;
        case Typing:
            // The old key emptied with Backspace, the new one typed.
            ASSERT_TRUE(hand::click(w->zoekprint));
            ASSERT_TRUE(hand::key(Qt::Key_End));
            for (qsizetype i = w->zoekprint->currentText().size(); i > 0; --i)
                ASSERT_TRUE(hand::key(Qt::Key_Backspace));
            ASSERT_TRUE(hand::type(w->zoekprint, key(c.board)));
            // The texts on the way named no board: the red message says so until its "OK".
            if (w->fout->isVisible()) {
                ASSERT_TRUE(hand::waitFor([this] { return !w->Button1->visibleRegion().isEmpty(); }));
                ASSERT_TRUE(hand::click(w->Button1));
            }
            break;
        }
        EXPECT_EQ(w->zoekprint->currentText(), key(c.board));
        EXPECT_EQ(w->zoekprintlijst->currentIndex().row(), c.board) << "the list marks the board shown";
        EXPECT_TRUE(w->Label9->text().contains(key(c.board).section(QLatin1Char(','), 1))) << w->Label9->text().toStdString();
        EXPECT_TRUE(showsWithFollowing(rec(c.board, 1, 1), 39));
    }
}

// The window opened from the address database on a board, or a board handed over by the input
// module window while it is open: the program puts the board's key in the field. Down in the field then
// shows the next board and Up the one before, as after a click in the list.
TEST_F(ProinpView, TheArrowKeysInTheFieldGoOnFromTheBoardTheProgramPutThere)
{
    // Opened by a double-click on the middle board's row in "Adressen Database".
    Tproout* db = forms().proout;
    m->show();
    ASSERT_TRUE(hand::activate(m));
    db->Show();
    ASSERT_TRUE(hand::activate(db));
    ASSERT_TRUE(hand::clickCell(db->DBGrid1, 2, 2, true));
    ASSERT_TRUE(hand::waitFor([this] { return w->isVisible(); }));
    ASSERT_TRUE(hand::activate(w));
    ASSERT_EQ(w->zoekprint->currentText(), key(2));
    EXPECT_EQ(w->zoekprintlijst->currentIndex().row(), 2) << "the list marks the board shown";
    ASSERT_TRUE(hand::click(w->zoekprint));
    ASSERT_TRUE(hand::key(Qt::Key_Down));
    EXPECT_EQ(w->zoekprint->currentText(), key(3));
    EXPECT_EQ(w->zoekprintlijst->currentIndex().row(), 3) << "the list marks the board shown";
    EXPECT_TRUE(showsWithFollowing(rec(3, 1, 1), 39));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(w->zoekprint->currentText(), key(1));
    EXPECT_TRUE(showsWithFollowing(rec(1, 1, 1), 39));

    // Handed over while the window is open: a board chosen in the input module window's list.
    TQOR* q = forms().QOR;
    for (const int board : {4, 0}) {
        SCOPED_TRACE(board);
        ASSERT_TRUE(hand::activate(m));
        ASSERT_TRUE(hand::click(m->Button12));   // "Vantrel QOR"
        ASSERT_TRUE(hand::pick(q->zoekprint, key(board)));
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(showsWithFollowing(rec(board, 1, 1), 39));
        ASSERT_TRUE(hand::click(w->zoekprint));
        ASSERT_TRUE(hand::key(board == 0 ? Qt::Key_Down : Qt::Key_Up));
        const int next = board == 0 ? 1 : board - 1;
        EXPECT_EQ(w->zoekprint->currentText(), key(next));
        EXPECT_TRUE(showsWithFollowing(rec(next, 1, 1), 39));
    }

    // A board the program puts in the field while the window stays active, so that no
    // activation refills the list after it: the keys go on from that board too.
    w->selectBoard(key(4));
    ASSERT_TRUE(showsWithFollowing(rec(4, 1, 1), 39));
    ASSERT_TRUE(hand::click(w->zoekprint));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(w->zoekprint->currentText(), key(3));
    EXPECT_TRUE(showsWithFollowing(rec(3, 1, 1), 39));
}

// F5 brings the next board's first line to the top with its lines below; on the last board it
// shows that board's first line. F4 brings the previous board's first line with its lines.
TEST_F(ProinpView, NextAndPreviousBoardShowTheirLines)
{
    openWindow();
    ASSERT_TRUE(pickBoard(key(1)));
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(1, 8, 3) - 1, 1));
    ASSERT_TRUE(hand::key(Qt::Key_F5));
    EXPECT_TRUE(showsWithFollowing(rec(2, 1, 1), 39));

    ASSERT_TRUE(pickBoard(key(4)));
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(4, 6, 2) - 1, 1));
    ASSERT_TRUE(hand::key(Qt::Key_F5));
    EXPECT_TRUE(showsWithFollowing(rec(4, 1, 1), 39));

    ASSERT_TRUE(hand::key(Qt::Key_F4));
    EXPECT_TRUE(showsWithFollowing(rec(3, 1, 1), 39));
}

// "ESC" goes back to the line last clicked and "Verfrissen" to the first line of its switch,
// each with the lines after it in view, wherever the grid was scrolled to meanwhile.
TEST_F(ProinpView, EscapeAndRefreshReturnToTheLineWithTheLinesAfterIt)
{
    openWindow();
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // expert mode shows "ESC" and "Verfrissen"
    ASSERT_TRUE(hand::waitFor([this] { return w->ESCAPEknop->isVisible(); }));
    ASSERT_TRUE(pickBoard(key(2)));

    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(2, 5, 2) - 1, 1));
    ASSERT_TRUE(hand::wheel(w->dbgrid1, -30));   // scrolled away, to the last boards
    ASSERT_FALSE(hand::linesInView(w->dbgrid1, rec(2, 5, 2) - 1, 1));
    ASSERT_TRUE(hand::click(w->ESCAPEknop));
    EXPECT_TRUE(showsWithFollowing(rec(2, 5, 2), 18));

    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(2, 6, 3) - 1, 1));
    ASSERT_TRUE(hand::wheel(w->dbgrid1, 30));   // scrolled away, to the first board
    ASSERT_FALSE(hand::linesInView(w->dbgrid1, rec(2, 6, 3) - 1, 1));
    ASSERT_TRUE(hand::click(w->herstel_dbf));
    // From the switch's first line: its other lines and the fourteen after the clicked one.
    EXPECT_TRUE(showsWithFollowing(rec(2, 6, 1), 2 + 14));
}

// A hit of the address search double-clicked: the push-button database shows the board's
// switch from its first line, the lines after the hit below it.
TEST_F(ProinpView, TheReturnFromTheAddressSearchShowsTheSwitchAndTheLinesAfterIt)
{
    setLine(rec(3, 7, 4), {{"uitgang", "Kelderlamp"}, {"Groep", 2}, {"adres", 77}, {"Functie", "Toggle"}});
    setLine(rec(0, 2, 3), {{"uitgang", "Kelderlamp"}, {"Groep", 2}, {"adres", 77}, {"Functie", "Toggle"}});
    openWindow();
    ASSERT_TRUE(pickBoard(key(0)));
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(0, 2, 3) - 1, 1));
    ASSERT_TRUE(hand::key(Qt::Key_Menu));
    ASSERT_TRUE(hand::waitFor([this] { return w->PopupMenu2->isVisible(); }));
    ASSERT_TRUE(hand::clickAt(w->PopupMenu2, w->PopupMenu2->actionGeometry(w->Zoekadres1).center()));
    Tzoekadres* z = forms().zoekadres;
    ASSERT_TRUE(hand::waitFor([z] { return z->isVisible(); }));
    EXPECT_EQ(z->znaam->text(), QStringLiteral("Kelderlamp")) << "the search is for the line's target";

    // The hit row of the line on board "Bureau".
    auto* hits = qobject_cast<TableModel*>(z->zoekadrgrid->model());
    ASSERT_NE(hits, nullptr);
    int row = -1;
    for (int r = 1; r <= z->Table1->PhysicalCount() && row < 0; ++r) {
        z->Table1->setRecNo(r);
        if (z->Table1->FieldByName(QStringLiteral("Recno")).AsString().trimmed().toInt() == rec(3, 7, 4)
            && z->Table1->FieldByName(QStringLiteral("Oorsprong")).AsString().trimmed() == QLatin1String("drukknop"))
            row = hits->rowOfRecNo(r);
    }
    ASSERT_GE(row, 0) << "the search lists no hit for line " << rec(3, 7, 4);
    ASSERT_TRUE(hand::clickCell(z->zoekadrgrid, row, 0, true));
    ASSERT_TRUE(hand::waitFor([this] { return w->isVisible(); }));
    ASSERT_TRUE(hand::activate(w));
    EXPECT_TRUE(showsWithFollowing(rec(3, 7, 1), 3 + 14));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("1  40  Bureau")) << "the board shown is named above the grid";
}

// The line undo and a test of switch 6 show the line or switch with the lines after it.
TEST_F(ProinpView, AnUndoneLineOrATestedSwitchShowsWithTheLinesAfterIt)
{
    openWindow();
    ASSERT_TRUE(pickBoard(key(3)));
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(3, 5, 2) - 1, TProinp::ColAanAf, true));
    ASSERT_TRUE(hand::waitFor([this] { return w->ongedaanregister->isEnabled(); }));
    ASSERT_TRUE(hand::wheel(w->dbgrid1, -30));
    ASSERT_TRUE(hand::click(w->ongedaanregister));
    EXPECT_TRUE(showsWithFollowing(rec(3, 5, 2), 9));

    ASSERT_TRUE(hand::wheel(w->dbgrid1, 30));
    ASSERT_TRUE(hand::click(w->sd[5]));
    EXPECT_TRUE(showsWithFollowing(rec(3, 6, 1), 9));
}

// On a laptop (1280x760) and on a 1280x1024 screen: the boards are listed open down the left
// column without a click, the grid's ten columns show side by side without a sideways scroll
// bar, and the grid reaches down level with the foot of the groups on the right.
TEST_F(ProinpView, TheWindowShowsItsBoardsAndTheWholeGridInItsRoom)
{
    if (!windowfit::screenIs(1280, 984)) {
        // The child program starts in the build folder: the folder an earlier test's project
        // left as the current one may be gone.
        const QString here = QDir::currentPath();
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        QDir::setCurrent(here);
    }
    testutil::DesktopFont font;
    openWindow();
    EXPECT_TRUE(windowfit::inViewUnscrolled(w->zoekprintlijst));
    EXPECT_TRUE(hand::linesInView(w->zoekprintlijst, 0, kBoards)) << "the boards show without a click";
    EXPECT_GE(w->zoekprintlijst->height(), w->height() / 2) << "the list takes the column below the search field";

    ASSERT_TRUE(pickBoard(key(2)));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();   // the grid fits its columns to the board's lines
    QHeaderView* h = w->dbgrid1->horizontalHeader();
    for (int c = TProinp::ColExtra; c <= TProinp::ColAanAf; ++c) {
        SCOPED_TRACE(w->dbgrid1->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_FALSE(h->isSectionHidden(c));
        EXPECT_GE(h->sectionViewportPosition(c), 0);
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), w->dbgrid1->viewport()->width())
            << "columns " << [h] {
                   QString all;
                   for (int k = 0; k < h->count(); ++k)
                       all += QString::number(h->sectionSize(k)) + QLatin1Char(' ');
                   return all.toStdString();
               }();
    }
    EXPECT_FALSE(w->dbgrid1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(windowfit::noSidewaysBar(w));

    const int gridFoot = w->dbgrid1->mapTo(w, QPoint(0, w->dbgrid1->height())).y();
    const int groupsFoot = w->testbox->mapTo(w, QPoint(0, w->testbox->height())).y();
    EXPECT_EQ(gridFoot, groupsFoot);
    EXPECT_TRUE(windowfit::inViewUnscrolled(w->testbox));
    EXPECT_GE(room(), 9);
}

} // namespace
} // namespace inputstest
