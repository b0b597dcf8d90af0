// A window made to scroll: its content is as large as its controls need (a window placed by
// coordinates as large as its controls reach), the window opens at that size where the screen
// has room, scrolls sideways only where the content is wider than the view, and follows its
// controls as they appear, move or grow. Clicks reach a control at its drawn point.
#include "platform/screenfit.h"
#include "fitcheck.h"
#include "userinput.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace vtl;

namespace {

// A window whose controls are placed by coordinates, the farthest "Sluiten" at (520, 380).
std::unique_ptr<QWidget> placedWindow(QPushButton** close, QPushButton** later)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(QStringLiteral("Geplaatst"));
    auto* name = new QLineEdit(w.get());
    name->setGeometry(10, 10, 200, 22);
    *close = new QPushButton(QStringLiteral("Sluiten"), w.get());
    (*close)->setGeometry(520, 380, 80, 26);
    // Shown later, far beyond the rest.
    *later = new QPushButton(QStringLiteral("Verder"), w.get());
    (*later)->setGeometry(900, 1200, 80, 26);
    (*later)->hide();
    return w;
}

TEST(ScreenFit, WindowPlacedByCoordinatesIsSizedFromItsControlsAndFollowsThem)
{
    QPushButton *close = nullptr, *later = nullptr;
    auto w = placedWindow(&close, &later);
    QScrollArea* area = screenfit::scrollable(w.get());
    w->show();
    ASSERT_TRUE(hand::activate(w.get()));
    // As large as the controls reach, not the empty size of a content without a layout.
    EXPECT_GE(w->width(), 600);
    EXPECT_GE(w->height(), 406);
    EXPECT_LE(w->width(), 700);
    EXPECT_LE(w->height(), 500);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    QSignalSpy clicked(close, &QPushButton::clicked);
    ASSERT_TRUE(hand::click(close));
    EXPECT_EQ(clicked.count(), 1);

    // A control that appears beyond the window: the content grows with it and scrolls to it.
    later->show();
    ASSERT_TRUE(hand::waitFor([area] { return area->verticalScrollBar()->maximum() > 0; }));
    EXPECT_GE(area->widget()->height(), 1226);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    QSignalSpy further(later, &QPushButton::clicked);
    ASSERT_TRUE(hand::click(later));   // scrolled into view, as a person does
    EXPECT_EQ(further.count(), 1);

    // Moved back within the window: nothing to scroll any more.
    later->move(300, 300);
    ASSERT_TRUE(hand::waitFor([area] { return area->verticalScrollBar()->maximum() == 0; }));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

// A window with a layout wider than the view would be without the vertical scroll bar: it opens
// wide enough for both, so it scrolls up and down only, also after a taller part appears.
TEST(ScreenFit, TallWindowScrollsUpAndDownOnlyAndKeepsItsWidthWhenItGrows)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    QList<QLabel*> lines;
    for (int i = 0; i < 60; ++i) {
        auto* l = new QLabel(QStringLiteral("Regel %1 met een tekst die het venster breed maakt").arg(i), &w);
        l->setMinimumWidth(600);
        lay->addWidget(l);
        lines << l;
    }
    auto* extra = new QLineEdit(&w);
    extra->setMinimumWidth(600);
    extra->hide();
    lay->addWidget(extra);
    QScrollArea* area = screenfit::scrollable(&w);
    w.show();
    ASSERT_TRUE(hand::activate(&w));
    EXPECT_LE(w.height() + 36, w.screen()->availableGeometry().height());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    const QPoint first = lines.first()->mapTo(&w, QPoint(0, 0));
    extra->show();
    ASSERT_TRUE(hand::waitFor([extra] { return extra->height() > 0 && extra->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(lines.first()->mapTo(&w, QPoint(0, 0)), first);
}

// A window whose content fits the screen shows no scroll bar, and is no wider than its content.
// A part that appears later and does not fit the view brings the vertical scroll bar, and the
// window widens by it: the content keeps its width and scrolls up and down only.
TEST(ScreenFit, WindowThatFitsShowsNoScrollBarUntilItsContentOutgrowsTheView)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* name = new QLineEdit(&w);
    name->setMinimumWidth(400);
    lay->addWidget(name);
    auto* save = new QPushButton(QStringLiteral("Bewaar"), &w);
    lay->addWidget(save);
    auto* tall = new QLabel(QStringLiteral("Lang"), &w);
    tall->setMinimumSize(400, 3000);
    tall->hide();
    lay->addWidget(tall);
    QScrollArea* area = screenfit::scrollable(&w);
    w.show();
    ASSERT_TRUE(hand::activate(&w));
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(w.width(), area->widget()->width());
    const int width = area->widget()->width();
    const QPoint at = save->mapTo(&w, QPoint(0, 0));

    tall->show();
    ASSERT_TRUE(hand::waitFor([area] { return area->verticalScrollBar()->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->widget()->width(), width);
    EXPECT_EQ(w.width(), width + area->verticalScrollBar()->width());
    EXPECT_EQ(save->mapTo(&w, QPoint(0, 0)), at);
    QSignalSpy saved(save, &QPushButton::clicked);
    ASSERT_TRUE(hand::click(save));
    EXPECT_EQ(saved.count(), 1);
}

// A grid's columns whose texts are cut take the blank room beside its last column: a long name
// shows whole where the grid has room for it; where the room is smaller, all of it is taken and
// the grid does not scroll sideways; as the grid narrows the columns give the room back, down to
// the widths the program gave them; a name that grows later gets its room too.
TEST(ScreenFit, GridColumnsTakeTheBlankRoomBesideTheLastColumnAndGiveItBack)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    QStandardItemModel model(4, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Groep"), QStringLiteral("Adres"), QStringLiteral("Uitgang")});
    for (int r = 0; r < 4; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::number(r + 1)));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("17")));
        model.setItem(r, 2, new QStandardItem(r == 2 ? QStringLiteral("Rolluik living zuidgevel en terras") : QStringLiteral("Lamp")));
    }
    auto* grid = new QTableView(&w);
    grid->setModel(&model);
    const int own[3] = {70, 70, 60};
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, own[c]);
    screenfit::fillRoom(grid);
    lay->addWidget(grid);
    QHeaderView* h = grid->horizontalHeader();
    const QAbstractItemView* view = grid;
    auto sized = [&](int width) {
        w.resize(width, 300);
        QCoreApplication::processEvents();
    };
    w.resize(600, 300);
    w.show();
    ASSERT_TRUE(hand::activate(&w));
    QCoreApplication::processEvents();
    EXPECT_GE(h->sectionSize(2), view->sizeHintForColumn(2));
    EXPECT_EQ(h->sectionSize(0), own[0]);
    EXPECT_EQ(h->sectionSize(1), own[1]);
    EXPECT_EQ(fitcheck::cutCells(grid), QString());

    // Less room than the name needs: the room is the column's, nothing scrolls sideways.
    sized(320);
    ASSERT_LT(grid->viewport()->width(), own[0] + own[1] + view->sizeHintForColumn(2));
    ASSERT_GT(grid->viewport()->width(), own[0] + own[1] + own[2]);
    EXPECT_EQ(h->length(), grid->viewport()->width());
    EXPECT_EQ(h->sectionSize(0), own[0]);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(fitcheck::cutCells(grid), QString());

    // Narrower than the columns' own widths: they are back at those, and the grid scrolls.
    sized(150);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(h->sectionSize(c), own[c]) << c;

    // Wide again, and a longer name: it shows whole.
    sized(600);
    EXPECT_GE(h->sectionSize(2), view->sizeHintForColumn(2));
    model.item(0, 2)->setText(QStringLiteral("Verlichting keuken en eetplaats aan de tuinkant"));
    QCoreApplication::processEvents();
    EXPECT_GE(h->sectionSize(2), view->sizeHintForColumn(2));
    EXPECT_EQ(fitcheck::cutCells(grid), QString());
}

// A list of the window's own lines is as wide and as high as its lines: each reads whole, with
// no scroll bar, where the window would otherwise open at a list's usual size.
TEST(ScreenFit, AListOfTheWindowsOwnLinesShowsEachLineWhole)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* list = new QListWidget(&w);
    list->addItems({QStringLiteral("Welkom,"),
                    QStringLiteral("In dit scherm kan u een bestaande module of adres wissen uit de databases."),
                    QStringLiteral("Deze bewerking is onomkeerbaar.")});
    screenfit::showAllLines(list);
    lay->addWidget(list);
    lay->addWidget(new QPushButton(QStringLiteral("Verwijder"), &w));
    w.show();
    ASSERT_TRUE(hand::activate(&w));
    QCoreApplication::processEvents();
    EXPECT_EQ(fitcheck::cutLines(list), QString());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int r = 0; r < list->count(); ++r)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(r)))) << r;
}

} // namespace
