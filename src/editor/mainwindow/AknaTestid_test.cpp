// The main window's test-set commands: the window after start-up, binding again after an edit, sending a
// test back, adding the current test twice, saving, the save question before a set is replaced, and the
// close query.
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/testset/TestList.h"
#include "editor/testset/TestideHulk.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

// Runs the test-set commands on a main window whose test-set window is replaced by a callback, so
// that no modal loop blocks the test. Start installs the callback, which counts the showings and
// notes which machine version the set was bound to at that moment. The tests trigger the menu
// actions or buttons, answer questions through scripted replies and file dialogs through prepared
// paths, and then look at the set, the messages and the status bar. Replies must be scripted
// before the command that asks for them.
class AknaTestidTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    int shown = 0;
    // Written by the callback from Start and not reset by init, so it has a meaning only after the
    // window was shown in the same test.
    std::int32_t boundChanges = -2;  // the set's recorded TableVersion when the window was shown

    std::unique_ptr<TAken> Start() {
        auto w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        // The window closes again at once, with "Sulge", unless a test says otherwise.
        w->TestSets().ShowTestSetWindow = [this](TTestideHulkDia& window) {
            ++shown;
            boundChanges = window.TestSet()->MachineChanges();
            // Rejected means that no test is sent back, so the situation keeps the test it had.
            return int(QDialog::Rejected);
        };
        return w;
    }
    QString Status(TAken& w) { return w.StatusBar1->Panel[5]->text(); }

