// The main window's commands that replace its test set: a new set and a set opened through the open
// dialog, each shown in the test-set window under its own caption; the save question before the old set
// goes, the recent test-set list, and files that cannot be read or do not fit the machine.
#include <QAction>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/platform/QtText.h"
#include "editor/testset/TestideHulk.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

class AknaTestidAsendusTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    QStringList captions;  // of the test-set window, each time it was shown

    // The test-set window is shown for real until it is active, so that it takes its caption, and then
    // closed with "Sulge".
    std::unique_ptr<TAken> Start(QStringList arguments = {}) {
        auto w = std::make_unique<TAken>(TAkenOptions{arguments, dir->Path() + "/"});
        w->TestSets().ShowTestSetWindow = [this](TTestideHulkDia& window) {
            window.show();
            window.activateWindow();  // without a window manager nothing else gives it the focus
            const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
            captions << (active ? window.windowTitle() : QStringLiteral("(not active)"));
            window.reject();
            return window.result();
        };
        return w;
    }
    QString Untitled() {
        return U("Testide Hulk - Ilma nimeta nr.") + QString::number(TTooTestidel::UntitledCounter());
    }

    // A test-set file of unary tests f(x) = x + 1 for x = 1 .. count.
    std::string UnarySetFile(const char* name, int count) {
        const std::string path = dir->File(name);
        auto set = TTooTestidel::Create(0);
        for (int x = 1; x <= count; ++x) set->InsertTest(x, UnaryTest(x, x + 1));
        if (set->Count() != count || !set->SaveToFile(path)) return {};
        return path;
    }

