// Drawing the diagram's items, its highlight, and the view's zoom, pan and clicks.
#include "editor/diagram/DiagramScene.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPalette>
#include <QWheelEvent>
#include <cmath>

#include "core/settings/Seaded.h"
#include "editor/platform/BgrColour.h"

namespace lindar {

namespace {

// Item data: the cell an item stands for.
constexpr int kColumnKey = 0, kRowKey = 1;

// Marks half-filled commands, both the label line and the arrow that carries it.
const QColor kHalfFilled(0xb0, 0x30, 0x30);
const QColor kOutside(0x80, 0x80, 0x80);

QFont StateFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text in proportion to the layout whatever the screen's
    // resolution; a size in points would vary with it.
    font.setPixelSize(12);
    return font;
}

QFont LabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    return font;
}

// CellOf reads these two values back after a click; an item that never passes here counts as
// standing for no cell.
void SetCell(QGraphicsItem* item, DiagramCell cell) {
    item->setData(kColumnKey, cell.Column);
    item->setData(kRowKey, cell.Row);
}

// The colour of the executed command (the colour table's first entry), as the grid shows it.
QColor ExecutedColour() { return FromBgr(ColourTable()[1]); }

}  // namespace

TDiagramScene::TDiagramScene(QObject* parent) : QGraphicsScene(parent) {}

void TDiagramScene::Show(const DiagramGraph& graph, const DiagramLayout& layout) {
    // Deletes the items, so the three lists of pointers to them must be emptied as well, and the
    // highlight forgotten. The caller has to call Highlight again after Show.
    clear();
    FNodes.clear();
    FEdges.clear();
    FLines.clear();
    FHighlightedState = -1;
    FHighlightedCommand = {};
    // Must be set before nodes and edges are added, because At flips y with it: at height 100 a
    // layout y of 30 becomes 70.
    FHeight = layout.Height;
    // Stops at the shorter list, so an empty layout draws no nodes instead of reading past its
    // end.
    for (std::size_t i = 0; i < graph.Nodes.size() && i < layout.Nodes.size(); ++i) {
        AddNode(graph.Nodes[i], layout.Nodes[i]);
    }
    for (std::size_t e = 0; e < graph.Edges.size() && e < layout.Edges.size(); ++e) {
        AddEdge(graph.Edges[e], layout.Edges[e]);
    }
    // Leaves a margin of 8 on each side: a drawing 100 wide gets a scene from -8 to 108.
    setSceneRect(QRectF(-8, -8, layout.Width + 16, layout.Height + 16));
}

void TDiagramScene::AddNode(const DiagramNode& node, const NodePlace& place) {
    const QPointF centre = At(place.Centre);
    const QRectF box(centre.x() - place.Width / 2, centre.y() - place.Height / 2, place.Width, place.Height);
    // Unknown and Start nodes get row -1 and no circle. Highlight(-1, ...) does look for row -1,
    // and it is the null circle that makes MarkState pass them over.
    NodeItems items{node.Kind == DiagramNodeKind::Unknown || node.Kind == DiagramNodeKind::Start ? -1 : node.Row};
    if (node.Kind == DiagramNodeKind::Start) {
        FNodes.push_back(items);
        return;
    }
    const QColor ink = node.Kind == DiagramNodeKind::Outside ? kOutside : QColor(Qt::black);
    if (node.Kind != DiagramNodeKind::Unknown) {
        QPen pen(ink, 1.2, node.Kind == DiagramNodeKind::Outside ? Qt::DashLine : Qt::SolidLine);
        items.Circle = addEllipse(box, pen, QBrush(Qt::white));
        SetCell(items.Circle, {0, node.Row});
        if (node.Kind == DiagramNodeKind::Halting) {
            // The second ring of a halting state is a child of the circle and is deleted with it.
            // It lies on top, so it needs the cell too, or a click inside it would find none.
            auto* inner = new QGraphicsEllipseItem(box.adjusted(3.5, 3.5, -3.5, -3.5), items.Circle);
            inner->setPen(pen);
            SetCell(inner, {0, node.Row});
        }
    }
    auto* text = new QGraphicsSimpleTextItem(QString::fromUtf8(node.Label));
    text->setFont(StateFont());
    text->setBrush(ink);
    const QRectF bounds = text->boundingRect();
    // The bounds are relative to the text's own origin, so subtracting their centre puts the
    // middle of the label on the node's centre.
    text->setPos(centre - bounds.center());
    text->setZValue(1);
    addItem(text);
    if (items.Row >= 0) SetCell(text, {0, node.Row});
    FNodes.push_back(items);
}

