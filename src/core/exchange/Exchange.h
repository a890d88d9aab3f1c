// What the readers and writers of the exchange formats share: their results, their problems and where
// the parts of a machine stand in the text it came from.
//
// The exchange formats are texts of other simulators (busy-beaver standard text, rule lines). A reader
// turns such a text into a machine of task type 4 or into a list of problems, never both; a writer turns
// a machine into such a text or refuses it with a problem. Nothing here shows a message: the caller
// decides how to report (lindar-run prints "file:line: message").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/machine/Masin.h"

namespace lindar {

// A fault of an input text: its 1-based line and what is wrong (UTF-8).
struct TextProblem {
    int Line = 0;
    std::string Message;
};

// A fault of a machine that a writer cannot express, or a note on what it had to leave out. Row 0 means
// the machine as a whole; column 0 the whole row (or, with row 0, no particular symbol).
struct MachineProblem {
    int Row = 0;
    int Column = 0;
    std::string Message;  // UTF-8
};

// Where the parts of a machine stand in the text it was read from, so that a writer's problem can be
// reported at a line. Lines are 1-based; 0 is unknown.
struct SourceLines {
    int Whole = 0;                             // the machine as a whole
    std::vector<int> Rows;                     // [row] its line (or where its state first appears)
    std::vector<int> Columns;                  // [column] where the symbol first appears
    std::map<std::pair<int, int>, int> Cells;  // (row, column) the line the command came from

    // The most precise line known for the problem: its cell, its row, its column, the whole machine.
    int LineOf(const MachineProblem& problem) const;
};

// The result of a reader: the machine, or the problems in line order (at most kMaxReportedProblems).
struct ImportResult {
    std::unique_ptr<TMasin> Machine;
    std::vector<TextProblem> Problems;
    SourceLines Lines;
};

// The result of a writer: the text (UTF-8, lines ended by LF), or the problem that refuses the machine;
// notes tell what was left out of a text that was written.
struct ExportResult {
    std::string Text;
    std::vector<MachineProblem> Problems;
    std::vector<MachineProblem> Notes;
    bool Ok() const { return Problems.empty(); }
};

// A reader stops collecting problems after this many; the last one then says so.
inline constexpr std::size_t kMaxReportedProblems = 20;

// Cuts a list of problems to kMaxReportedProblems, the last one then saying that there were more.
template <typename Problem>
void CapProblems(std::vector<Problem>& problems) {
    if (problems.size() <= kMaxReportedProblems) return;
    problems.resize(kMaxReportedProblems);
    problems.back().Message = "liiga palju vigu; ülejäänuid ei näidata";
}

// Where the parts of a machine file stand: the task type line for the whole machine, the symbol header, the physical
// line of each row line, following the reader's rules (line 1 the description, blank lines skipped, a file whose task
// type is not named read in the 1988 format).
SourceLines MachineFileSourceLines(std::string_view bytes);

// The rows a writer puts out: 1 to the highest row that holds a command or is the next state of one, so
// that a next state into an empty row stays a state; at least row 1, so that a machine without commands
// is one state that stops at once. Comment-only rows after them are left out.
int ExportedRowCount(const TMasin& machine);

// Adds a note when the machine's task type has a tape infinite to the right only: the other simulators'
// tapes are infinite both ways, so a run that leaves cell 0 goes on there instead of stopping.
void NoteOneWayTape(const TMasin& machine, std::vector<MachineProblem>& notes);

// The text without the UTF-8 byte order mark that some editors put at its start.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// How a problem names a cell: the command of the row in the machine's notation and the symbol read, as the
// machine's messages name it: "käsk (q3,'1')".
std::string CellName(const TMasin& machine, int row, int column);

// A text shown in a message: bytes below 32 and 127 as \xNN, at most 24 characters then "...".
std::string Quoted(std::string_view text);

// Builds a machine of task type 4 with the letters "qLCR" and no change history from symbols that
// CheckBlankAlphabet accepts: cells[row - 1][column - 1] the commands, comments[row - 1] the comments.
std::unique_ptr<TMasin> BuildMachine(std::string_view blankAlphabet, std::string_view description,
                                     const std::vector<std::vector<Command>>& cells,
                                     const std::vector<std::string>& comments);

}  // namespace lindar
