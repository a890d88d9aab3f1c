// `lindar-run diagram`: the state diagram of a machine file, drawn headless by Graphviz.
#include "cli/DiagramCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/Drawing.h"
#include "core/diagram/Diagram.h"
#include "core/platform/FileIO.h"

namespace lindar {
namespace {

constexpr const char* kDiagramFooter =
    "Joonistab masinafaili MASIN olekudiagrammi: olekud ringidena (q0 topeltringina), iga olekupaari\n"
    "vahel üks nool, mille kirjas on iga käsk real \"loetav→kirjutatav,liikumine\"; pooleldi täidetud\n"
    "käsud punased ja katkendjoonega. Üle 100 oleku masinast joonistatakse oleku --olek ümbrus.\n"
    "\n"
    "Kujud (--format või -o faili laiend):\n"
    "  svg    vektorjoonis (vaikimisi)\n"
    "  png    rasterpilt\n"
    "  tikz   LaTeXi tikzpicture teegiga automata (laiend .tikz või .tex)\n"
    "  dot    Graphvizi sisendtekst (laiend .dot või .gv)\n"
    "\n"
    "Lõpetamise olek: 0, kui kirjutatud, 2, kui masinafaili ei saa kasutada, 1, kui väljundit ei saa\n"
    "kirjutada.\n";

enum class Format { Svg, Png, Tikz, Dot };

struct DiagramOptions {
    std::string machine, out, formatName;
    int focus = 1;
};

// The --format check and the extension lookup share this table, so "tex" and "gv" also pass as
// --format. Matching is case-sensitive: "SVG" gives nullopt.
std::optional<Format> FormatNamed(const std::string& name) {
    if (name == "svg") return Format::Svg;
    if (name == "png") return Format::Png;
    if (name == "tikz" || name == "tex") return Format::Tikz;
    if (name == "dot" || name == "gv") return Format::Dot;
    return std::nullopt;
}

Format FormatOf(const DiagramOptions& o) {
    // The option wins over the extension. The dereference holds because the option's validator has
    // already refused every name that FormatNamed does not know; it refuses an empty one too, so
    // empty here means that the option was not given.
    if (!o.formatName.empty()) return *FormatNamed(o.formatName);
    const std::size_t dot = o.out.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder: "./out/diagram" has its
    // dot at 0 and a slash at 1, so it counts as having no extension and SVG is taken. "d." does
    // have one, though empty, and is refused below.
    if (o.out.empty() || o.out == "-" || dot == std::string::npos || o.out.find('/', dot) != std::string::npos) {
        return Format::Svg;
    }
    const std::optional<Format> format = FormatNamed(o.out.substr(dot + 1));
    if (!format)
        throw CliUsageError("faili '" + o.out + "' kuju ei selgu nimest; anna --format svg, png, tikz või dot");
    return *format;
}

// The drawing in the format; every format but DOT through the drawing module, which is then given.
std::string Drawing(const DiagramGraph& graph, Format format, const DrawingModule* module) {
    switch (format) {
        case Format::Svg: return module->RenderDot(DotText(graph), "svg");
        case Format::Png: return module->RenderDot(DotText(graph), "png");
        case Format::Tikz: {
            // The TikZ text is built from the positions in the layout. A layout without nodes is
            // turned into the empty string, which Draw takes as failure whatever the format.
            const DiagramLayout layout = module->LayOutDot(graph, DotText(graph));
            return layout.Nodes.empty() ? std::string() : TikzText(graph, layout);
        }
        case Format::Dot: return DotText(graph);
    }
    return {};
}

int Draw(const DiagramOptions& options, CliIo& io) {
    // The format is settled before anything is read, so an unknown extension throws its usage
    // error without touching the input or the output.
    const Format format = FormatOf(options);
    StreamMessages messages(io.err);
    const std::unique_ptr<TMasin> machine = LoadMachineFile(options.machine, io.in, messages, io.err);
    if (!machine) return kExitBadInput;
    const DiagramGraph graph = BuildDiagram(*machine, options.focus);
    if (graph.Partial) {
        io.err << ShownName(options.machine) << ": " << graph.StateCount << " olekut; joonisel on oleku "
               << graph.FocusRow << " ümbruse " << kDiagramMaxStates << " olekut\n";
    }
    const DrawingModule* module = nullptr;
    // DOT text needs no drawing module: && skips the load and the pointer stays null, which
    // Drawing does not use for DOT. For the other formats a failed load has already written its
    // reason to err.
    if (format != Format::Dot && (module = LoadDrawingModule(io.err)) == nullptr) return kExitBadInput;
    const std::string drawing = Drawing(graph, format, module);
    if (drawing.empty()) {
        io.err << "lindar-run: Graphviz ei suutnud diagrammi joonistada\n";
        return kExitBadInput;
    }
    if (options.out.empty() || options.out == "-") {
        io.out << drawing;
        return kExitPassed;  // the frame checks that it was written
    }
    if (!WriteFileAtomically(options.out, drawing)) {
        io.err << "lindar-run: " << options.out << ": ei saa kirjutada: " << ErrnoReason("kirjutamise viga") << '\n';
        return kExitFailed;
    }
    return kExitPassed;
}

}  // namespace

CliAction SetupDiagramCommand(CLI::App& command) {
    // CLI11 keeps references to these fields and fills them while parsing, after this function has
    // returned. The pointer captured by the action keeps them alive, so the action must be kept
    // until parsing is over.
    auto o = std::make_shared<DiagramOptions>();
    command.footer(kDiagramFooter);
    command.add_option("MASIN", o->machine, "masinafail; - loeb standardsisendit")->required();
    command.add_option("-o,--output", o->out, "kirjutatav fail; vaikimisi standardväljund")->type_name("FAIL");
    const CLI::Validator formatName(
        [](std::string& name) {
            return FormatNamed(name) ? std::string() : "on lubatud svg, png, tikz või dot, mitte '" + name + "'";
        },
        "");
    command.add_option("--format", o->formatName, "joonise kuju: svg, png, tikz või dot")
        ->type_name("KUJU")
        ->check(formatName);
    // The range is checked while parsing, before a machine is read, so it cannot take account of
    // how many states that machine has.
    command.add_option("--olek", o->focus, "suure masina puhul oleku number, mille ümbrus joonistatakse")
        ->type_name("N")
        ->check(WholeNumber(1, kMaxRow));
    return [o](CliIo& io) { return Draw(*o, io); };
}

}  // namespace lindar
