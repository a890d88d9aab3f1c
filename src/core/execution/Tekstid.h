// The entries of the message table that runs, reports and number tuples show, and the filling of their
// "%u" and "%s" placeholders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace lindar {

// Circumstances, appended to a stop text: reached / missed.
inline constexpr int kMsgAtHeadPlace = 1, kMsgNotAtHeadPlace = 2;
inline constexpr int kMsgAtTimeMoment = 3, kMsgBeforeTimeMoment = 4;
inline constexpr int kMsgAtState = 5, kMsgNotAtState = 6;
inline constexpr int kMsgAtCommand = 7, kMsgNotAtCommand = 8;
inline constexpr int kMsgAtTapeChange = 9, kMsgNotAtTapeChange = 10;
inline constexpr int kMsgBlind = 11;
// Stop texts.
inline constexpr int kMsgPassiveState = 13;
inline constexpr int kMsgHeadOffTape = 14;
inline constexpr int kMsgEmptyCell = 15;
inline constexpr int kMsgHalfFilledCell = 16;
inline constexpr int kMsgTimeLimitReached = 17;
// Comments: verdicts and the checks of a test.
inline constexpr int kMsgHeadOffTapeComment = 19;
inline constexpr int kMsgDidNotFinish = 20;
inline constexpr int kMsgTestEmpty = 21;
inline constexpr int kMsgAnswerTapeEmpty = 22;
inline constexpr int kMsgInitialTapeEmpty = 23;
inline constexpr int kMsgArgumentsNotKeptByTest = 24;
inline constexpr int kMsgTestNotOfTaskType = 25;
inline constexpr int kMsgAnswerTapeMalformed = 26;
inline constexpr int kMsgInitialTapeMalformed = 27;
inline constexpr int kMsgArgumentCount = 28;
inline constexpr int kMsgHeadsMisplaced = 29;
inline constexpr int kMsgAnswerHeadMisplaced = 30;
inline constexpr int kMsgInitialHeadMisplaced = 31;
inline constexpr int kMsgFinalTapeEmpty = 32;
inline constexpr int kMsgNoAnswer = 33;
inline constexpr int kMsgFinalTapeDiffers = 34;
inline constexpr int kMsgArgumentsNotKept = 35;
inline constexpr int kMsgWrongValue = 36;
inline constexpr int kMsgHeadElsewhere = 37;
inline constexpr int kMsgSuccess = 38;
// Number tuples.
inline constexpr int kMsgTupleTooLong = 61;
inline constexpr int kMsgValueMissing = 63;

using MessageArgument = std::variant<std::int64_t, std::string>;

// The pattern with each "%u" and "%s" replaced, left to right, by the next argument: a number in decimal
// (with its sign), a text as it stands. Placeholders without an argument are left as they are.
std::string FormatMessage(std::string_view pattern, std::initializer_list<MessageArgument> arguments);

}  // namespace lindar
