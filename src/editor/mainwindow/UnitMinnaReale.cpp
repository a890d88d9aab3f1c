// The go-to-row dialog of the table commands.
#include "editor/mainwindow/UnitMinnaReale.h"

#include <QLabel>
#include <QLineEdit>

#include "editor/mainwindow/NumberBox.h"

namespace lindar {

// Asks for a row number in a modal dialog and hands it back through FResult. Execute prepares the
// box and runs the dialog; Confirm either stores the number and accepts, or rejects.
TFormMinnaReale::TFormMinnaReale(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMinnaReale"));
    setWindowTitle(QStringLiteral("Minna Reale"));
    setToolTip(QStringLiteral("Võimalus leida kiiresti üles vastava numbriga rida"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const NumberDialogParts parts =
        BuildNumberDialog(*this, QStringLiteral("Liiguta kursor reale:"), 0, [this] { Confirm(); });
    ComboBox1 = parts.box;
    BitBtn1 = parts.confirm;
    BitBtn2 = parts.cancel;
    setFixedSize(250, 94);
}

void TFormMinnaReale::Confirm() {
    const int row = ComboBox1->Number();
    // A typed 0 and a text without a number both arrive as 0; returning here keeps them out of the
    // history.
    if (row == 0) {
        reject();
        return;
    }
    ComboBox1->Remember(row);
    FResult = row;
    accept();
}

int TFormMinnaReale::Execute() {
    FResult = 0;
    ComboBox1->setFocus();
    // The text of the last use is selected, so typing replaces it.
    ComboBox1->lineEdit()->selectAll();
    return exec() == QDialog::Accepted ? FResult : 0;
}

}  // namespace lindar
