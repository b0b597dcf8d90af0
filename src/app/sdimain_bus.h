// Glue between the main window's receive path and the link set-ups of the settings window.
#pragma once
#include <QString>

namespace vtl {

class Tmainform;
namespace bus { class Link; }

// Connects a freshly created link to the main window: received bytes go to the receive path
// (ComPort1RxChar or tcpReadyRead), a lost connection becomes a line in the bus monitor.
void connectLinkToMainform(Tmainform& m, bus::Link* link, bool tcp);

} // namespace vtl
