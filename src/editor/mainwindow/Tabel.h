// The controller of the command grid: when its in-place editor opens, where Enter and the arrows go, and when
// an edit is handed over.
#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace lindar {

class TDrawGrid;

// Keys that start an edit: Backspace, digits and letters, the numeric keypad, F13 and up, and every key that
// types one printable character other than the blank.
bool IsEditStartKey(const QKeyEvent& event);
// Keys whose typing the length limit of a cell text stops: the edit-starting keys without Backspace, and the blank.
// Only the key counts, not its modifiers.
bool IsLengthLimitedKey(const QKeyEvent& event);

// Attaches to a grid for its whole life: hooks the grid's key, mouse and double-click events and takes over its
// set-text hook, so that every edit reaches the saved hook exactly once, for the cell where it began. The
// grid's editing permission is on only between an edit-starting key and its release, so the grid never opens
// an editor on its own.
class TTabel {
public:
    // The grid must outlive the controller and have its set-text hook assigned already.
    explicit TTabel(TDrawGrid& grid);
    // Gives the grid back its own set-text hook and unhooks the rest.
    ~TTabel();
    TTabel(const TTabel&) = delete;
    TTabel& operator=(const TTabel&) = delete;

    // The main window's commands behind Ctrl+Insert, Delete, Shift+Insert and Alt+Backspace; each may be empty.
    std::function<void()> Copy, Delete, Paste, Undo;

    // Commits a pending edit now and closes the editor.
    void FinishEditing();
    // Length of the pending text while an edit is pending, else -1.
    int PendingLength() const { return FEditPending ? static_cast<int>(FPendingText.size()) : -1; }
    bool EditPending() const { return FEditPending; }
    int EditCol() const { return FEditCol; }
    int EditRow() const { return FEditRow; }
    bool ArrowsLeaveCell() const { return FArrowsLeaveCell; }

private:
    bool KeyDown(QKeyEvent& event);
    void KeyUp();
    void MouseDown();
    void DblClick();
    void TextReport(const QString& text);
    void Commit();
    void CloseEditor();
    // Closes the editor and returns to selecting cells, the arrows leaving the cell.
    void BackToSelecting();
    void BeginEdit();
    void SetEditing(bool on);
    void SetRangeSelect(bool on);

    TDrawGrid& FGrid;
    std::function<void(int col, int row, const QString& text)> FSavedSetText;
    bool FEditPending = false;
    int FEditCol = 0, FEditRow = 0;
    QString FPendingText;
    bool FArrowsLeaveCell = true;
    bool FDoubleClickGuard = false;
};

}  // namespace lindar
