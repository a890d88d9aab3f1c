// lindar-run: runs Turing machines from the command line, without windows.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/ConvertCommand.h"
#include "cli/GradeCommand.h"
#include "cli/RunCommand.h"
#include "cli/TestCommand.h"

namespace {

using lindar::CliCommand;

// The sub-commands; each one lives in its own file.
const CliCommand kCommands[] = {
    {"run", "run a machine blindly on one test and print how it ended", lindar::RunCommand},
    {"test", "run a machine on every test of a test set", lindar::TestCommand},
    {"grade", "grade many machines with one test set", lindar::GradeCommand},
    {"convert", "convert a machine to or from the busy-beaver text or rule lines", lindar::ConvertCommand},
};

void PrintUsage(std::ostream& out) {
    out << "usage: lindar-run COMMAND [ARGS]\n"
           "\n"
           "Runs Turing machines made with the Lindar editor, without windows.\n"
           "\n"
           "Commands:\n";
    for (const CliCommand& command : kCommands) {
        std::string name = command.name;
        name.resize(std::max<std::size_t>(name.size() + 2, 10), ' ');
        out << "  " << name << command.summary << '\n';
    }
    out << "\n'lindar-run COMMAND --help' explains a command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(std::cout);
        return lindar::kExitPassed;
    }
    if (argc >= 2) {
        for (const CliCommand& command : kCommands) {
            if (std::strcmp(argv[1], command.name) != 0) continue;
            const std::vector<std::string> args(argv + 2, argv + argc);
            return command.run(args, std::cout, std::cerr);
        }
        std::cerr << "lindar-run: unknown command '" << argv[1] << "'\n\n";
    }
    PrintUsage(std::cerr);
    return lindar::kExitBadInput;
}
