// The diagram graph of a table, its DOT text and its TikZ picture.
#include "core/diagram/Diagram.h"

#include <gtest/gtest.h>

#include "core/machine/Masin.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// Looks an arrow up by state numbers, not node indices. Start and Unknown nodes are passed over
// because they carry the row of a real state. The pointer leads into graph.Edges, so the graph
// must outlive it; nullptr means no such arrow.
const DiagramEdge* EdgeBetween(const DiagramGraph& graph, int fromRow, int toRow) {
    for (const DiagramEdge& edge : graph.Edges) {
        const DiagramNode& from = graph.Nodes[edge.From];
        const DiagramNode& to = graph.Nodes[edge.To];
        if (from.Kind != DiagramNodeKind::Start && to.Kind != DiagramNodeKind::Unknown && from.Row == fromRow &&
            to.Row == toRow) {
            return &edge;
        }
    }
    return nullptr;
}

std::vector<std::string> Texts(const DiagramEdge& edge) {
    std::vector<std::string> texts;
    for (const DiagramLine& line : edge.Lines) texts.push_back(line.Text);
    return texts;
}

TEST(Diagram, EveryCommandOfTheUnaryAdderIsOneLineOnTheArrowToItsNextState) {
    TestPlatform platform;
    auto machine = TMasin::CreateFromFile(TestData("../examples/yhend-liitmine.lnd"));
    const DiagramGraph graph = BuildDiagram(*machine);

    // Counted from the table, independently of the graph, to be compared with the lines drawn.
    int lines = 0;
    for (int row = 1; row <= machine->LastUsedRow; ++row) {
        // Holds for this machine because none of its rows up to the last used one is left out as a
        // state.
        ASSERT_GE(graph.NodeOfState(row), 0) << row;
        for (int column = 1; column <= machine->SymbolCount(); ++column) {
            const Command& cmd = machine->Cells[column][row];
            if (cmd.IsEmpty()) continue;
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const auto [e, l] = graph.LineOfCommand(column, row);
            ASSERT_GE(e, 0);
            EXPECT_EQ(graph.Nodes[graph.Edges[e].From].Row, row);
            EXPECT_EQ(graph.Nodes[graph.Edges[e].To].Row, cmd.NextState);
            ++lines;
        }
    }
    int drawn = 0;
    for (const DiagramEdge& edge : graph.Edges) drawn += static_cast<int>(edge.Lines.size());
    // Each command was found above, so equal totals mean that none is drawn twice and no line
    // stands for an empty cell. The start arrow adds nothing.
    EXPECT_EQ(drawn, lines);
    EXPECT_EQ(lines, machine->CommandCount);
    EXPECT_EQ(graph.Nodes[graph.NodeOfState(0)].Kind, DiagramNodeKind::Halting);
    // The passive state has a node but is not in this count.
    EXPECT_EQ(graph.StateCount, 10);
    EXPECT_FALSE(graph.Partial);
    // The start arrow comes first and leads to state 1.
    EXPECT_EQ(graph.Nodes[graph.Edges[0].From].Kind, DiagramNodeKind::Start);
    EXPECT_EQ(graph.Edges[0].To, graph.NodeOfState(1));
    // Row 2 reads "-" and "1": "0 q3 L" and a loop "1 q2 R"; the blank as the machine writes it.
    ASSERT_NE(EdgeBetween(graph, 2, 2), nullptr);
    EXPECT_EQ(Texts(*EdgeBetween(graph, 2, 2)), std::vector<std::string>{"1\u21921,R"});
    EXPECT_EQ(Texts(*EdgeBetween(graph, 2, 3)), std::vector<std::string>{"-\u21920,L"});
    // Two commands between the same pair share one arrow.
    EXPECT_EQ(Texts(*EdgeBetween(graph, 6, 6)), (std::vector<std::string>{"0\u21920,R", "1\u21921,R"}));
}

TEST(Diagram, HalfFilledCommandsAreMarkedAndAMissingNextStateLeadsToAQuestionMark) {
    // In the alphabet "-1" column 1 is the blank and column 2 is the mark 1. The first command
    // lacks a move, the second has only the state letter, the third is complete, and the empty
    // text in row 5 must not make that row a state.
    auto machine = MakeMachine(4, "-1", {{1, '-', "1 q2"}, {1, '1', "q"}, {2, '1', "- q0 L"}, {5, '-', ""}});
    machine->SetCellText(1, 3, kNewRecord, "");
    const DiagramGraph graph = BuildDiagram(*machine);

    const DiagramEdge* toTwo = EdgeBetween(graph, 1, 2);
    ASSERT_NE(toTwo, nullptr);
    EXPECT_EQ(Texts(*toTwo), std::vector<std::string>{"-\u21921,?"});
    // The next state is there, so the command goes to state 2 and not to a question mark, yet it
    // still counts as half-filled.
    EXPECT_TRUE(toTwo->Lines[0].HalfFilled);
    EXPECT_FALSE(EdgeBetween(graph, 2, 0)->HasHalfFilled());
    // "q" alone: no next state, no symbol, no move.
    const auto [e, l] = graph.LineOfCommand(2, 1);
    ASSERT_GE(e, 0);
    EXPECT_EQ(graph.Nodes[graph.Edges[e].To].Kind, DiagramNodeKind::Unknown);
    EXPECT_EQ(graph.Edges[e].Lines[l].Text, "1\u2192?,?");
    // Rows 1, 2 and 0; empty rows 3 and 5 are no states.
    EXPECT_EQ(graph.StateCount, 2);
    EXPECT_EQ(graph.NodeOfState(3), -1);
}

