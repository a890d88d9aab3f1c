// The test set's entries and edits, its binding to a machine, its display name and the clipboard.
#include "core/testset/TooTestidel.h"

#include <algorithm>

#include "core/execution/Tekstid.h"
#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

namespace {

// Leaves the counts of passed and failed tests alone: for an entry that may have been counted,
// Uncount must come first, while the old code is still there.
void ResetVerdict(TestEntry& entry) {
    entry.VerdictCode = kVerdictNotRun;
    entry.VerdictText = NotRunVerdictText();
    entry.TimeUsed = 0;
    entry.StopReason.clear();
}

}  // namespace

// One counter for all sets of the process. Create raises it before constructing, so the first set
// created brings it from 0 to 1; Copy does not touch it.
std::int32_t& TTooTestidel::UntitledCounter() {
    static std::int32_t counter = 0;
    return counter;
}

// A task type out of range falls back to 0 before it is used as an index. All entries, the spare
// included, are allocated here once, so that the edits only swap and rotate pointers.
TTooTestidel::TTooTestidel(int taskType) : FText(kTestSetTextCapacity + 1, '\0') {
    if (taskType < 0 || taskType >= kTaskTypeCount) taskType = 0;
    FTaskType = static_cast<std::uint8_t>(taskType);
    FAlphabetLength = static_cast<std::uint32_t>(RequiredAlphabetLength[FTaskType]);
    for (auto& entry : FEntries) {
        entry = std::make_unique<TestEntry>();
        ResetVerdict(*entry);
    }
}

std::unique_ptr<TTooTestidel> TTooTestidel::Create(int taskType) {
    ++UntitledCounter();
    return std::unique_ptr<TTooTestidel>(new TTooTestidel(taskType));
}

std::unique_ptr<TTooTestidel> TTooTestidel::Copy() const {
    std::unique_ptr<TTooTestidel> copy(new TTooTestidel(FTaskType));
    copy->CopyFrom(*this);
    return copy;
}

// Takes the tests, description, name and type, but neither verdicts, history nor machine: the copy
// is unbound and paused. SettleRun comes first, before the entries a run may be using are
// overwritten. As every verdict is reset, both counts can simply be set to 0.
void TTooTestidel::CopyFrom(const TTooTestidel& from) {
    SettleRun();
    FPaused = true;
    FBound = false;
    FMachineId = FMachineChanges = -1;
    FFileName = from.FFileName;
    FDescription = from.FDescription;
    FTaskType = from.FTaskType;
    FAlphabetLength = from.FAlphabetLength;
    FCount = from.FCount;
    FPassed = FFailed = 0;
    for (int i = 1; i <= FCount; ++i) {
        TestEntry& entry = Entry(i);
        entry.Test = from.Entry(i).Test;
        entry.Numbers = from.Entry(i).Numbers;
        ResetVerdict(entry);
    }
    ClearHistory();
}

std::string TTooTestidel::DisplayName() const {
    if (FFileName.empty()) return CutTo(Cp("Ilma nimeta nr.") + std::to_string(UntitledCounter()), 255);
    return CutTo(PathFromCurrentDirectory(FFileName), 255);
}

// ---- entries ----

int TTooTestidel::FindEqual(const TestRecord& test, int limit, int except) const {
    // Positions start at 1, so 0 can mean "none" in the result, and as except it leaves nothing
    // out.
    for (int i = 1; i <= limit; ++i) {
        if (i != except && TestRecordsEqual(Entry(i).Test, test)) return i;
    }
    return 0;
}

// Takes a verdict out of the counts by the same boundary as Count: codes below kVerdictFailed are
// passes, the rest failures. An entry not run was never counted and is passed over.
void TTooTestidel::Uncount(const TestEntry& entry) {
    if (entry.VerdictCode == kVerdictNotRun) return;
    if (entry.VerdictCode < kVerdictFailed)
        --FPassed;
    else
        --FFailed;
}

// Has no check for kVerdictNotRun, unlike Uncount, so it must be given only the code of a test
// that has a verdict.
void TTooTestidel::Count(std::uint8_t code) {
    if (code < kVerdictFailed)
        ++FPassed;
    else
        ++FFailed;
}

// For task types 0 to 2 the tapes are decoded to numbers, and an empty text from
// ValidateNumberTest means that they fit; other types are accepted as they are. A refused entry
// keeps its old Numbers and verdict.
bool TTooTestidel::ValidateEntry(TestEntry& entry) const {
    if (FTaskType <= 2) {
        const NumberTuple answer = DecodeTuple(FTaskType, entry.Test.AnswerTape);
        const NumberTuple initial = DecodeTuple(FTaskType, entry.Test.InitialTape);
        if (!ValidateNumberTest(answer, initial, entry.Test.AnswerHead, entry.Test.InitialHead).empty()) return false;
        entry.Numbers = answer;
    }
    ResetVerdict(entry);
    return true;
}

