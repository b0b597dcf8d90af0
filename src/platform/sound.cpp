/*
 * Sends beeps and the notification sound to whichever backend is installed: a pointer set through
 * setBackend, or, while that pointer is null, a static RealBackend built on first use. setBackend
 * returns the previous pointer so a caller can restore it; nothing here owns or deletes an
 * installed backend.
 */
#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace vtl::sound {

namespace {

class RealBackend : public Backend {
public:
    void beep(int, int) override { QApplication::beep(); }
    void playNotification() override
    {
#ifdef Q_OS_WIN
        const QString file = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SystemRoot"),
                                                                            QStringLiteral("C:\\Windows"))
                             + QStringLiteral("\\Media\\notify.wav");
        const QString player;
#else
        const QString file = QStringLiteral("/usr/share/sounds/alsa/Front_Center.wav");
        const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
#endif
        // The file is played detached, without waiting, only when a player program was found and
        // the file exists; otherwise the plain application beep stands in.
        if (!player.isEmpty() && QFileInfo(file).isFile())
            QProcess::startDetached(player, {QStringLiteral("-q"), file});
        else
            QApplication::beep();
    }
};

Backend*& current()
{
    static Backend* b = nullptr;
    return b;
}

Backend& backend()
{
    static RealBackend real;
    return current() ? *current() : real;
}

} // namespace

Backend* setBackend(Backend* b)
{
    Backend* prev = current();
    current() = b;
    return prev;
}

void beep(int hz, int ms)
{
    backend().beep(hz, ms);
}

void playNotification()
{
    backend().playNotification();
}

} // namespace vtl::sound
