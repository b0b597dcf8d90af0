// The display windows on a laptop screen (1280x800 less a task bar) and on a 1280x1024 desktop,
// opened from the start menu and taken through their states by hand: each kind of display and
// sensor picked from the lists, every tab brought forward, expert mode and F12, a half-degree set
// point typed and stepped up. In every state the window fits the work area with its frame, shows
// no scroll bar of its own, keeps the size it opened with, every control it showed before lies
// where it lay, and every field shows its whole value.
#include "displays_fixture.h"

#include "app/menu1.h"
#include "app/sdimain.h"
#include "platform/updown.h"
#include "userinput.h"
#include "windowfit.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QDir>
#include <QTest>

namespace {

using namespace disptest;

// Whether the edit shows its whole text: the text in its font, the edit's 2 px either side of
// it, its text margins and its frame fit the edit's width.
::testing::AssertionResult showsWhole(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    const int inner = e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2 + m.left() + m.right();
    const int need = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, e->height()), e).width();
    if (e->width() < need)
        return ::testing::AssertionFailure() << hand::describe(e).toStdString() << " shows \"" << e->text().toStdString()
                                             << "\" in " << e->width() << " px, " << need << " px needed";
    return ::testing::AssertionSuccess();
}

// No scroll area of the window (grids and lists scroll inside themselves) shows a scroll bar.
::testing::AssertionResult noScrollBar(const QWidget* window)
{
    for (const QScrollArea* a : window->findChildren<QScrollArea*>())
        if (a->isVisible() && (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible()))
            return ::testing::AssertionFailure() << window->windowTitle().toStdString() << " scrolls in "
                                                 << windowfit::describeWidget(a).toStdString();
    return ::testing::AssertionSuccess();
}

// A window followed from state to state: its size as it opened and the first place of every
// control it ever showed.
class Walk {
public:
    explicit Walk(QWidget* w) : w_(w) {}
    void check(const QString& state)
    {
        SCOPED_TRACE(state.toStdString());
        QCoreApplication::processEvents();
        windowfit::settled(w_);
        EXPECT_TRUE(windowfit::frameFits(w_));
        EXPECT_TRUE(noScrollBar(w_));
        if (!size_.isValid())
            size_ = w_->size();
        EXPECT_EQ(w_->size(), size_) << "the window resized";
        const auto now = windowfit::placesOf(w_);
        EXPECT_TRUE(windowfit::nothingMoved(seen_, now));
        for (auto it = now.begin(); it != now.end(); ++it)
            if (!seen_.contains(it.key()))
                seen_.insert(it.key(), it.value());
        for (const QLineEdit* e : w_->findChildren<QLineEdit*>()) {
            if (e->isVisible() && !e->text().isEmpty() && !windowfit::isOperableControl(e->parentWidget()) &&
                e->text().size() <= 12) {
                EXPECT_TRUE(showsWhole(e));
            }
        }
        windowfit::report(w_, state);
    }

private:
    QWidget* w_;
    QSize size_;
    QHash<const QWidget*, QRect> seen_;
};

class DisplaysFit : public DisplaysFixture {
protected:
    testutil::DesktopFont font_;   // before SetUp builds the windows, until after TearDown

    ::testing::AssertionResult openFromStartMenu(QLabel* entry)
    {
        // The program runs: the first showing of its main window opens the project (and may
        // take the window off the screen again while it does), then the main window and the
        // menu strip are on screen.
        m->show();
        QCoreApplication::processEvents();
        if (auto ok = hand::activate(m); !ok)
            return ok;
        if (auto ok = hand::activate(forms().menu1); !ok)
            return ok;
        if (auto ok = hand::click(forms().menu1->start); !ok)
            return ok;
        if (auto ok = hand::activate(m); !ok)
            return ok;
        QTest::mouseMove(m->windowHandle(), m->Label4->mapTo(m, m->Label4->rect().center()));   // "Aanvullende Modules ..."
        if (!hand::waitFor([entry] { return entry->isVisible(); }))
            return ::testing::AssertionFailure() << entry->text().toStdString() << " did not come into view";
        if (auto ok = hand::click(entry); !ok)
            return ok;
        ui->messages.clear();
        return ::testing::AssertionSuccess();
    }

