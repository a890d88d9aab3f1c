// The page's session over the core: the machine, its situation and the test set.
#include "web/WebSession.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/settings/Seaded.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// Where the page's build puts the bundled examples in the module's file system.
constexpr const char* kExampleFolder = "/examples/";

std::string Utf8(std::string_view cp1257) { return Cp1257ToUtf8(cp1257); }

}  // namespace

// Queues the message for the page and answers at once, since nothing here waits for the user.
// Where there is a choice the answer declines: No for YesNo, Cancel for YesNoCancel. Code that
// asks before going on therefore takes its refusing path.
MessageAnswer WebMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    static constexpr const char* kTitles[] = {"Viga", "Hoiatus", "Teade", "Kinnitus"};  // ORDER MessageKind
    std::string utf8 = Utf8(text);
    std::replace(utf8.begin(), utf8.end(), '\r', '\n');
    FMessages.push_back({kTitles[static_cast<int>(kind)], std::move(utf8)});
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

// The exchange leaves an empty list behind, so each message is handed over once and a second call
// in a row returns nothing.
std::vector<WebMessage> WebMessages::Take() { return std::exchange(FMessages, {}); }

// Only the message service is supplied; the other three slots are null. The machine has to exist
// before the situation, which is created on it. From here on both pointers are set, and the other
// methods use them without a check, whereas FSet may be null at any time.
TWebSession::TWebSession() : FServices({&FMessages, nullptr, nullptr, nullptr}) {
    FMasin = TMasin::CreateNew(0, DefaultBlankAlphabets[0], AppValues().DefaultLetters, "");
    FSituatsioon = TSituatsioon::Create(*FMasin);
}

// The set's worker is never started here. The set and the lanes go first, while their machine lives.
TWebSession::~TWebSession() {
    FSet.reset();
    FLanes.reset();
}

// ---- machine ----

void TWebSession::ReplaceMachine(std::unique_ptr<TMasin> machine) {
    // The situation and the set are bound to the new machine before the old one goes.
    FSituatsioon->Init(*machine);
    if (FSet) FSet->BindToMachine(*machine);
    // The move hands over the pointer and leaves the object where it is, so what was bound to
    // *machine above stays valid while the old machine is destroyed. The lanes are not rebound
    // here; RunTests does that before each use.
    FMasin = std::move(machine);
}

void TWebSession::NewMachine(int taskType) {
    // The number comes from the page and indexes the alphabet table below, so it is forced into
    // range: -1 becomes 0.
    taskType = std::clamp(taskType, 0, kTaskTypeCount - 1);
    ReplaceMachine(TMasin::CreateNew(taskType, DefaultBlankAlphabets[static_cast<std::size_t>(taskType)],
                                     AppValues().DefaultLetters, ""));
}

void TWebSession::OpenMachine(const std::string& bytes, const std::string& name) {
    ReplaceMachine(TMasin::CreateFromBytes(bytes, name));
}

// Returned as raw code page 1257 bytes for saving, while the text getters below convert to UTF-8.
std::string TWebSession::MachineFile() { return FMasin->FileText(); }
std::string TWebSession::MachineName() const { return Utf8(FMasin->DisplayName()); }
std::string TWebSession::Description() const { return Utf8(FMasin->Description); }
std::string TWebSession::TaskTypeName() const { return Utf8(TaskTypeNames()[FMasin->TaskType]); }
std::string TWebSession::BlankAlphabet() const { return Utf8(FMasin->BlankAlphabet); }
std::string TWebSession::Letters() const { return Utf8(FMasin->Letters); }
int TWebSession::SymbolCount() const { return FMasin->SymbolCount(); }
int TWebSession::LastUsedRow() const { return FMasin->LastUsedRow; }
bool TWebSession::OneWay() const { return OneWayTape[FMasin->TaskType] != 0; }

std::string TWebSession::CellText(int column, int row) const {
    // Column 0 and row 0 can be read here, though SetCellText refuses them. The comment column is
    // the last one allowed.
    if (column < 0 || column > FMasin->CommentColumn() || row < 0 || row > kMaxRow) return {};
    return Utf8(FMasin->CommandText(column, row));
}

void TWebSession::SetCellText(int column, int row, const std::string& text) {
    // Positions outside the table are ignored without a message, and the machine stays unchanged.
    if (column < 1 || column > FMasin->CommentColumn() || row < 1 || row > kMaxRow) return;
    FMasin->SetCellText(column, row, kNewRecord, Utf8ToCp1257(text));
}

