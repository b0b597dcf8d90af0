// Close requests as the installer makes them: a click on a window's close button, which the
// window manager turns into the client message WM_DELETE_WINDOW to the window. Sent here by a
// client of its own on a real X server (scripts/xclose.sh: Xvfb, without and with openbox),
// while busy processes load the machine, a hundred times in a row. One request must close the
// window every time; a request that Qt drops (it drops the close requests of a window it counts
// as blocked by a modal window) leaves the window open and fails the test.
#include "../app/app_fixture.h"
#include "../app/hand.h"
#include "xclient.h"

#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "displays/display_mod.h"
#include "inputs/confbm.h"
#include "inputs/dim_levels.h"
#include "inputs/dim_percent.h"
#include "modules/uitgang_soort.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QHash>

#include <functional>
#include <memory>

namespace {

using namespace apptest;

constexpr int kTries = 100;

// What Qt last told each window: blocked by a modal window or not (QEvent::WindowBlocked and
// WindowUnblocked, which Qt sends to the window whenever it counts it so). A failure names it.
class BlockedStates : public QObject {
public:
    BlockedStates() { qApp->installEventFilter(this); }
    ~BlockedStates() override { qApp->removeEventFilter(this); }
    QString of(QWidget* w) const
    {
        const QWindow* h = w->windowHandle();
        const bool blocked = h && blocked_.value(h);
        QWidget* modal = QApplication::activeModalWidget();
        return QStringLiteral("Qt counts %1 as %2; the modal window: %3")
            .arg(hand::describe(w), blocked ? QStringLiteral("blocked") : QStringLiteral("not blocked"),
                 modal ? hand::describe(modal) : QStringLiteral("none"));
    }
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked)
            if (auto* w = qobject_cast<QWindow*>(o))
                blocked_[w] = e->type() == QEvent::WindowBlocked;
        return false;
    }
private:
    QHash<const QWindow*, bool> blocked_;
};
// A request that has not closed its window by then is lost: Qt never delivers it later.
constexpr int kLostMs = 8000;

// The program as the installer starts it: vtl.ini names a project, the main window opens it on
// its first activation, and the windows are opened from the start menu.
class CloseRequestTest : public AppFixture {
public:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!xclose::onXServer())
            GTEST_SKIP() << "close requests are client messages of an X server: run by scripts/xclose.sh";
        makeProject(QStringLiteral("Villa"));
        namesProject(QStringLiteral("Villa"));
        wm = std::make_unique<xclose::WindowManagerHand>();
        ASSERT_TRUE(wm->error().isEmpty()) << wm->error().toStdString();
        // The program's own message boxes.
        scripted = ui::setBackend(nullptr);
        m = start();
        // A project opened for the first time asks whether the drawings may be moved.
        hand::Answer drawings(QStringLiteral("Nee"));
        m->show();
        ASSERT_TRUE(hand::waitFor([this] { return m->eersteactivering == 0; })) << "the project was not opened";
        ASSERT_TRUE(hand::waitFor([&] { return drawings.answered(); }));
        ASSERT_TRUE(hand::activate(m));
        // A busy machine: as many spinning processes as there are processors, for the length of
        // the test at most.
        load = std::make_unique<xclose::CpuLoad>(qBound(2, QThread::idealThreadCount(), 8), 300);
        ASSERT_GT(load->running(), 0);
    }
    void TearDown() override
    {
        if (scripted)
            ui::setBackend(scripted);
        load.reset();
        wm.reset();
        AppFixture::TearDown();
    }

    // A module of the address database as a row of outputs.dbf.
    void module(const QString& name, int groep, int adres, const QString& versie)
    {
        TTable* o = forms().conf_lamp->Table1;
        o->Append();
        o->FieldByName("Naammodule").setAsString(name);
        o->FieldByName("Groep").setAsInteger(groep);
        o->FieldByName("Adres").setAsInteger(adres);
        o->FieldByName("Versie").setAsString(versie);
        o->Post();
    }

    // The start button of the menu bar window, then an entry of the start menu (through its
    // sub-menu when it has one).
    ::testing::AssertionResult open(QLabel* entry, QLabel* subMenu = nullptr)
    {
        Tmenu1* bar = forms().menu1;
        bar->show();
        if (auto ok = hand::activate(bar); !ok)
            return ok;
        if (auto ok = hand::click(bar->start); !ok)
            return ok;
        if (subMenu) {
            if (auto ok = hand::hover(subMenu); !ok)
                return ok;
            if (!hand::waitFor([entry] { return entry->isVisible(); }))
                return ::testing::AssertionFailure() << "the sub-menu did not open";
        }
        return hand::click(entry);
    }

    // The window is on screen, one close request goes to it, and it closes.
    ::testing::AssertionResult closesOnOneRequest(QWidget* window)
    {
        if (!hand::waitFor([&] { return wm->shown(window); }))
            return ::testing::AssertionFailure() << "the X server never showed the window";
        QElapsedTimer took;
        took.start();
        wm->requestClose(window);
        if (!hand::waitFor([window] { return !window->isVisible(); }, kLostMs))
            return ::testing::AssertionFailure() << "the close request was lost: the window is still open "
                                                 << took.elapsed() << " ms after it; "
                                                 << blocked.of(window).toStdString();
        return ::testing::AssertionSuccess();
    }

    QStringList listed(Tkiesuitgang* picker) const
    {
        QStringList out;
        for (int i = 0; i < picker->uitgangenlijst->count(); ++i)
            out << picker->uitgangenlijst->item(i)->text();
        return out;
    }

    Tmainform* m = nullptr;
    std::unique_ptr<xclose::WindowManagerHand> wm;
    std::unique_ptr<xclose::CpuLoad> load;
    ui::Backend* scripted = nullptr;
    BlockedStates blocked;
};