TEST(Diagram, AboveTheLimitOnlyTheFocusNeighbourhoodIsShownWithItsBorderStates) {
    // A chain 1 <-> 2 <-> ... <-> 150 -> 0.
    auto machine = TMasin::CreateNew(4, "-1", "qLCR", "");
    // Column 1 holds the arrows up the chain, the last of them into the passive state, and column
    // 2 the arrows back, so each inner state has two neighbours.
    for (int row = 1; row <= 150; ++row) {
        machine->SetCellText(1, row, kNewRecord, "1 q" + std::to_string(row == 150 ? 0 : row + 1) + " R");
        if (row > 1) machine->SetCellText(2, row, kNewRecord, "1 q" + std::to_string(row - 1) + " L");
    }
    const DiagramGraph graph = BuildDiagram(*machine, 120);
    EXPECT_TRUE(graph.Partial);
    // The count is of the whole machine, not of what is shown.
    EXPECT_EQ(graph.StateCount, 150);
    int shown = 0;
    for (const DiagramNode& node : graph.Nodes) shown += node.Kind == DiagramNodeKind::State;
    EXPECT_EQ(shown, kDiagramMaxStates);
    // 30 states up the chain and 69 down: state 51 is the last shown, 50 drawn without its commands.
    EXPECT_GE(graph.NodeOfState(0), 0);
    // With the focus itself that makes 1 + 30 + 69 = 100. The top end is reached at distance 30,
    // and from there the search goes on downwards only.
    EXPECT_EQ(graph.Nodes[graph.NodeOfState(150)].Kind, DiagramNodeKind::State);
    EXPECT_EQ(graph.Nodes[graph.NodeOfState(51)].Kind, DiagramNodeKind::State);
    EXPECT_EQ(graph.Nodes[graph.NodeOfState(50)].Kind, DiagramNodeKind::Outside);
    // State 49 is two arrows from the nearest shown state, so it has no node at all, not even an
    // Outside one.
    EXPECT_EQ(graph.NodeOfState(49), -1);
    EXPECT_EQ(graph.LineOfCommand(1, 50), std::make_pair(-1, -1));
    // The arrow back from 51 is drawn because it belongs to a shown state, though it ends on the
    // border.
    EXPECT_EQ(graph.Edges[graph.LineOfCommand(2, 51).first].To, graph.NodeOfState(50));
}

TEST(Diagram, DotTextQuotesLabelsAndNamesEveryArrow) {
    // The alphabet is a minus, a quotation mark and a backslash, in columns 1 to 3. The arrows are
    // numbered by column and not by the order given here: e0 is the start arrow, e1 the command on
    // the minus, e2 the one on the quotation mark.
    auto machine = MakeMachine(4, "-\"\\", {{1, '"', "\\ q1 R"}, {1, '-', "\" q0 C"}});
    const std::string dot = DotText(BuildDiagram(*machine));
    EXPECT_NE(dot.find("s1 -> s1 [id=e2, label=\"\\\"\u2192\\\\,R\"]"), std::string::npos) << dot;
    EXPECT_NE(dot.find("s1 -> s0 [id=e1, label=\"-\u2192\\\",C\"]"), std::string::npos) << dot;
    EXPECT_NE(dot.find("s0 [label=\"q0\", shape=doublecircle]"), std::string::npos) << dot;
}

TEST(Diagram, TikzEscapesLabelsForLatexAndDrawsTheLayoutsSplines) {
    // The alphabet is made of characters that LaTeX treats specially. The last command has neither
    // a next state nor a move, which gives a half-filled line.
    auto machine = MakeMachine(4, "_#&%$~^\\{}", {{1, '_', "# q1 R"}, {1, '~', "\\ q0 L"}, {1, '{', "}"}});
    const DiagramGraph graph = BuildDiagram(*machine);
    DiagramLayout layout;
    // Node i stands at x = 10 * i, so s1, the node after Start, is expected at 10.00.
    for (std::size_t i = 0; i < graph.Nodes.size(); ++i) layout.Nodes.push_back({{10.0 * i, 20}, 36, 36});
    for (std::size_t i = 0; i < graph.Edges.size(); ++i) {
        // Every arrow gets the same spline of four points, a single Bezier piece, and a tip at (4,
        // 4), which the picture reaches by a straight line from the spline's end.
        layout.Edges.push_back({{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true, {4, 4}, {5, 6}, 10, 10});
    }
    const std::string tikz = TikzText(graph, layout);
    EXPECT_NE(tikz.find("\\node[state] (s1) at (10.00,20.00) {q\\textsubscript{1}};"), std::string::npos) << tikz;
    EXPECT_NE(tikz.find("\\node[state, accepting] (s0)"), std::string::npos) << tikz;
    EXPECT_NE(tikz.find("(0.00,0.00) .. controls (1.00,1.00) and (2.00,2.00) .. (3.00,3.00) -- (4.00,4.00);"),
              std::string::npos)
        << tikz;
    EXPECT_NE(tikz.find("{\\_$\\rightarrow$\\#{,}R}"), std::string::npos) << tikz;
    EXPECT_NE(tikz.find("\\textasciitilde{}$\\rightarrow$\\textbackslash{}{,}L"), std::string::npos) << tikz;
    // The half-filled command is coloured, and its missing move is shown as a question mark.
    EXPECT_NE(tikz.find("\\textcolor{red!70!black}{\\{$\\rightarrow$\\}{,}{?}}"), std::string::npos) << tikz;
    // Both searches find the same place only if the picture is the first environment in the text.
    EXPECT_EQ(tikz.find("\\begin{tikzpicture}"), tikz.find("\\begin"));
    // 18 is the length of the closing command with its line break.
    EXPECT_EQ(tikz.substr(tikz.size() - 18), "\\end{tikzpicture}\n");
}

}  // namespace
}  // namespace lindar
