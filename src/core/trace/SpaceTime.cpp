// Taking the space-time picture of a run through the situation's RunTo, and its colours.
#include "core/trace/SpaceTime.h"

#include <algorithm>
#include <array>

namespace lindar {

std::int32_t SpaceTimePicture::ColumnCell(int column) const {
    const std::int64_t width = static_cast<std::int64_t>(LastCell) - FirstCell + 1;
    return FirstCell + static_cast<std::int32_t>(column * width / std::max(Columns, 1));
}

int SpaceTimePicture::CellColumn(std::int32_t cell) const {
    const std::int64_t width = static_cast<std::int64_t>(LastCell) - FirstCell + 1;
    const std::int64_t column = ((static_cast<std::int64_t>(cell) - FirstCell) * Columns) / width;
    // The column whose first cell is the last at or before the cell; ColumnCell rounds down, so the
    // division may land one column too far right.
    int c = static_cast<int>(std::clamp<std::int64_t>(column, 0, std::max(Columns - 1, 0)));
    while (c > 0 && ColumnCell(c) > cell) --c;
    while (c + 1 < Columns && ColumnCell(c + 1) <= cell) ++c;
    return c;
}

int SpaceTimePicture::RowAtOrBefore(std::int32_t t) const {
    const auto after = std::upper_bound(RowMoments.begin(), RowMoments.end(), t);
    return std::max(0, static_cast<int>(after - RowMoments.begin()) - 1);
}

namespace {

// The used extent and the end of the run: a step at a time from the start, so that excursions of the
// head between the sampled rows widen it too.
void FindExtent(TSituatsioon& s, SpaceTimePicture& picture) {
    s.RunTo(0);
    std::int32_t first = s.HeadPlace(), last = s.HeadPlace();
    const TestTape& initial = s.Test().InitialTape;
    if (const int lastMark = LastNonBlankCell(initial); lastMark >= 0) {
        const int firstMark = static_cast<int>(
            std::find_if(initial.begin(), initial.end(), [](std::uint8_t c) { return c != kBlank; }) - initial.begin());
        first = std::min(first, firstMark);
        last = std::max(last, lastMark);
    }
    for (std::int32_t t = 0;; ++t) {
        s.RunTo(t + 1);
        if (s.TimeMoment() == t) break;
        first = std::min(first, s.HeadPlace());
        last = std::max(last, s.HeadPlace());
    }
    picture.EndMoment = s.TimeMoment();
    picture.FirstCell = first;
    picture.LastCell = last;
}

}  // namespace

SpaceTimePicture TakeSpaceTime(TSituatsioon& s, int maxRows, int maxColumns) {
    SpaceTimePicture picture;
    FindExtent(s, picture);
    const std::int64_t width = static_cast<std::int64_t>(picture.LastCell) - picture.FirstCell + 1;
    picture.Columns = static_cast<int>(std::min<std::int64_t>(width, std::max(maxColumns, 1)));

    const std::int64_t moments = static_cast<std::int64_t>(picture.EndMoment) + 1;
    const int rows = static_cast<int>(std::min<std::int64_t>(moments, std::max(maxRows, 2)));
    picture.RowMoments.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        picture.RowMoments[i] =
            rows == 1 ? 0 : static_cast<std::int32_t>(static_cast<std::int64_t>(i) * picture.EndMoment / (rows - 1));
    }

    std::vector<std::int32_t> columnCells(static_cast<std::size_t>(picture.Columns));
    for (int c = 0; c < picture.Columns; ++c) columnCells[c] = picture.ColumnCell(c);
    picture.Cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(picture.Columns));
    picture.HeadColumns.resize(static_cast<std::size_t>(rows));
    s.RunTo(0);
    auto out = picture.Cells.begin();
    for (int i = 0; i < rows; ++i) {
        s.RunTo(picture.RowMoments[i]);
        for (const std::int32_t cell : columnCells) *out++ = s.Cell(cell);
        picture.HeadColumns[i] = picture.CellColumn(s.HeadPlace());
    }
    return picture;
}

std::uint32_t SymbolColour(std::uint8_t symbol, bool head) {
    // clang-format off
    static constexpr std::array<std::uint32_t, 16> kColours = {
        0xD0D0D0, 0xFFFFFF,
        0x0072B2, 0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0xD55E00, 0xCC79A7,
        0x332288, 0x88CCEE, 0x117733, 0xDDCC77, 0xCC6677, 0xAA4499, 0x999933,
    };
    // clang-format on
    const std::uint32_t colour = kColours[symbol < kColours.size() ? symbol : 0];
    if (!head) return colour;
    // Each channel halved: the shift moves every channel's low bit into its neighbour, masked off.
    return (colour >> 1) & 0x7F7F7F;
}

std::vector<std::uint32_t> SpaceTimePixels(const SpaceTimePicture& picture) {
    std::vector<std::uint32_t> pixels(picture.Cells.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = SymbolColour(picture.Cells[i], false);
    for (int row = 0; row < picture.Rows(); ++row) {
        const std::size_t i = static_cast<std::size_t>(row) * picture.Columns + picture.HeadColumns[row];
        pixels[i] = SymbolColour(picture.Cells[i], true);
    }
    return pixels;
}

}  // namespace lindar