    // Every shown tab of the notebook brought forward by a click on it.
    void everyTab(Walk& walk, QTabWidget* tabs)
    {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            ASSERT_TRUE(hand::clickAt(bar, bar->tabRect(i).center())) << bar->tabText(i).toStdString();
            walk.check(QStringLiteral("tab ") + bar->tabText(i));
        }
    }

    // The set point typed and stepped as the installer does: each value shows whole, with the
    // field in focus and after focus moved on.
    void setPoint(Walk& walk, int regime, const QString& typed, const QStringList& steps)
    {
        QLineEdit* field = d->rs[size_t(regime)];
        ASSERT_TRUE(hand::retype(field, typed));
        EXPECT_EQ(field->text(), typed);
        EXPECT_TRUE(showsWhole(field));
        for (int i = 0; i < steps.size(); ++i) {
            if (i % 2 == 0) {
                ASSERT_TRUE(hand::click(d->rsUpDown[size_t(regime)]->upButton));
            } else {
                ASSERT_TRUE(hand::click(field));
                ASSERT_TRUE(hand::key(Qt::Key_Up));
            }
            EXPECT_EQ(field->text(), steps[i]);
            EXPECT_TRUE(showsWhole(field)) << (field->hasFocus() ? "in focus" : "without focus");
            ASSERT_TRUE(hand::click(d->rt[size_t(regime)]));   // the focus moves on
            EXPECT_TRUE(showsWhole(field)) << "without focus";
            walk.check(QStringLiteral("streefwaarde %1").arg(steps[i]));
        }
    }

    void thermostat()
    {
        create(QStringLiteral("Sensor twee lijnen"), 3, 38, 68);
        create(QStringLiteral("Sensor ingangen"), 3, 39, 70);
        create(QStringLiteral("Sensor living"), 3, 40, 71);
        create(QStringLiteral("Display knoppen"), 1, 20, 78);
        create(QStringLiteral("Display living"), 1, 21, 82);
        create(QStringLiteral("Display formaat"), 1, 22, 83);
        ASSERT_TRUE(openFromStartMenu(m->Label28));
        ASSERT_TRUE(hand::waitFor([this] { return d->isVisible(); }));
        Walk walk(d);
        walk.check(QStringLiteral("geopend"));
        everyTab(walk, d->dispparam);
        for (const QString& naam : {QStringLiteral("Display knoppen"), QStringLiteral("Display living"),
                                    QStringLiteral("Display formaat")}) {
            ASSERT_TRUE(hand::pick(d->zoekprint, naam));
            walk.check(naam);
            everyTab(walk, d->dispparam);
        }
        for (const QString& naam : {QStringLiteral("Sensor twee lijnen"), QStringLiteral("Sensor ingangen"),
                                    QStringLiteral("Sensor living")}) {
            ASSERT_TRUE(hand::pick(d->zoekthermo, naam));
            walk.check(naam);
            everyTab(walk, d->verwarmentabs);
            everyTab(walk, d->tempparam);
        }

        ASSERT_TRUE(hand::menuItem(d->MainMenu1, d->Expertmodeaan));
        ASSERT_TRUE(d->expertMode());
        ASSERT_TRUE(hand::clickAt(d->dispparam->tabBar(), d->dispparam->tabBar()->tabRect(2).center()));   // "R1"
        ASSERT_TRUE(d->rdec[1]->isVisible());
        walk.check(QStringLiteral("expertmodus"));
        ASSERT_TRUE(hand::click(d->r2d[1]));
        ASSERT_TRUE(d->rinfo2[1]->isVisible());
        walk.check(QStringLiteral("expertmodus, 2 digits"));

        // "20,5" stepped up by the arrow to "21,5", by the Up key to "22,5"; the largest set
        // points the fields accept.
        setPoint(walk, 1, QStringLiteral("20,5"), {QStringLiteral("21,5"), QStringLiteral("22,5")});
        setPoint(walk, 1, QStringLiteral("39,5"), {});
        ASSERT_TRUE(hand::clickAt(d->dispparam->tabBar(), d->dispparam->tabBar()->tabRect(3).center()));   // "R2"
        setPoint(walk, 2, QStringLiteral("99,5"), {QStringLiteral("100")});
        ASSERT_TRUE(hand::menuItem(d->MainMenu1, d->Expertmodeaan));
        walk.check(QStringLiteral("expertmodus uit"));
    }

    void clockDisplay()
    {
        create(QStringLiteral("Klok 1"), 2, 50, 149);
        create(QStringLiteral("Klok zolder"), 2, 52, 150);
        Tklok_disp* k = forms().klok_disp;
        ASSERT_TRUE(openFromStartMenu(m->Label24));
        ASSERT_TRUE(hand::waitFor([k] { return k->isVisible(); }));
        Walk walk(k);
        walk.check(QStringLiteral("geopend"));
        ASSERT_TRUE(hand::key(Qt::Key_F12));
        ASSERT_TRUE(k->prog_actie->isVisible());
        walk.check(QStringLiteral("F12"));
        for (const QString& naam : {QStringLiteral("Klok 1"), QStringLiteral("Klok zolder")}) {
            ASSERT_TRUE(hand::pick(k->zoekklok, naam));
            walk.check(naam);
        }
        // The whole clock: "23:59" and the year's four digits.
        for (const auto& [field, value] : {std::pair{k->uur1, "23"}, std::pair{k->min1, "59"}, std::pair{k->sec1, "59"},
                                           std::pair{k->jaar1, "2099"}}) {
            ASSERT_TRUE(hand::retype(field, QString::fromLatin1(value)));
            EXPECT_TRUE(showsWhole(field));
        }
        walk.check(QStringLiteral("klok ingevuld"));
        // The function list opened from a register's function takes the grid's place.
        ASSERT_TRUE(hand::clickCell(k->DBGrid1, 0, 9, true));
        ASSERT_TRUE(k->fctkeuze->isVisible());
        walk.check(QStringLiteral("functielijst"));
        ASSERT_TRUE(hand::clickCell(k->fctkeuze, 3));
        ASSERT_FALSE(k->fctkeuze->isVisible());
        walk.check(QStringLiteral("functie gekozen"));
    }
};

TEST_F(DisplaysFit, TheThermostatWindowKeepsItsSizeAndPlacesThroughItsStatesOnALaptopScreen)
{
    thermostat();
}

TEST_F(DisplaysFit, TheThermostatWindowKeepsItsSizeAndPlacesThroughItsStatesOnALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        QDir::setCurrent(QCoreApplication::applicationDirPath());   // the child starts in a folder that exists
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    thermostat();
}

TEST_F(DisplaysFit, TheClockDisplayWindowKeepsItsSizeAndPlacesAfterF12)
{
    clockDisplay();
}

TEST_F(DisplaysFit, TheClockDisplayWindowKeepsItsSizeAndPlacesAfterF12OnALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        QDir::setCurrent(QCoreApplication::applicationDirPath());   // the child starts in a folder that exists
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    clockDisplay();
}

} // namespace
