// The editor's command line.
#include "editor/app/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "Version.h"

namespace lindar {
namespace {

// The arguments are sorted in one pass into options and file names, and the file's ending decides
// whether it is the test set or the machine. Reading goes on after an error, because a later help
// or version option still wins over it. The outcome is settled only after the loop.
bool IsTestSetFile(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".tes";
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    bool optionsEnded = false, help = false, version = false;
    for (const std::string& argument : arguments) {
        // A lone "-" counts as a file name. After "--" everything does, including a second "--".
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            std::string& file = IsTestSetFile(argument) ? line.TestSet : line.Machine;
            if (file.empty()) {
                file = argument;
            } else if (line.Error.empty()) {
                // Only the first error is kept, so the message names the earliest wrong argument.
                line.Error = "korraga saab avada ühe masina ja ühe testide hulga, liigne fail '" + argument + "'";
            }
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else if (line.Error.empty()) {
            line.Error = "tundmatu valik " + argument;
        }
    }
    // Fresh results drop any files and error gathered so far: "a.lnd b.lnd --help" gives Help, not
    // Error.
    if (help) return {TCommandLine::TAction::Help, {}, {}, {}};
    if (version) return {TCommandLine::TAction::Version, {}, {}, {}};
    if (!line.Error.empty()) line.Action = TCommandLine::TAction::Error;
    return line;
}

std::string UsageText() {
    // The options listed here are matched by literal comparison in ParseCommandLine, so a change
    // to one needs the same change in the other.
    return "Kasutus: lindar [VALIKUD] [MASIN.lnd] [TESTID.tes]\n"
           "Turingi masinate redaktor ja interpretaator.\n"
           "\n"
           "Avab masina faili MASIN.lnd, kui see on antud, muidu alustab uue masinaga.\n"
           "Testide hulga faili TESTID.tes avab selle masinaga; kui masinat pole antud,\n"
           "küsib enne masina faili.\n"
           "\n"
           "Valikud:\n"
           "  -h, --help     näitab seda abiteksti\n"
           "  -v, --version  näitab versiooni\n"
           "  --             kõik järgmised argumendid on failinimed\n";
}

// The pieces are joined at compile time, so LINDAR_VERSION must be a string literal.
std::string VersionText() { return "lindar " LINDAR_VERSION "\n"; }

}  // namespace lindar
