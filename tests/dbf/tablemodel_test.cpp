// The grid model over a table.
#include "dbf/table.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "dbf_fixture.h"
#include "testutil.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dbftest::makeSmallTable(dir.file("klein.dbf"));
        table.TableName = "klein.dbf";
        table.DatabaseName = dir.path();
        table.Open();
        for (int i = 1; i <= 4; ++i) {
            table.Append();
            table.FieldByName("naam").setAsString(QStringLiteral("r%1").arg(i));
            table.FieldByName("num").setAsInteger(i);
            table.Post();
        }
        table.setRecNo(2);
        table.Delete();
    }

    testutil::TempDir dir;
    QString path;
    TTable table;
};

TEST_F(TableModelTest, RowsAreLiveRecordsInFileOrder)
{
    TableModel m(&table);
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "NAAM");
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "r1");
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "r3");
    EXPECT_EQ(m.data(m.index(2, 1), Qt::DisplayRole).toString(), "4");
    EXPECT_EQ(m.recNoOfRow(1), 3);
    EXPECT_EQ(m.rowOfRecNo(2), -1);
    EXPECT_EQ(m.rowOfRecNo(4), 2);

    m.setColumns({{"num", "Nummer"}, {"NAAM", ""}, {"geenveld", "X"}});
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nummer");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NAAM");
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "3");
    EXPECT_FALSE(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 2), "x", Qt::EditRole));
}

TEST_F(TableModelTest, SetDataEditsAndPostsTheRowsRecordAndKeepsTheCursor)
{
    TableModel m(&table);
    table.First();
    ASSERT_TRUE(m.setData(m.index(2, 0), "vier", Qt::EditRole));
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.state(), TTable::dsBrowse);
    const QByteArray b = testutil::readFile(path);
    EXPECT_EQ(b.mid(129 + 3 * 26 + 1, 10), QByteArray("vier      "));
    EXPECT_EQ(m.data(m.index(2, 0), Qt::DisplayRole).toString(), "vier");

    // A pending edit of another record is stored by the move.
    table.First();
    table.FieldByName("naam").setAsString("een");
    ASSERT_TRUE(m.setData(m.index(1, 1), "33", Qt::EditRole));
    EXPECT_EQ(testutil::readFile(path).mid(129 + 1, 3), QByteArray("een"));
}

TEST_F(TableModelTest, FollowsTheTableAndOtherComponents)
{
    TableModel m(&table);
    TTable other("KLEIN.dbf");
    other.DatabaseName = dir.path();
    other.Open();
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    other.Append();
    other.FieldByName("naam").setAsString("r5");
    other.Post();
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.data(m.index(3, 0), Qt::DisplayRole).toString(), "r5");

    other.First();
    other.FieldByName("naam").setAsString("eerste");
    other.Post();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "eerste");

    other.Delete();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "r3");

    table.Close();
    EXPECT_EQ(m.rowCount(), 0);
    table.Open();
    EXPECT_EQ(m.rowCount(), 3);
}

// A grid's editor stores through the index of the cell it was opened on, whatever came or went
// in the table meanwhile: the value goes into the record the index was made for, or nowhere.
TEST_F(TableModelTest, AValueStoredLateGoesIntoTheRecordItsIndexWasMadeFor)
{
    TableModel m(&table);
    TTable other("KLEIN.dbf");
    other.DatabaseName = dir.path();
    other.Open();
    const auto naam = [&](int recno) {
        return table.valueAtRecNo(recno, table.FieldByName("naam").index()).trimmed();
    };
    const QPersistentModelIndex kept = m.index(2, 0);   // r4, as a view keeps an editor's cell
    const QModelIndex made = m.index(1, 0);              // r3
    const QModelIndex gone = m.index(0, 0);              // r1
    other.First();
    other.Delete();   // r1: the rows after it move up
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(kept.row(), 1);

    table.setRecNo(4);
    EXPECT_TRUE(m.setData(kept, "vier", Qt::EditRole));
    EXPECT_TRUE(m.setData(made, "drie", Qt::EditRole));   // its row is r4's now
    EXPECT_FALSE(m.setData(gone, "een", Qt::EditRole));
    EXPECT_EQ(naam(4), "vier");
    EXPECT_EQ(naam(3), "drie");
    EXPECT_EQ(naam(1), "r1");
    EXPECT_EQ(table.RecNo(), 4);
}

// A change that deleted a record and was rolled back brings the record's row back: each row shows
// its own record again, and an index made meanwhile stores nothing into another line.
TEST_F(TableModelTest, ARolledBackDeleteBringsItsRowBack)
{
    TableModel m(&table);
    {
        TableTransaction change;
        change.add(&table);
        change.begin();
        table.setRecNo(3);
        table.Delete();
        ASSERT_EQ(m.rowCount(), 2);
        const QPersistentModelIndex r4 = m.index(1, 0);
        change.rollback();
        ASSERT_EQ(m.rowCount(), 3);
        EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "r3");
        EXPECT_EQ(m.data(m.index(2, 0), Qt::DisplayRole).toString(), "r4");
        if (r4.isValid()) {
            ASSERT_TRUE(m.setData(r4, "vier", Qt::EditRole));
            EXPECT_EQ(m.data(m.index(2, 0), Qt::DisplayRole).toString(), "vier");
        }
        EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "r3");
    }
}

} // namespace
