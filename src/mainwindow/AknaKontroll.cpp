// The main window of the editor.
#include "mainwindow/AknaKontroll.h"

namespace lindar {

TAken::TAken(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Aken"));
    setWindowTitle(QStringLiteral("Vivuriz Orado"));
    resize(800, 600);
}

}  // namespace lindar