// "Adressen Database", "Zoek", a group key, one click on the picker's close button.
TEST_F(CloseRequestTest, PickerClosesOnTheFirstRequestAfterZoekAndAGroupKey)
{
    module(QStringLiteral("Keuken"), 6, 12, m->versienamen[35]);
    module(QStringLiteral("Hal"), 3, 5, m->versienamen[35]);
    Tproout* p = forms().proout;
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(open(m->Label5));
    ASSERT_TRUE(p->isVisible());
    for (int i = 1; i <= kTries; ++i) {
        SCOPED_TRACE(::testing::Message() << "try " << i << " of " << kTries);
        ASSERT_TRUE(hand::click(p->nieuw));
        ASSERT_TRUE(picker->isVisible());
        const int group = i % 2 ? 6 : 3;
        ASSERT_TRUE(hand::click(picker->groupButtons[group]));
        ASSERT_EQ(listed(picker).size(), 1);
        ASSERT_TRUE(listed(picker).first().startsWith(QString::number(group) + QLatin1Char(',')));
        ASSERT_TRUE(closesOnOneRequest(picker));
    }
}

// Answers the thermostat window's question "the database has no block" by hand: "Nee" to the
// first, which asks again, and one close request to the second.
class QuestionAskedTwice {
public:
    QuestionAskedTwice(xclose::WindowManagerHand& wm) : wm_(wm)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    // Runs while the second question is open, just before its close button is clicked.
    std::function<void()> whileSecondOpen;
    int boxes() const { return boxes_; }
    QString failure() const { return failure_; }
    // The second question was closed, and not by the test after its request was lost.
    bool closedByTheRequest() const
    {
        return failure_.isEmpty() && requested_.isValid() && (!watched_ || !watched_->isVisible());
    }

private:
    void poll()
    {
        if (requested_.isValid()) {
            // The request went to the second question: it must close that one, and nothing else
            // is answered here any more.
            if (watched_ && watched_->isVisible() && requested_.elapsed() > kLostMs) {
                failure_ = QStringLiteral("the close request was lost: the question is still open %1 ms after it")
                               .arg(requested_.elapsed());
                watched_->close();   // so that the test goes on
            }
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box != current_ && box->isVisible() && QApplication::activeWindow() == box && wm_.shown(box)) {
            current_ = box;
            ++boxes_;
            if (boxes_ == 1) {
                QAbstractButton* no = nullptr;
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("Nee"))
                        no = b;
                if (!no) {
                    failure_ = QStringLiteral("the question has no button \"Nee\"");
                    box->close();
                } else if (::testing::AssertionResult ok = hand::click(no); !ok) {
                    failure_ = QString::fromStdString(ok.message());
                }
                return;
            }
            if (whileSecondOpen)
                whileSecondOpen();
            requested_.start();
            watched_ = box;
            wm_.requestClose(box);
        }
    }

    xclose::WindowManagerHand& wm_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    QPointer<QMessageBox> watched_;
    QElapsedTimer requested_;
    int boxes_ = 0;
    QString failure_;
};