void TDiagramScene::AddEdge(const DiagramEdge& edge, const EdgePlace& place) {
    const bool half = edge.HasHalfFilled();
    const QColor ink = half ? kHalfFilled : QColor(Qt::black);
    QPainterPath path;
    if (!place.Spline.empty()) {
        path.moveTo(At(place.Spline[0]));
        // The spline is a start point followed by triples of two control points and an end point.
        // Seven points give curves at i = 1 and i = 4; an incomplete last triple is not drawn.
        for (std::size_t i = 1; i + 2 < place.Spline.size(); i += 3) {
            path.cubicTo(At(place.Spline[i]), At(place.Spline[i + 1]), At(place.Spline[i + 2]));
        }
    }
    // Taken before the push, so it is this arrow's own place in FEdges; the label lines keep it to
    // find their arrow.
    const int index = static_cast<int>(FEdges.size());
    QGraphicsPathItem* line = addPath(path, QPen(ink, 1.0, half ? Qt::DashLine : Qt::SolidLine));
    FEdges.push_back(line);
    if (place.HasArrow && !place.Spline.empty()) {
        // The arrowhead: a triangle from the spline's end to the tip.
        const QPointF tip = At(place.ArrowTip), base = At(place.Spline.back());
        const QPointF along = tip - base;
        // The vector along the arrow turned by a right angle and shortened: for (10, 0) it is (0,
        // 3.5), a head 10 long and 7 wide.
        const QPointF across(-along.y() * 0.35, along.x() * 0.35);
        auto* head = new QGraphicsPolygonItem(QPolygonF({tip, base + across, base - across}), line);
        head->setPen(QPen(ink, 1.0));
        head->setBrush(ink);
    }
    if (edge.Lines.empty()) return;
    const QFontMetricsF metrics(LabelFont());
    const double lineHeight = metrics.height();
    const QPointF centre = At(place.LabelCentre);
    double top = centre.y() - lineHeight * static_cast<double>(edge.Lines.size()) / 2;
    for (const DiagramLine& command : edge.Lines) {
        auto* text = new QGraphicsSimpleTextItem(QString::fromUtf8(command.Text));
        text->setFont(LabelFont());
        text->setBrush(command.HalfFilled ? kHalfFilled : QColor(Qt::black));
        const double width = text->boundingRect().width();
        text->setPos(centre.x() - width / 2, top);
        text->setZValue(2);
        // Invisible until MarkCommand fills it. Its z of 1.5 puts it above the arrows and below
        // its text at 2.
        auto* back = addRect(QRectF(centre.x() - width / 2 - 1, top, width + 2, lineHeight), Qt::NoPen, Qt::NoBrush);
        back->setZValue(1.5);
        addItem(text);
        SetCell(text, {command.Column, command.Row});
        SetCell(back, {command.Column, command.Row});
        FLines.push_back({{command.Column, command.Row}, index, text, back});
        top += lineHeight;
    }
}

void TDiagramScene::MarkState(int row, bool on) {
    for (const NodeItems& node : FNodes) {
        if (node.Row != row || node.Circle == nullptr) continue;
        node.Circle->setBrush(on ? QBrush(ExecutedColour()) : QBrush(Qt::white));
        QPen pen = node.Circle->pen();
        pen.setWidthF(on ? 2.5 : 1.2);
        node.Circle->setPen(pen);
    }
}

