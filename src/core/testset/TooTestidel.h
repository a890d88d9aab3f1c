// The test set: up to 99 tests for one task type, their last results, their text form and file, a
// history of the last ten edits, and the worker that runs the machine on the tests without a result.
//
// Test-set file (extension tes, code page 1257, lines ended by CR LF; LF or CR alone accepted):
//
//   line   content
//   1      the description (at most 255 characters)
//   2      the task type's full name, as TaskTypeNames gives it
//   3      the symbol line: the first FAlphabetLength characters of "123456789ABCDEF" (all 15 while 0);
//          only its length counts
//   4 ..   the tests in their text form, three lines each (the same text goes to the clipboard and
//          into the history):
//            (AnswerHead,InitialHead,TimeLimit)   decimal numbers, no blanks, e.g. (5,2,1000)
//            AnswerTape                            cells 0 .. the last non-blank one, symbol k written
//            InitialTape                           as "123456789ABCDEF"[k - 1]; all blank: "1"
//
// Every line ends with CR LF except the last tape of the last test; a set without tests ends with the
// line break of line 3. On reading, blank lines and the blanks and tabs inside test lines are ignored.
//
// Everything here runs on the main thread. The worker touches only the runner's situation and its copy
// of the test to run, and reads the position of the test being run (FCurrent); every edit keeps that
// position on its test or sets it to 0 to drop the run.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/HistoryRing.h"
#include "core/platform/Thread.h"

namespace lindar {

class TMasin;
class TLaneRunner;

inline constexpr int kMaxTests = 99;
inline constexpr std::size_t kTestSetTextCapacity = 300000;  // plus one terminating zero character
inline constexpr std::size_t kVerdictTextCapacity = 255;
inline constexpr std::int32_t kSliceTimeMoments = 1000;  // the worker's step between two looks at FCurrent

// The alphabet of the text form: symbol index k is its k-th character.
inline constexpr std::string_view kTestTextAlphabet = "123456789ABCDEF";

// The slot argument of the edits: a user's edit takes a new history record; an undo or redo gives the
// slot it is carrying out; the file reader records nothing.
inline constexpr int kTestSetNewRecord = -1;
inline constexpr int kTestSetNoRecord = -2;

// The verdict text of a test that has not been run: 34 blanks.
inline const std::string& NotRunVerdictText() {
    static const std::string text(34, ' ');
    return text;
}

// One test of the set with the result of its last run.
struct TestEntry {
    TestRecord Test;
    std::string VerdictText;       // the run's Comment, at most 255; 34 blanks while not run
    std::uint8_t VerdictCode = 0;  // 0 not run, 1 and 2 passed, 3 and 4 failed (kVerdict...)
    std::int32_t TimeUsed = 0;     // the time moment the run ended at; 0 while not run
    NumberTuple Numbers;           // task types 0 to 2: the decoded AnswerTape
    std::string StopReason;        // the run's StopText, why it stopped; empty while not run
};

// Kinds of test-set history record, each the operation that takes the set back to where it was before an
// edit. ORDER TESTSETRECORD: CarryOut's switch follows this list.
enum TestSetRecordKind : std::uint8_t {
    kRecordDescription = 0,  // Text = the previous description
    kRecordReplaced = 1,     // First = position, Test = the previous test
    kRecordMoved = 2,        // move the test at First to Second
    kRecordInserted = 3,     // remove First .. Second
    kRecordRemoved = 4,      // insert the tests of Text (text form) at First; Second = last removed position
};

// One history record.
struct TestSetRecord {
    TestSetRecord() = default;
    TestSetRecord(TestSetRecordKind kind, int first, int second)
        : Kind(kind), First(static_cast<std::int16_t>(first)), Second(static_cast<std::int16_t>(second)) {}

    TestSetRecordKind Kind = kRecordDescription;
    std::int16_t First = 0;
    std::int16_t Second = 0;
    std::string Text;
    TestRecord Test;
};

class TTooTestidel : public Thread {
public:
    // ---- creation and lifetime ----

    // An empty untitled set for the task type (0 .. 4); its alphabet length is the type's required
    // one (0 for task types 3 and 4). Raises the untitled-set counter. Paused, not bound.
    static std::unique_ptr<TTooTestidel> Create(int taskType);

    // The set in a file; never fails. A file that cannot be read shows "Faili ei õnnestunud avada!"
    // and gives an empty untitled set of DefaultTaskType (the counter is raised); an unknown task type
    // or a wrong symbol line shows its error and gives an empty untitled set; faults in the tests show
    // their messages and the sound tests are kept. Paused, not bound, with an empty history.
    static std::unique_ptr<TTooTestidel> Open(const std::string& fileName);

    // As Open, on bytes already read from the file named fileName.
    static std::unique_ptr<TTooTestidel> FromBytes(std::string_view bytes, const std::string& fileName);

    // A paused, unbound copy of the set: its file name, description, task type, alphabet length and
    // tests, without their results and without history. Cheaper than reading the text again.
    std::unique_ptr<TTooTestidel> Copy() const;

