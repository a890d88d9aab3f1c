// The test-set window's list: rows of one height, range selection, row dragging by the number column.
#include "editor/testset/TestList.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace lindar {
namespace {

constexpr int kLine = 1;  // the grid line below and right of every cell

}  // namespace

// Mouse tracking makes the viewport report moves with no button held, so OnMouseMove also follows
// a hovering pointer. The scroll bar is shown at all times, so ClientWidth does not change with
// the number of rows.
TTestList::TTestList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);
    viewport()->setMouseTracking(true);
    UpdateScrollBar();
}

// The count is set first because MaxTopRow reads it. Since it is at least 1, FRowCount - 1 is a
// valid upper bound for the clamps in this class, and a call with 0 leaves row 0 current.
void TTestList::SetRowCount(int count) {
    FRowCount = std::max(1, count);
    FRow = std::min(FRow, FRowCount - 1);
    FAnchor = std::min(FAnchor, FRowCount - 1);
    FTopRow = std::min(FTopRow, MaxTopRow());
    UpdateScrollBar();
    viewport()->update();
}

void TTestList::SetRowHeight(int height) {
    FRowHeight = std::max(1, height);
    // Lower rows make more of them fit, which lowers MaxTopRow, so the old top row may lie past
    // the new limit.
    FTopRow = std::min(FTopRow, MaxTopRow());
    UpdateScrollBar();
    viewport()->update();
}

void TTestList::SetColWidth(int col, int width) {
    FColWidths[col == 0 ? 0 : 1] = std::max(0, width);
    viewport()->update();
}

void TTestList::SetRow(int row) { MoveCurrent(row, false); }

void TTestList::SetTopRow(int row) {
    row = std::clamp(row, 0, MaxTopRow());
    if (row == FTopRow) return;
    FTopRow = row;
    UpdateScrollBar();
    viewport()->update();
}

// A row cut off at the bottom is not counted: with rows of 24 and a viewport 110 high, 110 / 25
// gives 4.
int TTestList::VisibleRowCount() const { return std::max(1, viewport()->height() / (FRowHeight + kLine)); }

int TTestList::ClientWidth() const { return viewport()->width(); }

QRect TTestList::CellRect(int col, int row) const {
    if (row < FTopRow || row >= FRowCount) return {};
    const int y = (row - FTopRow) * (FRowHeight + kLine);
    // A row that starts inside the viewport gets its full rectangle even if its lower part is cut
    // off, so paintEvent still draws it.
    if (y >= viewport()->height()) return {};
    const int x = col == 0 ? 0 : FColWidths[0] + kLine;
    return QRect(x, y, ColWidth(col), FRowHeight);
}

bool TTestList::MouseToCell(QPoint pos, int& col, int& row) const {
    if (pos.x() < 0 || pos.y() < 0) return false;
    // A grid line belongs to the cell above or left of it. With widths 24 and 64, x from 0 to 24
    // is column 0, 25 to 89 is column 1, and 90 is outside.
    const int r = FTopRow + pos.y() / (FRowHeight + kLine);
    if (r >= FRowCount) return false;
    if (pos.x() < FColWidths[0] + kLine) {
        col = 0;
    } else if (pos.x() < FColWidths[0] + FColWidths[1] + 2 * kLine) {
        col = 1;
    } else {
        return false;
    }
    row = r;
    return true;
}

int TTestList::RowAt(int y) const {
    // Unlike MouseToCell this gives a row for any y, so a drag that leaves the rows still has a
    // target.
    const int r = FTopRow + std::max(0, y) / (FRowHeight + kLine);
    return std::clamp(r, 0, FRowCount - 1);
}

void TTestList::MoveCurrent(int row, bool keepAnchor) {
    row = std::clamp(row, 0, FRowCount - 1);
    FRow = row;
    // The selection runs from FAnchor to FRow, so leaving the anchor in place extends it and
    // moving the anchor along collapses it.
    if (!keepAnchor) FAnchor = row;
    ScrollIntoView(row);
    viewport()->update();
}

void TTestList::ScrollIntoView(int row) {
    if (row < FTopRow) {
        SetTopRow(row);
    } else if (row >= FTopRow + VisibleRowCount()) {
        // The row becomes the last one shown whole: with 4 visible rows, row 9 gives top row 6,
        // which shows 6 to 9.
        SetTopRow(row - VisibleRowCount() + 1);
    }
}

int TTestList::MaxTopRow() const { return std::max(0, FRowCount - VisibleRowCount()); }

void TTestList::UpdateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // Unblocked, setRange or setValue could signal a changed value, and scrollContentsBy would
    // then copy the bar's half-updated value over FTopRow.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, MaxTopRow());
    bar->setPageStep(VisibleRowCount());
    bar->setSingleStep(1);
    bar->setValue(FTopRow);
}

void TTestList::scrollContentsBy(int, int) {
    // The bar moves by whole rows; thumb tracking brings every position here at once.
    FTopRow = std::clamp(verticalScrollBar()->value(), 0, MaxTopRow());
    viewport()->update();
}

