// The go-to-row dialog of the table commands.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lindar {

class TNumberBox;

// Caption "Minna Reale"; one number box whose text and history stay from one use to the next.
class TFormMinnaReale : public QDialog {
    Q_OBJECT
public:
    explicit TFormMinnaReale(QWidget* parent = nullptr);

    // Shows the dialog modally with the focus in the box. Gives the row 1 .. 999 that was confirmed, or 0 when
    // the dialog was cancelled or the text was no number other than 0.
    int Execute();

    TNumberBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Kinnita"
    QPushButton* BitBtn2 = nullptr;  // cancel

private:
    void Confirm();
    int FResult = 0;
};

}  // namespace lindar
