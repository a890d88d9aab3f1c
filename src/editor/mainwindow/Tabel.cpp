// The controller of the command grid: when its in-place editor opens, where Enter and the arrows go, and when
// an edit is handed over.
#include "editor/mainwindow/Tabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/mainwindow/DrawGrid.h"

namespace lindar {
namespace {

// Catches keys outside the digit and A to Z codes, such as a punctuation mark or a letter with a
// diacritic. The text must be a single UTF-16 unit, so a key that types nothing gives false. The
// blank is left out because it must not start an edit; IsLengthLimitedKey adds it again.
bool TypesOneCharacter(const QKeyEvent& e) {
    const QString text = e.text();
    return text.size() == 1 && text[0].isPrint() && text[0] != QLatin1Char(' ');
}

bool IsCharacterKey(const QKeyEvent& e) {
    const int key = e.key();
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
           (key >= Qt::Key_F13 && key <= Qt::Key_F24) || TypesOneCharacter(e);
}

// The modifiers that make a combination; the keypad and the layout switch do not.
Qt::KeyboardModifiers Modifiers(const QKeyEvent& e) {
    // A keypad digit carries KeypadModifier; with that masked off, KeyDown sees NoModifier and
    // starts an edit as for the digit in the main row.
    return e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

bool IsEditStartKey(const QKeyEvent& event) { return event.key() == Qt::Key_Backspace || IsCharacterKey(event); }

bool IsLengthLimitedKey(const QKeyEvent& event) { return event.key() == Qt::Key_Space || IsCharacterKey(event); }

TTabel::TTabel(TDrawGrid& grid) : FGrid(grid) {
    // Must come before the next line replaces the hook, since Commit calls the saved one. The
    // replacement ignores the column and row it is passed: an edit belongs to the cell that
    // BeginEdit noted.
    FSavedSetText = grid.OnSetEditText;
    grid.OnSetEditText = [this](int, int, const QString& text) { TextReport(text); };
    grid.OnKeyDown = [this](QKeyEvent& e) { return KeyDown(e); };
    grid.OnKeyUp = [this](QKeyEvent&) { KeyUp(); };
    grid.OnMouseDown = [this](QMouseEvent&) { MouseDown(); };
    grid.OnDblClick = [this] { DblClick(); };
    grid.SetOption(TGridOption::Editing, false);
    grid.SetOption(TGridOption::RangeSelect, true);
    grid.SetOption(TGridOption::AlwaysShowEditor, false);
}

TTabel::~TTabel() {
    FGrid.OnSetEditText = FSavedSetText;
    FGrid.OnKeyDown = nullptr;
    FGrid.OnKeyUp = nullptr;
    FGrid.OnMouseDown = nullptr;
    FGrid.OnDblClick = nullptr;
}

void TTabel::SetEditing(bool on) { FGrid.SetOption(TGridOption::Editing, on); }

void TTabel::SetRangeSelect(bool on) { FGrid.SetOption(TGridOption::RangeSelect, on); }

void TTabel::CloseEditor() { FGrid.SetEditorMode(false); }

void TTabel::BackToSelecting() {
    // The editor closes while FEditPending is still set, because TextReport commits only a report
    // that comes with the editor closed and the flag up.
    CloseEditor();
    FArrowsLeaveCell = true;
    SetEditing(false);
    SetRangeSelect(true);
}

// Notes the cell now because the current cell may have moved by the time Commit runs. It runs
// again for further edit-starting keys during the same edit.
void TTabel::BeginEdit() {
    SetEditing(true);
    SetRangeSelect(false);
    FEditCol = FGrid.Col();
    FEditRow = FGrid.Row();
    FEditPending = true;
}

void TTabel::Commit() {
    if (FSavedSetText) FSavedSetText(FEditCol, FEditRow, FPendingText);
}

// Returning true uses the key up; false leaves it to the grid or its open editor.
bool TTabel::KeyDown(QKeyEvent& e) {
    const int key = e.key();
    const Qt::KeyboardModifiers mods = Modifiers(e);
    const bool editorOpen = FGrid.EditorMode();

    if ((mods & Qt::ShiftModifier) && IsMovementKey(key)) {
        BackToSelecting();
        return false;  // the grid extends the selection
    }
    if (IsEditStartKey(e)) {
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
            BeginEdit();
            return false;  // the grid opens its editor and the key goes into it
        }
        if (key == Qt::Key_Backspace && mods == Qt::AltModifier) {
            // The edit is handed over first, so that Undo runs with the typed text already
            // committed.
            FinishEditing();
            if (Undo) Undo();
            return true;
        }
        return false;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            BackToSelecting();
            const int last = FGrid.ColCount() - 1;
            if (FGrid.Col() < last) {
                FGrid.FocusCell(FGrid.Col() + 1, FGrid.Row());
            } else {
                FGrid.FocusCell(1, std::min(FGrid.Row() + 1, FGrid.RowCount() - 1));
            }
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: FArrowsLeaveCell = true; return false;
        case Qt::Key_Home:
        case Qt::Key_End: FArrowsLeaveCell = false; return false;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (!editorOpen || !FArrowsLeaveCell) return false;
            CloseEditor();
            SetEditing(false);
            SetRangeSelect(true);
            const int col = FGrid.Col() + (key == Qt::Key_Left ? -1 : 1);
            // Left in column 1 gives 0 and fails this check: the editor is closed and the key used
            // up, but the current cell stays.
            if (col >= 1 && col < FGrid.ColCount()) FGrid.FocusCell(col, FGrid.Row());
            return true;
        }
        case Qt::Key_Insert: {
            if (editorOpen) return false;
            bool handled = false;
            if (mods & Qt::ShiftModifier) {
                FinishEditing();
                if (Paste) Paste();
                handled = true;
            }
            if (mods & Qt::ControlModifier) {
                FinishEditing();
                if (Copy) Copy();
                handled = true;
            }
            return handled;
        }
        case Qt::Key_Delete:
            if (editorOpen) return false;
            FinishEditing();
            if (Delete) Delete();
            return true;
        case Qt::Key_F2:
            FArrowsLeaveCell = false;
            BeginEdit();
            return false;  // the grid opens its editor
        default: return false;
    }
}

void TTabel::KeyUp() { SetEditing(false); }

// Leaves FEditPending down, so closing the editor without typing commits nothing; the first
// edit-starting key typed raises it through BeginEdit.
void TTabel::DblClick() {
    FArrowsLeaveCell = false;
    SetEditing(true);
    SetRangeSelect(false);
    FGrid.SetEditorMode(true);
    FDoubleClickGuard = true;
}

void TTabel::MouseDown() {
    // The first mouse-down report after a double click is skipped, or BackToSelecting would close
    // the editor that DblClick has just opened.
    if (FDoubleClickGuard) {
        FDoubleClickGuard = false;
        return;
    }
    BackToSelecting();
    FEditPending = false;
    FPendingText.clear();
}

void TTabel::TextReport(const QString& text) {
    FPendingText = text;
    // While the editor is open the text is only kept, which is what PendingLength measures.
    if (FGrid.EditorMode() || !FEditPending) return;
    FEditPending = false;
    FArrowsLeaveCell = true;
    Commit();
    FPendingText.clear();
}

void TTabel::FinishEditing() {
    if (!FEditPending) return;
    // Lowered before CloseEditor, so that a report sent during the closing only refreshes
    // FPendingText and the Commit below stays the only one.
    FEditPending = false;
    CloseEditor();
    FArrowsLeaveCell = true;
    SetEditing(false);
    FGrid.SetOption(TGridOption::AlwaysShowEditor, false);
    SetRangeSelect(true);
    Commit();
    FPendingText.clear();
}

}  // namespace lindar
