// The situation's set-up, loading a test, the views' queries and the tape utilities.
#include "core/execution/Situatsioon.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/execution/Arvud.h"

namespace lindar {
namespace {

constexpr std::int32_t kTapeCells = kTapeLastCell - kTapeFirstCell + 1;
constexpr std::int32_t kNotPlaced = 9999999;

std::int32_t DefaultTimeLimitValue = 500000;

char AlphabetChar(std::string_view alphabet, std::uint8_t symbol) {
    return symbol >= 1 && symbol <= alphabet.size() ? alphabet[symbol - 1] : '?';
}

}  // namespace

std::int32_t DefaultTimeLimit() { return DefaultTimeLimitValue; }
void SetDefaultTimeLimit(std::int32_t limit) { DefaultTimeLimitValue = limit; }

namespace {

// Fresh anonymous pages, which read as zero: every entry starts as "no command".
CompiledEntry* MapTable(std::size_t bytes) {
    void* const pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return static_cast<CompiledEntry*>(pages);
}

}  // namespace

void TSituatsioon::TablePages::operator()(CompiledEntry* table) const {
    ::munmap(table, sizeof(CompiledEntry) * kCompiledEntries);
}

// The tape is left unset (so untouched pages of it cost nothing) but for the cells that always lie in
// the touched range; so is the compiled table, whose pages read as zeros until a row is built.
TSituatsioon::TSituatsioon()
    : FTape(new std::uint8_t[kTapeCells + 2]),
      FTableMemory(MapTable(sizeof(CompiledEntry) * kCompiledEntries)),
      FCompiledTable(FTableMemory.get(), kCompiledEntries),
      FAnswerTuple(std::make_unique<NumberTuple>()) {
    FTapeZero = FTape.get() + 1 - kTapeFirstCell;
    std::memset(FTapeZero + FTouchedFirst, kBlank, static_cast<std::size_t>(FTouchedLast - FTouchedFirst + 1));
}

TSituatsioon::~TSituatsioon() = default;

std::unique_ptr<TSituatsioon> TSituatsioon::Create(const TMasin& machine) {
    std::unique_ptr<TSituatsioon> situation(new TSituatsioon());
    situation->FQuietAtStart = true;
    situation->Init(machine);
    return situation;
}

std::unique_ptr<TSituatsioon> TSituatsioon::Create(const TMasin& machine, const TestRecord& test) {
    std::unique_ptr<TSituatsioon> situation(new TSituatsioon());
    situation->FQuietAtStart = true;
    situation->Init(machine, test);
    return situation;
}

void TSituatsioon::Init(const TMasin& machine) {
    FVerdictKind = kVerdictPassed;
    FMachine = &machine;
    SetTest(DefaultTest(machine.TaskType));
    FVisibleCells = 0;
}

void TSituatsioon::Init(const TMasin& machine, const TestRecord& test) {
    FVerdictKind = kVerdictPassed;
    FMachine = &machine;
    LoadTest(test);
    FVisibleCells = 0;
}

void TSituatsioon::SetTest(const TestRecord& test) {
    LoadTest(test);
    SetDefaultTimeLimit(FTest.TimeLimit);
}

void TSituatsioon::LoadTest(const TestRecord& test) {
    FTest = test;
    // The producers keep these in range; the bounds-free step loop relies on it, so a faulty record is
    // brought into range here rather than trusted with the tape's memory.
    FTest.InitialHead = std::clamp(FTest.InitialHead, 0, kTestTapeCells - 1);
    FTest.AnswerHead = std::clamp(FTest.AnswerHead, 0, kTestTapeCells - 1);
    FTest.TimeLimit = std::clamp(FTest.TimeLimit, 1, kMaxTimeLimit);
    FCompiledVersion = -1;
    FTapeHoldsTest = false;
    FLeftmostCell = kNotPlaced;

    FAnswerFirst = 0;
    while (FTest.AnswerTape[FAnswerFirst] == kBlank && FAnswerFirst < FTest.AnswerHead) ++FAnswerFirst;
    FAnswerLast = kTestTapeCells - 1;
    while (FTest.AnswerTape[FAnswerLast] == kBlank && FAnswerLast > FTest.AnswerHead) --FAnswerLast;

    FLeftBound = OneWayTape[FMachine->TaskType] ? 0 : -FTest.TimeLimit;
    FRightBound = FTest.TimeLimit + kTestTapeCells - 1;
    JudgeTest();
    RunToTimeMoment(0);
}

void TSituatsioon::JudgeTest() {
    FJudgedType = FMachine->TaskType;
    if (FJudgedType <= 2) {
        *FAnswerTuple = DecodeTuple(FJudgedType, FTest.AnswerTape);
        const NumberTuple initial = DecodeTuple(FJudgedType, FTest.InitialTape);
        FTestCheck = ValidateNumberTest(*FAnswerTuple, initial, FTest.AnswerHead, FTest.InitialHead);
    } else {
        FTestCheck = ValidateTapeTest(FJudgedType, FTest);
    }
}

char TSituatsioon::SymbolChar(std::uint8_t symbol) const { return AlphabetChar(FMachine->BlankAlphabet, symbol); }

std::string TSituatsioon::AnswerTapeText() const {
    std::string text(static_cast<std::size_t>(FVisibleCells), SymbolChar(kBlank));
    for (std::int32_t i = 0; i < FVisibleCells; ++i) {
        const std::int64_t c = std::int64_t{FLeftmostCell} + i;
        if (c >= FAnswerFirst && c <= FAnswerLast) text[i] = SymbolChar(FTest.AnswerTape[c]);
    }
    return text;
}

std::string TSituatsioon::RunningTapeText() const {
    std::string text(static_cast<std::size_t>(FVisibleCells), SymbolChar(kBlank));
    for (std::int32_t i = 0; i < FVisibleCells; ++i) {
        const std::int64_t c = std::int64_t{FLeftmostCell} + i;
        if (c >= FLeftBound && c <= FRightBound) text[i] = SymbolChar(Cell(static_cast<std::int32_t>(c)));
    }
    return text;
}

// The used extent scans with two temporary stop markers (symbol 0 is never blank), so the scan needs no
// limit of its own. Cells outside the touched range are blank, so the scan may start at its edge; the
// markers always lie inside it.
std::int32_t TSituatsioon::UsedFirst() {
    if (FUsedFirstCache != kUnknownUsedFirst) return FUsedFirstCache;
    const std::uint8_t answer = Cell(FAnswerFirst), head = Cell(FHeadPlace);
    FTapeZero[FAnswerFirst] = kNoCell;
    FTapeZero[FHeadPlace] = kNoCell;
    std::int32_t c = std::max(FLeftBound, FTouchedFirst);
    while (Cell(c) == kBlank) ++c;
    FTapeZero[FHeadPlace] = head;
    FTapeZero[FAnswerFirst] = answer;
    FUsedFirstCache = c;
    return c;
}

std::int32_t TSituatsioon::UsedLast() {
    if (FUsedLastCache != kUnknownUsedLast) return FUsedLastCache;
    const std::uint8_t answer = Cell(FAnswerLast), head = Cell(FHeadPlace);
    FTapeZero[FAnswerLast] = kNoCell;
    FTapeZero[FHeadPlace] = kNoCell;
    std::int32_t c = std::min(FRightBound, FTouchedLast);
    while (Cell(c) == kBlank) --c;
    FTapeZero[FHeadPlace] = head;
    FTapeZero[FAnswerLast] = answer;
    FUsedLastCache = c;
    return c;
}

std::int32_t TSituatsioon::ScrollMin() { return std::min(FLeftmostCell, UsedFirst() - 1); }

std::int32_t TSituatsioon::ScrollMax() {
    const std::int64_t last = std::int64_t{FLeftmostCell} + FVisibleCells - 1;
    return static_cast<std::int32_t>(std::max<std::int64_t>(last, UsedLast() + 1));
}

int LastNonBlankCell(const TestTape& cells) {
    // Eight cells at a time while they are all blank, then one by one.
    static_assert(kTestTapeCells % 8 == 0);
    constexpr std::uint64_t kBlanks = 0x0101010101010101u * kBlank;
    int end = kTestTapeCells;
    for (std::uint64_t word = 0; end > 0; end -= 8) {
        std::memcpy(&word, cells.data() + end - 8, sizeof word);
        if (word != kBlanks) break;
    }
    int last = end - 1;
    while (last >= 0 && cells[last] == kBlank) --last;
    return last;
}

std::string TapeToText(std::string_view alphabet, const TestTape& cells) {
    const int last = LastNonBlankCell(cells);
    if (last < 0) return std::string(1, AlphabetChar(alphabet, kBlank));
    return SymbolsToText(alphabet, cells.data(), last + 1);
}

std::string SymbolsToText(std::string_view alphabet, const std::uint8_t* symbols, int count) {
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) text += AlphabetChar(alphabet, symbols[i]);
    return text;
}

bool TextToTape(std::string_view alphabet, std::string_view text, TestTape& cells) {
    const std::size_t length = std::min<std::size_t>(text.size(), kTestTapeCells);
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t position = alphabet.find(text[i]);
        if (position == std::string_view::npos || position >= kMaxSymbols) return false;
        cells[i] = static_cast<std::uint8_t>(position + 1);
    }
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(length), cells.end(), kBlank);
    return true;
}

bool TestRecordsEqual(const TestRecord& a, const TestRecord& b) {
    return a.AnswerHead == b.AnswerHead && a.InitialHead == b.InitialHead && a.TimeLimit == b.TimeLimit &&
           a.AnswerTape == b.AnswerTape && a.InitialTape == b.InitialTape;
}

}  // namespace lindar
