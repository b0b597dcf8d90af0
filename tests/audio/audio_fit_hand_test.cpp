// The audio windows on a laptop screen (1280x800 less a task bar) and on a 1280x1024 desktop,
// opened from the start menu and taken through their states by hand: a display and each kind
// of amplifier picked from the lists, a channel chosen, F12, a gateway chosen, a creation's
// words, the factory key. In every state the window fits the work area with its frame, shows
// no scroll bar of its own, keeps the size it opened with, and every control it showed before
// lies where it lay; every field shows its whole value.
#include "audio_fixture.h"

#include "app/menu1.h"
#include "audio/gateway.h"
#include "userinput.h"
#include "windowfit.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QDir>
#include <QTest>

namespace audiotest {
namespace {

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
    QSize size() const { return size_; }

private:
    QWidget* w_;
    QSize size_;
    QHash<const QWidget*, QRect> seen_;
};

class AudioFit : public AudioFixture {
protected:
    testutil::DesktopFont font_;   // before SetUp builds the windows, until after TearDown

    ::testing::AssertionResult openFromStartMenu(QLabel* opener, QLabel* entry)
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
        QTest::mouseMove(m->windowHandle(), opener->mapTo(m, opener->rect().center()));
        if (!hand::waitFor([entry] { return entry->isVisible(); }))
            return ::testing::AssertionFailure() << entry->text().toStdString() << " did not come into view";
        if (auto ok = hand::click(entry); !ok)
            return ok;
        ui->messages.clear();
        return ::testing::AssertionSuccess();
    }

    // A gateway as the creation window leaves it: its zone rows and its register lines.
    void gateway(const audio::GatewayKind& kind, const QString& naam, int g, int a, const QString& versie)
    {
        const audio::GatewayRequest r{g, a, versie, QStringLiteral("audio.bmp")};
        QStringList names;
        for (int z = 1; z <= kind.zones; ++z)
            names << QStringLiteral("%1 - zone %2").arg(naam).arg(z);
        out->AppendRecords(audio::gatewayRows(kind, r, names));
        forms().Domo_logica->Table1->AppendRecords(audio::gatewayLines(kind, r, names[0]));
    }

    // "Audio": the display of each kind, each kind of amplifier, its channels and F12.
    void audioWindow()
    {
        addOutput(QStringLiteral("Display knoppen"), 3, 52, ver(159));
        addOutput(QStringLiteral("Versterker oud"), 2, 30, ver(131));
        addOutput(QStringLiteral("Versterker relais"), 2, 34, ver(134));
        addOutput(QStringLiteral("Display woonkamer"), 3, 50, ver(142));
        ASSERT_TRUE(forms().proout->aanmakenmuziekdisplay1Click());
        gateway(audio::nuvoKind(), QStringLiteral("Nuvo"), 4, 40, QStringLiteral("OXL_151"));
        ASSERT_TRUE(openFromStartMenu(m->Label4, m->Label27));
        ASSERT_TRUE(hand::waitFor([this] { return w->isVisible(); }));
        Walk walk(w);
        walk.check(QStringLiteral("geopend"));

        ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Display woonkamer")));
        ASSERT_TRUE(w->dispteksten->isVisible());
        walk.check(QStringLiteral("display met teksten"));
        ui->answers = {ui::Ok};
        ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Display knoppen")));
        walk.check(QStringLiteral("drukknopdisplay"));
        ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Display woonkamer")));

        ui->answers = {ui::Yes};   // the amplifier's record is made
        ASSERT_TRUE(hand::pick(w->zoekversterker, QStringLiteral("Versterker oud")));
        ASSERT_TRUE(w->kanaalinstellingen->isVisible());
        walk.check(QStringLiteral("oude versterker"));
        for (QRadioButton* channel : {w->kan1, w->kan4}) {
            ASSERT_TRUE(hand::click(channel));
            walk.check(QStringLiteral("versterker, ") + channel->text());
        }
        ui->answers = {ui::Yes};
        ASSERT_TRUE(hand::pick(w->zoekversterker, QStringLiteral("Versterker relais")));
        ASSERT_TRUE(hand::click(w->kan2));
        ASSERT_TRUE(w->vk2->isVisible());
        walk.check(QStringLiteral("versterker met relais, kanaal 2"));

        ASSERT_TRUE(hand::key(Qt::Key_F12));
        ASSERT_TRUE(w->param->isVisible());
        ASSERT_TRUE(w->database->isVisible());
        walk.check(QStringLiteral("F12"));
        ASSERT_TRUE(hand::pick(w->zoekversterker, QStringLiteral("Nuvo - zone 1")));
        ASSERT_FALSE(w->kanaalinstellingen->isVisible());
        walk.check(QStringLiteral("F12, Nuvo als versterker"));
        ASSERT_TRUE(hand::key(Qt::Key_F12));
        walk.check(QStringLiteral("F12 uit"));

        // Every parameter holds its largest value whole.
        ASSERT_TRUE(hand::key(Qt::Key_F12));
        ASSERT_TRUE(hand::retype(w->Edit29, QStringLiteral("191")));
        ASSERT_TRUE(hand::retype(w->Edit9, QStringLiteral("63")));
        EXPECT_EQ(w->Edit29->text(), QStringLiteral("191"));
        walk.check(QStringLiteral("F12, grootste waarden"));
        EXPECT_TRUE(showsWhole(w->Edit29));
    }

