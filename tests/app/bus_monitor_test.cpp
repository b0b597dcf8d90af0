// The bus monitor: its lists, the writes into adaptor.dbf and its two views.
#include "bus_fixture.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QListWidget>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace bustest {
namespace {

using MonitorTest = BusFixture;

QByteArray telegrams(int count, int first = 0)
{
    QByteArray b;
    for (int i = first; i < first + count; ++i) {
        b.append(char(i % 256));
        b.append(char(0x20 + (i % 16)));   // Toggle, group i % 16
    }
    return b;
}

MonitorRow toggleRow(int i)
{
    return {QStringLiteral("3/3/2024"), QStringLiteral("Toggle"), QString::number(i % 16),
            QString::number(i % 256), QString(), QStringLiteral("9:5:7")};
}

TEST_F(MonitorTest, The301stTelegramWritesAll301RowsInArrivalOrder)
{
    receive(telegrams(300));
    EXPECT_EQ(mon->fct.size(), 300);
    EXPECT_TRUE(readMonitorRows(projectFile(QStringLiteral("adaptor.dbf"))).isEmpty());

    receive(telegrams(1, 300));
    const QList<MonitorRow> rows = readMonitorRows(projectFile(QStringLiteral("adaptor.dbf")));
    ASSERT_EQ(rows.size(), 301);
    for (int i = 0; i < 301; ++i)
        ASSERT_EQ(rows[i], toggleRow(i)) << "row " << i;
    EXPECT_EQ(mon->asciicodes->count(), 0);
    for (const QStringList* l : {&mon->grp, &mon->adr, &mon->fct, &mon->tekstref, &mon->uren, &mon->datu})
        EXPECT_TRUE(l->isEmpty());
}

TEST_F(MonitorTest, OneReadPastTwoWritesStoresTheirLinesAndShowsOnlyTheLinesAfter)
{
    mon->asciicodes->addItem(QStringLiteral("oude lijn"));
    receive(telegrams(700));   // one read: the writes at lines 301 and 602 fall within it
    const QList<MonitorRow> rows = readMonitorRows(projectFile(QStringLiteral("adaptor.dbf")));
    ASSERT_EQ(rows.size(), 602);
    for (int i = 0; i < 602; ++i)
        ASSERT_EQ(rows[i], toggleRow(i)) << "row " << i;
    const QStringList shown = displayed();
    ASSERT_EQ(shown.size(), 98);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Toggle   10   90   "))) << shown.first().toStdString();
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Toggle   11   187   "))) << shown.last().toStdString();
    EXPECT_EQ(mon->fct.size(), 98);
    EXPECT_EQ(mon->adr.first(), QStringLiteral("90"));
    EXPECT_EQ(mon->adr.last(), QStringLiteral("187"));
}

TEST_F(MonitorTest, ClearingTheDisplayKeepsTheLinesForTheTable)
{
    receive(telegrams(3));
    m->MonleegClick();   // Autoclear is checked from the start
    EXPECT_TRUE(mon->Autoclear->isChecked());
    EXPECT_EQ(mon->asciicodes->count(), 0);
    receive(telegrams(1, 3));
    mon->BitBtn1Click();
    EXPECT_EQ(mon->asciicodes->count(), 0);
    EXPECT_EQ(mon->fct.size(), 4);

    // The installer cannot uncheck Autoclear: a click leaves it checked.
    mon->Autoclear->trigger();
    EXPECT_TRUE(mon->Autoclear->isChecked());
    receive(telegrams(1, 4));
    receive(telegrams(1, 5));
    EXPECT_EQ(mon->asciicodes->count(), 2);
    m->MonleegClick();
    EXPECT_EQ(mon->asciicodes->count(), 0);
    receive(telegrams(1, 6));

    mon->naardataClick();   // the table view shows every telegram received so far
    EXPECT_EQ(readMonitorRows(projectFile(QStringLiteral("adaptor.dbf"))).size(), 7);
    EXPECT_FALSE(mon->testwaarde->isHidden());
    EXPECT_TRUE(mon->naardata->isHidden());
    EXPECT_FALSE(mon->naarorig->isHidden());
    EXPECT_EQ(mon->gridModel->rowCount(), 7);
    mon->naarorigClick();
    EXPECT_TRUE(mon->testwaarde->isHidden());
    EXPECT_FALSE(mon->naardata->isHidden());
}

// Lines deleted from adaptor.dbf by another component (at the start, in a run, in the middle and
// the last one): the grid that the installer opens with a click on "Naar de database....." shows
// exactly the lines left, in order. Hidden again, the grid lets go of its rows.
TEST_F(MonitorTest, GridShowsTheLinesLeftAfterDeletes)
{
    receive(telegrams(602));
    ASSERT_EQ(mon->fct.size(), 0);
    {
        TTable other(QStringLiteral("adaptor.dbf"));
        other.DatabaseName = projectFolder();
        other.Open();
        for (int recno : {1, 2, 150, 151, 152, 400, 602}) {
            other.setRecNo(recno);
            ASSERT_EQ(other.RecNo(), recno);
            other.Delete();
        }
    }
    QList<int> left;
    for (int i = 0; i < 602; ++i)
        if (!QList<int>{0, 1, 149, 150, 151, 399, 601}.contains(i))
            left << i;

    mon->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mon));
    const QPoint centre = mon->naardata->mapTo(mon, mon->naardata->rect().center());
    QWidget* target = mon->childAt(centre);
    ASSERT_EQ(target, mon->naardata);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(mon, centre));
    ASSERT_FALSE(mon->testwaarde->isHidden());

    const QAbstractItemModel* grid = mon->testwaarde->model();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), left.size());
    for (int row = 0; row < grid->rowCount(); ++row) {
        const MonitorRow want = toggleRow(left[row]);
        ASSERT_EQ(grid->index(row, 0).data().toString(), want.groep) << "row " << row;
        ASSERT_EQ(grid->index(row, 1).data().toString(), want.adres) << "row " << row;
    }
    // The rows the grid draws at the top are the first lines left.
    EXPECT_EQ(mon->testwaarde->rowAt(0), 0);
    EXPECT_EQ(mon->testwaarde->verticalHeader()->count(), left.size());

    mon->naarorigClick();
    EXPECT_EQ(mon->testwaarde->verticalHeader()->count(), 0);
}

