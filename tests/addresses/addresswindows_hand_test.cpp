// Windows of the address database opened from it as the installer does: a line chosen by a
// click, the window's buttons pressed by hand, the result read back from the file.
#include "proout_fixture.h"

#include "addresses/db_sort.h"
#include "addresses/kiesuitgang.h"
#include "addresses/logic_commentaar.h"

#include <QApplication>
#include <QFileInfo>
#include <QWindow>

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace proouttest {
namespace {

class AddrWindowsByHand : public ProoutFixture {
protected:
    // Replaces a field's text by keys: the old text is erased with Backspace, then typed.
    ::testing::AssertionResult addrHandRetype(QLineEdit* e, const QString& text)
    {
        if (auto ok = hand::type(e, QString()); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_End); !ok)
            return ok;
        for (int n = int(e->text().size()); n > 0; --n)
            if (auto ok = hand::key(Qt::Key_Backspace); !ok)
                return ok;
        return hand::type(e, text);
    }

    QStringList addrHandColumn(const char* field)
    {
        QStringList out;
        for (const QJsonValue& row : fileRows()) {
            const QJsonValue v = row.toObject().value(QLatin1String(field));
            out << (v.isString() ? v.toString() : QString::number(v.toInt()));
        }
        return out;
    }
};

// "Sorteren" of the address database opens the group sort; the quick key "1" fills the order
// 1..15, 0 (letters typed into an order field never stay), "Start sorteren" asks, keeps a
// backup and writes the rows in that order.
TEST_F(AddrWindowsByHand, GroupSortFromTheAddressDatabaseWritesTheChosenOrder)
{
    fill({{"Nul", "0", "3", "Y_1.133", {}},
          {"Twee", "2", "1", "Y_1.133", {}},
          {"Een", "1", "7", "Y_1.133", {}}});
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));
    ASSERT_TRUE(hand::click(p->sorteren));
    Tdb_sort* d = forms().db_sort;
    ASSERT_TRUE(hand::waitFor([d] { return d->isVisible(); }));
    ASSERT_TRUE(hand::type(d->g0, QStringLiteral("x")));
    EXPECT_EQ(d->g0->text(), QString());
    ASSERT_TRUE(hand::click(d->sb1));
    EXPECT_EQ(d->g0->text(), QStringLiteral("1"));
    EXPECT_EQ(d->g15->text(), QStringLiteral("0"));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(d->sorteren));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Doorgaan met sorteren?")});
    EXPECT_EQ(addrHandColumn("NAAMMODULE"), (QStringList{QStringLiteral("Een"), QStringLiteral("Twee"),
                                                         QStringLiteral("Nul")}));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("proj/outputsold1.dbf"))));
    EXPECT_FALSE(d->isVisible());
}

// A relay with And ticked: "Commentaar" opens the comment window on its And line; the text
// typed there and "Bewaren" reach the module's row and its contact name.
TEST_F(AddrWindowsByHand, CommentTypedForTheChosenRelayIsStoredInItsRow)
{
    fill({{"Ander", "2", "16", "Y_1.124", {}},
          {"Relais", "2", "17", "Y_1.124", {9}, "oud", "", ""}});
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 1));
    ASSERT_TRUE(p->coment->isEnabled());
    ASSERT_TRUE(hand::click(p->coment));
    Tlogic_commentaar* w = forms().logic_commentaar;
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    EXPECT_FALSE(w->and_comment->isHidden());
    EXPECT_EQ(w->and_comment->text(), QStringLiteral("oud"));
    ASSERT_TRUE(addrHandRetype(w->and_comment, QStringLiteral("trap en gang")));
    ASSERT_TRUE(hand::click(w->bewaren));
    EXPECT_EQ(addrHandColumn("RUBRIEK2"), (QStringList{QString(), QStringLiteral("trap en gang")}));
    EXPECT_EQ(addrHandColumn("NAAMKONTAK"), (QStringList{QString(), QStringLiteral("trap en gang")}));
    EXPECT_FALSE(w->isVisible());
}

