// The test entry dialog of the tape task types: the two configurations and the time limit.
#pragma once

#include <memory>

#include "editor/testset/TestEntryDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace lindar {

class TIntEdit;

// Client area 537 × 307. The test is entered as its two configurations only. The message line shows what
// is wrong with the test (hidden when nothing is), but "Kinnita" stays enabled: a test that fails the
// check may still be confirmed, and running it then fails with that message. Help topic
// "TestiSisestamine2".
class TTestDialoog2 : public TTestEntryDialog {
    Q_OBJECT
public:
    explicit TTestDialoog2(MachineSource machine, QWidget* parent = nullptr);
    ~TTestDialoog2() override;

    // Commits both frames, then accepts the time limit.
    void CommitEdits() override;

    // The time limit accepted.
    void Edit1Change();
    // A frame committed: the test takes both tapes and heads from the frames and is checked.
    void KonfiguratsioonOnChange();

    QGroupBox* GroupBox1 = nullptr;  // " Ajapiir "
    QLineEdit* Edit1 = nullptr;
    std::unique_ptr<TIntEdit> FIntEdit1;
    QGroupBox* GroupBox2 = nullptr;  // the configurations (ConfigurationBox)
    QGroupBox* GroupBox3 = nullptr;  // " Testis sisalduvad vead "
    QLabel* Edit2 = nullptr;         // the first fault of the test, wrapped onto two lines when it is long

protected:
    void FormActivate() override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace lindar
