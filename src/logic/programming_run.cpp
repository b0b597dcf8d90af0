/*
 * Sends register lines through the shared sender, guarded by one busy flag so that execute and
 * sendTelegrams refuse to start while another send is running. execute flattens the bursts and
 * encodes every line before anything goes out. It then walks the encoded words with one running
 * index that stays in step with the flattened list, and before each burst after the first it
 * pauses for the previous burst's wire time.
 */
#include "logic/programming_run.h"

#include "core/forms.h"
#include "core/shared.h"
#include "bus/link.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <cmath>

namespace vtl::logic {

namespace {

bool g_busy = false;

// The destructor clears the flag on every return path, including the return after a link error.
struct BusyGuard {
    BusyGuard() { g_busy = true; }
    ~BusyGuard() { g_busy = false; }
};

// Copies exactly two bytes from `two` into the send buffer as one telegram.
void send(Shared* m, const char* two)
{
    m->zendbuffer = QByteArray(two, 2);
    m->SendrClick();
}

} // namespace

bool ProgrammingRun::busy()
{
    return g_busy;
}

// Example: a burst of 4 lines is 24 bytes, 24000 / 960 = 25 ms, so the pause is 125 ms.
int ProgrammingRun::pauseMs(int bytes)
{
    return int(std::lround(bytes * 1000.0 / kBytesPerSecond)) + 100;
}

std::optional<std::vector<QByteArray>> ProgrammingRun::encodeAll(const std::vector<RunItem>& items)
{
    std::vector<QByteArray> out;
    out.reserve(items.size());
    for (const RunItem& it : items) {
        const Encoded e = encode(it.line, it.rule, it.cell);
        if (!e.word) {
            ui::error(e.error + QStringLiteral("\nEr werd niets verzonden."));
            return std::nullopt;
        }
        out.push_back(wordTelegrams(it.line.groep, it.line.adres, *e.word));
    }
    return out;
}

bool ProgrammingRun::execute(const RunPlan& plan)
{
    if (g_busy) {
        ui::warning(busyMessage(), ui::Ok);
        return false;
    }
    std::vector<RunItem> all;
    for (const auto& b : plan.bursts)
        all.insert(all.end(), b.begin(), b.end());
    // Encoding comes before the guard, so a refusal sends nothing and leaves the busy flag alone.
    const auto words = encodeAll(all);
    if (!words)
        return false;

    BusyGuard guard;
    Shared* m = &shared();
    if (plan.clearMonitorFirst)
        m->MonleegClick();
    size_t k = 0;
    for (size_t b = 0; b < plan.bursts.size(); ++b) {
        if (b > 0) {
            // The pause before burst b is sized from burst b-1, so nothing follows the last burst,
            // and an empty burst still costs 100 ms.
            const int bytes = int(plan.bursts[b - 1].size()) * 6;
            clock::pause(pauseMs(bytes));
        }
        for (size_t i = 0; i < plan.bursts[b].size(); ++i, ++k) {
            const QByteArray& w = (*words)[k];
            try {
                if (plan.clearMonitorPerLine)
                    m->MonleegClick();
                // The three telegrams of a word start at offsets 0, 2 and 4.
                for (int t = 0; t < 3; ++t)
                    send(m, w.constData() + 2 * t);
            } catch (const bus::LinkError& e) {
                ui::error(QStringLiteral("Het programmeren is gestopt bij %1:\n%2")
                              .arg(describe(all[k].line), e.message()));
                return false;
            }
            if (plan.afterLine)
                plan.afterLine(int(b), int(i));
        }
    }
    return true;
}

// Uses the same busy check as execute, but sends the telegrams as given, with no encoding and no
// pauses.
bool ProgrammingRun::sendTelegrams(const QList<QByteArray>& telegrams, bool clearMonitor)
{
    if (g_busy) {
        ui::warning(busyMessage(), ui::Ok);
        return false;
    }
    BusyGuard guard;
    Shared* m = &shared();
    if (clearMonitor)
        m->MonleegClick();
    try {
        for (const QByteArray& t : telegrams) {
            m->zendbuffer = t;
            m->SendrClick();
        }
    } catch (const bus::LinkError& e) {
        ui::error(QStringLiteral("Het verzenden is gestopt: %1").arg(e.message()));
        return false;
    }
    return true;
}

} // namespace vtl::logic
