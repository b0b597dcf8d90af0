#include "dbf/mappedread.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace vtl::mappedread {

namespace {

// The map being copied from on this thread, and whether a page of it was gone.
thread_local const char* tGuardFrom = nullptr;
thread_local const char* tGuardTo = nullptr;
thread_local volatile std::sig_atomic_t tFaulted = 0;

std::uintptr_t gPageMask = 0;
struct sigaction gPrevious {};

void onBusError(int sig, siginfo_t* info, void* context)
{
    const char* at = static_cast<const char*>(info->si_addr);
    if (tGuardFrom && at >= tGuardFrom && at < tGuardTo) {
        // A page past the file's end: this process reads zeros there from now on (mmap is a
        // plain system call here, safe in a signal handler).
        void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & gPageMask);
        if (::mmap(page, ~gPageMask + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            tFaulted = 1;
            return;   // the copy reads the page again, now zeros
        }
    }
    // Not ours: as the process had it before.
    if (gPrevious.sa_flags & SA_SIGINFO) {
        if (gPrevious.sa_sigaction) {
            gPrevious.sa_sigaction(sig, info, context);
            return;
        }
    } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(sig);
        return;
    }
    // The default: the fault happens again on return, and ends the process as it would have.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGBUS, &dfl, nullptr);
}

bool installGuard()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        gPageMask = ~std::uintptr_t(page > 0 ? page - 1 : 4095);
        struct sigaction sa {};
        sa.sa_sigaction = onBusError;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        installed = ::sigaction(SIGBUS, &sa, &gPrevious) == 0;
    });
    return installed;
}

} // namespace

const char* map(int fd, std::size_t length)
{
    if (length == 0 || !installGuard())
        return nullptr;
    void* m = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    return m == MAP_FAILED ? nullptr : static_cast<const char*>(m);
}

void unmap(const char* at, std::size_t length)
{
    if (at)
        ::munmap(const_cast<char*>(at), length);
}

bool copy(char* dst, const char* src, std::size_t n, const char* mapAt, std::size_t mapLength)
{
    tFaulted = 0;
    tGuardFrom = mapAt;
    tGuardTo = mapAt + mapLength;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(dst, src, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tGuardFrom = tGuardTo = nullptr;
    return tFaulted == 0;
}

} // namespace vtl::mappedread
