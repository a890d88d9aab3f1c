// The go-to-row dialog of the table commands.
#include "mainwindow/UnitMinnaReale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "mainwindow/NumberBox.h"

namespace lindar {

// Asks for a row number and returns it from Execute, with 0 when the user backs out. The confirm
// button and Enter lead to Confirm, which stores the number in FResult and accepts; the cancel
// button and Esc reject. The caller gets the number as typed and does the moving itself.
TFormMinnaReale::TFormMinnaReale(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMinnaReale"));
    setWindowTitle(QStringLiteral("Minna Reale"));
    setToolTip(QStringLiteral("Võimalus leida kiiresti üles vastava numbriga rida"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* label = new QLabel(QStringLiteral("Liiguta kursor reale:"), panel);
    ComboBox1 = new TNumberBox(panel);
    ComboBox1->setMinimumWidth(64);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(label);
    panelLayout->addWidget(ComboBox1);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Kinnita"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Tühista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Keeps Enter from clicking a button as well, so that EnterPressed alone leads to Confirm.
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
    setFixedSize(250, 94);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormMinnaReale::Confirm);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &TNumberBox::EnterPressed, this, &TFormMinnaReale::Confirm);
    connect(ComboBox1, &TNumberBox::EscapePressed, this, &QDialog::reject);
}

void TFormMinnaReale::Confirm() {
    const int row = ComboBox1->Number();
    // Both unreadable text and a typed 0 arrive here as 0, the value that also means cancelled, so
    // they close the dialog without a result.
    if (row == 0) {
        reject();
        return;
    }
    // Only an accepted number enters the history.
    ComboBox1->Remember(row);
    FResult = row;
    accept();
}

int TFormMinnaReale::Execute() {
    // Clears the number left by an earlier use of the same dialog.
    FResult = 0;
    ComboBox1->setFocus();
    // Selected so that a new number overwrites the previous one.
    ComboBox1->lineEdit()->selectAll();
    return exec() == QDialog::Accepted ? FResult : 0;
}

}  // namespace lindar
