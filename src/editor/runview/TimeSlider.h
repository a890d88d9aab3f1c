// The time-moment slider band: a slider over the time moments of the current run, from 0 to the moment
// it ends (it stops, or reaches the time limit), that shows the moment dragged to in the main window live.
#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace lindar {

class TRunFollower;
class TRunViewSource;

class TTimeSlider : public QWidget {
    Q_OBJECT
public:
    explicit TTimeSlider(TRunViewSource& source, QWidget* parent = nullptr);

    QSlider* Slider;  // "Slider": its value is the time moment shown
    QLabel* Label;    // "Label": "t / end"

private:
    void Update(bool runChanged);
    TRunFollower* FFollower;
    bool FSyncing = false;
};

}  // namespace lindar
