// The editor started from a program folder it cannot write keeps its settings in the user's configuration
// folder and finds them there at the next start; with no place to write, it says so once at the end.
#include <QAction>
#include <QtTest>

#include "core/platform/FileIO.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

// Checks where settings land when the program folder cannot be written, by opening and destroying
// whole editor windows over temporary folders. Each test builds the window through Start, changes
// options through their menu actions and then destroys it, since the saving happens at the end of
// the window's life. The init slot must run first, because it creates the program folder and
// points the configuration folder into the test's own directory.
class SettingsPlaceTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::string FProgramDir;

    std::unique_ptr<TAken> Start() { return std::make_unique<TAken>(TAkenOptions{{}, FProgramDir + "/"}); }

private slots:
    void init() {
        StartDoubles();
        FProgramDir = dir->File("bin");
        QVERIFY(QDir().mkpath(QString::fromStdString(FProgramDir)));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir->File("config")));
    }
    void cleanup() {
        qunsetenv("XDG_CONFIG_HOME");
        StopDoubles();
    }

    void ReadOnlyProgramFolderKeepsTheSettingsInTheUserFolder() {
        ReadOnlyFolder program(FProgramDir);
        {
            auto w = Start();
            w->Options().Omadustesalvestamine1->trigger();  // saving on
            w->Files().baksalvestamine1->trigger();         // backups off
        }
        // The first window is gone at the closing brace above, so its settings must be on disk by
        // now. Nothing here made the config folder, so the editor has to create the path itself.
        QVERIFY(ReadWholeFile(dir->File("config/lindar/Lindar.ini")));
        QVERIFY(!ReadWholeFile(FProgramDir + "/Lindar.ini"));
        auto w = Start();
        QVERIFY(w->Options().Omadustesalvestamine1->isChecked());
        QVERIFY(!w->Files().baksalvestamine1->isChecked());
        w.reset();
        QVERIFY(Messages().empty());
    }

    void NoPlaceToWriteIsSaidOnceAtTheEnd() {
        // The folder has to exist before it can be made read-only.
        QVERIFY(QDir().mkpath(QString::fromStdString(dir->File("config"))));
        ReadOnlyFolder program(FProgramDir);
        ReadOnlyFolder config(dir->File("config"));
        auto w = Start();
        w->Options().Omadustesalvestamine1->trigger();
        // Changing an option is silent; the warning may come only when the window is destroyed.
        QVERIFY(Messages().empty());
        w.reset();
        const std::vector<std::string> messages = Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QCOMPARE(platform->messages.messages[0].kind, MessageKind::Warning);
        QVERIFY2(messages[0].find("Parameetreid ei saanud salvestada") != std::string::npos, messages[0].c_str());
        QVERIFY2(messages[0].find(dir->File("config/lindar/Lindar.ini")) != std::string::npos, messages[0].c_str());
    }
};

QTEST_MAIN(SettingsPlaceTest)
#include "SettingsPlace_test.moc"
