// The clock and pauses, behind a seam so that tests control time.
#pragma once
#include <QDateTime>
#include <functional>

namespace vtl::clock {

QDateTime now();
// Tests: a fixed time (or an invalid QDateTime to return to the real clock).
void setFakeNow(const QDateTime& t);

// A pause between bursts of telegrams that keeps the windows responsive. Instant in tests.
void pause(int ms);
void setPauseHandler(std::function<void(int)> handler); // nullptr restores the real pause

} // namespace vtl::clock
