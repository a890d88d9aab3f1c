// The situation of a machine running on a test: running tape, head, state, time moment, the test, the
// compiled command table, the last report; and the tape utilities that test sets and test dialogs use.
//
// Tape encoding, one unsigned byte per cell (the symbol index):
//
//   | value  | meaning                                                                            |
//   |--------|------------------------------------------------------------------------------------|
//   | 0      | no cell: left of cell 0 on a one-way tape; also a run mode's temporary stop marker |
//   | 1      | the blank                                                                          |
//   | 2 to n | the alphabet, in the order of the machine's BlankAlphabet (n at most 15)           |
//
// The running tape is one array for cells -999999 to 1000998 and one spare cell at each end. A test's
// head starts within 0 to 999 and a run makes at most TimeLimit (<= 999999) steps of one cell each, so
// the step loop needs no bounds check. The array is set only where a run could reach: outside the
// touched range (TouchedFirst to TouchedLast) every cell counts as blank whatever the memory holds, and
// the step loop widens the range before each stretch of steps by as far as the stretch can go. So a
// restart sets only cells 0 to 999 and a short run touches only a few pages of the array.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/machine/Masin.h"

namespace lindar {

struct NumberTuple;

inline constexpr int kTestTapeCells = 1000;              // cells 0 to 999 of a test's tapes
inline constexpr std::int32_t kTapeFirstCell = -999999;  // leftmost cell of the running tape
inline constexpr std::int32_t kTapeLastCell = 1000998;   // rightmost cell of the running tape
inline constexpr std::int32_t kMaxTimeLimit = 999999;

inline constexpr std::uint8_t kNoCell = 0;
inline constexpr std::uint8_t kBlank = 1;

// Cells 0 to 999 of a configuration stored in a test; blank beyond.
using TestTape = std::array<std::uint8_t, kTestTapeCells>;

// One test: the right-answer configuration, the initial one and the time limit. The producers keep
// both heads within 0 to 999 and TimeLimit within 1 to 999999; the situation does not check them.
struct TestRecord {
    TestTape AnswerTape{};
    TestTape InitialTape{};
    std::int32_t AnswerHead = 0;
    std::int32_t InitialHead = 0;
    std::int32_t TimeLimit = 1;
};

// The program-wide default time limit (500000 at start): the time limit of the default test, and of a
// test-set entry whose own limit is missing. Every SetTest makes the loaded test's limit the default.
// Main thread only.
std::int32_t DefaultTimeLimit();
void SetDefaultTimeLimit(std::int32_t limit);

// One entry of the compiled table, for a pair (state, symbol index). All zero: no command.
//
//   field       width  meaning
//   jump        16     the offset of the entry the step loop looks at next, without the symbol there:
//                      the next state × 16 for a move; for a stay, whose next symbol is the one it
//                      writes, the next state × 16 + write. 0 for no command and for a move into the
//                      passive state; the loop stops there
//   write       8      symbol written; 0 when there is no command
//   move        8      -1 left, 0 stay, +1 right
//   keepLeft    8      0xFF for a move left, else 0: the left neighbour's symbol is the next one
//   keepRight   8      0xFF for a move right, else 0
//   nextRow     16     the next state × 16; 0 for no command and for any command into the passive state
//
// So the step loop finds the next entry as table[jump + (left & keepLeft | right & keepRight)], with
// both neighbours of the head loaded while the entry is still arriving: no branch on the move, and one
// load fewer on the chain from one step to the next than reading the cell after the move. Heads
// stepped together, whose chains overlap, take the fewer operations of table[nextRow + the cell after
// the move] instead.
struct CompiledEntry {
    std::int16_t Jump = 0;
    std::uint8_t Write = 0;
    std::int8_t Move = 0;
    std::uint8_t KeepLeft = 0;
    std::uint8_t KeepRight = 0;
    std::int16_t NextRow = 0;
    int Next() const { return NextRow; }
    friend bool operator==(const CompiledEntry&, const CompiledEntry&) = default;
};

// The entry for a full command: next state (0 to 999), the symbol written, the move (-1, 0, +1).
CompiledEntry MakeCompiledEntry(int nextState, std::uint8_t write, int move);

// Verdict kinds of a report. The numbers are stored in test-set files and kind k is shown in colour table
// entry k + 3 (VerdictColour). ORDER VERDICT: the verdict colours of the colour table follow this list.
enum TVerdictKind : std::uint8_t {
    kVerdictNotRun = 0,          // test sets only: the test has not been run
    kVerdictPassed = 1,          // ended well, or not ended
    kVerdictPassedHalf = 2,      // ended well in a half-filled cell
    kVerdictFailed = 3,          // the test failed
    kVerdictUnintelligible = 4,  // the test does not fit the numeric task type
};

// A machine running on a test. About 2 MB: allocate it with Create, once per owner. Bound to one machine
// at a time, which it reads but does not own; the machine must outlive the binding. Used by one thread at
// a time (the owner's, or the test-set worker's while the owner leaves it alone).
class TSituatsioon {
public:
    // Allocates a situation with QuietAtStart set and binds it to the machine (Init).
    static std::unique_ptr<TSituatsioon> Create(const TMasin& machine);
    ~TSituatsioon();
    TSituatsioon(const TSituatsioon&) = delete;
    TSituatsioon& operator=(const TSituatsioon&) = delete;

