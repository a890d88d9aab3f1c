// The grid controller driven by real key and mouse events on a grid over a plain table of texts.
#include "editor/mainwindow/Tabel.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <map>
#include <set>

#include "editor/mainwindow/DrawGrid.h"

using lindar::TDrawGrid;
using lindar::TGridRect;
using lindar::TTabel;

namespace {

// One call of the fixture's set-text hook, which receives what the controller hands over, not each
// keystroke.
struct Commit {
    int col, row;
    QString text;
};

// A grid of 3 symbol columns and a comment column over a map of texts; every commit is recorded.
struct Fixture {
    TDrawGrid grid;
    std::map<std::pair<int, int>, QString> texts;
    std::vector<Commit> commits;
    std::vector<QString> calls;
    // Declared after the grid and so destroyed before it, as the controller's destructor still
    // writes to the grid's hooks.
    std::unique_ptr<TTabel> tabel;

    Fixture() {
        grid.SetColCount(5);
        // 1000 rows of 20 pixels are far more than the 400 pixel view holds, so tests can scroll,
        // while 5 columns of 80 make 400 and fit into the 600 pixel width.
        grid.SetRowCount(1000);
        grid.SetAllRowHeights(20);
        for (int c = 0; c < 5; ++c) grid.SetColWidth(c, 80);
        grid.resize(600, 400);
        // Looking up a cell that has no text yet adds an empty one to the map, so tests need to
        // fill only the cells they care about.
        grid.OnGetEditText = [this](int c, int r) { return texts[{c, r}]; };
        // Assigned before the controller is made, because its constructor saves this hook and puts
        // its own in its place. Assigned later, it would cut the controller out.
        grid.OnSetEditText = [this](int c, int r, const QString& t) {
            commits.push_back({c, r, t});
            texts[{c, r}] = t;
        };
        grid.OnDrawCell = [this](int c, int r, QPainter& p, const QRect& rect, lindar::TGridDrawState) {
            p.drawText(rect.adjusted(2, 2, 0, 0), texts[{c, r}]);
        };
        tabel = std::make_unique<TTabel>(grid);
        tabel->Copy = [this] { calls.push_back(QStringLiteral("copy")); };
        tabel->Paste = [this] { calls.push_back(QStringLiteral("paste")); };
        tabel->Delete = [this] { calls.push_back(QStringLiteral("delete")); };
        tabel->Undo = [this] { calls.push_back(QStringLiteral("undo")); };
        // The window has to be on screen before keys and clicks are sent, since the tests take
        // their mouse positions from the laid-out cells.
        grid.show();
        (void)QTest::qWaitForWindowExposed(&grid);
        grid.setFocus();
    }

    // Keys go where Qt would send them: to the open editor or to the grid.
    QWidget* Target() { return grid.EditorMode() ? static_cast<QWidget*>(grid.Editor()) : &grid; }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Target(), key, mods); }
    // The target is looked up anew for each character: with "1q2R" the "1" goes to the grid, which
    // opens the editor, and "q2R" goes to the editor. Each click is a press and a release, so
    // KeyUp takes the editing permission away after every character.
    void Type(const QString& text) {
        for (QChar c : text) QTest::keyClicks(Target(), QString(c));
    }
    QPoint CenterOf(int col, int row) { return grid.CellRect(col, row).center(); }
    // The position is in viewport coordinates, so the click goes to the viewport and not to the
    // grid itself. The cell must be scrolled into view, for a hidden one has an empty rectangle.
    void Click(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, CenterOf(col, row));
    }
};

}  // namespace

// Each test makes its own Fixture, so the commits and calls start empty and no current cell or
// open editor is carried over.
class TabelTest : public QObject {
    Q_OBJECT
private slots:
    // A column that grows wider than the view brings the horizontal scroll bar, and it goes again when the
    // columns fit.
    void HorizontalBarFollowsTheColumnWidths() {
        Fixture f;
        QScrollBar* bar = f.grid.horizontalScrollBar();
        QTRY_VERIFY(!bar->isVisible());
        // The columns now take 4 * 80 + 900 = 1220 pixels against a grid 600 wide. The checks poll
        // because the bar may appear or go only after further events are handled.
        f.grid.SetColWidth(4, 900);
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        f.grid.SetColWidth(4, 80);
        QTRY_VERIFY(!bar->isVisible());
    }

