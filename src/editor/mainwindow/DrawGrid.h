// A self-drawn grid with one fixed row and column, range selection, row dragging and an in-place editor.
#pragma once

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <functional>
#include <vector>

namespace lindar {

// The keys that move the grid's current cell: the arrows, Page Up and Down, Home and End.
bool IsMovementKey(int key);

// A rectangle of cells, inclusive on all sides.
struct TGridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    bool operator==(const TGridRect&) const = default;
};

// How a cell is to be painted.
struct TGridDrawState {
    bool Selected = false;  // inside the selection
    bool Focused = false;   // the current cell of a grid that has the focus
    bool Fixed = false;     // a header cell (row 0 or column 0)
};

enum class TGridOption {
    Editing,      // the grid may open its in-place editor (F2, Enter, a typed character, a click on the current cell)
    RangeSelect,  // Shift with a movement key and mouse dragging select a block of cells
    AlwaysShowEditor,  // the editor reopens after every move of the current cell
    RowMoving,         // a row can be dragged to another place by its header
};

// The in-place editor. Shortcuts with Ctrl or Alt stay with the window while it is open, so menu commands keep
// working during an edit.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override;
};

// The grid keeps no cell contents: its owner paints every cell and supplies and takes the editor's text through
// the hooks below. Scrolling is by whole rows and columns; only the visible cells are painted.
class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    // Sets the number of columns (at least 2); new columns get the default width. Keeps the current cell inside.
    void SetColCount(int count);
    void SetRowCount(int count);
    int ColWidth(int col) const { return FColWidths[col]; }
    int RowHeight(int row) const { return FRowHeights[row]; }
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);
    // Every row gets this height.
    void SetAllRowHeights(int height);

    // The current cell; never a fixed one.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Moves the current cell (clamped to the grid), collapses the selection onto it and scrolls it into view.
    // An open editor closes first (reporting its text).
    void FocusCell(int col, int row);
    TGridRect Selection() const;

    int TopRow() const { return FTopRow; }
    int LeftCol() const { return FLeftCol; }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    // The rows and columns shown whole, counted from TopRow and LeftCol.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    bool Option(TGridOption option) const;
    // Turning range selection off collapses the selection onto the current cell.
    void SetOption(TGridOption option, bool on);

    bool EditorMode() const;
    // Opens the editor on the current cell with the text of OnGetEditText (only with Editing on), or closes it.
    // Closing reports the editor's text once more through OnSetEditText.
    void SetEditorMode(bool on);
    TInplaceEdit* Editor() const { return FEditor; }

    // The width available to the columns, without the scroll bar.
    int ClientWidth() const;
    // The cell's rectangle in viewport coordinates, without its grid lines; empty when it is not visible.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false outside every cell.
    bool MouseToCell(QPoint pos, int& col, int& row) const;

    // Paints one cell: fill the rectangle and draw the text. Fixed cells get a raised edge after it.
    std::function<void(int col, int row, QPainter& painter, const QRect& rect, TGridDrawState state)> OnDrawCell;
    // The text the editor starts with.
    std::function<QString(int col, int row)> OnGetEditText;
    // The editor's text after every change and once more when it closes; column and row are the current cell.
    std::function<void(int col, int row, const QString& text)> OnSetEditText;
    // A row was dragged by its header from one place to another.
    std::function<void(int from, int to)> OnRowMoved;
    // Every key pressed in the grid or in its editor, before the grid acts on it; true consumes the key.
    std::function<bool(QKeyEvent& event)> OnKeyDown;
    std::function<void(QKeyEvent& event)> OnKeyUp;
    // After the grid has handled a mouse press (and after OnDblClick for the press of a double click).
    std::function<void(QMouseEvent& event)> OnMouseDown;
    std::function<void()> OnDblClick;
    std::function<void(int x, int y)> OnMouseMove;
    // After the grid's size changed.
    std::function<void()> OnResize;

    // Processes a key as the grid itself does, after OnKeyDown (used for keys the editor passes on).
    void GridKeyDown(QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MoveCurrent(int col, int row, bool moveAnchor);
    void ScrollIntoView(int col, int row);
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void UpdateScrollBars();
    void PlaceEditor();
    void ShowEditor();
    void HideEditor();
    void HandleEditorKey(QKeyEvent& event, bool& consumed);
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect);
    int RowTop(int row) const;   // y of a visible row, -1 when scrolled away
    int ColLeft(int col) const;  // x of a visible column, -1 when scrolled away
    int RowAt(int y) const;
    int ColAt(int x) const;
    void FinishRowMove();

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    int FDefaultColWidth = 64;
    int FCol = 1, FRow = 1;
    int FAnchorCol = 1, FAnchorRow = 1;
    int FTopRow = 1, FLeftCol = 1;
    bool FEditing = false, FRangeSelect = true, FAlwaysShowEditor = false, FRowMoving = true;
    TInplaceEdit* FEditor = nullptr;
    bool FEditorShown = false;
    QString FEditorOriginal;
    enum class State { Normal, Selecting, RowMoving } FState = State::Normal;
    int FMoveFrom = 0, FMoveTo = 0;
};

}  // namespace lindar
