// The editable number box with a history of accepted values, shared by the go-to-row and N-rows dialogs.
#pragma once

#include <QComboBox>
#include <functional>

class QDialog;
class QLabel;
class QPushButton;

namespace lindar {

// An editable drop-down box of at most 3 characters in "Courier New", 16 pixels, bold. Only digits and
// Backspace are typed into it; Enter and Esc are not typed but reported. Its drop-down list is the history.
class TNumberBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kHistoryCapacity = 8;

    explicit TNumberBox(QWidget* parent = nullptr);

    // The text read as a decimal number; 0 when it is not one.
    int Number() const;
    // Appends a value's decimal text unless the history holds it already, first dropping the oldest entry
    // when the history is full. The box's text stays.
    void Remember(int value);
    QStringList History() const;

signals:
    void EnterPressed();
    void EscapePressed();

protected:
    // Keys come to the box itself while it has the focus and are handed on to its line edit past that edit's
    // event filters, so both places filter them.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key is consumed: Enter and Esc are reported, every printable character but a digit dropped.
    bool FilterKey(const QKeyEvent& key);
};

// The widgets BuildNumberDialog makes; all are owned by the dialog.
struct NumberDialogParts {
    QLabel* label = nullptr;
    TNumberBox* box = nullptr;
    QPushButton* confirm = nullptr;  // "Kinnita", object name "BitBtn1"
    QPushButton* cancel = nullptr;   // "Tühista", object name "BitBtn2"
};

// Lays out the body both number dialogs share: a raised panel with a label (given `labelStretch` in the row)
// beside a number box, above "Kinnita" and "Tühista" centred in a row. "Kinnita" and Enter in the box call
// `confirm`; "Tühista" and Esc in the box reject the dialog. The caller sets the dialog's size.
NumberDialogParts BuildNumberDialog(QDialog& dialog, const QString& labelText, int labelStretch,
                                    std::function<void()> confirm);

}  // namespace lindar
