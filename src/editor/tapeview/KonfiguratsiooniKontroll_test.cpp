// The configuration frame: cells that fit, tape editing and its commit, head moving, pointing and hints.
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtTest>

using namespace lindar;

namespace {

// Cell width in pixels that goes with NinePixelFont; the positions in these tests are computed
// from it, and CellsThatFitTheWidth compares it with the drawer's own width.
constexpr int kCell = 9;

// Liberation Mono (what "Courier New" resolves to) advances 0.6 em: 15 pixels give 9-pixel cells.
QFont NinePixelFont() {
    QFont font(QStringLiteral("Courier New"));
    // Given in pixels, not points, so the cell width does not depend on the screen's resolution.
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// An editable frame of the given number of cells that records its events in order.
struct Frame {
    TKonfiguratsioon frame;
    QStringList events;
    // The font is set first, because SetCellCount multiplies by the cell width. The handlers come
    // last, so the record starts empty.
    explicit Frame(int cells = 10) {
        frame.SetFont(NinePixelFont());
        frame.SetCellCount(cells);
        frame.OnChange = [this](TKonfiguratsioon& f) { events << QStringLiteral("change %1").arg(f.HeadCell()); };
        frame.OnClick = [this](TKonfiguratsioon& f) { events << QStringLiteral("click %1").arg(f.PointedCell()); };
    }
    // Delivers a made-up move straight to the widget, without the real mouse. x counts from that
    // widget's own left side, so the same x means different cells in different rows.
    void Move(QWidget* w, int x) {
        const QPoint pos(x, 3);
        QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    // Counts from the first visible cell, not in tape indices. The 4 aims at the middle of a
    // 9-pixel cell: cell 2 is clicked at x = 22.
    void ClickCell(int visibleIndex) {
        QTest::mouseClick(frame.MarkerImage(), Qt::LeftButton, {}, QPoint(visibleIndex * kCell + 4, 5));
    }
};

// The visible cells whose marker shows the red head.
QList<int> RedCells(const QImage& markers) {
    QList<int> cells;
    for (int cell = 0; cell * kCell < markers.width(); ++cell) {
        bool red = false;
        for (int y = 0; y < markers.height(); ++y)
            for (int x = cell * kCell; x < (cell + 1) * kCell; ++x) {
                const QRgb p = markers.pixel(x, y);
                red = red || (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80);
            }
        if (red) cells << cell;
    }
    return cells;
}

}  // namespace

// Each test makes a frame of its own. The Frame helper turns events into strings such as "change
// 12" or "click 12", so one list comparison checks which events came, in what order and with which
// cell; tests of pure geometry use the bare widget.
class KonfiguratsioonTest : public QObject {
    Q_OBJECT
private slots:
    void CellsThatFitTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cellCount");
        QTest::addColumn<int>("finalWidth");
        QTest::addColumn<int>("visible");
        // A cell count of 0 is ignored, so the resized width stands: 40 less the two edges of 2
        // leaves 36, exactly 4 cells.
        QTest::newRow("forty pixels") << 40 << 0 << 40 << 4;
        QTest::newRow("one pixel short of five") << 48 << 0 << 48 << 4;
        QTest::newRow("ten cells") << 40 << 10 << 94 << 10;
        // 3555 cells take 31995 pixels and are accepted, with 4 more for the edges. One cell more
        // takes 32004, above the limit of 32000, so the next row keeps its old width.
        QTest::newRow("widest allowed") << 40 << 3555 << 31999 << 3555;
        QTest::newRow("too wide is ignored") << 40 << 3556 << 40 << 4;
        QTest::newRow("negative is ignored") << 40 << -1 << 40 << 4;
    }
    void CellsThatFitTheWidth() {
        QFETCH(int, width);
        QFETCH(int, cellCount);
        QFETCH(int, finalWidth);
        QFETCH(int, visible);
        TKonfiguratsioon frame;
        frame.SetFont(NinePixelFont());
        QCOMPARE(frame.Drawer().CellWidth(), kCell);
        frame.resize(width, frame.height());
        frame.SetCellCount(cellCount);
        QCOMPARE(frame.width(), finalWidth);
        QCOMPARE(frame.VisibleCells(), visible);
        QCOMPARE(frame.height(), 2 * frame.Drawer().CellHeight() + 2 * TKonfiguratsioon::EdgeWidth);
        frame.show();  // a hidden frame lays its rows out when it gets its resize event
        QCOMPARE(frame.MarkerImage()->width(), visible * kCell);
        QCOMPARE(frame.MarkerPicture().width(), visible * kCell);
        // No cells are covered here, so the tape row may hold one character for each visible cell.
        QCOMPARE(frame.TapeEdit()->maxLength(), visible);
    }

    void CharactersStandUnderTheirMarkers() {
        TKonfiguratsioon frame;
        frame.SetFont(QFont(QStringLiteral("Courier New"), 10, QFont::Bold));
        // A long row makes small errors visible: a character advance off by a fraction of a pixel
        // adds up over 60 cells.
        frame.SetCellCount(60);
        frame.SetText(std::string(60, '1'));
        frame.show();
        QLineEdit* edit = frame.TapeEdit();
        edit->setCursorPosition(0);
        const int first = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(60);
        // The distance between the cursor before the first and after the last character must be
        // exactly 60 cell widths; the check after it ties the first character to the left end of
        // the row.
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - first,
                 60 * frame.Drawer().CellWidth());
        QVERIFY(qAbs(first) <= 1);
    }

