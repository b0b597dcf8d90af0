// The clock and pauses, behind a seam so that tests control time.
#pragma once
#include <QDateTime>
#include <functional>

namespace vtl::clock {

QDateTime now();
// The current local time to the whole second (milliseconds 0), for callers that ask many times
// a second (the receive decoder stamps each telegram): the local time is worked out once per
// second of the real clock, not on every call.
QDateTime nowToTheSecond();
// Tests: a fixed time (or an invalid QDateTime to return to the real clock).
void setFakeNow(const QDateTime& t);

// A pause between bursts of telegrams that keeps the windows responsive. Instant in tests.
void pause(int ms);
void setPauseHandler(std::function<void(int)> handler); // nullptr restores the real pause

} // namespace vtl::clock
