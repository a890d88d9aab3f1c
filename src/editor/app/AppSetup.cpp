// The editor's application-wide settings.
#include "editor/app/AppSetup.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

#include "editor/mainwindow/About.h"

namespace lindar {

void SetUpApplication() {
    QGuiApplication::setApplicationDisplayName(QString());
    // Ties the windows to lindar.desktop, so that a desktop shows the entry's name and icon for them.
    QGuiApplication::setDesktopFileName(QStringLiteral("lindar"));
    QApplication::setWindowIcon(QIcon(ProgramIcon()));
    // The program speaks Estonian whatever the desktop's language, so Qt's own texts follow it always.
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QStringLiteral(":/translations/qt_et.qm"))) QCoreApplication::installTranslator(qtTexts);
}

}  // namespace lindar
