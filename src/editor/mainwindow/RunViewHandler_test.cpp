// The run views in the main window: the slider band dragged over the 3-state busy beaver against F7 pressed
// as often, no result dialog while dragging, the windows opened from the menu following the window's runs.
#include "editor/mainwindow/RunViewHandler.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "editor/execution/Tulemus.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/ViewHandler.h"
#include "editor/runview/SpaceTimeWindow.h"
#include "editor/runview/StepLogWindow.h"
#include "editor/runview/TimeSlider.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "testsupport/SliderDrag.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// What the window shows of the situation: the running tape, head place, state and time moment fields.
QString Shown(TAken& w) {
    return w.Konfiguratsioon2->TapeEdit()->text() + QStringLiteral(" | ") + w.Panel2->Edit2->text() +
           QStringLiteral(" ") + w.Panel2->Edit3->text() + QStringLiteral(" ") + w.Panel2->Edit4->text();
}

}  // namespace

class RunViewHandlerTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;
    int results = 0;

    // The window with the 3-state busy beaver example; the result dialog is counted and closed at once.
    bool Start() {
        w = std::make_unique<TAken>(
            TAkenOptions{{QString::fromStdString(TestData("../examples/usin-kobras.lnd"))}, dir->Path() + "/"});
        w->resize(900, 600);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return false;
        QTest::qWait(20);
        connect(&w->TulemusDialoog(), &QDialog::finished, this, [this] { ++results; });
        w->TulemusDialoog().installEventFilter(this);
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QDialog*>(watched);
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        }
        return false;
    }
    TSituatsioon& S() { return w->Document().Situatsioon(); }

private slots:
    void init() {
        StartDoubles();
        results = 0;
    }
    void cleanup() {
        w.reset();
        StopDoubles();
    }

    void DraggingTheSliderToSevenShowsWhatSevenStepsShow() {
        QVERIFY(Start());
        TTimeSlider& band = *w->RunViews().TimeSlider;
        QVERIFY(!band.isVisible());  // older settings and the default order leave it out
        w->Views().NAjamomendiLiugur->trigger();
        QCOMPARE(w->FBands->Order(), std::string("6012345"));
        QVERIFY(band.isVisible());
        QCOMPARE(band.Slider->maximum(), 14);

        DragSlider(*band.Slider, 7);
        QCOMPARE(S().TimeMoment(), 7);
        const QString dragged = Shown(*w);

        w->Runs().AlustaToodAlguses->trigger();
        QCOMPARE(band.Slider->value(), 0);
        for (int i = 0; i < 7; ++i) QTest::keyClick(w.get(), Qt::Key_F7);
        QCOMPARE(S().TimeMoment(), 7);
        QCOMPARE(Shown(*w), dragged);
        QCOMPARE(band.Slider->value(), 7);

        // To the end: the stop reason is shown, the result dialog is not.
        DragSlider(*band.Slider, 14);
        QCOMPARE(S().State(), 0);
        QVERIFY(w->Panel2->Edit5->isVisibleTo(w.get()));
        QCOMPARE(results, 0);
        QTest::keyClick(w.get(), Qt::Key_F9);
        QCOMPARE(results, 1);
    }

    void WindowsFromTheMenuFollowTheRun() {
        QVERIFY(Start());
        w->RunViews().SammudeLogi->trigger();
        TStepLogWindow& log = w->RunViews().StepLogWindow();
        QVERIFY(log.isVisible());
        QCOMPARE(log.Table->model()->rowCount(), 14);
        QCOMPARE(log.Table->model()->index(13, 3).data().toString(), QStringLiteral("1 q0 R"));
        w->RunViews().AegruumiDiagramm->trigger();
        TSpaceTimeWindow& picture = w->RunViews().SpaceTimeWindow();
        QCOMPARE(picture.Picture().Rows(), 15);

        QTest::keyClick(w.get(), Qt::Key_F7);
        QTest::keyClick(w.get(), Qt::Key_F7);
        QCOMPARE(log.Table->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(picture.CurrentRow(), 2);
        // A click on a step of the log goes there, without the result dialog.
        const QModelIndex last = log.Table->model()->index(13, 0);
        log.Table->scrollTo(last);
        QTest::mouseClick(log.Table->viewport(), Qt::LeftButton, Qt::NoModifier, log.Table->visualRect(last).center());
        QCOMPARE(S().TimeMoment(), 14);
        QCOMPARE(results, 0);

        // An edit of the table is another run: the machine now stops after its first step.
        w->Document().EditTable([](TMasin& m) { m.SetCellText(1, 1, kNewRecord, "1 q0 R"); });
        QCOMPARE(log.Table->model()->rowCount(), 1);
        QCOMPARE(picture.Picture().Rows(), 2);
    }
};

QTEST_MAIN(RunViewHandlerTest)
#include "RunViewHandler_test.moc"
