// A self-drawn grid with one fixed row and column, range selection, row dragging and an in-place editor.
#include "editor/mainwindow/DrawGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace lindar {
namespace {

// Turns keys, mouse events and scroll bar values into a current cell, an anchor, a first scrolled
// row and a first scrolled column, and paints the viewport from them. The free functions below
// compute positions from a list of sizes, so hit testing, scrolling and painting share one
// geometry. Key and click navigation ends in MoveCurrent, which closes the editor, stores the
// cell, scrolls it into view and repaints. FEditorShown, not the widget's visibility, decides
// whether an edit is open. Cell contents pass only through the On... hooks, and OnKeyDown sees a
// key before the grid acts on it.
constexpr int kLine = 1;  // width of the grid lines between cells

// Decides whether a key opens the editor by itself. Backspace is let in by name because its text
// is not printable; the editor opens with all text selected, so that key then empties the cell.
bool TypesCharacter(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (e.key() == Qt::Key_Backspace) return true;
    const QString text = e.text();
    return text.size() == 1 && text[0].isPrint();
}

// Rows and columns are laid out alike, each along its own direction; below, a line is a row or a column.
// `sizes` are the heights of the rows or the widths of the columns (index 0 the fixed line), `first` the first
// scrolled line shown after the fixed one and `extent` the viewport's height or width.
int Count(const std::vector<int>& sizes) { return static_cast<int>(sizes.size()); }

// How many are shown whole.
int ShownWhole(const std::vector<int>& sizes, int first, int extent) {
    int at = sizes[0] + kLine, count = 0;
    // Only the line itself has to fit, not the grid line after it. With sizes of 24, first 1 and
    // extent 100, the lines end at 49, 74 and 99, so three are counted.
    for (int i = first; i < Count(sizes) && at + sizes[i] <= extent; ++i, ++count) at += sizes[i] + kLine;
    return count;
}

// Where line i starts; -1 when it is scrolled away.
int Start(const std::vector<int>& sizes, int first, int extent, int i) {
    if (i == 0) return 0;
    if (i < first) return -1;
    int at = sizes[0] + kLine;
    for (int j = first; j < i; ++j) {
        at += sizes[j] + kLine;
        // A line starting exactly at the extent still gets its position here; CellRect rejects it
        // with its own comparison.
        if (at > extent) return -1;
    }
    return at;
}

// The line at a position; -1 outside every shown one.
int LineAt(const std::vector<int>& sizes, int first, int extent, int position) {
    if (position < 0) return -1;
    if (position < sizes[0] + kLine) return 0;
    int end = sizes[0] + kLine;
    for (int i = first; i < Count(sizes); ++i) {
        end += sizes[i] + kLine;
        if (position < end) return i;
        if (end > extent) break;
    }
    return -1;
}

// The lowest first line that still shows line i whole.
int LowestFirstShowing(const std::vector<int>& sizes, int extent, int i) {
    const int avail = extent - sizes[0] - kLine;
    int used = sizes[i], first = i;
    while (first > 1 && used + kLine + sizes[first - 1] <= avail) used += kLine + sizes[--first];
    return first;
}

// The highest first line: the one from which the last lines fill the view.
int MaxFirst(const std::vector<int>& sizes, int extent) {
    const int avail = extent - sizes[0] - kLine;
    int used = 0, first = Count(sizes) - 1;
    for (int i = Count(sizes) - 1; i >= 1; --i) {
        used += sizes[i];
        if (used > avail) break;
        first = i;
        used += kLine;
    }
    // Never below 1, because callers use the result as the upper bound of a clamp that starts at
    // 1.
    return std::max(first, 1);
}

// The lines shown at least in part with their starts: the fixed one first, then from `first`.
std::vector<std::pair<int, int>> Shown(const std::vector<int>& sizes, int first, int extent) {
    // The fixed line goes in whatever the extent, so the list is never empty and paintEvent may
    // call back() on it.
    std::vector<std::pair<int, int>> shown{{0, 0}};
    for (int i = first, at = sizes[0] + kLine; i < Count(sizes) && at < extent; at += sizes[i++] + kLine) {
        shown.emplace_back(i, at);
    }
    return shown;
}

}  // namespace