    // Binds the situation to a machine and loads the default test of its task type; VerdictKind
    // becomes 1 and VisibleCells 0. Call whenever the machine is replaced or its properties change.
    void Init(const TMasin& machine);
    // As Create and Init, but loading the given test as LoadTest does: touches nothing process-wide, so
    // a worker thread may bind its own situations.
    static std::unique_ptr<TSituatsioon> Create(const TMasin& machine, const TestRecord& test);
    void Init(const TMasin& machine, const TestRecord& test);

    // Loads a copy of the test: forces a recompile and restart, unsets LeftmostCell, makes the test's
    // TimeLimit the default time limit, computes the answer extent and the bounds, and runs to time
    // moment 0 (reported unless QuietAtStart).
    void SetTest(const TestRecord& test);
    // As SetTest, but leaves the default time limit alone: a worker thread loads its tests this way
    // while the main thread sets the default.
    void LoadTest(const TestRecord& test);

    // Run modes. Each ends with Report(circumstance) and leaves the tape and the compiled table as it
    // found them apart from the run itself.
    void RunToTimeMoment(std::int32_t t);      // to time moment t (stops earlier at a stop condition)
    void RunToHeadPlace(std::int32_t p);       // one step, then until the head stands on cell p
    void RunToState(std::int32_t s);           // one step, then until the machine enters state s (0 to 999)
    void RunToCommand(std::int32_t s, int k);  // one step, then until the command (s, k) is about to run
    void RunToTapeChange();                    // one step, then until a command would change the tape
    void RunBlind();                           // to the end of the time limit
    void Refresh();                            // to the current time moment, under the current commands

    // The interpreter: moves forward to the target time moment (>= 0, cut to TimeLimit), or stops
    // earlier at the passive state, a no-cell symbol, a cell without full command. Recompiles and
    // restarts when the machine's TableVersion changed; restarts when the target is behind. Clears
    // StopReason and Comment; Report fills them.
    void RunTo(std::int32_t target);

    // Steps `count` situations (at most kMaxLanes, each with its own machine binding and test) at
    // once, round-robin on this thread, each as RunTo(kMaxTimeLimit) would step it, until one of them
    // can step no further (RunTo(kMaxTimeLimit) would then make no step). Reports nothing; RunBlind
    // afterwards gives each the report a RunBlind from where it stood would have given. Returns at
    // once when one of them cannot step now. Independent runs overlap in the processor, so that
    // several tests of one machine take little longer than one.
    static constexpr int kMaxLanes = 8;
    static void StepTogether(TSituatsioon* const* lanes, int count);
    // Whether RunTo(target) would make a step now, under the compiled table as it is.
    bool CanStep(std::int32_t target) const;

    // Writes StopReason (stop text + circumstance), Comment and VerdictKind for the present
    // configuration; does nothing at time moment 0 while QuietAtStart is set.
    void Report(std::string_view circumstance);

