// `lindar-run convert`: reads a machine in one format and writes it in another.
#include "cli/ConvertCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/CliSupport.h"
#include "core/exchange/BusyBeaverFormat.h"
#include "core/exchange/RuleLines.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"

namespace lindar {
namespace {

// Turns a machine file of one format into another by way of a TMasin in memory. The setup binds
// the options to a shared ConvertOptions, and its action runs Convert, which settles the formats,
// reads the bytes, builds the machine and makes the output text. The input's line numbers travel
// beside the machine, so a problem found only while writing still points to a line of the input.
// The output is touched only once its whole text exists.
constexpr const char* kConvertFooter =
    "Loeb masina failist SISEND ja kirjutab selle teisel kujul faili VÄLJUND. \"-\" on standardsisend või\n"
    "-väljund.\n"
    "\n"
    "Kujud, mille määrab faili laiend või valikud --from ja --to:\n"
    "  lnd   masinafail (.lnd)\n"
    "  bb    busy beaver'i kogukonna standardtekst, nt 1RB1LB_1LA0LC_1RZ1LD_1RD0RA (.bb, .txt): seisundid\n"
    "        A, B, ... eraldatud märgiga _, iga sümboli 0, 1, ... (0 on tühik) kohta kirjutatav sümbol, L\n"
    "        või R ja järgmine seisund; --- on tühi lahter; viimasest seisundist järgmine täht (Z) peatab\n"
    "  tm    reeglite read (.tm): rida \"seisund loetav kirjutatav liikumine järgmine\"; ; on kommentaar;\n"
    "        _ on tühik; liikumised l, r, * (paigal); * loetava sümboli või seisundina on ükskõik mis,\n"
    "        kirjutatava sümboli või järgmise seisundina muutuseta; seisundid nimega halt... peatavad;\n"
    "        algus on 0, kui \"; $START: nimi\" ei nimeta muud\n"
    "\n"
    "Kujust bb või tm loetud masin on ülesandetüübiga 5 ja tähtedega qLCR; metamärgid laiendatakse tabeliks\n"
    "ja seisundite nimed jäävad ridade kommentaarideks. Kujus bb võib masinal olla kuni 10 sümbolit ja 25\n"
    "seisundit ja pole paigalseisu; pooleldi täidetud käsud saavad tühjadeks lahtriteks (bb) või jäetakse\n"
    "välja (tm), märkusega.\n"
    "\n"
    "Lõpetamise olek: 0, kui teisendatud, 2 sisendi puhul, mida ei saa kasutada (teatatakse kujul\n"
    "fail:rida: teade, ja midagi ei kirjutata), 1, kui VÄLJUNDit ei saa kirjutada.\n";

enum class MachineFormat { MachineFile, BusyBeaver, RuleLines };

struct ConvertOptions {
    std::string in, out;
    std::string fromName, toName;  // as given with --from and --to
    // Empty until FillFormats has run, which either sets both or throws; ReadInput and WriteText
    // dereference them without asking.
    std::optional<MachineFormat> from, to;
};

std::optional<MachineFormat> MachineFormatNamed(const std::string& name) {
    if (name == "lnd") return MachineFormat::MachineFile;
    if (name == "bb" || name == "txt") return MachineFormat::BusyBeaver;
    if (name == "tm") return MachineFormat::RuleLines;
    return std::nullopt;
}

std::optional<MachineFormat> MachineFormatOfPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory: in "a.b/c" the dot is at 1
    // and the slash at 3, so the file has no extension. "machine.txt" gives "txt" and with it
    // BusyBeaver.
    if (path == "-" || dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    return MachineFormatNamed(path.substr(dot + 1));
}

// The formats of the files, from their names where the options did not give them.
void FillFormats(ConvertOptions& o) {
    // An empty name means the option was not given. A given one has passed formatName during
    // parsing and is known, so the throws below concern names of files only.
    o.from = o.fromName.empty() ? MachineFormatOfPath(o.in) : MachineFormatNamed(o.fromName);
    o.to = o.toName.empty() ? MachineFormatOfPath(o.out) : MachineFormatNamed(o.toName);
    if (!o.from) throw CliUsageError("faili '" + o.in + "' kuju ei selgu nimest; anna --from lnd, bb või tm");
    if (!o.to) throw CliUsageError("faili '" + o.out + "' kuju ei selgu nimest; anna --to lnd, bb või tm");
}

// Where a problem stands, as "file:line: " or "file: ".
std::string At(const std::string& file, int line) {
    // A line of 0 or less stands for a problem without a place in the file, which is then named
    // alone.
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
    if (*o.from == MachineFormat::MachineFile) {
        // Gets the plain path and not `shown`, because Refuse puts the path through ShownName
        // itself.
        input.machine = MachineFromBytes(bytes, o.in, messages, err);
        // Worked out from the same bytes the machine came from, so that LineOf can later lead from
        // a part of the machine to its line.
        if (input.machine) input.lines = MachineFileSourceLines(bytes);
        return input;
    }
    ImportResult result = *o.from == MachineFormat::BusyBeaver ? ReadBusyBeaverText(bytes) : ReadRuleLines(bytes);
    for (const TextProblem& problem : result.Problems) err << At(shown, problem.Line) << problem.Message << '\n';
    // A null machine is what tells Convert that reading failed; the printed problems alone do not
    // decide it.
    input.machine = std::move(result.Machine);
    input.lines = std::move(result.Lines);
    return input;
}

// The text of the machine in the output format; nothing after the reasons went to err.
std::optional<std::string> WriteText(const ConvertOptions& o, Input& input, const std::string& shown,
                                     std::ostream& err) {
    // This format has no problems or notes to report: the machine gives its own text.
    if (*o.to == MachineFormat::MachineFile) return input.machine->FileText();
    const ExportResult result =
        *o.to == MachineFormat::BusyBeaver ? BusyBeaverText(*input.machine) : RuleLinesText(*input.machine);
    for (const MachineProblem& problem : result.Problems) {
        // The exporter knows only parts of the machine; LineOf turns them into lines of the input,
        // so the user is sent to the file they wrote.
        err << At(shown, input.lines.LineOf(problem)) << problem.Message << '\n';
    }
    if (!result.Ok()) return std::nullopt;
    // Notes tell of what changed in a conversion that succeeded, so they are printed only after
    // the check for failure.
    for (const MachineProblem& note : result.Notes) {
        err << At(shown, input.lines.LineOf(note)) << "märkus: " << note.Message << '\n';
    }
    return result.Text;
}

// The order matters: unknown formats are reported before anything is read, and an input that
// cannot be converted returns before the output is opened, so an existing VÄLJUND stays as it was.
int Convert(ConvertOptions& options, CliIo& io) {
    FillFormats(options);
    std::ostream& err = io.err;
    const std::string shown = ShownName(options.in);
    // Any of the formats fits in the machine's text area; rule lines and the standard text are shorter.
    const std::optional<std::string> bytes = ReadInputFile(options.in, io.in, kMachineFileLimit, err);
    if (!bytes) return kExitBadInput;
    // Has to exist before ReadInput, since it installs itself as the messages service and
    // MachineFromBytes relies on it to see the reader's complaints.
    StreamMessages messages(err);
    Input input = ReadInput(options, *bytes, shown, messages, err);
    if (!input.machine) return kExitBadInput;
    const std::optional<std::string> text = WriteText(options, input, shown, err);
    if (!text) return kExitBadInput;
    if (options.out == "-") {
        io.out << *text;
        return kExitPassed;  // the frame checks that it was written
    }
    if (!WriteFileAtomically(options.out, *text)) {
        err << "lindar-run: " << options.out << ": ei saa kirjutada: " << ErrnoReason("kirjutamise viga") << '\n';
        return kExitFailed;
    }
    return kExitPassed;
}

}  // namespace

CliAction SetupConvertCommand(CLI::App& command) {
    // CLI11 fills these fields by reference after this function has returned. The action's copy of
    // the pointer keeps them alive until then, and a std::function needs captures that can be
    // copied.
    auto o = std::make_shared<ConvertOptions>();
    command.footer(kConvertFooter);
    command.add_option("SISEND", o->in, "loetav fail; - loeb standardsisendit")->required();
    command.add_option("VÄLJUND", o->out, "kirjutatav fail; - kirjutab standardväljundisse")->required();
    const CLI::Validator formatName(
        [](std::string& name) {
            // For CLI11 an empty string means accepted, and any other text is the reason for the
            // refusal.
            return MachineFormatNamed(name) ? std::string() : "on lubatud lnd, bb või tm, mitte '" + name + "'";
        },
        "");
    command.add_option("--from", o->fromName, "sisendi kuju: lnd, bb või tm")->type_name("KUJU")->check(formatName);
    command.add_option("--to", o->toName, "väljundi kuju: lnd, bb või tm")->type_name("KUJU")->check(formatName);
    return [o](CliIo& io) { return Convert(*o, io); };
}

}  // namespace lindar
