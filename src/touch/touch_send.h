// Sending a touch screen's runs through the main window's send path: one telegram per call of
// shared().SendrClick. A run is built whole before it comes here; what is checked here is
// whether it can go out at all (a link chosen, sending allowed, no other run busy), and a link
// that fails halfway stops the run with a message that says how far it came.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace vtl::touch {

// Why nothing can be sent now, or an empty text when sending is possible.
QString sendRefusal();

struct SendOptions {
    int telegramsPerUnit = 3;          // a memory word; 1 for module commands
    QString unitName;                  // "woorden", for the message of a broken-off run
    bool clearMonitorFirst = false;    // shared().MonleegClick before the first telegram
    std::function<void()> afterUnit;   // steps a progress bar
};

// Sends the telegrams of `bytes` in order. False (with a message shown) when the run could not
// start or broke off.
bool sendRun(const QByteArray& bytes, const SendOptions& options);

} // namespace vtl::touch
