// The drawing module's entry: Graphviz's layout and renderers and the PNG writer behind the table of
// Drawing.h. Built into lindar-drawing.so only; lindar-run itself links neither library.
#include "cli/Drawing.h"
#include "layout/GraphvizLayout.h"

namespace lindar {
namespace {

// Nothing is thrown across the module's edge: lindar-run and the module may each hold their own C++
// runtime.
DiagramLayout SafeLayOutDot(const DiagramGraph& graph, const std::string& dot) {
    try {
        return LayOutDot(graph, dot);
    } catch (...) {
        return {};
    }
}

std::string SafeRenderDot(const std::string& dot, std::string_view format) {
    try {
        return RenderDot(dot, format);
    } catch (...) {
        return {};
    }
}

std::optional<std::string> SafeEncodePng(const RgbImage& image) {
    try {
        return EncodePng(image);
    } catch (...) {
        return std::nullopt;
    }
}

constexpr DrawingModule kModule{SafeLayOutDot, SafeRenderDot, SafeEncodePng};

}  // namespace
}  // namespace lindar

extern "C" __attribute__((visibility("default"))) const lindar::DrawingModule* LindarDrawingModule1() {
    return &lindar::kModule;
}
