// Checks of how a shown window meets the installer on the screen it opens on: its frame within
// the work area, its main buttons in view without scrolling, no sideways scroll bar where the
// content fits, and nothing moving while a picker is open. A second screen size (1280x1024) is
// tried by running the same test again in a child program whose headless screen has that size.
#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace windowfit {

// The frame a window manager draws (title bar and borders) where the headless platform has none.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 36;

inline QString describeWidget(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

inline QSize workArea(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s->availableGeometry().size();
}

// Whether a window manager draws the window's frame (an X server with one): its frame is then
// what the screen shows, else a frame of kFrameWidth x kFrameHeight is allowed for.
inline bool framed(const QWidget* window)
{
    return window->frameGeometry() != window->geometry();
}

// Waits until a window manager has framed and placed a shown window (on the headless screen
// there is none: at once).
inline void settled(const QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QPointer<const QWidget> w(window);
    QElapsedTimer t;
    t.start();
    while (w && !framed(w) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

// The window with a window manager's frame fits the work area of its screen.
inline ::testing::AssertionResult frameFits(const QWidget* window)
{
    const QSize area = workArea(window);
    // A window manager's frame is taken as it is, but never as less than a usual one: a thin
    // frame on the test's desktop must not pass a window that an installer's frame pushes out.
    const QSize frame = (window->frameGeometry().size() - window->geometry().size())
                            .expandedTo(window->isMaximized() ? QSize() : QSize(kFrameWidth, kFrameHeight));
    const int fw = frame.width();
    const int fh = frame.height();
    if (window->width() + fw > area.width() || window->height() + fh > area.height())
        return ::testing::AssertionFailure() << window->windowTitle().toStdString() << " is " << window->width()
                                             << "x" << window->height() << " with a frame of " << fw << "x" << fh
                                             << ", the work area " << area.width() << "x" << area.height();
    return ::testing::AssertionSuccess();
}

// No scroll area of the window (grids and lists excepted) shows a sideways scroll bar.
inline ::testing::AssertionResult noSidewaysBar(const QWidget* window)
{
    for (const QScrollArea* a : window->findChildren<QScrollArea*>())
        if (a->isVisible() && a->horizontalScrollBar()->isVisible())
            return ::testing::AssertionFailure()
                   << window->windowTitle().toStdString() << ": " << describeWidget(a).toStdString()
                   << " scrolls sideways (content " << (a->widget() ? a->widget()->width() : 0) << " px wide, view "
                   << a->viewport()->width() << " px)";
    return ::testing::AssertionSuccess();
}

// The whole control lies inside its window and inside the views of the scroll areas around it as
// they stand (nothing scrolled to it), and its window lies on the screen.
inline ::testing::AssertionResult inViewUnscrolled(const QWidget* control)
{
    const QWidget* window = control->window();
    if (!control->isVisible())
        return ::testing::AssertionFailure() << describeWidget(control).toStdString() << " is not shown";
    const QRect own(control->mapTo(window, QPoint(0, 0)), control->size());
    if (!window->rect().contains(own))
        return ::testing::AssertionFailure() << describeWidget(control).toStdString() << " at "
                                             << own.x() << "," << own.y() << " " << own.width() << "x" << own.height()
                                             << " lies outside its window of " << window->width() << "x"
                                             << window->height();
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<const QScrollArea*>(p);
        if (!area || qobject_cast<const QAbstractItemView*>(p))
            continue;
        const QWidget* view = area->viewport();
        const QRect inView(control->mapTo(view, QPoint(0, 0)), control->size());
        if (!view->rect().contains(inView))
            return ::testing::AssertionFailure()
                   << describeWidget(control).toStdString() << " lies outside the view of "
                   << describeWidget(area).toStdString() << " (at " << inView.x() << "," << inView.y() << ", view "
                   << view->width() << "x" << view->height() << ")";
        if (area->verticalScrollBar()->value() != 0 || area->horizontalScrollBar()->value() != 0)
            return ::testing::AssertionFailure() << describeWidget(area).toStdString() << " was scrolled";
    }
    return ::testing::AssertionSuccess();
}

// A control the installer works with (not a frame, a scroll bar or a container).
inline bool isOperableControl(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // The parts of a grid or list (its headers, an editor) move with it.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Where each shown control of the window lies (in the window's coordinates, as if no scroll
// area around it were scrolled: scrolling by the installer is no move), to compare a state with
// a later one.
inline QHash<const QWidget*, QRect> placesOf(const QWidget* window)
{
    QHash<const QWidget*, QRect> places;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !isOperableControl(w))
            continue;
        QPoint at = w->mapTo(window, QPoint(0, 0));
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* a = qobject_cast<const QAbstractScrollArea*>(p); a && p != w)
                at += QPoint(a->horizontalScrollBar()->value(), a->verticalScrollBar()->value());
        places.insert(w, QRect(at, w->size()));
    }
    return places;
}

// Every control shown in both states lies where it lay.
inline ::testing::AssertionResult nothingMoved(const QHash<const QWidget*, QRect>& before,
                                               const QHash<const QWidget*, QRect>& after)
{
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto now = after.find(it.key());
        if (now != after.end() && now.value() != it.value())
            return ::testing::AssertionFailure()
                   << describeWidget(it.key()).toStdString() << " moved from " << it.value().x() << ","
                   << it.value().y() << " " << it.value().width() << "x" << it.value().height() << " to "
                   << now.value().x() << "," << now.value().y() << " " << now.value().width() << "x"
                   << now.value().height();
    }
    return ::testing::AssertionSuccess();
}

// Prints the window's size in a state (for the notes on a change), and with VTL_FIT_SHOTS=<folder>
// saves a picture of the whole screen (run on an X server: import of ImageMagick).
inline void report(const QWidget* w, const QString& state)
{
    const QSize area = workArea(w);
    std::cout << "[ size     ] " << w->windowTitle().toStdString() << " (" << state.toStdString() << "): " << w->width()
              << "x" << w->height() << " on a work area of " << area.width() << "x" << area.height() << std::endl;
    const QString folder = qEnvironmentVariable("VTL_FIT_SHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    QString name = QStringLiteral("%1 %2 %3x%4").arg(w->windowTitle(), state).arg(area.width()).arg(area.height());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 folder + QLatin1Char('/') + name + QStringLiteral(".png")});
}

// Whether the work area of the headless screen is the given size (the child program of
// runOnScreen()).
inline bool screenIs(int width, int height)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && s->availableGeometry().size() == QSize(width, height);
}

// Runs the current test once more in a child program whose headless screen has a work area of
// width x height (1280x1024 less a task bar: 1280x984); the child's result.
inline ::testing::AssertionResult runOnScreen(int width, int height)
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(QString::fromLatin1(t->test_suite_name()),
                                                      QString::fromLatin1(t->name()));
    const QString config = QDir::tempPath() + QStringLiteral("/vtl-fit-screen-%1-%2.json")
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(height);
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return ::testing::AssertionFailure() << "cannot write " << config.toStdString();
        f.write(QStringLiteral(R"({"screens":[{"name":"desktop","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("VTL_TEST_ON_DISPLAY"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool ended = child.waitForFinished(600000);
    QFile::remove(config);
    const QByteArray out = child.readAll();
    if (!ended)
        return ::testing::AssertionFailure() << "the child program did not end\n" << out.toStdString();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return ::testing::AssertionFailure() << "on a " << width << "x" << height << " screen:\n" << out.toStdString();
    if (!out.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << "the child program ran no test\n" << out.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace windowfit