// The picker's group keys and its inner group box say what they are to a screen reader; a
// group key by hand lists that group's addresses only.
TEST_F(AddrWindowsByHand, PickerGroupKeysNameTheirGroupAndListIt)
{
    fill({{"Keuken", "1", "12", "Y_1.20", {}},
          {"Hal", "2", "5", "Y_1.20", {}},
          {"Living dim", "2", "1", "Y_1.20", {}}});
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));
    ASSERT_TRUE(hand::click(p->nieuw));
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->groupButtons[2]->accessibleName(), QStringLiteral("Groep 2"));
    EXPECT_EQ(picker->GroupBox2->accessibleName(), picker->GroupBox2->title());
    ASSERT_TRUE(hand::click(picker->groupButtons[2]));
    QStringList shown;
    for (int i = 0; i < picker->uitgangenlijst->count(); ++i)
        shown << picker->uitgangenlijst->item(i)->text();
    EXPECT_GE(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    for (const QString& line : shown)
        EXPECT_TRUE(line.startsWith(QStringLiteral("2,"))) << line.toStdString();
}

// "Zoek" of the address database, a group key and a line of the picker: the address window stands
// on the chosen row and shows that row as a grid click does (its record number, its boxes and test
// buttons as its module offers them), not the row loaded before.
TEST_F(AddrWindowsByHand, ModuleFoundWithZoekIsLoadedInTheAddressWindow)
{
    fill({{"Hulp keuken", "10", "3", "Hulpadres", {}},
          {"Hal", "2", "5", "Y_1.20", {2}},
          {"Living", "2", "7", "Y_1.20", {}}});
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));   // a help address: nothing to test or set
    ASSERT_FALSE(p->versie->isEnabled());
    ASSERT_EQ(p->parameter[2]->text(), QStringLiteral("."));

    ASSERT_TRUE(hand::click(p->nieuw));
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(picker->isVisible());
    ASSERT_TRUE(hand::click(picker->groupButtons[2]));
    int row = -1;
    for (int i = 0; i < picker->uitgangenlijst->count(); ++i)
        if (picker->uitgangenlijst->item(i)->text().startsWith(QStringLiteral("2,  5,  Hal")))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst, row));
    ASSERT_TRUE(hand::waitFor([picker] { return !picker->isVisible(); }));

    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(p->Label1->text(), QStringLiteral("2"));
    const QModelIndexList selected = p->DBGrid1->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 1);
    EXPECT_TRUE(p->versie->isEnabled());
    EXPECT_TRUE(p->toggleknop->isEnabled());
    EXPECT_TRUE(p->parameter[2]->isEnabled());
    EXPECT_NE(p->parameter[2]->text(), QStringLiteral("."));
    EXPECT_TRUE(p->parameter[2]->isChecked());
}

// The picker opens at the top left, as high as the main window. Brought back in front by a
// click (on a group key, after the installer worked in the address window), it stays where it
// is: nothing moves away from under the pointer, and a close request right after is honoured.
TEST_F(AddrWindowsByHand, PickerBroughtBackInFrontStaysUnderThePointer)
{
    fill({{"Keuken", "1", "12", "Y_1.20", {}},
          {"Hal", "2", "5", "Y_1.20", {}},
          {"Living", "3", "7", "Y_1.20", {}}});
    m->resize(800, 700);
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));
    ASSERT_TRUE(hand::click(p->nieuw));
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->pos(), QPoint(0, 0));
    EXPECT_EQ(picker->height(), 700);

    // The installer drags it aside and goes back to the address window.
    picker->move(400, 30);
    const QRect placed = picker->geometry();
    ASSERT_TRUE(hand::activate(p));
    ASSERT_TRUE(hand::click(picker->groupButtons[2]));   // brings it in front and lists group 2
    QApplication::processEvents();
    EXPECT_EQ(picker->geometry(), placed);
    ASSERT_EQ(picker->uitgangenlijst->count(), 1);
    EXPECT_TRUE(picker->uitgangenlijst->item(0)->text().startsWith(QStringLiteral("2,  5,  Hal")));

    ASSERT_TRUE(hand::activate(p));
    ASSERT_TRUE(hand::click(picker->groupButtons[3]));
    EXPECT_EQ(picker->geometry(), placed);
    picker->windowHandle()->close();   // the window manager's close request
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(hand::waitFor([this] { return p->isActiveWindow(); }));
}

} // namespace
} // namespace proouttest
