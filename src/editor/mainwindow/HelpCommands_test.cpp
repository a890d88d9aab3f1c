// Every help command of the editor asks for its own topic, and the user guide built beside the editor has
// the page of each topic asked for: the main window's, the test-set window's, the test entry dialogs' and
// the properties dialog's.
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/PlainPlatform.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "editor/machine/MasinaOmadused.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/platform/HelpWindow.h"
#include "editor/platform/QtText.h"
#include "editor/testset/Test1.h"
#include "editor/testset/Test2.h"
#include "editor/testset/TestList.h"
#include "editor/testset/TestideHulk.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// The executable directory is the editor's build folder, where the build puts the Kasutusjuhend pages.
class EditorFolderFiles : public PosixFiles {
public:
    std::string ExecutableDirectory() override { return LINDAR_EDITOR_DIR; }
};

using Topics = std::vector<std::string>;

}  // namespace

class HelpCommandsTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    EditorFolderFiles FFiles;
    std::unique_ptr<ScopedServices> files;

    std::unique_ptr<TAken> Start() {
        auto w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->show();
        w->activateWindow();  // without a window manager nothing else gives it the focus
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); })) return nullptr;
        return w;
    }

    // The topics asked for are the expected ones, and the help window would find a page for each.
    void ExpectTopics(const Topics& expected) {
        QCOMPARE(platform->help.topics, expected);
        for (const std::string& topic : expected) {
            const QString page = HelpWindow::TopicPath(ToQ(topic));
            QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
        }
        QVERIFY(platform->messages.messages.empty());
        platform->help.topics.clear();
    }

private slots:
    void init() {
        StartDoubles();
        files = std::make_unique<ScopedServices>(Services{nullptr, nullptr, nullptr, &FFiles});
    }
    void cleanup() {
        files.reset();
        StopDoubles();
    }

    // F1 (also while a cell is being typed, which is committed first), the menu item and its speed button
    // open the introduction; the second item of the help menu the page on Turing machines.
    void MainWindowHelpCommands() {
        auto w = Start();
        QVERIFY(w);
        TDrawGrid& grid = *w->DrawGrid1;
        grid.setFocus();
        grid.FocusCell(1, 1);
        QTest::keyClicks(&grid, QStringLiteral("0"));
        QVERIFY(grid.EditorMode());
        QTest::keyClicks(grid.Editor(), QStringLiteral("q2R"));
        QTest::keyClick(grid.Editor(), Qt::Key_F1);
        ExpectTopics({"Sissejuhatus"});
        QCOMPARE(w->Document().Masin().CommandText(1, 1), std::string(" 0 q2  R"));

        w->Options().Kasutusjuhend->trigger();
        w->SpeedButton[9]->click();
        ExpectTopics({"Sissejuhatus", "Sissejuhatus"});
        w->Options().MOTM->trigger();
        ExpectTopics({"TuringiMasin"});
    }

    // The test-set window, opened from the main window: its help button, and F1 with any modifiers in the
    // list and on its buttons.
    void TestSetWindowHelp() {
        auto w = Start();
        QVERIFY(w);
        w->TestSets().LisaAktiivneTestTH1->trigger();  // a set with one test, so that the list is shown
        bool shown = false;
        w->TestSets().ShowTestSetWindow = [&](TTestideHulkDia& window) {
            window.show();
            window.activateWindow();
            // Keys go to the widgets' window only once the application has taken the activation over.
            shown = QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
            if (shown) {
                window.SpeedButton6->click();
                QTest::keyClick(window.DrawGrid1, Qt::Key_F1);
                QTest::keyClick(window.DrawGrid1, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
                QTest::keyClick(window.BitBtn6, Qt::Key_F1, Qt::AltModifier);
            }
            window.reject();
            return window.result();
        };
        w->TestSets().OperatsioonidTH1->trigger();
        QVERIFY(shown);
        ExpectTopics({"TMTestimineTH", "TMTestimineTH", "TMTestimineTH", "TMTestimineTH"});
    }

    // The numeric and the tape entry dialog each have their own page.
    void TestEntryDialogsHelp() {
        auto machine = TMasin::CreateNew(0, DefaultBlankAlphabets[0], "qLCR", "");
        const auto source = [&]() -> const TMasin& { return *machine; };
        TTestDialoog1 numbers(source);
        numbers.BitBtn3->click();
        TTestDialoog2 tapes(source);
        tapes.BitBtn3->click();
        ExpectTopics({"TestiSisestamine1", "TestiSisestamine2"});
    }

    // The properties of a machine, whose task type cannot be changed there, open the page of its type.
    void PropertiesHelpFollowsTheMachinesTaskType_data() {
        QTest::addColumn<int>("taskType");
        for (int t = 0; t < kTaskTypeCount; ++t) QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void PropertiesHelpFollowsTheMachinesTaskType() {
        QFETCH(int, taskType);
        auto machine =
            TMasin::CreateNew(taskType, DefaultBlankAlphabets[static_cast<std::size_t>(taskType)], "qLCR", "");
        TMODialog dialog;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.BitBtn3->click();
            dialog.reject();
        });
        QTimer::singleShot(5000, &dialog, [&] { dialog.reject(); });  // a failing test must not hang
        QCOMPARE(dialog.ShowEdit(*machine), int(QDialog::Rejected));
        ExpectTopics({"Tyyp" + std::to_string(taskType + 1)});
    }
};

QTEST_MAIN(HelpCommandsTest)
#include "HelpCommands_test.moc"
