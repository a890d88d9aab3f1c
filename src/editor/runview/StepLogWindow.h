// The step log window: the steps of the current run around the shown time moment (at most a chosen
// number, the last ones up to that moment, or the first ones while it is earlier), the step that led to
// the moment highlighted; a click on a step goes to the moment after it; the steps shown can be saved as CSV.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/trace/StepLog.h"

class QPushButton;
class QSpinBox;
class QTableView;

namespace lindar {

class TRunFollower;
class TRunViewSource;
class TStepLogModel;

class TStepLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit TStepLogWindow(TRunViewSource& source, QWidget* parent = nullptr);

    QSpinBox* LimitBox;       // "LimitBox": how many steps the log holds, 1 to 100000
    QPushButton* SaveButton;  // "SaveButton": asks for a file and saves the steps shown as CSV
    QTableView* Table;        // "Table": one row a step

    const std::vector<StepRecord>& Steps() const { return FSteps; }
    // Saves the steps shown as CSV through the save dialog in force; a failed write shows the reason.
    void SaveCsv();

private:
    void Update(bool runChanged);
    void TakeSteps(std::int32_t now);
    TRunFollower* FFollower;
    TStepLogModel* FModel;
    std::vector<StepRecord> FSteps;
    std::int32_t FFrom = 0;  // the time moment before the first step shown
};

}  // namespace lindar
