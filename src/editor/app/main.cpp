// The editor's entry: answers --help and --version, installs the Qt services, creates the main window and
// then the dialogs, opens a test set named on the command line, and runs the event loop until the main
// window closes.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "editor/app/AppSetup.h"
#include "editor/app/CommandLine.h"
#include "editor/app/StartFiles.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/platform/QtPlatform.h"

int main(int argc, char** argv) {
    using lindar::TCommandLine;
    // Answered before Qt is started, so that they work without a display.
    const TCommandLine early = lindar::ParseCommandLine({argv + 1, argv + argc});
    if (early.Action == TCommandLine::TAction::Help) return std::fputs(lindar::UsageText().c_str(), stdout) < 0;
    if (early.Action == TCommandLine::TAction::Version) return std::fputs(lindar::VersionText().c_str(), stdout) < 0;

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style, ...) out of the arguments by now.
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(QFile::encodeName(argument).toStdString());
    const TCommandLine line = lindar::ParseCommandLine(arguments);
    if (line.Action == TCommandLine::TAction::Error) {
        std::fprintf(stderr, "lindar: %s\nVaadake: lindar --help\n", line.Error.c_str());
        return 2;
    }
    QStringList machine;
    if (!line.Machine.empty()) machine << QFile::decodeName(QByteArray::fromStdString(line.Machine));

    lindar::SetUpApplication();
    lindar::EditorServices().Install();
    lindar::TAken window(lindar::TAkenOptions{machine, {}});
    window.show();
    if (!line.TestSet.empty()) {
        // Once the window stands and the event loop runs: the set's window and the question are modal.
        QTimer::singleShot(0, &window, [&window, &line] {
            lindar::OpenTestSetFromCommandLine(window, line.TestSet, !line.Machine.empty());
        });
    }
    return app.exec();
}