    // The two gateway windows: a gateway of the list chosen (first and last), the factory key,
    // and a creation's words ended by a choice from the list.
    void gatewayWindow(TAudioGateway* g, const audio::GatewayKind& kind, QLabel* entry)
    {
        const QString version = QString::fromLatin1(kind.prefix) + QStringLiteral("171");
        gateway(kind, QStringLiteral("Woonkamer"), 3, 40, version);
        gateway(kind, QStringLiteral("Zolder"), 5, 200, version);
        ASSERT_TRUE(openFromStartMenu(m->Label3, entry));
        ASSERT_TRUE(hand::waitFor([g] { return g->isVisible(); }));
        Walk walk(g);
        walk.check(QStringLiteral("geopend"));
        for (const QString& naam : {QStringLiteral("Woonkamer - zone 1"), QStringLiteral("Zolder - zone 1")}) {
            ASSERT_TRUE(hand::pick(g->zoekprint, naam));
            ASSERT_TRUE(g->GroupBox1->isVisible());
            walk.check(naam);
        }
        ASSERT_TRUE(hand::pick(g->zonesel, QStringLiteral("%1").arg(kind.zones)));
        walk.check(QStringLiteral("laatste zone"));
        ASSERT_TRUE(hand::key(Qt::Key_Q, Qt::ControlModifier));   // "Fabrieks programmatie"
        ASSERT_TRUE(g->Progalles->isVisible());
        walk.check(QStringLiteral("fabrieksprogrammatie"));
        g->hide();

        // As the creation window opens it: the zones' words and "Aanmaken" beside the zones.
        ui->messages.clear();
        g->creationRequest(audio::GatewayRequest{kind.zones == 8 ? 6 : 7, 10, version, QStringLiteral("audio.bmp")}, QStringLiteral("Nieuw"));
        ASSERT_TRUE(hand::activate(g));
        Walk creation(g);
        creation.check(QStringLiteral("aanmaken"));
        EXPECT_EQ(creation.size(), walk.size()) << "the creation opens the window at its one size";
        ASSERT_TRUE(hand::click(g->aanmaak));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(g->isVisible());
        EXPECT_FALSE(g->creating());
    }
};

// "Display keuze" asked to choose the kind of display (a touch screen's data key): a tick on
// either kind shows its keys in the window as it opened, the ticks where they were.
TEST_F(AudioFit, TheDisplayChooserKeepsItsSizeAndPlacesWhenAKindIsTicked)
{
    Tmuz_keuze* chooser = forms().muz_keuze;
    chooser->muzcode = 10;
    chooser->Show();
    ASSERT_TRUE(hand::activate(chooser));
    Walk walk(chooser);
    walk.check(QStringLiteral("kies het soort display"));
    ASSERT_TRUE(hand::click(chooser->Thermostaatdisplay));
    ASSERT_TRUE(chooser->gr22->isVisible());
    walk.check(QStringLiteral("thermostaatdisplay"));
    ASSERT_TRUE(hand::click(chooser->Muziekdisplay));
    ASSERT_TRUE(chooser->kan1->isVisible());
    ASSERT_FALSE(chooser->gr22->isVisible());
    walk.check(QStringLiteral("muziekdisplay"));
}

TEST_F(AudioFit, TheAudioWindowKeepsItsSizeAndPlacesThroughItsStatesOnALaptopScreen)
{
    audioWindow();
}

TEST_F(AudioFit, TheAudioWindowKeepsItsSizeAndPlacesThroughItsStatesOnALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        QDir::setCurrent(QCoreApplication::applicationDirPath());   // the child starts in a folder that exists
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    audioWindow();
}

TEST_F(AudioFit, TheGatewayWindowsKeepTheirSizeAndPlacesWhenAGatewayIsChosen)
{
    gatewayWindow(forms().ARTSND, audio::artSoundKind(), m->Label33);
    if (HasFatalFailure())
        return;
    forms().ARTSND->hide();
    gatewayWindow(forms().nuvo, audio::nuvoKind(), m->Label19);
}

TEST_F(AudioFit, TheGatewayWindowsKeepTheirSizeAndPlacesOnALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        QDir::setCurrent(QCoreApplication::applicationDirPath());   // the child starts in a folder that exists
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    gatewayWindow(forms().ARTSND, audio::artSoundKind(), m->Label33);
    if (HasFatalFailure())
        return;
    forms().ARTSND->hide();
    gatewayWindow(forms().nuvo, audio::nuvoKind(), m->Label19);
}

} // namespace
} // namespace audiotest