bool IsMovementKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

bool TInplaceEdit::event(QEvent* e) {
    // Qt asks the focused widget with this event before it runs a shortcut. Ignoring it here,
    // before QLineEdit can claim the key for its own editing commands, lets the window's shortcut
    // fire.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            e->ignore();
            return false;
        }
    }
    return QLineEdit::event(e);
}

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent), FColWidths(5, 64), FRowHeights(5, 24) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // A child of the viewport, so cell rectangles serve directly as its geometry.
    FEditor = new TInplaceEdit(viewport());
    FEditor->setFrame(false);
    FEditor->hide();
    FEditor->installEventFilter(this);
    // Reports each change while an edit is open. The FEditorShown test keeps text set on a closed
    // editor away from the owner.
    connect(FEditor, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (FEditorShown && OnSetEditText) OnSetEditText(FCol, FRow, text);
    });
    UpdateScrollBars();
}

void TDrawGrid::SetColCount(int count) {
    // One fixed and one movable column always remain; the clamp in MoveCurrent needs ColCount() -
    // 1 to be at least 1.
    count = std::max(count, 2);
    if (count == ColCount()) return;
    FColWidths.resize(count, FDefaultColWidth);
    // An anchor beyond the new edge is reason enough to move: the current cell may stay where it
    // is, but the selection then collapses onto it.
    if (FCol >= count || FAnchorCol >= count) MoveCurrent(std::min(FCol, count - 1), FRow, true);
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetRowCount(int count) {
    count = std::max(count, 2);
    if (count == RowCount()) return;
    // New rows take the height of the last row, unlike columns, which take a default width. back()
    // is valid because there are never fewer than two rows.
    FRowHeights.resize(count, FRowHeights.back());
    if (FRow >= count || FAnchorRow >= count) MoveCurrent(FCol, std::min(FRow, count - 1), true);
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    // A width of 0 is allowed and leaves just the column's grid line. The cell's rectangle is then
    // empty, so PlaceEditor moves an open editor out of view.
    FColWidths[col] = std::max(width, 0);
    // The scroll limits come first because they may change the first column, from which
    // PlaceEditor computes the position.
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void TDrawGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    FRowHeights[row] = std::max(height, 1);
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void TDrawGrid::SetAllRowHeights(int height) {
    std::fill(FRowHeights.begin(), FRowHeights.end(), std::max(height, 1));
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void TDrawGrid::FocusCell(int col, int row) { MoveCurrent(col, row, true); }

TGridRect TDrawGrid::Selection() const {
    // Without range selection the anchor plays no part and the selection is the current cell.
    if (!FRangeSelect) return {FCol, FRow, FCol, FRow};
    return {std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
            std::max(FRow, FAnchorRow)};
}

void TDrawGrid::SetTopRow(int row) {
    row = std::clamp(row, 1, MaxTopRow());
    // Stored before the bar is set, since setValue may call scrollContentsBy, which reads the same
    // row back. Rows count from 1 and the bar from 0, so row 1 is value 0.
    FTopRow = row;
    verticalScrollBar()->setValue(row - 1);
    PlaceEditor();
    viewport()->update();
}

void TDrawGrid::SetLeftCol(int col) {
    col = std::clamp(col, 1, MaxLeftCol());
    FLeftCol = col;
    horizontalScrollBar()->setValue(col - 1);
    PlaceEditor();
    viewport()->update();
}

int TDrawGrid::VisibleRowCount() const { return ShownWhole(FRowHeights, FTopRow, viewport()->height()); }

int TDrawGrid::VisibleColCount() const { return ShownWhole(FColWidths, FLeftCol, viewport()->width()); }

bool TDrawGrid::Option(TGridOption option) const {
    // Each option is a plain flag; the return after the switch serves a value outside the
    // enumeration.
    switch (option) {
        case TGridOption::Editing: return FEditing;
        case TGridOption::RangeSelect: return FRangeSelect;
        case TGridOption::AlwaysShowEditor: return FAlwaysShowEditor;
        case TGridOption::RowMoving: return FRowMoving;
    }
    return false;
}

void TDrawGrid::SetOption(TGridOption option, bool on) {
    switch (option) {
        case TGridOption::Editing: FEditing = on; break;
        case TGridOption::RangeSelect:
            // Setting the same value again must not reset the anchor, or an existing block would
            // be lost.
            if (FRangeSelect == on) return;
            FRangeSelect = on;
            FAnchorCol = FCol;
            FAnchorRow = FRow;
            viewport()->update();
            break;
        case TGridOption::AlwaysShowEditor: FAlwaysShowEditor = on; break;
        case TGridOption::RowMoving: FRowMoving = on; break;
    }
}

bool TDrawGrid::EditorMode() const { return FEditorShown; }

void TDrawGrid::SetEditorMode(bool on) {
    if (on) {
        ShowEditor();
    } else {
        HideEditor();
    }
}

int TDrawGrid::ClientWidth() const { return viewport()->width(); }

int TDrawGrid::RowTop(int row) const { return Start(FRowHeights, FTopRow, viewport()->height(), row); }

int TDrawGrid::ColLeft(int col) const { return Start(FColWidths, FLeftCol, viewport()->width(), col); }

QRect TDrawGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    const int x = ColLeft(col), y = RowTop(row);
    // Rejects lines scrolled away (-1) and those starting at or past the edge. A cell that is
    // partly visible still gets its full size.
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height()) return {};
    return QRect(x, y, FColWidths[col], FRowHeights[row]);
}

int TDrawGrid::RowAt(int y) const { return LineAt(FRowHeights, FTopRow, viewport()->height(), y); }

int TDrawGrid::ColAt(int x) const { return LineAt(FColWidths, FLeftCol, viewport()->width(), x); }

bool TDrawGrid::MouseToCell(QPoint pos, int& col, int& row) const {
    // Both results are written even when the answer is false, with -1 for the direction that
    // missed; mousePressEvent relies on this and tests the numbers.
    col = ColAt(pos.x());
    row = RowAt(pos.y());
    return col >= 0 && row >= 0;
}

int TDrawGrid::MaxTopRow() const { return MaxFirst(FRowHeights, viewport()->height()); }

int TDrawGrid::MaxLeftCol() const { return MaxFirst(FColWidths, viewport()->width()); }

void TDrawGrid::UpdateScrollBars() {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // Changing a range can change a bar's value. Unblocked, that would run scrollContentsBy
    // halfway through and overwrite the first row and column from bars not yet both updated.
    const QSignalBlocker blockV(v), blockH(h);
    v->setRange(0, MaxTopRow() - 1);
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    h->setRange(0, MaxLeftCol() - 1);
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    // The first lines are limited again because taller rows, fewer rows or a larger view can lower
    // the maximum; the bars then follow these fields, not the other way round.
    FTopRow = std::clamp(FTopRow, 1, MaxTopRow());
    FLeftCol = std::clamp(FLeftCol, 1, MaxLeftCol());
    v->setValue(FTopRow - 1);
    h->setValue(FLeftCol - 1);
    // The blocked range signals are also what shows or hides a bar that is shown as needed; without them the
    // horizontal bar kept the visibility of the previous column widths (missing when the columns grew wider
    // than the view). The scroll area lays its bars out again on a layout request; Qt merges pending ones.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

// Scrolls as little as possible. A cell before the first line becomes the first; one past the end
// moves the view just far enough to show it whole. With five rows of 24, a height of 100 and row 1
// on top, going to row 4 puts row 2 on top.
void TDrawGrid::ScrollIntoView(int col, int row) {
    if (row < FTopRow) {
        SetTopRow(row);
    } else if (const int top = LowestFirstShowing(FRowHeights, viewport()->height(), row); FTopRow < top) {
        SetTopRow(top);
    }
    if (col < FLeftCol) {
        SetLeftCol(col);
    } else if (const int left = LowestFirstShowing(FColWidths, viewport()->width(), col); FLeftCol < left) {
        SetLeftCol(left);
    }
}

void TDrawGrid::MoveCurrent(int col, int row, bool moveAnchor) {
    // Keeps the current cell off the fixed row and column, so callers may pass positions outside
    // the grid, such as row - 1 from the first row.
    col = std::clamp(col, 1, ColCount() - 1);
    row = std::clamp(row, 1, RowCount() - 1);
    // Must run before FCol and FRow change, because HideEditor reports the text for the cell they
    // name. Moving to the same cell leaves the editor open.
    if (col != FCol || row != FRow) HideEditor();
    FCol = col;
    FRow = row;
    // Leaving the anchor behind is what stretches the selection; without range selection it always
    // follows.
    if (moveAnchor || !FRangeSelect) {
        FAnchorCol = col;
        FAnchorRow = row;
    }
    ScrollIntoView(col, row);
    if (FAlwaysShowEditor && FEditing) ShowEditor();
    viewport()->update();
}

void TDrawGrid::PlaceEditor() {
    if (!FEditorShown) return;
    const QRect rect = CellRect(FCol, FRow);
    if (rect.isEmpty()) {
        // An open editor whose cell is scrolled away is parked outside the view instead of hidden,
        // so it keeps the focus and its text and returns when the cell does.
        FEditor->setGeometry(-1000, -1000, FColWidths[FCol], FRowHeights[FRow]);
    } else {
        FEditor->setGeometry(rect);
    }
}

void TDrawGrid::ShowEditor() {
    if (FEditorShown || !FEditing) return;
    const QString text = OnGetEditText ? OnGetEditText(FCol, FRow) : QString();
    {
        // Filling the editor is not an edit, so the change is kept from the owner.
        const QSignalBlocker block(FEditor);
        FEditor->setText(text);
    }
    // Kept so that Escape can put the text back.
    FEditorOriginal = text;
    FEditor->setFont(font());
    // Set before PlaceEditor, which does nothing while the flag is false.
    FEditorShown = true;
    PlaceEditor();
    FEditor->show();
    // With everything selected, the first typed character replaces the old text.
    FEditor->selectAll();
    FEditor->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void TDrawGrid::HideEditor() {
    if (!FEditorShown) return;
    // Cleared first, so a nested call through the focus change or the hook returns at once and the
    // text is not reported twice.
    FEditorShown = false;
    // Focus is taken back before hiding; otherwise Qt would pass it on to another widget when the
    // focused editor disappears.
    if (FEditor->hasFocus()) setFocus(Qt::OtherFocusReason);
    FEditor->hide();
    viewport()->update();
    // Comes last, when the editor is already closed, and while FCol and FRow still name the edited
    // cell.
    if (OnSetEditText) OnSetEditText(FCol, FRow, FEditor->text());
}

void TDrawGrid::GridKeyDown(QKeyEvent& e) {
    const bool ctrl = e.modifiers() & Qt::ControlModifier;
    const bool extend = (e.modifiers() & Qt::ShiftModifier) && FRangeSelect;
    const int page = std::max(1, VisibleRowCount());
    int col = FCol, row = FRow;
    switch (e.key()) {
        case Qt::Key_Up: --row; break;
        case Qt::Key_Down: ++row; break;
        case Qt::Key_Left: --col; break;
        case Qt::Key_Right: ++col; break;
        case Qt::Key_PageUp:
            row -= page;
            // The view moves by the same page as the cell, so the cell keeps its place in the view
            // where there is room: with a page of 3, row 5 under top row 4 becomes row 8 under top
            // row 7. MoveCurrent limits the row afterwards.
            SetTopRow(FTopRow - page);
            break;
        case Qt::Key_PageDown:
            row += page;
            SetTopRow(FTopRow + page);
            break;
        case Qt::Key_Home:
            col = 1;
            if (ctrl) row = 1;
            break;
        case Qt::Key_End:
            col = ColCount() - 1;
            if (ctrl) row = RowCount() - 1;
            break;
        case Qt::Key_F2: ShowEditor(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (FEditing) SetEditorMode(!FEditorShown);
            return;
        case Qt::Key_Escape:
            if (FEditorShown) {
                // Done while the edit is still open, so the owner receives the original text
                // through textChanged if it differs, and again when HideEditor closes.
                FEditor->setText(FEditorOriginal);
                HideEditor();
            }
            return;
        default:
            if (FEditing && !FEditorShown && TypesCharacter(e)) {
                ShowEditor();
                if (FEditorShown) {
                    // The key that opened the editor is sent on to it as its first input. The
                    // event filter is off meanwhile, or the key would pass through HandleEditorKey
                    // and reach OnKeyDown a second time.
                    QKeyEvent copy(e.type(), e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), e.count());
                    FEditor->removeEventFilter(this);
                    QCoreApplication::sendEvent(FEditor, &copy);
                    FEditor->installEventFilter(this);
                }
            }
            return;
    }
    // With Shift the anchor stays: from row 2, Shift+Down makes row 3 current and selects rows 2
    // to 3.
    if (IsMovementKey(e.key())) MoveCurrent(col, row, !extend);
}

void TDrawGrid::HandleEditorKey(QKeyEvent& e, bool& consumed) {
    // The keypad flag is dropped so that Insert on the keypad counts as unmodified.
    const auto mods = e.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    bool toGrid = false;
    // Chooses the keys the grid takes from the open editor. Left, Right, Home and End are not
    // among them and go on moving the text cursor. Plain Insert and Ctrl+Delete have no action in
    // GridKeyDown, so taking them only keeps them from the line edit.
    switch (e.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: toGrid = true; break;
        case Qt::Key_Insert: toGrid = mods == Qt::NoModifier; break;
        case Qt::Key_Delete: toGrid = (mods & Qt::ControlModifier) != 0; break;
        default: break;
    }
    // The owner is asked about every key, including those that stay with the editor; a key it
    // consumes reaches neither grid nor editor.
    consumed = OnKeyDown && OnKeyDown(e);
    if (consumed) return;
    if (toGrid) {
        GridKeyDown(e);
        consumed = true;
    }
}

bool TDrawGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FEditor) {
        if (event->type() == QEvent::KeyPress) {
            bool consumed = false;
            HandleEditorKey(*static_cast<QKeyEvent*>(event), consumed);
            // True stops the event, so the line edit acts only on keys that neither the owner nor
            // the grid took.
            return consumed;
        }
        if (event->type() == QEvent::KeyRelease) {
            if (OnKeyUp) OnKeyUp(*static_cast<QKeyEvent*>(event));
            return false;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    // Accepted whatever follows, so a key the grid has no use for does not travel on to the parent
    // widget.
    event->accept();
    if (OnKeyDown && OnKeyDown(*event)) return;
    GridKeyDown(*event);
}

void TDrawGrid::keyReleaseEvent(QKeyEvent* event) {
    if (OnKeyUp) OnKeyUp(*event);
    event->accept();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        int col = -1, row = -1;
        MouseToCell(event->position().toPoint(), col, row);
        if (col >= 1 && row >= 1) {
            // With editing on, a first click only moves to the cell and a click on the current
            // cell opens the editor; no block is dragged. Without editing, the press starts a
            // selection, and Shift keeps the old anchor.
            if (FEditing) {
                if (col == FCol && row == FRow) {
                    ShowEditor();
                } else {
                    MoveCurrent(col, row, true);
                }
            } else {
                FState = State::Selecting;
                MoveCurrent(col, row, !((event->modifiers() & Qt::ShiftModifier) && FRangeSelect));
            }
        } else if (FRowMoving && col == 0 && row >= 1) {
            FState = State::RowMoving;
            // Both ends start equal, so a plain click on a row header moves nothing.
            FMoveFrom = FMoveTo = row;
            viewport()->update();
        }
    }
    if (OnMouseDown) OnMouseDown(*event);
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (FState != State::Normal) {
        int row = RowAt(pos.y());
        // Past the bottom edge the target is the first row not shown whole, so each mouse move
        // scrolls one row further. With top row 1 and three whole rows, the target is row 4.
        if (pos.y() >= viewport()->height()) row = std::min(FTopRow + VisibleRowCount(), RowCount() - 1);
        // Over the header or above the view the target is the row before the first shown, down to
        // row 1.
        if (pos.y() < FRowHeights[0]) row = std::max(FTopRow - 1, 1);
        if (FState == State::Selecting && FRangeSelect) {
            int col = ColAt(pos.x());
            if (pos.x() >= viewport()->width()) col = std::min(FLeftCol + VisibleColCount(), ColCount() - 1);
            // Over the fixed column of a grid scrolled sideways, the selection steps one column to
            // the left of the first shown.
            if (col < 1) col = FLeftCol > 1 && pos.x() < FColWidths[0] ? FLeftCol - 1 : std::max(col, 1);
            if (row >= 1) MoveCurrent(col, row, false);
        } else if (FState == State::RowMoving && row >= 1) {
            FMoveTo = row;
            ScrollIntoView(FCol, row);
            viewport()->update();
        }
    }
    if (OnMouseMove) OnMouseMove(pos.x(), pos.y());
}

void TDrawGrid::FinishRowMove() {
    const int from = FMoveFrom, to = FMoveTo;
    if (from == to) return;
    // The current cell and the anchor stay on the rows they stood on.
    auto follow = [from, to](int r) {
        // Moving row 2 to 5 turns 2 into 5 and 3, 4, 5 into 2, 3, 4. Moving 5 to 2 turns 5 into 2
        // and 2, 3, 4 into 3, 4, 5. Rows outside that span keep their numbers.
        if (r == from) return to;
        if (from < to && r > from && r <= to) return r - 1;
        if (from > to && r >= to && r < from) return r + 1;
        return r;
    };
    FRow = follow(FRow);
    FAnchorRow = follow(FAnchorRow);
    // The owner reorders its rows here, and already sees the adjusted current row and selection.
    if (OnRowMoved) OnRowMoved(from, to);
    viewport()->update();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent*) {
    const bool rowMoved = FState == State::RowMoving;
    // Reset before FinishRowMove, so the owner's hook runs with the drag already over.
    FState = State::Normal;
    if (rowMoved) FinishRowMove();
    viewport()->update();
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A handler of its own replaces the opening of the editor.
        if (OnDblClick) {
            OnDblClick();
        } else if (FEditing) {
            ShowEditor();
        }
    }
    // Qt delivers the second press of a double click as this event instead of a press, so the hook
    // is called here too.
    if (OnMouseDown) OnMouseDown(*event);
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units and scrolls three rows; turning away from the user gives a
    // positive delta and lowers the top row. SetTopRow limits the result.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) SetTopRow(FTopRow - 3 * notches);
    event->accept();
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    PlaceEditor();
    if (OnResize) OnResize();
}

void TDrawGrid::scrollContentsBy(int, int) {
    // The bars' values are read instead of the deltas, so the fields match the bars after any kind
    // of scrolling.
    FTopRow = verticalScrollBar()->value() + 1;
    FLeftCol = horizontalScrollBar()->value() + 1;
    PlaceEditor();
    viewport()->update();
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame is drawn only while the grid has the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TDrawGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // ShowEditor sets the font on opening; this covers a change during an edit.
    if (event->type() == QEvent::FontChange) FEditor->setFont(font());
}

void TDrawGrid::PaintCell(QPainter& painter, int col, int row, const QRect& rect) {
    TGridDrawState state;
    state.Fixed = col == 0 || row == 0;
    state.Selected = !state.Fixed && Selection().Contains(col, row);
    state.Focused = !state.Fixed && col == FCol && row == FRow && hasFocus();
    // The saved state undoes the clip and whatever pen, brush or font the hook sets, so nothing
    // carries over to the edges or the next cell.
    painter.save();
    painter.setClipRect(rect);
    if (OnDrawCell) {
        OnDrawCell(col, row, painter, rect, state);
    } else {
        const QPalette& pal = palette();
        painter.fillRect(rect, state.Fixed      ? pal.color(QPalette::Button)
                               : state.Selected ? pal.color(QPalette::Highlight)
                                                : pal.color(QPalette::Base));
    }
    painter.restore();
    // Drawn after the contents so they cannot cover it: light on top and left, darker below and
    // right, which makes the header look raised.
    if (state.Fixed) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    } else if (state.Focused && !FEditorShown) {
        QPen pen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine);
        painter.setPen(pen);
        // drawRect reaches one pixel past the rectangle's size, hence -2: in a cell 64 wide the
        // frame runs from pixel 1 to 62, one pixel inside on both sides.
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int width = viewport()->width(), height = viewport()->height();
    // Fills the part beyond the last row and column, which no cell paints.
    painter.fillRect(area, palette().color(QPalette::Base));

    // The visible columns and rows with their positions.
    const auto cols = Shown(FColWidths, FLeftCol, width), rows = Shown(FRowHeights, FTopRow, height);
    // Where the last shown cells end; grid lines stop here and do not run on into the empty area.
    const int right = cols.back().second + FColWidths[cols.back().first];
    const int bottom = rows.back().second + FRowHeights[rows.back().first];

    for (const auto& [row, y] : rows) {
        for (const auto& [col, x] : cols) {
            const QRect rect(x, y, FColWidths[col], FRowHeights[row]);
            // Cells outside the area to be repainted are skipped, which saves calls to the owner's
            // hook.
            if (rect.intersects(area)) PaintCell(painter, col, row, rect);
        }
    }

    // Grid lines: dark around the headers, lighter between the cells.
    painter.setPen(palette().color(QPalette::Mid));
    for (const auto& [col, x] : cols) painter.drawLine(x + FColWidths[col], 0, x + FColWidths[col], bottom);
    for (const auto& [row, y] : rows) painter.drawLine(0, y + FRowHeights[row], right, y + FRowHeights[row]);
    painter.setPen(palette().color(QPalette::Shadow));
    // Drawn last, over the lighter lines already at the same place.
    painter.drawLine(FColWidths[0], 0, FColWidths[0], bottom);
    painter.drawLine(0, FRowHeights[0], right, FRowHeights[0]);

    if (FState == State::RowMoving && FMoveTo != FMoveFrom) {
        // Where the dragged row will land: below the target row when moving down, above it when moving up.
        const int top = RowTop(FMoveTo);
        // The target may be scrolled out of view, where RowTop gives -1 and no mark is drawn.
        if (top >= 0) {
            // Both cases land on a grid line, and the mark covers one pixel on either side. A
            // target row of 24 starting at 75 gives 99 when moving down and 74 when moving up.
            const int y = FMoveTo > FMoveFrom ? top + FRowHeights[FMoveTo] : top - kLine;
            painter.fillRect(QRect(0, y - 1, right, 3), palette().color(QPalette::WindowText));
        }
    }
}

}  // namespace lindar
