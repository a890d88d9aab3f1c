// Graphviz's layout and SVG of the diagrams, read back and compared with the tables.
#include "layout/GraphvizLayout.h"

#include <gtest/gtest.h>

#include <map>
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
    static const std::map<std::string, std::string> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text.find(';', i);
        // An ampersand with no semicolon after it is copied as it stands.
        if (text[i] != '&' || end == std::string::npos) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name[0] == '#') {
            // Numeric references are read as decimal: "&#45;" gives the name "#45", then code 45,
            // which is "-".
            const int code = std::stoi(name.substr(1));
            // Codes below 0x80 are the same single byte in UTF-8; higher ones go through code page
            // 1257 to become UTF-8.
            out += code < 0x80 ? std::string(1, static_cast<char>(code))
                               : Cp1257ToUtf8(std::string(1, UnicodeToCp1257(static_cast<char32_t>(code))));
        } else {
            // at() throws on a name outside the table, so an unexpected entity fails the test
            // instead of passing unnoticed.
            out += named.at(name);
        }
        // This leaves i on the semicolon, and the loop's own increment steps past it.
        i = end;
    }
    return out;
}

// The text between open (from `from` on) and close; `from` moves past close. Empty when there is none.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t& from) {
    const std::size_t start = text.find(open, from);
    // The close mark is searched for only when open was found, since adding to npos would wrap
    // round to a small position.
    const std::size_t end = start == std::string::npos ? start : text.find(close, start + open.size());
    if (end == std::string::npos) {
        // npos tells the caller that the search is over, which an empty result alone could not, as
        // the text between the marks may be empty.
        from = std::string::npos;
        return {};
    }
    from = end + close.size();
    return text.substr(start + open.size(), end - start - open.size());
}

// Each node or edge group of the SVG by its title ("s1", "s1->s2"), with the texts drawn in it.
std::map<std::string, std::multiset<std::string>> SvgGroups(const std::string& svg) {
    std::map<std::string, std::multiset<std::string>> groups;
    for (std::size_t at = svg.find("<g id="); at != std::string::npos;) {
        const std::size_t next = svg.find("<g id=", at + 1);
        // Each slice ends where the next group starts, so the texts of a nested or following group
        // are not counted in this one.
        const std::string group = svg.substr(at, next == std::string::npos ? next : next - at);
        // Advanced before the filter below, because its continue would otherwise repeat the same
        // group for ever.
        at = next;
        if (group.find("class=\"node\"") == std::string::npos && group.find("class=\"edge\"") == std::string::npos) {
            continue;
        }
        std::size_t in = 0;
        // The search position is now past the title, and the loop below goes on from there.
        auto& texts = groups[Unescape(Between(group, "<title>", "</title>", in))];
        while (in != std::string::npos) {
            // The open mark has no ">" because attributes follow it. An element read as `
            // x="5">q1` is cut after its first ">" to leave "q1".
            const std::string element = Between(group, "<text", "</text>", in);
            if (in != std::string::npos) texts.insert(Unescape(element.substr(element.find('>') + 1)));
        }
    }
    return groups;
}

// The machine's characters are single bytes of code page 1257, while the SVG texts are compared as
// UTF-8.
std::string Char(char c) { return Cp1257ToUtf8(std::string(1, c)); }

