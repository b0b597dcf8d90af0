/*
 * Provides two test helpers for X close requests, plus a check for whether to use them.
 * WindowManagerHand opens its own xcb connection, interns the WM_PROTOCOLS and WM_DELETE_WINDOW
 * atoms once, and records any failure in error_; shown and requestClose do nothing useful while
 * error_ is set. CpuLoad forks spinning children in its constructor, and its destructor kills and
 * reaps them.
 */
#include "xclient.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>
#include <ctime>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xclose {

namespace {

// Passing 0 for only_if_exists makes the server create the atom if needed; a failed request yields
// XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!r)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = r->atom;
    std::free(r);
    return atom;
}

} // namespace

WindowManagerHand::WindowManagerHand()
{
    // xcb_connect returns a connection object even on failure, so c_ is still disconnected by the
    // destructor.
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
        error_ = QStringLiteral("no connection to the X server of DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    protocols_ = internAtom(c_, "WM_PROTOCOLS");
    deleteWindow_ = internAtom(c_, "WM_DELETE_WINDOW");
    if (protocols_ == XCB_ATOM_NONE || deleteWindow_ == XCB_ATOM_NONE)
        error_ = QStringLiteral("the atoms WM_PROTOCOLS and WM_DELETE_WINDOW are not known");
}

WindowManagerHand::~WindowManagerHand()
{
    if (c_)
        xcb_disconnect(c_);
}

bool WindowManagerHand::shown(const QWidget* window) const
{
    // A zero internalWinId means the widget has no native window yet, so there is nothing to
    // query.
    if (!error_.isEmpty() || !window->internalWinId())
        return false;
    const auto id = xcb_window_t(window->internalWinId());
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, id), nullptr);
    if (!r)
        return false;
    const bool viewable = r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

void WindowManagerHand::requestClose(const QWidget* window) const
{
    if (!error_.isEmpty() || !window->internalWinId())
        return;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the client read data32, holding the protocol atom and a timestamp.
    e.format = 32;
    e.window = xcb_window_t(window->internalWinId());
    e.type = protocols_;
    e.data.data32[0] = deleteWindow_;
    e.data.data32[1] = XCB_CURRENT_TIME;
    // As a window manager sends it: to the client window, with no event mask (the window's
    // client gets it whatever it selected).
    xcb_send_event(c_, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
}

CpuLoad::CpuLoad(int processes, int maxSeconds)
{
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child only spins: nothing of the test program's state is touched.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            timespec start{};
            ::clock_gettime(CLOCK_MONOTONIC, &start);
            // Volatile keeps the compiler from removing the busy loop.
            volatile unsigned long spin = 0;
            for (;;) {
                for (int k = 0; k < 1000000; ++k)
                    spin = spin + 1;
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                // The clock is read only once per million increments, so a child may run slightly
                // past maxSeconds.
                if (now.tv_sec - start.tv_sec >= maxSeconds)
                    ::_exit(0);
            }
        }
        // A failed fork (-1) is not recorded, so running() can be smaller than processes.
        if (pid > 0)
            children_.append(pid);
    }
}

CpuLoad::~CpuLoad()
{
    for (pid_t pid : children_)
        ::kill(pid, SIGKILL);
    // Reaping happens after every child has been signalled, so the waits overlap instead of
    // running one by one.
    for (pid_t pid : children_)
        ::waitpid(pid, nullptr, 0);
}

bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("VTL_TEST_ON_DISPLAY");
}

} // namespace xclose
