// Run modes, their stop reports and the verdicts on numeric and tape tests.
#include <gtest/gtest.h>

#include "core/execution/Situatsioon.h"
#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// The situation keeps a plain pointer to the machine, so the machine is declared first and
// therefore destroyed last.
struct Rig {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> s;
    // The reports are held in code page 1257, while the expected texts below are UTF-8 literals.
    std::string Stop() const { return Cp1257ToUtf8(s->StopReason()); }
    std::string Comment() const { return Cp1257ToUtf8(s->Comment()); }
};

// A situation that reports at time moment 0 too, as the test-set worker's does.
Rig Start(std::unique_ptr<TMasin> machine, const TestRecord* test = nullptr) {
    // The machine lives on the heap, so the pointer taken by Create stays good when the Rig itself
    // is moved.
    Rig run{std::move(machine), nullptr};
    run.s = TSituatsioon::Create(*run.machine);
    // This has to come before SetTest, whose run to time moment 0 would otherwise go unreported.
    // Without a test, the default test was already loaded quietly by Create, so the texts stay
    // empty until the first run.
    run.s->SetQuietAtStart(false);
    if (test) run.s->SetTest(*test);
    return run;
}

// Initial and answer configurations are the same, so a machine passes by stopping with cell 0
// marked, all else blank and the head on 0, in whatever state.
TestRecord OneMark(int limit) { return MakeTest("-1", "1", 0, "1", 0, limit); }

// Five steps to the left from a mark on cell 0, then an empty cell in state 6.
std::unique_ptr<TMasin> FiveLeft() {
    // Every command writes back what it read, so only the head moves: after n steps it stands on
    // cell -n in state n + 1, up to n = 5.
    return MakeMachine(
        4, "-1", {{1, '1', "1 q2 L"}, {2, '-', "- q3 L"}, {3, '-', "- q4 L"}, {4, '-', "- q5 L"}, {5, '-', "- q6 L"}});
}

class ReziimidTest : public ::testing::Test {
protected:
    TestPlatform platform;
};

// State 5 holds a command without a move. It is not runnable, so the machine halts before it at
// time moment 4, with tape and head still as the answer wants.
TEST_F(ReziimidTest, StepOntoAHalfFilledCellPassesWithKindTwo) {
    const TestRecord test = OneMark(100);
    Rig r = Start(
        MakeMachine(4, "-1",
                    {{1, '1', "1 q2 C"}, {2, '1', "1 q3 C"}, {3, '1', "1 q4 C"}, {4, '1', "1 q5 C"}, {5, '1', "1 q6"}}),
        &test);
    r.s->RunTo(4);
    // No step is possible here. The moment 4 differs from the requested 5, which selects the
    // "before" wording.
    r.s->RunToTimeMoment(5);
    EXPECT_EQ(r.s->TimeMoment(), 4);
    EXPECT_EQ(r.Stop(), "Jõuti poolikusse lahtrisse enne ajamomendini 5 jõudmist.");
    EXPECT_EQ(r.Comment(), "Vivuriz orado läbis testi edukalt!");
    EXPECT_EQ(r.s->VerdictKind(), kVerdictPassedHalf);
}

TEST_F(ReziimidTest, TimeLimitFailsTheTest) {
    const TestRecord test = OneMark(100);
    Rig r = Start(MakeMachine(4, "-1", {{1, '1', "1 q1 C"}}), &test);
    // The target is cut to the test's limit of 100. The tape and head match the answer, yet
    // reaching the limit sets the comment first and the tapes are never judged.
    r.s->RunToTimeMoment(999999);
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 100 enne ajamomendini 999999 jõudmist.");
    EXPECT_EQ(r.Comment(), "Masin ei lõpetanud arvutust ettenähtud aja jooksul!");
    EXPECT_EQ(r.s->VerdictKind(), kVerdictFailed);
    // The machine already stands at 100, so nothing runs; only the wording changes, because the
    // requested moment is now met.
    r.s->RunToTimeMoment(100);
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 100 ajamomendini 100 jõudmisel.");
}

TEST_F(ReziimidTest, HeadLeavingAOneWayTape) {
    Rig r = Start(MakeMachine(0, "-01", {{1, '0', "0 q1 L"}, {1, '1', "1 q1 L"}}));
    // Off the tape the head reads symbol 0, which also counts as an empty cell. Report must test
    // for the head at -1 before that, or the stop would be called an empty cell and the numbers
    // would be judged.
    r.s->RunBlind();
    EXPECT_EQ(r.s->HeadPlace(), -1);
    EXPECT_EQ(r.Stop(), "Pea liikus lindilt välja pimesi töötamise järel.");
    EXPECT_EQ(r.Comment(), "Pea liikus Lindilt välja!");
    EXPECT_EQ(r.s->VerdictKind(), kVerdictFailed);
}

