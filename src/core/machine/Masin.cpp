// The machine model: constant tables, application-wide values, checks, set-up, counters and the name.
#include "core/machine/Masin.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "core/machine/Teated.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

const std::array<std::string, kTaskTypeCount>& TaskTypeNames() {
    // ORDER TASKTYPE
    static const std::array<std::string, kTaskTypeCount> names = {
        Cp("Ühendsüsteemis kirja pandud täisarv. arg. ja väärt. f. a."),
        Cp("Kahendsüsteemis kirja pandud täisarv. arg. ja väärt. f. a."),
        Cp("Kümnendsüsteemis kirja pandud täisarv. arg. ja väärt. f. a."),
        Cp("Lindil etteantud arg. säilitav muidu suvalist tüüpi f. a."),
        Cp("Suvalist tüüpi funktsiooni arvutav"),
    };
    return names;
}

// The full names as FindTaskTypeName looks for them: code page 1257, lower case, without blanks
// (0xE4 is "ä", 0xFC "ü"). Written out, so that reading a machine's file converts no name.
constexpr std::array<std::string_view, kTaskTypeCount> kTaskTypeKeys = {
    "\xfchends\xfcsteemiskirjapandudt\xe4isarv.arg.jav\xe4\xe4rt.f.a.",
    "kahends\xfcsteemiskirjapandudt\xe4isarv.arg.jav\xe4\xe4rt.f.a.",
    "k\xfcmnends\xfcsteemiskirjapandudt\xe4isarv.arg.jav\xe4\xe4rt.f.a.",
    "lindiletteantudarg.s\xe4ilitavmuidusuvalistt\xfc\xfcpif.a.",
    "suvalistt\xfc\xfcpifunktsiooniarvutav",
};

int FindTaskTypeName(std::string_view text) {
    const std::string wanted = LowerCase(RemoveBlanks(text));
    for (int t = 0; t < kTaskTypeCount; ++t) {  // ORDER TASKTYPE: the first match wins
        if (wanted.find(kTaskTypeKeys[t]) != std::string::npos) return t;
    }
    return -1;
}

int FindTaskType(std::string_view line) { return FindTaskTypeName(CutTo(RemoveBlanks(line), kShortStringCapacity)); }

ApplicationValues& AppValues() {
    static ApplicationValues values;
    return values;
}

// "?" marks a missing field and the space separates the fields of the command notation.
bool IsSymbolCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 33 && code <= 62) || (code >= 64 && code <= 126) || IsLetter(c);
}

std::string CheckBlankAlphabet(std::string_view blankAlphabet) {
    for (std::size_t i = 0; i < blankAlphabet.size(); ++i) {
        if (!IsSymbolCharacter(blankAlphabet[i])) return Message(kMsgForbiddenSymbol);
        if (blankAlphabet.find(blankAlphabet[i], i + 1) != std::string_view::npos) return Message(kMsgRepeatedSymbol);
    }
    return {};
}

std::string CheckLetters(std::string_view letters) {
    if (letters.size() != kLettersCapacity) return Message(kMsgLetterCount);
    if (!IsLetter(letters[0])) return Message(kMsgNotLetters);
    for (std::size_t i = 1; i < 4; ++i) {
        if (!IsLetter(letters[i])) return Message(kMsgNotLetters);
        for (std::size_t k = 1; k < 4; ++k) {
            if (k != i && UpperCase(letters[k]) == UpperCase(letters[i])) return Message(kMsgMoveLettersEqual);
        }
    }
    return {};
}

// One zeroed block: the machine's fields, then its text area. The C library maps a block this large from
// fresh pages, which read as zeros without being touched (unless the program has it keep large blocks
// in its heap, as grading does).
void* TMasin::operator new(std::size_t size) {
    static_assert(std::is_trivially_destructible_v<Command>);
    void* const object = std::calloc(1, size + kTextAreaCapacity + 1);
    if (!object) throw std::bad_alloc();
    return object;
}

// GCC, inlining this into a function that also holds the new expression, takes free() after the class's
// operator new for a mismatch; the pair is calloc and free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void TMasin::operator delete(void* object) { std::free(object); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void RowComments::Set(int row, std::string_view text) {
    const auto r = static_cast<std::size_t>(row);
    if (r >= FRows.size()) {
        if (text.empty()) return;
        std::string copy(text);  // text may be another row's, which growing moves
        FRows.resize(r + 1);
        FRows[r] = std::move(copy);
        return;
    }
    FRows[r] = text;
}

void RowComments::Rotate(int first, int middle, int last) {
    if (static_cast<std::size_t>(last) >= FRows.size()) FRows.resize(static_cast<std::size_t>(last) + 1);
    std::rotate(FRows.begin() + first, FRows.begin() + middle, FRows.begin() + last + 1);
}

std::unique_ptr<TMasin> TMasin::Allocate() { return std::unique_ptr<TMasin>(new TMasin); }