    void CommitKeepsAllowedCharactersAndFiresOnce() {
        Frame f;
        f.frame.SetText("");
        f.frame.TapeEdit()->setText(QStringLiteral("01x1--"));  // as pasted
        f.frame.Commit();
        QCOMPARE(f.frame.TapeEdit()->text(), QStringLiteral("011"));
        // The first Commit stored 011 as LastText, so this one finds nothing new and the list
        // keeps its single event.
        f.frame.Commit();
        QCOMPARE(f.events, QStringList{QStringLiteral("change 0")});
        QCOMPARE(f.frame.GetText(), std::string("011"));
        QCOMPARE(f.frame.LastText(), std::string("011"));
    }

    void TypedKeysOutsideTheAlphabetNeverReachTheTape() {
        Frame f;
        // The first character is the blank, so here the underscore takes the part that the minus
        // has by default.
        f.frame.SetAllowedChars("_ab");
        f.frame.SetText("");
        QTest::keyClicks(f.frame.TapeEdit(), QStringLiteral("a-1bxB_"));
        // The trailing blank is still there: trimming waits for the commit, or nobody could type a
        // blank between two symbols.
        QCOMPARE(f.frame.TapeEdit()->text(), QStringLiteral("ab_"));
        QTest::keyClick(f.frame.TapeEdit(), Qt::Key_Backspace);
        QTest::keyClicks(f.frame.TapeEdit(), QStringLiteral("_a__"));
        QVERIFY(f.events.isEmpty());
        QTest::keyClick(f.frame.TapeEdit(), Qt::Key_Return);
        // The text was ab_a__ before Enter. The two blanks at the end go, while the one between
        // symbols stays.
        QCOMPARE(f.frame.TapeEdit()->text(), QStringLiteral("ab_a"));
        QCOMPARE(f.events.size(), 1);
    }

    void TextIsCutToTheTapeCells() {
        Frame f(4);
        // One of the four cells is covered, which leaves three for the text, so 0101 is cut to
        // 010.
        f.frame.SetOffTapeCells(1);
        f.frame.SetText("0101");
        QCOMPARE(f.frame.TapeEdit()->text(), QStringLiteral("010"));
        QCOMPARE(f.frame.LastText(), std::string("0101"));
        f.frame.Commit();
        // The cut alone makes shown text and LastText differ, so the commit reports it although
        // nobody typed.
        QCOMPARE(f.events.size(), 1);
        QCOMPARE(f.frame.LastText(), std::string("010"));
    }

    void LeavingTheTapeRowCommits() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        Frame f;
        QLineEdit other;
        layout->addWidget(&f.frame);
        layout->addWidget(&other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        f.frame.TapeEdit()->setFocus();
        QTest::keyClicks(f.frame.TapeEdit(), QStringLiteral("10"));
        // Moves the focus inside the same window, which is a real leaving of the row, unlike a
        // popup or a window switch.
        other.setFocus();
        QCOMPARE(f.events, QStringList{QStringLiteral("change 0")});
        QCOMPARE(f.frame.LastText(), std::string("10"));
        // The layout made the window the parent of both widgets. They are local objects, which no
        // parent may delete, so they are taken out again before the end.
        layout->removeWidget(&f.frame);
        layout->removeWidget(&other);
        f.frame.setParent(nullptr);
        other.setParent(nullptr);
    }

