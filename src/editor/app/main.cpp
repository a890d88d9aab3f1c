// The editor's entry: answers --help and --version, installs the Qt services, creates the main window and
// then the dialogs, and runs the event loop until the main window closes.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "editor/app/AppSetup.h"
#include "editor/app/CommandLine.h"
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
    QStringList files;
    for (const std::string& file : line.Files) files << QFile::decodeName(QByteArray::fromStdString(file));

    lindar::SetUpApplication();
    lindar::EditorServices().Install();
    lindar::TAken window(lindar::TAkenOptions{files, {}});
    window.show();
    return app.exec();
}
