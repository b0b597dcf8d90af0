// The bus monitor: its lists, the writes into adaptor.dbf and its two views.
#include "bus_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTableView>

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

    mon->Autoclear->setChecked(false);
    receive(telegrams(1, 4));
    m->MonleegClick();
    EXPECT_EQ(mon->asciicodes->count(), 1);

    mon->naardataClick();   // the table view shows every telegram received so far
    EXPECT_EQ(readMonitorRows(projectFile(QStringLiteral("adaptor.dbf"))).size(), 5);
    EXPECT_FALSE(mon->testwaarde->isHidden());
    EXPECT_TRUE(mon->naardata->isHidden());
    EXPECT_FALSE(mon->naarorig->isHidden());
    EXPECT_EQ(mon->gridModel->rowCount(), 5);
    mon->naarorigClick();
    EXPECT_TRUE(mon->testwaarde->isHidden());
    EXPECT_FALSE(mon->naardata->isHidden());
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

} // namespace
} // namespace bustest
