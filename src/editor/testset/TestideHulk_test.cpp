// The test-set window: the empty set, adding after the selected test, pasting before it, dragging a row,
// the description, closing during a long run, and the list filling with results while the set runs.
//
// With LINDAR_SCREENSHOT_DIR set, the filling list is saved there as PNG pictures, one after each result,
// and a list of tests in their configuration form.
#include "editor/testset/TestideHulk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Arvud.h"
#include "core/settings/Seaded.h"
#include "core/testset/TooTestidel.h"
#include "editor/platform/QtMainThread.h"
#include "editor/testset/MyProgressBar.h"
#include "editor/testset/TestList.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"
#include "testsupport/TestSetFixtures.h"

using namespace lindar;

namespace {

// Task type 4 over "-,01": stops at once, so a test passes exactly when its answer is its initial
// configuration; a "1" under the head keeps it standing there until the time limit.
std::unique_ptr<TMasin> Stopper() {
    return MakeMachine(4, "-,01", {{1, '-', "- q0 C"}, {1, ',', ", q0 C"}, {1, '0', "0 q0 C"}, {1, '1', "1 q1 C"}});
}

// Distinct tests in the text form's alphabet, told apart by their initial tapes.
TestRecord Passing(int i) {
    const std::string tape = "2" + std::string(static_cast<std::size_t>(i), '3');
    return TapeTest(tape, 0, tape, 0, 100);
}
TestRecord Failing(int i) { return TapeTest("3", 0, "2" + std::string(static_cast<std::size_t>(i), '3'), 0, 100); }
// A test that lasts to the largest time limit.
TestRecord Lasting(int i) {
    const std::string tape = "4" + std::string(static_cast<std::size_t>(i), '3');
    return TapeTest(tape, 1, tape, 0, kMaxTimeLimit);
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Whether some pixel of the rectangle has the colour.
bool HasColour(const QImage& image, const QRect& rect, QColor colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

}  // namespace

class TestideHulkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshTestSetValues> values;
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<QtMainThreadService> service;
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TTooTestidel> set;
    std::unique_ptr<TTestideHulkDia> window;
    std::vector<TestRecord> entered;  // what the entry dialog was opened with
    TestRecord answer;                // what it gives back

    void Start(std::unique_ptr<TMasin> m, int taskType, bool bind = true) {
        machine = std::move(m);
        set = TTooTestidel::Create(taskType);
        if (bind) set->BindToMachine(*machine);
        window = std::make_unique<TTestideHulkDia>();
        window->SetTestSet(set.get());
        window->SetMachine(machine.get());
        window->EnterTest = [this](TestRecord& test) {
            entered.push_back(test);
            test = answer;
            return true;
        };
    }
    void Add(const TestRecord& test) { set->InsertTest(set->Count() + 1, test); }
    bool Show() {
        window->show();
        window->activateWindow();  // without a window manager nothing else gives it the focus
        return QTest::qWaitForWindowActive(window.get());
    }
    void Idle() { QTRY_VERIFY(!set->Running()); }
    // A set of one test with this description and no history, shown.
    bool ShowWithDescription(const char* description) {
        Start(Stopper(), 4);
        Add(Passing(1));
        set->SetDescription(description);
        set->ClearHistory();
        return Show();
    }

private slots:
    void init() {
        values = std::make_unique<FreshTestSetValues>();
        platform = std::make_unique<TestPlatform>();
        service = std::make_unique<QtMainThreadService>();
        ColourTable() = DefaultColours();
        entered.clear();
    }
    void cleanup() {
        window.reset();
        set.reset();
        machine.reset();
        service.reset();
        platform.reset();
        values.reset();
    }

    void EmptySetHidesTheListAndAddsTheDefaultTestFirst() {
        Start(MakeMachine(1, "-,01", {}), 1);
        QVERIFY(Show());
        QCOMPARE(window->windowTitle(),
                 U("Testide Hulk - Ilma nimeta nr.") + QString::number(TTooTestidel::UntitledCounter()));
        QCOMPARE(QGuiApplication::applicationName(), U("Testide Hulk"));
        QVERIFY(window->DrawGrid1->isHidden());
        QCOMPARE(window->Panel1->y(), 0);  // the band stays at the top of the (maximised) window
        QVERIFY(window->Edit1->hasFocus());
        for (QWidget* w : std::initializer_list<QWidget*>{window->BitBtn2, window->BitBtn3, window->SpeedButton1,
                                                          window->SpeedButton3, window->SpeedButton4}) {
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        }
        QCOMPARE(window->Edit2->text(), U(" Läbitud 0"));
        QCOMPARE(window->Edit3->text(), U(" Läbi Kukutud 0"));

        const TestRecord start = DefaultTest(1);  // before the new test's run makes 77 the default limit
        answer = start;
        answer.TimeLimit = 77;
        window->BitBtn1->click();
        QCOMPARE(entered.size(), std::size_t{1});
        QVERIFY(TestRecordsEqual(entered[0], start));
        QCOMPARE(set->Count(), 1);
        QVERIFY(TestRecordsEqual(set->GetTest(1), answer));
        QVERIFY(!window->DrawGrid1->isHidden());
        QVERIFY(window->BitBtn3->isEnabled());
        window->close();
        QCOMPARE(QGuiApplication::applicationName(), U("Vivuriz Orado"));
    }

    void AddNewWithRow3SelectedInsertsTest5AndSelectsIt() {
        Start(Stopper(), 4);
        for (int i = 1; i <= 6; ++i) Add(Passing(i));
        QVERIFY(Show());
        window->DrawGrid1->SetRow(3);
        answer = Failing(9);
        QTest::keyClick(window->DrawGrid1, Qt::Key_Insert);
        QCOMPARE(entered.size(), std::size_t{1});
        QVERIFY(TestRecordsEqual(entered[0], Passing(4)));  // the entry dialog starts from the selected test
        QCOMPARE(set->Count(), 7);
        QVERIFY(TestRecordsEqual(set->GetTest(5), answer));
        QCOMPARE(window->DrawGrid1->Row(), 4);

        // A test the set refuses (a duplicate) leaves the selection where it was.
        answer = Passing(1);
        QTest::keyClick(window->DrawGrid1, Qt::Key_Insert);
        QCOMPARE(set->Count(), 7);
        QCOMPARE(window->DrawGrid1->Row(), 4);
        QCOMPARE(platform->messages.messages.size(), std::size_t{1});
    }

    void PasteGoesBeforeTheSelectedTest() {
        Start(Stopper(), 4);
        for (int i = 1; i <= 5; ++i) Add(Passing(i));
        QVERIFY(Show());
        platform->clipboard.text = TestText(0, 0, 100, "24", "24");
        window->DrawGrid1->SetRow(3);
        QTest::keyClick(window->DrawGrid1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("23 233 2333 24 23333 233333"));
        // The same with Shift+Insert on a button, which listens to the list's keys too.
        platform->clipboard.text = TestText(0, 0, 100, "244", "244");
        window->DrawGrid1->SetRow(0);
        QTest::keyClick(window->BitBtn6, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("244 23 233 2333 24 23333 233333"));
        QVERIFY(window->isVisible());
    }

    void DraggingRow1OntoRow3MovesTheTestAndCtrlZMovesItBack() {
        Start(Stopper(), 4);
        for (int i = 1; i <= 4; ++i) Add(Passing(i));
        QVERIFY(Show());
        QWidget* viewport = window->DrawGrid1->viewport();
        const QPoint from = window->DrawGrid1->CellRect(0, 0).center();
        const QPoint to = window->DrawGrid1->CellRect(0, 2).center();
        QVERIFY(!window->DrawGrid1->CellRect(0, 2).isEmpty());
        QTest::mouseMove(viewport, from);
        QCOMPARE(viewport->cursor().shape(), Qt::SizeVerCursor);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("233 2333 23 23333"));
        QCOMPARE(window->DrawGrid1->Row(), 2);
        QVERIFY(window->SpeedButton7->isEnabled());

        QTest::keyClick(window->DrawGrid1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("23 233 2333 23333"));
        // Modifiers must match exactly.
        QTest::keyClick(window->DrawGrid1, Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("23 233 2333 23333"));
        QTest::keyClick(window->DrawGrid1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(Order(*set)), QStringLiteral("233 2333 23 23333"));
    }

