// Test helper: the whole visible state of a machine's table and properties, comparable with ==.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/machine/Masin.h"

namespace lindar {

struct TableSnapshot {
    std::vector<Command> cells;  // columns 1 .. n of rows 1 .. 999, row by row
    std::vector<std::string> comments;
    int lastUsedRow, filledRowCount, commandCount, halfFilledCount, maxCommentLength;
    std::string blankAlphabet, letters, description;
    friend bool operator==(const TableSnapshot&, const TableSnapshot&) = default;
};

// Shown by GoogleTest when two snapshots differ: the counters and every used cell and comment.
inline void PrintTo(const TableSnapshot& s, std::ostream* os) {
    *os << "{last " << s.lastUsedRow << ", rows " << s.filledRowCount << ", full " << s.commandCount << ", half "
        << s.halfFilledCount << ", comment width " << s.maxCommentLength << ", '" << s.blankAlphabet << "' '"
        << s.letters << "' '" << s.description << "'";
    const std::size_t n = s.blankAlphabet.size();
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        const Command& c = s.cells[i];
        if (c.IsEmpty()) continue;
        *os << " [" << i % n + 1 << "," << i / n + 1 << "]=" << c.NextState << "/" << int{c.Symbol} << "/"
            << int{c.Move};
    }
    for (std::size_t r = 0; r < s.comments.size(); ++r) {
        if (!s.comments[r].empty()) *os << " #" << r + 1 << "=" << s.comments[r];
    }
    *os << "}";
}

inline TableSnapshot Snapshot(const TMasin& m) {
    TableSnapshot s{{},
                    {},
                    m.LastUsedRow,
                    m.FilledRowCount,
                    m.CommandCount,
                    m.HalfFilledCount,
                    m.MaxCommentLength,
                    m.BlankAlphabet,
                    m.Letters,
                    m.Description};
    for (int r = 1; r <= kMaxRow; ++r) {
        for (int c = 1; c <= m.SymbolCount(); ++c) s.cells.push_back(m.Cells[c][r]);
        s.comments.push_back(m.Comments[r]);
    }
    return s;
}

// Types a command or a comment into a cell without recording it, to build a fixture.
inline void Put(TMasin& m, int column, int row, std::string_view text) { m.SetCellText(column, row, kNoRecord, text); }

// The next state in a cell of column 1, the one the renumbering fixtures use.
inline int NextOf(const TMasin& m, int row) { return m.Cells[1][row].NextState; }

}  // namespace lindar