TEST_F(MonitorTest, GridShowsSixColumnsInOrder)
{
    QStringList titles;
    for (int c = 0; c < mon->gridModel->columnCount(); ++c)
        titles << mon->gridModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"Groep", "Adres", "Omschrijving", "Functie", "Datum", "Tijd"}));
    EXPECT_EQ(mon->BitBtn1->text(), QStringLiteral("Wis Lijst"));
    EXPECT_EQ(mon->windowTitle(), QStringLiteral("Busmonitor"));
}

TEST_F(MonitorTest, ClosingWithoutLinesLeavesTheTableUntouched)
{
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("adaptor.dbf")));
    mon->Close();
    EXPECT_FALSE(mon->BusMTable->Active());
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("adaptor.dbf"))), before);
}

TEST_F(MonitorTest, LinesAfterTheMonitorWasClosedAreNotLost)
{
    receive(telegrams(2));
    mon->Close();   // writes the two lines and closes adaptor.dbf
    EXPECT_FALSE(mon->BusMTable->Active());
    receive(telegrams(301, 2));   // the 301st line after closing needs the table again
    const QList<MonitorRow> rows = readMonitorRows(projectFile(QStringLiteral("adaptor.dbf")));
    ASSERT_EQ(rows.size(), 303);
    EXPECT_EQ(rows.last(), toggleRow(302));
    EXPECT_TRUE(mon->fct.isEmpty());
}

TEST_F(MonitorTest, LinesWaitWhileNoTableCanBeOpened)
{
    mon->Close();
    QFile::remove(projectFile(QStringLiteral("adaptor.dbf")));
    receive(telegrams(301));
    EXPECT_EQ(mon->fct.size(), 301);   // kept, nothing shown per telegram
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), projectFile(QStringLiteral("adaptor.dbf"))));
    mon->schrijfClick();
    EXPECT_EQ(readMonitorRows(projectFile(QStringLiteral("adaptor.dbf"))).size(), 301);
}

TEST_F(MonitorTest, AWriteThatFailsPartWayStoresEveryLineOnce)
{
    // A full disk after four records, made with a file-size limit (which also holds for root).
    const QString path = projectFile(QStringLiteral("adaptor.dbf"));
    const QByteArray empty = testutil::readFile(path);
    const int header = uint8_t(empty[8]) | uint8_t(empty[9]) << 8;
    const int recLen = uint8_t(empty[10]) | uint8_t(empty[11]) << 8;
    receive(telegrams(10));
    ASSERT_EQ(mon->fct.size(), 10);
    mon->asciicodes->setCurrentRow(5);

    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = rlim_t(header + 4 * recLen + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool threw = false;
    try {
        mon->schrijfClick();
    } catch (const DbfError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(threw);
    EXPECT_EQ(readMonitorRows(path).size(), 4);
    EXPECT_EQ(mon->fct.size(), 6);            // only the lines not yet stored are kept
    EXPECT_EQ(mon->asciicodes->currentRow(), 0);  // step 1.1: the first line selected

    mon->schrijfClick();
    const QList<MonitorRow> rows = readMonitorRows(path);
    ASSERT_EQ(rows.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rows[i], toggleRow(i)) << "row " << i;
    EXPECT_TRUE(mon->fct.isEmpty());
    EXPECT_EQ(mon->asciicodes->count(), 0);
}

} // namespace
} // namespace bustest
