// The diagram window over a machine and situation of its own: following a run and edits, clicks, zoom,
// the notice of a large machine, and the exports.
#include "editor/diagram/DiagramWindow.h"

#include <QGraphicsSimpleTextItem>
#include <QtTest>

#include "core/platform/FileIO.h"
#include "editor/diagram/DiagramScene.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// The editor's side as the window sees it, with the cells it was asked to select.
class FakeSource : public TDiagramSource {
public:
    // The parameter m is empty once it has been moved from, so the situation is built from the
    // member machine. This works because machine is declared before situation, and members are
    // initialised in declaration order, whatever order this list is written in.
    explicit FakeSource(std::unique_ptr<TMasin> m) : machine(std::move(m)), situation(TSituatsioon::Create(*machine)) {}
    const TMasin& Machine() const override { return *machine; }
    const TSituatsioon& Situation() const override { return *situation; }
    // Records the request and changes nothing else, so a test can compare the whole list of clicks
    // in order.
    void SelectCell(int column, int row) override { selected.push_back({column, row}); }

    // Keep this above situation: the order of the two declarations makes the machine exist before
    // the situation is created from it, and outlive it on destruction.
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> situation;
    std::vector<DiagramCell> selected;
};

// The unary adder's first steps on 1+1: "1", blank, "1" from cell 0... as the example's own test gives.
std::unique_ptr<FakeSource> Adder() {
    // Cells are addressed as column and row: the column is the symbol's place in "-01" counted
    // from 1, the row is the state. The command of state 1 on '0' is therefore {2, 1}, and that of
    // state 2 on '1' is {3, 2}.
    auto source = std::make_unique<FakeSource>(MakeMachine(
        0, "-01",
        {{1, '0', "0 q2 R"}, {2, '1', "1 q2 R"}, {2, '0', "0 q3 L"}, {3, '1', "1 q3 L"}, {3, '0', "0 q0 C"}}));
    source->situation->SetTest(MakeTest("-01", "0110", 0, "0110", 0, 100));
    return source;
}

// The scene hands out its items in stacking order, which says nothing about the machine. Sorting
// the texts makes the result independent of the order in which they were drawn.
QStringList SceneTexts(const TDiagramScene& scene) {
    QStringList texts;
    for (QGraphicsItem* item : scene.items()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
    }
    texts.sort();
    return texts;
}

}  // namespace

class DiagramWindowTest : public QObject, TWindowTestDoubles {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, so the doubles never carry
    // state from one test to the next.
    void init() { StartDoubles(); }
    void cleanup() { StopDoubles(); }

    void HighlightsTheStateAndTheCommandJustExecutedForwardAndBack() {
        auto source = Adder();
        TDiagramWindow window(*source);
        window.show();
        // Before the first step the start state is marked, and a default DiagramCell stands for no
        // command executed yet.
        QCOMPARE(window.Scene().HighlightedState(), 1);
        QCOMPARE(window.Scene().HighlightedCommand(), DiagramCell{});
        // Tape "0110" from cell 0: q1 reads 0, q2 reads 1, 1, then 0 and turns back in q3.
        const struct {
            int state;
            DiagramCell command;
        } steps[] = {{2, {2, 1}}, {2, {3, 2}}, {2, {3, 2}}, {3, {2, 2}}, {3, {3, 3}}};
        // Entry t - 1 holds the state after t steps and the command that step t executed. At t = 4
        // the head is on cell 3 and q2 reads 0, which is cell {2, 2}; the machine goes to q3 and
        // back to cell 2, where q3 reads 1 at t = 5, cell {3, 3}.
        for (int t = 1; t <= 5; ++t) {
            source->situation->RunToTimeMoment(t);
            // FakeSource does not notify the window of a change, so the test has to make this call
            // after moving the situation.
            window.SituationChanged();
            QCOMPARE(window.Scene().HighlightedState(), steps[t - 1].state);
            QCOMPARE(window.Scene().HighlightedCommand(), steps[t - 1].command);
        }
        source->situation->RunToTimeMoment(1);  // a step back
        window.SituationChanged();
        QCOMPARE(window.Scene().HighlightedState(), 2);
        QCOMPARE(window.Scene().HighlightedCommand(), (DiagramCell{2, 1}));
    }

    void AnEditRedrawsAndKeepsTheLayoutWhenTheShapeStays() {
        auto source = Adder();
        TDiagramWindow window(*source);
        window.show();
        QCOMPARE(window.LayoutCount(), 1);
        QVERIFY(SceneTexts(window.Scene()).contains(U("1→1,R")));
        // Another move: the same shape, the same places, the new text.
        source->machine->SetCellText(3, 2, kNewRecord, "1 q2 C");
        window.MachineChanged();
        // The command still leads from q2 to q2, so the arrows are the same and the count must
        // stay at 1 although a label has changed.
        QCOMPARE(window.LayoutCount(), 1);
        QVERIFY(SceneTexts(window.Scene()).contains(U("1→1,C")));
        QVERIFY(!SceneTexts(window.Scene()).contains(U("1→1,R")));
        // A new arrow: laid out again.
        source->machine->SetCellText(1, 1, kNewRecord, "- q3 R");
        window.MachineChanged();
        // q1 reading the blank now leads to q3, a connection the graph did not have, so the old
        // places cannot be kept.
        QCOMPARE(window.LayoutCount(), 2);
        QVERIFY(window.Scene().PlaceOf({1, 1}).has_value());
        // Hidden: nothing is laid out until it is shown again.
        window.hide();
        // Adds an arrow from q2 back to q1. The change arrives while the window is hidden, so the
        // count stays at 2 and rises to 3 on the next show.
        source->machine->SetCellText(1, 2, kNewRecord, "- q1 L");
        window.MachineChanged();
        QCOMPARE(window.LayoutCount(), 2);
        window.show();
        QCOMPARE(window.LayoutCount(), 3);
    }

