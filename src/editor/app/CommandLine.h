// The editor's command line: its two options and the machine and test set it is to open.
#pragma once

#include <string>
#include <vector>

namespace lindar {

struct TCommandLine {
    enum class TAction {
        Run,      // start the editor with Machine and TestSet
        Help,     // print UsageText() and end
        Version,  // print VersionText() and end
        Error,    // print Error and a hint to standard error and end with status 2
    };
    TAction Action = TAction::Run;
    std::string Machine;  // native path; empty: a new machine
    std::string TestSet;  // native path of a file ending in ".tes" (any case); empty: none
    std::string Error;    // UTF-8, for Error
};

// Reads the arguments after the program's name. "-h"/"--help", then "-v"/"--version", win over everything
// else on the line; "--" makes every later argument a file name (so "lindar -- --help" opens a file of
// that name); any other argument that begins with '-' is an unknown option. A file ending in ".tes" is the
// test set, any other the machine, in either order; a second machine or test set is an error.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The texts printed for --help and --version, UTF-8, each ending in a newline.
std::string UsageText();
std::string VersionText();

}  // namespace lindar
