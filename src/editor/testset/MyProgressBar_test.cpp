// The progress bar: its text and inverted colours, its border, its properties and their errors.
#include "editor/testset/MyProgressBar.h"

#include <QtTest>

using namespace lindar;

namespace {

// Checks the bar through its public properties and the pixels of Picture, without showing a
// window. Each slot builds its own bar, and the slots with a _data partner run once per row of
// that table. Colours are compared without their alpha byte. The text is found by comparing a
// picture drawn with it to one drawn without it.
bool IsBlack(QRgb c) { return (c & 0xFFFFFF) == 0; }
bool IsWhite(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

class MyProgressBarTest : public QObject {
    Q_OBJECT

private slots:
    // Left of the bar's end every pixel is black, right of it white; a pixel of the text is the other
    // colour, and at half the text stands on both parts.
    void TextIsInvertedOverTheBar_data() {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("barEnd");  // the first x not covered by the bar
        // The scan starts at x = 1, inside the border, so an end of 1 means that no scanned pixel
        // belongs to the bar.
        QTest::newRow("0/0") << 0 << 0 << QStringLiteral("Testidest On Läbi Töötatud  0/0") << 1;
        // 298 pixels inside the border plus 1 make 299; half of that is 149.5, rounded to the even
        // 150.
        QTest::newRow("half") << 10 << 5 << QStringLiteral("Testidest On Läbi Töötatud  5/10") << 150;
        QTest::newRow("full") << 10 << 10 << QStringLiteral("Testidest On Läbi Töötatud  10/10") << 299;
    }
    void TextIsInvertedOverTheBar() {
        QFETCH(int, max);
        QFETCH(int, progress);
        QFETCH(QString, text);
        QFETCH(int, barEnd);
        TMyProgressBar bar;
        bar.resize(300, 20);
        // The maximum goes first because SetProgress clamps to the limits in force at that moment.
        bar.SetMaxValue(max);
        bar.SetProgress(progress);
        QCOMPARE(bar.Text(), text);
        QCOMPARE(bar.toolTip(), text);
        const QImage withText = bar.Picture();
        // Hiding the text leaves just the bar and its background, the base against which the text
        // pixels are told apart.
        bar.SetShowText(false);
        const QImage plain = bar.Picture();

        int textOnBar = 0;
        int textOnRest = 0;
        // Rows 1 to 18 and columns 1 to 298 leave out the one-pixel border, which is black
        // whatever the progress.
        for (int y = 1; y < 19; ++y) {
            for (int x = 1; x < 299; ++x) {
                const bool onBar = x < barEnd;
                const QRgb base = plain.pixel(x, y);
                QVERIFY2(onBar ? IsBlack(base) : IsWhite(base), qPrintable(QStringLiteral("x=%1").arg(x)));
                const QRgb shown = withText.pixel(x, y);
                // An unchanged pixel is not part of a letter; any other must be the exact opposite
                // of its base.
                if (shown == base) continue;
                QVERIFY(onBar ? IsWhite(shown) : IsBlack(shown));
                ++(onBar ? textOnBar : textOnRest);
            }
        }
        // Without this the loop would also pass if no letter had been drawn at all.
        QVERIFY(textOnBar + textOnRest > 50);
        // Only the row ending at 150 has both parts under the text; the ends 1 and 299 leave a
        // single part.
        if (barEnd > 100 && barEnd < 200) QVERIFY(textOnBar > 0 && textOnRest > 0);
    }

    void SingleBorderIsBlackAndNoBorderLetsTheBarReachTheEdges() {
        TMyProgressBar bar;
        bar.resize(50, 10);
        bar.SetShowText(false);
        QVERIFY(IsBlack(bar.Picture().pixel(0, 0)));
        // Progress is still 0, so the first pixel inside the border shows the background.
        QVERIFY(IsWhite(bar.Picture().pixel(1, 1)));
        bar.SetBorderStyle(TMyProgressBar::TBorderStyle::None);
        QVERIFY(IsWhite(bar.Picture().pixel(0, 0)));
        bar.SetProgress(100);
        // Without a border the bar is computed one pixel wider than the 50 of the widget, so at
        // 100 % it surely covers the last column, x = 49.
        QVERIFY(IsBlack(bar.Picture().pixel(49, 9)));
        bar.SetForeColor(Qt::red);
        // The bar layer is combined with black, so a colour other than black or white also comes
        // out as it was set.
        QCOMPARE(QColor(bar.Picture().pixel(0, 0)), QColor(Qt::red));
    }

    void PercentageRoundsHalvesToEven_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("percentage");
        QTest::newRow("12.5") << 0 << 8 << 1 << 12;
        QTest::newRow("37.5") << 0 << 8 << 3 << 38;
        // 500 / 200 is 2 with remainder 100, exactly half; 2 is even and stays, while 700 / 200 in
        // the next row goes from 3 to 4.
        QTest::newRow("2.5") << 0 << 200 << 5 << 2;
        QTest::newRow("3.5") << 0 << 200 << 7 << 4;
        QTest::newRow("empty range") << 5 << 5 << 5 << 0;
        // The distance between these limits is 4294967294, beyond 32 bits, so this row fails if
        // the arithmetic is not widened.
        QTest::newRow("whole int range") << -2147483647 << 2147483647 << 0 << 50;
    }
    void PercentageRoundsHalvesToEven() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, progress);
        QFETCH(int, percentage);
        TMyProgressBar bar;
        bar.SetMaxValue(max);
        bar.SetMinValue(min);
        bar.SetProgress(progress);
        QCOMPARE(bar.Percentage(), percentage);
    }

    void LimitsAreCheckedAndProgressFollowsThem() {
        TMyProgressBar bar;
        bar.SetProgress(60);
        try {
            // Below the minimum of 0; the lower bound in the message is that minimum plus 1.
            bar.SetMaxValue(-1);
            QFAIL("no error");
        } catch (const EInvalidOperation& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Value must be between 1 and 2147483647"));
        }
        try {
            bar.SetMinValue(101);
            QFAIL("no error");
        } catch (const EInvalidOperation& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Value must be between -2147483647 and 99"));
        }
        // Both refused calls must have left the limits and the progress untouched.
        QCOMPARE(bar.MaxValue(), 100);
        QCOMPARE(bar.MinValue(), 0);
        QCOMPARE(bar.Progress(), 60);

        bar.SetMaxValue(40);
        QCOMPARE(bar.Progress(), 40);
        // 35 lies below the progress of 40, so only the minimum moves.
        bar.SetMinValue(45 - 10);
        bar.SetProgress(1000);
        QCOMPARE(bar.Progress(), 40);
        QCOMPARE(bar.Text(), QStringLiteral("Testidest On Läbi Töötatud  40/40"));
        // Equal limits are accepted, and from here every progress is clamped to 40, even the -5
        // below.
        bar.SetMinValue(40);
        QCOMPARE(bar.Progress(), 40);
        bar.SetProgress(-5);
        QCOMPARE(bar.Progress(), 40);
    }

    void RepaintsOnlyWhenThePercentageChanges() {
        TMyProgressBar bar;
        bar.SetMaxValue(1000);
        // Read after SetMaxValue, which itself asked for a repaint.
        const int before = bar.RepaintRequests();
        // 4 * 100 / 1000 is 0 with remainder 400, less than half, so only the tooltip may change.
        bar.SetProgress(4);  // still 0 %
        QCOMPARE(bar.RepaintRequests(), before);
        QCOMPARE(bar.toolTip(), QStringLiteral("Testidest On Läbi Töötatud  4/1000"));
        bar.SetProgress(10);
        QCOMPARE(bar.RepaintRequests(), before + 1);
        bar.SetBackColor(Qt::white);  // no change
        QCOMPARE(bar.RepaintRequests(), before + 1);
    }
};

QTEST_MAIN(MyProgressBarTest)
#include "MyProgressBar_test.moc"