TMasin::~TMasin() = default;

std::unique_ptr<TMasin> TMasin::CreateNew(int taskType, std::string_view blankAlphabet, std::string_view letters,
                                          std::string_view description) {
    auto machine = Allocate();
    ++AppValues().UntitledCounter;
    machine->TableVersion = 0;
    machine->Initialize(taskType, blankAlphabet, letters, description);
    return machine;
}

void TMasin::Initialize(int taskType, std::string_view blankAlphabet, std::string_view letters,
                        std::string_view description) {
    ApplicationValues& app = AppValues();
    // Callers pass a type from the table; a stray value (a damaged settings file) must not index past it.
    if (taskType < 0 || taskType >= kTaskTypeCount) taskType = 0;
    app.DefaultTaskType = taskType;
    TaskType = static_cast<std::uint8_t>(taskType);

    const int required = RequiredAlphabetLength[TaskType];
    // The table has 15 symbol columns and needs the blank: an empty or longer text cannot be a machine's.
    const bool fits = !blankAlphabet.empty() && blankAlphabet.size() <= kBlankAlphabetCapacity &&
                      (required == 0 || static_cast<std::size_t>(required) == blankAlphabet.size());
    if (!fits || !CheckBlankAlphabet(blankAlphabet).empty()) {
        ShowMessage(MessageKind::Error, Message(kMsgUnsuitableAlphabet));
        blankAlphabet = DefaultBlankAlphabets[TaskType];
    }
    FileName.clear();

    std::string chosenLetters(letters);
    if (const std::string fault = CheckLetters(chosenLetters); !fault.empty()) {
        ShowMessage(MessageKind::Warning, fault);
        chosenLetters = app.DefaultLetters;
        // The default comes from the settings file; if that is damaged too, the built-in letters keep the
        // move table whole.
        if (!CheckLetters(chosenLetters).empty()) chosenLetters = "qLCR";
    }
    SetSymbolsAndLetters(blankAlphabet, RemoveBlanks(chosenLetters));

    AssignCut(Description, description, kDescriptionCapacity);

    LastUsedRow = FilledRowCount = CommandCount = HalfFilledCount = 0;
    MaxCommentLength = 10;

    ClearHistory();

    Serial = app.MachineSerialCounter++;
}

void TMasin::SetSymbolsAndLetters(std::string_view blankAlphabet, std::string_view letters) {
    BlankAlphabet = std::string(blankAlphabet);
    SymbolChars.fill('?');
    std::copy(BlankAlphabet.begin(), BlankAlphabet.end(), SymbolChars.begin() + 1);
    Letters = std::string(letters);
    MoveChars = {'?', Letters[1], Letters[2], Letters[3]};
    MoveLettersUpper = UpperCase(std::string_view(Letters).substr(1, 3));
}

void TMasin::CountRow(int row, int delta) {
    bool anyFull = false;
    for (int c = 1; c <= SymbolCount(); ++c) {
        const Command& cell = Cells[c][row];
        if (cell.IsEmpty()) continue;
        if (cell.IsFull()) {
            CommandCount += delta;
            anyFull = true;
        } else {
            HalfFilledCount += delta;
        }
    }
    if (anyFull) FilledRowCount += delta;
    assert(CommandCount >= 0 && HalfFilledCount >= 0 && FilledRowCount >= 0);
}

bool TMasin::RowIsUsed(int row) const {
    if (!Comments[row].empty()) return true;
    for (int c = 1; c <= SymbolCount(); ++c) {
        if (!Cells[c][row].IsEmpty()) return true;
    }
    return false;
}

void TMasin::RecomputeLastUsedRow() {
    LastUsedRow = 0;
    for (int r = kMaxRow; r >= 1; --r) {
        if (RowIsUsed(r)) {
            LastUsedRow = r;
            return;
        }
    }
}

void TMasin::UpdateLastUsedRow(int row) {
    if (RowIsUsed(row)) {
        LastUsedRow = std::max<std::int32_t>(LastUsedRow, row);
    } else if (row == LastUsedRow) {
        RecomputeLastUsedRow();
    }
}

void TMasin::RecomputeMaxCommentLength() {
    std::size_t longest = 10;
    for (int r = 1; r <= kMaxRow; ++r) longest = std::max(longest, Comments[r].size());
    MaxCommentLength = static_cast<std::int32_t>(longest);
}

std::string TMasin::DisplayName() const {
    if (FileName.empty()) return Cp("Ilma nimeta nr.") + std::to_string(AppValues().UntitledCounter);
    return CutTo(PathFromCurrentDirectory(FileName), kShortStringCapacity);
}

ChangeRecord* TMasin::RecordIn(int slot, ChangeKind kind) {
    if (slot == kNoRecord) return nullptr;
    if (slot == kNewRecord) slot = TakeSlot();
    assert(slot >= 0 && slot < kHistorySlotCount);
    return &PutRecord(slot, kind);
}

}  // namespace lindar
