// The queue of calls into the main thread and the plain event loop.
#include "platform/MainThread.h"

#include <cassert>

namespace lindar {

MainThreadCalls::MainThreadCalls() : FMainThread(std::this_thread::get_id()) {}

MainThreadCalls& MainThread() {
    static MainThreadCalls calls;
    return calls;
}

void MainThreadCalls::Call(const std::function<void()>& call) {
    if (IsMainThread()) {
        call();
        return;
    }
    Pending pending{&call};
    std::unique_lock lock(FMutex);
    FQueue.push_back(&pending);
    FWake.notify_all();
    // Called under the lock so that SetWaker can wait for a waker still running on a worker.
    if (FWaker) FWaker();
    FDone.wait(lock, [&] { return pending.done; });
}

int MainThreadCalls::ServePending() {
    assert(IsMainThread());
    int served = 0;
    std::unique_lock lock(FMutex);
    while (!FQueue.empty()) {
        Pending* pending = FQueue.front();
        FQueue.pop_front();
        lock.unlock();
        {
            // The caller waits for `done` even when the call throws, so it is set on every way out.
            struct MarkDone {
                MainThreadCalls& calls;
                Pending* pending;
                ~MarkDone() {
                    std::lock_guard guard(calls.FMutex);
                    pending->done = true;
                    calls.FDone.notify_all();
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
