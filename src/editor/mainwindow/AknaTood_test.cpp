// The main window's run commands: status messages and preconditions, the situation fields, clicks on the
// tape views, keeping the head in view, the scroll bar, the result dialog and test entry.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/settings/Seaded.h"
#include "core/text/Cp1257.h"
#include "editor/execution/Tulemus.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/ViewHandler.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "editor/testset/Test1.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// Counts the openings of the result dialog, keeps what it showed and closes it at once.
class ResultWatcher : public QObject {
public:
    explicit ResultWatcher(TTulemusDialoog& dialog) : FDialog(dialog) { dialog.installEventFilter(this); }
    int shown = 0;
    QString reason, comment;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FDialog && event->type() == QEvent::Show) {
            ++shown;
            reason = FDialog.Memo1->toPlainText();
            comment = FDialog.Memo2->toPlainText();
            QTimer::singleShot(0, &FDialog, [this] { FDialog.accept(); });
        }
        return false;
    }

private:
    TTulemusDialoog& FDialog;
};

QString Status(TAken& w) { return w.StatusBar1->Panel[5]->text().section(QLatin1Char(' '), 2); }

void SetCell(TAken& w, int row, char symbol, const char* command) {
    const int column = static_cast<int>(w.Document().Masin().BlankAlphabet.find(symbol)) + 1;
    w.Document().Masin().SetCellText(column, row, kNewRecord, command);
}

// Types into a field and presses Enter.
void Enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class AknaToodTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;
    std::unique_ptr<ResultWatcher> results;

    // The default unary machine; its default test is x1 = 1, x2 = 2, f = 3 ("01011", head on cell 2).
    bool Start() {
        w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->resize(800, 500);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return false;
        QTest::qWait(20);  // the deferred re-scroll after the tape views took their width
        results = std::make_unique<ResultWatcher>(w->TulemusDialoog());
        return true;
    }
    TSituatsioon& S() { return w->Document().Situatsioon(); }

