// A pick that fills several lines of its owner table writes them as one change: a read-only
// table takes none of them and says so.
#include "picker_fixture.h"
#include "userinput.h"

#include <QListWidget>

namespace pickertest {
namespace {

class PickerOneChangeTest : public PickerFixture {
protected:
    void TearDown() override
    {
        QFile::setPermissions(file(QStringLiteral("inputs.dbf")), QFile::ReadOwner | QFile::WriteOwner);
        PickerFixture::TearDown();
    }
};

// Code 64 writes the chosen module into the caller's line and the line after it.
TEST_F(PickerOneChangeTest, TwoLinePickOnAReadOnlyTableWritesNeitherLine)
{
    const Out lamp{"Lamp", 1, 10, "XOT"};
    addOutputs({lamp});
    TTable* t = Tkiesuitgang::ownerTable(OwnerTable::Inputs);
    addLines(OwnerTable::Inputs, 8);
    const QString inputs = file(QStringLiteral("inputs.dbf"));
    ASSERT_TRUE(QFile::setPermissions(inputs, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto before = tableFiles();
    requestAt(64, t, 4);
    picker->alleuitgangenladenClick();
    ASSERT_TRUE(hand::activate(picker));
    const auto items = picker->uitgangenlijst->findItems(lineOf(lamp), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst, picker->uitgangenlijst->row(items.first())));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): ") + inputs +
                                       QStringLiteral("\nEr werd niets gewijzigd.")});
    EXPECT_EQ(tableFiles(), before);
    EXPECT_EQ(t->RecNo(), 4) << "the caller's line stays current";

    // Writable, the same pick fills both lines.
    ASSERT_TRUE(QFile::setPermissions(inputs, QFile::ReadOwner | QFile::WriteOwner));
    ui->messages.clear();
    requestAt(64, t, 4);
    picker->alleuitgangenladenClick();
    ASSERT_TRUE(hand::activate(picker));
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst,
                                picker->uitgangenlijst->row(picker->uitgangenlijst->findItems(lineOf(lamp), Qt::MatchExactly).first())));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    const OwnerTableInfo& s = ownerTableInfo(OwnerTable::Inputs);
    for (int r : {4, 5})
        EXPECT_EQ(field(t, r, s.nameField), QStringLiteral("Lamp")) << r;
    EXPECT_EQ(field(t, 6, s.nameField), QStringLiteral("line 6"));
}

} // namespace
} // namespace pickertest
