// The progress bar of the test-set window: a bar in proportion to the tests run, with the count written
// across it in inverted colours.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <stdexcept>

namespace lindar {

// The error a property setter raises for a value outside its range ("Value must be between %d and %d").
class EInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A bitmap that can take another's size, filled wholly with the window-frame colour (black).
class TBltBitmap : public QImage {
public:
    void MakeLike(const QImage& other);
};

// Shows Progress between MinValue and MaxValue as a bar of ForeColor on BackColor and, with ShowText,
// the text "Testidest On Läbi Töötatud  Progress/MaxValue" centred across it, white over the bar and black
// over the rest (both layers are combined by exclusive or). The same text is the tooltip. A setter
// repaints only when what is shown changes.
class TMyProgressBar : public QWidget {
    Q_OBJECT
public:
    enum class TBorderStyle { None, Single };

    // 100 x 100, MinValue 0, MaxValue 100, Progress 0, text shown, single border, black on white.
    explicit TMyProgressBar(QWidget* parent = nullptr);

    std::int32_t MinValue() const { return FMinValue; }
    std::int32_t MaxValue() const { return FMaxValue; }
    std::int32_t Progress() const { return FProgress; }
    bool ShowText() const { return FShowText; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    QColor ForeColor() const { return FForeColor; }
    QColor BackColor() const { return FBackColor; }

    // A minimum above MaxValue throws EInvalidOperation ("Value must be between -2147483647 and
    // MaxValue - 1") and changes nothing; otherwise Progress is raised to it when below.
    void SetMinValue(std::int32_t value);
    // A maximum below MinValue throws EInvalidOperation ("Value must be between MinValue + 1 and
    // 2147483647") and changes nothing; otherwise Progress is lowered to it when above.
    void SetMaxValue(std::int32_t value);
    // Clamped into MinValue .. MaxValue.
    void SetProgress(std::int32_t value);
    void SetShowText(bool show);
    void SetBorderStyle(TBorderStyle style);
    void SetForeColor(const QColor& colour);
    void SetBackColor(const QColor& colour);

    // 0 when MaxValue equals MinValue, else (Progress - MinValue) * 100 / (MaxValue - MinValue) rounded to
    // the nearest integer, halves to even.
    int Percentage() const;
    // "Testidest On Läbi Töötatud  Progress/MaxValue".
    QString Text() const;
    // The control's picture as Paint draws it.
    QImage Picture() const;
    // How many times the control asked to be repainted (lets a test see that a setter did not).
    int RepaintRequests() const { return FRepaintRequests; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    std::int32_t FMinValue = 0;
    std::int32_t FMaxValue = 100;
    std::int32_t FProgress = 0;
    bool FShowText = true;
    TBorderStyle FBorderStyle = TBorderStyle::Single;
    QColor FForeColor = Qt::black;
    QColor FBackColor = Qt::white;
    int FRepaintRequests = 0;
};

}  // namespace lindar
