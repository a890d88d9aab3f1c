// Speed-button pictures: simple shapes that read at 16 x 16 pixels.
#include "editor/mainwindow/SpeedButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace lindar {
namespace {

// Paints the speed-button pictures from a number, using a shared palette and a few helper shapes.
// SpeedButtonIcon checks the number, prepares a transparent pixmap and hands its painter to Draw,
// whose switch picks the shapes. The painter's pen and brush carry over from one shape to the
// next, so each helper and case sets what it needs before drawing. Later shapes cover earlier
// ones, which makes the order of calls part of the picture. Outlines mostly sit on half-pixel
// coordinates, where a pen one pixel wide fills whole pixels and stays sharp under antialiasing.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(30, 90, 200);
const QColor Green(20, 150, 40);
const QColor Red(200, 30, 30);
const QColor Yellow(240, 200, 60);

// Draws a sheet whose top right corner is cut off by 3 pixels. It sets its own pen and brush and
// leaves them changed for the caller.
void Page(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPath(path);
}

void Arrow(QPainter& p, bool left, QColor colour) {
    // A curved arrow: an arc with a head at its end.
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // The two directions mirror each other about x = 8, so a point at x goes to 16 - x: the start
    // at 13 becomes 3 and the tip at 1 becomes 15. A change to one side needs the same change in
    // the other.
    if (left) {
        arc.moveTo(13, 12);
        arc.cubicTo(13, 4, 6, 4, 4, 8);
    } else {
        arc.moveTo(3, 12);
        arc.cubicTo(3, 4, 10, 4, 12, 8);
    }
    p.drawPath(arc);
    // The head is filled without an outline, as the 2-pixel pen of the arc would make it thicker.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(left ? QPolygonF({QPointF(1, 6), QPointF(7, 7), QPointF(3, 11)})
                       : QPolygonF({QPointF(15, 6), QPointF(9, 7), QPointF(13, 11)}));
}

// The x given is the left edge for both directions; the triangle takes 6 pixels to the right of it
// and 10 in height.
void Triangle(QPainter& p, double x, bool right, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(right ? QPolygonF({QPointF(x, 3), QPointF(x + 6, 8), QPointF(x, 13)})
                        : QPolygonF({QPointF(x + 6, 3), QPointF(x, 8), QPointF(x + 6, 13)}));
}

void Table(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawRect(QRectF(1.5, 2.5, 10, 11));
    for (double y : {6.5, 10.5}) p.drawLine(QPointF(1.5, y), QPointF(11.5, y));
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13.5));
}

void Sign(QPainter& p, bool plus, QColor colour) {
    // Flat caps end the stroke exactly at its end points, so the horizontal bar stops at x = 16,
    // the picture's edge.
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 11), QPointF(16, 11));
    if (plus) p.drawLine(QPointF(13, 8), QPointF(13, 14));
}

void Draw(QPainter& p, int number) {
    switch (number) {
        case 1: Page(p, QRectF(3.5, 1.5, 9, 13)); break;  // new machine
        case 2:                                           // open: a folder
            p.setPen(QPen(Ink, 1));
            p.setBrush(Yellow);
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 3.5, 5, 1));
            break;
        case 3:  // save: a diskette
            p.setPen(QPen(Ink, 1));
            p.setBrush(Blue);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Paper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.drawRect(QRectF(3.5, 9.5, 9, 5));
            break;
        case 4:  // test entry: a tape with a pencil mark
            p.setPen(QPen(Ink, 1));
            p.setBrush(Paper);
            // The cells start at 0.5, 5.5 and 10.5 and are 5 wide, so neighbours share one border
            // line and the last ends at 15.5.
            for (int i = 0; i < 3; ++i) p.drawRect(QRectF(0.5 + 5 * i, 6.5, 5, 6));
            p.setBrush(Red);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(5, 1), QPointF(11, 1), QPointF(8, 5)}));
            break;
        case 5:  // start again: bar and backward triangle
            // The bar covers x from 2 to 4 and the first tip touches it at 4. The second triangle
            // starts at 9, one pixel inside the first, which ends at 10.
            p.fillRect(QRectF(2, 3, 2, 10), Green);
            Triangle(p, 4, false, Green);
            Triangle(p, 9, false, Green);
            break;
        case 6: Triangle(p, 5, false, Green); break;  // step back
        case 7: Triangle(p, 5, true, Green); break;   // step forward
        case 8:                                       // run blindly
            Triangle(p, 2, true, Green);
            Triangle(p, 8, true, Green);
            break;
        case 9:  // user guide: a question mark in a circle
            p.setPen(QPen(Blue, 1));
            p.setBrush(Blue);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            // Text is drawn with the pen, not the brush, so the pen turns white here to show on
            // the blue disc.
            p.setPen(Paper);
            p.setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
            p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case 10:  // cut: scissors
            p.setPen(QPen(Ink, 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(2, 10, 4, 4));
            p.drawEllipse(QRectF(10, 10, 4, 4));
            p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1));
            p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1));
            break;
        case 11:  // copy: two pages
            Page(p, QRectF(1.5, 1.5, 8, 10));
            Page(p, QRectF(6.5, 4.5, 8, 10));
            break;
        case 12:  // paste: a clipboard with a page
            p.setPen(QPen(Ink, 1));
            p.setBrush(QColor(180, 130, 70));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(Ink);
            p.drawRect(QRectF(4.5, 1.5, 4, 2));
            // The page comes last so that it covers the board's lower right part.
            Page(p, QRectF(7.5, 6.5, 7, 8));
            break;
        case 13:  // delete: a red cross
            p.setPen(QPen(Red, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        // The table's right border is at 11.5 and the sign starts at 10, so the sign must be drawn
        // second to lie on top.
        case 14: Table(p), Sign(p, true, Green); break;  // insert row
        case 15: Table(p), Sign(p, false, Red); break;   // remove row
        case 16:                                         // refresh the situation: a circular arrow
            p.setPen(QPen(Blue, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree and run counter-clockwise from three o'clock.
            // The arc starts at the top and sweeps 270 degrees round to the right side, leaving
            // the upper right quarter open.
            p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(Blue);
            // The head sits on the arc's starting point (8, 3) and points right into the gap, so
            // the arrow reads as clockwise.
            p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(12, 3), QPointF(8, 6)}));
            break;
        case 17:  // add the current test to the set: a list and a plus
            // The bars end at x = 9, which keeps them clear of the sign starting at 10.
            for (int i = 0; i < 3; ++i) p.fillRect(QRectF(1, 3 + 4 * i, 8, 2), Ink);
            Sign(p, true, Green);
            break;
        case 18:  // the test-set window: a list with ticks
            p.setPen(QPen(Ink, 1));
            p.setBrush(Paper);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            for (int i = 0; i < 3; ++i) {
                // The marks start at y = 4, 7.5 and 11, the middle one red. Each line is 1 high
                // and begins half a pixel lower, which centres it on its 2-pixel mark.
                p.fillRect(QRectF(3, 4 + 3.5 * i, 2, 2), i == 1 ? Red : Green);
                p.fillRect(QRectF(6, 4.5 + 3.5 * i, 7, 1), Ink);
            }
            break;
        case 19: Arrow(p, true, Blue); break;   // undo
        case 20: Arrow(p, false, Blue); break;  // redo
        default: break;
    }
}

}  // namespace

QIcon SpeedButtonIcon(int number) {
    // A new picture needs both a case in Draw and a higher upper bound here.
    if (number < 1 || number > 20) return {};
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, number);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace lindar
