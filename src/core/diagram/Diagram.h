// The state diagram of a machine: its states as nodes and its commands as labelled arrows, the DOT text
// that a layout engine reads, the laid-out places, and the TikZ picture drawn from them.
//
// Nodes, by kind:
//
//   kind      DOT name   label         what it stands for
//   Start     start      (none)        the point the arrow into state 1 starts from
//   State     s<row>     q<row>        a row of the table (the state letter, then the number)
//   Halting   s0         q0            the passive state; drawn as a double circle
//   Outside   s<row>     q<row>        a state beyond the shown neighbourhood; its own commands not shown
//   Unknown   u<row>     ?             where the commands of one state without a next state lead
//
// One arrow for each ordered pair of nodes that commands join, DOT id e<index>; each command is one line
// of its label, "read→write,move" in the machine's own characters ("?" for a missing write or move). The
// arrow from Start has no lines. Texts here are UTF-8, ready for DOT, SVG and LaTeX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lindar {

class TMasin;

// Above this many states only the neighbourhood of a chosen state is shown.
inline constexpr int kDiagramMaxStates = 100;
// Above this many states the labels are placed beside their arrows after the layout (DOT xlabel), which
// keeps the layout fast; up to it the layout makes room for them.
inline constexpr int kDiagramRankedLabelStates = 40;

enum class DiagramNodeKind : std::uint8_t {
    Start,    // the invisible tail of the arrow into state 1
    State,    // a row of the table
    Halting,  // the passive state 0
    Outside,  // a state not in the shown neighbourhood
    Unknown,  // the missing next state of half-filled commands
};

struct DiagramNode {
    DiagramNodeKind Kind = DiagramNodeKind::State;
    int Row = 0;        // the state; for Unknown the state whose commands lack a next state
    std::string Name;   // DOT identifier
    std::string Label;  // UTF-8
};

// One command as a line of an arrow's label.
struct DiagramLine {
    int Column = 0;  // the symbol read, 1 .. n
    int Row = 0;     // the state it belongs to
    std::string Text;
    bool HalfFilled = false;
};

struct DiagramEdge {
    int From = 0, To = 0;  // indices into Nodes
    std::vector<DiagramLine> Lines;
    bool HasHalfFilled() const;
};

struct DiagramGraph {
    std::vector<DiagramNode> Nodes;  // Start first, then states by row, Halting, Outside and Unknown
    std::vector<DiagramEdge> Edges;  // by source row, then by the first symbol read
    int StateCount = 0;              // states of the whole machine (rows that are used or referred to)
    bool Partial = false;            // only the neighbourhood of FocusRow is shown
    int FocusRow = 1;

    // The node of a state (State, Halting or Outside), or -1.
    int NodeOfState(int row) const;
    // The edge and line of the command in (column, row), or {-1, -1} when the diagram does not show it.
    std::pair<int, int> LineOfCommand(int column, int row) const;
};

// The diagram of the machine's table. The states are row 1, every row with a command or a comment and
// every row a command leads to; the passive state when a command leads to it. With more than
// kDiagramMaxStates states, only the kDiagramMaxStates states nearest focusRow (by arrows in either
// direction) are shown, with their neighbours as Outside nodes.
DiagramGraph BuildDiagram(const TMasin& machine, int focusRow = 1);

// The graph as a DOT digraph, left to right, with the style the editor and the exports share.
std::string DotText(const DiagramGraph& graph);

// ---- Laid-out places ----

// A point in typographic points (1/72 inch), y growing upwards, origin at the lower left corner.
struct DiagramPoint {
    double X = 0, Y = 0;
};

struct NodePlace {
    DiagramPoint Centre;
    double Width = 0, Height = 0;
};

struct EdgePlace {
    std::vector<DiagramPoint> Spline;  // a cubic Bezier path: 3k + 1 points
    bool HasArrow = false;             // an arrowhead from the spline's end to ArrowTip
    DiagramPoint ArrowTip;
    DiagramPoint LabelCentre;
    double LabelWidth = 0, LabelHeight = 0;
};

// Where a layout put every node and edge of a graph, in the graph's order.
struct DiagramLayout {
    double Width = 0, Height = 0;
    std::vector<NodePlace> Nodes;
    std::vector<EdgePlace> Edges;
};

// A tikzpicture of the laid-out graph with the automata library's state styles (q0 accepting), its
// arrows along the layout's splines and their labels at the layout's places, every label text escaped
// for LaTeX. It opens with a comment naming the packages it needs.
std::string TikzText(const DiagramGraph& graph, const DiagramLayout& layout);

}  // namespace lindar