    // Makes this set such a copy of `from` but keeps its own worker and situation, whose set-up one
    // set serving many machines in turn thus makes once. A run in progress is dropped first.
    void CopyFrom(const TTooTestidel& from);

    // Ends the worker (within one slice of a run in progress, storing nothing) and frees everything.
    // The worker's hand-overs are served meanwhile. Never call it from OnTestDone.
    ~TTooTestidel() override;

    // ---- file ----

    // Writes the set through a temporary file renamed over the target. On success the set takes the
    // name and its history is cleared. An empty name or a failed write shows "Antud nimega faili ei
    // õnnestu salvestada!" and changes nothing; returns whether the file was written.
    bool SaveToFile(const std::string& fileName);

    // The bytes SaveToFile writes (built in the text buffer).
    std::string FileText();

    // The name for captions: the file name after its common leading folders with the current
    // directory, or "Ilma nimeta nr." and the untitled-set counter; at most 255 characters.
    std::string DisplayName() const;

    // ---- binding ----

    // Checks the set against the machine; shows "Testid on masinale mitte vastava ülesandetüübi jaoks!..."
    // for another task type or "Testid on mõeldud testsuguse tähestiku pikkusega..." for another
    // alphabet length and leaves the set unbound. Otherwise fixes an open alphabet length, binds the
    // runner's situation to the machine, records its Serial and TableVersion and clears every result
    // except "unintelligible" (code 4). A run in progress is dropped and handed over first; an
    // unpaused set goes on running afterwards. The machine must outlive the binding.
    void BindToMachine(const TMasin& machine);

    // ---- edits (positions 1-based) ----

    // Adds a test at position (1 .. Count + 1). A full set or a bad position shows "Testide hulka ei
    // mahu üle 99 testi!", a test unfit for the task type "Test on ülesandetüübile mitte vastav!", a
    // test equal to test i "Antud test on juba testide hulgas kohal nr.i !"; the set is then unchanged.
    // An insertion keeps the set modified until it is saved, even when undone.
    void InsertTest(int position, const TestRecord& test);

    // Puts the test in place of the one at position; nothing for a bad position or an equal test;
    // otherwise the messages of InsertTest. Drops the run of the replaced test.
    void ReplaceTest(int position, const TestRecord& test, int slot = kTestSetNewRecord);

    // Removes tests first .. last (nothing unless 1 <= first <= last <= Count); drops their run.
    void RemoveTests(int first, int last, int slot = kTestSetNewRecord);

    // Moves the test at from to to (both 1 .. Count); the run in progress follows its test.
    void MoveTest(int from, int to, int slot = kTestSetNewRecord);

    // Sets the description, cut to 255 and trimmed of blanks and tabs (also of those the cut left at
    // its end); records only a change.
    void SetDescription(std::string_view text, int slot = kTestSetNewRecord);

    // The text form of tests first .. last on the clipboard (an empty text for a bad range); Cut
    // then removes them.
    void CopyTests(int first, int last);
    void CutTests(int first, int last);
    // Reads the clipboard's tests in at position, with the messages of AddTestsFromText; a full set
    // or a bad position shows "Testide hulka ei mahu üle 99 testi!". Starts the runner.
    void PasteTests(int position);

    // ---- the text buffer ----

    // Puts at most 300,000 characters of text into the buffer, read position 0.
    void SetText(std::string_view text);
    // The buffer's text up to its terminating zero.
    std::string_view Text() const;

    // Reads tests from the buffer at the read position and inserts them at position (1 .. Count + 1;
    // otherwise nothing happens). A malformed test stops the reading ("Osa teste sisestavate testide
    // hulgast on arusaamatud!"); a test past the 99th is left out ("...jäi ruumi puuduse tõttu
    // sisestamata!"); tests with foreign symbols or unfit for the task type are dropped ("Testide hulgas
    // oli ülesandetüübile mitte vastavaid teste!"), and so are duplicates ("Testide hulgas leidus
    // korduvaid teste!"). slot: kTestSetNoRecord records nothing, kTestSetNewRecord takes a new record
    // only when tests were added, or the slot being carried out.
    void AddTestsFromText(int position, int slot);

    // Appends the text form of tests first .. last at the write position (nothing unless
    // 1 <= first <= last <= Count), the last tape without a line break; cut at the buffer's capacity.
    void WriteTestsAsText(int first, int last);
    void SetTextPos(std::int32_t pos) { FTextPos = pos; }

    // A description as the set keeps it: at most 255 characters, no blanks or tabs at either end.
    static std::string CleanDescription(std::string_view text);

    // Checks a test in an entry for the set's task type; when it fits, resets the entry's verdict and
    // (task types 0 to 2) sets Numbers. Shows nothing.
    bool ValidateEntry(TestEntry& entry) const;

    // ---- runner ----