TEST(GraphvizLayout, TheUnaryAddersSvgShowsEveryStateAndEveryCommandOnItsArrow) {
    TestPlatform platform;
    auto machine = TMasin::CreateFromFile(TestData("../examples/yhend-liitmine.lnd"));
    const std::string svg = RenderDiagram(BuildDiagram(*machine), "svg");
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    const auto groups = SvgGroups(svg);

    // The table read independently of the diagram: every command as "read→write,move" on s<row>->s<next>.
    std::map<std::string, std::multiset<std::string>> expected;
    // Called for each used row and for each command's target, so a state that is only ever a
    // target is expected too. Assigning the same value again does no harm.
    auto state = [&](int row) { expected["s" + std::to_string(row)] = {"q" + std::to_string(row)}; };
    for (int row = 1; row <= machine->LastUsedRow; ++row) {
        state(row);
        for (int column = 1; column <= machine->SymbolCount(); ++column) {
            const Command& cmd = machine->Cells[column][row];
            if (cmd.IsEmpty()) continue;
            ASSERT_TRUE(cmd.IsFull());
            const std::string to = "s" + std::to_string(cmd.NextState);
            state(cmd.NextState);
            // Commands between the same two states share one title and gather in its multiset, so
            // a line that is missing or drawn twice makes the comparison fail.
            expected["s" + std::to_string(row) + "->" + to].insert(Char(machine->SymbolChars[column]) + "\u2192" +
                                                                   Char(machine->SymbolChars[cmd.Symbol]) + "," +
                                                                   Char(machine->MoveChars[cmd.Move]));
        }
    }
    for (const auto& [title, texts] : expected) {
        SCOPED_TRACE(title);
        // Asserted first, because at() below throws when the title is absent.
        ASSERT_EQ(groups.count(title), 1u);
        EXPECT_EQ(groups.at(title), texts);
    }
    // Nothing else but the arrow from the (invisible) start point.
    for (const auto& [title, texts] : groups) {
        if (expected.count(title) == 0) {
            EXPECT_EQ(title, "start->s1");
        }
    }
    // The loop above allows one title outside the table, so the count of one more proves that the
    // start arrow is there.
    EXPECT_EQ(groups.size(), expected.size() + 1);
}

TEST(GraphvizLayout, PlacesEveryNodeAndArrowInsideTheDrawing) {
    auto machine = BusyBeaver4();
    const DiagramGraph graph = BuildDiagram(*machine);
    const DiagramLayout layout = LayOutDiagram(graph);
    // The loops below index the layout by the graph's positions, so differing sizes must stop the
    // test here.
    ASSERT_EQ(layout.Nodes.size(), graph.Nodes.size());
    ASSERT_EQ(layout.Edges.size(), graph.Edges.size());
    EXPECT_GT(layout.Width, 0);
    EXPECT_GT(layout.Height, 0);
    auto inside = [&](DiagramPoint p) {
        // One point of slack on each side allows for rounding at the border.
        return p.X >= -1 && p.Y >= -1 && p.X <= layout.Width + 1 && p.Y <= layout.Height + 1;
    };
    for (std::size_t i = 0; i < graph.Nodes.size(); ++i) {
        EXPECT_TRUE(inside(layout.Nodes[i].Centre)) << i;
        if (graph.Nodes[i].Kind == DiagramNodeKind::State) {
            // 36 points is half an inch, the width expected of every state node.
            EXPECT_NEAR(layout.Nodes[i].Width, 36, 0.5);
        }
    }
    for (std::size_t e = 0; e < graph.Edges.size(); ++e) {
        const EdgePlace& place = layout.Edges[e];
        SCOPED_TRACE(e);
        ASSERT_GE(place.Spline.size(), 4u);
        // A chain of cubic Bezier curves has four points for the first curve and three for each
        // further one: 4, 7, 10, so the remainder by 3 is 1.
        EXPECT_EQ(place.Spline.size() % 3, 1u);
        EXPECT_TRUE(place.HasArrow);
        for (DiagramPoint p : place.Spline) EXPECT_TRUE(inside(p));
        // An arrow without lines has no label to check.
        if (!graph.Edges[e].Lines.empty()) {
            EXPECT_TRUE(inside(place.LabelCentre));
            EXPECT_GT(place.LabelWidth, 0);
        }
    }
}

TEST(GraphvizLayout, RendersPngThroughCairo) {
    const std::string png = RenderDiagram(BuildDiagram(*BusyBeaver4()), "png");
    ASSERT_GT(png.size(), 8u);
    // These eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace lindar
