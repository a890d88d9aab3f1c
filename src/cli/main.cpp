// lindar-run: runs Turing machines from the command line, without windows.
#include <cstring>
#include <iostream>

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: lindar-run COMMAND [ARGS]\n"
           "\n"
           "Runs Turing machines made with the Lindar editor, without windows.\n"
           "Commands are added as the runner grows; --help shows this text.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(std::cout);
        return 0;
    }
    PrintUsage(std::cerr);
    return 2;
}
