// Atomic saving keeps the old file whole on every failure; lines split at any ending.
#include "core/platform/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "testsupport/TempDir.h"

namespace lindar {
namespace {

// Exercises saving, backup, error texts and line splitting, mostly on real files in a TempDir
// created by each test. A typical test saves, reads the file back and counts the folder's entries,
// since a forgotten temporary file shows up as one entry too many. Failures are forced through
// WriteHooks(), which is state shared by the whole process. Tests that set hooks therefore declare
// a HookReset first, which puts the defaults back at the end of the scope.
struct HookReset {
    // Also runs when a failed ASSERT returns from the test early; otherwise later tests in the
    // same process would inherit the forced failure.
    ~HookReset() { WriteHooks() = FileWriteHooks{}; }
};

TEST(FileIO, WritesAndReadsBack) {
    TempDir dir;
    const std::string path = dir.File("a.lnd");
    ASSERT_TRUE(WriteFileAtomically(path, "one\r\ntwo\r\n"));
    EXPECT_EQ(ReadWholeFile(path).value(), "one\r\ntwo\r\n");
    // Zero bytes still go through the temporary file and the rename, so the old text is replaced.
    // Reading an empty file yields an empty string, which differs from the nullopt of a missing
    // one.
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadWholeFile(path).value(), "");
    EXPECT_FALSE(ReadWholeFile(dir.File("missing")).has_value());
}

TEST(FileIO, FailedWriteOrRenameLeavesTheOldFileAndNoTemporary) {
    HookReset reset;
    TempDir dir;
    const std::string path = dir.Write("a.lnd", "old contents");
    // Three points of failure: before the first byte, after 5 of the 28 bytes, and at the rename
    // once everything is written and flushed.
    for (const auto& hooks : {FileWriteHooks{0, false}, FileWriteHooks{5, false}, FileWriteHooks{-1, true}}) {
        WriteHooks() = hooks;
        EXPECT_FALSE(WriteFileAtomically(path, "new contents that are longer"));
        EXPECT_EQ(ReadWholeFile(path).value(), "old contents");
        // The iterator also lists names starting with a dot, so a leftover ".a.lnd.lindar-..."
        // would make this 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A save that fails at any byte or at the rename, after the backup was made, leaves the old file readable
// under its name and the backup beside it; with hard links and with copies.
TEST(FileIO, BackupAndFailedSaveNeverTakeTheNameAway) {
    HookReset reset;
    const std::string oldText = "old machine\r\n", newText = "the new machine, a little longer\r\n";
    for (const bool noHardLinks : {false, true}) {
        // newText has 34 bytes, so failAt runs from 0 to 34: the first 34 rounds stop the write at
        // that byte and the last one fails the rename.
        for (long failAt = 0; failAt <= static_cast<long>(newText.size()); ++failAt) {
            SCOPED_TRACE(testing::Message() << "copy " << noHardLinks << " fail at " << failAt);
            TempDir dir;
            const std::string path = dir.Write("m.lnd", oldText), backup = dir.File("m.bak");
            // The byte limit has to be off here, because a backup made by copying writes through
            // the same WriteAll and would fail too.
            WriteHooks() = FileWriteHooks{-1, false, noHardLinks};
            ASSERT_TRUE(MakeBackupCopy(path, backup));
            // A limit equal to the length never triggers, as the write loop ends first; the last
            // round therefore uses FailRename.
            WriteHooks() = failAt < static_cast<long>(newText.size()) ? FileWriteHooks{failAt, false, noHardLinks}
                                                                      : FileWriteHooks{-1, true, noHardLinks};
            EXPECT_FALSE(WriteFileAtomically(path, newText));
            EXPECT_EQ(ReadWholeFile(path).value_or("gone"), oldText);
            // With a hard link both names share one file, so a save that wrote in place would
            // change the backup as well.
            EXPECT_EQ(ReadWholeFile(backup).value_or("gone"), oldText);
            EXPECT_EQ(EntriesIn(dir.Path()), 2u);
            WriteHooks() = FileWriteHooks{-1, false, noHardLinks};
            ASSERT_TRUE(WriteFileAtomically(path, newText));
            EXPECT_EQ(ReadWholeFile(path).value(), newText);
            EXPECT_EQ(ReadWholeFile(backup).value(), oldText);
            // The backup name is now taken, so a second backup must be refused; replacing it would
            // lose the old text.
            EXPECT_FALSE(MakeBackupCopy(path, backup));
            EXPECT_EQ(ReadWholeFile(backup).value(), oldText);
        }
    }
}

TEST(FileIO, SavesThroughASymlinkAndKeepsTheMode) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.Write("real/m.lnd", "old"), link = dir.File("m.lnd");
    // The link text is relative and counts from the folder holding the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("real/m.lnd", link.c_str()), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The backup must refer to the link's target. A copy of the link itself would read "new" after
    // the save below.
    ASSERT_TRUE(MakeBackupCopy(link, dir.File("m.bak")));
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    struct stat st {};
    // lstat examines the link itself; a rename over the link's name would have left a regular file
    // here.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadWholeFile(target).value(), "new");
    EXPECT_EQ(ReadWholeFile(dir.File("m.bak")).value(), "old");
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(EntriesIn(dir.File("real")), 1u);

    // A dangling link gets its target created.
    const std::string dangling = dir.File("d.lnd");
    // The target does not exist yet, so following the link ends at its path and the save treats it
    // as a new file.
    ASSERT_EQ(::symlink("real/d.lnd", dangling.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(dangling, "made"));
    EXPECT_EQ(ReadWholeFile(dir.File("real/d.lnd")).value(), "made");
}

TEST(FileIO, RefusesATargetThatIsNotARegularFile) {
    TempDir dir;
    const std::string fifo = dir.File("fifo.lnd"), folder = dir.File("folder.lnd"), link = dir.File("l.lnd");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::symlink("fifo.lnd", link.c_str()), 0);
    const std::pair<std::string, int> cases[] = {
        {fifo, kErrNotRegularFile}, {link, kErrNotRegularFile}, {folder, EISDIR}};
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        // Cleared so that a value left by the previous case cannot satisfy the check.
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(path, "x"));
        EXPECT_EQ(errno, error);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The FIFO, the folder and the link: the refusal comes before a temporary file is created.
    EXPECT_EQ(EntriesIn(dir.Path()), 3u);
    EXPECT_EQ(FileErrorReason(kErrNotRegularFile), "See pole tavaline fail");
}

TEST(FileIO, ANewFileGetsTheUsualMode) {
    TempDir dir;
    // Fixes the mask so the result does not depend on the environment: 0666 less 022 gives 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(dir.File("n.lnd"), "x"));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("n.lnd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A killed save leaves its temporary file; the next save of the same file removes it, but not one of a
// process that still runs, nor one of another file.
TEST(FileIO, NextSaveRemovesTemporariesOfKilledSaves) {
    TempDir dir;
    const std::string path = dir.Write("m.lnd", "old");
    // This process id lies above what Linux assigns, so the probe reports no such process. The
    // ending must have exactly six characters to be recognised as a temporary name.
    const std::string killed = dir.Write(".m.lnd.lindar-2147483646-Ab3dE9", "half");
    // The parent is alive during the test. The test's own id would not do, since the cleanup skips
    // it before probing.
    const std::string running = dir.Write(".m.lnd.lindar-" + std::to_string(::getppid()) + "-Zz9yX8", "half");
    const std::string other = dir.Write(".n.lnd.lindar-2147483646-Ab3dE9", "half");
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

TEST(FileIO, ReasonsInEstonianWithTheSystemTextAsFallback) {
    EXPECT_EQ(FileErrorReason(ENOSPC), "Kettal pole ruumi");
    EXPECT_EQ(FileErrorReason(EROFS), "Failisüsteem on kirjutuskaitstud");
    // ECHILD is not in the table, so the system's text is returned.
    EXPECT_EQ(FileErrorReason(ECHILD), std::string(std::strerror(ECHILD)));
}

TEST(FileIO, SavingIntoAMissingFolderFails) {
    TempDir dir;
    // The temporary file is created in the target's folder, so a missing folder fails there.
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.lnd"), "x"));
}

TEST(FileIO, ForEachLineAcceptsEveryEnding) {
    std::vector<std::string> lines;
    // CR LF counts as one ending, so only the doubled pair after "d" yields an empty line.
    ForEachLine("a\r\nb\nc\rd\r\n\r\ne", [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    lines.clear();
    ForEachLine("", [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(lines.empty());
    // A walk that returns false stops there, the final line without an ending too.
    ForEachLine("a\r\nb\nc", [&](std::string_view l) {
        lines.emplace_back(l);
        // Returning bool selects the stoppable form of the walk; the lambdas above return nothing
        // and see each line.
        return l != "b";
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace lindar
