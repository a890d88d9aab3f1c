// The editable number box with a history of accepted values, shared by the go-to-row and N-rows dialogs.
#pragma once

#include <QComboBox>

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
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lindar
