// The configuration frame: a row of head markers over a row of tape characters, one cell per character.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "editor/tapeview/Graafika.h"

class QFrame;
class QLineEdit;

namespace lindar {

// Shows one configuration: the marker row (the head as a red arrow, every other visible cell as a hollow
// arrow) above the tape row, one character of the fixed-pitch tape font per cell. Cells on the left that
// are not part of the tape (OffTapeCells) are covered black. The frame knows nothing of machines: its
// owner gives it the text of the visible cells, the first visible cell's index, the head's cell and the
// characters allowed, and hears of the user's changes through OnChange.
//
// Editable frames: the user types the tape (only AllowedChars and Backspace reach it) and commits it with
// Enter or by leaving the row; a click on the marker row moves the head. Read-only frames never clean or
// report their text. Moving the mouse over the frame sets PointedCell and shows it as the hint.
// The height is fixed at two cells plus the edges; the width decides VisibleCells.
class TKonfiguratsioon : public QWidget {
    Q_OBJECT
public:
    // The system's edge width around the rows.
    static constexpr int EdgeWidth = 2;

    // A frame 304 wide with "Courier New" 12 bold, allowed characters "-01", editable.
    explicit TKonfiguratsioon(QWidget* parent = nullptr);
    ~TKonfiguratsioon() override;

    // Fired when the user committed a changed tape text or moved the head.
    std::function<void(TKonfiguratsioon&)> OnChange;
    // Fired after every click on the marker row (after OnChange when the click moved the head).
    std::function<void(TKonfiguratsioon&)> OnClick;

    // The tape font; every change recomputes the cell size, fixes the height and lays the rows out again.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);

    // The tape text (code page 1257) of the visible tape cells. SetText records it as LastText, shows it
    // and cleans it; GetText cleans first.
    void SetText(const std::string& text);
    std::string GetText();
    const std::string& LastText() const { return FLastText; }
    // Editable frames only: keeps the allowed characters, drops trailing blanks (the first allowed
    // character) and cuts the text to the tape row's cells.
    void CleanText();
    // Cleans the text; when it differs from LastText and OnChange is assigned, it becomes LastText and
    // OnChange fires (without a handler nothing is reported, so LastText stays).
    void Commit();

    // The characters that may stand on the tape, blank first (code page 1257).
    const std::string& AllowedChars() const { return FAllowedChars; }
    void SetAllowedChars(const std::string& chars) { FAllowedChars = chars; }

    bool ReadOnly() const { return FReadOnly; }
    // A read-only tape row also leaves the tab order.
    void SetReadOnly(bool readOnly);

    QColor EditColour() const { return FEditColour; }
    void SetEditColour(QColor colour);
    QColor HeadColour() const { return FHeadColour; }
    void SetHeadColour(QColor colour);
    QColor MarkerBackground() const { return FMarkerBackground; }
    void SetMarkerBackground(QColor colour);
    QColor OutlineColour() const { return FOutlineColour; }
    void SetOutlineColour(QColor colour);

    // Makes the frame exactly n cells wide; ignored when n <= 0 or the width would exceed 32000 pixels.
    void SetCellCount(int n);
    // How many cells fit in the frame's width (also while a hidden frame waits for its resize event).
    int VisibleCells() const;

    // Tape index of the leftmost visible cell; changing it moves the head marker with the view.
    int FirstCell() const { return FFirstCell; }
    void SetFirstCell(int index);
    // How many visible cells from the left are not part of the tape; at most VisibleCells.
    int OffTapeCells() const;
    void SetOffTapeCells(int n);
    // Tape index of the cell under the head; the marker is drawn only while that cell is visible.
    int HeadCell() const { return FHeadCell; }
    void SetHeadCell(int index);

    // Tape index of the cell under the mouse at its last move or press; read it in OnClick.
    int PointedCell() const { return FPointedCell; }

    // The parts of the frame, for owners that place focus or read hints.
    QLineEdit* TapeEdit() const { return FTapeEdit; }
    QWidget* MarkerImage() const;
    QWidget* OffTapePanel() const { return FOffTapePanel; }
    // The marker row as drawn, VisibleCells cells wide and one cell high.
    const QImage& MarkerPicture() const { return FMarkerPicture; }
    TGraafika& Drawer() { return FDrawer; }

    // The width SetCellCount gave (304 before), two cells and the edges high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TMarkerRow;

    void FontChanged();
    void Layout();
    bool IsVisible(int index) const;
    void DrawEmptyMarker();
    void DrawHeadMarker();
    void MarkerAt(int index, bool head);
    // Calls the handler through a copy of it, so that it may replace itself.
    void Notify(const std::function<void(TKonfiguratsioon&)>& handler);
    void PointAt(int x, int base);
    void MarkerRowClicked();
    bool TapeKeyPress(class QKeyEvent* event);

    QFrame* FBackground = nullptr;
    TMarkerRow* FMarkerImage = nullptr;
    QLineEdit* FTapeEdit = nullptr;
    QWidget* FOffTapePanel = nullptr;
    TGraafika FDrawer;
    QImage FMarkerPicture;
    QFont FFont;
    QColor FEditColour;
    QColor FHeadColour;
    QColor FMarkerBackground;
    QColor FOutlineColour;
    int FFirstCell = 0;
    int FOffTapeCells = 0;
    int FHeadCell = 0;
    bool FReadOnly = false;
    int FPointedCell = 0;
    std::string FAllowedChars;
    std::string FLastText;
    bool FMarkerPressed = false;
    int FPreferredWidth = 304;  // what SetCellCount asked for last
};

}  // namespace lindar
