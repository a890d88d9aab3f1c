// The machine model: set-up, the checks of symbols and letters, the counters and the shown name.
#include "core/machine/Masin.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// Builds machines with TMasin::CreateNew and checks what set-up leaves in them: the alphabet and
// letters it takes or replaces, the messages it shows, the counters and the shown name. The
// fixture gives a test its own application values and a platform that records messages, so
// serials, the untitled counter and the defaults start afresh. CheckBlankAlphabet and CheckLetters
// are also tried by themselves, while the set-up tests show which default takes over after a
// fault. Cell edits go through SetCellText, after which the counters are compared with the table.
class MasinTest : public ::testing::Test {
protected:
    FreshAppValues values;
    TestPlatform platform;
};

TEST_F(MasinTest, NewMachineIsEmptyAndUntitled) {
    const auto m = TMasin::CreateNew(0, "-01", "qLCR", "");
    EXPECT_TRUE(platform.messages.messages.empty());
    EXPECT_EQ(m->TaskType, 0);
    EXPECT_EQ(m->SymbolCount(), 3);
    EXPECT_EQ(m->BlankAlphabet, "-01");
    // Slot 0 holds "?", the mark of a missing field, so symbols are numbered from 1 like the
    // table's columns: in "-01" the digit 0 is symbol 2.
    EXPECT_EQ(std::string(m->SymbolChars.data(), 4), "?-01");
    EXPECT_EQ(std::string(m->MoveChars.data(), 4), "?LCR");
    EXPECT_EQ(m->MoveLettersUpper, "LCR");
    for (int r = 1; r <= kMaxRow; ++r) {
        for (int c = 1; c <= 3; ++c) ASSERT_TRUE(m->Cells[c][r].IsEmpty());
        ASSERT_TRUE(m->Comments[r].empty());
    }
    EXPECT_EQ(m->LastUsedRow, 0);
    EXPECT_EQ(m->FilledRowCount + m->CommandCount + m->HalfFilledCount, 0);
    EXPECT_EQ(m->MaxCommentLength, 10);
    EXPECT_EQ(m->TableVersion, 0);
    EXPECT_TRUE(m->FileName.empty());
    EXPECT_EQ(m->DisplayName(), Cp("Ilma nimeta nr.1"));
}

TEST_F(MasinTest, SetUpTakesSerialsAndSetsTheDefaultType) {
    const auto a = TMasin::CreateNew(3, "-,01", "qLCR", "");
    const auto b = TMasin::CreateNew(1, "-,01", "qLCR", "");
    EXPECT_EQ(b->Serial, a->Serial + 1);
    // The two counters are read differently: this one already holds the serial for the next
    // machine, while UntitledCounter holds the last number given out, 2 after two machines.
    EXPECT_EQ(AppValues().MachineSerialCounter, b->Serial + 1);
    // The machine set up last decides the default type: the 3 of the first call has given way to
    // 1.
    EXPECT_EQ(AppValues().DefaultTaskType, 1);
    EXPECT_EQ(AppValues().UntitledCounter, 2);
}

TEST_F(MasinTest, UnsuitableBlankAlphabetFallsBackToTheTypesDefault) {
    struct Case {
        int type;
        const char* given;
        const char* stored;
        bool refused;
    };
    // A refused alphabet is replaced whole, not trimmed to fit: "-012" is one symbol too long for
    // type 0 and gives "-01".
    const Case cases[] = {
        {2, "-,01", "-,0123456789", true},  // length 4, 12 required
        {0, "-012", "-01", true},
        {3, "-a?", "-,01", true},  // "?" marks a missing field
        {4, "- a", "-,01", true},
        {4, "-0123456789abcdef", "-,01", true},  // more than the table's 15 columns
        {4, "", "-,01", true},
        {4, "-aA", "-aA", false},
        {3, "-", "-", false},  // any length for type 3, even one symbol
        {4, "-0123456789abcd", "-0123456789abcd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The recorder lives as long as the test, so without this the count of one message below
        // would include earlier cases.
        platform.messages.messages.clear();
        const auto m = TMasin::CreateNew(c.type, c.given, "qLCR", "");
        EXPECT_EQ(m->BlankAlphabet, c.stored);
        if (c.refused) {
            ASSERT_EQ(platform.messages.messages.size(), 1u);
            EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(platform.messages.TextsUtf8()[0], "Ülesandetüübile sobimatu tähestik!");
        } else {
            EXPECT_TRUE(platform.messages.messages.empty());
        }
    }
}

TEST_F(MasinTest, ChecksBlankAlphabet) {
    const char* forbidden = "Tühik+tähestik sisaldab keelatud märke!";
    const char* repeated = "Tühik+tähestik kõik märgid peavad olema erinevad!";
    struct Case {
        const char* text;  // UTF-8
        const char* fault;
    };
    const Case cases[] = {
        {"-01", ""},
        {"-aA", ""},
        {"-äöüõšž", ""},
        {"-ÄÖÜÕŠŽ", ""},
        {"!~>@", ""},
        {"-0-", repeated},
        {"-a\tb", forbidden},
        {"- a", forbidden},
        {"-?", forbidden},
        {"-§", forbidden},
        {"-ą", forbidden},   // a letter of the code page, but not one of the
                             // Estonian ones
        {"-00?", repeated},  // the first fault found going left to right
        {"-?00", forbidden},
    };
    // An empty fault means that the alphabet is accepted. Cp first turns the text into the
    // one-byte code page, where a letter such as õ is a single character for the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp1257ToUtf8(CheckBlankAlphabet(Cp(c.text))), c.fault);
    }
}

