// Cell pictures: the cell size from the font, the unit coordinates, the reduction curve and its reuse.
#include "editor/tapeview/Graafika.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

using namespace lindar;

namespace {

// Liberation Mono (what "Courier New" resolves to) advances 0.6 em: 15 pixels give 9-pixel cells.
QFont NinePixelFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    return font;
}

// Whether every pixel of the picture has the colour.
bool AllPixels(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) return false;
    return true;
}

// Bounding box of the pixels that differ from the background.
QRect Drawn(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (background & 0xffffff)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class GraafikaTest : public QObject {
    Q_OBJECT
private slots:
    void CellSizeFollowsTheFont() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        QCOMPARE(g.CellWidth(), 9);
        QCOMPARE(g.CellHeight(), QFontMetrics(NinePixelFont()).height());
        QCOMPARE(g.LargePicture().width(), 36);
        QCOMPARE(g.LargePicture().height(), 4 * g.CellHeight());
        QCOMPARE(g.XScale(), 32.4);
        QCOMPARE(g.YOffset(), 4 * g.CellHeight() / 10.0);
        QCOMPARE(g.YScale(), 4 * g.CellHeight() * 0.8);
        QCOMPARE(g.CellPicture().size(), QSize(9, g.CellHeight()));
    }

    // Text in the cell font keeps to the cells: a fractional advance would drift away from them.
    void CellFontAdvancesOneCellPerCharacter_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("8") << 8 << false;
        QTest::newRow("10 bold") << 10 << true;
        QTest::newRow("12 bold") << 12 << true;
    }
    void CellFontAdvancesOneCellPerCharacter() {
        QFETCH(int, points);
        QFETCH(bool, bold);
        TGraafika g;
        g.SetFont(QFont(QStringLiteral("Courier New"), points, bold ? QFont::Bold : QFont::Normal));
        const QString text(100, u'0');
        QCOMPARE(qRound(QFontMetricsF(g.CellFont()).horizontalAdvance(text)), 100 * g.CellWidth());
    }

    // The unit square covers the left nine tenths and the middle eight tenths of the large picture.
    void UnitSquareLeavesTheSeparatingMargins() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        g.Clear(Qt::white);
        g.FillBox(Qt::black, 0, 0, 1, 1);
        const int h = g.LargePicture().height();
        QCOMPARE(Drawn(g.LargePicture(), qRgb(255, 255, 255)),
                 QRect(QPoint(0, qRound(h / 10.0)), QPoint(31, qRound(h * 0.9) - 1)));
    }

    // Every uniform grey survives the trip through the curve and back; black and white included.
    void UniformPicturesReduceToTheirOwnColour() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        for (int v = 0; v < 256; ++v) {
            g.Clear(QColor(v, v, v));
            QVERIFY2(AllPixels(g.CellPicture(), qRgb(v, v, v)), qPrintable(QString::number(v)));
        }
        g.Clear(QColor(255, 0, 0));
        QVERIFY(AllPixels(g.CellPicture(), qRgb(255, 0, 0)));
    }

    // Half black, half white averages on the curve to 178, well above the plain mean of 128.
    void MixedBlocksAverageOnTheCurve() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        g.Clear(Qt::white);
        g.FillBox(Qt::black, 0, -1, 4.0 / g.XScale() / 2, 2);  // the two leftmost pixel columns, full height
        QCOMPARE(qRed(g.CellPicture().pixel(0, 0)), 178);
        QCOMPARE(qRed(g.CellPicture().pixel(1, 0)), 255);
    }

    void RenderingAgainReusesTheReduction() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        g.ArrowIcon(Qt::red, Qt::lightGray, Qt::black, 0, 0, 1);
        QImage first(g.CellWidth() * 2, g.CellHeight(), QImage::Format_RGB32);
        first.fill(Qt::white);
        QImage second = first;
        {
            QPainter painter(&first);
            g.Render(0, 0, painter);
        }
        const int reductions = g.ReductionCount();
        {
            QPainter painter(&second);
            g.Render(0, 0, painter);
            g.Render(g.CellWidth(), 0, painter);
        }
        QCOMPARE(g.ReductionCount(), reductions);
        QCOMPARE(second.copy(0, 0, g.CellWidth(), g.CellHeight()), first.copy(0, 0, g.CellWidth(), g.CellHeight()));
        QCOMPARE(second.copy(g.CellWidth(), 0, g.CellWidth(), g.CellHeight()),
                 first.copy(0, 0, g.CellWidth(), g.CellHeight()));
        g.DiamondIcon(Qt::blue, Qt::lightGray);
        QVERIFY(g.CellPicture() != second.copy(0, 0, g.CellWidth(), g.CellHeight()));
        QCOMPARE(g.ReductionCount(), reductions + 1);
    }

    // In a cell taller than wide the round icons fill a square of the usable width, centred vertically.
    void RoundIconsAreCentredInASquare() {
        TGraafika g;
        g.SetFont(NinePixelFont());
        const double xScale = g.XScale(), yOffset = g.YOffset(), yScale = g.YScale();
        QVERIFY(yScale > xScale);
        g.GearIcon(Qt::black, Qt::white);
        QCOMPARE(g.XScale(), xScale);
        QCOMPARE(g.YOffset(), yOffset);
        QCOMPARE(g.YScale(), yScale);
        const QRect gear = Drawn(g.LargePicture(), qRgb(255, 255, 255));
        const int h = g.LargePicture().height();
        QVERIFY2(qAbs(gear.top() - (h - 1 - gear.bottom())) <= 1, qPrintable(QString::number(gear.top())));
        QVERIFY(qAbs(gear.width() - gear.height()) <= 1);
        QVERIFY(gear.right() <= 32);  // the right tenth stays background
    }
};

QTEST_MAIN(GraafikaTest)
#include "Graafika_test.moc"
