// The space-time diagram window: the current run drawn one row per time moment (sampled evenly over long
// runs) and one column per cell of the used extent, each symbol in its colour, the blank white, the head
// darker with a dot; the shown time moment's row framed; a click on a row goes to its moment; the picture
// can be saved as PNG, one pixel per cell.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/trace/SpaceTime.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace lindar {

class TRunFollower;
class TRunViewSource;
class TSpaceTimeCanvas;

class TSpaceTimeWindow : public QWidget {
    Q_OBJECT
public:
    explicit TSpaceTimeWindow(TRunViewSource& source, QWidget* parent = nullptr);

    QSpinBox* RowsBox;        // "RowsBox": at most this many rows, 2 to 10000
    QSpinBox* ZoomBox;        // "ZoomBox": pixels per cell, 1 to 16
    QPushButton* SaveButton;  // "SaveButton": asks for a file and saves the picture as PNG
    QLabel* Legend;           // "Legend": each symbol's colour
    QLabel* Extent;           // "Extent": the moments and cells shown
    QScrollArea* Scroller;
    QWidget* Canvas;  // "Canvas": the picture at ZoomBox's size

    const SpaceTimePicture& Picture() const { return FPicture; }
    // The picture at one pixel per cell, the head darker.
    const QImage& Image() const { return FImage; }
    // The row framed as the shown time moment's.
    int CurrentRow() const { return FCurrentRow; }
    // Saves the picture as PNG through the save dialog in force; a failed write shows the reason.
    void SavePng();

private:
    friend class TSpaceTimeCanvas;
    void Update(bool runChanged);
    void TakePicture();
    void ShowLegend();
    void RowClicked(int row);
    TRunFollower* FFollower;
    TSpaceTimeCanvas* FCanvas;
    SpaceTimePicture FPicture;
    QImage FImage;
    int FCurrentRow = -1;
    bool FZoomChosen = false;  // the user set the zoom; until then it follows the picture's width
    bool FFitting = false;
};

}  // namespace lindar
