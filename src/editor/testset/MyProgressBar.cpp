// The test-set window's progress bar: its properties and its painting by exclusive or.
#include "editor/testset/MyProgressBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace lindar {
namespace {

// Keeps a range, a progress value and a few display settings, and turns them into a picture that
// is built afresh for each paint. The numeric setters together keep FMinValue <= FProgress <=
// FMaxValue, on which the clamping and the percentage rely. A setter that alters a value ends in
// Changed, which refreshes the tooltip and schedules a repaint; SetProgress does so only when the
// rounded percentage moves. Picture then lays a bar layer and a text layer over a black image.
std::string RangeMessage(std::int64_t low, std::int64_t high) {
    return "Value must be between " + std::to_string(low) + " and " + std::to_string(high);
}

// Every pixel of `into` becomes itself exclusive-or the pixel of `layer` (both of the same size).
void XorInto(QImage& into, const QImage& layer) {
    for (int y = 0; y < into.height(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(into.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        // The mask keeps the top byte of `into`: in RGB32 both images hold 0xFF there, and a full
        // exclusive or would turn it into 0.
        for (int x = 0; x < into.width(); ++x) to[x] ^= from[x] & 0x00FFFFFFu;
    }
}

}  // namespace

void TBltBitmap::MakeLike(const QImage& other) {
    static_cast<QImage&>(*this) = QImage(other.size(), QImage::Format_RGB32);
    // A newly sized QImage has undefined pixels, and black is the neutral value for XorInto, so
    // whatever is not painted later changes nothing.
    fill(Qt::black);
}

TMyProgressBar::TMyProgressBar(QWidget* parent) : QWidget(parent) {
    resize(100, 100);
    // Paints every pixel itself: nothing of the parent needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(Text());
}

void TMyProgressBar::SetMinValue(std::int32_t value) {
    // A minimum equal to the maximum passes, giving the empty range that Percentage answers with
    // 0.
    if (value > FMaxValue) {
        throw EInvalidOperation(
            RangeMessage(-std::numeric_limits<std::int32_t>::max(), static_cast<std::int64_t>(FMaxValue) - 1));
    }
    if (value == FMinValue) return;
    FMinValue = value;
    if (FProgress < value) FProgress = value;
    Changed();
}

void TMyProgressBar::SetMaxValue(std::int32_t value) {
    if (value < FMinValue) {
        throw EInvalidOperation(
            RangeMessage(static_cast<std::int64_t>(FMinValue) + 1, std::numeric_limits<std::int32_t>::max()));
    }
    if (value == FMaxValue) return;
    FMaxValue = value;
    if (FProgress > value) FProgress = value;
    Changed();
}

void TMyProgressBar::SetProgress(std::int32_t value) {
    // std::clamp requires low <= high, which the checks in the two limit setters guarantee.
    value = std::clamp(value, FMinValue, FMaxValue);
    if (value == FProgress) return;
    const int before = Percentage();
    FProgress = value;
    if (Percentage() != before) {
        Changed();
    } else if (FShowText) {
        // The bar looks the same; the count in the hint is kept true all the same.
        setToolTip(Text());
    }
}

void TMyProgressBar::SetShowText(bool show) {
    if (show == FShowText) return;
    FShowText = show;
    Changed();
}

void TMyProgressBar::SetBorderStyle(TBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    Changed();
}

void TMyProgressBar::SetForeColor(const QColor& colour) {
    if (colour == FForeColor) return;
    FForeColor = colour;
    Changed();
}

void TMyProgressBar::SetBackColor(const QColor& colour) {
    if (colour == FBackColor) return;
    FBackColor = colour;
    Changed();
}

int TMyProgressBar::Percentage() const {
    if (FMaxValue == FMinValue) return 0;
    // Widened before subtracting: a range over all of int32 times 100 needs about 39 bits.
    const std::int64_t num = (static_cast<std::int64_t>(FProgress) - FMinValue) * 100;
    const std::int64_t den = static_cast<std::int64_t>(FMaxValue) - FMinValue;
    std::int64_t q = num / den;
    const std::int64_t twice = 2 * (num % den);
    // Rounds up above a half, and at exactly a half only when q is odd. 1 of 8 gives 100 / 8 = 12,
    // remainder 4, a tie that stays 12; 3 of 8 gives 37, remainder 4, and becomes 38.
    if (twice > den || (twice == den && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

QString TMyProgressBar::Text() const {
    return QStringLiteral("Testidest On Läbi Töötatud  %1/%2").arg(FProgress).arg(FMaxValue);
}

void TMyProgressBar::Changed() {
    // SetShowText stores its flag before calling, so switching the text on refreshes the tooltip
    // here.
    if (FShowText) setToolTip(Text());
    ++FRepaintRequests;
    update();
}

QImage TMyProgressBar::Picture() const {
    QImage p(size(), QImage::Format_RGB32);
    p.fill(Qt::black);
    QRect r = rect();
    // The outermost pixels are then left black in both layers, and that is the border.
    if (FBorderStyle == TBorderStyle::Single) r.adjust(1, 1, -1, -1);

    TBltBitmap q;
    q.MakeLike(p);
    {
        QPainter painter(&q);
        painter.fillRect(r, FBackColor);
        const int w = r.width() + 1;
        // At width 300 with a border, r is 298 wide and w is 299; 50 % gives 149.5, which goes to
        // the even 150, so the bar covers x = 1 to 149.
        const int f = std::min(w, static_cast<int>(std::nearbyint(w * Percentage() / 100.0)));
        // The bar reaches to the x coordinate f itself, not f pixels from the left edge.
        if (f > 0) painter.fillRect(QRect(QPoint(r.left(), r.top()), QPoint(f - 1, r.bottom())), FForeColor);
    }
    XorInto(p, q);

    if (FShowText) {
        TBltBitmap t;
        t.MakeLike(p);
        QFont plain = font();
        // Smoothed edges would turn into odd colours under the exclusive or.
        plain.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(plain);
        const QString text = Text();
        const int left = (r.width() - metrics.horizontalAdvance(text) + 1) / 2;
        const int top = (r.height() - metrics.height() + 1) / 2;
        QPainter painter(&t);
        painter.setFont(plain);
        painter.setPen(Qt::white);
        // drawText takes the baseline, not the top edge, hence the added ascent.
        painter.drawText(left, top + metrics.ascent(), text);
        painter.end();
        XorInto(p, t);
    }
    return p;
}

void TMyProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

}  // namespace lindar
