// The address database and its picker driven as the installer does: clicks at the drawn point of
// the shown windows, keys to the active window, bytes checked at a loopback gateway.
#include "proout_fixture.h"

#include "addresses/kiesuitgang.h"
#include "userinput.h"

#include <QListWidget>
#include <QTableView>
#include <QToolButton>

namespace proouttest {
namespace {

class ProoutByHand : public ProoutFixture {
protected:
    int listRowStarting(QListWidget* list, const QString& start)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(start))
                return i;
        return -1;
    }
};

TEST_F(ProoutByHand, SearchLeavesTheDatabaseOnTheChosenModuleForTheFunctionKeys)
{
    connectGateway();
    fill({{"Keuken", "1", "12", "Y_1.20", {}},
          {"Hal", "2", "5", "Y_1.20", {}},
          {"Living dim", "3", "1", "Y_1.20", {}}});
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0, 0));
    ASSERT_TRUE(hand::click(p->nieuw));
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(picker->isVisible());
    const int row = listRowStarting(picker->uitgangenlijst, QStringLiteral("3,  1,  Living dim"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst, row));
    ASSERT_TRUE(hand::waitFor([&] { return !picker->isVisible(); }));
    // The window system's own activation of the database window comes after the choice.
    ASSERT_TRUE(hand::activate(p));
    QCoreApplication::processEvents();
    EXPECT_EQ(t->RecNo(), 3);
    ASSERT_TRUE(hand::key(Qt::Key_F8));
    EXPECT_EQ(atGateway(2).toHex(' '), hex("01 23").toHex(' '));
}

} // namespace
} // namespace proouttest