    void AClickOnAStateOrALabelLineSelectsItsCellButADragPans() {
        auto source = Adder();
        TDiagramWindow window(*source);
        window.resize(800, 600);
        window.show();
        // The clicks below are mapped from scene to viewport positions, so the window must be on
        // the screen with its real size first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TDiagramView& view = window.View();
        auto click = [&](DiagramCell cell) {
            const QPoint at = view.mapFromScene(*window.Scene().PlaceOf(cell));
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        };
        // Column 0 addresses a state itself, here q3. The next click hits a label line, the
        // command of q2 on 1.
        click({0, 3});
        click({3, 2});
        QCOMPARE(source->selected, (std::vector<DiagramCell>{{0, 3}, {3, 2}}));
        const QPoint from = view.mapFromScene(*window.Scene().PlaceOf({0, 2}));
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        // The event is built by hand to say that the left button is held down during the move: no
        // button changes its state, hence NoButton, while LeftButton is among those pressed.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 40)),
                         view.viewport()->mapToGlobal(QPointF(from + QPoint(60, 40))), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(60, 40));
        // The drag began on state q2 and would have added {0, 2} had it counted as a click.
        QCOMPARE(source->selected.size(), 2u);
    }

    void ZoomsByKeysAndFitsTheWindow() {
        auto source = Adder();
        TDiagramWindow window(*source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double start = window.View().Zoom();
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(window.View().Zoom() > start * 1.2);
        // One step in and two steps out must end below the starting zoom, which shows that the
        // second step out goes past it.
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(window.View().Zoom() < start);
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
        // Ctrl+0 fits the drawing, and the window also opened fitted, so the two values agree;
        // QCOMPARE allows doubles a small relative difference.
        QCOMPARE(window.View().Zoom(), start);
    }

    void ALargeMachineShowsTheNeighbourhoodWithANotice() {
        auto machine = TMasin::CreateNew(4, "-1", "qLCR", "");
        // Joins the states in a ring: row 1 leads to q2, row 119 to q120, and row 120 back to q1,
        // since 120 % 120 + 1 is 1.
        for (int row = 1; row <= 120; ++row) {
            machine->SetCellText(1, row, kNewRecord, "1 q" + std::to_string(row % 120 + 1) + " R");
        }
        FakeSource source(std::move(machine));
        TDiagramWindow window(source);
        window.show();
        QVERIFY(window.Graph().Partial);
        QVERIFY2(window.Notice().startsWith(U("Masinal on 120 olekut; joonisel on oleku q1 ümbruse 100 olekut.")),
                 qPrintable(window.Notice()));
    }

    void ExportsSvgPngAndTikzOfTheDrawing() {
        auto source = Adder();
        TDiagramWindow window(*source);
        window.show();
        const std::string svg = dir->File("d.svg"), png = dir->File("d.png"), tikz = dir->File("d.tikz");
        QVERIFY(window.ExportSvg(svg));
        QVERIFY(window.ExportPng(png));
        QVERIFY(window.ExportTikz(tikz));
        // A file that cannot be read becomes an empty text, so the searches below fail as ordinary
        // checks.
        const std::string svgText = ReadWholeFile(svg).value_or("");
        QVERIFY(svgText.find("<svg") != std::string::npos);
        // The literal is split because a hex escape takes in as many hex digits as follow it:
        // unsplit, the 0 after \x92 would become part of the escape.
        QVERIFY(svgText.find("0\xe2\x86\x92"
                             "0,C") != std::string::npos);  // a label line, as text
        QCOMPARE(ReadWholeFile(png).value_or("").substr(0, 4), std::string("\x89PNG"));
        QVERIFY(ReadWholeFile(tikz).value_or("").find("\\node[state, accepting] (s0)") != std::string::npos);
        // The folder does not exist, so the export must report failure through its return value.
        QVERIFY(!window.ExportTikz(dir->File("no/such/folder/d.tikz")));
        // From the tool bar, through the save dialog.
        dialogs->fileAnswers.push_back(dir->File("e.svg"));
        // The action is found by its visible text. If none matches, nothing is triggered and the
        // check for e.svg fails.
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == U("Salvesta SVG")) action->trigger();
        }
        QVERIFY(ReadWholeFile(dir->File("e.svg")).has_value());
        QCOMPARE(dialogs->fileRequests.at(0).defaultExt, U("svg"));
    }
};

QTEST_MAIN(DiagramWindowTest)
#include "DiagramWindow_test.moc"