    void EnterRecordsAChangedDescriptionOnce() {
        QVERIFY(ShowWithDescription("vana"));
        QCOMPARE(window->Edit1->text(), QStringLiteral("vana"));
        window->Edit1->setFocus();
        window->Edit1->setText(QStringLiteral("  uus\t"));
        QTest::keyClick(window->Edit1, Qt::Key_Return);
        QCOMPARE(window->Edit1->text(), QStringLiteral("uus"));
        QTest::keyClick(window->Edit1, Qt::Key_Return);
        QVERIFY(window->isVisible());  // Enter is the field's, not a default button's
        QVERIFY(window->SpeedButton7->isEnabled());
        window->SpeedButton7->click();
        QCOMPARE(QString::fromStdString(set->Description()), QStringLiteral("vana"));
        QVERIFY(!set->CanUndo());
    }

    // An undone description stays undone: in the field, after the next command and after reopening.
    void UndoAndRedoOfTheDescriptionStick() {
        QVERIFY(ShowWithDescription("vana"));
        window->Edit1->setFocus();
        window->Edit1->selectAll();
        QTest::keyClicks(window->Edit1, QStringLiteral("uus"));
        QTest::keyClick(window->Edit1, Qt::Key_Return);
        window->DrawGrid1->setFocus();
        QTest::keyClick(window->DrawGrid1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->Edit1->text(), QStringLiteral("vana"));
        QTest::keyClick(window->DrawGrid1, Qt::Key_C, Qt::ControlModifier);  // a command commits the field
        QCOMPARE(QString::fromStdString(set->Description()), QStringLiteral("vana"));
        window->close();
        QVERIFY(Show());
        QCOMPARE(window->Edit1->text(), QStringLiteral("vana"));
        QCOMPARE(QString::fromStdString(set->Description()), QStringLiteral("vana"));
        QTest::keyClick(window->DrawGrid1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window->Edit1->text(), QStringLiteral("uus"));
        window->close();
        QCOMPARE(QString::fromStdString(set->Description()), QStringLiteral("uus"));
    }

