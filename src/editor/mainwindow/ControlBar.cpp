// The band bar: layout by band order string, dragging bands by their grabbers, the bar's context menu.
#include "editor/mainwindow/ControlBar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace lindar {

// Stacks bands in the order given by a string of digits and lets the user rearrange them with the
// mouse. Bands are registered first; ApplyOrder then places those the string names and fits the
// bar's height to them. An event filter on the bar turns left-button events into Press, Move and
// Release, which share the dragged digit and the order at the press. A changed order is laid out
// before OrderChanged is emitted.
TControlBar::TControlBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ControlBar1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TControlBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    for (QObject* child : children()) {
        auto* band = qobject_cast<QWidget*>(child);
        // The bar's children include plain objects such as TMyControlBar, which the cast sorts
        // out.
        if (!band || band->isHidden()) continue;
        // Two raised ridges, as a band's grabber is drawn.
        const int top = band->y() + 1, bottom = band->y() + band->height() - 2;
        for (int x : {3, 7}) {
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(x, top, x, bottom);
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(x + 1, top, x + 1, bottom);
        }
    }
}

void TControlBar::contextMenuEvent(QContextMenuEvent* event) {
    if (contextMenu) contextMenu->popup(event->globalPos());
}

TMyControlBar::TMyControlBar(TControlBar* bar) : QObject(bar), FBar(bar) { bar->installEventFilter(this); }

void TMyControlBar::Register(QWidget* control) {
    if (Count() >= MaxBands) throw std::logic_error("Üle 10 objekti ei tohi olla!");
    // The bar becomes the owner, and Qt hides a reparented widget until ApplyOrder shows it.
    control->setParent(FBar);
    FControls.push_back(control);
}

void TMyControlBar::ApplyOrder(const std::string& order) {
    // Checked before anything changes; a shorter order is allowed and leaves the unnamed bands
    // hidden.
    if (order.size() > FControls.size()) throw std::logic_error("Arusaamatu sõne!");
    // Setting the bar's height below can send a Resize, which must not start another layout from
    // the event filter.
    FInLayout = true;
    for (QWidget* band : FControls) band->hide();
    const int width = std::max(FBar->width() - TControlBar::GrabberWidth, 1);
    int y = 0;
    for (char c : order) {
        if (c < '0' || c >= '0' + Count()) continue;
        QWidget* band = Band(c - '0');
        band->setFixedWidth(width);
        band->move(TControlBar::GrabberWidth - 2, y + TControlBar::RowGap / 2);
        band->show();
        // With RowGap 2, bands 20 and 30 high get rows starting at 0 and 22, and the bar becomes
        // 54 high.
        y += RowHeight(c);
    }
    FBar->setFixedHeight(y);
    FOrder = order;
    FInLayout = false;
    FBar->update();
}

void TMyControlBar::Relayout() {
    const std::string order = FOrder;
    ApplyOrder(order);
    // The second pass measures the bands again, now that the first has set their widths and shown
    // them.
    ApplyOrder(order);
}

int TMyControlBar::RowHeight(char digit) const { return Band(digit - '0')->height() + TControlBar::RowGap; }

// Returns a position in the order string, not a band's digit, or -1 below the last row. With rows
// 22 and 32 high, y = 22 gives 0, y = 23 gives 1 and y = 55 gives -1; a negative y gives the first
// row.
int TMyControlBar::RowAt(const std::string& order, int y, int* rowTop) const {
    int bottom = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const char c = order[i];
        if (c < '0' || c >= '0' + Count()) continue;
        const int top = bottom;
        bottom += RowHeight(c);
        if (bottom >= y) {
            if (rowTop) *rowTop = top;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TMyControlBar::Press(int y) {
    int top = 0;
    const int i = RowAt(FOrder, y, &top);
    if (i < 0) return;
    FDragged = FOrder[static_cast<std::size_t>(i)];
    FGrabOffset = y - top;
    FDragStart = FOrder;
}

void TMyControlBar::Move(int y) {
    if (FDragged == '-' || y == FLastY) return;
    FLastY = y;
    // The rows are those of the order at the press: measured in the rearranged order, bands of
    // different heights would make the band jump back and forth under a still mouse.
    const int i = RowAt(FDragStart, y - FGrabOffset);
    if (i < 0) return;
    std::string order = FDragStart;
    order.erase(order.find(FDragged), 1);
    // With "012", rows 22 high and band 0 grabbed at y = 5, a move to y = 50 looks up 45 and finds
    // position 2: "12" becomes "120".
    order.insert(static_cast<std::size_t>(i), 1, FDragged);
    if (order == FOrder) return;
    ApplyOrder(order);
    emit OrderChanged();
}

void TMyControlBar::Release() {
    FDragged = '-';
    // Forgets the last height, so that the next drag's first move is not skipped as a repeat.
    FLastY = -1000;
    Relayout();
}

bool TMyControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FBar) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) Press(e->position().toPoint().y());
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton) Move(e->position().toPoint().y());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) Release();
            break;
        }
        case QEvent::Resize:
            // Only a new width matters, as the bands are fitted to it; the height is set by the
            // layout itself.
            if (!FInLayout && static_cast<QResizeEvent*>(event)->oldSize().width() != FBar->width()) Relayout();
            break;
        default: break;
    }
    return false;
}

}  // namespace lindar
