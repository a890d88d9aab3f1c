// The services table, its scoped replacement and the files service.
#include "core/platform/Platform.h"

#include <gtest/gtest.h>

#include "core/platform/FileIO.h"
#include "core/platform/PlainPlatform.h"
#include "core/text/Cp1257.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

// Checks that requests made through the services table reach the installed doubles and that the
// table is restored afterwards, then tests the message titles and the POSIX file operations. The
// file test works on real files in a temporary directory, while the message test compares recorded
// kinds, buttons and texts.
TEST(Platform, TestPlatformRecordsAndAnswersFromItsScript) {
    IMessages* before = Platform().Messages;
    {
        TestPlatform test;
        test.messages.Script(MessageAnswer::Cancel);
        EXPECT_EQ(ShowMessage(MessageKind::Confirmation, Cp("Kas salvestada?"), MessageButtons::YesNoCancel),
                  MessageAnswer::Cancel);
        // The one scripted answer was used by the question above, and this call relies on the
        // default Ok button.
        EXPECT_EQ(ShowMessage(MessageKind::Error, Cp("Viga failis")), MessageAnswer::Ok);
        // An ASSERT ends the test here if the count is wrong, before the indexing below could run
        // past the end.
        ASSERT_EQ(test.messages.messages.size(), 2u);
        EXPECT_EQ(test.messages.messages[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(test.messages.messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(test.messages.TextsUtf8()[1], "Viga failis");
        Platform().Clipboard->SetText("abc");
        EXPECT_EQ(test.clipboard.text, "abc");
    }
    EXPECT_EQ(Platform().Messages, before);
}

TEST(Platform, TitlesOfTheFourKinds) {
    EXPECT_EQ(Cp1257ToUtf8(MessageTitle(MessageKind::Error)), "Viga");
    EXPECT_EQ(Cp1257ToUtf8(MessageTitle(MessageKind::Warning)), "Hoiatus");
    EXPECT_EQ(Cp1257ToUtf8(MessageTitle(MessageKind::Information)), "Teade");
    EXPECT_EQ(Cp1257ToUtf8(MessageTitle(MessageKind::Confirmation)), "Kinnitus");
}

TEST(Platform, CopyNeverReplacesAnExistingFile) {
    TempDir dir;
    PosixFiles files;
    const std::string a = dir.Write("a", "A"), b = dir.Write("b", "B");
    // The refusal must also leave the target's content alone, hence the read of b afterwards.
    EXPECT_FALSE(files.CopyNoReplace(a, b));
    EXPECT_EQ(ReadWholeFile(b).value(), "B");
    const std::string c = dir.File("c");
    EXPECT_TRUE(files.CopyNoReplace(a, c));
    // The source must still be there under its own name, since a copy is not a move.
    EXPECT_TRUE(files.Exists(a));
    EXPECT_EQ(ReadWholeFile(c).value(), "A");
    EXPECT_TRUE(files.Delete(c));
    // The first call removed the name, so the second finds nothing to unlink and returns false.
    EXPECT_FALSE(files.Delete(c));
    EXPECT_FALSE(files.ExecutableDirectory().empty());
}

}  // namespace
}  // namespace lindar
