// The main window's status bar.
#include "editor/mainwindow/StatusLine.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <vector>

#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// A sunken panel of the status line. A text wider than the panel is cut at its end with "…" (the line puts
// the whole text into the tooltip).
class TStatusPanel : public QLabel {
protected:
    void paintEvent(QPaintEvent* event) override;
};

constexpr int kSpacing = 4;

// The width a panel needs to show `text` whole: the text, the frame and the label's margins on both sides.
int WidthFor(const QLabel& panel, const QString& text) {
    if (text.isEmpty()) return 2 * panel.frameWidth();
    const int indent = panel.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return panel.fontMetrics().horizontalAdvance(text) + 2 * panel.frameWidth() + 2 * indent;
}

// " 12" of " 12 Rida": the part up to the second blank.
QString NumberPart(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '), 1);
    return blank < 0 ? text : text.left(blank);
}

// Raises each of `widths` from its value toward `targets`, by the same share of what each lacks, as far as
// `room` allows; returns what is left of the room.
int RaiseToward(std::vector<int>& widths, const std::vector<int>& targets, int room) {
    long lacking = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) lacking += std::max(0, targets[i] - widths[i]);
    if (lacking == 0 || room <= 0) return room;
    const long given = std::min<long>(room, lacking);
    long handed = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const long lack = std::max(0, targets[i] - widths[i]);
        const long share = lack * given / lacking;
        widths[i] += static_cast<int>(share);
        handed += share;
    }
    return room - static_cast<int>(handed);
}

}  // namespace

void TStatusPanel::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect().adjusted(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2, 0, 0, 0);
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent) {
    // The panels are placed by Arrange, not by a layout: a box layout takes the same amount from every panel
    // when the window is narrow, and the message, which a learner reads after every command, went first.
    for (std::size_t i = 0; i < Panel.size(); ++i) {
        auto* panel = new TStatusPanel;
        panel->setParent(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
        Panel[i] = panel;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusLine::ShowMessage(std::string_view text) {
    const QString time = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    Panel[5]->setText(QStringLiteral(" ") + time + QStringLiteral(" ") + ToQ(text));
    Arrange();
}

QSize TStatusLine::sizeHint() const {
    int width = kSpacing * static_cast<int>(Panel.size() - 1);
    for (const QLabel* panel : Panel) {
        width += std::min(panel->maximumWidth(), WidthFor(*panel, panel->text()));
    }
    return {width, Panel.back()->sizeHint().height()};
}

QSize TStatusLine::minimumSizeHint() const { return {0, Panel.back()->sizeHint().height()}; }

bool TStatusLine::event(QEvent* event) {
    // A panel whose text changed asks its parent for a new layout.
    if (event->type() == QEvent::LayoutRequest) Arrange();
    return QWidget::event(event);
}

void TStatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TStatusLine::Arrange() {
    const std::size_t counts = Panel.size() - 1;
    std::vector<int> numbers(counts), whole(counts), most(counts), widths(counts, 0);
    for (std::size_t i = 0; i < counts; ++i) {
        const QLabel& panel = *Panel[i];
        most[i] = panel.maximumWidth() < QWIDGETSIZE_MAX ? panel.maximumWidth() : WidthFor(panel, panel.text());
        whole[i] = std::min(most[i], WidthFor(panel, panel.text()));
        numbers[i] = std::min(whole[i], WidthFor(panel, NumberPart(panel.text())));
    }
    const QLabel& messagePanel = *Panel.back();
    int room = std::max(0, width() - kSpacing * static_cast<int>(counts));
    room = RaiseToward(widths, numbers, room);
    const int message = std::min(room, WidthFor(messagePanel, messagePanel.text()));
    room -= message;
    room = RaiseToward(widths, whole, room);
    room = RaiseToward(widths, most, room);
    int x = 0;
    const int h = height();
    for (std::size_t i = 0; i < counts; ++i) {
        Panel[i]->setGeometry(x, 0, widths[i], h);
        Panel[i]->setToolTip(widths[i] < whole[i] ? Panel[i]->text() : QString());
        x += widths[i] + kSpacing;
    }
    Panel.back()->setGeometry(x, 0, std::max(0, width() - x), h);
}

}  // namespace lindar
