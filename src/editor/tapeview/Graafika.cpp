// Cell pictures: shapes on a picture four times the cell's size, averaged down on an exponential curve.
#include "editor/tapeview/Graafika.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lindar {

namespace {

// The curve's top entry: sixteen of them still fit in 32 bits.
constexpr double kTableTop = 67108863.0;  // 2^26 - 1

// The angle is in radians around the cell's centre. Since y points down, growing angles turn
// clockwise: 0 gives (0.5 + r, 0.5) on the right, and three quarters of a turn gives the top.
TUnitPoint Polar(double r, double a) { return {0.5 + r * std::cos(a), 0.5 + r * std::sin(a)}; }

// Plain fills: the smoothing comes from the reduction, not from the painter.
void Prepare(QPainter& painter, QColor colour) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The pen takes the fill's colour, so the outline becomes part of the shape and widens it.
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
}

}  // namespace

TGraafika::TGraafika() {
    FFont.setFamily(QStringLiteral("Courier New"));
    FontChanged();
}

void TGraafika::SetFont(const QFont& font) {
    FFont = font;
    FontChanged();
}

void TGraafika::FontChanged() {
    QFontMetrics metrics(FFont);
    // The advance of one character averaged over eight and rounded, so fractional advances line up.
    int nine = metrics.horizontalAdvance(QStringLiteral("AAAAAAAAA"));
    int one = metrics.horizontalAdvance(QStringLiteral("A"));
    // Nine advances less one leave eight, and the 4 rounds the division to nearest: 65 and 7 give
    // (58 + 4) / 8 = 7. At least 1 keeps the pictures from being empty.
    FCellWidth = std::max(1, (nine - one + 4) / 8);
    FCellHeight = std::max(1, metrics.height());
    // Reduce relies on this exact factor of four and on the 32-bit format, which it reads as QRgb
    // values.
    FLargePicture = QImage(4 * FCellWidth, 4 * FCellHeight, QImage::Format_RGB32);
    FLargePicture.fill(Qt::white);
    FYOffset = FLargePicture.height() / 10.0;
    FXScale = FLargePicture.width() * 0.9;
    FYScale = FLargePicture.height() - 2 * FYOffset;
    FCellPicture = QImage(FCellWidth, FCellHeight, QImage::Format_RGB32);
    Changed();
}

QFont TGraafika::CellFont() const {
    QFont font = FFont;
    const qreal advance = QFontMetricsF(FFont).horizontalAdvance(QChar(u'A'));
    // The spacing is added to each character's advance and may be negative: an advance of 7.2 in a
    // 7-pixel cell gives -0.2.
    font.setLetterSpacing(QFont::AbsoluteSpacing, FCellWidth - advance);
    return font;
}

void TGraafika::Clear(QColor colour) {
    FLargePicture.fill(colour);
    Changed();
}

QRect TGraafika::PixelBox(double left, double top, double right, double bottom) const {
    const int l = int(std::lround(left * FXScale));
    const int t = int(std::lround(top * FYScale + FYOffset));
    const int r = int(std::lround(right * FXScale));
    const int b = int(std::lround(bottom * FYScale + FYOffset));
    // Right and bottom are exclusive, so boxes sharing an edge neither overlap nor leave a gap. In
    // a picture 36 pixels wide the unit box runs from 0 to lround(32.4) = 32 and fills columns 0
    // to 31.
    return QRect(l, t, r - l, b - t);
}

void TGraafika::FillBox(QColor colour, double left, double top, double right, double bottom) {
    QPainter painter(&FLargePicture);
    painter.fillRect(PixelBox(left, top, right, bottom), colour);
    Changed();
}

