// The test entry dialog of the numeric task types: numbers and configurations kept in step.
#pragma once

#include <array>
#include <memory>

#include "core/execution/Arvud.h"
#include "editor/testset/TestEntryDialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace lindar {

class TIntEdit;

// Client area 537 × 399. The test is entered as x1..x4 and f(x1,...) in the number boxes, or as the two
// configurations; committing either form rewrites the other. The error memo shows what is wrong with the
// test and "Kinnita" is enabled only while nothing is. Help topic "TestiSisestamine1".
class TTestDialoog1 : public TTestEntryDialog {
    Q_OBJECT
public:
    explicit TTestDialoog1(MachineSource machine, QWidget* parent = nullptr);
    ~TTestDialoog1() override;

    // The numbers on the right-answer tape (arguments and value) and on the initial tape.
    NumberTuple FAnswer;
    NumberTuple FArguments;

    // Commits both frames, then accepts Edit6 and Edit1..Edit5 in that order.
    void CommitEdits() override;

    // A number box accepted: the non-empty boxes x1..x4, f in order become the numbers (a value in f is
    // the answer's last number), both tapes are written from them, and the test is checked. On task
    // type 0 numbers that need more than 1000 cells show an error and change nothing.
    void IntEditOnValueChange();
    // The time limit accepted.
    void IntEdit6OnValueChange();
    // A frame committed: when its tape holds a plausible tuple the other configuration follows it
    // (the initial frame keeps the answer's value), otherwise only its head is taken.
    void Konfiguratsioon1OnChange();
    void Konfiguratsioon2OnChange();
    // Fills the number boxes from FAnswer and FArguments when they agree; empties them otherwise.
    void ShowNumbers();
    // Shows the test's first fault in the memo (hidden when there is none); "Kinnita" follows.
    void CheckAndShow();

    QGroupBox* GroupBox1 = nullptr;  // " Testi arvulisel kujul sisestamine "
    std::array<QLabel*, 5> Label{};  // "x1=" .. "x4=", "f(x1,...)="
    // Edit[0..4] are Edit1..Edit5 (x1..x4, f), Edit[5] is Edit6 (the time limit).
    std::array<QLineEdit*, 6> Edit{};
    std::array<std::unique_ptr<TIntEdit>, 6> FIntEdit;
    QFrame* Panel1 = nullptr;        // raised panel around the time limit
    QGroupBox* GroupBox2 = nullptr;  // " Ajapiir "
    QGroupBox* GroupBox3 = nullptr;  // the configurations (ConfigurationBox)
    QGroupBox* GroupBox4 = nullptr;  // " Testis sisalduvad vead "
    QTextEdit* Memo1 = nullptr;

protected:
    void FormActivate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateNumberBoxes();
    void CreateErrorBox(int top);
    void SetBox(int index, std::int32_t value);
};

}  // namespace lindar
