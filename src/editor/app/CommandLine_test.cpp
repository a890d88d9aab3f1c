// The editor's command line: files, the two options, "--" and unknown options.
#include "editor/app/CommandLine.h"

#include <gtest/gtest.h>

#include "Version.h"

using namespace lindar;
using TAction = TCommandLine::TAction;

TEST(CommandLine, ReadsOptionsAndFiles) {
    struct Case {
        std::vector<std::string> arguments;
        TAction action;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{}, TAction::Run, {}},
        {{"a.lnd"}, TAction::Run, {"a.lnd"}},
        {{"a.lnd", "b.tes"}, TAction::Run, {"a.lnd", "b.tes"}},
        {{"--help"}, TAction::Help, {}},
        {{"a.lnd", "-h"}, TAction::Help, {}},
        {{"--version"}, TAction::Version, {}},
        {{"-v", "a.lnd"}, TAction::Version, {}},
        {{"--version", "--help"}, TAction::Help, {}},
        {{"--bogus", "--help"}, TAction::Help, {}},
        // After "--" every argument is a file, so a file named like an option can be opened.
        {{"--", "--help"}, TAction::Run, {"--help"}},
        {{"--", "-x.lnd", "--"}, TAction::Run, {"-x.lnd", "--"}},
        {{"-"}, TAction::Run, {"-"}},
        {{"ä.lnd", "--", "-v"}, TAction::Run, {"ä.lnd", "-v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const TCommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Action, c.action);
        EXPECT_EQ(line.Files, c.files);
    }
}

TEST(CommandLine, NamesTheFirstUnknownOption) {
    const TCommandLine line = ParseCommandLine({"a.lnd", "--vers", "-q"});
    EXPECT_EQ(line.Action, TAction::Error);
    EXPECT_EQ(line.Error, "tundmatu võti '--vers'");
}

TEST(CommandLine, VersionIsTheProjectsNumber) {
    EXPECT_EQ(VersionText(), "lindar " LINDAR_VERSION "\n");
    EXPECT_NE(UsageText().find("--version"), std::string::npos);
}
