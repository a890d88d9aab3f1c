// Atomic saving keeps the old file whole on every failure; lines split at any ending.
#include "core/platform/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/TempDir.h"

namespace lindar {
namespace {

struct HookReset {
    ~HookReset() { WriteHooks() = FileWriteHooks{}; }
};

TEST(FileIO, WritesAndReadsBack) {
    TempDir dir;
    const std::string path = dir.File("a.lnd");
    ASSERT_TRUE(WriteFileAtomically(path, "one\r\ntwo\r\n"));
    EXPECT_EQ(ReadWholeFile(path).value(), "one\r\ntwo\r\n");
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadWholeFile(path).value(), "");
    EXPECT_FALSE(ReadWholeFile(dir.File("missing")).has_value());
}

TEST(FileIO, FailedWriteOrRenameLeavesTheOldFileAndNoTemporary) {
    HookReset reset;
    TempDir dir;
    const std::string path = dir.Write("a.lnd", "old contents");
    for (const auto& hooks : {FileWriteHooks{0, false}, FileWriteHooks{5, false}, FileWriteHooks{-1, true}}) {
        WriteHooks() = hooks;
        EXPECT_FALSE(WriteFileAtomically(path, "new contents that are longer"));
        EXPECT_EQ(ReadWholeFile(path).value(), "old contents");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(FileIO, SavingIntoAMissingFolderFails) {
    TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.lnd"), "x"));
}

TEST(FileIO, ForEachLineAcceptsEveryEnding) {
    std::vector<std::string> lines;
    ForEachLine("a\r\nb\nc\rd\r\n\r\ne", [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    lines.clear();
    ForEachLine("", [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace lindar
