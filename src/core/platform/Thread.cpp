// The suspendable worker thread, built on std::thread with a mutex and a condition variable.
#include "core/platform/Thread.h"

#include <cassert>
#include <system_error>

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

ThreadHooks& StartHooks() {
    static ThreadHooks hooks;
    return hooks;
}

std::thread StartThread(std::function<void()> body) {
    if (StartHooks().FailStarts > 0) {
        --StartHooks().FailStarts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(body));
}

void Thread::Resume() {
    assert(MainThread().IsMainThread());
    std::lock_guard guard(FMutex);
    // The thread is started before anything changes, so that a start the system refuses leaves the
    // object suspended and unstarted; the new thread waits in Run until it is released below.
    if (!FThread.joinable() && !FFinished) {
        if (FTerminated) return;  // asked to end before it ever ran: there is nothing to start
        FThread = StartThread([this] { Run(); });
    }
    if (FSuspended && !FFinished) MainThread().AddRunningWorkers(1);
    FSuspended = false;
    FSuspendedSeen = false;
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
    WaitWhileSuspended();
    Execute();
    {
        std::lock_guard guard(FMutex);
        if (!FSuspended) MainThread().AddRunningWorkers(-1);
        FFinished = true;
    }
    MainThread().Notify();
}

}  // namespace lindar
