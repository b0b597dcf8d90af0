// A window taken by hand through the states an installer meets it in (a module picked from its
// list, a row clicked, F12, an address list opened and a choice made from it) on a program
// started over a project that holds a module of every version. In every state the window shows
// no scroll bar of its own (its grids and lists may scroll), its frame fits the work area, and
// it has the size it opened with, every control shown before still where it was.
#pragma once
#include "../app/app_fixture.h"

#include "addresses/defaultlines.h"
#include "addresses/kiesuitgang.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <set>

#include "userinput.h"
#include "windowfit.h"

namespace windowstates {

using namespace vtl;

// No scroll area of the window shows a scroll bar, up and down or sideways. (Grids, lists and
// text fields scroll by themselves: they are no scroll areas.)
inline ::testing::AssertionResult noScrollBar(const QWidget* window)
{
    for (const QScrollArea* a : window->findChildren<QScrollArea*>()) {
        if (a->window() != window || !a->isVisible())
            continue;
        if (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible())
            return ::testing::AssertionFailure()
                   << window->windowTitle().toStdString() << ": " << windowfit::describeWidget(a).toStdString()
                   << " shows a scroll bar (view " << a->viewport()->width() << "x" << a->viewport()->height()
                   << ", content " << (a->widget() ? a->widget()->width() : 0) << "x"
                   << (a->widget() ? a->widget()->height() : 0) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The window with a window manager's frame fits the work area; one the window manager maximised
// is the work area itself.
inline ::testing::AssertionResult fitsTheWorkArea(const QWidget* window)
{
    if (!window->isMaximized())
        return windowfit::frameFits(window);
    const QSize area = windowfit::workArea(window);
    if (window->width() > area.width() || window->height() > area.height())
        return ::testing::AssertionFailure() << window->windowTitle().toStdString() << " maximised is "
                                             << window->width() << "x" << window->height() << ", the work area "
                                             << area.width() << "x" << area.height();
    return ::testing::AssertionSuccess();
}

// One window's walk: opened, then one state after another, each checked against the window as
// it opened.
class Walk {
public:
    explicit Walk(QWidget* window) : window_(window) {}

    // Shows the window as the program does and takes its size and places.
    void open()
    {
        if (auto* form = qobject_cast<VtlForm*>(window_))
            form->Show();
        else
            window_->show();
        ASSERT_TRUE(hand::activate(window_));
        settle();
        size_ = window_->size();
        places_ = windowfit::placesOf(window_);
        check(QStringLiteral("geopend"));
    }

    // The installer acts on the window (made the active window first, as a click on its title
    // bar does, unless `onActive` is false: the action continues in what is open): the window is
    // checked afterwards.
    void state(const QString& name, const std::function<::testing::AssertionResult()>& act, bool onActive = true)
    {
        SCOPED_TRACE(name.toStdString());
        if (onActive) {
            ASSERT_TRUE(hand::activate(window_));
        }
        const ::testing::AssertionResult done = act();
        ASSERT_TRUE(done) << name.toStdString();
        settle();
        check(name);
    }

    // The first, middle and last module of a box whose list is always open, each clicked there.
    void modules(QComboBox* box, QAbstractItemView* list)
    {
        ASSERT_GT(box->count(), 0) << windowfit::describeWidget(box).toStdString() << " lists no module";
        for (int row : std::set<int>{0, box->count() / 2, box->count() - 1})
            state(QStringLiteral("module \"%1\" gekozen").arg(box->itemText(row).simplified()),
                  [list, row] { return hand::clickCell(list, row); });
    }

    // The first, middle and last module of a list, each picked by hand.
    void modules(QComboBox* list)
    {
        ASSERT_GT(list->count(), 0) << windowfit::describeWidget(list).toStdString() << " lists no module";
        for (int row : std::set<int>{0, list->count() / 2, list->count() - 1}) {
            const QString item = list->itemText(row);
            state(QStringLiteral("module \"%1\" gekozen").arg(item.simplified()),
                  [list, item] { return hand::pick(list, item); });
        }
    }

    // The first, middle and last row of a grid, each clicked.
    void rows(QAbstractItemView* grid, int column = 0)
    {
        const int count = grid->model() ? grid->model()->rowCount() : 0;
        ASSERT_GT(count, 0) << windowfit::describeWidget(grid).toStdString() << " shows no row";
        for (int row : std::set<int>{0, count / 2, count - 1})
            state(QStringLiteral("rij %1 aangeklikt").arg(row + 1),
                  [grid, row, column] { return hand::clickCell(grid, row, column); });
    }

    // An address list opened from the window, then its first entry chosen.
    void addressList(const QString& opener, const std::function<::testing::AssertionResult()>& open,
                     QListWidget* list)
    {
        state(QStringLiteral("adressenlijst van %1 open").arg(opener), [&]() -> ::testing::AssertionResult {
            if (auto ok = open(); !ok)
                return ok;
            if (!hand::waitFor([list] { return list->isVisible(); }, 5000))
                return ::testing::AssertionFailure() << opener.toStdString() << " opens no list";
            if (list->count() == 0)
                return ::testing::AssertionFailure() << "the list of " << opener.toStdString() << " is empty";
            return ::testing::AssertionSuccess();
        });
        state(QStringLiteral("keuze uit de adressenlijst van %1").arg(opener), [list] {
            auto ok = hand::clickCell(list, 0);
            hand::waitFor([list] { return !list->isVisible(); }, 5000);
            return ok;
        }, false);
    }

private:
    void settle()
    {
        windowfit::settled(window_);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void check(const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        windowfit::report(window_, name);
        EXPECT_TRUE(noScrollBar(window_));
        EXPECT_TRUE(fitsTheWorkArea(window_));
        EXPECT_EQ(window_->size(), size_) << window_->windowTitle().toStdString() << " changed its size";
        EXPECT_TRUE(windowfit::nothingMoved(places_, windowfit::placesOf(window_)));
    }

    QWidget* window_;
    QSize size_;
    QHash<const QWidget*, QRect> places_;
};

// The program started over a project with a module of every version the program knows in its
// address table, and the blocks their windows read: the lines of the light cells, relay modules
// (with an AND, OR and cycle function), dimmers and push-button boards.
class WindowStates : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        makeProject(QStringLiteral("Huis"));
        namesProject(QStringLiteral("Huis"));
        m = start();
        ui->answers << ui::No;   // picture migration
        m->FormActivate();
        ASSERT_EQ(m->projectnaam, QStringLiteral("Huis"));
        addModuleOfEveryVersion();
    }

    void addModuleOfEveryVersion()
    {
        const auto& names = m->versienamen;
        TTable* out = forms().conf_lamp->Table1;
        TTable* logic = forms().Domo_logica->Table1;
        TTable* inputs = forms().Proinp->Table1;
        std::set<QString> seen;
        int n = 0;
        for (const QString& v : names) {
            const QString version = v.trimmed();
            if (version.isEmpty() || !seen.insert(version).second)
                continue;
            const defaultlines::ModuleRow row{QStringLiteral("Module %1").arg(version), QString(), version, 5 + n / 200,
                                              1 + n % 200};
            ++n;
            const bool relay = defaultlines::accepts(defaultlines::Block::Relay, row, names);
            out->Append();
            out->FieldByName(QStringLiteral("Naammodule")).setAsString(row.naammodule);
            out->FieldByName(QStringLiteral("Groep")).setAsInteger(row.groep);
            out->FieldByName(QStringLiteral("Adres")).setAsInteger(row.adres);
            out->FieldByName(QStringLiteral("Versie")).setAsString(version);
            for (const char* flag : {"and", "or", "cyclus"})
                out->FieldByName(QLatin1String(flag)).setAsInteger(relay ? 1 : 0);
            out->Post();
            for (defaultlines::Block kind : {defaultlines::Block::Relay, defaultlines::Block::Analog,
                                             defaultlines::Block::LightSensor})
                if (defaultlines::accepts(kind, row, names))
                    logic->AppendRecords(defaultlines::blockLines(kind, row, names));
            // A push-button board (its address table row says so by its version) with its lines.
            if (version.startsWith(QLatin1String("zu_"))) {
                for (int i = 0; i < 40; ++i) {
                    inputs->Append();
                    inputs->FieldByName(QStringLiteral("Naammodule")).setAsString(row.naammodule);
                    inputs->FieldByName(QStringLiteral("Printnumme")).setAsInteger(row.adres);
                    inputs->FieldByName(QStringLiteral("Printgroep")).setAsInteger(row.groep);
                    inputs->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(i / 5 + 1);
                    inputs->FieldByName(QStringLiteral("Register")).setAsInteger(i % 5 + 1);
                    for (const char* f : {"Groep", "adres", "Aan_Af", "flktext", "fcttext", "Ndata", "Ntijd",
                                          "volgnum", "progf2", "progf3", "progf4", "progf5"})
                        inputs->FieldByName(QLatin1String(f)).setAsInteger(0);
                    inputs->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("Ingang"));
                    inputs->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
                    inputs->FieldByName(QStringLiteral("progf1")).setAsInteger(8);
                    inputs->Post();
                }
            }
        }
    }

    testutil::DesktopFont font_;   // before SetUp, until after TearDown
    Tmainform* m = nullptr;
};

} // namespace windowstates
