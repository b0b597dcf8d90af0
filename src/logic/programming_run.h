// A programming run: many register lines sent to a module, one memory word (three telegrams)
// per line, in bursts with pauses between them.
//
// - Every line of the run is encoded and checked before the first telegram; a refusal shows a
//   Dutch message naming the line and sends nothing.
// - The lines are taken at the start (by record number, as they stand), so whatever the
//   installer does while a pause keeps the windows live changes nothing that is sent.
// - A second run while one is busy is refused ("Er wordt al geprogrammeerd.").
// - A link that fails stops the run with a message naming the line reached; nothing further goes.
// - Pauses go through the pause seam: the burst's wire time (bytes / 960 s) plus 100 ms.
#pragma once
#include "logic/logic_lines.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace vtl::logic {

// A progress bar of a window that a run steps; the window that owns it sets it up.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void step() = 0;
    virtual void hide() = 0;
};

struct RunItem {
    Line line;
    Rule rule = Rule::Register;
    int cell = 0;
};

struct RunPlan {
    std::vector<std::vector<RunItem>> bursts;   // a pause between two bursts
    bool clearMonitorFirst = true;              // shared().MonleegClick before the first telegram
    bool clearMonitorPerLine = false;           // ... before every line
    // After each line went out: the burst (0-based) and the line within it.
    std::function<void(int burst, int index)> afterLine;
};

class ProgrammingRun {
public:
    static constexpr int kBytesPerSecond = 960;
    static QString busyMessage() { return QStringLiteral("Er wordt al geprogrammeerd."); }

    static bool busy();
    // The pause after a burst of `bytes` bytes, in ms.
    static int pauseMs(int bytes);
    // Encodes all lines (nullopt + message shown when one is refused), without sending.
    static std::optional<std::vector<QByteArray>> encodeAll(const std::vector<RunItem>& items);
    // Runs the plan. True when every line went out; false after a refusal or a link failure
    // (a message is shown in both cases) or while another run is busy.
    static bool execute(const RunPlan& plan);
    // Loose telegrams (module commands, test telegrams) under the same guard: refused while a
    // run is busy; a link failure is shown.
    static bool sendTelegrams(const QList<QByteArray>& telegrams, bool clearMonitor);
};

} // namespace vtl::logic