    // --- queries ---
    const TMasin& Machine() const { return *FMachine; }
    int State() const { return FState16 / 16; }
    std::uint8_t SymbolAtHead() const { return Cell(FHeadPlace); }
    std::int32_t HeadPlace() const { return FHeadPlace; }
    std::int32_t TimeMoment() const { return FTimeMoment; }
    const TestRecord& Test() const { return FTest; }
    const std::string& StopReason() const { return FStopReason; }  // code page 1257
    // StopReason without the circumstance Report was given: why the machine stopped, however it ran.
    std::string_view StopText() const { return std::string_view(FStopReason).substr(0, FStopTextLength); }
    const std::string& Comment() const { return FComment; }  // code page 1257
    std::uint8_t VerdictKind() const { return FVerdictKind; }
    std::int32_t LeftBound() const { return FLeftBound; }
    std::int32_t RightBound() const { return FRightBound; }
    std::int32_t AnswerFirst() const { return FAnswerFirst; }
    std::int32_t AnswerLast() const { return FAnswerLast; }
    std::int32_t CompiledVersion() const { return FCompiledVersion; }
    // The running tape's cell c, for c within kTapeFirstCell to kTapeLastCell.
    std::uint8_t Cell(std::int32_t c) const { return c >= FTouchedFirst && c <= FTouchedLast ? FTapeZero[c] : kBlank; }
    // Every cell outside TouchedFirst to TouchedLast is blank; within it, cells 0 to 999 always lie.
    std::int32_t TouchedFirst() const { return FTouchedFirst; }
    std::int32_t TouchedLast() const { return FTouchedLast; }

    // Set by the tape views before they ask for the texts below. LeftmostCell 9999999 means not placed.
    std::int32_t LeftmostCell() const { return FLeftmostCell; }
    void SetLeftmostCell(std::int32_t cell) { FLeftmostCell = cell; }
    std::int32_t VisibleCells() const { return FVisibleCells; }
    void SetVisibleCells(std::int32_t count) { FVisibleCells = count < 0 ? 0 : count; }

    // When set (the main window's situation), a report at time moment 0 is suppressed.
    bool QuietAtStart() const { return FQuietAtStart; }
    void SetQuietAtStart(bool quiet) { FQuietAtStart = quiet; }

    // VisibleCells characters from LeftmostCell (code page 1257): the answer tape (blank outside the
    // answer extent) and the running tape (blank outside the bounds).
    std::string AnswerTapeText() const;
    std::string RunningTapeText() const;

    // Scroll range of the tape views: min(LeftmostCell, F - 1) and max(LeftmostCell + VisibleCells - 1,
    // L + 1), F and L the first and last used cell (non-blank, the head or the answer extent). Cached
    // until the next run or restart.
    std::int32_t ScrollMin();
    std::int32_t ScrollMax();

    // The compiled entry for (state, symbol), for tests and the run modes.
    const CompiledEntry& Entry(int state, int symbol) const { return FCompiledTable[state * 16 + symbol]; }

private:
    // Steps the lanes, each towards its target, until one of them can step no further; the lanes
    // share the first one's compiled table.
    template <int Lanes>
    static void StepLanes(TSituatsioon* const* lanes, const std::int32_t* targets);

    TSituatsioon();
    void Rebuild();
    void Restart();
    // RunTo up to its steps: clears the report, cuts the target, recompiles and restarts as needed;
    // whether steps are to be made.
    bool BeginRun(std::int32_t& target);
    // Makes the cells within `reach` of the head, and its neighbours, part of the touched range, for
    // a stretch of at most `reach` steps.
    void Touch(std::int32_t reach);
    void TouchCells(std::int32_t first, std::int32_t last);
    // How many steps the next stretch may make towards target: short while the run is young, so that a
    // short run touches little of the tape.
    std::int32_t StretchTowards(std::int32_t target) const;
    void JudgeTest();
    std::int32_t UsedFirst();
    std::int32_t UsedLast();
    void JudgeNumbers();
    void JudgeTapes();
    bool RunningTapeEqualsAnswer() const;
    char SymbolChar(std::uint8_t symbol) const;
    void ForgetUsedExtent() {
        FUsedFirstCache = kUnknownUsedFirst;
        FUsedLastCache = kUnknownUsedLast;
    }

