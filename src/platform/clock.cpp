#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <limits>

namespace vtl::clock {

namespace {

QDateTime& fakeNow()
{
    static QDateTime t;
    return t;
}

std::function<void(int)>& pauseHandler()
{
    static std::function<void(int)> h;
    return h;
}

// Waits in a local event loop, so windows keep painting and the bus keeps being read.
void realPause(int ms)
{
    if (ms <= 0)
        return;
    if (!QCoreApplication::instance())
        return;
    QEventLoop loop;
    // A coarse timer may fire up to 5 % early; the next burst must not leave before the end.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QDateTime now()
{
    return fakeNow().isValid() ? fakeNow() : QDateTime::currentDateTime();
}

QDateTime nowToTheSecond()
{
    if (fakeNow().isValid())
        return fakeNow().addMSecs(-fakeNow().time().msec());
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDateTime at;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (s != second) {
        at = QDateTime::fromSecsSinceEpoch(s);   // local time
        second = s;
    }
    return at;
}

void setFakeNow(const QDateTime& t)
{
    fakeNow() = t;
}

void pause(int ms)
{
    if (pauseHandler())
        pauseHandler()(ms);
    else
        realPause(ms);
}

void setPauseHandler(std::function<void(int)> handler)
{
    pauseHandler() = std::move(handler);
}

} // namespace vtl::clock
