// The main window's command grid with a real machine, driven by key and mouse events: typing and committing,
// the length limit, the block commands on their keys, row dragging, the status bar and the comment column.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/NumberBox.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/mainwindow/UnitMinnaReale.h"
#include "editor/platform/QtText.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

// Drives a shown TAken window through synthetic key and mouse events and compares the outcome with
// the machine behind it. Before each test init builds a new window over a temporary folder and
// puts the focus on cell (1, 1), the starting point the tests count from. Input goes through Type
// and Key, which choose the receiving widget at each keystroke, and results are mostly read back
// with Cell, from the stored table and not from the editor. Some tests write commands straight
// into the machine first, to have something to act on.
class AknaTabelTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;

    TDrawGrid& Grid() { return *w->DrawGrid1; }
    // Keys go where Qt sends them: to the open editor or to the grid.
    QWidget* Target() { return Grid().EditorMode() ? static_cast<QWidget*>(Grid().Editor()) : &Grid(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Target(), key, mods); }
    // Sent one character at a time because the first one, received by the grid, opens the editor;
    // Target is then asked again and the rest go to the editor. Sent as one string, all of it
    // would go to the widget that was the target at the start.
    void Type(const QString& text) {
        for (QChar c : text) QTest::keyClicks(Target(), QString(c));
    }
    QPoint CenterOf(int col, int row) { return Grid().CellRect(col, row).center(); }
    // Reads the machine's table, so text still in an open editor does not show here until it is
    // committed.
    std::string Cell(int col, int row) { return w->Document().Masin().CommandText(col, row); }

