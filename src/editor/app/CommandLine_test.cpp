// The editor's command line: files, the two options, "--" and unknown options.
#include "editor/app/CommandLine.h"

#include <gtest/gtest.h>

#include "Version.h"

using namespace lindar;
using TAction = TCommandLine::TAction;

// Feeds argument lists to ParseCommandLine and compares the action, machine and test set in the
// result, then checks the error, version and usage texts. The table fixes the sorting rule: an
// ending .tes in either case makes a file the test set, whatever its position, and other names go
// to the machine. It also fixes that Help wins over Version and over an unknown option, and that
// both leave the two file fields empty.
TEST(CommandLine, ReadsOptionsAndFiles) {
    struct Case {
        std::vector<std::string> arguments;
        TAction action;
        std::string machine, testSet;
    };
    const Case cases[] = {
        {{}, TAction::Run, "", ""},
        {{"a.lnd"}, TAction::Run, "a.lnd", ""},
        {{"a.lnd", "b.tes"}, TAction::Run, "a.lnd", "b.tes"},
        {{"B.TES", "a"}, TAction::Run, "a", "B.TES"},
        {{"b.tes"}, TAction::Run, "", "b.tes"},
        {{".tes"}, TAction::Run, "", ".tes"},
        {{"tes"}, TAction::Run, "tes", ""},
        {{"--help"}, TAction::Help, "", ""},
        {{"a.lnd", "-h"}, TAction::Help, "", ""},
        {{"--version"}, TAction::Version, "", ""},
        {{"-v", "a.lnd"}, TAction::Version, "", ""},
        {{"--version", "--help"}, TAction::Help, "", ""},
        {{"--bogus", "--help"}, TAction::Help, "", ""},
        // After "--" every argument is a file, so a file named like an option can be opened.
        {{"--", "--help"}, TAction::Run, "--help", ""},
        {{"--", "-x.tes", "--"}, TAction::Run, "--", "-x.tes"},
        {{"-"}, TAction::Run, "-", ""},
        {{"ä.lnd", "--", "-v.tes"}, TAction::Run, "ä.lnd", "-v.tes"},
    };
    for (const Case& c : cases) {
        // Adds the arguments to a failure's message, since the expectations below have the same
        // line number for each row.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const TCommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Action, c.action);
        EXPECT_EQ(line.Machine, c.machine);
        EXPECT_EQ(line.TestSet, c.testSet);
    }
}

// "--vers" is not taken as short for "--version", and it is named rather than "-q" because it
// comes first. In the second list a.tes and b.lnd fill the two places, so c.TES is the first file
// left over.
TEST(CommandLine, NamesTheFirstUnknownOptionOrExtraFile) {
    const TCommandLine line = ParseCommandLine({"a.lnd", "--vers", "-q"});
    EXPECT_EQ(line.Action, TAction::Error);
    EXPECT_EQ(line.Error, "tundmatu valik --vers");
    const TCommandLine two = ParseCommandLine({"a.tes", "b.lnd", "c.TES", "d.lnd"});
    EXPECT_EQ(two.Action, TAction::Error);
    EXPECT_EQ(two.Error, "korraga saab avada ühe masina ja ühe testide hulga, liigne fail 'c.TES'");
}

TEST(CommandLine, VersionIsTheProjectsNumber) {
    // The literals join at compile time, so LINDAR_VERSION has to be a string literal.
    EXPECT_EQ(VersionText(), "lindar " LINDAR_VERSION "\n");
    EXPECT_NE(UsageText().find("--version"), std::string::npos);
}