// Puts the test into the spare entry and checks it there. After true the spare holds the validated
// test with a fresh verdict, and InsertTest and ReplaceTest swap it into the set; nothing else may
// use the spare in between.
bool TTooTestidel::CheckCandidate(const TestRecord& test, int except) {
    TestEntry& spare = Entry(kSpare);
    spare.Test = test;
    if (!ValidateEntry(spare)) {
        ShowMessage(MessageKind::Error, Message(kMsgTestUnfit));
        return false;
    }
    if (const int equal = FindEqual(test, FCount, except)) {
        ShowMessage(MessageKind::Information, FormatMessage(Message(kMsgTestPresent), {std::int64_t{equal}}));
        return false;
    }
    return true;
}

// This and the getters below answer for a position outside the set with an empty value or that of
// a test not run, so callers need not check it first.
TestRecord TTooTestidel::GetTest(int position) const {
    return ValidPosition(position) ? Entry(position).Test : TestRecord{};
}
std::uint8_t TTooTestidel::GetVerdictCode(int position) const {
    return ValidPosition(position) ? Entry(position).VerdictCode : std::uint8_t{kVerdictNotRun};
}
std::string TTooTestidel::GetVerdictText(int position) const {
    return ValidPosition(position) ? Entry(position).VerdictText : NotRunVerdictText();
}
std::int32_t TTooTestidel::GetTimeUsed(int position) const {
    return ValidPosition(position) ? Entry(position).TimeUsed : 0;
}
std::string TTooTestidel::GetStopReason(int position) const {
    return ValidPosition(position) ? Entry(position).StopReason : std::string();
}
NumberTuple TTooTestidel::GetNumbers(int position) const {
    return ValidPosition(position) ? Entry(position).Numbers : NumberTuple{};
}

// ---- edits ----

void TTooTestidel::InsertTest(int position, const TestRecord& test) {
    // FCount + 1 is allowed and appends. A position out of range gets the same message as a full
    // set.
    if (position < 1 || position > FCount + 1 || FCount == kMaxTests) {
        ShowMessage(MessageKind::Information, Message(kMsgSetFull));
        return;
    }
    if (!CheckCandidate(test, 0)) return;
    // Recorded only after the check, so that a refused test takes no place in the history.
    StoreRecord(NewHistorySlot(), TestSetRecord(kRecordInserted, position, position));
    // The test at this position and those after it move up by one, and FCurrent must go on naming
    // the same test.
    if (FCurrent >= position) ++FCurrent;
    // The spare goes in at the position; the entry first beyond the set becomes the spare.
    std::swap(FEntries[kSpare], FEntries[static_cast<std::size_t>(FCount + 1)]);
    // With 3 tests and position 2, the new test was swapped into place 4; rotating places 2 to 4
    // brings it to 2 and moves the old 2 and 3 to 3 and 4.
    std::rotate(FEntries.begin() + position, FEntries.begin() + FCount + 1, FEntries.begin() + FCount + 2);
    ++FCount;
    FRing.Wrapped = true;
    if (!FPaused) RunPending();
}

void TTooTestidel::ReplaceTest(int position, const TestRecord& test, int slot) {
    if (!ValidPosition(position) || TestRecordsEqual(test, Entry(position).Test)) return;
    if (!CheckCandidate(test, position)) return;
    if (slot == kTestSetNewRecord) slot = NewHistorySlot();
    TestSetRecord record(kRecordReplaced, position, 0);
    // The old test must be saved before the swap below takes it out of this position.
    record.Test = Entry(position).Test;
    StoreRecord(slot, std::move(record));
    std::swap(FEntries[kSpare], FEntries[static_cast<std::size_t>(position)]);
    // The current test is no longer in the set, so FCurrent goes to 0, for none.
    if (FCurrent == position) FCurrent = 0;
    // After the swap the spare holds the replaced entry with its verdict, which leaves the counts
    // here; the new entry has not been run and counts nowhere.
    Uncount(Entry(kSpare));
    if (!FPaused) RunPending();
}

void TTooTestidel::RemoveTests(int first, int last, int slot) {
    if (first < 1 || first > last || last > FCount) return;
    const int removed = last - first + 1;
    const int current = FCurrent;
    // With tests 2 to 3 removed, a current test 5 becomes 3, a current 2 or 3 becomes 0, and a
    // current 1 stays.
    if (current >= first && current <= last)
        FCurrent = 0;
    else if (current > last)
        FCurrent = static_cast<std::uint8_t>(current - removed);
    for (int i = first; i <= last; ++i) Uncount(Entry(i));
    SetText({});
    // The removed tests are kept in the history as text, so they must be written out before the
    // rotation changes what the positions hold.
    WriteTestsAsText(first, last);
    if (slot == kTestSetNewRecord) slot = NewHistorySlot();
    TestSetRecord record(kRecordRemoved, first, last);
    record.Text = Text();
    StoreRecord(slot, std::move(record));
    // Removing 2 to 3 of 5 brings 4 and 5 to places 2 and 3. The removed entries end up beyond the
    // new count, where they remain allocated for later inserts.
    std::rotate(FEntries.begin() + first, FEntries.begin() + last + 1, FEntries.begin() + FCount + 1);
    FCount -= removed;
}

