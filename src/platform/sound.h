// Beeps and notification sounds, behind a seam so that tests record them.
#pragma once
#include <QString>
#include <QList>

namespace vtl::sound {

class Backend {
public:
    virtual ~Backend() = default;
    virtual void beep(int hz, int ms) = 0;
    virtual void playNotification() = 0;   // the system's notification sound, not awaited
};

Backend* setBackend(Backend* b);   // nullptr restores the real one
void beep(int hz, int ms);
void playNotification();

class Recorder : public Backend {
public:
    struct Beep { int hz; int ms; };
    QList<Beep> beeps;
    int notifications = 0;
    void beep(int hz, int ms) override { beeps.append({hz, ms}); }
    void playNotification() override { ++notifications; }
};

} // namespace vtl::sound
