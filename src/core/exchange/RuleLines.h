// The one-rule-per-line format of several web simulators (files ending in .tm here):
//
//   part       content
//   rule       one line "state read write move next", five tokens separated by spaces or tabs
//   ";"        starts a comment to the end of the line; "; $START: name" names the start state, "0"
//              when no comment does
//   state      a name; "*" any state; a name that starts with "halt" halts (its own rules never run)
//   read       one character; "_" the blank; "*" any symbol
//   write      one character; "_" the blank; "*" the symbol read (no change)
//   move       "l" left, "r" right, "*" stay ("L" and "R" too)
//   next       a name; "*" the same state (no change); a name that starts with "halt" stops the machine
//
// For a state and a symbol the most specific rule wins: state and symbol, then state and "*", then "*"
// and symbol, then "*" and "*"; two rules for the same pair are refused.
//
// In a machine: row 1 is the start state, the other states follow in the order in which their names
// first appear; the names are the row comments. The blank+alphabet is "_" followed by the symbols in the
// order of first appearance; the description is the first comment before the first rule. The text is
// UTF-8: names are told apart by their bytes; symbols and comments become code page 1257.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/Exchange.h"

namespace lindar {

// Reads the rules into a machine of task type 4 with every wildcard expanded into explicit cells, or
// gives the problems, each at its line.
ImportResult ReadRuleLines(std::string_view bytes);

// The state name of each row 1 .. ExportedRowCount (index 0 unused, UTF-8): the row comment where it is
// one token that is not "*" and does not start with "halt" or hold ";", and no other row has it; else
// the state letter and the row number, made unique with "_2", "_3", ...
std::vector<std::string> RuleLinesStateNames(const TMasin& machine);

// The machine as rule lines ended by LF: the description as a first comment, "; $START:" when row 1 is
// not named "0", then one rule per full command, row by row, the blank written "_", the passive state
// "halt" and a stay "*". A half-filled command is left out with a note. Refused: a machine whose
// alphabet (the blank aside) holds "_", "*" or ";".
ExportResult RuleLinesText(const TMasin& machine);

}  // namespace lindar