    // Esc has no binding in the window: it stays open wherever the focus is.
    void EscapeDoesNotCloseTheWindow() {
        Start(Stopper(), 4);
        Add(Passing(1));
        QVERIFY(Show());
        for (QWidget* w : std::initializer_list<QWidget*>{window->DrawGrid1, window->Edit1, window->BitBtn1}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY2(window->isVisible(), qPrintable(w->objectName()));
        }
    }

    void ClosingDuringALongRunDropsItAndKeepsTheCounts() {
        Start(Stopper(), 4);
        Add(Passing(1));
        Add(Failing(1));
        for (int i = 1; i <= 90; ++i) Add(Lasting(i));
        QVERIFY(Show());
        QVERIFY(set->Running());
        const int running = set->Current();
        const int passed = set->Passed();
        const int failed = set->Failed();
        window->close();
        QVERIFY(!set->Running());
        QVERIFY(set->Paused());
        QCOMPARE(set->Passed(), passed);
        QCOMPARE(set->Failed(), failed);
        QCOMPARE(int(set->GetVerdictCode(running)), 0);
        QCOMPARE(window->Edit2->text(), U(" Läbitud ") + QString::number(passed));

        // Shown again, the window runs the rest while it stays usable, one result after another.
        QVERIFY(Show());
        std::vector<int> progress;
        set->OnTestDone = [this, &progress](TTooTestidel&) {
            window->UpdateView();
            progress.push_back(window->ProgressBar->Progress());
        };
        window->DrawGrid1->SetRow(91);
        QTest::keyClick(window->DrawGrid1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(platform->clipboard.text.size() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(set->Passed() + set->Failed(), 92, 60000);
        QCOMPARE(set->Passed(), 1);
        for (std::size_t i = 1; i < progress.size(); ++i) QCOMPARE(progress[i], progress[i - 1] + 1);
        QCOMPARE(window->ProgressBar->Progress(), 92);
        QCOMPARE(window->Edit3->text(), U(" Läbi Kukutud 91"));
        set->OnTestDone = nullptr;
        if (const QString dir = qEnvironmentVariable("LINDAR_SCREENSHOT_DIR"); !dir.isEmpty()) {
            window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
            window->DrawGrid1->SetRow(1);
            QTest::qWait(50);
            window->grab().save(dir + QStringLiteral("/testset-tapes.png"));
        }
    }

    // The binary addition machine on ten tests: two with a wrong answer and one whose time limit is too
    // short fail. Results fill the list one by one in green and red while the bar advances.
    void ListFillsInGreenAndRedWhileTheBarAdvances() {
        Start(TMasin::CreateFromFile(TestData("machines/binary-addition.lnd")), 1, false);
        set = TTooTestidel::Open(TestData("testsets/binary-addition.tes"));
        window->SetTestSet(set.get());
        QCOMPARE(set->Count(), 10);
        QVERIFY(Show());
        QVERIFY(!set->Running());  // not bound yet: nothing to run on

        const QString dir = qEnvironmentVariable("LINDAR_SCREENSHOT_DIR");
        // A bare X server has no window manager to maximise the window; give it the screen for the pictures.
        if (!dir.isEmpty()) window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        std::vector<int> progress;
        auto save = [&](const QString& name) {
            if (!dir.isEmpty()) window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        };
        save(QStringLiteral("testset-00"));
        set->OnTestDone = [&](TTooTestidel& s) {
            window->UpdateView();
            progress.push_back(window->ProgressBar->Progress());
            save(QStringLiteral("testset-%1").arg(s.Passed() + s.Failed(), 2, 10, QLatin1Char('0')));
        };
        set->BindToMachine(*machine);  // the window is active: the runner starts at once
        QTRY_COMPARE_WITH_TIMEOUT(set->Passed() + set->Failed(), 10, 60000);
        Idle();
        QCOMPARE(progress, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(window->Edit2->text(), U(" Läbitud 7"));
        QCOMPARE(window->Edit3->text(), U(" Läbi Kukutud 3"));
        QCOMPARE(window->ProgressBar->MaxValue(), 10);
        QCOMPARE(window->ProgressBar->toolTip(), U("Testidest On Läbi Töötatud  10/10"));
        if (!dir.isEmpty() && QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            QTest::qWait(200);  // let the window system show the last paint
            QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/testset-screen.png"));
        }

        window->DrawGrid1->SetRow(9);  // keep the selection off the rows looked at
        const QColor green(178, 255, 178);
        const QColor red(255, 178, 178);
        for (int row : {0, 5, 8}) {
            window->DrawGrid1->SetTopRow(row);
            const QImage list = window->DrawGrid1->viewport()->grab().toImage();
            const QRect cell = window->DrawGrid1->CellRect(1, row);
            QVERIFY(!cell.isEmpty());
            const bool passed = row == 0;
            QVERIFY2(HasColour(list, cell, passed ? green : red), qPrintable(QString::number(row)));
            QVERIFY2(!HasColour(list, cell, passed ? red : green), qPrintable(QString::number(row)));
        }
        set->OnTestDone = nullptr;
    }
};

QTEST_MAIN(TestideHulkTest)
#include "TestideHulk_test.moc"
