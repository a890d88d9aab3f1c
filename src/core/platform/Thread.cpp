// The suspendable worker thread, built on std::thread with a mutex and a condition variable.
#include "core/platform/Thread.h"

#include <cassert>

#include "core/platform/MainThread.h"

namespace lindar {

Thread::Thread() { (void)MainThread(); }

Thread::~Thread() {
    if (FThread.joinable()) {
        Terminate();
        Resume();
        WaitFor();
    }
}

void Thread::Resume() {
    assert(MainThread().IsMainThread());
    std::lock_guard guard(FMutex);
    if (FSuspended && !FFinished) MainThread().AddRunningWorkers(1);
    FSuspended = false;
    FSuspendedSeen = false;
    if (!FThread.joinable() && !FFinished) FThread = std::thread(&Thread::Run, this);
    FResumed.notify_all();
}

void Thread::Suspend() {
    std::lock_guard guard(FMutex);
    if (!FSuspended && !FFinished) MainThread().AddRunningWorkers(-1);
    FSuspended = true;
    FSuspendedSeen = true;
}

void Thread::WaitFor() {
    assert(MainThread().IsMainThread());
    if (!FThread.joinable()) return;
    MainThread().ServeUntil([this] { return FFinished.load(); });
    FThread.join();
}

void Thread::Synchronize(const std::function<void()>& call) {
    MainThread().Call(call);
    WaitWhileSuspended();
}

void Thread::WaitWhileSuspended() {
    SpinUntil([this] { return !FSuspendedSeen.load(); }, kWorkerSpin);
    std::unique_lock lock(FMutex);
    FResumed.wait(lock, [this] { return !FSuspended; });
}

void Thread::Run() {
    Execute();
    {
        std::lock_guard guard(FMutex);
        if (!FSuspended) MainThread().AddRunningWorkers(-1);
        FFinished = true;
    }
    MainThread().Notify();
}

}  // namespace lindar
