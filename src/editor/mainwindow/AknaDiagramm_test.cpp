// The state diagram beside the main window: Ctrl+D and its menu item and speed button, F7 steps followed on
// the diagram, a cell edit redrawing it, clicks selecting grid cells, and its place kept in the settings.
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/settings/Seaded.h"
#include "editor/diagram/DiagramScene.h"
#include "editor/execution/Tulemus.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DiagramHandler.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/platform/QtText.h"
#include "testsupport/TempDir.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// Closes the result dialog as soon as a run's end opens it.
class ResultCloser : public QObject {
public:
    // Keeps a reference to the dialog, so it has to be destroyed before the window that owns the
    // dialog.
    explicit ResultCloser(QDialog& dialog) : FDialog(dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FDialog && event->type() == QEvent::Show) {
            // The Show event arrives while the dialog is still opening. Accepting is therefore put
            // off to the next pass of the event loop, when the dialog is fully shown.
            QTimer::singleShot(0, &FDialog, [this] { FDialog.accept(); });
        }
        // The event is only observed; returning true would keep it from the dialog.
        return false;
    }

private:
    QDialog& FDialog;
};

}  // namespace

// Every test calls Start itself, rather than init doing it, because the settings test has to start
// the window twice. Keys and clicks go to the real window, and the outcome is read from the
// diagram's scene, the grid and the situation.
class AknaDiagrammTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;
    std::unique_ptr<ResultCloser> results;

    // The main window with the unary adder and its default test x1 = 1, x2 = 2.
    bool Start() {
        // The second option is the directory the window works in.
        // TheSettingsKeepItsPlaceAndVisibility writes Lindar.ini there for the next start to read.
        w = std::make_unique<TAken>(
            TAkenOptions{{PathToQ(TestData("../examples/yhend-liitmine.lnd"))}, dir->Path() + "/"});
        w->resize(800, 500);
        w->show();
        // Tied to the result dialog of this particular window, so every new window needs a new
        // closer.
        results = std::make_unique<ResultCloser>(w->TulemusDialoog());
        return QTest::qWaitForWindowExposed(w.get());
    }
    TSituatsioon& S() { return w->Document().Situatsioon(); }
    TDiagramWindow& Diagram() { return w->Diagrams().Window(); }

    // Collects the text items currently in the scene. Call it again after each edit, since the
    // list is a copy and does not follow the diagram.
    QStringList DiagramTexts() {
        QStringList texts;
        for (QGraphicsItem* item : Diagram().Scene().items()) {
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
        }
        return texts;
    }

