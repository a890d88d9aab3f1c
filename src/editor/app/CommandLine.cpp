// The editor's command line.
#include "editor/app/CommandLine.h"

#include "Version.h"

namespace lindar {

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    bool optionsEnded = false, help = false, version = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            line.Files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else if (line.Error.empty()) {
            line.Error = "tundmatu võti '" + argument + "'";
        }
    }
    if (help) return {TCommandLine::TAction::Help, {}, {}};
    if (version) return {TCommandLine::TAction::Version, {}, {}};
    if (!line.Error.empty()) line.Action = TCommandLine::TAction::Error;
    return line;
}

std::string UsageText() {
    return "Kasutamine: lindar [VÕTI]... [MASIN.lnd]\n"
           "Vivuriz oradoate redaktor ja interpretaator.\n"
           "\n"
           "Avab masina faili MASIN.lnd, kui see on antud, muidu alustab uue masinaga.\n"
           "\n"
           "  -h, --help     näitab seda teksti ja lõpetab\n"
           "  -v, --version  näitab programmi versiooni ja lõpetab\n"
           "  --             kõik järgmised argumendid on failinimed\n";
}

std::string VersionText() { return "lindar " LINDAR_VERSION "\n"; }

}  // namespace lindar
