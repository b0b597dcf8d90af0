// A link as slow as the bus for the benchmarks: bytes leave at 960 a second. As in a UART's
// buffer, bytes written while earlier ones are still leaving follow them back to back, so a
// late wake-up of one write is not added to the next; after an idle line they start at once.
#pragma once
#include "bus/link.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

class PacedLink : public vtl::bus::RecordingLink {
public:
    void write(const QByteArray& bytes) override
    {
        if (!clock_.isValid())
            clock_.start();
        const qint64 now = clock_.nsecsElapsed();
        const qint64 start = now - deadline_ > 5000000 ? now : std::max(now, deadline_);
        deadline_ = start + qint64(bytes.size() * 1e9 / 960.0);
        for (qint64 left = deadline_ - clock_.nsecsElapsed(); left > 0; left = deadline_ - clock_.nsecsElapsed())
            QThread::usleep(static_cast<unsigned long>(std::max<qint64>(left / 1000, 1)));
        vtl::bus::RecordingLink::write(bytes);
    }

private:
    QElapsedTimer clock_;
    qint64 deadline_ = 0;
};