    void ClickingAMarkerMovesTheHead() {
        Frame f;
        f.frame.SetFirstCell(10);
        f.frame.SetHeadCell(10);
        f.frame.show();
        // Third visible cell with first cell 10, so tape cell 12; the red marker is then looked
        // for at visible position 2.
        f.ClickCell(2);
        QCOMPARE(f.frame.HeadCell(), 12);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{2});
        // The head is already there, so the second click adds a click event but no change.
        f.ClickCell(2);
        QCOMPARE(f.events,
                 (QStringList{QStringLiteral("change 12"), QStringLiteral("click 12"), QStringLiteral("click 12")}));
        f.events.clear();
        f.frame.SetReadOnly(true);
        // Read-only frames still report clicks: cell 15 is named while the head stays at 12.
        f.ClickCell(5);
        QCOMPARE(f.frame.HeadCell(), 12);
        QCOMPARE(f.events, QStringList{QStringLiteral("click 15")});
    }

    // The owner reads the tape along with the new head, so a later commit has nothing new to report.
    void MovingTheHeadReportsTheTypedText() {
        Frame f;
        f.frame.show();
        // The key filter drops the x, so the row holds 11, not yet committed when the head is
        // moved.
        QTest::keyClicks(f.frame.TapeEdit(), QStringLiteral("1x1"));
        f.ClickCell(3);
        QCOMPARE(f.frame.LastText(), std::string("11"));
        f.frame.Commit();
        QCOMPARE(f.events, (QStringList{QStringLiteral("change 3"), QStringLiteral("click 3")}));
    }

    void PointingShowsTheCellIndex() {
        Frame f;
        // Cells -3, -2 and -1 are covered, so the tape row begins with cell 0.
        f.frame.SetFirstCell(-3);
        f.frame.SetOffTapeCells(3);
        QCOMPARE(f.frame.TapeEdit()->x(), TKonfiguratsioon::EdgeWidth + 3 * kCell);
        QCOMPARE(f.frame.OffTapePanel()->width(), 3 * kCell);
        f.Move(f.frame.TapeEdit(), 1);
        QCOMPARE(f.frame.PointedCell(), 0);
        for (QWidget* w : {static_cast<QWidget*>(f.frame.TapeEdit()), f.frame.MarkerImage(), f.frame.OffTapePanel()})
            QCOMPARE(w->toolTip(), QStringLiteral("0"));
        // 22 / 9 = 2, and counting from -3 that is cell -1. The marker row also spans the covered
        // cells, so no off-tape cells are added.
        f.Move(f.frame.MarkerImage(), 2 * kCell + 4);
        QCOMPARE(f.frame.PointedCell(), -1);
        // x = 9 is the first pixel of the panel's second cell, hence -2.
        f.Move(f.frame.OffTapePanel(), kCell);
        QCOMPARE(f.frame.PointedCell(), -2);
        QCOMPARE(f.frame.TapeEdit()->toolTip(), QStringLiteral("-2"));
        // x = 44 is the last pixel of the fifth cell of the tape row, which must still count as
        // cell 4.
        f.Move(f.frame.TapeEdit(), 4 * kCell + 8);
        QCOMPARE(f.frame.PointedCell(), 4);
        QVERIFY(f.events.isEmpty());
    }

    void HeadMarkerShowsOnlyWhileItsCellIsVisible() {
        Frame f;
        f.frame.SetHeadCell(2);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{2});
        f.frame.SetHeadCell(50);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{});
        // The view now starts at 45, so head cell 50 appears at position 5.
        f.frame.SetFirstCell(45);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{5});
        f.frame.SetFirstCell(-20);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{});
        // Ten cells from -20 end at -11 and miss the head; eighty reach 59, so cell 50 shows at
        // position 70.
        f.frame.SetCellCount(80);
        QCOMPARE(RedCells(f.frame.MarkerPicture()), QList<int>{70});
        QVERIFY(f.events.isEmpty());
    }

    void OffTapeCellsNeverExceedTheVisibleOnes() {
        Frame f(4);
        f.frame.SetOffTapeCells(10);
        // The request for 10 is limited to the 4 cells there are, so the black panel fills the row
        // and the tape row shrinks to nothing.
        QCOMPARE(f.frame.OffTapeCells(), 4);
        QCOMPARE(f.frame.TapeEdit()->width(), 0);
        QCOMPARE(f.frame.OffTapePanel()->width(), 4 * kCell);
    }

    void ReadOnlyFrameShowsItsTextAsGiven() {
        Frame f;
        f.frame.SetReadOnly(true);
        // Holds a character that is not allowed and trailing blanks, both of which an editable
        // frame would remove. Commit and GetText must leave them alone here.
        f.frame.SetText("x1-1--");
        f.frame.Commit();
        QCOMPARE(f.frame.TapeEdit()->text(), QStringLiteral("x1-1--"));
        QCOMPARE(f.frame.GetText(), std::string("x1-1--"));
        QVERIFY(f.frame.TapeEdit()->isReadOnly());
        // The row can still take focus by a click, but the Tab key passes it by.
        QVERIFY(!(f.frame.TapeEdit()->focusPolicy() & Qt::TabFocus));
        QVERIFY(f.events.isEmpty());
    }
};

QTEST_MAIN(KonfiguratsioonTest)
#include "KonfiguratsiooniKontroll_test.moc"