void TWebSession::SetDescription(const std::string& text) { FMasin->SetDescription(Utf8ToCp1257(text)); }

bool TWebSession::Undo() {
    // False tells the page that there was nothing to undo.
    if (!FMasin->CanUndo()) return false;
    FMasin->Undo();
    return true;
}

bool TWebSession::Redo() {
    if (!FMasin->CanRedo()) return false;
    FMasin->Redo();
    return true;
}

bool TWebSession::Modified() const { return FMasin->IsModified(); }

// ---- the situation ----

std::int32_t TWebSession::TimeMoment() const { return FSituatsioon->TimeMoment(); }
int TWebSession::State() const { return FSituatsioon->State(); }
std::int32_t TWebSession::HeadPlace() const { return FSituatsioon->HeadPlace(); }
std::int32_t TWebSession::TimeLimit() const { return FSituatsioon->Test().TimeLimit; }
std::int32_t TWebSession::AnswerHead() const { return FSituatsioon->Test().AnswerHead; }
std::string TWebSession::StopReason() const { return Utf8(FSituatsioon->StopReason()); }
std::string TWebSession::Comment() const { return Utf8(FSituatsioon->Comment()); }
int TWebSession::VerdictKind() const { return FSituatsioon->VerdictKind(); }

// Moves the situation's visible window, which is why it is not const. AnswerTape uses the same
// window, so both methods set its start and width on each call and neither depends on which ran
// before.
std::string TWebSession::RunningTape(std::int32_t first, int count) {
    FSituatsioon->SetLeftmostCell(std::clamp(first, kTapeFirstCell, kTapeLastCell));
    // Limits the text one call can ask for: 5000 cells become 1000, and a negative count becomes
    // 0.
    FSituatsioon->SetVisibleCells(std::clamp(count, 0, 1000));
    return Utf8(FSituatsioon->RunningTapeText());
}

std::string TWebSession::AnswerTape(std::int32_t first, int count) {
    FSituatsioon->SetLeftmostCell(std::clamp(first, kTapeFirstCell, kTapeLastCell));
    FSituatsioon->SetVisibleCells(std::clamp(count, 0, 1000));
    return Utf8(FSituatsioon->AnswerTapeText());
}

// A step is a run to the next moment: from 7 it asks for 8.
void TWebSession::StepForward() { FSituatsioon->RunToTimeMoment(FSituatsioon->TimeMoment() + 1); }

bool TWebSession::StepBack() {
    // Moment 0 is the start; without this check the line below would ask for -1.
    if (FSituatsioon->TimeMoment() == 0) return false;
    FSituatsioon->RunToTimeMoment(FSituatsioon->TimeMoment() - 1);
    return true;
}

void TWebSession::RunBlind() { FSituatsioon->RunBlind(); }
// A negative moment counts as 0, which makes it the same as Restart.
void TWebSession::RunToTimeMoment(std::int32_t t) { FSituatsioon->RunToTimeMoment(std::max(t, 0)); }
void TWebSession::Restart() { FSituatsioon->RunToTimeMoment(0); }

bool TWebSession::LoadTest(int position) {
    // Positions count from 1, so a set of three tests accepts 1 to 3.
    if (!FSet || position < 1 || position > FSet->Count()) return false;
    FSituatsioon->SetTest(FSet->GetTest(position));
    return true;
}

// ---- the test set ----

void TWebSession::NewTestSet() {
    // An open set is replaced without asking. The new one takes the current machine's task type.
    FSet = TTooTestidel::Create(FMasin->TaskType);
    FSet->BindToMachine(*FMasin);
}

void TWebSession::OpenTestSet(const std::string& bytes, const std::string& name) {
    FSet = TTooTestidel::FromBytes(bytes, name);
    FSet->BindToMachine(*FMasin);
}

void TWebSession::CloseTestSet() { FSet.reset(); }

// Without a set these getters return an empty string or false, so the page may call them at any
// time.
std::string TWebSession::TestSetFile() { return FSet ? FSet->FileText() : std::string(); }
std::string TWebSession::TestSetName() const { return FSet ? Utf8(FSet->DisplayName()) : std::string(); }
std::string TWebSession::TestSetDescription() const { return FSet ? Utf8(FSet->Description()) : std::string(); }
bool TWebSession::TestSetBound() const { return FSet && FSet->Bound(); }
bool TWebSession::TestSetModified() const { return FSet && FSet->IsModified(); }

