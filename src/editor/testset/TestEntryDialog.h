// What the two test entry dialogs share: the test being entered, the two configuration frames in their
// scroll box, the three buttons, the keys and the help.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/execution/Situatsioon.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;

namespace lindar {

class TKonfiguratsioon;
class TMasin;

// The designed client width of both dialogs, which they also keep as their minimum width.
inline constexpr int kTestEntryClientWidth = 537;

// Caption "Testi sisestamine"; width resizable, height fixed. Created once and reused: the caller puts a
// test into FTest, runs exec(), and on Accepted takes the entered test back from FTest. The controls are
// filled from FTest each time the dialog is shown (FormActivate). Ctrl+Enter (other modifiers allowed)
// commits every pending edit and confirms when "Kinnita" is enabled; Esc cancels; Enter alone only
// accepts the field it is typed in.
class TTestEntryDialog : public QDialog {
    Q_OBJECT
public:
    // The machine whose task type and blank+alphabet the test is for: the main window's, asked for at
    // each opening and each check. It must stay alive while the dialog is shown.
    using MachineSource = std::function<const TMasin&()>;

    TestRecord FTest;
    // 1 while the dialog is shown, 0 otherwise: the main window commits an open dialog's edits when the
    // application loses the focus.
    int Tag = 0;

    // Commits both frames and accepts every number field, as Ctrl+Enter does before it confirms.
    virtual void CommitEdits() = 0;

    // Ctrl+Enter: commits the edits, then closes with OK when "Kinnita" is enabled.
    void Confirm();
    // "Abi": commits the edits, then opens the help topic.
    void BitBtn3Click();

    QGroupBox* ConfigurationBox = nullptr;  // " Testi konfiguratsioonide kujul sisestamine "
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    TKonfiguratsioon* Konfiguratsioon1 = nullptr;  // the right answer
    QLabel* StaticText2 = nullptr;
    TKonfiguratsioon* Konfiguratsioon2 = nullptr;  // the initial configuration
    QPushButton* BitBtn1 = nullptr;                // "Kinnita"
    QPushButton* BitBtn2 = nullptr;                // "Tühista"
    QPushButton* BitBtn3 = nullptr;                // "Abi"

protected:
    TTestEntryDialog(MachineSource machine, std::string helpTopic, int designedHeight, QWidget* parent);

    const TMasin& Machine() const { return FMachine(); }
    // Fills the controls from FTest; called as the dialog is shown.
    virtual void FormActivate() = 0;
    // Watches every key of the dialog's controls: call once the controls exist.
    void WatchKeys();
    // Shows a tape and its head in a frame, and reads a frame back into a tape.
    void ShowTape(TKonfiguratsioon& frame, const TestTape& tape, std::int32_t head);
    void ReadTape(TKonfiguratsioon& frame, TestTape& tape);
    // Shows FTest's right answer in Konfiguratsioon1 and its initial configuration in Konfiguratsioon2.
    void ShowBothTapes();
    // Gives both frames the machine's characters and puts their left ends in view.
    void PrepareFrames();
    void ScrollToLeftEnd();
    // Places the buttons and stretches the configuration box and the error box (its right edge with the
    // configuration box's) over the client width.
    void FormResize(QWidget* errorBox, QWidget* errorField);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MachineSource FMachine;
    std::string FHelpTopic;
};

// The fonts of the number fields, labels and error texts, and of the frames.
QFont TestEntryBoxFont();
QFont TestEntryFrameFont();

}  // namespace lindar