TEST_F(ReziimidTest, RunToHeadPlace) {
    const TestRecord test = OneMark(100);
    Rig r = Start(FiveLeft(), &test);
    r.s->RunToHeadPlace(-5);
    EXPECT_EQ(r.s->TimeMoment(), 5);
    EXPECT_EQ(r.Stop(), "Jõuti tühja lahtrisse töötades alates ajamomendist 0 pea jõudmiseni kohale -5 .");
    // A target behind the present moment restarts the run, so this replays two steps from the
    // initial tape.
    r.s->RunTo(2);
    // The place lies outside the running tape, so no marker is written and the run simply goes on
    // to its natural end.
    r.s->RunToHeadPlace(9999999);
    EXPECT_EQ(r.s->TimeMoment(), 5);
    EXPECT_EQ(r.Stop(),
              "Jõuti tühja lahtrisse töötades ajamomendist 2 alates, ilma et pea oleks jõudnud kohale 9999999 .");
    // A head already on the place moves away first and is stopped when it comes back; the marker is gone.
    Rig back = Start(MakeMachine(4, "-1", {{1, '1', "1 q2 R"}, {2, '-', "1 q3 L"}, {3, '1', "- q3 L"}}), &test);
    // Step 1 goes to cell 1, step 2 writes a mark there and returns to cell 0, where the marker
    // halts the run in state 3. That state has a full command for the mark and the limit is far
    // off, so no stop reason is written.
    back.s->RunToHeadPlace(0);
    EXPECT_EQ(back.s->TimeMoment(), 2);
    EXPECT_EQ(back.s->HeadPlace(), 0);
    EXPECT_TRUE(back.s->StopReason().empty());
    EXPECT_EQ(TapeText(*back.s, 0, 1), "11");
    // The step from cell 0 works only if the saved symbol is back: the command for '1' blanks the
    // cell and moves to -1.
    back.s->RunToTimeMoment(3);
    EXPECT_EQ(TapeText(*back.s, -1, 1), "--1");
}

TEST_F(ReziimidTest, RunToState) {
    const TestRecord test = OneMark(10);
    Rig r = Start(MakeMachine(4, "-1", {{1, '1', "1 q2 R"}, {2, '-', "- q1 L"}}), &test);
    r.s->RunToState(1);  // already in state 1: one step first, then the next entry
    EXPECT_EQ(r.s->TimeMoment(), 2);
    EXPECT_EQ(r.s->State(), 1);
    EXPECT_TRUE(r.s->StopReason().empty());
    // State 7 is never entered, so the two-step loop runs on to the limit, and the report names
    // moment 2, where this mode began.
    r.s->RunToState(7);
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 10 töötades ajamomendist 2 alates, ilma seisundisse q7 jõudmata.");
    r.s->RunTo(0);
    // The obligatory first step already enters state 2; with its row cleared, the second run makes
    // no step and the moment stays 1.
    r.s->RunToState(2);
    EXPECT_EQ(r.s->TimeMoment(), 1);

    Rig left = Start(FiveLeft(), &test);
    left.s->RunToState(6);
    EXPECT_EQ(left.Stop(), "Jõuti tühja lahtrisse töötades alates ajamomendist 0 seisundisse q6 jõudmiseni.");
    // Leaving the row cleared would stop this run in state 3.
    left.s->RunTo(0);
    left.s->RunToState(3);
    left.s->RunBlind();
    EXPECT_EQ(left.s->TimeMoment(), 5);
}

TEST_F(ReziimidTest, RunToCommand) {
    const TestRecord test = OneMark(10);
    Rig r = Start(MakeMachine(4, "-1", {{1, '1', "1 q2 R"}, {1, '-', "1 q2 R"}, {2, '-', "- q1 L"}}), &test);
    // The second argument is the 1-based symbol index: in the alphabet "-1" the blank is 1 and the
    // mark is 2.
    r.s->RunToCommand(1, 2);  // (q1, '1'): the machine stands before it again after two steps
    EXPECT_EQ(r.s->TimeMoment(), 2);
    EXPECT_EQ(r.s->SymbolAtHead(), 2);
    // State 2 is only ever entered on cell 1, which stays blank, so the pair (q2,'1') never comes
    // up.
    r.s->RunToCommand(2, 2);
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 10 töötades ajamomendist 2 alates, ilma käsuni (q2,'1') jõudmata.");
    r.s->RunTo(0);
    r.s->RunToCommand(1, 2);
    // From moment 2 the run passes (q1,'1') again at 2, 4, 6 and 8, so an entry left cleared would
    // stop it at once.
    r.s->RunToTimeMoment(10);
    EXPECT_EQ(r.s->TimeMoment(), 10);  // the entry was put back
    const TestRecord two = OneMark(2);
    // With the limit equal to the moment of arrival, Report has a stop to describe; at a full
    // command before the limit it would write nothing.
    r.s->SetTest(two);
    r.s->RunToCommand(1, 2);
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 2 töötades alates ajamomendist 0 käsuni (q1,'1') jõudmiseni.");
}

