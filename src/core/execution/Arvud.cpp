// Number tuples on the tape: encoding, decoding, default tests and the checks of a test.
#include "core/execution/Arvud.h"

#include <algorithm>
#include <cstring>

#include "core/execution/Tekstid.h"
#include "core/machine/Teated.h"
#include "core/platform/Platform.h"

namespace lindar {
namespace {

// Translates tuples of whole numbers to tape symbols and back, and judges the two tapes of a test.
// Task type 0 writes a number n as a separator and n marks, types 1 and 2 as a separator and its
// binary or decimal digits; other types have no numbers. EncodeTuple and DecodeTuple agree on
// where the head belongs: the separator of the last number in type 0, its first digit otherwise.
// DecodeTuple puts either the count or a fault code into Count, and ValidateNumberTest works on
// two tuples already decoded.
constexpr std::uint8_t kSeparator = 2;
constexpr std::uint8_t kDigit0 = 3;

bool IsNumeric(int taskType) { return taskType >= 0 && taskType <= 2; }

int Base(int taskType) { return taskType == 1 ? 2 : 10; }

// The symbols of a tape read with cells at or beyond the length taken as blank.
class Cells {
public:
    Cells(const std::uint8_t* cells, std::int32_t length) : FCells(cells), FLength(length) {}
    // Lets a decoder look one cell ahead, as in c[i + 1], without a bounds test of its own.
    std::uint8_t operator[](std::int32_t i) const { return i < FLength ? FCells[i] : kBlank; }
    std::int32_t Length() const { return FLength; }

private:
    const std::uint8_t* FCells;
    std::int32_t FLength;
};

// Whether the count cells from `cells` are all blank; eight at a time, since a tape's blank rest is most
// of what a decoding reads.
bool AllBlank(const std::uint8_t* cells, std::int32_t count) {
    // Eight cells holding the blank's value 1, so the constant must follow kBlank. As the bytes
    // are equal, byte order does not matter.
    constexpr std::uint64_t kBlanks = 0x0101010101010101;
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, cells + i, sizeof word);
        if (word != kBlanks) return false;
    }
    for (; i < count; ++i) {
        if (cells[i] != kBlank) return false;
    }
    return true;
}

bool IsDigit(int taskType, std::uint8_t symbol) { return symbol >= kDigit0 && symbol < kDigit0 + Base(taskType); }

// A count outside 0 to kMaxTupleNumbers is taken as no numbers, which gives a blank tape and keeps
// the loops inside Numbers.
int EncodedCount(const NumberTuple& tuple) {
    return tuple.Count > kMaxTupleNumbers || tuple.Count < 0 ? 0 : tuple.Count;
}

// Numbers are never negative; a caller's negative is written as 0 rather than as garbage.
std::int32_t EncodedNumber(const NumberTuple& tuple, int k) { return std::max<std::int32_t>(tuple.Numbers[k], 0); }

}  // namespace

std::int64_t UnaryTupleCells(const NumberTuple& tuple) {
    std::int64_t cells = 0;
    // Added in 64 bits, since the largest 32-bit number would already overflow with its separator.
    for (int k = 0; k < EncodedCount(tuple); ++k) cells += std::int64_t{EncodedNumber(tuple, k)} + 1;
    return cells;
}

std::int32_t EncodeTuple(int taskType, const NumberTuple& tuple, TestTape& tape) {
    if (!IsNumeric(taskType)) {
        ShowMessage(MessageKind::Error, Message(kMsgBadMachineType));
        return tuple.Place;
    }
    const int count = EncodedCount(tuple);
    auto number = [&](int k) { return EncodedNumber(tuple, k); };
    std::int32_t place = tuple.Place;
    int cell = 0;
    if (taskType == 0) {
        // Checked before anything is written, as the loop below does not test for the tape's end.
        if (UnaryTupleCells(tuple) > kTestTapeCells) {
            ShowMessage(MessageKind::Error, Message(kMsgTupleTooLong));
            tape.fill(kBlank);
            return 0;
        }
        for (int k = 0; k < count; ++k) {
            // The numbers 1 and 2 give the cells 2 3 2 3 3 and place 2.
            place = cell;
            tape[cell++] = kSeparator;
            for (std::int32_t m = 0; m < number(k); ++m) tape[cell++] = kDigit0;
        }
    } else {
        // At most 5 × (1 + 31) cells: a 32-bit number never overflows the tape.
        const int base = Base(taskType);
        for (int k = 0; k < count; ++k) {
            tape[cell++] = kSeparator;
            // The numbers 11 and 22 in decimal give the cells 2 4 4 2 5 5 and place 4.
            place = cell;
            std::uint8_t digits[32];
            int n = 0;
            std::uint32_t x = static_cast<std::uint32_t>(number(k));
            // Runs at least once, so 0 gets one digit; digits come out lowest first and are copied
            // backwards.
            do {
                digits[n++] = static_cast<std::uint8_t>(kDigit0 + x % base);
                x /= base;
            } while (x > 0);
            while (n > 0) tape[cell++] = digits[--n];
        }
    }
    std::fill(tape.begin() + cell, tape.end(), kBlank);
    return place;
}

