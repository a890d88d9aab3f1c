// A test set named on the command line opens in the test-set window: with the machine named beside it, or
// with the machine the open dialog gives.
#include "editor/app/StartFiles.h"

#include <QDialog>
#include <QtTest>

#include "core/machine/Masin.h"
#include "core/testset/TooTestidel.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

const std::string kMachine = LINDAR_EXAMPLES_DIR "/yhend-liitmine.lnd";
const std::string kTestSet = LINDAR_EXAMPLES_DIR "/yhend-liitmine.tes";

}  // namespace

class StartFilesTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;
    int FShown = 0;

    void Start(const QStringList& arguments) {
        w = std::make_unique<TAken>(TAkenOptions{arguments, dir->Path() + "/"});
        w->ShowTestSetWindow = [this](TTestideHulkDia&) {
            ++FShown;
            return int(QDialog::Rejected);
        };
    }

private slots:
    void init() {
        StartDoubles();
        FShown = 0;
    }
    void cleanup() {
        w.reset();
        StopDoubles();
    }

    void OpensTheSetWithTheMachineGivenBesideIt() {
        Start({QString::fromStdString(kMachine)});
        OpenTestSetFromCommandLine(*w, kTestSet, true);
        QVERIFY(dialogs->fileRequests.empty());
        QCOMPARE(w->FMasin->FileName, kMachine);
        QVERIFY(w->FTestSet);
        QCOMPARE(w->FTestSet->FileName(), kTestSet);
        QVERIFY(w->FTestSet->Bound());
        QCOMPARE(FShown, 1);
        QVERIFY(Messages().empty());
    }

    void AsksForTheMachineWhenNoneIsGiven() {
        Start({});
        dialogs->fileAnswers.push_back(kMachine);
        OpenTestSetFromCommandLine(*w, kTestSet, false);
        QCOMPARE(dialogs->fileRequests.size(), std::size_t(1));
        QCOMPARE(w->FMasin->FileName, kMachine);
        QCOMPARE(w->FTestSet->FileName(), kTestSet);
        QCOMPARE(FShown, 1);
        QVERIFY(Messages().empty());
    }

    // Cancelled, the set opens for the new machine of the default task type, which this set fits.
    void ACancelledQuestionKeepsTheNewMachine() {
        Start({});
        OpenTestSetFromCommandLine(*w, kTestSet, false);
        QCOMPARE(dialogs->fileRequests.size(), std::size_t(1));
        QVERIFY(w->FMasin->FileName.empty());
        QCOMPARE(w->FTestSet->FileName(), kTestSet);
        QCOMPARE(FShown, 1);
    }
};

QTEST_MAIN(StartFilesTest)
#include "StartFiles_test.moc"