TEST_F(ReziimidTest, RunToTapeChange) {
    const TestRecord test = OneMark(10);
    // Two commands that keep the tape, then one that changes it.
    Rig r = Start(
        MakeMachine(4, "-1", {{1, '1', "1 q2 R"}, {2, '-', "- q3 L"}, {3, '1', "- q4 R"}, {4, '-', "- q0 C"}}), &test);
    // Commands whose written symbol differs from the read one are blanked for the run, so it halts
    // before (3, '1'), which would turn the mark into a blank.
    r.s->RunToTapeChange();
    EXPECT_EQ(r.s->TimeMoment(), 2);
    EXPECT_EQ(r.s->State(), 3);
    EXPECT_TRUE(r.s->StopReason().empty());
    r.s->RunToTapeChange();  // the changing command runs as the first step; the passive one keeps the tape
    EXPECT_EQ(r.s->State(), 0);
    EXPECT_EQ(r.Stop(),
              "Jõuti passiivsesse seisundisse töötades ajamomendist 2 alates, ilma linti muutva käsuni jõudmata.");
    // With the limit at the change, the reached text shows.
    const TestRecord short2 = OneMark(2);
    r.s->SetTest(short2);
    // The mode recognises arrival by comparing the blanked entry under the head with the saved
    // one, so it holds even when the limit falls on the same moment.
    r.s->RunToTapeChange();
    EXPECT_EQ(r.Stop(), "Saavutas ajapiiri 2 töötades alates ajamomendist 0 linti muutva käsuni.");
}

TEST_F(ReziimidTest, RefreshReRunsToTheSameTimeMomentUnderTheNewCommands) {
    const TestRecord test = OneMark(100);
    Rig r = Start(FiveLeft(), &test);
    r.s->RunToTimeMoment(3);
    // The edit empties state 3's command for the blank. The situation sees the machine's changed
    // table version, recompiles and restarts, so the replay towards 3 ends at 2.
    r.machine->SetCellText(1, 3, kNewRecord, "");
    r.s->Refresh();
    EXPECT_EQ(r.s->TimeMoment(), 2);
    EXPECT_EQ(r.Stop(), "Jõuti tühja lahtrisse enne ajamomendini 3 jõudmist.");
    r.machine->SetCellText(1, 3, kNewRecord, "- q4 L");
    // Refresh aims at the present moment, now 2, not at the 3 asked for earlier; restoring the
    // command therefore does not carry the run further.
    r.s->Refresh();
    EXPECT_EQ(r.s->TimeMoment(), 2);
    EXPECT_EQ(r.s->HeadPlace(), -2);
    EXPECT_TRUE(r.s->StopReason().empty());
}

TEST_F(ReziimidTest, ReportIsQuietAtTheStartOfTheMainWindowsSituation) {
    const TestRecord test = OneMark(10);
    auto machine = MakeMachine(4, "-1", {});
    auto quiet = TSituatsioon::Create(*machine);
    quiet->SetTest(test);
    quiet->RunToTimeMoment(0);
    EXPECT_TRUE(quiet->StopReason().empty());
    EXPECT_TRUE(quiet->Comment().empty());
    // Without commands the moment remains 0, so even a run to the end is silenced.
    quiet->RunBlind();
    EXPECT_TRUE(quiet->StopReason().empty());

    // Loading the test is enough to get a report here, as SetTest itself runs to time moment 0.
    Rig worker = Start(MakeMachine(4, "-1", {}), &test);
    EXPECT_EQ(worker.Stop(), "Jõuti tühja lahtrisse ajamomendini 0 jõudmisel.");
    EXPECT_EQ(worker.Comment(), "Vivuriz orado läbis testi edukalt!");
}

// Unary test x1 = 1, x2 = 2, f = 3: the default test of task type 0. The machines walk right from the
// head on the second separator, write a separator and some marks, and come back.
std::unique_ptr<TMasin> Appender(int marks, const char* lastMove) {
    // State 1 crosses x2 and writes the separator, states 2 to 4 write the marks, and state 5
    // walks back to that separator. Two marks skip state 4. The last move decides the final head
    // place: "C" stays on the separator, "R" ends one cell beyond it.
    return MakeMachine(0, "-01",
                       {{1, '0', "0 q1 R"},
                        {1, '1', "1 q1 R"},
                        {1, '-', "0 q2 R"},
                        {2, '-', "1 q3 R"},
                        {3, '-', marks == 2 ? "1 q5 L" : "1 q4 R"},
                        {4, '-', "1 q5 L"},
                        {5, '1', "1 q5 L"},
                        {5, '0', std::string("0 q0 ") + lastMove}});
}

