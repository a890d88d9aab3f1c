// `lindar-run diagram`: the formats by option and by extension, and the refusals.
#include <gtest/gtest.h>

#include "cli/CliTestSupport.h"
#include "core/platform/FileIO.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

const std::string kAdder = TestData("../examples/yhend-liitmine.lnd");

TEST(DiagramCommand, WritesEachFormatChosenByOptionOrByExtension) {
    TempDir dir;
    // The extension .txt names no format, so the case with OUT.txt passes only if --format is
    // looked at first.
    const struct {
        std::vector<std::string> args;  // after the machine; "OUT" stands for the output file
        const char* start;              // what the output begins with
    } cases[] = {
        {{}, "<?xml"},
        {{"--format", "dot"}, "digraph machine {"},
        {{"-o", "OUT.svg"}, "<?xml"},
        {{"-o", "OUT.png"}, "\x89PNG"},
        {{"-o", "OUT.tex"}, "% Olekudiagramm."},
        {{"--format", "tikz", "-o", "OUT.txt"}, "% Olekudiagramm."},
        {{"-o", "OUT.gv"}, "digraph machine {"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"diagram", kAdder};
        std::string out;
        for (std::string arg : c.args) {
            // substr(3) keeps what follows "OUT", so "OUT.svg" becomes diagram.svg in the
            // temporary folder. Where no file is asked for, out stays empty, and that later
            // selects standard output as the text to check.
            if (arg.rfind("OUT", 0) == 0) arg = out = dir.File("diagram" + arg.substr(3));
            args.push_back(arg);
        }
        SCOPED_TRACE(args.back());
        const CliOutcome r = CallCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string written = out.empty() ? r.out : ReadWholeFile(out).value_or("");
        // Only the beginning is compared, since the rest depends on Graphviz's layout. A file that
        // could not be read gives "" and fails here.
        EXPECT_EQ(written.substr(0, std::string(c.start).size()), c.start);
        EXPECT_TRUE(out.empty() || r.out.empty());
    }
}

TEST(DiagramCommand, RefusesUnknownFormatsAndMachinesAndReportsUnwritableOutput) {
    TempDir dir;
    // The name pdf is refused in two places, by FormatOf as an extension and by the option's
    // validator as a --format, both with 2. The missing folder is met only at the write, after the
    // drawing has succeeded, and gives 1.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"diagram", kAdder, "-o", dir.File("d.pdf")}, 2, "kuju ei selgu nimest"},
        {{"diagram", kAdder, "--format", "pdf"}, 2, "on lubatud svg, png, tikz või dot"},
        {{"diagram", dir.File("missing.lnd")}, 2, "missing.lnd"},
        {{"diagram", kAdder, "-o", dir.File("no/such/folder/d.svg")}, 1, "ei saa kirjutada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliOutcome r = CallCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace lindar
