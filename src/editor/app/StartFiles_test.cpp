// A test set named on the command line opens in the test-set window: with the machine named beside it, or
// with the machine the open dialog gives.
#include "editor/app/StartFiles.h"

#include <QDialog>
#include <QtTest>

#include "core/machine/Masin.h"
#include "core/testset/TooTestidel.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// Opens an example test set in a real main window, with doubles in place of its dialogs, and
// checks the bound machine, the set and the questions asked. Each test runs between init and
// cleanup, calls Start to build the window, and then OpenTestSetFromCommandLine. The doubles have
// to stand before Start, which takes the window's directory from them.
const std::string kMachine = LINDAR_EXAMPLES_DIR "/yhend-liitmine.lnd";
const std::string kTestSet = LINDAR_EXAMPLES_DIR "/yhend-liitmine.tes";

}  // namespace

class StartFilesTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;
    int FShown = 0;

    // Replaces the modal test-set window by a counter that answers Rejected at once; otherwise the
    // test would wait for a user.
    void Start(const QStringList& arguments) {
        w = std::make_unique<TAken>(TAkenOptions{arguments, dir->Path() + "/"});
        w->TestSets().ShowTestSetWindow = [this](TTestideHulkDia&) {
            ++FShown;
            return int(QDialog::Rejected);
        };
    }

private slots:
    void init() {
        StartDoubles();
        // One object runs all the tests, so the count of the test before has to be cleared.
        FShown = 0;
    }
    void cleanup() {
        // The window goes before the doubles, the reverse of the order they were set up in.
        w.reset();
        StopDoubles();
    }

    void OpensTheSetWithTheMachineGivenBesideIt() {
        Start({QString::fromStdString(kMachine)});
        OpenTestSetFromCommandLine(*w, kTestSet, true);
        QVERIFY(dialogs->fileRequests.empty());
        QCOMPARE(w->Document().Masin().FileName, kMachine);
        QVERIFY(w->Document().TestSet());
        QCOMPARE(w->Document().TestSet()->FileName(), kTestSet);
        QVERIFY(w->Document().TestSet()->Bound());
        QCOMPARE(FShown, 1);
        QVERIFY(Messages().empty());
    }

    void AsksForTheMachineWhenNoneIsGiven() {
        Start({});
        // Queued before the call, because the file question is asked and answered inside it.
        dialogs->fileAnswers.push_back(kMachine);
        OpenTestSetFromCommandLine(*w, kTestSet, false);
        QCOMPARE(dialogs->fileRequests.size(), std::size_t(1));
        QCOMPARE(w->Document().Masin().FileName, kMachine);
        QCOMPARE(w->Document().TestSet()->FileName(), kTestSet);
        QCOMPARE(FShown, 1);
        QVERIFY(Messages().empty());
    }

    // Cancelled, the set opens for the new machine of the default task type, which this set fits.
    void ACancelledQuestionKeepsTheNewMachine() {
        Start({});
        // No answer is queued, which stands for cancelling: one question is counted and the
        // machine keeps its empty file name.
        OpenTestSetFromCommandLine(*w, kTestSet, false);
        QCOMPARE(dialogs->fileRequests.size(), std::size_t(1));
        QVERIFY(w->Document().Masin().FileName.empty());
        QCOMPARE(w->Document().TestSet()->FileName(), kTestSet);
        QCOMPARE(FShown, 1);
    }
};

QTEST_MAIN(StartFilesTest)
#include "StartFiles_test.moc"