void TWebSession::RunTests() {
    if (!FSet) return;
    // Binding again (as the test-set window does when the machine changed) clears stale results.
    if (FSet->MachineId() != FMasin->Serial || FSet->MachineChanges() != FMasin->TableVersion) {
        // Either difference is enough: another machine, or the same one with a changed table. When
        // both values match, the binding and the results found so far are kept.
        FSet->BindToMachine(*FMasin);
    }
    // On this thread: the page has no other. The lanes give the worker's verdicts, comments and times.
    if (!FLanes) FLanes = std::make_unique<TLaneRunner>();
    // The lanes are created on the first run and kept, but bound on every run, because the machine
    // may have been replaced or edited since.
    FLanes->BindToMachine(*FMasin);
    FSet->RunPendingIn(*FLanes);
}

void TWebSession::AddCurrentTest() {
    // Makes sure there is a set to add to, so the insertion below can use FSet unchecked.
    if (!FSet) NewTestSet();
    // Count() + 1 is the place after the last test: 1 in an empty set, 4 after three tests.
    FSet->InsertTest(FSet->Count() + 1, FSituatsioon->Test());
}

// No set and an empty set both give 0 here.
int TWebSession::TestCount() const { return FSet ? FSet->Count() : 0; }
int TWebSession::Passed() const { return FSet ? FSet->Passed() : 0; }
int TWebSession::Failed() const { return FSet ? FSet->Failed() : 0; }

WebTestRow TWebSession::TestRow(int position) const {
    WebTestRow row;
    if (!FSet || position < 1 || position > FSet->Count()) return row;
    const TestRecord test = FSet->GetTest(position);
    row.position = position;
    row.verdict = FSet->GetVerdictCode(position);
    row.time = FSet->GetTimeUsed(position);
    row.text = Utf8(TrimBlanks(FSet->GetVerdictText(position)));
    // Tapes are written in the current machine's alphabet, so the same stored tape reads
    // differently under a machine with other symbols.
    row.initialTape = Utf8(TapeToText(FMasin->BlankAlphabet, test.InitialTape));
    row.answerTape = Utf8(TapeToText(FMasin->BlankAlphabet, test.AnswerTape));
    row.initialHead = test.InitialHead;
    row.answerHead = test.AnswerHead;
    row.timeLimit = test.TimeLimit;
    return row;
}

// ---- bundled examples ----

std::vector<std::string> TWebSession::ExampleNames() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(kExampleFolder);
    // A missing folder gives an empty list, not an error.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        // The length must exceed 4, so a file named just ".lnd" gives no empty name; "adder.lnd"
        // is listed as "adder".
        if (file.size() > 4 && file.substr(file.size() - 4) == ".lnd")
            names.emplace_back(file.substr(0, file.size() - 4));
    }
    ::closedir(dir);
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

bool TWebSession::OpenExample(const std::string& name) {
    // The name comes from a link: only a listed one makes a path.
    const std::vector<std::string> names = ExampleNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    const std::string base = kExampleFolder + name;
    const std::optional<std::string> machine = ReadWholeFile(base + ".lnd");
    // The machine is read before anything is closed, so a failed read leaves the session as it
    // was.
    if (!machine) return false;
    // Closed first, or ReplaceMachine would bind the old set to the new machine.
    CloseTestSet();
    OpenMachine(*machine, name + ".lnd");
    // The test file is optional. It is opened after the machine because OpenTestSet binds to the
    // current one.
    if (const std::optional<std::string> tests = ReadWholeFile(base + ".tes")) OpenTestSet(*tests, name + ".tes");
    if (FSet && FSet->Count() > 0) LoadTest(1);
    return true;
}

// ---- shared ----

std::string TWebSession::Colour(int entry) {
    // Colour table entries are 0x00BBGGRR.
    const std::uint32_t bgr = ColourTable()[static_cast<std::size_t>(std::clamp(entry, 1, 7))];
    // Room for "#", six hex digits and the final null.
    char text[8];
    // Red is the lowest byte, so it is printed first: 0x00FF8000 gives "#0080ff".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return text;
}

// Verdict kind k is shown in colour table entry k + 3.
std::string TWebSession::VerdictColour(int verdict) { return Colour(std::clamp(verdict, 1, 4) + 3); }

}  // namespace lindar
