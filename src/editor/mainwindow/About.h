// The about box of the help menu.
#pragma once

#include <QDialog>

class QPushButton;

namespace lindar {

// Caption "Antud programmist": the program's icon, what the program is, its makers, version and year, and the
// button "Sulge Aken", which is both the default and the cancel button.
class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget* parent = nullptr);

    QPushButton* CloseButton = nullptr;
};

// The program's 32 x 32 icon: a strip of tape with the head above one cell.
QPixmap ProgramIcon();

}  // namespace lindar
