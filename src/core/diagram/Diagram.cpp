// The state diagram built from the command table, and its DOT text.
#include "core/diagram/Diagram.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"

namespace lindar {

namespace {

// Which rows are states, and which of them the diagram shows.
struct StateSets {
    // One element more than there are rows, so that a row number is the index. Element 0, the
    // passive state, stays false in both vectors.
    std::vector<bool> IsState = std::vector<bool>(kMaxRow + 1, false);
    std::vector<bool> Shown = std::vector<bool>(kMaxRow + 1, false);
    // The states of the whole machine, without the passive one, even when fewer are shown.
    int Count = 0;
};

// Goes once through the used rows and marks both the row itself and the rows its commands lead to.
// A table whose only command stands in row 1 and leads to state 5 has the states 1 and 5, so Count
// is 2, though row 5 is empty.
StateSets FindStates(const TMasin& machine) {
    StateSets sets;
    // The machine starts in state 1, so it counts even in an empty table; BuildDiagram also relies
    // on it as the fallback focus.
    sets.IsState[1] = true;
    const int n = machine.SymbolCount();
    for (int row = 1; row <= machine.LastUsedRow; ++row) {
        bool used = !machine.Comments[row].empty();
        for (int column = 1; column <= n; ++column) {
            const Command& cmd = machine.Cells[column][row];
            if (cmd.IsEmpty()) continue;
            used = true;
            // The range test keeps the passive state 0 out of the count and guards the index.
            if (cmd.NextState >= 1 && cmd.NextState <= kMaxRow) sets.IsState[cmd.NextState] = true;
        }
        if (used) sets.IsState[row] = true;
    }
    sets.Count = static_cast<int>(std::count(sets.IsState.begin(), sets.IsState.end(), true));
    return sets;
}

// Marks the kDiagramMaxStates states nearest the focus, going along arrows both ways.
void ChooseNeighbourhood(const TMasin& machine, StateSets& sets, int focus) {
    // Each arrow is entered at both its ends, which lets the search go against its direction.
    // Several commands between two states give repeated entries, which the Shown test in the
    // search skips.
    std::vector<std::vector<int>> neighbours(kMaxRow + 1);
    for (int row = 1; row <= machine.LastUsedRow; ++row) {
        for (int column = 1; column <= machine.SymbolCount(); ++column) {
            const int next = machine.Cells[column][row].NextState;
            if (next < 1 || next > kMaxRow || next == row) continue;
            neighbours[row].push_back(next);
            neighbours[next].push_back(row);
        }
    }
    int shown = 0;
    std::deque<int> queue{focus};
    // During the search Shown means reached, not yet taken; it is set on queueing so that no state
    // is queued twice.
    sets.Shown[focus] = true;
    // Breadth first, so states are taken in order of distance. In a two-way chain of 150 states
    // with focus 120 and limit 100, it takes 120, then 30 states up to 150 and 69 down to 51;
    // state 50 is then still in the queue.
    while (!queue.empty() && shown < kDiagramMaxStates) {
        const int row = queue.front();
        queue.pop_front();
        ++shown;
        for (int next : neighbours[row]) {
            if (sets.Shown[next]) continue;
            sets.Shown[next] = true;
            queue.push_back(next);
        }
    }
    // The queue's rest was reached but not taken.
    for (int row : queue) sets.Shown[row] = false;
    // Here the queue ran empty. The caller comes only with more states than the limit, so the
    // filling ends at exactly kDiagramMaxStates.
    if (shown < kDiagramMaxStates) {
        // A focus whose component is small: fill up with the first other states.
        for (int row = 1; row <= kMaxRow && shown < kDiagramMaxStates; ++row) {
            if (sets.IsState[row] && !sets.Shown[row]) {
                sets.Shown[row] = true;
                ++shown;
            }
        }
    }
}

// The machine's texts are in code page 1257 and the graph's in UTF-8, so the state letter is
// converted.
std::string StateLabel(const TMasin& machine, int row) {
    return Cp1257ToUtf8(machine.Letters.substr(0, 1)) + std::to_string(row);
}

// The view points at the parameter and is good only during the call; the result is a string of its
// own.
std::string CharText(char c) { return Cp1257ToUtf8(std::string_view(&c, 1)); }

// A missing symbol or move needs no branch: its value indexes the machine's character tables like
// the others and gives the question mark.
std::string CommandLine(const TMasin& machine, int column, const Command& cmd) {
    return CharText(machine.SymbolChars[column]) + "\u2192" + CharText(machine.SymbolChars[cmd.Symbol]) + "," +
           CharText(machine.MoveChars[cmd.Move]);
}

// Appends at the end, so a caller that needs the node's index reads Nodes.size() before the call.
void AddNode(DiagramGraph& graph, DiagramNodeKind kind, int row, std::string name, std::string label) {
    graph.Nodes.push_back({kind, row, std::move(name), std::move(label)});
}

}  // namespace

// False for the arrow from Start, which has no lines.
bool DiagramEdge::HasHalfFilled() const {
    return std::any_of(Lines.begin(), Lines.end(), [](const DiagramLine& line) { return line.HalfFilled; });
}

int DiagramGraph::NodeOfState(int row) const {
    for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
        const DiagramNode& node = Nodes[i];
        // Start carries row 1 and an Unknown node the row of its source state. Without the test of
        // the kind, state 1 would be found at index 0, the Start node.
        if (node.Row == row && node.Kind != DiagramNodeKind::Start && node.Kind != DiagramNodeKind::Unknown) return i;
    }
    return -1;
}

