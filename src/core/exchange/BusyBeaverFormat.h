// The standard text format of the busy-beaver community: a machine of up to 25 states and 10 symbols on
// one line, for example the 4-state busy beaver 1RB1LB_1LA0LC_1RZ1LD_1RD0RA.
//
//   part        content
//   row         one per state, A (the start) to Y; the rows are joined by "_" and have equally many cells
//   cell        three characters for each symbol 0, 1, ..., n - 1 (0 is the blank), read in that order:
//   | 1         the symbol written, a digit below n
//   | 2         the move, "L" or "R"
//   | 3         the next state's letter; a letter past the last row ("Z", or "H" with fewer than 8 rows)
//   |           is the passive state
//   "---"       an empty cell
//
// In a machine, state A is row 1, B row 2, ...; symbol d is column d + 1, the blank+alphabet is "01..."
// of n symbols and the letters are "qLCR". Blank lines around the line and a UTF-8 byte order mark are
// allowed; a text of two machines is not.
#pragma once

#include <string_view>

#include "core/exchange/Exchange.h"

namespace lindar {

inline constexpr int kBusyBeaverMaxStates = 25;   // A to Y; Z is always past the last row
inline constexpr int kBusyBeaverMaxSymbols = 10;  // the digits

// Reads the text into a machine of task type 4 whose description is the text (when it fits) and whose
// row comments are the state letters; or gives the problems, each at the line of the text.
ImportResult ReadBusyBeaverText(std::string_view bytes);

// The machine in the format, ended by LF, writing the passive state as "Z" and every empty or
// half-filled cell as "---" (a note for each half-filled one); symbol k of the machine is the digit
// k - 1. Refused: a machine of more than 10 symbols, of more than 25 rows (ExportedRowCount), or with a
// command that stays.
ExportResult BusyBeaverText(const TMasin& machine);

}  // namespace lindar
