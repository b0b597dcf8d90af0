// Glue between the main window's receive path and the link set-ups of the settings window.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vtl {

class Tmainform;
namespace bus { class Link; }

// Bookkeeping of the receive paths and the one-second timer, one per main window.
struct BusState {
    bool decoding = false;      // a receive batch is being decoded; nested reads wait for it
    bool drainQueued = false;
    bool overviewStale = false; // a Set or Reset of this batch changed grafout.dbf: refresh after it   // a follow-up read is queued (a large batch is read in parts)
    QDateTime previousTick;     // the previous tick of the one-second timer
    QDate lastRotation;         // the day adaptor.dbf was last archived
    bool watchdogShowing = false;
};

// Connects a freshly created link to the main window: received bytes go to the receive path
// (ComPort1RxChar or tcpReadyRead), a lost connection becomes a line in the bus monitor.
void connectLinkToMainform(Tmainform& m, bus::Link* link, bool tcp);

} // namespace vtl
