// The bus monitor opened from the main menu, with the desktop's usual font: a received line with
// a long module name shows whole, date included, without scrolling sideways, in the list view
// and again after a visit to the database view.
#include "bus_fixture.h"
#include "userinput.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>

namespace bustest {
namespace {

class MonitorWidth : public BusFixture {
protected:
    // The line's text fits the list's visible width, and the list does not scroll sideways.
    ::testing::AssertionResult wholeLine(int row) const
    {
        QListWidgetItem* item = mon->asciicodes->item(row);
        if (!item)
            return ::testing::AssertionFailure() << "no line " << row;
        const QRect at = mon->asciicodes->visualItemRect(item);
        const int text = mon->asciicodes->fontMetrics().horizontalAdvance(item->text());
        const int seen = mon->asciicodes->viewport()->width();
        if (at.left() + text > seen || mon->asciicodes->horizontalScrollBar()->isVisible())
            return ::testing::AssertionFailure() << "\"" << item->text().toStdString() << "\" needs " << text
                                                 << " px, the list shows " << seen << " px in a window "
                                                 << mon->width() << " px wide";
        return ::testing::AssertionSuccess();
    }

    testutil::DesktopFont font_;   // before SetUp, until after TearDown
};

TEST_F(MonitorWidth, AReceivedLineShowsWholeWithItsDate)
{
    AdresRij row;
    row.naammodule = QStringLiteral("Verlichting keuken en eetplaats zuid");   // 35 characters, as the field holds
    row.groep = 12;
    row.adres = 250;
    m->adresgeheugen[1] = row;
    m->adresgeheugenaantal = 1;
    adresgeheugenGewijzigd();
    clock::setFakeNow(QDateTime(QDate(2024, 12, 30), QTime(23, 58, 59)));

    mon->hide();
    m->show();
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Testadaptor1));
    ASSERT_TRUE(hand::waitFor([this] { return mon->isVisible(); }));
    ASSERT_TRUE(hand::activate(mon));

    receive({250, 0x3C});   // Set, group 12, address 250
    ASSERT_EQ(mon->asciicodes->count(), 1);
    ASSERT_TRUE(mon->asciicodes->item(0)->text().contains(QStringLiteral("30/12/2024")));
    QApplication::processEvents();
    EXPECT_TRUE(wholeLine(0));

    // To the database view and back: the list view is as wide again.
    const int width = mon->width();
    ASSERT_TRUE(hand::click(mon->naardata));
    ASSERT_TRUE(hand::waitFor([this] { return mon->naarorig->isVisible(); }));
    ASSERT_TRUE(hand::click(mon->naarorig));
    ASSERT_TRUE(hand::waitFor([this] { return mon->naardata->isVisible(); }));
    EXPECT_EQ(mon->width(), width);
    receive({250, 0x3C});
    QApplication::processEvents();
    EXPECT_TRUE(wholeLine(mon->asciicodes->count() - 1));
}

} // namespace
} // namespace bustest
