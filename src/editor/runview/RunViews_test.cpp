// The views of a whole run over a small source: the slider dragged with the mouse, the step log's rows, its
// highlight, clicks and CSV, the space-time diagram's rows, clicks and PNG, and no work while hidden.
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "editor/runview/RunViewSource.h"
#include "editor/runview/SpaceTimeWindow.h"
#include "editor/runview/StepLogWindow.h"
#include "editor/runview/TimeSlider.h"
#include "testsupport/SliderDrag.h"
#include "testsupport/TestMachine.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// A machine and the situation that the views follow, as the main window holds them.
class TTestSource : public TRunViewSource {
public:
    // The situation is created from the member machine, not from m, which is already moved from by
    // then.
    explicit TTestSource(std::unique_ptr<TMasin> m) : machine(std::move(m)), s(TSituatsioon::Create(*machine)) {}
    const TSituatsioon& Situation() const override { return *s; }
    // The move is recorded before Changed is emitted. The signal is delivered directly, so a shown
    // view has refreshed by the time this returns and tests can check it at once.
    void GoToTimeMoment(std::int32_t t) override {
        s->RunToTimeMoment(t);
        moves.push_back(t);
        emit Changed();
    }
    // Must stay declared before s: members are initialised in this order and destroyed in reverse,
    // so the machine exists before its situation and outlives it.
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> s;
    std::vector<std::int32_t> moves;
};

std::unique_ptr<TMasin> ThreeStateBusyBeaver() {
    return TMasin::CreateFromFile(TestData("../examples/usin-kobras.lnd"));
}

// Puts the 41 cells from -20 to 20, the head, the state and the time into one string, so that a
// single comparison covers them and a failure prints both sides.
std::string Configuration(const TSituatsioon& s) {
    std::string tape;
    for (int c = -20; c <= 20; ++c) tape += static_cast<char>('0' + s.Cell(c));
    return tape + " head " + std::to_string(s.HeadPlace()) + " state " + std::to_string(s.State()) + " time " +
           std::to_string(s.TimeMoment());
}

}  // namespace