// The thermostat window, "Disp zonder" chosen, "Nee" to the question, which comes again, and one
// click on its close button.
TEST_F(CloseRequestTest, ReaskedNoDatabaseQuestionClosesOnTheFirstRequest)
{
    module(QStringLiteral("Disp zonder"), 1, 51, m->versienamen[82]);
    module(QStringLiteral("Disp ander"), 1, 52, m->versienamen[82]);
    Tdisplay_mod* d = forms().display_mod;
    ASSERT_TRUE(open(m->Label28, m->Label4));
    ASSERT_TRUE(d->isVisible());
    for (int i = 1; i <= kTries; ++i) {
        SCOPED_TRACE(::testing::Message() << "try " << i << " of " << kTries);
        // Two displays without a block, chosen in turn, so that every choice is a change.
        const QString display = i % 2 ? QStringLiteral("Disp zonder") : QStringLiteral("Disp ander");
        QuestionAskedTwice answer(*wm);
        ASSERT_TRUE(hand::pick(d->zoekprint, display)) << blocked.of(d).toStdString();
        EXPECT_TRUE(answer.failure().isEmpty()) << answer.failure().toStdString();
        ASSERT_EQ(answer.boxes(), 2);
        ASSERT_TRUE(answer.closedByTheRequest());
        ASSERT_TRUE(d->isVisible());
    }
}

// A window shown without waiting while the question is open (as a timer, the bus or a late
// activation may show one) waits behind it as every other window does: the question keeps its
// close button.
TEST_F(CloseRequestTest, QuestionKeepsItsCloseButtonWhileAWindowOpensBehindIt)
{
    module(QStringLiteral("Disp zonder"), 1, 51, m->versienamen[82]);
    module(QStringLiteral("Disp ander"), 1, 52, m->versienamen[82]);
    Tdisplay_mod* d = forms().display_mod;
    Tzoekadres* other = forms().zoekadres;
    ASSERT_TRUE(open(m->Label28, m->Label4));
    for (int i = 1; i <= kTries / 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "try " << i << " of " << kTries / 5);
        QuestionAskedTwice answer(*wm);
        answer.whileSecondOpen = [other] { other->Show(); };
        ASSERT_TRUE(hand::pick(d->zoekprint, i % 2 ? QStringLiteral("Disp zonder") : QStringLiteral("Disp ander")))
            << blocked.of(d).toStdString();
        EXPECT_TRUE(answer.failure().isEmpty()) << answer.failure().toStdString();
        ASSERT_EQ(answer.boxes(), 2);
        ASSERT_TRUE(answer.closedByTheRequest());
        ASSERT_TRUE(other->isVisible());
        ASSERT_TRUE(closesOnOneRequest(other));
    }
}

