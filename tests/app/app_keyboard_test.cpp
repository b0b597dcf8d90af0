// What a keyboard user (and a screen reader user, whose reader does not see Qt's pop-up menus)
// relies on: context menus open at the current line by the Menu key and Shift+F10, and number
// fields step from the value typed.
#include "app_fixture.h"
#include "platform/updown.h"
#include "modules/uitgang_soort.h"
#include "userinput.h"

#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QTableView>
#include <QTreeWidget>

namespace apptest {
namespace {

using KeyboardTest = AppFixture;

struct MenuCase {
    const char* window;
    std::function<QAbstractItemView*()> grid;
    std::function<QMenu*()> menu;
};

TEST_F(KeyboardTest, ContextMenusOpenFromTheKeyboardAtTheCurrentLine)
{
    start();
    Forms& f = forms();
    const MenuCase cases[] = {
        {"Database Logische functies", [&] { return f.Domo_logica->domodata; },
         [&] { return f.Domo_logica->PopupMenu1; }},
        {"Zoekadres", [&] { return static_cast<QAbstractItemView*>(f.zoekadres->zoekadrgrid); },
         [&] { return f.zoekadres->PopupMenu1; }},
        {"Grafisch overzicht", [&] { return static_cast<QAbstractItemView*>(f.grafoutputs->TreeView1); },
         [&] { return f.grafoutputs->PopupMenu1; }},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.window);
        QAbstractItemView* grid = c.grid();
        QWidget* window = grid->window();
        window->show();
        ASSERT_TRUE(hand::activate(window));
        grid->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(hand::waitFor([grid] { return grid->hasFocus(); }));
        for (const auto& [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                        std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            ASSERT_TRUE(hand::key(key, mods));
            QMenu* menu = c.menu();
            ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); })) << "key " << key;
            // At the grid, not at the window's centre or the screen's corner.
            const QRect at(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
            EXPECT_TRUE(at.contains(menu->geometry().topLeft())) << "key " << key;
            menu->hide();
            ASSERT_TRUE(hand::waitFor([menu] { return !menu->isVisible(); }));
            ASSERT_TRUE(hand::activate(window));
        }
        window->hide();
    }
}

// In the module-creation window the Groep and Adres fields take digits only, and their arrows
// (and the Up and Down keys) step from the value typed.
TEST_F(KeyboardTest, ModuleCreationGroupAndAddressStepFromTheTypedValue)
{
    start();
    Tuitgang_soort* w = forms().uitgang_soort;
    w->show();
    ASSERT_TRUE(hand::activate(w));
    auto retype = [](QLineEdit* e, const QString& text) {
        if (auto ok = hand::type(e, QString()); !ok)
            return ok;
        // Clear the old text by keys (the window has Ctrl+A for "Nieuw adres aanmaken").
        if (auto ok = hand::key(Qt::Key_End); !ok)
            return ok;
        while (!e->text().isEmpty())
            if (auto ok = hand::key(Qt::Key_Backspace); !ok)
                return ok;
        return hand::type(e, text);
    };
    ASSERT_TRUE(retype(w->adres_veld, QStringLiteral("10")));
    ASSERT_TRUE(hand::key(Qt::Key_Up));
    EXPECT_EQ(w->adres_veld->text(), QStringLiteral("11"));
    // The up arrow beside the field steps on from 11.
    ASSERT_TRUE(hand::click(w->UpDown2->upButton));
    EXPECT_EQ(w->adres_veld->text(), QStringLiteral("12"));

    ASSERT_TRUE(retype(w->groep_veld, QStringLiteral("abc")));
    EXPECT_EQ(w->groep_veld->text(), QString());   // the letters never came in
    ASSERT_TRUE(retype(w->groep_veld, QStringLiteral("1x2")));
    ASSERT_TRUE(hand::key(Qt::Key_Down));
    EXPECT_EQ(w->groep_veld->text(), QStringLiteral("11"));
    w->hide();
}

// Typing a group past 15: the field is the only number shown beside "Groep" (nothing beside it
// shows another group), "Aanmaken" refuses it with the group's message, and the up arrow takes
// the field back into the range.
TEST_F(KeyboardTest, ModuleCreationGroupPastItsRangeIsShownOnceAndRefused)
{
    start();
    Tuitgang_soort* w = forms().uitgang_soort;
    w->show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::type(w->groep_veld, QString()));
    ASSERT_TRUE(hand::key(Qt::Key_End));
    while (!w->groep_veld->text().isEmpty())
        ASSERT_TRUE(hand::key(Qt::Key_Backspace));
    ASSERT_TRUE(hand::type(w->groep_veld, QStringLiteral("20")));
    ASSERT_EQ(w->groep_veld->text(), QStringLiteral("20"));
    for (QAbstractSpinBox* s : w->findChildren<QAbstractSpinBox*>())
        if (s->isVisible()) {
            EXPECT_EQ(s->text().toStdString(), "20") << s->accessibleName().toStdString() << " shows another group";
        }

    w->versiebox->setCurrentText(QStringLiteral("Y_1.133"));
    ui->messages.clear();
    ASSERT_TRUE(hand::click(w->aanmaken));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("!!Bereik printgr tussen 0-15!!")});

    QToolButton* up = nullptr;
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (b->isVisible() && b->accessibleName() == QStringLiteral("Groep hoger"))
            up = b;
    ASSERT_NE(up, nullptr) << "no up arrow named for the group";
    ASSERT_TRUE(hand::click(up));
    EXPECT_EQ(w->groep_veld->text(), QStringLiteral("15"));
    w->hide();
}

} // namespace
} // namespace apptest
