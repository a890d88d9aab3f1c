// The result dialog: why the machine stopped and how the run compares with the test.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;

namespace lindar {

class TSituatsioon;

// Caption "Masina töö tulemus", fixed 358 × 312 client area, centred on the screen. Two framed boxes with
// heading bars: the stop reason (Memo1) over the comment (Memo2, on the verdict colour), then the button
// "Sulge Aken". Any key pressed in the memos or on the button closes the dialog with OK. Created once and
// reused; FillFromSituation sets everything a use shows.
class TTulemusDialoog : public QDialog {
    Q_OBJECT
public:
    explicit TTulemusDialoog(QWidget* parent = nullptr);

    // Shows the situation's stop reason and comment, the comment on the colour of its verdict kind (colour
    // table entry VerdictKind + 3), and makes the button the active control. Returns the comment's first
    // three lines as wrapped in Memo2, joined by CR, cut to 255 characters, without trailing CRs.
    QString FillFromSituation(const TSituatsioon& situation);

    QLabel* Heading1 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QLabel* Heading2 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Sulge Aken", the default button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* MakeMemo();
    QStringList DisplayLines(QTextEdit& memo) const;
};

}  // namespace lindar