TEST_F(MasinTest, ChecksLetters) {
    const char* count = "Tähiseid peab olema täpselt 4!";
    const char* letters = "Kõik tähised peavad olema tähed!";
    const char* equal = "Kõik liikumistähised peavad olema erinevad!";
    struct Case {
        const char* text;
        const char* fault;
    };
    // Move letters are compared without regard to case: "qLCl" fails because its last letter
    // repeats L. MoveLettersUpper, which holds them in upper case, could not tell the two apart.
    const Case cases[] = {
        {"qLCR", ""},      {"LLCR", ""},  // the state letter may repeat a move letter
        {"šäõü", ""},      {"qLCr", ""},   {"qLCl", equal},  {"qLlR", equal}, {"1LCR", letters},
        {"qL2R", letters}, {"qLC", count}, {"qLCRS", count}, {"", count},     {"q LC", letters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp1257ToUtf8(CheckLetters(Cp(c.text))), c.fault);
    }
}

TEST_F(MasinTest, FaultyLettersWarnAndUseTheDefaultAfterTheAlphabetError) {
    AppValues().DefaultLetters = Cp("sVPE");
    // Both arguments are faulty: type 2 needs 12 symbols and gets 3, and there are three letters
    // instead of four. Set-up reports both faults and goes on, the alphabet first.
    const auto m = TMasin::CreateNew(2, "-01", "qLC", "");
    ASSERT_EQ(platform.messages.messages.size(), 2u);
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(platform.messages.TextsUtf8()[1], "Tähiseid peab olema täpselt 4!");
    EXPECT_EQ(m->Letters, "sVPE");
    EXPECT_EQ(m->MoveLettersUpper, "VPE");
}

TEST_F(MasinTest, DamagedDefaultLettersFallBackToTheBuiltInOnes) {
    AppValues().DefaultLetters = "q";
    // Letters are looked for in three steps: those given, then DefaultLetters, then the built-in
    // "qLCR". Here "12" and "q" both fail the check, so the last step is reached.
    const auto m = TMasin::CreateNew(0, "-01", "12", "");
    EXPECT_EQ(m->Letters, "qLCR");
    EXPECT_EQ(std::string(m->MoveChars.data(), 4), "?LCR");
}

TEST_F(MasinTest, KeepsLowerCaseMoveLettersAsTyped) {
    const auto m = TMasin::CreateNew(0, "-01", "olcr", "");
    EXPECT_EQ(std::string(m->MoveChars.data(), 4), "?lcr");
    EXPECT_EQ(m->MoveLettersUpper, "LCR");
}

TEST(RowComments, RowsPastTheLastWrittenAreEmptyAndCopiesSurviveGrowing) {
    RowComments comments;
    EXPECT_TRUE(comments[kMaxRow].empty());
    comments.Clear(kMaxRow);
    comments.Set(2, "ab");
    // The argument refers to a string inside the object that Set is about to grow. The text has to
    // be secured before the rows move, or the reference would point at storage already given up.
    comments.Set(kMaxRow, comments[2]);  // a short text kept in the string itself, moved as rows grow
    EXPECT_EQ(comments[kMaxRow], "ab");
    // Row 2 moves up into row 1, and the empty text of row 1 comes down behind it.
    comments.Rotate(1, 2, 3);
    EXPECT_EQ(comments[1], "ab");
    EXPECT_TRUE(comments[2].empty());
    comments.Clear(1);
    EXPECT_TRUE(comments[1].empty());
    EXPECT_EQ(comments[kMaxRow], "ab");
}

