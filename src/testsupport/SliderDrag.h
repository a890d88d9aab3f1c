// Test helper for window tests: drags a QSlider's handle with the mouse, as a user would.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

namespace lindar {

// The slider's handle as its style draws it now; `option` is filled for further sub-control queries.
inline QRect SliderHandleRect(QSlider& slider, QStyleOptionSlider& option) {
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.upsideDown = slider.invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

// Presses the handle of a horizontal slider, moves the mouse along the groove through every value up to
// `value` (above the present one), and lets go there.
inline void DragSlider(QSlider& slider, int value) {
    QStyleOptionSlider option;
    const QRect handle = SliderHandleRect(slider, option);
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QPoint grab = handle.center();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, grab);
    QPoint at = grab;
    for (int v = slider.value() + 1; v <= value; ++v) {
        const int left = groove.x() + QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), v,
                                                                      groove.width() - handle.width());
        at = QPoint(left + grab.x() - handle.x(), grab.y());
        QMouseEvent move(QEvent::MouseMove, at, slider.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace lindar
