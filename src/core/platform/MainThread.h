// Calls from worker threads into the main thread, and the plain event loop that serves them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lindar {

// Spins until `ready` returns true, for at most `limit`; false when it did not. A worker handing over a
// run and the main thread serving it meet within microseconds, far sooner than a sleeping thread is
// woken again (tens of microseconds), so the waits below spin before they sleep. The spin never
// yields: a thread that yields is put behind the others on its core and may wait a whole time slice
// to get it back, which a wait of microseconds must not cost.
bool SpinUntil(const std::function<bool()>& ready, std::chrono::microseconds limit);

// The number of cores this process may run on (its affinity mask), at least 1.
int UsableCores();

// A worker waiting for its call into the main thread to have run, or to be resumed.
inline constexpr std::chrono::microseconds kWorkerSpin{50};
// The main thread waiting for calls: when every run takes a millisecond or less, each hand-over
// finds it awake. Once running workers fill every core, a spinning main thread takes its share of a
// core from them, 1 / (cores + 1) of the work, while waking it for each call costs about a tenth of
// the work when runs are short; so from this many cores on it spins among the workers too, and on
// fewer it sleeps while they fill the cores.
inline constexpr std::chrono::microseconds kMainThreadSpin{1000};
inline constexpr int kSpinAmongWorkersFromCores = 8;

// The process's queue of calls that worker threads make into the main thread. The main thread serves
// them from its event loop (EventLoop here, the Qt event loop through a waker in the editor) and
// while it waits for a worker in Thread::WaitFor. The main thread is the one that first reached
// MainThread(); every Thread constructor reaches it, so create threads on the main thread.
class MainThreadCalls {
public:
    MainThreadCalls();
    MainThreadCalls(const MainThreadCalls&) = delete;
    MainThreadCalls& operator=(const MainThreadCalls&) = delete;

    // Any thread: runs `call` on the main thread and returns once it has run there. On the main
    // thread itself the call runs at once.
    void Call(const std::function<void()>& call);

    // Main thread: runs every queued call, also those queued meanwhile; returns how many ran.
    int ServePending();

    // Main thread: serves calls until `done` returns true. `done` runs on the main thread, at times
    // with the queue's lock held, so keep it to reading atomics and the main thread's own values;
    // another thread that makes it true must call Notify() afterwards.
    void ServeUntil(const std::function<bool()>& done);

    // Any thread: makes a main thread waiting in ServeUntil look at its condition again.
    void Notify();

    // Main thread: installs the function that is called, from the thread making a call, after every
    // queued call, so that a foreign event loop can arrange for ServePending to run on the main
    // thread. An empty function removes it; once SetWaker returns the old one is no longer running.
    void SetWaker(std::function<void()> waker);

    bool IsMainThread() const { return std::this_thread::get_id() == FMainThread; }

    // Any thread: worker threads that start or stop running (are resumed, suspended or end) say so,
    // so that the main thread knows whether a core is left for it to spin on.
    void AddRunningWorkers(int change) { FRunningWorkers += change; }
    int RunningWorkers() const { return FRunningWorkers.load(); }

private:
    // One waiting call, on its caller's stack. Each caller sleeps on its own condition so that serving
    // a call wakes only the thread that made it.
    struct Pending {
        const std::function<void()>* call = nullptr;
        std::atomic<bool> done{false};
        std::condition_variable served;
    };

    const std::thread::id FMainThread;
    std::mutex FMutex;
    std::condition_variable FWake;  // the main thread: a call was queued, or Notify
    std::deque<Pending*> FQueue;
    std::atomic<int> FQueued{0};  // FQueue's size, for the waits that spin before they sleep
    std::atomic<int> FRunningWorkers{0};
    const int FCores;
    std::function<void()> FWaker;
};

MainThreadCalls& MainThread();

// A plain event loop for lindar-run and tests: it does nothing but serve the workers' calls into the
// main thread until Quit is called (from a served call or from any thread).
class EventLoop {
public:
    // Main thread: serves calls until Quit; a Quit before Run makes Run return at once. Run may be
    // called again after it returned.
    void Run();
    void Quit();

private:
    std::atomic<bool> FQuit{false};
};

}  // namespace lindar
