// What the tests of close requests need of the X server beside the program: a second client that
// does what a window manager does when the installer clicks a window's close button, and a few
// busy processes that load the machine while the program works.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include <sys/types.h>

struct xcb_connection_t;

namespace xclose {

// A client of its own on $DISPLAY, as the window manager is: it sends the window's client the
// message WM_PROTOCOLS / WM_DELETE_WINDOW (ICCCM 4.2.8.1), the request a close button makes.
class WindowManagerHand {
public:
    WindowManagerHand();
    ~WindowManagerHand();
    WindowManagerHand(const WindowManagerHand&) = delete;
    WindowManagerHand& operator=(const WindowManagerHand&) = delete;

    // Empty when connected; else why not.
    QString error() const { return error_; }
    // Whether the X server shows the window (mapped and viewable), as it must be before the
    // installer can click its close button.
    bool shown(const QWidget* window) const;
    // One close request to the window's client window.
    void requestClose(const QWidget* window) const;

private:
    xcb_connection_t* c_ = nullptr;
    unsigned protocols_ = 0;
    unsigned deleteWindow_ = 0;
    QString error_;
};

// Busy processes beside the test: each spins until it is stopped, and ends by itself after
// maxSeconds (or when the test program dies) in any case.
class CpuLoad {
public:
    CpuLoad(int processes, int maxSeconds);
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;
    int running() const { return int(children_.size()); }

private:
    QList<pid_t> children_;
};

// Whether the tests run on an X server (scripts/xclose.sh): the headless platform has no client
// messages to send.
bool onXServer();

} // namespace xclose