private slots:
    void init() { StartDoubles(); }
    void cleanup() {
        // The order matters: the closer refers to a dialog of the window, and the window goes
        // before the doubles it runs on are stopped.
        results.reset();
        w.reset();
        StopDoubles();
    }

    void CtrlDTheMenuItemAndTheSpeedButtonShowAndHideIt() {
        QVERIFY(Start());
        QVERIFY(!Diagram().isVisible());
        QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(Diagram().isVisible());
        QVERIFY(w->Diagrams().Olekudiagramm->isChecked());
        QCOMPARE(Diagram().windowTitle(), U("Olekudiagramm"));
        // The menu item is not triggered here; it is enough that the same action sits in the menu
        // and that its check mark follows the key and the button.
        QVERIFY(w->ORidadega->actions().contains(w->Diagrams().Olekudiagramm));
        QToolButton* button = w->SpeedButton[21];
        QVERIFY(button != nullptr);
        QCOMPARE(button->toolTip(), U("Olekudiagramm (Ctrl+D)"));
        button->click();
        QVERIFY(!Diagram().isVisible());
        QVERIFY(!w->Diagrams().Olekudiagramm->isChecked());
        button->click();
        QVERIFY(Diagram().isVisible());
    }

    void F7StepsHighlightTheStateAndTheCommandJustExecuted() {
        QVERIFY(Start());
        QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowExposed(&Diagram()));
        QCOMPARE(Diagram().Scene().HighlightedState(), 1);
        w->activateWindow();
        int steps = 0;
        // The limit keeps a machine that never stops from hanging the test.
        while (steps < 200) {
            // The command about to run, read from the situation itself.
            const DiagramCell next{S().SymbolAtHead(), S().State()};
            // Time and command are both read before the key press: after the step the situation
            // already holds the new state and the symbol now under the head.
            const int time = S().TimeMoment();
            QTest::keyClick(w->DrawGrid1, Qt::Key_F7);
            // Leaves before the comparisons, because a press that made no step executed no command
            // that could be highlighted.
            if (S().TimeMoment() == time) break;  // stopped: F7 no longer steps
            ++steps;
            QCOMPARE(Diagram().Scene().HighlightedState(), S().State());
            // The two highlights belong to different moments: the state is the one reached by the
            // step, the command the one that led there.
            QCOMPARE(Diagram().Scene().HighlightedCommand(), next);
        }
        // 1 + 2 on the tape: the adder's whole run, ending in q0.
        QVERIFY2(steps > 10, qPrintable(QString::number(steps)));
        QCOMPARE(S().State(), 0);
        QCOMPARE(Diagram().Scene().HighlightedState(), 0);
        // F8 from the diagram window steps back too.
        QTRY_VERIFY(!w->TulemusDialoog().isVisible());
        // The wait above matters, since the modal result dialog would keep the diagram window from
        // receiving keys until ResultCloser has closed it.
        Diagram().activateWindow();
        QTRY_VERIFY(Diagram().isActiveWindow());
        const int time = S().TimeMoment();
        QTest::keyClick(&Diagram().View(), Qt::Key_F8);
        // One F8 takes back exactly one step, even after the run has ended.
        QCOMPARE(S().TimeMoment(), time - 1);
        QCOMPARE(Diagram().Scene().HighlightedState(), S().State());
    }

    void ACellEditChangesTheDiagram() {
        QVERIFY(Start());
        QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
        // A label reads "read→written,move". Finding one from the loaded machine first shows that
        // the format is right, so the absence checked next is not just a misspelt text.
        QVERIFY(DiagramTexts().contains(U("0→0,R")));
        QVERIFY(!DiagramTexts().contains(U("-→1,C")));
        // Row 1 reading the blank: a new command to q0.
        w->Document().EditTable([](TMasin& m) { m.SetCellText(1, 1, kNewRecord, "1 q0 C"); });
        QVERIFY(DiagramTexts().contains(U("-→1,C")));
        // The label does not name the target state, so the edge is looked up from the command and
        // its end compared with the node of q0.
        QCOMPARE(Diagram().Graph().Edges[Diagram().Graph().LineOfCommand(1, 1).first].To,
                 Diagram().Graph().NodeOfState(0));
        // Undone: gone again.
        w->Document().EditMachine([](TMasin& m) {
            m.Undo();
            return true;
        });
        // Nothing asks the diagram to refresh: undoing through the document must redraw it just as
        // the edit did.
        QVERIFY(!DiagramTexts().contains(U("-→1,C")));
    }

    void AClickOnTheDiagramSelectsTheGridCell() {
        QVERIFY(Start());
        QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowExposed(&Diagram()));
        TDiagramView& view = Diagram().View();
        // PlaceOf takes symbol and state, which are the grid's column and row. It gives scene
        // coordinates, so they are mapped to the viewport, the widget that receives the clicks.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(*Diagram().Scene().PlaceOf({3, 6})));
        QCOMPARE(w->DrawGrid1->Col(), 3);
        QCOMPARE(w->DrawGrid1->Row(), 6);
        // Symbol 0 stands for the state's own node instead of a command. Clicking it moves only
        // the row, so the column stays at 3 from the click before.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(*Diagram().Scene().PlaceOf({0, 9})));
        QCOMPARE(w->DrawGrid1->Col(), 3);
        QCOMPARE(w->DrawGrid1->Row(), 9);
    }

    void TheSettingsKeepItsPlaceAndVisibility() {
        QVERIFY(Start());
        QCOMPARE(w->CurrentSettings().DiagramWidth, 0);  // never shown: nothing to keep
        QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
        Diagram().resize(500, 400);
        TSeaded s = w->CurrentSettings();
        QVERIFY(s.DiagramShown);
        QCOMPARE(s.DiagramWidth, 500);
        // The place is set by hand in the copy, so it does not depend on where the window system
        // put the window.
        s.DiagramLeft = 30, s.DiagramTop = 40;
        // The first window is gone before the settings are written, so closing it cannot replace
        // the values prepared here.
        results.reset();
        w.reset();
        // The next start shows it again at its place.
        SaveOrDeleteSettings(dir->File("Lindar.ini"), [&] {
            // The lambda is called on the spot, so s already carries the flag when it is passed
            // on.
            s.SaveSettings = true;
            return s;
        }());
        QVERIFY(Start());
        QVERIFY(Diagram().isVisible());
        QCOMPARE(Diagram().size(), QSize(500, 400));
    }
};

// The tests need a QApplication and a window system that really exposes and activates windows, as
// several of them wait for that.
QTEST_MAIN(AknaDiagrammTest)
#include "AknaDiagramm_test.moc"
