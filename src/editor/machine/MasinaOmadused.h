// The machine properties dialog: task type, blank+alphabet, letters and description, for a new machine or the
// current one.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lindar {

class TMasin;
class TSituatsioon;

// Caption "Vivuriz oradoa omadused". Created once and reused: ShowNew and ShowEdit set every control before
// showing it, so nothing of an earlier use remains except the description's lines after the first.
class TMODialog : public QDialog {
    Q_OBJECT
public:
    explicit TMODialog(QWidget* parent = nullptr);

    // Offers DefaultTaskType with its default blank+alphabet, DefaultLetters and an empty description. On OK the
    // new machine has been made and the situation bound to it (Init); it is handed over in `made`, and the
    // caller releases its old machine. Returns the dialog's result.
    int ShowNew(TSituatsioon& situation, std::unique_ptr<TMasin>& made);
    // Offers the machine's own properties with the task type fixed. On OK they have been changed (one recorded
    // change). Returns the dialog's result.
    int ShowEdit(TMasin& machine);

    // The first line of the description memo.
    QString MemoFirstLine() const;
    void SetMemoFirstLine(const QString& line);

    // Fills ComboBox1 with the task-type names.
    void FormCreate();
    // Puts the selected type's default blank+alphabet into Edit1.
    void ComboBox1Change();
    // Checks, applies, runs the message-table export when the description asks for it, then closes with OK.
    // A fault shows its message and leaves the dialog open.
    void BitBtn1Click();
    // Opens the help topic of the selected task type ("Tyyp1" .. "Tyyp5").
    void BitBtn3Click();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Kinnita", the default button
    QPushButton* BitBtn2 = nullptr;  // "Tühista"
    QPushButton* BitBtn3 = nullptr;  // "Abi"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LimitMemo();
    void ShowTypeLimit(int taskType);
    std::string CheckAlphabetText() const;

    TSituatsioon* FSituation = nullptr;  // ShowNew: the situation to bind the new machine to
    std::unique_ptr<TMasin>* FMade = nullptr;
    TMasin* FMachine = nullptr;  // ShowEdit: the machine being changed
};

}  // namespace lindar
