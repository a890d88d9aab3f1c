// The dialog that asks how many rows to insert or remove.
#include "mainwindow/LKNRida.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "mainwindow/NumberBox.h"

namespace lindar {

// Asks for a number of rows and returns it from Execute, with 0 when the user backs out. Execute
// sets the row and the wording, then blocks in exec. The confirm button and Enter lead to Confirm,
// which leaves the count in FResult; the cancel button and Esc reject. The object can be used
// again, since each Execute resets the row and the result.
TFormLKNRida::TFormLKNRida(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLKNRida"));
    setWindowTitle(QStringLiteral("Lisada Ridu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = new QLabel(panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new TNumberBox(panel);
    ComboBox1->setMinimumWidth(64);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(Label1, 1);
    panelLayout->addWidget(ComboBox1);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Kinnita"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Tühista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default off, Enter does not also click a button; it reaches Confirm through
    // EnterPressed alone.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    setFixedSize(272, 93);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormLKNRida::Confirm);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &TNumberBox::EnterPressed, this, &TFormLKNRida::Confirm);
    connect(ComboBox1, &TNumberBox::EscapePressed, this, &QDialog::reject);
}

void TFormLKNRida::Confirm() {
    int count = ComboBox1->Number();
    // Number gives 0 for unreadable text as well as for a typed 0, so both cancel the dialog.
    if (count == 0) {
        reject();
        return;
    }
    // Row plus count may not pass 1000: at row 995 an entry of 10 becomes 5, and that 5 is what
    // the history remembers.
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
    // The old text is selected so that typing replaces it.
    ComboBox1->lineEdit()->selectAll();
    return exec() == QDialog::Accepted ? FResult : 0;
}

}  // namespace lindar