void TTooTestidel::MoveTest(int from, int to, int slot) {
    if (!ValidPosition(from) || !ValidPosition(to)) return;
    // Moving 2 to 4 shifts the old 3 and 4 down by one; moving 4 to 2 shifts the old 2 and 3 up by
    // one. FCurrent is adjusted below by the same rule.
    if (from < to)
        std::rotate(FEntries.begin() + from, FEntries.begin() + from + 1, FEntries.begin() + to + 1);
    else
        std::rotate(FEntries.begin() + to, FEntries.begin() + from, FEntries.begin() + from + 1);
    const int current = FCurrent;
    if (current == from)
        FCurrent = static_cast<std::uint8_t>(to);
    else if (from < to && current > from && current <= to)
        FCurrent = static_cast<std::uint8_t>(current - 1);
    else if (to < from && current >= to && current < from)
        FCurrent = static_cast<std::uint8_t>(current + 1);
    if (slot == kTestSetNewRecord) slot = NewHistorySlot();
    // The new position comes first and the old one second: a move from the first to the second
    // restores the order.
    StoreRecord(slot, TestSetRecord(kRecordMoved, to, from));
}

std::string TTooTestidel::CleanDescription(std::string_view text) {
    // Trimmed again after the cut, so that a cut in the middle of blanks leaves none at the end.
    return TrimBlanks(CutTo(TrimBlanks(text), kDescriptionCapacity));
}

void TTooTestidel::SetDescription(std::string_view text, int slot) {
    std::string description = CleanDescription(text);
    // Compared after cleaning, so that a change only in the outer blanks adds nothing to the
    // history.
    if (description == FDescription) return;
    if (slot == kTestSetNewRecord) slot = NewHistorySlot();
    TestSetRecord record(kRecordDescription, 0, 0);
    record.Text = FDescription;
    StoreRecord(slot, std::move(record));
    FDescription = std::move(description);
}

// ---- clipboard ----

void TTooTestidel::CopyTests(int first, int last) {
    SetText({});
    WriteTestsAsText(first, last);
    Platform().Clipboard->SetText(Text());
}

void TTooTestidel::CutTests(int first, int last) {
    // Copying must come first, as the positions name other tests after the removal.
    CopyTests(first, last);
    RemoveTests(first, last);
}

void TTooTestidel::PasteTests(int position) {
    if (position < 1 || position > FCount + 1 || FCount == kMaxTests) {
        ShowMessage(MessageKind::Information, Message(kMsgSetFull));
        return;
    }
    SetText(Platform().Clipboard->GetText());
    AddTestsFromText(position, kTestSetNewRecord);
    RunPending();
}

// ---- binding ----

void TTooTestidel::BindToMachine(const TMasin& machine) {
    // Read before SettleRun, so that the state at the time of the call decides whether the tests
    // run at the end.
    const bool paused = FPaused;
    SettleRun();
    // Stays false through the checks below, so that a refused machine leaves the set unbound.
    FBound = false;
    if (machine.TaskType != FTaskType) {
        ShowMessage(MessageKind::Error, Message(kMsgOtherTaskType));
        return;
    }
    const auto length = static_cast<std::uint32_t>(machine.BlankAlphabet.size());
    // Length 0 means not fixed yet: the first machine bound sets it. After a machine with 3
    // symbols, one with 4 is refused.
    if (FAlphabetLength == 0) {
        FAlphabetLength = length;
    } else if (FAlphabetLength != length) {
        ShowMessage(MessageKind::Error, Message(kMsgOtherAlphabetLength));
        return;
    }
    FBound = true;
    if (!FSituation) {
        FSituation = TSituatsioon::Create(machine);
        // Every run of the runner ends with a comment, also one that ends at time moment 0.
        FSituation->SetQuietAtStart(false);
    } else {
        FSituation->Init(machine);
    }
    FMachineId = machine.Serial;
    FMachineChanges = machine.TableVersion;
    for (int i = 1; i <= FCount; ++i) {
        TestEntry& entry = Entry(i);
        entry.TimeUsed = 0;
        entry.StopReason.clear();
        // Whether a test is understood does not depend on the machine.
        if (entry.VerdictCode == kVerdictUnintelligible) continue;
        // Must precede the reset, which wipes the code that tells which count to lower.
        Uncount(entry);
        ResetVerdict(entry);
    }
    if (!paused) RunPending();
}

}  // namespace lindar
