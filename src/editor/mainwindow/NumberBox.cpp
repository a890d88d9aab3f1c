// The editable number box with a history of accepted values, shared by the go-to-row and N-rows dialogs.
#include "editor/mainwindow/NumberBox.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lindar {

// Two things work together here: a combo box that takes in digits only, and the dialog body built
// around it. Key presses reach FilterKey from the box or from its line edit. It swallows unwanted
// characters and turns Enter and Esc into signals, which BuildNumberDialog wires to the caller's
// confirm function and to reject. The list of earlier values grows through Remember alone, so a
// number that was typed but not remembered never appears in it.
TNumberBox::TNumberBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("ComboBox1"));
    setEditable(true);
    // Without this the combo box would itself add the text to its list on Enter, past the
    // duplicate check and the capacity in Remember.
    setInsertPolicy(QComboBox::NoInsert);
    // Only what is typed counts: no completion of "1" into an earlier "12".
    setCompleter(nullptr);
    // The line edit exists only once setEditable(true) has run, so the length limit and the event
    // filter below must come after it.
    lineEdit()->setMaxLength(3);
    QFont boxFont(QStringLiteral("Courier New"));
    boxFont.setPixelSize(16);
    boxFont.setBold(true);
    setFont(boxFont);
    lineEdit()->installEventFilter(this);
}

int TNumberBox::Number() const {
    bool ok = false;
    const int value = currentText().toInt(&ok, 10);
    // Pasted text does not pass through FilterKey as characters, so anything can stand here: "42"
    // gives 42, while "", "ab" and "-5" give 0.
    return ok && value >= 0 ? value : 0;
}

void TNumberBox::Remember(int value) {
    const QString text = QString::number(value);
    if (findText(text, Qt::MatchExactly) >= 0) return;
    // Adding to an empty list or removing the current entry makes the combo box change its edit
    // text, so the text is kept here and put back at the end.
    const QString shown = currentText();
    // With 8 entries held, entry 0 goes and the new one becomes entry 7. A value already in the
    // list keeps its old place, so it is not renewed by being used again.
    if (count() >= kHistoryCapacity) removeItem(0);
    addItem(text);
    setEditText(shown);
}

QStringList TNumberBox::History() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

bool TNumberBox::FilterKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        emit EnterPressed();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        emit EscapePressed();
        return true;
    }
    if (key.key() == Qt::Key_Backspace) return false;
    const QString text = key.text();
    // Arrows, Delete and other keys without printable text are not consumed, so editing and moving
    // in the box still work.
    const bool character = !text.isEmpty() && text[0].isPrint();
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves just 0 to 9. So
    // "7" goes through and "a" is dropped.
    return character && !(text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128);
}

void TNumberBox::keyPressEvent(QKeyEvent* event) {
    // A consumed event stays accepted and does not travel on to the dialog, which would otherwise
    // act on Enter or Esc a second time.
    if (FilterKey(*event)) return;
    QComboBox::keyPressEvent(event);
}

bool TNumberBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && FilterKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

NumberDialogParts BuildNumberDialog(QDialog& dialog, const QString& labelText, int labelStretch,
                                    std::function<void()> confirm) {
    NumberDialogParts parts;
    auto* panel = new QFrame(&dialog);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    parts.label = new QLabel(labelText, panel);
    parts.box = new TNumberBox(panel);
    parts.box->setMinimumWidth(64);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(parts.label, labelStretch);
    panelLayout->addWidget(parts.box);

    QStyle* style = dialog.style();
    parts.confirm = new QPushButton(style->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Kinnita"), &dialog);
    parts.confirm->setObjectName(QStringLiteral("BitBtn1"));
    parts.cancel =
        new QPushButton(style->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Tühista"), &dialog);
    parts.cancel->setObjectName(QStringLiteral("BitBtn2"));
    // Enter on a focused button presses it; Enter in the box is the box's own (it confirms).
    parts.confirm->setAutoDefault(true);
    parts.cancel->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.confirm);
    buttons->addWidget(parts.cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    // Nothing here accepts the dialog: it stays open until `confirm` closes it, which lets
    // `confirm` refuse a number. Both connections hold their own copy of `confirm` and end with
    // the dialog.
    QObject::connect(parts.confirm, &QPushButton::clicked, &dialog, confirm);
    QObject::connect(parts.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(parts.box, &TNumberBox::EnterPressed, &dialog, confirm);
    QObject::connect(parts.box, &TNumberBox::EscapePressed, &dialog, &QDialog::reject);
    return parts;
}

}  // namespace lindar