    void TypingAndEnterCommitsAndMovesRight() {
        Fixture f;
        f.grid.FocusCell(1, 3);
        f.Type(QStringLiteral("1q2R"));
        QVERIFY(f.grid.EditorMode());
        QCOMPARE(f.grid.Editor()->text(), QStringLiteral("1q2R"));
        // The controller has the text already, but TextReport holds it back as long as the editor
        // is open.
        QVERIFY(f.commits.empty());
        f.Key(Qt::Key_Return);
        QVERIFY(!f.grid.EditorMode());
        // Enter has no commit of its own in KeyDown: the one commit comes from the text report
        // once the editor is closed.
        QCOMPARE(f.commits.size(), std::size_t{1});
        QCOMPARE(f.commits[0].col, 1);
        QCOMPARE(f.commits[0].row, 3);
        QCOMPARE(f.commits[0].text, QStringLiteral("1q2R"));
        QCOMPARE(f.grid.Col(), 2);
        QCOMPARE(f.grid.Row(), 3);
    }

    void TypingReplacesTheCellText() {
        Fixture f;
        f.texts[{2, 1}] = QStringLiteral(" 0 q5  R");
        f.grid.FocusCell(2, 1);
        // Opening by a typed character starts from an empty text, unlike the double click, which
        // keeps what the cell held.
        f.Type(QStringLiteral("x"));
        QCOMPARE(f.grid.Editor()->text(), QStringLiteral("x"));
    }

