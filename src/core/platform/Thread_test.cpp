// The worker thread's suspension and termination, and calls served on the main thread.
#include "core/platform/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "core/platform/MainThread.h"

namespace lindar {
namespace {

// Makes `count` calls into the main thread, each appending its number to `log` there.
class Caller : public Thread {
public:
    Caller(std::vector<int>& log, int count, std::function<void(Caller&, int)> onCall = {})
        : FLog(log), FCount(count), FOnCall(std::move(onCall)) {}
    ~Caller() override {
        Terminate();
        Resume();
        WaitFor();
    }
    using Thread::Suspend;
    std::atomic<bool> started{false};
    std::atomic<int> made{0};

protected:
    void Execute() override {
        started = true;
        for (int i = 0; i < FCount && !Terminated(); ++i) {
            Synchronize([this, i] {
                EXPECT_TRUE(MainThread().IsMainThread());
                FLog.push_back(i);
                if (FOnCall) FOnCall(*this, i);
            });
            ++made;
        }
    }

private:
    std::vector<int>& FLog;
    const int FCount;
    std::function<void(Caller&, int)> FOnCall;
};

class NeverResumed : public Thread {
public:
    ~NeverResumed() override {
        Terminate();
        WaitFor();
    }
    bool ran = false;

protected:
    void Execute() override { ran = true; }
};

TEST(Thread, NothingRunsUntilResumed) {
    NeverResumed thread;
    EXPECT_FALSE(thread.ran);
    EXPECT_FALSE(thread.Finished());
    // Its destructor ends it without starting Execute: WaitFor returns at once.
}

TEST(Thread, AStartTheSystemRefusesLeavesItSuspendedToBeStartedLater) {
    std::vector<int> log;
    {
        Caller refused(log, 2);
        StartHooks().FailStarts = 1;
        EXPECT_THROW(refused.Resume(), std::system_error);
        EXPECT_FALSE(refused.started);
        refused.Resume();
        refused.WaitFor();
        EXPECT_EQ(log, (std::vector<int>{0, 1}));
    }
    // One that never started is ended by its destructor without another start, which could fail too.
    StartHooks().FailStarts = 1;
    { Caller never(log, 2); }
    EXPECT_EQ(StartHooks().FailStarts, 1);
    StartHooks() = ThreadHooks{};
    EXPECT_EQ(MainThread().RunningWorkers(), 0);
}

TEST(Thread, CallsRunOnTheMainThreadWhileItWaits) {
    std::vector<int> log;
    Caller caller(log, 3);
    caller.Resume();
    caller.WaitFor();
    EXPECT_TRUE(caller.Finished());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST(Thread, SuspendHoldsTheWorkerAfterTheCallUntilResumed) {
    std::vector<int> log;
    Caller caller(log, 3, [](Caller& c, int i) {
        if (i == 0) c.Suspend();
    });
    caller.Resume();
    MainThread().ServeUntil([&] { return !log.empty(); });
    // The worker is held in its call's wait; give it time to run on if it wrongly could.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainThread().ServePending();
    EXPECT_EQ(log, std::vector<int>{0});
    EXPECT_EQ(caller.made, 0);
    caller.Resume();
    caller.WaitFor();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST(Thread, SuspendAndResumeInsideOneCallLeaveTheWorkerRunning) {
    std::vector<int> log;
    Caller caller(log, 2, [](Caller& c, int) {
        c.Suspend();
        c.Resume();
    });
    caller.Resume();
    caller.WaitFor();
    EXPECT_EQ(log.size(), 2u);
}

// The main thread spins while it waits only when a core is left for it, which this count tells.
TEST(Thread, CountsAsRunningFromResumeUntilSuspendedOrEnded) {
    const int before = MainThread().RunningWorkers();
    std::vector<int> log;
    Caller caller(log, 2, [&](Caller& c, int i) {
        if (i > 0) return;
        EXPECT_EQ(MainThread().RunningWorkers(), before + 1);
        c.Suspend();
        c.Suspend();
        EXPECT_EQ(MainThread().RunningWorkers(), before);
    });
    EXPECT_EQ(MainThread().RunningWorkers(), before);
    caller.Resume();
    MainThread().ServeUntil([&] { return !log.empty(); });
    EXPECT_EQ(MainThread().RunningWorkers(), before);
    caller.Resume();
    caller.Resume();
    EXPECT_EQ(MainThread().RunningWorkers(), before + 1);
    caller.WaitFor();
    EXPECT_EQ(MainThread().RunningWorkers(), before);
    caller.Resume();  // after its end, as its destructor does
    EXPECT_EQ(MainThread().RunningWorkers(), before);
}

TEST(Thread, TerminatedWorkerEndsAfterBeingResumed) {
    std::vector<int> log;
    Caller caller(log, 1000, [](Caller& c, int i) {
        if (i == 4) {
            c.Terminate();
            c.Suspend();
        }
    });
    caller.Resume();
    MainThread().ServeUntil([&] { return log.size() == 5; });
    caller.Resume();
    caller.WaitFor();
    EXPECT_EQ(log.size(), 5u);
}

TEST(EventLoop, ServesManyWorkersUntilQuit) {
    EventLoop loop;
    std::vector<int> log;
    int total = 0;
    std::vector<std::unique_ptr<Caller>> callers;
    for (int w = 0; w < 4; ++w) {
        callers.push_back(std::make_unique<Caller>(log, 100, [&](Caller&, int) {
            if (++total == 400) loop.Quit();
        }));
    }
    for (auto& c : callers) c->Resume();
    loop.Run();
    EXPECT_EQ(total, 400);
    for (auto& c : callers) c->WaitFor();
    EXPECT_EQ(log.size(), 400u);
}

TEST(EventLoop, CallOnTheMainThreadRunsAtOnce) {
    int ran = 0;
    MainThread().Call([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EventLoop loop;
    loop.Quit();
    loop.Run();  // returns at once
}

}  // namespace
}  // namespace lindar
