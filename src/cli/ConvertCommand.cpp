// `lindar-run convert`: reads a machine in one format and writes it in another.
#include "cli/ConvertCommand.h"

#include <iostream>
#include <iterator>
#include <optional>

#include "core/exchange/BusyBeaverFormat.h"
#include "core/exchange/RuleLines.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"

namespace lindar {
namespace {

constexpr const char* kUsage =
    "usage: lindar-run convert IN OUT [--from FORMAT] [--to FORMAT]\n"
    "\n"
    "Reads the machine in IN and writes it to OUT in another format. \"-\" is standard input or output.\n"
    "\n"
    "Formats, told by the file's extension or given with --from and --to:\n"
    "  lnd   the machine file (.lnd)\n"
    "  bb    the standard text of the busy-beaver community, e.g. 1RB1LB_1LA0LC_1RZ1LD_1RD0RA (.bb, .txt):\n"
    "        states A, B, ... joined by _, a cell per symbol 0, 1, ... (0 the blank) of the symbol\n"
    "        written, L or R, and the next state; --- an empty cell; a letter past the last state (Z)\n"
    "        halts\n"
    "  tm    rule lines (.tm): \"state read write move next\" a line; ; a comment; _ the blank; moves\n"
    "        l, r, * (stay); * as read symbol or state any, as written symbol or next state no change;\n"
    "        states named halt... stop; the start is 0 unless \"; $START: name\" names another\n"
    "\n"
    "A machine read from bb or tm has task type 4 and the letters qLCR; its wildcards are expanded into\n"
    "the table and its state names are kept as the row comments. Written as bb, a machine may have at\n"
    "most 10 symbols and 25 states and no stay move; half-filled commands become empty cells (bb) or are\n"
    "left out (tm), with a note.\n"
    "\n"
    "Exit status: 0 when converted, 2 for input that cannot be used (reported as file:line: message,\n"
    "and nothing is written), 1 when OUT cannot be written.\n";

enum class Format { MachineFile, BusyBeaver, RuleLines };

struct ConvertOptions {
    std::string in, out;
    std::optional<Format> from, to;
    bool help = false;
};

std::optional<Format> FormatNamed(const std::string& name) {
    if (name == "lnd") return Format::MachineFile;
    if (name == "bb" || name == "txt") return Format::BusyBeaver;
    if (name == "tm") return Format::RuleLines;
    return std::nullopt;
}

std::optional<Format> FormatOfPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (path == "-" || dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    return FormatNamed(path.substr(dot + 1));
}

// A reason the command cannot go on, or nothing.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, ConvertOptions& o) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        OptionWord word = SplitOption(args[i]);
        const std::string& name = word.name;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--from" || name == "--to") {
            if (!word.value) {
                if (i + 1 == args.size()) return name + " needs a format";
                word.value = args[++i];
            }
            const std::optional<Format> format = FormatNamed(*word.value);
            if (!format) return name + " takes lnd, bb or tm, not '" + *word.value + "'";
            (name == "--from" ? o.from : o.to) = format;
        } else if (IsOptionWord(name)) {
            return "unknown option " + name;
        } else {
            paths.push_back(name);
        }
    }
    if (o.help) return std::nullopt;
    if (paths.size() != 2) return "give the input and the output, IN and OUT";
    o.in = paths[0];
    o.out = paths[1];
    if (!o.from) o.from = FormatOfPath(o.in);
    if (!o.to) o.to = FormatOfPath(o.out);
    if (!o.from) return "cannot tell the format of '" + o.in + "' from its name; give --from lnd, bb or tm";
    if (!o.to) return "cannot tell the format of '" + o.out + "' from its name; give --to lnd, bb or tm";
    return std::nullopt;
}

// Where a problem stands, as "file:line: " or "file: ".
std::string At(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// The machine in the input, with where its parts stand; null after the reasons went to err.
struct Input {
    std::unique_ptr<TMasin> machine;
    SourceLines lines;
};

Input ReadInput(const ConvertOptions& o, const std::string& bytes, const std::string& shown, StreamMessages& messages,
                std::ostream& err) {
    Input input;
    if (*o.from == Format::MachineFile) {
        input.machine = MachineFromBytes(bytes, shown, "converted", messages, err);
        if (input.machine) input.lines = MachineFileSourceLines(bytes);
        return input;
    }
    ImportResult result = *o.from == Format::BusyBeaver ? ReadBusyBeaverText(bytes) : ReadRuleLines(bytes);
    for (const TextProblem& problem : result.problems) err << At(shown, problem.line) << problem.message << '\n';
    input.machine = std::move(result.machine);
    input.lines = std::move(result.lines);
    return input;
}

// The text of the machine in the output format; nothing after the reasons went to err.
std::optional<std::string> WriteText(const ConvertOptions& o, Input& input, const std::string& shown,
                                     std::ostream& err) {
    if (*o.to == Format::MachineFile) return input.machine->FileText();
    const ExportResult result =
        *o.to == Format::BusyBeaver ? BusyBeaverText(*input.machine) : RuleLinesText(*input.machine);
    for (const MachineProblem& problem : result.problems) {
        err << At(shown, input.lines.LineOf(problem)) << problem.message << '\n';
    }
    if (!result.Ok()) return std::nullopt;
    for (const MachineProblem& note : result.notes) {
        err << At(shown, input.lines.LineOf(note)) << "note: " << note.message << '\n';
    }
    return result.text;
}

}  // namespace

int ConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    ConvertOptions options;
    if (const auto refusal = ParseOptions(args, options)) return RefuseOptions("convert", *refusal, err);
    if (options.help) {
        out << kUsage;
        return kExitPassed;
    }
    const std::string shown = options.in == "-" ? "<stdin>" : options.in;
    std::string bytes;
    if (options.in == "-") {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::optional<std::string> read = ReadInputFile(options.in, err);
        if (!read) return kExitBadInput;
        bytes = std::move(*read);
    }
    StreamMessages messages(err);
    Input input = ReadInput(options, bytes, shown, messages, err);
    if (!input.machine) return kExitBadInput;
    const std::optional<std::string> text = WriteText(options, input, shown, err);
    if (!text) return kExitBadInput;
    if (options.out == "-") {
        out << *text;
        out.flush();
        return out ? kExitPassed : kExitFailed;
    }
    if (!WriteFileAtomically(options.out, *text)) {
        err << "cannot write " << options.out << ": " << ErrnoReason("write error") << '\n';
        return kExitFailed;
    }
    return kExitPassed;
}

int ConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return ConvertCommand(args, std::cin, out, err);
}

}  // namespace lindar