private slots:
    void init() {
        StartDoubles();
        shown = 0;
    }
    // The window is a local of each test and is already destroyed when this runs, so the doubles
    // outlast it.
    void cleanup() { StopDoubles(); }

    void F12AfterStartUpShowsAnEmptySetOfTheMachinesTaskType() {
        auto w = Start();
        // No set exists at start-up; the first command that needs one creates it, with the task
        // type of the current machine.
        QVERIFY(!w->Document().TestSet());
        QVERIFY(w->TestSets().OperatsioonidTH1->isEnabled());
        QVERIFY(w->SpeedButton[18]->isEnabled());
        w->TestSets().OperatsioonidTH1->trigger();
        QCOMPARE(shown, 1);
        QVERIFY(w->Document().TestSet());
        QCOMPARE(w->Document().TestSet()->Count(), 0);
        QCOMPARE(w->Document().TestSet()->TaskType(), int(w->Document().Masin().TaskType));
        QVERIFY(w->Document().TestSet()->Bound());
        QVERIFY(Messages().empty());
        QVERIFY(!w->TestSets().TestideHulkDia().TestSet());  // let go of once it closed
    }

    void EditingTheMachineBindsTheSetAgainBeforeTheWindowOpens() {
        auto w = Start();
        w->SpeedButton[17]->click();  // Ctrl+F12: the default test goes in as test 1
        QCOMPARE(w->Document().TestSet()->Count(), 1);
        w->TestSets().OperatsioonidTH1->trigger();
        QCOMPARE(boundChanges, w->Document().Masin().TableVersion);
        // The edit changes the machine's TableVersion, so the version recorded in the set is out
        // of date, as the next line confirms.
        w->Document().Masin().SetCellText(1, 1, kNewRecord, "1 q0 C");
        QVERIFY(w->Document().TestSet()->MachineChanges() != w->Document().Masin().TableVersion);
        w->TestSets().OperatsioonidTH1->trigger();
        QCOMPARE(shown, 2);
        // The value was noted while the window was being shown, so this proves that the binding
        // came before it and not after.
        QCOMPARE(boundChanges, w->Document().Masin().TableVersion);
    }

    void SendingATestLoadsItIntoTheSituation() {
        auto w = Start();
        const TestRecord chosen = UnaryTest(3, 4);
        // Opening the window once creates the set, which the inserts below need.
        w->TestSets().OperatsioonidTH1->trigger();
        w->Document().TestSet()->InsertTest(1, UnaryTest(1, 2));
        w->Document().TestSet()->InsertTest(2, chosen);
        // Takes the place of the callback from Start: this one really shows the window, picks a
        // row and sends its test. If the window never becomes active it returns Rejected, and the
        // comparison of the tests below fails.
        w->TestSets().ShowTestSetWindow = [](TTestideHulkDia& window) {
            window.show();
            if (!QTest::qWaitForWindowActive(&window)) return int(QDialog::Rejected);
            // Grid rows count from 0 and test positions from 1, so row 1 is the second test, 3 ->
            // 4. Row 0 would send 1 -> 2.
            window.DrawGrid1->SetRow(1);
            window.BitBtn4Click();
            return window.result();
        };
        w->TestSets().OperatsioonidTH1->trigger();
        QVERIFY(TestRecordsEqual(w->Document().Situatsioon().Test(), chosen));
        QVERIFY(!w->Document().TestSet()->Running());
    }

    void AddingTheSameTestTwiceIsRefusedByTheSet() {
        auto w = Start();
        w->TestSets().LisaAktiivneTestTH1->trigger();
        // Nothing changed in between, so the same test is offered again. The set refuses it and
        // names the position of the one it holds, and the count stays 1.
        w->TestSets().LisaAktiivneTestTH1->trigger();
        QCOMPARE(w->Document().TestSet()->Count(), 1);
        QCOMPARE(Messages(), std::vector<std::string>{"Antud test on juba testide hulgas kohal nr.1 !"});
        QCOMPARE(shown, 0);  // the window is not opened
    }

    void SaveAndSaveAsWithoutASet() {
        auto w = Start();
        w->TestSets().SalvestaKui1->trigger();
        // Save As ends before any dialog when there is no set, while Save answers with the same
        // text as for an unmodified set.
        QVERIFY(dialogs->fileRequests.empty());
        w->TestSets().SalvestaTestideHulk1->trigger();
        QVERIFY(Status(*w).endsWith(U(" Testide hulk pole muudetud!")));
    }

    void SaveAsAsksBeforeOverwritingAndSavesUnderTheName() {
        auto w = Start();
        w->TestSets().LisaAktiivneTestTH1->trigger();
        const std::string taken = dir->Write("vana.tes", "x");
        const std::string fresh = dir->File("uus.tes");
        // Two answers for one command: refusing to overwrite the first file brings the dialog up
        // again, and the second path is free.
        dialogs->fileAnswers = {taken, fresh};
        platform->messages.Script(MessageAnswer::No);
        w->TestSets().SalvestaTestideHulk1->trigger();  // untitled: Save As
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{2});
        QCOMPARE(dialogs->fileRequests[0].title, U("Testide hulga salvestamine"));
        // The question gives the bare file name, without its folder.
        QCOMPARE(Messages(), std::vector<std::string>{"Kas soovite olemasoleva vana.tes ülekirjutada?"});
        QCOMPARE(platform->messages.messages[0].kind, MessageKind::Warning);
        QCOMPARE(w->Document().TestSet()->FileName(), fresh);
        QVERIFY(!w->Document().TestSet()->IsModified());
        QVERIFY(Status(*w).endsWith(U(" Testide hulk salvestatud!")));
        // The refused file keeps its single character; the set was written to the other path
        // alone.
        QCOMPARE(ReadWholeFile(taken).value_or(""), std::string("x"));
    }

    // Replacing a modified set asks first: Cancel keeps it, Yes saves a named set under its own name
    // without a dialog, and a save that fails keeps the set too.
    void ReopeningAModifiedSetAsksToSaveIt() {
        auto w = Start();
        const std::string first = dir->File("esimene.tes");
        const std::string second = dir->File("teine.tes");
        w->TestSets().OperatsioonidTH1->trigger();
        // Saved while still empty, so teine.tes holds no tests. Then esimene.tes gets one, and the
        // last insert leaves the set with two in memory, named esimene.tes and modified.
        QVERIFY(w->Document().TestSet()->SaveToFile(second));
        w->Document().TestSet()->InsertTest(1, UnaryTest(2, 3));
        QVERIFY(w->Document().TestSet()->SaveToFile(first));
        w->Document().TestSet()->InsertTest(1, UnaryTest(5, 6));
        // Comparable only as long as the set is kept; once a reopening succeeds the old set is
        // gone, so the later checks go by file name.
        TTooTestidel* before = w->Document().TestSet();

        platform->messages.Script(MessageAnswer::Cancel);
        w->TestSets().ReopenTestSet(second);
        QCOMPARE(w->Document().TestSet(), before);

        platform->messages.Script(MessageAnswer::Yes);
        // Makes the save break off partway. Going on to the other file would lose the unsaved
        // test, so the set must stay and still count as modified.
        WriteHooks().FailAfterBytes = 10;
        w->TestSets().ReopenTestSet(second);
        // Cleared at once, since the save in the next step has to succeed.
        WriteHooks() = {};
        QCOMPARE(w->Document().TestSet(), before);
        QVERIFY(w->Document().TestSet()->IsModified());

        platform->messages.Script(MessageAnswer::Yes);
        w->TestSets().ReopenTestSet(second);
        QVERIFY(dialogs->fileRequests.empty());
        QCOMPARE(w->Document().TestSet()->FileName(), second);
        // Two tests on disk where there was one: the Yes saved the old set under its own name
        // before it was replaced.
        QCOMPARE(TTooTestidel::Open(first)->Count(), 2);
        QCOMPARE(w->TestSets().FTestSetList->Get(0), first);
        QCOMPARE(Messages()[0], std::string("Kas soovite testide hulga salvestada?"));
    }

    void CloseQueryAsksAboutAModifiedSet() {
        auto w = Start();
        w->TestSets().LisaAktiivneTestTH1->trigger();
        // With the machine unmodified, the question about the set is the only one the close query
        // asks.
        QVERIFY(!w->Document().Masin().IsModified());
        platform->messages.Script(MessageAnswer::Cancel);
        QVERIFY(!w->FormCloseQuery());
        QCOMPARE(Messages(), std::vector<std::string>{"Kas soovite testide hulga salvestada?"});
        // No lets the window close and gives up the added test; Cancel above kept it open.
        platform->messages.Script(MessageAnswer::No);
        QVERIFY(w->FormCloseQuery());
    }
};

QTEST_MAIN(AknaTestidTest)
#include "AknaTestid_test.moc"