// A command stands on at most one line, so the first match is the answer.
std::pair<int, int> DiagramGraph::LineOfCommand(int column, int row) const {
    for (int e = 0; e < static_cast<int>(Edges.size()); ++e) {
        const std::vector<DiagramLine>& lines = Edges[e].Lines;
        for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
            if (lines[l].Column == column && lines[l].Row == row) return {e, l};
        }
    }
    return {-1, -1};
}

// Settles the shown states first, then what their commands lead to, then the nodes, and last the
// arrows, which hold indices into Nodes and so need all nodes in place.
DiagramGraph BuildDiagram(const TMasin& machine, int focusRow) {
    DiagramGraph graph;
    StateSets sets = FindStates(machine);
    graph.StateCount = sets.Count;
    if (sets.Count > kDiagramMaxStates) {
        graph.Partial = true;
        // A focus out of range or on a row that is no state falls back to 1; the range is tested
        // first because the row is used as an index.
        graph.FocusRow = focusRow >= 1 && focusRow <= kMaxRow && sets.IsState[focusRow] ? focusRow : 1;
        ChooseNeighbourhood(machine, sets, graph.FocusRow);
    } else {
        sets.Shown = sets.IsState;
    }

    // What the shown states' commands lead to.
    const int n = machine.SymbolCount();
    bool halting = false;
    // outside is marked by the target state, unknown by the source state, so each state with such
    // commands gets a question mark of its own.
    std::vector<bool> outside(kMaxRow + 1, false), unknown(kMaxRow + 1, false);
    for (int row = 1; row <= machine.LastUsedRow; ++row) {
        if (!sets.Shown[row]) continue;
        for (int column = 1; column <= n; ++column) {
            const Command& cmd = machine.Cells[column][row];
            if (cmd.IsEmpty()) continue;
            // The two special values are sorted out before NextState is used as an index. When all
            // states are shown the last branch is never taken.
            if (cmd.NextState == kNoNextState)
                unknown[row] = true;
            else if (cmd.NextState == kPassiveState)
                halting = true;
            else if (!sets.Shown[cmd.NextState])
                outside[cmd.NextState] = true;
        }
    }

    // Must stay the first node: the start arrow below names it by index 0.
    AddNode(graph, DiagramNodeKind::Start, 1, "start", "");
    // Index of each state's node, -1 for none; element 0 is for the passive state.
    std::vector<int> nodeOfRow(kMaxRow + 1, -1), unknownOfRow(kMaxRow + 1, -1);
    for (int row = 1; row <= kMaxRow; ++row) {
        if (!sets.Shown[row]) continue;
        nodeOfRow[row] = static_cast<int>(graph.Nodes.size());
        AddNode(graph, DiagramNodeKind::State, row, "s" + std::to_string(row), StateLabel(machine, row));
    }
    if (halting) {
        nodeOfRow[0] = static_cast<int>(graph.Nodes.size());
        AddNode(graph, DiagramNodeKind::Halting, 0, "s0", StateLabel(machine, 0));
    }
    for (int row = 1; row <= kMaxRow; ++row) {
        if (!outside[row]) continue;
        nodeOfRow[row] = static_cast<int>(graph.Nodes.size());
        // The same name pattern as for shown states cannot clash, since a row is either shown or
        // outside.
        AddNode(graph, DiagramNodeKind::Outside, row, "s" + std::to_string(row), StateLabel(machine, row));
    }
    for (int row = 1; row <= kMaxRow; ++row) {
        if (!unknown[row]) continue;
        unknownOfRow[row] = static_cast<int>(graph.Nodes.size());
        AddNode(graph, DiagramNodeKind::Unknown, row, "u" + std::to_string(row), "?");
    }

    // In a partial diagram state 1 may be neither shown nor a neighbour. Then there is no start
    // arrow, and the first command's arrow has index 0.
    if (nodeOfRow[1] >= 0) graph.Edges.push_back({0, nodeOfRow[1], {}});
    std::map<std::pair<int, int>, int> edgeOfPair;
    for (int row = 1; row <= machine.LastUsedRow; ++row) {
        if (!sets.Shown[row]) continue;
        for (int column = 1; column <= n; ++column) {
            const Command& cmd = machine.Cells[column][row];
            if (cmd.IsEmpty()) continue;
            // Never -1, because the pass over the same commands above made a node for every
            // target.
            const int to = cmd.NextState == kNoNextState ? unknownOfRow[row] : nodeOfRow[cmd.NextState];
            // The size is taken before the push, so it is the index the new arrow will get. If row
            // 6 loops on both 0 and 1, the first command adds the arrow and the second finds it
            // and only adds a line.
            const auto [place, added] = edgeOfPair.try_emplace({nodeOfRow[row], to}, graph.Edges.size());
            if (added) graph.Edges.push_back({nodeOfRow[row], to, {}});
            graph.Edges[place->second].Lines.push_back(
                {column, row, CommandLine(machine, column, cmd), cmd.IsHalfFilled()});
        }
    }
    return graph;
}