// "Nieuw" of the main window opens the creation window modally; "Aanmaken" without a version
// warns in a message box over it. One click on the box's close button closes the box, one on
// the creation window's closes that window.
TEST_F(CloseRequestTest, MessageBoxOverAModalWindowAndTheModalWindowCloseOnTheFirstRequest)
{
    Tuitgang_soort* w = forms().uitgang_soort;
    for (int i = 1; i <= kTries; ++i) {
        SCOPED_TRACE(::testing::Message() << "try " << i << " of " << kTries);
        QString failure;
        int stage = 0;
        QElapsedTimer since;
        QPointer<QMessageBox> box;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            switch (stage) {
            case 0:   // the creation window is on screen: "Aanmaken" (its box runs its own loop)
                if (w->isVisible() && QApplication::activeWindow() == w && wm->shown(w)) {
                    stage = 1;
                    QTimer::singleShot(0, w, [&] {
                        if (::testing::AssertionResult ok = hand::click(w->aanmaken); !ok)
                            failure = QString::fromStdString(ok.message());
                    });
                }
                break;
            case 1:   // the warning is on screen: its close button
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && box->isVisible() && wm->shown(box)) {
                    stage = 2;
                    since.start();
                    wm->requestClose(box);
                }
                break;
            case 2:
                if (!box || !box->isVisible()) {
                    stage = 3;
                } else if (since.elapsed() > kLostMs) {
                    failure = QStringLiteral("the close request to the message box was lost");
                    box->close();
                }
                break;
            case 3:   // back in the creation window: its close button
                if (w->isVisible() && wm->shown(w) && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    stage = 4;
                    since.start();
                    wm->requestClose(w);
                }
                break;
            case 4:
                if (w->isVisible() && since.elapsed() > kLostMs) {
                    failure = QStringLiteral("the close request to the modal window was lost");
                    w->Close();
                }
                break;
            }
        });
        poll.start();
        ASSERT_TRUE(hand::click(m->staanmaak));   // returns when the creation window's run ends
        poll.stop();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_EQ(stage, 4);
        ASSERT_FALSE(w->isVisible());
    }
}

// "Percentage selector" has no close button of its own: "ok" ends it. A window manager draws one
// all the same (openbox does), and Alt+F4 asks the same: one such request, the client message
// WM_DELETE_WINDOW, writes the level the dialog shows into the line it was asked for, as "ok"
// does, and ends the dialog.
TEST_F(CloseRequestTest, LevelDialogWritesTheLevelShownAndClosesOnTheFirstRequest)
{
    Tdim_percent* d = forms().dim_percent;
    Tconfbm* bm = forms().confbm;
    for (int i = 1; i <= kTries / 10; ++i) {
        SCOPED_TRACE(::testing::Message() << "try " << i << " of " << kTries / 10);
        const int steps = 1 + (3 * i) % 20;
        bm->adst[0]->setText(QStringLiteral("0"));
        QString failure;
        int stage = 0;
        QElapsedTimer since;
        QTimer poll;
        poll.setInterval(5);
        since.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (stage == 0 && d->isVisible() && since.elapsed() > kLostMs) {
                failure = QStringLiteral("the X server never showed the dialog");
                d->Close();
                return;
            }
            switch (stage) {
            case 0:   // the dialog is on screen: the scale is moved (the installer's keys on it
                      // are the headless tests' part), then one close request
                if (d->isVisible() && wm->shown(d)) {
                    d->percent->setValue(steps);
                    stage = 3;
                    since.start();
                    wm->requestClose(d);
                }
                break;
            case 3:
                if (d->isVisible() && since.elapsed() > kLostMs) {
                    failure = QStringLiteral("the close request was lost: ") + blocked.of(d);
                    d->Close();
                }
                break;
            }
        });
        poll.start();
        d->bindRequest(5, 102, nullptr, bm);   // the first start line of the motion detector window
        d->ShowModal();                        // returns when the dialog ends
        poll.stop();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_EQ(stage, 3);
        EXPECT_EQ(d->percent->value(), steps);
        EXPECT_EQ(bm->adst[0]->text(), QString::number(dimlevels::levelAt(steps)));
    }
}

} // namespace