private slots:
    void init() {
        StartDoubles();
        ColourTable() = DefaultColours();
    }
    void cleanup() {
        results.reset();
        w.reset();
        StopDoubles();
    }

    // One step onto a half-filled command reports it; then F7 cannot step and says so.
    void StepForwardIntoAHalfFilledCell() {
        QVERIFY(Start());
        SetCell(*w, 1, '0', "0 q2 R");
        SetCell(*w, 2, '1', "1");
        w->Runs().SammEdasi->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Masin töötab sammu edasi."));
        QCOMPARE(S().TimeMoment(), 1);
        QCOMPARE(w->DrawGrid1->Row(), 2);
        QCOMPARE(w->DrawGrid1->Col(), 3);  // the cell of the command that runs next: q2 on '1'
        QCOMPARE(results->shown, 1);
        QCOMPARE(results->reason, QStringLiteral("Jõuti poolikusse lahtrisse ajamomendini 1 jõudmisel."));

        w->SpeedButton[7]->click();
        QCOMPARE(S().TimeMoment(), 1);
        QCOMPARE(results->shown, 2);
        QCOMPARE(results->reason, QStringLiteral("Jõuti poolikusse lahtrisse enne ajamomendini 2 jõudmist."));
        QCOMPARE(results->comment, QStringLiteral("Puudub vastus!"));
        QLineEdit* reason = w->Panel2->Edit5;
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->text(), results->reason);
        QCOMPARE(reason->toolTip(), QStringLiteral("Puudub vastus!"));
        const std::uint32_t red = ColourTable()[3 + 3];
        QCOMPARE(reason->palette().color(QPalette::Base), QColor(red & 0xFF, (red >> 8) & 0xFF, red >> 16));

        // Enter in the time field runs to the same time moment again, and reports again.
        Enter(w->Panel2->Edit4, QStringLiteral("1"));
        QCOMPARE(Status(*w), QStringLiteral("Minnakse sisestatud ajamomendini."));
        QCOMPARE(results->shown, 3);
        QCOMPARE(results->reason, QStringLiteral("Jõuti poolikusse lahtrisse ajamomendini 1 jõudmisel."));

        // Back to the beginning: no report, the stop reason goes.
        w->Runs().AlustaToodAlguses->trigger();
        QCOMPARE(S().TimeMoment(), 0);
        QCOMPARE(results->shown, 3);
        QVERIFY(w->Panel2->Edit5->isHidden());
    }

    // Neither command runs or refreshes: a refresh would bring the head (cell 2) back into view.
    void PreconditionsSayWhyNothingRuns() {
        QVERIFY(Start());
        SetCell(*w, 1, '0', "0 q1 R");
        SetCell(*w, 1, '1', "1 q1 R");
        Enter(w->Panel2->Edit1, QStringLiteral("30"));
        w->Runs().SammTagasi->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Masin ei saa tööga sammu tagasi minna."));
        QCOMPARE(S().LeftmostCell(), 30);

        const int comment = w->Document().Masin().SymbolCount() + 1;
        w->DrawGrid1->FocusCell(comment, 1);
        w->Runs().TKasuni->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Käsku on võimatu täita!!!"));
        QCOMPARE(S().LeftmostCell(), 30);
        QCOMPARE(S().TimeMoment(), 0);
        QCOMPARE(results->shown, 0);

        // Stepping back from a later time moment works.
        w->Runs().SammEdasi->trigger();
        w->Runs().SammEdasi->trigger();
        w->Runs().SammTagasi->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Masin läheb tööga sammu tagasi."));
        QCOMPARE(S().TimeMoment(), 1);
        QCOMPARE(S().LeftmostCell(), -1);
    }

    void RunToStateAndCommandOfTheCurrentCell() {
        QVERIFY(Start());
        // q1 walks right over the arguments into q5 at the first blank.
        SetCell(*w, 1, '0', "0 q1 R");
        SetCell(*w, 1, '1', "1 q1 R");
        SetCell(*w, 1, '-', "- q5 C");
        SetCell(*w, 5, '-', "1 q0 C");
        w->DrawGrid1->FocusCell(1, 5);
        w->Runs().TOlekuni->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Minnakse seisundisse q5."));
        QCOMPARE(S().State(), 5);
        QCOMPARE(S().HeadPlace(), 5);
        QCOMPARE(w->Panel2->Edit3->text(), QStringLiteral("q5"));
        QCOMPARE(results->reason, QString());

        w->Runs().AlustaToodAlguses->trigger();
        w->DrawGrid1->FocusCell(1, 1);  // (q1, '-')
        w->Runs().TKasuni->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Töötadakse käsuni (q1,'-')."));
        QCOMPARE(S().TimeMoment(), 3);
        QCOMPARE(S().SymbolAtHead(), 1);

        // Blindly to the end: the machine writes a mark after the arguments.
        w->Runs().TPimesi->trigger();
        QCOMPARE(Status(*w), QStringLiteral("Masin pannakse pimesi tööle."));
        QCOMPARE(results->shown, 1);
        QCOMPARE(results->reason, QStringLiteral("Jõuti passiivsesse seisundisse pimesi töötamise järel."));
    }

    void FieldsAndClicksRun() {
        QVERIFY(Start());
        SetCell(*w, 1, '0', "0 q1 R");
        SetCell(*w, 1, '1', "1 q1 R");
        SetCell(*w, 1, '-', "- q1 R");
        Enter(w->Panel2->Edit2, QStringLiteral("4"));
        QCOMPARE(Status(*w), QStringLiteral("Masin töötab pea jõudmiseni kohani 4."));
        QCOMPARE(S().HeadPlace(), 4);
        QCOMPARE(S().TimeMoment(), 2);

        // A click on the running view's marker row runs to the pointed cell.
        const int cell = w->FGraafika.CellWidth();
        const int target = S().LeftmostCell() + 9;
        QTest::mouseClick(w->Konfiguratsioon2->MarkerImage(), Qt::LeftButton, {}, QPoint(9 * cell + cell / 2, 3));
        QCOMPARE(Status(*w), QStringLiteral("Masin töötab pea jõudmiseni kohani %1.").arg(target));
        QCOMPARE(S().HeadPlace(), target);
        QCOMPARE(w->Konfiguratsioon2->HeadCell(), target);
        QCOMPARE(results->shown, 0);

        // The leftmost-cell field only scrolls; left of cell 0 of a one-way tape there is no tape.
        const int time = S().TimeMoment();
        Enter(w->Panel2->Edit1, QStringLiteral("-5"));
        QCOMPARE(S().LeftmostCell(), -5);
        QCOMPARE(w->Konfiguratsioon2->OffTapeCells(), 5);
        QCOMPARE(w->Konfiguratsioon2->FirstCell(), -5);
        QCOMPARE(w->ScrollBar1->value(), -5);
        QCOMPARE(S().TimeMoment(), time);
    }

    void HeadKeptInView() {
        QVERIFY(Start());
        const int v = w->Konfiguratsioon2->VisibleCells();
        QVERIFY(v > 10);
        // Right after the test was loaded: cell 0 of the one-way tape is the second visible cell.
        QCOMPARE(S().LeftmostCell(), -1);
        QCOMPARE(w->Konfiguratsioon2->OffTapeCells(), 1);
        QCOMPARE(w->Panel2->Edit1->text(), QStringLiteral("-1"));
        QCOMPARE(w->ScrollBar1->value(), -1);
        QCOMPARE(w->ScrollBar1->pageStep(), v);

        // Far to the right the head is centred.
        SetCell(*w, 1, '0', "0 q1 R");
        SetCell(*w, 1, '1', "1 q1 R");
        SetCell(*w, 1, '-', "- q1 R");
        Enter(w->Panel2->Edit4, QStringLiteral("1000"));
        QCOMPARE(S().HeadPlace(), 1002);
        QCOMPARE(S().LeftmostCell(), 1002 - v / 2);
        QCOMPARE(w->Konfiguratsioon2->OffTapeCells(), 0);
        // Image2 refreshes without running; the view stays while the head is inside it.
        w->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(S().LeftmostCell(), 1003 - v / 2);
        QTest::mouseClick(w->Panel2->Image2, Qt::LeftButton);
        QCOMPARE(S().LeftmostCell(), 1003 - v / 2);
        QCOMPARE(S().TimeMoment(), 1000);
    }

    void ScrollBarMovesTheViews() {
        QVERIFY(Start());
        const int v = w->Konfiguratsioon2->VisibleCells();
        QScrollBar* bar = w->ScrollBar1;
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(S().LeftmostCell(), -2);
        QCOMPARE(bar->value(), -2);
        QCOMPARE(bar->minimum(), -2);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(S().LeftmostCell(), -2 + v - 1);
        QCOMPARE(bar->value(), S().LeftmostCell());
        QCOMPARE(w->Konfiguratsioon2->FirstCell(), S().LeftmostCell());
        // The range grows with the view: the tape goes on to the right.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(S().LeftmostCell(), -2 + 2 * (v - 1));
        QCOMPARE(bar->value(), S().LeftmostCell());
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(bar->value(), S().LeftmostCell());
        QCOMPARE(S().LeftmostCell(), -2 + 2 * (v - 1));
        // The thumb dragged: the views follow it.
        bar->setSliderDown(true);
        bar->setSliderPosition(3);
        QCOMPARE(S().LeftmostCell(), 3);
        QCOMPARE(w->Konfiguratsioon1->FirstCell(), 3);
        bar->setSliderDown(false);
        QCOMPARE(bar->value(), 3);
        // A click on the right-answer view brings the pointed cell to the answer's head place.
        const int cell = w->FGraafika.CellWidth();
        QTest::mouseClick(w->Konfiguratsioon1->MarkerImage(), Qt::LeftButton, {}, QPoint(4 * cell + cell / 2, 3));
        QCOMPARE(S().LeftmostCell(), 3 + S().Test().AnswerHead - (3 + 4));
    }

    // The views keep their leftmost cell and show as many cells as fit; the bar's page follows.
    void ResizingKeepsTheLeftmostCell() {
        QVERIFY(Start());
        Enter(w->Panel2->Edit1, QStringLiteral("30"));
        const int wide = w->Konfiguratsioon2->VisibleCells();
        w->resize(500, 500);
        QTRY_VERIFY(w->Konfiguratsioon2->VisibleCells() < wide);
        QTRY_COMPARE(S().VisibleCells(), w->Konfiguratsioon2->VisibleCells());
        QCOMPARE(S().LeftmostCell(), 30);
        QCOMPARE(w->ScrollBar1->value(), 30);
        QCOMPARE(w->ScrollBar1->pageStep(), S().VisibleCells());
        QCOMPARE(ToQ(w->Konfiguratsioon2->LastText()).size(), S().VisibleCells());
    }

    void TestEntryLoadsTheTest() {
        QVERIFY(Start());
        w->Runs().SammEdasi->trigger();  // nothing to run: the report is written, the dialog counted
        const int before = results->shown;
        QTimer::singleShot(0, w.get(), [this] {
            TTestDialoog1& d = w->Runs().TestDialoog1();
            QVERIFY(d.isVisible());
            QCOMPARE(d.Tag, 1);
            // The application losing the focus commits the dialog's fields.
            d.Edit[4]->setText(QStringLiteral("4"));
            w->Document().CommitAllEdits();
            QCOMPARE(DecodeTuple(0, d.FTest.AnswerTape).Numbers[2], 4);
            QTest::keyClick(d.Edit[0], Qt::Key_Return, Qt::ControlModifier);
        });
        QTimer::singleShot(5000, w.get(), [this] { w->Runs().TestDialoog1().reject(); });
        w->Runs().TestiSisestamine->trigger();
        QCOMPARE(w->Runs().TestDialoog1().Tag, 0);
        const NumberTuple answer = DecodeTuple(0, S().Test().AnswerTape);
        QCOMPARE(answer.Count, 3);
        QCOMPARE(answer.Numbers[2], 4);
        QCOMPARE(S().TimeMoment(), 0);
        QCOMPARE(results->shown, before);
        QVERIFY(w->Panel2->Edit5->isHidden());
        QVERIFY(ToQ(w->Konfiguratsioon1->LastText()).startsWith(QStringLiteral("0101101111-")));
    }
};

QTEST_MAIN(AknaToodTest)
#include "AknaTood_test.moc"
