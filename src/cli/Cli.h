// The frame of lindar-run: the table of sub-commands, their options parsed with CLI11, one error style
// for every command, and the streams a command works on.
#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lindar {

// The streams of one call of lindar-run: standard input (for "-"), output and error.
struct CliIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;  // whether progress may be drawn on err
};

// What a sub-command does once its options are parsed; returns the process's exit status.
using CliAction = std::function<int(CliIo& io)>;

// Adds a sub-command's arguments and options to `command` (bound to values the action keeps) and
// returns its action.
using CliSetup = CliAction (*)(CLI::App& command);

struct CliCommand {
    const char* name;
    const char* summary;  // one line for `lindar-run --help`
    CliSetup setup;
};

// A fault in how a command was called that is found only after parsing (an option that does not fit
// the machine, say). Thrown by an action; reported like a parse error.
class CliUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs lindar-run on its arguments (without the program's name). Help and the version go to io.out
// with status 0; a fault in the arguments goes to io.err as "lindar-run: <message>" and
// "Try 'lindar-run COMMAND --help'", with status 2. Output that cannot be written ends in status 2
// with the system's reason.
int RunLindarRun(const std::vector<std::string>& args, CliIo io);

}  // namespace lindar