void DecodeTuple(int taskType, const std::uint8_t* cells, std::int32_t length, NumberTuple& tuple) {
    if (!IsNumeric(taskType)) {
        ShowMessage(MessageKind::Error, Message(kMsgBadMachineType));
        return;
    }
    const Cells c(cells, std::max<std::int32_t>(length, 0));
    tuple.Count = 0;
    std::int32_t i = 0;
    while (c[i] == kSeparator && tuple.Count < kMaxTupleNumbers) {
        if (taskType == 0) {
            tuple.Place = static_cast<std::int16_t>(std::min<std::int32_t>(i, INT16_MAX));
            ++i;
            std::int32_t marks = 0;
            while (i < c.Length() && c[i] == kDigit0) ++marks, ++i;
            tuple.Numbers[tuple.Count++] = marks;
            continue;
        }
        ++i;
        // A lone 0 is a number; a 0 with another digit behind it is refused.
        if (c[i] == kDigit0 && IsDigit(taskType, c[i + 1])) {
            tuple.Count = kTupleLeadingZero;
            return;
        }
        if (!IsDigit(taskType, c[i])) {
            tuple.Count = kTupleMalformed;
            return;
        }
        tuple.Place = static_cast<std::int16_t>(std::min<std::int32_t>(i, INT16_MAX));
        std::int32_t value = 0;
        // The bound is tested before doubling: from 999999999 the value can grow to 1999999999,
        // still inside 32 bits. A digit left over after that makes the number too long below.
        if (taskType == 1) {
            while (IsDigit(taskType, c[i]) && value <= 999999999) value = 2 * value + (c[i++] - kDigit0);
        } else {
            for (int digits = 0; digits < 9 && IsDigit(taskType, c[i]); ++digits)
                value = 10 * value + (c[i++] - kDigit0);
        }
        if (IsDigit(taskType, c[i])) {
            tuple.Count = kTupleTooLong;
            return;
        }
        tuple.Numbers[tuple.Count++] = value;
    }
    // Anything but blanks after the last number spoils the tuple, including a number beyond
    // kMaxTupleNumbers.
    if (i < c.Length() && !AllBlank(cells + i, c.Length() - i)) tuple.Count = kTupleMalformed;
}

NumberTuple DecodeTuple(int taskType, const TestTape& tape) {
    NumberTuple tuple;
    DecodeTuple(taskType, tape.data(), kTestTapeCells, tuple);
    return tuple;
}

TestRecord DefaultTest(int taskType) {
    TestRecord test;
    test.TimeLimit = DefaultTimeLimit();
    if (IsNumeric(taskType)) {
        NumberTuple initial, answer;
        // The third number is the sum of the first two: 1, 2, 3 or 11, 22, 33. The answer repeats
        // the arguments and adds one value, as ValidateNumberTest asks.
        const std::int32_t a = taskType == 0 ? 1 : 11, b = taskType == 0 ? 2 : 22, f = taskType == 0 ? 3 : 33;
        initial.Numbers = {a, b};
        initial.Count = 2;
        answer.Numbers = {a, b, f};
        answer.Count = 3;
        test.InitialHead = EncodeTuple(taskType, initial, test.InitialTape);
        test.AnswerHead = EncodeTuple(taskType, answer, test.AnswerTape);
    } else {
        test.InitialTape.fill(kBlank);
        test.AnswerTape.fill(kBlank);
        test.InitialHead = 0;
        test.AnswerHead = 0;
    }
    return test;
}

std::string ValidateNumberTest(const NumberTuple& e, const NumberTuple& i, std::int32_t answerHead,
                               std::int32_t initialHead) {
    // An empty result means that no fault was found. Emptiness of both tapes is tested before that
    // of one, and the counts are settled before the numbers are compared.
    if (e.Count == 0 && i.Count == 0) return Message(kMsgTestEmpty);
    if (e.Malformed() && i.Malformed()) return Message(kMsgTestNotOfTaskType);
    if (e.Count == 0) return Message(kMsgAnswerTapeEmpty);
    if (i.Count == 0) return Message(kMsgInitialTapeEmpty);
    if (e.Malformed()) return Message(kMsgAnswerTapeMalformed);
    // The answer needs one number more than the arguments, so five arguments would leave no room
    // for it.
    if (i.Count > 4) return Message(kMsgInitialTapeMalformed);
    if (e.Count == i.Count) return Message(kMsgValueMissing);
    if (e.Count != i.Count + 1) return FormatMessage(Message(kMsgArgumentCount), {std::int64_t{e.Count - 1}});
    if (!std::equal(i.Numbers.begin(), i.Numbers.begin() + i.Count, e.Numbers.begin()))
        return Message(kMsgArgumentsNotKeptByTest);
    const bool answerOff = answerHead != e.Place, initialOff = initialHead != i.Place;
    if (answerOff && initialOff) return Message(kMsgHeadsMisplaced);
    if (answerOff) return Message(kMsgAnswerHeadMisplaced);
    if (initialOff) return Message(kMsgInitialHeadMisplaced);
    return {};
}

std::string ValidateTapeTest(int taskType, const TestRecord& test) {
    const int answerLast = LastNonBlankCell(test.AnswerTape), initialLast = LastNonBlankCell(test.InitialTape);
    if (answerLast < 0 && initialLast < 0) return Message(kMsgTestEmpty);
    if (answerLast < 0) return Message(kMsgAnswerTapeEmpty);
    if (initialLast < 0) return Message(kMsgInitialTapeEmpty);
    // Only type 3 must keep its arguments: the cells from 0 through the last non-blank one of the
    // initial tape must open the answer tape as well. Head places are not compared here.
    if (taskType == 3 &&
        !std::equal(test.InitialTape.begin(), test.InitialTape.begin() + initialLast + 1, test.AnswerTape.begin())) {
        return Message(kMsgArgumentsNotKeptByTest);
    }
    return {};
}

}  // namespace lindar