TEST(TaskTypeNames, EachIsFoundInAnyCaseAndSpacingAndTheFirstMatchWins) {
    for (int t = 0; t < kTaskTypeCount; ++t) {
        const std::string& name = TaskTypeNames()[static_cast<std::size_t>(t)];
        EXPECT_EQ(FindTaskTypeName(name), t);
        std::string spaced;
        // Puts a space and a tab before each character that is not a space, so a match is possible
        // only if blanks inside words are ignored too.
        for (char c : UpperCase(name)) spaced += std::string(c == ' ' ? "" : " \t") + c;
        EXPECT_EQ(FindTaskTypeName("x" + spaced + "y"), t);
        EXPECT_EQ(FindTaskType(std::string(300, ' ') + name + std::string(300, ' ')), t);
        // Extra text around a name is accepted, but a name short of its last character is not
        // found.
        EXPECT_EQ(FindTaskTypeName(name.substr(0, name.size() - 1)), -1);
    }
    // The lowest type number wins, not the place in the text: name 4 stands first here, yet the
    // answer is 1.
    EXPECT_EQ(FindTaskTypeName(TaskTypeNames()[4] + TaskTypeNames()[1]), 1);
}

TEST_F(MasinTest, DescriptionIsCutTo255) {
    const auto m = TMasin::CreateNew(0, "-01", "qLCR", std::string(300, 'x'));
    EXPECT_EQ(m->Description, std::string(255, 'x'));
}

TEST_F(MasinTest, RowsCountByTheirCommands) {
    auto m = UnaryMachine();
    m->SetCellText(1, 4, kNoRecord, "0");  // half-filled only
    EXPECT_EQ(m->HalfFilledCount, 1);
    EXPECT_EQ(m->FilledRowCount, 0);
    // Row 7 gets one whole command and one with its state missing. The first makes the row filled
    // and is the single command; the second joins the "0" of row 4, which makes two half-filled
    // cells.
    m->SetCellText(1, 7, kNoRecord, "0q1R");
    m->SetCellText(2, 7, kNoRecord, "1q?R");
    EXPECT_EQ(m->FilledRowCount, 1);
    EXPECT_EQ(m->CommandCount, 1);
    EXPECT_EQ(m->HalfFilledCount, 2);
    EXPECT_EQ(m->LastUsedRow, 7);
    ExpectCountersMatchTable(*m);

    // Column 4 is the comment column, one past the three symbols. A comment alone makes a row
    // used, and clearing it sends LastUsedRow back over the empty rows to 7.
    m->SetCellText(4, 20, kNoRecord, "only a comment");
    EXPECT_EQ(m->LastUsedRow, 20);
    m->SetCellText(4, 20, kNoRecord, "");
    EXPECT_EQ(m->LastUsedRow, 7);
    ExpectCountersMatchTable(*m);
}

// The current directory as the tests say.
class FixedDirectory : public IFiles {
public:
    explicit FixedDirectory(std::string dir) : FDir(std::move(dir)) {}
    // The three file operations do nothing and report false: the tests set FileName by hand, so no
    // file has to exist.
    bool Exists(const std::string&) override { return false; }
    bool CopyNoReplace(const std::string&, const std::string&) override { return false; }
    bool Delete(const std::string&) override { return false; }
    std::string ExecutableDirectory() override { return FDir; }
    std::string CurrentDirectory() override { return FDir; }

private:
    std::string FDir;
};

TEST_F(MasinTest, DisplayNameIsRelativeToTheCurrentDirectory) {
    struct Case {
        const char* dir;
        const char* file;
        const char* shown;
    };
    // The beginning shared with the directory is cut back to a '/' and the rest is shown, without
    // any "../". So "/home/ma" and "/home/mari/m.lnd" share "/home/ma", cut back to "/home/",
    // which leaves "mari/m.lnd".
    const Case cases[] = {
        {"/home/mari", "/home/mari/m.lnd", "m.lnd"},
        {"/home/mari/", "/home/mari/t/m.lnd", "t/m.lnd"},
        {"/a/b", "/a/x/m.lnd", "x/m.lnd"},
        {"/home/ma", "/home/mari/m.lnd", "mari/m.lnd"},  // compared by characters, cut at a '/'
        {"/", "/m.lnd", "m.lnd"},
        {"/a", "relative/m.lnd", "relative/m.lnd"},
    };
    auto m = UnaryMachine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FixedDirectory files(c.dir);
        // The scope is given the address of files, so files is declared first and is destroyed
        // after it.
        ScopedServices scope({nullptr, nullptr, nullptr, &files});
        m->FileName = c.file;
        EXPECT_EQ(m->DisplayName(), c.shown);
    }
    FixedDirectory files("/x");
    ScopedServices scope({nullptr, nullptr, nullptr, &files});
    // Only the leading "/" is shared with "/x", so 302 characters remain to be shown, and they are
    // cut to 255.
    m->FileName = "/y/" + std::string(300, 'n');
    EXPECT_EQ(m->DisplayName().size(), 255u);
}

}  // namespace
}  // namespace lindar
