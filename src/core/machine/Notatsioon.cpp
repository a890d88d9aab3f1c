// The command notation: printing cells and blocks, reading typed commands and block texts.
#include <algorithm>
#include <cassert>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

bool EndsLine(char c) { return c == '\0' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kUnlimited = 1000000;

// A comment as a row keeps it: at most 100 characters, and no blanks at either end even after the cut, as
// a blank there could not survive a save and a read.
std::string StoredComment(std::string_view text) { return CutTrimmed(text, kCommentCapacity); }

}  // namespace

// ---- writing ----

std::string TMasin::CommandText(int column, int row) const {
    if (column < 0 || row < 0 || row > kMaxRow) return {};
    const int n = SymbolCount();
    if (column == 0) return row == 0 ? std::string("Seisund") : "  " + Letters.substr(0, 1) + std::to_string(row);
    if (column > n) return row == 0 ? std::string("Kommentaar") : Comments[row];
    if (row == 0) return std::string("    ") + SymbolChars[column];

    const Command& cell = Cells[column][row];
    if (cell.IsEmpty()) return {};
    std::string text = " ";
    text += cell.Symbol < SymbolChars.size() ? SymbolChars[cell.Symbol] : '?';
    text += ' ';
    text += Letters.substr(0, 1);
    std::string state = cell.NextState < 0 ? std::string("?") : std::to_string(cell.NextState);
    state.resize(3, ' ');
    text += state;
    text += cell.Move < MoveChars.size() ? MoveChars[cell.Move] : '?';
    return text;
}

void TMasin::AppendText(std::string_view text) {
    assert(TextPos >= 0 && static_cast<std::size_t>(TextPos) <= kTextAreaCapacity);
    const std::size_t room = kTextAreaCapacity - static_cast<std::size_t>(TextPos);
    const std::size_t count = std::min(room, text.size());
    std::copy_n(text.data(), count, TextArea.begin() + TextPos);
    TextPos += static_cast<std::int32_t>(count);
    TextArea[TextPos] = '\0';
}

void TMasin::BlockText(int firstColumn, int firstRow, int lastRow, int lastColumn) {
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, CommentColumn());
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kMaxRow);
    const int n = SymbolCount();

    TextPos = 0;
    TextArea[0] = '\0';
    std::string line;
    for (int r = firstRow; r <= lastRow; ++r) {
        line = CommandText(0, r);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c <= n && Cells[c][r].IsEmpty()) continue;
            line.resize(std::max<std::size_t>(line.size(), static_cast<std::size_t>((c - firstColumn) * 9 + 7)), ' ');
            line += CommandText(c, r);
        }
        line += "\r\n";
        AppendText(line);
    }
    if (TextPos >= 2) {
        TextPos -= 2;
        TextArea[TextPos] = '\0';
    }
}

// ---- reading steps ----

void TMasin::SkipBlanks(int limit) {
    while (limit > 0 && IsBlank(TextArea[TextPos])) {
        ++TextPos;
        --limit;
    }
}

int TMasin::ParseNumber() {
    SkipBlanks(kUnlimited);
    // The state letter stands here; any character is taken for it.
    if (!IsDigit(TextArea[TextPos]) && !EndsLine(TextArea[TextPos])) ++TextPos;
    if (!IsDigit(TextArea[TextPos])) {
        // "?" of a missing next state, or whatever else stands in its place.
        if (!EndsLine(TextArea[TextPos])) ++TextPos;
        return -1;
    }
    const std::int32_t first = TextPos;
    long value = 0;
    for (int digits = 0; digits < 8 && IsDigit(TextArea[TextPos]); ++digits) {
        value = value * 10 + (TextArea[TextPos] - '0');
        ++TextPos;
    }
    // The number field is three characters wide: step over its padding, not into the move field's blanks.
    while (TextPos - first < 4 && IsBlank(TextArea[TextPos])) ++TextPos;
    return value <= kMaxRow ? static_cast<int>(value) : -1;
}

Command TMasin::ParseCommand() {
    Command command;
    const char symbol = TextArea[TextPos];
    if (EndsLine(symbol)) return command;
    const auto at = BlankAlphabet.find(symbol);
    command.Symbol = at == std::string::npos ? 0 : static_cast<std::uint8_t>(at + 1);
    ++TextPos;
    command.NextState = static_cast<std::int16_t>(ParseNumber());
    SkipBlanks(kUnlimited);
    const char move = TextArea[TextPos];
    if (!EndsLine(move)) {
        const auto index = MoveLettersUpper.find(UpperCase(move));
        command.Move = index == std::string::npos ? 0 : static_cast<std::uint8_t>(index + 1);
        ++TextPos;
    }
    return command;
}

