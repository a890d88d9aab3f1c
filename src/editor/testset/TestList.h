// The list of the test-set window: an owner-drawn grid of two columns, the row number fixed on the left,
// with rows of one height, range selection of rows and rows dragged to another place by their number.
#pragma once

#include <QAbstractScrollArea>
#include <algorithm>
#include <functional>

namespace lindar {

// The list keeps no contents: its owner paints every cell. Rows are 0-based; column 0 holds the row
// numbers, column 1 the tests. There is always at least one row. Scrolling is by whole rows.
class TTestList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TTestList(QWidget* parent = nullptr);

    int RowCount() const { return FRowCount; }
    // At least 1; keeps the current row and the selection inside.
    void SetRowCount(int count);
    int RowHeight() const { return FRowHeight; }
    // Every row gets this height (at least 1).
    void SetRowHeight(int height);
    int ColWidth(int col) const { return FColWidths[col == 0 ? 0 : 1]; }
    void SetColWidth(int col, int width);

    // The current row, always inside the selection.
    int Row() const { return FRow; }
    // Makes the row (clamped) current, collapses the selection onto it and scrolls it into view.
    void SetRow(int row);
    // The selected rows, top to bottom inclusive.
    int SelectionTop() const { return std::min(FAnchor, FRow); }
    int SelectionBottom() const { return std::max(FAnchor, FRow); }
    bool IsSelected(int row) const { return row >= SelectionTop() && row <= SelectionBottom(); }

    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    // Rows shown whole from TopRow (at least 1).
    int VisibleRowCount() const;

    // The width available to the columns, without the scroll bar.
    int ClientWidth() const;
    // The cell's rectangle in viewport coordinates, without grid lines; empty when it is scrolled away.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false below the last row or right of the last column.
    bool MouseToCell(QPoint pos, int& col, int& row) const;

    // Paints one cell; `selected` tells whether its row is in the selection.
    std::function<void(int col, int row, QPainter& painter, const QRect& rect, bool selected)> OnDrawCell;
    // Every key pressed in the list before the list acts on it; true consumes the key.
    std::function<bool(QKeyEvent& event)> OnKeyDown;
    // A row was dragged by its number from one row to another (rows as they stood before the move).
    std::function<void(int from, int to)> OnRowMoved;
    // The pointer moved over the viewport (viewport coordinates).
    std::function<void(int x, int y)> OnMouseMove;
    // The list's size changed.
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void MoveCurrent(int row, bool keepAnchor);
    void ScrollIntoView(int row);
    int MaxTopRow() const;
    void UpdateScrollBar();
    int RowAt(int y) const;  // the row at viewport y, clamped into the rows shown

    int FRowCount = 1;
    int FRowHeight = 24;
    int FColWidths[2] = {24, 64};
    int FRow = 0;
    int FAnchor = 0;
    int FTopRow = 0;
    enum class State { Normal, Selecting, Moving } FState = State::Normal;
    int FMoveFrom = 0;
    int FMoveTo = 0;
};

}  // namespace lindar
