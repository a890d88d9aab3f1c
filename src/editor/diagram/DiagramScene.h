// The laid-out state diagram as Qt graphics items, with the current state and the executed command
// highlighted, and the view that zooms, pans and reports clicks on states and label lines.
#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <optional>
#include <vector>

#include "core/diagram/Diagram.h"

class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace lindar {

// A table cell a diagram item stands for: column 0 for a state (its row), 1 .. n for a command.
struct DiagramCell {
    int Column = 0;
    int Row = 0;
    bool operator==(const DiagramCell&) const = default;
};

class TDiagramScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit TDiagramScene(QObject* parent = nullptr);

    // Replaces every item by the drawing of the graph at the layout's places (points, y flipped so that
    // the drawing stands as laid out). The graph and layout must belong together.
    void Show(const DiagramGraph& graph, const DiagramLayout& layout);

    // Highlights the node of the state (none for -1) and the label line and arrow of the command in
    // (column, row) (none for column 0); the previous highlight goes.
    void Highlight(int state, DiagramCell command);

    // What is highlighted, for tests: the state's row (-1 for none) and the command's cell.
    int HighlightedState() const { return FHighlightedState; }
    DiagramCell HighlightedCommand() const { return FHighlightedCommand; }

    // The cell an item stands for (a state's circle or label, a command's label line), if any.
    static std::optional<DiagramCell> CellOf(const QGraphicsItem* item);

    // The scene position of a state's centre or of a command's label line, for tests; none when not drawn.
    std::optional<QPointF> PlaceOf(DiagramCell cell) const;

private:
    struct NodeItems {
        int Row = -1;
        QGraphicsEllipseItem* Circle = nullptr;
    };
    struct LineItems {
        DiagramCell Cell;
        int Edge = 0;
        QGraphicsSimpleTextItem* Text = nullptr;
        QGraphicsRectItem* Back = nullptr;
    };
    void AddNode(const DiagramNode& node, const NodePlace& place);
    void AddEdge(const DiagramEdge& edge, const EdgePlace& place);
    QPointF At(DiagramPoint p) const { return {p.X, FHeight - p.Y}; }
    void MarkState(int row, bool on);
    void MarkCommand(DiagramCell cell, bool on);

    double FHeight = 0;
    std::vector<NodeItems> FNodes;
    std::vector<QGraphicsPathItem*> FEdges;
    std::vector<LineItems> FLines;
    int FHighlightedState = -1;
    DiagramCell FHighlightedCommand;
};

// The view of a diagram scene: the wheel and ZoomIn / ZoomOut zoom, dragging pans, FitAll shows the
// whole drawing (and keeps fitting it as the view is resized, until the next zoom); a click (a press and
// release without dragging) on a state or a label line is reported.
class TDiagramView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TDiagramView(QWidget* parent = nullptr);

    void ZoomIn();
    void ZoomOut();
    void FitAll();
    double Zoom() const;

signals:
    void CellClicked(DiagramCell cell);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ZoomBy(double factor);
    bool FFitted = false;
    QPoint FPressAt;
    std::optional<DiagramCell> FPressed;
};

}  // namespace lindar
