// The situation panel: pictures and fields for the leftmost visible cell, head place, state and time
// moment, then the stop reason.
#pragma once

#include <QLabel>
#include <QWidget>

class QLineEdit;

namespace lindar {

class TGraafika;

// A picture one character cell in size that reports clicks.
class TCellImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Panel2: Image1 Edit1 Image2 Edit2 Image3 Edit3 Image4 Edit4, then Edit5, left to right, sized in
// character cells of the grid font. The fields are plain line edits; the main window attaches its
// integer edits to Edit1 to Edit4. Edit5 is read-only, outside the tab order and hidden until a stop
// reason is shown.
class TSituationPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSituationPanel(QWidget* parent = nullptr);

    TCellImage* Image1;  // leftmost visible cell: a blue diamond
    TCellImage* Image2;  // head place: an aqua arrow
    TCellImage* Image3;  // state: a black gear
    TCellImage* Image4;  // time moment: a clock
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;

    // Draws the four pictures at the renderer's cell size, on the button face colour.
    void DrawPictures(TGraafika& graafika);
    // Places pictures and fields for character cells of w x h pixels (each field as wide as its
    // maximum length in cells, followed by one empty cell; one more before Edit5, which is 255 cells
    // wide); the panel becomes one cell plus twice the edge width high.
    void LayoutCells(int w, int h);

private:
    static constexpr int EdgeWidth = 2;
};

}  // namespace lindar
