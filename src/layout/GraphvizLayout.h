// Layout and rendering of state diagrams by Graphviz (the dot engine through gvc and cgraph). Qt-free;
// kept out of the core, which uses the standard library alone.
#pragma once

#include <string>
#include <string_view>

#include "core/diagram/Diagram.h"

namespace lindar {

// The places dot gives the graph's nodes, arrows and labels, in the graph's order. A graph that dot
// cannot lay out gives an empty layout (no nodes).
DiagramLayout LayOutDiagram(const DiagramGraph& graph);

// The graph drawn by Graphviz's own renderers: format "svg" (text) or "png" (bytes, through cairo).
// Empty when the format is not available or the rendering failed.
std::string RenderDiagram(const DiagramGraph& graph, std::string_view format);

}  // namespace lindar
