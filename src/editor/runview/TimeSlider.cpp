// The time-moment slider: its range follows the run, its value the shown time moment, and moving it runs
// the window's situation to the moment it points at.
#include "editor/runview/TimeSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <algorithm>

#include "core/execution/Situatsioon.h"
#include "editor/runview/RunViewSource.h"

namespace lindar {

TTimeSlider::TTimeSlider(TRunViewSource& source, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TimeSlider"));
    setToolTip(QStringLiteral("Ajamomendi Liugur"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    Slider = new QSlider(Qt::Horizontal, this);
    Slider->setObjectName(QStringLiteral("Slider"));
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    row->addWidget(Slider, 1);
    Label->setMinimumWidth(Label->fontMetrics().horizontalAdvance(QStringLiteral("999999 / 999999")) + 4);
    row->addWidget(Label);
    FFollower = new TRunFollower(source, *this, [this](bool runChanged) { Update(runChanged); });
    // Dragging goes through every value it passes (tracking), each one shown as it is reached.
    connect(Slider, &QSlider::valueChanged, this, [this](int value) {
        if (!FSyncing) FFollower->Source().GoToTimeMoment(value);
    });
}

void TTimeSlider::Update(bool runChanged) {
    FSyncing = true;
    const std::int32_t end = FFollower->Replay().EndMoment();
    if (runChanged) {
        Slider->setRange(0, end);
        Slider->setPageStep(std::max(1, end / 20));
    }
    const std::int32_t now = FFollower->Source().Situation().TimeMoment();
    Slider->setValue(std::clamp(now, 0, end));
    Label->setText(QStringLiteral("%1 / %2").arg(now).arg(end));
    FSyncing = false;
}

}  // namespace lindar