    // Compiled rows 0 (the passive state: all zero) to 999, then a zero pad so that a symbol index
    // above 15 on a faulty test reads zeros instead of leaving the table.
    static constexpr int kCompiledEntries = (kMaxRow + 1) * 16 + 256;
    // Rows 1 to FBuiltRows may hold commands; the rest of the table is zero.
    int FBuiltRows = 0;

    std::int32_t FCompiledVersion = -1;
    std::unique_ptr<std::uint8_t[]> FTape;  // cells kTapeFirstCell - 1 to kTapeLastCell + 1
    std::uint8_t* FTapeZero = nullptr;      // &cell 0
    std::int32_t FHeadPlace = 0;
    std::int32_t FTimeMoment = 0;
    int FState16 = 16;  // the state × 16: the row offset of the compiled table
    const TMasin* FMachine = nullptr;
    TestRecord FTest;
    std::int32_t FLeftBound = 0;
    std::int32_t FRightBound = 999;
    std::int32_t FAnswerFirst = 0;
    std::int32_t FAnswerLast = 0;
    // The used extent, cached by UsedFirst and UsedLast; kUnknownUsedFirst / kUnknownUsedLast (values the
    // extent, which always holds cells 0 to 999, never takes) until they are asked again.
    static constexpr std::int32_t kUnknownUsedFirst = 9999, kUnknownUsedLast = -1;
    std::int32_t FUsedFirstCache = kUnknownUsedFirst;
    std::int32_t FUsedLastCache = kUnknownUsedLast;
    // Zero pages mapped for the table, so that only the rows a machine fills take memory.
    struct TablePages {
        void operator()(CompiledEntry* table) const;
    };
    std::unique_ptr<CompiledEntry[], TablePages> FTableMemory;
    std::span<CompiledEntry, kCompiledEntries> FCompiledTable;
    std::string FStopReason;
    std::size_t FStopTextLength = 0;  // of FStopReason, before the circumstance
    std::string FComment;
    std::int32_t FLeftmostCell = 9999999;
    std::int32_t FVisibleCells = 0;
    std::uint8_t FVerdictKind = kVerdictPassed;
    bool FQuietAtStart = false;
    // Cells outside FTouchedFirst to FTouchedLast are blank, whatever FTape holds there.
    std::int32_t FTouchedFirst = 0;
    std::int32_t FTouchedLast = kTestTapeCells - 1;
    // Whether cells 0 to 999 hold the loaded test's initial tape apart from the cells its run wrote
    // since the last restart; false from loading a test to its first restart.
    bool FTapeHoldsTest = false;
    // What the verdict needs of the test alone, worked out when it is loaded, for the task type
    // FJudgedType: the check's message, and for numbers the answer tape's tuple.
    int FJudgedType = -1;
    std::string FTestCheck;
    std::unique_ptr<NumberTuple> FAnswerTuple;
};

// --- tape utilities; alphabet[k - 1] is the character of symbol index k ---

// The last cell of the tape that is not blank, or -1 for an all-blank tape.
int LastNonBlankCell(const TestTape& cells);

// The characters of cells 0 to the last non-blank cell; an all-blank tape gives the blank's character.
std::string TapeToText(std::string_view alphabet, const TestTape& cells);

// The characters of the first count symbol indices ('?' for an index the alphabet lacks).
std::string SymbolsToText(std::string_view alphabet, const std::uint8_t* symbols, int count);

// Fills cells from the text: cut to 1000 characters, the rest blank, each character its 1-based
// position (first occurrence) in the alphabet. Returns false at the first character the alphabet lacks;
// the cells before it are written then and the rest are left as they were.
bool TextToTape(std::string_view alphabet, std::string_view text, TestTape& cells);

// True when both heads, the time limit and both tapes are equal.
bool TestRecordsEqual(const TestRecord& a, const TestRecord& b);

}  // namespace lindar
