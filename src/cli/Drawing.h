// The drawing module of lindar-run: Graphviz and libpng in a shared module of their own, loaded only by
// the commands that draw (`diagram`, `run --spacetime`), so that starting lindar-run for anything else
// loads and relocates neither.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/PngImage.h"
#include "core/diagram/Diagram.h"

namespace lindar {

// What the module gives: GraphvizLayout's LayOutDot and RenderDot, and EncodePng. Its functions throw
// nothing; a failure gives their empty result.
struct DrawingModule {
    DiagramLayout (*LayOutDot)(const DiagramGraph& graph, const std::string& dot);
    std::string (*RenderDot)(const std::string& dot, std::string_view format);
    std::optional<std::string> (*EncodePng)(const RgbImage& image);
};

// The module's file, and the C function in it that returns its DrawingModule. The name's number changes
// whenever DrawingModule does, so that a module of another build is refused instead of called wrongly.
inline constexpr const char* kDrawingModuleFile = "lindar-drawing.so";
inline constexpr const char* kDrawingModuleEntry = "LindarDrawingModule1";

// The module, loaded on the first call from the running program's own folder (the build tree) or from
// its installed folder relative to the program (../lib/<multiarch>/lindar); the path comes from
// /proc/self/exe, never from the environment or the current folder. Nothing, after the reason went to
// err, when it cannot be loaded.
const DrawingModule* LoadDrawingModule(std::ostream& err);

}  // namespace lindar
