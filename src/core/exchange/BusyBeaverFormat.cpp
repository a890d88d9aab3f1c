// Reading and writing the busy-beaver standard text format.
#include "core/exchange/BusyBeaverFormat.h"

#include <algorithm>

#include "core/platform/FileIO.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// As long as any other cell, so a row's length stays a multiple of three whether or not it has
// empty cells.
constexpr std::string_view kEmptyCellText = "---";

// Plain character arithmetic on a 0-based index: 0 gives "A", 24 gives "Y". The callers hold the
// index below kBusyBeaverMaxStates.
std::string StateName(int index) { return std::string(1, static_cast<char>('A' + index)); }

// Reads one three-character cell of state `state` (0-based) and symbol `symbol`; a problem's text when
// it is not a cell of a machine of `states` rows and `symbols` symbols.
std::string ReadCell(std::string_view cell, int state, int symbol, int states, int symbols, Command& cmd) {
    const std::string where =
        "seisund " + StateName(state) + ", lahter " + std::to_string(symbol + 1) + " '" + Quoted(cell) + "': ";
    // Set before any check, so a cell that is empty or refused leaves an empty command behind.
    cmd = kEmptyCommand;
    if (cell == kEmptyCellText) return {};
    // The three characters are read without a length check; the caller must pass exactly three, as
    // ReadMachineLine does after testing the row's length.
    const char written = cell[0], move = cell[1], next = cell[2];
    if (written < '0' || written > '9') return where + "kirjutatav sümbol peab olema number";
    if (written - '0' >= symbols) {
        return where + "sümbol " + std::string(1, written) + " ei ole sümbolite 0 kuni " + std::to_string(symbols - 1) +
               " seas";
    }
    if (move != 'L' && move != 'R')
        return where + "tundmatu liikumine '" + Quoted(cell.substr(1, 1)) + "'; liikumine on L või R";
    if (next < 'A' || next > 'Z') return where + "järgmine seisund peab olema täht A kuni Z";
    // Machine symbols count from 1, with the blank as 1, so digit 0 becomes symbol 1 and digit 1
    // symbol 2.
    cmd.Symbol = static_cast<std::uint8_t>(written - '0' + 1);
    cmd.Move = move == 'L' ? kMoveLeft : kMoveRight;
    // With 4 states, "D" is 3 < 4 and becomes row 4, while "E" and "Z" lie past the last row and
    // both become the passive state.
    cmd.NextState = static_cast<std::int16_t>(next - 'A' < states ? next - 'A' + 1 : kPassiveState);
    return {};
}

// Splits the line into its rows and cells, adding a problem for each fault.
void ReadMachineLine(std::string_view text, int line, std::vector<std::vector<Command>>& cells,
                     std::vector<TextProblem>& problems) {
    std::vector<std::string_view> rows;
    // Runs at least once, so there is a row even without "_". A "_" at the end of the text yields
    // an empty last row, which is reported below.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('_', start);
        rows.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const int states = static_cast<int>(rows.size());
    cells.assign(std::min(states, kBusyBeaverMaxStates), {});
    const auto problem = [&](std::string message) { problems.push_back({line, std::move(message)}); };
    if (states > kBusyBeaverMaxStates) {
        problem(std::to_string(states) + " seisundit; standardtekstis võib olla kõige rohkem 25 (A kuni Y)");
        return;
    }
    // Row A sets the symbol count for the whole machine. If its length is not a multiple of three
    // the division rounds down, but that count goes unused because the loop returns after
    // reporting row A.
    const int symbols = static_cast<int>(rows[0].size() / 3);
    for (int s = 0; s < states; ++s) {
        const std::string_view row = rows[s];
        const std::string name = StateName(s);
        // Must come before the length test: 0 is divisible by 3, so an empty row would otherwise
        // pass as a row of no cells.
        if (row.empty()) {
            problem("seisund " + name + " on tühi; vaja on lahtrit iga sümboli kohta");
        } else if (row.size() % 3 != 0) {
            problem("seisund " + name + " '" + Quoted(row) + "' on " + std::to_string(row.size()) +
                    " märki pikk; see peab jagunema 3-märgilisteks lahtriteks");
        } else if (s == 0 && symbols > kBusyBeaverMaxSymbols) {
            problem(std::to_string(symbols) + " sümbolit; standardtekstis võib olla kõige rohkem 10 (0 kuni 9)");
            return;
        } else if (static_cast<int>(row.size() / 3) != symbols) {
            const std::size_t count = row.size() / 3;
            problem("seisundil " + name + " on " + std::to_string(count) + (count == 1 ? " lahter" : " lahtrit") +
                    ", seisundil A " + std::to_string(symbols) + "; igal seisundil on üks lahter sümboli kohta");
        } else {
            // A row's cells are filled only once its length is right. Reading goes on after a
            // faulty cell, so one line can yield several problems, at most one for each cell.
            cells[s].resize(symbols);
            for (int k = 0; k < symbols; ++k) {
                std::string fault = ReadCell(row.substr(3 * k, 3), s, k, states, symbols, cells[s][k]);
                if (!fault.empty()) problem(std::move(fault));
            }
        }
        if (s == 0 && cells[0].empty()) return;  // the other rows are measured against state A
    }
}

}  // namespace

