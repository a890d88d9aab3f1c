// The editor's entry: installs the Qt services, creates the main window and then the dialogs, and runs
// the event loop until the main window closes.
#include <QApplication>

#include "editor/mainwindow/AknaKontroll.h"
#include "editor/platform/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window caption is exactly the window's own title; no application name is appended.
    QGuiApplication::setApplicationDisplayName(QString());
    lindar::EditorServices().Install();
    lindar::TAken window(lindar::TAkenOptions{QApplication::arguments().mid(1), {}});
    window.show();
    return app.exec();
}
