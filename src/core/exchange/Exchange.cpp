// Shared parts of the exchange formats: source lines, the exported rows, quoting and building a machine.
#include "core/exchange/Exchange.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

// Falls back step by step from the exact cell to the row, the column and the whole machine. A
// problem at row 0, column 11 skips the first two steps and is looked up among the columns.
int SourceLines::LineOf(const MachineProblem& problem) const {
    if (problem.Row > 0 && problem.Column > 0) {
        if (const auto it = Cells.find({problem.Row, problem.Column}); it != Cells.end()) return it->second;
    }
    const auto at = [](const std::vector<int>& lines, int index) {
        // An index of 0, a negative one or one past the end gives 0, the same value that marks an
        // unknown line, so either case moves on to the next fallback.
        return index > 0 && index < static_cast<int>(lines.size()) ? lines[index] : 0;
    };
    if (const int line = at(Rows, problem.Row)) return line;
    if (const int line = at(Columns, problem.Column)) return line;
    return Whole;
}

namespace {

// An empty line counts as blank too, since the search finds nothing in it.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

SourceLines MachineFileSourceLines(std::string_view bytes) {
    std::vector<int> nonBlank;  // physical lines after the description that hold something
    std::string_view typeLine;
    int number = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        if (++number == 1 || IsBlankLine(line)) return;
        // Must run before the push below, because an empty list is what marks the first non-blank
        // line.
        if (nonBlank.empty()) typeLine = line;
        nonBlank.push_back(number);
    });
    // The emptiness test comes first, so FindTaskType is asked only about a line that was found.
    // With a named task type three non-blank lines precede the rows; otherwise the rows begin at
    // the first one.
    const bool old = nonBlank.empty() || FindTaskType(typeLine) < 0;
    const std::size_t firstRow = old ? 0 : 3;

    SourceLines lines;
    lines.Whole = nonBlank.empty() ? 1 : nonBlank[0];  // the task type's line
    const int header = !old && nonBlank.size() > 2 ? nonBlank[2] : 1;
    lines.Columns.assign(kMaxSymbols + 2, header);
    lines.Rows.assign(kMaxRow + 1, 0);
    for (std::size_t i = firstRow; i < nonBlank.size() && i - firstRow < static_cast<std::size_t>(kMaxRow); ++i) {
        lines.Rows[i - firstRow + 1] = nonBlank[i];
    }
    return lines;
}

int ExportedRowCount(const TMasin& machine) {
    int count = 1;
    for (int r = 1; r <= kMaxRow; ++r) {
        for (int c = 1; c <= machine.SymbolCount(); ++c) {
            const Command& cmd = machine.Cells[c][r];
            if (cmd.IsEmpty()) continue;
            // A single command in row 1 that leads to state 7 gives 7, though rows 2 to 7 are
            // empty. A negative next state cannot lower the result, as the count starts at 1.
            count = std::max({count, r, static_cast<int>(cmd.NextState)});
        }
    }
    return count;
}

void NoteOneWayTape(const TMasin& machine, std::vector<MachineProblem>& notes) {
    if (OneWayTape[machine.TaskType] == 0) return;
    notes.push_back({0, 0,
                     "masina lint on lõpmatu ainult paremale, kirjutatud kujul aga mõlemale poole: kui pea "
                     "liigub lahtrist 0 vasakule, ei peatu masin, vaid töötab edasi"});
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

std::string CellName(const TMasin& machine, int row, int column) {
    // Letters and symbols are single bytes in code page 1257, so they are converted one by one for
    // the UTF-8 message.
    const std::string letter(1, machine.Letters[0]);
    const std::string symbol(1, machine.SymbolChars[column]);
    return "käsk (" + Cp1257ToUtf8(letter) + std::to_string(row) + ",'" + Cp1257ToUtf8(symbol) + "')";
}

std::string Quoted(std::string_view text) {
    // The limit counts bytes of the input, not of the result: an escaped byte takes four
    // characters but uses up one of the 24.
    constexpr std::size_t kShown = 24;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Without the cast, bytes from 128 up could be negative where char is signed, and would be
        // escaped as if they were control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c == 127) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += text[i];
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

std::unique_ptr<TMasin> BuildMachine(std::string_view blankAlphabet, std::string_view description,
                                     const std::vector<std::vector<Command>>& cells,
                                     const std::vector<std::string>& comments) {
    // These preconditions are the caller's duty; the asserts vanish in a build with NDEBUG.
    assert(CheckBlankAlphabet(blankAlphabet).empty() && blankAlphabet.size() <= kBlankAlphabetCapacity);
    assert(cells.size() <= static_cast<std::size_t>(kMaxRow));
    auto machine = TMasin::CreateNew(4, blankAlphabet, "qLCR", CutTo(description, kDescriptionCapacity));
    // Last row first: a cell set at or above LastUsedRow makes the machine rescan its table for it.
    for (std::size_t r = cells.size(); r-- > 0;) {
        const int row = static_cast<int>(r) + 1;
        for (std::size_t c = 0; c < cells[r].size() && c < blankAlphabet.size(); ++c) {
            const Command& cmd = cells[r][c];
            if (cmd.IsEmpty()) continue;
            // The printed form of a command reads back as the same command.
            std::string text;
            // With alphabet "01", a command of symbol 2, next state 2 and a move right is spelt "1
            // q2 R". Symbol and Move serve as indices into the machine's own character tables.
            text += machine->SymbolChars[cmd.Symbol];
            text += ' ';
            text += machine->Letters[0];
            // A negative next state is one not yet chosen; "?" keeps the command half-filled when
            // it is read back.
            text += cmd.NextState < 0 ? std::string("?") : std::to_string(cmd.NextState);
            text += ' ';
            text += machine->MoveChars[cmd.Move];
            machine->SetCellText(static_cast<int>(c) + 1, row, kNoRecord, text);
            assert(machine->Cells[c + 1][row] == cmd);
        }
    }
    // Comments follow the commands and also go from the last row up. Testing r-- > 0 lets the
    // unsigned counter reach row index 0 and stop there.
    for (std::size_t r = std::min(comments.size(), static_cast<std::size_t>(kMaxRow)); r-- > 0;) {
        machine->SetCellText(machine->CommentColumn(), static_cast<int>(r) + 1, kNoRecord, comments[r]);
    }
    return machine;
}

}  // namespace lindar