namespace {

// A DOT quoted string.
std::string DotQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Both characters have a meaning inside a DOT string. Line breaks pass unchanged and are
        // handled in DotText.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string NodeAttributes(const DiagramNode& node) {
    // No default branch, so that a compiler can warn about a kind added to the enum but not here.
    switch (node.Kind) {
        case DiagramNodeKind::Start: return "shape=point, style=invis, width=0.05, height=0.05";
        case DiagramNodeKind::State: return "label=" + DotQuoted(node.Label);
        case DiagramNodeKind::Halting: return "label=" + DotQuoted(node.Label) + ", shape=doublecircle";
        case DiagramNodeKind::Outside:
            return "label=" + DotQuoted(node.Label) + ", style=dashed, color=gray50, fontcolor=gray50";
        case DiagramNodeKind::Unknown: return "label=\"?\", shape=plaintext, width=0.3, height=0.3";
    }
    return {};
}

}  // namespace

// The id e<index> written on each arrow ties it to its place in graph.Edges, so the order of the
// edges must not change between this text and the use of its layout.
std::string DotText(const DiagramGraph& graph) {
    // dot gives each label a place of its own in the ranks, which costs time that grows fast with the
    // ranks; larger graphs get labels placed beside their arrows after the layout instead.
    int states = 0;
    // Only State nodes count: with 40 of them labels still take part in the ranking, with 41 they
    // do not, however many Outside nodes there are.
    for (const DiagramNode& node : graph.Nodes) states += node.Kind == DiagramNodeKind::State;
    const bool large = states > kDiagramRankedLabelStates;
    const std::string labelAttribute = large ? ", xlabel=" : ", label=";
    std::string dot =
        "digraph machine {\n"
        "  graph [rankdir=LR, nodesep=0.3, ranksep=0.45, fontname=\"Liberation Sans\"];\n"
        "  node [shape=circle, fixedsize=true, width=0.5, height=0.5, fontname=\"Liberation Sans\", fontsize=12];\n"
        "  edge [fontname=\"Liberation Sans\", fontsize=10, arrowsize=0.7];\n";
    // Fewer rounds of crossing reduction and of the network simplex that places ranks and columns: most of
    // the layout's time on large graphs.
    if (large) dot += "  graph [mclimit=0.1, nslimit=0.5, nslimit1=0.5];\n";
    // Nodes are written before the arrows, because DOT would otherwise create them in the order
    // the arrows mention them.
    for (const DiagramNode& node : graph.Nodes) dot += "  " + node.Name + " [" + NodeAttributes(node) + "];\n";
    for (std::size_t e = 0; e < graph.Edges.size(); ++e) {
        const DiagramEdge& edge = graph.Edges[e];
        std::string label;
        for (const DiagramLine& line : edge.Lines) label += (label.empty() ? "" : "\n") + line.Text;
        dot += "  " + graph.Nodes[edge.From].Name + " -> " + graph.Nodes[edge.To].Name + " [id=e" + std::to_string(e);
        if (!edge.Lines.empty()) {
            // "\n" inside a DOT label is written as the two characters backslash and n.
            std::string quoted = DotQuoted(label), escaped;
            // Done after the quoting, which would double the backslash and make the label show it
            // instead of breaking the line.
            for (char c : quoted) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
            dot += labelAttribute + escaped;
        }
        // One half-filled command is enough to mark the whole arrow, as its lines share one style.
        if (edge.HasHalfFilled()) dot += ", style=dashed, color=\"#b03030\", fontcolor=\"#b03030\"";
        dot += "];\n";
    }
    return dot + "}\n";
}

}  // namespace lindar
