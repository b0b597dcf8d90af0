// The logic window driven as the installer does: clicks at the drawn point of the shown window,
// keys to the active window, message boxes answered through their own event loop, and bytes
// checked at a loopback gateway.
#include "logic_fixture.h"

#include "dbf/tablemodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "userinput.h"

namespace logictest {
namespace {

class LogicHandTest : public OverGateway<LogicFixture> {
protected:
    void SetUp() override
    {
        OverGateway<LogicFixture>::SetUp();
        keuken = relayBlock(QStringLiteral("Keuken"), 1, 3);
        deur = relayBlock(QStringLiteral("Deur"), 2, 17);
        outputsRow(QStringLiteral("Leeg"), 5, 5, QStringLiteral("Y_1.15"), {{"and", 1}});   // no block
        outputsRow(QStringLiteral("Keuken"), 1, 3, QStringLiteral("Y_1.15"), {{"and", 1}});
        outputsRow(QStringLiteral("Deur"), 2, 17, QStringLiteral("Y_1.15"), {{"and", 1}, {"cyclus", 1}});
        // Line 9 of "Deur": set 3/40.
        set(deur + 8, {{"actadres", 40}, {"actGroep", 3}, {"fcttext", 4}, {"actuitgang", QStringLiteral("Hal")}});
        t->First();
    }

    bool selectedIs(int recno) const
    {
        const QModelIndexList sel = d->domodata->selectionModel()->selectedIndexes();
        return !sel.isEmpty() && std::all_of(sel.cbegin(), sel.cend(), [&](const QModelIndex& i) {
            return d->gridModel->recNoOfRow(i.row()) == recno;
        });
    }

    QByteArray atGateway(int bytes) { return testutil::receive(*peer, bytes); }

    // What "And" of "Programmeer module" sends for the AND block of "Deur".
    QByteArray deurAnd()
    {
        return expected(deur + 5, 5, logic::Rule::GateInput, 8) + expected(deur + 10, 2, logic::Rule::GateOutput, 13);
    }

    int keuken = 0;
    int deur = 0;
};

// The main path: a click on a line, then its test key and the programming of its block, with
// the bytes at the gateway naming that line's target and cell.
TEST_F(LogicHandTest, AClickedLineIsTheOneTestedAndProgrammed)
{
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 8), 0));
    EXPECT_EQ(t->RecNo(), deur + 8);
    ASSERT_TRUE(hand::click(d->setten));
    EXPECT_EQ(atGateway(2).toHex(' '), hex("28 33").toHex(' '));
    ASSERT_TRUE(hand::click(d->progand));
    const QByteArray want = deurAnd();
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    // The run leaves the table in the block it programmed, and the grid marks where it stands.
    EXPECT_EQ(field(t->RecNo(), "Naammodule"), QStringLiteral("Deur"));
    EXPECT_EQ(marked(), t->RecNo());
}

// A function search that finds nothing says so once; when the message is gone the grid still
// marks the line the installer had chosen, and the keys act on that line.
TEST_F(LogicHandTest, ARefusedSearchLeavesTheMarkedLineWhereItWas)
{
    open();
    ASSERT_TRUE(hand::click(d->RadioButton7));  // "Andfunctie"
    ASSERT_TRUE(d->zoekand->isVisible());
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 8), 3));
    ASSERT_EQ(marked(), deur + 8);

    // The first entry of the list, "Leeg   5,5", chosen by the arrow key in the box.
    ASSERT_EQ(d->zoekand->itemText(0), QStringLiteral("Leeg   5,5"));
    ASSERT_TRUE(hand::click(d->zoekand));
    ASSERT_TRUE(hand::key(Qt::Key_Down));
    ASSERT_EQ(ui->messages.size(), 1);   // "Grafisch" is on: the AND editor looks for the function
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("niet gevonden"))) << ui->messages[0].text.toStdString();
    // The window system activates the logic window again after the message.
    ASSERT_TRUE(hand::activate(d));
    QCoreApplication::processEvents();
    EXPECT_EQ(t->RecNo(), deur + 8);
    EXPECT_EQ(marked(), deur + 8);
    EXPECT_TRUE(selectedIs(deur + 8));
    EXPECT_TRUE(d->domodata->isVisible());
    ASSERT_TRUE(hand::click(d->setten));
    EXPECT_EQ(atGateway(2).toHex(' '), hex("28 33").toHex(' '));

}

