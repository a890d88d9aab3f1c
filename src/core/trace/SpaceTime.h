// The space-time picture of a run: one row per time moment shown, one column per tape cell, each cell
// its symbol index, the head marked. Long runs are sampled: at most a given number of rows, evenly spaced
// from time moment 0 to the end, and at most a given number of columns, evenly spaced over the used
// extent, so the picture's size is bounded whatever the run's length.
//
// Colours (SymbolColour), 0xRRGGBB, chosen from palettes that stay apart for the common colour-vision
// deficiencies:
//
//   | symbol index | colour                                                              |
//   |--------------|---------------------------------------------------------------------|
//   | 0 (no cell)  | light grey                                                          |
//   | 1 (blank)    | white                                                               |
//   | 2 to 8       | blue, orange, sky blue, bluish green, yellow, vermillion, purple    |
//   | 9 to 15      | indigo, cyan, green, sand, rose, magenta, olive                     |
//   | under head   | the cell's colour mixed half and half with black                   |
#pragma once

#include <cstdint>
#include <vector>

#include "core/execution/Situatsioon.h"

namespace lindar {

inline constexpr int kDefaultSpaceTimeRows = 1000;
inline constexpr int kDefaultSpaceTimeColumns = 2000;

struct SpaceTimePicture {
    std::int32_t EndMoment = 0;  // the time moment the run ends at
    // The used extent: every cell the head visited and every non-blank cell of the initial tape.
    std::int32_t FirstCell = 0;
    std::int32_t LastCell = 0;
    int Columns = 0;                        // one per cell of the extent, or fewer, sampled evenly
    std::vector<std::int32_t> RowMoments;   // the time moment of each row, ascending from 0 to EndMoment
    std::vector<std::uint8_t> Cells;        // Rows() × Columns symbol indices, row after row
    std::vector<std::int32_t> HeadColumns;  // per row, the column whose cells hold the head

    int Rows() const { return static_cast<int>(RowMoments.size()); }
    std::uint8_t At(int row, int column) const {
        return Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns) + column];
    }
    // The cell a column shows (the first of the cells it stands for).
    std::int32_t ColumnCell(int column) const;
    // The column that stands for a cell of the extent.
    int CellColumn(std::int32_t cell) const;
    // The row whose time moment is the last at or before t.
    int RowAtOrBefore(std::int32_t t) const;
};

// Takes the picture of the run on the situation's machine and test, from time moment 0 to its end, with at
// most maxRows rows (>= 2) and maxColumns columns (>= 1). Runs the situation twice (once a step at a time
// for the extent, once to each row's moment) and leaves it at the end of the run.
SpaceTimePicture TakeSpaceTime(TSituatsioon& situation, int maxRows = kDefaultSpaceTimeRows,
                               int maxColumns = kDefaultSpaceTimeColumns);

// The colour of a symbol index, 0xRRGGBB, darker under the head (table above). An index above 15 is
// drawn as no cell.
std::uint32_t SymbolColour(std::uint8_t symbol, bool head);

// The picture as 0xRRGGBB pixels, one per cell, row after row.
std::vector<std::uint32_t> SpaceTimePixels(const SpaceTimePicture& picture);

}  // namespace lindar
