// Random edits, pastes, undos, pauses and resumptions while runs are in progress: the counts stay
// right, every result lands on its own test, and destroying the set never hangs.
#include <gtest/gtest.h>

#include <random>

#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"
#include "testsupport/TestSetFixtures.h"

namespace lindar {
namespace {

// Throws random edits at a test set while its runner works, and compares the stored results with
// Expected, a small model of the walker machine. Soak draws tests and paste texts from one seeded
// engine, and the test loop picks one operation per step, then calls ExpectConsistent. Results are
// checked when OnTestDone reports them and again after each step, when edits may have moved them.
// Expected needs nothing but the test itself, so a result attached to a wrong test shows up
// wherever the two tests have different outcomes.
struct Outcome {
    std::uint8_t code;
    std::int32_t time;
    TestTape tape;
    std::int32_t head;
};

// What the walker does on a test, worked out without the interpreter.
Outcome Expected(const TestRecord& test) {
    Outcome out{kVerdictFailed, 0, test.InitialTape, test.InitialHead};
    int state = 1;
    // The passive state is looked at before the time limit, so a run that stops exactly at its
    // limit is still judged by its tape. Initial tape "2" with head 0: moment 0 steps over the 2,
    // moment 1 writes 3 on the blank, and the loop leaves with time 2.
    for (;; ++out.time) {
        if (state == 0) break;
        if (out.time == test.TimeLimit) return out;
        // In state 2 the head can walk beyond the stored cells, which then read as blank. The
        // write below relies on state 1 meeting a blank inside the tape, as it does on
        // RandomTest's tapes of at most six symbols.
        const std::uint8_t symbol = out.head < kTestTapeCells ? out.tape[std::size_t(out.head)] : kBlank;
        if (state == 1 && symbol == kBlank) {
            out.tape[std::size_t(out.head)] = 3;
            state = 0;
        } else {
            // After a 4 the state stays 2 and blanks no longer stop the walk, so such a run ends
            // at its time limit.
            if (symbol == 4) state = 2;
            ++out.head;
        }
    }
    const bool right = out.tape == test.AnswerTape && out.head == test.AnswerHead;
    out.code = right ? kVerdictPassed : kVerdictFailed;
    return out;
}

class Soak {
public:
    explicit Soak(unsigned seed) : FRandom(seed) {}

    TestRecord RandomTest() {
        TestRecord test;
        const int length = Pick(1, 6);
        std::string initial;
        for (int i = 0; i < length; ++i) initial += "1233234"[Pick(0, 6)];
        if (initial.find_first_not_of('1') == std::string::npos) initial[0] = '2';
        // Keep the tape to 1000 cells: the head stays within reach of its blank.
        test.InitialHead = Pick(0, length);
        TextToTape(kTestTextAlphabet, initial, test.InitialTape);
        test.TimeLimit = Pick(0, 3) == 0 ? Pick(1000, 20000) : Pick(3, 60);
        // About half of the tests get the walker's own final tape as their answer, and pass unless
        // the time limit ends the run. The head is capped at 999, the highest the text form
        // accepts; a head beyond that belongs to a run that failed by time anyway.
        if (Pick(0, 1) == 0) {
            const Outcome out = Expected(test);
            test.AnswerTape = out.tape;
            test.AnswerHead = std::min(out.head, 999);
        } else {
            TextToTape(kTestTextAlphabet, std::string(std::size_t(Pick(1, 4)), "234"[Pick(0, 2)]), test.AnswerTape);
            test.AnswerHead = Pick(0, 5);
        }
        return test;
    }

    std::string RandomText() {
        std::string text;
        const int count = Pick(0, 4);
        for (int i = 0; i < count; ++i) {
            const TestRecord t = RandomTest();
            text += TestText(t.AnswerHead, t.InitialHead, t.TimeLimit, TapeToText(kTestTextAlphabet, t.AnswerTape),
                             TapeToText(kTestTextAlphabet, t.InitialTape));
            text += "\r\n";
        }
        if (Pick(0, 9) == 0) text += "(1,x\r\n";  // now and then a malformed tail
        return text;
    }

    // Both ends are included, and low must not exceed high.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }

private:
    std::mt19937 FRandom;
};

// An ASSERT leaves only this function, so the caller has to look at HasFatalFailure itself.
void ExpectConsistent(const TTooTestidel& set) {
    int withVerdict = 0;
    for (int i = 1; i <= set.Count(); ++i) {
        if (set.GetVerdictCode(i) == kVerdictNotRun) continue;
        ++withVerdict;
        const Outcome out = Expected(set.GetTest(i));
        ASSERT_EQ(set.GetVerdictCode(i), out.code) << "position " << i;
        ASSERT_EQ(set.GetTimeUsed(i), out.time) << "position " << i;
    }
    ASSERT_EQ(set.Passed() + set.Failed(), withVerdict);
}

TEST(TestSetSoak, RandomEditsDuringRuns) {
    FreshTestSetValues values;
    TestPlatform platform;
    auto machine = Walker();
    Soak soak(20240611);
    int stored = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto set = TTooTestidel::Create(4);
        set->BindToMachine(*machine);
        set->OnTestDone = [&](TTooTestidel& s) {
            ++stored;
            const int at = s.Current();
            const Outcome out = Expected(s.GetTest(at));
            EXPECT_EQ(s.GetVerdictCode(at), out.code);
            EXPECT_EQ(s.GetTimeUsed(at), out.time);
        };
        set->RunPending();
        for (int step = 0; step < 1500; ++step) {
            const int count = set->Count();
            // With an empty set both become 1, a position that does not exist, so the edits below
            // are also tried on bad positions.
            const int a = soak.Pick(1, std::max(count, 1)), b = soak.Pick(a, std::max(count, 1));
            switch (soak.Pick(0, 15)) {
                case 0:
                case 1: set->InsertTest(soak.Pick(1, count + 1), soak.RandomTest()); break;
                case 2: set->ReplaceTest(a, soak.RandomTest()); break;
                case 3: set->RemoveTests(a, std::min(b, a + 2)); break;
                case 4: set->MoveTest(a, soak.Pick(1, std::max(count, 1))); break;
                case 5:
                    platform.clipboard.text = soak.RandomText();
                    set->PasteTests(soak.Pick(1, count + 1));
                    break;
                case 6: set->CutTests(a, b); break;
                case 7:
                case 8: set->Undo(); break;
                case 9: set->Redo(); break;
                case 10: set->Pause(); break;
                case 11: set->RunPending(); break;
                case 12:
                case 13: MainThread().ServePending(); break;
                case 14: set->SetDescription(std::to_string(step)); break;
                case 15:
                    // Binding again comes up about once in 336 steps (16 times 21), some four
                    // times a round; otherwise this case waits for the runner to become idle.
                    if (soak.Pick(0, 20) == 0)
                        set->BindToMachine(*machine);
                    else
                        MainThread().ServeUntil([&] { return !set->Running(); });
                    break;
            }
            ExpectConsistent(*set);
            if (HasFatalFailure()) return;
            if (platform.messages.messages.size() > 100) platform.messages.messages.clear();
        }
        // Destroyed as it stands, possibly in the middle of a run.
    }
    // Without this the test could pass with hardly a run ever finishing.
    EXPECT_GT(stored, 100);
}

}  // namespace
}  // namespace lindar