TEST_F(ReziimidTest, NumericVerdicts) {
    struct Case {
        std::unique_ptr<TMasin> machine;
        std::string comment;
        std::uint8_t kind;
    };
    // The cases follow the order of the checks in JudgeNumbers. The third overwrites the first
    // mark of x2, giving 1, 0, 1 against 1, 2, 3: the count fits, but the first difference is at
    // an argument. The fourth gives 1, 2, 2, which differs only in the last number, the value.
    Case cases[] = {
        {MakeMachine(0, "-01", {{1, '0', "0 q0 C"}}), "Puudub vastus!", kVerdictFailed},
        {MakeMachine(0, "-01", {{1, '0', "- q0 C"}}), "Lõppkonfiguratsiooni lint erineb testis etteantust!",
         kVerdictFailed},
        {MakeMachine(0, "-01", {{1, '0', "0 q2 R"}, {2, '1', "0 q0 C"}}), "Masin ei ole säilitanud argumendid!",
         kVerdictFailed},
        {Appender(2, "C"), "Vastus peaks olema 3, mitte 2 !", kVerdictFailed},
        {Appender(3, "R"), "Pea peaks testi järgi asetsema teises kohas!", kVerdictFailed},
        {Appender(3, "C"), "Vivuriz orado läbis testi edukalt!", kVerdictPassed},
    };
    // Cases own their machines and cannot be copied, hence the reference and the move.
    for (Case& c : cases) {
        SCOPED_TRACE(c.comment);
        Rig r = Start(std::move(c.machine));
        r.s->RunBlind();
        EXPECT_EQ(r.Comment(), c.comment);
        EXPECT_EQ(r.s->VerdictKind(), c.kind);
    }
}

TEST_F(ReziimidTest, NumericTestThatDoesNotFitIsUnintelligible) {
    // Both tapes hold only the two arguments. The fault is found when the test is loaded, and its
    // message takes precedence over whatever the machine leaves on the tape.
    TestRecord test = MakeTest("-01", "01011", 2, "01011", 2, 10);
    Rig r = Start(MakeMachine(0, "-01", {{1, '0', "0 q0 C"}}), &test);
    r.s->RunBlind();
    EXPECT_EQ(r.Stop(), "Jõuti passiivsesse seisundisse pimesi töötamise järel.");
    EXPECT_EQ(r.Comment(), "Puudu on arvutatava funktsiooni väärtus!");
    EXPECT_EQ(r.s->VerdictKind(), kVerdictUnintelligible);
}

TEST_F(ReziimidTest, TapeVerdictsLookLeftOfCellZeroToo) {
    const TestRecord test = OneMark(100);
    // Writes a mark on cell -3 (or -1 for the right tape's variant) and comes back to cell 0.
    auto visitor = [](const char* write) {
        // Both variants write on cell -3 at their fourth step and halt on cell 0 at moment 7, so
        // the symbol left on -3 alone decides the verdict.
        return MakeMachine(4, "-1",
                           {{1, '1', "1 q2 L"},
                            {2, '-', "- q3 L"},
                            {3, '-', "- q4 L"},
                            {4, '-', std::string(write) + " q5 R"},
                            {5, '-', "- q5 R"},
                            {5, '1', "1 q0 C"}});
    };
    Rig wrong = Start(visitor("1"), &test);
    // Cells 0 to 999 equal the answer here; the difference is found only by the scan of the
    // touched cells below 0.
    wrong.s->RunBlind();
    EXPECT_EQ(wrong.Comment(), "Lõppkonfiguratsiooni lint erineb testis etteantust!");
    EXPECT_EQ(wrong.s->VerdictKind(), kVerdictFailed);
    Rig right = Start(visitor("-"), &test);
    right.s->RunBlind();
    EXPECT_EQ(right.Comment(), "Vivuriz orado läbis testi edukalt!");
    EXPECT_EQ(right.s->VerdictKind(), kVerdictPassed);
    const TestRecord empty = MakeTest("-1", "", 0, "", 0, 100);
    // No run is needed: state 1 has no command for a blank, so loading reports an empty cell at
    // moment 0. Unlike a numeric test that does not fit, a rejected tape test counts as failed.
    right.s->SetTest(empty);
    EXPECT_EQ(right.Comment(), "Test ei tohi olla tühi!");
    EXPECT_EQ(right.s->VerdictKind(), kVerdictFailed);
}

}  // namespace
}  // namespace lindar
