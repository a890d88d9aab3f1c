// Graphviz's layout and SVG of the diagrams, read back and compared with the tables.
#include "layout/GraphvizLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// The SVG's entities as characters (Graphviz writes "-" as "&#45;").
std::string Unescape(const std::string& text) {
    static const std::regex entity("&(#[0-9]+|amp|lt|gt|quot|apos);");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), entity), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        const std::string name = (*it)[1];
        if (name[0] == '#') {
            const int code = std::stoi(name.substr(1));
            if (code < 0x80) out += static_cast<char>(code);
            else out += Cp1257ToUtf8(std::string(1, UnicodeToCp1257(static_cast<char32_t>(code))));
        } else {
            out += name == "amp" ? "&" : name == "lt" ? "<" : name == "gt" ? ">" : name == "quot" ? "\"" : "'";
        }
        last = (*it)[0].second;
    }
    return out.append(last, text.cend());
}

// Each group of the SVG by its title ("s1", "s1->s2"), with the texts drawn in it.
std::map<std::string, std::multiset<std::string>> SvgGroups(const std::string& svg) {
    static const std::regex group("<g id=\"[^\"]*\" class=\"(node|edge)\">\\s*<title>([^<]*)</title>([\\s\\S]*?)</g>");
    static const std::regex text("<text[^>]*>([^<]*)</text>");
    std::map<std::string, std::multiset<std::string>> groups;
    for (std::sregex_iterator it(svg.begin(), svg.end(), group), end; it != end; ++it) {
        auto& texts = groups[Unescape((*it)[2])];
        const std::string body = (*it)[3];
        for (std::sregex_iterator t(body.begin(), body.end(), text); t != end; ++t) texts.insert(Unescape((*t)[1]));
    }
    return groups;
}

std::string Char(char c) { return Cp1257ToUtf8(std::string(1, c)); }

TEST(GraphvizLayout, TheUnaryAddersSvgShowsEveryStateAndEveryCommandOnItsArrow) {
    TestPlatform platform;
    auto machine = TMasin::CreateFromFile(TestData("../examples/yhend-liitmine.lnd"));
    const std::string svg = RenderDiagram(BuildDiagram(*machine), "svg");
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    const auto groups = SvgGroups(svg);

    // The table read independently of the diagram: every command as "read→write,move" on s<row>->s<next>.
    std::map<std::string, std::multiset<std::string>> expected;
    auto state = [&](int row) { expected["s" + std::to_string(row)] = {"q" + std::to_string(row)}; };
    for (int row = 1; row <= machine->LastUsedRow; ++row) {
        state(row);
        for (int column = 1; column <= machine->SymbolCount(); ++column) {
            const Command& cmd = machine->Cells[column][row];
            if (cmd.IsEmpty()) continue;
            ASSERT_TRUE(cmd.IsFull());
            const std::string to = "s" + std::to_string(cmd.NextState);
            state(cmd.NextState);
            expected["s" + std::to_string(row) + "->" + to].insert(
                Char(machine->SymbolChars[column]) + "\u2192" + Char(machine->SymbolChars[cmd.Symbol]) + "," +
                Char(machine->MoveChars[cmd.Move]));
        }
    }
    for (const auto& [title, texts] : expected) {
        SCOPED_TRACE(title);
        ASSERT_EQ(groups.count(title), 1u);
        EXPECT_EQ(groups.at(title), texts);
    }
    // Nothing else but the arrow from the (invisible) start point.
    for (const auto& [title, texts] : groups) {
        if (expected.count(title) == 0) {
            EXPECT_EQ(title, "start->s1");
        }
    }
    EXPECT_EQ(groups.size(), expected.size() + 1);
}

TEST(GraphvizLayout, PlacesEveryNodeAndArrowInsideTheDrawing) {
    auto machine = BusyBeaver4();
    const DiagramGraph graph = BuildDiagram(*machine);
    const DiagramLayout layout = LayOutDiagram(graph);
    ASSERT_EQ(layout.Nodes.size(), graph.Nodes.size());
    ASSERT_EQ(layout.Edges.size(), graph.Edges.size());
    EXPECT_GT(layout.Width, 0);
    EXPECT_GT(layout.Height, 0);
    auto inside = [&](DiagramPoint p) {
        return p.X >= -1 && p.Y >= -1 && p.X <= layout.Width + 1 && p.Y <= layout.Height + 1;
    };
    for (std::size_t i = 0; i < graph.Nodes.size(); ++i) {
        EXPECT_TRUE(inside(layout.Nodes[i].Centre)) << i;
        if (graph.Nodes[i].Kind == DiagramNodeKind::State) {
            EXPECT_NEAR(layout.Nodes[i].Width, 36, 0.5);
        }
    }
    for (std::size_t e = 0; e < graph.Edges.size(); ++e) {
        const EdgePlace& place = layout.Edges[e];
        SCOPED_TRACE(e);
        ASSERT_GE(place.Spline.size(), 4u);
        EXPECT_EQ(place.Spline.size() % 3, 1u);
        EXPECT_TRUE(place.HasArrow);
        for (DiagramPoint p : place.Spline) EXPECT_TRUE(inside(p));
        if (!graph.Edges[e].Lines.empty()) {
            EXPECT_TRUE(inside(place.LabelCentre));
            EXPECT_GT(place.LabelWidth, 0);
        }
    }
}

TEST(GraphvizLayout, RendersPngThroughCairo) {
    const std::string png = RenderDiagram(BuildDiagram(*BusyBeaver4()), "png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace lindar