void TGraafika::FillEllipse(QColor colour, double x1, double y1, double x2, double y2) {
    QPainter painter(&FLargePicture);
    Prepare(painter, colour);
    // The box's right and bottom edges lie outside the figure; a 1-pixel pen adds one pixel on each side.
    painter.drawEllipse(PixelBox(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    Changed();
}

void TGraafika::FillPolygon(QColor colour, std::initializer_list<TUnitPoint> points) {
    QPolygon polygon;
    for (TUnitPoint p : points) polygon << QPoint(int(p.x * FXScale), int(p.y * FYScale + FYOffset));
    QPainter painter(&FLargePicture);
    Prepare(painter, colour);
    painter.drawPolygon(polygon);
    Changed();
}

void TGraafika::FillTriangle(QColor colour, TUnitPoint a, TUnitPoint b, TUnitPoint c) {
    FillPolygon(colour, {a, b, c});
}

void TGraafika::FillQuad(QColor colour, TUnitPoint a, TUnitPoint b, TUnitPoint c, TUnitPoint d) {
    FillPolygon(colour, {a, b, c, d});
}

void TGraafika::ArrowIcon(QColor fill, QColor background, QColor outline, double x0, double y0, double size) {
    const double s = size;
    Clear(background);
    // The outline arrow goes first and the smaller fill arrow over it, so what stays uncovered
    // forms the rim. The fill's shaft ends at 0.56, where its head begins, so no outline shows
    // between them.
    FillBox(outline, x0 + 0.32 * s, y0, x0 + 0.68 * s, y0 + 0.5 * s);
    FillTriangle(outline, {x0, y0 + 0.5 * s}, {x0 + s, y0 + 0.5 * s}, {x0 + 0.5 * s, y0 + s});
    FillBox(fill, x0 + 0.38 * s, y0 + 0.06 * s, x0 + 0.62 * s, y0 + 0.56 * s);
    FillTriangle(fill, {x0 + 0.14 * s, y0 + 0.56 * s}, {x0 + 0.86 * s, y0 + 0.56 * s}, {x0 + 0.5 * s, y0 + 0.94 * s});
}

void TGraafika::DiamondIcon(QColor fill, QColor background) {
    Clear(background);
    FillQuad(Qt::black, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5});
    FillQuad(fill, {0.5, 0.1}, {0.9, 0.5}, {0.5, 0.9}, {0.2, 0.5});
}

template <class Draw>
void TGraafika::InSquare(Draw draw) {
    const double xScale = FXScale, yOffset = FYOffset, yScale = FYScale;
    if (FYScale > FXScale) {
        FYOffset += (FYScale - FXScale) / 2;
        FYScale = FXScale;
    } else {
        FXScale = FYScale;
    }
    draw();
    FXScale = xScale;
    FYOffset = yOffset;
    FYScale = yScale;
}

void TGraafika::ClockIcon(QColor minuteHand, QColor hourHand, QColor ticks, QColor background) {
    InSquare([&] {
        Clear(background);
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            FillQuad(ticks, Polar(0.42, a + 0.08), Polar(0.5, a + 0.07), Polar(0.5, a - 0.07), Polar(0.42, a - 0.08));
        }
        FillTriangle(hourHand, {0.5, 0.45}, {0.85, 0.5}, {0.5, 0.55});
        FillQuad(minuteHand, {0.45, 0.5}, {0.5, 0.55}, {0.55, 0.5}, {0.5, 0.05});
    });
}

void TGraafika::GearIcon(QColor gear, QColor background) {
    InSquare([&] {
        Clear(background);
        FillEllipse(gear, 0.12, 0.12, 0.88, 0.88);
        // The hole is painted in the background colour, so it must follow the body. The teeth
        // start at radius 0.37, just inside the body's 0.38, and so join it without touching the
        // hole.
        FillEllipse(background, 0.4, 0.4, 0.6, 0.6);
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            FillQuad(gear, Polar(0.37, a + 0.2), Polar(0.5, a + 0.05), Polar(0.5, a - 0.05), Polar(0.37, a - 0.2));
        }
    });
}

// Entry i is (g^i - 1) * k, with k chosen so that entry 0 is 0 and entry 255 is the top value. The
// base must differ from 1, or k and the inverse logarithm would divide by zero. Both inverse
// factors belong to this table and must be recomputed with it.
void TGraafika::BuildCurve() {
    const double g = FCurveBase;
    const double k = kTableTop / (std::pow(g, 255) - 1);
    for (int i = 0; i < 256; ++i) FTable[i] = std::uint32_t(std::lround((std::pow(g, i) - 1) * k));
    FInvLnBase = 1 / std::log(g);
    FInvSixteenK = 1 / (16 * k);
    FCurveChanged = false;
}

// Each cell pixel averages its 4 x 4 block on the curve: dark thin lines weigh more than a plain mean
// would give them, so they stay visible at cell size.
void TGraafika::Reduce() {
    if (FCurveChanged) BuildCurve();
    for (int py = 0; py < FCellHeight; ++py) {
        // scanLine detaches a shared image, so copies a caller took of an earlier cell picture
        // keep their content.
        QRgb* out = reinterpret_cast<QRgb*>(FCellPicture.scanLine(py));
        for (int px = 0; px < FCellWidth; ++px) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 4; ++dy) {
                const QRgb* in = reinterpret_cast<const QRgb*>(FLargePicture.constScanLine(4 * py + dy)) + 4 * px;
                for (int dx = 0; dx < 4; ++dx) {
                    r += FTable[qRed(in[dx])];
                    g += FTable[qGreen(in[dx])];
                    b += FTable[qBlue(in[dx])];
                }
            }
            auto channel = [this](std::uint32_t sum) {
                // Inverts the table: the sum divided by 16k, plus 1, is the mean of g^i, and its
                // logarithm to base g is the channel value. Eight black and eight white pixels
                // give a mean of about 3.46 and so 178.
                long v = std::lround(std::log(sum * FInvSixteenK + 1) * FInvLnBase);
                return int(std::clamp(v, 0L, 255L));
            };
            out[px] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    FReduced = true;
    ++FReductions;
}

// The reference is to the member picture, whose content changes with the first reduction after a
// later drawing; copy it to keep it.
const QImage& TGraafika::CellPicture() {
    if (!FReduced) Reduce();
    return FCellPicture;
}

void TGraafika::Render(int x, int y, QPainter& canvas) { canvas.drawImage(QPoint(x, y), CellPicture()); }

}  // namespace lindar
