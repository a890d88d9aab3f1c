// Pictures one tape cell in size: drawn at four times the size, then reduced on a brightness curve.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <initializer_list>

class QPainter;

namespace lindar {

// A point in unit coordinates of the cell: x from 0 to 1 spans the left 90% of the cell (the right tenth
// separates neighbours), y from 0 to 1 the middle 80% of its height; y points down.
struct TUnitPoint {
    double x;
    double y;
};

// Draws the head arrow and the small icons at the size of one character of the tape font.
// An owner draws one picture, then renders it into every cell that shows it; the reduction to cell size
// runs once per drawing, not once per render.
class TGraafika {
public:
    // The font is "Courier New" until the owner gives its own; the cell size follows it.
    TGraafika();

    const QFont& Font() const { return FFont; }
    // Takes the font and recomputes the cell size and both pictures' sizes (their content is lost).
    void SetFont(const QFont& font);

    // One character of the font: the advance averaged over eight characters, and the font's height.
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }
    // The font spaced so that every character advances exactly CellWidth pixels: text drawn with it stays
    // in step with the cells however many characters it has (the font's own advance may be fractional).
    QFont CellFont() const;

    // Mapping of unit coordinates onto the large picture: pixel (x * XScale, y * YScale + YOffset).
    double XScale() const { return FXScale; }
    double YOffset() const { return FYOffset; }
    double YScale() const { return FYScale; }

    // Drawing on the large picture, in unit coordinates. Each clears the reduced state.
    void Clear(QColor colour);
    // Corners rounded to the nearest pixel.
    void FillBox(QColor colour, double left, double top, double right, double bottom);
    // The ellipse inside the box; corners rounded to the nearest pixel.
    void FillEllipse(QColor colour, double x1, double y1, double x2, double y2);
    // Filled polygons, outline included; coordinates truncated to whole pixels.
    void FillTriangle(QColor colour, TUnitPoint a, TUnitPoint b, TUnitPoint c);
    void FillQuad(QColor colour, TUnitPoint a, TUnitPoint b, TUnitPoint c, TUnitPoint d);

    // The whole picture: a downward arrow of the given size with its top-left corner at (x0, y0).
    void ArrowIcon(QColor fill, QColor background, QColor outline, double x0, double y0, double size);
    // A black-rimmed diamond filled with the colour.
    void DiamondIcon(QColor fill, QColor background);
    // A clock face with twelve ticks, the hour hand pointing right and the minute hand up; drawn in a square.
    void ClockIcon(QColor minuteHand, QColor hourHand, QColor ticks, QColor background);
    // A toothed wheel with a hole; drawn in a square.
    void GearIcon(QColor gear, QColor background);

    // Reduces the large picture if something was drawn since the last reduction, then copies the cell
    // picture onto the canvas with its top-left corner at (x, y).
    void Render(int x, int y, QPainter& canvas);
    // The reduced picture of what was drawn last (reduced now if needed).
    const QImage& CellPicture();
    // The drawing surface, four times the cell in each direction.
    const QImage& LargePicture() const { return FLargePicture; }
    // How many reductions have run: lets a caller see that rendering again reused the cell picture.
    int ReductionCount() const { return FReductions; }

private:
    void FontChanged();
    void BuildCurve();
    void Reduce();
    void Changed() { FReduced = false; }
    // The box on the large picture, corners rounded to the nearest pixel.
    QRect PixelBox(double left, double top, double right, double bottom) const;
    // Fills the polygon through the points, outline included, coordinates truncated to whole pixels.
    void FillPolygon(QColor colour, std::initializer_list<TUnitPoint> points);
    // Runs draw() with the y axis (or x axis) squeezed so that unit coordinates cover a square.
    template <class Draw>
    void InSquare(Draw draw);

    double FCurveBase = 1.007;
    QFont FFont;
    bool FCurveChanged = true;
    std::array<std::uint32_t, 256> FTable{};
    double FInvSixteenK = 0;  // 1 / (16 K)
    double FInvLnBase = 0;    // 1 / ln(curve base)
    QImage FLargePicture;
    QImage FCellPicture;
    int FCellWidth = 0;
    int FCellHeight = 0;
    bool FReduced = false;
    double FXScale = 0;
    double FYOffset = 0;
    double FYScale = 0;
    int FReductions = 0;
};

}  // namespace lindar
