// A worker thread that is created suspended, can be suspended and resumed, asked to end and waited for.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lindar {

// Derive and override Execute. The thread is created suspended: Execute starts at the first Resume.
// Suspend does not stop the worker where it stands; it takes effect where the worker next waits
// (Synchronize, WaitWhileSuspended) and holds it there until Resume. All operations except those
// marked as the worker's are for the main thread, the one that created the object.
class Thread {
public:
    Thread();
    // A derived class must end the thread in its own destructor (Terminate, Resume, WaitFor), since
    // Execute uses its members; this one only does so as a last resort.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts Execute at the first call; later it releases a suspension. When the system cannot start
    // the thread, throws std::system_error and leaves the object as it was, still suspended.
    void Resume();
    // Holds the worker at its next wait until Resume.
    void Suspend();
    // Asks Execute to end; Execute looks at Terminated() where it sees fit.
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Waits until Execute has returned, serving the workers' calls into the main thread meanwhile.
    // Returns at once when the thread was never started.
    void WaitFor();
    // True from the first Resume, which starts the thread, until WaitFor has joined it.
    bool Started() const { return FThread.joinable(); }
    // True once Execute has returned.
    bool Finished() const { return FFinished; }

protected:
    // The worker's body; it runs once, on the worker thread.
    virtual void Execute() = 0;
    // Worker: runs `call` on the main thread and waits until it has run; then waits while the
    // worker is suspended (the call may have suspended it).
    void Synchronize(const std::function<void()>& call);
    // Worker: waits while the worker is suspended.
    void WaitWhileSuspended();

private:
    void Run();

    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FResumed;
    bool FSuspended = true;                  // guarded by FMutex
    std::atomic<bool> FSuspendedSeen{true};  // FSuspended, for the worker's spinning wait
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
};

// Starts a thread running body; throws std::system_error when the system cannot start one, or when
// ThreadHooks ask for that. The workers of the test sets and of grading start here.
std::thread StartThread(std::function<void()> body);

// Test seam: makes the next failStarts calls of StartThread fail as the system fails them. Reset by
// the tests that set it.
struct ThreadHooks {
    int FailStarts = 0;
};
ThreadHooks& StartHooks();

}  // namespace lindar