    void EnterInTheLastColumnGoesToTheNextRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("nextRow");
        // The table has rows 0 to 999. From row 7 the target is min(8, 999) = 8, and from row 999
        // it is min(1000, 999) = 999, so only the column changes there.
        QTest::newRow("middle") << 7 << 8;
        QTest::newRow("last row stays") << 999 << 999;
    }
    void EnterInTheLastColumnGoesToTheNextRow() {
        QFETCH(int, row);
        QFETCH(int, nextRow);
        Fixture f;
        f.grid.FocusCell(4, row);
        f.Type(QStringLiteral("note"));
        // Uses the keypad's Enter, while the test of moving right uses Return; both share one case
        // in KeyDown.
        f.Key(Qt::Key_Enter);
        QCOMPARE(f.commits.back().col, 4);
        QCOMPARE(f.commits.back().row, row);
        QCOMPARE(f.grid.Col(), 1);
        QCOMPARE(f.grid.Row(), nextRow);
    }

    // After arrow navigation Left and Right leave the cell; after F2, a double click, Home or End they move the
    // caret inside the text.
    void LeftAndRightLeaveOrMoveTheCaret_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("leaves");
        // Only this row leaves the flag ArrowsLeaveCell up when Left is pressed. F2, the double
        // click and Home each lower it, and typing a character does not change it.
        QTest::newRow("typed after arrows") << QStringLiteral("arrows") << true;
        QTest::newRow("F2") << QStringLiteral("F2") << false;
        QTest::newRow("double click") << QStringLiteral("double") << false;
        QTest::newRow("Home while typing") << QStringLiteral("home") << false;
    }
    void LeftAndRightLeaveOrMoveTheCaret() {
        QFETCH(QString, opening);
        QFETCH(bool, leaves);
        Fixture f;
        f.texts[{2, 2}] = QStringLiteral("abc");
        f.grid.FocusCell(1, 1);
        // Down raises the flag and Right moves on, both with no editor open, so every row starts
        // from cell (2, 2) reached by arrows.
        f.Key(Qt::Key_Down);
        f.Key(Qt::Key_Right);
        QCOMPARE(f.grid.Col(), 2);
        QCOMPARE(f.grid.Row(), 2);
        if (opening == QLatin1String("F2")) {
            f.Key(Qt::Key_F2);
        } else if (opening == QLatin1String("double")) {
            QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, f.CenterOf(2, 2));
        } else {
            f.Type(QStringLiteral("x"));
            if (opening == QLatin1String("home")) f.Key(Qt::Key_Home);
        }
        QVERIFY(f.grid.EditorMode());
        f.Key(Qt::Key_Left);
        if (leaves) {
            QVERIFY(!f.grid.EditorMode());
            QCOMPARE(f.grid.Col(), 1);
            // Left closes the editor in column 2 and then moves to column 1; the commit still
            // names column 2, where the typing began.
            QCOMPARE(f.commits.size(), std::size_t{1});
            QCOMPARE(f.commits[0].col, 2);
        } else {
            QVERIFY(f.grid.EditorMode());
            QCOMPARE(f.grid.Col(), 2);
            // F2 has an edit pending here and the double click has none, yet neither commits,
            // since the editor is still open.
            QVERIFY(f.commits.empty());
        }
    }

    void DoubleClickWithoutTypingCommitsNothing() {
        Fixture f;
        f.texts[{1, 5}] = QStringLiteral("keep");
        f.grid.FocusCell(1, 5);
        QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, f.CenterOf(1, 5));
        QVERIFY(f.grid.EditorMode());
        QCOMPARE(f.grid.Editor()->text(), QStringLiteral("keep"));
        f.Key(Qt::Key_Return);
        // No key that starts an edit was pressed, so the report at closing finds nothing pending
        // and is dropped. Enter still moves on to column 2.
        QVERIFY(f.commits.empty());
        QCOMPARE(f.grid.Col(), 2);
    }

    void ClickingAnotherCellCommitsToTheFirst() {
        Fixture f;
        f.grid.FocusCell(3, 10);
        f.Type(QStringLiteral("0q1L"));
        // The press makes the controller close the editor before it clears the pending edit; the
        // other order would lose the text. The commit goes to the noted cell (3, 10), although the
        // current cell ends at (1, 12).
        f.Click(1, 12);
        QVERIFY(!f.grid.EditorMode());
        QCOMPARE(f.commits.size(), std::size_t{1});
        QCOMPARE(f.commits[0].col, 3);
        QCOMPARE(f.commits[0].row, 10);
        QCOMPARE(f.commits[0].text, QStringLiteral("0q1L"));
        QCOMPARE(f.grid.Col(), 1);
        QCOMPARE(f.grid.Row(), 12);
        QVERIFY(!f.tabel->EditPending());
    }

    void UpAndDownCommitAndMove() {
        Fixture f;
        f.grid.FocusCell(2, 4);
        f.Type(QStringLiteral("1"));
        // KeyDown only sets a flag for Down and leaves the key to the grid. The move to row 5 ends
        // the edit, and the commit names row 4.
        f.Key(Qt::Key_Down);
        QCOMPARE(f.commits.size(), std::size_t{1});
        QCOMPARE(f.commits[0].row, 4);
        QCOMPARE(f.grid.Row(), 5);
    }

    void EscapeRestoresTheText() {
        Fixture f;
        f.texts[{1, 2}] = QStringLiteral("old");
        f.grid.FocusCell(1, 2);
        f.Type(QStringLiteral("new"));
        // The controller has no case for Escape and passes it on, so the grid does the restoring.
        // The check is on the cell's text, whether or not a commit was made.
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.grid.EditorMode());
        QCOMPARE(f.texts[(std::pair{1, 2})], QStringLiteral("old"));
    }

    void FinishEditingCommitsOnceToTheEditCell() {
        Fixture f;
        f.grid.FocusCell(2, 8);
        f.Type(QStringLiteral("ab"));
        // Both characters count while the editor is still open, so a caller can test the length
        // during typing.
        QCOMPARE(f.tabel->PendingLength(), 2);
        f.tabel->FinishEditing();
        QVERIFY(!f.grid.EditorMode());
        QCOMPARE(f.commits.size(), std::size_t{1});
        QCOMPARE(f.commits[0].text, QStringLiteral("ab"));
        QCOMPARE(f.tabel->PendingLength(), -1);
        // With nothing pending the second call returns at once, so callers may finish an edit
        // without asking whether there is one.
        f.tabel->FinishEditing();
        QCOMPARE(f.commits.size(), std::size_t{1});
    }

    // Insert and Delete outside the editor run the window's commands; with Ctrl and Shift both, paste comes
    // first; Alt+Backspace commits and undoes.
    void CommandKeys_data() {
        QTest::addColumn<int>("key");
        // The modifiers are kept as a plain int, as is the key, and turned back into Qt's types
        // when the key is sent.
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("calls");
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << QStringLiteral("paste");
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << QStringLiteral("copy");
        QTest::newRow("Ctrl+Shift+Insert")
            << int(Qt::Key_Insert) << int(Qt::ControlModifier | Qt::ShiftModifier) << QStringLiteral("paste,copy");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << QStringLiteral("delete");
        // Backspace alone would start an edit; with Alt it must run Undo and leave the editor
        // closed. No edit is pending here, and Undo runs all the same.
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << QStringLiteral("undo");
    }
    void CommandKeys() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, calls);
        Fixture f;
        f.Key(Qt::Key(key), Qt::KeyboardModifiers(mods));
        // Joining the calls checks their order and number too: "paste,copy" fails if copy runs
        // first or either runs twice.
        QCOMPARE(QStringList(f.calls.begin(), f.calls.end()).join(QLatin1Char(',')), calls);
        QVERIFY(!f.grid.EditorMode());
    }

    void DeleteInsideTheEditorEditsTheText() {
        Fixture f;
        f.Type(QStringLiteral("ab"));
        f.Key(Qt::Key_Home);
        // Home puts the caret before the "a", so Delete turns "ab" into "b". With the editor open
        // the controller passes the key on and does not call its Delete command.
        f.Key(Qt::Key_Delete);
        QCOMPARE(f.grid.Editor()->text(), QStringLiteral("b"));
        QVERIFY(f.calls.empty());
    }

    void AltBackspaceWhileTypingCommitsFirst() {
        Fixture f;
        f.grid.FocusCell(1, 1);
        f.Type(QStringLiteral("z"));
        // The editor is open and "z" is pending, so FinishEditing commits it before Undo is
        // called.
        f.Key(Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(f.commits.size(), std::size_t{1});
        QCOMPARE(f.calls, std::vector<QString>{QStringLiteral("undo")});
    }

    void ShiftWithArrowsSelectsABlock() {
        Fixture f;
        f.grid.FocusCell(1, 2);
        f.Key(Qt::Key_Right, Qt::ShiftModifier);
        f.Key(Qt::Key_Down, Qt::ShiftModifier);
        f.Key(Qt::Key_Down, Qt::ShiftModifier);
        // The rectangle reads left, top, right, bottom: one step right and two down from (1, 2)
        // span columns 1 to 2 and rows 2 to 4.
        QCOMPARE(f.grid.Selection(), (TGridRect{1, 2, 2, 4}));
        // Without Shift the block collapses to one cell, counted from the moving corner: one up
        // from (2, 4) is (2, 3).
        f.Key(Qt::Key_Up);
        QCOMPARE(f.grid.Selection(), (TGridRect{2, 3, 2, 3}));
    }

    void MouseDragSelectsABlock() {
        Fixture f;
        QTest::mousePress(f.grid.viewport(), Qt::LeftButton, {}, f.CenterOf(1, 3));
        // A move has no button that changed, hence NoButton, but lists the left button as held,
        // which is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(f.CenterOf(3, 6)), f.grid.viewport()->mapToGlobal(f.CenterOf(3, 6)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.grid.viewport(), &move);
        QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, {}, f.CenterOf(3, 6));
        QCOMPARE(f.grid.Selection(), (TGridRect{1, 3, 3, 6}));
    }

    void EditingIsOnOnlyWhileTheKeyIsDown() {
        Fixture f;
        f.Type(QStringLiteral("a"));
        // The key has been released by now, so KeyUp has switched the option off, although the
        // editor it opened stays open.
        QVERIFY(!f.grid.Option(lindar::TGridOption::Editing));
        f.Key(Qt::Key_Return);
        // A click on the current cell does not open an editor by itself.
        f.Click(f.grid.Col(), f.grid.Row());
        QVERIFY(!f.grid.EditorMode());
    }

    void RowDraggedByItsHeaderReportsTheMove() {
        Fixture f;
        std::vector<std::pair<int, int>> moves;
        f.grid.OnRowMoved = [&](int from, int to) { moves.emplace_back(from, to); };
        f.grid.FocusCell(2, 2);
        // x = 10 lies in column 0, which is 80 pixels wide and holds the row headers; only the
        // heights are taken from the cells of rows 2 and 5.
        const QPoint from(10, f.CenterOf(1, 2).y()), to(10, f.CenterOf(1, 5).y());
        QTest::mousePress(f.grid.viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), f.grid.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.grid.viewport(), &move);
        QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(moves.size(), std::size_t{1});
        QCOMPARE(moves[0], (std::pair{2, 5}));
        QCOMPARE(f.grid.Row(), 5);  // the current cell goes with its row
    }

    void OnlyVisibleRowsArePaintedAndScrollingReachesTheEnd() {
        Fixture f;
        std::set<int> painted;
        // Keeps the fixture's drawing hook so that the recording one below can pass each cell on
        // and the texts are still painted.
        auto draw = f.grid.OnDrawCell;
        f.grid.OnDrawCell = [&](int c, int r, QPainter& p, const QRect& rect, lindar::TGridDrawState s) {
            painted.insert(r);
            draw(c, r, p, rect, s);
        };
        f.grid.FocusCell(1, 999);
        f.grid.grab();
        QVERIFY(painted.count(999));
        // At 20 pixels a row, 400 pixels show about 20 rows; the bound of 30 leaves some margin
        // yet fails if the whole table is painted. The set counts a row once, however many of its
        // cells are drawn.
        QVERIFY(painted.size() < 30);
        QVERIFY(!f.grid.CellRect(1, 999).isEmpty());
        // Row 1 has been scrolled out of view, and a cell out of view has an empty rectangle.
        QVERIFY(f.grid.CellRect(1, 1).isEmpty());
    }
};

// Supplies a main that creates the QApplication the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TabelTest)
#include "Tabel_test.moc"