std::string TMasin::ReadComment() {
    SkipBlanks(kUnlimited);
    const std::int32_t start = TextPos;
    while (!EndsLine(TextArea[TextPos])) ++TextPos;
    std::int32_t end = TextPos;
    while (end > start && IsBlank(TextArea[end - 1])) --end;
    const std::int32_t from = std::max(start, end - static_cast<std::int32_t>(kShortStringCapacity));
    return std::string(TextArea.data() + from, static_cast<std::size_t>(end - from));
}

// ---- typing into a cell ----

void TMasin::SetCellText(int column, int row, int slot, std::string_view text) {
    if (column < 1 || row < 1 || row > kMaxRow) return;
    const int n = SymbolCount();
    if (column > n) column = n + 1;

    if (column == n + 1) {
        // Compared in its stored form, so a text that only differs past the capacity changes nothing.
        const std::string comment = StoredComment(text);
        if (comment == Comments[row]) return;
        if (ChangeRecord* record = RecordIn(slot, kChangeCell)) {
            record->A = static_cast<std::int16_t>(column);
            record->B = static_cast<std::int16_t>(row);
            record->Text = CutTo(Comments[row], kShortStringCapacity);
        }
        const auto oldLength = static_cast<std::int32_t>(Comments[row].size());
        Comments.Set(row, comment);
        const auto newLength = static_cast<std::int32_t>(comment.size());
        if (newLength >= MaxCommentLength) {
            MaxCommentLength = newLength;
        } else if (oldLength == MaxCommentLength) {
            RecomputeMaxCommentLength();  // the longest comment may have become shorter
        }
        UpdateLastUsedRow(row);
        return;
    }

    TextPos = 0;
    AppendText(text);
    TextPos = 0;
    SkipBlanks(kUnlimited);
    const Command command = ParseCommand();
    if (command == Cells[column][row]) return;
    if (ChangeRecord* record = RecordIn(slot, kChangeCell)) {
        record->A = static_cast<std::int16_t>(column);
        record->B = static_cast<std::int16_t>(row);
        record->Text = CommandText(column, row);
    }
    RaiseTableVersion();
    CountRow(row, -1);
    Cells[column][row] = command;
    CountRow(row, +1);
    UpdateLastUsedRow(row);
}

// ---- reading a block ----

bool TMasin::ReadBlock(int firstColumn, int destRow) {
    const int n = SymbolCount();
    firstColumn = std::clamp(firstColumn, 1, n + 1);
    destRow = std::clamp(destRow, 1, kMaxRow);
    ScratchBlock& block = Scratch;
    block.WidestColumn = firstColumn;
    block.LineCount = 0;

    TextPos = 0;
    const int first = ParseNumber();
    if (first < 1 || first > kMaxRow) return false;
    block.FirstSourceRow = first;

    int source = first;
    int row = destRow;
    // A line whose row header ends the text still counts, so that a block whose last row is empty pastes
    // as many rows as were copied. The first line is always read (destRow and its row number are at most
    // 999), so destRow is part of the result even when the text holds nothing after that number.
    bool lineStarted = true;
    while ((TextArea[TextPos] != '\0' || lineStarted) && row <= kMaxRow && source <= kMaxRow) {
        // Only the rows read are part of the result, so each is emptied just before it is filled.
        block.Comments.Clear(row);
        for (int c = firstColumn; c <= n; ++c) block.Cells[c][row] = kEmptyCommand;
        SkipBlanks(5);
        int column = firstColumn - 1;
        while (!EndsLine(TextArea[TextPos]) && column < n) {
            ++column;
            if (IsBlank(TextArea[TextPos])) {
                SkipBlanks(9);  // the nine places an empty cell leaves
            } else {
                block.Cells[column][row] = ParseCommand();
                SkipBlanks(5);  // the separating space and the next cell's leading space
            }
        }
        // What does not fit between the first column and the last symbol column is the comment.
        const std::string comment = ReadComment();
        if (!comment.empty()) {
            block.Comments.Set(row, StoredComment(comment));
            column = n + 1;
        }
        block.WidestColumn = std::max(block.WidestColumn, column);
        ++row;
        ++source;
        lineStarted = false;
        while (IsBlank(TextArea[TextPos]) || TextArea[TextPos] == '\r' || TextArea[TextPos] == '\n') {
            if (!IsBlank(TextArea[TextPos])) lineStarted = true;
            ++TextPos;
        }
        if (TextArea[TextPos] == '\0') lineStarted = false;  // only line ends and blanks were left
        ParseNumber();  // later row numbers are stepped over: lines go to consecutive rows
    }
    block.LineCount = source - first;
    return true;
}

}  // namespace lindar