// The text and its background are marked for this command alone, but the arrow is shared by all
// the lines of its label and thickens for any of them.
void TDiagramScene::MarkCommand(DiagramCell cell, bool on) {
    for (const LineItems& line : FLines) {
        if (!(line.Cell == cell)) continue;
        line.Back->setBrush(on ? QBrush(ExecutedColour()) : QBrush(Qt::NoBrush));
        QFont font = line.Text->font();
        font.setBold(on);
        line.Text->setFont(font);
        QPen pen = FEdges[line.Edge]->pen();
        pen.setWidthF(on ? 2.5 : 1.0);
        FEdges[line.Edge]->setPen(pen);
    }
}

void TDiagramScene::Highlight(int state, DiagramCell command) {
    // The old marks go before the new ones are set. When both commands lie on one arrow, the other
    // order would leave it thin.
    MarkState(FHighlightedState, false);
    MarkCommand(FHighlightedCommand, false);
    FHighlightedState = state;
    FHighlightedCommand = command.Column > 0 ? command : DiagramCell{};
    MarkState(FHighlightedState, true);
    if (FHighlightedCommand.Column > 0) MarkCommand(FHighlightedCommand, true);
}

std::optional<DiagramCell> TDiagramScene::CellOf(const QGraphicsItem* item) {
    // A click on empty ground gives a null item, and arrows carry no data; both yield no cell.
    if (item == nullptr || !item->data(kRowKey).isValid()) return std::nullopt;
    return DiagramCell{item->data(kColumnKey).toInt(), item->data(kRowKey).toInt()};
}

std::optional<QPointF> TDiagramScene::PlaceOf(DiagramCell cell) const {
    if (cell.Column == 0) {
        for (const NodeItems& node : FNodes) {
            // The circle is never moved from the origin, so its own coordinates are scene
            // coordinates.
            if (node.Row == cell.Row && node.Circle != nullptr) return node.Circle->boundingRect().center();
        }
    }
    for (const LineItems& line : FLines) {
        if (line.Cell == cell) return line.Text->sceneBoundingRect().center();
    }
    return std::nullopt;
}

// ---- the view ----

TDiagramView::TDiagramView(QWidget* parent) : QGraphicsView(parent) {
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Zooming keeps the point under the mouse in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
}

// The view is scaled equally in both directions, so the horizontal factor stands for the whole
// zoom.
double TDiagramView::Zoom() const { return transform().m11(); }

void TDiagramView::ZoomBy(double factor) {
    const double zoom = Zoom() * factor;
    // A step that would leave the range is refused whole, not cut to the limit: at 18, ZoomIn
    // would give 22.5, so the zoom stays 18.
    if (zoom < 0.05 || zoom > 20) return;
    FFitted = false;
    scale(factor, factor);
}

void TDiagramView::ZoomIn() { ZoomBy(1.25); }
void TDiagramView::ZoomOut() { ZoomBy(1 / 1.25); }

void TDiagramView::FitAll() {
    if (scene() == nullptr) return;
    fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    // A small drawing is not blown up beyond twice its size.
    if (Zoom() > 2) setTransform(QTransform::fromScale(2, 2));
    // Set last and cleared by ZoomBy, so that resizing refits the drawing only until the user
    // picks a zoom.
    FFitted = true;
}

void TDiagramView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (FFitted) FitAll();
}

void TDiagramView::wheelEvent(QWheelEvent* event) {
    // A notch of an ordinary wheel is 120. Finer devices send parts of it, and the power makes
    // them add up: two steps of 60 zoom as much as one of 120.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomBy(std::pow(1.15, steps));
    event->accept();
}

void TDiagramView::mousePressEvent(QMouseEvent* event) {
    FPressAt = event->position().toPoint();
    // The cell is fixed at the press, before the base class can start panning and move the drawing
    // under the mouse. Another button clears it.
    FPressed = event->button() == Qt::LeftButton ? TDiagramScene::CellOf(itemAt(FPressAt)) : std::nullopt;
    QGraphicsView::mousePressEvent(event);
}

void TDiagramView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    const QPoint moved = event->position().toPoint() - FPressAt;
    // A longer movement was a pan, not a click.
    if (FPressed && event->button() == Qt::LeftButton && moved.manhattanLength() < QApplication::startDragDistance()) {
        emit CellClicked(*FPressed);
    }
    FPressed.reset();
}

}  // namespace lindar