    // Allows runs and, when none is in progress, starts the first test without a verdict. Throws
    // std::system_error when the set's worker thread cannot be started; nothing runs then.
    void RunPending();
    // Drops the run in progress and stops further runs. Returns once a dropped run has been handed
    // over, so that afterwards the worker touches neither the situation nor the machine.
    void Pause();
    // Runs every test without a verdict to its end on the calling thread, in the lanes (bound to the
    // machine the set is bound to), and stores each result as the worker's hand-over does, calling
    // OnTestDone on the calling thread. Only while no run of the worker is in progress; touches
    // nothing process-wide, so another thread may do it while the main thread leaves the set alone.
    void RunPendingIn(TLaneRunner& lanes);
    // Called on the main thread after each result is stored (in RunPendingIn on its thread). Must not
    // destroy the set.
    std::function<void(TTooTestidel&)> OnTestDone;

    // ---- history ----

    void Undo();
    void Redo();
    bool CanUndo() const { return FRing.CanUndo(); }
    bool CanRedo() const { return FRing.CanRedo(); }
    bool IsModified() const { return FRing.IsModified(); }
    bool HistoryLost() const { return FRing.Wrapped; }
    // The slot for a new record: forgets the undone records and, with a full ring, the oldest.
    int NewHistorySlot();
    void ClearHistory();

    // ---- reading ----

    const std::string& FileName() const { return FFileName; }
    const std::string& Description() const { return FDescription; }
    int TaskType() const { return FTaskType; }
    std::uint32_t AlphabetLength() const { return FAlphabetLength; }
    int Count() const { return FCount; }
    int Current() const { return FCurrent; }
    bool Running() const { return FRunning; }
    bool Paused() const { return FPaused; }
    int Passed() const { return FPassed; }
    int Failed() const { return FFailed; }
    bool Bound() const { return FBound; }
    std::int32_t MachineId() const { return FMachineId; }
    std::int32_t MachineChanges() const { return FMachineChanges; }

    // Fields of the entry at position 1 .. Count; defaults for any other position.
    TestRecord GetTest(int position) const;
    std::uint8_t GetVerdictCode(int position) const;
    std::string GetVerdictText(int position) const;
    std::int32_t GetTimeUsed(int position) const;
    std::string GetStopReason(int position) const;
    NumberTuple GetNumbers(int position) const;

    // The process-wide untitled-set counter (main thread only).
    static std::int32_t& UntitledCounter();

protected:
    void Execute() override;

private:
    static constexpr int kHistorySize = 10;
    static constexpr int kSpare = 0;  // FEntries[0] is the spare entry; positions are 1 .. 99

    explicit TTooTestidel(int taskType);

    TestEntry& Entry(int position) { return *FEntries[static_cast<std::size_t>(position)]; }
    const TestEntry& Entry(int position) const { return *FEntries[static_cast<std::size_t>(position)]; }
    bool ValidPosition(int position) const { return position >= 1 && position <= FCount; }
    // The position (1 .. limit) of a test equal to `test`, skipping `except`; 0 when none.
    int FindEqual(const TestRecord& test, int limit, int except = 0) const;
    // Takes a verdict off the counts / adds it.
    void Uncount(const TestEntry& entry);
    void Count(std::uint8_t code);
    // Checks the spare entry holding `test` for InsertTest and ReplaceTest; shows the messages.
    bool CheckCandidate(const TestRecord& test, int except);
    void StoreRecord(int slot, TestSetRecord record);
    void CarryOut(int slot);

    // text form
    void SkipSpace();
    std::string ReadTestLine();
    bool AtTextEnd();
    void Append(std::string_view text);
    void ReadFile(std::string_view bytes, const std::string& fileName);

    // runner
    void HandOver();
    // Stores the result of the run of the test at position, counts it and calls OnTestDone.
    void StoreResult(int position, const TSituatsioon& run);
    // Drops a run in progress and waits until it has been handed over; keeps FPaused.
    void SettleRun();

    std::string FFileName;
    std::string FDescription;
    std::uint8_t FTaskType = 0;
    std::uint32_t FAlphabetLength = 0;
    int FCount = 0;
    std::array<std::unique_ptr<TestEntry>, kMaxTests + 1> FEntries;
    std::atomic<std::uint8_t> FCurrent{0};  // read by the worker between slices
    bool FRunning = false;
    bool FPaused = true;
    bool FInHandOver = false;
    int FPassed = 0;
    int FFailed = 0;
    bool FBound = false;
    std::int32_t FMachineId = -1;
    std::int32_t FMachineChanges = -1;
    std::unique_ptr<TSituatsioon> FSituation;
    // The test RunPending started, for the worker to load into FSituation before its first slice:
    // the worker's cache, not the main thread's, should hold what the run works on.
    TestRecord FNextTest;
    bool FNextTestWaiting = false;  // FNextTest is still to be loaded
    std::vector<char> FText;        // kTestSetTextCapacity characters and a terminating zero
    std::int32_t FTextPos = 0;

    std::array<std::unique_ptr<TestSetRecord>, kHistorySize> FHistory;
    THistoryRing FRing{kHistorySize};  // which of FHistory's slots hold what
};

}  // namespace lindar