// QObject must be the first base, as moc requires. The doubles are started and stopped around each
// test, so dialog answers and recorded messages do not carry over.
class RunViewsTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT
private slots:
    void init() { StartDoubles(); }
    void cleanup() { StopDoubles(); }

    void SliderDraggedToSevenIsSevenStepsForward() {
        TTestSource source(ThreeStateBusyBeaver());
        TTimeSlider slider(source);
        slider.resize(600, 30);
        emit source.Changed();  // hidden: nothing is followed
        QCOMPARE(slider.Label->text(), QString());
        slider.show();
        // Showing the slider triggers the first refresh, which finds a run of 14 steps.
        QCOMPARE(slider.Slider->maximum(), 14);
        QCOMPARE(slider.Label->text(), QStringLiteral("0 / 14"));

        DragSlider(*slider.Slider, 7);
        // The drag passes through each position from 0 to 7, and each new position sends one
        // command.
        QCOMPARE(source.moves, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
        // The expected configuration is reached separately, one step at a time on a fresh
        // situation over the same machine.
        auto stepped = TSituatsioon::Create(*source.machine);
        for (int i = 0; i < 7; ++i) stepped->RunToTimeMoment(stepped->TimeMoment() + 1);
        QCOMPARE(Configuration(*source.s), Configuration(*stepped));
        QCOMPARE(slider.Label->text(), QStringLiteral("7 / 14"));

        // A step made elsewhere moves the handle without running again.
        source.s->RunToTimeMoment(9);
        emit source.Changed();
        QCOMPARE(slider.Slider->value(), 9);
        // Still seven: setting the handle from the source must not send a command back to it.
        QCOMPARE(source.moves.size(), 7u);
    }

    void StepLogFollowsTheMomentAndGoesWhereClicked() {
        TTestSource source(ThreeStateBusyBeaver());
        TStepLogWindow log(source);
        log.show();
        QCOMPARE(log.Table->model()->rowCount(), 14);
        QCOMPARE(log.Table->model()->index(13, 3).data().toString(), QStringLiteral("1 q0 R"));
        QVERIFY(log.Table->selectionModel()->selectedRows().isEmpty());  // time moment 0: no step made yet

        source.GoToTimeMoment(5);
        // Row 0 holds the step that led to moment 1, so moment 5 is row 4.
        QCOMPARE(log.Table->selectionModel()->selectedRows().value(0).row(), 4);
        const QModelIndex tenth = log.Table->model()->index(9, 1);
        QTest::mouseClick(log.Table->viewport(), Qt::LeftButton, Qt::NoModifier, log.Table->visualRect(tenth).center());
        QCOMPARE(source.s->TimeMoment(), 10);
        QCOMPARE(log.Table->selectionModel()->selectedRows().value(0).row(), 9);

        const std::string path = dir->File("log.csv");
        dialogs->fileAnswers.push_back(path);
        log.SaveCsv();
        QCOMPARE(*ReadWholeFile(path), StepLogCsv(*source.machine, RecordLastSteps(*source.s, 1000)));
        // The folder does not exist, so the write fails. Just the start of the message is
        // compared, because the reason that follows depends on the system.
        dialogs->fileAnswers.push_back(dir->File("no-such-folder/log.csv"));
        log.SaveCsv();
        QCOMPARE(Messages().size(), 1u);
        QVERIFY(Messages()[0].rfind("Antud nimega faili ei õnnestu salvestada!", 0) == 0);
    }

    // With a limit of 10 the log starts with steps 1 to 10. Moment 4 is among them, so they stay;
    // 107 is not, and the log is retaken to end there, as 98 to 107; 50 lies before those and
    // gives 41 to 50.
    void StepLogKeepsItsStepsWhileTheMomentIsAmongThem() {
        TTestSource source(BusyBeaver4());
        TStepLogWindow log(source);
        log.LimitBox->setValue(10);
        log.show();
        QCOMPARE(log.Steps().front().Time, 1);
        QCOMPARE(log.Steps().back().Time, 10);
        source.GoToTimeMoment(4);
        QCOMPARE(log.Steps().front().Time, 1);
        source.GoToTimeMoment(107);
        QCOMPARE(log.Steps().front().Time, 98);
        QCOMPARE(log.Steps().back().Time, 107);
        source.GoToTimeMoment(50);
        QCOMPARE(log.Steps().front().Time, 41);
        QCOMPARE(log.Steps().back().Time, 50);
    }

    void SpaceTimeDrawsEveryMomentAndGoesToTheRowClicked() {
        TTestSource source(BusyBeaver4());
        TSpaceTimeWindow window(source);
        window.show();
        // 107 steps and the starting moment 0 make 108 rows.
        QCOMPARE(window.Picture().Rows(), 108);
        QCOMPARE(window.Image().height(), 108);
        QCOMPARE(window.Image().width(), window.Picture().Columns);
        QCOMPARE(window.CurrentRow(), 0);

        const int zoom = window.ZoomBox->value();
        // One pixel below the top of row 50: at zoom 4 that is y = 201, and 201 / 4 gives row 50.
        // The zoom must be at least 2 for this to hit the intended row.
        QTest::mouseClick(window.Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(2, 50 * zoom + 1));
        QCOMPARE(source.s->TimeMoment(), 50);
        QCOMPARE(window.CurrentRow(), 50);

        const std::string path = dir->File("picture.png");
        dialogs->fileAnswers.push_back(path);
        window.SavePng();
        QImage saved;
        QVERIFY(saved.load(QString::fromStdString(path), "PNG"));
        // The file is written without an alpha channel, so the loaded image is brought to the
        // window's format before comparing.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window.Image());
    }

    void HiddenViewsDoNoWork() {
        TTestSource source(BusyBeaver4());
        TSpaceTimeWindow window(source);
        window.show();
        window.hide();
        source.machine->SetCellText(1, 1, kNewRecord, "1 q0 R");  // stops after one step now
        emit source.Changed();
        // Hiding frees the re-run but not the picture already taken, so the old 108 rows are still
        // there after the change.
        QCOMPARE(window.Picture().Rows(), 108);
        window.show();
        // Showing takes the picture anew: moment 0 and moment 1.
        QCOMPARE(window.Picture().Rows(), 2);
    }
};

QTEST_MAIN(RunViewsTest)
#include "RunViews_test.moc"
