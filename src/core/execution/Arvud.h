// Number tuples on the tape: how the numeric task types write arguments and values, read them back,
// and check that a test fits its task type.
//
// Tape form of a tuple, by symbol index (independent of the characters the machine shows):
//
//   | task type  | symbol 2              | symbols 3 and up          | head ("place") on the last number |
//   |------------|-----------------------|---------------------------|-----------------------------------|
//   | 0 unary    | separator, per number | 3: one mark per unit      | its separator                     |
//   | 1 binary   | separator, per number | 3: digit 0, 4: digit 1    | its first digit                   |
//   | 2 decimal  | separator, per number | 3 to 12: digits 0 to 9    | its first digit                   |
//
// The first number starts at cell 0, numbers follow with no gap, every later cell is blank; binary and
// decimal are written most significant digit first without leading zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/execution/Situatsioon.h"

namespace lindar {

// Count markers of a malformed tape, set by decoding only.
inline constexpr std::int16_t kTupleMalformed = 7;    // not numbers followed by blanks, or a sixth number
inline constexpr std::int16_t kTupleLeadingZero = 8;  // a binary or decimal number starts with 0 and goes on
inline constexpr std::int16_t kTupleTooLong = 9;      // a binary or decimal number is too long
inline constexpr int kMaxTupleNumbers = 5;

struct NumberTuple {
    std::array<std::int32_t, kMaxTupleNumbers> Numbers{};  // the first `Count` are meaningful, all >= 0
    std::int16_t Count = 0;                                // 0 to 5, or one of the markers above
    std::int16_t Place = 0;  // the cell of the last number: its separator (unary) or its first digit
    bool Malformed() const { return Count > kMaxTupleNumbers; }
};

// The cells the tuple takes in unary notation: a separator and one mark per unit for each number, with
// a count above 5 taken as 0 and a negative number as 0, as EncodeTuple writes them.
std::int64_t UnaryTupleCells(const NumberTuple& tuple);

// Writes the tuple onto the 1000 cells and returns the place of its last number (the tuple's own place
// for an empty tuple). A count above 5 is taken as 0. A unary tuple needing more than 1000 cells shows an
// error, blanks the tape and returns 0. Task types 3 and 4 show "Sobimatu masinatüüp!", leave the tape
// and return the tuple's place.
std::int32_t EncodeTuple(int taskType, const NumberTuple& tuple, TestTape& tape);

// Reads a tuple from cells 0 to length - 1 (cells beyond are taken as blank, never read). For task types
// 3 and 4 shows "Sobimatu masinatüüp!" and leaves the tuple as it was.
void DecodeTuple(int taskType, const std::uint8_t* cells, std::int32_t length, NumberTuple& tuple);
NumberTuple DecodeTuple(int taskType, const TestTape& tape);

// The default test of a task type, with the default time limit.
TestRecord DefaultTest(int taskType);

// The first fault of a numeric test (code page 1257), or empty when it is valid. answer and initial are
// the decoded AnswerTape and InitialTape.
std::string ValidateNumberTest(const NumberTuple& answer, const NumberTuple& initial, std::int32_t answerHead,
                               std::int32_t initialHead);

// The first fault of a test of task type 3 or 4 (code page 1257), or empty; heads are not checked.
std::string ValidateTapeTest(int taskType, const TestRecord& test);

}  // namespace lindar