ImportResult ReadBusyBeaverText(std::string_view bytes) {
    bytes = WithoutByteOrderMark(bytes);
    ImportResult result;
    std::string text;
    int line = 0, number = 0;
    ForEachLine(bytes, [&](std::string_view each) {
        // Blank lines are counted too, so problems carry the line number of the text as given.
        ++number;
        const std::string trimmed = TrimBlanks(each);
        if (trimmed.empty()) return;
        if (line == 0) {
            line = number;
            text = trimmed;
        } else if (result.Problems.empty()) {
            result.Problems.push_back({number, "teine masin; failis võib olla ainult üks"});
        }
    });
    if (line == 0) {
        result.Problems.push_back({1, "masinat ei ole: tekst on tühi"});
        return result;
    }
    std::vector<std::vector<Command>> cells;
    std::vector<TextProblem> lineProblems;
    ReadMachineLine(text, line, cells, lineProblems);
    // The faults of the machine's own line go in front of the one about a second machine, which
    // stands further down, so the list stays in line order. Capping follows the merge so that the
    // limit covers both.
    result.Problems.insert(result.Problems.begin(), lineProblems.begin(), lineProblems.end());
    CapProblems(result.Problems);
    if (!result.Problems.empty()) return result;

    const int symbols = static_cast<int>(cells[0].size());
    std::vector<std::string> comments;
    for (std::size_t s = 0; s < cells.size(); ++s) comments.push_back(StateName(static_cast<int>(s)));
    const std::string alphabet = std::string("0123456789").substr(0, symbols);
    // A text over the capacity is dropped here, since BuildMachine would cut it and leave a
    // description of some other machine. The longest valid text has 25 rows of 30 characters and
    // 24 separators, 774 in all.
    result.Machine = BuildMachine(alphabet, text.size() <= kDescriptionCapacity ? text : "", cells, comments);
    result.Lines.Whole = line;
    // One extra entry, because rows count from 1 and SourceLines::LineOf ignores index 0. Every
    // part of the machine stands on the same line.
    result.Lines.Rows.assign(cells.size() + 1, line);
    result.Lines.Columns.assign(symbols + 1, line);
    return result;
}

ExportResult BusyBeaverText(const TMasin& machine) {
    ExportResult result;
    const int symbols = machine.SymbolCount();
    const int states = ExportedRowCount(machine);
    // Being too large does not end the work: the loops below still look for commands that stay,
    // within the allowed range. The problem points at the first column, or below the first row,
    // that no longer fits.
    if (symbols > kBusyBeaverMaxSymbols) {
        result.Problems.push_back(
            {0, kBusyBeaverMaxSymbols + 1,
             "masinal on " + std::to_string(symbols) + " sümbolit; standardtekstis võib olla kõige rohkem 10"});
    }
    if (states > kBusyBeaverMaxStates) {
        result.Problems.push_back({kBusyBeaverMaxStates + 1, 0,
                                   "masinal on " + std::to_string(states) +
                                       " seisundit; standardtekstis võib olla kõige rohkem 25 (A kuni Y)"});
    }
    std::string text;
    for (int r = 1; r <= std::min(states, kBusyBeaverMaxStates); ++r) {
        if (r > 1) text += '_';
        for (int c = 1; c <= std::min(symbols, kBusyBeaverMaxSymbols); ++c) {
            const Command& cmd = machine.Cells[c][r];
            if (cmd.IsHalfFilled()) {
                result.Notes.push_back(
                    {r, c, CellName(machine, r, c) + " on pooleldi täidetud; see kirjutatakse kujul ---"});
            }
            // A half-filled command also lands here, after its note, and is written like an empty
            // one.
            if (!cmd.IsFull()) {
                text += kEmptyCellText;
                continue;
            }
            if (cmd.Move == kMoveStay) {
                result.Problems.push_back(
                    {r, c, CellName(machine, r, c) + " jätab pea paigale; standardtekstis liigub pea ainult L või R"});
            }
            text += static_cast<char>('0' + cmd.Symbol - 1);
            // A command that stays would come out as "R", but it has already added a problem, so
            // the text is thrown away below.
            text += cmd.Move == kMoveLeft ? 'L' : 'R';
            // Rows end at 25, whose letter is "Y", so "Z" cannot collide with a state.
            // ExportedRowCount includes next states, so a letter written here has a row of its own
            // in the text.
            text += cmd.NextState == kPassiveState ? 'Z' : static_cast<char>('A' + cmd.NextState - 1);
        }
    }
    NoteOneWayTape(machine, result.Notes);
    CapProblems(result.Problems);
    // Text stays empty when there is a problem, while the notes gathered so far are kept.
    if (result.Ok()) result.Text = text + '\n';
    return result;
}

}  // namespace lindar
