// Letters, blanks, file names and cut texts.
#include "core/text/TextUtil.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"

namespace lindar {
namespace {

TEST(TextUtil, IsLetterTakesLatinAndEstonianLettersOfBothCases) {
    for (const char* letter : {"a", "Z", "q", "Ä", "ä", "Š", "š", "Õ", "õ", "Ö", "ö", "Ü", "ü", "Ž", "ž"})
        EXPECT_TRUE(IsLetter(Cp(letter)[0])) << letter;
    // Ą and ł exist in code page 1257 and have case, yet IsLetter does not list them: their
    // upper-case bytes are 0xC0 and 0xD9.
    for (const char* other : {"0", "-", "?", " ", "Ą", "ł", "ß", "×"}) EXPECT_FALSE(IsLetter(Cp(other)[0])) << other;
    EXPECT_FALSE(IsLetter('\0'));
}

TEST(TextUtil, TrimAndRemoveTouchOnlySpacesAndTabs) {
    EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
    // CR and LF are no blanks, so trimming stops at them and the inner spaces stay.
    EXPECT_EQ(TrimBlanks("\r\n x \r\n"), "\r\n x \r\n");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    // The length is explicit because the text holds a NUL, which counts as content and not as a
    // blank.
    EXPECT_EQ(TrimBlanks(std::string(" \0 ", 3)), std::string("\0", 1));
    EXPECT_EQ(RemoveBlanks(" a\tb c\r\n"), "abc\r\n");
    EXPECT_EQ(RemoveBlanks(""), "");
}

TEST(TextUtil, FileNamePartIsAfterTheLastSlash) {
    EXPECT_EQ(FileNamePart("/home/mari/masinad/liitja.lnd"), "liitja.lnd");
    EXPECT_EQ(FileNamePart("liitja.lnd"), "liitja.lnd");
    EXPECT_EQ(FileNamePart("dir/"), "");
    EXPECT_EQ(FileNamePart(""), "");
}

TEST(TextUtil, CutToKeepsAtMostTheCapacity) {
    EXPECT_EQ(CutTo("abcdef", 4), "abcd");
    EXPECT_EQ(CutTo("ab", 4), "ab");
    EXPECT_EQ(CutTo("ab", 0), "");
    std::string target = "old";
    AssignCut(target, std::string(300, 'x'), 255);
    EXPECT_EQ(target.size(), 255u);
    // Trimmed before and after the cut: a blank the cut leaves at the end goes too.
    EXPECT_EQ(CutTrimmed(" \tab cd ", 3), "ab");
    EXPECT_EQ(CutTrimmed("  ab  ", 100), "ab");
}

}  // namespace
}  // namespace lindar
