/*
 * Tests that shell requests to open, mail or run go to whichever backend is installed and that the
 * real shell fails on a target that is not there. It also tests that the clock's fake time and
 * pause handler stand in for the real ones until they are cleared.
 */
#include "platform/clock.h"
#include "platform/shell.h"

#include "qtprint.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace vtl;

TEST(Shell, RequestsGoToTheInstalledBackend)
{
    shell::Recorder rec;
    // setBackend returns the backend it replaces, so putting that one back after the calls leaves
    // later tests with the backend they had.
    shell::Backend* prev = shell::setBackend(&rec);
    EXPECT_TRUE(shell::open("C:\\Vantrel\\versies.htm", shell::Show::Maximized));
    EXPECT_TRUE(shell::mail("mailto:info@vantrel.be"));
    EXPECT_TRUE(shell::run("editor\\imagedit.exe"));
    EXPECT_TRUE(shell::run("/usr/bin/prog", {"-a", "b c"}));
    shell::setBackend(prev);

    // The recorder keeps one entry per call in call order, so the indexes follow the four calls
    // above.
    ASSERT_EQ(rec.requests.size(), 4);
    EXPECT_EQ(rec.requests[0].type, shell::Request::Open);
    EXPECT_EQ(rec.requests[0].target, "C:\\Vantrel\\versies.htm");
    EXPECT_EQ(rec.requests[0].show, shell::Show::Maximized);
    EXPECT_EQ(rec.requests[1].type, shell::Request::Mail);
    EXPECT_EQ(rec.requests[1].target, "mailto:info@vantrel.be");
    EXPECT_EQ(rec.requests[2].type, shell::Request::Run);
    EXPECT_EQ(rec.requests[2].target, "editor\\imagedit.exe");
    EXPECT_TRUE(rec.requests[2].args.isEmpty());
    // The argument "b c" stays one element and is not split at its space.
    EXPECT_EQ(rec.requests[3].args, (QStringList{"-a", "b c"}));
}

TEST(Shell, TheRealShellReportsAProgramThatIsNotThere)
{
    // Installing null returns the backend it replaces, so this checks that no earlier test left
    // one installed and that the calls below reach the real shell.
    ASSERT_EQ(shell::setBackend(nullptr), nullptr);
    EXPECT_FALSE(shell::run("/nonexistent/editor/imagedit.exe"));
    EXPECT_FALSE(shell::open("/nonexistent/handleiding/inhoudstabel.htm"));
}

TEST(Clock, AFakeTimeStandsUntilCleared)
{
    // A leap day one second before midnight.
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 59));
    clock::setFakeNow(t);
    EXPECT_EQ(clock::now(), t);
    EXPECT_EQ(clock::now(), t);
    // An invalid QDateTime clears the fake time, after which now() is a valid real time that
    // differs from t.
    clock::setFakeNow(QDateTime());
    EXPECT_NE(clock::now(), t);
    EXPECT_TRUE(clock::now().isValid());
}

TEST(Clock, PausesGoToTheHandlerAndTheRealPauseKeepsEventsFlowing)
{
    QList<int> asked;
    clock::setPauseHandler([&](int ms) { asked << ms; });
    clock::pause(500);
    clock::pause(0);
    // Both pauses reach the handler in order, the zero one included.
    EXPECT_EQ(asked, (QList<int>{500, 0}));
    clock::setPauseHandler(nullptr);

    bool delivered = false;
    // With no handler the zero-delay timer fires during pause(1), which shows that the real pause
    // processes pending events.
    QTimer::singleShot(0, [&] { delivered = true; });
    clock::pause(1);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(asked.size(), 2);  // the handler is gone
}
