// lindar-run: runs Turing machines from the command line, without windows.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Messages and progress on standard error must not flush standard output halfway.
    std::cerr.tie(nullptr);
    return lindar::RunLindarRun(args, {std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