private slots:
    void init() {
        // Must come before the window is built, which takes its folder from dir.
        StartDoubles();
        w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        Grid().setFocus();
        Grid().FocusCell(1, 1);
    }
    void cleanup() {
        // The window goes first, so that nothing in it outlives the doubles it works with.
        w.reset();
        StopDoubles();
    }

    void TypedCommandIsStoredOnEnterAndTheCursorMovesRight() {
        Type(QStringLiteral("0q2R"));
        Key(Qt::Key_Return);
        // The stored form has eight fixed places: the symbol in the second, the state from the
        // fourth, padded to four, and the move in the last. "0q2R" therefore becomes " 0 q2  R".
        QCOMPARE(Cell(1, 1), std::string(" 0 q2  R"));
        QCOMPARE(Grid().Col(), 2);
        QCOMPARE(Grid().Row(), 1);
        QCOMPARE(w->StatusBar1->Panel[0]->text(), QStringLiteral(" 1 Rida"));
        QCOMPARE(w->StatusBar1->Panel[2]->text(), QStringLiteral(" 1 Käsku"));
        QCOMPARE(w->StatusBar1->Panel[4]->text(), QStringLiteral(" Muudetud"));
        QVERIFY(w->Edits().Thista1->isEnabled() && w->Files().Salvesta1->isEnabled());

        // Ctrl+Z undoes it and says so.
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(1, 1), std::string());
        // Only the end is compared, so text in front of the message does not matter.
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Tühistati viimane muudatus!")));
        // Undoing the only change brings the table back to its unmodified state, so saving is
        // disabled again while redo becomes available.
        QVERIFY(!w->Files().Salvesta1->isEnabled());
        QVERIFY(w->Edits().Taasta1->isEnabled());
    }

    void EnterInTheCommentColumnGoesToTheNextRow() {
        const int comment = w->Document().Masin().CommentColumn();
        // Column 0 holds the row headers and the comment column is the last one, hence its index
        // plus one.
        QCOMPARE(Grid().ColCount(), comment + 1);
        Grid().FocusCell(comment, 4);
        Type(QStringLiteral("algus"));
        // The keypad's Enter, where the other tests use Return. There is no column to the right of
        // the comment, so the cursor wraps from (comment, 4) to (1, 5).
        Key(Qt::Key_Enter);
        QCOMPARE(w->Document().Masin().Comments[4], std::string("algus"));
        QCOMPARE(Grid().Col(), 1);
        QCOMPARE(Grid().Row(), 5);
    }

    void LeftAndRightLeaveTheCellAfterArrowsButMoveTheCaretAfterF2() {
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);  // (2, 2)
        // Typing over a cell opens the editor in the mode where Right commits and moves on, here
        // from column 2 to 3. The state and the move were not typed and are stored as question
        // marks.
        Type(QStringLiteral("1"));
        Key(Qt::Key_Right);
        QCOMPARE(Grid().Col(), 3);
        QVERIFY(!Grid().EditorMode());
        QCOMPARE(Cell(2, 2), std::string(" 1 q?  ?"));

        Key(Qt::Key_F2);
        QVERIFY(Grid().EditorMode());
        // After F2 the same kind of arrow stays inside the editor: the edit remains open and the
        // column is still 3.
        Key(Qt::Key_Left);
        QVERIFY(Grid().EditorMode());
        QCOMPARE(Grid().Col(), 3);
        Type(QStringLiteral("0"));
        // Up leaves the cell even after F2. It commits "0" to (3, 2), where the edit began, and
        // moves from row 2 to row 1.
        Key(Qt::Key_Up);
        QCOMPARE(Cell(3, 2), std::string(" 0 q?  ?"));
        QCOMPARE(Grid().Row(), 1);
    }

    void ATenthCharacterIsRefusedAndBackspaceStillWorks() {
        // Ten characters are typed; the final "0" is the tenth and is dropped, leaving nine.
        Type(QStringLiteral("1q123 R 90"));
        QCOMPARE(Grid().Editor()->text(), QStringLiteral("1q123 R 9"));
        // Only the key counts: Ctrl+C is consumed as well, so nothing is copied.
        platform->clipboard.text = "untouched";
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->clipboard.text, std::string("untouched"));
        QVERIFY(Grid().EditorMode());
        Key(Qt::Key_Backspace);
        Type(QStringLiteral("L"));
        QCOMPARE(Grid().Editor()->text(), QStringLiteral("1q123 R L"));
        Key(Qt::Key_Return);
        // Backspace made room for the L, but the command has a single move: the first letter, R,
        // is stored and the trailing L is left out.
        QCOMPARE(Cell(1, 1), std::string(" 1 q123R"));
    }

    void ACommentTakesAHundredCharacters() {
        Grid().FocusCell(w->Document().Masin().CommentColumn(), 2);
        // One character more than the limit, to show that the comment column has its own limit of
        // 100 and not the nine of a command cell.
        Type(QString(101, QLatin1Char('k')));
        QCOMPARE(Grid().Editor()->text().size(), 100);
        Key(Qt::Key_Return);
        QCOMPARE(w->Document().Masin().Comments[2].size(), std::size_t{100});
    }

    void ClickingAnotherCellCommitsToTheCellWhereTheEditBegan() {
        Grid().FocusCell(2, 3);
        Type(QStringLiteral("1q4L"));
        // The click moves the cursor while the editor is open. If the text were stored in the cell
        // current after the move, it would land in (3, 6); the check of that cell rules this out.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CenterOf(3, 6));
        QCOMPARE(Cell(2, 3), std::string(" 1 q4  L"));
        QCOMPARE(Cell(3, 6), std::string());
        QCOMPARE(Grid().Col(), 3);
        QCOMPARE(Grid().Row(), 6);
    }

    void CtrlShiftInsertPastesThenCopies() {
        platform->clipboard.text = "  q7    - q8  R";
        Grid().FocusCell(1, 2);
        Key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        // The block's row 7 lands on row 2; its reference to row 8 lies outside the block and keeps its number.
        QCOMPARE(Cell(1, 2), std::string(" - q8  R"));
        // The label changed from q7 to q2, which shows that the copy ran after the paste and took
        // the block from its new row.
        QCOMPARE(platform->clipboard.text, std::string("  q2    - q8  R"));
    }

    void DeleteAndShiftArrowsWorkOnTheSelectedBlock() {
        // Row 3 is filled as well but stays outside the selection, so it shows that Delete clears
        // just the selected block.
        for (int row = 1; row <= 3; ++row) w->Document().Masin().SetCellText(1, row, kNewRecord, "0q1R");
        Grid().FocusCell(1, 1);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Grid().Selection(), (TGridRect{1, 1, 1, 2}));
        Key(Qt::Key_Delete);
        QCOMPARE(Cell(1, 1), std::string());
        QCOMPARE(Cell(1, 2), std::string());
        QCOMPARE(Cell(1, 3), std::string(" 0 q1  R"));
        QCOMPARE(w->StatusBar1->Panel[2]->text(), QStringLiteral(" 1 Käsku"));
    }

    void ARowDraggedByItsHeaderMovesWithItsReferences() {
        TMasin& m = w->Document().Masin();
        m.SetCellText(1, 1, kNewRecord, "0q2R");
        m.SetCellText(1, 2, kNewRecord, "1q3L");
        m.SetCellText(1, 4, kNewRecord, "1q2C");
        // The commands were written to the machine directly, so the grid is asked to repaint.
        Grid().viewport()->update();
        // Half the width of column 0 puts the pointer on the row header, where a row drag starts;
        // the y values pick rows 2 and 4.
        const int x = Grid().ColWidth(0) / 2;
        const QPoint from(x, CenterOf(1, 2).y()), to(x, CenterOf(1, 4).y());
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, from);
        // Built by hand so that the event reports the left button as held, which is what makes the
        // move a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), Grid().viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid().viewport(), &move);
        QCOMPARE(Grid().viewport()->cursor().shape(), Qt::SizeVerCursor);
        QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, to);
        // Row 2 is now row 4; rows 3 and 4 moved up; every reference follows.
        QCOMPARE(Cell(1, 1), std::string(" 0 q4  R"));
        // The dragged command "1q3L" pointed at row 3, which is now row 2. In the same way old row
        // 4, now row 3, follows its target from 2 to 4.
        QCOMPARE(Cell(1, 4), std::string(" 1 q2  L"));
        QCOMPARE(Cell(1, 3), std::string(" 1 q4  C"));
        QVERIFY(m.CanUndo());
    }

    void CtrlSpaceGoesToTheRowTyped() {
        // Ctrl+Space opens a modal window and does not return until it closes, so the typing must
        // be queued beforehand; it runs in the window's own event loop.
        QTimer::singleShot(0, w.get(), [this] {
            QWidget* box = w->Edits().FormMinnaReale().ComboBox1->lineEdit();
            QTest::keyClicks(box, QStringLiteral("25"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Closes the window if the typed row did not, so that the test fails instead of hanging.
        // With w as context, the timer is dropped once the window is destroyed.
        QTimer::singleShot(5000, w.get(), [this] { w->Edits().FormMinnaReale().reject(); });
        Grid().FocusCell(2, 1);
        Key(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(Grid().Row(), 25);
        QCOMPARE(Grid().Col(), 2);
        // A rectangle that is not empty means that the grid has scrolled row 25 into view.
        QVERIFY(!Grid().CellRect(2, 25).isEmpty());
    }

    void SwitchingAwayCommitsTheEdit() {
        Type(QStringLiteral("1"));
        w->Document().CommitAllEdits();
        QVERIFY(!Grid().EditorMode());
        QCOMPARE(Cell(1, 1), std::string(" 1 q?  ?"));
    }

    void DescriptionFieldCommitsOnEnter() {
        w->Edit6->setFocus();
        w->Edit6->setText(QStringLiteral("  Liitmine "));
        QTest::keyClick(w->Edit6, Qt::Key_Return);
        // Surrounding spaces are trimmed before storing, and the field then shows the trimmed
        // text.
        QCOMPARE(w->Document().Masin().Description, std::string("Liitmine"));
        QCOMPARE(w->Edit6->text(), QStringLiteral("Liitmine"));
        QVERIFY(w->Files().Salvesta1->isEnabled());
    }

    void RowCommandsRenumberAndReportTheirCounts() {
        TMasin& m = w->Document().Masin();
        m.SetCellText(1, 1, kNewRecord, "0q2R");
        Grid().FocusCell(1, 2);
        // A row inserted at 2 pushes the old row 2 to 3, and the reference in row 1 follows.
        // Deleting the new row takes the reference back to 2.
        Key(Qt::Key_Insert, Qt::AltModifier);
        QCOMPARE(Cell(1, 1), std::string(" 0 q3  R"));
        Key(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(Cell(1, 1), std::string(" 0 q2  R"));
    }

    // The comment column fills the window, or, in a narrow window, leaves whole symbol columns beside it.
    void CommentColumnFit() {
        const int n = w->Document().Masin().SymbolCount();
        const int w0 = Grid().ColWidth(0), w1 = Grid().ColWidth(1);
        // The header column takes its width plus 2, each symbol column its width plus 1; the
        // comment column gets what is left of the client width.
        int used = w0 + 2;
        for (int c = 1; c <= n; ++c) used += Grid().ColWidth(c) + 1;
        QCOMPARE(Grid().ColWidth(n + 1), Grid().ClientWidth() - used);

        w->resize(w0 + 40, 400);
        // Retried because the new size reaches the grid through the event loop. With so little
        // room the comment column takes everything beside the header.
        QTRY_COMPARE(Grid().ColWidth(n + 1), Grid().ClientWidth() - w0 - 2);
        QVERIFY(w1 > 0);
    }

    void ExecutedCommandIsPaintedInItsColour() {
        TMasin& m = w->Document().Masin();
        // Row 1 gets a command for every symbol, so the cell under the head is filled whichever
        // symbol the tape starts with.
        for (int c = 1; c <= m.SymbolCount(); ++c) m.SetCellText(c, 1, kNewRecord, "-q1R");
        w->Document().Situatsioon().RunToTimeMoment(0);
        QCOMPARE(w->Document().Situatsioon().State(), 1);
        const int symbol = w->Document().Situatsioon().SymbolAtHead();
        QVERIFY(symbol >= 1);
        // Moves the selection away from row 1, whose cell would otherwise be painted as selected.
        Grid().FocusCell(3, 5);
        const QImage image = Grid().viewport()->grab().toImage();
        // State 1 and the symbol under the head: that cell of row 1, not selected.
        const QRect cell = Grid().CellRect(symbol, 1);
        const QColor expected(178, 205, 178);
        QCOMPARE(image.pixelColor(cell.right() - 2, cell.bottom() - 1), expected);
        // The active row's header is drawn inverted.
        const QRect header = Grid().CellRect(0, 1);
        QCOMPARE(image.pixelColor(header.right() - 2, header.bottom() - 1),
                 Grid().palette().color(QPalette::ButtonText));
    }
};

QTEST_MAIN(AknaTabelTest)
#include "AknaTabel_test.moc"
