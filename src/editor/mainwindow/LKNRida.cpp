// The dialog that asks how many rows to insert or remove.
#include "editor/mainwindow/LKNRida.h"

#include <QLabel>
#include <QLineEdit>

#include "editor/mainwindow/NumberBox.h"

namespace lindar {

TFormLKNRida::TFormLKNRida(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLKNRida"));
    setWindowTitle(QStringLiteral("Lisada Ridu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The label's text changes with the mode and row, so it takes the free width of the panel.
    const NumberDialogParts parts = BuildNumberDialog(*this, QString(), 1, [this] { Confirm(); });
    Label1 = parts.label;
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = parts.box;
    BitBtn1 = parts.confirm;
    BitBtn2 = parts.cancel;
    setFixedSize(272, 93);
}

void TFormLKNRida::Confirm() {
    int count = ComboBox1->Number();
    if (count == 0) {
        reject();
        return;
    }
    if (FRow + count > 1000) count = 1000 - FRow;
    ComboBox1->Remember(count);
    FResult = count;
    accept();
}

int TFormLKNRida::Execute(Mode mode, int row) {
    FRow = row;
    FResult = 0;
    const QString r = QString::number(row);
    if (mode == Mode::Insert) {
        setWindowTitle(QStringLiteral("Lisada Ridu"));
        Label1->setText(r + QStringLiteral(" reale lisada ridu:"));
    } else {
        setWindowTitle(QStringLiteral("Eemaldada Ridu"));
        Label1->setText(r + QStringLiteral(" realt eemaldada ridu:"));
    }
    ComboBox1->setFocus();
    ComboBox1->lineEdit()->selectAll();
    return exec() == QDialog::Accepted ? FResult : 0;
}

}  // namespace lindar