void TTestList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A taller viewport shows more rows and lowers MaxTopRow, so the top row is pulled back before
    // the bar and the owner are told.
    FTopRow = std::min(FTopRow, MaxTopRow());
    UpdateScrollBar();
    if (OnResize) OnResize();
}

void TTestList::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.fillRect(viewport()->rect(), pal.color(QPalette::Window));
    for (int row = FTopRow; row < FRowCount; ++row) {
        const QRect number = CellRect(0, row);
        // CellRect is empty for the first row below the viewport, which ends the loop without
        // counting visible rows.
        if (number.isEmpty()) break;
        const QRect test = CellRect(1, row);
        // Lines right of and below each cell: dark beside the number column, light between tests.
        painter.fillRect(QRect(number.right() + 1, number.top(), kLine, number.height() + kLine),
                         pal.color(QPalette::Shadow));
        painter.fillRect(QRect(number.left(), number.bottom() + 1, number.width(), kLine), pal.color(QPalette::Shadow));
        painter.fillRect(QRect(test.left(), test.bottom() + 1, test.width() + kLine, kLine), pal.color(QPalette::Mid));
        painter.fillRect(QRect(test.right() + 1, test.top(), kLine, test.height()), pal.color(QPalette::Mid));
        if (OnDrawCell) {
            for (int col = 0; col < 2; ++col) {
                const QRect cell = col == 0 ? number : test;
                painter.save();
                // The clip keeps the owner's drawing off the grid lines and neighbouring cells;
                // save and restore undo any font, pen or clip it sets.
                painter.setClipRect(cell);
                OnDrawCell(col, row, painter, cell, IsSelected(row));
                painter.restore();
            }
        }
    }
    if (FState == State::Moving && FMoveTo != FMoveFrom) {
        // Where the dragged row will go: a bar over the edge of the target row on the side it comes from.
        const QRect target = CellRect(0, FMoveTo);
        if (!target.isEmpty()) {
            // Going down, the three-pixel bar covers the last two pixel lines of the target and
            // the grid line below; going up, its first three pixel lines.
            const int y = FMoveTo > FMoveFrom ? target.bottom() - 1 : target.top();
            painter.fillRect(QRect(0, y, ClientWidth(), 3), pal.color(QPalette::Text));
        }
    }
}

void TTestList::keyPressEvent(QKeyEvent* event) {
    // The owner sees the key first, so its commands take precedence over the moves below.
    if (OnKeyDown && OnKeyDown(*event)) return;
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    switch (event->key()) {
        case Qt::Key_Up: MoveCurrent(FRow - 1, extend); break;
        case Qt::Key_Down: MoveCurrent(FRow + 1, extend); break;
        case Qt::Key_PageUp: MoveCurrent(FRow - VisibleRowCount(), extend); break;
        case Qt::Key_PageDown: MoveCurrent(FRow + VisibleRowCount(), extend); break;
        case Qt::Key_Home: MoveCurrent(0, extend); break;
        case Qt::Key_End: MoveCurrent(FRowCount - 1, extend); break;
        // This returns before accept(), so a key the list has no use for can travel on to the
        // parent.
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TTestList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    int col = 0;
    int row = 0;
    if (!MouseToCell(event->position().toPoint(), col, row)) return;
    if (col == 0) {
        FState = State::Moving;
        // Equal values mean no move yet, so a plain click on a number neither draws the bar nor
        // calls OnRowMoved.
        FMoveFrom = FMoveTo = row;
        return;
    }
    FState = State::Selecting;
    MoveCurrent(row, (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TTestList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(pos.x(), pos.y());
    if (FState == State::Normal) return;
    // Dragging past the top or bottom edge scrolls the list along.
    if (pos.y() < 0) SetTopRow(FTopRow - 1);
    if (pos.y() >= viewport()->height()) SetTopRow(FTopRow + 1);
    // The row is looked up after the scrolling above, so it can be one that has just come into
    // view. Limiting y keeps the result on screen while the pointer is below the list.
    const int row = RowAt(std::min(pos.y(), viewport()->height() - 1));
    if (FState == State::Selecting) {
        // The anchor stays at the pressed row, so the selection can grow and shrink on either side
        // of it.
        if (row != FRow) MoveCurrent(row, true);
    } else if (row != FMoveTo) {
        FMoveTo = row;
        viewport()->update();
    }
}

void TTestList::mouseReleaseEvent(QMouseEvent* event) {
    const State was = FState;
    FState = State::Normal;
    if (was != State::Moving || event->button() != Qt::LeftButton) return;
    // Repaints without the target bar, also when the row was dropped where it started.
    viewport()->update();
    if (FMoveTo == FMoveFrom) return;
    const int from = FMoveFrom;
    const int to = FMoveTo;
    // The current row follows the row that was moved.
    FRow = FAnchor = to;
    // The list has already made the target row current, so the owner only has to reorder its
    // contents.
    if (OnRowMoved) OnRowMoved(from, to);
}

void TTestList::wheelEvent(QWheelEvent* event) {
    // One wheel notch reports 120 and scrolls three rows; a positive delta moves towards the top.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) SetTopRow(FTopRow - 3 * steps);
    event->accept();
}

}  // namespace lindar
