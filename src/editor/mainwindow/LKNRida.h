// The dialog that asks how many rows to insert or remove.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lindar {

class TNumberBox;

// Two modes, chosen by the caller; one number box whose text and history stay from one use to the next.
class TFormLKNRida : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Insert, Remove };

    explicit TFormLKNRida(QWidget* parent = nullptr);

    // Sets caption ("Lisada Ridu", "Eemaldada Ridu") and label for the mode and the current row r, then shows the
    // dialog modally. Gives N >= 1 with r + N <= 1000 (a larger N is cut to 1000 - r), or 0 when cancelled or
    // when the text is no number other than 0.
    int Execute(Mode mode, int row);

    QLabel* Label1 = nullptr;
    TNumberBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Kinnita"
    QPushButton* BitBtn2 = nullptr;  // "Tühista"

private:
    void Confirm();
    int FRow = 1;
    int FResult = 0;
};

}  // namespace lindar
