// The TikZ picture of a laid-out state diagram.
#include <cctype>
#include <cstdio>

#include "core/diagram/Diagram.h"

namespace lindar {

namespace {

// A UTF-8 text as LaTeX text: the arrow in math mode, the special characters as commands, other ASCII
// punctuation in braces so that no ligature (",," "--" "''" "!`" "<<") forms; other characters as they are.
std::string LatexText(const std::string& text) {
    // The arrow is compared as a whole string because it takes three bytes in UTF-8, which the
    // byte-wise switch below could not recognise.
    static const std::string kArrow = "\u2192";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.compare(i, kArrow.size(), kArrow) == 0) {
            out += "$\\rightarrow$";
            // Skips the rest of the arrow: with three bytes this adds 2, and the loop's own
            // increment adds the last 1.
            i += kArrow.size() - 1;
            continue;
        }
        switch (c) {
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
            case '{':
            case '}':
                out += '\\';
                out += c;
                break;
            case '~': out += "\\textasciitilde{}"; break;
            case '^': out += "\\textasciicircum{}"; break;
            case '\\': out += "\\textbackslash{}"; break;
            case '<': out += "\\textless{}"; break;
            case '>': out += "\\textgreater{}"; break;
            case '|': out += "\\textbar{}"; break;
            case '"': out += "\\textquotedbl{}"; break;
            default:
                // Bytes from 0x80 up are pieces of multi-byte characters, and braces between them
                // would tear the character apart. The cast matters because char may be signed and
                // isalnum is undefined for negative values. A blank also takes this branch and
                // becomes "{ }".
                if (static_cast<unsigned char>(c) < 0x80 && !std::isalnum(static_cast<unsigned char>(c))) {
                    out += '{';
                    out += c;
                    out += '}';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// A state's label: its letter with the number as a subscript.
std::string StateText(const DiagramNode& node) {
    const std::string number = std::to_string(node.Row);
    // Relies on the label ending in the decimal row number: label "q12" with Row 12 gives "q" and
    // the subscript 12.
    const std::string letter = node.Label.substr(0, node.Label.size() - number.size());
    return LatexText(letter) + "\\textsubscript{" + number + "}";
}

std::string Point(DiagramPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f,%.2f)", p.X, p.Y);
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Only the centre of the place is used here; the size of the drawn states comes from the shared
// style in TikzText. A Start node becomes a bare coordinate, which draws nothing.
std::string NodeLine(const DiagramNode& node, const NodePlace& place) {
    const std::string at = " at " + Point(place.Centre);
    switch (node.Kind) {
        case DiagramNodeKind::Start: return "  \\coordinate (" + node.Name + ")" + at + ";\n";
        case DiagramNodeKind::State:
            return "  \\node[state] (" + node.Name + ")" + at + " {" + StateText(node) + "};\n";
        case DiagramNodeKind::Halting:
            return "  \\node[state, accepting] (" + node.Name + ")" + at + " {" + StateText(node) + "};\n";
        case DiagramNodeKind::Outside:
            return "  \\node[state, dashed, gray] (" + node.Name + ")" + at + " {" + StateText(node) + "};\n";
        case DiagramNodeKind::Unknown: return "  \\node (" + node.Name + ")" + at + " {?};\n";
    }
    return {};
}

std::string EdgeLines(const DiagramEdge& edge, const EdgePlace& place) {
    // Without a curve the label is left out too, not just the path.
    if (place.Spline.empty()) return {};
    const bool half = edge.HasHalfFilled();
    std::string path = "  \\draw[" + std::string(place.HasArrow ? "->" : "-") + (half ? ", dashed, red!70!black" : "") +
                       "] " + Point(place.Spline[0]);
    // The spline is a start point followed by triples: two control points and an end point. Seven
    // points give i = 1 and 4, so two curve segments. Writing the test as i + 2 < size avoids an
    // unsigned subtraction that would wrap on a short list.
    for (std::size_t i = 1; i + 2 < place.Spline.size(); i += 3) {
        path += " .. controls " + Point(place.Spline[i]) + " and " + Point(place.Spline[i + 1]) + " .. " +
                Point(place.Spline[i + 2]);
    }
    // The curve stops short of the target, so a straight piece leads on to the tip; TikZ puts the
    // arrowhead at the end of the path.
    if (place.HasArrow) path += " -- " + Point(place.ArrowTip);
    path += ";\n";
    if (edge.Lines.empty()) return path;
    std::string label;
    for (const DiagramLine& line : edge.Lines) {
        // A double backslash breaks the line inside a node, which works because the "label text"
        // style sets an alignment.
        if (!label.empty()) label += "\\\\ ";
        const std::string text = LatexText(line.Text);
        // The text is already escaped here, so the colour command around it keeps its own
        // backslash and braces.
        label += line.HalfFilled ? "\\textcolor{red!70!black}{" + text + "}" : text;
    }
    return path + "  \\node[label text] at " + Point(place.LabelCentre) + " {" + label + "};\n";
}

}  // namespace

std::string TikzText(const DiagramGraph& graph, const DiagramLayout& layout) {
    // One size serves all nodes drawn with the state style, halting and outside ones included. The
    // last State node decides it; 36 stays when the graph has none.
    double stateSize = 36;
    for (std::size_t i = 0; i < graph.Nodes.size() && i < layout.Nodes.size(); ++i) {
        if (graph.Nodes[i].Kind == DiagramNodeKind::State) stateSize = layout.Nodes[i].Width;
    }
    // The lines starting with % are comments to TeX as well. T1 encoding is needed by
    // \textquotedbl, which LatexText writes for a double quote.
    std::string tikz =
        "% Olekudiagramm. Preambulis on vaja \\usepackage[T1]{fontenc}, \\usepackage{tikz} ja\n"
        "% \\usetikzlibrary{automata,arrows.meta}.\n"
        "\\begin{tikzpicture}[x=1pt, y=1pt, >={Stealth[length=5pt]}, font=\\sffamily,\n"
        "    every state/.style={draw, minimum size=" +
        Number(stateSize) +
        "pt, inner sep=0pt},\n"
        "    label text/.style={font=\\sffamily\\scriptsize, align=center, inner sep=1pt}]\n";
    // Nodes and places are paired by index, up to the end of the shorter list. Edges come
    // afterwards, so TikZ paints them over the nodes.
    for (std::size_t i = 0; i < graph.Nodes.size() && i < layout.Nodes.size(); ++i) {
        tikz += NodeLine(graph.Nodes[i], layout.Nodes[i]);
    }
    for (std::size_t e = 0; e < graph.Edges.size() && e < layout.Edges.size(); ++e) {
        tikz += EdgeLines(graph.Edges[e], layout.Edges[e]);
    }
    return tikz + "\\end{tikzpicture}\n";
}

}  // namespace lindar