// The grid's pop-up menu from the keyboard: the Menu key and Shift+F10 open it at the current
// line, its items show their keys, and an item chosen by the arrow keys acts on that line.
TEST_F(LogicHandTest, ThePopUpMenuWorksFromTheKeyboardAtTheCurrentLine)
{
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 8), 0));
    QMenu* menu = d->PopupMenu1;
    const struct {
        const char* item;
        const char* keys;
    } shortcuts[] = {{"Wijzig module", "Ctrl+F1"},   {"Wijzig actieadres", "Shift+F1"},
                     {"Wis lijn", "F2"},             {"Kopieren", "Ctrl+C"},
                     {"Plakken", "Ctrl+V"},          {"Invoegen", "Ctrl+I"},
                     {"Aanmaken nieuw adres", "Ctrl+A"}, {"Verwijder een module/adres", "Ctrl+F2"},
                     {"Nieuw vrij hulpadres aanmaken", ""}, {"Zoekadres", ""}};
    for (const auto& s : shortcuts) {
        QAction* a = nullptr;
        for (QAction* x : menu->actions())
            if (x->text() == QLatin1String(s.item))
                a = x;
        ASSERT_NE(a, nullptr) << s.item;
        EXPECT_EQ(a->shortcut().toString(), QLatin1String(s.keys)) << s.item;
    }

    for (const auto& [k, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                  std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        ASSERT_TRUE(hand::activate(d));
        ASSERT_TRUE(hand::key(k, mods));
        ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); })) << "key " << k;
        // At the marked line: the menu opens below it, or above it where the screen ends.
        const QRect line = d->domodata->visualRect(d->domodata->currentIndex());
        const QPoint lineOnScreen = d->domodata->viewport()->mapToGlobal(line.topLeft());
        const QRect g = menu->geometry();
        EXPECT_TRUE(g.top() <= lineOnScreen.y() + line.height() && g.bottom() >= lineOnScreen.y())
            << "key " << k << ": menu at " << g.top() << ".." << g.bottom() << ", line at " << lineOnScreen.y();
        ASSERT_TRUE(hand::key(Qt::Key_Escape));
        ASSERT_TRUE(hand::waitFor([menu] { return !menu->isVisible(); }));
    }

    // "Kopieren" chosen in the menu by the arrow keys, "Plakken" by its key on another line.
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::key(Qt::Key_Menu));
    ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); }));
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != d->Kopieren1; ++i)
        ASSERT_TRUE(hand::key(Qt::Key_Down));
    ASSERT_EQ(menu->activeAction(), d->Kopieren1);
    ASSERT_TRUE(hand::key(Qt::Key_Return));
    ASSERT_TRUE(hand::waitFor([menu] { return !menu->isVisible(); }));
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 7), 0));
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::key(Qt::Key_V, Qt::ControlModifier));
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 20), 0));   // moving on stores the line
    EXPECT_EQ(field(deur + 7, "actadres"), QStringLiteral("40"));
    EXPECT_EQ(field(deur + 7, "actGroep"), QStringLiteral("3"));
    EXPECT_EQ(field(deur + 7, "actuitgang"), QStringLiteral("Hal"));
    EXPECT_EQ(field(keuken + 7, "actadres"), QStringLiteral("0")) << "no other line changed";
}

// The installer types a name into a cycle line's "Uitgang naam" cell (a click on the cell, a
// second click opens its editor) and inserts a line there with Ctrl+I while the editor is open:
// the insert acts on the finished line, so the name moves down with its line and the cycle's
// steps shift one by one.
TEST_F(LogicHandTest, AnInsertWhileACellIsEditedMovesTheTypedNameWithItsLine)
{
    for (int n = 20; n <= 51; ++n)
        set(deur + n - 1, {{"actadres", n}, {"Aan_Af", n == 51 ? 0 : 1}});
    t->First();
    open();
    const int line = deur + 24;   // step 25
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(line), 3));
    ASSERT_EQ(t->RecNo(), line);
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(line), 3));
    const QModelIndex cell = d->gridModel->index(rowOf(line), 3);
    ASSERT_TRUE(hand::waitFor([&] { return d->domodata->indexWidget(cell) != nullptr; })) << "no editor opened";
    QWidget* editor = d->domodata->indexWidget(cell);
    ASSERT_TRUE(hand::type(editor, QString()));
    ASSERT_TRUE(hand::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(hand::key(Qt::Key_Backspace));
    ASSERT_TRUE(hand::type(editor, QStringLiteral("Plafond")));
    ui->messages.clear();

    ASSERT_TRUE(hand::key(Qt::Key_I, Qt::ControlModifier));   // "Invoegen"
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(d->domodata->indexWidget(cell), nullptr) << "the editor is still open";
    t->Post();
    EXPECT_EQ(field(line + 1, "actuitgang"), QStringLiteral("Plafond"));
    EXPECT_EQ(field(line, "actuitgang"), QString());
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("0"));
    for (int n = 26; n <= 51; ++n)
        EXPECT_EQ(field(deur + n - 1, "actadres"), QString::number(n - 1)) << "step " << n;
    EXPECT_EQ(field(line - 1, "actadres"), QStringLiteral("24"));
}

} // namespace
} // namespace logictest