private slots:
    void init() {
        StartDoubles();
        captions.clear();
    }
    void cleanup() { StopDoubles(); }

    // The new set is an empty, untitled one for the machine's task type. A modified set is asked about
    // first: Cancel keeps it, Yes saves a named set under its name (which goes to the recent list), and
    // Yes with a cancelled save dialog lets an untitled set go unsaved.
    void NewSetAsksAboutTheOldOneAndFollowsTheMachine() {
        const std::string machineFile = dir->File("lint.lnd");
        QVERIFY(TMasin::CreateNew(3, DefaultBlankAlphabets[3], "qLCR", "")->SaveToFile(machineFile));
        auto w = Start({PathToQ(machineFile)});
        QCOMPARE(int(w->Document().Masin().TaskType), 3);

        w->TestSets().UusTestideHulk1->trigger();
        QCOMPARE(captions, QStringList{Untitled()});
        QCOMPARE(w->Document().TestSet()->TaskType(), 3);
        QCOMPARE(w->Document().TestSet()->Count(), 0);
        QVERIFY(Messages().empty());

        const std::string named = dir->File("vana.tes");
        QVERIFY(w->Document().TestSet()->SaveToFile(named));
        w->TestSets().LisaAktiivneTestTH1->trigger();
        QCOMPARE(w->Document().TestSet()->Count(), 1);
        platform->messages.Script(MessageAnswer::Cancel);
        w->TestSets().UusTestideHulk1->trigger();
        QCOMPARE(w->Document().TestSet()->FileName(), named);
        QCOMPARE(w->Document().TestSet()->Count(), 1);
        QCOMPARE(captions.size(), 1);

        platform->messages.Script(MessageAnswer::Yes);
        w->TestSets().UusTestideHulk1->trigger();
        QVERIFY(dialogs->fileRequests.empty());
        QCOMPARE(TTooTestidel::Open(named)->Count(), 1);
        QVERIFY(w->Document().TestSet()->FileName().empty());
        QCOMPARE(w->Document().TestSet()->Count(), 0);
        QCOMPARE(w->TestSets().FTestSetList->Count(), 1);
        QCOMPARE(w->TestSets().FTestSetList->Get(0), named);
        QCOMPARE(captions.size(), 2);
        QCOMPARE(captions[1], Untitled());
        QVERIFY(captions[1] != captions[0]);

        w->TestSets().LisaAktiivneTestTH1->trigger();
        platform->messages.Script(MessageAnswer::Yes);
        w->TestSets().UusTestideHulk1->trigger();  // the save dialog is cancelled
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{1});
        QCOMPARE(dialogs->fileRequests[0].title, U("Testide hulga salvestamine"));
        QCOMPARE(w->Document().TestSet()->Count(), 0);
        QCOMPARE(w->TestSets().FTestSetList->Count(), 1);
        QCOMPARE(captions.size(), 3);

        const std::vector<std::string> question(3, "Kas soovite testide hulga salvestada?");
        QCOMPARE(Messages(), question);
        QCOMPARE(platform->messages.messages[0].kind, MessageKind::Confirmation);
        QCOMPARE(platform->messages.messages[0].buttons, MessageButtons::YesNoCancel);
    }

    // The open dialog, then the chosen file as the set, shown under its file name; the old set's name
    // goes to the recent list and the chosen one leaves it.
    void OpenReadsTheChosenFile() {
        auto w = Start();
        const std::string chosen = UnarySetFile("kaks.tes", 2);
        QVERIFY(!chosen.empty());
        const std::string before = dir->File("enne.tes");
        w->TestSets().OperatsioonidTH1->trigger();
        QVERIFY(w->Document().TestSet()->SaveToFile(before));
        w->TestSets().FTestSetList->Add(chosen);
        captions.clear();

        w->TestSets().AvaTestideHulk1->trigger();  // cancelled
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{1});
        QCOMPARE(dialogs->fileRequests[0].title, U("Testide hulga avamine"));
        QCOMPARE(dialogs->fileRequests[0].filter, U("Testide Hulk (*.tes)|*.tes"));
        QCOMPARE(dialogs->fileRequests[0].defaultExt, U("*.tes"));
        QCOMPARE(w->Document().TestSet()->FileName(), before);
        QVERIFY(captions.isEmpty());

        dialogs->fileAnswers = {chosen};
        w->TestSets().AvaTestideHulk1->trigger();
        QVERIFY(Messages().empty());  // the old set was not modified
        QCOMPARE(w->Document().TestSet()->FileName(), chosen);
        QCOMPARE(w->Document().TestSet()->Count(), 2);
        QVERIFY(TestRecordsEqual(w->Document().TestSet()->GetTest(2), UnaryTest(2, 3)));
        QCOMPARE(captions.size(), 1);
        QVERIFY2(captions[0].startsWith(U("Testide Hulk - ")) && captions[0].endsWith(U("kaks.tes")),
                 qPrintable(captions[0]));
        QCOMPARE(w->TestSets().FTestSetList->Count(), 1);
        QCOMPARE(w->TestSets().FTestSetList->Get(0), before);
    }

    // A file that cannot be read gives its message and an empty untitled set, still shown; a set for
    // another task type is reported by the binding and not shown.
    void OpenReportsFilesItCannotUse() {
        auto w = Start();
        const std::string good = UnarySetFile("hea.tes", 1);
        QVERIFY(!good.empty());
        const std::string folder = dir->File("kaust.tes");
        QVERIFY(QDir().mkdir(PathToQ(folder)));
        const std::string tapes = dir->File("lindid.tes");
        QVERIFY(TTooTestidel::Create(3)->SaveToFile(tapes));

        dialogs->fileAnswers = {good};
        w->TestSets().AvaTestideHulk1->trigger();
        QCOMPARE(captions.size(), 1);

        int shown = 1;
        for (const std::string& unreadable : {dir->File("puudub.tes"), folder}) {
            platform->messages.messages.clear();
            dialogs->fileAnswers = {unreadable};
            w->TestSets().AvaTestideHulk1->trigger();
            QCOMPARE(Messages(), std::vector<std::string>{"Faili ei õnnestunud avada!"});
            QCOMPARE(platform->messages.messages[0].kind, MessageKind::Error);
            QVERIFY(w->Document().TestSet()->FileName().empty());
            QCOMPARE(w->Document().TestSet()->Count(), 0);
            QCOMPARE(captions.size(), ++shown);
            QCOMPARE(captions.last(), Untitled());
        }
        QCOMPARE(w->TestSets().FTestSetList->Get(0), good);

        platform->messages.messages.clear();
        dialogs->fileAnswers = {tapes};
        w->TestSets().AvaTestideHulk1->trigger();
        QCOMPARE(platform->messages.messages.size(), std::size_t{1});
        QCOMPARE(platform->messages.messages[0].text, Message(kMsgOtherTaskType));
        QCOMPARE(w->Document().TestSet()->FileName(), tapes);
        QVERIFY(!w->Document().TestSet()->Bound());
        QCOMPARE(captions.size(), shown);
    }
};

QTEST_MAIN(AknaTestidAsendusTest)
#include "AknaTestidAsendus_test.moc"
