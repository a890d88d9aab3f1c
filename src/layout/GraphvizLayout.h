// Layout and rendering of state diagrams by Graphviz (the dot engine through gvc and cgraph). Qt-free;
// kept out of the core, which uses the standard library alone.
#pragma once

#include <string>
#include <string_view>

#include "core/diagram/Diagram.h"

namespace lindar {

// The places dot gives the graph's nodes, arrows and labels, in the graph's order, from the graph's DOT
// text (DotText). A graph that dot cannot lay out gives an empty layout (no nodes).
DiagramLayout LayOutDot(const DiagramGraph& graph, const std::string& dot);

// The DOT text drawn by Graphviz's own renderers: format "svg" (text) or "png" (bytes, through cairo).
// Empty when the format is not available or the rendering failed.
std::string RenderDot(const std::string& dot, std::string_view format);

// The same from the graph. The DOT text is made here, so that this file's code needs nothing of the core
// (lindar-run's drawing module holds it alone).
inline DiagramLayout LayOutDiagram(const DiagramGraph& graph) { return LayOutDot(graph, DotText(graph)); }
inline std::string RenderDiagram(const DiagramGraph& graph, std::string_view format) {
    return RenderDot(DotText(graph), format);
}

}  // namespace lindar
