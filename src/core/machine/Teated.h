// The program's message table: every constant message, in five sections, in code page 1257.
//
//   entries   section
//   0 .. 11   circumstances in which the machine stopped (finish a stop report)
//   12 .. 17  why the machine stopped
//   18 .. 38  comments on the end of a run: test verdicts and test checks
//   39 .. 50  messages about test sets
//   51 .. 66  other messages
//
// Each section starts with a header entry "{*** title ***}". Entries hold at most 81 characters; a CR
// breaks the line in a message box; "%u" stands for a number, "%s" for a symbol or a state letter and
// "%s%u" for a state (letter and number). Code refers to the entries by index.
#pragma once

#include <array>
#include <string>

namespace lindar {

inline constexpr int kMessageCount = 67;
inline constexpr std::size_t kMessageCapacity = 81;

// The whole table, code page 1257.
const std::array<std::string, kMessageCount>& MessageTable();

// One entry, code page 1257; index 0 .. 66.
inline const std::string& Message(int index) { return MessageTable().at(static_cast<std::size_t>(index)); }

// The entries shown by name.
inline constexpr int kMsgFileOpenFailed = 52;      // "Faili ei õnnestunud avada!"
inline constexpr int kMsgFileSaveFailed = 53;      // "Antud nimega faili ei õnnestu salvestada!"
inline constexpr int kMsgBadBlock = 54;            // "Sisestatav osatabel on valel kujul!"
inline constexpr int kMsgBadMachineType = 55;      // "Sobimatu masinatüüp!"
inline constexpr int kMsgForbiddenSymbol = 56;     // "Tühik+tähestik sisaldab keelatud märke!"
inline constexpr int kMsgRepeatedSymbol = 57;      // "Tühik+tähestik kõik märgid peavad olema erinevad!"
inline constexpr int kMsgLetterCount = 58;         // "Tähiseid peab olema täpselt 4!"
inline constexpr int kMsgNotLetters = 59;          // "Kõik tähised peavad olema tähed!"
inline constexpr int kMsgMoveLettersEqual = 60;    // "Kõik liikumistähised peavad olema erinevad!"
inline constexpr int kMsgUnsuitableAlphabet = 62;  // "Ülesandetüübile sobimatu tähestik!"
inline constexpr int kMsgOverwriteFile = 64;       // "Kas soovite olemasoleva %s ülekirjutada?"
inline constexpr int kMsgMachineSaved = 65;        // "Masin salvestatud!"
inline constexpr int kMsgTestSetSaved = 66;        // "Testide hulk salvestatud!"

// Entry `index` followed, on a second line, by the reason in Estonian of the failed file operation
// `error` (an errno value); the entry alone when `error` is 0.
std::string MessageWithFileError(int index, int error);

}  // namespace lindar
