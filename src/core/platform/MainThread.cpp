// The queue of calls into the main thread and the plain event loop.
#include "core/platform/MainThread.h"

#include <sched.h>

#include <algorithm>
#include <cassert>
#include <chrono>

namespace lindar {

namespace {

// Tells the processor that this is a spinning wait, which saves power and lets a sibling hardware
// thread run.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

bool SpinUntil(const std::function<bool()>& ready, std::chrono::microseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (int i = 0;; ++i) {
        if (ready()) return true;
        CpuRelax();
        if ((i & 63) == 63 && std::chrono::steady_clock::now() >= deadline) return false;
    }
}

int UsableCores() {
#ifdef __linux__  // the affinity mask is Linux's; elsewhere (WebAssembly) the core count alone
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

MainThreadCalls::MainThreadCalls() : FMainThread(std::this_thread::get_id()), FCores(UsableCores()) {}

MainThreadCalls& MainThread() {
    static MainThreadCalls calls;
    return calls;
}

void MainThreadCalls::Call(const std::function<void()>& call) {
    if (IsMainThread()) {
        call();
        return;
    }
    Pending pending;
    pending.call = &call;
    {
        std::lock_guard guard(FMutex);
        FQueue.push_back(&pending);
        ++FQueued;
        FWake.notify_all();
        // Called under the lock so that SetWaker can wait for a waker still running on a worker.
        if (FWaker) FWaker();
    }
    if (SpinUntil([&] { return pending.done.load(); }, kWorkerSpin)) {
        // The server may still be notifying under the lock; `pending` must outlive that.
        std::lock_guard guard(FMutex);
        return;
    }
    std::unique_lock lock(FMutex);
    pending.served.wait(lock, [&] { return pending.done.load(); });
}

int MainThreadCalls::ServePending() {
    assert(IsMainThread());
    int served = 0;
    std::unique_lock lock(FMutex);
    while (!FQueue.empty()) {
        Pending* pending = FQueue.front();
        FQueue.pop_front();
        --FQueued;
        lock.unlock();
        {
            // The caller waits for `done` even when the call throws, so it is set on every way out.
            struct MarkDone {
                MainThreadCalls& calls;
                Pending* pending;
                ~MarkDone() {
                    std::lock_guard guard(calls.FMutex);
                    pending->done = true;
                    pending->served.notify_one();
                }
            } mark{*this, pending};
            (*pending->call)();
        }
        ++served;
        lock.lock();
    }
    return served;
}

void MainThreadCalls::ServeUntil(const std::function<bool()>& done) {
    assert(IsMainThread());
    for (;;) {
        ServePending();
        if (done()) return;
        if (FRunningWorkers.load() < FCores || FCores >= kSpinAmongWorkersFromCores)
            SpinUntil([&] { return FQueued.load() > 0 || done(); }, kMainThreadSpin);
        std::unique_lock lock(FMutex);
        if (done()) return;
        FWake.wait(lock, [&] { return !FQueue.empty() || done(); });
        if (FQueue.empty()) return;
    }
}

void MainThreadCalls::Notify() {
    std::lock_guard guard(FMutex);
    FWake.notify_all();
}

void MainThreadCalls::SetWaker(std::function<void()> waker) {
    std::lock_guard guard(FMutex);
    FWaker = std::move(waker);
}

void EventLoop::Run() {
    MainThread().ServeUntil([this] { return FQuit.load(); });
    FQuit = false;
}

void EventLoop::Quit() {
    FQuit = true;
    MainThread().Notify();
}

}  // namespace lindar
